/*
 * Copies and checks a plant's database files directly through SQLite, with ArquivoAberto opening
 * one file for either job and closing it on every path. copiar checks that every source exists and
 * that no destination does, then copies the files in order with the online backup. If any copy
 * fails, it deletes every destination name. verificar runs the engine's integrity check on each
 * file and collects its complaints. avisarSeAbertaAOutros warns when group or others hold read or
 * write permission.
 */
#include "ArquivosPlanta.h"

#include "Chamada.h"
#include "base/CriacaoPrivada.h"
#include "db/embutido/ConexaoEmbutida.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <sqlite3.h>

namespace {

constexpr int kEsperaMs = 10000;

// One file, opened by SQLite alone; closed on every path.
class ArquivoAberto {
 public:
  ArquivoAberto(const QString& caminho, int modo) {
    const int rc = sqlite3_open_v2(caminho.toUtf8().constData(), &db_, modo | SQLITE_OPEN_NOMUTEX, nullptr);
    // sqlite3_open_v2 may hand back a handle even when it fails, and its message then names the
    // cause; no handle at all means memory ran out.
    if (rc != SQLITE_OK) erro_ = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("sem memória");
    // A lock held by a station is waited on for up to kEsperaMs milliseconds before a call fails
    // with busy.
    if (db_) sqlite3_busy_timeout(db_, kEsperaMs);
  }
  ~ArquivoAberto() { sqlite3_close_v2(db_); }
  ArquivoAberto(const ArquivoAberto&) = delete;
  ArquivoAberto& operator=(const ArquivoAberto&) = delete;

  // After a failed open the handle still exists for the destructor to close, but callers get null
  // and read erro().
  sqlite3* db() const { return erro_.isEmpty() ? db_ : nullptr; }
  const QString& erro() const { return erro_; }

 private:
  sqlite3* db_ = nullptr;
  QString erro_;
};

void copiarArquivo(const QString& origem, const QString& destino) {
  const ArquivoAberto o(origem, SQLITE_OPEN_READWRITE);
  if (!o.db()) throw FalhaVerbo(QStringLiteral("não foi possível abrir %1: %2").arg(origem, o.erro()));
  const ArquivoAberto d(destino, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (!d.db()) throw FalhaVerbo(QStringLiteral("não foi possível criar %1: %2").arg(destino, d.erro()));
  sqlite3_backup* copia = sqlite3_backup_init(d.db(), "main", o.db(), "main");
  if (!copia) throw FalhaVerbo(QStringLiteral("não foi possível copiar %1: %2").arg(origem, QString::fromUtf8(sqlite3_errmsg(d.db()))));
  // The whole file in one step: one read of the source, one consistent picture of it,
  // while a station goes on writing into its log.
  int rc = sqlite3_backup_step(copia, -1);
  // A source that stays busy or locked is retried every 100 ms, at most 100 times, about ten
  // seconds more.
  for (int tentativa = 0; (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && tentativa < 100; ++tentativa) {
    QThread::msleep(100);
    rc = sqlite3_backup_step(copia, -1);
  }
  // Finish runs before the result is checked, so the backup object is released on the error path
  // too.
  sqlite3_backup_finish(copia);
  if (rc != SQLITE_DONE) {
    throw FalhaVerbo(QStringLiteral("não foi possível copiar %1: %2").arg(origem, QString::fromUtf8(sqlite3_errstr(rc))));
  }
}

void apagar(const QStringList& arquivos) {
  for (const QString& a : arquivos) {
    // The side files go with each name, so no log or shared-memory file is left under a
    // destination name.
    for (const char* resto : {"", "-wal", "-shm", "-journal"}) QFile::remove(a + QLatin1String(resto));
  }
}

}  // namespace

ArquivosPlanta::ArquivosPlanta(const QString& principal) : arquivos_(db::embutido::ConexaoEmbutida::arquivos(principal)) {}

void ArquivosPlanta::copiar(const QString& destino) const {
  const QStringList destinos = db::embutido::ConexaoEmbutida::arquivos(destino);
  for (const QString& a : arquivos_) {
    // Every source is checked and every destination refused before any copy starts, so a refusal
    // writes nothing.
    if (!QFileInfo(a).isFile()) throw FalhaVerbo(QStringLiteral("arquivo da planta não encontrado: ") + a);
  }
  for (const QString& d : destinos) {
    if (QFileInfo::exists(d)) throw FalhaVerbo(QStringLiteral("o destino já existe: ") + d);
  }
  const CriacaoPrivada privada;
  try {
    // The main file first and the sequences last: a copy's sequences are then never
    // behind the keys its tables hold.
    for (qsizetype k = 0; k < arquivos_.size(); ++k) copiarArquivo(arquivos_[k], destinos[k]);
  } catch (...) {
    // Any failure removes all destination names, including those of files already copied, and is
    // then rethrown.
    apagar(destinos);
    throw;
  }
}

QList<ArquivosPlanta::Verificacao> ArquivosPlanta::verificar() const {
  QList<Verificacao> resultado;
  for (const QString& a : arquivos_) {
    Verificacao v{a, {}};
    if (!QFileInfo(a).isFile()) {
      v.problemas << QStringLiteral("arquivo não encontrado");
      resultado << v;
      continue;
    }
    const ArquivoAberto arquivo(a, SQLITE_OPEN_READWRITE);
    sqlite3_stmt* s = nullptr;
    if (!arquivo.db()) {
      v.problemas << arquivo.erro();
    } else if (sqlite3_prepare_v2(arquivo.db(), "PRAGMA integrity_check", -1, &s, nullptr) != SQLITE_OK) {
      v.problemas << QString::fromUtf8(sqlite3_errmsg(arquivo.db()));
    } else {
      int rc = SQLITE_ROW;
      while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const QString linha = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        // The check answers a single "ok" row for a sound file, so only other rows are problems
        // and a sound file gets an empty list.
        if (linha != u"ok") v.problemas << linha;
      }
      // A step ending in an error instead of SQLITE_DONE adds the engine's message.
      if (rc != SQLITE_DONE) v.problemas << QString::fromUtf8(sqlite3_errmsg(arquivo.db()));
    }
    // Finalizing a null statement does nothing, so this serves every branch above.
    sqlite3_finalize(s);
    resultado << v;
  }
  return resultado;
}

void ArquivosPlanta::avisarSeAbertaAOutros(QTextStream& erros) const {
  constexpr auto kOutros = QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther;
  QStringList abertos;
  for (const QString& a : arquivos_) {
    // Any read or write bit for group or others counts; missing files are skipped.
    if (QFileInfo(a).isFile() && (QFile::permissions(a) & kOutros)) abertos << a;
  }
  if (abertos.isEmpty()) return;
  erros << "aviso: outros usuários podem ler o banco da planta, que guarda os resumos das senhas: " << abertos.join(QStringLiteral(", "))
        << "\n  (chmod 600 nesses arquivos o fecha)" << Qt::endl;
}
