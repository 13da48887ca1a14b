#pragma once

#include <QObject>
#include <QStringList>

namespace db {
class Database;
}
class DespachoIdioma;
class QTranslator;

// The library's one shared non-visual module: the connection every query names
// ("Data_Base", in any case) and the language dispatcher.
class TDataModule_Library : public QObject {
  Q_OBJECT

 public:
  explicit TDataModule_Library(QObject* parent = nullptr);
  ~TDataModule_Library() override;

  db::Database* Database1 = nullptr;
  DespachoIdioma* siLangDispatcher_Main = nullptr;

  // The parameters the connection has until the host hands over its own.
  static QStringList parametrosDeProjeto();

  void DataModuleCreate();
  // Prepares a session the module opened itself: role, formats, company.
  void Database1AfterConnect(db::Database& banco);
  // Enables the application role on a session the module opened itself, with the
  // installation's role password (never shown: a failure names the role only).
  static void habilitarPapel(db::Database& banco);

 private:
  QTranslator* tradutorGrade_ = nullptr;
};

extern TDataModule_Library* DataModule_Library;
