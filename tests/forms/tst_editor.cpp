// The record editors as a screen uses them: a reason register opened on the list's
// query, its commit flow with a hook that may fail, read-only mode, the close question.
#include "base/Operador.h"
#include "db/Query.h"
#include "forms/C_DetailGrid2.h"
#include "forms/C_DetailGrid5.h"
#include "forms/EditCampo.h"
#include "forms/Grade.h"
#include "forms/MemoCampo.h"
#include "suporte/JanelasTeste.h"
#include "suporte/PlantaTeste.h"
#include "suporte/TesteComOperador.h"

#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

using namespace janelas_teste;

namespace {

// The update, insert and delete statements are given in that order. Update and delete find the row
// by its old id, so the cached query can write edits, new records and deletions.
const db::UpdateSql kUpdMotivo{
    {QStringLiteral("update TAVRO_PCP.MOTIVO_PARALISACAO set DESCRICAO_MOTIVO = :DESCRICAO_MOTIVO, OBSERVACAO = :OBSERVACAO "
                    "where ID_MOTIVO_PARALISACAO = :OLD_ID_MOTIVO_PARALISACAO")},
    {QStringLiteral("insert into TAVRO_PCP.MOTIVO_PARALISACAO (ID_MOTIVO_PARALISACAO, DESCRICAO_MOTIVO, OBSERVACAO) "
                    "values (:ID_MOTIVO_PARALISACAO, :DESCRICAO_MOTIVO, :OBSERVACAO)")},
    {QStringLiteral("delete from TAVRO_PCP.MOTIVO_PARALISACAO where ID_MOTIVO_PARALISACAO = :OLD_ID_MOTIVO_PARALISACAO")}};

// A reason record window of either family: description and remark bound to the list's
// query, a grid, and a new reason numbered on showing.
template <typename Base>
class Detalhe : public Base {
 public:
  // Default member initializers run after Base's constructor, so Base's Corpo already exists to be
  // the parent. this-> is required because Base is a dependent type.
  EditCampo* Descricao = new EditCampo(this->Corpo);
  MemoCampo* Observacao = new MemoCampo(this->Corpo);
  Grade* DBGrid1 = new Grade(this->Corpo);
  // Counts the saiu signals of Descricao; validacaoDoCampoRodaUmaVez expects exactly one.
  int saidas = 0;

  explicit Detalhe(db::Query& q) {
    Descricao->setObjectName(QStringLiteral("Descricao"));
    Descricao->setCampo(&q, QStringLiteral("DESCRICAO_MOTIVO"));
    Observacao->setCampo(&q, QStringLiteral("OBSERVACAO"));
    DBGrid1->setQuery(&q);
    DBGrid1->setReadOnly(false);
    auto* l = new QVBoxLayout(this->Corpo);
    l->addWidget(Descricao);
    l->addWidget(Observacao);
    l->addWidget(DBGrid1);
    QObject::connect(Descricao, &EditCampo::saiu, this, [this] { ++saidas; });
    this->FirstTabField = Descricao;
  }

 protected:
  // Gives a new record an id when the screen shows: 100 plus the query's current record count. An
  // edited record already has an id and keeps it.
  void FormShow() override {
    Base::FormShow();
    db::Field& id = this->MainTable->fieldByName(QStringLiteral("ID_MOTIVO_PARALISACAO"));
    if (id.isNull()) id.setAsInteger(100 + this->MainTable->recordCount());
  }
};

// A plant holding a single row (1, CHUVA) and a query on it, sorted by id, with cached updates and
// the statements above.
struct Cadastro {
  PlantaTeste planta;
  db::Query motivos;
  Cadastro() {
    planta.executar({QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (1, 'CHUVA', NULL)")});
    motivos.setSql(QStringLiteral("SELECT * FROM TAVRO_PCP.MOTIVO_PARALISACAO ORDER BY 1"));
    motivos.setCachedUpdates(true);
    motivos.setUpdateObject(&kUpdMotivo);
    motivos.open();
  }
  // Counts through the plant's other session rather than through motivos, so it sees what was
  // stored, not what the query holds. The default condition counts every row.
  int gravados(const QString& condicao = QStringLiteral("1 = 1")) {
    return planta.outraSessao()
        ->valor(QStringLiteral("SELECT COUNT(*) FROM TAVRO_PCP.MOTIVO_PARALISACAO WHERE ") + condicao)
        .toInt();
  }
};

// Focus goes to the widget first, so the keys reach it the way an operator's typing would.
void digitar(QWidget* w, const QString& texto) {
  w->setFocus();
  QTest::keyClicks(w, texto);
}

}  // namespace

class TstEditor : public TesteComOperador {
  Q_OBJECT

  template <typename Base>
  void ganchoQueFalha() {
    Cadastro c;
    Detalhe<Base> janela(c.motivos);
    bool recusar = true;
    // The hook throws while recusar is true; its bool argument is ignored here.
    janela.OnCommit = [&](bool) {
      if (recusar) throw std::runtime_error("webhook fora do ar");
    };
    // Registers the steps to run once the window shows. The window is opened by NovoRegistro
    // further down.
    quandoAberta(&janela, [&] {
      QCOMPARE(QApplication::focusWidget(), janela.Descricao);
      digitar(janela.Descricao, QStringLiteral("GRANIZO"));
      // capturar returns the message of the exception that the click let out.
      QCOMPARE(capturar([&] { janela.B_Grava->click(); }), QStringLiteral("webhook fora do ar"));
      // Still open with what the operator typed, back in edit state; nothing stored.
      QVERIFY(janela.isVisible());
      QCOMPARE(janela.Descricao->text(), QStringLiteral("GRANIZO"));
      QCOMPARE(c.motivos.state(), db::Query::Estado::Editando);
      QCOMPARE(c.gravados(), 1);
      QVERIFY(!c.planta.database().inTransaction());
      // "Novo" saves first: failing again, the failed record stays.
      QCOMPARE(capturar([&] { janela.B_Novo->click(); }), QStringLiteral("webhook fora do ar"));
      QCOMPARE(c.motivos.recordCount(), 2);
      QCOMPARE(c.motivos.fieldByName(QStringLiteral("DESCRICAO_MOTIVO")).asString(), QStringLiteral("GRANIZO"));
      QCOMPARE(janela.Descricao->text(), QStringLiteral("GRANIZO"));
      // Once the hook lets it through, "Novo" stores it and starts the next record.
      recusar = false;
      janela.B_Novo->click();
      QCOMPARE(c.gravados(QStringLiteral("DESCRICAO_MOTIVO = 'GRANIZO'")), 1);
      QCOMPARE(c.motivos.state(), db::Query::Estado::Inserindo);
      QCOMPARE(janela.Descricao->text(), QString());
      QVERIFY(!c.motivos.fieldByName(QStringLiteral("ID_MOTIVO_PARALISACAO")).isNull());  // the screen's OnShow ran again
      digitar(janela.Descricao, QStringLiteral("NEBLINA"));
      janela.B_Grava->click();
      // Saving the last record closes the window, which lets NovoRegistro return.
      QVERIFY(!janela.isVisible());
    });
    janela.NovoRegistro(c.motivos);
    // Three rows are stored: CHUVA, GRANIZO and NEBLINA.
    QCOMPARE(c.gravados(), 3);
    QCOMPARE(c.motivos.state(), db::Query::Estado::Navegando);
    // The errors came back to capturar, and no message was shown to the operator.
    QVERIFY(operador_.mostradas.isEmpty());
  }

 private Q_SLOTS:
  void ganchoQueFalhaClassico() { ganchoQueFalha<TF_DetailGrid2>(); }
  void ganchoQueFalha5() { ganchoQueFalha<TF_DetailGrid5>(); }

  // The field's exit handler runs exactly once before the record is saved.
  void validacaoDoCampoRodaUmaVez_data() {
    // cinco chooses the window family for each row.
    QTest::addColumn<bool>("cinco");
    QTest::newRow("TF_DetailGrid2") << false;
    QTest::newRow("TF_DetailGrid5") << true;
  }

  void validacaoDoCampoRodaUmaVez() {
    QFETCH(bool, cinco);
    Cadastro c;
    // Generic lambda, because the two Detalhe instantiations are distinct types.
    auto executar = [&](auto& janela) {
      quandoAberta(&janela, [&] {
        janela.Descricao->setFocus();
        // Moves the cursor to the end without selecting, so " ATRASO" is appended to CHUVA, giving
        // the value checked at the end.
        janela.Descricao->end(false);
        QTest::keyClicks(janela.Descricao, QStringLiteral(" ATRASO"));
        janela.B_Grava->click();
      });
      janela.AlteraRegistro(c.motivos);
      // Exactly one exit signal, even though focus leaves the field and the record is saved.
      QCOMPARE(janela.saidas, 1);
    };
    if (cinco) {
      Detalhe<TF_DetailGrid5> janela(c.motivos);
      executar(janela);
    } else {
      Detalhe<TF_DetailGrid2> janela(c.motivos);
      executar(janela);
    }
    QCOMPARE(c.gravados(QStringLiteral("DESCRICAO_MOTIVO = 'CHUVA ATRASO'")), 1);
  }

  void somenteLeitura() {
    Cadastro c;
    // A NO_UPDATE row for the current database user is what puts the window in read-only mode.
    c.planta.executar({QStringLiteral("INSERT INTO TAVRO.USUARIO (USERNAME, NO_UPDATE) VALUES (USER, 1)")});
    Detalhe<TF_DetailGrid5> janela(c.motivos);
    // With the popup attached to the grid, its menu items are among the objects whose state the
    // window saves.
    janela.DBGrid1->anexarMenu(janela.PopupMenu2);
    quandoAberta(&janela, [&] {
      QVERIFY(janela.NO_Update);
      // Every tool button is disabled except B_Sair.
      for (QToolButton* b : janela.findChildren<QToolButton*>()) QCOMPARE(b->isEnabled(), b == janela.B_Sair);
      for (QMenu* m : janela.findChildren<QMenu*>()) {
        // Every menu action is disabled except Sair1.
        for (QAction* a : m->actions()) QCOMPARE(a->isEnabled(), a == janela.Sair1);
      }
      QVERIFY(janela.DBGrid1->readOnly());
      QCOMPARE(janela.SavedObjectsCount, 1 + 2 + 5 + 1);  // 2 buttons, 5 items, 1 grid
      // Typing and closing asks nothing and stores nothing.
      digitar(janela.Descricao, QStringLiteral("X"));
      janela.B_Sair->click();
      QVERIFY(!janela.isVisible());
    });
    janela.AlteraRegistro(c.motivos);
    QVERIFY(operador_.mostradas.isEmpty());
    QCOMPARE(c.gravados(QStringLiteral("DESCRICAO_MOTIVO = 'CHUVA'")), 1);
    // The query still holds CHUVA, so the typed X was not kept.
    QCOMPARE(c.motivos.fieldByName(QStringLiteral("DESCRICAO_MOTIVO")).asString(), QStringLiteral("CHUVA"));

    // A new record on the same window gives everything back.
    quandoAberta(&janela, [&] {
      QVERIFY(janela.B_Grava->isEnabled());
      QVERIFY(janela.Novo1->isEnabled());
      QVERIFY(!janela.DBGrid1->readOnly());
      // After a new record, nothing is held as saved state any more.
      QCOMPARE(janela.SavedObjectsCount, 0);
      // Hiding the window ends NovoRegistro without storing anything.
      janela.hide();
    });
    janela.NovoRegistro(c.motivos);
  }

  void perguntaAoFechar_data() {
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QList<int>>("respostas");
    QTest::addColumn<int>("perguntas");
    QTest::addColumn<QString>("gravado");
    // Columns: the text typed, the queued answers, the number of questions expected and the
    // description expected in storage. In the Cancel row the first answer keeps the window open,
    // then B_Sair asks again and Não discards, giving two questions.
    QTest::newRow("editado sem mudança: nada a perguntar") << QString() << QList<int>{} << 0 << "CHUVA";
    QTest::newRow("Sim grava") << "FORTE" << QList<int>{Operador::Sim} << 1 << "CHUVAFORTE";
    QTest::newRow("Não descarta") << "FORTE" << QList<int>{Operador::Nao} << 1 << "CHUVA";
    QTest::newRow("Cancelar fica aberta") << "FORTE" << QList<int>{Operador::Cancelar, Operador::Nao} << 2 << "CHUVA";
  }

  void perguntaAoFechar() {
    QFETCH(QString, digitado);
    QFETCH(QList<int>, respostas);
    QFETCH(int, perguntas);
    QFETCH(QString, gravado);
    // Answers are queued before the window opens and are used in order, one for each question.
    for (int r : respostas) operador_.respostas << Operador::Resposta(r);
    Cadastro c;
    Detalhe<TF_DetailGrid2> janela(c.motivos);
    quandoAberta(&janela, [&] {
      if (!digitado.isEmpty()) {
        // The cursor goes to the end, so FORTE is appended and gives CHUVAFORTE.
        janela.Descricao->setCursorPosition(janela.Descricao->text().size());
        QTest::keyClicks(janela.Descricao, digitado);
      }
      // Escape closes the window; the question is asked only when the data changed.
      QTest::keyClick(janela.Descricao, Qt::Key_Escape);
      if (respostas.value(0) == Operador::Cancelar) {
        QVERIFY(janela.isVisible());
        janela.B_Sair->click();
      }
      QVERIFY(!janela.isVisible());
    });
    janela.AlteraRegistro(c.motivos);
    QCOMPARE(operador_.mostradas.size(), perguntas);
    if (perguntas) QCOMPARE(operador_.mostradas[0].texto, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    QCOMPARE(c.gravados(QStringLiteral("DESCRICAO_MOTIVO = '%1'").arg(gravado)), 1);
    // Whatever the answer, the query ends up browsing.
    QCOMPARE(c.motivos.state(), db::Query::Estado::Navegando);
  }

  void exclusao() {
    Cadastro c;
    c.planta.executar({QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (2, 'ALMOÇO', NULL)"),
                       QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (3, 'BALANÇA', NULL)")});
    // Reopening loads the two rows that were inserted directly into the plant, so the query has
    // three.
    c.motivos.close();
    c.motivos.open();
    QList<bool> ganchos;
    // Classic: always asks.
    operador_.respostas = {Operador::Nao, Operador::Sim};
    TF_DetailGrid2 classico;
    classico.OnCommit = [&](bool excluindo) { ganchos << excluindo; };
    QVERIFY(!classico.ExcluiRegistro(c.motivos));
    QVERIFY(classico.ExcluiRegistro(c.motivos));
    QCOMPARE(operador_.textos(), (QStringList{"Deseja excluir registro?", "Deseja excluir registro?"}));
    // Three rows went down to two, one deletion for two calls.
    QCOMPARE(c.gravados(), 2);
    // "5": the caller may answer for the operator.
    TF_DetailGrid5 cinco;
    cinco.OnCommit = [&](bool excluindo) { ganchos << excluindo; };
    QVERIFY(!cinco.ExcluiRegistro(c.motivos, false, Operador::Nao));
    QVERIFY(cinco.ExcluiRegistro(c.motivos, false, Operador::Sim));
    // Still only the classic's two questions, because the given answer replaced the question.
    QCOMPARE(operador_.mostradas.size(), 2);
    QCOMPARE(c.gravados(), 1);
    // Two entries, both true: the hook ran only for the two deletions that happened.
    QCOMPARE(ganchos, (QList<bool>{true, true}));
  }

  void consultaSoMostra() {
    Cadastro c;
    Detalhe<TF_DetailGrid5> janela(c.motivos);
    // Disabled beforehand, to check that it is restored as disabled and not simply switched on.
    janela.B_Novo->setEnabled(false);
    quandoAberta(&janela, [&] {
      // ConsultaRegistro only shows the record, so saving and "Novo" are disabled.
      QVERIFY(!janela.B_Grava->isEnabled());
      QVERIFY(!janela.Novo1->isEnabled());
      janela.B_Sair->click();
    });
    janela.ConsultaRegistro(c.motivos);
    // The "5" editor gives back what they had before.
    QVERIFY(janela.B_Grava->isEnabled());
    QVERIFY(!janela.B_Novo->isEnabled());
  }
};

EXPEDICAO_TEST_MAIN(TstEditor)
#include "tst_editor.moc"
