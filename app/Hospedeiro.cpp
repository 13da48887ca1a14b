// "expedicao [options]": the host program plays the ERP host. It opens the plant's
// database (creating the demo plant on first run), writes the session rows the module
// reads, loads the module's library, calls its three exports in the host's order and
// unloads it.
#include "ArquivosPlanta.h"
#include "PlantaNova.h"
#include "Progresso.h"
#include "Verbos.h"

#include "base/Configuracao.h"
#include "base/CriacaoPrivada.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/embutido/ConexaoEmbutida.h"
#include "erp/Demo.h"
#include "host/U_TAVRO.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <dlfcn.h>

namespace {

struct Opcoes {
  QString banco;
  int idioma = 1;
  int empresa = 1;
  QString usuario;
  bool modal = true;
  int fecharApos = 0;  // for scripted runs: close the module's window after this many ms
  QString captura;     // and save a picture of it first
};

Opcoes lerOpcoes(const Chamada& c) {
  Opcoes o;
  o.banco = c.texto(QStringLiteral("banco"));
  o.idioma = static_cast<int>(c.inteiro(QStringLiteral("idioma"), 1, 3, 1));
  o.empresa = static_cast<int>(c.inteiro(QStringLiteral("empresa"), 0, 999999, 1));
  o.usuario = c.texto(QStringLiteral("usuario")).trimmed().toUpper();
  o.modal = !c.tem(QStringLiteral("nao-modal"));
  o.fecharApos = static_cast<int>(c.inteiro(QStringLiteral("fechar-apos"), 1, 3600000, 0));
  o.captura = c.texto(QStringLiteral("captura"));
  if (c.tem(QStringLiteral("banco")) && o.banco.isEmpty()) throw UsoInvalido(QStringLiteral("--banco sem arquivo"));
  if (c.tem(QStringLiteral("usuario")) && o.usuario.isEmpty()) throw UsoInvalido(QStringLiteral("--usuario sem nome"));
  if (c.tem(QStringLiteral("captura")) && !c.tem(QStringLiteral("fechar-apos"))) {
    throw UsoInvalido(QStringLiteral("--captura só vale com --fechar-apos"));
  }
  return o;
}

// The demo plant in the user's data folder, made on first run. The folder and the plant
// are the user's alone: the plant keeps the operators' password digests.
QString plantaDeDemonstracao(QTextStream& saida, QTextStream& erros) {
  const QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  {
    const CriacaoPrivada privada;
    QDir().mkpath(pasta);
  }
  const QString arquivo = pasta + QStringLiteral("/planta.db");
  if (QFile::exists(arquivo)) return arquivo;
  saida << "Criando a planta de demonstração em " << arquivo << " ...\n";
  saida.flush();
  erp::OpcoesDemo opcoes;
  opcoes.estacao = tavro::NomeEstacao();
  opcoes.portaImpressora = pasta + QStringLiteral("/etiquetas.zpl");
  Progresso progresso(erros, QStringLiteral("planta de demonstração"));
  opcoes.progresso = [&](const QString& etapa) { progresso.etapa(etapa); };
  opcoes.avanco = [&](qint64 feitos, qint64 total) { progresso.avanco(feitos, total); };
  PlantaNova planta(arquivo);
  const erp::ResultadoDemo r = erp::criarDemo(planta.banco(), opcoes);
  planta.publicar();
  progresso.terminar();
  // The role's password goes to the station's own settings, never to the screen.
  configuracao::gravarSenhaPapel(r.senhaPapel);
  configuracao::gravar(QStringLiteral("banco/servidor"), arquivo);
  if (!r.contas.isEmpty()) configuracao::gravar(QStringLiteral("banco/usuario"), r.contas.first().usuario);
  // The postal-code lookups go to the postal-code simulator that the main script starts.
  configuracao::gravar(QStringLiteral("cep/endereco"), QStringLiteral("http://127.0.0.1:8082"));
  saida << "Planta criada: " << r.romaneios << " romaneios, " << r.caixas << " caixas.\n"
        << "Operadores (as senhas aparecem só agora, guarde-as):\n";
  for (const erp::ContaCriada& c : r.contas) saida << "  " << c.usuario << "  " << c.senha << "  (" << c.funcao << ")\n";
  saida.flush();
  return arquivo;
}

// The rows the ERP host leaves for the module: "*BDE*" + parameter, value, position.
void escreverSessao(db::Database& banco, const Opcoes& o, const QString& arquivo, const QString& usuario) {
  const QList<QPair<QString, QString>> linhas = {
      {QStringLiteral("SERVER NAME"), arquivo},
      {QStringLiteral("USER NAME"), usuario},
      {QStringLiteral("SQLPASSTHRU MODE"), QStringLiteral("SHARED AUTOCOMMIT")},
      {QStringLiteral("LANGUAGE"), QString::number(o.idioma)},
      {QStringLiteral("DEFAULT COMPANY"), QString::number(o.empresa)},
  };
  int posicao = 0;
  for (const auto& [nome, valor] : linhas) {
    const QVariantMap valores{{QStringLiteral("NOME"), QString(QStringLiteral("*BDE*") + nome)},
                              {QStringLiteral("VALOR"), valor},
                              {QStringLiteral("POSICAO"), ++posicao}};
    banco.execSql(QStringLiteral("INSERT INTO TAVRO.TAVRO_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:NOME, :VALOR, :POSICAO)"),
                  valores);
  }
}

// A scripted run: after a while the module's top window is pictured and closed.
void fecharJanelaApos(const Opcoes& o, QTextStream& saida) {
  QTimer::singleShot(o.fecharApos, qApp, [&saida, captura = o.captura] {
    QWidget* janela = QApplication::activeModalWidget();
    if (!janela) janela = QApplication::activeWindow();
    if (!janela) {
      const auto todas = QApplication::topLevelWidgets();
      for (QWidget* w : todas) {
        if (w->isVisible()) janela = w;
      }
    }
    if (!janela) return;
    if (!captura.isEmpty()) janela->grab().save(captura);
    saida << "Janela \"" << janela->windowTitle() << "\" fechada.\n";
    saida.flush();
    janela->close();
  });
}

// The module's library, beside the host program.
class Modulo {
 public:
  Modulo() {
    const QString caminho = QCoreApplication::applicationDirPath() + QStringLiteral("/libexpedicao.so");
    biblioteca_ = dlopen(caminho.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca_) throw FalhaVerbo(QStringLiteral("não foi possível carregar o módulo: ") + QString::fromLocal8Bit(dlerror()));
    dbsync = reinterpret_cast<decltype(dbsync)>(dlsym(biblioteca_, "DBSync"));
    expedicao = reinterpret_cast<decltype(expedicao)>(dlsym(biblioteca_, "Ex_F_ExpedicaoNovo"));
    sair = reinterpret_cast<decltype(sair)>(dlsym(biblioteca_, "LibExit"));
    if (!dbsync || !expedicao || !sair) {
      dlclose(biblioteca_);
      throw FalhaVerbo(QStringLiteral("o módulo não exporta DBSync, Ex_F_ExpedicaoNovo e LibExit"));
    }
  }
  ~Modulo() { dlclose(biblioteca_); }
  Modulo(const Modulo&) = delete;
  Modulo& operator=(const Modulo&) = delete;

  void (*dbsync)(void*, void*, void*) = nullptr;
  void (*expedicao)(void*, bool) = nullptr;
  void (*sair)() = nullptr;

 private:
  void* biblioteca_ = nullptr;
};

int executar(Chamada& c) {
  const Opcoes o = lerOpcoes(c);
  if (!o.banco.isEmpty() && !QFileInfo(o.banco).isFile()) throw FalhaVerbo(QStringLiteral("banco não encontrado: ") + o.banco);
  const auto aplicacao = c.abrirJanelas();
  const QString arquivo = o.banco.isEmpty() ? plantaDeDemonstracao(c.saida, c.erros) : o.banco;
  const QString usuario =
      o.usuario.isEmpty() ? configuracao::valor(QStringLiteral("banco/usuario"), QStringLiteral("EXPEDIDOR1")).toString() : o.usuario;
  ArquivosPlanta(arquivo).avisarSeAbertaAOutros(c.erros);
  // The host's own session: the plant's workstation user, known to the operating system.
  // A write that finds another station of the plant writing waits as long as the station's
  // setting says (seconds), then is refused with a message saying so.
  db::embutido::ConexaoEmbutida::Opcoes opcoesSessao{arquivo, usuario, std::nullopt, false};
  const QVariant espera = configuracao::valor(QStringLiteral("banco/espera_bloqueio"));
  if (espera.isValid()) opcoesSessao.esperaMs = static_cast<int>(espera.toDouble() * 1000);
  auto sessao = db::embutido::ConexaoEmbutida::abrir(opcoesSessao);
  db::Database banco(QStringLiteral("Hospedeiro"));
  banco.setHandle(sessao);
  banco.execSql(QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:empresa); END;"), {{QStringLiteral("empresa"), o.empresa}});
  escreverSessao(banco, o, arquivo, usuario);

  Modulo modulo;
  modulo.dbsync(qApp, sessao.get(), nullptr);
  if (o.fecharApos > 0) fecharJanelaApos(o, c.saida);
  modulo.expedicao(qApp, o.modal);
  if (!o.modal) QApplication::exec();
  modulo.sair();
  return 0;
}

Verbo verboHospedeiro() {
  return {{},
          QStringLiteral("Abre a janela de expedição como o ERP a abre: sessão, módulo e suas três funções."),
          {{{QStringLiteral("banco")}, QStringLiteral("o banco da planta (sem ele, a planta de demonstração da pasta de dados)"),
            QStringLiteral("ARQUIVO")},
           {{QStringLiteral("idioma")}, QStringLiteral("1 português, 2 espanhol, 3 inglês"), QStringLiteral("N"), QStringLiteral("1")},
           {{QStringLiteral("empresa")}, QStringLiteral("a empresa da sessão"), QStringLiteral("N"), QStringLiteral("1")},
           {{QStringLiteral("usuario")}, QStringLiteral("o usuário da sessão (padrão: o das configurações da estação)"),
            QStringLiteral("NOME")},
           {{QStringLiteral("nao-modal")}, QStringLiteral("a lista de romaneios como janela não modal")},
           {{QStringLiteral("fechar-apos")}, QStringLiteral("fecha a janela do módulo após MS milissegundos"), QStringLiteral("MS")},
           {{QStringLiteral("captura")}, QStringLiteral("com --fechar-apos, salva antes uma imagem da janela"),
            QStringLiteral("ARQUIVO.png")}},
          {},
          executar,
          {},
          true};
}

const RegistroVerbo registro(verboHospedeiro);

}  // namespace
