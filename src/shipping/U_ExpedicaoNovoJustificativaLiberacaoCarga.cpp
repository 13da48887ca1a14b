/*
 * Shows a modal form that justifies releasing a manifest's load above the vehicle's capacity, and
 * supplies the two prompts such a release needs. The constructor fills read-only fields from a
 * LiberacaoCarga::Justificativa and leaves only the reason memo editable. B_ConfirmarClick accepts
 * the dialog once LiberacaoCarga::motivoAceito approves the typed text. pessoas wraps a password
 * check and this dialog as callbacks, so the release logic can ask for a user and then a reason
 * without knowing these windows.
 */
#include "U_ExpedicaoNovoJustificativaLiberacaoCarga.h"

#include "access/U_Verifica_Senha.h"
#include "db/Formato.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Read-only and kept out of the tab order, so the reason memo is the only field the keyboard
// reaches.
QLineEdit* somenteLeitura(QWidget* pai, const QString& texto, Qt::Alignment alinhamento = Qt::AlignLeft) {
  auto* e = new QLineEdit(texto, pai);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  e->setAlignment(alinhamento | Qt::AlignVCenter);
  return e;
}

// Every kilogram figure of the vehicle goes through this one pattern, so tare, capacity, loaded
// and remaining are formatted alike.
QString kg(double valor) { return db::formato::numero(valor, QStringLiteral(",0.0")); }

}  // namespace

TF_ExpedicaoNovoJustificativaLiberacaoCarga::TF_ExpedicaoNovoJustificativaLiberacaoCarga(
    const LiberacaoCarga::Justificativa& j, QWidget* parent)
    : TF_Single_Form5(parent) {
  setObjectName(QStringLiteral("F_ExpedicaoNovoJustificativaLiberacaoCarga"));
  setWindowTitle(tr("Justificativa Liberação Carga Máxima"));
  // The confirm button goes on the inherited toolbar, while Corpo is the form's body that the
  // layouts below fill.
  B_Confirmar = Panel_ToolBar->adicionarBotao(QStringLiteral("B_Confirmar"), tr("&Confirmar"),
                                              tr("Confirmar Liberação de Carga Máxia Expedição"), QStyle::SP_DialogApplyButton);
  connect(B_Confirmar, &QToolButton::clicked, this, &TF_ExpedicaoNovoJustificativaLiberacaoCarga::B_ConfirmarClick);

  auto* liberacao = new QFormLayout;
  liberacao->addRow(tr("Código"), somenteLeitura(Corpo, QString::number(j.codigo)));
  liberacao->addRow(tr("Romaneio"), somenteLeitura(Corpo, j.romaneio));
  liberacao->addRow(tr("Usuário"), somenteLeitura(Corpo, j.usuario));
  liberacao->addRow(tr("Data"), somenteLeitura(Corpo, j.data.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))));

  auto* veiculo = new QGroupBox(tr("Veículo"), Corpo);
  auto* dados = new QFormLayout(veiculo);
  edtPlaca = somenteLeitura(veiculo, j.veiculo.placa);
  edtTara = somenteLeitura(veiculo, kg(j.veiculo.tara), Qt::AlignRight);
  edtCapacidade = somenteLeitura(veiculo, kg(j.veiculo.capacidade), Qt::AlignRight);
  edtCarregado = somenteLeitura(veiculo, kg(j.veiculo.carregado), Qt::AlignRight);
  edtRestante = somenteLeitura(veiculo, kg(j.veiculo.restante), Qt::AlignRight);
  dados->addRow(tr("Placa do Veículo"), edtPlaca);
  dados->addRow(tr("Tara Veículo"), edtTara);
  dados->addRow(tr("Capacidade"), edtCapacidade);
  dados->addRow(tr("Carregado"), edtCarregado);
  dados->addRow(tr("Restante"), edtRestante);

  auto* motivo = new QGroupBox(tr("Motivo"), Corpo);
  auto* lm = new QVBoxLayout(motivo);
  mmMotivo = new QPlainTextEdit(motivo);
  mmMotivo->setObjectName(QStringLiteral("mmMotivo"));
  lm->addWidget(mmMotivo);

  auto* l = new QVBoxLayout(Corpo);
  l->addLayout(liberacao);
  l->addWidget(veiculo);
  l->addWidget(motivo, 1);
  resize(520, 520);
  // Focus starts in the memo, so the operator can type the reason straight away.
  mmMotivo->setFocus();
}

QString TF_ExpedicaoNovoJustificativaLiberacaoCarga::motivo() const { return mmMotivo->toPlainText(); }

void TF_ExpedicaoNovoJustificativaLiberacaoCarga::B_ConfirmarClick() {
  // A refused reason keeps the dialog open and puts focus back in the memo. Only accept() makes
  // exec() return QDialog::Accepted, which pedirMotivo checks.
  if (!LiberacaoCarga::motivoAceito(motivo())) {
    mmMotivo->setFocus();
    return;
  }
  accept();
}

LiberacaoCarga::Pessoas TF_ExpedicaoNovoJustificativaLiberacaoCarga::pessoas(QWidget* parent) {
  LiberacaoCarga::Pessoas p;
  // Both callbacks capture the raw parent pointer, so they must run while that widget still
  // exists. A check that did not connect gives nullopt instead of a user name.
  p.verificarUsuario = [parent]() -> std::optional<QString> {
    TF_Verifica_Senha verifica(parent);
    verifica.exec();
    if (!verifica.Conectou) return std::nullopt;
    return verifica.Usuario->text();
  };
  p.pedirMotivo = [parent](const LiberacaoCarga::Justificativa& j) -> std::optional<QString> {
    TF_ExpedicaoNovoJustificativaLiberacaoCarga dialogo(j, parent);
    // Closing the dialog any way other than a successful Confirmar gives nullopt instead of a
    // reason.
    if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
    return dialogo.motivo();
  };
  return p;
}
