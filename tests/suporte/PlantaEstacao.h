/*
 * Fills a copied ERP plant with the rows the loading station needs, then gives helpers that add
 * label layouts, manifests with orders and items, and shipped boxes. Each helper takes its keys
 * from its own counter, which starts at zero for each plant, so keys begin at 1 and rise across
 * calls. Optional adjustments are spliced into an UPDATE run after the insert. The constructor
 * must finish first, since the orders it builds refer to the companies, customers and products
 * inserted there.
 */
#pragma once

// A plant with what the loading station reads: two companies and their warehouses, a
// customer, products with EANs, the station row of this workstation, label layouts, and
// manifests built one by one with the orders and items each case needs.
#include "host/U_TAVRO.h"
#include "PlantaTeste.h"

#include <QDate>

class PlantaEstacao : public PlantaTeste {
 public:
  PlantaEstacao() {
    executar({
        "INSERT INTO TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (1, 'Matriz', '11.111.111/0001-11')",
        "INSERT INTO TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (2, 'Filial', '22.222.222/0001-22')",
        "INSERT INTO TAVRO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'CAMARA 1')",
        "INSERT INTO TAVRO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (2, 2, 'CAMARA FILIAL')",
        "INSERT INTO TAVRO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES (1, 'Açougue Central', '33.333.333/0001-33')",
        // The group's own branch buys too: its tax number is a company's.
        "INSERT INTO TAVRO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES (2, 'Filial (cliente)', '22222222000122')",
        "INSERT INTO TAVRO_VEN.LINHA (ID_LINHA, DESCRICAO, LOCAL_EMBARQUE) VALUES (1, 'CORTES', 1)",
        "INSERT INTO TAVRO_VEN.LINHA (ID_LINHA, DESCRICAO, LOCAL_EMBARQUE) VALUES (2, 'CARCAÇAS', 2)",
        "INSERT INTO TAVRO_VEN.LINHA (ID_LINHA, DESCRICAO) VALUES (3, 'SEM LOCAL')",
        "INSERT INTO TAVRO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_LINHA, DIAS_VALIDADE, SEXO, PESO_LIQUIDO, "
        "PESO_BRUTO) VALUES (1, 101, 'Picanha', 1, 60, 'M', 20, 21)",
        "INSERT INTO TAVRO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_LINHA, DIAS_VALIDADE, SEXO) "
        "VALUES (2, 202, 'Traseiro', 2, 10, 'F')",
        "INSERT INTO TAVRO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_LINHA, TIPO_UNIDADE_MEDIDA, PESO_LIQUIDO) "
        "VALUES (3, 303, 'Linguiça', 3, 'U', 2)",
        "INSERT INTO TAVRO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_LINHA) VALUES (4, 99, 'Picanha B', 1)",
        "INSERT INTO TAVRO_VEN.PRODUTO_EAN (ID_PRODUTO_EAN, SEQUENCIAL_PRODUTO, CODIGO_EAN) VALUES (1, 1, '7891234567895')",
        "INSERT INTO TAVRO_VEN.PRODUTO_EAN (ID_PRODUTO_EAN, SEQUENCIAL_PRODUTO, CODIGO_EAN) VALUES (2, 2, '7890000000017')",
        "INSERT INTO TAVRO_VEN.PRODUTO_EAN (ID_PRODUTO_EAN, SEQUENCIAL_PRODUTO, CODIGO_EAN) VALUES (3, 4, '17891234567895')",
        "INSERT INTO TAVRO_VEN.PRODUTO_EAN (ID_PRODUTO_EAN, SEQUENCIAL_PRODUTO, CODIGO_EAN) VALUES (4, 3, '55512345')",
        "INSERT INTO TAVRO_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)",
        "INSERT INTO TAVRO_PCP.PARAMETRO_NUMERO_ETIQUETA (ID_PARAMETRO_NUMERO_ETIQUETA, CODIGO_EMPRESA, IMPRIME_EMPRESA) VALUES (1, 1, 0)",
    });
    // The station name is upper-cased into the row, so the row is keyed by this machine's own
    // name.
    executar({QStringLiteral("INSERT INTO TAVRO_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR) "
                             "VALUES (1, 1, '%1', 'L')")
                  .arg(tavro::NomeEstacao().toUpper())});
    // Runs the routine that sets company 1 on this plant's session, after the company rows exist.
    database().execSql(QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(1); END;"));
  }

  // One field of a layout: the column it fills, its 1-based start and its width.
  struct Item {
    const char* coluna;
    int posicao, digitos;
  };

  // A box-label layout for codes of `tamanho` characters.
  void layout(int tamanho, const QList<Item>& itens) {
    // The first layout gets key 1 and the next one key 2. layout(44, …) stores the description
    // 'ETIQUETA 44' and CAMPO_CHAVE 44. Item keys go on across layouts, so the seven items of the
    // first layout take 1 to 7, and the one item of the next layout takes 8.
    const int id = ++layouts_;
    executar({QStringLiteral("INSERT INTO TAVRO_PCP.PARAMETRO_CODIGO_BARRAS (ID_PARAMETRO_CODIGO_BARRAS, DESCRICAO, CAMPO_CHAVE) "
                             "VALUES (%1, 'ETIQUETA %2', %2)")
                  .arg(id)
                  .arg(tamanho)});
    for (const Item& i : itens) {
      executar({QStringLiteral("INSERT INTO TAVRO_PCP.ITEM_PARAMETRO_CODIGO_BARRAS (ID_ITEM_PARAMETRO_CODIGO_BARRAS, "
                               "ID_PARAMETRO_CODIGO_BARRAS, COLUNA_RELACIONADA, POSICAO, QTD_DIGITOS) VALUES (%1, %2, '%3', %4, %5)")
                    .arg(++itensLayout_)
                    .arg(id)
                    .arg(QString::fromLatin1(i.coluna))
                    .arg(i.posicao)
                    .arg(i.digitos)});
    }
  }

  // The plant's head-office label: 44 characters, cut at entry to the 11 of the box number.
  void layoutsDaMatriz() {
    // The fields follow each other: 1+11=12, 12+3=15, 15+13=28, 28+3=31, 31+1=32, 32+6=38, and
    // 38+6 ends at 44.
    layout(44, {{"NUMERO_CAIXA", 1, 11}, {"CODIGO_FABRICA", 12, 3}, {"EAN13", 15, 13}, {"QUANTIDADE", 28, 3},
                {"NUMERO_DECIMAIS", 31, 1}, {"PESO_LIQUIDO", 32, 6}, {"DATA_PRODUCAO", 38, 6}});
    layout(11, {{"NUMERO_CAIXA", 1, 11}});
  }

  // The text goes in raw as "COLUMN = value" pairs. With no WHERE it updates every row, and the
  // plant has one.
  void configurar(const QString& atribuicoes) { executar({QStringLiteral("UPDATE TAVRO.CONFIG_TAVRO SET ") + atribuicoes}); }
  void parametrosVenda(const QString& atribuicoes) {
    executar({QStringLiteral("UPDATE TAVRO_VEN.PARAMETROS SET ") + atribuicoes + QStringLiteral(" WHERE CODIGO_EMPRESA = 1")});
  }

  // By default an item is 100 of product 1 with nothing shipped.
  struct ItemPedido {
    int produto = 1;
    double quantidade = 100;
    int expedido = 0;
    QString ajuste;  // further columns: "MODO_EMBARQUE = 'B'"
  };
  // By default an order is in situation 'A' with one default item, for customer 1.
  struct Pedido {
    QString situacao = QStringLiteral("A");
    QList<ItemPedido> itens = {ItemPedido{}};
    QString ajuste;  // further columns: "REENTREGA = 1"
    int cliente = 1;
  };

  // A manifest of company 1, released for shipping, with its orders (numbered 1000 +
  // their key); returns the orders' keys.
  QList<int> romaneio(int n, const QList<Pedido>& pedidos, const QString& ajuste = {}) {
    // The manifest is inserted with EXPEDIDO 1; the caller picks its key n.
    executar({QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPEDIDO, PLACA_VEICULO) "
                             "VALUES (%1, 1, 1, 'ABC1D23')")
                  .arg(n)});
    if (!ajuste.isEmpty()) executar({QStringLiteral("UPDATE TAVRO_VEN.ROMANEIO SET %1 WHERE SEQUENCIAL_ROMANEIO = %2").arg(ajuste).arg(n)});
    QList<int> chaves;
    for (const Pedido& p : pedidos) {
      // Order keys run across manifests: two orders in the first call get 1 and 2 (numbers 1001
      // and 1002), and the next call's first order gets 3. The loading order repeats the key.
      const int pedido = ++pedidos_;
      chaves << pedido;
      executar({QStringLiteral("INSERT INTO TAVRO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                               "CODIGO_CLIENTE, SITUACAO, ORDEM_CARREGAMENTO) VALUES (%1, %2, 1, %3, %4, '%5', %1)")
                    .arg(pedido)
                    .arg(1000 + pedido)
                    .arg(n)
                    .arg(p.cliente)
                    .arg(p.situacao)});
      if (!p.ajuste.isEmpty()) {
        executar({QStringLiteral("UPDATE TAVRO_VEN.PEDIDO SET %1 WHERE SEQUENCIAL_PEDIDO = %2").arg(p.ajuste).arg(pedido)});
      }
      for (const ItemPedido& i : p.itens) {
        const int item = ++itens_;
        // QUANTIDADE and QUANTIDADE_ORIGINAL both take the item's quantity.
        executar({QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                                 "QUANTIDADE, QUANTIDADE_ORIGINAL, EXPEDIDO) VALUES (%1, %2, %3, %4, %4, %5)")
                      .arg(item)
                      .arg(pedido)
                      .arg(i.produto)
                      .arg(i.quantidade)
                      .arg(i.expedido)});
        if (!i.ajuste.isEmpty()) {
          executar({QStringLiteral("UPDATE TAVRO_VEN.ITEM_PEDIDO SET %1 WHERE SEQUENCIAL_ITEM_PEDIDO = %2").arg(i.ajuste).arg(item)});
        }
      }
    }
    return chaves;
  }

  // A shipped box of an item.
  void caixaExpedida(int item, double peso, double tara = 0, int produto = 1) {
    const int id = ++caixas_;
    // The box number is text counted from 90000: the first box is '90001'. Each box has a quantity
    // of 1.
    executar({QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, "
                             "SEQUENCIAL_PRODUTO, PESO, TARA, QUANTIDADE) VALUES (%1, %2, '%3', %4, %5, %6, 1)")
                  .arg(id)
                  .arg(item)
                  .arg(90000 + id)
                  .arg(produto)
                  .arg(peso)
                  .arg(tara)});
  }

  // The last item key handed out, so a test can find the item it just created.
  int itens() const { return itens_; }

 private:
  int layouts_ = 0, itensLayout_ = 0, pedidos_ = 0, itens_ = 0, caixas_ = 0;
};
