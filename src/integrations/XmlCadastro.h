#pragma once

#include <QString>
#include <QStringList>

// The tax authority's registry reply as the station reads it: an element's value is the
// text between the first opening tag and the first closing tag of that name (tags
// without attributes), names and addresses come HTML-entity encoded.
enum TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };

// What one registry query found, all as text.
struct TXMLCadastro {
  QString XML;               // the raw reply
  QString SituacaoRetorno;   // cStat
  QString MotivoRetorno;     // xMotivo, or why there is no answer
  QString SituacaoCadastro;  // cSit
  QString Nome;
  QString Fantasia;
  QString CNPJ;
  QString IE;
  QString Endereco;
  QString Numero;
  QString Bairro;
  QString Cidade;
  QString CEP;
  QString UF;
  QString RegimeApuracao;
  QString CNAE;
};

namespace xmlcadastro {

QString valor(const QString& xml, const QString& elemento);
bool temElemento(const QString& xml, const QString& elemento);
// Every infCad element of a reply, in order (their inner text).
QStringList registros(const QString& xml);
// &amp;, &lt;, &gt;, &quot;, &apos;, numeric references and the Latin-1 letters.
QString decodificarEntidades(const QString& texto);
// Fills the registration's fields from one infCad; the address part (street, number,
// district, city, CEP digits) only when asked.
void lerRegistro(const QString& infCad, TXMLCadastro& destino, bool comEndereco);
QString somenteDigitos(const QString& texto);
// "12345678" as "12345-678"; anything else as it is.
QString cepComHifen(const QString& cep);

}  // namespace xmlcadastro
