// Where escaped exceptions end: the error window, the accounting branch, the handler in
// the application object.
#include "base/Abort.h"
#include "base/AplicacaoExpedicao.h"
#include "db/Error.h"
#include "db/Query.h"
#include "host/Biblioteca.h"
#include "host/U_Erro.h"
#include "host/U_ProcessarContabilizacaoInconsistencia.h"
#include "suporte/PlantaTeste.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTimer>
#include <QtTest>

namespace {

// Closes the next modal window and returns (through the pointer) its name.
void fecharModal(QString* nome, int* linhas = nullptr) {
  // The timer has no context object and fires inside the modal loop that the caller starts next,
  // so nome and linhas must outlive that call. If no modal window is active, nome is left
  // untouched.
  QTimer::singleShot(50, [nome, linhas] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    *nome = w->objectName();
    // Counts the inconsistency window's rows only when that window is the one open and the caller
    // asked for the count.
    if (auto* i = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(w); i && linhas) {
      *linhas = i->Q_Inconsistencia->recordCount();
    }
    w->close();
  });
}

}  // namespace

class TstErro : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void cleanup() { biblioteca::LibExit(); }

  // Translate shows a friendly message in Memo1 and keeps the raw database text in
  // sMensagemTecnica.
  void traduzEGuardaTextoTecnico() {
    PlantaTeste p;
    biblioteca::DBSync(p.conexao().get());
    QString mostrada;
    // Arming the timer must come before Translate, because Translate returns only once its modal
    // window is closed.
    fecharModal(&mostrada);
    const QString erro = QStringLiteral("ORA-00001: restrição exclusiva (TAVRO_VEN.PEDIDO.NUMERO_PEDIDO) violada");
    F_Erro->Translate(db::Error(erro, QStringLiteral("INSERT ...")));
    QCOMPARE(mostrada, QStringLiteral("F_Erro"));
    QCOMPARE(F_Erro->sMensagemTecnica, erro);
    QVERIFY2(F_Erro->Memo1->toPlainText().startsWith(QStringLiteral("Registro já cadastrado")),
             qPrintable(F_Erro->Memo1->toPlainText()));
  }

  // The window exists after inicializar, so no DBSync is needed to copy its text.
  void textoCopiado() {
    biblioteca::inicializar();
    F_Erro->Memo1->setPlainText(QStringLiteral("linha 1\nlinha 2\nlinha 3"));
    F_Erro->sMensagemTecnica = QStringLiteral("ORA-20001: falha técnica");
    F_Erro->Copiarinformaestcnicas1Click();
    // The shown text follows its header, then two blank lines separate it from the technical
    // header and the raw message.
    const QString esperado = QStringLiteral("****** Mensagem Exibida ******\nlinha 1\nlinha 2\nlinha 3\n\n\n"
                                            "****** Mensagem Técnica ******\nORA-20001: falha técnica");
    QCOMPARE(F_Erro->textoTecnico(), esperado);
    QCOMPARE(QApplication::clipboard()->text(), esperado);
  }

  // Both rows name CTB_ONLINE, once at the start of the message and once at its end. The number of
  // inconsistency rows decides whether any window opens.
  void contabilidadeNuncaMostraAJanelaDeErro_data() {
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("inconsistencias");
    QTest::newRow("sem inconsistências") << "ORA-20999: CTB_ONLINE falhou" << 0;
    QTest::newRow("no fim da mensagem") << "erro da contabilização: CTB_ONLINE" << 2;
  }

  void contabilidadeNuncaMostraAJanelaDeErro() {
    QFETCH(QString, mensagem);
    QFETCH(int, inconsistencias);
    PlantaTeste p;
    // Inserts k rows, each with its own key and document number k.
    for (int k = 1; k <= inconsistencias; ++k) {
      p.executar({QStringLiteral("INSERT INTO TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, CHAVE, ESPECIE, DOCUMENTO, "
                                 "DESCRICAO_ERRO) VALUES (1, 'NF %1', 'NFS', '%1', 'Conta contábil não informada')")
                      .arg(k)});
    }
    biblioteca::DBSync(p.conexao().get());
    QString mostrada;
    int linhas = -1;
    fecharModal(&mostrada, &linhas);
    // A plain std::runtime_error, not a db::Error, still goes through Translate's accounting
    // branch.
    F_Erro->Translate(std::runtime_error(mensagem.toStdString()));
    QVERIFY(mostrada != u"F_Erro");
    if (inconsistencias == 0) {
      // With no inconsistencies nothing modal opens, so the timer leaves mostrada empty.
      QVERIFY(mostrada.isEmpty());
    } else {
      QCOMPARE(mostrada, QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
      QCOMPARE(linhas, inconsistencias);
    }
    // The list is reset afterwards, shown or not.
    QCOMPARE(p.conexao()->valor(QStringLiteral("SELECT COUNT(*) FROM TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO")).toInt(), 0);
  }

  void relatorioDeInconsistencias() {
    PlantaTeste p;
    p.executar({QStringLiteral("INSERT INTO TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Matriz')"),
                QStringLiteral("INSERT INTO TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                               "VALUES (1, 'NF 10', 'NFS', '10', 'Conta contábil de receita não informada para o produto Picanha')")});
    biblioteca::DBSync(p.conexao().get());
    // Sets company 1 in the session; the report header reads the company's name from it,
    // upper-cased.
    p.database().execSql(QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:empresa); END;"), {{QStringLiteral("empresa"), 1}});
    TF_ProcessarContabilizacaoInconsistencia janela;
    // The window is never shown, so its query has to be opened by hand before saving.
    janela.Q_Inconsistencia->open();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("inconsistencias.pdf"));
    janela.salvarPdf(pdf);
    QProcess texto;
    // pdftotext writes the extracted text to standard output when the output name is "-"; the tool
    // must be on the PATH.
    texto.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(texto.waitForFinished());
    const QString conteudo = QString::fromUtf8(texto.readAllStandardOutput());
    for (const QString& esperado : {QStringLiteral("Relação Inconsistências Contabilização"), QStringLiteral("Empresa: FRIGORÍFICO MATRIZ"),
                                    QStringLiteral("Período:"), QStringLiteral("Espécie"), QStringLiteral("produto Picanha")}) {
      QVERIFY2(conteudo.contains(esperado), qPrintable(esperado + QStringLiteral(" não está em: ") + conteudo));
    }
  }

  // An exception that escapes an event handler reaches the installed handler; a silent
  // abort never does.
  void excecaoDeEventoChegaAoTratador() {
    QStringList tratadas;
    AplicacaoExpedicao::instalarTratador([&](const std::exception& e) { tratadas << QString::fromUtf8(e.what()); });
    // Both lambdas throw from inside the event loop, where AplicacaoExpedicao's handler is the
    // only thing that can catch them.
    QTimer::singleShot(0, [] { throw db::Error(QStringLiteral("falhou no evento")); });
    QTimer::singleShot(0, [] { throw Abort(); });
    QTRY_COMPARE(tratadas, QStringList{QStringLiteral("falhou no evento")});
    // The extra wait gives the Abort timer time to fire too, so a count still at 1 shows that
    // Abort never reached the handler.
    QTest::qWait(20);
    QCOMPARE(tratadas.size(), 1);
    // Removes the handler so that a later case does not write into this case's destroyed list.
    AplicacaoExpedicao::instalarTratador(nullptr);
  }
};

// A custom main, because the application object must be AplicacaoExpedicao, whose handler is under
// test.
int main(int argc, char* argv[]) {
  AplicacaoExpedicao app(argc, argv);
  TstErro t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_erro.moc"
