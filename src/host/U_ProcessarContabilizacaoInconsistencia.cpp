/*
 * Lists the server's accounting inconsistencies in a grid and prints them as a paged report. The
 * constructor fixes the header texts (company name, and today's server date as the period) and
 * prepares Q_Inconsistencia without opening it. The caller opens the query, and the model's reset
 * refreshes the total label. imprimirRelatorio draws on any paged device, so B_ImprimeClick and
 * salvarPdf differ only in the device they set up; it walks the query from the first row and opens
 * it if needed.
 */
#include "U_ProcessarContabilizacaoInconsistencia.h"

#include "U_TAVRO.h"
#include "db/Query.h"
#include "db/QueryModel.h"
#include "db/Sentencas.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Six fields in grid order. The report prints the first five as single-line texts and reads
// DESCRICAO_ERRO for its sixth column.
const QStringList kCampos = {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("DATA"), QStringLiteral("CHAVE"),
                             QStringLiteral("ESPECIE"), QStringLiteral("DOCUMENTO"), QStringLiteral("DESCRICAO")};
// Parallel to kCampos by index, so both lists must keep the same length and order.
const QStringList kTitulos = {QStringLiteral("Empresa"), QStringLiteral("Data"), QStringLiteral("Chave"),
                              QStringLiteral("Espécie"), QStringLiteral("Documento"), QStringLiteral("Descrição")};
}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
  setWindowTitle(tr("Inconsistências Contábeis"));
  resize(885, 560);
  // The current company is converted to a number; a code of zero or below prints as "<Todas>".
  // Building the window therefore needs the shared connection.
  sEmpresaContabil = tavro::NomeEmpresa(tavro::EmpresaAtual().toLongLong());
  const QString hoje = tavro::DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy"));
  // The period is the same server day twice, each formatted dd/MM/yyyy.
  sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;

  Q_Inconsistencia = new db::Query(this);
  Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
  Q_Inconsistencia->setSql(db::linhasSentenca(QStringLiteral("U_ProcessarContabilizacaoInconsistencia"),
                                              QStringLiteral("Q_Inconsistencia")));
  modelo_ = new db::QueryModel(Q_Inconsistencia, this);
  modelo_->setColunas(kCampos);
  for (int k = 0; k < kCampos.size(); ++k) modelo_->setTitulo(kCampos[k], kTitulos[k]);

  auto* barra = new QToolBar(this);
  B_Imprime = new QToolButton(barra);
  B_Imprime->setText(tr("&Imprime"));
  B_Imprime->setToolTip(tr("Imprimir o relatório"));
  barra->addWidget(B_Imprime);
  connect(B_Imprime, &QToolButton::clicked, this, &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);

  DBGrid1 = new QTableView(this);
  DBGrid1->setModel(modelo_);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  total_ = new QLabel(this);
  connect(modelo_, &QAbstractItemModel::modelReset, this,
          [this] { total_->setText(tr("Total: %1").arg(Q_Inconsistencia->active() ? Q_Inconsistencia->recordCount() : 0)); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(barra);
  layout->addWidget(DBGrid1);
  layout->addWidget(total_);
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
  // Straight to the printer, no preview.
  QPrinter impressora(QPrinterInfo::defaultPrinter());
  impressora.setPageSize(QPageSize(QPageSize::A4));
  impressora.setPageOrientation(QPageLayout::Portrait);
  imprimirRelatorio(impressora);
}

void TF_ProcessarContabilizacaoInconsistencia::salvarPdf(const QString& arquivo) {
  QPdfWriter pdf(arquivo);
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setPageOrientation(QPageLayout::Portrait);
  // At 150 dpi escala becomes 1.5625, so the column at 60 units starts 93 device pixels from the
  // margin.
  pdf.setResolution(150);
  imprimirRelatorio(pdf);
}

void TF_ProcessarContabilizacaoInconsistencia::imprimirRelatorio(QPagedPaintDevice& destino) {
  QPainter p(&destino);
  // The 40-unit margin is in device units and is not scaled, so it narrows as resolution rises.
  const QRect pagina = p.viewport().adjusted(40, 40, -40, -40);
  const double escala = destino.logicalDpiX() / 96.0;
  QFont fonte(QStringLiteral("DejaVu Sans"), 8);
  QFont titulo(QStringLiteral("DejaVu Sans"), 12, QFont::Bold);
  // Column starts are given at 96 dpi and multiplied by escala; x adds them to the left margin.
  const int colunas[] = {0, 60, 140, 240, 320, 420};  // at 96 dpi
  auto x = [&](int k) { return pagina.left() + static_cast<int>(colunas[k] * escala); };

  int y = 0;
  // Resets y to the page top. It runs for the first page and again after each page break.
  auto cabecalho = [&] {
    y = pagina.top();
    p.setFont(titulo);
    p.drawText(QRect(pagina.left(), y, pagina.width(), static_cast<int>(24 * escala)), Qt::AlignHCenter,
               QStringLiteral("Relação Inconsistências Contabilização"));
    y += static_cast<int>(30 * escala);
    p.setFont(fonte);
    p.drawText(pagina.left(), y, QStringLiteral("Empresa: ") + sEmpresaContabil);
    y += static_cast<int>(14 * escala);
    p.drawText(pagina.left(), y, QStringLiteral("Período: ") + sPeriodoContabil);
    y += static_cast<int>(20 * escala);
    for (int k = 0; k < kTitulos.size(); ++k) p.drawText(x(k), y, kTitulos[k]);
    y += static_cast<int>(6 * escala);
    p.drawLine(pagina.left(), y, pagina.right(), y);
    y += static_cast<int>(14 * escala);
  };
  cabecalho();
  // Works both on the grid's open query and on one that has not been opened yet.
  if (!Q_Inconsistencia->active()) Q_Inconsistencia->open();
  for (Q_Inconsistencia->first(); !Q_Inconsistencia->eof(); Q_Inconsistencia->next()) {
    // The box is as tall as the page so the measurement is not cut short. Its top sits 11 scaled
    // units above the baseline y used by the other columns.
    const QRect memo(x(5), y - static_cast<int>(11 * escala), pagina.right() - x(5), pagina.height());
    const QString descricao = Q_Inconsistencia->fieldByName(QStringLiteral("DESCRICAO_ERRO")).asString();
    const QRect ocupado = p.boundingRect(memo, Qt::TextWordWrap, descricao);
    // Only the description's height decides the break; the header is redrawn at the top of the new
    // page.
    if (y + ocupado.height() > pagina.bottom()) {
      destino.newPage();
      cabecalho();
    }
    // The first five fields use their display text at the shared baseline.
    for (int k = 0; k < 5; ++k) p.drawText(x(k), y, Q_Inconsistencia->fieldByName(kCampos[k]).displayText());
    // The whole description, growing as it needs.
    p.drawText(QRect(x(5), y - static_cast<int>(11 * escala), pagina.right() - x(5), ocupado.height()), Qt::TextWordWrap,
               descricao);
    // The row advances by at least 14 scaled units plus a 4-unit gap; at 96 dpi a 12-pixel
    // description advances max(12,14)+4 = 18.
    y += std::max(ocupado.height(), static_cast<int>(14 * escala)) + static_cast<int>(4 * escala);
  }
}
