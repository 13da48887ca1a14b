// "expedicao db": the technicians' door to the embedded database.
#include "ExecutarVerbo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

ResultadoVerbo rodar(QStringList argumentos) { return executarVerbo(QStringList{QStringLiteral("db")} + argumentos); }

}  // namespace

class TstVerboDb : public QObject {
  Q_OBJECT

  QTemporaryDir pasta_;
  QString banco_;

 private Q_SLOTS:
  void initTestCase() {
    banco_ = pasta_.filePath(QStringLiteral("planta.db"));
    QCOMPARE(rodar({"init", banco_}).codigo, 0);
    QCOMPARE(rodar({"init", banco_}).codigo, 1);  // never over an existing plant
    QCOMPARE(rodar({"sql", banco_, "CREATE TABLE TESTE.CARGA (SEQUENCIAL_ROMANEIO NUMBER(10) PRIMARY KEY, "
                                   "PLACA_VEICULO VARCHAR2(8), DATA DATE, PESO NUMBER(12,3))"})
                 .codigo,
             0);
    QCOMPARE(rodar({"sql", banco_, "INSERT INTO TESTE.CARGA VALUES (:R, :P, :D, :K)", ":r=100", ":p=ABC1234",
                    ":d=16/06/2024 10:30:00", ":k=1234,5"})
                 .saida,
             QStringLiteral("1 linha afetada\n"));
  }

  void tabelaAlinhada() {
    const ResultadoVerbo r = rodar({"sql", banco_, "select sequencial_romaneio, placa_veiculo, data, peso from teste.carga"});
    QCOMPARE(r.codigo, 0);
    QCOMPARE(r.saida, QStringLiteral("SEQUENCIAL_ROMANEIO  PLACA_VEICULO  DATA                 PESO\n"
                                     "-------------------  -------------  -------------------  ------\n"
                                     "                100  ABC1234        16/06/2024 10:30:00  1234,5\n"
                                     "(1 linha)\n"));
  }

  void jsonComTipos() {
    const ResultadoVerbo r = rodar({"sql", banco_, "select sequencial_romaneio r, data, to_char(peso) t, data + 1 amanha from teste.carga", "--json"});
    QCOMPARE(r.codigo, 0);
    const QJsonObject o = QJsonDocument::fromJson(r.saida.toUtf8()).object();
    QStringList tipos;
    for (const QJsonValue& c : o[QStringLiteral("colunas")].toArray()) tipos << c[QStringLiteral("tipo")].toString();
    QCOMPARE(tipos, (QStringList{"NUMBER", "DATE", "VARCHAR2", "DATE"}));
    const QJsonObject linha = o[QStringLiteral("linhas")].toArray().at(0).toObject();
    QVERIFY(linha[QStringLiteral("R")].isDouble());
    QCOMPARE(linha[QStringLiteral("AMANHA")].toString(), QStringLiteral("2024-06-17 10:30:00"));
  }

  void prepararETraducao() {
    ResultadoVerbo r = rodar({"sql", banco_, "select * from teste.carga where placa_veiculo = :p", "--preparar"});
    QCOMPARE(r.codigo, 0);
    QCOMPARE(r.saida, QStringLiteral("ok\n"));
    r = rodar({"sql", banco_, "select nvl(placa_veiculo, 'x') from teste.carga", "--traducao"});
    QVERIFY(r.saida.contains(QStringLiteral("coalesce(\"PLACA_VEICULO\", 'x')")));
  }

  void erros_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("tabela inexistente") << QStringList{"sql", "@", "select * from tavro_ven.nada"} << 1 << "no such table";
    QTest::newRow("construção não entendida") << QStringList{"sql", "@", "select 1 from dual connect by prior 1 = 1"} << 1
                                              << "hierárquica";
    QTest::newRow("banco inexistente") << QStringList{"sql", "/nao/existe.db", "select 1 from dual"} << 1 << "não encontrado";
    QTest::newRow("argumento estranho") << QStringList{"sql", "@", "select 1 from dual", "--xyz"} << 2 << "opção desconhecida: --xyz";
    QTest::newRow("sem instrução") << QStringList{"sql", "@"} << 2 << "falta o argumento <instrução>";
    QTest::newRow("parâmetro sem valor") << QStringList{"sql", "@", "select 1 from dual", ":c"} << 2 << "forma :nome=valor";
    QTest::newRow("verbo desconhecido") << QStringList{"apagar", "@"} << 2 << "verbo desconhecido: db apagar";
  }

  void erros() {
    QFETCH(QStringList, argumentos);
    QFETCH(int, codigo);
    QFETCH(QString, mensagem);
    argumentos.replaceInStrings(QStringLiteral("@"), banco_);
    const ResultadoVerbo r = rodar(argumentos);
    QCOMPARE(r.codigo, codigo);
    QVERIFY2(r.erros.contains(mensagem), qPrintable(r.erros));
    QVERIFY(r.saida.isEmpty());
  }

  // "-" reads the statement from standard input, as a technician pipes a layout's query.
  void instrucaoDaEntrada() {
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/expedicao"), {"db", "sql", banco_, "-"});
    p.write("SELECT PLACA_VEICULO\n  FROM TESTE.CARGA\n");
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(p.readAllStandardOutput().contains("ABC1234"));
  }
};

QTEST_GUILESS_MAIN(TstVerboDb)
#include "tst_verbo_db.moc"
