// Every statement the module declares in its .sql files, and every statement the ERP's
// programs send as written, prepares on the plant's schema: a mistyped table or column
// fails here, not at an operator's read.
#include "db/Sentencas.h"
#include "suporte/PlantaTeste.h"

#include <QFile>
#include <QtTest>

namespace {

QList<db::SentencaDeclarada> doArquivo(const QString& caminho) {
  QList<db::SentencaDeclarada> lista;
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return lista;
  for (const QString& linha : QString::fromUtf8(f.readAll()).split(u'\n')) {
    if (linha.startsWith(QStringLiteral("-- @"))) {
      lista.append({QStringLiteral("citadas"), linha.mid(4).trimmed(), {}});
    } else if (!lista.isEmpty()) {
      lista.last().texto += linha + u'\n';
    }
  }
  return lista;
}

}  // namespace

class TstSentencas : public QObject {
  Q_OBJECT

  std::unique_ptr<PlantaTeste> planta_;

 private Q_SLOTS:
  void initTestCase() { planta_ = std::make_unique<PlantaTeste>(); }
  void cleanupTestCase() { planta_.reset(); }

  void preparam_data() {
    QTest::addColumn<QString>("texto");
    QList<db::SentencaDeclarada> todas = db::sentencasDeclaradas();
    QVERIFY(!todas.isEmpty());
    todas += doArquivo(qEnvironmentVariable("EXPEDICAO_FIXTURES") + QStringLiteral("/db/citadas.sql"));
    for (const db::SentencaDeclarada& s : todas) {
      QTest::newRow(qPrintable(s.arquivo + u'/' + s.nome)) << s.texto.trimmed();
    }
  }

  void preparam() {
    QFETCH(QString, texto);
    try {
      planta_->conexao()->preparar(texto);
    } catch (const std::exception& e) {
      QFAIL(e.what());
    }
  }
};

QTEST_MAIN(TstSentencas)
#include "tst_sentencas.moc"
