// The credential dialogs: a user and password are accepted when the database accepts
// them for a session of the dialog's own.
#include "access/U_ExpedicaoLogin.h"
#include "access/U_Login_Aprovacao.h"
#include "access/U_Verifica_Senha.h"
#include "base/Operador.h"
#include "db/Database.h"
#include "suporte/JanelasTeste.h"
#include "suporte/TesteComOperador.h"
#include "suporte/PlantaTeste.h"

#include <QLineEdit>
#include <QToolButton>

using namespace janelas_teste;

namespace {

// The one refusal text that recusas expects the operator to see for every failure case. It is
// compared exactly, so the dialogs must show this very string, with its spacing and final
// exclamation mark.
const QString kRecusa = QStringLiteral("Senha e usuário não combinam !");

// Three database users, one of them locked, and two employee rows with opposite
// ENCERRAR_ITEM_EXPEDICAO and LIBERAR_EXPEDICAO flags. The locked user and SYSTEM have no employee
// row, which the last row of usuarioLiberado relies on.
struct Planta : PlantaTeste {
  Planta() {
    executar({QStringLiteral("CREATE USER EXPEDIDOR1 IDENTIFIED BY \"segredo1\""),
              QStringLiteral("CREATE USER SUPERVISOR IDENTIFIED BY \"chefe2024\""),
              QStringLiteral("CREATE USER ANTIGO IDENTIFIED BY \"velha1\""), QStringLiteral("ALTER USER ANTIGO ACCOUNT LOCK"),
              QStringLiteral("INSERT INTO TAVRO_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ENCERRAR_ITEM_EXPEDICAO, LIBERAR_EXPEDICAO) "
                             "VALUES (1, 'Operador', 'EXPEDIDOR1', 1, 0)"),
              QStringLiteral("INSERT INTO TAVRO_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ENCERRAR_ITEM_EXPEDICAO, LIBERAR_EXPEDICAO) "
                             "VALUES (2, 'Supervisor', 'SUPERVISOR', 0, 1)")});
  }
};

// These values go into the data rows as ints and index the name list in recusas_data, so their
// order must match that list.
enum Dialogo { Expedicao, Aprovacao, Verificacao };

// Returns the dialog as TF_Login so each test reaches the fields all three share. Any value other
// than Expedicao or Aprovacao yields the user check.
std::unique_ptr<TF_Login> criar(int d) {
  switch (d) {
    case Expedicao: return std::make_unique<TF_ExpedicaoLogin>();
    case Aprovacao: return std::make_unique<TF_Login_Aprovacao>();
    default: return std::make_unique<TF_Verifica_Senha>();
  }
}

// The selectAll before typing makes the text replace what the field holds, such as the prefilled
// SYSTEM, instead of being appended. keyClicks sends real key events, so the field's own case
// conversion applies.
void digitar(QLineEdit* e, const QString& texto) {
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, texto);
}

}  // namespace

class TstLogin : public TesteComOperador {
  Q_OBJECT

 private Q_SLOTS:

  // Capitals typed in the password reach the server as lower case; the password is kept
  // nowhere once the session is open.
  void senhaChegaEmMinusculas_data() {
    QTest::addColumn<int>("dialogo");
    QTest::newRow("TF_ExpedicaoLogin") << int(Expedicao);
    QTest::newRow("TF_Login_Aprovacao") << int(Aprovacao);
    QTest::newRow("TF_Verifica_Senha") << int(Verificacao);
  }

  // Every dialog opens with SYSTEM as the user. Focus starts on the password, except in the user
  // check, where it starts on the user field.
  void senhaChegaEmMinusculas() {
    QFETCH(int, dialogo);
    Planta p;
    auto d = criar(dialogo);
    QVERIFY(mostrar(*d));
    QCOMPARE(erros(), QStringList{});
    QCOMPARE(d->Usuario->text(), QStringLiteral("SYSTEM"));
    QCOMPARE(QApplication::focusWidget(), dialogo == Verificacao ? d->Usuario : d->Senha);
    QVERIFY(!d->Conectou);
    digitar(d->Usuario, QStringLiteral("expedidor1"));
    // The user field turns typed text into capitals while the password field turns it into lower
    // case, so both are checked right after typing.
    QCOMPARE(d->Usuario->text(), QStringLiteral("EXPEDIDOR1"));
    digitar(d->Senha, QStringLiteral("SeGrEdO1"));
    QCOMPARE(d->Senha->text(), QStringLiteral("segredo1"));
    QCOMPARE(d->Senha->echoMode(), QLineEdit::Password);
    d->B_OK->click();
    QVERIFY(d->Conectou);
    QVERIFY(!d->isVisible());
    // A successful login shows the operator no message at all.
    QVERIFY(operador_.mostradas.isEmpty());
    QCOMPARE(d->Database_Login->conexao().usuario(), QStringLiteral("EXPEDIDOR1"));
    // The password must be gone from the named parameter, from the joined parameter list and from
    // the field itself.
    QVERIFY(d->Database_Login->param(QStringLiteral("PASSWORD")).isEmpty());
    QVERIFY(!d->Database_Login->params().join(u'\n').contains(QStringLiteral("segredo1")));
    QVERIFY(d->Senha->text().isEmpty());
  }

  // Wrong password, unknown user, locked account, no server: one and the same answer.
  // The user check stays open for another try; the other two close, refused.
  void recusas_data() {
    QTest::addColumn<int>("dialogo");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<bool>("semServidor");
    for (int d : {int(Expedicao), int(Aprovacao), int(Verificacao)}) {
      const QString nome = QStringList{"expedição", "aprovação", "verificação"}[d];
      QTest::newRow(qPrintable(nome + QStringLiteral(": senha errada"))) << d << "EXPEDIDOR1" << "errada" << false;
      QTest::newRow(qPrintable(nome + QStringLiteral(": usuário desconhecido"))) << d << "NINGUEM" << "segredo1" << false;
      QTest::newRow(qPrintable(nome + QStringLiteral(": conta bloqueada"))) << d << "ANTIGO" << "velha1" << false;
      QTest::newRow(qPrintable(nome + QStringLiteral(": servidor fora"))) << d << "EXPEDIDOR1" << "segredo1" << true;
    }
  }

  void recusas() {
    QFETCH(int, dialogo);
    QFETCH(QString, usuario);
    QFETCH(QString, senha);
    QFETCH(bool, semServidor);
    Planta p;
    const QStringList parametros = p.database().params();
    // This points the connection at a database file that does not exist. The original parameters
    // are put back right after the click, before any check can end the test early.
    if (semServidor) p.database().setParams({QStringLiteral("SERVER NAME=/nao/existe/planta.db")});
    auto d = criar(dialogo);
    QVERIFY(mostrar(*d));
    digitar(d->Usuario, usuario);
    digitar(d->Senha, senha);
    d->B_OK->click();
    p.database().setParams(parametros);
    QVERIFY(!d->Conectou);
    QCOMPARE(operador_.textos(), QStringList{kRecusa});
    // Only the user check stays visible after a refusal. The other two dialogs close.
    QCOMPARE(d->isVisible(), dialogo == Verificacao);
    if (dialogo == Verificacao) {
      QCOMPARE(QApplication::focusWidget(), d->Senha);
      // Another try on the same dialog.
      digitar(d->Usuario, QStringLiteral("EXPEDIDOR1"));
      digitar(d->Senha, QStringLiteral("segredo1"));
      d->B_OK->click();
      QVERIFY(d->Conectou);
      QVERIFY(!d->isVisible());
    } else {
      QCOMPARE(d->result(), int(QDialog::Accepted));  // closed by OK, refused all the same
    }
  }

  // The approval passes on whoever approved: another supervisor may replace the name.
  void aprovacaoPorOutroSupervisor() {
    // Here the user field keeps the name typed by the approving supervisor once the login
    // succeeds.
    Planta p;
    TF_Login_Aprovacao d;
    QVERIFY(mostrar(d));
    digitar(d.Usuario, QStringLiteral("supervisor"));
    digitar(d.Senha, QStringLiteral("chefe2024"));
    d.Usuario->setFocus();
    QTest::keyClick(d.Usuario, Qt::Key_Return);  // Enter anywhere is OK
    QVERIFY(d.Conectou);
    // The name is compared after trimming, so only the capitalised name itself is checked.
    QCOMPARE(d.Usuario->text().trimmed(), QStringLiteral("SUPERVISOR"));
  }

  // In the user check, Enter on the user field moves focus to the password, and Enter on the
  // password submits.
  void teclasDaVerificacao() {
    Planta p;
    TF_Verifica_Senha d;
    QVERIFY(mostrar(d));
    digitar(d.Usuario, QStringLiteral("supervisor"));
    QTest::keyClick(d.Usuario, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), d.Senha);
    QTest::keyClicks(d.Senha, QStringLiteral("chefe2024"));
    QTest::keyClick(d.Senha, Qt::Key_Return);
    QVERIFY(d.Conectou);
    // Esc in either field cancels.
    QVERIFY(mostrar(d));
    // Showing the dialog again clears Conectou from the earlier success, so the Esc check starts
    // from a fresh state.
    QVERIFY(!d.Conectou);
    QTest::keyClick(d.Usuario, Qt::Key_Escape);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(!d.Conectou);
  }

  // The shipping login: leaving the password with something typed is OK.
  void loginDaExpedicaoAoSairDaSenha() {
    Planta p;
    TF_ExpedicaoLogin d;
    QVERIFY(mostrar(d));
    digitar(d.Usuario, QStringLiteral("EXPEDIDOR1"));
    digitar(d.Senha, QStringLiteral("segredo1"));
    QTest::keyClick(d.Senha, Qt::Key_Return);  // Enter moves on, which leaves the password
    QVERIFY(d.Conectou);
    QVERIFY(!d.isVisible());
    // Esc cancels.
    QVERIFY(mostrar(d));
    QTest::keyClick(d.Senha, Qt::Key_Escape);
    QVERIFY(!d.isVisible());
    QVERIFY(!d.Conectou);
  }

  // encerraItem picks which employee flag Usuario_Liberado reads: true reads
  // ENCERRAR_ITEM_EXPEDICAO, false reads LIBERAR_EXPEDICAO. For example, SUPERVISOR has the values
  // 0 and 1, so it is released only when encerraItem is false. EXPEDIDOR1 has 1 and 0, the
  // opposite. SYSTEM has no row and is never released.
  void usuarioLiberado_data() {
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<bool>("encerraItem");
    QTest::addColumn<bool>("liberado");
    QTest::newRow("libera, não encerra: pergunta de liberação") << "SUPERVISOR" << false << true;
    QTest::newRow("libera, não encerra: pergunta de encerramento") << "SUPERVISOR" << true << false;
    QTest::newRow("encerra_item falso ignora ENCERRAR_ITEM_EXPEDICAO") << "EXPEDIDOR1" << false << false;
    QTest::newRow("encerra, não libera") << "EXPEDIDOR1" << true << true;
    QTest::newRow("sem funcionário") << "SYSTEM" << false << false;
  }

  // Usuario_Liberado is called with no login and without showing the dialog, so it depends only on
  // the text in the user field and on encerra_item.
  void usuarioLiberado() {
    QFETCH(QString, usuario);
    QFETCH(bool, encerraItem);
    QFETCH(bool, liberado);
    Planta p;
    TF_Verifica_Senha d;
    // encerra_item starts out false, so a dialog left untouched checks the release flag.
    QVERIFY(!d.encerra_item);
    d.encerra_item = encerraItem;
    d.Usuario->setText(usuario);
    QCOMPARE(d.Usuario_Liberado(), liberado);
  }
};

EXPEDICAO_TEST_MAIN(TstLogin)
#include "tst_login.moc"
