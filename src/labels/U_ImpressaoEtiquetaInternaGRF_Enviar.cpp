/*
 * Sends graphics files to the printer port one at a time and logs one line for each. The grid
 * mirrors arquivos_: mostrar rebuilds every row from it, and ticking a check cell writes back into
 * the matching entry's selecionado flag. Sending walks the ticked entries and counts those that
 * PacotesGrf::enviar reports as failed. It then ends with a summary message.
 */
#include "U_ImpressaoEtiquetaInternaGRF_Enviar.h"

#include "Operador.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

TF_ImpressaoEtiquetaInternaGRF_Enviar::TF_ImpressaoEtiquetaInternaGRF_Enviar(const QString& porta, const QList<PacotesGrf::Arquivo>& arquivos,
                                                                             QWidget* parent)
    : TF_Global_Form(parent), porta_(porta), arquivos_(arquivos) {
  setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF_Enviar"));
  setWindowTitle(tr("Selecionar Arquivos"));
  btnConfirmar = Panel_ToolBar->adicionarBotao(QStringLiteral("btnConfirmar"), tr("&Enviar"), tr("Envia .GRF para a Impressora"),
                                               QStyle::SP_DialogApplyButton);
  B_Sair = Panel_ToolBar->adicionarBotao(QStringLiteral("B_Sair"), tr("&Sair"), QString(), QStyle::SP_DialogCloseButton);
  connect(btnConfirmar, &QToolButton::clicked, this, &TF_ImpressaoEtiquetaInternaGRF_Enviar::btnConfirmarClick);
  connect(B_Sair, &QToolButton::clicked, this, &QDialog::close);
  auto* corpo = new QVBoxLayout(Corpo);
  DBGrid1 = new QTableWidget(0, 5, Corpo);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->setHorizontalHeaderLabels({QString(), tr("Arquivo GRF"), tr("ID"), tr("Pacote"), tr("Status")});
  DBGrid1->verticalHeader()->hide();
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  corpo->addWidget(DBGrid1, 3);
  Memo1 = new QPlainTextEdit(Corpo);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  corpo->addWidget(Memo1, 2);
  mostrar();
  // Connected after the first mostrar. The row number is used as the index into arquivos_, which
  // holds because mostrar builds one row per entry, in order.
  connect(DBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (item->column() == 0) arquivos_[item->row()].selecionado = item->checkState() == Qt::Checked;
  });
  resize(640, 460);
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::mostrar() {
  // Blocks the grid's signals so that rebuilding the rows does not run the itemChanged handler and
  // rewrite the flags being shown.
  const QSignalBlocker calado(DBGrid1);
  DBGrid1->setRowCount(static_cast<int>(arquivos_.size()));
  for (int k = 0; k < arquivos_.size(); ++k) {
    const PacotesGrf::Arquivo& a = arquivos_[k];
    auto* marca = new QTableWidgetItem();
    marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    marca->setCheckState(a.selecionado ? Qt::Checked : Qt::Unchecked);
    DBGrid1->setItem(k, 0, marca);
    DBGrid1->setItem(k, 1, new QTableWidgetItem(a.nome));
    DBGrid1->setItem(k, 2, new QTableWidgetItem(QString::number(a.id)));
    DBGrid1->setItem(k, 3, new QTableWidgetItem(a.pacote));
    DBGrid1->setItem(k, 4, new QTableWidgetItem(a.status));
  }
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::btnConfirmarClick() {
  Memo1->clear();
  // Nothing is sent when no entry is ticked; the log has already been cleared.
  if (std::none_of(arquivos_.cbegin(), arquivos_.cend(), [](const PacotesGrf::Arquivo& a) { return a.selecionado; })) {
    Operador::atual().informar({tr("É Necessário selecionar ao menos um arquivo!"), Operador::Tipo::Aviso});
    return;
  }
  int falhas = 0;
  for (PacotesGrf::Arquivo& a : arquivos_) {
    if (!a.selecionado) continue;
    QString linha;
    // Each ticked file is tried even after an earlier failure. linha holds what enviar produced
    // for that file and is logged either way.
    if (!PacotesGrf::enviar(a, porta_, linha)) ++falhas;
    Memo1->appendPlainText(linha);
    // Rebuilt after each file so the grid shows whatever fields, such as the status, the send left
    // in the entries.
    mostrar();
  }
  DBGrid1->setCurrentCell(0, 0);
  // A single failure is enough to turn the summary into the warning.
  if (falhas > 0) {
    Operador::atual().informar({tr("Procedimento de Envio concluído com falhas, verifique e tente novamente!"), Operador::Tipo::Aviso});
  } else {
    Operador::atual().informar({tr("Procedimento de Envio concluído!"), Operador::Tipo::Informacao});
  }
}
