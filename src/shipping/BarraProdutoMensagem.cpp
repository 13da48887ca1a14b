#include "BarraProdutoMensagem.h"

#include "station/LayoutCodigoBarras.h"
#include "db/Formato.h"
#include "db/Query.h"
#include "base/Texto.h"
#include "db/Sentencas.h"
#include "host/U_TAVRO.h"

#include <cmath>

namespace {

QStringList sentenca(const QString& nome) { return db::linhasSentenca(QStringLiteral("BarraProdutoMensagem"), nome); }

QString textoPeso(double peso) { return db::formato::numero(peso, QStringLiteral(",0.000")); }
QString textoData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QDate hojeNoServidor() { return tavro::DataHoraServidor().date(); }

// Two digits of a label's date; a part that is not a number counts as 1.
int parteData(const QString& texto) {
  bool ok = false;
  const int v = texto.toInt(&ok);
  return ok ? v : 1;
}

}  // namespace

BarraProdutoMensagem::BarraProdutoMensagem(bool leituraPallet, QVariant empresa)
    : leituraPallet_(leituraPallet), empresa_(std::move(empresa)) {}

QStringList BarraProdutoMensagem::descrever(const QString& codigo) const {
  return leituraPallet_ ? pallet(codigo) : caixa(codigo);
}

QStringList BarraProdutoMensagem::pallet(const QString& codigo) const {
  bool numero = false;
  const qint64 id = (codigo.startsWith(u'P') ? codigo.mid(1) : codigo).trimmed().toLongLong(&numero);
  if (!numero) return {{}, {}, {}, {}};
  db::Query q;
  q.setSql(sentenca(QStringLiteral("Pallet")));
  q.paramByName(QStringLiteral("id_pallet")).setAsInteger(id);
  q.open();
  if (q.isEmpty()) return {{}, {}, {}, {}};
  return {q.fieldByName(QStringLiteral("ID_PALLET")).asString(), q.fieldByName(QStringLiteral("PRODUTO")).asString(),
          textoPeso(q.fieldByName(QStringLiteral("PESO_PALLET")).asFloat()), textoData(hojeNoServidor())};
}

QStringList BarraProdutoMensagem::caixa(const QString& codigo) const {
  const LayoutCodigoBarras layout = LayoutCodigoBarras::paraTamanho(static_cast<int>(codigo.size()));
  const QString limpo = codigo.trimmed();
  // The box number runs on over the plant's digits, as the plant prints them.
  const QString numeroCaixa =
      layout.cortar(limpo, QStringLiteral("NUMERO_CAIXA"), layout.item(QStringLiteral("CODIGO_FABRICA")).digitos);
  const Lote estoque = codigo.isEmpty() ? Lote{} : loteEmEstoque(numeroCaixa.trimmed());
  if (estoque.lido) return {numeroCaixa, estoque.produto, textoPeso(estoque.peso), textoData(estoque.data)};

  // Not in stock: the label speaks for itself. Without an EAN on the label, the box's
  // own record (shipped or not) names the product.
  Lote registro;
  QString produto;
  if (layout.possui(QStringLiteral("EAN13"))) {
    const QString ean = layout.cortar(codigo, QStringLiteral("EAN13"));
    if (!ean.isEmpty()) produto = produtoPorCodigoBarra(ean);
  } else {
    registro = loteDaCaixa(numeroCaixa);
    produto = registro.produto;
  }
  return {numeroCaixa, produto, peso(layout, codigo, registro), data(layout, codigo, registro)};
}

BarraProdutoMensagem::Lote BarraProdutoMensagem::loteEmEstoque(const QString& numeroCaixa) const {
  db::Query q;
  q.setSql(sentenca(QStringLiteral("CaixaEmEstoque")));
  q.paramByName(QStringLiteral("NUMERO_CAIXA")).setAsString(numeroCaixa);
  q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa_);
  q.open();
  if (q.isEmpty()) return {};
  return {true, q.fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString(), q.fieldByName(QStringLiteral("PESO")).asFloat(),
          q.fieldByName(QStringLiteral("DATA_IMPRESSA")).asDateTime().date()};
}

BarraProdutoMensagem::Lote BarraProdutoMensagem::loteDaCaixa(const QString& numeroCaixa) const {
  db::Query q;
  q.setSql(sentenca(QStringLiteral("Lote")));
  q.paramByName(QStringLiteral("numero_caixa")).setAsString(numeroCaixa);
  q.open();
  if (q.isEmpty()) return {};
  return {true, q.fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString(), q.fieldByName(QStringLiteral("PESO")).asFloat(),
          q.fieldByName(QStringLiteral("DATA_PRODUCAO")).asDateTime().date()};
}

// The product whose barcode ends with the label's EAN, else one that starts with it.
QString BarraProdutoMensagem::produtoPorCodigoBarra(const QString& ean) {
  db::Query q;
  q.setSql(sentenca(QStringLiteral("Q_LocalizaProduto")));
  for (const QString& padrao : QStringList{u'%' + ean, ean + u'%'}) {
    q.close();
    q.paramByName(QStringLiteral("CODIGO_BARRA")).setAsString(padrao);
    q.open();
    if (!q.isEmpty()) return q.fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString();
  }
  return {};
}

// The label's net weight, an integer over 10 to the power of its decimals (2 when the
// layout gives none); a label without weight shows the box record's. A weight the label
// garbles stays empty: the message matters more than the bar.
QString BarraProdutoMensagem::peso(const LayoutCodigoBarras& layout, const QString& codigo, const Lote& registro) {
  if (codigo.isEmpty()) return textoPeso(0);
  int decimais = 2;
  if (layout.possui(QStringLiteral("NUMERO_DECIMAIS"))) decimais = layout.cortar(codigo, QStringLiteral("NUMERO_DECIMAIS")).toInt();
  bool numero = false;
  double peso = QString(QStringLiteral("0") + layout.cortar(codigo, QStringLiteral("PESO_LIQUIDO"))).toDouble(&numero);
  if (!numero) return {};
  peso /= std::pow(10.0, decimais);
  if (peso == 0 && registro.lido && registro.peso != 0) peso = registro.peso;
  return textoPeso(peso);
}

// The production date the label carries (year, month, day, two digits each), else the
// box record's, else today on the server. A date the label garbles stays empty.
QString BarraProdutoMensagem::data(const LayoutCodigoBarras& layout, const QString& codigo, const Lote& registro) {
  if (layout.possui(QStringLiteral("DATA_PRODUCAO"))) {
    const QString d = copiar(codigo, layout.item(QStringLiteral("DATA_PRODUCAO")).posicao, 6);
    return textoData(QDate(2000 + parteData(d.mid(0, 2)), parteData(d.mid(2, 2)), parteData(d.mid(4, 2))));
  }
  return textoData(registro.lido ? registro.data : hojeNoServidor());
}
