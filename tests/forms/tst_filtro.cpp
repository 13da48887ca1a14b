// The record list's filter: criteria composed with the operator buttons, checked by the
// database, the values bound; sort columns; what the list does with the result.
#include "base/Operador.h"
#include "db/Query.h"
#include "forms/C_EntryGrid2.h"
#include "forms/C_FiltroGlobal.h"
#include "forms/Grade.h"
#include "suporte/JanelasTeste.h"
#include "suporte/TesteComOperador.h"
#include "suporte/PlantaTeste.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace janelas_teste;

namespace {

// Three rows, one with a quote in its description (doubled inside the SQL literal) and one with a
// percent sign in its remark. DATA_REGISTRO is a fixed date plus the id, so each row's date is one
// day after the previous one.
struct Lista {
  PlantaTeste planta;
  db::Query motivos;
  TF_EntryGrid2 janela;
  Grade* grade = new Grade(janela.Corpo);
  Lista() {
    planta.executar({QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (1, 'FALTA D''ÁGUA', 'Parada 50%')"),
                     QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (2, 'BALANÇA', 'Parada 500 minutos')"),
                     QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (3, 'REFEIÇÃO', NULL)")});
    motivos.setSql(QStringLiteral("SELECT M.*, TO_DATE('10/03/2024', 'DD/MM/YYYY') + ID_MOTIVO_PARALISACAO DATA_REGISTRO "
                                  "FROM TAVRO_PCP.MOTIVO_PARALISACAO M"));
    grade->setQuery(&motivos);
    (new QVBoxLayout(janela.Corpo))->addWidget(grade);
    janela.MainTable = &motivos;
    janela.setGrid(grade);
  }
  // The first column of each row as text, in the query's current order.
  QStringList codigos() {
    QStringList r;
    for (int k = 0; k < motivos.recordCount(); ++k) r << motivos.valor(k, 0).toString();
    return r;
  }
};

// Finds a push button by its caption; returns nullptr when no caption matches.
QPushButton* botao(QWidget* w, const QString& texto) {
  for (QPushButton* b : w->findChildren<QPushButton*>()) {
    if (b->text() == texto) return b;
  }
  return nullptr;
}

void escolherCampo(TF_FiltroGlobal* f, const QString& campo) {
  // Selects the item by exact text; with no match, value(0) gives nullptr.
  f->ListFieldWhere->setCurrentItem(f->ListFieldWhere->findItems(campo, Qt::MatchExactly).value(0));
}

}  // namespace

class TstFiltro : public TesteComOperador {
  Q_OBJECT

 private Q_SLOTS:

  // The list's filter end to end: a quote and a percent sign typed as values are data,
  // the list reopens with the values bound, and a filter left unchanged reopens nothing.
  void filtroDaLista() {
    Lista l;
    QVERIFY(mostrar(l.janela));
    // Registers the steps for the dialog that the B_Filtro click below opens modally.
    quandoModal<TF_FiltroGlobal>([&](TF_FiltroGlobal* f) {
      QStringList respostas{QStringLiteral("FALTA D'ÁGUA"), QStringLiteral("500")};
      // Values come from this list in order instead of being asked for: the first for "=", the
      // second for "Contendo".
      f->pedirValor = [&](const QString&) { return std::optional<QString>(respostas.takeFirst()); };
      // Four fields: the table's three columns and DATA_REGISTRO.
      QCOMPARE(f->ListFieldWhere->count(), 4);
      escolherCampo(f, QStringLiteral("DESCRICAO_MOTIVO"));
      botao(f, QStringLiteral("="))->click();
      botao(f, QStringLiteral("OU"))->click();
      escolherCampo(f, QStringLiteral("OBSERVACAO"));
      botao(f, QStringLiteral("Contendo"))->click();
      // Values become the placeholders FILTRO_1 and FILTRO_2 and are never written into the text,
      // so the quote and the percent sign stay data.
      QCOMPARE(f->MemoWhere->toPlainText(), QStringLiteral(" \"DESCRICAO_MOTIVO\" = :FILTRO_1 OR  \"OBSERVACAO\" like :FILTRO_2"));
      QCOMPARE(f->ListaValores->count(), 2);
      f->ckDesc->setChecked(true);
      f->ListFieldOrder->setCurrentItem(f->ListFieldOrder->findItems(QStringLiteral("ID_MOTIVO_PARALISACAO"), Qt::MatchExactly)[0]);
      f->adicionaOrdem();
      f->B_OK->click();
    });
    l.janela.B_Filtro->click();
    // Row 1 matches by description and row 2 because its remark contains 500; row 1's "50%" does
    // not. Descending id puts 2 first.
    QCOMPARE(l.codigos(), (QStringList{"2", "1"}));
    QCOMPARE(l.janela.GetCriterioFiltro(), QStringLiteral(" \"DESCRICAO_MOTIVO\" = :FILTRO_1 OR  \"OBSERVACAO\" like :FILTRO_2"));
    QCOMPARE(l.janela.ULTIMO_ORDER_BY_Filtro, QStringLiteral("\"ID_MOTIVO_PARALISACAO desc\""));

    // Opened again: the last criterion and ordering are there; OK without a change
    // gives the same statement and the list is not reopened.
    QSignalSpy reaberta(&l.motivos, &db::Query::aberta);
    quandoModal<TF_FiltroGlobal>([&](TF_FiltroGlobal* f) {
      QCOMPARE(f->ordenacao(), QStringList{QStringLiteral("ID_MOTIVO_PARALISACAO desc")});
      // A column already used for ordering is no longer offered in the list of available columns.
      QVERIFY(f->ListFieldOrder->findItems(QStringLiteral("ID_MOTIVO_PARALISACAO"), Qt::MatchExactly).isEmpty());
      QCOMPARE(f->StrWhere, l.janela.GetCriterioFiltro());
      f->B_OK->click();
    });
    l.janela.B_Filtro->click();
    QCOMPARE(reaberta.count(), 0);
    QCOMPARE(l.codigos(), (QStringList{"2", "1"}));
  }

  void valoresPorTipo_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QStringList>("digitados");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<QStringList>("codigos");
    // Expected results: a date from row 2's onward gives rows 2 and 3; an invalid date, an invalid
    // number or an empty answer adds nothing, so all rows come back; "Período" takes two answers;
    // with no field chosen the operator is warned.
    QTest::newRow("data válida") << "DATA_REGISTRO" << ">=" << QStringList{"12/03/2024"} << QString() << QStringList{"2", "3"};
    QTest::newRow("data inválida") << "DATA_REGISTRO" << "=" << QStringList{"31/02/2024"} << "Data Inválida!\nEstilo válido : DD/MM/AAAA"
                                   << QStringList{"1", "2", "3"};
    QTest::newRow("período") << "ID_MOTIVO_PARALISACAO" << "Período" << QStringList{"2", "3"} << QString() << QStringList{"2", "3"};
    QTest::newRow("número inválido") << "ID_MOTIVO_PARALISACAO" << "<" << QStringList{"dois"} << "Valor inválido!" << QStringList{"1", "2", "3"};
    QTest::newRow("resposta vazia não acrescenta") << "ID_MOTIVO_PARALISACAO" << "<>" << QStringList{""} << QString() << QStringList{"1", "2", "3"};
    QTest::newRow("sem campo") << "" << "=" << QStringList{} << "Selecione um campo disponível!" << QStringList{"1", "2", "3"};
  }

  void valoresPorTipo() {
    QFETCH(QString, campo);
    QFETCH(QString, botao);
    QFETCH(QStringList, digitados);
    QFETCH(QString, aviso);
    QFETCH(QStringList, codigos);
    Lista l;
    l.motivos.open();
    TF_FiltroGlobal f;
    // There is no list window here, so the statement being filtered is given by hand.
    f.SQL_MAINTABLE = l.motivos.sqlText();
    f.pedirValor = [&](const QString&) { return std::optional<QString>(digitados.takeFirst()); };
    quandoAberta(&f, [&] {
      if (!campo.isEmpty()) escolherCampo(&f, campo);
      ::botao(&f, botao)->click();
      QCOMPARE(operador_.textos(), aviso.isEmpty() ? QStringList{} : QStringList{aviso});
      f.B_OK->click();
    });
    const QString sql = f.Filtro(l.motivos, false);
    l.motivos.close();
    l.motivos.setSql(sql);
    // Parameters are bound by name; a name the statement lacks is skipped.
    for (const filtro::Parametro& p : f.ParametersValues) {
      if (db::Param* alvo = l.motivos.findParam(p.nome)) alvo->setValue(p.valor);
    }
    l.motivos.open();
    QCOMPARE(l.codigos(), codigos);
  }

  void likeSemCampoFalha() {
    TF_FiltroGlobal f;
    // A like comparison without a field name must throw.
    QVERIFY_THROWS_EXCEPTION(std::exception, f.comparacaoLike(QStringLiteral("%"), QString()));
  }

  // A criterion the database refuses keeps the dialog open; Cancel gives back the list's
  // own statement.
  void criterioInvalido() {
    Lista l;
    l.motivos.open();
    TF_FiltroGlobal f;
    f.SQL_MAINTABLE = l.motivos.sqlText();
    // A column that does not exist, so the database refuses the criterion when OK is pressed.
    f.MemoWhere->setPlainText(QStringLiteral("COLUNA_QUE_NAO_HA = 1"));
    quandoAberta(&f, [&] {
      f.B_OK->click();
      QVERIFY(f.isVisible());
      QVERIFY(operador_.textos().value(0).startsWith(
          QStringLiteral("Erro no filtro!\nVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\n")));
      f.B_Cancela->click();
    });
    // After Cancel, Filtro gives back the list's statement unchanged.
    QCOMPARE(f.Filtro(l.motivos, false), l.motivos.sqlText());
  }

  void ordenacaoVaiEVolta() {
    Lista l;
    l.motivos.open();
    TF_FiltroGlobal f;
    f.setOrdenacao({QStringLiteral("DESCRICAO_MOTIVO desc")});
    f.SQL_MAINTABLE = l.motivos.sqlText();
    quandoAberta(&f, [&] {
      // Three available, because DESCRICAO_MOTIVO is already in the ordering. Removing it makes
      // four again.
      QCOMPARE(f.ListFieldOrder->count(), 3);
      f.ListFieldOrderSelect->setCurrentRow(0);
      f.removeOrdem();
      QCOMPARE(f.ListFieldOrder->count(), 4);
      QVERIFY(!f.ListFieldOrder->findItems(QStringLiteral("DESCRICAO_MOTIVO"), Qt::MatchExactly).isEmpty());
      f.ListFieldOrder->setCurrentItem(f.ListFieldOrder->findItems(QStringLiteral("OBSERVACAO"), Qt::MatchExactly)[0]);
      f.adicionaOrdem();
      f.B_OK->click();
    });
    const QString sql = f.Filtro(l.motivos, false);
    // Only OBSERVACAO orders the rows, and no where clause is added because the criterion is
    // empty.
    QVERIFY(sql.endsWith(QStringLiteral("order by \"OBSERVACAO\"")));
    QVERIFY(!sql.contains(QStringLiteral("where")));
  }
};

EXPEDICAO_TEST_MAIN(TstFiltro)
#include "tst_filtro.moc"
