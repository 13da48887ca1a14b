/*
 * Shows the operator's messages and questions as modal message boxes over the active window, and
 * asks for credentials in a dialog with a user field and a masked password field. caixa builds
 * each box from a Mensagem, with an icon by type, the application's name when the title is empty,
 * a font size and details; informar and perguntar add the buttons and run it, and unique_ptr
 * deletes the box after exec.
 */
#include "OperadorJanelas.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>

namespace {

QMessageBox::Icon icone(Operador::Tipo tipo) {
  switch (tipo) {
    case Operador::Tipo::Aviso: return QMessageBox::Warning;
    case Operador::Tipo::Erro: return QMessageBox::Critical;
    case Operador::Tipo::Pergunta: return QMessageBox::Question;
    // Informacao leaves the switch and takes the Information icon below.
    case Operador::Tipo::Informacao: break;
  }
  return QMessageBox::Information;
}

QMessageBox::StandardButton botao(Operador::Resposta r) {
  switch (r) {
    case Operador::Ok: return QMessageBox::Ok;
    case Operador::Cancelar: return QMessageBox::Cancel;
    case Operador::Abortar: return QMessageBox::Abort;
    case Operador::Repetir: return QMessageBox::Retry;
    case Operador::Ignorar: return QMessageBox::Ignore;
    case Operador::Sim: return QMessageBox::Yes;
    case Operador::Nao: return QMessageBox::No;
    case Operador::Nenhuma: break;
  }
  return QMessageBox::NoButton;
}

QMessageBox* caixa(const Operador::Mensagem& m) {
  auto* c = new QMessageBox(icone(m.tipo), m.titulo.isEmpty() ? QApplication::applicationDisplayName() : m.titulo, m.texto,
                            QMessageBox::NoButton, QApplication::activeWindow());
  QFont f = c->font();
  // The font size is held between 8 and 28: 40 becomes 28, 0 becomes 8.
  f.setPointSize(std::clamp(m.tamanhoFonte, 8, 28));
  c->setFont(f);
  if (!m.detalhes.isEmpty()) c->setDetailedText(m.detalhes);
  return c;
}

}  // namespace

void OperadorJanelas::informar(const Mensagem& m) {
  std::unique_ptr<QMessageBox> c(caixa(m));
  c->setStandardButtons(QMessageBox::Ok);
  c->exec();
}

Operador::Resposta OperadorJanelas::perguntar(const Mensagem& m, QList<Resposta> respostas) {
  std::unique_ptr<QMessageBox> c(caixa(m));
  QMessageBox::StandardButtons botoes;
  // Nenhuma maps to no button, so it adds none.
  for (Resposta r : respostas) botoes |= botao(r);
  c->setStandardButtons(botoes);
  const int escolhido = c->exec();
  for (Resposta r : respostas) {
    // exec returns the clicked standard button, mapped back to the first listed answer that uses
    // it.
    if (botao(r) == escolhido) return r;
  }
  // When no listed answer matches the result, the answer is Cancelar.
  return Cancelar;
}

std::optional<Operador::Credenciais> OperadorJanelas::pedirCredenciais(const QString& titulo, const QString& usuarioSugerido) {
  // The fields, buttons and layout are children of the dialog, which is on the stack and deletes
  // them.
  QDialog d(QApplication::activeWindow());
  d.setWindowTitle(titulo);
  auto* usuario = new QLineEdit(usuarioSugerido, &d);
  auto* senha = new QLineEdit(&d);
  senha->setEchoMode(QLineEdit::Password);
  auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
  QObject::connect(botoes, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  QObject::connect(botoes, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  auto* f = new QFormLayout(&d);
  f->addRow(QObject::tr("Usuário"), usuario);
  f->addRow(QObject::tr("Senha"), senha);
  f->addRow(botoes);
  // Cancel, or closing the dialog, gives no credentials.
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  return Credenciais{usuario->text(), senha->text()};
}
