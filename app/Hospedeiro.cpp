#include "Hospedeiro.h"

#include "base/Configuracao.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/embutido/ConexaoEmbutida.h"
#include "erp/Demo.h"
#include "host/U_TAVRO.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <dlfcn.h>

namespace {

const char* const kUso =
    "uso: expedicao [--banco ARQUIVO] [--idioma 1|2|3] [--empresa N] [--usuario NOME] [--nao-modal]\n"
    "               [--fechar-apos MS] [--captura ARQUIVO.png]\n";

struct Opcoes {
  QString banco;
  int idioma = 1;
  int empresa = 1;
  QString usuario;
  bool modal = true;
  int fecharApos = 0;  // for scripted runs: close the module's window after this many ms
  QString captura;     // and save a picture of it first
};

bool lerOpcoes(const QStringList& a, Opcoes& o, QTextStream& erros) {
  for (int k = 0; k < a.size(); ++k) {
    const QString& x = a[k];
    auto proximo = [&]() -> QString { return k + 1 < a.size() ? a[++k] : QString(); };
    bool ok = true;
    if (x == u"--banco") {
      o.banco = proximo();
      ok = !o.banco.isEmpty();
    } else if (x == u"--idioma") {
      o.idioma = proximo().toInt(&ok);
      ok = ok && o.idioma >= 1 && o.idioma <= 3;
    } else if (x == u"--empresa") {
      o.empresa = proximo().toInt(&ok);
    } else if (x == u"--usuario") {
      o.usuario = proximo().toUpper();
      ok = !o.usuario.isEmpty();
    } else if (x == u"--nao-modal") {
      o.modal = false;
    } else if (x == u"--fechar-apos") {
      o.fecharApos = proximo().toInt(&ok);
      ok = ok && o.fecharApos > 0;
    } else if (x == u"--captura") {
      o.captura = proximo();
      ok = !o.captura.isEmpty();
    } else {
      ok = false;
    }
    if (!ok) {
      erros << "argumento inválido: " << x << '\n' << kUso;
      return false;
    }
  }
  return true;
}

// The demo plant in the user's data folder, made on first run.
QString plantaDeDemonstracao(QTextStream& saida) {
  const QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  QDir().mkpath(pasta);
  const QString arquivo = pasta + QStringLiteral("/planta.db");
  if (QFile::exists(arquivo)) return arquivo;
  saida << "Criando a planta de demonstração em " << arquivo << " ...\n";
  saida.flush();
  auto conexao = db::embutido::ConexaoEmbutida::abrir({arquivo, {}, std::nullopt, true});
  db::Database banco(QStringLiteral("Demo"));
  banco.setHandle(conexao);
  erp::OpcoesDemo opcoes;
  opcoes.estacao = tavro::NomeEstacao();
  opcoes.portaImpressora = pasta + QStringLiteral("/etiquetas.zpl");
  const erp::ResultadoDemo r = erp::criarDemo(banco, opcoes);
  // The role's password goes to the station's own settings, never to the screen.
  configuracao::gravarSenhaPapel(r.senhaPapel);
  configuracao::gravar(QStringLiteral("banco/servidor"), arquivo);
  if (!r.contas.isEmpty()) configuracao::gravar(QStringLiteral("banco/usuario"), r.contas.first().usuario);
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

}  // namespace

int executarHospedeiro(const QStringList& argumentos, QTextStream& saida, QTextStream& erros) {
  Opcoes o;
  if (!lerOpcoes(argumentos, o, erros)) return 2;
  try {
    const QString arquivo = o.banco.isEmpty() ? plantaDeDemonstracao(saida) : o.banco;
    const QString usuario =
        o.usuario.isEmpty() ? configuracao::valor(QStringLiteral("banco/usuario"), QStringLiteral("EXPEDIDOR1")).toString() : o.usuario;
    // The host's own session: the plant's workstation user, known to the operating system.
    auto sessao = db::embutido::ConexaoEmbutida::abrir({arquivo, usuario, std::nullopt, false});
    db::Database banco(QStringLiteral("Hospedeiro"));
    banco.setHandle(sessao);
    banco.execSql(QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:empresa); END;"), {{QStringLiteral("empresa"), o.empresa}});
    escreverSessao(banco, o, arquivo, usuario);

    const QString caminho = QCoreApplication::applicationDirPath() + QStringLiteral("/libexpedicao.so");
    void* biblioteca = dlopen(caminho.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca) {
      erros << "não foi possível carregar o módulo: " << dlerror() << '\n';
      return 1;
    }
    using FDBSync = void (*)(void*, void*, void*);
    using FExpedicao = void (*)(void*, bool);
    using FLibExit = void (*)();
    auto dbsync = reinterpret_cast<FDBSync>(dlsym(biblioteca, "DBSync"));
    auto expedicao = reinterpret_cast<FExpedicao>(dlsym(biblioteca, "Ex_F_ExpedicaoNovo"));
    auto sair = reinterpret_cast<FLibExit>(dlsym(biblioteca, "LibExit"));
    if (!dbsync || !expedicao || !sair) {
      erros << "o módulo não exporta DBSync, Ex_F_ExpedicaoNovo e LibExit\n";
      dlclose(biblioteca);
      return 1;
    }
    dbsync(qApp, sessao.get(), nullptr);
    if (o.fecharApos > 0) fecharJanelaApos(o, saida);
    expedicao(qApp, o.modal);
    if (!o.modal) QApplication::exec();
    sair();
    dlclose(biblioteca);
    return 0;
  } catch (const db::Error& e) {
    erros << e.mensagem() << '\n';
    return 1;
  }
}
