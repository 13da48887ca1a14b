#pragma once

// Opening a station session on a test plant as the manifest list opens it.
#include "shipping/AberturaEstacao.h"
#include "station/SessaoEstacao.h"

#include <memory>

inline std::unique_ptr<SessaoEstacao> abrirSessao(qint64 romaneio, ContextoEstacao::Especie especie = ContextoEstacao::Misto,
                                                  std::function<void(ContextoEstacao&)> ajuste = {}) {
  ContextoEstacao c = AberturaEstacao(romaneio, 1).contexto(especie);
  if (ajuste) ajuste(c);
  auto s = std::make_unique<SessaoEstacao>(c);
  s->FormCreate();
  s->FormShow();
  return s;
}

// The values of a column over a query's rows.
inline QStringList coluna(db::Query& q, const QString& campo) {
  QStringList v;
  if (!q.active()) return v;
  const int k = q.fieldByName(campo).index();
  for (int linha = 0; linha < q.recordCount(); ++linha) v << q.valor(linha, k).toString();
  return v;
}
