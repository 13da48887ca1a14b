/*
 * Reads registry replies by plain text search, not by an XML parser. valor takes the text between
 * an element's first opening tag and the next closing tag, and registros splits a reply into its
 * infCad bodies. lerRegistro fills a TXMLCadastro from one body, decoding HTML entities in names
 * and addresses.
 */
#include "XmlCadastro.h"

#include <QHash>

namespace xmlcadastro {

// A missing opening or closing tag gives an empty string, as an empty element does; a tag with
// attributes or a self-closing "<X/>" is not found. Example: valor("<a><UF>SP</UF></a>", "UF")
// gives "SP".
QString valor(const QString& xml, const QString& elemento) {
  const QString abre = u'<' + elemento + u'>';
  const qsizetype inicio = xml.indexOf(abre);
  if (inicio < 0) return {};
  const qsizetype de = inicio + abre.size();
  const qsizetype fim = xml.indexOf(QStringLiteral("</") + elemento + u'>', de);
  return fim < 0 ? QString() : xml.mid(de, fim - de);
}

bool temElemento(const QString& xml, const QString& elemento) { return xml.contains(u'<' + elemento + u'>'); }

QStringList registros(const QString& xml) {
  QStringList lista;
  const QString abre = QStringLiteral("<infCad>"), fecha = QStringLiteral("</infCad>");
  // After a body is taken, the search resumes past its closing tag; an opening tag left unclosed
  // ends the list there, and the bodies already found are kept.
  for (qsizetype de = xml.indexOf(abre); de >= 0; de = xml.indexOf(abre, de)) {
    const qsizetype fim = xml.indexOf(fecha, de + abre.size());
    if (fim < 0) break;
    lista << xml.mid(de + abre.size(), fim - de - abre.size());
    de = fim + fecha.size();
  }
  return lista;
}

QString decodificarEntidades(const QString& texto) {
  static const QHash<QString, char16_t> nomeadas = {
      {QStringLiteral("amp"), u'&'},     {QStringLiteral("lt"), u'<'},      {QStringLiteral("gt"), u'>'},
      {QStringLiteral("quot"), u'"'},    {QStringLiteral("apos"), u'\''},   {QStringLiteral("nbsp"), 0xA0},
      {QStringLiteral("ordf"), u'ª'},    {QStringLiteral("ordm"), u'º'},    {QStringLiteral("deg"), u'°'},
      {QStringLiteral("Aacute"), u'Á'},  {QStringLiteral("aacute"), u'á'},  {QStringLiteral("Agrave"), u'À'},
      {QStringLiteral("agrave"), u'à'},  {QStringLiteral("Acirc"), u'Â'},   {QStringLiteral("acirc"), u'â'},
      {QStringLiteral("Atilde"), u'Ã'},  {QStringLiteral("atilde"), u'ã'},  {QStringLiteral("Ccedil"), u'Ç'},
      {QStringLiteral("ccedil"), u'ç'},  {QStringLiteral("Eacute"), u'É'},  {QStringLiteral("eacute"), u'é'},
      {QStringLiteral("Ecirc"), u'Ê'},   {QStringLiteral("ecirc"), u'ê'},   {QStringLiteral("Iacute"), u'Í'},
      {QStringLiteral("iacute"), u'í'},  {QStringLiteral("Oacute"), u'Ó'},  {QStringLiteral("oacute"), u'ó'},
      {QStringLiteral("Ocirc"), u'Ô'},   {QStringLiteral("ocirc"), u'ô'},   {QStringLiteral("Otilde"), u'Õ'},
      {QStringLiteral("otilde"), u'õ'},  {QStringLiteral("Uacute"), u'Ú'},  {QStringLiteral("uacute"), u'ú'},
      {QStringLiteral("Uuml"), u'Ü'},    {QStringLiteral("uuml"), u'ü'},
  };
  QString saida;
  saida.reserve(texto.size());
  for (qsizetype k = 0; k < texto.size(); ++k) {
    // Only an "&" whose ";" lies within 10 characters starts an entity; otherwise the character is
    // copied.
    const qsizetype fim = texto[k] == u'&' ? texto.indexOf(u';', k) : -1;
    if (fim < 0 || fim - k > 10) {
      saida += texto[k];
      continue;
    }
    const QString nome = texto.mid(k + 1, fim - k - 1);
    bool ok = false;
    char32_t codigo = 0;
    if (nome.startsWith(QStringLiteral("#x")) || nome.startsWith(QStringLiteral("#X"))) {
      codigo = nome.mid(2).toUInt(&ok, 16);
    } else if (nome.startsWith(u'#')) {
      codigo = nome.mid(1).toUInt(&ok, 10);
    } else if (nomeadas.contains(nome)) {
      codigo = nomeadas.value(nome);
      ok = true;
    }
    // An unknown name, an unparsable or zero number, or a code above 0x10FFFF leaves the "&" in
    // the output, and the characters after it are then copied one by one.
    if (!ok || codigo == 0 || codigo > 0x10FFFF) {
      saida += texto[k];
      continue;
    }
    saida += QString::fromUcs4(&codigo, 1);
    // Skips to the ";", so "a &amp; b" gives "a & b" and "&lt;b&gt;" gives "<b>".
    k = fim;
  }
  return saida;
}

QString somenteDigitos(const QString& texto) {
  QString d;
  for (const QChar c : texto) {
    if (c >= u'0' && c <= u'9') d += c;
  }
  return d;
}

QString cepComHifen(const QString& cep) {
  // Eight digits get the hyphen; "1234567", "12345-678" or "1234567a" come back unchanged.
  return cep.size() == 8 && somenteDigitos(cep) == cep ? cep.left(5) + u'-' + cep.mid(5) : cep;
}

void lerRegistro(const QString& infCad, TXMLCadastro& d, bool comEndereco) {
  // Only the text fields go through entity decoding; codes such as cSit, CNPJ, IE and CEP are
  // taken raw.
  auto texto = [&](const char* e) { return decodificarEntidades(valor(infCad, QString::fromLatin1(e))); };
  d.SituacaoCadastro = valor(infCad, QStringLiteral("cSit"));
  d.Nome = texto("xNome");
  d.Fantasia = texto("xFant");
  d.CNPJ = valor(infCad, QStringLiteral("CNPJ"));
  d.IE = valor(infCad, QStringLiteral("IE"));
  d.UF = valor(infCad, QStringLiteral("UF"));
  d.RegimeApuracao = valor(infCad, QStringLiteral("xRegApur"));
  d.CNAE = valor(infCad, QStringLiteral("CNAE"));
  // Without the address part, the street, number, district, city and CEP already in the
  // destination are left untouched.
  if (!comEndereco) return;
  d.Endereco = texto("xLgr");
  const QString complemento = texto("xCpl");
  // A complement is joined onto the street, so "Rua A" and "Sala 2" give "Rua A, Sala 2".
  if (!complemento.isEmpty()) d.Endereco += QStringLiteral(", ") + complemento;
  d.Numero = valor(infCad, QStringLiteral("nro"));
  d.Bairro = texto("xBairro");
  d.Cidade = texto("xMun");
  // The CEP keeps digits only, so "12345-678" is stored as "12345678".
  d.CEP = somenteDigitos(valor(infCad, QStringLiteral("CEP")));
}

}  // namespace xmlcadastro
