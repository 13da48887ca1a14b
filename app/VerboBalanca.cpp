// "expedicao balanca": the scale monitor.
#include "ArquivosPlanta.h"
#include "Verbos.h"
#include "InterrupcaoTerminal.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Formato.h"
#include "db/embutido/ConexaoEmbutida.h"
#include "devices/ConexaoBalanca.h"
#include "devices/LeitorArquivoBalanca.h"
#include "devices/ListaBalancas.h"
#include "devices/ParametrosEstacao.h"
#include "devices/PastaConfiguracoes.h"
#include "devices/PerfilBalanca.h"
#include "devices/PesagemBalanca.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <memory>

namespace {

// The layout options on top of a model's record.
void aplicarLayout(const Chamada& c, TParametrizacaoPeriferico& p) {
  // Each layout option is read with the field's current value, taken from the model's record, as
  // inteiro's fallback. When the option is absent, the model's value stays; when given, the value
  // must fall within 0..maximo.
  auto definir = [&](const char* nome, int32_t& campo, qint64 maximo) {
    campo = static_cast<int32_t>(c.inteiro(QString::fromLatin1(nome), 0, maximo, campo));
  };
  definir("inicio", p.CaracterInicio, 255);
  definir("fim", p.CaracterFim, 255);
  definir("tamanho", p.TamanhoBuffer, 200);
  definir("pos-peso", p.PosicoesInicioPeso, 200);
  definir("tam-peso", p.TamanhoString, 50);
  definir("decimais", p.NumeroDecimais, 6);
  definir("pos-estab", p.PosicoesInicioEstab, 200);
  // Only the first character of --estab is kept.
  if (c.tem(QStringLiteral("estab"))) p.CaracterEstab = c.texto(QStringLiteral("estab")).left(1);
  // Counting equal readings replaces the scale's own stability flag, so giving --verificacoes
  // turns UtilizaEstabilizacaoBalanca off.
  if (c.tem(QStringLiteral("verificacoes"))) {
    definir("verificacoes", p.QuantidadeVerificacaoPeso, 100);
    p.UtilizaEstabilizacaoBalanca = 0;
  }
}

// Where readings come from: the scale's parameters, the list index passed to the connection, and
// the chosen item's id (an invalid QVariant when it is 0).
struct Fonte {
  TParametrizacaoPeriferico parametros;
  int indice = 0;
  QVariant item;
};

// Builds the source from the plant's records. The station name is trimmed and upper-cased, and its
// list of scales for the company must not be empty.
Fonte fonteDoBanco(const Chamada& c, ListaBalancas& lista) {
  const qint64 empresa = c.inteiro(QStringLiteral("empresa"), 0, 999999, 1);
  const qint64 item = c.inteiro(QStringLiteral("item"), 0, std::numeric_limits<qint64>::max(), 0);
  const QString estacao = c.texto(QStringLiteral("estacao")).trimmed().toUpper();
  if (!lista.montarListaBalancas(empresa, estacao)) throw FalhaVerbo(QStringLiteral("estação %1 sem balanças na empresa %2").arg(estacao).arg(empresa));
  Fonte f;
  // Item 0, the default, means no choice: the first item of the station's list is taken when there
  // is one.
  qint64 escolhido = item;
  if (escolhido == 0 && !lista.itens().isEmpty()) escolhido = lista.itens().first().ID_PARAMETRO_BALANCA_ITEM;
  for (const ItemBalanca& i : lista.itens()) {
    // The index is that of the list entry whose id matches; with no match it stays 0.
    if (i.ID_PARAMETRO_BALANCA_ITEM == escolhido) f.indice = i.INDICE;
  }
  f.parametros = ParametrosEstacao::carregarParametrosPeriferico(empresa, estacao, escolhido);
  f.item = escolhido ? QVariant(escolhido) : QVariant();
  // Only Parametrizado decides whether the station can be used; the item's presence in the list is
  // not checked.
  if (!f.parametros.Parametrizado) {
    throw FalhaVerbo(QStringLiteral("estação %1 sem parâmetros de balança na empresa %2").arg(estacao).arg(empresa));
  }
  return f;
}

// Builds the source from a model's profile, with the layout options on top, and a link from --tcp
// or --porta.
Fonte fonteDireta(const Chamada& c) {
  const QString modelo = c.texto(QStringLiteral("rotina")).toUpper();
  // G is taken as short for GENERICA; any other name must be a known model, compared upper-cased.
  const QString nomeModelo = modelo == u"G" ? QStringLiteral("GENERICA") : modelo;
  if (!PerfilBalanca::existe(nomeModelo)) {
    throw UsoInvalido(QStringLiteral("rotina desconhecida: %1 (use %2)").arg(modelo, PerfilBalanca::modelos().join(u", ")));
  }
  Fonte f;
  f.parametros = PerfilBalanca::parametros(nomeModelo);
  aplicarLayout(c, f.parametros);
  if (c.tem(QStringLiteral("tcp"))) {
    const QString alvo = c.texto(QStringLiteral("tcp"));
    const qsizetype doisPontos = alvo.lastIndexOf(u':');
    bool ok = false;
    const uint porta = alvo.mid(doisPontos + 1).toUInt(&ok);
    if (doisPontos <= 0 || !ok || porta == 0 || porta > 65535) {
      throw UsoInvalido(QStringLiteral("--tcp deve ser HOST:PORTA, por exemplo 127.0.0.1:4001"));
    }
    f.parametros.balancaComunicacao = QStringLiteral("I");
    f.parametros.balancaIP = alvo.left(doisPontos);
    f.parametros.balancaIpPorta = static_cast<int16_t>(porta);
  } else {
    // Reached only with --porta, because monitor has already ruled out the other sources; the baud
    // rate must lie within 50–4000000.
    f.parametros.PortaComunicacao = portaComoEscrita(c.texto(QStringLiteral("porta")));
    f.parametros.BitsSegundos = static_cast<int32_t>(c.inteiro(QStringLiteral("baud"), 50, 4000000));
  }
  // Only a warning: the run goes on.
  if (f.parametros.TipoRotinaBalanca == u"G" && f.parametros.CaracterInicio == 0) {
    c.erros << "aviso: a rotina genérica sem caractere de início (--inicio) não separa nenhum quadro\n";
  }
  return f;
}

// A frame as text a person can read: control characters as \xNN, CR and LF as \r \n.
QString escaparQuadro(const QString& quadro) {
  QString s;
  for (QChar c : quadro) {
    // Backslash is doubled, so a real backslash followed by "x1b" stays distinct from an escaped
    // byte.
    if (c == u'\\') {
      s += QStringLiteral("\\\\");
    } else if (c == u'\r') {
      s += QStringLiteral("\\r");
    } else if (c == u'\n') {
      s += QStringLiteral("\\n");
    } else if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0)) {
      s += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
    } else {
      s += c;
    }
  }
  return s;
}

void imprimirLeitura(EstadoPesagem& e, QTextStream& saida) {
  // Prints at most once per reading, because the flag is cleared here; a state change with no new
  // frame prints nothing.
  if (!e.leituraNova) return;
  e.leituraNova = false;
  saida << escaparQuadro(e.ultimoQuadro) << '\t' << db::formato::numero(e.ultimoPeso, QStringLiteral("###0.000")) << '\t'
        << (e.ultimoEstavel ? "estável" : "instável") << Qt::endl;
}

// Checks the choice of source, then runs an event loop until interruption, the frame limit, or a
// scale that cannot be opened. Only the last one fails.
int monitor(Chamada& c) {
  // Each tem adds 0 or 1, so the sum is the number of sources given, and exactly one is required.
  const int fontes = c.tem(QStringLiteral("banco")) + c.tem(QStringLiteral("porta")) + c.tem(QStringLiteral("tcp")) +
                     c.tem(QStringLiteral("arquivo"));
  if (fontes != 1) throw UsoInvalido(QStringLiteral("informe uma e só uma origem: --banco, --porta, --tcp ou --arquivo"));
  // --banco and --estacao must be given together or not at all.
  if (c.tem(QStringLiteral("banco")) != c.tem(QStringLiteral("estacao"))) {
    throw UsoInvalido(QStringLiteral("--banco e --estacao andam juntos"));
  }
  // A value of 0 sets no limit, since aoEstado counts only when quadros > 0.
  const qint64 quadros = c.inteiro(QStringLiteral("quadros"), 0, std::numeric_limits<int>::max());
  if (c.tem(QStringLiteral("pasta"))) PastaConfiguracoes::definir(c.texto(QStringLiteral("pasta")));
  QTextStream& saida = c.saida;
  QTextStream& erros = c.erros;

  // A single loop serves every source; the terminal's interruption quits it, which makes exec
  // return 0.
  QEventLoop laco;
  InterrupcaoTerminal interrupcao;
  QObject::connect(&interrupcao, &InterrupcaoTerminal::interrompido, &laco, &QEventLoop::quit);
  PesagemBalanca pesagem;
  ContextoPesagem& ctx = pesagem.contexto();
  ctx.produtoCarregado = true;  // the monitor weighs as if a product were loaded
  int contados = 0;
  // The flag is read before imprimirLeitura clears it, so only new frames count toward quadros.
  auto aoEstado = [&] {
    const bool nova = pesagem.estado().leituraNova;
    imprimirLeitura(pesagem.estado(), saida);
    if (nova && quadros > 0 && ++contados >= quadros) laco.quit();
  };
  QObject::connect(&pesagem, &PesagemBalanca::estadoAlterado, &laco, aoEstado);

  // The file source needs neither scale parameters nor a connection: the reader feeds the same
  // state, and the verb returns 0 when the loop ends.
  if (c.tem(QStringLiteral("arquivo"))) {
    // The file comes and goes (the reader deletes it); its folder must be there.
    const QString pasta = QFileInfo(c.texto(QStringLiteral("arquivo"))).absolutePath();
    if (!QFileInfo(pasta).isDir()) throw FalhaVerbo(QStringLiteral("a pasta do arquivo de peso não existe: ") + pasta);
    LeitorArquivoBalanca leitor(pesagem.estado(), ctx);
    leitor.setArquivo(c.texto(QStringLiteral("arquivo")));
    QObject::connect(&leitor, &LeitorArquivoBalanca::estadoAlterado, &laco, aoEstado);
    pesagem.ativar();
    leitor.ligar();
    // Cleared after activation and connection, so only readings that arrive once the loop runs are
    // printed.
    pesagem.estado().leituraNova = false;
    laco.exec();
    return 0;
  }

  // Stays null for --porta and --tcp; below, it also selects the list of ports and whether a
  // detected port is saved.
  std::unique_ptr<db::Database> database;
  ListaBalancas lista;
  QObject::connect(&lista, &ListaBalancas::aviso, &laco, [&](const QString& t) { erros << t << Qt::endl; });
  Fonte fonte;
  if (c.tem(QStringLiteral("banco"))) {
    const QString arquivo = c.texto(QStringLiteral("banco"));
    if (!QFileInfo(arquivo).isFile()) throw FalhaVerbo(QStringLiteral("banco não encontrado: ") + arquivo);
    database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
    database->setHandle(db::embutido::ConexaoEmbutida::abrir({arquivo, {}, std::nullopt, false}));
    // Only a warning on the error stream; the run goes on.
    ArquivosPlanta(arquivo).avisarSeAbertaAOutros(erros);
    fonte = fonteDoBanco(c, lista);
  } else {
    fonte = fonteDireta(c);
  }

  TParametrizacaoPeriferico& p = fonte.parametros;
  // The records of a station and the profile of a model both pass these checks.
  if (p.TerminalSemPortaSerial != 0) throw FalhaVerbo(QStringLiteral("a estação está configurada sem balança (TERMINAL_SEM_PORTA_SERIAL)"));
  if (p.balancaComunicacao != u"S" && p.balancaComunicacao != u"I") {
    throw FalhaVerbo(QStringLiteral("a balança da estação não tem comunicação \"S\" (serial) nem \"I\" (TCP)"));
  }
  pesagem.setParametros(p);
  pesagem.ativar();
  ConexaoBalanca conexao;
  PortaSerial portaAvulsa(QStringLiteral("ComPortBalanca"));
  // With a database, the station's own list of ports is used; otherwise a single port named
  // ComPortBalanca.
  conexao.setPortasBalanca(database ? lista.portas() : QList<PortaSerial*>{&portaAvulsa});
  if (database) conexao.gravarPortaDetectada = ParametrosEstacao::gravarPortaSerialBalanca;
  // Raw chunks from the connection go to the weighing for parsing.
  QObject::connect(&conexao, &ConexaoBalanca::trecho, &pesagem, &PesagemBalanca::tratarLeituraBalanca);
  QObject::connect(&conexao, &ConexaoBalanca::aviso, &laco, [&](const QString&, const QString& t) { erros << t << Qt::endl; });
  QObject::connect(&conexao, &ConexaoBalanca::linkPerdido, &laco, [&] {
    pesagem.linkPerdido();
    erros << "# balança desconectada; aguardando que volte" << Qt::endl;
  });
  QObject::connect(&conexao, &ConexaoBalanca::linkRestabelecido, &laco,
                   [&] { erros << "# balança conectada" << Qt::endl; });
  QObject::connect(&conexao, &ConexaoBalanca::portaDetectada, &laco,
                   [&](const QString& porta) { erros << "# balança encontrada em " << porta << Qt::endl; });
  // The station keeps waiting for a scale it could not open; the monitor is a tool and
  // says so instead, once the station's own check of the link has ended.
  QString naoAberta;
  // Checks the port of the configured link type. When that port is not open, it records why and
  // ends the loop with 1, which becomes FalhaVerbo after exec.
  auto conferirAbertura = [&] {
    Porta* porta = p.balancaComunicacao == u"I" ? static_cast<Porta*>(&conexao.ssClientBalanca()) : conexao.ComPortBalanca();
    if (porta && porta->aberta()) return;
    naoAberta = QStringLiteral("a balança não pôde ser aberta: ") + (porta ? porta->descricao() : p.PortaComunicacao);
    laco.exit(1);
  };
  // Queued, so the check runs only after the connection's own handling of the detection has
  // returned.
  QObject::connect(&conexao, &ConexaoBalanca::portaDetectada, &laco, conferirAbertura, Qt::QueuedConnection);
  conexao.conectarBalanca(p, fonte.indice, fonte.item);
  // For TCP the check comes 50 ms after the connection's verification interval. For serial without
  // detection it comes as soon as the loop starts. With detection it comes on a found port or a
  // warning.
  if (p.balancaComunicacao == u"I") {
    QTimer::singleShot(ConexaoBalanca::kVerificacaoTcp + 50, &laco, conferirAbertura);
  } else if (p.detectar_porta_serial != 1) {
    QTimer::singleShot(0, &laco, conferirAbertura);
  } else {
    // Detection ends with the port found, or with its warning.
    QObject::connect(&conexao, &ConexaoBalanca::aviso, &laco, conferirAbertura, Qt::QueuedConnection);
  }
  // 0 comes from quit (interruption or quadros reached); 1 comes from conferirAbertura.
  const int codigo = laco.exec();
  // The connection is closed before any throw, so the scale is released either way.
  conexao.fechar();
  if (codigo != 0) throw FalhaVerbo(naoAberta);
  return 0;
}

Verbo verboBalanca() {
  // Every option takes a value, and padrao is the value it has when absent.
  auto opcao = [](const char* nome, const char* valor, const QString& descricao, const QString& padrao = {}) {
    return QCommandLineOption(QString::fromLatin1(nome), descricao, QString::fromLatin1(valor), padrao);
  };
  return {QStringLiteral("balanca"),
          QStringLiteral("Monitor de balança: abre a balança como a estação e mostra uma linha por quadro (quadro, peso, estável)."),
          {opcao("banco", "ARQUIVO", QStringLiteral("origem: a balança da estação, pelos parâmetros do banco da planta")),
           opcao("estacao", "NOME", QStringLiteral("com --banco: a estação")),
           opcao("empresa", "N", QStringLiteral("com --banco: a empresa"), QStringLiteral("1")),
           opcao("item", "N", QStringLiteral("com --banco: o item de balança (padrão: o da estação)")),
           opcao("porta", "PORTA", QStringLiteral("origem: uma porta serial (/dev/ttyUSB0, COM3)")),
           opcao("baud", "N", QStringLiteral("com --porta: a velocidade"), QStringLiteral("9600")),
           opcao("tcp", "HOST:PORTA", QStringLiteral("origem: uma balança em rede")),
           opcao("arquivo", "ARQUIVO", QStringLiteral("origem: o arquivo de peso que outro programa grava")),
           opcao("rotina", "MODELO", QStringLiteral("GENERICA (rotina genérica), TOLEDO, DIGITRON, LIDER"), QStringLiteral("GENERICA")),
           opcao("inicio", "COD", QStringLiteral("rotina genérica: código do caractere de início")),
           opcao("fim", "COD", QStringLiteral("rotina genérica: código do caractere de fim")),
           opcao("tamanho", "N", QStringLiteral("rotina genérica: tamanho do quadro")),
           opcao("pos-peso", "N", QStringLiteral("rotina genérica: posição do peso")),
           opcao("tam-peso", "N", QStringLiteral("rotina genérica: tamanho do peso")),
           opcao("decimais", "N", QStringLiteral("rotina genérica: casas decimais")),
           opcao("pos-estab", "N", QStringLiteral("rotina genérica: posição do caractere de estabilidade")),
           opcao("estab", "C", QStringLiteral("rotina genérica: o caractere de estabilidade")),
           opcao("verificacoes", "N", QStringLiteral("rotina genérica: estável após N leituras iguais")),
           opcao("quadros", "N", QStringLiteral("termina após N quadros (padrão: só com Ctrl+C)")),
           opcao("pasta", "PASTA", QStringLiteral("a pasta de configurações da estação (PORT.INI)"))},
          {},
          monitor,
          QStringLiteral("Termina com Ctrl+C. Origens: exatamente uma de --banco (com --estacao), --porta, --tcp, --arquivo.")};
}

// A namespace-scope object that hands verboBalanca to RegistroVerbo when the program starts.
const RegistroVerbo registro(verboBalanca);

}  // namespace
