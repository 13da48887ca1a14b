// The station's peripheral parameters read from the plant's tables (the ERP's schema on a
// fresh embedded database) through the data layer.
#include "devices/ArquivoIni.h"
#include "devices/ListaBalancas.h"
#include "devices/ParametrosEstacao.h"
#include "devices/PastaConfiguracoes.h"
#include "devices/PortaSerial.h"
#include "db/Query.h"
#include "suporte/PlantaTeste.h"

#include <QtTest>

namespace {

// Station BALANCA01 of company 1: two scales on COM3 (the default one a TOLEDO), one on
// COM1 and one on the network; station SOLO has a row and no scales.
struct Planta {
  PlantaTeste banco;
  Planta() {
    banco.executar({
        QStringLiteral("INSERT INTO TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico')"),
        QStringLiteral("INSERT INTO TAVRO_PCP.BALANCA (ID_BALANCA, NOME_MODELO_BALANCA, ROTINA, FORMA_ENVIO_PESO) "
                       "VALUES (1, 'toledo', 'f', 3)"),
        QStringLiteral("INSERT INTO TAVRO_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO, BALANCA, "
                       "PORTA, SLEEP, CARACTER_ESTAB, PARIDADE, CONTROLE_FLUXO, BITS_SEGUNDOS, PORTA_LEITOR, TIPO_LEITOR, "
                       "PARIDADE_LEITOR, PORTA_IMPRESSORA_1, TERMINAL_SEM_PORTA_SERIAL, UTILIZA_ESTABILIZACAO_BALANCA) "
                       "VALUES (10, 1, 'BALANCA01', 'generica', 'com9', 40, 'Estab', 'par', 'hardware', 4800, "
                       "'/dev/ttyA0', 'S', 'Par', 'LPT1', 0, NULL)"),
        QStringLiteral("INSERT INTO TAVRO_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO, PORTA, "
                       "PARIDADE, BITS_SEGUNDOS) VALUES (20, 1, 'SOLO', 'com2', 'Impar', 2400)"),
        QStringLiteral("INSERT INTO TAVRO_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, ID_PARAMETRO_BALANCA, "
                       "ID_BALANCA, PADRAO, DESCRICAO_BALANCA, PORTA, COMUNICACAO, BITS_SEGUNDOS, TAMANHO_BUFFER, "
                       "DETECTAR_PORTA_SERIAL) VALUES (103, 10, 1, 1, 'Toledo da doca', 'com3', 'S', 9600, 16, 1)"),
        QStringLiteral("INSERT INTO TAVRO_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, ID_PARAMETRO_BALANCA, "
                       "PADRAO, DESCRICAO_BALANCA, PORTA, COMUNICACAO) VALUES (101, 10, 0, 'Genérica da doca', 'com3', 'S')"),
        QStringLiteral("INSERT INTO TAVRO_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, ID_PARAMETRO_BALANCA, "
                       "PADRAO, DESCRICAO_BALANCA, PORTA, COMUNICACAO) VALUES (102, 10, 0, 'Plataforma', 'COM1', 'S')"),
        QStringLiteral("INSERT INTO TAVRO_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, ID_PARAMETRO_BALANCA, "
                       "PADRAO, DESCRICAO_BALANCA, IP, IP_PORTA, COMUNICACAO) VALUES (104, 10, 0, 'Rede', '10.0.0.5', 4001, 'I')"),
        QStringLiteral("INSERT INTO TAVRO_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, CODBAR_MANUAL_EXPEDICAO) "
                       "SELECT 1, 'Operador', USER, 1 FROM DUAL"),
    });
  }
};

}  // namespace

class TstParametrosEstacao : public QObject {
  Q_OBJECT

  QTemporaryDir pasta_;

 private Q_SLOTS:
  // Runs once before any test, so every path PastaConfiguracoes hands out, the port ini read by
  // portaImpressora included, points into the temporary folder that lives as long as the test
  // object.
  void initTestCase() {
    PastaConfiguracoes::definir(pasta_.path());
  }

  // Item 0 asks for the station's default item, and only item 103 has PADRAO = 1. Values come from
  // three rows. The item gives port com3 (read as COM3), 9600 and buffer 16. The station row 10
  // fills what the item lacks: SLEEP 40, 'Estab' (read as "E"), 'hardware' and the reader fields.
  // The model row behind ID_BALANCA 1 gives TOLEDO, routine F and FORMA_ENVIO_PESO 3.
  void escalaPadraoComFallbacks() {
    // Each test builds its own Planta instead of sharing one, so the rows are inserted anew for
    // it.
    Planta planta;
    const TParametrizacaoPeriferico p = ParametrosEstacao::carregarParametrosPeriferico(1, QStringLiteral("BALANCA01"), 0);
    QVERIFY(p.Parametrizado);
    QCOMPARE(p.id_parametro_balanca_item.toLongLong(), 103);
    QCOMPARE(p.id_parametro_balanca.toLongLong(), 10);
    QCOMPARE(p.Balanca, QStringLiteral("TOLEDO"));      // the model's name wins over the station's
    QCOMPARE(p.TipoRotinaBalanca, QStringLiteral("F"));
    QCOMPARE(p.PortaComunicacao, QStringLiteral("COM3"));  // the item's port, upper-cased
    QCOMPARE(p.BitsSegundos, 9600);                       // the item's value
    QCOMPARE(p.TempoEspera, 40);                          // the station's, where the item has none
    QCOMPARE(p.CaracterEstab, QStringLiteral("E"));       // first character only
    QCOMPARE(p.Paridade, ppPar);                          // "par" upper-cased
    QCOMPARE(p.ControleFluxo, cfHardware);
    QCOMPARE(p.UtilizaEstabilizacaoBalanca, 1);           // null keeps the default
    QCOMPARE(p.TamanhoBuffer, 16);
    QCOMPARE(p.FormaEnvioPeso, 3);                        // the model's, where the item has none
    // Taken from the item's DETECTAR_PORTA_SERIAL, which is set only on item 103.
    QCOMPARE(p.detectar_porta_serial, int16_t(1));
    QCOMPARE(p.PortaComunicacaoLeitor, QStringLiteral("/dev/ttyA0"));  // a path is kept as written
    // PARIDADE_LEITOR is stored as 'Par'; here it maps to ppPar, while parametrosLeitor in
    // leitorDaEstacao keeps the text unchanged.
    QCOMPARE(p.ParidadeLeitor, ppPar);
    QCOMPARE(p.portaImpressora1, QStringLiteral("LPT1"));
    QCOMPARE(p.balancaComunicacao, QStringLiteral("S"));
  }

  // Asking for item 101 by id skips the default. Item 101 has no ID_BALANCA and so no model row.
  // The scale name then falls back to the station's 'generica', the station's 4800 fills the
  // missing rate, and the missing TAMANHO_BUFFER reads as 0.
  void itemEscolhido() {
    Planta planta;
    const TParametrizacaoPeriferico p = ParametrosEstacao::carregarParametrosPeriferico(1, QStringLiteral("BALANCA01"), 101);
    QCOMPARE(p.id_parametro_balanca_item.toLongLong(), 101);
    QCOMPARE(p.Balanca, QStringLiteral("GENERICA"));  // no model: the station's scale name
    QCOMPARE(p.TipoRotinaBalanca, QStringLiteral("G"));
    QCOMPARE(p.BitsSegundos, 4800);                   // the station's value
    QCOMPARE(p.TamanhoBuffer, 0);
  }

  // SOLO has a PARAMETRO_BALANCA row and no items, so it still counts as parametrized. The port
  // and parity come from the station row, and the item id stays null.
  void estacaoSemBalancas() {
    Planta planta;
    const TParametrizacaoPeriferico p = ParametrosEstacao::carregarParametrosPeriferico(1, QStringLiteral("SOLO"), 0);
    QVERIFY(p.Parametrizado);
    QCOMPARE(p.TipoRotinaBalanca, QStringLiteral("G"));
    QCOMPARE(p.PortaComunicacao, QStringLiteral("COM2"));
    QCOMPARE(p.Paridade, ppEspaco);  // "Impar" without the accent is no parity the station knows
    QVERIFY(p.id_parametro_balanca_item.isNull());

    // No row exists for station OUTRA. The result is unparametrized, yet both stabilisation flags
    // keep their default of 1 and the port stays empty.
    const TParametrizacaoPeriferico nada = ParametrosEstacao::carregarParametrosPeriferico(1, QStringLiteral("OUTRA"), 0);
    QVERIFY(!nada.Parametrizado);
    QCOMPARE(nada.UtilizaEstabilizacaoBalanca, 1);
    QCOMPARE(nada.UtilizaEstabilizacaoBalancao, 1);
    QVERIFY(nada.PortaComunicacao.isEmpty());
  }

  void listaDeBalancas() {
    Planta planta;
    ListaBalancas lista;
    QVERIFY(lista.montarListaBalancas(1, QStringLiteral("BALANCA01")));
    QCOMPARE(lista.itens().size(), 4);
    QCOMPARE(lista.itens().first().ID_PARAMETRO_BALANCA_ITEM, 103);  // the default first
    QMap<qint64, int> indice;
    for (const ItemBalanca& i : lista.itens()) indice[i.ID_PARAMETRO_BALANCA_ITEM] = i.INDICE;
    QCOMPARE(indice[102], 0);  // COM1
    QCOMPARE(indice[101], 1);  // com3 and ...
    QCOMPARE(indice[103], 1);  // ... com3 share a port
    QCOMPARE(indice[104], 2);  // the network scale after every serial port
    // Only the serial ports COM1 and COM3 get an entry; the network scale adds none.
    QCOMPARE(lista.portas().size(), 2);
    QCOMPARE(lista.portas()[1]->configuracao().porta, QStringLiteral("COM3"));
    // Port COM3's parameters are built from item 101, the smaller id, not from the default 103.
    QCOMPARE(lista.parametrosPortas()[1].id_parametro_balanca_item.toLongLong(), 101);  // the port's smallest item

    // The spy starts only after the first build. Rebuilding for SOLO succeeds and clears the two
    // earlier ports. Only NOVA, which has no row, fails, which accounts for the count of 1.
    QSignalSpy avisos(&lista, &ListaBalancas::aviso);
    QVERIFY(lista.montarListaBalancas(1, QStringLiteral("SOLO")));
    QVERIFY(lista.portas().isEmpty());
    QVERIFY(!lista.montarListaBalancas(1, QStringLiteral("NOVA")));
    QCOMPARE(avisos.count(), 1);
    QCOMPARE(avisos[0][0].toString(),
             QStringLiteral("ATENÇÃO! Estação de Trabalho NOVA não parametrizada. Verifique nos Parâmetros de Produção."));
  }

  // parametrosLeitor reads the current row of a query the caller has opened on PARAMETRO_BALANCA;
  // the test opens and closes that query itself.
  void leitorDaEstacao() {
    Planta planta;
    db::Query q(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("SELECT P.* FROM TAVRO_PCP.PARAMETRO_BALANCA P WHERE P.ESTACAO = 'BALANCA01'"));
    q.open();
    const ParametrosLeitor l = ParametrosEstacao::parametrosLeitor(q);
    q.close();
    QCOMPARE(l.tipo_leitor, QStringLiteral("S"));
    QVERIFY(l.serial());
    QCOMPARE(l.porta_leitor, QStringLiteral("/dev/ttyA0"));
    QCOMPARE(l.Paridade_leitor, QStringLiteral("Par"));  // as written: the reader compares exactly
  }

  // The file is removed first so the fallback case holds in any test order. With no port ini the
  // port passed in comes back unchanged. Once section F_ExpedicaoNovo has a PORT key, that value
  // replaces it.
  void portaImpressora() {
    QFile::remove(PastaConfiguracoes::portIni());
    QCOMPARE(ParametrosEstacao::portaImpressora(QStringLiteral("LPT1")), QStringLiteral("LPT1"));
    ArquivoIni(PastaConfiguracoes::portIni())
        .gravarSecao(QStringLiteral("F_ExpedicaoNovo"), {{QStringLiteral("PORT"), QStringLiteral("10.0.0.9:9100")}});
    QCOMPARE(ParametrosEstacao::portaImpressora(QStringLiteral("LPT1")), QStringLiteral("10.0.0.9:9100"));
  }

  // Storing the detected port on item 103 overrides the item's com3, as the next load of that item
  // shows.
  void portaDetectadaGravada() {
    Planta planta;
    ParametrosEstacao::gravarPortaSerialBalanca(QVariant(103), QStringLiteral("COM7"));
    QCOMPARE(ParametrosEstacao::carregarParametrosPeriferico(1, QStringLiteral("BALANCA01"), 103).PortaComunicacao,
             QStringLiteral("COM7"));
  }

  // The FUNCIONARIO row was inserted with USERNAME = USER, the session's own user. The flag 1
  // allows manual codes, 0 forbids them, and having no row at all also forbids them.
  void permissaoCodigoManual() {
    Planta planta;
    QVERIFY(ParametrosEstacao::permiteCodBarManual());
    planta.banco.executar({QStringLiteral("UPDATE TAVRO_RH.FUNCIONARIO SET CODBAR_MANUAL_EXPEDICAO = 0")});
    QVERIFY(!ParametrosEstacao::permiteCodBarManual());
    planta.banco.executar({QStringLiteral("DELETE TAVRO_RH.FUNCIONARIO")});
    QVERIFY(!ParametrosEstacao::permiteCodBarManual());
  }
};

// Runs under a QCoreApplication; no widgets are needed.
QTEST_GUILESS_MAIN(TstParametrosEstacao)
#include "tst_parametros_estacao.moc"
