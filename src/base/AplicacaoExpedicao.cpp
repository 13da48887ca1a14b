/*
 * Catches exceptions around every event delivery and presents them through one static handler;
 * apresentar is the shared path for notify and for callers that catch themselves.
 */
#include "AplicacaoExpedicao.h"

#include "Abort.h"

#include <QTextStream>

namespace {
AplicacaoExpedicao::Tratador& tratador() {
  // Function-local static: created on first use and shared by instalarTratador and apresentar.
  static AplicacaoExpedicao::Tratador t;
  return t;
}
}  // namespace

AplicacaoExpedicao::AplicacaoExpedicao(int& argc, char** argv) : QApplication(argc, argv) {}

bool AplicacaoExpedicao::notify(QObject* receptor, QEvent* evento) {
  try {
    return QApplication::notify(receptor, evento);
  } catch (const Abort&) {
  } catch (const std::exception& e) {
    apresentar(e);
  }
  // An event whose handler threw reports false, not handled.
  return false;
}

void AplicacaoExpedicao::instalarTratador(Tratador t) { tratador() = std::move(t); }

void AplicacaoExpedicao::apresentar(const std::exception& e) {
  if (dynamic_cast<const Abort*>(&e)) return;
  if (tratador()) {
    try {
      tratador()(e);
      return;
    } catch (const std::exception& falha) {
      // The handler failed too (its own statement, say): that failure replaces the first.
      QTextStream(stderr) << QString::fromUtf8(falha.what()) << '\n';
      return;
    }
  }
  QTextStream(stderr) << QString::fromUtf8(e.what()) << '\n';
}
