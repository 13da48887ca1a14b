/*
 * Shows an exception's message in a frameless modal dialog. The raw text first goes through the
 * server's MensagemErro statement, and its "mensagem" column is what the operator reads. The raw
 * text is kept in sMensagemTecnica for the clipboard. Translate is the entry point; a message
 * containing CTB_ONLINE skips the dialog and goes to the accounting-inconsistency routine instead.
 * The OK button and the memo's context menu close the dialog or copy text, and paintEvent only
 * draws decoration.
 */
#include "U_Erro.h"

#include "U_ProcessarContabilizacaoInconsistencia.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Sentencas.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

// Null outside the span between inicializar and LibExit; the handler installed by DBSync checks it
// before each use.
TF_Erro* F_Erro = nullptr;

namespace {

QString mensagemDe(const std::exception& e) {
  // Database errors give their own message text; any other exception falls back to what(), read as
  // UTF-8.
  if (const auto* d = dynamic_cast<const db::Error*>(&e)) return d->mensagem();
  return QString::fromUtf8(e.what());
}

// Runs a statement of the "U_Erro" set without naming a database and without reading any rows.
void executarBloco(const QString& nome) {
  db::Query q;
  q.setSql(db::linhasSentenca(QStringLiteral("U_Erro"), nome));
  q.execSql();
}

}  // namespace

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("F_Erro"));
  // Every child is placed by fixed geometry, so the size is fixed to match.
  setFixedSize(479, 208);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setGeometry(88, 24, 368, 130);
  QPalette pm = Memo1->palette();
  pm.setColor(QPalette::Text, QColor(0, 0, 128));
  pm.setColor(QPalette::Base, Qt::white);
  Memo1->setPalette(pm);
  Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(tr("&OK"));
  SpeedButton1->setAutoRaise(true);
  SpeedButton1->setGeometry(376, 166, 80, 28);
  connect(SpeedButton1, &QToolButton::clicked, this, &TF_Erro::SpeedButton1Click);

  auto* menu = new QMenu(this);
  QAction* copiar = menu->addAction(tr("Copiar informações técnicas"));
  QAction* fechar = menu->addAction(tr("Fechar"));
  // Return triggers Fechar while the menu is open.
  fechar->setShortcut(Qt::Key_Return);
  connect(copiar, &QAction::triggered, this, &TF_Erro::Copiarinformaestcnicas1Click);
  connect(fechar, &QAction::triggered, this, &TF_Erro::SpeedButton1Click);
  // The menu is a child of the dialog and is reused for every popup.
  connect(Memo1, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint& pos) {
    menu->popup(Memo1->mapToGlobal(pos));
  });
}

void TF_Erro::paintEvent(QPaintEvent* e) {
  // Decoration: a soft band on the left with the error icon.
  QPainter p(this);
  QLinearGradient g(0, 0, 0, height());
  g.setColorAt(0, QColor(230, 236, 248));
  g.setColorAt(1, Qt::white);
  p.fillRect(QRect(0, 0, 72, height()), g);
  p.setPen(QColor(0, 0, 128));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  style()->standardIcon(QStyle::SP_MessageBoxCritical).paint(&p, QRect(16, 24, 40, 40));
  QDialog::paintEvent(e);
}

void TF_Erro::Translate(const std::exception& e) { Translate(mensagemDe(e)); }

void TF_Erro::Translate(const QString& mensagem) {
  // An accounting error never reaches the dialog, and sMensagemTecnica keeps its previous value.
  if (mensagem.contains(QStringLiteral("CTB_ONLINE"))) return ramoContabil();
  sMensagemTecnica = mensagem;
  db::Query q;
  q.setSql(db::linhasSentenca(QStringLiteral("U_Erro"), QStringLiteral("MensagemErro")));
  // The raw message is bound as parameter "1", and the readable text is the first row's "mensagem"
  // field.
  q.paramByName(QStringLiteral("1")).setAsString(mensagem);
  q.open();
  Memo1->setPlainText(q.fieldByName(QStringLiteral("mensagem")).asString());
  // Re-centred on the primary screen on each call; with no screen the dialog keeps its position.
  if (const QScreen* tela = QGuiApplication::primaryScreen()) move(tela->geometry().center() - rect().center());
  // Blocks until OK or Fechar calls done.
  exec();
}

void TF_Erro::SpeedButton1Click() { done(QDialog::Accepted); }

QString TF_Erro::textoTecnico() const {
  // The memo's text ends with its own line break, so an empty line follows it.
  const QString memo = Memo1->toPlainText() + u'\n';
  // For a memo "Erro X" the result is the first header, "Erro X", two empty lines, the second
  // header, then the raw message.
  return QStringList{QStringLiteral("****** Mensagem Exibida ******"), memo, QString(),
                     QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica}
      .join(u'\n');
}

void TF_Erro::Copiarinformaestcnicas1Click() { QApplication::clipboard()->setText(textoTecnico()); }

// The server records its pending accounting inconsistencies; when there are any, the
// operator sees them; the list is then reset, also when showing it fails.
void TF_Erro::ramoContabil() {
  // The order is record, show, reset. The window lives in its own scope, so it is destroyed before
  // the final reset.
  executarBloco(QStringLiteral("GravaInconsistencia"));
  {
    TF_ProcessarContabilizacaoInconsistencia janela;
    try {
      // Closing and reopening re-runs the query, so the list includes what GravaInconsistencia has
      // just recorded.
      janela.Q_Inconsistencia->close();
      janela.Q_Inconsistencia->open();
      // With no rows no window is shown, but the list is still reset.
      if (!janela.Q_Inconsistencia->isEmpty()) janela.exec();
    } catch (...) {
      // Resets the list and rethrows the original exception; if the reset itself throws, that
      // exception propagates instead.
      executarBloco(QStringLiteral("ZeraInconsistencia"));
      throw;
    }
  }
  executarBloco(QStringLiteral("ZeraInconsistencia"));
}
