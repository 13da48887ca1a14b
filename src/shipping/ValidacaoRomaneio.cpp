/*
 * Runs the manifest row's checks in a fixed order. Each check reads fields of the bound query r_
 * and, where a lookup is needed, opens a named statement from the "U_ExpedicaoNovo" sentence file
 * or calls the tavro lookups. The Contexto flags decide which optional checks run, and
 * focarPedidoCte moves focus to the freight document editor before a refusal that concerns it.
 * Besides checking, setorEntrega writes ID_SETOR_ENTREGA into the row, so validar changes the
 * record it checks. A failing check calls Operador::recusar, which the class says stops the save.
 */
#include "ValidacaoRomaneio.h"

#include "base/Operador.h"
#include "db/Query.h"
#include "db/Sentencas.h"
#include "host/U_TAVRO.h"

namespace {

// Every query here takes its SQL from this sentence file by statement name, through consulta.
const QString kArquivo = QStringLiteral("U_ExpedicaoNovo");

// Builds a fresh query per call holding the named statement's lines; the caller owns it through
// unique_ptr, and it is freed when the check returns.
std::unique_ptr<db::Query> consulta(const QString& nome) {
  auto q = std::make_unique<db::Query>();
  q->setSql(db::linhasSentenca(kArquivo, nome));
  return q;
}

// Null, empty and blank-only text are treated alike; a plate state of "  " counts as missing.
bool vazio(const db::Field& f) { return f.isNull() || f.asString().trimmed().isEmpty(); }

}  // namespace

// Keeps a reference to the row query, so that query must outlive the validator; the context is
// moved in.
ValidacaoRomaneio::ValidacaoRomaneio(db::Query& romaneio, Contexto contexto) : r_(romaneio), c_(std::move(contexto)) {}

// Freight by the customer's own means (2) or without freight (9) needs no vehicle data.
bool ValidacaoRomaneio::freteComVeiculo() const {
  // A null freight mode counts as with vehicle, so such a row still needs plate, carrier and plate
  // state.
  const db::Field& m = r_.fieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"));
  // For example, mode 2 gives false and mode 1 gives true.
  return m.isNull() || (m.asInteger() != 2 && m.asInteger() != 9);
}

void ValidacaoRomaneio::validar() {
  // The checks run in this order, so when several would fail the operator sees the first: plate,
  // seal and carrier come before the sector lookup, the hooks and the freight document order.
  placaLacreTransportadora();
  setorEntrega();
  ganchos();
  // A freight document order is demanded only when its editor is visible, none is filled in and
  // the carrier issues such documents; an order that is filled in goes to pedidoCte's checks
  // instead.
  if (c_.pedidoCteVisivel && r_.fieldByName(QStringLiteral("ID_CTE_PEDIDO")).isNull() &&
      transportadoraExigeCTe(r_.fieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).asInteger())) {
    // Focus moves before the message, so the operator lands on the field to fill.
    if (c_.focarPedidoCte) c_.focarPedidoCte();
    Operador::recusar(QStringLiteral("Atenção! A Transportadora informada está parametrizada para gerar Conhecimento de Transporte.\n"
                                     "É necessário informar o Pedido CT-e. "),
                      Operador::Tipo::Informacao);
  }
  pedidoCte();
  pesagem();
  cadastrosAtivos();
  veiculo();
}

void ValidacaoRomaneio::placaLacreTransportadora() {
  // Computed once and reused by the plate, carrier and plate-state checks.
  const bool comVeiculo = freteComVeiculo();
  const db::Field& placa = r_.fieldByName(QStringLiteral("PLACA_VEICULO"));
  // A plate of "-" counts as missing, as do null and empty.
  if (comVeiculo && (placa.isNull() || placa.asString().isEmpty() || placa.asString() == u"-")) {
    Operador::recusar(QStringLiteral("É necessário digitar a Placa do Veículo !"), Operador::Tipo::Erro);
  }
  // The seal is required whatever the freight mode.
  if (r_.fieldByName(QStringLiteral("NUMERO_LACRE")).asString().isEmpty()) {
    Operador::recusar(QStringLiteral("É necessário digitar o Lacre !"), Operador::Tipo::Erro);
  }
  if (comVeiculo && r_.fieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).asString().isEmpty()) {
    Operador::recusar(QStringLiteral("É necessário selecionar a Transportadora !"), Operador::Tipo::Erro);
  }
  // Uses vazio, so a blank plate state fails here, while the plate-editor check below tests only
  // for empty text.
  if (comVeiculo && !placa.asString().trimmed().isEmpty() && vazio(r_.fieldByName(QStringLiteral("UF_PLACA")))) {
    Operador::recusar(QStringLiteral("Atenção: Para Romaneio que possui Placa Veículo é necessário informar a UF! Por favor, verifique!"),
                      Operador::Tipo::Erro);
  }
  // The second state check and the make check run only when the plate editor is shown.
  if (comVeiculo && c_.placaVisivel) {
    if (r_.fieldByName(QStringLiteral("UF_PLACA")).asString().isEmpty()) {
      Operador::recusar(QStringLiteral("É necessário informar a UF da Placa do Veículo!"), Operador::Tipo::Erro);
    }
    if (r_.fieldByName(QStringLiteral("MARCA_VEICULO")).asString().isEmpty()) {
      Operador::recusar(QStringLiteral("É necessário informar a Marca do Veículo!"), Operador::Tipo::Erro);
    }
  }
}

void ValidacaoRomaneio::setorEntrega() {
  // Overwrites ID_SETOR_ENTREGA with the id that tavro_ven.setor_entrega holds for the row's
  // sector code, so the saved id follows the code.
  r_.fieldByName(QStringLiteral("ID_SETOR_ENTREGA"))
      .setValue(tavro::BuscaValor(QStringLiteral("tavro_ven.setor_entrega"), QStringLiteral("id_setor_entrega"),
                                  QStringLiteral("codigo_setor_entrega"), r_.fieldByName(QStringLiteral("CODIGO_SETOR_ENTREGA")).value()));
}

// Hooks are counted for bone-in meat only: the quantity of its shipped items without
// boxes, else the number of its boxes.
void ValidacaoRomaneio::ganchos() {
  const double gancho = r_.fieldByName(QStringLiteral("QUANTIDADE_GANCHO")).asFloat();
  // With no hooks there is nothing to check; a negative count goes on and is compared by its
  // absolute value below.
  if (gancho == 0) return;
  auto q = consulta(QStringLiteral("CarneComOsso"));
  q->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(r_.fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).value());
  q->open();
  if (q->isEmpty()) {
    Operador::recusar(QStringLiteral("Operação não permitida! Foi informado a quantidade de ganchos, mas o romaneio não possue "
                                     "carregamento de carne com osso!"),
                      Operador::Tipo::Erro);
  }
  const db::Field& quantidade = q->fieldByName(QStringLiteral("QUANTIDADE"));
  // For example, 12 hooks against a bone-in quantity of 10 is refused, and so is -12.
  if (std::abs(gancho) > quantidade.asFloat()) {
    Operador::recusar(QStringLiteral("Operação não permitida! Quantidade de ganchos maior que o carregamento de carne c/ osso (") +
                          quantidade.asString() + QStringLiteral(")!"),
                      Operador::Tipo::Erro);
  }
}

// True when the statement returns any row for the carrier.
bool ValidacaoRomaneio::transportadoraExigeCTe(qint64 transportadora) {
  auto q = consulta(QStringLiteral("TransportadoraExigeCTe"));
  q->paramByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).setAsInteger(transportadora);
  q->open();
  return !q->isEmpty();
}

void ValidacaoRomaneio::pedidoCte() {
  const db::Field& cte = r_.fieldByName(QStringLiteral("ID_CTE_PEDIDO"));
  // No order, no checks here; whether an order is needed is decided in validar.
  if (cte.isNull()) return;
  auto q = consulta(QStringLiteral("CtePedido"));
  q->paramByName(QStringLiteral("id_cte_pedido")).setValue(cte.value());
  q->open();
  // Each failure below moves focus to the order field first.
  auto falha = [&](const QString& texto, Operador::Tipo tipo) {
    if (c_.focarPedidoCte) c_.focarPedidoCte();
    Operador::recusar(texto, tipo);
  };
  if (q->isEmpty()) falha(QStringLiteral("Atenção! Pedido CT-e não cadastrado."), Operador::Tipo::Informacao);
  // The order must be issued by the same carrier as the row's.
  if (q->fieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).asInteger() !=
      r_.fieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).asInteger()) {
    falha(QStringLiteral("Atenção! O emitente do Pedido CT-e é diferente da transportadora informada."), Operador::Tipo::Aviso);
  }
  const QString situacao = q->fieldByName(QStringLiteral("SITUACAO")).asString();
  // Only situations F and C are refused; any other passes.
  if (situacao == u"F") falha(QStringLiteral("Atenção! O Pedido CT-e informado já está Fechado."), Operador::Tipo::Aviso);
  if (situacao == u"C") falha(QStringLiteral("Atenção! O Pedido CT-e informado foi Cancelado."), Operador::Tipo::Aviso);
  // A zero or negative balance is refused.
  if (q->fieldByName(QStringLiteral("SALDO")).asFloat() <= 0) {
    falha(QStringLiteral("Atenção! O Saldo do Pedido CT-e deve ser maior que zero."), Operador::Tipo::Informacao);
  }
}

void ValidacaoRomaneio::pesagem() {
  // When the weighing parameter is on, a row without ID_PESAGEM is refused.
  if (c_.solicitaPlaca && r_.fieldByName(QStringLiteral("ID_PESAGEM")).isNull()) {
    Operador::recusar(QStringLiteral("É necessário informar uma pesagem para este romaneio."), Operador::Tipo::Aviso);
  }
}

void ValidacaoRomaneio::cadastrosAtivos() {
  struct Pessoa {
    const char* codigo;
    const char* nome;
    const char* tabela;
    const char* entidade;
    const char* chave;
    const char* mensagem;
  };
  // Each entry names the row's code and name fields, then the table, the entity column and the key
  // column used to find the entity id to test.
  static const Pessoa pessoas[] = {
      {"SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL_TRANSPORTADORA", "TAVRO_VEN.transportadora", "id_entidade",
       "Sequencial_Transportadora",
       "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
      {"CODIGO_MOTORISTA", "MOTORISTA_NOME", "TAVRO_RH.FUNCIONARIO", "ID_ENTIDADE", "CODIGO_FUNCIONARIO",
       "Atenção! Esse Mototrista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
      {"CODIGO_ENTREGADOR", "ENTREGADOR_NOME", "TAVRO_RH.FUNCIONARIO", "ID_ENTIDADE", "CODIGO_FUNCIONARIO",
       "Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
      {"CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2", "TAVRO_RH.FUNCIONARIO", "ID_ENTIDADE", "CODIGO_FUNCIONARIO",
       "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
  };
  for (const Pessoa& p : pessoas) {
    const db::Field& codigo = r_.fieldByName(QString::fromLatin1(p.codigo));
    // A person is skipped when its code is null or 0 or its name is empty, so a row without a
    // driver or delivery men passes this check.
    if (codigo.isNull() || codigo.asInteger() == 0 || r_.fieldByName(QString::fromLatin1(p.nome)).asString().isEmpty()) continue;
    const QVariant entidade = tavro::BuscaValor(QString::fromLatin1(p.tabela), QString::fromLatin1(p.entidade),
                                                QString::fromLatin1(p.chave), codigo.value());
    // Only a result of exactly 1 counts as active.
    if (tavro::EntidadeAtiva(entidade.toLongLong()) != 1) Operador::recusar(QString::fromUtf8(p.mensagem), Operador::Tipo::Erro);
  }
}

void ValidacaoRomaneio::veiculo() {
  const db::Field& codigo = r_.fieldByName(QStringLiteral("CODIGO_VEICULO"));
  // No vehicle code, no vehicle check.
  if (codigo.isNull()) return;
  auto q = consulta(QStringLiteral("Veiculo"));
  q->paramByName(QStringLiteral("codigo_equipamento")).setValue(codigo.value());
  q->open();
  if (q->isEmpty()) Operador::recusar(QStringLiteral("Atenção! Veículo não localizado. Verifique!"), Operador::Tipo::Aviso);
  // Only "A" counts as active.
  if (q->fieldByName(QStringLiteral("ATIVO_INATIVO")).asString() != u"A") {
    Operador::recusar(QStringLiteral("Atenção! Veículo encontra-se Inativo no sistema. Verifique!"), Operador::Tipo::Aviso);
  }
}
