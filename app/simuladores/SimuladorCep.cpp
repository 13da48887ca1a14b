/*
 * Plays the postal-code SOAP service. responder checks the method, path, SOAPAction and the
 * operation read from the envelope, then answers a SOAP Fault or searches the fixed tabela and
 * writes a SOAP-encoded array of CepStruct, either inline or as href multi-references. The
 * responder set by setResposta and the key from exigirChave are read on every request, so they can
 * change between calls. Both kinds of answer start from iniciar and are closed by
 * writeEndDocument, which ends every element still open.
 */
#include "SimuladorCep.h"

#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString kEnv = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kEnc = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString kXsd = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString kServico = QStringLiteral("urn:U_KVX-IKVXCep");
const QString kTipos = QStringLiteral("urn:ActionWebService");

// The called operation and its parameters by local name, each parameter's text pieces joined.
struct Chamada {
  QString operacao;
  QHash<QString, QString> parametros;
};

// Goes by depth: 1 Envelope, 2 Body, 3 the operation, 4 its parameters; namespaces, attributes and
// anything deeper are ignored. For ConsultaCep with a cep element holding 78005000, it gives
// operacao "ConsultaCep" and parametros {"cep": "78005000"}.
Chamada lerChamada(const QByteArray& corpo) {
  QXmlStreamReader r(corpo);
  Chamada c;
  int nivel = 0;
  QString atual;
  while (!r.atEnd()) {
    switch (r.readNext()) {
      case QXmlStreamReader::StartElement:
        ++nivel;
        if (nivel == 3) c.operacao = r.name().toString();
        if (nivel == 4) atual = r.name().toString();
        break;
      case QXmlStreamReader::Characters:
        if (nivel == 4) c.parametros[atual] += r.text();
        break;
      case QXmlStreamReader::EndElement: --nivel; break;
      default: break;
    }
  }
  return c;
}

// The namespace declarations land on the Envelope, and Body is left open for the caller to fill.
void iniciar(QXmlStreamWriter& w) {
  w.writeStartDocument();
  w.writeNamespace(kEnv, QStringLiteral("SOAP-ENV"));
  w.writeNamespace(kXsd, QStringLiteral("xsd"));
  w.writeNamespace(kXsi, QStringLiteral("xsi"));
  w.writeNamespace(kEnc, QStringLiteral("SOAP-ENC"));
  w.writeNamespace(kTipos, QStringLiteral("NS2"));
  w.writeStartElement(kEnv, QStringLiteral("Envelope"));
  w.writeStartElement(kEnv, QStringLiteral("Body"));
}

// The six fields in a fixed order, each typed xsd:string.
void campos(QXmlStreamWriter& w, const SimuladorCep::Endereco& e) {
  const QList<QPair<QString, QString>> lista = {{QStringLiteral("cod_munic"), e.cod_munic}, {QStringLiteral("cep"), e.cep},
                                                {QStringLiteral("endereco"), e.endereco},   {QStringLiteral("uf"), e.uf},
                                                {QStringLiteral("nome_munic"), e.nome_munic}, {QStringLiteral("bairro"), e.bairro}};
  for (const auto& [nome, valor] : lista) {
    w.writeStartElement(nome);
    w.writeAttribute(kXsi, QStringLiteral("type"), QStringLiteral("xsd:string"));
    w.writeCharacters(valor);
    w.writeEndElement();
  }
}

// The Fault goes inside Body; writeEndDocument then closes Fault, Body and Envelope.
QByteArray falha(const QString& texto) {
  QByteArray saida;
  QXmlStreamWriter w(&saida);
  iniciar(w);
  w.writeStartElement(kEnv, QStringLiteral("Fault"));
  w.writeTextElement(QStringLiteral("faultcode"), QStringLiteral("SOAP-ENV:Server"));
  w.writeTextElement(QStringLiteral("faultstring"), texto);
  w.writeEndDocument();
  return saida;
}

QByteArray resposta(const QString& operacao, const QList<SimuladorCep::Endereco>& enderecos, bool referencias) {
  QByteArray saida;
  QXmlStreamWriter w(&saida);
  iniciar(w);
  w.writeAttribute(kEnv, QStringLiteral("encodingStyle"), kEnc);
  w.writeNamespace(kServico, QStringLiteral("NS1"));
  w.writeStartElement(kServico, operacao + QStringLiteral("Response"));
  // The array type carries the count: two addresses give "NS2:CepStruct[2]", none gives "[0]" with
  // no items.
  const QString tipoLista = QStringLiteral("NS2:CepStruct[%1]").arg(enderecos.size());
  w.writeStartElement(QStringLiteral("return"));
  // In href mode, "return" holds only a reference to #1 and is closed with the response element;
  // the Array with id 1 and then each CepStruct follow as siblings in Body. With two addresses the
  // items point to #2 and #3, and the structs carry ids 2 and 3.
  if (referencias) {
    w.writeAttribute(QStringLiteral("href"), QStringLiteral("#1"));
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement(kEnc, QStringLiteral("Array"));
    w.writeAttribute(QStringLiteral("id"), QStringLiteral("1"));
    w.writeAttribute(kEnc, QStringLiteral("arrayType"), tipoLista);
    for (qsizetype k = 0; k < enderecos.size(); ++k) {
      w.writeEmptyElement(QStringLiteral("item"));
      w.writeAttribute(QStringLiteral("href"), QStringLiteral("#%1").arg(k + 2));
    }
    w.writeEndElement();
    for (qsizetype k = 0; k < enderecos.size(); ++k) {
      w.writeStartElement(kTipos, QStringLiteral("CepStruct"));
      w.writeAttribute(QStringLiteral("id"), QString::number(k + 2));
      w.writeAttribute(kXsi, QStringLiteral("type"), QStringLiteral("NS2:CepStruct"));
      campos(w, enderecos[k]);
      w.writeEndElement();
    }
  } else {
    // Inline mode: "return" itself is the array and each item holds its fields.
    w.writeAttribute(kXsi, QStringLiteral("type"), QStringLiteral("SOAP-ENC:Array"));
    w.writeAttribute(kEnc, QStringLiteral("arrayType"), tipoLista);
    for (const SimuladorCep::Endereco& e : enderecos) {
      w.writeStartElement(QStringLiteral("item"));
      w.writeAttribute(kXsi, QStringLiteral("type"), QStringLiteral("NS2:CepStruct"));
      campos(w, e);
      w.writeEndElement();
    }
  }
  w.writeEndDocument();
  return saida;
}

// A blank search term matches anything; otherwise the trimmed term is a case-insensitive
// substring, so "flores" matches "RUA DAS FLORES".
bool contem(const QString& campo, const QString& procurado) {
  return procurado.trimmed().isEmpty() || campo.contains(procurado.trimmed(), Qt::CaseInsensitive);
}

}  // namespace

// responder tests only "href", "vazio", "falha" and "lento", so any other name acts as "normal".
QStringList SimuladorCep::respostas() {
  return {QStringLiteral("normal"), QStringLiteral("href"), QStringLiteral("vazio"), QStringLiteral("falha"), QStringLiteral("lento")};
}

// The search walks this order, so the limit keeps the earliest rows.
QList<SimuladorCep::Endereco> SimuladorCep::tabela() {
  return {{QStringLiteral("5103403"), QStringLiteral("78005000"), QStringLiteral("AVENIDA GETÚLIO VARGAS"), QStringLiteral("MT"),
           QStringLiteral("CUIABÁ"), QStringLiteral("CENTRO NORTE")},
          {QStringLiteral("5103403"), QStringLiteral("78068360"), QStringLiteral("RUA DAS FLORES"), QStringLiteral("MT"),
           QStringLiteral("CUIABÁ"), QStringLiteral("BOA ESPERANÇA")},
          {QStringLiteral("5108402"), QStringLiteral("78110000"), QStringLiteral("AVENIDA DA FEB"), QStringLiteral("MT"),
           QStringLiteral("VÁRZEA GRANDE"), QStringLiteral("PONTE NOVA")},
          {QStringLiteral("5208707"), QStringLiteral("74003010"), QStringLiteral("AVENIDA GOIÁS"), QStringLiteral("GO"),
           QStringLiteral("GOIÂNIA"), QStringLiteral("SETOR CENTRAL")},
          {QStringLiteral("3550308"), QStringLiteral("01001000"), QStringLiteral("PRAÇA DA SÉ"), QStringLiteral("SP"),
           QStringLiteral("SÃO PAULO"), QStringLiteral("SÉ")}};
}

SimuladorCep::SimuladorCep(QObject* parent) : QObject(parent) {
  // Routes every request into responder; servidor_ is a member, so the handler never outlives this
  // object.
  servidor_.tratar = [this](const RequisicaoRecebida& r, RespostaSimulada& resposta) { return responder(r, resposta); };
}

int SimuladorCep::responder(const RequisicaoRecebida& r, RespostaSimulada& resposta) {
  const QByteArray xml = "text/xml; charset=utf-8";
  const Chamada c = lerChamada(r.corpo);
  // The header must hold the quoted action, for example "urn:U_KVX-IKVXCep#ConsultaCep" with its
  // quotes.
  const QByteArray acao = '"' + (kServico + u'#' + c.operacao).toUtf8() + '"';
  if (r.metodo != "POST" || r.alvo != "/WS/ConsultaCepWS.dll/soap/IKVXCep" || r.cabecalhos.value("soapaction") != acao ||
      (c.operacao != u"ConsultaCep" && c.operacao != u"ConsultaEndereco")) {
    resposta.enviar(500, xml, falha(QStringLiteral("Chamada desconhecida")));
    return 500;
  }
  // Checked before the key, so "falha" answers a Fault even to a call with a wrong key.
  if (resposta_ == u"falha") return resposta.enviar(500, xml, falha(QStringLiteral("Serviço de CEP indisponível"))), 500;
  // The key is compared with the pHashAut parameter only once a non-empty one is required.
  if (!chave_.isEmpty() && c.parametros.value(QStringLiteral("pHashAut")) != chave_) {
    resposta.enviar(500, xml, falha(QStringLiteral("Chave de acesso inválida")));
    return 500;
  }
  QList<Endereco> achados;
  if (resposta_ != u"vazio") {
    const auto& p = c.parametros;
    // ConsultaCep returns at most one address; ConsultaEndereco at most "limit", and a missing,
    // non-numeric, zero or negative limit finds nothing.
    int limite = c.operacao == u"ConsultaEndereco" ? p.value(QStringLiteral("limit")).toInt() : 1;
    for (const Endereco& e : tabela()) {
      // ConsultaCep needs the exact cep, so "78068360" finds only RUA DAS FLORES; an address
      // search needs all four terms to match.
      const bool casa = c.operacao == u"ConsultaCep"
                            ? e.cep == p.value(QStringLiteral("cep"))
                            : contem(e.endereco, p.value(QStringLiteral("endereco"))) && contem(e.bairro, p.value(QStringLiteral("bairro"))) &&
                                  contem(e.nome_munic, p.value(QStringLiteral("nome_munic"))) && contem(e.uf, p.value(QStringLiteral("uf")));
      // With uf "MT", other terms blank and limit 2, the first two Cuiabá rows are returned and
      // Várzea Grande is left out.
      if (casa && achados.size() < limite) achados.append(e);
    }
  }
  // The global-scope name picks the XML writer, not the parameter; "lento" holds back the whole
  // answer by atrasoMs, 60 s unless changed.
  resposta.enviar(200, xml, ::resposta(c.operacao, achados, resposta_ == u"href"), {}, resposta_ == u"lento" ? atrasoMs : 0);
  return 200;
}
