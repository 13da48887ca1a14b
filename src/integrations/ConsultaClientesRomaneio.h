#pragma once

#include "ConsultaCadastroSefaz.h"

#include <QObject>
#include <functional>

// Before a manifest is loaded, the customers of its orders are checked against the tax
// authority's registry: a legal-entity customer whose registration is not active is
// blocked (the block is recorded and the order marked) and the manifest cannot be
// loaded; orders whose customer could not be checked are marked and can be released
// only by a user allowed to. The check tells its progress as rows of a table, each with
// its colour, for the window to paint as they come.
//
// The registry is asked outside any transaction; each order's records are written
// together, or not at all (the order then counts as not checked).
class ConsultaClientesRomaneio : public QObject {
  Q_OBJECT

 public:
  enum class Cor { Preto, Verde, Vermelho };

  static inline const QString kSeparador = QStringLiteral("+--------+-------------------------------+-----------------+------------+");
  static inline const QString kTitulo = QStringLiteral("| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |");

  explicit ConsultaClientesRomaneio(QObject* parent = nullptr);

  // Whether the manifest's orders ask for the check; when not, the outcome is cleared.
  bool precisaConsultar(qint64 romaneio);
  // Checks every order of romaneioConsulta. A run starts cleared; one asked while another
  // runs (a window activated again while it waits) does nothing.
  void executaConsultaSefaz();
  bool executando() const { return executando_; }
  // The release of orders not checked: the user needs the permission and a login.
  bool validarPedidosSemConsulta(const std::function<bool()>& login);
  // What opening the loading station makes of the outcome: a blocked customer refuses,
  // orders not checked need a yes and the release; a refusal aborts silently.
  void liberarAbertura(const std::function<bool()>& login);

  // How the check shows itself and who releases what it could not check: the window
  // shows it as it goes and asks the shipping login; the headless station runs it as it
  // is and takes its own login.
  struct Apresentacao {
    std::function<void(ConsultaClientesRomaneio&)> executar;
    std::function<bool()> login;
  };
  // The station run without windows: the check runs directly.
  static Apresentacao semJanela(std::function<bool()> login);

  // The whole step before the loading station opens: nothing when the manifest asks for
  // no check; otherwise the check runs and liberarAbertura judges it.
  static void conferirAntesDeCarregar(qint64 romaneio, const Apresentacao& apresentacao);

  qint64 romaneioConsulta = 0;
  bool bloqueado = false;
  int qtdeNaoConsultado = 0;
  QString sMsg;  // codes of the blocked customers, one per line
  ConsultaCadastroSefaz& consulta() { return consulta_; }

 Q_SIGNALS:
  void titulo(const QString& texto);
  void linha(const QString& texto, ConsultaClientesRomaneio::Cor cor);
  void progresso(int feitos, int total);

 private:
  struct Pedido {
    qint64 sequencial = 0;
    int empresa = 0;
    qint64 cliente = 0;
    QString cnpj, uf, fantasia, tipoPessoa;
    int tipoConsulta = 1;
  };
  void consultarPedido(const Pedido& p, const QString& prefixo);
  void gravar(const Pedido& p, int resultado, const QString& situacao);
  QString ultimoBloqueio(qint64 cliente);
  void bloquear(qint64 cliente);

  ConsultaCadastroSefaz consulta_;
  bool executando_ = false;
};
