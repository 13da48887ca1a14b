/*
 * Reads a command line into a registered verb and runs it, turning every outcome into an exit
 * code. ler takes the leading words and picks the verb with the longest matching name. It hands
 * the remaining words to a Qt parser built from that verb's options, and answers --help, --version
 * and argument-count errors itself. rodar then calls the verb with a Chamada, mapping UsoInvalido
 * to 2 and FalhaVerbo or db::Error to 1. principal gives windowed verbs an application factory
 * they call themselves, and other verbs a QCoreApplication made beforehand.
 */
#include "LinhaDeComando.h"

#include "AjudaVerbo.h"
#include "Verbos.h"
#include "base/AplicacaoExpedicao.h"
#include "db/Error.h"

#include <QRegularExpression>
#include <memory>

namespace linhaDeComando {

namespace {

const QCommandLineOption kAjuda({QStringLiteral("h"), QStringLiteral("help")}, {});
const QCommandLineOption kVersao(QStringLiteral("version"), {});

// The verb read from the command line, or the exit code when the run ended while reading it.
struct Leitura {
  const Verbo* verbo = nullptr;
  std::unique_ptr<QCommandLineParser> opcoes;
  // Read only when verbo is null.
  int codigo = 0;
};

Leitura fim(int codigo) { return {nullptr, nullptr, codigo}; }

QString nomeCompleto(const Verbo* v) {
  return v && !v->nome.isEmpty() ? QStringLiteral("expedicao ") + v->nome : QStringLiteral("expedicao");
}

int usoInvalido(const Verbo* v, const QString& mensagem, QTextStream& saida, QTextStream& erros) {
  // Standard output is flushed first, so the error appears after whatever the verb already
  // printed.
  saida.flush();
  erros << nomeCompleto(v) << ": " << mensagem << '\n';
  if (v) erros << ajuda::uso(*v) << "\n(--help mostra as opções)\n";
  erros.flush();
  return 2;
}

// The words before the first option: the verb's name, then its arguments.
QStringList palavrasIniciais(const QStringList& a) {
  QStringList palavras;
  for (const QString& x : a) {
    // Stops at the first option, so in "db sql --x a" only "db" and "sql" can name the verb.
    if (x.startsWith(u'-')) break;
    palavras << x;
  }
  return palavras;
}

// The verb with the longest name that the first words spell; usadas says how many words.
const Verbo* encontrar(const QStringList& palavras, qsizetype& usadas) {
  const Verbo* melhor = nullptr;
  usadas = 0;
  for (const Verbo& v : verbos()) {
    const QStringList nome = v.nome.split(u' ', Qt::SkipEmptyParts);
    // A verb matches when its name's words are the first words given, so "db sql" matches ["db",
    // "sql", "f.db"]. The nameless host verb has no words and matches anything.
    if (nome.size() > palavras.size() || palavras.mid(0, nome.size()) != nome) continue;
    // The longest match wins, and the nameless verb is kept only when nothing longer matched.
    if (!melhor || nome.size() > usadas) {
      melhor = &v;
      usadas = nome.size();
    }
  }
  return melhor;
}

// The parser's complaint in the plant's language.
QString mensagemDoErro(const QCommandLineParser& p) {
  if (!p.unknownOptionNames().isEmpty()) {
    const QString nome = p.unknownOptionNames().first();
    return QStringLiteral("opção desconhecida: ") + (nome.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + nome;
  }
  // Its other complaints name the option between quotes.
  static const QRegularExpression citada(QStringLiteral("'([^']*)'"));
  // Matches Qt's English error texts; any other complaint is shown as Qt wrote it.
  const QString nome = citada.match(p.errorText()).captured(1);
  if (p.errorText().startsWith(u"Missing value")) return QStringLiteral("falta o valor de ") + nome;
  if (p.errorText().startsWith(u"Unexpected value")) return QStringLiteral("a opção %1 não leva valor").arg(nome);
  return p.errorText();
}

// A verb's arguments against what it declares.
QString conferirArgumentos(const Verbo& v, const QStringList& dados) {
  qsizetype obrigatorios = 0;
  bool varios = false;
  for (const Argumento& a : v.argumentos) {
    obrigatorios += a.quantidade == Argumento::Obrigatorio;
    varios = varios || a.quantidade == Argumento::Varios;
  }
  // The first missing argument is named: with two required and one given, that is v.argumentos[1].
  if (dados.size() < obrigatorios) return QStringLiteral("falta o argumento <%1>").arg(v.argumentos[dados.size()].nome);
  // Extra words are refused unless some argument takes several.
  if (!varios && dados.size() > v.argumentos.size()) return QStringLiteral("argumento a mais: ") + dados[v.argumentos.size()];
  return {};
}

// A first word that only groups verbs ("db"): its list on --help, bad input otherwise.
Leitura lerGrupo(const QStringList& a, const QStringList& palavras, QTextStream& saida, QTextStream& erros) {
  const QString primeira = palavras.first();
  // Only "db --help" shows the group; "db foo --help" has two leading words and is reported as an
  // unknown verb.
  if (palavras.size() == 1 && (a.contains(QStringLiteral("--help")) || a.contains(QStringLiteral("-h")))) {
    saida << ajuda::grupo(primeira);
    return fim(0);
  }
  erros << "expedicao: " << (palavras.size() == 1 ? QStringLiteral("falta o verbo de ") + primeira
                                                  : QStringLiteral("verbo desconhecido: ") + palavras.mid(0, 2).join(u' '))
        << "\n\n"
        << ajuda::grupo(primeira);
  return fim(2);
}

Leitura ler(const QStringList& a, QTextStream& saida, QTextStream& erros) {
  const QStringList palavras = palavrasIniciais(a);
  qsizetype usadas = 0;
  const Verbo* v = encontrar(palavras, usadas);
  // A leading word that names no verb is refused, even though the nameless host verb matched with
  // zero words: the host takes options only.
  if (usadas == 0 && !palavras.isEmpty()) {
    if (ajuda::ehGrupo(palavras.first())) return lerGrupo(a, palavras, saida, erros);
    erros << "expedicao: verbo desconhecido: " << palavras.first() << "\n(\"expedicao --help\" lista os verbos)\n";
    return fim(2);
  }
  // Reached only with no leading words and no nameless verb registered.
  if (!v) return fim(usoInvalido(nullptr, QStringLiteral("falta o verbo (\"expedicao --help\" lista os verbos)"), saida, erros));
  auto p = std::make_unique<QCommandLineParser>();
  p->addOptions(v->opcoes);
  p->addOption(kAjuda);
  p->addOption(kVersao);
  // The parser expects the program name first, so one is placed before the words that follow the
  // verb's name.
  if (!p->parse(QStringList{QStringLiteral("expedicao")} + a.mid(usadas))) return fim(usoInvalido(v, mensagemDoErro(*p), saida, erros));
  if (p->isSet(kAjuda)) {
    saida << ajuda::texto(*v);
    return fim(0);
  }
  if (p->isSet(kVersao)) {
    saida << ajuda::versao() << '\n';
    return fim(0);
  }
  // Help and version are handled before this check, so "db sql --help" works with the required
  // arguments missing.
  if (const QString erro = conferirArgumentos(*v, p->positionalArguments()); !erro.isEmpty()) {
    return fim(usoInvalido(v, erro, saida, erros));
  }
  return {v, std::move(p), 0};
}

int rodar(const Leitura& l, QTextStream& saida, QTextStream& erros,
          std::function<std::unique_ptr<QCoreApplication>()> abrirJanelas = {}) {
  Chamada chamada(*l.opcoes, saida, erros);
  chamada.setAbrirJanelas(std::move(abrirJanelas));
  try {
    return l.verbo->executar(chamada);
  } catch (const UsoInvalido& e) {
    // A verb's own UsoInvalido gets the same message and usage as a parser error, with exit 2.
    return usoInvalido(l.verbo, QString::fromUtf8(e.what()), saida, erros);
  } catch (const FalhaVerbo& e) {
    saida.flush();
    erros << QString::fromUtf8(e.what()) << '\n';
  } catch (const db::Error& e) {
    saida.flush();
    erros << e.mensagem() << '\n';
  }
  // FalhaVerbo and db::Error end here with exit 1; other exceptions pass through.
  return 1;
}

// Whether a window system is there to show windows on: the platform asked for by name
// (offscreen, a VNC...) is trusted; X11 needs DISPLAY and Wayland WAYLAND_DISPLAY.
bool haTela() {
  const QString plataforma = qEnvironmentVariable("QT_QPA_PLATFORM");
  const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
  const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  // With no platform named, either display variable will do.
  if (plataforma.isEmpty()) return x11 || wayland;
  if (plataforma.startsWith(u"xcb")) return x11;
  if (plataforma.startsWith(u"wayland")) return wayland;
  // Any other named platform, such as offscreen, is taken as able to show windows.
  return true;
}

}  // namespace

int executar(const QStringList& argumentos, QTextStream& saida, QTextStream& erros) {
  const Leitura l = ler(argumentos, saida, erros);
  return l.verbo ? rodar(l, saida, erros) : l.codigo;
}

int principal(int& argc, char** argv) {
  QStringList argumentos;
  for (int k = 1; k < argc; ++k) argumentos << QString::fromLocal8Bit(argv[k]);
  QTextStream saida(stdout);
  QTextStream erros(stderr);
  const Leitura l = ler(argumentos, saida, erros);
  if (!l.verbo) return l.codigo;
  if (l.verbo->janelas) {
    // argc is captured by reference because the application object keeps using it for as long as
    // it lives.
    return rodar(l, saida, erros, [&argc, argv] {
      // Qt would abort on a missing display with a plugin error a technician cannot act on.
      if (!haTela()) {
        throw FalhaVerbo(QStringLiteral("expedicao: não há tela para as janelas (DISPLAY vazio): rode sob Xvfb (xvfb-run -a "
                                        "expedicao ...) ou use a estação sem janelas, \"expedicao estacao\" (--help mostra como)"));
      }
      return std::make_unique<AplicacaoExpedicao>(argc, argv);
    });
  }
  // This application object lives until rodar returns, covering the whole run of the verb.
  QCoreApplication app(argc, argv);
  return rodar(l, saida, erros);
}

}  // namespace linhaDeComando
