#pragma once

#include "C_Global_Form.h"

#include <memory>

class NumEdit;
class QComboBox;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QToolButton;
class Relatorio;

// The full-screen window in which a report is read page by page before it is printed
// or saved as PDF.
class TF_Preview : public TF_Global_Form {
  Q_OBJECT

 public:
  explicit TF_Preview(QWidget* parent = nullptr);
  ~TF_Preview() override;

  // Shows the report modally.
  int Execute(Relatorio& relatorio);
  // Writes the report to a PDF file; false when the file cannot be written.
  static bool salvarPdf(Relatorio& relatorio, const QString& arquivo);
  // Prints the report on a printer without showing it.
  static void imprimirDireto(Relatorio& relatorio, QPrinter& impressora);

  QPrintPreviewWidget* ppViewer1 = nullptr;
  QLabel* L_Status = nullptr;
  QToolButton* B_Sair = nullptr;
  QToolButton* B_Imprime = nullptr;
  QToolButton* B_Pdf = nullptr;
  QToolButton* B_Primeira = nullptr;
  QToolButton* B_Anterior = nullptr;
  QToolButton* B_Proxima = nullptr;
  QToolButton* B_Ultima = nullptr;
  NumEdit* NumEdit1 = nullptr;
  QComboBox* Zoom = nullptr;
  bool Executed = false;

  // The report being shown (none outside Execute).
  const Relatorio* relatorio() const { return relatorio_; }
  int paginaAtual() const;
  int totalPaginas() const;
  void irParaPagina(int pagina);

 public Q_SLOTS:
  void B_ImprimeClick();
  void B_PdfClick();
  void ZoomChange(int indice);

 protected:
  bool FormKeyPress(QKeyEvent* e) override;

 private:
  bool teclaPaginacao(QKeyEvent* e);
  void atualizarStatus();

  std::unique_ptr<QPrinter> impressora_;
  Relatorio* relatorio_ = nullptr;
};
