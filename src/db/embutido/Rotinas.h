#pragma once

#include "Catalogo.h"

#include <QVariant>
#include <functional>

namespace db::embutido {

// What a server routine may do: run statements of the dialect on the caller's
// connection, inside the caller's transaction, and keep package state for the session.
class Sessao {
 public:
  virtual ~Sessao() = default;
  virtual QVector<QVariantList> consultar(const QString& sql, const QVariantMap& parametros = {}) = 0;
  // First column of the first row; null when there is no row.
  virtual QVariant valor(const QString& sql, const QVariantMap& parametros = {}) = 0;
  virtual qint64 executar(const QString& sql, const QVariantMap& parametros = {}) = 0;
  virtual QString usuario() const = 0;
  virtual QVariant estado(const QString& chave) const = 0;
  virtual void definirEstado(const QString& chave, const QVariant& valor) = 0;
  // The server's clock (SYSDATE), in days.
  virtual double agora() const = 0;
};

// A routine receives its arguments as numbers (qlonglong or double), texts, blobs or
// nulls, and returns a value (a QDateTime is returned as a date) or a null QVariant.
// It reports a failure by throwing db::Error, whose message reaches the caller.
using CorpoRotina = std::function<QVariant(Sessao&, const QVariantList&)>;

struct Rotina {
  InfoRotina info;
  CorpoRotina corpo;
};

// The routines every embedded connection offers, for the whole process. Registering a
// name again replaces it; connections opened before keep what they had.
void registrarRotina(const InfoRotina& info, CorpoRotina corpo);
const Rotina* rotinaRegistrada(const QString& nome);
QList<const Rotina*> rotinasRegistradas();

}  // namespace db::embutido
