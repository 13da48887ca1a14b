// "expedicao cep": a postal code looked up at the postal-code service (the city and
// postal-code tables kept in step, as the registry window does), or addresses searched
// by street, district, town and state, in JSON.
#include "SessaoPlanta.h"
#include "Verbos.h"
#include "integrations/ConsultaCep.h"
#include "integrations/FalhaIntegracao.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Writes the object as compact JSON followed by Qt::endl, which also flushes, so each answer is
// one complete line a script can read as soon as it is written.
void escrever(QTextStream& saida, const QJsonObject& o) { saida << QJsonDocument(o).toJson(QJsonDocument::Compact) << Qt::endl; }

// Looks up the single positional postal code. "resultado" is always present. The address fields
// are added only when it is Encontrado, and the failure text only when it is Falhou. Any other
// result, such as not found, prints just {"resultado": N}.
int consultar(Chamada& c) {
  ConsultaCep consulta;
  const int resultado = consulta.Consulta(c.argumento(0));
  const TDadosCEP& d = consulta.Dados;
  QJsonObject o{{QStringLiteral("resultado"), resultado}};
  if (resultado == ConsultaCep::Encontrado) {
    o.insert(QStringLiteral("IDCidade"), d.IDCidade);
    o.insert(QStringLiteral("CodigoMunicipio"), d.CodigoMunicipio);
    o.insert(QStringLiteral("CEP"), d.CEP);
    o.insert(QStringLiteral("Endereco"), d.Endereco);
    o.insert(QStringLiteral("UF"), d.UF);
    o.insert(QStringLiteral("Municipio"), d.Municipio);
    o.insert(QStringLiteral("Bairro"), d.Bairro);
  } else if (resultado == ConsultaCep::Falhou) {
    o.insert(QStringLiteral("falha"), consulta.falha);
  }
  escrever(c.saida, o);
  // Only a service failure gives exit 1. A code that was not found still counts as answered and
  // gives 0.
  return resultado == ConsultaCep::Falhou ? 1 : 0;
}

int localizar(Chamada& c) {
  // The option is read as an integer in the range 1..9999, and 30 is used when it is absent.
  const int limite = static_cast<int>(c.inteiro(QStringLiteral("limite"), 1, 9999, 30));
  ConsultaCep consulta;
  QList<CepStruct> achados;
  try {
    // All four search terms are upper-cased before the query. A term that was not given is passed
    // on as empty text.
    achados = consulta.localizar(c.texto(QStringLiteral("endereco")).toUpper(), c.texto(QStringLiteral("bairro")).toUpper(),
                                 c.texto(QStringLiteral("municipio")).toUpper(), c.texto(QStringLiteral("uf")).toUpper(), limite);
  } catch (const FalhaIntegracao& e) {
    // An integration failure is turned into a verb failure, so the command reports its message
    // instead of letting the integration exception escape.
    throw FalhaVerbo(e.mensagem());
  }
  QJsonArray lista;
  for (const CepStruct& e : achados) {
    lista.append(QJsonObject{{QStringLiteral("cep"), e.cep},
                             {QStringLiteral("endereco"), e.endereco},
                             {QStringLiteral("bairro"), e.bairro},
                             {QStringLiteral("municipio"), e.nome_munic},
                             {QStringLiteral("uf"), e.uf},
                             {QStringLiteral("cod_munic"), e.cod_munic}});
  }
  // The output is {"enderecos": [...]}. The array is empty when nothing matched.
  escrever(c.saida, {{QStringLiteral("enderecos"), lista}});
  return 0;
}

int executar(Chamada& c) {
  // Giving any one of the four search options makes this call a search rather than a postal-code
  // lookup.
  const bool pesquisa = c.tem(QStringLiteral("endereco")) || c.tem(QStringLiteral("bairro")) || c.tem(QStringLiteral("municipio")) ||
                        c.tem(QStringLiteral("uf"));
  // The call needs exactly one of a postal code or a search. A search with a postal code (true ==
  // true) is refused, and so is neither (false == false).
  if (pesquisa == !c.argumentos().isEmpty()) throw UsoInvalido(QStringLiteral("informe um CEP ou uma pesquisa (--endereco, --bairro, --municipio, --uf)"));
  if (!pesquisa && c.tem(QStringLiteral("limite"))) throw UsoInvalido(QStringLiteral("--limite só vale numa pesquisa"));
  // The plant session is built from the call before either path runs. It stays alive until the
  // chosen path returns.
  SessaoPlanta planta(c);
  return pesquisa ? localizar(c) : consultar(c);
}

// The verb is described by its name, summary, options, optional postal-code argument, handler and
// help text. The help text states the exit codes that consultar and the usage checks produce.
Verbo verboCep() {
  auto opcao = [](const char* nome, const char* valor, const QString& descricao, const QString& padrao = {}) {
    return QCommandLineOption(QString::fromLatin1(nome), descricao, QString::fromLatin1(valor), padrao);
  };
  return {QStringLiteral("cep"),
          QStringLiteral("Consulta um CEP no serviço de CEP, ou pesquisa endereços."),
          {opcao("banco", "ARQUIVO", QStringLiteral("o banco da planta (suas tabelas de cidades e CEPs são atualizadas)")),
           opcao("empresa", "N", QStringLiteral("a empresa"), QStringLiteral("1")),
           opcao("endereco", "TEXTO", QStringLiteral("pesquisa: o logradouro")),
           opcao("bairro", "TEXTO", QStringLiteral("pesquisa: o bairro")),
           opcao("municipio", "TEXTO", QStringLiteral("pesquisa: o município")),
           opcao("uf", "UF", QStringLiteral("pesquisa: o estado")),
           opcao("limite", "N", QStringLiteral("pesquisa: o máximo de resultados"), QStringLiteral("30"))},
          {{QStringLiteral("cep"), QStringLiteral("o CEP (00000-000 ou oito dígitos)"), Argumento::Opcional}},
          executar,
          QStringLiteral("Um CEP: {resultado (0 encontrado, -1 não encontrado, 9 falha), e os campos do endereço ou a falha}. "
                         "Uma pesquisa: {enderecos: [{cep, endereco, bairro, municipio, uf, cod_munic}]}. O endereço do serviço é "
                         "a configuração cep/endereco.\nSaída: 0 respondido; 1 o serviço falhou; 2 entrada inválida.")};
}

// Registers the verb when the program starts, through a namespace-scope constant.
const RegistroVerbo registro(verboCep);

}  // namespace
