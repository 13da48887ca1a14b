// "expedicao etiqueta zpl|preview": a box's label composed on a plant's data as the
// station composes it, and a picture of what a label program prints.
#include "ArquivosPlanta.h"
#include "Verbos.h"

#include "labels/ComposicaoEtiqueta.h"
#include "labels/EnvioEtiqueta.h"
#include "labels/ErroEtiqueta.h"
#include "labels/ErroImpressora.h"
#include "db/Database.h"
#include "db/embutido/ConexaoEmbutida.h"
#include "labels/previa/PreviaZpl.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// Builds an option that takes a value: the name and the value's label come as Latin-1 text, and an
// empty padrao leaves the option with no default.
QCommandLineOption opcao(const char* nome, const char* valor, const QString& descricao, const QString& padrao = {}) {
  return QCommandLineOption(QString::fromLatin1(nome), descricao, QString::fromLatin1(valor), padrao);
}

// Builds a flag option that takes no value.
QCommandLineOption chave(const char* nome, const QString& descricao) { return QCommandLineOption(QString::fromLatin1(nome), descricao); }

// The options that pick a box's label, shared by both verbs.
QList<QCommandLineOption> opcoesDaCaixa() {
  // Each verb starts from this same list and appends its own options: zpl adds saida and porta,
  // and preview adds zpl, png and dpi.
  return {opcao("banco", "ARQUIVO", QStringLiteral("o banco da planta")),
          opcao("caixa", "NUMERO", QStringLiteral("o número da caixa, como na etiqueta (zeros à esquerda contam)")),
          opcao("empresa", "N", QStringLiteral("a empresa"), QStringLiteral("1")),
          opcao("pedido", "N", QStringLiteral("o pedido (SEQUENCIAL_PEDIDO; padrão: o pedido em que a caixa foi expedida)")),
          opcao("layout", "ID", QStringLiteral("este layout em vez do do produto (ou do cliente, com --cliente)")),
          chave("cliente", QStringLiteral("a etiqueta do cliente do pedido")),
          opcao("copias", "N", QStringLiteral("com --cliente: a quantidade de etiquetas pedida ao layout"), QStringLiteral("1")),
          opcao("resolucao", "R", QStringLiteral("de um modelo ZPL: 1 (203 dpi), 2 (300 dpi) ou 3 (600 dpi); padrão: a da estação"))};
}

// Opens the plant and composes the box's label; the verb's bad input is refused before
// anything is opened.
struct Composta {
  // The connection opened for the composition is owned here, so it stays open as long as the
  // caller keeps the Composta and closes with it.
  std::unique_ptr<db::Database> banco;
  Etiqueta etiqueta;
};

// Reads only the command line and touches no file or database, so bad input fails with UsoInvalido
// before the plant is opened. Ranges enforced: empresa 1 to 9999 (default 1), pedido and layout 1
// to 9999999999, copias 1 to 999 (default 1), resolucao 1 to 3.
SolicitacaoEtiqueta solicitacao(Chamada& c) {
  if (!c.tem(QStringLiteral("banco")) || !c.tem(QStringLiteral("caixa"))) throw UsoInvalido(QStringLiteral("informe --banco e --caixa"));
  SolicitacaoEtiqueta s;
  s.empresa = c.inteiro(QStringLiteral("empresa"), 1, 9999, 1);
  // The box number stays text and is only trimmed, so " 00042 " becomes "00042" and its leading
  // zeros still count.
  s.caixa = c.texto(QStringLiteral("caixa")).trimmed();
  if (s.caixa.isEmpty()) throw UsoInvalido(QStringLiteral("--caixa vazio"));
  // pedido and layout are set only when given; otherwise the request keeps its own default for
  // them.
  if (c.tem(QStringLiteral("pedido"))) s.sequencialPedido = c.inteiro(QStringLiteral("pedido"), 1, 9999999999LL);
  if (c.tem(QStringLiteral("layout"))) s.layout = c.inteiro(QStringLiteral("layout"), 1, 9999999999LL);
  s.cliente = c.tem(QStringLiteral("cliente"));
  // The check uses tem() before the value is read, so an explicit --copias without --cliente is
  // refused, while the next line still yields the default of 1 when it is absent.
  if (c.tem(QStringLiteral("copias")) && !s.cliente) throw UsoInvalido(QStringLiteral("--copias só com --cliente"));
  s.copias = static_cast<int>(c.inteiro(QStringLiteral("copias"), 1, 999, 1));
  // The resolution is kept as text, so --resolucao 2 becomes "2".
  if (c.tem(QStringLiteral("resolucao"))) s.resolucao = QString::number(c.inteiro(QStringLiteral("resolucao"), 1, 3));
  return s;
}

// Refuses a missing file, opens the embedded connection registered as "Data_Base", and warns on
// the error stream if the file is open to others. It then sets the session's company and only
// after that composes. An ErroEtiqueta becomes a FalhaVerbo carrying the station's message, which
// the verb's notes give as exit 1.
Composta compor(Chamada& c, const SolicitacaoEtiqueta& s, const QString& porta) {
  const QString arquivo = c.texto(QStringLiteral("banco"));
  // isFile() is false both for a missing path and for a directory, so both are refused before any
  // connection is attempted.
  if (!QFileInfo(arquivo).isFile()) throw FalhaVerbo(QStringLiteral("banco não encontrado: ") + arquivo);
  Composta r;
  r.banco = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
  r.banco->setHandle(db::embutido::ConexaoEmbutida::abrir({arquivo, {}, std::nullopt, false}));
  ArquivosPlanta(arquivo).avisarSeAbertaAOutros(c.erros);
  // This must run before the composition so that whatever the composition reads is seen under the
  // requested company.
  r.banco->execSql(QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:empresa); END;"), {{QStringLiteral("empresa"), s.empresa}});
  try {
    r.etiqueta = ComposicaoEtiqueta::compor(s, porta);
  } catch (const ErroEtiqueta& e) {
    throw FalhaVerbo(e.mensagem());
  }
  return r;
}

// Concatenates every job's bytes in order with nothing between them. For example, jobs of 100 and
// 80 bytes give one 180-byte array.
QByteArray bytesDe(const Etiqueta& e) {
  QByteArray b;
  for (qsizetype k = 0; k < e.trabalhos.size(); ++k) b += e.bytes(k);
  return b;
}

// c.saida is flushed first so text it has already buffered reaches stdout before the label. The
// label then goes through a raw QFile on stdout, so its bytes pass through no text stream. A
// failed open or a short write raises FalhaVerbo.
void escreverSaidaPadrao(Chamada& c, const QByteArray& bytes) {
  c.saida.flush();
  QFile saida;
  if (!saida.open(stdout, QIODevice::WriteOnly) || saida.write(bytes) != bytes.size()) {
    throw FalhaVerbo(QStringLiteral("a etiqueta não pôde ser escrita na saída"));
  }
}

// --saida and --porta exclude each other. The label goes to the printer port if --porta is given,
// otherwise to the --saida file, otherwise to standard output.
int zpl(Chamada& c) {
  if (c.tem(QStringLiteral("saida")) && c.tem(QStringLiteral("porta"))) throw UsoInvalido(QStringLiteral("--saida ou --porta, não ambos"));
  const SolicitacaoEtiqueta s = solicitacao(c);
  const QString porta = c.texto(QStringLiteral("porta"));
  // The default printer ("TSPRN") prints with Qt, which needs no display for it.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The result is held in a local for the rest of the verb. It is opened after QT_QPA_PLATFORM is
  // set, so that choice is in force when it opens.
  const auto aplicacao = c.abrirJanelas();
  Composta r = compor(c, s, porta);
  // A printer error is reported as its message, with its reason appended in parentheses when there
  // is one, for example "message (reason)".
  if (c.tem(QStringLiteral("porta"))) {
    try {
      EnvioEtiqueta::enviar(r.etiqueta);
    } catch (const ErroImpressora& e) {
      throw FalhaVerbo(e.motivo().isEmpty() ? e.mensagem() : e.mensagem() + QStringLiteral(" (") + e.motivo() + u')');
    }
    // The confirmation goes to the error stream, so standard output stays free of anything but
    // label bytes.
    c.erros << "etiqueta enviada para " << porta << " (" << r.etiqueta.totalBytes() << " bytes)\n";
    return 0;
  }
  const QByteArray bytes = bytesDe(r.etiqueta);
  if (!c.tem(QStringLiteral("saida"))) {
    escreverSaidaPadrao(c, bytes);
    return 0;
  }
  // The file is opened with Truncate, so a longer earlier file leaves no trailing bytes after the
  // new label.
  QFile f(c.texto(QStringLiteral("saida")));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
    throw FalhaVerbo(QStringLiteral("não foi possível gravar ") + f.fileName() + QStringLiteral(": ") + f.errorString());
  }
  return 0;
}

// The k-th picture of several: "etiqueta.png", "etiqueta-2.png", …
QString nomeDaImagem(const QString& png, qsizetype k) {
  // k is zero-based and the number shown is k+1. For example, "etiqueta.png" with k=1 has suffix
  // ".png" and base "etiqueta", giving "etiqueta-2.png"; "saida" with k=2 has no suffix and gives
  // "saida-3".
  if (k == 0) return png;
  const QFileInfo f(png);
  const QString sufixo = f.suffix().isEmpty() ? QString() : u'.' + f.suffix();
  const QString base = sufixo.isEmpty() ? png : png.left(png.size() - sufixo.size());
  return base + QStringLiteral("-%1").arg(k + 1) + sufixo;
}

// Requires --png and a dpi of exactly 203, 300 or 600: the range check accepts 203 to 600, and the
// next line narrows it to those three values. The program comes from exactly one source, either
// --zpl or the box options.
int preview(Chamada& c) {
  if (!c.tem(QStringLiteral("png"))) throw UsoInvalido(QStringLiteral("informe --png"));
  const int dpi = static_cast<int>(c.inteiro(QStringLiteral("dpi"), 203, 600, 203));
  if (dpi != 203 && dpi != 300 && dpi != 600) throw UsoInvalido(QStringLiteral("--dpi: 203, 300 ou 600"));
  // Giving either --caixa or --banco counts as choosing the box, so giving only one of them then
  // fails in solicitacao with its own message.
  const bool daCaixa = c.tem(QStringLiteral("caixa")) || c.tem(QStringLiteral("banco"));
  // The equality refuses both cases at once: --zpl together with the box options, and neither of
  // them.
  if (c.tem(QStringLiteral("zpl")) == daCaixa) throw UsoInvalido(QStringLiteral("informe --zpl ou a caixa (--banco e --caixa), um só"));
  std::optional<SolicitacaoEtiqueta> s;
  if (daCaixa) s = solicitacao(c);
  // The picture needs fonts, never a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const auto aplicacao = c.abrirJanelas();
  QByteArray programa;
  if (s) {
    // The box's label is composed with an empty port. The Composta is a temporary, so its
    // connection closes once the bytes have been taken.
    programa = bytesDe(compor(c, *s, {}).etiqueta);
  } else {
    QFile f;
    const QString zpl = c.texto(QStringLiteral("zpl"));
    // "-" reads standard input. Otherwise the comma expression sets the file name and then opens
    // the file.
    const bool aberto = zpl == u"-" ? f.open(stdin, QIODevice::ReadOnly) : (f.setFileName(zpl), f.open(QIODevice::ReadOnly));
    if (!aberto) throw FalhaVerbo(QStringLiteral("não foi possível ler ") + zpl + QStringLiteral(": ") + f.errorString());
    programa = f.readAll();
  }
  PreviaZpl previa(dpi);
  const QList<QImage> imagens = previa.desenhar(programa);
  // Unrecognized commands and warnings only go to the error stream; the verb fails only when no
  // label at all is drawn.
  if (!previa.naoReconhecidos().isEmpty()) {
    c.erros << "comandos não desenhados: " << previa.naoReconhecidos().join(QStringLiteral(" ")) << '\n';
  }
  for (const QString& aviso : previa.avisos()) c.erros << aviso << '\n';
  if (imagens.isEmpty()) throw FalhaVerbo(QStringLiteral("nenhuma etiqueta (^XA … ^XZ) no programa"));
  // Each picture is written and its name printed on standard output. A failed write stops the
  // loop, leaving the pictures written before it in place.
  for (qsizetype k = 0; k < imagens.size(); ++k) {
    const QString nome = nomeDaImagem(c.texto(QStringLiteral("png")), k);
    if (!imagens[k].save(nome, "PNG")) throw FalhaVerbo(QStringLiteral("não foi possível gravar ") + nome);
    c.saida << nome << '\n';
  }
  return 0;
}

Verbo verboZpl() {
  QList<QCommandLineOption> opcoes = opcoesDaCaixa();
  opcoes << opcao("saida", "ARQUIVO", QStringLiteral("grava a etiqueta neste arquivo (padrão: a saída padrão)"))
         << opcao("porta", "PORTA", QStringLiteral("envia a etiqueta a esta porta de impressora (TSPRN, LPT1, COM2, host:9100, "
                                                   "uma fila do CUPS, um caminho…)"));
  Verbo v{QStringLiteral("etiqueta zpl"),
          QStringLiteral("A etiqueta de uma caixa como a estação a compõe (a da caixa lida, a de outro layout ou a do cliente)."),
          opcoes,
          {},
          zpl,
          QStringLiteral("Os bytes são os que a impressora recebe: as etiquetas da estação em Windows-1252, as linhas unidas e um "
                         "CR LF; um modelo ZPL em UTF-8, um CR LF por linha da consulta. O arquivo etiqueta.txt fica na pasta "
                         "de configurações, como na estação; nada é gravado no banco.\nSaída: 0 composta (ou enviada); 1 "
                         "recusada (a mensagem da estação) ou falha da impressora; 2 opções inválidas.")};
  // Set after construction because the brace initializer above does not include this field.
  v.janelas = true;
  return v;
}

Verbo verboPreview() {
  QList<QCommandLineOption> opcoes = opcoesDaCaixa();
  opcoes << opcao("zpl", "ARQUIVO", QStringLiteral("o programa da etiqueta (\"-\": a entrada padrão)"))
         << opcao("png", "ARQUIVO", QStringLiteral("a imagem a gravar; várias etiquetas: ARQUIVO, ARQUIVO-2…"))
         << opcao("dpi", "DPI", QStringLiteral("a resolução da impressora: 203, 300 ou 600"), QStringLiteral("203"));
  Verbo v{QStringLiteral("etiqueta preview"),
          QStringLiteral("Desenha o que um programa ZPL imprime, um PNG por etiqueta (sem tela)."),
          opcoes,
          {},
          preview,
          QStringLiteral("Desenha ^XA ^XZ ^FO ^FD ^FS ^FH ^A ^CF ^BC ^BE ^B2 ^BY ^GB ^FR ^CI ^PW ^LL ^LH, um ponto da impressora "
                         "por pixel; os demais comandos são listados na saída de erros e ignorados. Com --banco e --caixa, "
                         "desenha a etiqueta que \"etiqueta zpl\" comporia.\nSaída: 0 desenhada; 1 nada a desenhar ou falha; 2 "
                         "opções inválidas.")};
  v.janelas = true;
  return v;
}

// Namespace-scope objects, so both registrations are constructed during this file's static
// initialization.
const RegistroVerbo registroZpl(verboZpl);
const RegistroVerbo registroPreview(verboPreview);

}  // namespace
