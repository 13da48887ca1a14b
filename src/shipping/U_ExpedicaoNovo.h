#pragma once

#include "base/Operador.h"
#include "db/Field.h"
#include "forms/C_Single_Form.h"

#include <functional>

struct ContextoEstacao;
class Grade;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QToolButton;
namespace db {
class Query;
}

// The shipping module's front door: the load manifests of a company and a period with
// their shipping situation, and the actions on the selected manifest. While it is open it
// is the loading station's shared context (current manifest, company, parameters, scale
// and printer of this workstation).
class TF_ExpedicaoNovo : public TF_Single_Form {
  Q_OBJECT

 public:
  explicit TF_ExpedicaoNovo(QWidget* parent = nullptr);
  ~TF_ExpedicaoNovo() override;

  QString arquivo_balanca;
  QString porta_impressora;
  QString clausula_in;
  bool BalancaParametrizada = false;
  bool utilizaValidacaoCapacidadeCarga = false;
  int versao_controle_estoque = 1;

  db::Query* Q_Empresa = nullptr;
  db::Query* Q_Romaneio = nullptr;
  db::Query* Q_Parametros = nullptr;
  db::Query* Q_ParametroBalanca = nullptr;
  db::UpdateSql Upd_Romaneio;

  QComboBox* combo_empresas = nullptr;
  QLineEdit* AdrockDateTimeEdit1 = nullptr;
  QLineEdit* AdrockDateTimeEdit2 = nullptr;
  QCheckBox* cbPendente = nullptr;
  QCheckBox* cbProcesso = nullptr;
  QCheckBox* cbConcluido = nullptr;
  QGroupBox* rdgEspecieEmbarque = nullptr;
  Grade* DBGrid1 = nullptr;
  QToolButton* b_contar = nullptr;
  QToolButton* b_imprimir = nullptr;
  QToolButton* B_EncerrarRomaneio = nullptr;
  QToolButton* b_fechamento = nullptr;
  QToolButton* B_EstornarFechamento = nullptr;
  QToolButton* B_LiberarCarga = nullptr;
  QAction* LiberarCarga1 = nullptr;
  QAction* separadorLiberarCarga_ = nullptr;

  // The company chosen in the combo; 0 when none.
  qint64 empresa() const;
  void selecionarEmpresa(qint64 codigo);
  // "Espécie de Embarque": 0 Misto, 1 Caixas, 2 Tendal.
  int especieEmbarque() const;
  void setEspecieEmbarque(int indice);

  void FormShow();
  void AtualizaRomaneio();
  void atualizaMantendoPosicao();
  QString portaImpressoraEstacao();
  bool romaneioEncerrado();

  // The current manifest's maximum-load release (the loading station asks these too).
  bool liberacaoCargaMaxima();
  bool possuiLiberacaoCargaMaxima();
  bool possuiPesagemCadastrada();
  qint64 romaneioAtual() const;

  // The saving checks of a manifest row edited in the manifest detail, with what that
  // window shows.
  struct EdicaoDetalhe {
    bool placaVisivel = false;
    bool pedidoCteVisivel = false;
    std::function<void()> focarPedidoCte;
  };
  EdicaoDetalhe edicaoDetalhe;

  // The loading station, shown modally over the list for the context the list built;
  // installed by the module. Without it the list says the station is not available.
  static std::function<void(const ContextoEstacao&, QWidget* dono)>& abrirEstacao();

 public Q_SLOTS:
  void b_contarClick();
  void b_imprimirClick();
  void B_EncerrarRomaneioClick();
  void b_fechamentoClick();
  void B_EstornarFechamentoClick();
  void B_LiberarCargaClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void montarFiltro(QWidget* painel);
  void montarGrade();
  void montarBarra();
  void Q_RomaneioBeforeOpen();
  void Q_RomaneioAfterOpen();
  void Q_RomaneioAfterScroll();
  void Q_RomaneioBeforePost();
  void abrirParametros();
  void naoDisponivel(const QString& funcao);
  bool mostrado_ = false;
};

// Valid while the manifest list exists; the loading station reads it.
extern TF_ExpedicaoNovo* F_ExpedicaoNovo;
