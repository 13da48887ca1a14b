/*
 * Writes SOAP 1.1 RPC/encoded calls and reads their replies into a No tree. envelope declares the
 * envelope, schema and encoding namespaces on the Envelope element. It writes the operation under
 * prefix NS1, with one xsi-typed child per parameter. retorno reads the first element through
 * lerElemento, requires an Envelope with a Body and turns a Fault into FalhaIntegracao. It then
 * indexes every id under the Body and returns the response element's first child, with each href
 * replaced by resolver.
 */
#include "EnvelopeSoap.h"

#include "FalhaIntegracao.h"

#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace soap {

namespace {

const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString kXsd = QStringLiteral("http://www.w3.org/2001/XMLSchema");
constexpr int kProfundidadeMaxima = 32;

// Reads one element whose StartElement was just read, recurses for its children and returns at its
// EndElement. Text accumulates across every Characters token, including whitespace between
// children. A depth beyond 32 is refused before going deeper.
No lerElemento(QXmlStreamReader& r, int profundidade) {
  if (profundidade > kProfundidadeMaxima) throw FalhaIntegracao(QStringLiteral("Resposta SOAP aninhada demais."));
  No no;
  no.nome = r.name().toString();
  no.atributos = r.attributes();
  while (!r.atEnd()) {
    switch (r.readNext()) {
      case QXmlStreamReader::StartElement: no.filhos.append(lerElemento(r, profundidade + 1)); break;
      case QXmlStreamReader::Characters: no.texto += r.text(); break;
      case QXmlStreamReader::EndElement: return no;
      case QXmlStreamReader::DTD: throw FalhaIntegracao(QStringLiteral("Resposta SOAP com declaração de tipo de documento recusada."));
      default: break;
    }
  }
  return no;
}

QString identificador(const No& n) { return n.atributos.value(QStringLiteral("id")).toString(); }

void indexar(const No& no, QHash<QString, const No*>& porId) {
  // Stores pointers into the tree being indexed. resolver only copies from them, so the returned
  // tree holds none.
  if (!identificador(no).isEmpty()) porId.insert(identificador(no), &no);
  for (const No& f : no.filhos) indexar(f, porId);
}

// Replaces every reference ("href=#id") by a copy of the element it names.
No resolver(const No& no, const QHash<QString, const No*>& porId, int profundidade = 0) {
  // Each step into a child or through a reference adds one level, so a reference loop stops at
  // level 33 instead of recursing forever.
  if (profundidade > kProfundidadeMaxima) throw FalhaIntegracao(QStringLiteral("Resposta SOAP com referências em ciclo."));
  const QString href = no.atributos.value(QStringLiteral("href")).toString();
  if (href.startsWith(u'#')) {
    const No* alvo = porId.value(href.mid(1));
    if (!alvo) throw FalhaIntegracao(QStringLiteral("Resposta SOAP com referência desconhecida: ") + href);
    No r = resolver(*alvo, porId, profundidade + 1);
    // The copy takes the referring element's name, so a parent still finds it under the name it
    // used.
    r.nome = no.nome;
    return r;
  }
  No r = no;
  for (No& f : r.filhos) f = resolver(f, porId, profundidade + 1);
  return r;
}

}  // namespace

const No* No::filho(const QString& nomeLocal) const {
  for (const No& f : filhos) {
    if (f.nome == nomeLocal) return &f;
  }
  return nullptr;
}

QByteArray envelope(const QString& espacoNomes, const QString& operacao, const QList<Parametro>& parametros) {
  QByteArray saida;
  QXmlStreamWriter w(&saida);
  w.writeStartDocument();
  // Declared before Envelope starts, so all four namespaces land on the Envelope element.
  w.writeNamespace(kEnvelope, QStringLiteral("SOAP-ENV"));
  w.writeNamespace(kXsd, QStringLiteral("xsd"));
  w.writeNamespace(kXsi, QStringLiteral("xsi"));
  w.writeNamespace(kCodificacao, QStringLiteral("SOAP-ENC"));
  w.writeStartElement(kEnvelope, QStringLiteral("Envelope"));
  w.writeStartElement(kEnvelope, QStringLiteral("Body"));
  w.writeAttribute(kEnvelope, QStringLiteral("encodingStyle"), kCodificacao);
  w.writeNamespace(espacoNomes, QStringLiteral("NS1"));
  w.writeStartElement(espacoNomes, operacao);
  for (const Parametro& p : parametros) {
    // Parameter elements are written without a namespace.
    w.writeStartElement(p.nome);
    w.writeAttribute(kXsi, QStringLiteral("type"), p.tipo);
    w.writeCharacters(p.valor);
    w.writeEndElement();
  }
  // Closes the elements still open: the operation, Body and Envelope.
  w.writeEndDocument();
  return saida;
}

No retorno(const QByteArray& resposta) {
  QXmlStreamReader r(resposta);
  No raiz;
  bool temRaiz = false;
  while (!r.atEnd()) {
    const QXmlStreamReader::TokenType t = r.readNext();
    if (t == QXmlStreamReader::DTD) throw FalhaIntegracao(QStringLiteral("Resposta SOAP com declaração de tipo de documento recusada."));
    if (t == QXmlStreamReader::StartElement) {
      raiz = lerElemento(r, 0);
      temRaiz = true;
      break;
    }
  }
  // The root is matched by local name only.
  if (r.hasError() || !temRaiz || raiz.nome != u"Envelope") {
    throw FalhaIntegracao(QStringLiteral("O serviço não respondeu um envelope SOAP") +
                          (r.hasError() ? QStringLiteral(": ") + r.errorString() : QString()) + u'.');
  }
  const No* corpo = raiz.filho(QStringLiteral("Body"));
  if (!corpo || corpo->filhos.isEmpty()) throw FalhaIntegracao(QStringLiteral("Resposta SOAP sem corpo."));
  const No& resposta1 = corpo->filhos.first();
  if (resposta1.nome == u"Fault") {
    const No* texto = resposta1.filho(QStringLiteral("faultstring"));
    throw FalhaIntegracao(QStringLiteral("O serviço recusou a consulta: ") + (texto ? texto->texto.trimmed() : QStringLiteral("falha sem descrição")));
  }
  // A response element with no children gives an empty No, which lerResposta reads as an empty
  // list.
  if (resposta1.filhos.isEmpty()) return {};
  QHash<QString, const No*> porId;
  // The whole Body is indexed, so references to elements beside the response element resolve too.
  indexar(*corpo, porId);
  return resolver(resposta1.filhos.first(), porId);
}

}  // namespace soap
