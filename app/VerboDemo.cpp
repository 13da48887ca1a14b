#include "VerboDemo.h"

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

const char* const kUso =
    "uso: expedicao db demo <arquivo> [--caixas N] [--romaneios M] [--expedidas E] [--seed S]\n"
    "                               [--etiquetas ARQUIVO] [--estacao NOME] [--impressora PORTA] [--data dd/mm/aaaa]\n";

bool numeroPositivo(const QString& texto, qint64& valor) {
  bool ok = false;
  valor = texto.toLongLong(&ok);
  return ok && valor >= 0;
}

void gravarEtiquetas(db::Database& banco, const QString& arquivo, QTextStream& saida) {
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
    throw db::Error(QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, f.errorString()));
  }
  QTextStream out(&f);
  qint64 total = 0;
  for (const erp::EtiquetasDoRomaneio& r : erp::etiquetasParaCarregar(banco)) {
    out << "# romaneio " << r.romaneio << '\n';
    for (const QString& c : r.codigos) out << c << '\n';
    total += r.codigos.size();
  }
  saida << "etiquetas: " << total << " códigos em " << arquivo << '\n';
}

}  // namespace

int verboDemo(const QStringList& a, QTextStream& saida, QTextStream& erros) {
  if (a.isEmpty() || a[0].startsWith(u"--")) {
    erros << kUso;
    return 2;
  }
  const QString arquivo = a[0];
  erp::OpcoesDemo opcoes;
  // The station finds its parameters under the name the module gives this workstation.
  opcoes.estacao = tavro::NomeEstacao();
  opcoes.portaImpressora = QFileInfo(arquivo).absoluteDir().filePath(QStringLiteral("etiquetas-expedicao.prn"));
  QString etiquetas;
  for (qsizetype k = 1; k < a.size(); ++k) {
    const QString opcao = a[k];
    if (k + 1 >= a.size()) {
      erros << "falta o valor de " << opcao << '\n' << kUso;
      return 2;
    }
    const QString valor = a[++k];
    qint64 n = 0;
    bool ok = true;
    if (opcao == u"--caixas") {
      ok = numeroPositivo(valor, n);
      opcoes.caixas = n;
    } else if (opcao == u"--romaneios") {
      ok = numeroPositivo(valor, n) && n <= 10000000;
      opcoes.romaneios = static_cast<int>(n);
    } else if (opcao == u"--expedidas") {
      ok = numeroPositivo(valor, n);
      opcoes.expedidas = n;
    } else if (opcao == u"--seed") {
      opcoes.semente = valor.toULongLong(&ok);
    } else if (opcao == u"--etiquetas") {
      etiquetas = valor;
    } else if (opcao == u"--estacao") {
      opcoes.estacao = valor.trimmed().toUpper();
      ok = !opcoes.estacao.isEmpty();
    } else if (opcao == u"--impressora") {
      opcoes.portaImpressora = valor;
    } else if (opcao == u"--data") {
      opcoes.hoje = QDate::fromString(valor, QStringLiteral("dd/MM/yyyy"));
      ok = opcoes.hoje.isValid();
    } else {
      erros << "opção não reconhecida: " << opcao << '\n' << kUso;
      return 2;
    }
    if (!ok) {
      erros << "valor inválido para " << opcao << ": " << valor << '\n';
      return 2;
    }
  }
  if (QFile::exists(arquivo)) {
    erros << "o arquivo já existe: " << arquivo << '\n';
    return 1;
  }
  try {
    db::Database banco;
    banco.setHandle(db::embutido::ConexaoEmbutida::abrir({arquivo, {}, std::nullopt, true}));
    QElapsedTimer relogio;
    relogio.start();
    const erp::ResultadoDemo r = erp::criarDemo(banco, opcoes);
    const double segundos = relogio.elapsed() / 1000.0;
    saida << "planta de demonstração criada: " << arquivo << '\n'
          << "  " << r.caixas << " caixas (" << r.expedidas << " expedidas), " << r.romaneios << " romaneios, "
          << QString::number(segundos, 'f', 1) << " s\n"
          << "  estação " << opcoes.estacao << ", impressora " << opcoes.portaImpressora << '\n'
          << "Senhas (mostradas só desta vez; o banco guarda apenas o resumo de cada uma):\n";
    for (const erp::ContaCriada& c : r.contas) saida << "  " << c.usuario.leftJustified(12) << c.senha << "  (" << c.funcao << ")\n";
    saida << "  papel " << erp::kPapelAplicacao << ": " << r.senhaPapel << '\n'
          << "  webhook (usuário expedicao): " << r.senhaWebhook << '\n';
    if (!etiquetas.isEmpty()) gravarEtiquetas(banco, etiquetas, saida);
  } catch (const db::Error& e) {
    erros << e.mensagem() << '\n';
    return 1;
  }
  return 0;
}
