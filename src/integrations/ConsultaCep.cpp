/*
 * Looks up postal codes (CEP) through the service object servico_, which each call authenticates
 * with an MD5 key and an info string built from the "Ambiente" sentence. Consulta validates the
 * code, takes the first result into Dados and records its town and CEP with sincronizar. localizar
 * searches by address and writes nothing. Exceptions other than std::logic_error become Falhou
 * with falha set by mensagemDeFalha.
 */
#include "ConsultaCep.h"

#include "FalhaIntegracao.h"
#include "XmlCadastro.h"
#include "base/Configuracao.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Sentencas.h"
#include "db/Transacao.h"
#include "host/U_TAVRO.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <optional>

namespace {

std::unique_ptr<db::Query> sentenca(const QString& nome) {
  auto q = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
  q->setSql(db::linhasSentenca(QStringLiteral("ConsultaCep"), nome));
  return q;
}

std::unique_ptr<db::Query> ambiente() {
  auto q = sentenca(QStringLiteral("Ambiente"));
  q->open();
  return q;
}

}  // namespace

ConsultaCep::ConsultaCep(IKVXCep servico) : servico_(std::move(servico)) {}

// Concatenates, in this order: the initial text setting, the database name uppercased and cut to
// 100, the CNPJ digits cut to 100, the first character of cep/servico and the final text setting.
// The result is 32 uppercase hex characters; any change of order or cut changes the key.
QString ConsultaCep::chaveAcesso(const QString& banco, const QString& cnpj) {
  const QString servico = configuracao::valor(QStringLiteral("cep/servico")).toString().left(1);
  const QString texto = configuracao::valor(QStringLiteral("cep/texto_inicial")).toString() + banco.toUpper().left(100) +
                        xmlcadastro::somenteDigitos(cnpj).left(100) + servico +
                        configuracao::valor(QStringLiteral("cep/texto_final")).toString();
  return QString::fromLatin1(QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

// Each call opens the Ambiente sentence again.
QString ConsultaCep::pHashAut() {
  auto a = ambiente();
  return chaveAcesso(a->fieldByName(QStringLiteral("BANCO")).asString(), a->fieldByName(QStringLiteral("CGC")).asString());
}

QString ConsultaCep::pInfo() {
  auto a = ambiente();
  auto c = [&](const char* campo) { return a->fieldByName(QString::fromLatin1(campo)).asString(); };
  // One line with the labels SR, CL, DB, U and UC, each followed by its field.
  return QStringLiteral("SR:") + c("SERVIDOR") + QStringLiteral(" CL:") + c("CLIENTE") + QStringLiteral(" DB:") + c("BANCO") +
         QStringLiteral(" U:") + c("USUARIO_SO") + QStringLiteral(" UC:") + c("USUARIO");
}

int ConsultaCep::Consulta(const QString& pCEP) {
  Dados = {};
  falha.clear();
  static const QRegularExpression comHifen(QStringLiteral(R"(^\d{5}-\d{3}$)"));
  static const QRegularExpression oitoDigitos(QStringLiteral(R"(^\d{8}$)"));
  // "12345-678" becomes "12345678" and "12345678" passes unchanged. Anything else, such as
  // "1234-5678" or spaced text, returns NaoEncontrado without calling the service.
  const QString cep = comHifen.match(pCEP).hasMatch() ? QString(pCEP).remove(u'-') : pCEP;
  if (!oitoDigitos.match(cep).hasMatch()) return NaoEncontrado;
  try {
    const QList<CepStruct> achados = servico_.ConsultaCep(pHashAut(), cep, pInfo());
    if (achados.isEmpty()) return NaoEncontrado;
    // Only the first result is used.
    const CepStruct& c = achados.first();
    Dados.CodigoMunicipio = c.cod_munic;
    Dados.CEP = xmlcadastro::cepComHifen(c.cep);
    Dados.Endereco = c.endereco;
    Dados.UF = c.uf;
    Dados.Municipio = c.nome_munic;
    Dados.Bairro = c.bairro;
    // Runs inside the try, so a database error here also yields Falhou, with Dados already filled.
    sincronizar();
    return Encontrado;
  } catch (const std::logic_error&) {
    throw;
  } catch (const std::exception& e) {
    falha = mensagemDeFalha(e);
    return Falhou;
  }
}

QList<CepStruct> ConsultaCep::localizar(const QString& endereco, const QString& bairro, const QString& municipio, const QString& uf,
                                        int limite) {
  QList<CepStruct> achados = servico_.ConsultaEndereco(pHashAut(), endereco, bairro, municipio, uf, limite, pInfo());
  for (CepStruct& c : achados) c.cep = xmlcadastro::cepComHifen(c.cep);
  return achados;
}

// The town the service named, added once to the city table, and the CEP to the postal-code
// table, as one change.
void ConsultaCep::sincronizar() {
  db::Database& banco = *db::Database::porAlias(QStringLiteral("Data_Base"));
  std::optional<db::Transacao> transacao;
  // Joins a transaction the caller already opened; only its own transaction is confirmed here.
  if (!banco.inTransaction()) transacao.emplace(banco);
  auto cidade = sentenca(QStringLiteral("Cidade"));
  cidade->paramByName(QStringLiteral("uf")).setAsString(Dados.UF);
  cidade->paramByName(QStringLiteral("descricao")).setAsString(Dados.Municipio);
  cidade->open();
  if (!cidade->isEmpty()) {
    Dados.IDCidade = cidade->fieldByName(QStringLiteral("ID_CIDADE")).asFloat();
  } else {
    // A new town gets its id from the sequence before the insert.
    const qint64 id = tavro::ProximoValorSequencia(QStringLiteral("TAVRO_FIN.SQ_CIDADE"));
    auto insere = sentenca(QStringLiteral("InsereCidade"));
    insere->paramByName(QStringLiteral("id_cidade")).setAsInteger(id);
    insere->paramByName(QStringLiteral("descricao")).setAsString(Dados.Municipio);
    insere->paramByName(QStringLiteral("uf")).setAsString(Dados.UF);
    bool numerico = false;
    const qint64 ibge = Dados.CodigoMunicipio.toLongLong(&numerico);
    // The IBGE code is bound only when it parses as a number; otherwise that parameter is left
    // unset.
    if (numerico) insere->paramByName(QStringLiteral("codigo_municipio_ibge")).setAsInteger(ibge);
    insere->execSql();
    Dados.IDCidade = static_cast<double>(id);
  }
  auto cep = sentenca(QStringLiteral("Cep"));
  cep->paramByName(QStringLiteral("cep")).setAsString(Dados.CEP);
  cep->open();
  // An existing CEP is kept as stored even if the service now gives a different street or
  // district.
  if (cep->isEmpty()) {
    auto insere = sentenca(QStringLiteral("InsereCep"));
    insere->paramByName(QStringLiteral("cep")).setAsString(Dados.CEP);
    insere->paramByName(QStringLiteral("logradouro")).setAsString(Dados.Endereco);
    insere->paramByName(QStringLiteral("codigo_cidade")).setAsInteger(static_cast<qint64>(Dados.IDCidade));
    insere->paramByName(QStringLiteral("bairro")).setAsString(Dados.Bairro);
    insere->execSql();
  }
  if (transacao) transacao->confirmar();
}
