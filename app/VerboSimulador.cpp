// "expedicao simulador balanca|leitor": a scale of a model, or a serial scanner, on a
// pseudo-terminal or a loopback TCP port, so a station can be tried without hardware.
#include "Verbos.h"
#include "InterrupcaoTerminal.h"
#include "devices/PerfilBalanca.h"
#include "devices/SimuladorBalanca.h"
#include "devices/SimuladorLeitor.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <unistd.h>

namespace {

// Lines typed on standard input, one at a time; silent once input ends.
class EntradaPadrao : public QObject {
 public:
  // Called once per complete, non-empty, trimmed line. While it is unset, lines are read and
  // dropped.
  std::function<void(const QString&)> linha;
  // The notifier watches the standard input descriptor, so reading happens inside whatever event
  // loop runs, with no thread.
  EntradaPadrao() : notificador_(STDIN_FILENO, QSocketNotifier::Read) {
    connect(&notificador_, &QSocketNotifier::activated, this, [this] { ler(); });
  }

 private:
  // Reads at most 1024 bytes per activation. At end of input or on a read error (n <= 0) the
  // notifier is disabled, so it stops firing.
  void ler() {
    char buffer[1024];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
      notificador_.setEnabled(false);
      return;
    }
    pendente_ += QByteArray(buffer, static_cast<qsizetype>(n));
    // Delivers every complete line and keeps the rest for later. For example, pending
    // "12.5\n13\n1" delivers "12.5" and "13" and keeps "1".
    for (qsizetype fim = pendente_.indexOf('\n'); fim >= 0; fim = pendente_.indexOf('\n')) {
      // Bytes are decoded as UTF-8 only once a whole line is present, so a character split across
      // two reads is decoded intact.
      const QString l = QString::fromUtf8(pendente_.left(fim)).trimmed();
      pendente_.remove(0, fim + 1);
      if (!l.isEmpty() && linha) linha(l);
    }
  }
  QSocketNotifier notificador_;
  QByteArray pendente_;
};

// The device's line: a pseudo-terminal or a loopback TCP port, as the options say.
void abrirLinha(const Chamada& c, LinhaSimulada& linha) {
  // Exactly one of --pty and --tcp must be given, and --link is allowed only with --pty. The
  // device's address is printed with endl, so it is flushed and a caller can read it at once.
  const bool pty = c.tem(QStringLiteral("pty"));
  if (pty == c.tem(QStringLiteral("tcp"))) throw UsoInvalido(QStringLiteral("informe --pty ou --tcp PORTA (um dos dois)"));
  if (c.tem(QStringLiteral("link")) && !pty) throw UsoInvalido(QStringLiteral("--link só vale com --pty"));
  if (pty) {
    if (!linha.abrirPty(c.texto(QStringLiteral("link")))) {
      throw FalhaVerbo(QStringLiteral("não foi possível criar o pseudo-terminal") + (c.tem(QStringLiteral("link")) ? QStringLiteral(" ou o link") : QString()));
    }
    c.saida << "porta: " << linha.endereco() << Qt::endl;
    return;
  }
  // The port must be 0 to 65535; the printed address is the one the line reports after opening,
  // which is how a port chosen with 0 becomes visible.
  const auto porta = static_cast<quint16>(c.inteiro(QStringLiteral("tcp"), 0, 65535));
  if (!linha.abrirTcp(porta)) throw FalhaVerbo(QStringLiteral("não foi possível escutar em 127.0.0.1:%1").arg(porta));
  c.saida << "tcp: " << linha.endereco() << Qt::endl;
}

// The model is upper-cased before it is checked, so "toledo" is accepted as "TOLEDO". The ranges
// are 0 to 100000 unstable readings and 5 to 60000 ms between frames. Interval and weight are set
// before the line opens, and iniciar() runs only after standard input is hooked up.
int balanca(Chamada& c) {
  const QString modelo = c.texto(QStringLiteral("modelo")).toUpper();
  if (!PerfilBalanca::existe(modelo)) {
    throw UsoInvalido(QStringLiteral("modelo desconhecido: %1 (use %2)").arg(modelo, PerfilBalanca::modelos().join(u", ")));
  }
  const double peso = c.real(QStringLiteral("peso"));
  const int instavel = static_cast<int>(c.inteiro(QStringLiteral("instavel"), 0, 100000));
  const int intervalo = static_cast<int>(c.inteiro(QStringLiteral("intervalo"), 5, 60000));
  SimuladorBalanca balanca(modelo);
  balanca.setIntervalo(intervalo);
  balanca.setPeso(peso, instavel);
  abrirLinha(c, balanca.linha());

  // The loop runs until InterrupcaoTerminal reports an interruption; the verb then returns 0.
  QEventLoop laco;
  InterrupcaoTerminal interrupcao;
  QObject::connect(&interrupcao, &InterrupcaoTerminal::interrompido, &laco, &QEventLoop::quit);
  EntradaPadrao entrada;
  entrada.linha = [&](const QString& l) {
    bool ok = false;
    // The comma becomes a dot on a copy of the line, so "12,5" sets 12.5. An unparsable line is
    // reported on the error stream and leaves the weight unchanged. The same instavel count is
    // applied to every new weight.
    const double novo = QString(l).replace(u',', u'.').toDouble(&ok);
    if (!ok) {
      c.erros << "peso inválido: " << l << Qt::endl;
      return;
    }
    balanca.setPeso(novo, instavel);
    c.saida << "peso: " << novo << Qt::endl;
  };
  balanca.iniciar();
  laco.exec();
  return 0;
}

// Each typed line is sent as one code, trimmed. Each BEL from the station is printed with the
// running total the simulator reports.
int leitor(Chamada& c) {
  SimuladorLeitor leitor;
  abrirLinha(c, leitor.linha());
  QEventLoop laco;
  InterrupcaoTerminal interrupcao;
  QObject::connect(&interrupcao, &InterrupcaoTerminal::interrompido, &laco, &QEventLoop::quit);
  EntradaPadrao entrada;
  QObject::connect(&leitor, &SimuladorLeitor::belRecebido, &laco,
                   [&](int total) { c.saida << "BEL recebido (" << total << ")" << Qt::endl; });
  entrada.linha = [&](const QString& codigo) { leitor.enviarCodigo(codigo); };
  laco.exec();
  return 0;
}

// --pty takes no value, while --link and --tcp each take one.
QList<QCommandLineOption> opcoesDaLinha() {
  return {{QStringLiteral("pty"), QStringLiteral("num pseudo-terminal (mostra o caminho)")},
          {QStringLiteral("link"), QStringLiteral("com --pty: um link para o pseudo-terminal neste caminho"), QStringLiteral("CAMINHO")},
          {QStringLiteral("tcp"), QStringLiteral("numa porta TCP de 127.0.0.1 (0: uma porta livre)"), QStringLiteral("PORTA")}};
}

Verbo verboSimuladorBalanca() {
  QList<QCommandLineOption> opcoes = opcoesDaLinha();
  opcoes << QCommandLineOption(QStringLiteral("modelo"), QStringLiteral("GENERICA, TOLEDO, DIGITRON, LIDER"), QStringLiteral("MODELO"),
                               QStringLiteral("GENERICA"))
         << QCommandLineOption(QStringLiteral("peso"), QStringLiteral("o peso inicial em kg"), QStringLiteral("KG"), QStringLiteral("0"))
         << QCommandLineOption(QStringLiteral("instavel"), QStringLiteral("leituras instáveis antes de cada peso novo"),
                               QStringLiteral("N"), QStringLiteral("0"))
         << QCommandLineOption(QStringLiteral("intervalo"), QStringLiteral("milissegundos entre quadros"), QStringLiteral("MS"),
                               QStringLiteral("100"));
  return {QStringLiteral("simulador balanca"),
          QStringLiteral("Uma balança simulada: cada linha da entrada padrão é um novo peso (kg)."),
          opcoes,
          {},
          balanca,
          QStringLiteral("Termina com Ctrl+C.")};
}

Verbo verboSimuladorLeitor() {
  return {QStringLiteral("simulador leitor"),
          QStringLiteral("Um leitor de código serial simulado: cada linha da entrada padrão é enviada como um código."),
          opcoesDaLinha(),
          {},
          leitor,
          QStringLiteral("Os BEL que a estação manda de volta são mostrados. Termina com Ctrl+C.")};
}

// Both registrations run during this file's static initialization.
const RegistroVerbo registroBalanca(verboSimuladorBalanca);
const RegistroVerbo registroLeitor(verboSimuladorLeitor);

}  // namespace
