#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QXmlStreamAttributes>

// SOAP 1.1 in the RPC/encoded style the plant's SOAP services speak: the call written as
// an envelope whose body holds one element per operation with its typed parameters, and
// the reply read back into a small tree where multi-referenced values ("href") are
// already resolved. A Fault is a failure; a reply with a document type is refused.
namespace soap {

inline const QString kEnvelope = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
inline const QString kCodificacao = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");

struct Parametro {
  QString nome;
  QString tipo;  // "xsd:string", "xsd:int"
  QString valor;
};

QByteArray envelope(const QString& espacoNomes, const QString& operacao, const QList<Parametro>& parametros);

// An element of the reply: its local name, attributes, text and children.
struct No {
  QString nome;
  QXmlStreamAttributes atributos;
  QString texto;
  QList<No> filhos;
  const No* filho(const QString& nomeLocal) const;
};

// The return value of the operation's answer (the first child of the response element),
// every "href" replaced by the element it points to. Throws FalhaIntegracao on a Fault,
// a document type or anything that is not a SOAP reply.
No retorno(const QByteArray& resposta);

}  // namespace soap
