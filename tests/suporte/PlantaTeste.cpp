/*
 * Builds the ERP schema once per process into a model file, checkpointed so it can be copied; each
 * plant opens a fresh copy.
 */
#include "PlantaTeste.h"

#include "erp/Esquema.h"
#include "erp/Rotinas.h"

detalhe::RotinasInstaladas::RotinasInstaladas() { erp::instalarRotinas(); }

PlantaTeste::PlantaTeste() : BancoTeste(modelo()) {}

QString PlantaTeste::modelo() {
  static QTemporaryDir pasta;
  static const QString arquivo = [] {
    const QString a = pasta.filePath(QStringLiteral("modelo.db"));
    {
      // The block closes this session before consolidar checkpoints the files.
      auto c = db::embutido::ConexaoEmbutida::abrir({a, {}, std::nullopt, true});
      db::Database banco(QStringLiteral("Modelo"));
      banco.setHandle(c);
      erp::criarEsquema(banco);
    }
    consolidar(a);
    return a;
  }();
  return arquivo;
}
