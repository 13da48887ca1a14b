/*
 * Asks the tax authority's registry about a CNPJ through the company's document gateway and turns
 * the XML reply into XMLCadastro. ConsultaCNPJ pads the CNPJ to 14 digits and calls
 * consultaManagerEDoc. That routine reads the gateway parameters, answers from the database cache
 * when a stored reply has cStat, and otherwise sends one HTTP GET, caching small replies and
 * detecting exception texts. ConsultaCNPJ then reads cStat: 111 is a single registration, 112 is
 * several, and anything else means no registration. SQL comes from the named sentences
 * "ConsultaCadastroSefaz". gatewayInacessivel persists across calls on the same object.
 */
#include "ConsultaCadastroSefaz.h"

#include "ClienteHttp.h"
#include "db/Query.h"
#include "db/Sentencas.h"

#include <QRegularExpression>

namespace {

using namespace xmlcadastro;

// Longer replies, such as a 112 listing many registrations, are still used but never stored.
constexpr qsizetype kCacheMaximo = 4000;

std::unique_ptr<db::Query> consulta(const QString& nome) {
  auto q = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
  q->setSql(db::linhasSentenca(QStringLiteral("ConsultaCadastroSefaz"), nome));
  return q;
}

// Digits only, left-padded with zeros: "123" gives "00000000000123". More than 14 digits are kept
// whole.
QString cnpj14(const QString& cnpj) { return somenteDigitos(cnpj).rightJustified(14, u'0'); }

// Expects 14 digits: "12345678000195" gives "12.345.678/0001-95".
QString cnpjFormatado(const QString& d) {
  return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
}

// The gateway's exception text without its markers, as the operator reads it.
QString motivoDaExcecao(QString resposta) {
  // The longer marker goes first: removing "EXCEPTION" case-insensitively would otherwise leave
  // "EspdManNFe". E.g. "EXCEPTION|CNPJ inválido;" gives "CNPJ inválido".
  for (const QString& marca : {QStringLiteral("EspdManNFeException"), QStringLiteral("EXCEPTION"), QStringLiteral("|"), QStringLiteral(";")}) {
    resposta.remove(marca, Qt::CaseInsensitive);
  }
  return resposta.trimmed();
}

// Percent-encodes everything outside the unreserved characters, so a group or state value cannot
// break the query string.
QString codificado(const QString& valor) { return QString::fromLatin1(QUrl::toPercentEncoding(valor)); }

}  // namespace

ConsultaCadastroSefaz::ConsultaCadastroSefaz(QObject* parent) : QObject(parent) {}

// Every call clears XMLCadastro first, so nothing from a previous CNPJ survives.
int ConsultaCadastroSefaz::ConsultaCNPJ(int /*CodigoEmpresa: the connected company's gateway is used*/, const QString& CNPJ,
                                        const QString& UF) {
  XMLCadastro = {};
  TipoDocumento = tdCNPJ;
  Documento = CNPJ;
  Q_EMIT progresso(QStringLiteral("Incializando variáveis de ambiente"));
  // On any result other than Ativo, XMLCadastro already holds the failure text written by
  // consultaManagerEDoc and no XML is parsed.
  const int chegou = consultaManagerEDoc(cnpj14(CNPJ), UF, XMLCadastro);
  if (chegou != Ativo) return chegou;

  const QString& xml = XMLCadastro.XML;
  const QString cStat = valor(xml, QStringLiteral("cStat"));
  const QStringList cadastros = registros(xml);
  // A working copy; XMLCadastro is replaced only when a branch decides.
  TXMLCadastro lido = XMLCadastro;
  lido.SituacaoRetorno = cStat;
  lido.MotivoRetorno = decodificarEntidades(valor(xml, QStringLiteral("xMotivo")));
  auto completar = [&](const QString& infCad, bool comEndereco) {
    lerRegistro(infCad, lido, comEndereco);
    // The town is looked up by municipality code only when the registry left it empty or "-" and
    // gave cMun.
    if (comEndereco && (lido.Cidade.isEmpty() || lido.Cidade == u"-") && temElemento(infCad, QStringLiteral("cMun"))) {
      lido.Cidade = cidadeDoMunicipio(valor(infCad, QStringLiteral("cMun")), lido.UF);
    }
    lido.CEP = cepComHifen(lido.CEP);
  };
  // The first registration is read with its address before the status is known, so the progress
  // line and the 111 case can use it.
  if (!cadastros.isEmpty()) completar(cadastros.first(), true);
  Q_EMIT progresso(QStringLiteral("Retorno: ") + cStat + QStringLiteral(" - ") + lido.MotivoRetorno);

  if (cStat == u"111") {
    XMLCadastro = lido;
    // SituacaoCadastro "1" is active; any other value is Inativo.
    return lido.SituacaoCadastro == u"1" ? Ativo : Inativo;
  }
  if (cStat == u"112") {
    if (cadastros.isEmpty()) {
      XMLCadastro.SituacaoRetorno = cStat;
      XMLCadastro.MotivoRetorno = QStringLiteral("A Sefaz informou vários cadastros sem listar nenhum.");
      return SemResposta;
    }
    // Several registrations: the first active one, or the one of the customer's own
    // state registration, decides.
    const QString ieCliente = somenteDigitos(inscricaoDoCliente(cnpj14(CNPJ)));
    int resultado = Inativo;
    // Stops at the first active registration or the first whose state registration digits equal
    // the customer's. With none, lido holds the last one read and the result is Inativo. E.g.
    // three entries, the second active: Ativo with the second's data. Address is read only when
    // the entry has ender.
    for (const QString& infCad : cadastros) {
      completar(infCad, temElemento(infCad, QStringLiteral("ender")));
      const bool ativo = lido.SituacaoCadastro == u"1";
      if (ativo || (!ieCliente.isEmpty() && somenteDigitos(lido.IE) == ieCliente)) {
        resultado = ativo ? Ativo : Inativo;
        break;
      }
    }
    XMLCadastro = lido;
    return resultado;
  }
  // Any other status keeps what was read and gives -1; a reply without cStat gives 9.
  XMLCadastro = lido;
  if (cStat.isEmpty()) {
    XMLCadastro.MotivoRetorno = QStringLiteral("Resposta da Sefaz sem situação (cStat).");
    return SemResposta;
  }
  return SemCadastro;
}

// Fills the reply into `lido` and returns Ativo (0) when there is one to read, or the
// query's result when there is none.
int ConsultaCadastroSefaz::consultaManagerEDoc(const QString& cnpj, const QString& uf, TXMLCadastro& lido) {
  auto parametros = consulta(QStringLiteral("ParametrosGateway"));
  parametros->open();
  // No gateway row gives -1 (SemCadastro), not 9.
  if (parametros->isEmpty()) {
    lido.MotivoRetorno = QStringLiteral("Parametros NFE não configurado para a empresa");
    return SemCadastro;
  }
  auto campo = [&](const char* c) { return parametros->fieldByName(QString::fromLatin1(c)).asString(); };
  QString base = campo("EDOC_HOST").trimmed();
  if (!base.startsWith(QStringLiteral("http"))) base.prepend(QStringLiteral("http://"));
  base += u':' + campo("EDOC_PORTA").trimmed();
  const QString empresa = cnpj14(campo("CGC"));
  const QString grupo = campo("EDOC_GRUPO");

  // The cache is checked before gatewayInacessivel, so while the gateway is marked unreachable,
  // cached CNPJs are still answered.
  auto cache = consulta(QStringLiteral("CacheLer"));
  cache->paramByName(QStringLiteral("pCNPJ")).setAsString(cnpj);
  cache->paramByName(QStringLiteral("pUF")).setAsString(uf);
  cache->open();
  const QString guardada = cache->isEmpty() ? QString() : cache->fieldByName(QStringLiteral("XML")).asString();
  if (temElemento(guardada, QStringLiteral("cStat"))) {
    lido.XML = guardada;
    return Ativo;
  }
  Q_EMIT progresso(QStringLiteral("Manager eDoc Consultando Sefaz"));
  if (gatewayInacessivel) {
    lido.MotivoRetorno = QStringLiteral("O gateway de documentos eletrônicos não respondeu nesta verificação; consulta não enviada.");
    return SemResposta;
  }

  PedidoHttp pedido;
  pedido.url = QUrl(base + QStringLiteral("/ManagerAPIWeb/nfe/conscad?grupo=") + codificado(grupo) + QStringLiteral("&cnpj=") + empresa +
                    QStringLiteral("&CNPJConsCad=") + cnpj + QStringLiteral("&UF=") + codificado(uf),
                    QUrl::StrictMode);
  pedido.cabecalhos = {{"encode", "true"}, {"cnpj", empresa.toLatin1()}, {"grupo", grupo.toUtf8()}};
  pedido.usuario = campo("EDOC_USUARIO");
  pedido.senha = campo("EDOC_SENHA");
  pedido.prazoMs = clientehttp::prazoGateway();
  const RespostaHttp r = clientehttp::executar(pedido);
  QString falha = r.mensagem;
  // A non-2xx status becomes a failure, e.g. 404 gives "respondeu HTTP 404". Its Falha stays
  // Nenhuma, so it does not mark the gateway unreachable.
  if (r.falha == RespostaHttp::Falha::Nenhuma && (r.status < 200 || r.status > 299)) {
    falha = QStringLiteral("O gateway %1 respondeu HTTP %2.").arg(clientehttp::enderecoVisivel(pedido.url)).arg(r.status);
  }
  if (!falha.isEmpty()) {
    // Only connection-level failures latch the flag; an address error, an oversized answer or a
    // bad status do not. Once true it stays true.
    gatewayInacessivel = gatewayInacessivel || r.falha == RespostaHttp::Falha::Recusada || r.falha == RespostaHttp::Falha::TempoEsgotado ||
                         r.falha == RespostaHttp::Falha::Rede || r.falha == RespostaHttp::Falha::Tls;
    lido.MotivoRetorno = falha;
    Q_EMIT progresso(QStringLiteral("Conexão com eDoc falhou"));
    return SemResposta;
  }
  const QString resposta = QString::fromUtf8(r.corpo);
  lido.XML = resposta;
  if (resposta.size() <= kCacheMaximo && temElemento(resposta, QStringLiteral("cStat"))) {
    auto gravar = consulta(QStringLiteral("CacheGravar"));
    gravar->paramByName(QStringLiteral("pCNPJ")).setAsString(cnpj);
    gravar->paramByName(QStringLiteral("pUF")).setAsString(uf);
    gravar->paramByName(QStringLiteral("pXML")).setAsString(resposta);
    gravar->execSql();
  }
  // Case-sensitive test; the XML is already in lido.XML when the result is 9.
  if (resposta.contains(QStringLiteral("EXCEPTION")) || resposta.contains(QStringLiteral("EspdManNFeException"))) {
    lido.MotivoRetorno = motivoDaExcecao(resposta);
    return SemResposta;
  }
  return Ativo;
}

QString ConsultaCadastroSefaz::cidadeDoMunicipio(const QString& cMun, const QString& uf) {
  auto q = consulta(QStringLiteral("CidadeDoMunicipio"));
  q->paramByName(QStringLiteral("cMun")).setAsString(cMun);
  q->paramByName(QStringLiteral("uf")).setAsString(uf);
  q->open();
  return q->isEmpty() ? QString() : q->fieldByName(QStringLiteral("DESCRICAO")).asString();
}

QString ConsultaCadastroSefaz::inscricaoDoCliente(const QString& cnpj) {
  auto q = consulta(QStringLiteral("InscricaoCliente"));
  q->paramByName(QStringLiteral("cnpj_digitos")).setAsString(cnpj);
  // Both the digit and formatted forms are bound so the sentence can match either way the CNPJ is
  // stored.
  q->paramByName(QStringLiteral("cnpj_formatado")).setAsString(cnpjFormatado(cnpj));
  q->open();
  return q->isEmpty() ? QString() : q->fieldByName(QStringLiteral("INSCRICAO_ESTADUAL")).asString();
}
