// The demo plant's registers: companies, warehouses, products, parties, the local
// workstation, the webhook service and the operators' accounts.

#include "Contas.h"
#include "DemoInterno.h"
#include "db/Database.h"

namespace erp::demo {

namespace {

using Linha = QVector<QVariant>;
// Default-constructed QVariant placed in any column a row leaves empty; every row below uses this
// one value rather than building its own.
const QVariant nulo;

// Opens one Insercao on the table and column list, then passes it each row in order. Values match
// columns by position, so each row must list them in the same order as colunas. An empty linhas
// inserts nothing.
void inserir(db::Database& banco, const QString& tabela, const QStringList& colunas, const QVector<Linha>& linhas) {
  Insercao insere(banco, tabela, colunas);
  for (const Linha& l : linhas) insere(l);
}

// A valid CNPJ (the two check digits computed), formatted as the ERP stores it.
QString cnpj(qint64 raiz, int filial) {
  // Builds the 12-digit base: an 8-digit root and a 4-digit branch, both zero-padded. The fixed
  // slices below only line up if raiz has at most 8 digits and filial at most 4; the largest root
  // used here, 40000000 + 7919 × 23 = 40182137, still fits.
  QString d = QStringLiteral("%1%2").arg(raiz, 8, 10, QChar(u'0')).arg(filial, 4, 10, QChar(u'0'));
  // There are two passes. The first weights the 12 base digits and appends the first check digit.
  // The second has one more weight, so it also covers that new digit before appending the second.
  for (const QList<int>& pesos : {QList<int>{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, QList<int>{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}}) {
    int soma = 0;
    for (int k = 0; k < pesos.size(); ++k) soma += d[k].digitValue() * pesos[k];
    // A remainder of 0 or 1 gives check digit 0; any other remainder r gives 11 − r. For root
    // 31456789, branch 1, the first pass sums to 263, 263 % 11 = 10, so the digit is 1. The second
    // sums to 261, 261 % 11 = 8, so the digit is 3.
    const int resto = soma % 11;
    d += QString::number(resto < 2 ? 0 : 11 - resto);
  }
  // Splits the 14 digits as 2.3.3/4-2, so cnpj(31456789, 1) returns "31.456.789/0001-13".
  return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
}

// EAN-13 of a product: the group's GS1 prefix, the product code and the check digit.
QString ean13(qint64 codigoProduto) {
  // Only the last five digits of the product code are used, zero-padded after the fixed
  // seven-digit prefix. Codes 100000 apart therefore share a barcode. Product 1001 gives the 12
  // digits 789123401001.
  QString d = QStringLiteral("7891234%1").arg(codigoProduto % 100000, 5, 10, QChar(u'0'));
  int soma = 0;
  // Digits in even positions (counting from 0) weigh 1, odd ones weigh 3. For 789123401001 that is
  // 23 + 3 × 13 = 62.
  for (int k = 0; k < 12; ++k) soma += d[k].digitValue() * (k % 2 == 0 ? 1 : 3);
  // The check digit is the amount that brings the sum up to the next multiple of 10, and 0 when it
  // already is one. A sum of 62 gives 8, so product 1001 gets "7891234010018".
  return d + QString::number((10 - soma % 10) % 10);
}

}  // namespace

// Fills the lookup tables that the later steps point to by number: chambers, movement types,
// delivery sectors, packaging, product lines, families and groups. The IDs written here are
// repeated as plain literals in empresas() and produtos(), so renumbering a row means changing
// those literals too.
void Gerador::cadastrosGerais() {
  avisar(QStringLiteral("cadastros"));
  inserir(banco_, QStringLiteral("TAVRO_FIS.PAIS"), {QStringLiteral("CODIGO_PAIS"), QStringLiteral("NOME")},
          {{1058, QStringLiteral("BRASIL")}});
  // The "." row goes first, ahead of the eight real states, whose name is simply their two-letter
  // code.
  QVector<Linha> estados = {{QStringLiteral("."), QStringLiteral("NÃO INFORMADO")}};
  for (const char* uf : {"GO", "MG", "MS", "MT", "PR", "RJ", "SP", "TO"}) estados.append({QString::fromLatin1(uf), QString::fromLatin1(uf)});
  inserir(banco_, QStringLiteral("TAVRO_MAT.ESTADO"), {QStringLiteral("UF"), QStringLiteral("NOME")}, estados);
  // The codes are 0, 1, 2 and 9, not a contiguous range, so code that reads this table must not
  // treat the code as an index.
  inserir(banco_, QStringLiteral("TAVRO_FIS.MODALIDADE_FRETE_NFE"), {QStringLiteral("CODIGO_MODALIDADE_FRETE"), QStringLiteral("DESCRICAO")},
          {{0, QStringLiteral("POR CONTA DO EMITENTE")},
           {1, QStringLiteral("POR CONTA DO DESTINATÁRIO")},
           {2, QStringLiteral("POR CONTA DE TERCEIROS")},
           {9, QStringLiteral("SEM FRETE")}});
  // Chamber 3 has DISPONIVEL_VENDA 0. Its address 113 is inserted in empresas() but left out of
  // the head office's enderecos list, which holds only 111 and 112.
  inserir(banco_, QStringLiteral("TAVRO_PCP.CAMARA"),
          {QStringLiteral("ID_CAMARA"), QStringLiteral("NUMERO"), QStringLiteral("DESCRICAO"), QStringLiteral("DISPONIVEL_VENDA")},
          {{1, 1, QStringLiteral("CÂMARA 01 - RESFRIADOS"), 1},
           {2, 2, QStringLiteral("CÂMARA 02 - CONGELADOS"), 1},
           {3, 3, QStringLiteral("CÂMARA 03 - SEQUESTRO SANITÁRIO"), 0}});
  // Every column of the movement-type keys in TAVRO_PCP.PARAMETROS, written in empresas(), names
  // one of these eight IDs. ENTRADA_SAIDA is "E" for stock coming in and "S" for stock going out.
  inserir(banco_, QStringLiteral("TAVRO_PCP.TIPO_MOVIMENTO"),
          {QStringLiteral("ID_TIPO_MOVIMENTO"), QStringLiteral("DESCRICAO"), QStringLiteral("ENTRADA_SAIDA")},
          {{1, QStringLiteral("PRODUÇÃO"), QStringLiteral("E")},
           {2, QStringLiteral("EXPEDIÇÃO"), QStringLiteral("S")},
           {3, QStringLiteral("ESTORNO DE EXPEDIÇÃO"), QStringLiteral("E")},
           {4, QStringLiteral("AJUSTE DE EXPEDIÇÃO - SAÍDA"), QStringLiteral("S")},
           {5, QStringLiteral("AJUSTE DE EXPEDIÇÃO - ENTRADA"), QStringLiteral("E")},
           {6, QStringLiteral("ESTORNO DE ENTRADA"), QStringLiteral("S")},
           {7, QStringLiteral("QUARTEIO - ENTRADA"), QStringLiteral("E")},
           {8, QStringLiteral("QUARTEIO - SAÍDA"), QStringLiteral("S")}});
  inserir(banco_, QStringLiteral("TAVRO_PCP.MOTIVO_PARALISACAO"),
          {QStringLiteral("ID_MOTIVO_PARALISACAO"), QStringLiteral("DESCRICAO_MOTIVO"), QStringLiteral("OBSERVACAO")},
          {{1, QStringLiteral("FALTA DE PRODUTO NA CÂMARA"), nulo},
           {2, QStringLiteral("QUEBRA DE EQUIPAMENTO"), QStringLiteral("BALANÇA OU LEITOR")},
           {3, QStringLiteral("AGUARDANDO DOCUMENTAÇÃO"), nulo},
           {4, QStringLiteral("TROCA DE TURNO"), nulo}});
  // Reason 4 is inserted with ATIVO 0, so only reasons 1 to 3 are active.
  inserir(banco_, QStringLiteral("TAVRO_VEN.MOTIVO_ESTORNO_EXPEDICAO"),
          {QStringLiteral("ID_MOTIVO_ESTORNO_EXPEDICAO"), QStringLiteral("DESCRICAO"), QStringLiteral("ATIVO")},
          {{1, QStringLiteral("CAIXA LIDA NO PEDIDO ERRADO"), 1},
           {2, QStringLiteral("CAIXA AVARIADA"), 1},
           {3, QStringLiteral("CORTE DO CLIENTE"), 1},
           {4, QStringLiteral("ERRO DE PESAGEM"), 0}});
  // Only category 1 (product shipping) has CONFERE_FATURAMENTO set; animal receiving has it clear.
  inserir(banco_, QStringLiteral("TAVRO_PEC.CATEGORIA_PESAGEM"),
          {QStringLiteral("ID_CATEGORIA_PESAGEM"), QStringLiteral("DESCRICAO"), QStringLiteral("CONFERE_FATURAMENTO")},
          {{1, QStringLiteral("EXPEDIÇÃO DE PRODUTOS"), 1}, {2, QStringLiteral("RECEBIMENTO DE ANIMAIS"), 0}});
  inserir(banco_, QStringLiteral("TAVRO_VEN.CATEGORIA_PEDIDO"),
          {QStringLiteral("ID_CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"), QStringLiteral("OBRIGA_CONFERENCIA_PESAGEM"),
           QStringLiteral("CONSULTA_SIT_CLIENTE_SEFAZ"), QStringLiteral("GERAR_NOTA_REMESSA")},
          {{1, QStringLiteral("VENDA MERCADO INTERNO"), 0, 0, 0}, {2, QStringLiteral("VENDA PARA ENTREGA FUTURA"), 0, 0, 0}});
  // ID and sector code differ, 1/10, 2/20 and 3/30. The list stored on the next line holds the
  // IDs, not the codes.
  inserir(banco_, QStringLiteral("TAVRO_VEN.SETOR_ENTREGA"),
          {QStringLiteral("ID_SETOR_ENTREGA"), QStringLiteral("CODIGO_SETOR_ENTREGA"), QStringLiteral("DESCRICAO")},
          {{1, 10, QStringLiteral("CAPITAL")}, {2, 20, QStringLiteral("INTERIOR NORTE")}, {3, 30, QStringLiteral("INTERIOR SUL")}});
  cadastros_.setores = {1, 2, 3};
  inserir(banco_, QStringLiteral("TAVRO_VEN.EMBALAGEM"), {QStringLiteral("ID_EMBALAGEM"), QStringLiteral("DESCRICAO"), QStringLiteral("PESO")},
          {{1, QStringLiteral("CAIXA PAPELÃO 30 KG"), 0.9}, {2, QStringLiteral("CAIXA PAPELÃO 15 KG"), 0.6}});
  // The ORIGEM letters D and T reappear in TAVRO_PCP.PARAMETRO_LOTE. ID 3 (TENDAL) is the line
  // that produtos() treats as carcass and keeps out of boxed stock.
  inserir(banco_, QStringLiteral("TAVRO_VEN.LINHA"),
          {QStringLiteral("ID_LINHA"), QStringLiteral("DESCRICAO"), QStringLiteral("ORIGEM"), QStringLiteral("HABILITA_PEPS"),
           QStringLiteral("VALIDA_PALLETIZACAO_EXPEDICAO"), QStringLiteral("LOCAL_EMBARQUE")},
          {{1, QStringLiteral("DESOSSA BOVINA"), QStringLiteral("D"), 0, 0, 1},
           {2, QStringLiteral("MIÚDOS"), QStringLiteral("M"), 0, 0, 1},
           {3, QStringLiteral("TENDAL"), QStringLiteral("T"), 0, 0, 1},
           {4, QStringLiteral("INDUSTRIALIZADOS"), QStringLiteral("I"), 0, 0, 1}});
  inserir(banco_, QStringLiteral("TAVRO_MAT.FAMILIA"), {QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("NOME")},
          {{1, QStringLiteral("BOVINOS RESFRIADOS")},
           {2, QStringLiteral("BOVINOS CONGELADOS")},
           {3, QStringLiteral("MIÚDOS BOVINOS")},
           {4, QStringLiteral("INDUSTRIALIZADOS")}});
  // The group code repeats across families, so a group is identified by the pair (family, group).
  // Every pair a product model in produtos() uses is among these five.
  inserir(banco_, QStringLiteral("TAVRO_MAT.GRUPO"), {QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("CODIGO_GRUPO"), QStringLiteral("NOME")},
          {{1, 1, QStringLiteral("CORTES NOBRES")},
           {1, 2, QStringLiteral("CORTES DE TRASEIRO")},
           {2, 1, QStringLiteral("CORTES DE DIANTEIRO")},
           {3, 1, QStringLiteral("VÍSCERAS")},
           {4, 1, QStringLiteral("PROCESSADOS")}});
}

// Writes the two companies, which share one CNPJ root with branches 1 and 2. It then writes their
// warehouses, storage addresses, production lines, lot parameters and per-company parameter
// tables, and records both as EmpresaDemo entries in empresas_. estacao() loops over empresas_, so
// it writes no rows unless this ran first.
void Gerador::empresas() {
  inserir(banco_, QStringLiteral("TAVRO_FIS.EMPRESA"),
          {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("NOME_FANTASIA"), QStringLiteral("CGC"),
           QStringLiteral("INSCRICAO_ESTADUAL"), QStringLiteral("ENDERECO"), QStringLiteral("NUMERO"), QStringLiteral("BAIRRO"),
           QStringLiteral("CIDADE"), QStringLiteral("UF"), QStringLiteral("FONE"), QStringLiteral("SIF"), QStringLiteral("CODIGO_PAIS")},
          {{1, QStringLiteral("FRIGORÍFICO VALE DO CEDRO LTDA"), QStringLiteral("VALE DO CEDRO"), cnpj(31456789, 1),
            QStringLiteral("131234567"), QStringLiteral("RODOVIA MT-240, KM 12"), QStringLiteral("S/N"), QStringLiteral("DISTRITO INDUSTRIAL"),
            QStringLiteral("CAMPO VERDE"), QStringLiteral("MT"), QStringLiteral("(65) 3333-1000"), QStringLiteral("1234"), 1058},
           {2, QStringLiteral("FRIGORÍFICO VALE DO CEDRO LTDA - FILIAL RIO CLARO"), QStringLiteral("VALE DO CEDRO RIO CLARO"),
            cnpj(31456789, 2), QStringLiteral("109876543"), QStringLiteral("AVENIDA DOS PECUARISTAS"), QStringLiteral("1500"),
            QStringLiteral("SETOR INDUSTRIAL"), QStringLiteral("RIO CLARO"), QStringLiteral("GO"), QStringLiteral("(64) 3444-2000"),
            QStringLiteral("4321"), 1058}});
  // Entity 900, of type "N", exists only so that the third-party warehouse 13 can point to it
  // through ID_ENTIDADE. The parties written later start at 1000.
  inserir(banco_, QStringLiteral("TAVRO_VEN.ENTIDADE"),
          {QStringLiteral("ID_ENTIDADE"), QStringLiteral("NOME"), QStringLiteral("NOME_FANTASIA"), QStringLiteral("TIPO_ENTIDADE"), QStringLiteral("ATIVA")},
          {{900, QStringLiteral("ARMAZÉNS FRIOS DO PLANALTO LTDA"), QStringLiteral("FRIOS DO PLANALTO"), QStringLiteral("N"), 1}});
  // A warehouse's first digit is its company: 11 to 13 belong to company 1, and 21 and 22 to
  // company 2. The DEVOLUCAO flag marks 12 and 22, which the sales parameters below use as the
  // return warehouse.
  inserir(banco_, QStringLiteral("TAVRO_MAT.ALMOXARIFADO"),
          {QStringLiteral("CODIGO_ALMOXARIFADO"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("DESCRICAO"), QStringLiteral("TERCEIROS"),
           QStringLiteral("DEVOLUCAO"), QStringLiteral("ID_ENTIDADE")},
          {{11, 1, QStringLiteral("ESTOQUE DE PRODUTO ACABADO"), 0, 0, nulo},
           {12, 1, QStringLiteral("DEVOLUÇÕES"), 0, 1, nulo},
           {13, 1, QStringLiteral("ARMAZÉM DE TERCEIRO - FRIOS DO PLANALTO"), 1, 0, 900},
           {21, 2, QStringLiteral("ESTOQUE DE PRODUTO ACABADO"), 0, 0, nulo},
           {22, 2, QStringLiteral("DEVOLUÇÕES"), 0, 1, nulo}});
  // Each address ID is its warehouse code followed by a serial digit. Only addresses in
  // finished-goods warehouses are tied to a chamber; the return and third-party ones have none.
  inserir(banco_, QStringLiteral("TAVRO_MAT.ENDERECO_ALMOXARIFADO"),
          {QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), QStringLiteral("CODIGO_ALMOXARIFADO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID_CAMARA")},
          {{111, 11, QStringLiteral("C01-RUA A"), 1},
           {112, 11, QStringLiteral("C02-RUA A"), 2},
           {113, 11, QStringLiteral("C03-SEQUESTRO"), 3},
           {121, 12, QStringLiteral("DEVOLUÇÃO"), nulo},
           {131, 13, QStringLiteral("TERCEIRO"), nulo},
           {211, 21, QStringLiteral("C01-RUA B"), 1},
           {212, 21, QStringLiteral("C02-RUA B"), 2},
           {221, 22, QStringLiteral("DEVOLUÇÃO"), nulo}});
  // Each company gets one deboning line, marked PADRAO, which produces into its own finished-goods
  // warehouse and first address (11/111 and 21/211).
  inserir(banco_, QStringLiteral("TAVRO_PCP.LINHA_PRODUCAO"),
          {QStringLiteral("ID_LINHA_PRODUCAO"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("DESCRICAO"), QStringLiteral("TIPO"),
           QStringLiteral("CODIGO_FABRICA"), QStringLiteral("CODIGO_ALMOXARIFADO_PRODUCAO"), QStringLiteral("ID_ENDERECO_ALMOXARIFADO"),
           QStringLiteral("PADRAO")},
          {{1, 1, QStringLiteral("DESOSSA - CAMPO VERDE"), QStringLiteral("D"), QStringLiteral("001"), 11, 111, 1},
           {2, 2, QStringLiteral("DESOSSA - RIO CLARO"), QStringLiteral("D"), QStringLiteral("002"), 21, 211, 1}});
  // Lot parameter 3 is the only one with SOBRA_PRODUCAO set, and its lot number is 9. Parameter 4
  // is the branch's only row.
  inserir(banco_, QStringLiteral("TAVRO_PCP.PARAMETRO_LOTE"),
          {QStringLiteral("ID_PARAMETRO_LOTE"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("NUMERO_LOTE"), QStringLiteral("DESCRICAO"),
           QStringLiteral("ORIGEM"), QStringLiteral("OPERACAO"), QStringLiteral("SOBRA_PRODUCAO"), QStringLiteral("PERMITI_EXPEDIR_SOBRA")},
          {{1, 1, 1, QStringLiteral("PRODUÇÃO NORMAL"), QStringLiteral("D"), QStringLiteral("PR"), 0, 0},
           {2, 1, 2, QStringLiteral("TENDAL"), QStringLiteral("T"), QStringLiteral("PR"), 0, 0},
           {3, 1, 9, QStringLiteral("SOBRA DE PRODUÇÃO"), QStringLiteral("D"), QStringLiteral("PR"), 1, 0},
           {4, 2, 1, QStringLiteral("PRODUÇÃO NORMAL"), QStringLiteral("D"), QStringLiteral("PR"), 0, 0}});

  EmpresaDemo matriz;
  matriz.codigo = 1;
  // Eleven digits matches the NUMERO_CAIXA field of the 44-position label defined in estacao().
  matriz.digitosCaixa = 11;
  matriz.decimaisPeso = 3;
  // This is the first box number for the head office; 100001 fits within its 11 digits.
  matriz.proximaCaixa = 100001;
  matriz.fabrica = QStringLiteral("001");
  matriz.sif = QStringLiteral("1234");
  matriz.almoxarifados = {11};
  matriz.enderecos = {111, 112};
  // These are IDs of TAVRO_PCP.PARAMETRO_LOTE rows. ID 1 is listed three times, and ID 3, the
  // production leftover, is left out.
  matriz.lotes = {1, 1, 1, 2};
  matriz.linhaProducao = 1;
  EmpresaDemo filial;
  filial.codigo = 2;
  // Eight digits and 2 weight decimals match the 33-position label, which carries no decimals
  // field.
  filial.digitosCaixa = 8;
  filial.decimaisPeso = 2;
  filial.proximaCaixa = 50001;
  filial.fabrica = QStringLiteral("002");
  filial.sif = QStringLiteral("4321");
  filial.almoxarifados = {21};
  filial.enderecos = {211, 212};
  filial.lotes = {4};
  filial.linhaProducao = 2;
  // This replaces whatever empresas_ held, so calling the method again would not add duplicate
  // entries in memory.
  empresas_ = {matriz, filial};

  QVector<Linha> venda, producao, exportacao, numeracao;
  for (const EmpresaDemo& e : empresas_) {
    // The default warehouse is the company's first warehouse, and the return warehouse is picked
    // by company code, 12 or 22. A company code other than 1 would fall through to 22. first()
    // needs almoxarifados to be non-empty.
    venda.append({e.codigo, QStringLiteral("L"), e.almoxarifados.first(), e.codigo == 1 ? 12 : 22, 5.0, QStringLiteral("N"),
                  QStringLiteral("logistica@valedocedro.example"), QStringLiteral("4.00")});
    // After the company code, these numbers are movement-type IDs from cadastrosGerais(), read in
    // column order. Shipping is 2, shipping reversal 3, adjustment out 4 and adjustment in 5.
    // Production is 1, entry reversal 6, and quartering in and out are 7 and 8. They are followed
    // by the start-of-day hour and two tare weights.
    producao.append({e.codigo, 2, 3, 4, 5, 1, 6, 7, 8, QStringLiteral("05:00"), 12.5, 8.0});
    exportacao.append({e.codigo, QStringLiteral("AAAA 999999-9"), QStringLiteral("P"), 50.0, 2.0});
    // The parameter ID equals the company code. The box-number format is a run of zeros as long as
    // digitosCaixa: 11 zeros for the head office and 8 for the branch.
    numeracao.append({e.codigo, e.codigo, e.sif, 0, QString(e.digitosCaixa, u'0')});
  }
  inserir(banco_, QStringLiteral("TAVRO_VEN.PARAMETROS"),
          {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("TIPO_EXPEDICAO"), QStringLiteral("ALMOXARIFADO_PADRAO"),
           QStringLiteral("ALMOXARIFADO_DEVOLUCAO"), QStringLiteral("PERCENTUAL_TOLERANCIA_CARGA"), QStringLiteral("IMPRIME_ETQ_CLIENTE_EXPEDICAO"),
           QStringLiteral("EMAIL_DEST_EXPED_LOGISTICA"), QStringLiteral("VERSAO_XML_NFE")},
          venda);
  inserir(banco_, QStringLiteral("TAVRO_PCP.PARAMETROS"),
          {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("EXPEDICAO"), QStringLiteral("ESTORNO_EXPEDICAO"),
           QStringLiteral("TP_MOV_EXPEDICAO_AJUSTE_SAIDA"), QStringLiteral("TP_MOV_EXPEDICAO_AJUSTE_ENTDA"), QStringLiteral("PRODUCAO"),
           QStringLiteral("ESTORNO_ENTRADA"), QStringLiteral("TIPO_MOV_QUARTEIO_ENTRADA"), QStringLiteral("TIPO_MOV_QUARTEIO_SAIDA"),
           QStringLiteral("HORA_INICIO_DIA"), QStringLiteral("TARA_CARRETILHA"), QStringLiteral("TARA_GANCHEIRA")},
          producao);
  inserir(banco_, QStringLiteral("TAVRO_VEN.PARAMETRO_EXPORTACAO"),
          {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("MASCARA_NUMERO_CONTAINER"), QStringLiteral("TIPO_TOLERANCIA_EXPEDICAO"),
           QStringLiteral("PESO_TOLERANCIA_EXPEDICAO"), QStringLiteral("PERCENT_TOLERANCIA_EXPEDICAO")},
          exportacao);
  inserir(banco_, QStringLiteral("TAVRO_PCP.PARAMETRO_NUMERO_ETIQUETA"),
          {QStringLiteral("ID_PARAMETRO_NUMERO_ETIQUETA"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("SIF"),
           QStringLiteral("IMPRIME_EMPRESA"), QStringLiteral("FORMATO_NUMERO_CAIXA")},
          numeracao);
  inserir(banco_, QStringLiteral("TAVRO_PEC.PARAMETROS"), {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("HABILITADO_UE")}, {{1, 0}, {2, 0}});
  // The UPDATE has no WHERE clause, so it changes every row already in TAVRO.CONFIG_TAVRO and does
  // nothing if the table is empty. Function 2 is the MOTORISTA row that parceiros() inserts.
  banco_.execSql(QStringLiteral("UPDATE TAVRO.CONFIG_TAVRO SET ESTOQUE_ON_LINE = 1, FORMA_FATURAMENTO = 'P', "
                                "CODIGO_FUNCAO_MOTORISTA = 2, CALCULO_FATURAMENTO = 'METODO_A'"));
}

// Expands a fixed table of product models into material, product and EAN rows, and appends each
// product to produtos_ in table order. The sequence number, product code (1000 + seq) and material
// code (500000 + seq) all come from the model's position.
void Gerador::produtos() {
  // Fields are the description, nominal weight in kilograms, family, group, product line, shelf
  // life in days, packaging, pieces per box, and whether the product is sold by the piece.
  struct Modelo {
    const char* descricao;
    double peso;
    int familia, grupo, linha, validade, embalagem, pecas;
    bool unidade;
  };
  // Boxes of beef cuts weighed as cut; the unit products are sold by the piece.
  static const Modelo modelos[] = {
      {"CONTRAFILÉ BOVINO RESFRIADO", 24, 1, 1, 1, 60, 1, 0, false},
      {"PICANHA BOVINA RESFRIADA", 18, 1, 1, 1, 60, 2, 0, false},
      {"ALCATRA BOVINA RESFRIADA", 25, 1, 2, 1, 60, 1, 0, false},
      {"MAMINHA BOVINA RESFRIADA", 20, 1, 2, 1, 60, 1, 0, false},
      {"FRALDINHA BOVINA RESFRIADA", 20, 1, 2, 1, 60, 1, 0, false},
      {"COSTELA BOVINA CONGELADA", 28, 2, 1, 1, 365, 1, 0, false},
      {"ACÉM BOVINO CONGELADO", 27, 2, 1, 1, 365, 1, 0, false},
      {"PATINHO BOVINO CONGELADO", 26, 2, 1, 1, 365, 1, 0, false},
      {"CUPIM BOVINO CONGELADO", 22, 2, 1, 1, 365, 1, 0, false},
      {"MÚSCULO BOVINO CONGELADO", 25, 2, 1, 1, 365, 1, 0, false},
      {"FÍGADO BOVINO CONGELADO", 20, 3, 1, 2, 180, 2, 0, false},
      {"CORAÇÃO BOVINO CONGELADO", 18, 3, 1, 2, 180, 2, 0, false},
      {"RABO BOVINO CONGELADO", 15, 3, 1, 2, 180, 2, 0, false},
      {"CHARQUE BOVINO PACOTE 500 G", 10, 4, 1, 4, 180, 2, 20, true},
      {"HAMBÚRGUER BOVINO CAIXA 36 UN", 4.5, 4, 1, 4, 365, 2, 36, true},
      {"TRASEIRO BOVINO COM OSSO", 110, 1, 2, 3, 15, 1, 1, false},
  };
  QVector<Linha> materiais, linhas, eans;
  qint64 sequencial = 0;
  for (const Modelo& m : modelos) {
    ProdutoDemo p;
    p.sequencial = ++sequencial;
    // Codes run from 1001 to 1016 for the 16 models, so all of them are below 100000 and each gets
    // its own EAN.
    p.codigo = 1000 + sequencial;
    p.descricao = QString::fromUtf8(m.descricao);
    p.ean = ean13(p.codigo);
    p.pesoNominal = m.peso;
    p.porUnidade = m.unidade;
    p.pecasPorCaixa = m.pecas;
    p.diasValidade = m.validade;
    // Bone-in quarters hang from the rail and are weighed at shipping: never boxed.
    p.comEstoque = m.linha != 3;
    produtos_.append(p);
    // The material codes are distinct from the product codes, and the product row links to its
    // material through CODIGO_MATERIAL.
    const qint64 material = 500000 + p.sequencial;
    materiais.append({material, p.descricao, QStringLiteral("P"), m.familia, m.grupo});
    const bool carcaca = m.linha == 3;
    // Gross weight is the net weight plus 1.2 kg, so the 24 kg sirloin box is written as 25.2.
    // Piece-sold products get unit "U", volume "PC" and quantity counting 1; the others get "P",
    // "CX" and 0. The pack quantity is null only when pecas is 0, so the bone-in quarter with
    // pecas 1 still gets 1. The SIF is the head office's.
    linhas.append({p.sequencial, p.codigo, p.descricao, material, m.linha, m.unidade ? QStringLiteral("U") : QStringLiteral("P"),
                   m.unidade ? QStringLiteral("PC") : QStringLiteral("CX"), carcaca ? QVariant(QStringLiteral("CCO")) : nulo,
                   m.peso, m.peso + 1.2, m.validade, m.embalagem, 0.02, 0.05, m.unidade ? 1 : 0, carcaca ? 1 : 0,
                   QStringLiteral("1234"), m.pecas > 0 ? QVariant(m.pecas) : nulo, p.ean});
    // The EAN row reuses the product's sequence number as its own ID and leaves the company null.
    eans.append({p.sequencial, p.sequencial, nulo, p.ean});
  }
  inserir(banco_, QStringLiteral("TAVRO_MAT.MATERIAL"),
          {QStringLiteral("CODIGO_MATERIAL"), QStringLiteral("DESCRICAO"), QStringLiteral("TIPO_MATERIAL"), QStringLiteral("CODIGO_FAMILIA"),
           QStringLiteral("CODIGO_GRUPO")},
          materiais);
  inserir(banco_, QStringLiteral("TAVRO_VEN.PRODUTO"),
          {QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_MATERIAL"),
           QStringLiteral("ID_LINHA"), QStringLiteral("TIPO_UNIDADE_MEDIDA"), QStringLiteral("ESPECIE_VOLUME"),
           QStringLiteral("TIPO_CLASSIFICACAO"), QStringLiteral("PESO_LIQUIDO"), QStringLiteral("PESO_BRUTO"), QStringLiteral("DIAS_VALIDADE"),
           QStringLiteral("ID_EMBALAGEM"), QStringLiteral("EMBALAGEM_INDIVIDUAL"), QStringLiteral("EMBALAGEM_COLETIVA"),
           QStringLiteral("APURACAO_QUANTIDADE_EXPEDIDA"), QStringLiteral("PERMITE_TENDAL"), QStringLiteral("SIF"),
           QStringLiteral("QUANTIDADE_EMBALAGEM"), QStringLiteral("CODIGO_BARRA")},
          linhas);
  inserir(banco_, QStringLiteral("TAVRO_VEN.PRODUTO_EAN"),
          {QStringLiteral("ID_PRODUTO_EAN"), QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("CODIGO_EAN")},
          eans);
  // The rump may leave as a substitute for the sirloin.
  inserir(banco_, QStringLiteral("TAVRO_VEN.GRUPO_PRODUTO"),
          {QStringLiteral("ID_GRUPO_PRODUTO"), QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("PRODUTO_SUBSTITUIDO"), QStringLiteral("PRIORIDADE")},
          {{1, 1, 3, 0}});
}

// Writes cities, customers, carriers, vehicles, job functions, employees and user rows. It records
// the generated IDs in cadastros_. The usernames EXPEDIDOR1, EXPEDIDOR2 and SUPERVISOR must match
// the three accounts created in contas().
void Gerador::parceiros() {
  static const char* const cidades[][3] = {{"CUIABÁ", "MT", "5103403"},   {"GOIÂNIA", "GO", "5208707"},
                                           {"CAMPO GRANDE", "MS", "5002704"}, {"UBERLÂNDIA", "MG", "3170206"},
                                           {"SÃO PAULO", "SP", "3550308"},    {"LONDRINA", "PR", "4113700"}};
  QVector<Linha> linhasCidade;
  // A city's ID and code are both its position plus 1. Customers below refer to cities by this ID.
  for (int k = 0; k < 6; ++k) {
    linhasCidade.append({k + 1, k + 1, QString::fromUtf8(cidades[k][0]), QString::fromLatin1(cidades[k][1]), QString::fromLatin1(cidades[k][2]).toLongLong()});
  }
  inserir(banco_, QStringLiteral("TAVRO_FIN.CIDADE"),
          {QStringLiteral("ID_CIDADE"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("UF"), QStringLiteral("CODIGO_MUNICIPIO_IBGE")},
          linhasCidade);

  static const char* const tipos[] = {"SUPERMERCADO", "AÇOUGUE", "CASA DE CARNES", "RESTAURANTE", "ATACADISTA", "MERCEARIA"};
  static const char* const nomes[] = {"BOA COMPRA", "SÃO JORGE", "DO PORTO", "BOI DOURADO", "ESTRELA", "DO VALE", "PANTANAL", "CENTRAL"};
  QVector<Linha> entidades, clientes;
  for (int k = 0; k < 24; ++k) {
    // Type cycles through k % 6 and name through 5k % 8. Because 5 is invertible mod 8, the pair
    // fixes k mod 24, so all 24 customers get different names. For example, k = 0 gives
    // "SUPERMERCADO BOA COMPRA" and k = 7 gives "AÇOUGUE BOI DOURADO".
    const QString fantasia = QStringLiteral("%1 %2").arg(QString::fromUtf8(tipos[k % 6]), QString::fromUtf8(nomes[(k * 5) % 8]));
    const int cidade = k % 6;
    entidades.append({1000 + k, QString(fantasia + QStringLiteral(" LTDA")), fantasia, QStringLiteral("C"), 1});
    // Customer k is code 2000 + k, linked to entity 1000 + k. Its CNPJ root steps by 7919, and its
    // state and city come from the same cidades row, so they always agree.
    clientes.append({2000 + k, QString(fantasia + QStringLiteral(" LTDA")), fantasia.left(60), cnpj(40000000 + 7919 * k, 1),
                     QString::fromLatin1(cidades[cidade][1]), cidade + 1, 1000 + k});
    cadastros_.clientes.append(2000 + k);
  }
  // Carrier entities 1100 to 1102 take names 3 to 5 of nomes. These match the three TRANSPORTADORA
  // rows written below, which point back to these IDs.
  for (int k = 0; k < 3; ++k) entidades.append({1100 + k, QStringLiteral("TRANSPORTADORA %1 LTDA").arg(QString::fromUtf8(nomes[k + 3])), nulo, QStringLiteral("T"), 1});
  // Entities 1200 to 1209 line up with the ten people in pessoas: employee entry k uses entity
  // 1200 + k.
  for (int k = 0; k < 10; ++k) entidades.append({1200 + k, QStringLiteral("FUNCIONÁRIO %1").arg(k + 1), nulo, QStringLiteral("F"), 1});
  inserir(banco_, QStringLiteral("TAVRO_VEN.ENTIDADE"),
          {QStringLiteral("ID_ENTIDADE"), QStringLiteral("NOME"), QStringLiteral("NOME_FANTASIA"), QStringLiteral("TIPO_ENTIDADE"), QStringLiteral("ATIVA")},
          entidades);
  inserir(banco_, QStringLiteral("TAVRO_FIN.CLIENTE"),
          {QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("NOME_FANTASIA"), QStringLiteral("CGC"), QStringLiteral("UF"),
           QStringLiteral("ID_CIDADE"), QStringLiteral("ID_ENTIDADE")},
          clientes);
  inserir(banco_, QStringLiteral("TAVRO_FIN.REPRESENTANTE"),
          {QStringLiteral("CODIGO_REPRESENTANTE"), QStringLiteral("NOME"), QStringLiteral("NOME_FANTASIA"), QStringLiteral("CIDADE"), QStringLiteral("UF")},
          {{1, QStringLiteral("CARLOS ALBERTO REPRESENTAÇÕES"), QStringLiteral("CARLOS REPRES."), QStringLiteral("CUIABÁ"), QStringLiteral("MT")},
           {2, QStringLiteral("GOMES & FILHOS COMÉRCIO"), QStringLiteral("GOMES"), QStringLiteral("GOIÂNIA"), QStringLiteral("GO")},
           {3, QStringLiteral("VENDA DIRETA"), QStringLiteral("DIRETA"), QStringLiteral("CAMPO VERDE"), QStringLiteral("MT")},
           {4, QStringLiteral("REPRESENTAÇÕES SUL LTDA"), QStringLiteral("REP. SUL"), QStringLiteral("LONDRINA"), QStringLiteral("PR")}});
  cadastros_.representantes = {1, 2, 3, 4};
  inserir(banco_, QStringLiteral("TAVRO_FIN.REGIAO_VENDA"), {QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), QStringLiteral("NOME")},
          {{1, QStringLiteral("CENTRO-OESTE")}, {2, QStringLiteral("SUDESTE")}, {3, QStringLiteral("SUL")}, {4, QStringLiteral("NORTE")}});
  cadastros_.regioes = {1, 2, 3, 4};
  inserir(banco_, QStringLiteral("TAVRO_VEN.TRANSPORTADORA"),
          {QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CGC"), QStringLiteral("ID_ENTIDADE")},
          {{1, QStringLiteral("TRANSPORTADORA BOI DOURADO LTDA"), cnpj(52000001, 1), 1100},
           {2, QStringLiteral("TRANSPORTADORA ESTRELA LTDA"), cnpj(52000002, 1), 1101},
           {3, QStringLiteral("TRANSPORTADORA DO VALE LTDA"), cnpj(52000003, 1), 1102}});
  cadastros_.transportadoras = {1, 2, 3};
  inserir(banco_, QStringLiteral("TAVRO_FRO.TIPO_FROTA"), {QStringLiteral("CODIGO_TIPO"), QStringLiteral("DESCRICAO")},
          {{1, QStringLiteral("CAMINHÃO FRIGORÍFICO TRUCK")}, {2, QStringLiteral("CARRETA FRIGORÍFICA")}});
  const QVector<QString> placas = {QStringLiteral("QBC1D23"), QStringLiteral("RKT4E56"), QStringLiteral("OAX7F89"),
                                   QStringLiteral("NJQ2G34"), QStringLiteral("PMV5H67")};
  QVector<Linha> veiculos;
  for (int k = 0; k < placas.size(); ++k) {
    // Even positions are trucks (type 1, 14000 kg) and odd positions are trailers (type 2, 27000
    // kg). The five plates therefore give types 1, 2, 1, 2, 1.
    const bool carreta = k % 2 == 1;
    veiculos.append({k + 1, carreta ? QStringLiteral("CARRETA FRIGORÍFICA") : QStringLiteral("CAMINHÃO BAÚ FRIGORÍFICO"),
                     k % 2 == 0 ? QStringLiteral("VOLVO") : QStringLiteral("SCANIA"), placas[k], QStringLiteral("MT"),
                     carreta ? 27000.0 : 14000.0, carreta ? 2 : 1});
    cadastros_.veiculos.append(k + 1);
  }
  // placas runs parallel to veiculos: placas[k] belongs to vehicle ID k + 1.
  cadastros_.placas = placas;
  inserir(banco_, QStringLiteral("TAVRO_FRO.EQUIPAMENTO"),
          {QStringLiteral("CODIGO_EQUIPAMENTO"), QStringLiteral("DESCRICAO"), QStringLiteral("MARCA"), QStringLiteral("NUMERO_PLACA"),
           QStringLiteral("UF"), QStringLiteral("CAPACIDADE_CARGA"), QStringLiteral("CODIGO_TIPO")},
          veiculos);
  inserir(banco_, QStringLiteral("TAVRO_RH.FUNCAO"), {QStringLiteral("CODIGO_FUNCAO"), QStringLiteral("DESCRICAO")},
          {{1, QStringLiteral("OPERADOR DE EXPEDIÇÃO")}, {2, QStringLiteral("MOTORISTA")}, {3, QStringLiteral("SUPERVISOR DE EXPEDIÇÃO")},
           {4, QStringLiteral("AJUDANTE DE ENTREGA")}});
  static const char* const pessoas[] = {"JOÃO PEREIRA DA SILVA",  "ANTÔNIO CARLOS SOUZA", "MÁRCIO ALVES LIMA",
                                        "JOSÉ ROBERTO FARIAS",    "PAULO HENRIQUE COSTA", "LUIZ FERNANDO ROCHA",
                                        "ANDRÉ LUÍS MOREIRA",     "MARIA APARECIDA SANTOS", "FERNANDA LOPES DIAS",
                                        "RICARDO NUNES BARBOSA"};
  QVector<Linha> funcionarios;
  // The first four people become drivers, codes 10 to 13 with function 2. They have no username
  // and every permission flag is 0.
  for (int k = 0; k < 4; ++k) {
    funcionarios.append({10 + k, QString::fromUtf8(pessoas[k]), nulo, 1200 + k, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    cadastros_.motoristas.append(10 + k);
  }
  // The next three become delivery helpers, codes 14 to 16 with function 4.
  for (int k = 4; k < 7; ++k) {
    funcionarios.append({10 + k, QString::fromUtf8(pessoas[k]), nulo, 1200 + k, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    cadastros_.entregadores.append(10 + k);
  }
  // Two loaders (one per company) and a supervisor who may release, close and reverse.
  funcionarios.append({20, QString::fromUtf8(pessoas[7]), QStringLiteral("EXPEDIDOR1"), 1207, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1});
  funcionarios.append({21, QString::fromUtf8(pessoas[8]), QStringLiteral("EXPEDIDOR2"), 1208, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1});
  funcionarios.append({22, QString::fromUtf8(pessoas[9]), QStringLiteral("SUPERVISOR"), 1209, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  // Operators 20 and 21 may only enter hook and pallet counts and ship manually. Supervisor 22 has
  // all nine flags set.
  inserir(banco_, QStringLiteral("TAVRO_RH.FUNCIONARIO"),
          {QStringLiteral("CODIGO_FUNCIONARIO"), QStringLiteral("NOME"), QStringLiteral("USERNAME"), QStringLiteral("ID_ENTIDADE"),
           QStringLiteral("CODIGO_FUNCAO"), QStringLiteral("PERMITE_ENCERRAR_ROMANEIO_EXP"), QStringLiteral("PERMITE_ESTORNO_FECH_EXPEDICAO"),
           QStringLiteral("PERMITE_LIBERAR_CARGA_EXP"), QStringLiteral("ENCERRAR_ITEM_EXPEDICAO"), QStringLiteral("PERMITE_INF_QTDE_GANCHOS_ROMAN"),
           QStringLiteral("PERMITE_INF_QTDE_PALLET_ROMAN"), QStringLiteral("LIBERAR_EXPEDICAO"), QStringLiteral("PERMITE_ESTORNO_EXPEDICAO"),
           QStringLiteral("PERMITE_EXPEDICAO_MANUAL")},
          funcionarios);
  // The two loaders have NO_INSERT and NO_DELETE set; the supervisor has no restriction set.
  inserir(banco_, QStringLiteral("TAVRO.USUARIO"),
          {QStringLiteral("USERNAME"), QStringLiteral("NOME"), QStringLiteral("NO_INSERT"), QStringLiteral("NO_UPDATE"), QStringLiteral("NO_DELETE")},
          {{QStringLiteral("EXPEDIDOR1"), QString::fromUtf8(pessoas[7]), 1, 0, 1},
           {QStringLiteral("EXPEDIDOR2"), QString::fromUtf8(pessoas[8]), 1, 0, 1},
           {QStringLiteral("SUPERVISOR"), QString::fromUtf8(pessoas[9]), 0, 0, 0}});
  // Each loader is tied to one company. The supervisor gets no USUARIO_EMPRESA row.
  inserir(banco_, QStringLiteral("TAVRO.USUARIO_EMPRESA"), {QStringLiteral("USERNAME"), QStringLiteral("CODIGO_EMPRESA")},
          {{QStringLiteral("EXPEDIDOR1"), 1}, {QStringLiteral("EXPEDIDOR2"), 2}});
}

// Writes the scale models and, for each company in empresas_, one workstation row and one scale
// row. It also writes the two box-label layouts. The workstation name, printer port and scale
// address come from opcoes_.
void Gerador::estacao() {
  inserir(banco_, QStringLiteral("TAVRO_PCP.BALANCA"),
          {QStringLiteral("ID_BALANCA"), QStringLiteral("NOME_MODELO_BALANCA"), QStringLiteral("ROTINA")},
          {{1, QStringLiteral("TOLEDO"), QStringLiteral("F")},
           {2, QStringLiteral("LIDER"), QStringLiteral("F")},
           {3, QStringLiteral("DIGITRON"), QStringLiteral("F")},
           {4, QStringLiteral("GENÉRICA"), QStringLiteral("G")}});
  // The scale option is split at its last colon: "balanca:4001" gives host "balanca" and port
  // 4001. An empty option gives an empty host and port 0.
  const QString host = opcoes_.balanca.section(u':', 0, -2);
  const int porta = opcoes_.balanca.section(u':', -1).toInt();
  QVector<Linha> estacoes, balancas;
  for (const EmpresaDemo& e : empresas_) {
    // Both companies get the same workstation name. The parameter ID equals the company code, and
    // the serial settings are 9600 baud, 8 data bits and 1 stop bit.
    estacoes.append({e.codigo, e.codigo, opcoes_.estacao, QStringLiteral("TOLEDO"), QStringLiteral("L"), opcoes_.portaImpressora,
                     QStringLiteral("1"), 0, 1, 1, 9600, 8, 1.0, QStringLiteral("Nenhum"), QStringLiteral("Nenhum")});
    // With no host the scale is written as serial ("S") with IP null; with a host it is "I". The
    // port is written only when it is above 0. Scale model 1 matches the "TOLEDO" model named in
    // the workstation row.
    balancas.append({e.codigo, e.codigo, 1, 1, QStringLiteral("BALANÇA DA EXPEDIÇÃO"), host.isEmpty() ? QStringLiteral("S") : QStringLiteral("I"),
                     QStringLiteral("COM1"), host.isEmpty() ? nulo : QVariant(host), porta > 0 ? QVariant(porta) : nulo, 0, 6, 3, 2,
                     2, 0x02, 0x0D, QStringLiteral(" ")});
  }
  inserir(banco_, QStringLiteral("TAVRO_PCP.PARAMETRO_BALANCA"),
          {QStringLiteral("ID_PARAMETRO_BALANCA"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("ESTACAO"), QStringLiteral("BALANCA"),
           QStringLiteral("TIPO_LEITOR"), QStringLiteral("PORTA_IMPRESSORA_1"), QStringLiteral("RESOLUCAO_IMPRESSORA_ZEBRA"),
           QStringLiteral("TERMINAL_SEM_PORTA_SERIAL"), QStringLiteral("UTILIZA_ESTABILIZACAO_BALANCA"),
           QStringLiteral("UTILIZA_ESTABILIZACAO_BALANCAO"), QStringLiteral("BITS_SEGUNDOS"), QStringLiteral("BITS_DADOS"),
           QStringLiteral("BITS_PARADA"), QStringLiteral("PARIDADE"), QStringLiteral("CONTROLE_FLUXO")},
          estacoes);
  inserir(banco_, QStringLiteral("TAVRO_PCP.PARAMETRO_BALANCA_ITEM"),
          {QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"), QStringLiteral("ID_PARAMETRO_BALANCA"), QStringLiteral("ID_BALANCA"),
           QStringLiteral("PADRAO"), QStringLiteral("DESCRICAO_BALANCA"), QStringLiteral("COMUNICACAO"), QStringLiteral("PORTA"),
           QStringLiteral("IP"), QStringLiteral("IP_PORTA"), QStringLiteral("DETECTAR_PORTA_SERIAL"), QStringLiteral("TAMANHO_STRING"),
           QStringLiteral("NUMERO_DECIMAIS"), QStringLiteral("POSICOES_PESO"), QStringLiteral("QUANTIDADE_VERIFICACAO_PESO"),
           QStringLiteral("INICIO_STRING"), QStringLiteral("FIM_STRING"), QStringLiteral("CARACTER_ESTAB")},
          balancas);

  // Box labels, chosen by the length of the code read. The 44-character label of the
  // head office carries everything a box not in stock needs; the branch's older
  // 33-character label carries no factory, quantity or decimals (2 are implied).
  inserir(banco_, QStringLiteral("TAVRO_PCP.PARAMETRO_CODIGO_BARRAS"),
          {QStringLiteral("ID_PARAMETRO_CODIGO_BARRAS"), QStringLiteral("DESCRICAO"), QStringLiteral("CAMPO_CHAVE")},
          {{1, QStringLiteral("ETIQUETA DE CAIXA - 44 POSIÇÕES"), 44}, {2, QStringLiteral("ETIQUETA DE CAIXA - 33 POSIÇÕES"), 33}});
  // POSICAO counts from 1. Layout 2 fills all 33 positions: box 1–8, weight 9–14, date 15–20, EAN
  // 21–33. Layout 1 starts its seven fields at positions 1, 12, 15, 28, 31, 32 and 38, and its box
  // field is 11 digits, matching the head office's digitosCaixa.
  inserir(banco_, QStringLiteral("TAVRO_PCP.ITEM_PARAMETRO_CODIGO_BARRAS"),
          {QStringLiteral("ID_ITEM_PARAMETRO_CODIGO_BARRAS"), QStringLiteral("ID_PARAMETRO_CODIGO_BARRAS"), QStringLiteral("COLUNA_RELACIONADA"),
           QStringLiteral("POSICAO"), QStringLiteral("QTD_DIGITOS")},
          {{1, 1, QStringLiteral("NUMERO_CAIXA"), 1, 11},
           {2, 1, QStringLiteral("CODIGO_FABRICA"), 12, 3},
           {3, 1, QStringLiteral("EAN13"), 15, 13},
           {4, 1, QStringLiteral("QUANTIDADE"), 28, 3},
           {5, 1, QStringLiteral("NUMERO_DECIMAIS"), 31, 1},
           {6, 1, QStringLiteral("PESO_LIQUIDO"), 32, 6},
           {7, 1, QStringLiteral("DATA_PRODUCAO"), 38, 6},
           {8, 2, QStringLiteral("NUMERO_CAIXA"), 1, 8},
           {9, 2, QStringLiteral("PESO_LIQUIDO"), 9, 6},
           {10, 2, QStringLiteral("DATA_PRODUCAO"), 15, 6},
           {11, 2, QStringLiteral("EAN13"), 21, 13}});
}

// Draws the webhook password, returns it in resultado, and writes it into the API row together
// with the URL from opcoes_.
void Gerador::integracao(ResultadoDemo& resultado) {
  // The webhook service's credentials are sent by the module with every post, so the
  // integration console keeps them as given; a new password is drawn for each plant.
  resultado.senhaWebhook = gerarSenha(16);
  inserir(banco_, QStringLiteral("TAVRO_MAT.INTEGRACAO_API"),
          {QStringLiteral("ID_INTEGRACAO_API"), QStringLiteral("NOME"), QStringLiteral("URL"), QStringLiteral("USUARIO"), QStringLiteral("SENHA")},
          {{1, QStringLiteral("CorvinelWebhooks"), opcoes_.urlWebhook, QStringLiteral("expedicao"), resultado.senhaWebhook}});
  // Links resource "Expedicao" to API 1 and its "expedicao" procedure, with automatic resolution
  // off.
  inserir(banco_, QStringLiteral("TAVRO_MAT.INTEGRACAO_RECURSO"),
          {QStringLiteral("ID_INTEGRACAO_RECURSO"), QStringLiteral("ID_INTEGRACAO_API"), QStringLiteral("NOME_RECURSO"),
           QStringLiteral("STORED_PROCEDURE"), QStringLiteral("RESOLVE_AUTOMATICO")},
          {{1, 1, QStringLiteral("Expedicao"), QStringLiteral("expedicao"), 0}});
}

// Creates a database account for each of the three operators written by parceiros(), then the
// application role. Each password is returned in resultado so it can be shown to the user.
void Gerador::contas(ResultadoDemo& resultado) {
  avisar(QStringLiteral("contas"));
  const QList<QPair<QString, QString>> operadores = {{QStringLiteral("EXPEDIDOR1"), QStringLiteral("operador de expedição, matriz")},
                                                     {QStringLiteral("EXPEDIDOR2"), QStringLiteral("operador de expedição, filial")},
                                                     {QStringLiteral("SUPERVISOR"), QStringLiteral("supervisor de expedição")}};
  for (const auto& [usuario, funcao] : operadores) {
    // The login dialogs send the password in lower case, as the plant's did.
    const QString senha = gerarSenha(10).toLower();
    criarConta(banco_, usuario, senha);
    // Accounts are appended in the order of operadores, pairing each username with its password
    // and a description of its role.
    resultado.contas.append(ContaCriada{usuario, senha, funcao});
  }
  // A role password given in opcoes_ is used as is. Only an empty option causes a 29-character
  // password to be generated.
  resultado.senhaPapel = opcoes_.senhaPapel.isEmpty() ? gerarSenha(29) : opcoes_.senhaPapel;
  criarPapelAplicacao(banco_, resultado.senhaPapel);
}

}  // namespace erp::demo
