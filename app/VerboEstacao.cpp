// "expedicao estacao": the loading station without windows, fed with codes and actions
// one line at a time (standard input, a file, or a serial scanner), one JSON object per
// line on the standard output.
#include "Verbos.h"
#include "InterrupcaoTerminal.h"
#include "base/Abort.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/embutido/ConexaoEmbutida.h"
#include "integrations/ConsultaClientesRomaneio.h"
#include "shipping/AberturaEstacao.h"
#include "station/EstacaoRoteirizada.h"
#include "station/OperadorRoteiro.h"
#include "station/ProcessamentoLeitura.h"
#include "station/SessaoEstacao.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStringDecoder>
#include <termios.h>
#include <unistd.h>

namespace {

// The command line after every check in lerOpcoes.
struct Opcoes {
  QString banco;
  qint64 romaneio = 0;
  qint64 empresa = 1;
  ContextoEstacao::Especie especie = ContextoEstacao::Misto;
  QList<int> respostas;
  QString modo;
  QString leitor;
  QString impressora;
  QString arquivo;
  QString usuario;
  QList<Operador::Credenciais> aprovacoes;
};

// "USER password" lines of a file only its owner may read.
QList<Operador::Credenciais> lerAprovacoes(const QString& arquivo) {
  // The file must open, and it is refused if its group or others have read permission.
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) throw UsoInvalido(QStringLiteral("arquivo de aprovações não pôde ser aberto: ") + arquivo);
  const QFileDevice::Permissions outros = QFileDevice::ReadGroup | QFileDevice::ReadOther;
  if (f.permissions() & outros) {
    throw UsoInvalido(QStringLiteral("o arquivo de aprovações %1 guarda senhas e outros podem lê-lo (use chmod 600)").arg(arquivo));
  }
  QList<Operador::Credenciais> lista;
  // Each non-blank line is trimmed and split at its first space. The user is upper-cased and the
  // rest, trimmed, is the password, so a password may contain inner spaces. For example, "sup abc
  // 1" gives SUP -> "abc 1". A single word has no space (-1) and is refused.
  for (const QByteArray& linha : f.readAll().split('\n')) {
    const QString t = QString::fromUtf8(linha).trimmed();
    if (t.isEmpty()) continue;
    const qsizetype espaco = t.indexOf(u' ');
    if (espaco <= 0) throw UsoInvalido(QStringLiteral("linha de aprovação sem \"USUARIO senha\" em ") + arquivo);
    lista.append({t.left(espaco).toUpper(), t.mid(espaco + 1).trimmed()});
  }
  return lista;
}

Opcoes lerOpcoes(const Chamada& c) {
  Opcoes o;
  o.banco = c.texto(QStringLiteral("banco"));
  if (o.banco.isEmpty()) throw UsoInvalido(QStringLiteral("falta --banco"));
  if (!QFileInfo(o.banco).isFile()) throw UsoInvalido(QStringLiteral("banco não encontrado: ") + o.banco);
  if (!c.tem(QStringLiteral("romaneio"))) throw UsoInvalido(QStringLiteral("falta --romaneio"));
  // --romaneio has no default, so it must be given, and it must be at least 1.
  o.romaneio = c.inteiro(QStringLiteral("romaneio"), 1, std::numeric_limits<qint64>::max());
  o.empresa = c.inteiro(QStringLiteral("empresa"), 0, 9999, 1);
  const QString especie = c.texto(QStringLiteral("especie"));
  // The species comes from the "misto" default unless given. Any text other than the three names
  // is refused.
  if (especie == u"caixas") {
    o.especie = ContextoEstacao::Caixas;
  } else if (especie == u"tendal") {
    o.especie = ContextoEstacao::Tendal;
  } else if (especie != u"misto") {
    throw UsoInvalido(QStringLiteral("--especie misto|caixas|tendal, não \"%1\"").arg(especie));
  }
  bool ok = true;
  // An empty or malformed list is judged by lerRespostas through the ok flag.
  o.respostas = OperadorRoteiro::lerRespostas(c.texto(QStringLiteral("respostas")), &ok);
  if (!ok) throw UsoInvalido(QStringLiteral("--respostas são códigos separados por vírgula, como \"1,0,3\""));
  o.modo = c.texto(QStringLiteral("modo"));
  if (o.modo != u"leitor" && o.modo != u"balanca") throw UsoInvalido(QStringLiteral("--modo leitor|balanca, não \"%1\"").arg(o.modo));
  o.leitor = c.texto(QStringLiteral("leitor"));
  o.impressora = c.texto(QStringLiteral("impressora"));
  o.arquivo = c.texto(QStringLiteral("arquivo"));
  // --leitor and --arquivo exclude each other. When neither is given, codes come from standard
  // input.
  if (!o.leitor.isEmpty() && !o.arquivo.isEmpty()) throw UsoInvalido(QStringLiteral("use --leitor ou --arquivo, não os dois"));
  if (!o.arquivo.isEmpty() && !QFileInfo(o.arquivo).isFile()) throw UsoInvalido(QStringLiteral("arquivo não encontrado: ") + o.arquivo);
  o.usuario = c.texto(QStringLiteral("usuario")).trimmed().toUpper();
  // --usuario given but blank after trimming is refused. When it is absent, the session opens
  // without a user.
  if (c.tem(QStringLiteral("usuario")) && o.usuario.isEmpty()) throw UsoInvalido(QStringLiteral("--usuario sem nome"));
  if (c.tem(QStringLiteral("aprovacoes"))) o.aprovacoes = lerAprovacoes(c.texto(QStringLiteral("aprovacoes")));
  if (c.tem(QStringLiteral("estacao"))) {
    const QString estacao = c.texto(QStringLiteral("estacao")).trimmed();
    // The workstation's name is what a remote-desktop session gives; short names are not taken.
    if (estacao.size() <= 3) throw UsoInvalido(QStringLiteral("--estacao precisa de um nome com mais de 3 letras"));
    // ClientName is set in this process's environment before the station is opened.
    qputenv("ClientName", estacao.toUtf8());
  }
  return o;
}

// The operator's password: from EXPEDICAO_SENHA, else asked on the terminal without echo.
QString senhaDoOperador(const QString& usuario) {
  // The environment variable wins whenever it is set, even if it is empty.
  if (qEnvironmentVariableIsSet("EXPEDICAO_SENHA")) return qEnvironmentVariable("EXPEDICAO_SENHA");
  QFile tty(QStringLiteral("/dev/tty"));
  // The prompt goes through /dev/tty, so it works even when standard input is a pipe carrying
  // codes.
  if (!tty.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
    throw UsoInvalido(QStringLiteral("senha de %1: defina EXPEDICAO_SENHA ou rode num terminal").arg(usuario));
  }
  tty.write(QStringLiteral("Senha de %1: ").arg(usuario).toUtf8());
  termios antes{};
  const int fd = tty.handle();
  // Echo is turned off only if the terminal settings could be read, and they are restored
  // afterwards. TCSAFLUSH discards input typed before the change.
  const bool termio = tcgetattr(fd, &antes) == 0;
  if (termio) {
    termios semEco = antes;
    semEco.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(fd, TCSAFLUSH, &semEco);
  }
  QByteArray linha;
  char c = 0;
  while (tty.read(&c, 1) == 1 && c != '\n') linha.append(c);
  if (termio) tcsetattr(fd, TCSAFLUSH, &antes);
  // With echo off, the Enter key does not move the cursor, so a newline is written here.
  tty.write("\n");
  return QString::fromUtf8(linha).trimmed();
}

void escrever(QTextStream& saida, const QJsonObject& o) {
  saida << QJsonDocument(o).toJson(QJsonDocument::Compact) << '\n';
  // Flushes after every line, so a process reading the pipe sees each answer at once.
  saida.flush();
}

// Lines of a file or of the standard input; a line that is not UTF-8 text is bad input.
void lerLinhas(QFile& entrada, EstacaoRoteirizada& estacao, QTextStream& saida) {
  while (!entrada.atEnd()) {
    const QByteArray bytes = entrada.readLine();
    // A fresh stateless decoder for each line keeps an error from one line from affecting the
    // next.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    // Invalid UTF-8, or a NUL byte anywhere in the line, ends the run as invalid usage.
    if (utf8.hasError() || bytes.contains('\0')) throw UsoInvalido(QStringLiteral("linha que não é texto"));
    // Only the trailing LF is removed here.
    if (texto.endsWith(u'\n')) texto.chop(1);
    // The station may return no answer for a line, and then nothing is printed.
    if (const auto resposta = estacao.linha(texto)) escrever(saida, *resposta);
  }
}

int executar(Chamada& c) {
  const Opcoes o = lerOpcoes(c);
  OperadorRoteiro operador;
  operador.setRespostas(o.respostas);
  operador.setAprovacoes(o.aprovacoes);
  // The operator is installed globally. Restaura uninstalls it on every exit, including
  // exceptions, so the global never outlives this stack object.
  Operador::definir(&operador);
  struct Restaura {
    ~Restaura() { Operador::definir(nullptr); }
  } restaura;

  std::shared_ptr<db::embutido::ConexaoEmbutida> sessao;
  try {
    std::optional<QString> senha;
    // A password is asked for only when a user was given. Otherwise it stays nullopt.
    if (!o.usuario.isEmpty()) senha = senhaDoOperador(o.usuario);
    sessao = db::embutido::ConexaoEmbutida::abrir({o.banco, o.usuario, senha, false});
  } catch (const db::Error& e) {
    // Error code 1017 from opening is reported as a verb failure with its message. Every other
    // open error is reported as invalid usage.
    if (e.codigo() == 1017) throw FalhaVerbo(e.mensagem());
    throw UsoInvalido(QStringLiteral("banco não pôde ser aberto: ") + e.mensagem());
  }
  db::Database banco(QStringLiteral("Data_Base"));
  banco.setHandle(sessao);
  // The company is set in the session before the manifest is looked up.
  banco.execSql(QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:empresa); END;"), {{QStringLiteral("empresa"), o.empresa}});

  // The manifest must exist for the chosen company, or the call is refused as invalid usage.
  const AberturaEstacao abertura(o.romaneio, o.empresa);
  if (!abertura.existe()) {
    throw UsoInvalido(QStringLiteral("romaneio %1 não encontrado na lista da empresa %2").arg(o.romaneio).arg(o.empresa));
  }
  std::unique_ptr<SessaoEstacao> estacao;
  try {
    // The checks run in order: before the password, the password requirement, then after the
    // password. An Abort in any of these steps, or in creating the station, becomes a failure
    // whose message is the operator's collected texts.
    abertura.conferirAntesDaSenha();
    // The operator who signed in with his password has given it.
    if (AberturaEstacao::exigeSenha() && o.usuario.isEmpty()) AberturaEstacao::recusarSemSenha();
    // Orders the tax registry could not check are released by a signed-in operator.
    abertura.conferirDepoisDaSenha(ConsultaClientesRomaneio::semJanela([&] { return !o.usuario.isEmpty(); }));
    ContextoEstacao contexto = abertura.contexto(o.especie);
    if (!o.impressora.isEmpty()) contexto.portaImpressora = o.impressora;
    abertura.iniciarLog();
    estacao = std::make_unique<SessaoEstacao>(contexto);
    if (!o.leitor.isEmpty()) estacao->usarLeitorSerial(o.leitor);
    // FormCreate runs before FormShow. Scale mode is switched on only after both have run.
    estacao->FormCreate();
    estacao->FormShow();
    if (o.modo == u"balanca") estacao->rbEmbarqueBalancaClick();
  } catch (const Abort&) {
    throw FalhaVerbo(operador.textos().join(u'\n'));
  }
  EstacaoRoteirizada roteiro(*estacao, operador);
  // The initial state is printed once, before any input is read.
  escrever(c.saida, roteiro.estado());
  try {
    if (!o.leitor.isEmpty()) {
      // With a serial scanner, an event loop runs until Ctrl+C. Each completed reading is printed
      // as one JSON line.
      QEventLoop laco;
      InterrupcaoTerminal interrupcao;
      QObject::connect(&interrupcao, &InterrupcaoTerminal::interrompido, &laco, &QEventLoop::quit);
      QObject::connect(&estacao->leituras(), &ProcessamentoLeitura::leituraConcluida, &laco,
                       [&](const Leitura& l) { escrever(c.saida, roteiro.leitura(l)); });
      laco.exec();
    } else {
      // Input comes from standard input, or from the named file when --arquivo was given.
      QFile entrada;
      if (o.arquivo.isEmpty()) {
        entrada.open(stdin, QIODevice::ReadOnly);
      } else {
        entrada.setFileName(o.arquivo);
        entrada.open(QIODevice::ReadOnly);
      }
      lerLinhas(entrada, roteiro, c.saida);
    }
  } catch (const EntradaInvalida& e) {
    // Bad input from the script becomes invalid usage.
    throw UsoInvalido(QString::fromUtf8(e.what()));
  }
  // The station is closed only when input ends normally. Exceptions leave this function before
  // reaching it.
  estacao->fechar();
  return 0;
}

Verbo verboEstacao() {
  auto opcao = [](const char* nome, const char* valor, const QString& descricao, const QString& padrao = {}) {
    return QCommandLineOption(QString::fromLatin1(nome), descricao, QString::fromLatin1(valor), padrao);
  };
  QStringList acoes;
  // The usage text of every scripted action is gathered for the help text.
  for (const EstacaoRoteirizada::Acao& a : EstacaoRoteirizada::acoes()) acoes << QString::fromUtf8(a.uso);
  return {QStringLiteral("estacao"),
          QStringLiteral("A estação de carregamento sem janelas: lê códigos e ações, uma linha por vez, e responde um JSON por linha."),
          {opcao("banco", "ARQUIVO", QStringLiteral("o banco da planta")),
           opcao("romaneio", "N", QStringLiteral("o romaneio a carregar")),
           opcao("empresa", "N", QStringLiteral("a empresa escolhida na lista"), QStringLiteral("1")),
           opcao("estacao", "NOME", QStringLiteral("o nome desta estação (padrão: o do computador)")),
           opcao("especie", "ESPECIE", QStringLiteral("a espécie de embarque: misto, caixas ou tendal"), QStringLiteral("misto")),
           opcao("respostas", "CODIGOS", QStringLiteral("códigos das respostas às perguntas, em ordem (\"1,0,3\"); depois delas, a "
                                                        "resposta inofensiva")),
           opcao("modo", "MODO", QStringLiteral("leitor ou balanca"), QStringLiteral("leitor")),
           opcao("leitor", "PORTA", QStringLiteral("lê os códigos de um leitor serial nesta porta, até Ctrl+C")),
           opcao("impressora", "PORTA", QStringLiteral("a porta da impressora de etiquetas (padrão: a da estação, ou a do PORT.INI)")),
           opcao("arquivo", "ARQUIVO", QStringLiteral("lê as linhas deste arquivo (padrão: a entrada padrão)")),
           opcao("usuario", "USUARIO", QStringLiteral("entra como este usuário; a senha vem de EXPEDICAO_SENHA ou é pedida no "
                                                      "terminal, nunca de um argumento")),
           opcao("aprovacoes", "ARQUIVO", QStringLiteral("liberações de supervisor: linhas \"USUARIO senha\", num arquivo que só o "
                                                         "dono lê"))},
          {},
          executar,
          QStringLiteral("Cada linha é um código (tomado como um pacote do leitor serial: sem espaços nas pontas, em maiúsculas; "
                         "linhas em branco são ignoradas) ou uma ação: ") +
              acoes.join(QStringLiteral(", ")) +
              QStringLiteral(".\nUma leitura responde {leitura, codigo, tipo (caixa, pallet, gancheira, carcaca), campos, resultado "
                             "(registrada, recusada, pendente), mensagens [{texto, tamanhoFonte, tipo}], perguntas [{pergunta, "
                             "codigo, padrao}]}. O estado (grades e totais) sai ao abrir e com @estado.\nSaída: 0 concluído; 1 "
                             "abertura recusada ou falha do banco; 2 entrada inválida (romaneio desconhecido, banco que não abre, "
                             "linha que não é texto, ação desconhecida).")};
}

const RegistroVerbo registro(verboEstacao);

}  // namespace
