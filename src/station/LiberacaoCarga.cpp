/*
 * Records a justified over-capacity release for a manifest's group and e-mails logistics about it.
 * liberacaoCargaMaxima drives the flow: an existing release ends it at once; otherwise the group
 * is read, the user is checked against the release permission, and a justification is built with a
 * fresh sequence number and the server time. The reason is then asked for, gravar writes the row
 * and notificaLiberacaoCarga queues the message. Every query comes from consulta on the Data_Base
 * connection, and grupo() is queried again on each call rather than kept.
 */
#include "LiberacaoCarga.h"

#include "base/Abort.h"
#include "base/Operador.h"
#include "db/Error.h"
#include "db/Formato.h"
#include "db/Query.h"
#include "db/Sentencas.h"
#include "host/U_TAVRO.h"

namespace {

// Builds a query for statement `nome` in file `arquivo`; the caller owns it through the
// unique_ptr.
std::unique_ptr<db::Query> consulta(const QString& nome, const QString& arquivo = QStringLiteral("LiberacaoCarga")) {
  auto q = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
  q->setSql(db::linhasSentenca(arquivo, nome));
  return q;
}

// Process number the sender lookup in notificaLiberacaoCarga is keyed by.
const int kProcessoLiberacaoCarga = 5;

}  // namespace

LiberacaoCarga::LiberacaoCarga(qint64 romaneio) : romaneio_(romaneio) {}

LiberacaoCarga::Grupo LiberacaoCarga::grupo() const {
  auto q = consulta(QStringLiteral("Romaneio"));
  q->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsInteger(romaneio_);
  q->open();
  // An unknown manifest throws db::Error, so every method that calls grupo fails the same way.
  if (q->isEmpty()) throw db::Error(tr("Romaneio %1 não encontrado.").arg(romaneio_));
  Grupo g;
  g.empresa = q->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger();
  g.dataSaida = q->fieldByName(QStringLiteral("DATA_SAIDA")).asString();
  // Kept as QVariant so a null column stays null; possuiPesagemCadastrada tests pesagem with
  // isNull.
  g.mestre = q->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO_GRUPO")).value();
  g.pesagem = q->fieldByName(QStringLiteral("ID_PESAGEM_GRUPO")).value();
  return g;
}

bool LiberacaoCarga::possuiLiberacaoCargaMaxima() const {
  auto q = consulta(QStringLiteral("PossuiLiberacaoCargaMaxima"));
  q->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsInteger(romaneio_);
  q->open();
  // Any row means a release already exists; its contents are not read.
  return !q->isEmpty();
}

bool LiberacaoCarga::possuiPesagemCadastrada() const { return !grupo().pesagem.isNull(); }

std::optional<LiberacaoCarga::DadosVeiculo> LiberacaoCarga::dadosVeiculo() const {
  // The station shows the same truck while it loads.
  auto q = consulta(QStringLiteral("Q_DadosVeiculo"), QStringLiteral("DadosEstacao"));
  q->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsInteger(romaneio_);
  q->open();
  // No row gives nothing, and liberacaoCargaMaxima falls back to the group's master and weighing.
  if (q->isEmpty()) return std::nullopt;
  const auto campo = [&](const char* nome) -> db::Field& { return q->fieldByName(QString::fromLatin1(nome)); };
  DadosVeiculo v;
  v.idPesagem = campo("ID_PESAGEM").value();
  v.romaneio = campo("SEQUENCIAL_ROMANEIO").value();
  v.placa = campo("NUMERO_PLACA").asString();
  v.tara = campo("TARA_KG").asFloat();
  v.capacidade = campo("CAPACIDADE_CARGA").asFloat();
  v.carregado = campo("CARREGADO_CARGA").asFloat();
  v.restante = campo("RESTANTE_CARGA").asFloat();
  return v;
}

bool LiberacaoCarga::motivoAceito(const QString& motivo) {
  // Size counts characters as typed, untrimmed: "carga excedida ok" has 17 and is refused, while
  // 20 or more passes.
  if (motivo.size() >= 20) return true;
  Operador::atual().informar(
      {tr("ATENÇÃO! O Motivo da Liberação deverá conter no mínimo 20 caracteres. Por favor verifique."), Operador::Tipo::Aviso});
  return false;
}

bool LiberacaoCarga::permiteLiberar(const QString& usuario) const {
  // Only a stored value of 1 grants the right; a missing or non-numeric value converts to 0 and
  // denies it.
  return tavro::BuscaValor(QStringLiteral("tavro_rh.funcionario"), QStringLiteral("permite_liberar_carga_exp"),
                           QStringLiteral("username"), usuario)
             .toLongLong() == 1;
}

bool LiberacaoCarga::liberacaoCargaMaxima(const Pessoas& pessoas) {
  // Checked first so a group that already has a release asks nobody anything.
  if (possuiLiberacaoCargaMaxima()) return true;
  const Grupo g = grupo();
  // A release is tied to the group's weighing: without one there is nothing to release.
  if (g.pesagem.isNull()) {
    Operador::recusar(tr("ATENÇÃO! Pesagem Balanção não foi informado no Romaneio !\rPor favor verifique."), Operador::Tipo::Aviso);
  }
  const std::optional<QString> usuario = pessoas.verificarUsuario();
  // A user who did not prove who he is ends the flow with nothing written.
  if (!usuario) return false;
  if (!permiteLiberar(*usuario)) {
    Operador::atual().informar({tr("ATENÇÃO! O Usuário ") + *usuario +
                                    tr(" não possui permissão para Liberação de Carga Máxima na Expedição. Por favor verifique."),
                                Operador::Tipo::Erro});
    return false;
  }
  Justificativa j;
  // The number is drawn before the reason is asked, so the release dialog can show it.
  j.codigo = tavro::ProximoValorSequencia(QStringLiteral("TAVRO_VEN.SQ_LOG_PERMISSAO_CARGA_EXP"));
  // Example: manifest 1234 gives "1234 - Data Saída: " followed by the group's DATA_SAIDA text.
  j.romaneio = QString::number(romaneio_) + QStringLiteral(" - Data Saída: ") + g.dataSaida;
  j.usuario = *usuario;
  j.data = tavro::DataHoraServidor();
  // No fleet vehicle under the weighed plate (or nothing ordered yet): the release still
  // belongs to the group's master and its weighing.
  j.veiculo = dadosVeiculo().value_or(DadosVeiculo{g.pesagem, g.mestre});
  const std::optional<QString> motivo = pessoas.pedirMotivo(j);
  if (!motivo) return false;
  // The row is written before the e-mail, so it stays when notification is skipped or fails.
  gravar(j, *motivo);
  notificaLiberacaoCarga(*motivo, j.veiculo);
  return true;
}

// upd is declared before q, so the query, destroyed first, never outlives the update object whose
// address it holds.
void LiberacaoCarga::gravar(const Justificativa& j, const QString& motivo) const {
  db::UpdateSql upd;
  upd.insertSql = db::linhasSentenca(QStringLiteral("LiberacaoCarga"), QStringLiteral("Upd_JustificativaLiberacaoCarga_Insert"));
  upd.modifySql = db::linhasSentenca(QStringLiteral("LiberacaoCarga"), QStringLiteral("Upd_JustificativaLiberacaoCarga_Modify"));
  upd.deleteSql = db::linhasSentenca(QStringLiteral("LiberacaoCarga"), QStringLiteral("Upd_JustificativaLiberacaoCarga_Delete"));
  auto q = consulta(QStringLiteral("Q_JustificativaLiberacaoCarga"));
  // With cached updates the appended row is sent only by applyUpdates, through upd's insert
  // statement.
  q->setCachedUpdates(true);
  q->setUpdateObject(&upd);
  q->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsInteger(romaneio_);
  q->open();
  q->append();
  const auto campo = [&](const char* nome) -> db::Field& { return q->fieldByName(QString::fromLatin1(nome)); };
  campo("ID_LOG_PERMISSAO_CARGA_EXP").setAsInteger(j.codigo);
  campo("DESCRICAO_ROMANEIO").setAsString(j.romaneio);
  campo("USUARIO").setAsString(j.usuario);
  campo("DATA_LIBERACAO").setAsDateTime(j.data);
  // These take the vehicle's values, which point to the master manifest and its weighing, not
  // necessarily romaneio_.
  campo("ID_PESAGEM").setValue(j.veiculo.idPesagem);
  campo("SEQUENCIAL_ROMANEIO").setValue(j.veiculo.romaneio);
  campo("MOTIVO_LIBERACAO").setAsString(motivo);
  q->post();
  q->applyUpdates();
  q->commitUpdates();
}

void LiberacaoCarga::notificaLiberacaoCarga(const QString& motivo, const DadosVeiculo& veiculo) {
  const Grupo g = grupo();
  auto parametros = consulta(QStringLiteral("ParametrosNotificacao"));
  parametros->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(g.empresa);
  parametros->open();
  const auto parametro = [&](const char* nome) -> db::Field& { return parametros->fieldByName(QString::fromLatin1(nome)); };
  // No parameter row, or an auto-text id of 0, means the company sends no notice; nothing is told.
  if (parametros->isEmpty() || parametro("ID_AUTO_TEXTO_EXPED_LOGISTICA").asInteger() == 0) return;

  auto remetente = consulta(QStringLiteral("qryRemetente"));
  remetente->paramByName(QStringLiteral("ID_PROCESSO")).setAsInteger(kProcessoLiberacaoCarga);
  remetente->paramByName(QStringLiteral("USUARIO")).setAsString(tavro::UsuarioBanco().trimmed());
  remetente->open();
  // The sender is looked up by process 5 and the trimmed database user name.
  if (remetente->isEmpty()) {
    Operador::recusar(tr("Email do Remetente não configurado para envio das Divergências de Carga, verifique as configurações no "
                         "\"Notify\"!"),
                      Operador::Tipo::Aviso);
  }

  QString mensagem = parametro("MENSAGEM").asString();
  // Markers are matched case-insensitively, so "<placa_veiculo>" is replaced too; weights use
  // db::formato::numero's default format.
  const QList<QPair<QString, QString>> marcas = {
      {QStringLiteral("<DIFERENCA_PESO_ROMANEIO>"), db::formato::numero(veiculo.restante)},
      {QStringLiteral("<CAPACIDADE_CARGA_VEICULO>"), db::formato::numero(veiculo.capacidade)},
      {QStringLiteral("<PESO_ROMANEIO>"), db::formato::numero(veiculo.carregado)},
      {QStringLiteral("<TARA_VEICULO>"), db::formato::numero(veiculo.tara)},
      {QStringLiteral("<PLACA_VEICULO>"), veiculo.placa},
      {QStringLiteral("<MOTIVO_LIBERACAO>"), motivo},
  };
  // Replacements run in list order, so marker text inside the reason, inserted last, stays as
  // typed.
  for (const auto& [marca, valor] : marcas) mensagem.replace(marca, valor, Qt::CaseInsensitive);

  // Only db::Error is caught and told as a warning; the release row from gravar is already
  // committed.
  try {
    auto inserir = consulta(QStringLiteral("Q_InserirNotificacao"));
    inserir->paramByName(QStringLiteral("ID_NOTIFICACAO")).setAsInteger(tavro::ProximoValorSequencia(QStringLiteral("TAVRO.SQ_NOTIFICACAO")));
    inserir->paramByName(QStringLiteral("REMETENTE")).setAsString(remetente->fieldByName(QStringLiteral("EMAIL")).asString());
    inserir->paramByName(QStringLiteral("DESTINATARIO")).setAsString(parametro("EMAIL_DEST_EXPED_LOGISTICA").asString());
    inserir->paramByName(QStringLiteral("ASSUNTO")).setAsString(parametro("ASSUNTO").asString());
    inserir->paramByName(QStringLiteral("MENSAGEM")).setAsString(mensagem);
    inserir->paramByName(QStringLiteral("CHAVE")).setAsString(QString::number(romaneio_));
    inserir->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(g.empresa);
    inserir->execSql();
  } catch (const db::Error&) {
    Operador::atual().informar({tr("Erro no Envio de Email!"), Operador::Tipo::Aviso});
  }
}
