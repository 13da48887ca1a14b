/*
 * Collects the options for the shipping loading sheet and then previews or prints it. The manifest
 * clause and the company come from the caller. The window adds optional family and group code
 * lists, typed in or picked through multiple-selection searches, plus two print flags. Groups
 * depend on families: btngrupoClick records the family codes in tavro's clause-in store before
 * running the group search, and emptying the family memo clears the groups. EventoVisualizaFilho
 * and EventoImprimeFilho both lead to B_VisualizaClick, which loads DadosRelatorioExpedicao from
 * opcoes() and passes a RelatorioExpedicao to the preview or to the printer.
 */
#include "U_ExpedicaoNovoRelatorio.h"

#include "RelatorioExpedicao.h"
#include "base/Operador.h"
#include "db/Sentencas.h"
#include "forms/C_PesquisaMultiplaSelecao.h"
#include "forms/CursorEspera.h"
#include "forms/U_Preview.h"
#include "host/U_TAVRO.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>

namespace {

// Key shared by ApagaClausulaIn and GravaClausulaIn for the family codes that are in force while
// the group search runs.
const int kChaveFamilias = 8;

// Appends one code per line and keeps what the memo already holds, so repeated searches add up.
void acrescentar(QPlainTextEdit* memo, const QStringList& codigos) {
  for (const QString& c : codigos) memo->appendPlainText(c);
}

}  // namespace

TF_ExpedicaoNovoRelatorio::TF_ExpedicaoNovoRelatorio(const QString& clausulaIn, qint64 empresa, QWidget* parent)
    : TF_Print_Form(parent), clausula_in(clausulaIn), empresa_(empresa) {
  setObjectName(QStringLiteral("F_ExpedicaoNovoRelatorio"));
  setWindowTitle(tr("Relatório Expedição"));
  btnFamilia = new QPushButton(tr("Família"), Corpo);
  btnFamilia->setObjectName(QStringLiteral("btnFamilia"));
  btngrupo = new QPushButton(tr("Grupo"), Corpo);
  btngrupo->setObjectName(QStringLiteral("btngrupo"));
  lblFamilia = new QLabel(QStringLiteral("<Todas>"), Corpo);
  lblGrupo = new QLabel(QStringLiteral("<Todas>"), Corpo);
  MemoFamilia = new QPlainTextEdit(Corpo);
  MemoFamilia->setObjectName(QStringLiteral("MemoFamilia"));
  MemoGrupo = new QPlainTextEdit(Corpo);
  MemoGrupo->setObjectName(QStringLiteral("MemoGrupo"));
  // Both memos send their key and focus events through this window's eventFilter.
  for (QPlainTextEdit* m : {MemoFamilia, MemoGrupo}) {
    m->setFixedHeight(70);
    m->installEventFilter(this);
  }
  CheckBox1 = new QCheckBox(tr("Imprime Critério Expedição"), Corpo);
  ckbImprimeLinhasObservacao = new QCheckBox(tr("Imprime Linhas para Observação por Pedido"), Corpo);

  auto* l = new QGridLayout(Corpo);
  l->addWidget(btnFamilia, 0, 0);
  l->addWidget(lblFamilia, 0, 1);
  l->addWidget(MemoFamilia, 1, 0, 1, 2);
  l->addWidget(btngrupo, 2, 0);
  l->addWidget(lblGrupo, 2, 1);
  l->addWidget(MemoGrupo, 3, 0, 1, 2);
  l->addWidget(CheckBox1, 4, 0, 1, 2);
  l->addWidget(ckbImprimeLinhasObservacao, 5, 0, 1, 2);
  l->setColumnStretch(1, 1);
  setFixedSize(420, 330);

  connect(btnFamilia, &QPushButton::clicked, this, &TF_ExpedicaoNovoRelatorio::btnFamiliaClick);
  connect(btngrupo, &QPushButton::clicked, this, &TF_ExpedicaoNovoRelatorio::btngrupoClick);
  EventoVisualizaFilho = [this] { B_VisualizaClick(false); };
  EventoImprimeFilho = [this] { B_VisualizaClick(true); };
}

DadosRelatorioExpedicao::Opcoes TF_ExpedicaoNovoRelatorio::opcoes() const {
  DadosRelatorioExpedicao::Opcoes o;
  o.clausulaIn = clausula_in;
  // split keeps empty parts, so an empty memo or a trailing newline puts empty strings in these
  // lists, which reach carregar unchanged.
  o.familias = MemoFamilia->toPlainText().split(u'\n');
  o.grupos = MemoGrupo->toPlainText().split(u'\n');
  o.criterios = CheckBox1->isChecked();
  o.linhasObservacao = ckbImprimeLinhasObservacao->isChecked();
  o.empresa = empresa_;
  return o;
}

// F3 in a memo opens its search; leaving it updates its label.
bool TF_ExpedicaoNovoRelatorio::eventFilter(QObject* objeto, QEvent* evento) {
  // F3 is consumed only for the two memos. For any other object it falls through to the base
  // filter.
  if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F3) {
    if (objeto == MemoFamilia) btnFamiliaClick();
    if (objeto == MemoGrupo) btngrupoClick();
    if (objeto == MemoFamilia || objeto == MemoGrupo) return true;
  }
  // Focus loss is not consumed, so the memo still gets its normal focus-out handling after its
  // label is updated.
  if (evento->type() == QEvent::FocusOut) {
    if (objeto == MemoFamilia) MemoFamiliaExit();
    if (objeto == MemoGrupo) MemoGrupoExit();
  }
  return TF_Print_Form::eventFilter(objeto, evento);
}

void TF_ExpedicaoNovoRelatorio::btnFamiliaClick() {
  MemoFamilia->setFocus();
  TF_PesquisaMultiplaSelecao pesquisa(this);
  // When Open returns no list, the memo stays as it was.
  if (auto codigos = pesquisa.Open(db::sentenca(QStringLiteral("U_ExpedicaoNovoRelatorio"), QStringLiteral("Familias")), 1, 2, 0)) {
    acrescentar(MemoFamilia, *codigos);
  }
}

void TF_ExpedicaoNovoRelatorio::btngrupoClick() {
  // The stored family clause is cleared first, so families from an earlier search never linger,
  // even when this call stops because no family was given.
  tavro::ApagaClausulaIn(kChaveFamilias);
  if (MemoFamilia->toPlainText().trimmed().isEmpty()) {
    Operador::atual().informar({tr("Atenção! Informe a Família"), Operador::Tipo::Aviso});
    return;
  }
  // Each memo line is turned into an integer by inteiros and stored under the family key, so the
  // clause-in store holds these families while the Grupos sentence runs.
  for (qint64 familia : DadosRelatorioExpedicao::inteiros(MemoFamilia->toPlainText().split(u'\n'))) {
    tavro::GravaClausulaIn(kChaveFamilias, QVariant(static_cast<int>(familia)));
  }
  MemoGrupo->setFocus();
  TF_PesquisaMultiplaSelecao pesquisa(this);
  if (auto codigos = pesquisa.Open(db::sentenca(QStringLiteral("U_ExpedicaoNovoRelatorio"), QStringLiteral("Grupos")), 1, 2, 0)) {
    acrescentar(MemoGrupo, *codigos);
  }
}

void TF_ExpedicaoNovoRelatorio::MemoFamiliaExit() {
  // A filled family memo clears the label. An empty one shows the all-families caption and also
  // clears the groups, because groups are only chosen within families.
  if (!MemoFamilia->toPlainText().trimmed().isEmpty()) {
    lblFamilia->clear();
    return;
  }
  lblFamilia->setText(QStringLiteral("< Todas > "));
  MemoGrupo->clear();
}

void TF_ExpedicaoNovoRelatorio::MemoGrupoExit() {
  // Same rule for groups, without touching the other memo.
  lblGrupo->setText(MemoGrupo->toPlainText().trimmed().isEmpty() ? QStringLiteral("< Todos >") : QString());
}

void TF_ExpedicaoNovoRelatorio::B_VisualizaClick(bool imprimir) {
  // Applies MemoFamiliaExit's rule again in case the memo never lost focus: no families means no
  // groups.
  if (MemoFamilia->toPlainText().trimmed().isEmpty()) MemoGrupo->clear();
  DadosRelatorioExpedicao dados;
  {
    // The wait cursor lasts only while the data loads and ends with this scope, before the report
    // is built or shown.
    CursorEspera espera;
    dados.carregar(opcoes());
  }
  if (dados.romaneios().isEmpty()) {
    Operador::recusar(tr("Nenhum romaneio a imprimir: os romaneios escolhidos não têm agente de vendas."), Operador::Tipo::Erro);
  }
  RelatorioExpedicao relatorio(dados);
  // Printing creates a high-resolution printer and prints without a preview. Otherwise a modal
  // preview opens over this window.
  if (imprimir) {
    QPrinter impressora(QPrinter::HighResolution);
    TF_Preview::imprimirDireto(relatorio, impressora);
    return;
  }
  TF_Preview preview(this);
  preview.Execute(relatorio);
}
