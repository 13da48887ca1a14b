/*
 * Shows one product's stock in one warehouse at a base date in a read-only grid, with bold totals
 * of boxes and kilograms in a footer row. The constructor only builds the query, grid and footer
 * and binds nothing. The query first opens on the first showEvent, through abrir, which binds the
 * three parameters given at construction, reopens the query, fits the column widths and recomputes
 * the sums. abrir is public, so a caller can run it again to refresh the grid and the totals
 * together.
 */
#include "U_ConsultaEstoqueFisico.h"

#include "db/Formato.h"
#include "db/Query.h"
#include "db/Sentencas.h"
#include "forms/Grade.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shared by the grid columns and the footer, so each total is formatted like the cells it sums.
const QString kFormatoPeso = QStringLiteral("##,###,##0.000");
const QString kFormatoCaixas = QStringLiteral("#####");

}  // namespace

TF_ConsultaEstoqueFisico::TF_ConsultaEstoqueFisico(const QDateTime& data, const QVariant& almoxarifado, const QVariant& produto,
                                                   QWidget* parent)
    : TF_Consult_Form5(parent), data_(data), almoxarifado_(almoxarifado), produto_(produto) {
  setObjectName(QStringLiteral("F_ConsultaEstoqueFisico"));
  setWindowTitle(tr("Consulta Estoque Físico"));
  resize(760, 420);
  Q_Consulta = new db::Query(this);
  // The SQL text is fetched from the statement list by form name and component name.
  Q_Consulta->setSql(db::linhasSentenca(QStringLiteral("U_ConsultaEstoqueFisico"), QStringLiteral("Q_Consulta")));

  DBGrid1 = new Grade(Corpo);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->setQuery(Q_Consulta);
  const QList<QPair<QString, QString>> colunas = {
      {QStringLiteral("DESCRICAO_CAMARA"), tr("Câmara")},       {QStringLiteral("DESCRICAO_ENDERECO"), tr("Endereço")},
      {QStringLiteral("DATA_PRODUCAO"), tr("Data Produção")},   {QStringLiteral("CODIGO_INSPECAO"), tr("SIF")},
      {QStringLiteral("QTDE_CX"), tr("Qtde Cx")},              {QStringLiteral("QTDE_KG"), tr("Qtde Kg")},
  };
  QStringList campos;
  for (const auto& [campo, titulo] : colunas) {
    campos << campo;
    DBGrid1->setTitulo(campo, titulo);
  }
  DBGrid1->setColunas(campos);
  DBGrid1->setFormato(QStringLiteral("DATA_PRODUCAO"), QStringLiteral("dd/mm/yyyy"));
  DBGrid1->setFormato(QStringLiteral("QTDE_CX"), kFormatoCaixas);
  DBGrid1->setFormato(QStringLiteral("QTDE_KG"), kFormatoPeso);
  ordenarPorTitulo(DBGrid1);

  // The banded grid's footer: the two sums under their columns.
  auto* rodape = new QWidget(Corpo);
  auto* lr = new QHBoxLayout(rodape);
  lr->setContentsMargins(0, 0, 0, 0);
  // The stretch comes first, so both totals sit at the right edge, under the last two columns.
  lr->addStretch();
  lblTotalCaixas = new QLabel(rodape);
  lblTotalCaixas->setObjectName(QStringLiteral("lblTotalCaixas"));
  lblTotalPeso = new QLabel(rodape);
  lblTotalPeso->setObjectName(QStringLiteral("lblTotalPeso"));
  for (QLabel* l : {lblTotalCaixas, lblTotalPeso}) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    // Wide enough for the largest figure the weight format yields, such as 12,345,678.000.
    l->setMinimumWidth(110);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lr->addWidget(l);
  }
  auto* layout = new QVBoxLayout(Corpo);
  layout->addWidget(DBGrid1, 1);
  layout->addWidget(rodape);

  // Localizar only takes the focus off the field being typed so its exit runs.
  connect(B_Localiza, &QToolButton::clicked, this, [this] {
    if (QWidget* w = focusWidget()) w->clearFocus();
  });
  // The base form's detail and print buttons are hidden because this query offers neither.
  b_detalhe->hide();
  b_imprime->hide();
}

void TF_ConsultaEstoqueFisico::showEvent(QShowEvent* e) {
  TF_Consult_Form5::showEvent(e);
  // showEvent also runs each time the window is shown again, so the flag makes the query open only
  // once.
  if (aberta_) return;
  aberta_ = true;
  abrir();
}

void TF_ConsultaEstoqueFisico::abrir() {
  // Closing first makes the new parameter values take effect when abrir is called on a query that
  // is already open.
  Q_Consulta->close();
  Q_Consulta->paramByName(QStringLiteral("DATA_BASE")).setAsDateTime(data_);
  Q_Consulta->paramByName(QStringLiteral("ALMOXARIFADO")).setValue(almoxarifado_);
  Q_Consulta->paramByName(QStringLiteral("PRODUTO")).setValue(produto_);
  Q_Consulta->open();
  DBGrid1->ajustarLarguras();
  somar();
}

void TF_ConsultaEstoqueFisico::somar() {
  double caixas = 0, peso = 0;
  // The column positions are looked up once, and each row is then read by index.
  const int cx = Q_Consulta->fieldByName(QStringLiteral("QTDE_CX")).index();
  const int kg = Q_Consulta->fieldByName(QStringLiteral("QTDE_KG")).index();
  // Every row is summed, and a null cell counts as 0. Two rows of 10 boxes, 120.5 kg and 5 boxes,
  // 60.25 kg give the footer 15 and 180.750.
  for (int linha = 0; linha < Q_Consulta->recordCount(); ++linha) {
    caixas += Q_Consulta->valor(linha, cx).toDouble();
    peso += Q_Consulta->valor(linha, kg).toDouble();
  }
  lblTotalCaixas->setText(db::formato::numero(caixas, kFormatoCaixas));
  lblTotalPeso->setText(db::formato::numero(peso, kFormatoPeso));
}
