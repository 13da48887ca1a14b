// "expedicao db demo": the demo plant in a new database file.
#include "PlantaNova.h"
#include "Progresso.h"
#include "Verbos.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/embutido/ConexaoEmbutida.h"
#include "erp/Contas.h"
#include "erp/Demo.h"
#include "host/U_TAVRO.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace {

// The codes of the labels still to load, by manifest; returns how many.
qint64 gravarEtiquetas(db::Database& banco, const QString& arquivo) {
  // Truncates any existing file and writes a "# romaneio N" header line, then that manifest's
  // codes one per line. For example, manifests with 3 and 5 codes give 10 lines and return 8.
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
    throw FalhaVerbo(QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, f.errorString()));
  }
  QTextStream out(&f);
  qint64 total = 0;
  for (const erp::EtiquetasDoRomaneio& r : erp::etiquetasParaCarregar(banco)) {
    out << "# romaneio " << r.romaneio << '\n';
    for (const QString& c : r.codigos) out << c << '\n';
    total += r.codigos.size();
  }
  return total;
}

// Starts from the OpcoesDemo defaults, and each option changes a field only when it was given.
erp::OpcoesDemo lerOpcoes(const Chamada& c) {
  erp::OpcoesDemo opcoes;
  // The station finds its parameters under the name the module gives this workstation.
  opcoes.estacao = tavro::NomeEstacao();
  // The default printer port is a file named etiquetas-expedicao.prn, in the directory of the
  // database being created.
  opcoes.portaImpressora = QFileInfo(c.argumento(0)).absoluteDir().filePath(QStringLiteral("etiquetas-expedicao.prn"));
  const qint64 maximo = std::numeric_limits<qint64>::max();
  if (c.tem(QStringLiteral("caixas"))) opcoes.caixas = c.inteiro(QStringLiteral("caixas"), 0, maximo);
  // The manifest count is capped at 10000000 so the static_cast to int cannot overflow.
  if (c.tem(QStringLiteral("romaneios"))) opcoes.romaneios = static_cast<int>(c.inteiro(QStringLiteral("romaneios"), 0, 10000000));
  if (c.tem(QStringLiteral("expedidas"))) opcoes.expedidas = c.inteiro(QStringLiteral("expedidas"), 0, maximo);
  // The seed is read as a non-negative qint64 and then cast to quint64, so any accepted value
  // converts unchanged.
  if (c.tem(QStringLiteral("seed"))) opcoes.semente = static_cast<quint64>(c.inteiro(QStringLiteral("seed"), 0, maximo));
  if (c.tem(QStringLiteral("estacao"))) {
    // The station name is trimmed and upper-cased. A name that is blank after trimming is refused.
    opcoes.estacao = c.texto(QStringLiteral("estacao")).trimmed().toUpper();
    if (opcoes.estacao.isEmpty()) throw UsoInvalido(QStringLiteral("--estacao sem nome"));
  }
  if (c.tem(QStringLiteral("impressora"))) opcoes.portaImpressora = c.texto(QStringLiteral("impressora"));
  if (c.tem(QStringLiteral("data"))) {
    // The date must match dd/MM/yyyy exactly, and a day that does not exist, such as the 31st of
    // February, gives an invalid date and is refused.
    opcoes.hoje = QDate::fromString(c.texto(QStringLiteral("data")), QStringLiteral("dd/MM/yyyy"));
    if (!opcoes.hoje.isValid()) throw UsoInvalido(QStringLiteral("--data deve ser dd/mm/aaaa: ") + c.texto(QStringLiteral("data")));
  }
  return opcoes;
}

int demo(Chamada& c) {
  // The options are parsed and checked before the new plant is set up, so bad arguments fail
  // first.
  erp::OpcoesDemo opcoes = lerOpcoes(c);
  const QString arquivo = c.argumento(0);
  const QString etiquetas = c.texto(QStringLiteral("etiquetas"));
  PlantaNova planta(arquivo);
  Progresso progresso(c.erros, QStringLiteral("db demo"));
  // Both callbacks capture progresso by reference. They are only valid while criarDemo runs inside
  // this function.
  opcoes.progresso = [&](const QString& etapa) { progresso.etapa(etapa); };
  opcoes.avanco = [&](qint64 feitos, qint64 total) { progresso.avanco(feitos, total); };
  QElapsedTimer relogio;
  relogio.start();
  const erp::ResultadoDemo r = erp::criarDemo(planta.banco(), opcoes);
  qint64 codigos = 0;
  // The label codes are read from the freshly built data before publicar, only when --etiquetas
  // named a file.
  if (!etiquetas.isEmpty()) {
    progresso.etapa(QStringLiteral("etiquetas"));
    codigos = gravarEtiquetas(planta.banco(), etiquetas);
  }
  // Publishing comes after every write. An exception thrown earlier leaves the plant unpublished.
  planta.publicar();
  progresso.terminar();
  const double segundos = relogio.elapsed() / 1000.0;
  QTextStream& saida = c.saida;
  saida << "planta de demonstração criada: " << arquivo << '\n'
        << "  " << r.caixas << " caixas (" << r.expedidas << " expedidas), " << r.romaneios << " romaneios, "
        << QString::number(segundos, 'f', 1) << " s\n"
        << "  estação " << opcoes.estacao << ", impressora " << opcoes.portaImpressora << '\n'
        << "Senhas (mostradas só desta vez; o banco guarda apenas o resumo de cada uma):\n";
  // Each user name is padded to 12 columns so the passwords line up.
  for (const erp::ContaCriada& conta : r.contas) saida << "  " << conta.usuario.leftJustified(12) << conta.senha << "  (" << conta.funcao << ")\n";
  saida << "  papel " << erp::kPapelAplicacao << ": " << r.senhaPapel << '\n'
        << "  webhook (usuário expedicao): " << r.senhaWebhook << '\n'
        << "  gateway de documentos (usuário edoc): " << r.senhaGateway << '\n';
  if (!etiquetas.isEmpty()) saida << "etiquetas: " << codigos << " códigos em " << etiquetas << '\n';
  return 0;
}

Verbo verboDbDemo() {
  auto opcao = [](const char* nome, const char* valor, const QString& descricao) {
    return QCommandLineOption(QString::fromLatin1(nome), descricao, QString::fromLatin1(valor));
  };
  return {QStringLiteral("db demo"),
          QStringLiteral("Cria uma planta de demonstração e mostra, uma só vez, as senhas que criou."),
          {opcao("caixas", "N", QStringLiteral("caixas em estoque")),
           opcao("romaneios", "M", QStringLiteral("romaneios")),
           opcao("expedidas", "E", QStringLiteral("caixas já expedidas no histórico")),
           opcao("seed", "S", QStringLiteral("semente dos dados (a mesma semente, a mesma planta)")),
           opcao("etiquetas", "ARQUIVO", QStringLiteral("grava os códigos das etiquetas a carregar, por romaneio")),
           opcao("estacao", "NOME", QStringLiteral("o nome da estação (padrão: o desta máquina)")),
           opcao("impressora", "PORTA", QStringLiteral("a porta da impressora de etiquetas da estação")),
           opcao("data", "dd/mm/aaaa", QStringLiteral("o dia de hoje da planta"))},
          {{QStringLiteral("arquivo"), QStringLiteral("o banco a criar; não pode existir")}},
          demo};
}

const RegistroVerbo registro(verboDbDemo);

}  // namespace
