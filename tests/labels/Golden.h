#pragma once

// Golden files of exact label bytes in tests/fixtures/etiquetas/. With
// EXPEDICAO_GOLDEN_NOVOS=1 a test writes what it got instead (for a person to read and
// commit after a deliberate change of a layout).
#include <QFile>
#include <QString>

inline QByteArray golden(const QString& nome) {
  QFile f(qEnvironmentVariable("EXPEDICAO_FIXTURES") + QStringLiteral("/etiquetas/") + nome);
  if (!f.open(QIODevice::ReadOnly)) return "(sem arquivo " + nome.toUtf8() + ")";
  return f.readAll();
}

#define QCOMPARE_GOLDEN(atual, nome)                                                                                   \
  do {                                                                                                                 \
    const QByteArray atual_ = (atual);                                                                                 \
    if (qEnvironmentVariableIntValue("EXPEDICAO_GOLDEN_NOVOS") == 1) {                                                 \
      QFile f_(qEnvironmentVariable("EXPEDICAO_FIXTURES") + QStringLiteral("/etiquetas/") + QStringLiteral(nome));      \
      QVERIFY(f_.open(QIODevice::WriteOnly | QIODevice::Truncate));                                                    \
      f_.write(atual_);                                                                                                \
    }                                                                                                                  \
    QCOMPARE(atual_, golden(QStringLiteral(nome)));                                                                    \
  } while (false)
