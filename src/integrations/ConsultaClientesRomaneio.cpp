/*
 * Runs the registry check for a manifest's orders and turns its outcome into the decision to open
 * the loading station. conferirAntesDeCarregar makes a fresh instance, asks precisaConsultar,
 * hands it to the Apresentacao's executar and then calls liberarAbertura. executaConsultaSefaz
 * reads the orders and sends each to consultarPedido, which records the effects through gravar and
 * emits a table row. The outcome builds up in bloqueado, qtdeNaoConsultado and sMsg, which
 * liberarAbertura reads. Every statement is a named SQL text of the ConsultaClientesRomaneio
 * group, run on the Data_Base alias.
 */
#include "ConsultaClientesRomaneio.h"

#include "base/Abort.h"
#include "base/Operador.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Sentencas.h"
#include "db/Transacao.h"
#include "host/U_TAVRO.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <stdexcept>

namespace {

using Cor = ConsultaClientesRomaneio::Cor;

// Each call builds a new query on the Data_Base alias with the named statement's SQL, and the
// caller owns it.
std::unique_ptr<db::Query> sentenca(const QString& nome) {
  auto q = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
  q->setSql(db::linhasSentenca(QStringLiteral("ConsultaClientesRomaneio"), nome));
  return q;
}

db::Database& base() { return *db::Database::porAlias(QStringLiteral("Data_Base")); }

// What a registry result means for the order: the occurrence's history, the order's
// situation, the table's cell and its colour.
struct Efeito {
  QString historico;
  QString situacao;
  QString celula;
  Cor cor;
};

// Active, no webservice for the state and no registration all leave the order H and green.
// Inactive gives B and red. Any other value gives N, a black not-checked cell and the connection
// history text. Each cell is 17 characters, a bar, 12 characters and a bar, which fills kTitulo's
// last two columns.
Efeito efeito(int resultado) {
  const QString automatica = QStringLiteral("Consulta Automática Sefaz");
  switch (resultado) {
    case ConsultaCadastroSefaz::Ativo: return {automatica, QStringLiteral("H"), QStringLiteral(" HABILITADO      |     NÃO    |"), Cor::Verde};
    case ConsultaCadastroSefaz::Inativo: return {automatica, QStringLiteral("B"), QStringLiteral(" BLOQUEADO       |     SIM    |"), Cor::Vermelho};
    case ConsultaCadastroSefaz::SemWebservice:
      return {automatica, QStringLiteral("H"), QStringLiteral("UF sem Webservice|     NÃO    |"), Cor::Verde};
    case ConsultaCadastroSefaz::SemCadastro: return {automatica, QStringLiteral("H"), QStringLiteral(" ISENTO          |     NÃO    |"), Cor::Verde};
    default:
      return {QStringLiteral("Não foi possível efetuar a consulta na Sefaz no momento da Expedição por problemas com conexão na "
                             "Internet."),
              QStringLiteral("N"), QStringLiteral(" NAO CONSULTADO  |     NÃO    |"), Cor::Preto};
  }
}

// tipoConsulta 2 writes through SituacaoRemessa; any other value writes through SituacaoExpedicao.
void situacaoDoPedido(qint64 pedido, int tipoConsulta, const QString& situacao) {
  auto q = sentenca(tipoConsulta == 2 ? QStringLiteral("SituacaoRemessa") : QStringLiteral("SituacaoExpedicao"));
  q->paramByName(QStringLiteral("SITUACAO")).setAsString(situacao);
  q->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsInteger(pedido);
  q->execSql();
}

}  // namespace

ConsultaClientesRomaneio::ConsultaClientesRomaneio(QObject* parent) : QObject(parent) {}

bool ConsultaClientesRomaneio::precisaConsultar(qint64 romaneio) {
  // The manifest is kept for the coming run even when the answer is false. When QTDE is above zero
  // the previous outcome is left for executaConsultaSefaz to clear; otherwise it is cleared here,
  // so liberarAbertura lets the station open.
  romaneioConsulta = romaneio;
  auto q = sentenca(QStringLiteral("QtdeConsulta"));
  q->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsInteger(romaneio);
  q->open();
  if (q->fieldByName(QStringLiteral("QTDE")).asInteger() > 0) return true;
  bloqueado = false;
  qtdeNaoConsultado = 0;
  sMsg.clear();
  return false;
}

void ConsultaClientesRomaneio::executaConsultaSefaz() {
  // A second call during a run, which processEvents below can trigger, returns at once and leaves
  // the outcome alone.
  if (executando_) return;
  // Checked before the flag is set, because each registry answer is awaited with events running
  // and gravar opens one transaction per order.
  if (base().inTransaction()) throw std::logic_error("a consulta à Sefaz não espera a resposta dentro de uma transação");
  executando_ = true;
  // The flag is cleared on every way out, including the empty return and exceptions.
  const auto fim = qScopeGuard([this] { executando_ = false; });
  bloqueado = false;
  qtdeNaoConsultado = 0;
  sMsg.clear();
  // Cleared so that an unreachable-gateway mark from an earlier run does not carry into this one.
  consulta_.gatewayInacessivel = false;

  auto pedidos = sentenca(QStringLiteral("PedidosConsulta"));
  pedidos->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsInteger(romaneioConsulta);
  pedidos->open();
  if (pedidos->isEmpty()) {
    Q_EMIT titulo(QStringLiteral("NÃO EXISTEM PEDIDOS PARA CONSULTAR"));
    return;
  }
  Q_EMIT titulo(QStringLiteral("Consultando o Romaneio... ") + QString::number(romaneioConsulta));
  Q_EMIT linha(kSeparador, Cor::Preto);
  Q_EMIT linha(kTitulo, Cor::Preto);
  Q_EMIT linha(kSeparador, Cor::Preto);
  const int total = pedidos->recordCount();
  int feitos = 0;
  for (pedidos->first(); !pedidos->eof(); pedidos->next()) {
    auto campo = [&](const char* c) { return pedidos->fieldByName(QString::fromLatin1(c)); };
    Pedido p;
    p.sequencial = campo("SEQUENCIAL_PEDIDO").asInteger();
    p.empresa = static_cast<int>(campo("CODIGO_EMPRESA").asInteger());
    p.cliente = campo("CODIGO_CLIENTE").asInteger();
    p.cnpj = campo("CGC").asString();
    p.uf = campo("UF").asString();
    p.fantasia = campo("NOME_FANTASIA").asString().left(22).leftJustified(22);
    p.tipoPessoa = campo("TIPO_PESSOA").asString();
    p.tipoConsulta = static_cast<int>(campo("TIPO_CONSULTA").asInteger());
    Q_EMIT progresso(++feitos, total);
    // The order and customer codes are right-aligned in 8 characters, then comes the trade name
    // cut or padded to 22. Order 123 of customer 45 named ACME gives "|     123|      45-ACME"
    // plus 18 spaces and "|". That is 42 characters, the width of kTitulo's first two columns.
    const QString prefixo = u'|' + QString::number(p.sequencial).rightJustified(8) + u'|' + QString::number(p.cliente).rightJustified(8) +
                            u'-' + p.fantasia + u'|';
    consultarPedido(p, prefixo);
    // Lets the window paint the rows and progress already emitted, while user input is held back
    // during the run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  Q_EMIT linha(kSeparador, Cor::Preto);
}

void ConsultaClientesRomaneio::consultarPedido(const Pedido& p, const QString& prefixo) {
  try {
    // A customer whose last block is B is not asked again. The row is red, the customer joins
    // sMsg, and nothing is written for the order.
    if (ultimoBloqueio(p.cliente) == u"B") {
      Q_EMIT linha(prefixo + QStringLiteral(" NAO CONSULTADO  |     SIM    |"), Cor::Vermelho);
      bloqueado = true;
      sMsg += QString::number(p.cliente) + u'\n';
      return;
    }
    // Anyone but a legal entity (J) is marked H without asking the registry.
    if (p.tipoPessoa != u"J") {
      situacaoDoPedido(p.sequencial, p.tipoConsulta, QStringLiteral("H"));
      Q_EMIT linha(prefixo + QStringLiteral(" HABILITADO      |     NÃO    |"), Cor::Verde);
      return;
    }
    const int resultado = consulta_.ConsultaCNPJ(p.empresa, p.cnpj, p.uf);
    const Efeito e = efeito(resultado);
    // The write comes before the tally, so if it throws, the catch below counts the order as not
    // checked instead of blocked or checked.
    gravar(p, resultado, e.situacao);
    if (resultado == ConsultaCadastroSefaz::Inativo) {
      bloqueado = true;
      sMsg += QString::number(p.cliente) + u'\n';
    } else if (e.situacao == u"N") {
      ++qtdeNaoConsultado;
    }
    Q_EMIT linha(prefixo + e.celula, e.cor);
  } catch (const std::logic_error&) {
    // Logic errors propagate and end the whole run. Any other failure is absorbed for this order
    // alone, and the loop moves on.
    throw;
  } catch (const std::exception&) {
    // Nothing of this order was written: it counts as not checked.
    ++qtdeNaoConsultado;
    Q_EMIT linha(QStringLiteral("***ERRO NA CONSULTA A SEFAZ***"), Cor::Vermelho);
  }
}

// The occurrence of the query, the block of an inactive customer and the order's
// situation are one change.
void ConsultaClientesRomaneio::gravar(const Pedido& p, int resultado, const QString& situacao) {
  const TXMLCadastro& x = consulta_.XMLCadastro;
  // The registry's XML is stored with the occurrence only when it is non-empty.
  const bool temResposta = !x.XML.isEmpty();
  db::Transacao transacao(base());
  auto ocorrencia = sentenca(QStringLiteral("GravaOcorrencia"));
  ocorrencia->paramByName(QStringLiteral("CODIGO_CLIENTE")).setAsInteger(p.cliente);
  ocorrencia->paramByName(QStringLiteral("HISTORICO")).setAsString(efeito(resultado).historico);
  if (temResposta) {
    // The name is the CNPJ's digits left-padded with zeros to 14, then the server's day as
    // ddMMyyyy, then .xml. For example, digits 1234567 become 00000001234567 followed by the day.
    ocorrencia->paramByName(QStringLiteral("NOME_ARQUIVO")).setAsString(xmlcadastro::somenteDigitos(p.cnpj).rightJustified(14, u'0') +
                     tavro::DataHoraServidor().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".xml"));
    ocorrencia->paramByName(QStringLiteral("ARQUIVO")).setValue(x.XML.toUtf8());
  }
  ocorrencia->execSql();
  // The block, the occurrence and the situation all run inside the same transaction, which is
  // confirmed only after all three statements.
  if (resultado == ConsultaCadastroSefaz::Inativo) bloquear(p.cliente);
  situacaoDoPedido(p.sequencial, p.tipoConsulta, situacao);
  transacao.confirmar();
}

QString ConsultaClientesRomaneio::ultimoBloqueio(qint64 cliente) {
  auto q = sentenca(QStringLiteral("UltimoBloqueio"));
  q->paramByName(QStringLiteral("CODIGO_CLIENTE")).setAsInteger(cliente);
  q->open();
  // A customer with no row reads as N. Only a TIPO of B makes consultarPedido skip the customer.
  return q->isEmpty() ? QStringLiteral("N") : q->fieldByName(QStringLiteral("TIPO")).asString();
}

void ConsultaClientesRomaneio::bloquear(qint64 cliente) {
  auto q = sentenca(QStringLiteral("GravaBloqueio"));
  q->paramByName(QStringLiteral("CODIGO_CLIENTE")).setAsInteger(cliente);
  q->execSql();
}

bool ConsultaClientesRomaneio::validarPedidosSemConsulta(const std::function<bool()>& login) {
  auto q = sentenca(QStringLiteral("PermissaoLiberar"));
  q->open();
  // No row, or LIBERA other than 1, warns and refuses without calling login. An empty login
  // function also refuses.
  if (q->isEmpty() || q->fieldByName(QStringLiteral("LIBERA")).asInteger() != 1) {
    Operador::atual().informar({QStringLiteral("Usuário sem permissão para Liberar Romaneio"), Operador::Tipo::Aviso});
    return false;
  }
  return login && login();
}

void ConsultaClientesRomaneio::liberarAbertura(const std::function<bool()>& login) {
  if (bloqueado) {
    Operador::recusar(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Romaneio (") + QString::number(romaneioConsulta) +
                          QStringLiteral(") possui Cliente(s) Bloqueado(s). \r") + sMsg,
                      Operador::Tipo::Erro);
  }
  // With no order left unchecked there is nothing to release.
  if (qtdeNaoConsultado <= 0) return;
  if (!Operador::confirmar(QStringLiteral("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para "
                                          "Expedição?"))) {
    // Declining the question or failing the release both throw Abort.
    throw Abort();
  }
  if (!validarPedidosSemConsulta(login)) throw Abort();
}

ConsultaClientesRomaneio::Apresentacao ConsultaClientesRomaneio::semJanela(std::function<bool()> login) {
  // executar only runs the check; the login is moved into the result for liberarAbertura to use
  // later.
  return {[](ConsultaClientesRomaneio& c) { c.executaConsultaSefaz(); }, std::move(login)};
}

void ConsultaClientesRomaneio::conferirAntesDeCarregar(qint64 romaneio, const Apresentacao& apresentacao) {
  // A fresh instance per call, so nothing from an earlier manifest's outcome is reused.
  ConsultaClientesRomaneio verificacao;
  if (!verificacao.precisaConsultar(romaneio)) return;
  apresentacao.executar(verificacao);
  verificacao.liberarAbertura(apresentacao.login);
}
