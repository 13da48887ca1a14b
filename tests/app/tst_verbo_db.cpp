// "expedicao db": the technicians' door to the embedded database.
#include "ExecutarVerbo.h"
#include "db/embutido/ConexaoEmbutida.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every call is prefixed with "db", so the error rows below show "db apagar" as the unknown verb.
ResultadoVerbo rodar(QStringList argumentos) { return executarVerbo(QStringList{QStringLiteral("db")} + argumentos); }

}  // namespace

// Every case shares the one plant banco_ built in initTestCase, and the queries and expected texts
// depend on its single TESTE.CARGA row 100 and single TESTE.CAIXA row '00051440'.
class TstVerboDb : public QObject {
  Q_OBJECT

  QTemporaryDir pasta_;
  QString banco_;

 private Q_SLOTS:
  void initTestCase() {
    banco_ = pasta_.filePath(QStringLiteral("planta.db"));
    QCOMPARE(rodar({"init", banco_}).codigo, 0);
    // A second init on the same path exits 1 and leaves the first plant in place.
    QCOMPARE(rodar({"init", banco_}).codigo, 1);  // never over an existing plant
    QCOMPARE(rodar({"sql", banco_, "CREATE TABLE TESTE.CARGA (SEQUENCIAL_ROMANEIO NUMBER(10) PRIMARY KEY, "
                                   "PLACA_VEICULO VARCHAR2(8), DATA DATE, PESO NUMBER(12,3))"})
                 .codigo,
             0);
    // The statement names :R, :P, :D, :K while the command line gives :r and so on, so parameter
    // names match regardless of case; the output must be exactly "1 linha afetada".
    QCOMPARE(rodar({"sql", banco_, "INSERT INTO TESTE.CARGA VALUES (:R, :P, TO_DATE(:D, 'DD/MM/YYYY HH24:MI:SS'), :K)",
                    ":r=100", ":p=ABC1234", ":d=16/06/2024 10:30:00", ":k=1234.5"})
                 .saida,
             QStringLiteral("1 linha afetada\n"));
    QCOMPARE(rodar({"sql", banco_, "CREATE TABLE TESTE.CAIXA (NUMERO_CAIXA VARCHAR2(50) PRIMARY KEY, SEQUENCIAL_ROMANEIO NUMBER(10))"})
                 .codigo,
             0);
    QCOMPARE(rodar({"sql", banco_, "INSERT INTO TESTE.CAIXA VALUES ('00051440', 100)"}).codigo, 0);
  }

  // Values are bound as text, as the ERP binds its keys: a box number keeps its leading
  // zeros, and a text next to a NUMBER column is taken as the number it spells.
  void valoresComoTexto_data() {
    QTest::addColumn<QString>("instrucao");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("esperado");
    // The first row matches the stored key with its zeros, the second shows 51440 is a different
    // text, the third compares text "100" with a NUMBER column, and the fourth returns the bound
    // text unchanged.
    QTest::newRow("caixa com zeros à esquerda") << "select sequencial_romaneio from teste.caixa where numero_caixa = :v"
                                                << ":v=00051440" << "100";
    QTest::newRow("caixa sem os zeros não é a mesma") << "select count(*) from teste.caixa where numero_caixa = :v" << ":v=51440"
                                                      << "0";
    QTest::newRow("texto junto de um número") << "select numero_caixa from teste.caixa where sequencial_romaneio = :v"
                                              << ":v=100" << "00051440";
    QTest::newRow("texto devolvido como é") << "select :v from dual" << ":v=007" << "007";
  }

  void valoresComoTexto() {
    QFETCH(QString, instrucao);
    QFETCH(QString, valor);
    QFETCH(QString, esperado);
    const ResultadoVerbo r = rodar({"sql", banco_, instrucao, valor, "--json"});
    QVERIFY2(r.codigo == 0, qPrintable(r.erros));
    const QJsonArray linhas = QJsonDocument::fromJson(r.saida.toUtf8()).object()[QStringLiteral("linhas")].toArray();
    QCOMPARE(linhas.size(), 1);
    // The cell goes through QVariant, so a JSON number 100 and a JSON text "100" both compare as
    // "100".
    QCOMPARE(linhas[0].toArray()[0].toVariant().toString(), esperado);
  }

  void tabelaAlinhada() {
    const ResultadoVerbo r = rodar({"sql", banco_, "select sequencial_romaneio, placa_veiculo, data, peso from teste.carga"});
    QCOMPARE(r.codigo, 0);
    // Each column is as wide as the larger of its header and values; numbers are right-aligned and
    // text left-aligned, so PESO is six wide for "1234,5", and dates print as dd/mm/yyyy hh:mm:ss.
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
    // to_char turns the number into VARCHAR2, while data + 1 stays a DATE.
    QCOMPARE(tipos, (QStringList{"NUMBER", "DATE", "VARCHAR2", "DATE"}));
    const QJsonArray linha = o[QStringLiteral("linhas")].toArray().at(0).toArray();
    QCOMPARE(linha.size(), 4);
    QCOMPARE(linha[0].toDouble(), 100.0);
    // JSON dates use the ISO-like form; 16/06 plus one day gives 2024-06-17 at the same time.
    QCOMPARE(linha[3].toString(), QStringLiteral("2024-06-17 10:30:00"));
  }

  // Rows are arrays in the order of "colunas": two columns of one name both survive, and
  // texts that JSON must escape come back as they were.
  void jsonComNomesRepetidos() {
    // In C++ the :t value is text with a double quote, a backslash and a real line break, all of
    // which JSON must escape.
    const ResultadoVerbo r = rodar({"sql", banco_, "select placa_veiculo p, sequencial_romaneio p, :t t, peso from teste.carga",
                                    ":t=aspas \" barra \\ linha\nfim", "--json"});
    QCOMPARE(r.codigo, 0);
    QJsonParseError erro;
    const QJsonObject o = QJsonDocument::fromJson(r.saida.toUtf8(), &erro).object();
    QCOMPARE(erro.error, QJsonParseError::NoError);
    QStringList nomes;
    for (const QJsonValue& c : o[QStringLiteral("colunas")].toArray()) nomes << c[QStringLiteral("nome")].toString();
    // Names come back in upper case; both P columns stay, because rows are arrays rather than
    // objects keyed by name.
    QCOMPARE(nomes, (QStringList{"P", "P", "T", "PESO"}));
    QCOMPARE(o[QStringLiteral("linhas")].toArray(),
             (QJsonArray{QJsonArray{"ABC1234", 100, "aspas \" barra \\ linha\nfim", 1234.5}}));
    // A query with no rows still yields a "linhas" array, just empty.
    QCOMPARE(QJsonDocument::fromJson(rodar({"sql", banco_, "select * from teste.carga where 1 = 0", "--json"}).saida.toUtf8())
                 .object()[QStringLiteral("linhas")]
                 .toArray()
                 .size(),
             0);
  }

  // Decimal sums print as the server's numbers; a date a view computes is a date.
  void jsonDeSomaEVisao() {
    ResultadoVerbo r = rodar({"sql", banco_, "select 12.1 + 13.2 soma from dual", "--json"});
    // The sum must print as 25.3 exactly, not as a binary floating-point approximation.
    QVERIFY2(r.saida.contains(QStringLiteral("[25.3]")), qPrintable(r.saida));
    QCOMPARE(rodar({"sql", banco_, "create view teste.v_carga as select data + 1 amanha, nvl(data, sysdate) quando from teste.carga"})
                 .codigo,
             0);
    r = rodar({"sql", banco_, "select * from teste.v_carga", "--json"});
    QStringList tipos;
    for (const QJsonValue& c : QJsonDocument::fromJson(r.saida.toUtf8()).object()[QStringLiteral("colunas")].toArray()) {
      tipos << c[QStringLiteral("tipo")].toString();
    }
    // Both view columns, one computed by arithmetic and one by nvl, must report DATE.
    QCOMPARE(tipos, (QStringList{"DATE", "DATE"}));
  }

  void prepararETraducao() {
    // --preparar only prepares the statement, printing "ok" and fetching no rows.
    ResultadoVerbo r = rodar({"sql", banco_, "select * from teste.carga where placa_veiculo = :p", "--preparar"});
    QCOMPARE(r.codigo, 0);
    QCOMPARE(r.saida, QStringLiteral("ok\n"));
    r = rodar({"sql", banco_, "select nvl(placa_veiculo, 'x') from teste.carga", "--traducao"});
    // --traducao prints the translated text: nvl becomes coalesce, and the column is quoted in
    // upper case.
    QVERIFY(r.saida.contains(QStringLiteral("coalesce(\"PLACA_VEICULO\", 'x')")));
  }

  void erros_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("mensagem");
    // "@" is replaced by banco_ in erros(); the message for a missing table must carry ORA-00942.
    QTest::newRow("tabela inexistente") << QStringList{"sql", "@", "select * from tavro_ven.nada"} << 1 << "ORA-00942";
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
    // No error case may print anything on standard output.
    QVERIFY(r.saida.isEmpty());
  }

  // A copy made while another process writes into the plant is sound and holds what was
  // committed when it was taken; the check then finds damage done to a copy.
  void copiaEnquantoOutroGrava() {
    auto conexao = db::embutido::ConexaoEmbutida::abrir({banco_, {}, std::nullopt, false});
    conexao->executar(QStringLiteral("CREATE TABLE TESTE.LEITURA (N NUMBER(10), CODIGO VARCHAR2(400))"));
    const QString insercao = QStringLiteral("INSERT INTO TESTE.LEITURA VALUES (:N, RPAD('7', 400, '8'))");
    // 20000 rows of 400 characters, committed in one transaction, give the plant enough data that
    // the backup runs while further inserts land.
    conexao->iniciarTransacao();
    for (int n = 0; n < 20000; ++n) conexao->executar(insercao, {{QStringLiteral("N"), n}});
    conexao->confirmar();

    const QString copia = pasta_.filePath(QStringLiteral("copia.db"));
    QProcess backup;
    // The backup runs in a child process; this test, through its open connection, is the other
    // writer.
    backup.start(QCoreApplication::applicationDirPath() + QStringLiteral("/expedicao"), {"db", "backup", banco_, copia});
    int gravadas = 20000;
    // One committed row is added per pass; the gravadas == 20000 test forces at least one insert
    // even if the backup has already ended, and waitForFinished(1) both paces the loop and
    // refreshes the state. On exit, gravadas equals the total number of rows inserted.
    while (backup.state() != QProcess::NotRunning || gravadas == 20000) {
      conexao->executar(insercao, {{QStringLiteral("N"), gravadas++}});
      backup.waitForFinished(1);
    }
    QVERIFY2(backup.exitCode() == 0, backup.readAllStandardError().constData());
    // The copy's files must have no group or other read or write bits.
    for (const QString& f : db::embutido::ConexaoEmbutida::arquivos(copia)) {
      QCOMPARE(QFileInfo(f).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
               QFile::Permissions());
    }
    const ResultadoVerbo verificacao = executarVerbo({"db", "verificar", copia});
    QVERIFY2(verificacao.codigo == 0, qPrintable(verificacao.saida + verificacao.erros));
    // "verificar" prints one ": ok" line per file of the plant, and three are expected.
    QCOMPARE(verificacao.saida.count(QStringLiteral(": ok\n")), 3);
    const ResultadoVerbo contagem = rodar({"sql", copia, "select count(*), max(n) from teste.leitura", "--json"});
    const QJsonArray linha = QJsonDocument::fromJson(contagem.saida.toUtf8()).object()[QStringLiteral("linhas")][0].toArray();
    // The copy holds a committed state: at least the 20000 first rows and no more than were ever
    // inserted.
    QVERIFY2(linha[0].toInt() >= 20000 && linha[0].toInt() <= gravadas, qPrintable(contagem.saida));
    // N runs from 0 without gaps, so max(n) = count - 1 shows the copy is a prefix of the inserts.
    QCOMPARE(linha[1].toInt(), linha[0].toInt() - 1);  // no row missing in between

    // A backup onto an existing copy is refused with 1, and the copy is kept for the damage check.
    QCOMPARE(executarVerbo({"db", "backup", banco_, copia}).codigo, 1);  // never over an existing copy
    {
      QFile f(copia);
      QVERIFY(f.open(QIODevice::ReadWrite));
      // 8 KiB in the middle of the main file are overwritten with a fixed byte; verificar must
      // then exit 1 and report the file as DANIFICADO.
      f.seek(f.size() / 2);
      f.write(QByteArray(8192, '\xab'));
    }
    const ResultadoVerbo danificada = executarVerbo({"db", "verificar", copia});
    QCOMPARE(danificada.codigo, 1);
    QVERIFY2(danificada.saida.contains(QStringLiteral("copia.db: DANIFICADO")), qPrintable(danificada.saida));
  }

  // "-" reads the statement from standard input, as a technician pipes a layout's query.
  void instrucaoDaEntrada() {
    QProcess p;
    // "-" makes the verb read the statement from standard input; here it spans two lines.
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/expedicao"), {"db", "sql", banco_, "-"});
    p.write("SELECT PLACA_VEICULO\n  FROM TESTE.CARGA\n");
    // Closing the write channel sends end of input; without it the verb would wait for more text.
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(p.readAllStandardOutput().contains("ABC1234"));
  }
};

QTEST_GUILESS_MAIN(TstVerboDb)
#include "tst_verbo_db.moc"
