// The customer label: which layout, what its query is given, either kind of layout, the
// dialog's box number and its refusals, and the graphics packages it proposes.
#include "Golden.h"
#include "PlantaEtiquetas.h"
#include "base/Abort.h"
#include "devices/PastaConfiguracoes.h"
#include "labels/ErroEtiqueta.h"
#include "labels/EtiquetaCliente.h"
#include "labels/FilaEtiquetas.h"
#include "suporte/Leituras.h"
#include "suporte/TesteComOperador.h"

#include <QFile>
#include <QTcpServer>
#include <QtTest>

namespace {

// Reads a whole file; a missing one gives empty bytes.
QByteArray lerArquivo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A query that makes one row per copy asked for, with what the station gives it.
const QString kCopias = QStringLiteral(
    "SELECT C.NOME_FANTASIA, :NUMERO_CAIXA CAIXA, :CODIGO_PRODUTO PRODUTO, TO_CHAR(:TARA) TARA, N.N COPIA "
    "FROM TAVRO_FIN.CLIENTE C, (SELECT ROWNUM N FROM TAVRO_VEN.LAYOUT_EXP_CAMPO) N "
    "WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE AND N.N <= TO_NUMBER(:QUANTIDADE_ETIQUETA) ORDER BY N.N");

}  // namespace

// Each test gets a fresh plant with four client layouts and the sales parameters from init. Labels
// go to a file in a temporary directory, named as the printer port.
class TstEtiquetaCliente : public TesteComOperador {
  Q_OBJECT

  std::unique_ptr<PlantaEtiquetas> planta_;
  // Created once for the class. initTestCase points the configuration folder at it, and each label
  // lands in its cliente.prn.
  QTemporaryDir pasta_;
  // Reset in init, so settings one test changes do not reach the next.
  ContextoEtiquetaCliente contexto_;

  QString porta() const { return pasta_.filePath(QStringLiteral("cliente.prn")); }
  // Parameters of company 1, loaded again at each call so they reflect the plant's current rows.
  ParametrosEtiquetaCliente parametros() const { return ParametrosEtiquetaCliente::carregar(1); }

  // Prints through a new EtiquetaCliente built from the current context and parameters, for
  // customer 55 on a fixed date. lote 0 matches no lot entry, and copias is passed as text.
  void imprimir(const QString& produto = QStringLiteral("101"), const QString& caixa = QStringLiteral("00000123007"), double tara = 0.5,
                qint64 lote = 0, const QString& copias = QStringLiteral("1")) {
    EtiquetaCliente(contexto_, parametros())
        .ImprimirEtiquetaCliente(QStringLiteral("55"), QStringLiteral("AÇOUGUE CENTRAL"), 1, lote, tara, caixa, produto,
                                 QDateTime(QDate(2026, 12, 14), QTime(8, 30)), 1, copias);
  }

 private Q_SLOTS:
  void initTestCase() { PastaConfiguracoes::definir(pasta_.path()); }

  void init() {
    TesteComOperador::init();
    planta_ = std::make_unique<PlantaEtiquetas>();
    // 70: the company's ZPL label; 71: a client's own; 72: bone-in; 73: a field list.
    planta_->layoutZpl(70, kCopias, QStringLiteral("^XA^FDEMPRESA <<NOME_FANTASIA>> <<CAIXA>> <<COPIA>>^FS^XZ"));
    planta_->layoutZpl(71, kCopias, QStringLiteral("^XA^FDCLIENTE <<NOME_FANTASIA>> <<COPIA>>^FS^XZ"));
    planta_->layoutZpl(72, kCopias, QStringLiteral("^XA^FDCOM OSSO <<PRODUTO>>^FS^XZ"));
    // Layout 73 has four records: ^XA; then ^FD, the customer's fantasy name and ^FS; then the
    // production date; then ^XZ. Its query joins the lot entry, so listaDeCampos passes lote 1.
    planta_->layoutCampos(73, {QStringLiteral("1|F|^XA|3"), QStringLiteral("2|F|^FD|3"), QStringLiteral("2|V|NOME_FANTASIA|16"),
                               QStringLiteral("2|F|^FS|3"), QStringLiteral("3|V|PRODUCAO|19"), QStringLiteral("4|F|^XZ|3")},
                          1,
                          QStringLiteral("SELECT C.NOME_FANTASIA, TO_CHAR(L.DATA_PRODUCAO, 'DD/MM/YYYY HH24:MI:SS') PRODUCAO "
                                         "FROM TAVRO_FIN.CLIENTE C, TAVRO_PCP.LOTE_ENTRADA L "
                                         "WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE AND L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA"));
    // Company 1 uses layout 70 and, for bone-in products, 72. Product 102 is marked CCO. Lot 1 is
    // box 00000123007 of product 1 in warehouse 1.
    planta_->executar({
        QStringLiteral("INSERT INTO TAVRO_VEN.PARAMETROS (CODIGO_EMPRESA, LAYOUT_ETQ_CLIENTE_EXPEDICAO, IMPRIME_ETQ_CLIENTE_EXPEDICAO, "
                       "UTILIZA_LAYOUT_CARNE_OSSO_EXP, LAYOUT_CLIENTE_CARNE_OSSO) VALUES (1, 70, 'U', 1, 72)"),
        QStringLiteral("UPDATE TAVRO_VEN.PRODUTO SET TIPO_CLASSIFICACAO = 'CCO' WHERE CODIGO_PRODUTO = 102"),
        QStringLiteral("INSERT INTO TAVRO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, PESO, "
                       "DATA_PRODUCAO) VALUES (1, '00000123007', 1, 1, 12.345, TO_DATE('14/12/2026 08:30', 'DD/MM/YYYY HH24:MI'))"),
    });
    // Removing the port file lets each test see only its own output, and tell "nothing printed"
    // from an empty print.
    QFile::remove(porta());
    contexto_ = ContextoEtiquetaCliente();
    contexto_.porta = porta();
  }

  void cleanup() {
    // The plant is dropped before the base class's own cleanup runs.
    planta_.reset();
    TesteComOperador::cleanup();
  }

  // doCliente is the context's client layout, and an invalid QVariant means none. Product 102,
  // being CCO, takes the bone-in layout 72 even when the client has its own.
  void escolhaDoLayout_data() {
    QTest::addColumn<QVariant>("doCliente");
    QTest::addColumn<QString>("produto");
    QTest::addColumn<QByteArray>("impresso");
    QTest::newRow("o da empresa") << QVariant() << "101" << QByteArray("^XA^FDEMPRESA AÇOUGUE CENTRAL 00000123007 1^FS^XZ\r\n");
    QTest::newRow("o do cliente") << QVariant(71) << "101" << QByteArray("^XA^FDCLIENTE AÇOUGUE CENTRAL 1^FS^XZ\r\n");
    QTest::newRow("carne com osso") << QVariant(71) << "102" << QByteArray("^XA^FDCOM OSSO 102^FS^XZ\r\n");
  }

  void escolhaDoLayout() {
    QFETCH(QVariant, doCliente);
    QFETCH(QString, produto);
    contexto_.layoutCliente = doCliente;
    imprimir(produto);
    QTEST(lerArquivo(porta()), "impresso");
  }

  // The copies are whatever rows the layout's query makes of the number asked for.
  void copiasSaoLinhasDaConsulta() {
    // Copies come from kCopias, one row per number up to QUANTIDADE_ETIQUETA. The numbers are
    // drawn from the row count of LAYOUT_EXP_CAMPO, which layout 73 alone makes six, so three
    // copies fit.
    imprimir(QStringLiteral("101"), {}, 0, 0, QStringLiteral("3"));
    QCOMPARE(lerArquivo(porta()).count("^XA"), 3);
    QVERIFY(lerArquivo(porta()).contains("CENTRAL  3^FS"));  // no box number: an empty field
  }

  void unicaDoGrupoNaoImprime() {
    // A label marked unique for its group prints nothing and shows the operator nothing.
    contexto_.etiquetaClienteUnica = true;
    imprimir();
    QVERIFY(!QFile::exists(porta()));
    QVERIFY(operador_.mostradas.isEmpty());
  }

  // A layout id with no row gives the same "Inativo" message as an inactive layout.
  void layoutInativoOuAusente_data() {
    QTest::addColumn<QString>("ajuste");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("inativo") << "UPDATE TAVRO_VEN.LAYOUT_EXP SET ATIVO = 0 WHERE ID_LAYOUT_EXP = 70"
                             << "O Layout de etiqueta (70) parametrizado nos Parâmetros de Venda, está \"Inativo\"!";
    QTest::newRow("inexistente") << "UPDATE TAVRO_VEN.PARAMETROS SET LAYOUT_ETQ_CLIENTE_EXPEDICAO = 99"
                                 << "O Layout de etiqueta (99) parametrizado nos Parâmetros de Venda, está \"Inativo\"!";
  }

  void layoutInativoOuAusente() {
    QFETCH(QString, ajuste);
    planta_->executar({ajuste});
    // The refusal is an Abort, after exactly one error message to the operator and with nothing
    // written to the port.
    QVERIFY_THROWS_EXCEPTION(Abort, imprimir());
    QCOMPARE(operador_.mostradas.size(), 1);
    QTEST(operador_.mostradas[0].texto, "mensagem");
    QCOMPARE(operador_.mostradas[0].tipo, Operador::Tipo::Erro);
    QVERIFY(!QFile::exists(porta()));
  }

  // A field list reaches the port with a line break after each line; its production
  // date follows the station's date field when the plant asks for the slaughter date.
  void listaDeCampos_data() {
    QTest::addColumn<bool>("solicitaDataAbate");
    QTest::addColumn<bool>("visivel");
    QTest::addColumn<QString>("golden");
    // The third row asks for the slaughter date but hides the date field, and so expects the same
    // bytes as the first.
    QTest::newRow("data do lote") << false << true << "cliente_lista.prn";
    QTest::newRow("data da estação") << true << true << "cliente_lista_data_estacao.prn";
    QTest::newRow("campo de data oculto") << true << false << "cliente_lista.prn";
  }

  void listaDeCampos() {
    QFETCH(bool, solicitaDataAbate);
    QFETCH(bool, visivel);
    QFETCH(QString, golden);
    planta_->executar({QStringLiteral("UPDATE TAVRO_VEN.PARAMETROS SET LAYOUT_ETQ_CLIENTE_EXPEDICAO = 73, SOLICITA_DATA_ABATE = %1")
                           .arg(solicitaDataAbate ? 1 : 0)});
    // The station date is 10/12/2026 and the lot's production date is 14/12/2026 08:30, so the
    // golden file shows which one was used.
    contexto_.dataEstacao = QDateTime(QDate(2026, 12, 10), QTime(0, 0));
    contexto_.dataHabilitada = true;
    contexto_.dataVisivel = visivel;
    imprimir(QStringLiteral("101"), {}, 0, 1);
    QCOMPARE(lerArquivo(porta()), ::golden(golden));
  }

  // The dialog: a box number only when the layout's query asks for one, and only a box
  // shipped in this very order; another company's order of the same number is not it.
  void dialogo() {
    // Two orders numbered 500 for customer 55, one per company, each with one shipped box:
    // 00000123007 in company 1's order and 00000777007 in company 2's.
    planta_->executar({
        QStringLiteral("INSERT INTO TAVRO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) VALUES (1, 500, 1, 55, 'A')"),
        QStringLiteral("INSERT INTO TAVRO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) VALUES (2, 500, 2, 55, 'A')"),
        QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (1, 1, 1)"),
        QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (2, 2, 1)"),
        QStringLiteral("INSERT INTO TAVRO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, PESO) "
                       "VALUES (2, '00000777007', 1, 2, 5)"),
        QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, TARA, ID_LOTE_ENTRADA) "
                       "VALUES (1, 1, '00000123007', 0.5, 1)"),
        QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, TARA, ID_LOTE_ENTRADA) "
                       "VALUES (2, 2, '00000777007', 0.5, 2)"),
    });
    const PedidoEtiquetaCliente pedido{QStringLiteral("55"), QStringLiteral("AÇOUGUE CENTRAL"), 1, QStringLiteral("500")};
    EtiquetaCliente cliente(contexto_, parametros());
    // Layout 70's query binds :NUMERO_CAIXA, so the dialog asks for a box.
    QVERIFY(cliente.pedeNumeroCaixa());
    using Recusa = QPair<QString, QString>;
    // Returns the refusal message and the box text as confirmarDialogo left it, or an empty pair
    // when the box was accepted. The comparisons with an empty second member check that a refused
    // box comes back cleared.
    const auto recusa = [&](QString caixa) {
      try {
        cliente.confirmarDialogo(pedido, caixa, 1, QStringLiteral("101"));
      } catch (const ErroEtiqueta& e) {
        return Recusa(e.mensagem(), caixa);
      }
      return Recusa();
    };
    const QString sufixo = QStringLiteral("\rErro na impressão da Etiqueta Cliente.");
    // Blank input counts as no box number.
    QCOMPARE(recusa(QStringLiteral("  ")).first, QStringLiteral("Informe o NÚMERO DA ETIQUETA") + sufixo);
    const QString naoExpedida = QStringLiteral("Etiqueta não localizada! Não Foi expedida neste pedido. Verifique!") + sufixo;
    QCOMPARE(recusa(QStringLiteral("00000999007")), qMakePair(naoExpedida, QString()));
    QCOMPARE(recusa(QStringLiteral("00000777007")), qMakePair(naoExpedida, QString()));  // order 500 of the branch
    // Surrounding spaces do not prevent acceptance, and the expected print shows a space on each
    // side of the box number beyond the template's own.
    QVERIFY(recusa(QStringLiteral(" 00000123007 ")).first.isEmpty());
    QCOMPARE(lerArquivo(porta()), QByteArray("^XA^FDEMPRESA AÇOUGUE CENTRAL  00000123007  1^FS^XZ\r\n"));

    // A layout whose query has no box number: no field, an empty box, no tare.
    planta_->executar({QStringLiteral("UPDATE TAVRO_VEN.LAYOUT_EXP SET SQL = REPLACE(SQL, ':NUMERO_CAIXA', '''''') WHERE ID_LAYOUT_EXP = 70")});
    // Replacing :NUMERO_CAIXA with an empty literal removes the binding, so the dialog no longer
    // asks for a box.
    QVERIFY(!cliente.pedeNumeroCaixa());

    // A printer that is down: the port's message, and the dialog's last line.
    contexto_.porta = QStringLiteral("127.0.0.1:1");
    // With no box asked for, "x" is not checked and the call goes on to print, failing to connect
    // to the host:port given as the port.
    const auto [mensagem, caixa] = recusa(QStringLiteral("x"));
    QCOMPARE(mensagem, QStringLiteral("Problemas ao abrir conexão com a porta 127.0.0.1:1 da impressora !") + sufixo);
    Q_UNUSED(caixa);
  }

  // Asks for the graphics packages for product 101: the material's layout 50, the company's 70 and
  // the client's 71 are written to TAVRO.CLAUSULA_IN under key 99 and read back in order. The
  // bone-in layout 72 is not among them.
  void pacotesGrf() {
    planta_->layoutCampos(50, {QStringLiteral("1|F|^XA|3")});
    planta_->layoutDoMaterial(50);
    contexto_.layoutCliente = 71;
    EtiquetaCliente(contexto_, parametros()).prepararPacotesGrf(101);
    const auto chave = linhas(*planta_, QStringLiteral("SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 99 ORDER BY NUMERO"));
    QCOMPARE(chave.size(), 3);
    QCOMPARE(chave[0][0].toInt(), 50);
    QCOMPARE(chave[1][0].toInt(), 70);
    QCOMPARE(chave[2][0].toInt(), 71);
  }
};

QTEST_MAIN(TstEtiquetaCliente)
#include "tst_etiqueta_cliente.moc"
