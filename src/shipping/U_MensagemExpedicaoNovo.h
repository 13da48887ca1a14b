#pragma once

#include "base/Operador.h"
#include "forms/OperadorJanelas.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

// The loading station speaks to an operator standing metres away with a scanner in hand:
// one large always-on-top window with big red text, large option buttons, an alarm, and
// two bars with what was being read and the quantities of the order item concerned. The
// same window serves a plain message and the station's questions; each use creates it,
// shows it modally, reads the answer and releases it.
class TF_MensagemExpedicaoNovo : public QDialog {
  Q_OBJECT

 public:
  explicit TF_MensagemExpedicaoNovo(QWidget* parent = nullptr);

  quint8 ID = 0;  // which variant is on screen

  QWidget* PanelMsg = nullptr;
  QLabel* lblMensagem = nullptr;  // the word-wrapped text of the detailed layout
  QLabel* lblLinha = nullptr;     // the one-line text
  QWidget* pnlDetalhes = nullptr;
  QPushButton* btnDetalhesEtiqueta = nullptr;
  QWidget* PanelMsgOpcao = nullptr;
  QLabel* lblPeso = nullptr;
  QLabel* lblQuantidade = nullptr;
  QWidget* PanelMsgEncerrar = nullptr;
  QWidget* PanelMsgTroca = nullptr;
  QWidget* PanelMsgLiberacao = nullptr;
  QWidget* PanelOpcaoPeso = nullptr;
  QPushButton* btnNaoAceitaEncerra = nullptr;
  QWidget* PanelMsgDiferenca = nullptr;
  QWidget* PanelOpcaoCargaMaxima = nullptr;
  QWidget* pnlPanelMsgImportaArquivo = nullptr;
  QList<QLabel*> BarProduto;
  QList<QLabel*> BarQuantidade;

  // The tag of the option chosen; 0 when the window was closed any other way.
  int escolha() const { return tag_; }

  void prepararMensagem(const QString& texto, int tamanhoFonte, bool layoutDetalhado, bool botaoDetalhes);
  void prepararPergunta(Operador::Pergunta p);
  // The panel that answers for a question (its first button is the harmless default).
  QWidget* painel(Operador::Pergunta p) const;

 public Q_SLOTS:
  void CliqueOpcao();
  void btnDetalhesEtiquetaClick();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  QWidget* novoPainel();
  QPushButton* opcao(QWidget* painel, const QString& texto, int tag);
  QLabel* titulo(QWidget* painel, const QString& texto, int pixels);
  void mostrarPainel(QWidget* painel, quint8 id, int altura);
  void preencherBarras();

  int tag_ = 0;
  QList<QWidget*> paineis_;
  QWidget* focoInicial_ = nullptr;
};

// What was being read and the item concerned, kept between messages until the library
// unloads: each message shows the context set last.
void defineContextoMensagem(const QString& codigo, const QString& formato, double pedida, double expedida, double minima,
                            double maxima);
void limparContextoMensagem();

// The module-level operations.
void mensagemExpedicao(const QString& texto, int tamanhoFonte, bool layoutDetalhado, bool botaoDetalhes);
int perguntaLimiteMaximo(bool peso);
bool perguntaEncerraItem();
bool perguntaTrocaProduto();
bool perguntaLiberaExpedicao();
int perguntaPesoForaFaixa();
bool perguntaProdutoDiferente();
int perguntaCargaMaxima();
int perguntaErrosImportacao();

// What the loading station gives the window while it is open.
struct LigacoesMensagem {
  // The station's "pallet reading" box: the code being read is a pallet.
  std::function<bool()> leituraPallet;
  // The sales parameter that shows "refuse and close" on the out-of-range question.
  std::function<bool()> exibeOpcaoNaoAceitaEncerra;
  // Five BEL characters to a serial scanner that takes them.
  std::function<void()> alertarLeitor;
  // The label details window.
  std::function<void(QWidget* dono)> detalhesEtiqueta;
  // The alarm's sound file; empty: the desktop's beep.
  QString arquivoAlarme;
};
LigacoesMensagem& ligacoesMensagem();

// The operator of a station with windows: the station's messages and questions in this
// window, everything else as OperadorJanelas does.
class OperadorEstacao : public OperadorJanelas {
 public:
  void mensagemEstacao(const Mensagem& m) override;
  int perguntarEstacao(Pergunta p) override;
  void contextoEstacao(const ContextoLeitura& c) override;
};
