/*
 * Runs the checks a manifest must pass before the loading station opens, and builds the
 * ContextoEstacao the station works from. Every lookup goes through abrir: it loads a named SQL
 * statement from this class's file or from the manifest list's file, binds a map of parameters by
 * name and opens the query. Plant-wide settings are read with tavro::LeConfiguracao. Any failed
 * check goes to Operador::recusar. The header's order is conferirAntesDaSenha, an optional
 * password, conferirDepoisDaSenha, then iniciarLog.
 */
#include "AberturaEstacao.h"

#include "base/Operador.h"
#include "db/Query.h"
#include "db/Sentencas.h"
#include "devices/ParametrosEstacao.h"
#include "host/U_TAVRO.h"

namespace {

// Statements of this class's own file; sentencaLista reads the manifest list's file so that the
// rows match what the list shows.
QStringList sentenca(const QString& nome) { return db::linhasSentenca(QStringLiteral("AberturaEstacao"), nome); }
QStringList sentencaLista(const QString& nome) { return db::linhasSentenca(QStringLiteral("U_ExpedicaoNovo"), nome); }

// Every map entry must name a parameter of the statement. The caller owns the opened query.
std::unique_ptr<db::Query> abrir(const QStringList& sql, const QVariantMap& parametros) {
  auto q = std::make_unique<db::Query>();
  q->setSql(sql);
  for (auto it = parametros.constBegin(); it != parametros.constEnd(); ++it) q->paramByName(it.key()).setValue(it.value());
  q->open();
  return q;
}

// An empty query reads as 0, so a company without a parameters row has every flag off.
int inteiro(db::Query& q, const char* campo) {
  return q.isEmpty() ? 0 : static_cast<int>(q.fieldByName(QString::fromLatin1(campo)).asInteger());
}

}  // namespace

AberturaEstacao::AberturaEstacao(qint64 romaneio, qint64 empresa) : romaneio_(romaneio), empresa_(empresa) {}

// True when the manifest row for this company is found.
bool AberturaEstacao::existe() const {
  return !abrir(sentenca(QStringLiteral("RomaneioEstacao")),
                {{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio_}, {QStringLiteral("CODIGO_EMPRESA"), empresa_}})
              ->isEmpty();
}

ContextoEstacao AberturaEstacao::contexto(ContextoEstacao::Especie especie) const {
  ContextoEstacao c;
  c.empresa = empresa_;
  auto r = abrir(sentenca(QStringLiteral("RomaneioEstacao")),
                 {{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio_}, {QStringLiteral("CODIGO_EMPRESA"), empresa_}});
  c.romaneio = romaneio_;
  // Without a manifest row, the manifest's company falls back to the station's company.
  c.empresaRomaneio = r->isEmpty() ? empresa_ : r->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger();
  c.regiao = r->fieldByName(QStringLiteral("REGIAO_NOME")).asString();
  c.placa = r->fieldByName(QStringLiteral("PLACA_VEICULO")).asString();
  c.localExpedicao = r->fieldByName(QStringLiteral("LOCAL_EXPEDICAO")).asString();

  auto p = abrir(sentencaLista(QStringLiteral("Q_Parametros")), {{QStringLiteral("CODIGO_EMPRESA"), empresa_}});
  // tipoExpedicao is only read when the company has a parameters row; the integer flags read 0
  // otherwise.
  c.parametrosDisponiveis = !p->isEmpty();
  if (c.parametrosDisponiveis) c.tipoExpedicao = p->fieldByName(QStringLiteral("TIPO_EXPEDICAO")).asString();
  c.imprimePesoBrutoRomaneio = inteiro(*p, "IMPRIME_PESO_BRUTO_ROMANEIO");
  c.impressaoEtiquetaAutomatico = inteiro(*p, "IMPRESSAO_ETIQUETA_AUTOMATICO");
  c.utilizaRemessaArmazenagem = inteiro(*p, "UTILIZA_REMESSA_ARMAZENAGEM");

  // The scale row is looked up by the upper-cased workstation name; the printer row at 322 uses
  // the name as returned.
  auto b = abrir(sentencaLista(QStringLiteral("Q_ParametroBalanca")),
                 {{QStringLiteral("ESTACAO"), tavro::NomeEstacao().toUpper()}, {QStringLiteral("CODIGO_EMPRESA"), empresa_}});
  c.balancaParametrizada = !b->isEmpty();
  if (c.balancaParametrizada) c.leitor = ParametrosEstacao::parametrosLeitor(*b);
  auto porta = abrir(sentencaLista(QStringLiteral("PortaImpressoraEstacao")),
                     {{QStringLiteral("NOME_ESTACAO"), tavro::NomeEstacao()}, {QStringLiteral("CODIGO_EMPRESA"), empresa_}});
  // No printer row passes an empty string to portaImpressora.
  c.portaImpressora =
      ParametrosEstacao::portaImpressora(porta->isEmpty() ? QString() : porta->fieldByName(QStringLiteral("PORTA_IMPRESSORA_1")).asString());

  c.versaoControleEstoque = static_cast<int>(tavro::LeConfiguracao(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).toLongLong());
  c.arquivoBalanca = tavro::LeConfiguracao(QStringLiteral("arquivo_balanca_expedicao")).toString();
  c.utilizaValidacaoCapacidadeCarga = tavro::LeConfiguracao(QStringLiteral("UTILIZA_VALIDACAO_CARGA_EXPED")).toInt() != 0;
  // The second stock control ships mixed only: the list hides the choice.
  c.especie = c.versaoControleEstoque == 2 ? ContextoEstacao::Misto : especie;
  return c;
}

void AberturaEstacao::conferirAntesDaSenha() const {
  auto r = abrir(sentenca(QStringLiteral("RomaneioEstacao")),
                 {{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio_}, {QStringLiteral("CODIGO_EMPRESA"), empresa_}});
  // A missing row counts as not released, the same as EXPEDIDO = 0. The scale and production
  // checks run only after this one passes.
  if (r->isEmpty() || r->fieldByName(QStringLiteral("EXPEDIDO")).asInteger() == 0) {
    Operador::recusar(tr("Este Romaneio não está liberado para começar a Expedir! Efeturar a liberação para Expedição na tela de "
                         "Cadastro Romaneio ou no cadastro de Pedido botão \"Gerar Romaneio\"!"),
                      Operador::Tipo::Informacao);
  }
  conferirBalanca();
  conferirParametrosProducao();
}

void AberturaEstacao::conferirBalanca() const {
  // A configured scale file stands in for a scale registered to the workstation, so the
  // workstation check is skipped.
  if (!tavro::LeConfiguracao(QStringLiteral("arquivo_balanca_expedicao")).toString().isEmpty()) return;
  if (ParametrosEstacao::estacaoParametrizada(empresa_, tavro::NomeEstacao().toUpper())) return;
  Operador::recusar(tr("A balança não está parametrizada para a estação ") + u'"' + tavro::NomeEstacao() + QStringLiteral("\".\r") +
                        tr("Acesse o programa \"Parâmetros de Produção\" e cadastre a balança dessa estação para continuar."),
                    Operador::Tipo::Aviso);
}

// Stock moving on line (or the second stock control) needs the shipping movements of the
// production parameters; weight-loss control on hook racks needs its adjustments.
void AberturaEstacao::conferirParametrosProducao() const {
  // The production-parameter checks apply only with stock on line (setting 1) or stock control
  // version 2.
  const bool estoqueOnLine = tavro::LeConfiguracao(QStringLiteral("ESTOQUE_ON_LINE")).toInt() == 1 ||
                             tavro::LeConfiguracao(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).toInt() == 2;
  if (!estoqueOnLine) return;
  auto q = abrir(sentenca(QStringLiteral("ParametrosProducao")), {{QStringLiteral("CODIGO_EMPRESA"), empresa_}});
  // Checked in order: the parameters row, then the shipping movement, then its reversal. Each one
  // is refused on its own.
  if (q->isEmpty()) {
    Operador::recusar(tr("Para expedir/estornar o Romaneio selecionado, é necessário cadastrar os parâmetros de produção para "
                         "empresa selecionada!"),
                      Operador::Tipo::Aviso);
  }
  if (q->fieldByName(QStringLiteral("EXPEDICAO")).isNull()) {
    Operador::recusar(tr("Para expedir/estornar o Romaneio selecionado, é necessário cadastrar o parâmetro \"Saída\" no cadastro "
                         "de parâmetros produção, aba \"Estoque\" grupo \"Expedição\"."),
                      Operador::Tipo::Aviso);
  }
  if (q->fieldByName(QStringLiteral("ESTORNO_EXPEDICAO")).isNull()) {
    Operador::recusar(tr("Para expedir/estornar o Romaneio selecionado, é necessário cadastrar o parâmetro \"Entrada/Estorno\" "
                         "no cadastro de parâmetros produção, aba \"Estoque\" grupo \"Expedição\"."),
                      Operador::Tipo::Aviso);
  }
  // Either adjustment type being missing counts. It is refused only when the company confirms
  // weight on hook racks (flag 1).
  const bool semAjuste = q->fieldByName(QStringLiteral("TP_MOV_EXPEDICAO_AJUSTE_SAIDA")).isNull() ||
                         q->fieldByName(QStringLiteral("TP_MOV_EXPEDICAO_AJUSTE_ENTDA")).isNull();
  auto p = abrir(sentencaLista(QStringLiteral("Q_Parametros")), {{QStringLiteral("CODIGO_EMPRESA"), empresa_}});
  if (semAjuste && inteiro(*p, "CONFIRMA_PESO_EXPEDICAO_TENDAL") == 1) {
    Operador::recusar(tr("Não Existe espécie de Movimentação Cadastrada nos Parâmetros da Produção aba Estoque/Tipos de "
                         "Movimento/Expedição para o controle de Quebra de Peso!"),
                      Operador::Tipo::Informacao);
  }
}

// Only the value 1 asks for the password; an absent or other setting does not.
bool AberturaEstacao::exigeSenha() { return tavro::LeConfiguracao(QStringLiteral("solicita_senha_expedicao")).toInt() == 1; }

void AberturaEstacao::recusarSemSenha() {
  Operador::recusar(tr("Para expedir/estornar o Romaneio selecionado, é necessário digitar a senha!"), Operador::Tipo::Informacao);
}

void AberturaEstacao::conferirDepoisDaSenha(const ConsultaClientesRomaneio::Apresentacao& sefaz) const {
  // The truck's weighing is checked before the customers' registry.
  conferirPesagemCaminhao();
  ConsultaClientesRomaneio::conferirAntesDeCarregar(romaneio_, sefaz);
}

// The truck's weighing is checked by the plate dialog of the manifest's closing; until
// it is installed, a manifest that needs it does not open.
void AberturaEstacao::conferirPesagemCaminhao() const {
  auto p = abrir(sentencaLista(QStringLiteral("Q_Parametros")), {{QStringLiteral("CODIGO_EMPRESA"), empresa_}});
  // Refused only when the company asks for the plate (flag 1) and some order of the manifest needs
  // the weighing check.
  if (inteiro(*p, "SOLICITA_PLACA_EXPEDICAO") == 1 && exigeConferenciaPesagem()) naoDisponivel(tr("Conferência da pesagem do caminhão"));
}

bool AberturaEstacao::exigeConferenciaPesagem() const {
  return !abrir(sentenca(QStringLiteral("ExigeConferenciaPesagem")), {{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio_}})->isEmpty();
}

void AberturaEstacao::naoDisponivel(const QString& funcao) {
  Operador::recusar(tr("A função \"%1\" ainda não está disponível nesta versão da expedição.").arg(funcao),
                    Operador::Tipo::Informacao);
}

void AberturaEstacao::iniciarLog() const {
  auto log = abrir(sentenca(QStringLiteral("Q_RomaneioLog")), {{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio_}});
  // The log row is inserted only when none exists, so later openings add nothing.
  if (!log->isEmpty()) return;
  db::Query inserir;
  inserir.setSql(sentenca(QStringLiteral("InserirRomaneioLog")));
  inserir.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsInteger(romaneio_);
  inserir.execSql();
}
