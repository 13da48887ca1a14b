/*
 * Draws the loading sheet onto a QPrinter in points. imprimir builds one Folha over the printer
 * and, for each manifest in the data's order, runs romaneio, which starts a page and draws the
 * transport box, the item lines with their criteria and observations, and the product summary.
 * Folha holds the shared cursor y, the page count, and the manifest number and user that its page
 * header and footer print. Every band first asks reservar for its height, so a band that would
 * reach the footer moves to a new page. While the item table is drawn, the titulosColunas callback
 * repeats the column titles under each new page header; it is cleared before and after so that
 * other sections never get them.
 */
#include "RelatorioExpedicao.h"

#include "db/Formato.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <functional>

namespace {

using Dados = DadosRelatorioExpedicao;

// Positions and sizes in points (1/72 inch) inside the margins of an A4 page.
const double kAlturaRodape = 34;
// The page header's height: cabecalho draws its rule 6 points above this and leaves y here, so the
// first band of a page starts at 58.
const double kAlturaCabecalho = 58;
// One text row; most reservations are whole multiples of it.
const double kLinha = 10;
const QColor kListra(232, 232, 232);
const QColor kTitulos(210, 218, 232);

// The item columns: loading order, customer, trade name, product, description, quantity,
// order, weight.
struct Coluna {
  double x, largura;
};
// Offsets from the left margin in points. Each column starts where the previous one ends, except
// for a 4-point gap between cQtde (ending at 452) and cPedido. cPeso ends at 559, about the width
// that A4 (595 points) leaves inside two 6.35 mm (18-point) margins.
const Coluna cCarreg{0, 52}, cCliente{52, 38}, cFantasia{90, 112}, cProduto{202, 38}, cDescricao{240, 170}, cQtde{410, 42},
    cPedido{456, 48}, cPeso{504, 55};

QFont fonte(int tamanho, bool negrito = false) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(tamanho);  // the painter draws in points: a pixel here is a point on paper
  f.setBold(negrito);
  return f;
}

// An invalid or null value prints as an empty cell rather than zero; otherwise db::formato::numero
// formats it, with the given pattern when there is one.
QString numero(const QVariant& v, const QString& formato = {}) {
  if (!v.isValid() || v.isNull()) return {};
  return formato.isEmpty() ? db::formato::numero(v.toDouble()) : db::formato::numero(v.toDouble(), formato);
}

// An invalid date prints as an empty cell.
QString data(const QDateTime& d, const QString& formato = QStringLiteral("dd/MM/yyyy")) { return d.isValid() ? d.toString(formato) : QString(); }

}  // namespace

// The sheet being drawn: where the next band goes, page breaks with the page header and
// footer, and the column titles that a page break repeats.
class RelatorioExpedicao::Folha {
 public:
  // Scales the painter by dpi/72 so that all coordinates below are points; at 600 dpi one point is
  // 8.33 device pixels. largura and altura come from the printer's current layout in points, and
  // impresso_ fixes one print time that every footer shows.
  Folha(QPrinter& impressora, const Dados& dados) : impressora_(impressora), dados_(dados), g(&impressora) {
    const double escala = impressora.resolution() / 72.0;
    g.scale(escala, escala);
    const QRectF area = impressora.pageLayout().paintRect(QPageLayout::Point);
    largura = area.width();
    altura = area.height();
    impresso_ = QDateTime::currentDateTime();
  }

  // A band of height h: a new page first when it does not fit above the footer.
  void reservar(double h) {
    // The first call always breaks, since pagina_ starts at 0. After that a band fits when its
    // bottom stays above the footer. With altura about 806, a 10-point band fits at y 760 (770 ≤
    // 772) but not at y 765.
    if (pagina_ > 0 && y + h <= altura - kAlturaRodape) return;
    novaPagina();
  }
  void novaPagina() {
    // The page being left gets its footer before newPage. No footer or newPage happens before the
    // first page, which the printer starts by itself.
    if (pagina_ > 0) {
      rodape();
      impressora_.newPage();
    }
    ++pagina_;
    y = 0;
    cabecalho();
    // The callback draws at the new page's y and moves y below the titles.
    if (titulosColunas) titulosColunas();
  }
  void terminar() {
    // With no manifests no page was started and nothing is drawn.
    if (pagina_ > 0) rodape();
  }

  void texto(double x, double yTexto, double w, double h, const QString& t, const QFont& f, int alinhamento = Qt::AlignLeft) {
    g.setFont(f);
    // Text that is too wide is cut with an ellipsis at the right, so cells never wrap or spill
    // into the next column.
    const QString cabe = QFontMetricsF(f).elidedText(t, Qt::ElideRight, w);
    g.drawText(QRectF(x, yTexto, w, h), alinhamento | Qt::AlignVCenter, cabe);
  }
  // A text that grows downwards; returns its height.
  double memo(double x, double yTexto, double w, const QString& t, const QFont& f) {
    g.setFont(f);
    // The 10000-point-tall box lets only wrapping at width w decide the height.
    const QRectF r = g.boundingRect(QRectF(x, yTexto, w, 10000), Qt::TextWordWrap, t);
    g.drawText(QRectF(x, yTexto, w, r.height()), Qt::TextWordWrap, t);
    // Never less than kLinha - 1, so an empty text still takes one row.
    return std::max(r.height(), kLinha - 1);
  }
  static double alturaMemo(double w, const QString& t, const QFont& f) {
    // Measures without drawing, so a band can be reserved before anything in it is drawn.
    return QFontMetricsF(f).boundingRect(QRectF(0, 0, w, 10000), Qt::TextWordWrap, t).height();
  }
  void rotuloValor(double x, double yTexto, double w, const QString& rotulo, const QString& valor) {
    const QFont r = fonte(7, true);
    // The bold label cell is its text's width plus 3 points; the value gets the rest of w.
    const double lr = QFontMetricsF(r).horizontalAdvance(rotulo) + 3;
    texto(x, yTexto, lr, kLinha, rotulo, r);
    texto(x + lr, yTexto, w - lr, kLinha, valor, fonte(7));
  }

  double largura = 0;
  double altura = 0;
  double y = 0;
  // Set per manifest by RelatorioExpedicao::romaneio and read by the header (romaneio) and the
  // footer (usuario).
  qint64 romaneio = 0;
  QString usuario;
  std::function<void()> titulosColunas;

 private:
  void cabecalho() {
    const QImage& logo = dados_.logotipo();
    double xTitulo = 0;
    // A logo is scaled to fit 80 by 40 points, keeping its aspect ratio, and the title then starts
    // 90 points in; without a logo the title starts at 0.
    if (!logo.isNull()) {
      const QSizeF tamanho = QSizeF(logo.size()).scaled(QSizeF(80, 40), Qt::KeepAspectRatio);
      g.drawImage(QRectF(QPointF(0, 0), tamanho), logo);
      xTitulo = 90;
    }
    texto(xTitulo, 0, largura - xTitulo, 16, tr("Expedição - Romaneio: ") + QString::number(romaneio), fonte(12, true));
    texto(xTitulo, 17, largura - xTitulo, kLinha, dados_.empresa(), fonte(8));
    rotuloValor(xTitulo, 28, largura - xTitulo, tr("Família:"), dados_.rotuloFamilia());
    rotuloValor(xTitulo, 38, largura - xTitulo, tr("Grupo:"), dados_.rotuloGrupo());
    g.setPen(QPen(Qt::black, 0.8));
    g.drawLine(QPointF(0, kAlturaCabecalho - 6), QPointF(largura, kAlturaCabecalho - 6));
    y = kAlturaCabecalho;
  }

  void rodape() {
    // The footer's rule sits 30 points above the bottom, with its two text rows 2 and 16 points
    // below that rule.
    const double topo = altura - kAlturaRodape + 4;
    g.setPen(QPen(Qt::black, 0.5));
    g.drawLine(QPointF(0, topo), QPointF(largura, topo));
    texto(0, topo + 2, 150, kLinha, QStringLiteral("CORVINEL Software"), fonte(7, true));
    texto(largura / 2 - 60, topo + 2, 120, kLinha, impresso_.toString(QStringLiteral("dd/MM/yyyy HH:mm")), fonte(7), Qt::AlignHCenter);
    texto(largura - 100, topo + 2, 100, kLinha, tr("Página ") + QString::number(pagina_), fonte(7), Qt::AlignRight);
    texto(0, topo + 16, 150, kLinha, usuario, fonte(7));
    texto(170, topo + 16, 220, kLinha, tr("Motorista:") + QStringLiteral(" ________________________________"), fonte(7));
    texto(400, topo + 16, largura - 400, kLinha, tr("Placa Veículo") + QStringLiteral(" ________________"), fonte(7));
  }

  QPrinter& impressora_;
  const Dados& dados_;
  int pagina_ = 0;
  QDateTime impresso_;

 public:
  // Public so that the report's methods can draw frames, rules and fills directly.
  QPainter g;
};

RelatorioExpedicao::RelatorioExpedicao(const DadosRelatorioExpedicao& dados) : dados_(dados) {}

QString RelatorioExpedicao::titulo() const { return tr("Relatório Expedição"); }

void RelatorioExpedicao::prepararPagina(QPrinter& impressora) {
  // A4 portrait with 6.35 mm on every side; the column offsets above assume the roughly 559-point
  // width this leaves.
  impressora.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(6.35, 6.35, 6.35, 6.35),
                                       QPageLayout::Millimeter));
}

void RelatorioExpedicao::imprimir(QPrinter& impressora) {
  Folha f(impressora, dados_);
  for (const Dados::Romaneio& r : dados_.romaneios()) romaneio(f, r);
  f.terminar();
}

void RelatorioExpedicao::romaneio(Folha& f, const Dados::Romaneio& r) const {
  // These are set before novaPagina so that the page it opens shows this manifest in its header
  // and no titles from the previous item table.
  f.titulosColunas = nullptr;
  f.romaneio = r.numero;
  f.usuario = r.usuario;
  f.novaPagina();  // every manifest starts a page
  cabecalhoRomaneio(f, r);
  itens(f, r);
  resumo(f, r);
}

void RelatorioExpedicao::cabecalhoRomaneio(Folha& f, const Dados::Romaneio& r) const {
  // No reservar here: romaneio calls this right after a new page. Five rows of label and value,
  // each kLinha + 1 apart, go inside a rounded frame 3 + 4 × 11 + 13 = 60 points tall, and the
  // next band starts 6 points below it.
  const double topo = f.y;
  const double w = f.largura;
  double y = topo + 3;
  f.rotuloValor(4, y, 110, tr("Romaneio:"), QString::number(r.numero));
  f.rotuloValor(118, y, 110, tr("Data:"), data(r.dataSaida));
  f.rotuloValor(232, y, 80, tr("Pedidos:"), QString::number(r.pedidos));
  f.rotuloValor(316, y, 110, tr("Placa:"), r.placa);
  f.rotuloValor(430, y, w - 434, tr("Hora Saída:"), data(r.dataHoraSaida, QStringLiteral("H:mm:ss")));
  y += kLinha + 1;
  f.rotuloValor(4, y, 300, tr("Agente:"), r.agente);
  f.rotuloValor(316, y, 50, tr("UF:"), r.ufAgente);
  f.rotuloValor(370, y, w - 374, tr("Cidade:"), r.cidadeAgente);
  y += kLinha + 1;
  f.rotuloValor(4, y, 180, tr("Entregador 1:"), r.entregador1);
  f.rotuloValor(188, y, 180, tr("Entregador 2:"), r.entregador2);
  f.rotuloValor(372, y, w - 376, tr("Motorista:"), r.motorista);
  y += kLinha + 1;
  f.rotuloValor(4, y, w - 8, tr("Transportadora:"), r.transportadora);
  y += kLinha + 1;
  f.rotuloValor(4, y, w - 8, tr("Observação:"), r.observacoes);
  y += kLinha + 3;
  f.g.setPen(QPen(Qt::black, 0.6));
  f.g.setBrush(Qt::NoBrush);
  f.g.drawRoundedRect(QRectF(0, topo, w, y - topo), 3, 3);
  f.y = y + 6;
}

void RelatorioExpedicao::itens(Folha& f, const Dados::Romaneio& r) const {
  // Reserved before the callback is installed, so a break here does not draw the titles twice: the
  // new page gets none, and the call just below draws them once.
  f.reservar(3 * kLinha);
  // Captures the sheet by reference and draws at whatever y the sheet has when called, then
  // advances 13 points.
  f.titulosColunas = [&f] {
    f.g.fillRect(QRectF(0, f.y, f.largura, kLinha + 1), kTitulos);
    const QFont t = fonte(7, true);
    f.texto(cCarreg.x + 2, f.y, cCarreg.largura, kLinha, tr("Carreg."), t);
    f.texto(cCliente.x, f.y, cCliente.largura, kLinha, tr("Cliente"), t);
    f.texto(cFantasia.x, f.y, cFantasia.largura, kLinha, tr("Nome Fantasia"), t);
    f.texto(cProduto.x, f.y, cProduto.largura, kLinha, tr("Produto"), t);
    f.texto(cDescricao.x, f.y, cDescricao.largura, kLinha, tr("Descrição"), t);
    f.texto(cQtde.x, f.y, cQtde.largura, kLinha, tr("Qtde"), t, Qt::AlignRight);
    f.texto(cPedido.x + 4, f.y, cPedido.largura, kLinha, tr("Pedido"), t);
    f.texto(cPeso.x, f.y, cPeso.largura - 2, kLinha, tr("Peso"), t, Qt::AlignRight);
    f.y += kLinha + 3;
  };
  f.titulosColunas();

  // The loading-order columns print once per loading order; the stripe restarts on each
  // order's first line.
  std::optional<QVariant> carregamento;
  // Starting at 0 means a first line with order number 0 gets no order header.
  qint64 pedidoAnterior = 0;
  bool listra = false;
  const QFont normal = fonte(7);
  for (qsizetype k = 0; k < r.linhas.size(); ++k) {
    const Dados::Linha& l = r.linhas[k];
    // A new order number draws a gray rule with the number in bold across the order and weight
    // columns, and clears the stripe so that the order's first item is striped. For orders 10, 10,
    // 11 the lines are striped, plain, then a header, then striped.
    if (l.numeroPedido != pedidoAnterior) {
      // Two rows: the order header plus its first item, so the header is never left alone at a
      // page bottom.
      f.reservar(2 * kLinha);
      f.g.setPen(QPen(Qt::gray, 0.4));
      f.g.drawLine(QPointF(0, f.y), QPointF(f.largura, f.y));
      f.g.setPen(Qt::black);
      f.texto(cPedido.x + 4, f.y + 1, cPeso.x + cPeso.largura - cPedido.x, kLinha, QString::number(l.numeroPedido), fonte(7, true));
      f.y += kLinha + 1;
      listra = false;
    }
    pedidoAnterior = l.numeroPedido;
    listra = !listra;

    // A description that wraps makes the row as tall as its lines plus 1. The one-line cells stay
    // centred in the row's first kLinha.
    const double h = std::max(kLinha, Folha::alturaMemo(cDescricao.largura - 2, l.descricao, normal) + 1);
    f.reservar(h);
    if (listra) f.g.fillRect(QRectF(0, f.y, f.largura, h), kListra);
    if (!carregamento || *carregamento != l.ordemCarregamento) {
      f.texto(cCarreg.x + 2, f.y, cCarreg.largura, kLinha, l.descricaoOrdem, normal);
      f.texto(cCliente.x, f.y, cCliente.largura, kLinha, QString::number(l.cliente), normal);
      f.texto(cFantasia.x, f.y, cFantasia.largura - 2, kLinha, l.fantasia, normal);
      carregamento = l.ordemCarregamento;
    }
    f.texto(cProduto.x, f.y, cProduto.largura, kLinha, l.produto, normal);
    f.memo(cDescricao.x, f.y + 1, cDescricao.largura - 2, l.descricao, normal);
    f.texto(cQtde.x, f.y, cQtde.largura, kLinha, numero(l.quantidade), normal, Qt::AlignRight);
    f.texto(cPedido.x + 4, f.y, cPedido.largura - 4, kLinha, l.tipoEmbarque, normal);
    f.texto(cPeso.x, f.y, cPeso.largura - 2, kLinha, numero(l.peso, QStringLiteral("#,##0.00")), normal, Qt::AlignRight);
    f.y += h;

    // Criteria print only when the option is chosen and the line has any.
    if (dados_.opcoes().criterios && !l.criterios.isEmpty()) criterios(f, l.criterios);
    // An order's observation prints once, after its last line (the next line has another order
    // number, or there is no next line). An order whose lines are not consecutive gets the
    // observation after each run.
    const bool fimDoPedido = k + 1 == r.linhas.size() || r.linhas[k + 1].numeroPedido != l.numeroPedido;
    if (fimDoPedido && !l.observacao.isEmpty()) observacao(f, l.observacao);
  }
  // Cleared so that page breaks in the summary do not repeat the item titles.
  f.titulosColunas = nullptr;
  f.y += 4;
}

// The columns a criterion shows follow its kind: dates for production (P) and validity
// (V), carcass quality and classification (C), the lot otherwise.
void RelatorioExpedicao::criterios(Folha& f, const QList<Dados::Criterio>& lista) const {
  // The enum values index titulos below, so both must stay in the same order.
  enum Campo { DataInicial, DataFinal, Classificacao, Quantidade, Lote, Qualidade };
  // The first criterion alone decides the columns for the whole list; the only caller passes a
  // non-empty list.
  const QString tipo = lista.first().criterio;
  QList<Campo> campos;
  if (tipo == u"P" || tipo == u"V") {
    campos = {DataInicial, DataFinal, Quantidade};
  } else if (tipo == u"C") {
    campos = {Quantidade, Qualidade, Classificacao};
  } else {
    campos = {Lote, Quantidade};
  }
  const QStringList titulos{tr("Data Inicial"), tr("Data Final"), tr("Classificação"), tr("Quantidade"), tr("Número do Lote"),
                            tr("Qualidade")};
  // Columns start under Produto and are 80 points wide each, so three columns span 240 points.
  const double x0 = cProduto.x;
  const double largura = 80;
  // The heading, the column titles and one row.
  f.reservar(3 * kLinha);
  f.texto(x0, f.y, 200, kLinha, tr("Critérios de Expedição"), fonte(7, true));
  f.y += kLinha;
  for (int k = 0; k < campos.size(); ++k) f.texto(x0 + k * largura, f.y, largura, kLinha, titulos[campos[k]], fonte(6, true));
  f.y += kLinha;
  for (const Dados::Criterio& c : lista) {
    f.reservar(kLinha);
    for (int k = 0; k < campos.size(); ++k) {
      QString valor;
      switch (campos[k]) {
        case DataInicial: valor = data(c.dataInicial); break;
        case DataFinal: valor = data(c.dataFinal); break;
        case Classificacao: valor = c.classificacao; break;
        case Quantidade: valor = numero(c.quantidade); break;
        case Lote: valor = numero(c.numeroLote); break;
        case Qualidade: valor = c.qualidade; break;
      }
      f.texto(x0 + k * largura, f.y, largura - 2, kLinha, valor, fonte(6));
    }
    f.y += kLinha;
  }
  f.y += 2;
}

void RelatorioExpedicao::observacao(Folha& f, const QString& texto) const {
  const QFont normal = fonte(7);
  const double rotulo = 52;
  // Reserves the text's height plus the two write-in rows when they are asked for, plus padding,
  // so the observation and its time lines stay on one page.
  const double h = Folha::alturaMemo(f.largura - rotulo - 4, texto, normal) + (dados_.opcoes().linhasObservacao ? 2 * kLinha : 0) + 4;
  f.reservar(h);
  f.texto(cCarreg.x + 2, f.y + 1, rotulo, kLinha, tr("Observação:"), fonte(7, true));
  // The text starts 52 points in, right of the label, and y moves down by its height plus 2.
  f.y += f.memo(rotulo, f.y + 1, f.largura - rotulo - 4, texto, normal) + 2;
  if (dados_.opcoes().linhasObservacao) {
    f.y += 4;
    f.texto(rotulo, f.y, 220, kLinha, tr("Hora Chegada:") + QStringLiteral("     _____:_____:_____"), normal);
    f.texto(rotulo + 240, f.y, 220, kLinha, tr("Hora Saída:") + QStringLiteral("     _____:_____:_____"), normal);
    f.y += kLinha + 2;
  }
  f.y += 2;
}

void RelatorioExpedicao::resumo(Folha& f, const Dados::Romaneio& r) const {
  // The heading plus the first table's title row and first product.
  f.reservar(4 * kLinha);
  f.texto(0, f.y, 200, 12, tr("Resumo por Produto"), fonte(9, true));
  f.y += 14;
  // Only the box table uses stripes, and each stripe follows the product's fundo flag from the
  // data.
  tabelaResumo(f, tr("Caixa"), tr("Total Caixas"), r.caixas, true);
  tabelaResumo(f, tr("Peça"), tr("Total Peças"), r.pecas, false);
  f.reservar(kLinha + 2);
  const QFont t = fonte(7, true);
  f.texto(0, f.y, 150, kLinha, tr("Total Geral"), t);
  f.texto(340, f.y, 100, kLinha, db::formato::numero(r.caixas.quantidade + r.pecas.quantidade, QStringLiteral("0.00")), t, Qt::AlignRight);
  f.texto(440, f.y, f.largura - 442, kLinha, db::formato::numero(r.caixas.peso + r.pecas.peso, QStringLiteral(",0.000")), t,
          Qt::AlignRight);
  f.y += kLinha + 2;
}

void RelatorioExpedicao::tabelaResumo(Folha& f, const QString& titulo, const QString& total, const Dados::Resumo& resumo,
                                      bool listrada) const {
  const QFont t = fonte(7, true);
  const QFont normal = fonte(7);
  const double w = f.largura;
  // The title row plus the first product, so a title is never alone at a page bottom.
  f.reservar(2 * kLinha);
  f.g.fillRect(QRectF(0, f.y, w, kLinha + 1), kTitulos);
  f.texto(2, f.y, 38, kLinha, titulo, t);
  f.texto(40, f.y, 50, kLinha, tr("Produto"), t);
  f.texto(90, f.y, 250, kLinha, tr("Descrição"), t);
  f.texto(340, f.y, 100, kLinha, tr("Total (Unidades)"), t, Qt::AlignRight);
  f.texto(440, f.y, w - 442, kLinha, tr("Total (Quilos)"), t, Qt::AlignRight);
  f.y += kLinha + 2;
  for (const Dados::Produto& p : resumo.produtos) {
    f.reservar(kLinha);
    if (listrada && p.fundo) f.g.fillRect(QRectF(0, f.y, w, kLinha), kListra);
    f.texto(40, f.y, 50, kLinha, p.codigo, normal);
    f.texto(90, f.y, 248, kLinha, p.descricao, normal);
    f.texto(340, f.y, 100, kLinha, db::formato::numero(p.quantidade), normal, Qt::AlignRight);
    f.texto(440, f.y, w - 442, kLinha, db::formato::numero(p.peso, QStringLiteral("#,##0.00")), normal, Qt::AlignRight);
    f.y += kLinha;
  }
  // The total row's rule spans only the two number columns, from x 340 to the right edge.
  f.reservar(kLinha + 2);
  f.g.setPen(QPen(Qt::black, 0.4));
  f.g.drawLine(QPointF(340, f.y), QPointF(w, f.y));
  f.texto(2, f.y + 1, 150, kLinha, total, t);
  f.texto(340, f.y + 1, 100, kLinha, db::formato::numero(resumo.quantidade), t, Qt::AlignRight);
  f.texto(440, f.y + 1, w - 442, kLinha, db::formato::numero(resumo.peso, QStringLiteral("#,##0.00")), t, Qt::AlignRight);
  f.y += kLinha + 6;
}
