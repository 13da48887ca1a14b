/*
 * Runs the shipping list window. A filter strip (company, date period, situation boxes, shipping
 * kind) sits over a read-only, multi-select grid on Q_Romaneio, with a toolbar that a popup menu
 * mirrors. FormShow runs once, at first show: it reads configuration, fills the companies, sets a
 * 15-day period and calls AtualizaRomaneio. AtualizaRomaneio checks the filters and reopens the
 * list, then the parameter queries. Q_Romaneio's beforeOpen hook copies the same widgets into the
 * statement's parameters. Each scroll sets the actions from the current manifest. Details opens
 * the loading station through the abrirEstacao hook, printing passes the selected manifests to the
 * report dialog, and maximum-load release goes through LiberacaoCarga.
 */
#include "U_ExpedicaoNovo.h"

#include "AberturaEstacao.h"
#include "station/LiberacaoCarga.h"
#include "U_ExpedicaoNovoJustificativaLiberacaoCarga.h"
#include "U_ExpedicaoNovoRelatorio.h"
#include "ValidacaoRomaneio.h"
#include "access/U_ExpedicaoLogin.h"
#include "base/Abort.h"
#include "base/Operador.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Sentencas.h"
#include "devices/ParametrosEstacao.h"
#include "station/ContextoEstacao.h"
#include "forms/BarraFerramentas.h"
#include "forms/Grade.h"
#include "forms/OrdenacaoGrade.h"
#include "host/U_TAVRO.h"
#include "integrations/U_ExpedicaoNovoConsultaClienteSefaz.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

// The destructor clears this only while it still points to that window.
TF_ExpedicaoNovo* F_ExpedicaoNovo = nullptr;

namespace {

const QString kArquivo = QStringLiteral("U_ExpedicaoNovo");

// Reads a named statement's lines from this window's statement file.
QStringList sentenca(const QString& nome) { return db::linhasSentenca(kArquivo, nome); }

// The date typed in a date field; an empty or invalid one is the conversion error the
// error window shows.
QDate lerData(const QLineEdit* campo) {
  // Only the exact dd/MM/yyyy form converts. The throw leaves the caller at once, so
  // AtualizaRomaneio and Q_RomaneioBeforeOpen stop at the first bad date.
  const QDate d = QDate::fromString(campo->text(), QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) throw db::Error(QStringLiteral("'%1' não é uma data válida").arg(campo->text()));
  return d;
}

// A masked date edit with nothing typed: its text is the mask's separators alone.
bool dataVazia(const QLineEdit* campo) {
  // Taking out the slashes and trimming leaves nothing unless a digit was typed. A partly typed
  // date counts as not empty and reaches lerData.
  QString digitos = campo->text();
  digitos.remove(u'/');
  return digitos.trimmed().isEmpty();
}

QLineEdit* campoData(QWidget* pai, const QString& nome) {
  auto* c = new QLineEdit(pai);
  c->setObjectName(nome);
  // Digits only, in the same 10-character shape that lerData parses.
  c->setInputMask(QStringLiteral("99/99/9999"));
  c->setFixedWidth(90);
  return c;
}

}  // namespace

std::function<void(const ContextoEstacao&, QWidget*)>& TF_ExpedicaoNovo::abrirEstacao() {
  // A function-local static: empty until something assigns it, and b_contarClick reports Details
  // as unavailable while it is empty.
  static std::function<void(const ContextoEstacao&, QWidget*)> f;
  return f;
}

TF_ExpedicaoNovo::TF_ExpedicaoNovo(QWidget* parent) : TF_Single_Form(parent) {
  setObjectName(QStringLiteral("F_ExpedicaoNovo"));
  setWindowTitle(tr("Expedição"));
  resize(1024, 526);

  Q_Empresa = new db::Query(this);
  Q_Empresa->setSql(sentenca(QStringLiteral("Q_Empresa")));
  Q_Parametros = new db::Query(this);
  Q_Parametros->setSql(sentenca(QStringLiteral("Q_Parametros")));
  Q_ParametroBalanca = new db::Query(this);
  Q_ParametroBalanca->setSql(sentenca(QStringLiteral("Q_ParametroBalanca")));
  Q_Romaneio = new db::Query(this);
  Q_Romaneio->setObjectName(QStringLiteral("Q_Romaneio"));
  Q_Romaneio->setSql(sentenca(QStringLiteral("Q_Romaneio")));
  Upd_Romaneio.modifySql = sentenca(QStringLiteral("Upd_Romaneio_Modify"));
  Upd_Romaneio.deleteSql = sentenca(QStringLiteral("Upd_Romaneio_Delete"));
  // Edits stay cached and are posted through Upd_Romaneio's modify and delete statements.
  Q_Romaneio->setCachedUpdates(true);
  Q_Romaneio->setUpdateObject(&Upd_Romaneio);
  // The hooks bind the filters before each open, set display formats after it, refresh the actions
  // on scroll and validate before a post.
  Q_Romaneio->beforeOpen = [this](db::Query&) { Q_RomaneioBeforeOpen(); };
  Q_Romaneio->afterOpen = [this](db::Query&) { Q_RomaneioAfterOpen(); };
  Q_Romaneio->afterScroll = [this](db::Query&) { Q_RomaneioAfterScroll(); };
  Q_Romaneio->beforePost = [this](db::Query&) { Q_RomaneioBeforePost(); };

  auto* layout = new QVBoxLayout(Corpo);
  auto* filtro = new QWidget(Corpo);
  montarFiltro(filtro);
  layout->addWidget(filtro);
  montarGrade();
  layout->addWidget(DBGrid1, 1);
  montarBarra();
}

TF_ExpedicaoNovo::~TF_ExpedicaoNovo() {
  if (F_ExpedicaoNovo == this) F_ExpedicaoNovo = nullptr;
}

void TF_ExpedicaoNovo::montarFiltro(QWidget* painel) {
  auto* l = new QHBoxLayout(painel);
  auto* rotuloEmpresa = new QLabel(tr("&Empresa"), painel);
  combo_empresas = new QComboBox(painel);
  combo_empresas->setObjectName(QStringLiteral("combo_empresas"));
  combo_empresas->setMinimumWidth(260);
  rotuloEmpresa->setBuddy(combo_empresas);
  AdrockDateTimeEdit1 = campoData(painel, QStringLiteral("AdrockDateTimeEdit1"));
  AdrockDateTimeEdit2 = campoData(painel, QStringLiteral("AdrockDateTimeEdit2"));
  auto* situacao = new QGroupBox(tr("Situação"), painel);
  auto* ls = new QHBoxLayout(situacao);
  cbPendente = new QCheckBox(tr("Pendente"), situacao);
  cbProcesso = new QCheckBox(tr("Em processo"), situacao);
  cbConcluido = new QCheckBox(tr("Concluído"), situacao);
  // Pending and in process start checked and concluded does not, so a first load shows open
  // manifests.
  cbPendente->setChecked(true);
  cbProcesso->setChecked(true);
  // The same colours the grid uses for each situation's rows.
  const QList<QPair<QCheckBox*, QColor>> cores = {{cbPendente, Qt::black}, {cbProcesso, Qt::blue}, {cbConcluido, QColor(0, 128, 0)}};
  for (const auto& [caixa, cor] : cores) {
    QPalette p = caixa->palette();
    p.setColor(QPalette::WindowText, cor);
    caixa->setPalette(p);
    ls->addWidget(caixa);
    // Every click reloads; AtualizaRomaneio refuses and closes the list when all three are
    // cleared.
    connect(caixa, &QCheckBox::clicked, this, &TF_ExpedicaoNovo::AtualizaRomaneio);
  }
  rdgEspecieEmbarque = new QGroupBox(tr("Espécie de Embarque"), painel);
  auto* le = new QHBoxLayout(rdgEspecieEmbarque);
  auto* grupo = new QButtonGroup(rdgEspecieEmbarque);
  grupo->setObjectName(QStringLiteral("especie"));
  const QStringList especies{tr("Misto"), tr("Caixas"), tr("Tendal")};
  for (int k = 0; k < especies.size(); ++k) {
    auto* r = new QRadioButton(especies[k], rdgEspecieEmbarque);
    // The button ids 0 to 2 are what especieEmbarque returns and what b_contarClick casts to
    // ContextoEstacao::Especie.
    grupo->addButton(r, k);
    le->addWidget(r);
  }
  grupo->button(0)->setChecked(true);

  l->addWidget(rotuloEmpresa);
  l->addWidget(combo_empresas);
  l->addWidget(new QLabel(tr("Período"), painel));
  l->addWidget(AdrockDateTimeEdit1);
  l->addWidget(new QLabel(tr("a"), painel));
  l->addWidget(AdrockDateTimeEdit2);
  l->addWidget(situacao);
  l->addStretch();
  l->addWidget(rdgEspecieEmbarque);
  // activated fires only on the user's choice, so the selection made by FormShow does not reload
  // the list by itself.
  connect(combo_empresas, &QComboBox::activated, this, &TF_ExpedicaoNovo::AtualizaRomaneio);
  // Only finishing the end date reloads, and only while the window is visible; a change to the
  // start date alone waits for the next reload.
  connect(AdrockDateTimeEdit2, &QLineEdit::editingFinished, this, [this] {
    if (isVisible()) AtualizaRomaneio();
  });
}

void TF_ExpedicaoNovo::montarGrade() {
  DBGrid1 = new Grade(Corpo);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->setQuery(Q_Romaneio);
  DBGrid1->setReadOnly(true);
  DBGrid1->setSelecaoMultipla(true);
  const QList<QPair<QString, QString>> colunas = {
      {QStringLiteral("DATA"), tr("Data")},
      {QStringLiteral("SEQUENCIAL_ROMANEIO"), tr("Romaneio")},
      {QStringLiteral("PLACA_VEICULO"), tr("Placa Veículo")},
      {QStringLiteral("REGIAO_NOME"), tr("Região Venda")},
      {QStringLiteral("FANTASIA_REPRESENTANTE"), tr("Vendedor")},
      {QStringLiteral("OBSERVACAO"), tr("Observação")},
      {QStringLiteral("PEDIDOS"), tr("Pedidos")},
      {QStringLiteral("EXPEDIDOS"), tr("Expedidos")},
  };
  QStringList campos;
  for (const auto& [campo, titulo] : colunas) {
    campos << campo;
    DBGrid1->setTitulo(campo, titulo);
  }
  DBGrid1->setColunas(campos);
  DBGrid1->setFormato(QStringLiteral("DATA"), QStringLiteral("dd/mm/yyyy"));
  // The text colour repeats the situation: green concluded, blue in process, black pending.
  DBGrid1->setCoresDaLinha([this](int linha) -> ModeloGrade::Cores {
    // The situation is read per grid row; a missing field or any other value gives black.
    const db::Field* f = Q_Romaneio->findField(QStringLiteral("SITUACAO"));
    const QString situacao = f ? Q_Romaneio->valor(linha, f->index()).toString() : QString();
    if (situacao == u"CONCLUIDO") return {QColor(), QColor(0, 128, 0)};
    if (situacao == u"PROCESSO") return {QColor(), Qt::blue};
    return {QColor(), Qt::black};
  });
  connect(DBGrid1, &Grade::cliqueTitulo, this, [this](int coluna) { ordenacao::OrdenaPorColuna(DBGrid1, coluna); });
  // A double click on a row does the same as Details.
  connect(DBGrid1, &Grade::duploClique, this, &TF_ExpedicaoNovo::b_contarClick);
}

void TF_ExpedicaoNovo::montarBarra() {
  BarraFerramentas& barra = *Panel_ToolBar;
  b_contar = barra.adicionarBotao(QStringLiteral("b_contar"), tr("&Detalhes"), tr("Detalhes da Expedição"), QStyle::SP_FileDialogDetailedView);
  b_imprimir = barra.adicionarBotao(QStringLiteral("b_imprimir"), tr("&Imprimir"), tr("Imprime Relatório Expedição"), QStyle::SP_FileIcon);
  B_EncerrarRomaneio = barra.adicionarBotao(QStringLiteral("B_EncerrarRomaneio"), tr("Encerrar &Romaneio"),
                                            tr("Encerra o Romaneio Selecionado"), QStyle::SP_DialogApplyButton);
  b_fechamento = barra.adicionarBotao(QStringLiteral("b_fechamento"), tr("&Fechamento"), tr("Fechamento da Carga"), QStyle::SP_DialogSaveButton);
  B_EstornarFechamento = barra.adicionarBotao(QStringLiteral("B_EstornarFechamento"), tr("&Estornar Fechamento"),
                                              tr("Estornar Fechamento da Carga"), QStyle::SP_DialogResetButton);
  B_LiberarCarga = barra.adicionarBotao(QStringLiteral("B_LiberarCarga"), tr("&Liberar Carga"),
                                        tr("Liberação de Carga Máxima Romaneio"), QStyle::SP_DialogYesButton);
  connect(b_contar, &QToolButton::clicked, this, &TF_ExpedicaoNovo::b_contarClick);
  connect(b_imprimir, &QToolButton::clicked, this, &TF_ExpedicaoNovo::b_imprimirClick);
  connect(B_EncerrarRomaneio, &QToolButton::clicked, this, &TF_ExpedicaoNovo::B_EncerrarRomaneioClick);
  connect(b_fechamento, &QToolButton::clicked, this, &TF_ExpedicaoNovo::b_fechamentoClick);
  connect(B_EstornarFechamento, &QToolButton::clicked, this, &TF_ExpedicaoNovo::B_EstornarFechamentoClick);
  connect(B_LiberarCarga, &QToolButton::clicked, this, &TF_ExpedicaoNovo::B_LiberarCargaClick);
  // The popup mirrors the strip: Sair, then the actions in groups.
  PopupMenu3->addSeparator();
  itemEspelho(PopupMenu3, QStringLiteral("Detalhes1"), b_contar);
  itemEspelho(PopupMenu3, QStringLiteral("Imprimir1"), b_imprimir);
  itemEspelho(PopupMenu3, QStringLiteral("EncerrarRomaneio1"), B_EncerrarRomaneio);
  itemEspelho(PopupMenu3, QStringLiteral("Fechamento1"), b_fechamento);
  PopupMenu3->addSeparator();
  itemEspelho(PopupMenu3, QStringLiteral("EstornarFechamento1"), B_EstornarFechamento);
  // Kept so it can be hidden together with the release item in FormShow.
  separadorLiberarCarga_ = PopupMenu3->addSeparator();
  LiberarCarga1 = itemEspelho(PopupMenu3, QStringLiteral("LiberarCarga1"), B_LiberarCarga);
}

// ---------------------------------------------------------------- company and filters

qint64 TF_ExpedicaoNovo::empresa() const { return combo_empresas->currentData().toLongLong(); }

void TF_ExpedicaoNovo::selecionarEmpresa(qint64 codigo) {
  // An unknown code leaves the current choice unchanged.
  const int i = combo_empresas->findData(codigo);
  if (i >= 0) combo_empresas->setCurrentIndex(i);
}

int TF_ExpedicaoNovo::especieEmbarque() const {
  // Finds the group by the object name montarFiltro gave it.
  return rdgEspecieEmbarque->findChild<QButtonGroup*>(QStringLiteral("especie"))->checkedId();
}

void TF_ExpedicaoNovo::setEspecieEmbarque(int indice) {
  rdgEspecieEmbarque->findChild<QButtonGroup*>(QStringLiteral("especie"))->button(indice)->setChecked(true);
}

void TF_ExpedicaoNovo::showEvent(QShowEvent* e) {
  TF_Single_Form::showEvent(e);
  // FormShow runs on the first show only; later shows just run the base handler.
  if (mostrado_) return;
  mostrado_ = true;
  FormShow();
}

void TF_ExpedicaoNovo::FormShow() {
  arquivo_balanca = tavro::LeConfiguracao(QStringLiteral("arquivo_balanca_expedicao")).toString();
  utilizaValidacaoCapacidadeCarga = tavro::LeConfiguracao(QStringLiteral("UTILIZA_VALIDACAO_CARGA_EXPED")).toInt() != 0;
  // The session's company is read before the list is cleared and refilled, and chosen again once
  // it is there.
  const qint64 atual = tavro::EmpresaAtual().toLongLong();
  Q_Empresa->close();
  Q_Empresa->open();
  combo_empresas->clear();
  for (Q_Empresa->first(); !Q_Empresa->eof(); Q_Empresa->next()) {
    combo_empresas->addItem(Q_Empresa->fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString(),
                            Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger());
  }
  selecionarEmpresa(atual);
  // Needs the company already chosen, since portaImpressoraEstacao filters by empresa().
  porta_impressora = ParametrosEstacao::portaImpressora(portaImpressoraEstacao());
  versao_controle_estoque = static_cast<int>(tavro::LeConfiguracao(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).toLongLong());
  // With stock control version 2 the kind is forced to Misto and its choice is hidden.
  if (versao_controle_estoque == 2) setEspecieEmbarque(0);
  rdgEspecieEmbarque->setVisible(versao_controle_estoque != 2);
  const QDate hoje = QDate::currentDate();
  AdrockDateTimeEdit1->setText(hoje.addDays(-15).toString(QStringLiteral("dd/MM/yyyy")));
  AdrockDateTimeEdit2->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
  AtualizaRomaneio();
  // Fechamento is hidden when forma_faturamento is "P".
  b_fechamento->setVisible(tavro::LeConfiguracao(QStringLiteral("forma_faturamento")).toString() != u"P");
  if (!Q_Parametros->active()) abrirParametros();  // the refresh above opens them unless it refused
  B_LiberarCarga->setVisible(utilizaValidacaoCapacidadeCarga);
  LiberarCarga1->setVisible(utilizaValidacaoCapacidadeCarga);
  separadorLiberarCarga_->setVisible(utilizaValidacaoCapacidadeCarga);
}

void TF_ExpedicaoNovo::abrirParametros() {
  Q_Parametros->close();
  Q_Parametros->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa());
  Q_Parametros->open();
}

void TF_ExpedicaoNovo::AtualizaRomaneio() {
  // With no situation checked the list is closed, since its statement has nothing to show.
  if (!cbPendente->isChecked() && !cbProcesso->isChecked() && !cbConcluido->isChecked()) {
    Operador::atual().informar({tr("Selecione uma opção (Pendente,Em Processo,Concluído)!"), Operador::Tipo::Erro});
    Q_Romaneio->close();
    return;
  }
  // Both dates empty only informs and leaves the list as it is; with just one empty, lerData
  // throws below.
  if (dataVazia(AdrockDateTimeEdit1) && dataVazia(AdrockDateTimeEdit2)) {
    Operador::atual().informar({tr("Data Inicial e Data Final não podem ser nulas !"), Operador::Tipo::Erro});
    return;
  }
  if (lerData(AdrockDateTimeEdit1) > lerData(AdrockDateTimeEdit2)) {
    Operador::atual().informar({tr("Data inicial não pode ser maior que a final !"), Operador::Tipo::Erro});
    AdrockDateTimeEdit1->setFocus();
    Q_Romaneio->close();
    return;
  }
  // Reopening runs Q_RomaneioBeforeOpen, which binds these filters. The parameters and this
  // station's scale settings (station name in upper case) are then read for the same company.
  Q_Romaneio->close();
  Q_Romaneio->open();
  abrirParametros();
  Q_ParametroBalanca->close();
  Q_ParametroBalanca->paramByName(QStringLiteral("estacao")).setAsString(tavro::NomeEstacao().toUpper());
  Q_ParametroBalanca->paramByName(QStringLiteral("codigo_empresa")).setAsInteger(empresa());
  Q_ParametroBalanca->open();
  // The scale counts as configured when any row exists for the station and company.
  BalancaParametrizada = !Q_ParametroBalanca->isEmpty();
}

void TF_ExpedicaoNovo::atualizaMantendoPosicao() {
  // Remembers the current manifest number, reopens the list, then goes back to that manifest. If
  // it has left the list, the cursor stays where the open left it.
  const QVariant atual = Q_Romaneio->active() && !Q_Romaneio->isEmpty()
                             ? Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).value()
                             : QVariant();
  Q_Romaneio->close();
  Q_Romaneio->open();
  if (atual.isValid() && !Q_Romaneio->isEmpty()) Q_Romaneio->locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), atual);
}

// ---------------------------------------------------------------- the list's events

void TF_ExpedicaoNovo::Q_RomaneioBeforeOpen() {
  Q_Romaneio->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa());
  Q_Romaneio->paramByName(QStringLiteral("DATA_INICIAL")).setAsDateTime(lerData(AdrockDateTimeEdit1).startOfDay());
  // Both bounds are bound as midnight of their day.
  Q_Romaneio->paramByName(QStringLiteral("DATA_FINAL")).setAsDateTime(lerData(AdrockDateTimeEdit2).startOfDay());
  auto situacao = [&](const char* nome, QCheckBox* caixa) {
    // Each situation parameter gets its own name when its box is checked, or "NADA" otherwise.
    Q_Romaneio->paramByName(QString::fromLatin1(nome)).setAsString(caixa->isChecked() ? QString::fromLatin1(nome) : QStringLiteral("NADA"));
  };
  situacao("PENDENTE", cbPendente);
  situacao("PROCESSO", cbProcesso);
  situacao("CONCLUIDO", cbConcluido);
}

void TF_ExpedicaoNovo::Q_RomaneioAfterOpen() {
  for (const char* campo : {"QUANTIDADE_GANCHO", "QUANTIDADE_PALLET"}) {
    if (db::Field* f = Q_Romaneio->findField(QString::fromLatin1(campo))) f->displayFormat = QStringLiteral("##,##0");
  }
  if (db::Field* f = Q_Romaneio->findField(QStringLiteral("DATA"))) f->displayFormat = QStringLiteral("dd/mm/yyyy");
  // Run after the formats are set, so widths fit the formatted text.
  DBGrid1->ajustarLarguras();
}

void TF_ExpedicaoNovo::Q_RomaneioAfterScroll() {
  // On an empty list the buttons keep their earlier states.
  if (Q_Romaneio->isEmpty()) return;
  const auto campo = [&](const char* nome) -> db::Field& { return Q_Romaneio->fieldByName(QString::fromLatin1(nome)); };
  // Fechamento is enabled only when every order of the manifest has been shipped (EXPEDIDOS equals
  // PEDIDOS).
  b_fechamento->setEnabled(campo("EXPEDIDOS").asInteger() == campo("PEDIDOS").asInteger());
  // While the button is shown, it is enabled only for a manifest with no release recorded.
  if (!B_LiberarCarga->isHidden()) B_LiberarCarga->setEnabled(campo("POSSUI_LIBERACAO_CARGA").asInteger() == 0);
  // One query per scroll decides whether the button closes the manifest or undoes its closing.
  if (romaneioEncerrado()) {
    B_EncerrarRomaneio->setText(tr("Desfazer Encerramento"));
    B_EncerrarRomaneio->setToolTip(tr("Desfaz o Encerramento da Expedição do Romaneio Selecionado"));
  } else {
    B_EncerrarRomaneio->setText(tr("Encerrar &Romaneio"));
    B_EncerrarRomaneio->setToolTip(tr("Encerra o Romaneio Selecionado"));
  }
  // Disabled for manifests whose LOCAL_EXPEDICAO is "M".
  B_EncerrarRomaneio->setEnabled(campo("LOCAL_EXPEDICAO").asString() != u"M");
}

void TF_ExpedicaoNovo::Q_RomaneioBeforePost() {
  ValidacaoRomaneio::Contexto c;
  // Asks for the plate only when the parameters are open, have a row, and set the flag to 1.
  c.solicitaPlaca = Q_Parametros->active() && !Q_Parametros->isEmpty() &&
                    Q_Parametros->fieldByName(QStringLiteral("SOLICITA_PLACA_EXPEDICAO")).asInteger() == 1;
  c.placaVisivel = edicaoDetalhe.placaVisivel;
  c.pedidoCteVisivel = edicaoDetalhe.pedidoCteVisivel;
  c.focarPedidoCte = edicaoDetalhe.focarPedidoCte;
  ValidacaoRomaneio(*Q_Romaneio, c).validar();
}

// ---------------------------------------------------------------- lookups

QString TF_ExpedicaoNovo::portaImpressoraEstacao() {
  // A local query per call, bound to this station's name and the chosen company.
  db::Query q;
  q.setSql(sentenca(QStringLiteral("PortaImpressoraEstacao")));
  q.paramByName(QStringLiteral("NOME_ESTACAO")).setAsString(tavro::NomeEstacao());
  q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa());
  q.open();
  // An empty string when the station has no row.
  return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("PORTA_IMPRESSORA_1")).asString();
}

bool TF_ExpedicaoNovo::romaneioEncerrado() {
  db::Query q;
  q.setSql(sentenca(QStringLiteral("RomaneioPendente")));
  q.paramByName(QStringLiteral("pSeq_Romaneio")).setValue(Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).value());
  q.open();
  // Checks the current row's manifest: it counts as closed when ROMANEIO_PENDENTE is 0.
  return q.fieldByName(QStringLiteral("ROMANEIO_PENDENTE")).asInteger() == 0;
}

void TF_ExpedicaoNovo::naoDisponivel(const QString& funcao) {
  Operador::atual().informar({tr("A função \"%1\" ainda não está disponível nesta versão da expedição.").arg(funcao),
                              Operador::Tipo::Informacao});
}

// ---------------------------------------------------------------- opening the loading station

void TF_ExpedicaoNovo::b_contarClick() {
  // Nothing happens without a current manifest.
  if (!Q_Romaneio->active() || Q_Romaneio->isEmpty()) return;
  // A list still reading holds the session's view of the plant as it was when the list
  // opened: the station must read the plant as it is now.
  db::Query::terminarLeituras(Q_Romaneio->database().conexao());
  // The checks run in a fixed order: the ones before the password, the password when required
  // (refused if the login did not connect), then the ones after it with the customer lookup.
  const AberturaEstacao abertura(Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).asInteger(), empresa());
  abertura.conferirAntesDaSenha();
  if (AberturaEstacao::exigeSenha()) {
    TF_ExpedicaoLogin login(this);
    login.exec();
    if (!login.Conectou) AberturaEstacao::recusarSemSenha();
  }
  abertura.conferirDepoisDaSenha(TF_ExpedicaoNovoConsultaClienteSefaz::apresentacao(this));
  // An unassigned hook is reported only after all the checks have passed.
  if (!abrirEstacao()) {
    naoDisponivel(tr("Detalhes da Expedição"));
    return;
  }
  // The chosen shipping kind's button id becomes the station's kind.
  const ContextoEstacao contexto = abertura.contexto(static_cast<ContextoEstacao::Especie>(especieEmbarque()));
  // The log starts only once every check has passed.
  abertura.iniciarLog();
  // The station is modal; the list comes back to its manifest however the station ends.
  try {
    abrirEstacao()(contexto, this);
  } catch (...) {
    atualizaMantendoPosicao();
    throw;
  }
  atualizaMantendoPosicao();
}

// ---------------------------------------------------------------- the other actions

void TF_ExpedicaoNovo::b_imprimirClick() {
  // Grid row indices; each one below reads its manifest number from Q_Romaneio's row.
  const QList<int> selecionadas = DBGrid1->linhasSelecionadas();
  if (selecionadas.isEmpty()) {
    DBGrid1->setFocus();
    Operador::recusar(tr("ATENÇÃO: É necessário selecionar o(s) romaneio(s) !"), Operador::Tipo::Informacao);
  }
  // The selection comes in list order, which is the order of the report's clause.
  QStringList numeros;
  const int coluna = Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).index();
  for (int linha : selecionadas) numeros << Q_Romaneio->valor(linha, coluna).toString();
  // The member keeps the last clause; rows with manifests 120 and 98 give "120,98".
  clausula_in = numeros.join(u',');
  TF_ExpedicaoNovoRelatorio relatorio(clausula_in, empresa(), this);
  relatorio.exec();
}

// Uses the button's current label with its mnemonic removed, so the message names either action
// the button shows.
void TF_ExpedicaoNovo::B_EncerrarRomaneioClick() { naoDisponivel(B_EncerrarRomaneio->text().remove(u'&')); }
void TF_ExpedicaoNovo::b_fechamentoClick() { naoDisponivel(tr("Fechamento da Carga")); }
void TF_ExpedicaoNovo::B_EstornarFechamentoClick() { naoDisponivel(tr("Estornar Fechamento da Carga")); }
// ---------------------------------------------------------------- maximum-load release

qint64 TF_ExpedicaoNovo::romaneioAtual() const {
  // 0 when the list is closed or empty, which B_LiberarCargaClick takes as no manifest.
  return Q_Romaneio->active() && !Q_Romaneio->isEmpty() ? Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).asInteger() : 0;
}

bool TF_ExpedicaoNovo::possuiLiberacaoCargaMaxima() { return LiberacaoCarga(romaneioAtual()).possuiLiberacaoCargaMaxima(); }

bool TF_ExpedicaoNovo::possuiPesagemCadastrada() { return LiberacaoCarga(romaneioAtual()).possuiPesagemCadastrada(); }

bool TF_ExpedicaoNovo::liberacaoCargaMaxima() {
  const bool liberada = LiberacaoCarga(romaneioAtual()).liberacaoCargaMaxima(TF_ExpedicaoNovoJustificativaLiberacaoCarga::pessoas(this));
  // A granted release in a row being edited also sets POSSUI_LIBERACAO_CARGA, so that row keeps
  // the release.
  if (liberada && Q_Romaneio->emEdicao()) Q_Romaneio->fieldByName(QStringLiteral("POSSUI_LIBERACAO_CARGA")).setAsInteger(1);
  return liberada;
}

void TF_ExpedicaoNovo::B_LiberarCargaClick() {
  // Nothing happens without a current manifest.
  if (romaneioAtual() == 0) return;
  liberacaoCargaMaxima();
  // Reopens the list so that the release shows, without going back to the manifest as
  // atualizaMantendoPosicao does.
  Q_Romaneio->close();
  Q_Romaneio->open();
}
