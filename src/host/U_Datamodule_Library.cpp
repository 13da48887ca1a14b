/*
 * Builds the one shared connection and the language dispatcher. The connection starts with
 * deployment parameters that DBSync later replaces with the host's own. The constructor wires
 * afterConnect to prepare sessions the module opens itself and loads the optional grid
 * translation; an unreadable translation file throws out of the constructor. The destructor
 * uninstalls that translator, and the connection and dispatcher go with the object as its
 * children.
 */
#include "U_Datamodule_Library.h"

#include "DespachoIdioma.h"
#include "base/Configuracao.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Sentencas.h"

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>

// Null until inicializar creates the module, and null again after LibExit frees it.
TDataModule_Library* DataModule_Library = nullptr;

namespace {

const QString kArquivo = QStringLiteral("U_Datamodule_Library");

}  // namespace

TDataModule_Library::TDataModule_Library(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("DataModule_Library"));
  Database1 = new db::Database(QStringLiteral("Data_Base"), this);
  Database1->setObjectName(QStringLiteral("Database1"));
  Database1->setParams(parametrosDeProjeto());
  // The hook captures this. It stays valid only because Database1 is a child that is destroyed
  // with the module.
  Database1->afterConnect = [this](db::Database& b) { Database1AfterConnect(b); };
  siLangDispatcher_Main = new DespachoIdioma(this);
  // Runs last, after both children exist, because it may throw.
  DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() {
  // The translator is removed from the application before it is deleted, so the application never
  // keeps a freed pointer.
  if (tradutorGrade_) QCoreApplication::removeTranslator(tradutorGrade_);
  delete tradutorGrade_;
}

QStringList TDataModule_Library::parametrosDeProjeto() {
  // The server, user and password are deployment settings; the password is only put in
  // the list when the installation gives one (a local session needs none).
  QStringList p{
      QStringLiteral("SERVER NAME=") + configuracao::valor(QStringLiteral("banco/servidor")).toString(),
      QStringLiteral("NET PROTOCOL=TNS"),
      QStringLiteral("OPEN MODE=READ/WRITE"),
      QStringLiteral("SCHEMA CACHE SIZE=8"),
      QStringLiteral("LANGDRIVER=BLLT1PT0"),
      QStringLiteral("SQLQRYMODE=SERVER"),
      QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
      QStringLiteral("SCHEMA CACHE TIME=-1"),
      QStringLiteral("MAX ROWS=-1"),
      QStringLiteral("BATCH COUNT=200"),
      QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
      QStringLiteral("SCHEMA CACHE DIR="),
      QStringLiteral("ENABLE BCD=FALSE"),
      QStringLiteral("ENABLE INTEGERS=FALSE"),
      QStringLiteral("LIST SYNONYMS=NONE"),
      QStringLiteral("ROWSET SIZE=20"),
      QStringLiteral("BLOBS TO CACHE=6144"),
      QStringLiteral("BLOB SIZE=8192"),
      QStringLiteral("USER NAME=") + configuracao::valor(QStringLiteral("banco/usuario")).toString(),
      QStringLiteral("DEFAULT COMPANY=1"),
  };
  const QVariant senha = configuracao::valor(QStringLiteral("banco/senha"));
  // Inserting at size()-1 puts PASSWORD just before DEFAULT COMPANY, which stays last: in the
  // 20-entry list it lands at index 19. An invalid QVariant adds no entry, but a valid empty one
  // still adds "PASSWORD=".
  if (senha.isValid()) p.insert(p.size() - 1, QStringLiteral("PASSWORD=") + senha.toString());
  // How long a write waits for another station of the embedded plant (seconds).
  const QVariant espera = configuracao::valor(QStringLiteral("banco/espera_bloqueio"));
  // Appended after DEFAULT COMPANY, and only when the setting is valid.
  if (espera.isValid()) p.append(QStringLiteral("ESPERA BLOQUEIO=") + espera.toString());
  return p;
}

void TDataModule_Library::DataModuleCreate() {
  // The grid's own texts (menus, filter panels) may come translated in a file beside the
  // host executable; without it the grids keep their built-in texts.
  const QString arquivo = QCoreApplication::applicationDirPath() + QStringLiteral("/traducao_grade.qm");
  // A missing file is not an error.
  if (!QFile::exists(arquivo)) return;
  tradutorGrade_ = new QTranslator;
  if (!tradutorGrade_->load(arquivo)) {
    delete tradutorGrade_;
    tradutorGrade_ = nullptr;
    // The translator is freed and nulled before the throw, so nothing half-loaded is installed. An
    // unreadable file aborts construction of the whole module.
    throw std::runtime_error("Arquivo de tradução da grade ilegível: " + arquivo.toStdString());
  }
  QCoreApplication::installTranslator(tradutorGrade_);
}

void TDataModule_Library::habilitarPapel(db::Database& banco) {
  db::Query q;
  q.setDatabase(&banco);
  // The statement text carries the installation's role password in double quotes. The query runs
  // on the session it is given, not on the shared name.
  q.setSql(QStringLiteral("SET ROLE TAVRO_USER IDENTIFIED BY \"") + configuracao::senhaPapel() + u'"');
  q.execSql();
}

void TDataModule_Library::Database1AfterConnect(db::Database& banco) {
  // The order is fixed: role first, then the SetNlsParameters statement, then the company
  // statement.
  habilitarPapel(banco);
  db::Query q;
  q.setDatabase(&banco);
  q.setSql(db::linhasSentenca(kArquivo, QStringLiteral("SetNlsParameters")));
  q.execSql();
  bool ok = false;
  int empresa = banco.param(QStringLiteral("DEFAULT COMPANY")).toInt(&ok);
  // A missing or non-numeric DEFAULT COMPANY falls back to 1: "7" gives 7, "" gives 1.
  if (!ok) empresa = 1;
  q.setSql(db::linhasSentenca(kArquivo, QStringLiteral("SetEmpresa")));
  q.paramByName(QStringLiteral("empresa")).setAsInteger(empresa);
  q.execSql();
}
