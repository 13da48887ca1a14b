/*
 * Runs a private cupsd for the test. The constructor checks that the daemon and the client
 * commands exist, writes the config files and a file backend into a temporary folder, starts
 * cupsd, and waits for its socket. Only then does it point CUPS_SERVER at that socket. Any failed
 * step stops the constructor and leaves its reason in motivo_. criarFila then adds raw queues with
 * lpadmin, and recebido reads what the backend appended to a queue's file.
 */
#include "CupsPrivado.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <unistd.h>
#include <grp.h>
#include <pwd.h>

namespace {

const char* const kCupsd = "/usr/sbin/cupsd";
const char* const kBinarios = "/usr/lib/cups";

// Fails on a failed open or a short write. With no permissions given, the file keeps the ones it
// was created with; otherwise the result of setting them is returned.
bool gravar(const QString& caminho, const QByteArray& texto, QFileDevice::Permissions permissoes = {}) {
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(texto) != texto.size()) return false;
  f.close();
  return permissoes == QFileDevice::Permissions() || f.setPermissions(permissoes);
}

}  // namespace

CupsPrivado::CupsPrivado() {
  if (!QFileInfo::exists(QString::fromLatin1(kCupsd))) {
    motivo_ = QStringLiteral("cupsd não está instalado (pacote cups-daemon)");
    return;
  }
  if (QStandardPaths::findExecutable(QStringLiteral("lp")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")}).isEmpty()) {
    motivo_ = QStringLiteral("os comandos do spooler não estão instalados (pacote cups-client)");
    return;
  }
  if (!pasta_.isValid() || !prepararPastas()) {
    motivo_ = QStringLiteral("a pasta do spooler de teste não pôde ser preparada");
    return;
  }
  const QString raiz = pasta_.path();
  cupsd_.setProcessChannelMode(QProcess::MergedChannels);
  cupsd_.setStandardOutputFile(raiz + QStringLiteral("/log/saida"));
  // -f keeps cupsd in the foreground so this QProcess tracks it and the destructor can stop it; -c
  // and -s name the two config files written by prepararPastas.
  cupsd_.start(QString::fromLatin1(kCupsd), {QStringLiteral("-f"), QStringLiteral("-c"), raiz + QStringLiteral("/cupsd.conf"),
                                            QStringLiteral("-s"), raiz + QStringLiteral("/cups-files.conf")});
  const QString soquete = raiz + QStringLiteral("/cups.sock");
  const QDeadlineTimer prazo(10000);
  while (!QFileInfo::exists(soquete) && !prazo.hasExpired() && cupsd_.state() != QProcess::NotRunning) QThread::msleep(50);
  if (!QFileInfo::exists(soquete)) {
    QFile log(raiz + QStringLiteral("/log/error_log"));
    log.open(QIODevice::ReadOnly);
    // Only the last 400 characters of the error log go into the reason.
    motivo_ = QStringLiteral("o cupsd de teste não subiu: ") + QString::fromLocal8Bit(log.readAll()).right(400);
    return;
  }
  // The variable is set only after the socket exists, so clients never point at a spooler that is
  // not listening.
  qputenv("CUPS_SERVER", soquete.toLocal8Bit());
}

CupsPrivado::~CupsPrivado() {
  // When the constructor stopped before starting cupsd, or cupsd already exited, there is nothing
  // to stop.
  if (cupsd_.state() == QProcess::NotRunning) return;
  cupsd_.terminate();
  // A polite stop gets 5 s, then a kill gets 2 s more.
  if (!cupsd_.waitForFinished(5000)) {
    cupsd_.kill();
    cupsd_.waitForFinished(2000);
  }
}

bool CupsPrivado::prepararPastas() {
  const QString raiz = pasta_.path();
  QDir d(raiz);
  for (const char* sub : {"spool", "cache", "state", "log", "ppd", "saida", "bin/backend", "bin/filter"}) {
    if (!d.mkpath(QString::fromLatin1(sub))) return false;
  }
  // The queues' printers run as the spooler's user: let it write their files.
  QFile::setPermissions(raiz + QStringLiteral("/saida"), QFileDevice::Permissions(0x7777));
  QFile::setPermissions(raiz, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                  QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
  // cupsd looks for its helper programs under ServerBin, which is this folder's bin, so the
  // system's helpers are linked in; any that are missing are skipped.
  for (const char* sub : {"daemon", "notifier", "monitor"}) {
    const QString origem = QString::fromLatin1(kBinarios) + u'/' + QString::fromLatin1(sub);
    if (QFileInfo::exists(origem)) QFile::link(origem, raiz + QStringLiteral("/bin/") + QString::fromLatin1(sub));
  }
  const QByteArray backend =
      "#!/bin/sh\n"
      "# Appends each job to the file the device names.\n"
      "if [ $# -eq 0 ]; then echo 'direct arquivo \"Arquivo\" \"Arquivo\"'; exit 0; fi\n"
      "destino=\"${DEVICE_URI#arquivo://}\"\n"
      "if [ -n \"$6\" ]; then cat \"$6\" >> \"$destino\"; else cat >> \"$destino\"; fi\n";
  if (!gravar(raiz + QStringLiteral("/bin/backend/arquivo"), backend,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                  QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther)) {
    return false;
  }
  // cupsd listens only on the socket in the folder and lets every request through.
  const QByteArray conf = "Listen " + raiz.toLocal8Bit() +
                          "/cups.sock\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                          "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                          "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                          "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
  // Every path cupsd writes or reads its programs from is inside the folder; ServerBin lets it
  // find bin/backend/arquivo.
  QByteArray arquivos = "FileDevice Yes\nServerRoot " + raiz.toLocal8Bit() + "\nRequestRoot " + raiz.toLocal8Bit() +
                        "/spool\nTempDir " + raiz.toLocal8Bit() + "/spool\nCacheDir " + raiz.toLocal8Bit() + "/cache\nStateDir " +
                        raiz.toLocal8Bit() + "/state\nErrorLog " + raiz.toLocal8Bit() + "/log/error_log\nAccessLog " +
                        raiz.toLocal8Bit() + "/log/access_log\nPageLog " + raiz.toLocal8Bit() + "/log/page_log\nServerBin " +
                        raiz.toLocal8Bit() + "/bin\nDataDir /usr/share/cups\n";
  if (geteuid() == 0) {
    // As root cupsd runs its printers as its own unprivileged user.
    arquivos += "SystemGroup root\n";
  } else {
    // Not as root, cupsd is told to run as the current user and group, which it needs to be able
    // to become; when either cannot be looked up, preparation fails.
    const passwd* usuario = getpwuid(geteuid());
    const group* grupo = getgrgid(getegid());
    if (!usuario || !grupo) return false;
    arquivos += QByteArray("User ") + usuario->pw_name + "\nGroup " + grupo->gr_name + "\nSystemGroup " + grupo->gr_name + "\n";
  }
  return gravar(raiz + QStringLiteral("/cupsd.conf"), conf) && gravar(raiz + QStringLiteral("/cups-files.conf"), arquivos);
}

bool CupsPrivado::executar(const QString& programa, const QStringList& argumentos) {
  QProcess p;
  // When the program is not found, start fails, waitForFinished returns false, and so does this
  // call.
  p.start(QStandardPaths::findExecutable(programa, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")}), argumentos);
  return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString CupsPrivado::criarFila(const QString& nome, bool padrao) {
  const QString arquivo = pasta_.path() + QStringLiteral("/saida/") + nome + QStringLiteral(".prn");
  // -E enables the queue, -v gives it the file device, and -m raw passes jobs through unchanged.
  // For the name "A", jobs go to "<folder>/saida/A.prn".
  if (!executar(QStringLiteral("lpadmin"), {QStringLiteral("-p"), nome, QStringLiteral("-E"), QStringLiteral("-v"),
                                            QStringLiteral("arquivo://") + arquivo, QStringLiteral("-m"), QStringLiteral("raw")})) {
    return {};
  }
  // An empty result means lpadmin failed, either in creating the queue or in making it the
  // default.
  if (padrao && !executar(QStringLiteral("lpadmin"), {QStringLiteral("-d"), nome})) return {};
  return arquivo;
}

QByteArray CupsPrivado::recebido(const QString& nome, int esperaMs) const {
  const QString arquivo = pasta_.path() + QStringLiteral("/saida/") + nome + QStringLiteral(".prn");
  const QDeadlineTimer prazo(esperaMs);
  qint64 tamanho = -1;
  // The file counts as done once two readings 150 ms apart agree on a nonzero size: readings 0,
  // 512, 512 stop at the third. A file that is missing reads as size 0.
  while (!prazo.hasExpired()) {
    const qint64 agora = QFileInfo(arquivo).size();
    if (agora > 0 && agora == tamanho) break;
    tamanho = agora;
    QThread::msleep(150);
  }
  QFile f(arquivo);
  // When time runs out, whatever the file holds by then is returned.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
