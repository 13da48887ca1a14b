// The station's peripheral parameters read from the plant's tables through the data layer.
// The tables are created here with just the columns the station reads, the way the
// plant's schema declares them.
#include "devices/ArquivoIni.h"
#include "devices/ListaBalancas.h"
#include "devices/ParametrosEstacao.h"
#include "devices/PastaConfiguracoes.h"
#include "devices/PortaSerial.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Sentencas.h"
#include "db/embutido/Rotinas.h"
#include "suporte/BancoTeste.h"

#include <QtTest>

namespace {

// Scale settings kept on the station row and, overriding it, on each scale item.
const QStringList kAmbos = {
    "SLEEP NUMBER", "CARACTER_ESTAB VARCHAR2(5)", "CARACTER_ZERADA VARCHAR2(5)", "MASCARA_STRING_PESO VARCHAR2(30)",
    "UTILIZA_ESTABILIZACAO_BALANCA NUMBER", "TAMANHO_STRING NUMBER", "NUMERO_DECIMAIS NUMBER", "INICIO_STRING NUMBER",
    "FIM_STRING NUMBER", "POSICOES_PESO NUMBER", "POSICOES_ESTAB NUMBER", "QUANTIDADE_VERIFICACAO_PESO NUMBER",
    "VARIACAO_VERIFICACAO_PESO NUMBER", "BITS_SEGUNDOS NUMBER", "BITS_DADOS NUMBER", "BITS_PARADA NUMBER",
    "PARIDADE VARCHAR2(20)", "CONTROLE_FLUXO VARCHAR2(20)", "INTERVALO_PESO NUMBER", "PORTA VARCHAR2(100)",
    "ARMAZENA_BUFFER NUMBER"};

const QStringList kEstacao = {
    "ID_PARAMETRO_BALANCA NUMBER PRIMARY KEY", "CODIGO_EMPRESA NUMBER", "ESTACAO VARCHAR2(60)", "BALANCA VARCHAR2(30)",
    "PORTA_LEITOR VARCHAR2(100)", "TIPO_LEITOR VARCHAR2(1)", "STRING_INICIO_LEITOR VARCHAR2(10)",
    "STRING_FIM_LEITOR VARCHAR2(10)", "BITS_SEGUNDOS_LEITOR NUMBER", "BITS_DADOS_LEITOR NUMBER", "BITS_PARADA_LEITOR NUMBER",
    "PARIDADE_LEITOR VARCHAR2(20)", "CONTROLE_FLUXO_LEITOR VARCHAR2(20)", "ENVIAR_FEEDBACK_LEITOR_SERIAL NUMBER",
    "ATIVA_LEITOR_2 NUMBER", "PORTA_LEITOR_2 VARCHAR2(100)", "TIPO_LEITOR_2 VARCHAR2(1)", "STRING_INICIO_LEITOR_2 VARCHAR2(10)",
    "STRING_FIM_LEITOR_2 VARCHAR2(10)", "BITS_SEGUNDOS_LEITOR_2 NUMBER", "BITS_DADOS_LEITOR_2 NUMBER",
    "BITS_PARADA_LEITOR_2 NUMBER", "PARIDADE_LEITOR_2 VARCHAR2(20)", "CONTROLE_FLUXO_LEITOR_2 VARCHAR2(20)",
    "ENV_FEEDBACK_LEITOR_SERIAL_2 NUMBER", "PORTA_LEITOR_PH VARCHAR2(100)", "TIPO_LEITOR_PH VARCHAR2(1)",
    "BITS_SEGUNDOS_LEITOR_PH NUMBER", "BITS_DADOS_LEITOR_PH NUMBER", "BITS_PARADA_LEITOR_PH NUMBER",
    "PARIDADE_LEITOR_PH VARCHAR2(20)", "CONTROLE_FLUXO_LEITOR_PH VARCHAR2(20)", "UTILIZA_LEITOR_PH NUMBER",
    "STRING_INICIO_LEITOR_PH VARCHAR2(10)", "STRING_FIM_LEITOR_PH VARCHAR2(10)", "TAMANHO_MEDICAO_PH NUMBER",
    "POSICAO_INICIO_MEDICAO_PH NUMBER", "NUMERO_DECIMAIS_MEDICAO_PH NUMBER", "USA_SPOOL_IMPRESSAO_ETIQUETA NUMBER",
    "TERMINAL_SEM_PORTA_SERIAL NUMBER", "UTILIZA_RFID NUMBER", "EQUIP_CLAS_CONFIRMACAO_AUTO NUMBER",
    "EQUIP_CLAS_CARC_INI_STR VARCHAR2(10)", "EQUIP_CLAS_CARC_FIM_STR VARCHAR2(10)", "EQUIP_CLAS_PORTA VARCHAR2(100)",
    "EQUIP_CLAS_BITS_SEGUNDOS NUMBER", "EQUIP_CLAS_BITS_DADOS NUMBER", "EQUIP_CLAS_BITS_PARADA NUMBER",
    "EQUIP_CLAS_PARIDADE VARCHAR2(20)", "EQUIP_CLAS_CONTROLE_FLUXO VARCHAR2(20)", "EQUIP_CLAS_INICIO_TOUCINHO NUMBER",
    "EQUIP_CLAS_TAMANHO_TOUCINHO NUMBER", "EQUIP_CLAS_INICIO_LOMBO NUMBER", "EQUIP_CLAS_TAMANHO_LOMBO NUMBER",
    "EQUIP_CLAS_INICIO_PCM NUMBER", "EQUIP_CLAS_TAMANHO_PCM NUMBER", "TROCAR_PROD_BALANCA_ZERADA NUMBER",
    "PORTA_IMPRESSORA_1 VARCHAR2(100)", "PORTA_IMPRESSORA_2 VARCHAR2(100)", "TERMINAL_DIF NUMBER",
    "UTILIZA_ESTABILIZACAO_BALANCAO NUMBER", "RESOLUCAO_IMPRESSORA_ZEBRA VARCHAR2(1)"};

const QStringList kItem = {
    "ID_PARAMETRO_BALANCA_ITEM NUMBER PRIMARY KEY", "ID_PARAMETRO_BALANCA NUMBER", "ID_BALANCA NUMBER", "PADRAO NUMBER",
    "DESCRICAO_BALANCA VARCHAR2(60)", "IP VARCHAR2(60)", "IP_PORTA NUMBER", "COMUNICACAO VARCHAR2(1)",
    "TAMANHO_BUFFER NUMBER", "FORMA_ENVIO_PESO NUMBER", "POSICAO_INICIO_SEQ_PESAGEM NUMBER", "TAMANHO_SEQ_PESAGEM NUMBER",
    "COMANDO_LEITURA_BALANCA NUMBER", "PROTOCOLO_CAPTURA_PESO NUMBER", "DETECTAR_PORTA_SERIAL NUMBER"};

const QStringList kModelo = {"ID_BALANCA NUMBER PRIMARY KEY", "NOME_MODELO_BALANCA VARCHAR2(30)", "ROTINA VARCHAR2(1)",
                             "FORMA_ENVIO_PESO NUMBER", "POSICAO_INICIO_SEQ_PESAGEM NUMBER", "TAMANHO_SEQ_PESAGEM NUMBER"};

QString criar(const QString& tabela, const QStringList& colunas) {
  return QStringLiteral("CREATE TABLE %1 (%2)").arg(tabela, colunas.join(QStringLiteral(", ")));
}

// The plant's routine that stores a detected port on the scale item.
void registrarRotinaPorta() {
  db::embutido::registrarRotina(
      {QStringLiteral("TAVRO_PCP.PKG_PARAMETRO_BALANCA_ITEM.SETAR_PORTA_SERIAL_BALANCA"), db::Tipo::Desconhecido, 2, 2},
      [](db::embutido::Sessao& s, const QVariantList& a) {
        s.executar(QStringLiteral("UPDATE TAVRO_PCP.PARAMETRO_BALANCA_ITEM SET PORTA = :P WHERE ID_PARAMETRO_BALANCA_ITEM = :I"),
                   {{QStringLiteral("P"), a[1]}, {QStringLiteral("I"), a[0]}});
        return QVariant();
      });
}

// Station BALANCA01 of company 1: two scales on COM3 (the default one a TOLEDO), one on
// COM1 and one on the network; station SOLO has a row and no scales.
struct Planta {
  BancoTeste banco;
  Planta() {
    banco.executar({
        criar(QStringLiteral("TAVRO_PCP.PARAMETRO_BALANCA"), kEstacao + kAmbos),
        criar(QStringLiteral("TAVRO_PCP.PARAMETRO_BALANCA_ITEM"), kItem + kAmbos),
        criar(QStringLiteral("TAVRO_PCP.BALANCA"), kModelo),
        QStringLiteral("CREATE TABLE TAVRO_RH.FUNCIONARIO (USERNAME VARCHAR2(30), CODBAR_MANUAL_EXPEDICAO NUMBER)"),
        QStringLiteral("INSERT INTO TAVRO_PCP.BALANCA (ID_BALANCA, NOME_MODELO_BALANCA, ROTINA, FORMA_ENVIO_PESO) "
                       "VALUES (1, 'toledo', 'f', 3)"),
        QStringLiteral("INSERT INTO TAVRO_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO, BALANCA, "
                       "PORTA, SLEEP, CARACTER_ESTAB, PARIDADE, CONTROLE_FLUXO, BITS_SEGUNDOS, PORTA_LEITOR, TIPO_LEITOR, "
                       "PARIDADE_LEITOR, PORTA_IMPRESSORA_1, TERMINAL_SEM_PORTA_SERIAL, UTILIZA_ESTABILIZACAO_BALANCA) "
                       "VALUES (10, 1, 'BALANCA01', 'generica', 'com9', 40, 'Estavel', 'par', 'hardware', 4800, "
                       "'/dev/ttyACM0', 'S', 'Par', 'LPT1', 0, NULL)"),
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
        QStringLiteral("INSERT INTO TAVRO_RH.FUNCIONARIO (USERNAME, CODBAR_MANUAL_EXPEDICAO) SELECT USER, 1 FROM DUAL"),
    });
  }
};

}  // namespace

class TstParametrosEstacao : public QObject {
  Q_OBJECT

  QTemporaryDir pasta_;

 private Q_SLOTS:
  void initTestCase() {
    registrarRotinaPorta();
    PastaConfiguracoes::definir(pasta_.path());
  }

  // Every statement the devices declare is valid on the plant's tables.
  void sentencasPreparam() {
    Planta planta;
    int n = 0;
    for (const db::SentencaDeclarada& s : db::sentencasDeclaradas()) {
      if (s.arquivo != QLatin1String(ParametrosEstacao::kArquivoSql)) continue;
      try {
        planta.banco.conexao()->preparar(s.texto);
      } catch (const db::Error& e) {
        QFAIL(qPrintable(s.nome + QStringLiteral(": ") + e.mensagem()));
      }
      ++n;
    }
    QCOMPARE(n, 8);
  }

  void escalaPadraoComFallbacks() {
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
    QCOMPARE(p.detectar_porta_serial, int16_t(1));
    QCOMPARE(p.PortaComunicacaoLeitor, QStringLiteral("/dev/ttyACM0"));  // a path is kept as written
    QCOMPARE(p.ParidadeLeitor, ppPar);
    QCOMPARE(p.portaImpressora1, QStringLiteral("LPT1"));
    QCOMPARE(p.balancaComunicacao, QStringLiteral("S"));
  }

  void itemEscolhido() {
    Planta planta;
    const TParametrizacaoPeriferico p = ParametrosEstacao::carregarParametrosPeriferico(1, QStringLiteral("BALANCA01"), 101);
    QCOMPARE(p.id_parametro_balanca_item.toLongLong(), 101);
    QCOMPARE(p.Balanca, QStringLiteral("GENERICA"));  // no model: the station's scale name
    QCOMPARE(p.TipoRotinaBalanca, QStringLiteral("G"));
    QCOMPARE(p.BitsSegundos, 4800);                   // the station's value
    QCOMPARE(p.TamanhoBuffer, 0);
  }

  void estacaoSemBalancas() {
    Planta planta;
    const TParametrizacaoPeriferico p = ParametrosEstacao::carregarParametrosPeriferico(1, QStringLiteral("SOLO"), 0);
    QVERIFY(p.Parametrizado);
    QCOMPARE(p.TipoRotinaBalanca, QStringLiteral("G"));
    QCOMPARE(p.PortaComunicacao, QStringLiteral("COM2"));
    QCOMPARE(p.Paridade, ppEspaco);  // "Impar" without the accent is no parity the station knows
    QVERIFY(p.id_parametro_balanca_item.isNull());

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
    QCOMPARE(lista.portas().size(), 2);
    QCOMPARE(lista.portas()[1]->configuracao().porta, QStringLiteral("COM3"));
    QCOMPARE(lista.parametrosPortas()[1].id_parametro_balanca_item.toLongLong(), 101);  // the port's smallest item

    QSignalSpy avisos(&lista, &ListaBalancas::aviso);
    QVERIFY(lista.montarListaBalancas(1, QStringLiteral("SOLO")));
    QVERIFY(lista.portas().isEmpty());
    QVERIFY(!lista.montarListaBalancas(1, QStringLiteral("NOVA")));
    QCOMPARE(avisos.count(), 1);
    QCOMPARE(avisos[0][0].toString(),
             QStringLiteral("ATENÇÃO! Estação de Trabalho NOVA não parametrizada. Verifique nos Parâmetros de Produção."));
  }

  void leitorDaEstacao() {
    Planta planta;
    const auto l = ParametrosEstacao::carregarParametrosLeitor(1, QStringLiteral("balanca01"));
    QVERIFY(l.has_value());
    QCOMPARE(l->tipo_leitor, QStringLiteral("S"));
    QCOMPARE(l->porta_leitor, QStringLiteral("/dev/ttyACM0"));
    QCOMPARE(l->Paridade_leitor, QStringLiteral("Par"));
    QVERIFY(!ParametrosEstacao::carregarParametrosLeitor(2, QStringLiteral("BALANCA01")).has_value());
  }

  void portaImpressora() {
    Planta planta;
    QFile::remove(PastaConfiguracoes::portIni());
    QCOMPARE(ParametrosEstacao::portaImpressoraEstacao(1, QStringLiteral("BALANCA01")), QStringLiteral("LPT1"));
    ArquivoIni(PastaConfiguracoes::portIni())
        .gravarSecao(QStringLiteral("F_ExpedicaoNovo"), {{QStringLiteral("PORT"), QStringLiteral("10.0.0.9:9100")}});
    QCOMPARE(ParametrosEstacao::portaImpressoraEstacao(1, QStringLiteral("BALANCA01")), QStringLiteral("10.0.0.9:9100"));
  }

  void portaDetectadaGravada() {
    Planta planta;
    ParametrosEstacao::gravarPortaSerialBalanca(QVariant(103), QStringLiteral("COM7"));
    QCOMPARE(ParametrosEstacao::carregarParametrosPeriferico(1, QStringLiteral("BALANCA01"), 103).PortaComunicacao,
             QStringLiteral("COM7"));
  }

  void permissaoCodigoManual() {
    Planta planta;
    QVERIFY(ParametrosEstacao::permiteCodBarManual());
    planta.banco.executar({QStringLiteral("UPDATE TAVRO_RH.FUNCIONARIO SET CODBAR_MANUAL_EXPEDICAO = 0")});
    QVERIFY(!ParametrosEstacao::permiteCodBarManual());
    planta.banco.executar({QStringLiteral("DELETE TAVRO_RH.FUNCIONARIO")});
    QVERIFY(!ParametrosEstacao::permiteCodBarManual());
  }
};

QTEST_GUILESS_MAIN(TstParametrosEstacao)
#include "tst_parametros_estacao.moc"
