#pragma once

#include "../Driver.h"

#include <QSqlQuery>

namespace db::odbc {

class ConexaoOdbc;

// A statement on the plant's server: prepared once, its named parameters bound by
// position, its rows read forward only. Values reach the data layer as the embedded
// engine gives them: numbers as qlonglong or double, dates as days, texts, blobs.
class ComandoOdbc final : public Comando {
 public:
  ComandoOdbc(std::shared_ptr<ConexaoOdbc> conexao, QString sql);
  ~ComandoOdbc() override;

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
  void descrever();
  [[noreturn]] void falhar();
  [[noreturn]] void falhar(QString mensagem);

  std::shared_ptr<ConexaoOdbc> c_;
  QString sql_;
  QStringList ordem_;       // the parameter bound at each marker
  QStringList parametros_;  // each name once
  QVector<QVariant> valores_;
  QVector<Coluna> colunas_;
  QSqlQuery q_;
  bool aberto_ = false;
  qint64 afetadas_ = 0;
};

}  // namespace db::odbc
