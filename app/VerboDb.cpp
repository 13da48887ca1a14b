// "expedicao db init|backup|verificar": a plant's database as a whole.
#include "ArquivosPlanta.h"
#include "PlantaNova.h"
#include "Verbos.h"

#include "erp/Esquema.h"

namespace {

// The schema is created in the new plant's database, and only then is publicar called. If
// criarEsquema throws, publicar is never reached.
int init(Chamada& c) {
  PlantaNova planta(c.argumento(0));
  erp::criarEsquema(planta.banco());
  planta.publicar();
  c.saida << "banco criado: " << c.argumento(0) << '\n';
  return 0;
}

int backup(Chamada& c) {
  // Copies the plant named by the first argument into the destination named by the second.
  ArquivosPlanta(c.argumento(0)).copiar(c.argumento(1));
  c.saida << "cópia feita: " << c.argumento(1) << '\n';
  return 0;
}

// Reports on every file that verificar returns and keeps going after a damaged one, so all
// problems are printed. The exit code is 1 if any file had problems.
int verificar(Chamada& c) {
  bool danificado = false;
  for (const ArquivosPlanta::Verificacao& v : ArquivosPlanta(c.argumento(0)).verificar()) {
    if (v.problemas.isEmpty()) {
      c.saida << v.arquivo << ": ok\n";
      continue;
    }
    danificado = true;
    c.saida << v.arquivo << ": DANIFICADO\n";
    for (const QString& p : v.problemas) c.saida << "  " << p << '\n';
  }
  return danificado ? 1 : 0;
}

// The positional-argument name shared by all three verbs.
const QString kArquivo = QStringLiteral("arquivo");

Verbo verboDbInit() {
  return {QStringLiteral("db init"),
          QStringLiteral("Cria o banco de uma planta vazia (o esquema do ERP, sem dados)."),
          {},
          {{kArquivo, QStringLiteral("o banco a criar; não pode existir")}},
          init};
}

Verbo verboDbBackup() {
  return {QStringLiteral("db backup"),
          QStringLiteral("Copia os três arquivos do banco de uma planta, mesmo com uma estação gravando nele."),
          {},
          {{kArquivo, QStringLiteral("o banco da planta")},
           {QStringLiteral("destino"), QStringLiteral("o banco a criar com a cópia; nenhum dos três arquivos pode existir")}},
          backup,
          QStringLiteral("Arquivos: ARQUIVO, ARQUIVO-autonomo e ARQUIVO-sequencias. A cópia só pode ser lida pelo seu dono.")};
}

Verbo verboDbVerificar() {
  return {QStringLiteral("db verificar"),
          QStringLiteral("Confere a integridade dos três arquivos do banco de uma planta; saída 1 se algum estiver danificado."),
          {},
          {{kArquivo, QStringLiteral("o banco da planta")}},
          verificar};
}

// Each of the three verbs is registered on its own, under its own two-word name.
const RegistroVerbo registroInit(verboDbInit);
const RegistroVerbo registroBackup(verboDbBackup);
const RegistroVerbo registroVerificar(verboDbVerificar);

}  // namespace
