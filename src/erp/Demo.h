#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class Database;
}

// The demo plant: two companies of a meat-processing group with products, barcode
// layouts, boxes in stock, pallets, manifests in the three shipping situations, the local
// workstation with a scale and a label printer, the webhook service and operators. The
// same options and seed always give the same plant.
namespace erp {

struct OpcoesDemo {
  qint64 caixas = 2000;     // labelled boxes (stock records), the shipped ones included
  int romaneios = 8;        // load manifests
  qint64 expedidas = -1;    // shipped-box rows; -1: a fifth of the boxes
  quint64 semente = 1;
  QDate hoje;               // the plant's today; invalid: the machine's date
  QString estacao;          // the local workstation's name, upper case
  QString portaImpressora;  // its label printer's port (a file path, "host:port", a queue)
  QString balanca = QStringLiteral("127.0.0.1:4001");         // its scale, on TCP
  QString urlWebhook = QStringLiteral("http://127.0.0.1:8080");  // the shipping webhook service
  QString urlGateway = QStringLiteral("http://127.0.0.1:8081");  // the companies' electronic-document gateway
  QString senhaPapel;       // the application role's password; empty: a new random one
  std::function<void(const QString&)> progresso;              // a step begins ("estoque")
  std::function<void(qint64 feitos, qint64 total)> avanco;   // how far the long steps are
};

struct ContaCriada {
  QString usuario;
  QString senha;
  QString funcao;
};

struct ResultadoDemo {
  QList<ContaCriada> contas;  // operators and their passwords, for the one time they are shown
  QString senhaPapel;
  QString senhaWebhook;
  QString senhaGateway;  // the companies' gateway user "edoc"
  qint64 caixas = 0;
  qint64 expedidas = 0;
  int romaneios = 0;
};

// Builds the demo plant on an empty embedded database (the schema is created here).
ResultadoDemo criarDemo(db::Database& banco, const OpcoesDemo& opcoes);

// The label codes, as the plant's printer prints them, of boxes in stock that fill the
// open items of the manifests not yet finished, one list per manifest (oldest first).
struct EtiquetasDoRomaneio {
  qint64 romaneio = 0;
  QStringList codigos;
};
QList<EtiquetasDoRomaneio> etiquetasParaCarregar(db::Database& banco);

}  // namespace erp
