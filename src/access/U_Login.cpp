/*
 * Base credential dialog: a padlock image, a heading and the user and password fields, the user
 * forced to upper case and the password to lower case as typed. Each show reloads the session's
 * user, clears the password and resets Conectou. verificar hands what was typed to
 * credenciais::conectar on the private Database_Login, modelled on the "Data_Base" connection,
 * clears the password field and records the answer in Conectou; subclasses decide whether it runs
 * before or after closing.
 */
#include "U_Login.h"

#include "VerificacaoCredenciais.h"
#include "base/Operador.h"
#include "db/Database.h"
#include "host/U_TAVRO.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// A padlock, drawn in the module's navy.
QPixmap cadeado() {
  // 48 by 56 pixels on a transparent fill, so the label shows only the drawing.
  QPixmap p(48, 56);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  const QColor azul(0, 0, 128);
  g.setPen(QPen(azul, 5));
  // The shackle: the upper half of an ellipse (angles in sixteenths of a degree, 180*16 is half a
  // turn), with two legs down to y 26.
  g.drawArc(QRectF(10, 4, 28, 30), 0, 180 * 16);
  g.drawLine(QPointF(10, 19), QPointF(10, 26));
  g.drawLine(QPointF(38, 19), QPointF(38, 26));
  g.setPen(Qt::NoPen);
  g.setBrush(azul);
  // The body starts at y 24, covering the legs' ends; the keyhole is a circle and a slot in a pale
  // colour.
  g.drawRoundedRect(QRectF(4, 24, 40, 30), 4, 4);
  g.setBrush(QColor(230, 236, 248));
  g.drawEllipse(QPointF(24, 36), 4, 4);
  g.drawRect(QRectF(22.5, 38, 3, 9));
  return p;
}

// Letters of a field forced to one case as they are typed, the caret kept.
void forcarCaixa(QLineEdit* e, bool maiusculas) {
  QObject::connect(e, &QLineEdit::textEdited, e, [e, maiusculas](const QString& t) {
    const QString novo = maiusculas ? t.toUpper() : t.toLower();
    // Text already in the right case is left alone; setText does not emit textEdited, so this does
    // not recurse, and the caret is put back because setText moves it to the end.
    if (novo == t) return;
    const int cursor = e->cursorPosition();
    e->setText(novo);
    e->setCursorPosition(cursor);
  });
}

}  // namespace

TF_Login::TF_Login(QWidget* parent, bool acelerador) : TFilter(parent), Database_Login(std::make_unique<db::Database>()) {
  setWindowTitle(tr("Login"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  Database_Login->setObjectName(QStringLiteral("Database_Login"));

  Image1 = new QLabel(Corpo);
  Image1->setPixmap(cadeado());
  Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  Label3 = new QLabel(tr("Digite o nome do usuário e a senha"), Corpo);
  QFont negrito = Label3->font();
  negrito.setBold(true);
  Label3->setFont(negrito);
  Usuario = new QLineEdit(Corpo);
  Usuario->setObjectName(QStringLiteral("Usuario"));
  Senha = new QLineEdit(Corpo);
  Senha->setObjectName(QStringLiteral("Senha"));
  Senha->setEchoMode(QLineEdit::Password);
  forcarCaixa(Usuario, true);
  forcarCaixa(Senha, false);
  // Also upper-cases on leaving the field, covering text set without an edit signal, such as the
  // pre-filled session user.
  connect(Usuario, &QLineEdit::editingFinished, Usuario, [this] { Usuario->setText(Usuario->text().toUpper()); });
  // The & gives Alt+U and Alt+S, which move focus to the buddy fields set below.
  Label1 = new QLabel(acelerador ? tr("&Usuário") : tr("Usuário"), Corpo);
  Label2 = new QLabel(acelerador ? tr("&Senha") : tr("Senha"), Corpo);
  Label1->setBuddy(Usuario);
  Label2->setBuddy(Senha);

  auto* campos = new QFormLayout;
  campos->addRow(Label1, Usuario);
  campos->addRow(Label2, Senha);
  auto* direita = new QVBoxLayout;
  direita->addWidget(Label3);
  direita->addLayout(campos);
  direita->addStretch();
  auto* l = new QHBoxLayout(Corpo);
  l->setContentsMargins(14, 12, 14, 12);
  l->setSpacing(14);
  l->addWidget(Image1);
  l->addLayout(direita, 1);
  setFixedSize(360, 170);
}

TF_Login::~TF_Login() = default;

void TF_Login::FormShow() {
  // Runs on every show through showEvent, so a dialog reused for another check starts again with
  // the session's user and no password.
  Usuario->setText(tavro::UsuarioBanco());
  Senha->clear();
  Conectou = false;
}

void TF_Login::showEvent(QShowEvent* e) {
  TFilter::showEvent(e);
  FormShow();
}

bool TF_Login::verificar() {
  // Without a "Data_Base" connection the check fails without any connection attempt.
  const db::Database* principal = db::Database::porAlias(QStringLiteral("Data_Base"));
  // The password goes to the check as the field holds it (in lower case) and no further.
  const QString senha = Senha->text();
  // Cleared before the attempt, so the password leaves the field whether it is accepted or
  // refused.
  Senha->clear();
  Conectou = principal && credenciais::conectar(*Database_Login, *principal, Usuario->text(), senha);
  if (!Conectou) {
    Operador::atual().informar({tr("Senha e usuário não combinam !"), Operador::Tipo::Erro});
    Senha->setFocus();
  }
  return Conectou;
}
