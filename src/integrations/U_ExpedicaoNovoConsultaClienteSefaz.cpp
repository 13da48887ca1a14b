/*
 * Shows a manifest's customer check in a modal window, where the check's titulo, linha and
 * progresso signals drive the bold title, the colored fixed-width log and the progress bar. Each
 * activation of the window queues one run through a zero timer. executaConsultaSefaz clears the
 * log and the bar, then hands over to the check unless a run is already going. apresentacao wraps
 * this window and the shipping login as the two callables the check is given.
 */
#include "U_ExpedicaoNovoConsultaClienteSefaz.h"

#include "access/U_ExpedicaoLogin.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QProgressBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Green and red lines get their own color; any other Cor, such as a customer not checked, is
// written in black.
QString nomeCor(ConsultaClientesRomaneio::Cor cor) {
  switch (cor) {
    case ConsultaClientesRomaneio::Cor::Verde: return QStringLiteral("#008000");
    case ConsultaClientesRomaneio::Cor::Vermelho: return QStringLiteral("#ff0000");
    default: return QStringLiteral("#000000");
  }
}
}  // namespace

TF_ExpedicaoNovoConsultaClienteSefaz::TF_ExpedicaoNovoConsultaClienteSefaz(ConsultaClientesRomaneio& verificacao, QWidget* parent)
    : QDialog(parent), verificacao_(verificacao) {
  setObjectName(QStringLiteral("F_ExpedicaoNovoConsultaClienteSefaz"));
  setWindowTitle(tr("Consulta Situação Cadastral dos Clientes na Sefaz"));
  lblRomaneio = new QLabel(this);
  lblRomaneio->setObjectName(QStringLiteral("lblRomaneio"));
  lblRomaneio->setTextFormat(Qt::PlainText);
  QFont titulo = lblRomaneio->font();
  titulo.setBold(true);
  titulo.setPointSize(12);
  lblRomaneio->setFont(titulo);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  Memo1 = new QTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  Memo1->setLineWrapMode(QTextEdit::NoWrap);
  B_Fechar = new QToolButton(this);
  B_Fechar->setObjectName(QStringLiteral("B_Fechar"));
  B_Fechar->setText(tr("&Fechar"));
  B_Fechar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  B_Fechar->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  connect(B_Fechar, &QToolButton::clicked, this, &QDialog::accept);
  auto* l = new QVBoxLayout(this);
  l->addWidget(lblRomaneio);
  l->addWidget(ProgressBar1);
  l->addWidget(Memo1, 1);
  l->addWidget(B_Fechar, 0, Qt::AlignRight);
  resize(720, 460);

  connect(&verificacao_, &ConsultaClientesRomaneio::titulo, lblRomaneio, &QLabel::setText);
  connect(&verificacao_, &ConsultaClientesRomaneio::linha, this, &TF_ExpedicaoNovoConsultaClienteSefaz::adicionarLinha);
  // The maximum is set before the value because QProgressBar ignores a value outside its current
  // range; with total 40 and feitos 12 the bar shows 12 of 40.
  connect(&verificacao_, &ConsultaClientesRomaneio::progresso, this, [this](int feitos, int total) {
    ProgressBar1->setMaximum(total);
    ProgressBar1->setValue(feitos);
  });
}

void TF_ExpedicaoNovoConsultaClienteSefaz::gerenciaConsultaClienteSefaz(qint64 romaneio) {
  // No window appears when the manifest's orders need no check; exec blocks, and the run itself
  // starts from changeEvent once the window is active.
  if (!verificacao_.precisaConsultar(romaneio)) return;
  exec();
}

void TF_ExpedicaoNovoConsultaClienteSefaz::executaConsultaSefaz() {
  // A run in progress is left alone, since activation events can still arrive during a run while
  // adicionarLinha pumps the event loop.
  if (verificacao_.executando()) return;
  Memo1->clear();
  ProgressBar1->reset();
  verificacao_.executaConsultaSefaz();
}

// A desktop without a window manager activates nothing by itself.
void TF_ExpedicaoNovoConsultaClienteSefaz::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  activateWindow();
}

// The check runs when the window becomes active (again), once it has painted.
void TF_ExpedicaoNovoConsultaClienteSefaz::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  // agendada_ lets a burst of activation changes queue a single run; it is cleared when the timer
  // fires, so a later activation queues another.
  if (e->type() != QEvent::ActivationChange || !isActiveWindow() || agendada_) return;
  agendada_ = true;
  QTimer::singleShot(0, this, [this] {
    agendada_ = false;
    executaConsultaSefaz();
  });
}

void TF_ExpedicaoNovoConsultaClienteSefaz::adicionarLinha(const QString& texto, ConsultaClientesRomaneio::Cor cor) {
  // Customers' names are plant data: escaped, never read as markup.
  Memo1->append(QStringLiteral("<span style=\"color:%1; white-space:pre\">%2</span>").arg(nomeCor(cor), texto.toHtmlEscaped()));
  // Lets each line paint as it arrives, while keyboard and mouse input stay queued until the event
  // loop runs normally again.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

ConsultaClientesRomaneio::Apresentacao TF_ExpedicaoNovoConsultaClienteSefaz::apresentacao(QWidget* parent) {
  // The window lives on the stack only for its modal exec; the second callable reports, through
  // Conectou, whether the operator logged in.
  return {[parent](ConsultaClientesRomaneio& c) {
            TF_ExpedicaoNovoConsultaClienteSefaz janela(c, parent);
            janela.exec();
          },
          [parent] {
            TF_ExpedicaoLogin login(parent);
            login.exec();
            return login.Conectou;
          }};
}
