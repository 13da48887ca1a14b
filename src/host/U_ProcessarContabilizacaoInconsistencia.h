#pragma once

#include <QDialog>

namespace db {
class Query;
class QueryModel;
}
class QLabel;
class QPagedPaintDevice;
class QTableView;
class QToolButton;

// The list of the server's accounting inconsistencies, shown when an online accounting
// error interrupts an action, with its printed report.
class TF_ProcessarContabilizacaoInconsistencia : public QDialog {
  Q_OBJECT

 public:
  explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
  ~TF_ProcessarContabilizacaoInconsistencia() override;

  QString sEmpresaContabil;
  QString sPeriodoContabil;
  db::Query* Q_Inconsistencia = nullptr;
  QTableView* DBGrid1 = nullptr;
  QToolButton* B_Imprime = nullptr;

  // The report "Relação Inconsistências Contabilização", A4 portrait.
  void imprimirRelatorio(QPagedPaintDevice& destino);
  void salvarPdf(const QString& arquivo);

 public Q_SLOTS:
  void B_ImprimeClick();

 private:
  db::QueryModel* modelo_ = nullptr;
  QLabel* total_ = nullptr;
};
