#pragma once

#include "../Driver.h"
#include "Traducao.h"

struct sqlite3_stmt;

namespace db::embutido {

class ConexaoEmbutida;

// A statement prepared on the embedded engine: one engine statement, a block of them
// run as one atomic unit, or a statement the connection carries out itself (sequences,
// accounts, roles).
class ComandoEmbutido final : public Comando {
 public:
  ComandoEmbutido(std::shared_ptr<ConexaoEmbutida> conexao, QString sql, std::shared_ptr<const Traducao> traducao);
  ~ComandoEmbutido() override;

  const QStringList& parametros() const override { return parametros_; }
  void ligar(int indice, const QVariant& valor) override;
  void executar() override;
  bool retornaLinhas() const override { return !colunas_.isEmpty(); }
  const QVector<Coluna>& colunas() const override { return colunas_; }
  bool proxima(QVariant* linha) override;
  qint64 linhasAfetadas() const override { return afetadas_; }
  void encerrar() override;
  const QString& sql() const override { return sql_; }

 private:
  struct Passo {
    std::shared_ptr<const Traducao> traducao;
    sqlite3_stmt* stmt = nullptr;
    std::vector<int> indices;  // for each engine parameter, its index in parametros_
  };

  Passo preparar(std::shared_ptr<const Traducao> t);
  void ligarPasso(Passo& p);
  void executarPasso(Passo& p);
  void executarBloco();
  void lerColunas();
  void lerLinha(QVariant* linha);
  [[noreturn]] void falhar(const Passo& p);

  std::shared_ptr<ConexaoEmbutida> c_;
  QString sql_;
  std::shared_ptr<const Traducao> t_;
  std::vector<Passo> passos_;  // one for a plain statement, several for a block
  QStringList parametros_;
  QVector<QVariant> valores_;
  QVector<Coluna> colunas_;
  bool linhaPendente_ = false;
  bool emLeitura_ = false;
  qint64 afetadas_ = 0;
};

}  // namespace db::embutido
