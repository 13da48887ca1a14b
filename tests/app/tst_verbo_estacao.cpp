// "expedicao estacao" as a process, the way a loading line or a technician runs it: the
// openings the list refuses, bad input, sign-in, approvals, a serial scanner, and a
// session scripted through the standard input.
#include "db/embutido/ConexaoEmbutida.h"
#include "devices/Pseudoterminal.h"
#include "erp/Contas.h"
#include "suporte/Leituras.h"
#include "suporte/PlantaEstacao.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace {

// Station name written into the scale parameters by Planta and passed as --estacao;
// aberturaRecusada swaps in a name with no such row to get the missing-scale refusal.
const QString kEstacao = QStringLiteral("DOCA-TESTE");
// roteiro expects this code back as a box whose NUMERO_CAIXA is its first 11 characters,
// "00012345678", and it is also the single line fed to every refused opening.
const QString kCodigo = QStringLiteral("00012345678001789123456789500530123452406017");

// Manifest 1: an open order and an invoiced one, for this station.
class Planta : public PlantaEstacao {
 public:
  // Each test builds its own plant, so rows added by one test never reach another.
  Planta() {
    layoutsDaMatriz();
    // The scale row gives kEstacao a reader type; without it the station is refused with the "não
    // está parametrizada" message, as the "sem balança" row shows for another name.
    executar({QStringLiteral("INSERT INTO TAVRO_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR) "
                             "VALUES (2, 1, '%1', 'L')")
                  .arg(kEstacao)});
    // Manifest 1 with a default order and one in situation "F"; roteiro sees them as 1001, which
    // the station opens on, and 1002, which refuses reads.
    romaneio(1, {Pedido{}, Pedido{.situacao = QStringLiteral("F")}});
  }
};

// Outcome of one run; codigo stays -1 when the run timed out or did not end normally, so it never
// equals the 0, 1 or 2 the tests expect.
struct Processo {
  int codigo = -1;
  // Blank lines are dropped, so index k counts only lines with text: index 0 is the opening state.
  QStringList linhas;  // standard output, line by line
  QString erros;
  // A missing index or a line that is not JSON gives an empty object, so a wrong answer fails the
  // comparison instead of crashing the test.
  QJsonObject json(int k) const { return QJsonDocument::fromJson(linhas.value(k).toUtf8()).object(); }
};

// Runs the built expedicao binary next to the test executable, writes the whole script to standard
// input and waits for it to exit.
Processo rodar(const QStringList& argumentos, const QByteArray& entrada = {}, const QProcessEnvironment& ambiente = {}) {
  QProcess p;
  // A default-constructed environment is empty, which is how callers ask for the system
  // environment.
  QProcessEnvironment amb = ambiente.isEmpty() ? QProcessEnvironment::systemEnvironment() : ambiente;
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "EXPEDICAO_SENHA"}) {
    // Display variables are always removed so the binary cannot reach a screen; EXPEDICAO_SENHA is
    // removed only from the system environment and kept when the caller supplies it, as
    // senhaDoOperador does.
    if (ambiente.isEmpty() || QString::fromLatin1(v) != u"EXPEDICAO_SENHA") amb.remove(QString::fromLatin1(v));
  }
  p.setProcessEnvironment(amb);
  p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/expedicao"), argumentos);
  p.write(entrada);
  // Closing standard input gives the station end of file after the last scripted line, which is
  // what ends the session; without it the process would wait until the timeout.
  p.closeWriteChannel();
  // After 60 s the process is killed and reaped, and an empty Processo with codigo -1 is returned.
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
    return {};
  }
  // A crash maps to -1 rather than to whatever exitCode holds.
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts), QString::fromUtf8(p.readAllStandardError())};
}

// Arguments for the estacao verb; index 4 holds the manifest number and index 6 the station name,
// and tests overwrite those indexes directly, so the order must not change.
QStringList estacao(const Planta& p, const QStringList& mais = {}) {
  return QStringList{"estacao", "--banco", p.arquivo(), "--romaneio", "1", "--estacao", kEstacao} + mais;
}

}  // namespace

// Each slot starts the binary as a separate process and checks only its exit code, its standard
// output lines and its standard error.
class TstVerboEstacao : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Codes and actions, one JSON object per line that is not blank, after the state the
  // station opened in.
  void roteiro() {
    // Fresh plant, so the station opens on order 1001.
    Planta p;
    // Answers expected, after the opening state at index 0: the padded lower-case code gives 1,
    // the blank line nothing, " p5 " gives 2, "@pedido 1002" 3, the code on 1002 gives 4, "@pedido
    // 1001" 5, "@modo balanca" 6 and "@estado" 7, eight lines in all.
    const Processo r = rodar(estacao(p), (QStringLiteral("  ") + kCodigo.toLower() + QStringLiteral("  \n\n p5 \n@pedido 1002\n") +
                                          kCodigo + QStringLiteral("\n@pedido 1001\n@modo balanca\n@estado\n"))
                                             .toUtf8());
    QVERIFY2(r.codigo == 0, qPrintable(r.erros));
    QCOMPARE(r.linhas.size(), 8);
    const QJsonObject abertura = r.json(0).value(QStringLiteral("estado")).toObject();
    QCOMPARE(abertura.value(QStringLiteral("pedido")).toString(), QStringLiteral("1001"));
    QCOMPARE(abertura.value(QStringLiteral("pedidos")).toArray().size(), 2);
    const QJsonObject caixa = r.json(1);
    // The code came in lower case with blanks around it and comes back trimmed and upper-cased.
    QCOMPARE(caixa.value(QStringLiteral("codigo")).toString(), kCodigo);
    QCOMPARE(caixa.value(QStringLiteral("tipo")).toString(), QStringLiteral("caixa"));
    QCOMPARE(caixa.value(QStringLiteral("campos")).toObject().value(QStringLiteral("NUMERO_CAIXA")).toString(), QStringLiteral("00012345678"));
    // A box the plant does not hold in stock, its code cut to the box number.
    QCOMPARE(caixa.value(QStringLiteral("resultado")).toString(), QStringLiteral("recusada"));
    QCOMPARE(caixa.value(QStringLiteral("mensagens")).toArray().first().toObject().value(QStringLiteral("texto")).toString(),
             QStringLiteral("É necessário informar o Código EAN no Cadastro de Produtos !"));
    QCOMPARE(r.json(2).value(QStringLiteral("tipo")).toString(), QStringLiteral("pallet"));
    // Switching to the invoiced order is accepted; only reads on it are refused.
    QCOMPARE(r.json(3).value(QStringLiteral("ok")).toBool(), true);
    // The invoiced order takes no read.
    const QJsonObject recusada = r.json(4);
    QCOMPARE(recusada.value(QStringLiteral("resultado")).toString(), QStringLiteral("recusada"));
    const QJsonObject mensagem = recusada.value(QStringLiteral("mensagens")).toArray().first().toObject();
    QCOMPARE(mensagem.value(QStringLiteral("texto")).toString(), QStringLiteral("O pedido 1002 não está em aberto e não aceita leituras !"));
    // The refusal carries a font size along with its text.
    QCOMPARE(mensagem.value(QStringLiteral("tamanhoFonte")).toInt(), 20);
    // Index 5, the answer to "@pedido 1001", is not checked.
    QCOMPARE(r.json(6).value(QStringLiteral("modo")).toString(), QStringLiteral("balanca"));
    QCOMPARE(r.json(7).value(QStringLiteral("estado")).toObject().value(QStringLiteral("modo")).toString(), QStringLiteral("balanca"));
  }

  // What the manifest list refuses, the headless station refuses with its message.
  void aberturaRecusada_data() {
    // Each row gives the SQL that breaks the plant, the station name to pass, and a piece of the
    // message expected on standard error.
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QString>("estacaoUsada");
    QTest::addColumn<QString>("mensagem");
    // With EXPEDIDO 0 the manifest is not released for shipping.
    QTest::newRow("não liberado") << QStringList{"UPDATE TAVRO_VEN.ROMANEIO SET EXPEDIDO = 0"} << kEstacao
                                  << "Este Romaneio não está liberado para começar a Expedir!";
    QTest::newRow("sem balança") << QStringList{} << "OUTRA-DOCA" << "A balança não está parametrizada para a estação \"OUTRA-DOCA\"";
    QTest::newRow("estoque on-line sem parâmetros") << QStringList{"UPDATE TAVRO.CONFIG_TAVRO SET ESTOQUE_ON_LINE = 1"} << kEstacao
                                                    << "é necessário cadastrar os parâmetros de produção";
    QTest::newRow("senha") << QStringList{"UPDATE TAVRO.CONFIG_TAVRO SET SOLICITA_SENHA_EXPEDICAO = 1"} << kEstacao
                           << "é necessário digitar a senha!";
    // Plate requested, plus an order category that requires the truck-weighing check, given to
    // every order.
    QTest::newRow("pesagem do caminhão")
        << QStringList{"UPDATE TAVRO_VEN.PARAMETROS SET SOLICITA_PLACA_EXPEDICAO = 1",
                       "INSERT INTO TAVRO_VEN.CATEGORIA_PEDIDO (ID_CATEGORIA_PEDIDO, DESCRICAO, OBRIGA_CONFERENCIA_PESAGEM, "
                       "CONSULTA_SIT_CLIENTE_SEFAZ) VALUES (1, 'VENDA', 1, 0)",
                       "UPDATE TAVRO_VEN.PEDIDO SET ID_CATEGORIA_PEDIDO = 1"}
        << kEstacao << "Conferência da pesagem do caminhão";
  }

  // Every refusal must end with exit 1 and the message, write no line to standard output and leave
  // ROMANEIO_LOG without rows, even though a code was waiting on standard input.
  void aberturaRecusada() {
    QFETCH(QStringList, sql);
    QFETCH(QString, estacaoUsada);
    QFETCH(QString, mensagem);
    Planta p;
    p.executar(sql);
    QStringList argumentos = estacao(p);
    // Index 6 is the station name in the list estacao builds.
    argumentos[6] = estacaoUsada;
    const Processo r = rodar(argumentos, kCodigo.toUtf8());
    QCOMPARE(r.codigo, 1);
    QVERIFY2(r.erros.contains(mensagem), qPrintable(r.erros));
    QVERIFY(r.linhas.isEmpty());
    QCOMPARE(valor(p, QStringLiteral("SELECT COUNT(*) FROM TAVRO_VEN.ROMANEIO_LOG")).toInt(), 0);
  }

  // Bad input ends the run with exit 2 before anything of the bad line is done; the lines
  // before it were answered.
  void entradaInvalida_data() {
    // respondidas counts standard-output lines before the failure, the opening state included;
    // errors in arguments or in the manifest number end the run before the opening, so those rows
    // expect 0.
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QByteArray>("entrada");
    QTest::addColumn<int>("respondidas");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("romaneio desconhecido") << QStringList{"--romaneio", "999"} << QByteArray() << 0 << "romaneio 999 não encontrado";
    // Opening state plus the answer to P1 make 2; P2 after the unknown action is never answered.
    QTest::newRow("ação desconhecida") << QStringList{} << QByteArray("P1\n@voar\nP2\n") << 2 << "ação desconhecida: @voar";
    // The bytes 0xFF and 0xFE are not valid UTF-8, so the second line is refused and only the
    // opening state and P1 are answered.
    QTest::newRow("linha que não é texto") << QStringList{} << QByteArray("P1\nP\xff\xfe\nP2\n") << 2 << "linha que não é texto";
    // Only the opening state is written before the bare @pedido stops the run.
    QTest::newRow("@pedido sem número") << QStringList{} << QByteArray("@pedido\n") << 1 << "@pedido precisa do número";
    QTest::newRow("espécie") << QStringList{"--especie", "granel"} << QByteArray() << 0 << "--especie misto|caixas|tendal";
    QTest::newRow("respostas") << QStringList{"--respostas", "1,x"} << QByteArray() << 0 << "--respostas são códigos";
    QTest::newRow("modo") << QStringList{"--modo", "pesando"} << QByteArray() << 0 << "--modo leitor|balanca";
  }

  void entradaInvalida() {
    QFETCH(QStringList, argumentos);
    QFETCH(QByteArray, entrada);
    Planta p;
    QStringList a = estacao(p);
    // --romaneio overwrites index 4 instead of being appended, so the list never holds two
    // manifest numbers.
    if (!argumentos.isEmpty() && argumentos.first() == u"--romaneio") {
      a[4] = argumentos[1];
    } else {
      a += argumentos;
    }
    const Processo r = rodar(a, entrada);
    QCOMPARE(r.codigo, 2);
    // QTEST compares the count against the "respondidas" column of the current row.
    QTEST(static_cast<int>(r.linhas.size()), "respondidas");
    QFETCH(QString, mensagem);
    QVERIFY2(r.erros.contains(mensagem), qPrintable(r.erros));
  }

  void bancoQueNaoAbre() {
    // 4096 bytes of 'x' in a file with a database name; the run must end with exit 2 and the
    // open-failure message.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("texto.db"));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    // No --estacao is given.
    const Processo r = rodar({"estacao", "--banco", arquivo, "--romaneio", "1"});
    QCOMPARE(r.codigo, 2);
    QVERIFY2(r.erros.contains(QStringLiteral("banco não pôde ser aberto")), qPrintable(r.erros));
  }

  // The operator signs in with his password, from the environment, never an argument.
  void senhaDoOperador() {
    Planta p;
    // The account is created as "OPERADOR" while the run passes "operador", and the test expects
    // that run to succeed.
    erp::criarConta(p.database(), QStringLiteral("OPERADOR"), QStringLiteral("certa"));
    p.configurar(QStringLiteral("SOLICITA_SENHA_EXPEDICAO = 1"));
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("EXPEDICAO_SENHA"), QStringLiteral("certa"));
    // The password goes only through EXPEDICAO_SENHA; passing amb makes rodar keep that variable.
    const Processo certa = rodar(estacao(p, {"--usuario", "operador"}), {}, amb);
    QVERIFY2(certa.codigo == 0, qPrintable(certa.erros));
    amb.insert(QStringLiteral("EXPEDICAO_SENHA"), QStringLiteral("errada"));
    const Processo errada = rodar(estacao(p, {"--usuario", "operador"}), {}, amb);
    QCOMPARE(errada.codigo, 1);
    // A wrong password ends with exit 1 without echoing the password on standard error.
    QVERIFY(!errada.erros.contains(QStringLiteral("errada")));
  }

  // Approvals keep passwords: a file others may read is refused.
  void arquivoDeAprovacoes() {
    Planta p;
    QTemporaryDir pasta;
    QFile f(pasta.filePath(QStringLiteral("aprovacoes")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Line with a user name and a password, the content the error message must not repeat.
    f.write("SUPERVISOR segredo\n");
    f.close();
    // ReadOther makes the file readable by others, which must be refused with exit 2.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    const Processo legivel = rodar(estacao(p, {"--aprovacoes", f.fileName()}));
    QCOMPARE(legivel.codigo, 2);
    QVERIFY(legivel.erros.contains(QStringLiteral("outros podem lê-lo")));
    QVERIFY(!legivel.erros.contains(QStringLiteral("segredo")));
    // With only owner permissions the same file is accepted and the run ends with 0.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(rodar(estacao(p, {"--aprovacoes", f.fileName()})).codigo, 0);
  }

  // A serial scanner on a pseudo-terminal: each packet is a read.
  void leitorSerial() {
    Planta p;
    // The station reads from the pseudo-terminal's slave side while the test writes packets to the
    // master.
    Pseudoterminal pty;
    QVERIFY(pty.aberto());
    // Started directly rather than through rodar: standard input stays open, so the station keeps
    // running until terminate.
    QProcess processo;
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    // Only DISPLAY is removed here.
    amb.remove(QStringLiteral("DISPLAY"));
    processo.setProcessEnvironment(amb);
    processo.start(QCoreApplication::applicationDirPath() + QStringLiteral("/expedicao"),
                   estacao(p, {"--leitor", pty.caminhoEscravo()}));
    QVERIFY(processo.waitForStarted());
    // Waits up to 20 s for the first line before writing, so the packet is not sent before the
    // reader is open.
    QTRY_VERIFY_WITH_TIMEOUT(processo.canReadLine(), 20000);
    processo.readLine();  // the state it opened in
    // A packet with blanks and CR LF must come out as the single code "P123", trimmed and
    // upper-cased.
    pty.escrever(QByteArrayLiteral(" p123 \r\n"));
    QTRY_VERIFY_WITH_TIMEOUT(processo.canReadLine(), 20000);
    const QJsonObject l = QJsonDocument::fromJson(processo.readLine()).object();
    QCOMPARE(l.value(QStringLiteral("codigo")).toString(), QStringLiteral("P123"));
    // terminate asks the process to stop; 10 s are allowed for it to exit.
    processo.terminate();
    QVERIFY(processo.waitForFinished(10000));
  }

  // Without a display the host program says where to go, in one line.
  void semTela() {
    // With no arguments and no display, the binary must refuse with exit 1.
    const Processo r = rodar({});
    QCOMPARE(r.codigo, 1);
    // Exactly one newline on standard error, so the hint is a single line.
    QCOMPARE(r.erros.count(u'\n'), 1);
    QVERIFY(r.erros.contains(QStringLiteral("Xvfb")));
    QVERIFY(r.erros.contains(QStringLiteral("expedicao estacao")));
  }
};

// The test itself runs without a GUI application object.
QTEST_GUILESS_MAIN(TstVerboEstacao)
#include "tst_verbo_estacao.moc"
