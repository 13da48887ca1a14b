// The whole contract with the ERP host: three functions with C linkage, called in this
// order: DBSync once, Ex_F_ExpedicaoNovo as often as the user opens the module, LibExit.
#include "Biblioteca.h"

#include "base/AplicacaoExpedicao.h"

#include <exception>

namespace {

// Loading the library creates its singletons (when the host already has its application).
[[gnu::constructor]] void aoCarregar() { biblioteca::inicializar(); }

}  // namespace

extern "C" {

// The first and third arguments are the host's own; the second is the address of the
// host's open session of the data layer.
[[gnu::visibility("default")]] void DBSync(void*, void* handle, void*) { biblioteca::DBSync(handle); }

[[gnu::visibility("default")]] void Ex_F_ExpedicaoNovo(void*, bool modal) {
  // A failure here has no event handler above it: it goes to the error window directly.
  try {
    biblioteca::Ex_F_ExpedicaoNovo(modal);
  } catch (const std::exception& e) {
    AplicacaoExpedicao::apresentar(e);
  }
}

[[gnu::visibility("default")]] void LibExit() { biblioteca::LibExit(); }
}
