/*
 * Builds the loading station's shipping window and keeps it as a view of a SessaoEstacao that owns
 * the data, the devices and the decisions. The constructor lays out the header, the order, item
 * and component grids, the legend, the totals, the read and weighing panels and the toolbar. It
 * connects the session's signals before calling FormCreate, so changes raised during creation
 * already reach the window. From then on, controlesAlterados restyles every control through
 * espelharControles and dadosAlterados refreshes the totals and repaints the grids. The window
 * passes clicks, code-field exits, manual codes and F-keys back to the session. done stops the
 * banner timer and closes the session before the dialog ends.
 */
#include "U_ExpedicaoNovoDetalhe.h"

#include "PainelTotaisEstacao.h"
#include "U_ConfiguracaoPorta.h"
#include "U_ConsultaEstoqueFisico.h"
#include "base/Operador.h"
#include "db/Query.h"
#include "devices/GuardaLeitorTeclado.h"
#include "devices/PortaSerial.h"
#include "forms/Grade.h"
#include "host/U_TAVRO.h"
#include "station/DispositivosEstacao.h"
#include "station/ProcessamentoLeitura.h"
#include "station/SessaoEstacao.h"
#include "station/SituacaoGrade.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

using situacao_grade::Situacao;

namespace {

// Dark green for finished rows and dark red for released ones; the legend uses the same colours.
const QColor kVerde(0, 128, 0);
const QColor kMarrom(128, 0, 0);
const QColor kFundoInfo(255, 255, 225);  // the desktop's info background: composed items

// The text colour for each situation. Padrao and any value not listed fall through to an invalid
// QColor, the same value the row colour pairs use for "no colour".
QColor cor(Situacao s) {
  switch (s) {
    case Situacao::Pendente: return Qt::black;
    case Situacao::EmProcesso: return Qt::blue;
    case Situacao::Concluido: return kVerde;
    case Situacao::Liberado: return kMarrom;
    case Situacao::Restricao: return Qt::red;
    case Situacao::Padrao: break;
  }
  return {};
}

// A cell of a query's row by field name; null when the field is not there.
QVariant celula(db::Query& q, int linha, const char* campo) {
  const db::Field* f = q.findField(QString::fromLatin1(campo));
  return f ? q.valor(linha, f->index()) : QVariant();
}

// The named field of the query's current record, as text. It is empty when the query is closed,
// has no rows or lacks the field, so callers treat "" as "nothing selected".
QString atual(db::Query& q, const char* campo) {
  if (!q.active() || q.isEmpty()) return {};
  const db::Field* f = q.findField(QString::fromLatin1(campo));
  return f ? f->asString() : QString();
}

// The titles are set and the column order is fixed in the order the pairs are given.
void colunas(Grade* g, const QList<QPair<QString, QString>>& titulos) {
  QStringList campos;
  for (const auto& [campo, titulo] : titulos) {
    campos << campo;
    g->setTitulo(campo, titulo);
  }
  g->setColunas(campos);
}

// Every grid here is read-only and bound to a query that the session owns.
Grade* grade(QWidget* pai, const QString& nome, db::Query* q) {
  auto* g = new Grade(pai);
  g->setObjectName(nome);
  g->setQuery(q);
  g->setReadOnly(true);
  return g;
}

QCheckBox* caixa(QWidget* pai, const QString& nome, const QString& texto) {
  auto* c = new QCheckBox(texto, pai);
  c->setObjectName(nome);
  c->setFocusPolicy(Qt::NoFocus);  // the code field keeps the focus
  return c;
}

}  // namespace

// The session is created in the initializer list, before any building, because montarCabecalho and
// montarGrades read its context and data.
TF_ExpedicaoNovoDetalhe::TF_ExpedicaoNovoDetalhe(const ContextoEstacao& contexto, QWidget* parent)
    : TF_Single_Form(parent), sessao_(std::make_unique<SessaoEstacao>(contexto)) {
  setObjectName(QStringLiteral("F_ExpedicaoNovoDetalhe"));
  setWindowTitle(tr("Detalhes da Expedição"));
  resize(1180, 760);

  auto* layout = new QVBoxLayout(Corpo);
  auto* cabecalho = new QWidget(Corpo);
  montarCabecalho(cabecalho);
  layout->addWidget(cabecalho);
  auto* meio = new QWidget(Corpo);
  montarGrades(meio);
  layout->addWidget(meio, 1);
  layout->addWidget(montarLegenda(Corpo));
  totais = new PainelTotaisEstacao(Corpo);
  layout->addWidget(totais);
  layout->addWidget(montarPainelLeitura(Corpo));
  layout->addWidget(montarPainelPesagem(Corpo));
  montarBarra();

  // Single-shot, so each start hides the "Etiqueta Expedida" banner once, through the session,
  // after kTempoEtiquetaLida. espelharControles decides when it starts.
  TimerEtiquetaLida.setInterval(kTempoEtiquetaLida);
  TimerEtiquetaLida.setSingleShot(true);
  connect(&TimerEtiquetaLida, &QTimer::timeout, this, [this] { sessao_->esconderEtiquetaExpedida(); });

  // Returns nullopt when the prompt is cancelled, and the typed text, which may be blank, on OK;
  // entradaManual handles both cases.
  pedirCodigoManual = [this]() -> std::optional<QString> {
    bool ok = false;
    const QString texto = QInputDialog::getText(this, tr("Expedição Manual - Código de Barras"), tr("Código de Barras:"),
                                                QLineEdit::Normal, QString(), &ok);
    if (!ok) return std::nullopt;
    return texto;
  };

  // Connected before FormCreate, so control and data changes the session raises while it creates
  // itself are mirrored.
  ligarSessao();
  sessao_->FormCreate();
  // Applies the control state that FormCreate left.
  espelharControles();
}

TF_ExpedicaoNovoDetalhe::~TF_ExpedicaoNovoDetalhe() = default;

// ---------------------------------------------------------------- building

void TF_ExpedicaoNovoDetalhe::montarCabecalho(QWidget* pai) {
  auto* l = new QHBoxLayout(pai);
  l->setContentsMargins(0, 0, 0, 0);
  const ContextoEstacao& c = sessao_->contexto();
  // Taken once from the station context; nothing in this window rewrites the header later.
  lblRomaneio = new QLabel(tr("Romaneio: %1").arg(c.romaneio), pai);
  lblRomaneio->setObjectName(QStringLiteral("lblRomaneio"));
  lblRegiao = new QLabel(tr("Região: %1").arg(c.regiao), pai);
  lblRegiao->setObjectName(QStringLiteral("lblRegiao"));
  lblPlaca = new QLabel(tr("Placa: %1").arg(c.placa), pai);
  lblPlaca->setObjectName(QStringLiteral("lblPlaca"));
  for (QLabel* r : {lblRomaneio, lblRegiao, lblPlaca}) {
    QFont f = r->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    r->setFont(f);
    l->addWidget(r);
  }
  l->addStretch();
}

void TF_ExpedicaoNovoDetalhe::montarGrades(QWidget* pai) {
  DadosEstacao& d = sessao_->dados();
  auto* l = new QHBoxLayout(pai);
  l->setContentsMargins(0, 0, 0, 0);
  auto* divisor = new QSplitter(Qt::Horizontal, pai);
  l->addWidget(divisor);

  auto* pedidos = new QGroupBox(tr("Pedidos "), divisor);
  auto* lp = new QVBoxLayout(pedidos);
  // The grids hold the address of the session's queries, so they show whatever the session opens
  // in them.
  DBGrid2 = grade(pedidos, QStringLiteral("DBGrid2"), &d.Q_Pedidos);
  colunas(DBGrid2, {{QStringLiteral("ORDEM_CARREGAMENTO"), tr("Ordem")},
                    {QStringLiteral("NUMERO_PEDIDO"), tr("Número Pedido")},
                    {QStringLiteral("CODIGO_CLIENTE"), tr("Código")},
                    {QStringLiteral("CLIENTE"), tr("Cliente")},
                    {QStringLiteral("REPRESENTANTE"), tr("Representante")}});
  // Run for each row as it is painted. An order counts as restricted when situacao_grade::restrito
  // judges either of its two SEFAZ status columns so. Its colour then comes from the shipped flag,
  // the released amount and whether it has lot items.
  DBGrid2->setCoresDaLinha([&q = d.Q_Pedidos](int linha) -> ModeloGrade::Cores {
    const bool restrito = situacao_grade::restrito(celula(q, linha, "SITUACAO_SEFAZ_EXPEDICAO").toString(),
                                                   celula(q, linha, "SITUACAO_SEFAZ_REMESSA").toString());
    return {QColor(), cor(situacao_grade::pedido(restrito, celula(q, linha, "EXPEDIDO").toInt(),
                                                 celula(q, linha, "LIBERADO").toDouble(),
                                                 celula(q, linha, "TEM_ITEM_LOTE").toDouble()))};
  });
  memoObservacao = new QPlainTextEdit(pedidos);
  memoObservacao->setObjectName(QStringLiteral("memoObservacao"));
  memoObservacao->setReadOnly(true);
  memoObservacao->setFocusPolicy(Qt::NoFocus);
  memoObservacao->setMaximumHeight(60);
  lp->addWidget(DBGrid2, 1);
  lp->addWidget(memoObservacao);

  auto* direita = new QWidget(divisor);
  auto* ld = new QVBoxLayout(direita);
  ld->setContentsMargins(0, 0, 0, 0);
  auto* produtos = new QGroupBox(tr(" Produtos "), direita);
  auto* li = new QVBoxLayout(produtos);
  DBGrid1 = grade(produtos, QStringLiteral("DBGrid1"), &d.Q_Itens);
  colunas(DBGrid1, {{QStringLiteral("CODIGO_PRODUTO"), tr("Produto")},
                    {QStringLiteral("DESCRICAO_PRODUTO"), tr("Descrição")},
                    {QStringLiteral("TIPO_UNIDADE"), tr("Tipo")},
                    {QStringLiteral("PESADO"), tr("Expedido")},
                    {QStringLiteral("QUANTIDADE_PEDIDO"), tr("Pedido")},
                    {QStringLiteral("RESTANTE"), tr("Restante")},
                    {QStringLiteral("QUANTIDADE_TOTAL"), tr("Qtde Total")},
                    {QStringLiteral("PESO_TOTAL"), tr("Peso Total")}});
  DBGrid1->setFormato(QStringLiteral("PESO_TOTAL"), QStringLiteral(",0.000"));
  DBGrid1->setFormato(QStringLiteral("QUANTIDADE_TOTAL"), QStringLiteral(",0"));
  // Quantities in kilograms for weight items, in units with two places otherwise.
  DBGrid1->modelo()->setFormatoDaLinha([&q = d.Q_Itens](int linha, const QString& campo) {
    static const QStringList quantidades{QStringLiteral("QUANTIDADE_PEDIDO"), QStringLiteral("QUANTIDADE_ORIGINAL"),
                                         QStringLiteral("PESADO"), QStringLiteral("RESTANTE")};
    if (!quantidades.contains(campo)) return QString();
    // Weight items show three decimals and others two, so 12.5 reads "12.500" on a "Peso" row and
    // "12.50" otherwise. Fields outside the list get an empty per-row format.
    return celula(q, linha, "TIPO_UNIDADE").toString() == u"Peso" ? QStringLiteral(",0.000") : QStringLiteral(",0.00");
  });
  DBGrid1->setCoresDaLinha([&d](int linha) -> ModeloGrade::Cores {
    db::Query& q = d.Q_Itens;
    // Items have no SEFAZ status of their own. The restriction is read from the order on
    // Q_Pedidos's current record and is empty when there is none.
    const bool restrito = situacao_grade::restrito(atual(d.Q_Pedidos, "SITUACAO_SEFAZ_EXPEDICAO"),
                                                   atual(d.Q_Pedidos, "SITUACAO_SEFAZ_REMESSA"));
    // Items with a positive COMPOSICAO get the pale info background that the legend labels
    // "Compostos".
    const QColor fundo = celula(q, linha, "COMPOSICAO").toDouble() > 0 ? kFundoInfo : QColor();
    return {fundo, cor(situacao_grade::item(restrito, celula(q, linha, "EXPEDIDO").toInt(), celula(q, linha, "LIBERADO").toDouble(),
                                            celula(q, linha, "TEM_ITEM_LOTE").toDouble()))};
  });
  li->addWidget(DBGrid1);

  GB_Composicao = new QGroupBox(tr(" Composição "), direita);
  GB_Composicao->setObjectName(QStringLiteral("GB_Composicao"));
  auto* lc = new QVBoxLayout(GB_Composicao);
  DBGrid3 = grade(GB_Composicao, QStringLiteral("DBGrid3"), &d.Q_Composicao);
  colunas(DBGrid3, {{QStringLiteral("CODIGO_PRODUTO"), tr("Produto")},
                    {QStringLiteral("DESCRICAO_PRODUTO"), tr("Descrição")},
                    {QStringLiteral("QUANTIDADE_PEDIDO"), tr("Pedido")},
                    {QStringLiteral("QUANTIDADE_EXPEDIDO"), tr("Expedido")},
                    {QStringLiteral("QUANTIDADE_RESTANTE"), tr("Restante")},
                    {QStringLiteral("TOTAL_PESO"), tr("Peso Total")}});
  // Component quantities are whole counts, with no decimals.
  for (const char* campo : {"QUANTIDADE_PEDIDO", "QUANTIDADE_EXPEDIDO", "QUANTIDADE_RESTANTE"}) {
    DBGrid3->setFormato(QString::fromLatin1(campo), QStringLiteral(",0"));
  }
  DBGrid3->setFormato(QStringLiteral("TOTAL_PESO"), QStringLiteral(",0.000"));
  DBGrid3->setCoresDaLinha([&d](int linha) -> ModeloGrade::Cores {
    const bool restrito = situacao_grade::restrito(atual(d.Q_Pedidos, "SITUACAO_SEFAZ_EXPEDICAO"),
                                                   atual(d.Q_Pedidos, "SITUACAO_SEFAZ_REMESSA"));
    return {QColor(), cor(situacao_grade::componente(restrito, celula(d.Q_Composicao, linha, "QUANTIDADE_PEDIDO").toDouble(),
                                                     celula(d.Q_Composicao, linha, "QUANTIDADE_EXPEDIDO").toDouble()))};
  });
  lc->addWidget(DBGrid3);
  ld->addWidget(produtos, 2);
  ld->addWidget(GB_Composicao, 1);
  // The orders take two parts of the width and the items and components three.
  divisor->setStretchFactor(0, 2);
  divisor->setStretchFactor(1, 3);

  for (Grade* g : {DBGrid1, DBGrid2, DBGrid3}) aparencia::aplicarSelecaoEscura(g);
  // A click on an item or a component puts its product on the weighing panel (the
  // weighing loads it); a double click on an item opens its shipped boxes.
  connect(DBGrid1, &Grade::duploClique, this, &TF_ExpedicaoNovoDetalhe::b_detalheClick);
}

QWidget* TF_ExpedicaoNovoDetalhe::montarLegenda(QWidget* pai) {
  auto* legenda = new QWidget(pai);
  legenda->setObjectName(QStringLiteral("legenda"));
  auto* l = new QHBoxLayout(legenda);
  l->setContentsMargins(0, 0, 0, 0);
  // The four situation labels come in their text colours, then the composed-item background, then
  // Restricao last.
  for (Situacao s : {Situacao::Pendente, Situacao::EmProcesso, Situacao::Concluido, Situacao::Liberado}) {
    auto* r = new QLabel(situacao_grade::legenda(s), legenda);
    // QColor::name() gives the #rrggbb form that the style sheet expects.
    r->setStyleSheet(QStringLiteral("color: %1; font-weight: bold").arg(cor(s).name()));
    l->addWidget(r);
  }
  auto* compostos = new QLabel(tr(" Compostos "), legenda);
  compostos->setStyleSheet(QStringLiteral("background: %1; font-weight: bold").arg(kFundoInfo.name()));
  l->addWidget(compostos);
  auto* restricao = new QLabel(situacao_grade::legenda(Situacao::Restricao), legenda);
  restricao->setStyleSheet(QStringLiteral("color: %1; font-weight: bold").arg(cor(Situacao::Restricao).name()));
  l->addWidget(restricao);
  l->addStretch();
  return legenda;
}

QWidget* TF_ExpedicaoNovoDetalhe::montarPainelLeitura(QWidget* pai) {
  auto* faixa = new QWidget(pai);
  auto* l = new QHBoxLayout(faixa);
  l->setContentsMargins(0, 0, 0, 0);

  rgModo = new QGroupBox(tr("Modo"), faixa);
  rgModo->setObjectName(QStringLiteral("rgModo"));
  auto* lm = new QHBoxLayout(rgModo);
  // Both radio buttons have rgModo as their parent, so Qt makes them mutually exclusive without a
  // button group.
  rbEmbarqueLeitor = new QRadioButton(tr("Leitor"), rgModo);
  rbEmbarqueLeitor->setObjectName(QStringLiteral("rbEmbarqueLeitor"));
  rbEmbarqueBalanca = new QRadioButton(tr("Balança"), rgModo);
  rbEmbarqueBalanca->setObjectName(QStringLiteral("rbEmbarqueBalanca"));
  lm->addWidget(rbEmbarqueLeitor);
  lm->addWidget(rbEmbarqueBalanca);
  l->addWidget(rgModo);

  auto* opcoes = new QWidget(faixa);
  auto* lo = new QVBoxLayout(opcoes);
  lo->setContentsMargins(0, 0, 0, 0);
  cbImprimirEtiqueta = caixa(opcoes, QStringLiteral("cbImprimirEtiqueta"), tr("Imprimir Etiqueta"));
  cbPesagemAutomatica = caixa(opcoes, QStringLiteral("cbPesagemAutomatica"), tr("Pesagem Automática"));
  cbEtiquetaCliente = caixa(opcoes, QStringLiteral("cbEtiquetaCliente"), tr("Imprime Etq. Cliente"));
  for (QCheckBox* c : {cbImprimirEtiqueta, cbPesagemAutomatica, cbEtiquetaCliente}) lo->addWidget(c);
  cbLinhaProducao = new QComboBox(opcoes);
  cbLinhaProducao->setObjectName(QStringLiteral("cbLinhaProducao"));
  lo->addWidget(cbLinhaProducao);
  l->addWidget(opcoes);

  Panel5 = new QWidget(faixa);
  Panel5->setObjectName(QStringLiteral("Panel5"));
  auto* lp = new QHBoxLayout(Panel5);
  lblCodBarra = new QLabel(tr("Código de Barras"), Panel5);
  EditCodBarra = new QLineEdit(Panel5);
  EditCodBarra->setObjectName(QStringLiteral("EditCodBarra"));
  EditCodBarra->setMinimumWidth(360);
  QFont fc = EditCodBarra->font();
  fc.setPointSize(16);
  EditCodBarra->setFont(fc);
  lblCodBarra->setBuddy(EditCodBarra);
  // The guard watches the code field. Its request for manual entry reaches entradaManual
  // (connected below), and espelharControles passes it the permission each time.
  guarda_ = new GuardaLeitorTeclado(EditCodBarra, this);
  cbPallet = caixa(Panel5, QStringLiteral("cbPallet"), tr("Leitura de Pallets"));
  pnlEtiquetaExpedida = new QLabel(tr("Etiqueta Expedida"), Panel5);
  pnlEtiquetaExpedida->setObjectName(QStringLiteral("pnlEtiquetaExpedida"));
  pnlEtiquetaExpedida->setAlignment(Qt::AlignCenter);
  pnlEtiquetaExpedida->setStyleSheet(QStringLiteral("background: #008000; color: white; font-size: 20pt; font-weight: bold; padding: 4px"));
  // Hidden at start; only espelharControles shows it, when the session says a box was accepted.
  pnlEtiquetaExpedida->hide();
  // Six zero-padded digits, rewritten from contadorAlterado.
  txtContador = new QLabel(QStringLiteral("000000"), Panel5);
  txtContador->setObjectName(QStringLiteral("txtContador"));
  txtContador->setStyleSheet(QStringLiteral("color: #000080; font-size: 28pt; font-weight: bold"));
  lp->addWidget(lblCodBarra);
  lp->addWidget(EditCodBarra, 1);
  lp->addWidget(pnlEtiquetaExpedida);
  lp->addWidget(cbPallet);
  l->addWidget(Panel5, 1);

  // The production date that F2 opens for bone-in carcass cuts, in either mode.
  auto* data = new QWidget(faixa);
  auto* ldata = new QVBoxLayout(data);
  ldata->setContentsMargins(0, 0, 0, 0);
  ldata->addWidget(new QLabel(tr("Data Produção <F2>"), data));
  edtDataProducao = new QLineEdit(data);
  edtDataProducao->setObjectName(QStringLiteral("edtDataProducao"));
  // The mask allows digits only in a dd/mm/yyyy shape. The field stays disabled until F2 turns it
  // on.
  edtDataProducao->setInputMask(QStringLiteral("99/99/9999"));
  edtDataProducao->setFixedWidth(100);
  edtDataProducao->setEnabled(false);
  ldata->addWidget(edtDataProducao);
  l->addWidget(data);
  // Stored only while the field is enabled. A partial entry fails to parse with dd/MM/yyyy and is
  // stored as an invalid QDate.
  connect(edtDataProducao, &QLineEdit::editingFinished, this, [this] {
    if (edtDataProducao->isEnabled()) {
      sessao_->estado().dataProducaoInformada = QDate::fromString(edtDataProducao->text(), QStringLiteral("dd/MM/yyyy"));
    }
  });
  l->addWidget(txtContador);

  // The field's exit, on Return or on losing focus, turns its text into one read.
  connect(EditCodBarra, &QLineEdit::editingFinished, this, &TF_ExpedicaoNovoDetalhe::EditCodBarraExit);
  // Any typing hides the banner, so a new code is not shown as already shipped. Clearing the field
  // emits an empty text and leaves the banner alone.
  connect(EditCodBarra, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!t.isEmpty()) sessao_->esconderEtiquetaExpedida();
  });
  connect(guarda_, &GuardaLeitorTeclado::entradaManualPedida, this, &TF_ExpedicaoNovoDetalhe::entradaManual);
  // clicked, unlike toggled, is not emitted by setChecked. So espelharControles can set these
  // buttons without calling back into the session, and the same holds for the option boxes below.
  connect(rbEmbarqueLeitor, &QRadioButton::clicked, this, [this] { sessao_->rbEmbarqueLeitorClick(); });
  connect(rbEmbarqueBalanca, &QRadioButton::clicked, this, [this] { sessao_->rbEmbarqueBalancaClick(); });
  const QList<QPair<QCheckBox*, SessaoEstacao::Opcao>> opcoesSessao = {
      {cbImprimirEtiqueta, SessaoEstacao::Opcao::ImprimirEtiqueta},
      {cbPesagemAutomatica, SessaoEstacao::Opcao::PesagemAutomatica},
      {cbEtiquetaCliente, SessaoEstacao::Opcao::EtiquetaCliente},
      {cbPallet, SessaoEstacao::Opcao::Pallet}};
  for (const auto& [c, opcao] : opcoesSessao) {
    // Each lambda keeps its own copy of the option it reports.
    connect(c, &QCheckBox::clicked, this, [this, o = opcao](bool marcada) { sessao_->opcaoClick(o, marcada); });
  }
  return faixa;
}

QWidget* TF_ExpedicaoNovoDetalhe::montarPainelPesagem(QWidget* pai) {
  painelPesagem = new QGroupBox(tr("Pesagem"), pai);
  painelPesagem->setObjectName(QStringLiteral("painelPesagem"));
  auto* l = new QHBoxLayout(painelPesagem);
  Fixar = caixa(painelPesagem, QStringLiteral("Fixar"), tr("Fixar"));
  l->addWidget(Fixar);
  B_Confirma = new QPushButton(tr("Confirma <F5>"), painelPesagem);
  B_Confirma->setObjectName(QStringLiteral("B_Confirma"));
  l->addWidget(B_Confirma);
  lblPesoConfirmado = new QLabel(tr("Peso Confirmado!"), painelPesagem);
  l->addWidget(lblPesoConfirmado);
  painelRastreabilidade = new QWidget(painelPesagem);
  painelRastreabilidade->setObjectName(QStringLiteral("painelRastreabilidade"));
  l->addWidget(painelRastreabilidade);
  l->addStretch();
  return painelPesagem;
}

void TF_ExpedicaoNovoDetalhe::montarBarra() {
  // The strip comes from the base form; each button is added with its object name, caption,
  // tooltip and standard icon.
  BarraFerramentas& barra = *Panel_ToolBar;
  const auto botao = [&barra](const char* nome, const QString& texto, const QString& dica, QStyle::StandardPixmap glifo) {
    return barra.adicionarBotao(QString::fromLatin1(nome), texto, dica, glifo);
  };
  b_detalhe = botao("b_detalhe", tr("&Detalhes"), tr("Caixas expedidas do item"), QStyle::SP_FileDialogDetailedView);
  SpeedButton1 = botao("SpeedButton1", tr("&Informações"), tr("Volumes expedidos do romaneio"), QStyle::SP_MessageBoxInformation);
  b_impressora = botao("b_impressora", tr("I&mpressora"), tr("Porta da impressora"), QStyle::SP_FileIcon);
  B_EstoqueFisico = botao("B_EstoqueFisico", tr("Estoque &Físico"), tr("Consulta estoque físico"), QStyle::SP_DirIcon);
  B_Manual = botao("B_Manual", tr("&Manual"), tr("Expedição manual"), QStyle::SP_DialogApplyButton);
  B_Encerra = botao("B_Encerra", tr("&Encerra Item"), tr("Encerra o item"), QStyle::SP_DialogCloseButton);
  B_Processo = botao("B_Processo", tr("E&stornar"), tr("Estorno de caixas"), QStyle::SP_DialogResetButton);
  btnPalletsGanchos = botao("btnPalletsGanchos", tr("Pallet's / Ganchos"), tr("Pallets e ganchos do romaneio"), QStyle::SP_DriveHDIcon);
  btnEtiquetaCliente = botao("btnEtiquetaCliente", tr("E&tiqueta Cliente"), tr("Etiqueta do cliente"), QStyle::SP_FileLinkIcon);
  B_Porta_Balanca = botao("B_Porta_Balanca", tr("&Balança"), tr("Porta da balança"), QStyle::SP_ComputerIcon);
  B_Porta = botao("B_Porta", tr("&Leitor"), tr("Porta do leitor"), QStyle::SP_ComputerIcon);
  B_Paralisacao = botao("B_Paralisacao", tr("&Paralização"), tr("Paralização do carregamento"), QStyle::SP_MediaPause);
  B_UltimaEtiqueta = botao("B_UltimaEtiqueta", tr("&Última Etiqueta"), tr("Reimprime a última etiqueta"), QStyle::SP_BrowserReload);
  // These two have no caption; the popup copies take their tooltip as text instead (see below).
  b_liberar_faturamento = botao("b_liberar_faturamento", QString(), tr("Liberar Faturamento"), QStyle::SP_DialogYesButton);
  SpnArquivoArmazem = botao("SpnArquivoArmazem", QString(), tr("Importar Arquivo Armazem"), QStyle::SP_DialogOpenButton);
  btnContador = botao("btnContador", tr("&Zerar Contador"), tr("Zera o contador de leituras"), QStyle::SP_LineEditClearButton);

  connect(b_detalhe, &QToolButton::clicked, this, &TF_ExpedicaoNovoDetalhe::b_detalheClick);
  connect(B_EstoqueFisico, &QToolButton::clicked, this, &TF_ExpedicaoNovoDetalhe::B_EstoqueFisicoClick);
  connect(B_Porta, &QToolButton::clicked, this, &TF_ExpedicaoNovoDetalhe::B_PortaClick);
  connect(B_Porta_Balanca, &QToolButton::clicked, this, &TF_ExpedicaoNovoDetalhe::B_Porta_BalancaClick);
  connect(btnContador, &QToolButton::clicked, this, &TF_ExpedicaoNovoDetalhe::btnContadorClick);
  // What the later capabilities of the station bring.
  const QList<QPair<QToolButton*, QString>> porVir = {
      {SpeedButton1, tr("Volumes Expedidos")},       {b_impressora, tr("Impressora")},
      {B_Manual, tr("Expedição Manual")},            {B_Encerra, tr("Encerra Item")},
      {B_Processo, tr("Estornar")},                  {btnPalletsGanchos, tr("Pallet's / Ganchos")},
      {btnEtiquetaCliente, tr("Etiqueta Cliente")},  {B_Paralisacao, tr("Paralização")},
      {B_UltimaEtiqueta, tr("Última Etiqueta")},     {b_liberar_faturamento, tr("Liberar Faturamento")},
      {SpnArquivoArmazem, tr("Importar Arquivo Armazem")}};
  // Every button not wired above only reports that its function is not available, naming it.
  for (const auto& [b, funcao] : porVir) {
    connect(b, &QToolButton::clicked, this, [this, f = funcao] { naoDisponivel(f); });
  }

  // The popup repeats the strip.
  PopupMenu3->addSeparator();
  for (QToolButton* b : {b_detalhe, SpeedButton1, b_impressora, B_EstoqueFisico, B_Manual, B_Encerra, B_Processo}) {
    // Each copy is named after its button plus "1" and remembered with that button, so
    // espelharControles can copy the button's enabled and hidden state onto it.
    espelhos_.append({itemEspelho(PopupMenu3, b->objectName() + QStringLiteral("1"), b), b});
  }
  PopupMenu3->addSeparator();
  for (QToolButton* b : {btnPalletsGanchos, btnEtiquetaCliente, B_Porta_Balanca, B_Porta, B_Paralisacao, B_UltimaEtiqueta,
                         b_liberar_faturamento, SpnArquivoArmazem, btnContador}) {
    QAction* a = itemEspelho(PopupMenu3, b->objectName() + QStringLiteral("1"), b);
    // A button without a caption lends its tooltip as the menu text.
    if (a->text().isEmpty()) a->setText(b->toolTip());
    espelhos_.append({a, b});
  }
}

// ---------------------------------------------------------------- the session

void TF_ExpedicaoNovoDetalhe::ligarSessao() {
  SessaoEstacao* s = sessao_.get();
  connect(s, &SessaoEstacao::controlesAlterados, this, &TF_ExpedicaoNovoDetalhe::espelharControles);
  connect(s, &SessaoEstacao::dadosAlterados, this, &TF_ExpedicaoNovoDetalhe::atualizarDados);
  // A count of 42 shows "000042". The width is a minimum, so a count of seven digits shows all of
  // them.
  connect(s, &SessaoEstacao::contadorAlterado, this,
          [this](int n) { txtContador->setText(QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'))); });
  // After each read the field is emptied and the totals and grids are refreshed. Focus goes back
  // to the field only while it is visible and enabled.
  connect(&s->leituras(), &ProcessamentoLeitura::leituraConcluida, this, [this] {
    EditCodBarra->clear();
    atualizarDados();
    if (EditCodBarra->isVisible() && EditCodBarra->isEnabled()) EditCodBarra->setFocus();
  });
  // A player without its file beeps instead.
  connect(&s->sons().PlayerOK, &SomEstacao::bipe, this, [] { QApplication::beep(); });
  connect(&s->sons().PlayerPedido, &SomEstacao::bipe, this, [] { QApplication::beep(); });
}

void TF_ExpedicaoNovoDetalhe::showEvent(QShowEvent* e) {
  TF_Single_Form::showEvent(e);
  // showEvent runs on every show, so FormShow and the production-line list run only the first
  // time.
  if (mostrada_) return;
  mostrada_ = true;
  sessao_->FormShow();
  cbLinhaProducao->clear();
  db::Query& linhas = sessao_->configuracao().Q_LinhaProducao;
  // With the lines query closed the combo stays empty.
  if (linhas.active()) {
    for (int k = 0; k < linhas.recordCount(); ++k) {
      cbLinhaProducao->addItem(linhas.valor(k, linhas.fieldByName(QStringLiteral("DESCRICAO")).index()).toString());
    }
  }
  const QString padrao = atual(sessao_->configuracao().Q_LinhaPadrao, "DESCRICAO");
  // On a non-editable combo setCurrentText selects only an existing item, so an unknown default
  // leaves the first line selected.
  if (!padrao.isEmpty()) cbLinhaProducao->setCurrentText(padrao);
  // Controls and data are mirrored again because FormShow runs after the constructor's mirror.
  espelharControles();
  atualizarDados();
}

void TF_ExpedicaoNovoDetalhe::done(int resultado) {
  // Stopped first so its timeout cannot call the session after fechar.
  TimerEtiquetaLida.stop();
  sessao_->fechar();
  TF_Single_Form::done(resultado);
}

// The controls as the session decided them.
void TF_ExpedicaoNovoDetalhe::espelharControles() {
  const ControlesEstacao& c = sessao_->controles();
  // Any mode other than Leitor is shown as Balança.
  const bool leitor = c.modo == ControlesEstacao::Modo::Leitor;
  rbEmbarqueLeitor->setChecked(leitor);
  rbEmbarqueBalanca->setChecked(!leitor);
  rbEmbarqueLeitor->setVisible(c.rbEmbarqueLeitorVisivel);
  rbEmbarqueBalanca->setVisible(c.rbEmbarqueBalancaVisivel);
  rbEmbarqueLeitor->setEnabled(c.rbEmbarqueLeitorHabilitado);
  rbEmbarqueBalanca->setEnabled(c.rbEmbarqueBalancaHabilitado);
  // An empty title hides the group's caption but keeps the box.
  rgModo->setTitle(c.grupoModoTituloVisivel ? tr("Modo") : QString());
  rgModo->setEnabled(c.grupoModoHabilitado);

  Panel5->setVisible(c.Panel5Visivel);
  EditCodBarra->setVisible(c.EditCodBarraVisivel);
  lblCodBarra->setVisible(c.EditCodBarraVisivel);
  EditCodBarra->setEnabled(c.EditCodBarraHabilitado);
  // The guard's permission is refreshed from the configuration each time, together with the
  // controls.
  guarda_->setPermiteCodBarManual(sessao_->configuracao().permiteCodBarManual);

  painelPesagem->setVisible(c.painelPesagemVisivel);
  painelPesagem->setEnabled(c.painelPesagemHabilitado);
  painelPesagem->setFixedHeight(c.alturaPainelPesagem);
  B_Confirma->setEnabled(c.B_ConfirmaHabilitado);
  lblPesoConfirmado->setVisible(c.lblPesoConfirmadoVisivel);
  Fixar->setVisible(c.FixarVisivel);
  Fixar->setChecked(c.FixarMarcado);
  cbLinhaProducao->setVisible(c.comboLinhaVisivel);
  painelRastreabilidade->setVisible(c.painelRastreabilidadeVisivel);

  B_Manual->setEnabled(c.B_ManualHabilitado);
  B_Encerra->setEnabled(c.B_EncerraHabilitado);
  b_detalhe->setEnabled(c.b_detalheHabilitado);
  B_UltimaEtiqueta->setEnabled(c.B_UltimaEtiquetaHabilitado);
  btnEtiquetaCliente->setVisible(c.btnEtiquetaClienteVisivel);
  b_liberar_faturamento->setVisible(c.panel_liberarfaturamentoVisivel);
  b_liberar_faturamento->setEnabled(c.b_liberar_faturamentoHabilitado);
  SpnArquivoArmazem->setVisible(c.painelImportacaoVisivel);

  const auto opcao = [](QCheckBox* cb, bool visivel, bool habilitada, bool marcada) {
    cb->setVisible(visivel);
    cb->setEnabled(habilitada);
    cb->setChecked(marcada);
  };
  opcao(cbImprimirEtiqueta, c.cbImprimirEtiquetaVisivel, c.cbImprimirEtiquetaHabilitado, c.cbImprimirEtiquetaMarcado);
  // Pesagem Automática is always enabled here; only its visibility and check come from the
  // session.
  opcao(cbPesagemAutomatica, c.cbPesagemAutomaticaVisivel, true, c.cbPesagemAutomaticaMarcado);
  opcao(cbEtiquetaCliente, c.cbEtiquetaClienteVisivel, c.cbEtiquetaClienteHabilitado, c.cbEtiquetaClienteMarcado);
  opcao(cbPallet, c.cbPalletVisivel, c.cbPalletHabilitado, c.cbPalletMarcado);
  // A loading-only plant has the pallet box at the right end of the code panel.
  auto* lp = static_cast<QHBoxLayout*>(Panel5->layout());
  lp->removeWidget(cbPallet);
  // After removal the panel holds the label, the field and the banner, so count() is 3 and the box
  // goes last; index 0 puts it before the label.
  lp->insertWidget(c.cbPalletADireita ? lp->count() : 0, cbPallet);

  GB_Composicao->setVisible(c.GB_ComposicaoVisivel);

  // The banner stays up for its time after each accepted box.
  pnlEtiquetaExpedida->setVisible(c.etiquetaExpedidaVisivel);
  // Started only when the banner goes from hidden to shown. Mirrors while it stays up do not
  // restart the timer, so it lasts kTempoEtiquetaLida from when it appeared.
  if (c.etiquetaExpedidaVisivel && !etiquetaExpedidaVisivel_) TimerEtiquetaLida.start();
  if (!c.etiquetaExpedidaVisivel) TimerEtiquetaLida.stop();
  etiquetaExpedidaVisivel_ = c.etiquetaExpedidaVisivel;

  // Copied last, after every button has its final state. isHidden is used because isVisible is
  // false for every button while the window itself is not yet shown.
  for (const auto& [acao, botao] : espelhos_) {
    acao->setEnabled(botao->isEnabled());
    acao->setVisible(!botao->isHidden());
  }
}

void TF_ExpedicaoNovoDetalhe::atualizarDados() {
  // The current order's note, empty when there is no order.
  memoObservacao->setPlainText(atual(sessao_->dados().Q_Pedidos, "OBSERVACAO"));
  totais->atualizar(*sessao_);
  // Only the viewports are repainted, so the row colour and format lambdas rerun over the
  // session's current rows.
  for (Grade* g : {DBGrid1, DBGrid2, DBGrid3}) g->viewport()->update();
}

// ---------------------------------------------------------------- reads

// The code field's exit: what a keyboard scanner typed, ended by its Enter, is one read.
void TF_ExpedicaoNovoDetalhe::EditCodBarraExit() {
  const QString texto = EditCodBarra->text();
  // Blank or whitespace-only text is ignored and left in the field.
  if (texto.trimmed().isEmpty()) return;
  // Cleared before the read is handed on, because editingFinished also fires when focus leaves.
  // The second exit then finds the field empty and does not repeat the read.
  EditCodBarra->clear();
  sessao_->dispositivos().leitor().campoConfirmado(texto);
}

void TF_ExpedicaoNovoDetalhe::semPermissaoManual() {
  Operador::atual().mensagemEstacao({tr("Atenção! Usuário sem permissão para Expedição Manual!!"), Operador::Tipo::Aviso, 20});
}

// Ctrl+Shift+E: an operator allowed to type codes gives one, taken as the serial
// scanner's.
void TF_ExpedicaoNovoDetalhe::entradaManual() {
  // Checked here as well as by the guard, because Ctrl+Shift+E also arrives through FormKeyPress.
  if (!sessao_->configuracao().permiteCodBarManual) {
    semPermissaoManual();
    return;
  }
  const std::optional<QString> codigo = pedirCodigoManual();
  // A cancelled or blank prompt only warns. A non-blank code is passed on as typed, untrimmed.
  if (!codigo || codigo->trimmed().isEmpty()) {
    Operador::atual().mensagemEstacao({tr("Código de Barras não informado. Processo cancelado !"), Operador::Tipo::Aviso, 20});
    return;
  }
  sessao_->dispositivos().leitor().entradaManual(*codigo);
}

// ---------------------------------------------------------------- keys

bool TF_ExpedicaoNovoDetalhe::FormKeyPress(QKeyEvent* e) {
  // Only Ctrl, Shift and Alt are compared, so keypad or other modifier bits do not stop a match.
  const auto mods = e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  if (e->key() == Qt::Key_E && mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
    entradaManual();
    return true;
  }
  const bool copiar = e->key() == Qt::Key_C && mods == Qt::ControlModifier;
  const bool colar = e->key() == Qt::Key_V && mods == Qt::ControlModifier;
  // Without manual permission, Ctrl+C and Ctrl+V in the code field are swallowed and the clipboard
  // is emptied. Copying is silent and pasting warns.
  if ((copiar || colar) && !sessao_->configuracao().permiteCodBarManual && focusWidget() == EditCodBarra) {
    if (QClipboard* c = QGuiApplication::clipboard()) c->clear();
    if (colar) semPermissaoManual();
    return true;
  }
  // The F-keys act only with no modifier; F12 goes to the code field when it can take input and to
  // the items otherwise.
  if (mods == Qt::NoModifier) {
    switch (e->key()) {
      case Qt::Key_F2: F2(); return true;
      case Qt::Key_F11: DBGrid2->setFocus(); return true;
      case Qt::Key_F12:
        if (Panel5->isVisible() && EditCodBarra->isVisible() && EditCodBarra->isEnabled()) {
          EditCodBarra->setFocus();
        } else {
          DBGrid1->setFocus();
        }
        return true;
      default: break;
    }
  }
  // Every other key goes to the base form's handling.
  return TF_Single_Form::FormKeyPress(e);
}

// The production date of bone-in carcass cuts: on with the server's date, or off.
void TF_ExpedicaoNovoDetalhe::F2() {
  // F2 toggles the field. When the session does not allow a production date, it does nothing.
  if (!sessao_->permiteInformarDataProducao()) return;
  if (edtDataProducao->isEnabled()) {
    edtDataProducao->setEnabled(false);
    sessao_->estado().dataProducaoInformada = QDate();
    return;
  }
  // Today's date comes from the server, not from the station's clock.
  const QDate hoje = tavro::DataHoraServidor().date();
  edtDataProducao->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
  edtDataProducao->setEnabled(true);
  sessao_->estado().dataProducaoInformada = hoje;
  edtDataProducao->setFocus();
}

// ---------------------------------------------------------------- toolbar

void TF_ExpedicaoNovoDetalhe::naoDisponivel(const QString& funcao) {
  Operador::atual().informar({tr("A função \"%1\" ainda não está disponível nesta versão da expedição.").arg(funcao),
                              Operador::Tipo::Informacao});
}

void TF_ExpedicaoNovoDetalhe::b_detalheClick() {
  // The grid's double click also lands here, so a disabled button blocks it too.
  if (!b_detalhe->isEnabled()) return;
  naoDisponivel(tr("Caixas Expedidas do Item"));
}

void TF_ExpedicaoNovoDetalhe::B_EstoqueFisicoClick() {
  db::Query& itens = sessao_->dados().Q_Itens;
  // The product of the item on the current record; it is empty when no item is selected.
  const QString produto = atual(itens, "SEQUENCIAL_PRODUTO");
  if (produto.isEmpty()) {
    Operador::atual().informar(
        {tr("Atenção! É necessário selecionar um produto para efetuar a consulta!"), Operador::Tipo::Informacao});
    return;
  }
  // The warehouse is the sales configuration's default and the date is the server's current time.
  // The query runs modally and is destroyed on return.
  TF_ConsultaEstoqueFisico consulta(tavro::DataHoraServidor(), sessao_->configuracao().venda("ALMOXARIFADO_PADRAO"),
                                    produto.toLongLong(), this);
  consulta.exec();
}

void TF_ExpedicaoNovoDetalhe::B_PortaClick() {
  // Only a reader of type "S" uses the serial port this button configures.
  if (sessao_->configuracao().tipoLeitor().tipo != u"S") {
    Operador::atual().informar({tr("Terminal não esta configurado para utilização de leitor !"), Operador::Tipo::Informacao});
    return;
  }
  DispositivosEstacao& d = sessao_->dispositivos();
  // The reader is suspended while its port is reconfigured and resumed afterwards, whether the
  // dialog was confirmed or cancelled.
  d.suspenderLeitor();
  TF_ConfiguracaoPorta::editar(d.leitor().leitorSerial().ComPortLeitor(), this);
  d.retomarLeitor();
}

// The scale's serial line; the weighing opens the scale with it.
void TF_ExpedicaoNovoDetalhe::B_Porta_BalancaClick() {
  const TParametrizacaoPeriferico& p = sessao_->estado().parametroPeriferico;
  // An IP scale or a terminal without a serial port has no line to set up.
  if (p.balancaComunicacao == u"I") {
    Operador::atual().informar({tr("Este terminal está configurado para utilizar balança IP!"), Operador::Tipo::Informacao});
    return;
  }
  if (p.TerminalSemPortaSerial == 1) {
    Operador::atual().informar({tr("Este terminal não está configurado para utilizar balança!"), Operador::Tipo::Informacao});
    return;
  }
  // A temporary line under the name "ComPortBalanca". editar loads and saves that name's settings,
  // and the object itself is discarded on return.
  PortaSerial porta(QStringLiteral("ComPortBalanca"));
  TF_ConfiguracaoPorta::editar(porta, this);
}

void TF_ExpedicaoNovoDetalhe::btnContadorClick() { sessao_->zerarContador(); }
