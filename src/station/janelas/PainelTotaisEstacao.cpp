/*
 * Builds a totals panel with three groups (order, manifest total and vehicle) of bold,
 * right-aligned value labels. atualizar fills them from a session: group widths, visibility and
 * title come from controles(), and the figures come from the current rows of Q_Itens,
 * Q_Totalizacao_Romaneio and Q_DadosVeiculo. The panel holds no data of its own and connects to
 * nothing, so atualizar has to run again whenever the session's queries or controls change.
 */
#include "PainelTotaisEstacao.h"

#include "db/Formato.h"
#include "db/Query.h"
#include "station/SessaoEstacao.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// The label is parented to its group box, so Qt deletes it with the group. The object name lets
// each label be found by name.
QLabel* valor(QWidget* pai, const QString& nome) {
  auto* l = new QLabel(pai);
  l->setObjectName(nome);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setMinimumWidth(80);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

// No row or no column shows as 0, so an empty query displays zeros rather than blanks.
double campo(db::Query& q, const char* nome) {
  if (!q.active() || q.isEmpty()) return 0;
  const db::Field* f = q.findField(QString::fromLatin1(nome));
  return f ? f->asFloat() : 0;
}

// Each call gets its own mask: unit counts use ",0", weights ",0.000" and vehicle figures ",0.0".
void mostrar(QLabel* l, db::Query& q, const char* nome, const char* formato) {
  l->setText(db::formato::numero(campo(q, nome), QString::fromLatin1(formato)));
}

}  // namespace

// Every widget is created with a parent in this tree, so the panel owns them all and they are
// deleted with it.
PainelTotaisEstacao::PainelTotaisEstacao(QWidget* parent) : QWidget(parent) {
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);

  gbPedido = new QGroupBox(tr("Pedido"), this);
  gbPedido->setObjectName(QStringLiteral("gbPedido"));
  auto* fp = new QFormLayout(gbPedido);
  lblPedidoUnidades = valor(gbPedido, QStringLiteral("lblPedidoUnidades"));
  lblPedidoPeso = valor(gbPedido, QStringLiteral("lblPedidoPeso"));
  lblExpedidoUnidades = valor(gbPedido, QStringLiteral("lblExpedidoUnidades"));
  lblExpedidoPeso = valor(gbPedido, QStringLiteral("lblExpedidoPeso"));
  fp->addRow(tr("Pedido (Und)"), lblPedidoUnidades);
  fp->addRow(tr("Pedido (Kg)"), lblPedidoPeso);
  fp->addRow(tr("Expedido (Und)"), lblExpedidoUnidades);
  fp->addRow(tr("Expedido (Kg)"), lblExpedidoPeso);

  gbRomaneio = new QGroupBox(tr("Romaneio (total)"), this);
  gbRomaneio->setObjectName(QStringLiteral("gbRomaneio"));
  auto* fr = new QFormLayout(gbRomaneio);
  lblRomaneioQuantidade = valor(gbRomaneio, QStringLiteral("lblRomaneioQuantidade"));
  lblRomaneioLiquido = valor(gbRomaneio, QStringLiteral("lblRomaneioLiquido"));
  lblRomaneioBruto = valor(gbRomaneio, QStringLiteral("lblRomaneioBruto"));
  fr->addRow(tr("Quantidade"), lblRomaneioQuantidade);
  fr->addRow(tr("Peso Líquido"), lblRomaneioLiquido);
  fr->addRow(tr("Peso Bruto"), lblRomaneioBruto);

  gbVeiculo = new QGroupBox(tr("Placa "), this);
  gbVeiculo->setObjectName(QStringLiteral("gbVeiculo"));
  // Fixed at 175, the width the session gives the manifest group when the vehicle group is shown.
  gbVeiculo->setFixedWidth(175);
  auto* fv = new QFormLayout(gbVeiculo);
  lblCapacidade = valor(gbVeiculo, QStringLiteral("lblCapacidade"));
  lblCarregado = valor(gbVeiculo, QStringLiteral("lblCarregado"));
  lblRestante = valor(gbVeiculo, QStringLiteral("lblRestante"));
  lblTara = valor(gbVeiculo, QStringLiteral("lblTara"));
  lblCarregadoTitulo = new QLabel(tr("Carregado"), gbVeiculo);
  fv->addRow(tr("Capacidade"), lblCapacidade);
  fv->addRow(lblCarregadoTitulo, lblCarregado);
  fv->addRow(tr("Restante"), lblRestante);
  fv->addRow(tr("Tara"), lblTara);

  // Only the order group has a stretch factor, so it takes whatever width the two fixed groups
  // leave.
  l->addWidget(gbPedido, 1);
  l->addWidget(gbRomaneio);
  l->addWidget(gbVeiculo);
}

void PainelTotaisEstacao::atualizar(SessaoEstacao& sessao) {
  const ControlesEstacao& c = sessao.controles();
  // The width is 175 or 350, as chosen in FormShow.
  gbRomaneio->setFixedWidth(c.larguraGrupoRomaneio);
  gbVeiculo->setVisible(c.grupoVeiculoVisivel);
  // When the group is hidden, the title falls back to the bare "Placa ".
  gbVeiculo->setTitle(c.grupoVeiculoVisivel ? c.tituloGrupoVeiculo : tr("Placa "));
  // The row title and its value are hidden together, so the form row vanishes as a whole.
  lblCarregadoTitulo->setVisible(c.carregadoVisivel);
  lblCarregado->setVisible(c.carregadoVisivel);

  DadosEstacao& d = sessao.dados();
  // The order figures come from the current row of Q_Itens, using its QUANTIDADE_GERAL and TOTAL
  // columns, not from Q_Pedidos.
  mostrar(lblPedidoUnidades, d.Q_Itens, "QUANTIDADE_GERAL_UNIDADE", ",0");
  mostrar(lblPedidoPeso, d.Q_Itens, "QUANTIDADE_GERAL_PESO", ",0.000");
  mostrar(lblExpedidoUnidades, d.Q_Itens, "TOTAL_PESADO_UND", ",0");
  mostrar(lblExpedidoPeso, d.Q_Itens, "PESO_TOTAL_GERAL", ",0.000");
  mostrar(lblRomaneioQuantidade, d.Q_Totalizacao_Romaneio, "QUANTIDADE", ",0");
  mostrar(lblRomaneioLiquido, d.Q_Totalizacao_Romaneio, "PESO_LIQUIDO", ",0.000");
  mostrar(lblRomaneioBruto, d.Q_Totalizacao_Romaneio, "PESO_BRUTO", ",0.000");
  mostrar(lblCapacidade, d.Q_DadosVeiculo, "CAPACIDADE_CARGA", ",0.0");
  mostrar(lblCarregado, d.Q_DadosVeiculo, "CARREGADO_CARGA", ",0.0");
  mostrar(lblRestante, d.Q_DadosVeiculo, "RESTANTE_CARGA", ",0.0");
  mostrar(lblTara, d.Q_DadosVeiculo, "TARA_KG", ",0.0");
}
