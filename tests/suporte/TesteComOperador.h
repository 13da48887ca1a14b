#pragma once

#include "base/Operador.h"

#include <QObject>

// A test class whose every test function runs with a scripted operator: what the module
// shows is recorded in `operador_`, what it asks is answered from its lists. A class
// that prepares more per test declares its own init() and calls this one first.
class TesteComOperador : public QObject {
  Q_OBJECT

 protected:
  OperadorRoteirizado operador_;

 protected Q_SLOTS:
  void init() {
    operador_ = OperadorRoteirizado();
    Operador::definir(&operador_);
  }
  void cleanup() { Operador::definir(nullptr); }
};
