#include "VerboSimulador.h"

#include "Argumentos.h"
#include "InterrupcaoTerminal.h"
#include "devices/PerfilBalanca.h"
#include "devices/SimuladorBalanca.h"
#include "devices/SimuladorLeitor.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <unistd.h>

namespace {

const char* const kUso =
    "uso: expedicao simulador balanca --pty [--link CAMINHO] | --tcp PORTA [--modelo MODELO] [--peso KG]\n"
    "                                 [--instavel N] [--intervalo MS]\n"
    "     expedicao simulador leitor  --pty [--link CAMINHO] | --tcp PORTA\n"
    "  MODELO: GENERICA (padrão), TOLEDO, DIGITRON, LIDER\n"
    "  Balança: cada linha da entrada padrão é um novo peso (kg), com N leituras instáveis antes.\n"
    "  Leitor: cada linha da entrada padrão é enviada como um código; os BEL recebidos são mostrados.\n";

// Lines typed on standard input, one at a time; silent once input ends.
class EntradaPadrao : public QObject {
 public:
  std::function<void(const QString&)> linha;
  EntradaPadrao() : notificador_(STDIN_FILENO, QSocketNotifier::Read) {
    connect(&notificador_, &QSocketNotifier::activated, this, [this] { ler(); });
  }

 private:
  void ler() {
    char buffer[1024];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
      notificador_.setEnabled(false);
      return;
    }
    pendente_ += QByteArray(buffer, static_cast<qsizetype>(n));
    for (qsizetype fim = pendente_.indexOf('\n'); fim >= 0; fim = pendente_.indexOf('\n')) {
      const QString l = QString::fromUtf8(pendente_.left(fim)).trimmed();
      pendente_.remove(0, fim + 1);
      if (!l.isEmpty() && linha) linha(l);
    }
  }
  QSocketNotifier notificador_;
  QByteArray pendente_;
};

bool abrirLinha(Argumentos& a, LinhaSimulada& linha, QTextStream& saida, QTextStream& erros) {
  if (a.tem(QStringLiteral("--pty"))) {
    if (!linha.abrirPty(a.valor(QStringLiteral("--link")))) {
      erros << "não foi possível criar o pseudo-terminal" << (a.tem(QStringLiteral("--link")) ? " ou o link" : "") << '\n';
      return false;
    }
    saida << "porta: " << linha.endereco() << Qt::endl;
    return true;
  }
  const auto porta = a.inteiro(QStringLiteral("--tcp"), 0, 0, 65535);
  if (!porta) {
    erros << a.erro() << '\n';
    return false;
  }
  if (!linha.abrirTcp(static_cast<quint16>(*porta))) {
    erros << "não foi possível escutar em 127.0.0.1:" << *porta << '\n';
    return false;
  }
  saida << "tcp: " << linha.endereco() << Qt::endl;
  return true;
}

}  // namespace

int verboSimulador(const QStringList& argumentos, QTextStream& saida, QTextStream& erros) {
  Argumentos a(argumentos.mid(1),
               {QStringLiteral("--link"), QStringLiteral("--tcp"), QStringLiteral("--modelo"), QStringLiteral("--peso"),
                QStringLiteral("--instavel"), QStringLiteral("--intervalo")},
               {QStringLiteral("--pty")});
  const QString tipo = argumentos.value(0);
  const bool umaLinha = a.tem(QStringLiteral("--pty")) != a.tem(QStringLiteral("--tcp"));
  if (!a.valido() || !umaLinha || !a.posicionais().isEmpty() || (tipo != u"balanca" && tipo != u"leitor")) {
    if (!a.valido()) erros << a.erro() << '\n';
    erros << kUso;
    return 2;
  }
  const QString modelo = a.valor(QStringLiteral("--modelo"), QStringLiteral("GENERICA")).toUpper();
  const auto peso = a.real(QStringLiteral("--peso"), 0);
  const auto instavel = a.inteiro(QStringLiteral("--instavel"), 0, 0, 100000);
  const auto intervalo = a.inteiro(QStringLiteral("--intervalo"), 100, 5, 60000);
  if (!peso || !instavel || !intervalo || !PerfilBalanca::existe(modelo)) {
    erros << (a.valido() ? QStringLiteral("modelo desconhecido: ") + modelo : a.erro()) << '\n' << kUso;
    return 2;
  }

  QEventLoop laco;
  InterrupcaoTerminal interrupcao;
  QObject::connect(&interrupcao, &InterrupcaoTerminal::interrompido, &laco, &QEventLoop::quit);
  EntradaPadrao entrada;
  if (tipo == u"balanca") {
    SimuladorBalanca balanca(modelo);
    balanca.setIntervalo(static_cast<int>(*intervalo));
    balanca.setPeso(*peso, static_cast<int>(*instavel));
    if (!abrirLinha(a, balanca.linha(), saida, erros)) return 1;
    entrada.linha = [&](const QString& l) {
      bool ok = false;
      const double novo = QString(l).replace(u',', u'.').toDouble(&ok);
      if (!ok) {
        erros << "peso inválido: " << l << Qt::endl;
        return;
      }
      balanca.setPeso(novo, static_cast<int>(*instavel));
      saida << "peso: " << novo << Qt::endl;
    };
    balanca.iniciar();
    laco.exec();
    return 0;
  }
  SimuladorLeitor leitor;
  if (!abrirLinha(a, leitor.linha(), saida, erros)) return 1;
  QObject::connect(&leitor, &SimuladorLeitor::belRecebido, &laco,
                   [&](int total) { saida << "BEL recebido (" << total << ")" << Qt::endl; });
  entrada.linha = [&](const QString& codigo) { leitor.enviarCodigo(codigo); };
  laco.exec();
  return 0;
}
