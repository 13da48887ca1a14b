#include "PlantaNova.h"

#include "Chamada.h"
#include "db/embutido/ConexaoEmbutida.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

const char* const kRestos[] = {"", "-wal", "-shm", "-journal"};
constexpr int kSinais[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

// What the signal handler removes: fixed storage, filled before the handler is installed,
// because a handler may only call what is safe in one (unlink, raise).
constexpr int kCaminhos = 12;
char g_caminhos[kCaminhos][4096];
int g_quantos = 0;
struct sigaction g_anteriores[std::size(kSinais)];

void aoSinal(int sinal) {
  for (int k = 0; k < g_quantos; ++k) ::unlink(g_caminhos[k]);
  // The signal's own ending, so whoever ran us sees how we ended.
  ::signal(sinal, SIG_DFL);
  ::raise(sinal);
}

void removerAoInterromper(const QStringList& arquivos) {
  g_quantos = 0;
  for (const QString& a : arquivos) {
    for (const char* resto : kRestos) {
      const QByteArray c = QFile::encodeName(a) + resto;
      if (g_quantos < kCaminhos && static_cast<size_t>(c.size()) < sizeof g_caminhos[0]) {
        std::memcpy(g_caminhos[g_quantos], c.constData(), static_cast<size_t>(c.size()) + 1);
        ++g_quantos;
      }
    }
  }
  struct sigaction sa{};
  sa.sa_handler = aoSinal;
  sigemptyset(&sa.sa_mask);
  for (size_t k = 0; k < std::size(kSinais); ++k) ::sigaction(kSinais[k], &sa, &g_anteriores[k]);
}

void deixarDeRemover() {
  for (size_t k = 0; k < std::size(kSinais); ++k) ::sigaction(kSinais[k], &g_anteriores[k], nullptr);
  g_quantos = 0;
}

void apagar(const QStringList& arquivos) {
  for (const QString& a : arquivos) {
    for (const char* resto : kRestos) QFile::remove(a + QLatin1String(resto));
  }
}

}  // namespace

PlantaNova::PlantaNova(const QString& arquivo) : finais_(db::embutido::ConexaoEmbutida::arquivos(arquivo)) {
  for (const QString& f : finais_) {
    if (QFileInfo::exists(f)) throw FalhaVerbo(QStringLiteral("o arquivo já existe: ") + f);
  }
  const QFileInfo info(finais_.first());
  const QString temporario =
      info.absoluteDir().filePath(QStringLiteral(".%1.criando-%2").arg(info.fileName()).arg(QCoreApplication::applicationPid()));
  temporarios_ = db::embutido::ConexaoEmbutida::arquivos(temporario);
  apagar(temporarios_);  // what a killed build of the same process number left
  removerAoInterromper(temporarios_);
  banco_ = std::make_unique<db::Database>();
  banco_->setHandle(db::embutido::ConexaoEmbutida::abrir({temporario, {}, std::nullopt, true}));
}

PlantaNova::~PlantaNova() {
  if (publicada_) return;
  fechar();
  apagar(temporarios_);
  deixarDeRemover();
}

void PlantaNova::fechar() { banco_.reset(); }

void PlantaNova::publicar() {
  fechar();
  // The main file last, each file's log before it: the plant exists under its name only
  // when all three do.
  for (qsizetype k = finais_.size() - 1; k >= 0; --k) {
    for (auto resto = std::rbegin(kRestos); resto != std::rend(kRestos); ++resto) {
      const QString de = temporarios_[k] + QLatin1String(*resto);
      if (!QFileInfo::exists(de)) continue;
      if (::rename(QFile::encodeName(de).constData(), QFile::encodeName(finais_[k] + QLatin1String(*resto)).constData()) != 0) {
        throw FalhaVerbo(QStringLiteral("não foi possível dar o nome %1 à planta: %2").arg(finais_[k], QString::fromLocal8Bit(std::strerror(errno))));
      }
    }
  }
  publicada_ = true;
  deixarDeRemover();
}
