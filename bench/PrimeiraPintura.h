#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace bench {

// Stops the event loop at the first paint of the widget it watches: a window's
// opening is timed up to what the operator first sees.
class PrimeiraPintura : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && !pintou) {
      pintou = true;
      QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    return QObject::eventFilter(o, e);
  }
  bool pintou = false;
};

}  // namespace bench
