#include "Biblioteca.h"

#include "DespachoIdioma.h"
#include "U_Datamodule_Library.h"
#include "U_Erro.h"
#include "U_TAVRO.h"
#include "base/AplicacaoExpedicao.h"
#include "base/Localizacao.h"
#include "base/Operador.h"
#include "db/Database.h"
#include "devices/SomEstacao.h"
#include "forms/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal5Report.h"
#include "forms/U_Listagem.h"
#include "shipping/U_ExpedicaoNovo.h"
#include "shipping/U_MensagemExpedicaoNovo.h"
#include "station/janelas/U_ExpedicaoNovoDetalhe.h"

#include <QApplication>

namespace biblioteca {

namespace {

bool g_inicializada = false;

OperadorEstacao& operadorEstacao() {
  static OperadorEstacao o;
  return o;
}

// Frees one singleton: the global is null before the object goes.
template <typename T>
void liberar(T*& global) {
  T* objeto = global;
  global = nullptr;
  delete objeto;
}

// The loading station over the manifest list, modal, for the manifest the list opened.
void abrirEstacao(const ContextoEstacao& contexto, QWidget* dono) {
  TF_ExpedicaoNovoDetalhe estacao(contexto, dono);
  estacao.exec();
}

}  // namespace

void inicializar() {
  if (g_inicializada || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  F_PesquisaGlobal = new TF_PesquisaGlobal;
  F_PesquisaGlobal2 = new TF_PesquisaGlobal2;
  F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
  F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report;
  F_Erro = new TF_Erro;
  DataModule_Library = new TDataModule_Library;
  configurarLocalizacao();
  TF_Listagem::definirFonteLogotipo(&tavro::LogotipoEmpresa);
  TF_ExpedicaoNovo::abrirEstacao() = &abrirEstacao;
  g_inicializada = true;
}

void DBSync(const void* handle) {
  inicializar();
  AplicacaoExpedicao::instalarTratador([](const std::exception& e) {
    if (F_Erro) F_Erro->Translate(e);
  });
  Operador::definir(&operadorEstacao());
  ligacoesMensagem().arquivoAlarme = SomEstacao::arquivoErro();
  db::Database& banco = *DataModule_Library->Database1;
  banco.close();
  banco.setHandle(db::sessaoDoHandle(handle));
  const QString parametros = tavro::LeParametrosSessao();
  banco.setParams(parametros.isEmpty() ? QStringList() : parametros.split(u'\n'));
  bool ok = false;
  const int idioma = banco.param(QStringLiteral("LANGUAGE")).toInt(&ok);
  DataModule_Library->siLangDispatcher_Main->setIdiomaAtivo(ok ? idioma : 1);
}

void Ex_F_ExpedicaoNovo(bool modal) {
  if (!modal) {
    F_ExpedicaoNovo = new TF_ExpedicaoNovo;
    F_ExpedicaoNovo->setAttribute(Qt::WA_DeleteOnClose);
    F_ExpedicaoNovo->show();
    return;
  }
  const QDateTime servidor = tavro::DataHoraServidor();
  // The local clock to the second, as the server's.
  QDateTime local = QDateTime::currentDateTime();
  local.setTime(QTime(local.time().hour(), local.time().minute(), local.time().second()));
  // More than three hours (0.125 day) apart, either way, and the window is not shown.
  constexpr qint64 kTolerancia = 3 * 3600 * 1000;
  const qint64 diferenca = servidor.toMSecsSinceEpoch() - local.toMSecsSinceEpoch();
  if (diferenca > kTolerancia || diferenca < -kTolerancia) {
    Operador::atual().informar({QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                                Operador::Tipo::Aviso});
    return;
  }
  F_ExpedicaoNovo = new TF_ExpedicaoNovo;
  F_ExpedicaoNovo->exec();
  liberar(F_ExpedicaoNovo);
}

void LibExit() {
  // The handler and the operator live in this library's code: they go before it does.
  AplicacaoExpedicao::instalarTratador(nullptr);
  Operador::definir(nullptr);
  // Functions of this library left in other libraries' globals go with it: a host that
  // keeps those libraries loaded must not call into unloaded code.
  TF_Listagem::definirFonteLogotipo({});
  TF_ExpedicaoNovo::abrirEstacao() = nullptr;
  ligacoesMensagem() = {};
  limparContextoMensagem();
  liberar(F_PesquisaGlobal);
  liberar(F_PesquisaGlobal2);
  liberar(F_PesquisaGlobal5);
  liberar(F_PesquisaGlobal5Report);
  liberar(F_Erro);
  liberar(DataModule_Library);
  g_inicializada = false;
}

}  // namespace biblioteca
