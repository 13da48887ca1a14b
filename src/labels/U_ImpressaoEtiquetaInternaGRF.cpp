/*
 * Lists the graphics packages and the layouts in use, lets the operator tick packages, and passes
 * the files of the ticked ones to a sending dialog. Both grids are refilled from PacotesGrf each
 * time the form is shown, and each package's id is kept in its check cell. Confirming needs a port
 * from PacotesGrf and at least one file among the ticked packages. The port and the file list are
 * then handed to the sending dialog, which does the sending.
 */
#include "U_ImpressaoEtiquetaInternaGRF.h"

#include "Operador.h"
#include "PacotesGrf.h"
#include "U_ImpressaoEtiquetaInternaGRF_Enviar.h"
#include "U_PortaImpressao.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds a read-only table that selects whole rows, shows no row numbers and stretches its last
// column. Its column count is the number of titles given.
QTableWidget* grade(QWidget* pai, const QStringList& titulos) {
  auto* g = new QTableWidget(0, static_cast<int>(titulos.size()), pai);
  g->setHorizontalHeaderLabels(titulos);
  g->verticalHeader()->hide();
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->horizontalHeader()->setStretchLastSection(true);
  return g;
}

// Makes a table cell with text and a value under Qt::UserRole; when no value is given, an empty
// QVariant is stored.
QTableWidgetItem* celula(const QString& texto, const QVariant& dado = {}) {
  auto* c = new QTableWidgetItem(texto);
  c->setData(Qt::UserRole, dado);
  return c;
}

}  // namespace

TF_ImpressaoEtiquetaInternaGRF::TF_ImpressaoEtiquetaInternaGRF(QWidget* parent) : TF_Global_Form(parent) {
  setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF"));
  setWindowTitle(tr("Selecionar Pacotes GRF"));
  btnConfirmar = Panel_ToolBar->adicionarBotao(QStringLiteral("btnConfirmar"), tr("&Arquivos"), tr("Envia .GRF para a Impressora"),
                                               QStyle::SP_DialogApplyButton);
  btnPorta = Panel_ToolBar->adicionarBotao(QStringLiteral("btnPorta"), tr("&Porta"), tr("Porta Impressora"), QStyle::SP_DriveNetIcon);
  B_Sair = Panel_ToolBar->adicionarBotao(QStringLiteral("B_Sair"), tr("&Sair"), QString(), QStyle::SP_DialogCloseButton);
  connect(btnConfirmar, &QToolButton::clicked, this, &TF_ImpressaoEtiquetaInternaGRF::btnConfirmarClick);
  connect(btnPorta, &QToolButton::clicked, this, &TF_ImpressaoEtiquetaInternaGRF::btnPortaClick);
  connect(B_Sair, &QToolButton::clicked, this, &QDialog::close);

  auto* corpo = new QVBoxLayout(Corpo);
  PageControl1 = new QTabWidget(Corpo);
  corpo->addWidget(PageControl1);
  auto* paginaPacotes = new QWidget(PageControl1);
  auto* colunaPacotes = new QVBoxLayout(paginaPacotes);
  DBGridPacotes = grade(paginaPacotes, {QString(), tr("Código Pacote"), tr("Descrição Pacote")});
  DBGridPacotes->setObjectName(QStringLiteral("DBGridPacotes"));
  colunaPacotes->addWidget(DBGridPacotes);
  auto* botoes = new QHBoxLayout();
  btnSelecionarTodos = new QPushButton(tr("Selecionar Todos"), paginaPacotes);
  btnDesmarcarTodos = new QPushButton(tr("Desmarcar Todos"), paginaPacotes);
  btnInverterSelecao = new QPushButton(tr("Inverter Seleção"), paginaPacotes);
  for (QPushButton* b : {btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao}) botoes->addWidget(b);
  botoes->addStretch();
  colunaPacotes->addLayout(botoes);
  connect(btnSelecionarTodos, &QPushButton::clicked, this, [this] { marcar(1); });
  connect(btnDesmarcarTodos, &QPushButton::clicked, this, [this] { marcar(0); });
  connect(btnInverterSelecao, &QPushButton::clicked, this, [this] { marcar(-1); });
  PageControl1->addTab(paginaPacotes, tr("Pacotes"));
  DBGridLayouts = grade(PageControl1, {tr("Código"), tr("Descrição")});
  DBGridLayouts->setObjectName(QStringLiteral("DBGridLayouts"));
  PageControl1->addTab(DBGridLayouts, tr("Layouts Utilizados"));
  resize(560, 420);
}

// Refilling on each show replaces earlier rows and ticks. The first ticks come from each package's
// selecionado flag, so ticks made before a close are not kept.
void TF_ImpressaoEtiquetaInternaGRF::showEvent(QShowEvent* e) {
  const QList<PacotesGrf::Pacote> pacotes = PacotesGrf::pacotes();
  DBGridPacotes->setRowCount(static_cast<int>(pacotes.size()));
  for (int k = 0; k < pacotes.size(); ++k) {
    // The id goes into column 0's user data because selecionados reads it from there, not from the
    // text in column 1.
    auto* marca = celula(QString(), pacotes[k].id);
    marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    marca->setCheckState(pacotes[k].selecionado ? Qt::Checked : Qt::Unchecked);
    DBGridPacotes->setItem(k, 0, marca);
    DBGridPacotes->setItem(k, 1, celula(QString::number(pacotes[k].id)));
    DBGridPacotes->setItem(k, 2, celula(pacotes[k].descricao));
  }
  const QList<PacotesGrf::Layout> layouts = PacotesGrf::layoutsUtilizados();
  DBGridLayouts->setRowCount(static_cast<int>(layouts.size()));
  for (int k = 0; k < layouts.size(); ++k) {
    DBGridLayouts->setItem(k, 0, celula(QString::number(layouts[k].id)));
    DBGridLayouts->setItem(k, 1, celula(layouts[k].descricao));
  }
  // With no packages there is nothing to send, so the Arquivos button stays disabled.
  btnConfirmar->setEnabled(!pacotes.isEmpty());
  PageControl1->setCurrentIndex(0);
  TF_Global_Form::showEvent(e);
}

// A negative modo inverts each tick; otherwise 1 ticks every row and any other value unticks it.
// For example, rows on and off become off and on with -1.
void TF_ImpressaoEtiquetaInternaGRF::marcar(int modo) {
  for (int k = 0; k < DBGridPacotes->rowCount(); ++k) {
    QTableWidgetItem* marca = DBGridPacotes->item(k, 0);
    const bool marcado = modo < 0 ? marca->checkState() != Qt::Checked : modo == 1;
    marca->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
  }
}

QList<qint64> TF_ImpressaoEtiquetaInternaGRF::selecionados() const {
  QList<qint64> ids;
  for (int k = 0; k < DBGridPacotes->rowCount(); ++k) {
    // Relies on every row having a column 0 item, which showEvent creates for each package.
    if (DBGridPacotes->item(k, 0)->checkState() == Qt::Checked) ids << DBGridPacotes->item(k, 0)->data(Qt::UserRole).toLongLong();
  }
  return ids;
}

void TF_ImpressaoEtiquetaInternaGRF::btnPortaClick() {
  TF_PortaImpressao porta(this);
  // btnConfirmarClick asks PacotesGrf for the port again on each click rather than keeping a copy
  // of one.
  porta.exec();
}

void TF_ImpressaoEtiquetaInternaGRF::btnConfirmarClick() {
  const auto porta = PacotesGrf::porta();
  // Without a port nothing is sent, and the operator gets an error.
  if (!porta) {
    Operador::atual().informar({tr("A porta de impressão não foi selecionada!"), Operador::Tipo::Erro});
    return;
  }
  // Ticked packages with no files give an empty list. So this check catches packages that are
  // ticked but empty, not only the case where nothing is ticked.
  const QList<PacotesGrf::Arquivo> arquivos = PacotesGrf::arquivos(selecionados());
  if (arquivos.isEmpty()) {
    Operador::atual().informar({tr("É Necessário selecionar ao menos um pacote com arquivo!"), Operador::Tipo::Aviso});
    return;
  }
  // The sending dialog keeps its own copies of the port and the file list.
  TF_ImpressaoEtiquetaInternaGRF_Enviar enviar(*porta, arquivos, this);
  enviar.exec();
}
