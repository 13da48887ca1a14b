/*
 * Builds the demo plant and computes the label codes for loading. Insercao prepares one INSERT
 * with a named parameter per column and binds the values by position. Gerador checks the options,
 * creates the schema, and then fills the tables in fixed steps inside one transaction that is
 * rolled back on any exception; sequences and accounts come after the commit.
 * etiquetasParaCarregar reads the barcode layouts, walks the open manifest items, takes stock
 * boxes from one cursor per company and product, and composes each code with a check digit.
 */
#include "Demo.h"

#include "DemoInterno.h"
#include "Esquema.h"
#include "db/Database.h"
#include "db/Datas.h"
#include "db/Error.h"

#include <QHash>
#include <cmath>
#include <map>

namespace erp {

namespace demo {

Insercao::Insercao(db::Database& banco, const QString& tabela, const QStringList& colunas) : colunas_(colunas.size()) {
  QStringList valores;
  // Each parameter is named after its column, as ":COLUNA".
  for (const QString& c : colunas) valores << u':' + c;
  comando_ = banco.conexao().preparar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                          .arg(tabela, colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
  // Each column is its own parameter, in the order written: values bind by position.
  if (comando_->parametros().size() != colunas_) throw db::Error(QStringLiteral("Colunas repetidas em %1").arg(tabela));
}

void Insercao::operator()(const QVector<QVariant>& valores) {
  // Missing trailing values bind as null QVariant; values beyond the column count are ignored.
  for (qsizetype k = 0; k < colunas_; ++k) comando_->ligar(static_cast<int>(k), k < valores.size() ? valores[k] : QVariant());
  comando_->executar();
}

Gerador::Gerador(db::Database& banco, const OpcoesDemo& opcoes)
    : banco_(banco), opcoes_(opcoes), sorteio_(opcoes.semente), hoje_(opcoes.hoje.isValid() ? opcoes.hoje : QDate::currentDate()) {
  if (opcoes_.caixas < 0 || opcoes_.romaneios < 0) throw db::Error(QStringLiteral("Tamanhos da planta de demonstração inválidos"));
  // Any negative count means a fifth of the boxes: 2000 boxes give 400. The count is then capped,
  // so 50 shipped with 10 boxes becomes 10.
  if (opcoes_.expedidas < 0) opcoes_.expedidas = opcoes_.caixas / 5;
  opcoes_.expedidas = std::min(opcoes_.expedidas, opcoes_.caixas);
  if (opcoes_.estacao.trimmed().isEmpty()) throw db::Error(QStringLiteral("Informe o nome da estação da planta de demonstração"));
  opcoes_.estacao = opcoes_.estacao.trimmed().toUpper();
}

void Gerador::avisar(const QString& texto) const {
  if (opcoes_.progresso) opcoes_.progresso(texto);
}

void Gerador::avancar(qint64 feitos, qint64 total) const {
  if (opcoes_.avanco) opcoes_.avanco(feitos, total);
}

// A plant date as a day number plus a fraction of a day: 18 hours adds 0.75.
double Gerador::dias(const QDate& data, double horas) const { return db::datas::paraDias(data) + horas / 24.0; }

ResultadoDemo Gerador::gerar() {
  ResultadoDemo resultado;
  avisar(QStringLiteral("esquema"));
  // The schema is created before startTransaction; only the steps below run inside the
  // transaction.
  criarEsquema(banco_);
  banco_.startTransaction();
  try {
    cadastrosGerais();
    empresas();
    produtos();
    parceiros();
    estacao();
    integracao(resultado);
    movimento(resultado);
    vitrineEstacao();
    etiquetasDemo();
    vitrineSefaz(resultado);
    avisar(QStringLiteral("gravando"));
    banco_.commit();
  } catch (...) {
    // Rollback is called only while a transaction is still open; the exception is then rethrown to
    // the caller.
    if (banco_.inTransaction()) banco_.rollback();
    throw;
  }
  // Sequences are reset and accounts created only after the plant's rows have been committed.
  reiniciarSequencias();
  contas(resultado);
  return resultado;
}

}  // namespace demo

ResultadoDemo criarDemo(db::Database& banco, const OpcoesDemo& opcoes) { return demo::Gerador(banco, opcoes).gerar(); }

// ---------------------------------------------------------------- label codes

namespace {

// One item of a barcode layout: the column it carries, its 1-based position and its digit count.
struct ItemLayout {
  QString coluna;
  int posicao = 0;
  int digitos = 0;
};

// A layout's total length and its items. item() skips items whose position is 0 or less, so those
// are treated as absent.
struct Layout {
  int tamanho = 0;
  QVector<ItemLayout> itens;
  const ItemLayout* item(const QString& coluna) const {
    for (const ItemLayout& i : itens) {
      if (i.coluna == coluna && i.posicao > 0) return &i;
    }
    return nullptr;
  }
};

// The plant's box-label layouts, by the length of the box number they carry.
QHash<int, Layout> layoutsPorCaixa(db::Database& banco, bool imprimeFabrica) {
  auto c = banco.conexao().preparar(QStringLiteral(
      "SELECT P.CAMPO_CHAVE, I.COLUNA_RELACIONADA, I.POSICAO, I.QTD_DIGITOS "
      "FROM TAVRO_PCP.PARAMETRO_CODIGO_BARRAS P, TAVRO_PCP.ITEM_PARAMETRO_CODIGO_BARRAS I "
      "WHERE I.ID_PARAMETRO_CODIGO_BARRAS = P.ID_PARAMETRO_CODIGO_BARRAS ORDER BY P.CAMPO_CHAVE, I.POSICAO"));
  c->executar();
  QHash<int, Layout> porTamanho;
  QVariant l[4];
  while (c->proxima(l)) {
    // Rows are grouped by CAMPO_CHAVE, which is also taken as the code's total length.
    Layout& layout = porTamanho[l[0].toInt()];
    layout.tamanho = l[0].toInt();
    layout.itens.append(ItemLayout{l[1].toString(), l[2].toInt(), l[3].toInt()});
  }
  QHash<int, Layout> porCaixa;
  for (const Layout& layout : porTamanho) {
    const ItemLayout* caixa = layout.item(QStringLiteral("NUMERO_CAIXA"));
    const ItemLayout* fabrica = layout.item(QStringLiteral("CODIGO_FABRICA"));
    // Layouts without a box-number item are skipped.
    if (!caixa) continue;
    // The printer prints the whole label: of two layouts for one box number, the longer.
    const int digitos = caixa->digitos + (imprimeFabrica && fabrica ? fabrica->digitos : 0);
    // Among layouts with equal lengths, the one met later in the hash's order wins.
    if (porCaixa.contains(digitos) && porCaixa.value(digitos).tamanho > layout.tamanho) continue;
    porCaixa.insert(digitos, layout);
  }
  return porCaixa;
}

// Writes a value into its place, right-aligned and zero-filled, cut to its digits.
void colocar(QString& codigo, const ItemLayout* item, const QString& valor) {
  if (!item) return;
  // With 4 digits, "12" becomes "0012" and "123456" becomes "3456".
  const QString v = valor.right(item->digitos).rightJustified(item->digitos, u'0');
  codigo.replace(item->posicao - 1, item->digitos, v);
}

struct CaixaParaEtiqueta {
  QString numero, ean, fabrica;
  double peso = 0, quantidade = 1, producao = 0;
};

// The code as the plant's printer prints it: every value the layout describes at its
// place; a last position no item describes is a check digit (modulo 10) of the others.
QString compor(const Layout& layout, const CaixaParaEtiqueta& c) {
  // The code starts as all zeros, so any position no item fills reads '0'.
  QString codigo(layout.tamanho, u'0');
  colocar(codigo, layout.item(QStringLiteral("NUMERO_CAIXA")), c.numero);
  colocar(codigo, layout.item(QStringLiteral("CODIGO_FABRICA")), c.fabrica);
  colocar(codigo, layout.item(QStringLiteral("EAN13")), c.ean);
  colocar(codigo, layout.item(QStringLiteral("QUANTIDADE")), QString::number(qRound64(c.quantidade)));
  const ItemLayout* decimaisItem = layout.item(QStringLiteral("NUMERO_DECIMAIS"));
  // Three decimals when the layout has a decimals item, otherwise two. For 12.5 kg, that gives
  // 12500 or 1250.
  const int decimais = decimaisItem ? 3 : 2;
  colocar(codigo, decimaisItem, QString::number(decimais));
  colocar(codigo, layout.item(QStringLiteral("PESO_LIQUIDO")), QString::number(qRound64(c.peso * std::pow(10.0, decimais))));
  // The production day number is written as yyMMdd.
  colocar(codigo, layout.item(QStringLiteral("DATA_PRODUCAO")), db::datas::deDias(c.producao).toString(QStringLiteral("yyMMdd")));
  bool ultimaLivre = true;
  for (const ItemLayout& i : layout.itens) {
    // Any item whose last digit reaches the final position takes that position, and then no check
    // digit is written.
    if (i.posicao > 0 && i.posicao + i.digitos - 1 >= layout.tamanho) ultimaLivre = false;
  }
  if (ultimaLivre && layout.tamanho > 1) {
    int soma = 0;
    // The first position of the code is weighted 3, the next 1, and so on alternately. For "12?",
    // the sum is 1·3 + 2·1 = 5, so the check digit is (10 − 5) % 10 = 5.
    for (int k = 0; k < layout.tamanho - 1; ++k) soma += codigo[k].digitValue() * (k % 2 == 0 ? 3 : 1);
    codigo[layout.tamanho - 1] = QChar(u'0' + (10 - soma % 10) % 10);
  }
  return codigo;
}

}  // namespace

QList<EtiquetasDoRomaneio> etiquetasParaCarregar(db::Database& banco) {
  // Open items are the unshipped 'L' items of live orders on manifests marked expedido that are
  // not cancelled. They are ordered by manifest, loading order and item.
  auto itens = banco.conexao().preparar(QStringLiteral(
      "SELECT R.SEQUENCIAL_ROMANEIO, P.CODIGO_EMPRESA, I.SEQUENCIAL_PRODUTO, PR.TIPO_UNIDADE_MEDIDA, I.QUANTIDADE, "
      "NVL(I.QUANTIDADE_EXPEDIDO, 0), NVL(I.QUANTIDADE_PESO, 0), NVL(PR.PESO_LIQUIDO, 0), "
      "(SELECT MIN(E.CODIGO_EAN) FROM TAVRO_VEN.PRODUTO_EAN E WHERE E.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO), "
      "NVL((SELECT MAX(N.IMPRIME_EMPRESA) FROM TAVRO_PCP.PARAMETRO_NUMERO_ETIQUETA N WHERE N.CODIGO_EMPRESA = P.CODIGO_EMPRESA), 0) "
      "FROM TAVRO_VEN.ROMANEIO R, TAVRO_VEN.PEDIDO P, TAVRO_VEN.ITEM_PEDIDO I, TAVRO_VEN.PRODUTO PR "
      "WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND R.SITUACAO_ROMANEIO <> 'C' AND R.EXPEDIDO = 1 "
      "AND P.SITUACAO NOT IN ('C', 'F') AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND I.EXPEDIDO = 0 "
      "AND I.MODO_EMBARQUE = 'L' AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
      "ORDER BY R.SEQUENCIAL_ROMANEIO, P.ORDEM_CARREGAMENTO, I.SEQUENCIAL_ITEM_PEDIDO"));
  itens->executar();
  // One cursor per company and product over its boxes in stock, in the order they were
  // stocked; each open item takes the next boxes of its cursor.
  std::map<QString, std::unique_ptr<db::Comando>> cursores;
  // Each cursor is prepared on first use and kept in the map. A later item of the same company and
  // product continues from where the earlier one stopped, so no box is handed out twice.
  auto cursor = [&](const QVariant& empresa, const QVariant& produto) -> db::Comando& {
    std::unique_ptr<db::Comando>& c = cursores[empresa.toString() + u'/' + produto.toString()];
    if (!c) {
      c = banco.conexao().preparar(QStringLiteral(
          "SELECT L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, L.PESO, L.QUANTIDADE, NVL(L.DATA_IMPRESSA, L.DATA_PRODUCAO) PRODUCAO, "
          "NVL(LP.CODIGO_FABRICA, '000') FABRICA "
          "FROM TAVRO_PCP.LOTE_ENTRADA L, TAVRO_MAT.ALMOXARIFADO A, TAVRO_PCP.LINHA_PRODUCAO LP "
          "WHERE L.SEQUENCIAL_PRODUTO = :PRODUTO AND L.EXPEDIDO = 0 AND NVL(L.CANCELADO, 0) = 0 AND NVL(L.BLOQUEADO, 0) = 0 "
          "AND A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO AND A.CODIGO_EMPRESA = :EMPRESA AND A.TERCEIROS = 0 "
          "AND LP.ID_LINHA_PRODUCAO(+) = L.ID_LINHA_PRODUCAO ORDER BY L.ID_LOTE_ENTRADA"));
      // Parameters are bound through the index of their name in the statement.
      c->ligar(static_cast<int>(c->parametros().indexOf(QStringLiteral("PRODUTO"))), produto);
      c->ligar(static_cast<int>(c->parametros().indexOf(QStringLiteral("EMPRESA"))), empresa);
      c->executar();
    }
    return *c;
  };
  QHash<int, QHash<int, Layout>> layouts;  // by imprime_empresa
  QList<EtiquetasDoRomaneio> lista;
  QVariant i[10];
  while (itens->proxima(i)) {
    const qint64 romaneio = i[0].toLongLong();
    // Rows arrive by manifest, so each manifest gets one entry. A manifest whose items need
    // nothing still gets an empty list.
    if (lista.isEmpty() || lista.last().romaneio != romaneio) lista.append(EtiquetasDoRomaneio{romaneio, {}});
    const bool porUnidade = i[3].toString() == u"U";
    // For an item sold by unit, the shortfall is the ordered quantity minus the shipped quantity;
    // otherwise it is measured against the shipped weight minus half a box. For 100 kg ordered, 80
    // kg shipped and 20 kg boxes, falta is 20 − 10 = 10; one box brings it to −10.
    double falta = i[4].toDouble() - (porUnidade ? i[5].toDouble() : i[6].toDouble());
    if (!porUnidade) falta -= i[7].toDouble() / 2;  // the last box may pass the order by half a box
    if (falta <= 0) continue;
    const int imprime = i[9].toInt();
    auto doItem = layouts.find(imprime);
    // Layout sets are cached per IMPRIME_EMPRESA value; only 1 counts the factory digits.
    if (doItem == layouts.end()) doItem = layouts.insert(imprime, layoutsPorCaixa(banco, imprime == 1));
    const QHash<int, Layout>& porCaixa = *doItem;
    db::Comando& caixas = cursor(i[1], i[2]);
    QVariant c[6];
    while (falta > 0 && caixas.proxima(c)) {
      // A box matches the layout keyed by its box number's length.
      const auto layout = porCaixa.constFind(static_cast<int>(c[1].toString().size()));
      // A skipped box has already been read from the cursor, so no later item takes it either.
      if (layout == porCaixa.constEnd()) continue;  // a box number no layout prints
      lista.last().codigos << compor(*layout, CaixaParaEtiqueta{c[1].toString(), i[8].toString(), c[5].toString(),
                                                                 c[2].toDouble(), c[3].toDouble(), c[4].toDouble()});
      // The loop ends once the shortfall reaches zero or the cursor runs out of boxes.
      falta -= porUnidade ? c[3].toDouble() : c[2].toDouble();
    }
  }
  return lista;
}

}  // namespace erp
