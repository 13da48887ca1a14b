#pragma once

#include "../Driver.h"

namespace db::embutido {

// What a column declares of the values it takes: NUMBER(precisao, escala) or
// VARCHAR2(tamanho); -1 where it declares no limit.
struct Limite {
  int precisao = -1;
  int escala = 0;
  int tamanho = -1;
};
Limite limiteDeclarado(const QString& declarado);

// Where an object of the ERP's schemas lives in the embedded engine, and its columns.
struct InfoTabela {
  QString banco;  // the engine's database that holds it: "main", or "AUTONOMO" for the objects
                  // a session of its own writes while another holds a transaction
  QString nome;   // its name there: "TAVRO_VEN.ROMANEIO"
  QVector<Coluna> colunas;
  QVector<Limite> limites;  // one per column
};

// A server routine (package function or procedure) registered with the engine.
struct InfoRotina {
  QString nome;  // full name, upper case: "TAVRO.PKG_TAVRO.GET_EMPRESA"
  Tipo retorno = Tipo::Desconhecido;
  int minimoArgumentos = 0;
  int maximoArgumentos = 0;  // -1: any number
};

// What the translation needs to know of the database: the translator asks, the
// connection answers from the engine's own dictionary.
class Catalogo {
 public:
  virtual ~Catalogo() = default;
  // esquema empty: an unqualified name, resolved as a public synonym would be.
  virtual const InfoTabela* tabela(const QString& esquema, const QString& nome) const = 0;
  virtual const InfoRotina* rotina(const QString& nome) const = 0;
  virtual bool esquema(const QString& nome) const = 0;
  // Full name ("TAVRO_PCP.SQ_NUMERO_CAIXA") of a sequence written with or without its
  // schema; empty when there is none.
  virtual QString sequencia(const QString& esquema, const QString& nome) const = 0;
};

}  // namespace db::embutido
