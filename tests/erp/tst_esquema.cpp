// The ERP's schema on the embedded engine: it builds, it keeps the rows the module
// relies on it to refuse, it fills the values it is relied on to fill, and the
// statements the module sends to the ERP's objects prepare on it (the declared ones are
// prepared by tests/app/tst_sentencas).

#include "db/Error.h"
#include "erp/Esquema.h"
#include "suporte/Leituras.h"
#include "suporte/PlantaTeste.h"

#include <QtTest>

namespace {

// Holds one fixture block: nome is the text after the header marker, and texto is the following
// lines up to the next header, each kept with its newline.
struct Instrucao {
  QString nome;
  QString texto;
};

// The module's statements kept as a fixture: blocks headed by "-- @Name".
QList<Instrucao> instrucoesDaExpedicao() {
  // The folder comes from EXPEDICAO_FIXTURES when that variable is set and non-empty, and from the
  // compiled-in PASTA_FIXTURES otherwise.
  QString pasta = qEnvironmentVariable("EXPEDICAO_FIXTURES");
  if (pasta.isEmpty()) pasta = QStringLiteral(PASTA_FIXTURES);
  QFile f(pasta + QStringLiteral("/erp/instrucoes_da_expedicao.sql"));
  // An unreadable file yields an empty list. instrucoesDaExpedicaoPreparam_data then fails its
  // size check rather than running no rows.
  if (!f.open(QIODevice::ReadOnly)) return {};
  QList<Instrucao> lista;
  // Lines before the first header are dropped. mid(4) removes the four-character marker, and
  // trimming removes the surrounding spaces from the name.
  for (const QString& linha : QString::fromUtf8(f.readAll()).split(u'\n')) {
    if (linha.startsWith(QStringLiteral("-- @"))) {
      lista.append(Instrucao{linha.mid(4).trimmed(), {}});
    } else if (!lista.isEmpty()) {
      lista.last().texto += linha + u'\n';
    }
  }
  return lista;
}

// A manifest with one order of one customer; enough for the keys to hold.
void romaneio(BancoTeste& b) {
  // Parents are inserted before children, with company, customer and product ahead of manifest,
  // order and item, so every foreign key finds its row. Product code 1001 is reused by the
  // duplicate-product row, and item 100 is where bancoPreencheValores attaches a box.
  b.executar({QStringLiteral("INSERT INTO TAVRO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'PLANTA')"),
              QStringLiteral("INSERT INTO TAVRO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (5, 'CLIENTE')"),
              QStringLiteral("INSERT INTO TAVRO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (1, 1001, 'PICANHA')"),
              QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (1, 1)"),
              QStringLiteral("INSERT INTO TAVRO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                             "CODIGO_CLIENTE) VALUES (10, 110, 1, 1, 5)"),
              QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) "
                             "VALUES (100, 10, 1, 50)"),
              QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO (ID_MOTIVO_PARALISACAO, DESCRICAO_MOTIVO) VALUES (1, 'FALTA')")});
}

}  // namespace

class TstEsquema : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void plantaVaziaTemUmaConfiguracao() {
    auto b = std::make_unique<PlantaTeste>();
    QCOMPARE(valor(*b, QStringLiteral("SELECT COUNT(*) FROM TAVRO.CONFIG_TAVRO")).toInt(), 1);
    // A new plant must hold one configuration row with the stock-control version set to 1.
    QCOMPARE(valor(*b, QStringLiteral("SELECT VERSAO_CONTROLE_ESTOQUE FROM TAVRO.CONFIG_TAVRO")).toInt(), 1);
    // The configuration is read column by column from its only row: a second row is refused.
    QVERIFY_THROWS_EXCEPTION(db::Error, b->executar({QStringLiteral("INSERT INTO TAVRO.CONFIG_TAVRO (ID_CONFIG_TAVRO) VALUES (2)")}));
  }

  void todoObjetoDoEsquemaResponde_data() {
    QTest::addColumn<QString>("objeto");
    for (const QString& sql : erp::instrucoesDoEsquema()) {
      // Tables and views are captured, with the optional OR REPLACE and GLOBAL TEMPORARY prefixes.
      // Names may contain $ and #, and each name becomes a data row. The static expression is
      // built once for all statements.
      static const QRegularExpression criacao(QStringLiteral(R"(^CREATE (?:OR REPLACE )?(?:GLOBAL TEMPORARY )?(?:TABLE|VIEW) ([\w.$#]+))"));
      const QRegularExpressionMatch m = criacao.match(sql);
      if (m.hasMatch()) QTest::newRow(qPrintable(m.captured(1))) << m.captured(1);
    }
  }
  void todoObjetoDoEsquemaResponde() {
    QFETCH(QString, objeto);
    // One plant serves every row. It is built on the first row and kept until exit, which is
    // harmless because each row only reads.
    static std::unique_ptr<PlantaTeste> b = std::make_unique<PlantaTeste>();
    try {
      linhas(*b, QStringLiteral("SELECT * FROM ") + objeto);
    } catch (const db::Error& e) {
      QFAIL(qPrintable(e.mensagem()));
    }
  }

  // Where the module relies on the database refusing a row.
  void bancoRecusa_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("motivo");
    // A NULL motive must hit the not-null check. The insert sits in a block with COMMIT, so
    // bancoRecusa also checks that the refused block left no row behind.
    QTest::newRow("paralisação sem motivo")
        << QStringLiteral("BEGIN INSERT /*PRG #5127*/ INTO TAVRO_PCP.PARALISACAO ( ID_PARALISACAO , ID_MOTIVO_PARALISACAO , "
                          "SEQUENCIAL_ROMANEIO , DATA_INICIAL , USUARIO ) VALUES ( TAVRO_PCP.SQ_PARALISACAO.NEXTVAL , NULL , 1 , "
                          "SYSDATE , USER ); COMMIT; END;")
        << QStringLiteral("ORA-01400");
    // Motive 99 does not exist, because romaneio creates only motive 1.
    QTest::newRow("paralisação com motivo desconhecido")
        << QStringLiteral("BEGIN INSERT /*PRG #5127*/ INTO TAVRO_PCP.PARALISACAO ( ID_PARALISACAO , ID_MOTIVO_PARALISACAO , "
                          "SEQUENCIAL_ROMANEIO , DATA_INICIAL , USUARIO ) VALUES ( TAVRO_PCP.SQ_PARALISACAO.NEXTVAL , 99 , 1 , "
                          "SYSDATE , USER ); COMMIT; END;")
        << QStringLiteral("ORA-02291");
    QTest::newRow("caixa expedida sem item")
        << QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 999)")
        << QStringLiteral("ORA-02291");
    QTest::newRow("caixa em estoque sem número")
        << QStringLiteral("INSERT INTO TAVRO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO) VALUES (1, 1)")
        << QStringLiteral("ORA-01400");
    QTest::newRow("produto com código repetido")
        << QStringLiteral("INSERT INTO TAVRO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (2, 1001, 'OUTRO')")
        << QStringLiteral("ORA-00001");
    // This copies the existing station row under a new key, so only uniqueness of company and
    // station can refuse it.
    QTest::newRow("estação repetida na empresa")
        << QStringLiteral("INSERT INTO TAVRO_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO) "
                          "SELECT 2, CODIGO_EMPRESA, ESTACAO FROM TAVRO_PCP.PARAMETRO_BALANCA")
        << QStringLiteral("ORA-00001");
    QTest::newRow("pedido de cliente desconhecido")
        << QStringLiteral("INSERT INTO TAVRO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE) "
                          "VALUES (11, 111, 1, 77)")
        << QStringLiteral("ORA-02291");
    // 'X' is not an accepted expedition place, so a check constraint must refuse it.
    QTest::newRow("romaneio com local de expedição desconhecido")
        << QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, LOCAL_EXPEDICAO) VALUES (2, 1, 'X')")
        << QStringLiteral("ORA-02290");
  }
  void bancoRecusa() {
    QFETCH(QString, sql);
    QFETCH(QString, motivo);
    auto b = std::make_unique<PlantaTeste>();
    romaneio(*b);
    // The station inserted here is the row that the duplicate-station case copies.
    b->executar({QStringLiteral("INSERT INTO TAVRO_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO) "
                                "VALUES (1, 1, 'DOCA1')")});
    try {
      b->executar({sql});
      // Reaching this line means the engine accepted the row.
      QFAIL("o banco aceitou a linha");
    } catch (const db::Error& e) {
      // Only the error code is matched as a substring of the engine's message.
      QVERIFY2(e.mensagem().contains(motivo), qPrintable(e.mensagem()));
    }
    // A refused block leaves nothing behind.
    QCOMPARE(valor(*b, QStringLiteral("SELECT COUNT(*) FROM TAVRO_PCP.PARALISACAO")).toInt(), 0);
  }

  // Values the database fills by itself: the station never writes them.
  void bancoPreencheValores() {
    auto b = std::make_unique<PlantaTeste>();
    romaneio(*b);
    // This session runs under the account EXPEDIDOR1. The box row it writes leaves USUARIO_CRIACAO
    // out, so the database must fill it from the writing session's user.
    auto expedidor = b->outraSessao(QStringLiteral("EXPEDIDOR1"));
    expedidor->executar(QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                                       "NUMERO_CAIXA, PESO) VALUES (1, 100, '00000000001', 20.5)"));
    expedidor->executar(QStringLiteral("INSERT INTO TAVRO.CACHE_CADASTRO (CNPJ, UF, XML) VALUES ('12345678000199', 'MT', '<x/>')"));
    QCOMPARE(valor(*b, QStringLiteral("SELECT USUARIO_CRIACAO FROM TAVRO_VEN.ITEM_PEDIDO_LOTE")).toString(), QStringLiteral("EXPEDIDOR1"));
    const QVector<QVariantList> cache = linhas(*b, QStringLiteral("SELECT DATA, SYSDATE FROM TAVRO.CACHE_CADASTRO"));
    QVERIFY(cache[0][0].toDateTime().isValid());
    // The row gives no DATA, so the filled value must lie within 5 seconds of SYSDATE read back in
    // the same query.
    QVERIFY(qAbs(cache[0][0].toDateTime().secsTo(cache[0][1].toDateTime())) <= 5);
  }

  // The integration log is written by a session of its own that commits while the
  // station's session holds a transaction over other schemas; the log outlives its
  // rollback.
  void logDeIntegracaoSobreviveAoRollback() {
    auto b = std::make_unique<PlantaTeste>();
    romaneio(*b);
    b->executar({QStringLiteral("INSERT INTO TAVRO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (1, 'CorvinelWebhooks', 'http://127.0.0.1:1')"),
                 QStringLiteral("INSERT INTO TAVRO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
                                "STORED_PROCEDURE) VALUES (1, 1, 'Expedicao', 'expedicao')")});
    b->database().startTransaction();
    b->executar({QStringLiteral("UPDATE TAVRO_VEN.ROMANEIO SET NUMERO_LACRE = 'L1' WHERE SEQUENCIAL_ROMANEIO = 1")});
    // The key is taken on the station's session, as the module does, before the insert.
    const qint64 id = valor(*b, QStringLiteral("SELECT tavro_mat.sq_integracao_log.NEXTVAL SEQUENCIAL FROM DUAL")).toLongLong();
    // The second session's writes are not part of the station's transaction. That is why the log
    // row and the resource message must still be present after the rollback below.
    auto log = b->outraSessao();
    log->executar(QStringLiteral("INSERT INTO TAVRO_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, IDENTIFICADOR, CHAVE, "
                                 "SITUACAO, RESOLVE_INTEGRACAO) VALUES (:ID, 1, 'INCLUSÃO', '1', "
                                 "'Conexão Recusada (Servidor não está online)', 1)"),
                  {{QStringLiteral("ID"), id}});
    log->executar(QStringLiteral("UPDATE TAVRO_MAT.INTEGRACAO_RECURSO SET ULTIMA_MENSAGEM = 'Não Houve Integração' WHERE ID_INTEGRACAO_RECURSO = 1"));
    b->database().rollback();
    // The rollback must clear the seal number written in the transaction.
    QVERIFY(valor(*b, QStringLiteral("SELECT NUMERO_LACRE FROM TAVRO_VEN.ROMANEIO")).isNull());
    QCOMPARE(valor(*b, QStringLiteral("SELECT COUNT(*) FROM TAVRO_MAT.INTEGRACAO_LOG")).toInt(), 1);
    QCOMPARE(valor(*b, QStringLiteral("SELECT ULTIMA_MENSAGEM FROM TAVRO_MAT.INTEGRACAO_RECURSO")).toString(),
             QStringLiteral("Não Houve Integração"));
  }

  void sequenciasAvancamSemVoltar_data() {
    QTest::addColumn<QString>("sequencia");
    // The names mix upper and lower case, and each must still resolve.
    for (const char* s : {"TAVRO.SQ_LOG_LEITURA_ETIQUETA", "TAVRO.SQ_NOTIFICACAO", "TAVRO_VEN.SQ_LOG_PERMISSAO_CARGA_EXP",
                          "TAVRO_VEN.SQ_ROMANEIO_CERTIFICADO", "TAVRO_VEN.SQ_ITEM_PEDIDO_LOTE", "TAVRO_VEN.SQ_ITEM_PEDIDO_LOG",
                          "tavro_pcp.sq_numero_caixa", "TAVRO_PCP.SQ_quarteio", "TAVRO_PCP.sq_lote_entrada",
                          "TAVRO_PCP.SQ_ARQUIVOS_GRF_IMPRESSAO", "TAVRO_PCP.SQ_MOTIVO_PARALISACAO", "TAVRO_PCP.SQ_PARALISACAO",
                          "tavro_mat.sq_integracao_log", "TAVRO_FIN.SQ_OCORRENCIA_CLIENTE", "TAVRO_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE",
                          "TAVRO_FIN.SQ_CIDADE"}) {
      QTest::newRow(s) << QString::fromLatin1(s);
    }
  }
  void sequenciasAvancamSemVoltar() {
    QFETCH(QString, sequencia);
    // All rows share one plant, and each row uses its own sequence, so rows do not disturb each
    // other's values.
    static std::unique_ptr<PlantaTeste> b = std::make_unique<PlantaTeste>();
    const QString sql = QStringLiteral("SELECT ") + sequencia + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL");
    // The value is taken inside a transaction that is then rolled back. The next call must return
    // exactly one more, so rollback neither gives the value back nor skips one.
    b->database().startTransaction();
    const qint64 primeiro = valor(*b, sql).toLongLong();
    b->database().rollback();
    QCOMPARE(valor(*b, sql).toLongLong(), primeiro + 1);
  }

  void instrucoesDaExpedicaoPreparam_data() {
    QTest::addColumn<QString>("sql");
    const QList<Instrucao> lista = instrucoesDaExpedicao();
    // Requiring more than 50 statements fails the run when the fixture is missing or truncated.
    QVERIFY(lista.size() > 50);
    for (const Instrucao& i : lista) QTest::newRow(qPrintable(i.nome)) << i.texto;
  }
  void instrucoesDaExpedicaoPreparam() {
    QFETCH(QString, sql);
    static std::unique_ptr<PlantaTeste> b = std::make_unique<PlantaTeste>();
    try {
      // Statements are only prepared, never executed, so the shared plant stays unchanged between
      // rows.
      b->database().conexao().preparar(sql);
    } catch (const db::Error& e) {
      QFAIL(qPrintable(e.mensagem()));
    }
  }

  void dualAceitaModificacaoSemEfeito() {
    auto b = std::make_unique<PlantaTeste>();
    // An update on DUAL must report one row affected without changing anything.
    QCOMPARE(b->database().execSql(QStringLiteral("UPDATE DUAL SET DUMMY = DUMMY")), 1);
    QCOMPARE(valor(*b, QStringLiteral("SELECT NAME BANCO FROM SYS.V_$DATABASE")).toString(), QStringLiteral("EXPEDIC"));
  }

  void separaInstrucoesDeUmScript() {
    // Semicolons inside line and block comments, quoted strings and quoted identifiers must not
    // split a statement. The lone semicolon between blank lines gives no statement, and the last
    // statement needs no terminator. The result is three parts.
    const QStringList partes = erp::separarInstrucoes(QStringLiteral(
        "-- um comentário; com ponto e vírgula\nCREATE TABLE A.B (X VARCHAR2(5) DEFAULT 'a;b');\n"
        "/* outro; */ CREATE VIEW A.V AS SELECT \"X;\" FROM A.B;\n\n;  \nSELECT 'it''s' FROM DUAL"));
    QCOMPARE(partes.size(), 3);
    // The leading line comment and the terminating semicolon are both removed from the first part.
    QCOMPARE(partes[0], QStringLiteral("CREATE TABLE A.B (X VARCHAR2(5) DEFAULT 'a;b')"));
    // Only the end is checked, because the block comment before the view may remain in the second
    // part.
    QVERIFY(partes[1].endsWith(QStringLiteral("SELECT \"X;\" FROM A.B")));
    QCOMPARE(partes[2], QStringLiteral("SELECT 'it''s' FROM DUAL"));
  }
};

QTEST_GUILESS_MAIN(TstEsquema)
#include "tst_esquema.moc"
