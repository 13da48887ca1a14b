/*
 * Turns a grid's current contents into a paged A4 listing. CriaRelatorio takes the visible
 * columns' titles, widths and alignments and every row's display text. The printed columns and the
 * orientation are worked out again from those widths by DistribuicaoColunas each time they are
 * asked for, so prepararPagina and imprimir agree while the columns stay as taken. imprimir draws
 * each page in points: the header with title and logo, the column titles, as many detail rows as
 * fit, and the footer.
 */
#include "U_Listagem.h"

#include "DistribuicaoColunas.h"
#include "Grade.h"

#include <QDateTime>
#include <QHeaderView>
#include <QPainter>
#include <QPrinter>

namespace {

// A function-local static shared by every TF_Listagem, so the source set once serves all listings.
std::function<QImage()>& fonteLogotipo() {
  static std::function<QImage()> f;
  return f;
}

// A4 with 1 cm margins, in points.
constexpr double kMargem = 28.35;
const QPageSize kPagina(QPageSize::A4);

// Landscape takes the page height as the width; both subtract the two side margins.
double larguraUtil(QPageLayout::Orientation o) {
  const QSizeF s = kPagina.size(QPageSize::Point);
  return (o == QPageLayout::Portrait ? s.width() : s.height()) - 2 * kMargem;
}

// Vertical bands in points; the header's 46 holds the 36-point title box and the line at 40.
constexpr double kAlturaCabecalho = 46;
constexpr double kAlturaTitulos = 16;
constexpr double kAlturaLinha = 12;
constexpr double kAlturaRodape = 18;

}  // namespace

void TF_Listagem::definirFonteLogotipo(std::function<QImage()> fonte) { fonteLogotipo() = std::move(fonte); }

void TF_Listagem::CriaRelatorio(const Grade* grade) {
  // Cleared first, so a second call replaces the earlier contents.
  colunas_.clear();
  linhas_.clear();
  const QAbstractItemModel* m = grade->model();
  if (!m) return;
  const QList<int> visiveis = grade->colunasVisiveis();
  for (int c : visiveis) {
    Coluna col;
    col.titulo = m->headerData(c, Qt::Horizontal).toString();
    // 0.75 is 72/96; example: 100 px becomes 75 points.
    col.largura = grade->columnWidth(c) * 0.75;  // screen pixels (96 dpi) to points
    // Alignment is read from row 0 alone; with no rows the value is invalid and AlignLeft is used.
    // Vertical bits are dropped.
    const QVariant a = m->data(m->index(0, c), Qt::TextAlignmentRole);
    col.alinhamento = a.isValid() ? Qt::Alignment(a.toInt()) & Qt::AlignHorizontal_Mask : Qt::AlignLeft;
    colunas_ << col;
  }
  for (int r = 0; r < m->rowCount(); ++r) {
    QStringList linha;
    for (int c : visiveis) linha << m->data(m->index(r, c), Qt::DisplayRole).toString();
    linhas_ << linha;
  }
}

namespace {
// incluidas indexes colunas_; inicio holds each printed column's x position.
DistribuicaoColunas distribuir(const QList<TF_Listagem::Coluna>& colunas) {
  QList<double> larguras;
  for (const auto& c : colunas) larguras << c.largura;
  return DistribuicaoColunas::calcular(larguras, larguraUtil(QPageLayout::Portrait), larguraUtil(QPageLayout::Landscape));
}
}  // namespace

QList<int> TF_Listagem::colunasImpressas() const { return distribuir(colunas_).incluidas; }

bool TF_Listagem::paisagem() const { return distribuir(colunas_).paisagem; }

void TF_Listagem::prepararPagina(QPrinter& impressora) {
  impressora.setPageLayout(QPageLayout(kPagina, paisagem() ? QPageLayout::Landscape : QPageLayout::Portrait,
                                       QMarginsF(kMargem, kMargem, kMargem, kMargem), QPageLayout::Point));
}

void TF_Listagem::carregarLogotipo() {
  // The flag is set before the call, so a throwing source is not tried again; the image stays null
  // and the header skips it.
  if (logotipoLido_) return;
  logotipoLido_ = true;
  try {
    if (fonteLogotipo()) logotipo_ = fonteLogotipo()();
  } catch (...) {
    logotipo_ = QImage();
  }
}

void TF_Listagem::imprimir(QPrinter& impressora) {
  carregarLogotipo();
  const DistribuicaoColunas d = distribuir(colunas_);
  QPainter p(&impressora);
  // Draw in points, whatever the device's resolution.
  const double escala = impressora.resolution() / 72.0;
  p.scale(escala, escala);
  const QRectF area(QPointF(0, 0), impressora.pageLayout().paintRect(QPageLayout::Point).size());

  // Sizes in the painter's units (points): a point size would be scaled twice.
  QFont normal(QStringLiteral("DejaVu Sans"));
  // With the scale, 8 units print as 8 points.
  normal.setPixelSize(8);
  QFont negrito = normal;
  negrito.setBold(true);
  QFont titulo = negrito;
  titulo.setPixelSize(14);

  const QString emissao = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  // Example: a detail height of 705 points holds 58 rows, and 130 rows then take 3 pages.
  const double alturaDetalhe = area.height() - kAlturaCabecalho - kAlturaTitulos - kAlturaRodape;
  const int porPagina = std::max(1, static_cast<int>(alturaDetalhe / kAlturaLinha));
  // An empty listing still prints one page with header, titles and footer.
  const int paginas = std::max<int>(1, (static_cast<int>(linhas_.size()) + porPagina - 1) / porPagina);

  // k is a position in d.incluidas; cells keep 2 points of padding each side and long text is cut
  // with an ellipsis.
  auto celula = [&](int k, double y, const QString& texto, bool cabecalho) {
    const Coluna& c = colunas_[d.incluidas[k]];
    const QRectF r(d.inicio[k] + 2, y, c.largura - 4, cabecalho ? kAlturaTitulos : kAlturaLinha);
    p.drawText(r, int(c.alinhamento | Qt::AlignVCenter), p.fontMetrics().elidedText(texto, Qt::ElideRight, int(r.width())));
  };

  for (int pagina = 0; pagina < paginas; ++pagina) {
    if (pagina > 0) impressora.newPage();
    // Page header: title, logo, line.
    p.setFont(titulo);
    // 90 points are left at the right for the logo, scaled to fit 80 by 36.
    p.drawText(QRectF(0, 0, area.width() - 90, 36), Qt::AlignLeft | Qt::AlignVCenter, titulo_);
    if (!logotipo_.isNull()) {
      const QSizeF s = QSizeF(logotipo_.size()).scaled(80, 36, Qt::KeepAspectRatio);
      p.drawImage(QRectF(area.width() - s.width(), 0, s.width(), s.height()), logotipo_);
    }
    p.drawLine(QPointF(0, 40), QPointF(area.width(), 40));
    // Column titles.
    p.setFont(negrito);
    double y = kAlturaCabecalho;
    for (int k = 0; k < d.incluidas.size(); ++k) celula(k, y, colunas_[d.incluidas[k]].titulo, true);
    y += kAlturaTitulos;
    // Detail rows.
    p.setFont(normal);
    const int fim = std::min<int>(static_cast<int>(linhas_.size()), (pagina + 1) * porPagina);
    for (int r = pagina * porPagina; r < fim; ++r) {
      // value() yields an empty text for a missing index.
      for (int k = 0; k < d.incluidas.size(); ++k) celula(k, y, linhas_[r].value(d.incluidas[k]), false);
      y += kAlturaLinha;
    }
    // Footer.
    const double yRodape = area.height() - kAlturaRodape;
    p.drawLine(QPointF(0, yRodape), QPointF(area.width(), yRodape));
    const QRectF rodape(0, yRodape + 2, area.width(), kAlturaRodape - 2);
    p.drawText(rodape, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(" TAVRO - Sistemas Corporativos"));
    p.drawText(rodape, Qt::AlignHCenter | Qt::AlignVCenter, tr("Emissão:") + u' ' + emissao);
    p.drawText(rodape, Qt::AlignRight | Qt::AlignVCenter, tr("Página:") + u' ' + QString::number(pagina + 1));
  }
}
