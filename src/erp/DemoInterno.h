#pragma once

// The demo plant's generator, shared by Demo.cpp, DemoCadastros.cpp and DemoMovimento.cpp.

#include "Demo.h"
#include "db/Driver.h"

#include <QHash>
#include <QVariant>
#include <QVector>
#include <memory>
#include <random>

namespace erp::demo {

// One INSERT prepared once and run for many rows, every value bound (the demo writes up to
// millions of rows in one transaction).
class Insercao {
 public:
  Insercao(db::Database& banco, const QString& tabela, const QStringList& colunas);
  void operator()(const QVector<QVariant>& valores);

 private:
  std::unique_ptr<db::Comando> comando_;
  qsizetype colunas_ = 0;
};

// The plant's own random numbers: the same seed always draws the same plant.
class Sorteio {
 public:
  explicit Sorteio(quint64 semente) : gerador_(semente) {}
  qint64 entre(qint64 minimo, qint64 maximo) {
    return minimo + static_cast<qint64>(gerador_() % static_cast<quint64>(maximo - minimo + 1));
  }
  double real(double minimo, double maximo) {
    return minimo + (maximo - minimo) * static_cast<double>(gerador_() >> 11) / static_cast<double>(1ULL << 53);
  }
  bool chance(double p) { return real(0, 1) < p; }
  template <typename T>
  const T& um(const QVector<T>& lista) {
    return lista[static_cast<qsizetype>(entre(0, lista.size() - 1))];
  }

 private:
  std::mt19937_64 gerador_;
};

struct ProdutoDemo {
  qint64 sequencial = 0;
  qint64 codigo = 0;
  QString descricao;
  QString ean;
  double pesoNominal = 0;  // kg per box
  bool porUnidade = false;  // ordered and counted in pieces
  int pecasPorCaixa = 0;    // fixed for unit products; 0: drawn per box
  int diasValidade = 0;
  bool comEstoque = true;  // boxes are labelled and kept in stock
};

struct EmpresaDemo {
  int codigo = 0;
  int digitosCaixa = 0;     // length of its box numbers
  int decimaisPeso = 3;     // its labels print the weight with these decimals
  qint64 proximaCaixa = 0;
  QString fabrica;          // factory code printed on its labels
  QString sif;
  QVector<qint64> almoxarifados;  // own warehouses boxes are kept in
  QVector<qint64> enderecos;      // addresses in rooms available for sale
  QVector<qint64> lotes;          // production lots
  qint64 linhaProducao = 0;
};

// Customers, carriers, vehicles and the rest that manifests and orders point to.
struct CadastrosDemo {
  QVector<qint64> clientes, representantes, regioes, setores, transportadoras, veiculos, motoristas, entregadores;
  QVector<QString> placas;
};

class Gerador {
 public:
  Gerador(db::Database& banco, const OpcoesDemo& opcoes);
  ResultadoDemo gerar();

 private:
  // DemoCadastros.cpp
  void cadastrosGerais();
  void empresas();
  void produtos();
  void parceiros();
  void estacao();
  void integracao(ResultadoDemo& resultado);
  void contas(ResultadoDemo& resultado);
  // DemoMovimento.cpp
  void movimento(ResultadoDemo& resultado);
  void reiniciarSequencias();
  // DemoEstacao.cpp
  void vitrineEstacao();
  // DemoEtiquetas.cpp
  void etiquetasDemo();
  // DemoSefaz.cpp
  void vitrineSefaz(ResultadoDemo& resultado);

  void avisar(const QString& texto) const;
  void avancar(qint64 feitos, qint64 total) const;
  double dias(const QDate& data, double horas = 0) const;

  db::Database& banco_;
  OpcoesDemo opcoes_;
  Sorteio sorteio_;
  QDate hoje_;
  QVector<ProdutoDemo> produtos_;
  QVector<EmpresaDemo> empresas_;
  CadastrosDemo cadastros_;
  QVector<qint64> proximos_;  // next stock, shipped-box and item keys after the demo's rows
  friend class Movimento;
};

}  // namespace erp::demo
