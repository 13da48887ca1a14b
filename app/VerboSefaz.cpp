// "expedicao sefaz": one registry query of a CNPJ and state through the company's
// gateway, or the check of a manifest's customers as opening the loading station runs it
// (its records written), in JSON.
#include "SessaoPlanta.h"
#include "Verbos.h"
#include "integrations/ConsultaClientesRomaneio.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <limits>

namespace {

// Writes one compact JSON object per line; Qt::endl flushes, so each line can be read as soon as
// it is written.
void escrever(QTextStream& saida, const QJsonObject& o) { saida << QJsonDocument(o).toJson(QJsonDocument::Compact) << Qt::endl; }

// Copies the registry reply's fields to JSON keys, with the query's result code first.
QJsonObject cadastro(int resultado, const TXMLCadastro& x) {
  return {{QStringLiteral("resultado"), resultado},
          {QStringLiteral("situacaoRetorno"), x.SituacaoRetorno},
          {QStringLiteral("motivoRetorno"), x.MotivoRetorno},
          {QStringLiteral("situacaoCadastro"), x.SituacaoCadastro},
          {QStringLiteral("nome"), x.Nome},
          {QStringLiteral("fantasia"), x.Fantasia},
          {QStringLiteral("cnpj"), x.CNPJ},
          {QStringLiteral("ie"), x.IE},
          {QStringLiteral("endereco"), x.Endereco},
          {QStringLiteral("numero"), x.Numero},
          {QStringLiteral("bairro"), x.Bairro},
          {QStringLiteral("cidade"), x.Cidade},
          {QStringLiteral("cep"), x.CEP},
          {QStringLiteral("uf"), x.UF},
          {QStringLiteral("regimeApuracao"), x.RegimeApuracao},
          {QStringLiteral("cnae"), x.CNAE}};
}

// The state is trimmed and upper-cased and must be two characters, so " sp" becomes "SP". The CNPJ
// is passed exactly as typed. The company here may be 0 to 9999. Exit is 0 only for an active or
// inactive registration, 1 for any other result.
int consultarCnpj(Chamada& c) {
  const QString uf = c.texto(QStringLiteral("uf")).trimmed().toUpper();
  if (uf.size() != 2) throw UsoInvalido(QStringLiteral("--cnpj pede --uf com a sigla do estado"));
  ConsultaCadastroSefaz consulta;
  const int resultado = consulta.ConsultaCNPJ(static_cast<int>(c.inteiro(QStringLiteral("empresa"), 0, 9999, 1)), c.texto(QStringLiteral("cnpj")), uf);
  escrever(c.saida, cadastro(resultado, consulta.XMLCadastro));
  return resultado == ConsultaCadastroSefaz::Ativo || resultado == ConsultaCadastroSefaz::Inativo ? 0 : 1;
}

// Preto, and any value the switch does not name, both end at "preto".
QString nomeDaCor(ConsultaClientesRomaneio::Cor cor) {
  switch (cor) {
    case ConsultaClientesRomaneio::Cor::Verde: return QStringLiteral("verde");
    case ConsultaClientesRomaneio::Cor::Vermelho: return QStringLiteral("vermelho");
    case ConsultaClientesRomaneio::Cor::Preto: break;
  }
  return QStringLiteral("preto");
}

// The connections are made before executaConsultaSefaz, so each title and table row it emits is
// printed as it comes. When precisaConsultar is false nothing is queried, but the summary is still
// written. The exit code is 0 either way.
int conferirRomaneio(Chamada& c) {
  const qint64 romaneio = c.inteiro(QStringLiteral("romaneio"), 1, std::numeric_limits<qint64>::max());
  ConsultaClientesRomaneio verificacao;
  if (verificacao.precisaConsultar(romaneio)) {
    QObject::connect(&verificacao, &ConsultaClientesRomaneio::titulo, &verificacao,
                     [&](const QString& t) { escrever(c.saida, {{QStringLiteral("titulo"), t}}); });
    QObject::connect(&verificacao, &ConsultaClientesRomaneio::linha, &verificacao, [&](const QString& t, ConsultaClientesRomaneio::Cor cor) {
      escrever(c.saida, {{QStringLiteral("linha"), t}, {QStringLiteral("cor"), nomeDaCor(cor)}});
    });
    verificacao.executaConsultaSefaz();
  }
  QJsonArray bloqueados;
  // Each non-empty line of sMsg, once trimmed, becomes one entry of clientesBloqueados.
  for (const QString& cliente : verificacao.sMsg.split(u'\n', Qt::SkipEmptyParts)) bloqueados.append(cliente.trimmed());
  escrever(c.saida, {{QStringLiteral("romaneio"), romaneio},
                     {QStringLiteral("bloqueado"), verificacao.bloqueado},
                     {QStringLiteral("qtdeNaoConsultado"), verificacao.qtdeNaoConsultado},
                     {QStringLiteral("clientesBloqueados"), bloqueados}});
  return 0;
}

// Exactly one of --romaneio and --cnpj must be given, and --uf is refused with --romaneio. Both
// checks run before the session opens, and the session stays open for the whole query.
int executar(Chamada& c) {
  const bool porRomaneio = c.tem(QStringLiteral("romaneio"));
  if (porRomaneio == c.tem(QStringLiteral("cnpj"))) throw UsoInvalido(QStringLiteral("informe --romaneio ou --cnpj (um dos dois)"));
  if (porRomaneio && c.tem(QStringLiteral("uf"))) throw UsoInvalido(QStringLiteral("--uf só vale com --cnpj"));
  SessaoPlanta planta(c);
  return porRomaneio ? conferirRomaneio(c) : consultarCnpj(c);
}

Verbo verboSefaz() {
  auto opcao = [](const char* nome, const char* valor, const QString& descricao, const QString& padrao = {}) {
    return QCommandLineOption(QString::fromLatin1(nome), descricao, QString::fromLatin1(valor), padrao);
  };
  return {QStringLiteral("sefaz"),
          QStringLiteral("Consulta o cadastro da Sefaz: um CNPJ, ou os clientes de um romaneio como na abertura da estação."),
          {opcao("banco", "ARQUIVO", QStringLiteral("o banco da planta")),
           opcao("empresa", "N", QStringLiteral("a empresa cujo gateway consulta"), QStringLiteral("1")),
           opcao("romaneio", "N", QStringLiteral("confere os clientes dos pedidos deste romaneio (grava as ocorrências e situações)")),
           opcao("cnpj", "CNPJ", QStringLiteral("consulta este CNPJ")),
           opcao("uf", "UF", QStringLiteral("com --cnpj: o estado"))},
          {},
          executar,
          QStringLiteral("--cnpj: um JSON {resultado (0 ativo, 1 inativo, -1 sem cadastro, 9 sem resposta), situacaoRetorno, "
                         "motivoRetorno, situacaoCadastro, nome, ..., cep}. --romaneio: um JSON por linha da tabela ({linha, "
                         "cor}) e por fim {romaneio, bloqueado, qtdeNaoConsultado, clientesBloqueados}.\nSaída: 0 consultado; 1 "
                         "sem resposta utilizável; 2 entrada inválida.")};
}

// Registration runs during this file's static initialization.
const RegistroVerbo registro(verboSefaz);

}  // namespace
