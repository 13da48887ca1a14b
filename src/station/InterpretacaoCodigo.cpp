/*
 * Cuts a scanned code into the fields of a read: its kind from the first character, the box code
 * through the plant's barcode layouts, then the box number, quantity, product by EAN, net weight
 * and dates. cortarEntrada must run first, since it sets CodBarra and the layout every other step
 * reads from. Each checking step returns a Recusa instead of throwing, leaving the caller to
 * decide whether to stop; the rest fill in defaults. Whether the company prints its plant code is
 * queried once and cached for the instance's lifetime.
 */
#include "InterpretacaoCodigo.h"

#include "base/Texto.h"
#include "db/Query.h"
#include "db/Sentencas.h"
#include "devices/NumeroRegional.h"
#include "host/U_TAVRO.h"

#include <cmath>

namespace {

QStringList sentenca(const QString& nome) { return db::linhasSentenca(QStringLiteral("InterpretacaoCodigo"), nome); }

const QString kNumeroCaixa = QStringLiteral("NUMERO_CAIXA");
const QString kFabrica = QStringLiteral("CODIGO_FABRICA");

// A number of the code, as the plant's desktop converted text; nothing when it does not.
std::optional<double> numeroDoCodigo(const QString& texto) { return lerNumeroRegional(texto); }

// An integer of the code; `seNao` when the text is not one.
int inteiro(const QString& texto, int seNao) {
  bool ok = false;
  // A value with surrounding spaces still counts once trimmed; anything else, including an empty
  // field, gives seNao.
  const int v = texto.trimmed().toInt(&ok);
  return ok ? v : seNao;
}

}  // namespace

InterpretacaoCodigo::InterpretacaoCodigo(QVariant empresa) : empresa_(std::move(empresa)) {}

Leitura::Tipo InterpretacaoCodigo::tipo(const QString& codigo) {
  // Only 'P' is matched in either case; 'G' and 'R' must be upper-case, and anything else,
  // including an empty code, is a box.
  if (codigo.isEmpty()) return Leitura::Tipo::Caixa;
  const QChar primeiro = codigo.at(0);
  if (primeiro.toUpper() == u'P') return Leitura::Tipo::Pallet;
  if (primeiro == u'G') return Leitura::Tipo::Gancheira;
  if (primeiro == u'R') return Leitura::Tipo::Carcaca;
  return Leitura::Tipo::Caixa;
}

void InterpretacaoCodigo::carcaca(Leitura& l) {
  l.campos.registroAbate = copiar(l.codigo, 2, 13);
  const QString lado = copiar(l.codigo, 15, 1);
  // The side is "1" or "A" for band 1, "2" or "B" for band 2, and 0 for anything else.
  l.campos.banda = (lado == u"1" || lado == u"A") ? 1 : (lado == u"2" || lado == u"B") ? 2 : 0;
  l.campos.tipoPeca = inteiro(copiar(l.codigo, 16, 1), 0);
}

void InterpretacaoCodigo::cortarEntrada(Leitura& l) const {
  l.codigo = l.bruto.trimmed();
  l.tipo = tipo(l.codigo);
  if (l.tipo == Leitura::Tipo::Pallet) {
    l.CodBarra = l.codigo;
  } else {
    // The layout for the whole packet's length cuts out the box code, and the layout is then
    // chosen again by that code's own length; a pallet code is used whole.
    const LayoutCodigoBarras entrada = LayoutCodigoBarras::paraTamanho(static_cast<int>(l.codigo.size()));
    l.CodBarra = entrada.cortar(l.codigo, kNumeroCaixa);
  }
  l.layout = LayoutCodigoBarras::paraTamanho(static_cast<int>(l.CodBarra.size()));
}

std::optional<Recusa> InterpretacaoCodigo::exigirLayout(const Leitura& l) const {
  // Pallets and hook racks may have no layout; every other read needs one for the length of its
  // code.
  if (!l.layout.vazio() || l.tipo == Leitura::Tipo::Pallet || l.tipo == Leitura::Tipo::Gancheira) return std::nullopt;
  return Recusa(QStringLiteral("É necessário parametrizar o Código de Barras no Parâmetros de Código de Barra !\rChave: ") +
                    QString::number(l.CodBarra.size()) + QStringLiteral("\rCampo: "),
                19)
      .detalhada()
      .balanca();
}

std::optional<Recusa> InterpretacaoCodigo::numeroCaixa(Leitura& l) {
  const LayoutCodigoBarras::Item caixa = l.layout.item(kNumeroCaixa);
  int digitos = caixa.digitos;
  // When the company prints its plant code, the box number is read on across the plant digits as
  // well.
  if (imprimeEmpresa()) digitos += l.layout.item(kFabrica).digitos;
  const QString numero = copiar(l.CodBarra.trimmed(), caixa.posicao, digitos);
  // A layout without box digits gives no box at all: the same invalid code.
  if (digitos <= 0 || numero.size() < digitos) return Recusa(QStringLiteral("Código de barra inválido !"), 28).balanca();
  l.campos.numeroCaixa = numero;
  // The band defaults to 1 when that position holds no integer.
  l.campos.banda = inteiro(copiar(l.CodBarra, 15, 1), 1);
  return std::nullopt;
}

void InterpretacaoCodigo::quantidade(Leitura& l, bool manualOuPesagem) const {
  // Manual and weighed reads keep the quantity they already have.
  if (manualOuPesagem) return;
  l.campos.quantidade = 1;
  const LayoutCodigoBarras::Item q = l.layout.item(QStringLiteral("QUANTIDADE"));
  if (q.posicao > 0 && q.digitos > 0) {
    if (const auto v = numeroDoCodigo(copiar(l.CodBarra, q.posicao, q.digitos))) l.campos.quantidade = *v;
  }
  // A missing, unreadable, zero or negative quantity becomes 1.
  if (l.campos.quantidade <= 0) l.campos.quantidade = 1;
}

std::optional<Recusa> InterpretacaoCodigo::produtoPorEan(Leitura& l) const {
  l.campos.ean = l.layout.cortar(l.CodBarra, QStringLiteral("EAN13")).trimmed();
  // An empty EAN is no product's: a label without one matches nothing.
  if (!l.campos.ean.isEmpty()) {
    db::Query q;
    // The final-EAN lookup is tried before the initial one, and the first that finds a product
    // wins.
    for (const char* nome : {"ProdutoPorEanFinal", "ProdutoPorEanInicial"}) {
      q.close();
      q.setSql(sentenca(QString::fromLatin1(nome)));
      q.paramByName(QStringLiteral("EAN")).setAsString(l.campos.ean);
      q.open();
      if (q.isEmpty()) continue;
      l.campos.codigoProduto = q.fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString();
      l.campos.diasValidade = static_cast<int>(q.fieldByName(QStringLiteral("DIAS_VALIDADE")).asInteger());
      // Any value but "M", an empty one included, is taken as female.
      l.campos.sexo = q.fieldByName(QStringLiteral("SEXO")).asString() == u"M" ? QStringLiteral("MACHO") : QStringLiteral("FEMEA");
      return std::nullopt;
    }
  }
  // Reached both when the label has no EAN and when neither lookup found it.
  return Recusa(QStringLiteral("É necessário informar o Código EAN no Cadastro de Produtos !"), 18).balanca();
}

std::optional<Recusa> InterpretacaoCodigo::pesoLiquido(Leitura& l) const {
  const int fabrica = inteiro(l.layout.cortar(l.CodBarra, kFabrica), 0);
  int decimais = 2;
  if (l.layout.possui(QStringLiteral("NUMERO_DECIMAIS"))) decimais = inteiro(l.layout.cortar(l.CodBarra, QStringLiteral("NUMERO_DECIMAIS")), 0);
  const auto valor = numeroDoCodigo(l.layout.cortar(l.CodBarra, QStringLiteral("PESO_LIQUIDO")));
  double peso = 0;
  if (valor) {
    // Plant 90 prints its weights in tens of grams.
    if (fabrica == kFabricaPesoEmGramas && (decimais == 1 || decimais == 2)) {
      // For that plant the value is always divided by 10: 12345 gives 1234.5. Other plants divide
      // by 10 to the number of decimals, so 12345 with 2 decimals gives 123.45.
      peso = *valor / std::pow(10.0, 3) * 100;
    } else {
      peso = *valor / std::pow(10.0, decimais);
    }
  }
  // A negative weight is as useless as none.
  if (!valor || peso <= 0) return Recusa(QStringLiteral("Peso do produto deve ser maior que zero !"), 26).balanca();
  l.campos.peso = peso;
  return std::nullopt;
}

std::optional<Recusa> InterpretacaoCodigo::dataProducao(Leitura& l, const QDate& informada) const {
  const LayoutCodigoBarras::Item d = l.layout.item(QStringLiteral("DATA_PRODUCAO"));
  QDate data;
  if (d.posicao > 0) {
    // Each two-digit part that is not an integer becomes 1 and the year is taken as 2000 plus its
    // digits; only an impossible date, such as month 13, refuses.
    const int ano = inteiro(copiar(l.CodBarra, d.posicao, 2), 1);
    const int mes = inteiro(copiar(l.CodBarra, d.posicao + 2, 2), 1);
    const int dia = inteiro(copiar(l.CodBarra, d.posicao + 4, 2), 1);
    data = QDate(2000 + ano, mes, dia);
    if (!data.isValid()) return Recusa(QStringLiteral("Data inválida !"), 28).balanca();
  } else {
    // A layout without a date field takes the server's date.
    data = tavro::DataHoraServidor().date();
  }
  // The date field of the station overrides the code's date, but the code's date is still checked
  // first, so a bad one refuses anyway.
  l.campos.dataProducao = informada.isValid() ? informada : data;
  return std::nullopt;
}

void InterpretacaoCodigo::dataValidade(Leitura& l) {
  const QDate doLote = l.lote.value(QStringLiteral("DATA_VALIDADE")).toDate();
  // Without a lot date the validity is production plus the product's days; a read whose EAN gave
  // no days keeps its production date.
  l.campos.dataValidade = doLote.isValid() ? doLote : l.campos.dataProducao.addDays(l.campos.diasValidade);
}

bool InterpretacaoCodigo::imprimeEmpresa() {
  // The optional caches the answer for the company given at construction, so the query runs at
  // most once per instance.
  if (!imprimeEmpresa_) {
    db::Query q;
    q.setSql(sentenca(QStringLiteral("ImprimeEmpresa")));
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa_);
    q.open();
    imprimeEmpresa_ = q.fieldByName(QStringLiteral("IMPRIME_EMPRESA")).asInteger() == 1;
  }
  return *imprimeEmpresa_;
}
