#pragma once

#include "forms/C_Single_Form.h"
#include "station/ContextoEstacao.h"

#include <QTimer>
#include <functional>
#include <optional>
#include <memory>

class GuardaLeitorTeclado;
class Grade;
class PainelTotaisEstacao;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class SessaoEstacao;

// The loading station ("Detalhes da Expedição"): the manifest's orders, the current
// order's items and a composed item's components in colour, the running totals, the
// reading mode, the code field that a keyboard scanner types into, the read counter and
// the shipped-box banner. Everything it decides comes from the station's session; the
// window shows the session's controls and hands it the operator's clicks and keys.
class TF_ExpedicaoNovoDetalhe : public TF_Single_Form {
  Q_OBJECT

 public:
  explicit TF_ExpedicaoNovoDetalhe(const ContextoEstacao& contexto, QWidget* parent = nullptr);
  ~TF_ExpedicaoNovoDetalhe() override;

  SessaoEstacao& sessao() { return *sessao_; }

  // Header.
  QLabel* lblRomaneio = nullptr;
  QLabel* lblRegiao = nullptr;
  QLabel* lblPlaca = nullptr;
  // Grids.
  Grade* DBGrid2 = nullptr;  // orders
  QPlainTextEdit* memoObservacao = nullptr;
  Grade* DBGrid1 = nullptr;  // items
  QGroupBox* GB_Composicao = nullptr;
  Grade* DBGrid3 = nullptr;  // components
  PainelTotaisEstacao* totais = nullptr;
  // Mode and options.
  QGroupBox* rgModo = nullptr;
  QRadioButton* rbEmbarqueLeitor = nullptr;
  QRadioButton* rbEmbarqueBalanca = nullptr;
  QCheckBox* cbImprimirEtiqueta = nullptr;
  QCheckBox* cbPesagemAutomatica = nullptr;
  QCheckBox* cbEtiquetaCliente = nullptr;
  QCheckBox* cbPallet = nullptr;
  QComboBox* cbLinhaProducao = nullptr;
  // The code panel.
  QWidget* Panel5 = nullptr;
  QLabel* lblCodBarra = nullptr;
  QLineEdit* EditCodBarra = nullptr;
  QLabel* pnlEtiquetaExpedida = nullptr;
  QLabel* txtContador = nullptr;
  QTimer TimerEtiquetaLida;
  // The weighing panel (the weighing fills it) with the production date of F2.
  QGroupBox* painelPesagem = nullptr;
  QLineEdit* edtDataProducao = nullptr;
  QCheckBox* Fixar = nullptr;
  QPushButton* B_Confirma = nullptr;
  QLabel* lblPesoConfirmado = nullptr;
  QWidget* painelRastreabilidade = nullptr;
  // Toolbar.
  QToolButton *b_detalhe = nullptr, *SpeedButton1 = nullptr, *b_impressora = nullptr, *B_EstoqueFisico = nullptr;
  QToolButton *B_Manual = nullptr, *B_Encerra = nullptr, *B_Processo = nullptr, *btnPalletsGanchos = nullptr;
  QToolButton *btnEtiquetaCliente = nullptr, *B_Porta_Balanca = nullptr, *B_Porta = nullptr, *B_Paralisacao = nullptr;
  QToolButton *B_UltimaEtiqueta = nullptr, *b_liberar_faturamento = nullptr, *SpnArquivoArmazem = nullptr;
  QToolButton* btnContador = nullptr;

  GuardaLeitorTeclado* guardaLeitor() const { return guarda_; }
  // Asks the operator for a code (Ctrl+Shift+E); nothing when cancelled. A dialog unless
  // replaced.
  std::function<std::optional<QString>()> pedirCodigoManual;

  static constexpr int kTempoEtiquetaLida = 3000;

 public Q_SLOTS:
  void b_detalheClick();
  void B_EstoqueFisicoClick();
  void B_PortaClick();
  void B_Porta_BalancaClick();
  void btnContadorClick();
  void EditCodBarraExit();

 protected:
  bool FormKeyPress(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void done(int resultado) override;

 private:
  void montarCabecalho(QWidget* pai);
  void montarGrades(QWidget* pai);
  QWidget* montarLegenda(QWidget* pai);
  QWidget* montarPainelLeitura(QWidget* pai);
  QWidget* montarPainelPesagem(QWidget* pai);
  void montarBarra();
  void ligarSessao();
  void espelharControles();
  void atualizarDados();
  void F2();
  void entradaManual();
  void naoDisponivel(const QString& funcao);
  void semPermissaoManual();

  std::unique_ptr<SessaoEstacao> sessao_;
  GuardaLeitorTeclado* guarda_ = nullptr;
  QList<QPair<QAction*, QToolButton*>> espelhos_;
  bool mostrada_ = false;
  bool etiquetaExpedidaVisivel_ = false;
};
