// The station's session over a manifest: which orders, items and components it shows,
// its totals, what opening clears, what each setting does to the controls, and how the
// current order decides what the station allows.
#include "suporte/PlantaEstacao.h"
#include "SessaoTeste.h"
#include "station/ProcessamentoLeitura.h"
#include "suporte/Leituras.h"
#include "suporte/TesteComOperador.h"

#include <QtTest>

namespace {

using Pedido = PlantaEstacao::Pedido;
using ItemPedido = PlantaEstacao::ItemPedido;

}  // namespace

// Each slot builds its own PlantaEstacao and opens its own session, so the rows a slot's
// assertions see are the rows that slot inserted.
class TstSessaoEstacao : public TesteComOperador {
  Q_OBJECT

 private Q_SLOTS:
  // Re-deliveries and cancelled orders never load; on a mixed manifest only the orders
  // loaded at the plant do; invoiced orders show but take no reads.
  void pedidosDoRomaneio() {
    PlantaEstacao p;
    // Orders are numbered from 1001 in the order given and keep counting into the next manifest,
    // so this one holds 1001 to 1005: the re-delivery 1002 and the cancelled 1003 must drop out,
    // while the invoiced 1004 and 1005 with place 'A' stay.
    p.romaneio(1, {Pedido{}, Pedido{.ajuste = QStringLiteral("REENTREGA = 1")}, Pedido{.situacao = QStringLiteral("C")},
                   Pedido{.situacao = QStringLiteral("F")}, Pedido{.ajuste = QStringLiteral("LOCAL_EXPEDICAO = 'A'")}});
    // The third argument adjusts the manifest itself to 'M'; of its orders 1006 and 1007, only
    // 1006, the one whose place is not set to 'A', is expected to load.
    p.romaneio(2, {Pedido{}, Pedido{.ajuste = QStringLiteral("LOCAL_EXPEDICAO = 'A'")}}, QStringLiteral("LOCAL_EXPEDICAO = 'M'"));
    auto s = abrirSessao(1);
    // QStringList comparison is ordered, so this also pins that the session lists orders by
    // ascending number when nothing is configured.
    QCOMPARE(coluna(s->dados().Q_Pedidos, QStringLiteral("NUMERO_PEDIDO")), (QStringList{"1001", "1004", "1005"}));
    auto mista = abrirSessao(2);
    QCOMPARE(coluna(mista->dados().Q_Pedidos, QStringLiteral("NUMERO_PEDIDO")), (QStringList{"1006"}));
  }

  // The parameter's value 0 or 1 goes straight into the configuration, and each value has the full
  // list order it must produce.
  void ordemDeCarregamento_data() {
    QTest::addColumn<int>("decrescente");
    QTest::addColumn<QStringList>("pedidos");
    QTest::newRow("crescente") << 0 << QStringList{"1001", "1002", "1003"};
    QTest::newRow("decrescente") << 1 << QStringList{"1003", "1002", "1001"};
  }

  void ordemDeCarregamento() {
    QFETCH(int, decrescente);
    PlantaEstacao p;
    p.romaneio(1, {Pedido{}, Pedido{}, Pedido{}});
    // With 1 the same three orders come back reversed, 1003 first; the rows loaded are the same
    // either way.
    p.configurar(QStringLiteral("ORDEM_CARREGAMENTO_ROMANEIO = %1").arg(decrescente));
    auto s = abrirSessao(1);
    QTEST(coluna(s->dados().Q_Pedidos, QStringLiteral("NUMERO_PEDIDO")), "pedidos");
  }

  // Items shipped by reading with something left; the loading place filter by mode.
  void itensPorLocal_data() {
    // Products 1, 2 and 3 show as codes 101, 202 and 303; each row gives the plant settings,
    // whether to switch to balance mode, and the ordered codes expected.
    QTest::addColumn<QString>("configuracao");
    QTest::addColumn<bool>("balanca");
    QTest::addColumn<QStringList>("produtos");
    // The two extra lines of product 1, one in mode 'B' and one with a cut of 100, never add a
    // second 101 to any expected list.
    QTest::newRow("sem filtro") << "FILTRA_TIPO_EMBARQUE_EXPEDICAO = 0" << false << QStringList{"303", "101", "202"};
    QTest::newRow("leitor") << "FILTRA_TIPO_EMBARQUE_EXPEDICAO = 1" << false << QStringList{"303", "101"};
    // Same filter as the reader row, but the session is switched to balance mode first, and then
    // only 202 is listed.
    QTest::newRow("balança") << "FILTRA_TIPO_EMBARQUE_EXPEDICAO = 1" << true << QStringList{"202"};
    // With stock control version 2 the filter setting is on, yet the list is the unfiltered one.
    QTest::newRow("controle 2") << "FILTRA_TIPO_EMBARQUE_EXPEDICAO = 1, VERSAO_CONTROLE_ESTOQUE = 2" << false
                                << QStringList{"303", "101", "202"};
  }

  void itensPorLocal() {
    QFETCH(QString, configuracao);
    QFETCH(bool, balanca);
    PlantaEstacao p;
    p.configurar(configuracao);
    p.romaneio(1, {Pedido{.itens = {ItemPedido{.produto = 1}, ItemPedido{.produto = 2}, ItemPedido{.produto = 3},
                                    ItemPedido{.produto = 1, .ajuste = QStringLiteral("MODO_EMBARQUE = 'B'")},
                                    ItemPedido{.produto = 1, .ajuste = QStringLiteral("QUANTIDADE_CORTE = 100")}}}});
    auto s = abrirSessao(1);
    // Only the balance row changes mode; the other rows read the list as the session opened it.
    if (balanca) s->rbEmbarqueBalancaClick();
    QTEST(coluna(s->dados().Q_Itens, QStringLiteral("CODIGO_PRODUTO")), "produtos");
  }

  // What an item shows: unit and weight items, tolerance, remaining never below zero.
  void colunasDoItem() {
    PlantaEstacao p;
    // Product 1 is a weight item of 100 with 120 weighed; product 3 is a unit item of 10 with 4
    // already shipped.
    p.romaneio(1, {Pedido{.itens = {ItemPedido{.produto = 1, .quantidade = 100,
                                               .ajuste = QStringLiteral("QUANTIDADE_PESO = 120, QUANTIDADE_EXPEDIDO = 6")},
                                    ItemPedido{.produto = 3, .quantidade = 10, .ajuste = QStringLiteral("QUANTIDADE_EXPEDIDO = 4")}}}});
    // Two boxes of 60 give the 120 that PESADO and the totals expect, and the count of 2 that
    // TEM_ITEM_LOTE shows.
    p.caixaExpedida(1, 60);
    p.caixaExpedida(1, 60);
    auto s = abrirSessao(1);
    db::Query& i = s->dados().Q_Itens;
    QVERIFY(i.locate(QStringLiteral("CODIGO_PRODUTO"), 101));
    const auto campo = [&](const char* c) { return i.fieldByName(QString::fromLatin1(c)).asFloat(); };
    QCOMPARE(i.fieldByName(QStringLiteral("TIPO_UNIDADE")).asString(), QStringLiteral("Peso"));
    // A weight item ordered at 100 gets a band of 21, so the minimum accepted is 100 - 21 = 79;
    // the unit item gets a band of 0.
    QCOMPARE(campo("FAIXA_LIMITE"), 21.0);
    QCOMPARE(campo("QUANTIDADE_MINIMA"), 79.0);
    QCOMPARE(campo("PESADO"), 120.0);
    // 120 weighed against 100 ordered would leave -20; the column holds 0 instead.
    QCOMPARE(campo("RESTANTE"), 0.0);
    QCOMPARE(campo("TEM_ITEM_LOTE"), 2.0);
    QCOMPARE(campo("QUANTIDADE_GERAL_PESO"), 120.0);  // 100 kg and 10 units of 2 kg
    QCOMPARE(campo("PESO_TOTAL_GERAL"), 120.0);
    // The detail control follows the current row of Q_Itens: enabled here on the weight item,
    // disabled once the unit item is located.
    QVERIFY(s->controles().b_detalheHabilitado);
    QVERIFY(i.locate(QStringLiteral("CODIGO_PRODUTO"), 303));
    QCOMPARE(i.fieldByName(QStringLiteral("TIPO_UNIDADE")).asString(), QStringLiteral("Und"));
    QCOMPARE(campo("FAIXA_LIMITE"), 0.0);
    // 10 ordered minus 4 shipped leaves 6.
    QCOMPARE(campo("RESTANTE"), 6.0);
    QVERIFY(!s->controles().b_detalheHabilitado);
  }

  // A composed item's components, nested ones and substitutes; a capote counts whole
  // capotes, and a piece count of 0 divides nothing.
  void composicao_data() {
    // ROMANEIO_COMPOSICAO 1 shows the components as a composition, 0 treats the product as a
    // capote; the piece count goes into the two direct components.
    QTest::addColumn<int>("romaneioComposicao");
    QTest::addColumn<int>("pecas");
    QTest::addColumn<QStringList>("expedidos");
    QTest::newRow("composição") << 1 << 2 << QStringList{"2", "1", "0"};
    // As a capote with 2 pieces each, the shipped counts are divided by 2: 2 boxes become 1 and 1
    // box becomes 0,5.
    QTest::newRow("capote") << 0 << 2 << QStringList{"1", "0,5", "0"};
    QTest::newRow("capote sem peças") << 0 << 0 << QStringList{"2", "1", "0"};
  }

  void composicao() {
    QFETCH(int, romaneioComposicao);
    QFETCH(int, pecas);
    PlantaEstacao p;
    p.executar({QStringLiteral("INSERT INTO TAVRO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ROMANEIO_COMPOSICAO) "
                               "VALUES (10, 500, 'Capote', %1)")
                    .arg(romaneioComposicao),
                "INSERT INTO TAVRO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (11, 510, 'Dianteiro')",
                "INSERT INTO TAVRO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (12, 520, 'Paleta')",
                QStringLiteral("INSERT INTO TAVRO_VEN.PRODUTO_COMPOSICAO (ID_PRODUTO_COMPOSICAO, SEQUENCIAL_PRODUTO, "
                               "SEQUENCIAL_PRODUTO_COMPONENTE, CODIGO_ALMOXARIFADO, QUANTIDADE_COMPOSICAO, QUANTIDADE_PECAS) "
                               "VALUES (1, 10, 2, 1, 1, %1)")
                    .arg(pecas),
                QStringLiteral("INSERT INTO TAVRO_VEN.PRODUTO_COMPOSICAO (ID_PRODUTO_COMPOSICAO, SEQUENCIAL_PRODUTO, "
                               "SEQUENCIAL_PRODUTO_COMPONENTE, CODIGO_ALMOXARIFADO, QUANTIDADE_COMPOSICAO, QUANTIDADE_PECAS) "
                               "VALUES (2, 10, 11, 1, 1, %1)")
                    .arg(pecas),
                // The fore quarter is itself composed; another company's composition does not count.
                "INSERT INTO TAVRO_VEN.PRODUTO_COMPOSICAO (ID_PRODUTO_COMPOSICAO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_COMPONENTE, "
                "CODIGO_ALMOXARIFADO, QUANTIDADE_COMPOSICAO) VALUES (3, 11, 12, 1, 2)",
                "INSERT INTO TAVRO_VEN.PRODUTO_COMPOSICAO (ID_PRODUTO_COMPOSICAO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_COMPONENTE, "
                "CODIGO_ALMOXARIFADO, QUANTIDADE_COMPOSICAO) VALUES (4, 10, 1, 2, 1)",
                // Picanha B may go where the rear quarter was ordered.
                "INSERT INTO TAVRO_VEN.GRUPO_PRODUTO (ID_GRUPO_PRODUTO, SEQUENCIAL_PRODUTO, PRODUTO_SUBSTITUIDO) VALUES (1, 2, 4)"});
    p.romaneio(1, {Pedido{.itens = {ItemPedido{.produto = 10, .quantidade = 3}}}});
    // The fourth argument names the product shipped: boxes of 2 and of its substitute 4 both count
    // for 202, the box of 11 counts for 510, and none goes to 520 directly.
    p.caixaExpedida(1, 50, 0, 2);
    p.caixaExpedida(1, 50, 0, 4);
    p.caixaExpedida(1, 40, 0, 11);
    auto s = abrirSessao(1);
    db::Query& c = s->dados().Q_Composicao;
    QVERIFY(c.active());
    // The composition row under almoxarifado 2 would add a component of its own; only the three
    // components of almoxarifado 1 are expected.
    QCOMPARE(coluna(c, QStringLiteral("CODIGO_PRODUTO")), (QStringList{"202", "510", "520"}));
    // 520 is ordered at 6 because 3 capotes each hold one fore quarter, and each fore quarter
    // holds 2 paletas.
    QCOMPARE(coluna(c, QStringLiteral("QUANTIDADE_PEDIDO")), (QStringList{"3", "3", "6"}));
    QStringList expedidos;
    // QString::number drops a trailing .0 and the dot becomes a comma, so 2.0 reads "2" and 0.5
    // reads "0,5", as in the data rows.
    for (const QString& v : coluna(c, QStringLiteral("QUANTIDADE_EXPEDIDO"))) expedidos << QString::number(v.toDouble()).replace(u'.', u',');
    QTEST(expedidos, "expedidos");
    // Both rows of the flag are checked in every case, so capote state and composition visibility
    // never hold together.
    QCOMPARE(s->estado().vComposicaoCapote, romaneioComposicao == 0);
    QCOMPARE(s->controles().GB_ComposicaoVisivel, romaneioComposicao == 1);
  }

  // The manifest's totals: the gross weight only where manifests print it.
  void totais_data() {
    QTest::addColumn<int>("imprimeBruto");
    QTest::addColumn<double>("bruto");
    // 31.5 is the net 30 plus the 0.5 and 1 passed as third argument of the two boxes.
    QTest::newRow("sem bruto") << 0 << 0.0;
    QTest::newRow("com bruto") << 1 << 31.5;
  }

  void totais() {
    QFETCH(int, imprimeBruto);
    PlantaEstacao p;
    p.parametrosVenda(QStringLiteral("IMPRIME_PESO_BRUTO_ROMANEIO = %1").arg(imprimeBruto));
    p.romaneio(1, {Pedido{}, Pedido{}});
    // One box on each order: 10 with 0.5 and 20 with 1.
    p.caixaExpedida(1, 10, 0.5);
    p.caixaExpedida(2, 20, 1);
    auto s = abrirSessao(1);
    db::Query& t = s->dados().Q_Totalizacao_Romaneio;
    // The net weight and box count do not depend on the parameter; only the gross weight does.
    QCOMPARE(t.fieldByName(QStringLiteral("PESO_LIQUIDO")).asFloat(), 30.0);
    QTEST(t.fieldByName(QStringLiteral("PESO_BRUTO")).asFloat(), "bruto");
    QCOMPARE(t.fieldByName(QStringLiteral("CAIXAS")).asInteger(), 2);
    // The same parameter shows or hides the loaded field.
    QCOMPARE(s->controles().carregadoVisivel, imprimeBruto == 1);
  }

  // A release given at an earlier opening does not carry over; another manifest's and a
  // re-delivery's stay.
  void aberturaLimpaLiberacoes() {
    PlantaEstacao p;
    // Each default order brings one item, so item sequences 1, 2 and 3 belong to order 1001, the
    // re-delivery, and the order of manifest 2.
    p.romaneio(1, {Pedido{}, Pedido{.ajuste = QStringLiteral("REENTREGA = 1")}});
    p.romaneio(2, {Pedido{}});
    // Every log row points at the item with the same sequence and starts as a release.
    for (int item = 1; item <= 3; ++item) {
      p.executar({QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO_LOG (ID_ITEM_PEDIDO_LOG, SEQUENCIAL_ITEM_PEDIDO, DESCRICAO, LIBERACAO) "
                                 "VALUES (%1, %1, '(LIBERACAO)', 1)")
                      .arg(item)});
    }
    // The session is discarded: opening it alone must clear the release.
    abrirSessao(1);
    QStringList liberacoes;
    // Ordering by log id keeps the list aligned with items 1, 2, 3, so only the first, the normal
    // order of the opened manifest, goes to 0.
    for (const QVariantList& l : linhas(p, QStringLiteral("SELECT LIBERACAO FROM TAVRO_VEN.ITEM_PEDIDO_LOG ORDER BY ID_ITEM_PEDIDO_LOG"))) {
      liberacoes << l[0].toString();
    }
    QCOMPARE(liberacoes, (QStringList{"0", "1", "1"}));
  }

  // Each setting of the plant, the company or the operator, and the control it moves.
  void controlesPorConfiguracao_data() {
    // A row's sql may hold several statements joined by ';' or be empty; controle names a key of
    // the table built in the test body.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("controle");
    QTest::addColumn<bool>("esperado");
    const QString venda = QStringLiteral("UPDATE TAVRO_VEN.PARAMETROS SET %1 WHERE CODIGO_EMPRESA = 1");
    const QString config = QStringLiteral("UPDATE TAVRO.CONFIG_TAVRO SET %1");
    // The three flags fill PERMITE_EXPEDICAO_MANUAL, ENCERRAR_ITEM_EXPEDICAO and
    // CODBAR_MANUAL_EXPEDICAO in that order; USERNAME takes the database's current user.
    const QString funcionario = QStringLiteral(
        "INSERT INTO TAVRO_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, PERMITE_EXPEDICAO_MANUAL, ENCERRAR_ITEM_EXPEDICAO, "
        "CODBAR_MANUAL_EXPEDICAO) VALUES (1, 'Operador', USER, %1)");
    QTest::newRow("sem validação de carga") << config.arg("UTILIZA_VALIDACAO_CARGA_EXPED = 0") << "grupoVeiculo" << false;
    QTest::newRow("validação de carga") << config.arg("UTILIZA_VALIDACAO_CARGA_EXPED = 1") << "grupoVeiculo" << true;
    QTest::newRow("só leitura") << venda.arg("TIPO_EXPEDICAO = 'L'") << "painelPesagem" << false;
    QTest::newRow("pode pesar") << venda.arg("TIPO_EXPEDICAO = 'B'") << "painelPesagem" << true;
    // Two statements: weighing is allowed, but stock control version 2 hides every mode control.
    QTest::newRow("pode pesar, controle 2") << venda.arg("TIPO_EXPEDICAO = 'B'") + ";" + config.arg("VERSAO_CONTROLE_ESTOQUE = 2")
                                            << "botoesModo" << false;
    QTest::newRow("faturamento por pedido") << config.arg("FORMA_FATURAMENTO = 'P'") << "liberarFaturamento" << true;
    QTest::newRow("faturamento por romaneio") << config.arg("FORMA_FATURAMENTO = 'R'") << "liberarFaturamento" << false;
    QTest::newRow("fixar tara") << config.arg("FIXAR_TARA_EXPEDICAO = 1") << "Fixar" << true;
    QTest::newRow("sem fixar tara") << config.arg("FIXAR_TARA_EXPEDICAO = 0") << "Fixar" << false;
    // With no employee row for the user, manual shipping stays enabled.
    QTest::newRow("sem funcionário") << QString() << "B_Manual" << true;
    QTest::newRow("manual permitido") << funcionario.arg("1, 0, 0") << "B_Manual" << true;
    QTest::newRow("manual negado") << funcionario.arg("0, 0, 0") << "B_Manual" << false;
    QTest::newRow("encerra item") << funcionario.arg("0, 1, 0") << "B_Encerra" << true;
    QTest::newRow("não encerra item") << funcionario.arg("0, 0, 0") << "B_Encerra" << false;
    QTest::newRow("pesagem automática") << venda.arg("IMPRESSAO_ETIQUETA_AUTOMATICO = 1") << "pesagemAutomatica" << true;
    QTest::newRow("sem pesagem automática") << venda.arg("IMPRESSAO_ETIQUETA_AUTOMATICO = 0") << "pesagemAutomatica" << false;
    // With no sale parameters row at all, automatic weighing comes up checked.
    QTest::newRow("sem parâmetros de venda") << QStringLiteral("DELETE FROM TAVRO_VEN.PARAMETROS") << "pesagemAutomatica" << true;
    QTest::newRow("etiqueta cliente 'U'") << venda.arg("LAYOUT_ETQ_CLIENTE_EXPEDICAO = 7, IMPRIME_ETQ_CLIENTE_EXPEDICAO = 'U'")
                                          << "etiquetaCliente" << true;
    QTest::newRow("etiqueta cliente 'N'") << venda.arg("LAYOUT_ETQ_CLIENTE_EXPEDICAO = 7, IMPRIME_ETQ_CLIENTE_EXPEDICAO = 'N'")
                                          << "etiquetaCliente" << false;
    // Only the client's own label layout is set here, and the client label still shows and is
    // checked.
    QTest::newRow("layout do cliente") << QStringLiteral("UPDATE TAVRO_FIN.CLIENTE SET LAYOUT_ETQ_CLIENTE_EXPEDICAO = 3")
                                       << "etiquetaCliente" << true;
  }

  void controlesPorConfiguracao() {
    QFETCH(QString, sql);
    QFETCH(QString, controle);
    PlantaEstacao p;
    // SkipEmptyParts makes an empty sql run nothing, and each statement runs on its own.
    for (const QString& s : sql.split(u';', Qt::SkipEmptyParts)) p.executar({s});
    p.romaneio(1, {Pedido{}});
    auto s = abrirSessao(1);
    const ControlesEstacao& c = s->controles();
    // Several keys join a visibility with a size or a second control, so the table's value for
    // grupoVeiculo also needs the width 175 and painelPesagem the height 153.
    const QHash<QString, bool> valores = {
        {QStringLiteral("grupoVeiculo"), c.grupoVeiculoVisivel && c.larguraGrupoRomaneio == 175},
        {QStringLiteral("painelPesagem"), c.painelPesagemVisivel && c.alturaPainelPesagem == 153},
        {QStringLiteral("botoesModo"), c.rbEmbarqueLeitorVisivel || c.rbEmbarqueBalancaVisivel || c.grupoModoTituloVisivel},
        {QStringLiteral("liberarFaturamento"), c.panel_liberarfaturamentoVisivel},
        {QStringLiteral("Fixar"), c.FixarVisivel},
        {QStringLiteral("B_Manual"), c.B_ManualHabilitado},
        {QStringLiteral("B_Encerra"), c.B_EncerraHabilitado},
        {QStringLiteral("pesagemAutomatica"), c.cbPesagemAutomaticaMarcado},
        {QStringLiteral("etiquetaCliente"), c.cbEtiquetaClienteVisivel && c.btnEtiquetaClienteVisivel && c.cbEtiquetaClienteMarcado},
    };
    QVERIFY(valores.contains(controle));
    QTEST(valores.value(controle), "esperado");
    // A shown vehicle group also carries a title beginning with "Placa ".
    if (controle == u"grupoVeiculo" && c.grupoVeiculoVisivel) QVERIFY(c.tituloGrupoVeiculo.startsWith(QStringLiteral("Placa ")));
    // A hidden weighing panel shrinks to 92.
    if (controle == u"painelPesagem" && !c.painelPesagemVisivel) QCOMPARE(c.alturaPainelPesagem, 92);
  }

  // An order whose category generates entry consistencies, for a client that is no
  // company of the group: the error, no items, no mode, and no read from any source.
  void consistenciaDeEntrada() {
    PlantaEstacao p;
    // Category 1 is the one that demands entry consistencies; both orders of the manifest use it.
    p.executar({"INSERT INTO TAVRO_VEN.CATEGORIA_PEDIDO (ID_CATEGORIA_PEDIDO, DESCRICAO, GERA_CONSISTENCIA_ENTRADA) "
                "VALUES (1, 'TRANSFERÊNCIA', 1)"});
    p.layoutsDaMatriz();
    // Order 1001 keeps the default client; 1002 goes to client 2.
    p.romaneio(1, {Pedido{.ajuste = QStringLiteral("ID_CATEGORIA_PEDIDO = 1")},
                   Pedido{.ajuste = QStringLiteral("ID_CATEGORIA_PEDIDO = 1"), .cliente = 2}});
    auto s = abrirSessao(1);
    // The session opens on 1001, and the last text shown to the operator is the refusal, with its
    // \r\n breaks kept.
    QCOMPARE(operador_.textos().last(), QStringLiteral("A categoria do pedido está marcada para gerar as consistências de entrada e "
                                                       "não existe empresa \r\ncadastrada para o cliente do pedido. \r\nO pedido 1001 "
                                                       "não será expedido."));
    QCOMPARE(operador_.mostradas.last().tipo, Operador::Tipo::Erro);
    QVERIFY(!s->dados().Q_Itens.active());
    QVERIFY(!s->controles().rbEmbarqueLeitorHabilitado && !s->controles().rbEmbarqueBalancaHabilitado);
    // The same code is refused from the field, the serial port and manual entry alike, each naming
    // order 1001.
    for (Leitura::Origem origem : {Leitura::Origem::Campo, Leitura::Origem::Serial, Leitura::Origem::Manual}) {
      const Leitura l = s->leituras().processar(QStringLiteral("00012345678001789123456789500530123452406017"), origem);
      QCOMPARE(l.resultado, Leitura::Resultado::Recusada);
      QVERIFY(l.recusa->texto.contains(QStringLiteral("1001")));
    }
    // The branch is a company of the group: its order loads, and its reads go on to the
    // box's own checks.
    QVERIFY(s->irParaPedido(1002));
    QVERIFY(s->dados().Q_Itens.active());
    QVERIFY(s->controles().rbEmbarqueLeitorHabilitado);
    const Leitura l = s->leituras().processar(QStringLiteral("00012345678001789123456789500530123452406017"), Leitura::Origem::Serial);
    // The read is still refused on 1002, but by the box's own checks, not by the consistency
    // message.
    QVERIFY(l.recusa && !l.recusa->texto.contains(QStringLiteral("não será expedido")));
  }

  // An order not open disables what reads and ships; an open one again enables the code
  // field even for an operator who may not type codes.
  void pedidoAbertoOuNao() {
    // The employee may ship manually but may not type codes.
    PlantaEstacao p;
    p.layoutsDaMatriz();
    p.executar({"INSERT INTO TAVRO_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, CODBAR_MANUAL_EXPEDICAO, "
                "PERMITE_EXPEDICAO_MANUAL) VALUES (1, 'Operador', USER, 0, 1)"});
    // The session opens on the invoiced order 1001, so it starts with every shipping control
    // disabled.
    p.romaneio(1, {Pedido{.situacao = QStringLiteral("F")}, Pedido{}});
    auto s = abrirSessao(1);
    const ControlesEstacao& c = s->controles();
    QVERIFY(!c.grupoModoHabilitado && !c.cbPalletHabilitado && !c.B_ConfirmaHabilitado && !c.EditCodBarraHabilitado &&
            !c.B_EncerraHabilitado && !c.B_ManualHabilitado);
    const Leitura recusada = s->leituras().processar(QStringLiteral("00012345678001789123456789500530123452406017"), Leitura::Origem::Campo);
    // The refusal names the order and its state, not the code read.
    QCOMPARE(recusada.recusa->texto, QStringLiteral("O pedido 1001 não está em aberto e não aceita leituras !"));
    QVERIFY(s->irParaPedido(1002));
    QVERIFY(c.grupoModoHabilitado && c.cbPalletHabilitado && c.EditCodBarraHabilitado && c.B_ManualHabilitado);
    // The code field was enabled although the operator's own setting forbids typed codes.
    QVERIFY(!s->configuracao().permiteCodBarManual);
  }

  // Reads are logged, before anything else, when the company asks for it.
  void logDeLeitura_data() {
    // With logging on, two of the three reads leave a row.
    QTest::addColumn<int>("ativo");
    QTest::addColumn<int>("linhas");
    QTest::newRow("desligado") << 0 << 0;
    QTest::newRow("ligado") << 1 << 2;
  }

  void logDeLeitura() {
    QFETCH(int, ativo);
    PlantaEstacao p;
    p.parametrosVenda(QStringLiteral("ATIVA_CONTROLE_LOG_ETIQUETA = %1").arg(ativo));
    p.romaneio(1, {Pedido{.situacao = QStringLiteral("F")}});
    auto s = abrirSessao(1);
    // A blank read leaves no row, so the two expected come from the other two reads, the refused
    // one included.
    s->leituras().processar(QStringLiteral("  "), Leitura::Origem::Campo);
    s->leituras().processar(QStringLiteral("ABC123"), Leitura::Origem::Campo);  // refused: the order is invoiced
    s->leituras().processar(QStringLiteral("P77"), Leitura::Origem::Serial);
    QTEST(valor(p, QStringLiteral("SELECT COUNT(*) FROM TAVRO.LOG_LEITURA_ETIQUETA")).toInt(), "linhas");
    if (ativo) {
      const auto l = linhas(p, QStringLiteral("SELECT CHAVE, CODBAR, TERMINAL, PROCESSO FROM TAVRO.LOG_LEITURA_ETIQUETA "
                                              "ORDER BY ID_LOG_LEITURA_ETIQUETA"));
      // CHAVE holds the current order, TERMINAL the station's name, PROCESSO the fixed text
      // "EXPEDICAO".
      QCOMPARE(l[0], (QVariantList{"1001", "ABC123", tavro::NomeEstacao(), "EXPEDICAO"}));
    }
  }

  // The counter and the banner of an accepted box; a reversed box never takes it below 0.
  void contador() {
    PlantaEstacao p;
    p.romaneio(1, {Pedido{}});
    auto s = abrirSessao(1);
    // The spy exists before any call, so it records every change; only the last signal's argument
    // is checked.
    QSignalSpy contadorSpy(s.get(), &SessaoEstacao::contadorAlterado);
    // A reversal at 0 leaves the counter at 0.
    s->caixaEstornada();
    QCOMPARE(s->estado().contador_caixas, 0);
    s->caixaExpedida();
    s->caixaExpedida();
    QCOMPARE(s->estado().contador_caixas, 2);
    // An accepted box also shows the shipped-label banner.
    QVERIFY(s->controles().etiquetaExpedidaVisivel);
    s->caixaEstornada();
    QCOMPARE(s->estado().contador_caixas, 1);
    // Zeroing emits contadorAlterado with 0 as its first argument.
    s->zerarContador();
    QCOMPARE(contadorSpy.last().first().toInt(), 0);
  }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(TstSessaoEstacao)
#include "tst_sessao_estacao.moc"
