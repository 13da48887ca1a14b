/*
 * Owns the scale's link, either a serial port picked from a list or a TCP client; both feed one
 * packet separator whose packets are emitted as trecho. conectarBalanca closes whichever transport
 * is not wanted, binds the chosen port through ligar and opens it. One timer reopens a serial port
 * that has gone away, and a single-shot timer warns once about a TCP scale that did not connect.
 * An optional detector probes serial ports and may store the port it finds.
 */
#include "ConexaoBalanca.h"

#include <exception>

ConexaoBalanca::ConexaoBalanca(QObject* parent) : QObject(parent) {
  // Retries every second until a successful open or tentarReabrir itself stops it.
  reabertura_.setInterval(1000);
  connect(&reabertura_, &QTimer::timeout, this, &ConexaoBalanca::tentarReabrir);
  verificacaoTcp_.setSingleShot(true);
  verificacaoTcp_.setInterval(kVerificacaoTcp);
  connect(&verificacaoTcp_, &QTimer::timeout, this, &ConexaoBalanca::verificarTcp);
  connect(&ComDataPacketBalanca, &SeparadorPacotes::pacote, this,
          // Scales send single-byte text: each byte is one character, so positions hold.
          [this](const QByteArray& p) { Q_EMIT trecho(QString::fromLatin1(p)); });
  // A TCP scale that cannot be reached says why, once per opening; the client goes on
  // trying in the background.
  connect(&ssClientBalanca_, &Porta::conectada, this, [this] { abrindoTcp_ = false; });
  connect(&ssClientBalanca_, &Porta::falha, this, [this](const QString& erro) {
    // abrindoTcp_ is true only between a successful start and its first outcome, so later failures
    // while the client retries stay silent.
    if (!abrindoTcp_) return;
    abrindoTcp_ = false;
    Q_EMIT aviso(kTitulo, QStringLiteral("Não foi possível abrir a porta de comunicação \"") + ssClientBalanca_.descricao() +
                              u'\n' + erro);
  });
}

ConexaoBalanca::~ConexaoBalanca() {
  // The detector is destroyed first, before the connections to the ports are dropped.
  detector_.reset();
  for (const auto& c : ligacoes_) disconnect(c);
}

void ConexaoBalanca::ligar(Porta* porta) {
  // Only one port at a time feeds the separator, so the links to the previous port are cut.
  for (const auto& c : ligacoes_) disconnect(c);
  ligacoes_.clear();
  ativa_ = porta;
  if (!porta) return;
  ligacoes_ << connect(porta, &Porta::recebido, &ComDataPacketBalanca, &SeparadorPacotes::receber);
  ligacoes_ << connect(porta, &Porta::perdida, this, &ConexaoBalanca::perdida);
  ligacoes_ << connect(porta, &Porta::conectada, this, [this] {
    reabertura_.stop();
    // Bytes left half-framed from before the loss are dropped, so the first packet after it starts
    // clean.
    ComDataPacketBalanca.limpar();
    Q_EMIT linkRestabelecido();
  });
}

void ConexaoBalanca::configurarPacotes(SeparadorPacotes& pacotes, const TParametrizacaoPeriferico& p) {
  // A code of 0 means no delimiter; any other code is kept inside each packet, since delimiters
  // are included.
  pacotes.setInicio(p.CaracterInicio ? QByteArray(1, static_cast<char>(p.CaracterInicio)) : QByteArray());
  pacotes.setFim(p.CaracterFim ? QByteArray(1, static_cast<char>(p.CaracterFim)) : QByteArray());
  pacotes.setIncluirDelimitadores(true);
}

void ConexaoBalanca::conectarBalanca(const TParametrizacaoPeriferico& parametros, int indice, const QVariant& idItem) {
  parametros_ = parametros;
  reabertura_.stop();
  detector_.reset();
  if (parametros_.balancaComunicacao == u"S") {
    fecharPortaPeriferico(&ssClientBalanca_);
    // An index outside the list gives no port; the TCP client has already been closed, and nothing
    // opens.
    PortaSerial* escolhida = FListaDeBalanca.value(indice, nullptr);
    // The scale picked before, on another port, is no longer read: its port is let go.
    if (ComPortBalanca_ && ComPortBalanca_ != escolhida) fecharPortaPeriferico(ComPortBalanca_);
    ComPortBalanca_ = escolhida;
    if (!ComPortBalanca_) return;
    configurarPacotes(ComDataPacketBalanca, parametros_);
    ligar(ComPortBalanca_);
    abrirPortaPeriferico(ComPortBalanca_, parametros_);
    // The item's id is kept so that a port found by detection can be stored against it.
    if (idItem.isValid()) parametros_.id_parametro_balanca_item = idItem;
    detectarPortaBalanca();
  } else if (parametros_.balancaComunicacao == u"I" && !ssClientBalanca_.aberta()) {
    if (ComPortBalanca_) fecharPortaPeriferico(ComPortBalanca_);
    configurarPacotes(ComDataPacketBalanca, parametros_);
    ligar(&ssClientBalanca_);
    if (abrirPortaPeriferico(&ssClientBalanca_, parametros_)) conexaoBalancaAtiva();
  }
}

bool ConexaoBalanca::abrirPortaPeriferico(Porta* porta, const TParametrizacaoPeriferico& p) {
  fecharPortaPeriferico(porta);
  if (auto* serial = qobject_cast<PortaSerial*>(porta)) return abrirSerial(*serial, p);
  if (auto* tcp = qobject_cast<PortaTcp*>(porta)) return abrirTcp(*tcp, p);
  Q_EMIT aviso(kTitulo, QStringLiteral("Dispositivo desconhecido.\nEntre em contato com o suporte técnico!"));
  return false;
}

bool ConexaoBalanca::abrirSerial(PortaSerial& porta, const TParametrizacaoPeriferico& p) {
  ConfiguracaoPorta c = porta.configuracao();
  if (p.Parametrizado) {
    c.porta = p.PortaComunicacao;
    c.aplicarBaud(p.BitsSegundos, kBaudsBalanca);
    c.aplicarBitsDados(p.BitsDados);
    c.aplicarBitsParada(p.BitsParada);
    c.aplicarParidade(p.Paridade);
    c.aplicarControleFluxo(p.ControleFluxo);
  } else {
    // Without station parameters, the settings saved for this component are loaded, with the
    // current ones filling in whatever is absent.
    c = ConfiguracaoPorta::carregar(porta.nomeComponente(), c);
  }
  porta.setConfiguracao(c);
  // A station without parameters has its port set up from the file but not opened.
  if (p.PortaComunicacao.isEmpty()) return false;
  if (!PortaSerial::existe(c.porta)) {
    avisarPortaIndisponivel(c.porta);
    reabertura_.start();  // a scale plugged in later is read when it appears
    return false;
  }
  if (!porta.abrir()) {
    reabertura_.start();
    return false;
  }
  porta.limparBuffers();
  return true;
}

bool ConexaoBalanca::abrirTcp(PortaTcp& porta, const TParametrizacaoPeriferico& p) {
  porta.setEndereco(p.balancaIP, static_cast<quint16>(p.balancaIpPorta));
  // abrir only starts the attempt; the outcome arrives later as conectada or falha.
  abrindoTcp_ = porta.abrir();
  if (abrindoTcp_) return true;
  Q_EMIT aviso(kTitulo, QStringLiteral("Não foi possível abrir a porta de comunicação \"") + porta.descricao() +
                            QStringLiteral("\nendereço ou porta não informados"));
  return false;
}

void ConexaoBalanca::fecharPortaPeriferico(Porta* porta) {
  if (!porta) return;
  if (auto* serial = qobject_cast<PortaSerial*>(porta); serial && serial->aberta()) {
    // An open serial port's settings are saved under its component name before it closes;
    // abrirSerial reads them back for a station without parameters.
    serial->configuracao().gravar(serial->nomeComponente());
    serial->limparBuffers();
  }
  // Closing some other port must not stop the retries of the port being read.
  if (porta == ativa_) reabertura_.stop();
  porta->fechar();
}

void ConexaoBalanca::fechar() {
  reabertura_.stop();
  verificacaoTcp_.stop();
  detector_.reset();
  if (ComPortBalanca_) fecharPortaPeriferico(ComPortBalanca_);
  fecharPortaPeriferico(&ssClientBalanca_);
  ligar(nullptr);
}

void ConexaoBalanca::conexaoBalancaAtiva() { verificacaoTcp_.start(); }

void ConexaoBalanca::verificarTcp() {
  // The client keeps trying in the background; the operator is told once.
  if (!ssClientBalanca_.aberta()) avisarPortaIndisponivel(ssClientBalanca_.descricao());
}

void ConexaoBalanca::avisarPortaIndisponivel(const QString& porta) {
  Q_EMIT aviso(kTitulo, QStringLiteral("Porta de Comunicação parametrizada \"") + porta +
                            QStringLiteral("\" não existe ou está indisponível."));
}

void ConexaoBalanca::detectarPortaBalanca() {
  if (parametros_.detectar_porta_serial != 1 || !ComPortBalanca_) return;
  // The configured port is tried first, then COM1 up to COM kPortasDetectadas.
  QStringList nomes{ComPortBalanca_->configuracao().porta};
  for (int n = 1; n <= kPortasDetectadas; ++n) nomes << QStringLiteral("COM%1").arg(n);
  detector_ = std::make_unique<DetectorPortaBalanca>(*ComPortBalanca_);
  // The connection is queued, so the slot that destroys the detector runs only after the
  // detector's own signal has returned.
  connect(detector_.get(), &DetectorPortaBalanca::concluida, this, &ConexaoBalanca::deteccaoConcluida,
          Qt::QueuedConnection);
  detector_->detectar(nomes);
}

void ConexaoBalanca::deteccaoConcluida(const QString& nome) {
  detector_.reset();
  if (nome.isEmpty()) {
    Q_EMIT aviso(kTitulo, QStringLiteral("Atenção! Balança não localizada! Verifique se a Balança está ligada e "
                                         "conectada na Estação de Trabalho!!"));
    // The configured port stays open, in case the scale is switched on later.
    ComPortBalanca_->configuracao().porta = parametros_.PortaComunicacao;
    // When the configured port does not exist yet, the reopen timer opens it once it appears.
    if (PortaSerial::existe(parametros_.PortaComunicacao)) {
      ComPortBalanca_->abrir();
    } else {
      reabertura_.start();
    }
    return;
  }
  Q_EMIT portaDetectada(nome);
  // When the scale answered on the configured port, nothing needs to be stored.
  if (nome == parametros_.PortaComunicacao) return;
  parametros_.PortaComunicacao = nome;
  if (!gravarPortaDetectada) return;
  try {
    gravarPortaDetectada(parametros_.id_parametro_balanca_item, nome);
  } catch (const std::exception& erro) {
    // The scale is read on the port it answered on even when the row could not be stored.
    Q_EMIT aviso(kTitulo, QString::fromUtf8(erro.what()));
  }
}

void ConexaoBalanca::perdida() {
  if (detector_) return;  // probing closes and opens ports on purpose
  Q_EMIT linkPerdido();
  if (ativa_ != &ssClientBalanca_) reabertura_.start();  // the TCP client retries by itself
}

void ConexaoBalanca::tentarReabrir() {
  // The retry stops itself when no serial port is being read or while detection owns the port.
  if (!ComPortBalanca_ || ativa_ != ComPortBalanca_ || detector_) {
    reabertura_.stop();
    return;
  }
  // The timer keeps firing until the port both exists and opens.
  if (PortaSerial::existe(ComPortBalanca_->configuracao().porta) && ComPortBalanca_->abrir()) reabertura_.stop();
}
