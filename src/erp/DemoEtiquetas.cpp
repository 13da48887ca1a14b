// The demo plant's labels: the box label every product prints with (a field list whose
// fixed texts carry the printer's commands), the head office's customer label (a ZPL
// template for 203 and 300 dpi printers, with a legend in Cyrillic for export), a
// client's own field-list customer label, and a package of printer graphics.

#include "DemoInterno.h"
#include "db/Database.h"

namespace erp::demo {

namespace {

// Besides naming each layout, these ids seed the keys of the layout's records and fields: a record
// gets id * 100 + its number and a field id * 1000 + its position, so record 5 of the box layout
// is 90005 and its third field 900003.
constexpr int kLayoutCaixa = 900;
// The layout written with NOVO_LAYOUT = 1: it carries a query and the two ZPL templates, and has
// no field list.
constexpr int kLayoutClienteZpl = 901;
// The layout written with NOVO_LAYOUT = 0 that has both a query and a field list.
constexpr int kLayoutClienteLista = 902;

// "ГОВЯДИНА" (beef) as little-endian UTF-16 in hexadecimal, as an export legend is kept.
const char* const kCarneEmRusso = "13041E0412042F04140418041D041004";

// The '%1' is filled by QString::arg with the legend before the query is stored, so the legend
// comes back as the column LEGENDA_EXPORTACAO. The derived table N numbers the PRODUTO rows 1, 2,
// 3 and so on; keeping those up to :QUANTIDADE_ETIQUETA returns one row per copy, numbered in
// COPIA, so the count of PRODUTO rows bounds the copies. The weight prints with a decimal comma:
// 12.5 becomes "12,500".
const char* const kSqlClienteZpl =
    "SELECT /*PRG #7850*/ C.NOME_FANTASIA, P.NUMERO_PEDIDO, TRIM(:NUMERO_CAIXA) NUMERO_CAIXA, PR.DESCRICAO, PR.CODIGO_BARRA EAN,\n"
    "       TO_CHAR(L.PESO, 'FM990D000', 'NLS_NUMERIC_CHARACTERS='',.''') PESO, TO_CHAR(L.DATA_VALIDADE, 'DD/MM/YYYY') VALIDADE,\n"
    "       '%1' LEGENDA_EXPORTACAO, N.N COPIA\n"
    "  FROM TAVRO_FIN.CLIENTE C, TAVRO_VEN.PEDIDO P, TAVRO_PCP.LOTE_ENTRADA L, TAVRO_VEN.PRODUTO PR,\n"
    "       (SELECT ROWNUM N FROM TAVRO_VEN.PRODUTO) N\n"
    " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
    "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
    "   AND L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA\n"
    "   AND PR.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
    "   AND N.N <= TO_NUMBER(:QUANTIDADE_ETIQUETA)\n"
    " ORDER BY N.N";

// The 203 dpi program (8 dots a millimetre, a label of 100 x 75 mm); the 300 dpi one is
// the same drawn half as large again.
const char* const kZpl203 =
    "^XA^CI28^PW812^LL609\n"
    "^FO16,16^GB780,577,3^FS\n"
    "^FO560,430^GB220,56,56^FS^FO580,440^FR^A0N,40,40^FDCLIENTE^FS\n"
    "^FO32,32^A0N,40,36^FD<<NOME_FANTASIA>>^FS\n"
    "^FO32,84^A0N,26,26^FDPedido <<NUMERO_PEDIDO>>   Caixa <<NUMERO_CAIXA>>^FS\n"
    "^FO32,124^A0N,32,30^FD<<DESCRICAO>>^FS\n"
    "^FO32,164^A0N,32,30^FD<<UNICODE LEGENDA_EXPORTACAO>>^FS\n"
    "^FO32,206^A0N,26,26^FDPeso líquido: <<PESO>> kg   Validade: <<VALIDADE>>^FS\n"
    "^FO60,256^BY3^BEN,110,Y,N^FD<<EAN>>^FS\n"
    "^FO32,420^BY2^BCN,100,Y,N,N^FD<<NUMERO_CAIXA>>^FS\n"
    "^FO640,540^A0N,22,22^FD<<COPIA>>^FS\n"
    "^XZ";

// Field origins, font sizes and bar code sizes are the 203 dpi ones times 1.5: ^FO32,84 becomes
// ^FO48,126, font 40 becomes 60 and bar height 110 becomes 165. Print width and length are 1200 x
// 900.
const char* const kZpl300 =
    "^XA^CI28^PW1200^LL900\n"
    "^FO24,24^GB1152,852,4^FS\n"
    "^FO840,645^GB330,84,84^FS^FO870,660^FR^A0N,60,60^FDCLIENTE^FS\n"
    "^FO48,48^A0N,60,54^FD<<NOME_FANTASIA>>^FS\n"
    "^FO48,126^A0N,39,39^FDPedido <<NUMERO_PEDIDO>>   Caixa <<NUMERO_CAIXA>>^FS\n"
    "^FO48,186^A0N,48,45^FD<<DESCRICAO>>^FS\n"
    "^FO48,246^A0N,48,45^FD<<UNICODE LEGENDA_EXPORTACAO>>^FS\n"
    "^FO48,309^A0N,39,39^FDPeso líquido: <<PESO>> kg   Validade: <<VALIDADE>>^FS\n"
    "^FO90,384^BY4^BEN,165,Y,N^FD<<EAN>>^FS\n"
    "^FO48,630^BY3^BCN,150,Y,N,N^FD<<NUMERO_CAIXA>>^FS\n"
    "^FO960,810^A0N,33,33^FD<<COPIA>>^FS\n"
    "^XZ";

// Unlike the ZPL query, the production date comes in as a bind and is returned unchanged; only the
// box number is trimmed.
const char* const kSqlClienteLista =
    "SELECT /*PRG #7851*/ C.NOME_FANTASIA, P.NUMERO_PEDIDO, :DATA_PRODUCAO DATA_PRODUCAO, TRIM(:NUMERO_CAIXA) NUMERO_CAIXA\n"
    "  FROM TAVRO_FIN.CLIENTE C, TAVRO_VEN.PEDIDO P\n"
    " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
    "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE";

// A field: "F" a fixed text (its width is its length), "V" a column of the layout's query.
struct Campo {
  // Fields with the same number form one record. inserirCampos opens a new record only when this
  // number changes, so an array must keep each record's fields together and in ascending order; a
  // number that returns after another would repeat a record key.
  int registro;
  // "F" takes conteudo as literal text, "V" as a column name.
  const char* tipo;
  const char* conteudo;
  // 0 only for fixed texts, whose width becomes their length in UTF-16 units.
  int tamanho;
  // A format mask for the value, or null for none.
  const char* formato;
};

// Values end their lines where they can: the engine trims each line's trailing blanks.
const Campo kCamposCaixa[] = {
    {1, "F", "^XA^CI27^PW812^LL609", 0, nullptr},
    {2, "F", "^FO24,24^A0N,44,40^FD", 0, nullptr}, {2, "V", "DESCRICAO", 34, nullptr}, {2, "F", "^FS", 0, nullptr},
    {3, "F", "^FO24,80^A0N,30,30^FDPeso líquido (kg): ", 0, nullptr}, {3, "V", "PESO", 8, "990D000"},
    {4, "F", "^FS^FO540,80^A0N,30,30^FDBruto: ", 0, nullptr}, {4, "V", "PESO_BRUTO", 8, "990D0"},
    {5, "F", "^FS^FO24,120^A0N,26,26^FDProdução: ", 0, nullptr}, {5, "V", "DATA_PRODUCAO", 11, "DD/MM/YYYY"},
    {5, "F", "  Validade: ", 0, nullptr}, {5, "V", "DATA_VALIDADE", 10, "DD/MM/YYYY"}, {5, "F", "^FS", 0, nullptr},
    {6, "F", "^FO24,164^BY2^BCN,120,Y,N,N^FD", 0, nullptr}, {6, "V", "CODIGO_BARRA", 40, nullptr}, {6, "F", "^FS", 0, nullptr},
    {7, "F", "^FO24,330^A0N,24,24^FDCaixa ", 0, nullptr}, {7, "V", "NUMERO_CAIXA", 11, nullptr},
    {7, "F", "  SIF ", 0, nullptr}, {7, "V", "SIF", 6, nullptr},
    {8, "F", "^FS^FO24,370^A0N,22,22^FD", 0, nullptr}, {8, "V", "RAZAO_SOCIAL_EMPRESA", 40, nullptr},
    {9, "F", "^FS^FO24,400^A0N,22,22^FD", 0, nullptr}, {9, "V", "UF_EMPRESA", 2, nullptr}, {9, "F", " - ", 0, nullptr},
    {9, "V", "CIDADE_EMPRESA", 30, nullptr},
    {10, "F", "^FS^XZ", 0, nullptr}};

// The same printer setup as the box label but a length of 406 dots; its fields are read from
// kSqlClienteLista.
const Campo kCamposCliente[] = {
    {1, "F", "^XA^CI27^PW812^LL406", 0, nullptr},
    {2, "F", "^FO24,24^A0N,36,32^FD", 0, nullptr}, {2, "V", "NOME_FANTASIA", 30, nullptr}, {2, "F", "^FS", 0, nullptr},
    {3, "F", "^FO24,72^A0N,26,26^FDPedido ", 0, nullptr}, {3, "V", "NUMERO_PEDIDO", 10, "FM9999999990"}, {3, "F", "^FS", 0, nullptr},
    {4, "F", "^FO24,110^A0N,26,26^FDProdução ", 0, nullptr}, {4, "V", "DATA_PRODUCAO", 10, "DD/MM/YYYY"},
    {4, "F", "^FS", 0, nullptr},
    {5, "F", "^FO24,160^BY2^BCN,100,Y,N,N^FD", 0, nullptr}, {5, "V", "NUMERO_CAIXA", 11, nullptr}, {5, "F", "^FS", 0, nullptr},
    {6, "F", "^XZ", 0, nullptr}};

// A printer graphic: a 32 x 8 dot bar, in the printer's download format.
const char* const kLogo = "~DGR:LOGO.GRF,32,4,\nFFFFFFFF\n80000001\nBFFFFFFD\nA0000005\nA0000005\nBFFFFFFD\n80000001\nFFFFFFFF\n";

}  // namespace

// Rows that refer to a layout are written after it: layouts, then their records and fields, then
// the materials, parameters and client that select them, and last the graphics package and its
// link.
void Gerador::etiquetasDemo() {
  // One statement serves all three layouts; it is bound by position, 0 to 5 in the order :ID, :D,
  // :N, :S, :Z1, :Z2.
  auto layout = banco_.conexao().preparar(QStringLiteral(
      "INSERT INTO TAVRO_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL, LAYOUT_ETIQUETA, LAYOUT_ETIQUETA_300DPI) "
      "VALUES (:ID, :D, 1, :N, :S, :Z1, :Z2)"));
  // zpl fills NOVO_LAYOUT; a null QVariant leaves the query or a template empty.
  const auto inserirLayout = [&](int id, const QString& descricao, int zpl, const QVariant& sql, const QVariant& z1, const QVariant& z2) {
    const QVariant valores[] = {id, descricao, zpl, sql, z1, z2};
    for (int k = 0; k < 6; ++k) layout->ligar(k, valores[k]);
    layout->executar();
  };
  // No query and no templates: what this label prints is only its field list.
  inserirLayout(kLayoutCaixa, QStringLiteral("ETIQUETA DE CAIXA - EXPEDIÇÃO"), 0, QVariant(), QVariant(), QVariant());
  // The query is ASCII and read as Latin-1; the templates contain accented text and are read as
  // UTF-8.
  inserirLayout(kLayoutClienteZpl, QStringLiteral("ETIQUETA CLIENTE - MATRIZ (ZPL)"), 1,
                QString::fromLatin1(kSqlClienteZpl).arg(QLatin1String(kCarneEmRusso)), QString::fromUtf8(kZpl203),
                QString::fromUtf8(kZpl300));
  inserirLayout(kLayoutClienteLista, QStringLiteral("ETIQUETA CLIENTE - LISTA DE CAMPOS"), 0, QString::fromLatin1(kSqlClienteLista),
                QVariant(), QVariant());

  // Both statements are prepared once and rebound for every record and field.
  auto registro = banco_.conexao().preparar(QStringLiteral(
      "INSERT INTO TAVRO_VEN.LAYOUT_EXP_REGISTRO (ID_LAYOUT_EXP_REGISTRO, ID_LAYOUT_EXP, ORDEM) VALUES (:R, :L, :O)"));
  auto campo = banco_.conexao().preparar(QStringLiteral(
      "INSERT INTO TAVRO_VEN.LAYOUT_EXP_CAMPO (ID_LAYOUT_EXP_CAMPO, ID_LAYOUT_EXP_REGISTRO, ORDEM, TIPO, FORMATO, TAMANHO, CONTEUDO, "
      "NOME) VALUES (:ID, :R, :O, :T, :F, :TAM, :C, :N)"));
  // ultimo remembers the record last opened; ordem counts across the whole layout and does not
  // restart with each record.
  const auto inserirCampos = [&](int id, const Campo* campos, size_t n) {
    int ultimo = 0, ordem = 0;
    for (size_t k = 0; k < n; ++k) {
      const Campo& c = campos[k];
      // For the box layout's record 7 this is 900 * 100 + 7 = 90007.
      const int idRegistro = id * 100 + c.registro;
      if (c.registro != ultimo) {
        const QVariant r[] = {idRegistro, id, c.registro};
        for (int j = 0; j < 3; ++j) registro->ligar(j, r[j]);
        registro->executar();
        ultimo = c.registro;
      }
      const QString conteudo = QString::fromUtf8(c.conteudo);
      // The field key uses the array position: the box layout's first field is 900001. A fixed
      // text without width gets its length, so "^FS" is 3 wide. NOME is "CAMPO 1", "CAMPO 2" and
      // so on.
      const QVariant v[] = {id * 1000 + static_cast<int>(k) + 1, idRegistro, ++ordem, QString::fromLatin1(c.tipo),
                            c.formato ? QVariant(QString::fromLatin1(c.formato)) : QVariant(),
                            c.tamanho ? c.tamanho : static_cast<int>(conteudo.size()), conteudo,
                            QStringLiteral("CAMPO %1").arg(k + 1)};
      for (int j = 0; j < 8; ++j) campo->ligar(j, v[j]);
      campo->executar();
    }
  };
  // Only the two layouts with NOVO_LAYOUT = 0 get field lists; the ZPL one prints from its
  // templates.
  inserirCampos(kLayoutCaixa, kCamposCaixa, std::size(kCamposCaixa));
  inserirCampos(kLayoutClienteLista, kCamposCliente, std::size(kCamposCliente));

  // Every product prints its boxes with the plant's box label; the head office's
  // customers get its ZPL label, and its first customer one of its own.
  banco_.execSql(QStringLiteral("UPDATE TAVRO_MAT.MATERIAL SET ID_LAYOUT_EXP = %1").arg(kLayoutCaixa));
  // The two .arg calls fill %1 and then %2, so the layout id lands in SET and the company code in
  // WHERE.
  banco_.execSql(QStringLiteral("UPDATE TAVRO_VEN.PARAMETROS SET LAYOUT_ETQ_CLIENTE_EXPEDICAO = %1 WHERE CODIGO_EMPRESA = %2")
                     .arg(kLayoutClienteZpl)
                     .arg(empresas_.first().codigo));
  banco_.execSql(QStringLiteral("UPDATE TAVRO_FIN.CLIENTE SET LAYOUT_ETQ_CLIENTE_EXPEDICAO = %1 WHERE CODIGO_CLIENTE = %2")
                     .arg(kLayoutClienteLista)
                     .arg(cadastros_.clientes.first()));

  // The package key is fixed at 1, and the two rows below refer to it by that number.
  banco_.execSql(QStringLiteral("INSERT INTO TAVRO_PCP.PACOTE_GRF (ID_PACOTE_GRF, DESCRICAO) VALUES (1, 'LOGOTIPOS DA MATRIZ')"));
  banco_.execSql(QStringLiteral("INSERT INTO TAVRO_PCP.ARQUIVOS_GRF (ID_ARQUIVOS_GRF, ID_PACOTE_GRF, NOME_ARQUIVO, ARQUIVO) "
                                "VALUES (1, 1, 'LOGO.GRF', :A)"),
                 {{QStringLiteral("A"), QString::fromLatin1(kLogo)}});
  // Only the ZPL layout is linked to the package.
  banco_.execSql(QStringLiteral("INSERT INTO TAVRO_VEN.LAYOUT_EXP_GRF (ID_LAYOUT_EXP, ID_PACOTE_GRF) VALUES (%1, 1)").arg(kLayoutClienteZpl));
}

}  // namespace erp::demo
