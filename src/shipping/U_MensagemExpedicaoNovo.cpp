/*
 * Shows the loading station's modal messages and questions in one fixed-width, always-on-top
 * window, and turns the button chosen into the integer answers that OperadorEstacao returns. The
 * constructor builds a set of hidden panels, one per kind of message, and each option button
 * carries a tag. prepararMensagem or prepararPergunta makes one panel visible, sets the height and
 * the initial focus, and fills two bars of labels from a file-level context.
 * OperadorEstacao::contextoEstacao writes that context and preencherBarras reads it, so the bars
 * show whatever product and quantities were set last. Every window sounds the alarm, runs with
 * exec(), and has its tag mapped by the pergunta functions.
 */
#include "U_MensagemExpedicaoNovo.h"

#include "BarraProdutoMensagem.h"
#include "U_ExpedicaoNovo.h"
#include "db/Formato.h"
#include "host/U_TAVRO.h"

#include "devices/SomEstacao.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Product code, number format, and the requested, shipped, minimum and maximum quantities for the
// bars. The format defaults to "0" and every quantity to zero.
struct Contexto {
  QString codigo;
  QString formato = QStringLiteral("0");
  double pedida = 0, expedida = 0, minima = 0, maxima = 0;
};

// A function-local static, so one context is shared by every message window and survives between
// them. limparContextoMensagem resets it to the defaults.
Contexto& contexto() {
  static Contexto c;
  return c;
}

QFont fonteTimes(int pixels, bool negrito) {
  QFont f(QStringLiteral("Times New Roman"));
  f.setPixelSize(pixels);
  f.setBold(negrito);
  return f;
}

// The alarm: the sound file when there is one and somewhere to play it, else the desktop's
// beep; then the serial scanner's own beep. A station without speakers works the same.
void soarAlarme() {
  // Any std::exception thrown by the sound or by the scanner hook is swallowed, so a failing alarm
  // does not stop the window from opening.
  try {
    // The sound object is created and connected only once, on the first alarm. Its bipe signal
    // falls back to the desktop beep.
    static SomEstacao& som = [] () -> SomEstacao& {
      static SomEstacao s;
      QObject::connect(&s, &SomEstacao::bipe, &QApplication::beep);
      return s;
    }();
    // The file is reopened only when the configured alarm file has changed since the last alarm,
    // so repeated alarms reuse the sound already open.
    if (som.arquivo() != ligacoesMensagem().arquivoAlarme) {
      som.setArquivo(ligacoesMensagem().arquivoAlarme);
      som.abrir();
    }
    som.tocar();
    // The scanner hook is optional, and an unset hook is skipped.
    if (ligacoesMensagem().alertarLeitor) ligacoesMensagem().alertarLeitor();
  } catch (const std::exception&) {
  }
}

// The alarm sounds first, then the modal loop runs. The result is whatever escolha reports after
// the window closes.
int executar(TF_MensagemExpedicaoNovo& janela) {
  soarAlarme();
  janela.exec();
  return janela.escolha();
}

}  // namespace

LigacoesMensagem& ligacoesMensagem() {
  static LigacoesMensagem l;
  return l;
}

void defineContextoMensagem(const QString& codigo, const QString& formato, double pedida, double expedida, double minima,
                            double maxima) {
  // Replaces the whole context at once, so fields from an earlier product never mix with the new
  // one.
  contexto() = Contexto{codigo, formato, pedida, expedida, minima, maxima};
}

void limparContextoMensagem() { contexto() = Contexto{}; }

// ---------------------------------------------------------------- the window

TF_MensagemExpedicaoNovo::TF_MensagemExpedicaoNovo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("F_MensagemExpedicaoNovo"));
  setWindowTitle(tr("Mensagem"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // PanelMsg must be the first panel created, because novoPainel relies on the panel count to
  // leave the first panel without an options caption.
  PanelMsg = novoPainel();
  auto* msg = qobject_cast<QVBoxLayout*>(PanelMsg->layout());
  lblLinha = new QLabel(PanelMsg);
  lblLinha->setAlignment(Qt::AlignCenter);
  lblMensagem = new QLabel(PanelMsg);
  lblMensagem->setAlignment(Qt::AlignCenter);
  lblMensagem->setWordWrap(true);
  // Both message labels are red. lblLinha is the one-line form and lblMensagem the wrapped,
  // detailed one, and prepararMensagem shows only one of them.
  for (QLabel* l : {lblLinha, lblMensagem}) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(p);
    msg->addWidget(l, 1);
  }
  pnlDetalhes = new QWidget(PanelMsg);
  auto* detalhes = new QHBoxLayout(pnlDetalhes);
  btnDetalhesEtiqueta = new QPushButton(tr("&Detalhes"), pnlDetalhes);
  connect(btnDetalhesEtiqueta, &QPushButton::clicked, this, &TF_MensagemExpedicaoNovo::btnDetalhesEtiquetaClick);
  detalhes->addStretch();
  detalhes->addWidget(btnDetalhesEtiqueta);
  msg->addWidget(pnlDetalhes);

  PanelMsgOpcao = novoPainel();
  // Two titles share this panel. Each titulo inserts at the top, so lblQuantidade ends up above
  // lblPeso, and prepararPergunta shows only the one that matches the question.
  lblPeso = titulo(PanelMsgOpcao, tr("O peso desse produto ultrapassou o limite máximo! "), 27);
  lblQuantidade = titulo(PanelMsgOpcao, tr("A quantidade desse produto ultrapassou o limite máximo! "), 27);
  opcao(PanelMsgOpcao, tr("Não aceita o produto e Continua ?"), 1);
  opcao(PanelMsgOpcao, tr("Não aceita o produto e Encerra ?"), 2);
  opcao(PanelMsgOpcao, tr("Aceita o produto e Encerra ?"), 3);

  PanelMsgEncerrar = novoPainel();
  titulo(PanelMsgEncerrar, tr("O peso desse produto atingiu o limite mínimo ! "), 27);
  opcao(PanelMsgEncerrar, tr("Deseja Continuar ?"), 0);
  opcao(PanelMsgEncerrar, tr("Deseja Encerrar ?"), 1);

  PanelMsgTroca = novoPainel();
  titulo(PanelMsgTroca, tr("Este produto não pertence a este Pedido !"), 27);
  opcao(PanelMsgTroca, tr("Deseja Cancelar ?"), 0);
  opcao(PanelMsgTroca, tr("Deseja substituir este produto por outro ?"), 1);

  PanelMsgLiberacao = novoPainel();
  titulo(PanelMsgLiberacao, tr("A quantidade total desse produto já foi atingida !"), 27);
  opcao(PanelMsgLiberacao, tr("Deseja Cancelar ?"), 0);
  opcao(PanelMsgLiberacao, tr("Deseja liberar expedição deste produto ?"), 1);

  PanelOpcaoPeso = novoPainel();
  titulo(PanelOpcaoPeso, tr("Peso menor que o mínimo ou maior que o máximo permitido! "), 25);
  opcao(PanelOpcaoPeso, tr("Não aceita o produto e Continua ?"), 1);
  // Kept so prepararPergunta can hide this option when the exibeOpcaoNaoAceitaEncerra hook is
  // missing or returns false.
  btnNaoAceitaEncerra = opcao(PanelOpcaoPeso, tr("Não aceita o produto e Encerra ?"), 2);
  opcao(PanelOpcaoPeso, tr("Aceita o produto e Continua ?"), 3);

  PanelMsgDiferenca = novoPainel();
  titulo(PanelMsgDiferenca, tr("O produto lido na etiqueta é diferente do informado"), 27)->setAlignment(Qt::AlignCenter);
  opcao(PanelMsgDiferenca, tr("Retorna"), 0);

  PanelOpcaoCargaMaxima = novoPainel();
  titulo(PanelOpcaoCargaMaxima, tr("Peso da carga atingiu a Capacidade do veículo"), 25);
  auto* quadrados = new QWidget(PanelOpcaoCargaMaxima);
  auto* lq = new QHBoxLayout(quadrados);
  // Tags 1 and 2 sit side by side on larger buttons. perguntaCargaMaxima checks only for tag 2.
  for (QPushButton* b : {opcao(quadrados, tr("Voltar"), 1), opcao(quadrados, tr("Liberar carga"), 2)}) {
    b->setMinimumSize(160, 120);
    lq->addWidget(b);
  }
  PanelOpcaoCargaMaxima->layout()->addWidget(quadrados);

  pnlPanelMsgImportaArquivo = novoPainel();
  titulo(pnlPanelMsgImportaArquivo, tr("O Arquivo importado possue erros !"), 25);
  opcao(pnlPanelMsgImportaArquivo, tr("Exibir relatório de erros ?"), 1);
  opcao(pnlPanelMsgImportaArquivo, tr("Cancelar operação ?"), 2);

  // Panels are added in creation order with equal stretch, and prepararMensagem or
  // prepararPergunta shows one of them.
  for (QWidget* p : paineis_) layout->addWidget(p, 1);
  // Two bars of four labels each, placed below the panels: product first, then quantities. The
  // first three labels have a fixed width and the fourth stretches.
  for (auto* barra : {&BarProduto, &BarQuantidade}) {
    auto* linha = new QWidget(this);
    auto* lb = new QHBoxLayout(linha);
    lb->setContentsMargins(0, 0, 0, 0);
    lb->setSpacing(1);
    for (int k = 0; k < 4; ++k) {
      auto* l = new QLabel(linha);
      if (k < 3) l->setFixedWidth(180);  // the last one takes what is left of the width
      l->setFrameShape(QFrame::StyledPanel);
      barra->append(l);
      lb->addWidget(l, k < 3 ? 0 : 1);
    }
    layout->addWidget(linha);
  }
  setFixedWidth(710);
}

QWidget* TF_MensagemExpedicaoNovo::novoPainel() {
  auto* p = new QWidget(this);
  auto* l = new QVBoxLayout(p);
  l->setSpacing(6);
  p->hide();
  paineis_.append(p);
  // At the first call PanelMsg is still null, so the size check is what leaves the first panel
  // without a caption. From the second panel on the size is at least 2. The caption is created
  // outside any layout, and titulo places it.
  if (p != PanelMsg && paineis_.size() > 1) {
    auto* opcoes = new QLabel(tr("Opções :"), p);
    opcoes->setFont(fonteTimes(21, true));
    opcoes->setObjectName(QStringLiteral("lblOpcoes"));
  }
  return p;
}

QLabel* TF_MensagemExpedicaoNovo::titulo(QWidget* painel, const QString& texto, int pixels) {
  auto* l = new QLabel(texto, painel);
  l->setFont(fonteTimes(pixels, true));
  l->setWordWrap(true);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, Qt::red);
  l->setPalette(p);
  auto* layout = qobject_cast<QVBoxLayout*>(painel->layout());
  layout->insertWidget(0, l);
  // The caption is added after the first title only. A second titulo on the same panel finds it
  // already in the layout and leaves it there. Because titulo runs before opcao, the order is
  // title, caption, buttons.
  if (auto* opcoes = painel->findChild<QLabel*>(QStringLiteral("lblOpcoes")); opcoes && layout->indexOf(opcoes) < 0) {
    layout->addWidget(opcoes);
  }
  return l;
}

QPushButton* TF_MensagemExpedicaoNovo::opcao(QWidget* painel, const QString& texto, int tag) {
  auto* b = new QPushButton(texto, painel);
  b->setFont(fonteTimes(24, false));
  // CliqueOpcao reads this tag back through sender() to record the answer.
  b->setProperty("tag", tag);
  b->setAutoDefault(true);
  connect(b, &QPushButton::clicked, this, &TF_MensagemExpedicaoNovo::CliqueOpcao);
  // A parent with a layout gets the button placed in it. A parent without one only owns the
  // button.
  if (painel->layout()) painel->layout()->addWidget(b);
  return b;
}

void TF_MensagemExpedicaoNovo::CliqueOpcao() {
  // Only a button click sets tag_. Closing with Enter leaves it as it was.
  tag_ = sender()->property("tag").toInt();
  close();
}

void TF_MensagemExpedicaoNovo::btnDetalhesEtiquetaClick() {
  // The details hook is optional. Focus is cleared afterwards.
  if (ligacoesMensagem().detalhesEtiqueta) ligacoesMensagem().detalhesEtiqueta(this);
  if (QWidget* w = focusWidget()) w->clearFocus();
}

void TF_MensagemExpedicaoNovo::mostrarPainel(QWidget* painel, quint8 id, int altura) {
  ID = id;
  for (QWidget* p : paineis_) p->setVisible(p == painel);
  setFixedHeight(altura);
  // The harmless option takes the focus, so Enter answers it.
  const auto botoes = painel->findChildren<QPushButton*>();
  // The plain message, a panel without buttons and the import-errors panel take focus on the panel
  // itself, so Enter presses no option. Elsewhere the first button found gets the focus.
  focoInicial_ = painel == PanelMsg || botoes.isEmpty() || painel == pnlPanelMsgImportaArquivo ? painel : botoes.first();
}

void TF_MensagemExpedicaoNovo::prepararMensagem(const QString& texto, int tamanhoFonte, bool layoutDetalhado, bool botaoDetalhes) {
  QFont f = fonteTimes(27, true);
  // The point size is clamped to 6..72, replacing the pixel size set by fonteTimes. A request of
  // 100 gives 72, and a request of 0 gives 6.
  f.setPointSize(std::clamp(tamanhoFonte, 6, 72));
  lblLinha->setFont(f);
  lblMensagem->setFont(f);
  lblMensagem->setVisible(layoutDetalhado);
  lblLinha->setVisible(!layoutDetalhado);
  lblMensagem->setText(layoutDetalhado ? texto : QString());
  lblLinha->setText(layoutDetalhado ? QString() : texto);
  pnlDetalhes->setVisible(botaoDetalhes);
  // Detailed text or a Detalhes button needs 250 pixels, while a single line fits in 180.
  mostrarPainel(PanelMsg, 1, layoutDetalhado || botaoDetalhes ? 250 : 180);
  preencherBarras();
}

QWidget* TF_MensagemExpedicaoNovo::painel(Operador::Pergunta p) const {
  switch (p) {
    case Operador::Pergunta::LimiteMaximoPeso:
    case Operador::Pergunta::LimiteMaximoQuantidade: return PanelMsgOpcao;
    case Operador::Pergunta::EncerraItem: return PanelMsgEncerrar;
    case Operador::Pergunta::TrocaProduto: return PanelMsgTroca;
    case Operador::Pergunta::LiberaExpedicao: return PanelMsgLiberacao;
    case Operador::Pergunta::PesoForaFaixa: return PanelOpcaoPeso;
    case Operador::Pergunta::ProdutoDiferente: return PanelMsgDiferenca;
    case Operador::Pergunta::CargaMaxima: return PanelOpcaoCargaMaxima;
    case Operador::Pergunta::ErrosImportacao: return pnlPanelMsgImportaArquivo;
  }
  // Any question without a case, such as ProdutoSubstituto, falls back to the plain message panel.
  return PanelMsg;
}

void TF_MensagemExpedicaoNovo::prepararPergunta(Operador::Pergunta p) {
  using P = Operador::Pergunta;
  struct Variante {
    quint8 id;
    int altura;
  };
  static const QHash<int, Variante> variantes = {
      {static_cast<int>(P::LimiteMaximoPeso), {2, 320}}, {static_cast<int>(P::LimiteMaximoQuantidade), {2, 320}},
      {static_cast<int>(P::EncerraItem), {3, 250}},      {static_cast<int>(P::TrocaProduto), {4, 280}},
      {static_cast<int>(P::LiberaExpedicao), {5, 280}},  {static_cast<int>(P::PesoForaFaixa), {6, 320}},
      {static_cast<int>(P::ProdutoDiferente), {7, 240}}, {static_cast<int>(P::CargaMaxima), {8, 320}},
      {static_cast<int>(P::ErrosImportacao), {9, 320}},
  };
  // For a question missing from the table, value() returns a value-initialized Variante, so its id
  // and height are zero.
  const Variante v = variantes.value(static_cast<int>(p));
  lblPeso->setVisible(p == P::LimiteMaximoPeso);
  lblQuantidade->setVisible(p == P::LimiteMaximoQuantidade);
  if (p == P::PesoForaFaixa) {
    const auto& exibe = ligacoesMensagem().exibeOpcaoNaoAceitaEncerra;
    btnNaoAceitaEncerra->setVisible(exibe && exibe());
  }
  mostrarPainel(painel(p), v.id, v.altura);
  // The import-errors question is not about a product, so the bars of its freshly built window
  // stay blank.
  if (p != P::ErrosImportacao) preencherBarras();
}

void TF_MensagemExpedicaoNovo::preencherBarras() {
  const Contexto& c = contexto();
  const auto& pallet = ligacoesMensagem().leituraPallet;
  // The station ships the stock of the company chosen in the manifest list.
  const QVariant empresa = F_ExpedicaoNovo ? QVariant(F_ExpedicaoNovo->empresa()) : tavro::EmpresaAtual();
  // descrever's parts are read with value(k), which yields an empty string for any missing part,
  // so a shorter list is never indexed out of range.
  const QStringList produto = BarraProdutoMensagem(pallet && pallet(), empresa).descrever(c.codigo);
  const QStringList legendasProduto{tr(" Código : "), tr(" Produto : "), tr(" Peso : "), tr(" Data : ")};
  for (int k = 0; k < 4; ++k) BarProduto[k]->setText(legendasProduto[k] + produto.value(k));
  const QStringList legendas{tr(" Quantia Pedida : "), tr(" Quantia Expedida : "), tr(" Quantia Mínima : "), tr(" Quantia Máxima : ")};
  const double valores[] = {c.pedida, c.expedida, c.minima, c.maxima};
  // Quantities use the context's format. With the default "0" and no context set, all four show
  // zero.
  for (int k = 0; k < 4; ++k) BarQuantidade[k]->setText(legendas[k] + db::formato::numero(valores[k], c.formato));
}

void TF_MensagemExpedicaoNovo::keyPressEvent(QKeyEvent* e) {
  // Enter closes a plain message, and answers "cancel" to the product swap.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (PanelMsg->isVisible() || PanelMsgTroca->isVisible())) {
    // close() on a dialog rejects it without setting a tag.
    close();
    return;
  }
  if (e->key() == Qt::Key_Escape) return;  // only its own buttons close it
  QDialog::keyPressEvent(e);
}

void TF_MensagemExpedicaoNovo::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Centred on the primary screen each time it is shown, using the fixed size set by the prepare
  // call.
  if (const QScreen* tela = QGuiApplication::primaryScreen()) move(tela->geometry().center() - rect().center());
  if (focoInicial_) focoInicial_->setFocus();
}

// ---------------------------------------------------------------- operations

void mensagemExpedicao(const QString& texto, int tamanhoFonte, bool layoutDetalhado, bool botaoDetalhes) {
  // Parented to the active window, which can be null when no window is active. The window lives on
  // the stack for this call only.
  TF_MensagemExpedicaoNovo janela(QApplication::activeWindow());
  janela.prepararMensagem(texto, tamanhoFonte, layoutDetalhado, botaoDetalhes);
  executar(janela);
}

namespace {
int perguntar(Operador::Pergunta p) {
  TF_MensagemExpedicaoNovo janela(QApplication::activeWindow());
  janela.prepararPergunta(p);
  return executar(janela);
}
}  // namespace

int perguntaLimiteMaximo(bool peso) {
  const int tag = perguntar(peso ? Operador::Pergunta::LimiteMaximoPeso : Operador::Pergunta::LimiteMaximoQuantidade);
  // Tag 2 (refuse and finish) maps to 1 and tag 3 (accept and finish) maps to 2. Tag 1, or closing
  // without a choice, gives 0.
  return tag == 2 ? 1 : tag == 3 ? 2 : 0;
}
// Tag 1 is Encerrar. Continuar (tag 0) and closing give false.
bool perguntaEncerraItem() { return perguntar(Operador::Pergunta::EncerraItem) == 1; }
bool perguntaTrocaProduto() { return perguntar(Operador::Pergunta::TrocaProduto) == 1; }
bool perguntaLiberaExpedicao() { return perguntar(Operador::Pergunta::LiberaExpedicao) == 1; }
int perguntaPesoForaFaixa() {
  const int tag = perguntar(Operador::Pergunta::PesoForaFaixa);
  // Tag 2 maps to 1 and tag 3 (accept and continue) maps to 3. Tag 1, or no choice, gives 0.
  return tag == 2 ? 1 : tag == 3 ? 3 : 0;
}
bool perguntaProdutoDiferente() {
  perguntar(Operador::Pergunta::ProdutoDiferente);
  // The only option is Retorna, so the answer is false whatever the operator does.
  return false;
}
// Liberar carga (tag 2) maps to 3. Voltar and closing give 0.
int perguntaCargaMaxima() { return perguntar(Operador::Pergunta::CargaMaxima) == 2 ? 3 : 0; }
int perguntaErrosImportacao() {
  const int tag = perguntar(Operador::Pergunta::ErrosImportacao);
  // Showing the error report (tag 1) maps to 3 and cancelling (tag 2) maps to 1. Anything else
  // gives 0.
  return tag == 1 ? 3 : tag == 2 ? 1 : 0;
}

void OperadorEstacao::mensagemEstacao(const Mensagem& m) {
  mensagemExpedicao(m.texto, m.tamanhoFonte, m.layoutDetalhado, m.botaoDetalhes);
}

int OperadorEstacao::perguntarEstacao(Pergunta p) {
  // Yes/no answers become 1 or 0, and the other answers pass through the mappings above unchanged.
  switch (p) {
    case Pergunta::LimiteMaximoPeso: return perguntaLimiteMaximo(true);
    case Pergunta::LimiteMaximoQuantidade: return perguntaLimiteMaximo(false);
    case Pergunta::EncerraItem: return perguntaEncerraItem() ? 1 : 0;
    case Pergunta::TrocaProduto: return perguntaTrocaProduto() ? 1 : 0;
    case Pergunta::LiberaExpedicao: return perguntaLiberaExpedicao() ? 1 : 0;
    case Pergunta::PesoForaFaixa: return perguntaPesoForaFaixa();
    case Pergunta::ProdutoDiferente: return perguntaProdutoDiferente() ? 1 : 0;
    case Pergunta::CargaMaxima: return perguntaCargaMaxima();
    case Pergunta::ErrosImportacao: return perguntaErrosImportacao();
    // The station's window offers the substitutes in its search dialog, not here.
    case Pergunta::ProdutoSubstituto: return 0;
  }
  return 0;
}

void OperadorEstacao::contextoEstacao(const ContextoLeitura& c) {
  // Stores what the station is reading, for the bars of the next message or question.
  defineContextoMensagem(c.codigo, c.formato, c.pedida, c.expedida, c.minima, c.maxima);
}
