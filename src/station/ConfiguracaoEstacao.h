#pragma once

#include "ContextoEstacao.h"
#include "db/Query.h"

#include <QStringList>
#include <optional>

// What the loading station reads of the plant when it opens: the configuration keys,
// the operator's permissions, the company's sales, production and export parameters,
// the production lines, and the reader type of this workstation. The parameter queries
// stay open for the session: the checks read their columns.
class ConfiguracaoEstacao {
 public:
  explicit ConfiguracaoEstacao(const ContextoEstacao& contexto);

  // CONFIG_TAVRO
  QString calculoFaturamento;       // the weighing panel's weight window
  int ordemCarregamentoRomaneio = 0;  // 1: orders in descending loading order
  QString contratoExportacao;
  int utilizaRastreabilidade = 0;
  QString formaFaturamento;         // 'P': invoicing is released per order
  bool imprimirEtqQuarteio = false;
  bool fixarTaraExpedicao = false;
  bool filtraTipoEmbarque = false;  // items filtered by the product line's loading place

  // The operator (nothing when the database user has no employee row).
  std::optional<bool> permiteExpedicaoManual;
  double encerrarItemExpedicao = 0;
  bool permiteCodBarManual = false;

  QString vBancoConectado;
  bool possuiBalanca = false;  // the workstation has scales for the company

  db::Query Q_Parametro_Venda;
  db::Query Q_Parametros;
  db::Query Q_ParametroExportacao;
  db::Query Q_LinhaProducao;
  db::Query Q_LinhaPadrao;
  // The box-label data query: the plant's own text when the production parameters hold one.
  QStringList sqlCarneComOsso;

  void lerConfiguracao();
  void lerFuncionario();
  void lerBancoConectado();
  // Sales, production and export parameters of the company chosen in the list.
  void abrirParametros();
  void abrirLinhas();
  bool usuarioTemLinhaTendal() const;

  // TIPO_LEITOR and ENVIAR_FEEDBACK_LEITOR_SERIAL of this workstation for the manifest's company.
  struct Leitor {
    QString tipo;
    int feedback = 0;
    bool serial() const { return tipo == u"S"; }
  };
  Leitor tipoLeitor() const;

  // A sales parameter as a number; 0 when the company has no parameters or the column is null.
  double venda(const char* coluna);
  QString vendaTexto(const char* coluna);
  double producao(const char* coluna);

 private:
  const ContextoEstacao& c_;
};
