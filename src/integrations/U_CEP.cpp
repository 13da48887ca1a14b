/*
 * A modal postal-code search dialog. The operator types address filters, and Localizar asks the
 * IKVXCep service given to the constructor for up to the chosen number of matches and fills the
 * grid. OK, reachable by button, double-click or Enter, passes the selected row's code to
 * Consulta, stores the result and accepts. Pesquisa shows the dialog and returns what the handlers
 * stored in resultado_: ConsultaCep::Cancelado unless a row was confirmed.
 */
#include "U_CEP.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The search fields take capitals only, as the postal service writes its addresses.
QLineEdit* campo(QWidget* pai, const char* nome) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  // textEdited fires only on user edits, not on setText, so the upper-casing does not call itself
  // again. The cursor is restored because setText moves it to the end.
  QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
    const int cursor = e->cursorPosition();
    e->setText(t.toUpper());
    e->setCursorPosition(cursor);
  });
  return e;
}

QToolButton* botao(QWidget* pai, const char* nome, const QString& texto, QStyle::StandardPixmap icone) {
  auto* b = new QToolButton(pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setText(texto);
  b->setIcon(pai->style()->standardIcon(icone));
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setAutoRaise(true);
  return b;
}

}  // namespace

TF_CEP::TF_CEP(QWidget* parent, IKVXCep servico) : QDialog(parent), consulta_(std::move(servico)) {
  setObjectName(QStringLiteral("F_CEP"));
  setWindowTitle(tr("Pesquisa CEP"));
  B_OK = botao(this, "B_OK", tr("&OK"), QStyle::SP_DialogOkButton);
  B_Cancela = botao(this, "B_Cancela", tr("&Cancela"), QStyle::SP_DialogCancelButton);
  B_Localiza = botao(this, "B_Localiza", tr("&Localizar"), QStyle::SP_FileDialogContentsView);
  connect(B_OK, &QToolButton::clicked, this, &TF_CEP::B_OKClick);
  connect(B_Cancela, &QToolButton::clicked, this, &TF_CEP::B_CancelaClick);
  connect(B_Localiza, &QToolButton::clicked, this, &TF_CEP::B_LocalizaClick);
  auto* barra = new QHBoxLayout;
  barra->addWidget(B_OK);
  barra->addWidget(B_Cancela);
  barra->addWidget(B_Localiza);
  barra->addStretch();

  edtMunic = campo(this, "edtMunic");
  edtUf = campo(this, "edtUf");
  // UF accepts at most two letters.
  edtUf->setMaxLength(2);
  edtEnd = campo(this, "edtEnd");
  edtBairro = campo(this, "edtBairro");
  spnLimite = new QSpinBox(this);
  spnLimite->setObjectName(QStringLiteral("spnLimite"));
  // The limit goes from 1 to 9999, starts at 30, and is passed as is to localizar.
  spnLimite->setRange(1, 9999);
  spnLimite->setValue(30);
  auto* limite = new QHBoxLayout;
  limite->addWidget(spnLimite);
  limite->addWidget(new QLabel(tr("Resultados"), this));
  limite->addStretch();
  auto* filtro = new QFormLayout;
  filtro->addRow(tr("Município"), edtMunic);
  filtro->addRow(tr("UF"), edtUf);
  filtro->addRow(tr("Endereço"), edtEnd);
  filtro->addRow(tr("Bairro"), edtBairro);
  filtro->addRow(tr("Limitar ao máximo"), limite);

  // The model has five columns. Column 0 holds the code that B_OKClick reads back.
  mdCep = new QStandardItemModel(0, 5, this);
  mdCep->setHorizontalHeaderLabels({tr("CEP"), tr("Endereco"), tr("Bairro"), tr("Municipio"), tr("UF")});
  DBGrid1 = new QTableView(this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->setModel(mdCep);
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid1->verticalHeader()->hide();
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  // A double-click confirms the row just as OK does.
  connect(DBGrid1, &QTableView::doubleClicked, this, &TF_CEP::B_OKClick);

  PopupMenu1 = new QMenu(this);
  QAction* localizar = PopupMenu1->addAction(tr("&Localizar"), this, &TF_CEP::B_LocalizaClick);
  localizar->setShortcut(Qt::Key_F3);
  QAction* ok = PopupMenu1->addAction(tr("OK"), this, &TF_CEP::B_OKClick);
  ok->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
  QAction* cancela = PopupMenu1->addAction(tr("Cancela"), this, &TF_CEP::B_CancelaClick);
  cancela->setShortcut(Qt::Key_Escape);
  // With window context and the actions added to the dialog, F3, Enter and Escape work anywhere in
  // it without the menu being open.
  for (QAction* a : PopupMenu1->actions()) a->setShortcutContext(Qt::WindowShortcut);
  addActions(PopupMenu1->actions());
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

  auto* l = new QVBoxLayout(this);
  l->addLayout(barra);
  l->addLayout(filtro);
  l->addWidget(DBGrid1, 1);
  resize(640, 420);
}

int TF_CEP::Pesquisa() {
  // The result is reset before exec, so closing the window or pressing Escape returns Cancelado.
  resultado_ = ConsultaCep::Cancelado;
  exec();
  return resultado_;
}

void TF_CEP::B_LocalizaClick() {
  const QList<CepStruct> achados =
      consulta_.localizar(edtEnd->text(), edtBairro->text(), edtMunic->text(), edtUf->text(), spnLimite->value());
  // Earlier results are cleared. A search with no matches leaves the grid empty and nothing
  // selected.
  mdCep->removeRows(0, mdCep->rowCount());
  for (const CepStruct& c : achados) {
    QList<QStandardItem*> linha;
    for (const QString& v : {c.cep, c.endereco, c.bairro, c.nome_munic, c.uf}) linha << new QStandardItem(v);
    mdCep->appendRow(linha);
  }
  DBGrid1->setFocus();
  // The first row is selected so that Enter confirms it at once.
  if (mdCep->rowCount() > 0) DBGrid1->selectRow(0);
}

void TF_CEP::B_OKClick() {
  const QModelIndex atual = DBGrid1->currentIndex();
  // With no current row, OK does nothing and the dialog stays open.
  if (!atual.isValid()) return;
  resultado_ = Consulta(mdCep->item(atual.row(), 0)->text());
  accept();
}

void TF_CEP::B_CancelaClick() {
  // The result is set again, since an earlier action may have changed it.
  resultado_ = ConsultaCep::Cancelado;
  reject();
}
