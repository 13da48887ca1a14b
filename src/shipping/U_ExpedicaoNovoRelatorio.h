#pragma once

#include "DadosRelatorioExpedicao.h"
#include "forms/C_Print_Form.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The loading sheet's window: the manifests come from the list; the operator may narrow
// the items to product families and groups and choose what else prints, then previews
// or prints it.
class TF_ExpedicaoNovoRelatorio : public TF_Print_Form {
  Q_OBJECT

 public:
  TF_ExpedicaoNovoRelatorio(const QString& clausulaIn, qint64 empresa, QWidget* parent = nullptr);

  QString clausula_in;
  QPushButton* btnFamilia = nullptr;
  QPushButton* btngrupo = nullptr;
  QLabel* lblFamilia = nullptr;
  QLabel* lblGrupo = nullptr;
  QPlainTextEdit* MemoFamilia = nullptr;
  QPlainTextEdit* MemoGrupo = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* ckbImprimeLinhasObservacao = nullptr;

  // What the buttons read from the window.
  DadosRelatorioExpedicao::Opcoes opcoes() const;

 public Q_SLOTS:
  void btnFamiliaClick();
  void btngrupoClick();
  void MemoFamiliaExit();
  void MemoGrupoExit();
  // "Visualiza" (preview) and "Imprime" (straight to the printer).
  void B_VisualizaClick(bool imprimir);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  qint64 empresa_;
};
