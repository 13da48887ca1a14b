#include "AberturaEstacao.h"

#include "base/Operador.h"
#include "db/Query.h"
#include "db/Sentencas.h"

namespace {

QStringList sentenca(const QString& nome) { return db::linhasSentenca(QStringLiteral("U_ExpedicaoNovo"), nome); }

}  // namespace

AberturaEstacao::AberturaEstacao(QVariant romaneio, qint64 empresa) : romaneio_(std::move(romaneio)), empresa_(empresa) {}

void AberturaEstacao::conferirParametrosProducao(bool estoqueOnLine, bool confirmaPesoTendal) const {
  if (!estoqueOnLine) return;
  db::Query q;
  q.setSql(sentenca(QStringLiteral("ParametrosProducao")));
  q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa_);
  q.open();
  if (q.isEmpty()) {
    Operador::recusar(tr("Para expedir/estornar o Romaneio selecionado, é necessário cadastrar os parâmetros de produção para "
                         "empresa selecionada!"),
                      Operador::Tipo::Aviso);
  }
  if (q.fieldByName(QStringLiteral("EXPEDICAO")).isNull()) {
    Operador::recusar(tr("Para expedir/estornar o Romaneio selecionado, é necessário cadastrar o parâmetro \"Saída\" no cadastro "
                         "de parâmetros produção, aba \"Estoque\" grupo \"Expedição\"."),
                      Operador::Tipo::Aviso);
  }
  if (q.fieldByName(QStringLiteral("ESTORNO_EXPEDICAO")).isNull()) {
    Operador::recusar(tr("Para expedir/estornar o Romaneio selecionado, é necessário cadastrar o parâmetro \"Entrada/Estorno\" "
                         "no cadastro de parâmetros produção, aba \"Estoque\" grupo \"Expedição\"."),
                      Operador::Tipo::Aviso);
  }
  const bool semAjuste = q.fieldByName(QStringLiteral("TP_MOV_EXPEDICAO_AJUSTE_SAIDA")).isNull() ||
                         q.fieldByName(QStringLiteral("TP_MOV_EXPEDICAO_AJUSTE_ENTDA")).isNull();
  if (semAjuste && confirmaPesoTendal) {
    Operador::recusar(tr("Não Existe espécie de Movimentação Cadastrada nos Parâmetros da Produção aba Estoque/Tipos de "
                         "Movimento/Expedição para o controle de Quebra de Peso!"),
                      Operador::Tipo::Informacao);
  }
}

bool AberturaEstacao::exigeConferenciaPesagem() const {
  db::Query q;
  q.setSql(sentenca(QStringLiteral("ExigeConferenciaPesagem")));
  q.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(romaneio_);
  q.open();
  return !q.isEmpty();
}

void AberturaEstacao::iniciarLog() const {
  db::Query log;
  log.setSql(sentenca(QStringLiteral("Q_RomaneioLog")));
  log.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(romaneio_);
  log.open();
  if (!log.isEmpty()) return;
  db::Query inserir;
  inserir.setSql(sentenca(QStringLiteral("InserirRomaneioLog")));
  inserir.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(romaneio_);
  inserir.execSql();
}
