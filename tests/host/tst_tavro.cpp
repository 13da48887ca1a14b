// The common routines on an empty plant plus the few rows each case needs.
#include "base/Operador.h"
#include "db/Error.h"
#include "db/Query.h"
#include "host/U_TAVRO.h"
#include "suporte/Leituras.h"
#include "suporte/PlantaTeste.h"
#include "suporte/TesteComOperador.h"

#include <QtTest>

using namespace tavro;

namespace {

// Two companies, a weighing category that reaches the closing and one that does not,
// sales parameters per company.
void cadastros(PlantaTeste& p, bool variosRomaneios) {
  // Inserts one company and two categories. The third column of a category decides whether it
  // reaches the expedition closing: 1 does and 0 does not. The flag decides
  // PERMITE_PESAGEM_MULT_ROMANEIO for company 1.
  p.executar({QStringLiteral("INSERT INTO TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Matriz')"),
              QStringLiteral("INSERT INTO TAVRO_PEC.CATEGORIA_PESAGEM VALUES (1, 'Expedição', 1)"),
              QStringLiteral("INSERT INTO TAVRO_PEC.CATEGORIA_PESAGEM VALUES (2, 'Recepção', 0)"),
              QStringLiteral("INSERT INTO TAVRO_VEN.PARAMETROS (CODIGO_EMPRESA, DESABILITAR_PESAGEM_BALANCAO, PERMITE_PESAGEM_MULT_ROMANEIO) "
                             "VALUES (1, 0, %1)")
                  .arg(variosRomaneios ? 1 : 0)});
}

}  // namespace

// TesteComOperador supplies operador_, which records the texts the routines show.
class TstTavro : public TesteComOperador {
  Q_OBJECT

 private Q_SLOTS:

  // The rows are read in P order, so SERVER NAME (P 1) comes before LANGUAGE (P 2). The "*BDE*"
  // prefix is stripped, and a row without it is neither read nor deleted.
  void sessaoConsumidaEmOrdem() {
    PlantaTeste p;
    p.executar({QStringLiteral("INSERT INTO TAVRO.TAVRO_SESSION VALUES ('*BDE*LANGUAGE', '3', 2)"),
                QStringLiteral("INSERT INTO TAVRO.TAVRO_SESSION VALUES ('*BDE*SERVER NAME', 'planta', 1)"),
                QStringLiteral("INSERT INTO TAVRO.TAVRO_SESSION VALUES ('OUTRA', 'x', 0)")});
    QCOMPARE(LeParametrosSessao(), QStringLiteral("SERVER NAME=planta\nLANGUAGE=3"));
    QCOMPARE(LeParametrosSessao(), QString());
    // Only the row without the prefix, OUTRA, is left after the read.
    QCOMPARE(valor(p.database(), QStringLiteral("SELECT COUNT(*) FROM TAVRO.TAVRO_SESSION")).toInt(), 1);
  }

  // On a fresh plant the server clock is within five seconds of the local one, the user is SYSTEM
  // and no company is set until SET_EMPRESA is called.
  void relogioUsuarioEmpresa() {
    PlantaTeste p;
    QVERIFY(qAbs(DataHoraServidor().secsTo(QDateTime::currentDateTime())) < 5);
    QCOMPARE(UsuarioBanco(), QStringLiteral("SYSTEM"));
    QVERIFY(EmpresaAtual().isNull());
    p.database().execSql(QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:empresa); END;"), {{QStringLiteral("empresa"), 2}});
    QCOMPARE(EmpresaAtual().toInt(), 2);
  }

  // ClientName is used only when it is long enough, is not "Console" and has no '?'. Two
  // characters are refused and four are accepted; an accepted value is upper-cased.
  void nomeEstacao_data() {
    QTest::addColumn<QString>("cliente");
    QTest::addColumn<QString>("esperado");  // empty: the computer's name
    QTest::newRow("sem variável") << QString() << QString();
    QTest::newRow("console") << QStringLiteral("Console") << QString();
    QTest::newRow("curto demais") << QStringLiteral("AB") << QString();
    QTest::newRow("com ?") << QStringLiteral("PC?01") << QString();
    QTest::newRow("cliente remoto") << QStringLiteral("ABCD") << QStringLiteral("ABCD");
    QTest::newRow("em maiúsculas") << QStringLiteral("abcd") << QStringLiteral("ABCD");
  }

  void nomeEstacao() {
    QFETCH(QString, cliente);
    QFETCH(QString, esperado);
    if (cliente.isNull()) {
      qunsetenv("ClientName");
    } else {
      qputenv("ClientName", cliente.toUtf8());
    }
    // The fallback is the host name, cut to 15 characters and upper-cased.
    QCOMPARE(NomeEstacao(), esperado.isEmpty() ? QSysInfo::machineHostName().left(15).toUpper() : esperado);
    // Unsetting the variable keeps the value from reaching later cases.
    qunsetenv("ClientName");
  }

  void consultasSimples() {
    PlantaTeste p;
    cadastros(p, true);
    p.executar({QStringLiteral("INSERT INTO TAVRO_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (7, 'Cliente', 0)")});
    // BuscaValor takes the table, the column to return, the key column and the key value; a key
    // that matches nothing, like 9, gives null.
    QCOMPARE(BuscaValor(QStringLiteral("TAVRO_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"), 1).toString(),
             QStringLiteral("Frigorífico Matriz"));
    QVERIFY(BuscaValor(QStringLiteral("TAVRO_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"), 9).isNull());
    // A further condition narrows the row found.
    QVERIFY(BuscaValor(QStringLiteral("TAVRO_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"), 1,
                       QStringLiteral(" codigo_empresa > 1 ")).isNull());
    QCOMPARE(BuscaValor(QStringLiteral("TAVRO_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"), 1,
                        QStringLiteral(" nvl(codigo_empresa,0)  = 1 ")).toString(),
             QStringLiteral("Frigorífico Matriz"));
    // An inactive entity and a missing entity both give 0.
    QCOMPARE(EntidadeAtiva(7), 0);
    QCOMPARE(EntidadeAtiva(99), 0);
    // Company 0 means all companies; a known code gives the name upper-cased; an unknown code
    // gives an empty string.
    QCOMPARE(NomeEmpresa(0), QStringLiteral("<Todas>"));
    QCOMPARE(NomeEmpresa(1), QStringLiteral("FRIGORÍFICO MATRIZ"));
    QCOMPARE(NomeEmpresa(5), QString());
    QVERIFY(LogotipoEmpresa().isNull());
    QVERIFY(!LeConfiguracao(QStringLiteral("forma_faturamento")).isValid() ||
            LeConfiguracao(QStringLiteral("FORMA_FATURAMENTO")).toString().size() <= 1);
    // With the configuration table emptied, any key reads as null.
    p.executar({QStringLiteral("DELETE TAVRO.CONFIG_TAVRO")});
    QVERIFY(LeConfiguracao(QStringLiteral("FORMA_FATURAMENTO")).isNull());
  }

  void sequencias() {
    PlantaTeste p;
    // Surrounding spaces in the sequence name are trimmed, so both spellings name the same
    // sequence and two calls differ by 1.
    const qint64 a = ProximoValorSequencia(QStringLiteral(" TAVRO.SQ_LOG_LEITURA_ETIQUETA "));
    QCOMPARE(ProximoValorSequencia(QStringLiteral("TAVRO.SQ_LOG_LEITURA_ETIQUETA")), a + 1);
    try {
      ProximoValorSequencia(QStringLiteral(" TAVRO.SQ_NAO_EXISTE"));
      QFAIL("devia falhar");
    } catch (const db::Error& e) {
      // The message names the sequence after trimming.
      QCOMPARE(e.mensagem(), QStringLiteral("Sequence TAVRO.SQ_NAO_EXISTE não existe!"));
    }
  }

  void substituiTexto_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("procurado");
    QTest::addColumn<QString>("substituto");
    QTest::addColumn<QString>("esperado");
    // For example, "aXa" with X replaced by XX gives "aXXa": the inserted text is not searched
    // again, so an overlapping replacement cannot loop. An empty search string leaves the text
    // unchanged, and the match is case-sensitive.
    QTest::newRow("todas as ocorrências") << "aXbXc" << "X" << "YY" << "aYYbYYc";
    QTest::newRow("procurado vazio") << "aXbXc" << "" << "YY" << "aXbXc";
    QTest::newRow("não reexamina o inserido") << "aXa" << "X" << "XX" << "aXXa";
    QTest::newRow("diferencia maiúsculas") << "axa" << "X" << "Y" << "axa";
    QTest::newRow("marcador de filtro") << "ORDER BY /*FILTRO*/" << "/*FILTRO*/" << "PE.ORDEM_CARREGAMENTO DESC"
                                        << "ORDER BY PE.ORDEM_CARREGAMENTO DESC";
  }

  void substituiTexto() {
    QFETCH(QString, texto);
    QFETCH(QString, procurado);
    QFETCH(QString, substituto);
    QFETCH(QString, esperado);
    QCOMPARE(SubstituiTexto(texto, procurado, substituto), esperado);
  }

  void hexParaTexto() {
    // Each character is four hex digits, low byte first. For example, "4100" gives 'A' (0x0041)
    // and "E700" gives 'ç' (0x00E7).
    QCOMPARE(HexParaTexto(QStringLiteral("41004200E700")), QStringLiteral("ABç"));
    // Decoding stops at the first group that is not hex and keeps what came before it. Here "42ZZ"
    // fails, leaving "A".
    QCOMPARE(HexParaTexto(QStringLiteral("410042ZZ4300")), QStringLiteral("AB").left(1));  // decoded so far: "A" and half of B
    QCOMPARE(HexParaTexto(QString()), QString());
  }

  // The column is chosen by the value's type: int, double and float go to NUMERO, dates and
  // date-times to DATA, and text to CARACTER. qint64, bool and a null value are refused.
  void clausulaIn_data() {
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("coluna");  // empty: refused
    QTest::newRow("inteiro") << QVariant(12) << "NUMERO";
    QTest::newRow("real") << QVariant(12.5) << "NUMERO";
    QTest::newRow("data") << QVariant(QDate(2024, 6, 16)) << "DATA";
    QTest::newRow("data e hora à meia-noite") << QVariant(QDateTime(QDate(2024, 6, 16), QTime(0, 0))) << "DATA";
    QTest::newRow("data e hora") << QVariant(QDateTime(QDate(2024, 6, 16), QTime(14, 30, 5))) << "DATA";
    QTest::newRow("real de precisão simples") << QVariant(12.5f) << "NUMERO";
    QTest::newRow("texto") << QVariant(QStringLiteral("abc")) << "CARACTER";
    QTest::newRow("inteiro de 64 bits") << QVariant(qint64(12)) << "";
    QTest::newRow("lógico") << QVariant(true) << "";
    QTest::newRow("nulo") << QVariant() << "";
  }

  void clausulaIn() {
    QFETCH(QVariant, valor);
    QFETCH(QString, coluna);
    PlantaTeste p;
    // Clears key 8 first, so the count checks see only this case's row.
    ApagaClausulaIn(8);
    if (coluna.isEmpty()) {
      try {
        GravaClausulaIn(8, valor);
        QFAIL("devia recusar o tipo");
      } catch (const db::Error& e) {
        QCOMPARE(e.mensagem(), QStringLiteral("Tipo de dado inválido!"));
      }
      // A refused type writes no row at all.
      QCOMPARE(::valor(p.database(), QStringLiteral("SELECT COUNT(*) FROM TAVRO.CLAUSULA_IN")).toInt(), 0);
      return;
    }
    GravaClausulaIn(8, valor);
    const QVariant lido = ::valor(p.database(), QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 8"));
    if (coluna == u"DATA") {
      // Only the date part is compared, so the time of the 14:30:05 row is not checked here.
      QCOMPARE(lido.toDateTime().date(), valor.toDate());
    } else {
      // NUMERO and CARACTER are compared through their string form; for example, 12.5 reads back
      // as "12.5".
      QCOMPARE(lido.toString(), valor.toString());
    }
    ApagaClausulaIn(8);
    QCOMPARE(::valor(p.database(), QStringLiteral("SELECT COUNT(*) FROM TAVRO.CLAUSULA_IN")).toInt(), 0);
  }

  void registroAlterado() {
    PlantaTeste p;
    cadastros(p, true);
    // An empty update object lets the query cache edits with no SQL behind them.
    db::UpdateSql nada;
    db::Query q;
    q.setSql(QStringLiteral("SELECT * FROM TAVRO_FIS.EMPRESA"));
    q.setCachedUpdates(true);
    q.setUpdateObject(&nada);
    QVERIFY(!RegistroAlterado(&q));
    q.open();
    // A closed query, an open one and a record just put in edit all count as unchanged; only
    // setting a field makes it changed.
    QVERIFY(!RegistroAlterado(&q));
    q.edit();
    QVERIFY(!RegistroAlterado(&q));
    q.fieldByName(QStringLiteral("RAZAO_SOCIAL")).setAsString(QStringLiteral("Outra"));
    QVERIFY(RegistroAlterado(&q));
    q.cancel();
    q.insert();
    // After cancel, a new inserted record is unchanged until a field is set on it.
    QVERIFY(!RegistroAlterado(&q));
    q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(3);
    QVERIFY(RegistroAlterado(&q));
  }

  void integracao() {
    PlantaTeste p;
    QVERIFY(!IntegracaoProtheusConfigurada());
    // Without an API row, the resource call returns false and the operator is shown the not-found
    // text.
    QVERIFY(!ExecutaRecursoProtheus(riROMANEIOEXPEDICAO, QStringLiteral("10"), 0));
    QCOMPARE(operador_.textos().last(),
             QStringLiteral("Recurso (ROMANEIOEXPEDICAO) não lozalizado no Console de Integração. Por favor verifique."));
    p.executar({QStringLiteral("INSERT INTO TAVRO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (1, 'Protheus ERP', 'http://127.0.0.1:1')"),
                QStringLiteral("INSERT INTO TAVRO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) "
                               "VALUES (1, 1, 'ROMANEIOEXPEDICAO', 'TAVRO.PKG_NAO_EXISTE.ENVIAR')"),
                QStringLiteral("INSERT INTO TAVRO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) "
                               "VALUES (2, 1, 'GRUPO', 'x; DELETE TAVRO_FIS.EMPRESA')")});
    QVERIFY(IntegracaoProtheusConfigurada());
    // The API and resource names are matched without regard to case; an API name that does not
    // match gives false.
    QVERIFY(RecursoIntegracaoDisponivel(QStringLiteral("protheus"), QStringLiteral("romaneioexpedicao")));
    QVERIFY(!RecursoIntegracaoDisponivel(QStringLiteral("outra"), QStringLiteral("ROMANEIOEXPEDICAO")));
    // The procedure's failure is shown and swallowed.
    QVERIFY(!ExecutaRecursoProtheus(riROMANEIOEXPEDICAO, QStringLiteral("10"), 1));
    QVERIFY(operador_.textos().last().contains(QStringLiteral("PKG_NAO_EXISTE")));
    // A name read from the table that is not a routine's name is never run.
    cadastros(p, true);
    QVERIFY(!ExecutaRecursoProtheus(riGRUPO, QStringLiteral("1"), 2));
    QCOMPARE(valor(p.database(), QStringLiteral("SELECT COUNT(*) FROM TAVRO_FIS.EMPRESA")).toInt(), 1);
  }

  void logDeLeitura() {
    PlantaTeste p;
    // USUARIO is the session user, SYSTEM on the plant. The process enum is stored by its name.
    GravaLogLeituraEtiqueta(QStringLiteral("100"), QStringLiteral("7891234567895"), QStringLiteral("DOCA1"), EXPEDICAO);
    QCOMPARE(valor(p.database(), QStringLiteral("SELECT USUARIO || '/' || TERMINAL || '/' || CODBAR || '/' || CHAVE || '/' || PROCESSO "
                                                "FROM TAVRO.LOG_LEITURA_ETIQUETA"))
                 .toString(),
             QStringLiteral("SYSTEM/DOCA1/7891234567895/100/EXPEDICAO"));
  }

  // A weighing older than 3 days is refused, and exactly 3 days is accepted. Several problems are
  // joined, each ending in a newline, except the category message. When multiple romaneios are not
  // allowed and the weighing is on another romaneio, only that message comes back, even with tare
  // 0 and category 2.
  void validaPesagem_data() {
    QTest::addColumn<bool>("variosRomaneios");
    QTest::addColumn<QString>("pesagem");  // the weighing's values: days ago, tare, cancelled, category
    QTest::addColumn<int>("idPesagem");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("não cadastrada") << true << "0,100,0,1" << 99 << "A Pesagem informada não está cadastrada!\n";
    QTest::newRow("velha demais") << true << "4,100,0,1" << 1
                                  << "A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! Efetue uma nova pesagem!\n";
    QTest::newRow("cancelada e sem tara") << true << "1,0,1,1" << 1
                                          << "Esta Pesagem está cancelada!\nEsta Pesagem não possui a tara informada!\n";
    QTest::newRow("categoria fora do fechamento") << true << "0,100,0,2" << 1
                                                  << "A categoria desta Pesagem não está configurada para estar disponível no "
                                                     "Fechamento de Expedição! Verifique!";
    QTest::newRow("já noutro romaneio") << false << "0,0,0,2" << 1
                                        << "A Pesagem informada já está relacionada ao Romaneio: 11. Verifique!\n";
    QTest::newRow("boa") << false << "3,100,0,1" << 2 << "";
  }

  void validaPesagem() {
    QFETCH(bool, variosRomaneios);
    QFETCH(QString, pesagem);
    QFETCH(int, idPesagem);
    QFETCH(QString, esperado);
    PlantaTeste p;
    cadastros(p, variosRomaneios);
    // The fields are days ago, tare, cancelled and category; the arg order below puts them in the
    // insert's column order.
    const QStringList v = pesagem.split(u',');
    p.executar({QStringLiteral("INSERT INTO TAVRO_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, ID_CATEGORIA_PESAGEM, TARA, CANCELADO, "
                               "DATA_CRIACAO) VALUES (1, 1, %1, %2, %3, TRUNC(SYSDATE) - %4)")
                    .arg(v[3], v[1], v[2], v[0]),
                QStringLiteral("INSERT INTO TAVRO_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, ID_CATEGORIA_PESAGEM, TARA, CANCELADO, "
                               "DATA_CRIACAO) VALUES (2, 1, 1, 100, 0, TRUNC(SYSDATE) - %1)")
                    .arg(v[0]),
                QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, ID_PESAGEM) VALUES (10, 1, NULL)"),
                QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, ID_PESAGEM) VALUES (11, 1, 1)"),
                // 12 is a part of the load of 13, which carries weighing 2: the two share it.
                QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, ID_PESAGEM) VALUES (13, 1, 2)"),
                QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, ID_PESAGEM, SEQUENCIAL_ROMANEIO_MESTRE) "
                               "VALUES (12, 1, 2, 13)")});
    // Weighing 2 is checked against romaneio 12, whose master 13 carries the same weighing, so
    // sharing it is allowed. Other weighings are checked against romaneio 10, which carries none.
    QCOMPARE(ValidaPesagem(idPesagem == 2 ? 12 : 10, idPesagem), esperado);
  }

  // The case passes only if the call returns without throwing.
  void marcaUsoDoLayout() {
    PlantaTeste p;
    // An unknown layout changes nothing and raises nothing.
    MarcaUsoLayoutExpedicao(QStringLiteral("Data_Base"), 12345);
  }
};

QTEST_MAIN(TstTavro)
#include "tst_tavro.moc"
