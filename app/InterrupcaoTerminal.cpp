/*
 * Turns SIGINT and SIGTERM into the interrompido signal. The handler writes one byte into a socket
 * pair, and a notifier on the other end wakes the event loop, which reads the byte and emits.
 */
#include "InterrupcaoTerminal.h"

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_par[2] = {-1, -1};

void aoSinal(int) {
  const char c = 1;
  [[maybe_unused]] const auto n = ::write(g_par[0], &c, 1);  // the only safe thing to do here
}

}  // namespace

InterrupcaoTerminal::InterrupcaoTerminal(QObject* parent) : QObject(parent) {
  // If the pair cannot be made, no handler is installed and the default signal behaviour stays.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_par) != 0) return;
  notificador_ = std::make_unique<QSocketNotifier>(g_par[1], QSocketNotifier::Read);
  connect(notificador_.get(), &QSocketNotifier::activated, this, [this] {
    char c;
    [[maybe_unused]] const auto n = ::read(g_par[1], &c, 1);
    Q_EMIT interrompido();
  });
  struct sigaction sa{};
  sa.sa_handler = aoSinal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &sa, nullptr);
  ::sigaction(SIGTERM, &sa, nullptr);
}

// Default handlers come back before the sockets close, so a late signal never writes to a closed
// descriptor.
InterrupcaoTerminal::~InterrupcaoTerminal() {
  ::signal(SIGINT, SIG_DFL);
  ::signal(SIGTERM, SIG_DFL);
  notificador_.reset();
  for (int& fd : g_par) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}
