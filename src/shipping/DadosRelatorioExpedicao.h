#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <optional>

// What the loading sheet of a set of manifests prints, read from the plant once: per
// manifest its transport data, the item lines in loading order with their shipping
// criteria and their order's observation, and the summary per product split into boxes
// and pieces. The items may be restricted to product families and groups.
class DadosRelatorioExpedicao {
  Q_DECLARE_TR_FUNCTIONS(DadosRelatorioExpedicao)

 public:
  struct Opcoes {
    QString clausulaIn;    // manifest numbers, comma-separated
    QStringList familias;  // the memo's lines, one family code each
    QStringList grupos;
    bool criterios = false;         // "Imprime Critério Expedição"
    bool linhasObservacao = false;  // "Imprime Linhas para Observação por Pedido"
    qint64 empresa = 0;             // the company chosen in the list
  };

  struct Criterio {
    QString criterio;
    QDateTime dataInicial, dataFinal;
    QVariant quantidade, numeroLote;
    QString qualidade, classificacao;
  };

  struct Linha {
    qint64 pedido = 0;  // SEQUENCIAL_PEDIDO
    qint64 numeroPedido = 0;
    QVariant ordemCarregamento;
    QString descricaoOrdem;
    qint64 cliente = 0;
    QString fantasia;
    QString produto;
    QString descricao;
    QVariant quantidade;
    QVariant peso;
    QString tipoEmbarque;
    QString observacao;  // of the line's order
    QList<Criterio> criterios;
  };

  struct Produto {
    QString codigo;
    QString descricao;
    double quantidade = 0;
    double peso = 0;
    bool fundo = false;  // the stripe of every other box row
  };

  struct Resumo {
    QList<Produto> produtos;
    double quantidade = 0;
    double peso = 0;
  };

  struct Romaneio {
    qint64 numero = 0;
    QDateTime dataSaida, dataHoraSaida;
    qint64 pedidos = 0;
    QString agente, ufAgente, cidadeAgente, observacoes, placa, entregador1, entregador2, motorista, transportadora, usuario;
    QList<Linha> linhas;
    Resumo caixas, pecas;
  };

  // Only comma-separated whole numbers pass: the list goes into the statement's text.
  static bool clausulaValida(const QString& clausula);

  // The non-blank lines of a memo as whole numbers; any other line is the conversion
  // error the error window shows.
  static QList<qint64> inteiros(const QStringList& linhas);

  // Reads everything; a memo line that is not a whole number fails before anything is
  // read, as does a list of manifests that is not one.
  void carregar(const Opcoes& opcoes);

  const Opcoes& opcoes() const { return opcoes_; }
  const QList<Romaneio>& romaneios() const { return romaneios_; }
  QString empresa() const { return empresa_; }
  QString rotuloFamilia() const { return rotuloFamilia_; }
  QString rotuloGrupo() const { return rotuloGrupo_; }
  const QImage& logotipo() const { return logotipo_; }

 private:
  void gravarChaves(const QList<qint64>& familias, const QList<qint64>& grupos);
  void lerRomaneios();
  void lerLinhas(Romaneio& r, bool filtrarFamilia, bool filtrarGrupo);
  static Resumo lerResumo(const QString& nome, qint64 romaneio, bool filtrarFamilia, bool filtrarGrupo);

  Opcoes opcoes_;
  QList<Romaneio> romaneios_;
  QString empresa_;
  QString rotuloFamilia_, rotuloGrupo_;
  QImage logotipo_;
};
