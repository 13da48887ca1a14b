#include "VerboBalanca.h"

#include "Argumentos.h"
#include "InterrupcaoTerminal.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Formato.h"
#include "db/embutido/ConexaoEmbutida.h"
#include "devices/ConexaoBalanca.h"
#include "devices/LeitorArquivoBalanca.h"
#include "devices/ListaBalancas.h"
#include "devices/ParametrosEstacao.h"
#include "devices/PastaConfiguracoes.h"
#include "devices/PerfilBalanca.h"
#include "devices/PesagemBalanca.h"

#include <QEventLoop>
#include <QFileInfo>
#include <memory>

namespace {

const char* const kUso =
    "uso: expedicao balanca --banco ARQUIVO --estacao NOME [--empresa N] [--item N]\n"
    "     expedicao balanca --porta /dev/ttyUSB0|COM3 [--baud 9600] [--rotina MODELO] [layout]\n"
    "     expedicao balanca --tcp HOST:PORTA [--rotina MODELO] [layout]\n"
    "     expedicao balanca --arquivo ARQUIVO\n"
    "  MODELO: GENERICA (padrão, rotina genérica), TOLEDO, DIGITRON, LIDER\n"
    "  layout da rotina genérica: --inicio COD --fim COD --tamanho N --pos-peso N --tam-peso N\n"
    "                             --decimais N --pos-estab N --estab C --verificacoes N\n"
    "  também: --quadros N (termina após N quadros), --pasta PASTA (pasta de configurações)\n"
    "  O modo arquivo apaga o arquivo após cada leitura, como a estação.\n";

const QStringList kComValor = {
    QStringLiteral("--banco"),    QStringLiteral("--estacao"),  QStringLiteral("--empresa"),  QStringLiteral("--item"),
    QStringLiteral("--porta"),    QStringLiteral("--baud"),     QStringLiteral("--tcp"),      QStringLiteral("--arquivo"),
    QStringLiteral("--rotina"),   QStringLiteral("--inicio"),   QStringLiteral("--fim"),      QStringLiteral("--tamanho"),
    QStringLiteral("--pos-peso"), QStringLiteral("--tam-peso"), QStringLiteral("--decimais"), QStringLiteral("--pos-estab"),
    QStringLiteral("--estab"),    QStringLiteral("--verificacoes"), QStringLiteral("--quadros"), QStringLiteral("--pasta")};

// The layout options on top of a model's record.
bool aplicarLayout(Argumentos& a, TParametrizacaoPeriferico& p) {
  auto definir = [&](const char* nome, int32_t& campo, qint64 maximo) {
    if (auto v = a.inteiro(QString::fromLatin1(nome), campo, 0, maximo)) campo = static_cast<int32_t>(*v);
  };
  definir("--inicio", p.CaracterInicio, 255);
  definir("--fim", p.CaracterFim, 255);
  definir("--tamanho", p.TamanhoBuffer, 200);
  definir("--pos-peso", p.PosicoesInicioPeso, 200);
  definir("--tam-peso", p.TamanhoString, 50);
  definir("--decimais", p.NumeroDecimais, 6);
  definir("--pos-estab", p.PosicoesInicioEstab, 200);
  if (a.tem(QStringLiteral("--estab"))) p.CaracterEstab = a.valor(QStringLiteral("--estab")).left(1);
  if (a.tem(QStringLiteral("--verificacoes"))) {
    definir("--verificacoes", p.QuantidadeVerificacaoPeso, 100);
    p.UtilizaEstabilizacaoBalanca = 0;
  }
  return a.valido();
}

struct Fonte {
  TParametrizacaoPeriferico parametros;
  int indice = 0;
  QVariant item;
};

std::optional<Fonte> fonteDoBanco(Argumentos& a, ListaBalancas& lista, QTextStream& erros) {
  const auto empresa = a.inteiro(QStringLiteral("--empresa"), 1, 0, 999999);
  const auto item = a.inteiro(QStringLiteral("--item"), 0, 0, std::numeric_limits<qint64>::max());
  if (!empresa || !item) return std::nullopt;
  const QString estacao = a.valor(QStringLiteral("--estacao")).toUpper();
  if (!lista.montarListaBalancas(*empresa, estacao)) return std::nullopt;
  Fonte f;
  qint64 escolhido = *item;
  if (escolhido == 0 && !lista.itens().isEmpty()) escolhido = lista.itens().first().ID_PARAMETRO_BALANCA_ITEM;
  for (const ItemBalanca& i : lista.itens()) {
    if (i.ID_PARAMETRO_BALANCA_ITEM == escolhido) f.indice = i.INDICE;
  }
  f.parametros = ParametrosEstacao::carregarParametrosPeriferico(*empresa, estacao, escolhido);
  f.item = escolhido ? QVariant(escolhido) : QVariant();
  if (!f.parametros.Parametrizado) {
    erros << "estação " << estacao << " sem parâmetros de balança na empresa " << *empresa << '\n';
    return std::nullopt;
  }
  return f;
}

std::optional<Fonte> fonteDireta(Argumentos& a, QTextStream& erros) {
  const QString modelo = a.valor(QStringLiteral("--rotina"), QStringLiteral("GENERICA")).toUpper();
  const QString nomeModelo = modelo == u"G" ? QStringLiteral("GENERICA") : modelo;
  if (!PerfilBalanca::existe(nomeModelo)) {
    erros << "rotina desconhecida: " << modelo << " (use " << PerfilBalanca::modelos().join(u", ") << ")\n";
    return std::nullopt;
  }
  Fonte f;
  f.parametros = PerfilBalanca::parametros(nomeModelo);
  if (!aplicarLayout(a, f.parametros)) return std::nullopt;
  if (a.tem(QStringLiteral("--tcp"))) {
    const QString alvo = a.valor(QStringLiteral("--tcp"));
    const qsizetype doisPontos = alvo.lastIndexOf(u':');
    bool ok = false;
    const uint porta = alvo.mid(doisPontos + 1).toUInt(&ok);
    if (doisPontos <= 0 || !ok || porta == 0 || porta > 65535) {
      erros << "--tcp deve ser HOST:PORTA, por exemplo 127.0.0.1:4001\n";
      return std::nullopt;
    }
    f.parametros.balancaComunicacao = QStringLiteral("I");
    f.parametros.balancaIP = alvo.left(doisPontos);
    f.parametros.balancaIpPorta = static_cast<int16_t>(porta);
  } else {
    const auto baud = a.inteiro(QStringLiteral("--baud"), 9600, 50, 4000000);
    if (!baud) return std::nullopt;
    f.parametros.PortaComunicacao = portaComoEscrita(a.valor(QStringLiteral("--porta")));
    f.parametros.BitsSegundos = static_cast<int32_t>(*baud);
  }
  if (f.parametros.TipoRotinaBalanca == u"G" && f.parametros.CaracterInicio == 0) {
    erros << "aviso: a rotina genérica sem caractere de início (--inicio) não separa nenhum quadro\n";
  }
  return f;
}

void imprimirLeitura(EstadoPesagem& e, QTextStream& saida) {
  if (!e.leituraNova) return;
  e.leituraNova = false;
  saida << escaparQuadro(e.ultimoQuadro) << '\t' << db::formato::numero(e.ultimoPeso, QStringLiteral("###0.000")) << '\t'
        << (e.ultimoEstavel ? "estável" : "instável") << Qt::endl;
}

}  // namespace

QString escaparQuadro(const QString& quadro) {
  QString s;
  for (QChar c : quadro) {
    if (c == u'\\') {
      s += QStringLiteral("\\\\");
    } else if (c == u'\r') {
      s += QStringLiteral("\\r");
    } else if (c == u'\n') {
      s += QStringLiteral("\\n");
    } else if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0)) {
      s += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
    } else {
      s += c;
    }
  }
  return s;
}

int verboBalanca(const QStringList& argumentos, QTextStream& saida, QTextStream& erros) {
  Argumentos a(argumentos, kComValor, {});
  const int fontes = a.tem(QStringLiteral("--banco")) + a.tem(QStringLiteral("--porta")) + a.tem(QStringLiteral("--tcp")) +
                     a.tem(QStringLiteral("--arquivo"));
  if (!a.valido() || fontes != 1 || !a.posicionais().isEmpty() ||
      a.tem(QStringLiteral("--banco")) != a.tem(QStringLiteral("--estacao"))) {
    if (!a.valido()) erros << a.erro() << '\n';
    if (a.valido() && fontes != 1) erros << "informe uma e só uma origem: --banco, --porta, --tcp ou --arquivo\n";
    erros << kUso;
    return 2;
  }
  const auto quadros = a.inteiro(QStringLiteral("--quadros"), 0, 0, std::numeric_limits<int>::max());
  if (!quadros) {
    erros << a.erro() << '\n';
    return 2;
  }
  if (a.tem(QStringLiteral("--pasta"))) PastaConfiguracoes::definir(a.valor(QStringLiteral("--pasta")));

  QEventLoop laco;
  InterrupcaoTerminal interrupcao;
  QObject::connect(&interrupcao, &InterrupcaoTerminal::interrompido, &laco, &QEventLoop::quit);
  PesagemBalanca pesagem;
  ContextoPesagem& ctx = pesagem.contexto();
  ctx.produtoCarregado = true;  // the monitor weighs as if a product were loaded
  int contados = 0;
  auto aoEstado = [&] {
    const bool nova = pesagem.estado().leituraNova;
    imprimirLeitura(pesagem.estado(), saida);
    if (nova && *quadros > 0 && ++contados >= *quadros) laco.quit();
  };
  QObject::connect(&pesagem, &PesagemBalanca::estadoAlterado, &laco, aoEstado);

  if (a.tem(QStringLiteral("--arquivo"))) {
    LeitorArquivoBalanca leitor(pesagem.estado(), ctx);
    leitor.setArquivo(a.valor(QStringLiteral("--arquivo")));
    QObject::connect(&leitor, &LeitorArquivoBalanca::estadoAlterado, &laco, aoEstado);
    pesagem.ativar();
    leitor.ligar();
    pesagem.estado().leituraNova = false;
    laco.exec();
    return 0;
  }

  std::unique_ptr<db::Database> database;
  ListaBalancas lista;
  QObject::connect(&lista, &ListaBalancas::aviso, &laco, [&](const QString& t) { erros << t << Qt::endl; });
  std::optional<Fonte> fonte;
  try {
    if (a.tem(QStringLiteral("--banco"))) {
      const QString arquivo = a.valor(QStringLiteral("--banco"));
      if (!QFileInfo(arquivo).isFile()) {
        erros << "banco não encontrado: " << arquivo << '\n';
        return 1;
      }
      database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
      database->setHandle(db::embutido::ConexaoEmbutida::abrir({arquivo, {}, std::nullopt, false}));
      fonte = fonteDoBanco(a, lista, erros);
      if (!fonte && !a.valido()) erros << a.erro() << '\n';
      if (!fonte) return a.valido() ? 1 : 2;
    } else {
      fonte = fonteDireta(a, erros);
      if (!fonte) {
        if (!a.valido()) erros << a.erro() << '\n';
        return 2;
      }
    }
  } catch (const db::Error& e) {
    erros << e.mensagem() << '\n';
    return 1;
  }

  TParametrizacaoPeriferico& p = fonte->parametros;
  if (p.TerminalSemPortaSerial != 0) {
    erros << "a estação está configurada sem balança (TERMINAL_SEM_PORTA_SERIAL)\n";
    return 1;
  }
  pesagem.setParametros(p);
  pesagem.ativar();
  ConexaoBalanca conexao;
  PortaSerial portaAvulsa(QStringLiteral("ComPortBalanca"));
  conexao.setPortasBalanca(database ? lista.portas() : QList<PortaSerial*>{&portaAvulsa});
  if (database) conexao.gravarPortaDetectada = ParametrosEstacao::gravarPortaSerialBalanca;
  QObject::connect(&conexao, &ConexaoBalanca::trecho, &pesagem, &PesagemBalanca::tratarLeituraBalanca);
  QObject::connect(&conexao, &ConexaoBalanca::aviso, &laco, [&](const QString&, const QString& t) { erros << t << Qt::endl; });
  QObject::connect(&conexao, &ConexaoBalanca::linkPerdido, &laco, [&] {
    pesagem.linkPerdido();
    erros << "# balança desconectada; aguardando que volte" << Qt::endl;
  });
  QObject::connect(&conexao, &ConexaoBalanca::linkRestabelecido, &laco,
                   [&] { erros << "# balança conectada" << Qt::endl; });
  QObject::connect(&conexao, &ConexaoBalanca::portaDetectada, &laco,
                   [&](const QString& porta) { erros << "# balança encontrada em " << porta << Qt::endl; });
  if (p.balancaComunicacao != u"S" && p.balancaComunicacao != u"I") {
    erros << "a balança da estação não tem comunicação \"S\" (serial) nem \"I\" (TCP)\n";
    return 1;
  }
  conexao.conectarBalanca(p, fonte->indice, fonte->item);
  laco.exec();
  conexao.fechar();
  return 0;
}
