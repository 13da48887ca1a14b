// "expedicao relatorio": the loading sheet of manifests, written as PDF.
#include "SessaoPlanta.h"
#include "Verbos.h"
#include "db/Query.h"
#include "forms/U_Preview.h"
#include "shipping/DadosRelatorioExpedicao.h"
#include "shipping/RelatorioExpedicao.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The company of the first manifest listed, when none is given.
qint64 empresaDoRomaneio(const QString& romaneios) {
  // Only the first number of the list is looked up (the text before the first comma), so "101,102"
  // queries 101. No matching row gives company 1. The query uses the "Data_Base" connection, so it
  // must run after the session is open.
  db::Query q(QStringLiteral("Data_Base"));
  q.setSql(QStringLiteral("SELECT CODIGO_EMPRESA FROM TAVRO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R"));
  q.paramByName(QStringLiteral("R")).setAsInteger(romaneios.section(u',', 0, 0).toLongLong());
  q.open();
  return q.isEmpty() ? 1 : q.field(0).asInteger();
}

int executar(Chamada& c) {
  // Spaces are removed before validation, so "101, 102" is checked and used as "101,102".
  const QString romaneios = c.texto(QStringLiteral("romaneios")).remove(u' ');
  if (!DadosRelatorioExpedicao::clausulaValida(romaneios)) {
    throw UsoInvalido(QStringLiteral("--romaneios: números de romaneio separados por vírgula, por exemplo 101,102"));
  }
  const QString pdf = c.texto(QStringLiteral("pdf"));
  if (pdf.isEmpty()) throw UsoInvalido(QStringLiteral("informe o arquivo --pdf"));
  DadosRelatorioExpedicao::Opcoes o;
  o.clausulaIn = romaneios;
  // When the option is absent, split() of an empty text yields a list holding one empty string,
  // not an empty list; the same holds for grupos on the next line.
  o.familias = c.texto(QStringLiteral("familias")).split(u',');
  o.grupos = c.texto(QStringLiteral("grupos")).split(u',');
  o.criterios = c.tem(QStringLiteral("criterios"));
  o.linhasObservacao = c.tem(QStringLiteral("linhas-observacao"));
  // Fonts and a page need the window system's drawing part, not a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const auto aplicacao = c.abrirJanelas();
  // The session is opened before the company lookup on the next line, which queries the plant's
  // database.
  SessaoPlanta sessao(c.texto(QStringLiteral("banco")), c.texto(QStringLiteral("usuario")), 1);
  // An explicit --empresa must be 1 to 9999; otherwise the company comes from the first manifest.
  o.empresa = c.tem(QStringLiteral("empresa")) ? c.inteiro(QStringLiteral("empresa"), 1, 9999) : empresaDoRomaneio(romaneios);

  DadosRelatorioExpedicao dados;
  dados.carregar(o);
  // An empty result fails before the report is built, so no PDF is written.
  if (dados.romaneios().isEmpty()) throw FalhaVerbo(QStringLiteral("nenhum romaneio a imprimir (romaneio inexistente ou sem agente de vendas)"));
  RelatorioExpedicao relatorio(dados);
  if (!TF_Preview::salvarPdf(relatorio, pdf)) throw FalhaVerbo(QStringLiteral("não foi possível gravar ") + pdf);
  // The absolute path is printed, so a relative --pdf still tells the caller exactly where the
  // file landed.
  c.saida << QFileInfo(pdf).absoluteFilePath() << '\n';
  return 0;
}

// This local helper has no default-value parameter, so none of these options carries a default.
Verbo verboRelatorio() {
  auto opcao = [](const char* nome, const char* valor, const QString& descricao) {
    return QCommandLineOption(QString::fromLatin1(nome), descricao, QString::fromLatin1(valor));
  };
  return {QStringLiteral("relatorio"),
          QStringLiteral("Relatório de expedição (folha de carregamento) dos romaneios, em PDF."),
          {opcao("banco", "ARQUIVO", QStringLiteral("o banco da planta")),
           opcao("romaneios", "N,N", QStringLiteral("os romaneios, separados por vírgula")),
           opcao("familias", "F,F", QStringLiteral("só os itens destas famílias de produto")),
           opcao("grupos", "G,G", QStringLiteral("com --familias: só os itens destes grupos")),
           QCommandLineOption(QStringLiteral("criterios"), QStringLiteral("imprime os critérios de expedição dos itens")),
           QCommandLineOption(QStringLiteral("linhas-observacao"), QStringLiteral("imprime linhas para observação por pedido")),
           opcao("empresa", "N", QStringLiteral("a empresa do cabeçalho (padrão: a do primeiro romaneio)")),
           opcao("usuario", "NOME", QStringLiteral("o usuário da sessão (padrão: o das configurações da estação)")),
           opcao("pdf", "ARQUIVO", QStringLiteral("o PDF a gravar"))},
          {},
          executar,
          QStringLiteral("Nada a imprimir é uma falha (saída 1) e nenhum arquivo é gravado."),
          true};
}

// Registration runs during this file's static initialization.
const RegistroVerbo registro(verboRelatorio);

}  // namespace
