/*
 * Builds the filter dialog. The operator buttons append text to the criterion in MemoWhere, and
 * each typed value becomes a named parameter in ParametersValues instead of literal text. A second
 * page picks the sort fields in order. The caller sets SQL_MAINTABLE, CONDICAO_EXTRA, MemoWhere
 * and the ordering, then calls Filtro. Filtro seeds the parameters and field lists from the query,
 * then either shows the dialog or checks silently. validar tests the statement in a throwaway
 * query and fills ResultCommand only when it opens.
 */
#include "C_FiltroGlobal.h"

#include "SentencaPesquisa.h"
#include "base/Operador.h"
#include "db/Error.h"
#include "db/Query.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Puts a label above the widget and makes the label its buddy, so the label's mnemonic moves focus
// to the widget. The widget takes the stretch.
QWidget* rotulado(const QString& rotulo, QWidget* w, QWidget* pai) {
  auto* caixa = new QWidget(pai);
  auto* l = new QVBoxLayout(caixa);
  l->setContentsMargins(0, 0, 0, 0);
  auto* r = new QLabel(rotulo, caixa);
  r->setBuddy(w);
  l->addWidget(r);
  l->addWidget(w, 1);
  return caixa;
}
}  // namespace

TF_FiltroGlobal::TF_FiltroGlobal(QWidget* parent) : TF_Global_Form(parent, Familia::Classica) {
  setObjectName(QStringLiteral("F_FiltroGlobal"));
  setWindowTitle(tr("Filtro"));
  B_OK = Panel_ToolBar->adicionarBotao(QStringLiteral("B_OK"), tr("&OK"), QString(), QStyle::SP_DialogOkButton);
  B_Cancela = Panel_ToolBar->adicionarBotao(QStringLiteral("B_Cancela"), tr("&Cancela"), QString(), QStyle::SP_DialogCancelButton);
  connect(B_OK, &QToolButton::clicked, this, &TF_FiltroGlobal::B_OKClick);
  // Cancela rejects directly with no check, and Filtro then returns the query's current SQL.
  connect(B_Cancela, &QToolButton::clicked, this, &QDialog::reject);

  PageControl1 = new QTabWidget(Corpo);
  auto* corpo = new QVBoxLayout(Corpo);
  corpo->setContentsMargins(6, 6, 6, 6);
  corpo->addWidget(PageControl1);
  montarCriterio();
  montarClassificacao();

  // Returns nullopt when the input box is cancelled and the typed text, possibly empty, on OK.
  // Callers treat a cancel and an empty text alike as no value.
  pedirValor = [this](const QString& titulo) -> std::optional<QString> {
    bool ok = false;
    const QString v = QInputDialog::getText(this, windowTitle(), titulo, QLineEdit::Normal, QString(), &ok);
    return ok ? std::optional<QString>(v) : std::nullopt;
  };
  resize(640, 420);
}

void TF_FiltroGlobal::montarCriterio() {
  auto* pagina = new QWidget;
  PageControl1->addTab(pagina, tr("Critério de Seleção"));
  ListFieldWhere = new QListWidget(pagina);
  ListFieldWhere->setObjectName(QStringLiteral("ListFieldWhere"));
  ListFieldWhere->setSortingEnabled(true);
  MemoWhere = new QPlainTextEdit(pagina);
  MemoWhere->setObjectName(QStringLiteral("MemoWhere"));
  ListaValores = new QListWidget(pagina);
  ListaValores->setObjectName(QStringLiteral("ListaValores"));
  ListaValores->setMaximumHeight(70);
  auto* limpar = new QPushButton(tr("&Limpar"), pagina);
  auto* restaurar = new QPushButton(tr("&Restaurar"), pagina);
  connect(limpar, &QPushButton::clicked, MemoWhere, &QPlainTextEdit::clear);
  // Restaurar puts back StrWhere, the criterion as it stood when Filtro opened the dialog.
  connect(restaurar, &QPushButton::clicked, this, [this] { MemoWhere->setPlainText(StrWhere); });

  auto* operadores = new QGroupBox(tr("Operadores"), pagina);
  auto* grade = new QGridLayout(operadores);
  int n = 0;
  // Buttons are placed four per row in creation order; the sixth button (n = 5) lands at row 1,
  // column 1. setAutoDefault(false) keeps Enter from pressing an operator button.
  auto botao = [&](const QString& texto, const QString& dica, auto acao) {
    auto* b = new QPushButton(texto, operadores);
    b->setToolTip(dica);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, acao);
    grade->addWidget(b, n / 4, n % 4);
    ++n;
  };
  botao(QStringLiteral("="), tr("Igual"), [this] { comparar(QStringLiteral("="), tr("Valor igual a")); });
  botao(QStringLiteral("<>"), tr("Diferente"), [this] { comparar(QStringLiteral("<>"), tr("Diferente de")); });
  botao(QStringLiteral("<"), tr("Menor"), [this] { comparar(QStringLiteral("<"), tr("Menor que")); });
  botao(QStringLiteral("<="), tr("Menor ou Igual"), [this] { comparar(QStringLiteral("<="), tr("Menor ou igual a")); });
  botao(QStringLiteral(">"), tr("Maior"), [this] { comparar(QStringLiteral(">"), tr("Maior que")); });
  botao(QStringLiteral(">="), tr("Maior ou Igual"), [this] { comparar(QStringLiteral(">="), tr("Maior ou igual a")); });
  // The patterns wrap the typed text: "Iniciado por" with ABC gives ABC%, "Contendo" gives %ABC%,
  // and "Finalizado por" gives %ABC.
  botao(tr("Iniciado por"), QString(), [this] { comparacaoLike(QString(), QStringLiteral("%")); });
  botao(tr("Contendo"), QString(), [this] { comparacaoLike(QStringLiteral("%"), QStringLiteral("%")); });
  botao(tr("Finalizado por"), QString(), [this] { comparacaoLike(QStringLiteral("%"), QString()); });
  botao(tr("Período"), QString(), [this] { periodo(); });
  // Connectors and parentheses are appended without any check of balance or order. A malformed
  // criterion only shows up when validar opens the test statement.
  botao(tr("E"), QString(), [this] { acrescentar(QStringLiteral(" AND ")); });
  botao(tr("OU"), QString(), [this] { acrescentar(QStringLiteral(" OR ")); });
  botao(QStringLiteral("("), tr("Abre Parênteses"), [this] { acrescentar(QStringLiteral(" ( ")); });
  botao(QStringLiteral(")"), tr("Fecha Parênteses"), [this] { acrescentar(QStringLiteral(" ) ")); });

  auto* l = new QGridLayout(pagina);
  l->addWidget(rotulado(tr("Campos disponíveis"), ListFieldWhere, pagina), 0, 0, 3, 1);
  l->addWidget(rotulado(tr("Critério"), MemoWhere, pagina), 0, 1, 1, 2);
  l->addWidget(rotulado(tr("Valores informados"), ListaValores, pagina), 1, 1, 1, 2);
  l->addWidget(limpar, 2, 1);
  l->addWidget(restaurar, 2, 2);
  l->addWidget(operadores, 3, 0, 1, 3);
  l->setColumnStretch(1, 1);
  l->setColumnStretch(2, 1);
}

void TF_FiltroGlobal::montarClassificacao() {
  auto* pagina = new QWidget;
  PageControl1->addTab(pagina, tr("Classificação"));
  ListFieldOrder = new QListWidget(pagina);
  ListFieldOrder->setObjectName(QStringLiteral("ListFieldOrder"));
  ListFieldOrder->setSortingEnabled(true);
  ListFieldOrderSelect = new QListWidget(pagina);
  ListFieldOrderSelect->setObjectName(QStringLiteral("ListFieldOrderSelect"));
  auto* adiciona = new QPushButton(tr("&Adiciona >>"), pagina);
  auto* remove = new QPushButton(tr("<< &Remove"), pagina);
  ckDesc = new QCheckBox(tr("Decrescente"), pagina);
  ckDesc->setObjectName(QStringLiteral("ckDesc"));
  connect(adiciona, &QPushButton::clicked, this, &TF_FiltroGlobal::adicionaOrdem);
  connect(remove, &QPushButton::clicked, this, &TF_FiltroGlobal::removeOrdem);
  // A double click does the same as the matching button.
  connect(ListFieldOrder, &QListWidget::itemDoubleClicked, this, &TF_FiltroGlobal::adicionaOrdem);
  connect(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this, &TF_FiltroGlobal::removeOrdem);
  auto* meio = new QVBoxLayout;
  meio->addStretch();
  meio->addWidget(adiciona);
  meio->addWidget(remove);
  meio->addWidget(ckDesc);
  meio->addStretch();
  auto* l = new QHBoxLayout(pagina);
  l->addWidget(rotulado(tr("Campos disponíveis"), ListFieldOrder, pagina), 1);
  l->addLayout(meio);
  l->addWidget(rotulado(tr("Classificar por"), ListFieldOrderSelect, pagina), 1);
}

// ---------------------------------------------------------------- opening

QString TF_FiltroGlobal::Filtro(db::Query& MainTable, bool Oculto) {
  // MTable is what the operator buttons use to look up field types, so they depend on Filtro
  // having been called first.
  MTable = &MainTable;
  ParametersValues.clear();
  // The query's current parameters seed the list. Values bound by earlier filters therefore stay
  // bound, and new names are chosen alongside them.
  for (const db::Param& p : MainTable.params()) ParametersValues << filtro::Parametro{p.name(), p.value(), p.dataType()};
  ParametersCount = static_cast<int>(ParametersValues.size());
  mostrarValores();
  ListFieldWhere->clear();
  ListFieldOrder->clear();
  const QStringList escolhidos = ordenacao();
  QStringList nomesEscolhidos;
  // Fields already in the ordering are not offered again on the sort page. An entry such as "NOME
  // desc" is reduced by nomeDaOrdenacao and compared in upper case with each field name.
  for (const QString& e : escolhidos) nomesEscolhidos << filtro::nomeDaOrdenacao(e).toUpper();
  for (const QString& campo : MainTable.fieldNames()) {
    ListFieldWhere->addItem(campo);
    if (!nomesEscolhidos.contains(campo.toUpper())) ListFieldOrder->addItem(campo);
  }
  // This snapshot is what Restaurar brings back.
  StrWhere = MemoWhere->toPlainText();
  // Cleared so that a result left from an earlier run of the dialog is never returned.
  ResultCommand.clear();
  if (Oculto) {
    // Nothing is shown: a criterion that fails leaves the list as it was.
    return validar() ? ResultCommand : MainTable.sqlText();
  }
  // A cancel returns the current SQL unchanged, which the caller reads as "no change".
  return exec() == QDialog::Accepted ? ResultCommand : MainTable.sqlText();
}

QStringList TF_FiltroGlobal::ordenacao() const {
  QStringList l;
  // The order of the selected list is the sort order, first entry first.
  for (int k = 0; k < ListFieldOrderSelect->count(); ++k) l << ListFieldOrderSelect->item(k)->text();
  return l;
}

void TF_FiltroGlobal::setOrdenacao(const QStringList& entradas) {
  ListFieldOrderSelect->clear();
  ListFieldOrderSelect->addItems(entradas);
}

// ---------------------------------------------------------------- the criterion

QString TF_FiltroGlobal::campoSelecionado() const {
  QListWidgetItem* i = ListFieldWhere->currentItem();
  return i ? i->text() : QString();
}

void TF_FiltroGlobal::acrescentar(const QString& texto) {
  // Text always goes at the end of the criterion, whatever the cursor position was. The cursor is
  // then left after the inserted text.
  QTextCursor c = MemoWhere->textCursor();
  c.movePosition(QTextCursor::End);
  c.insertText(texto);
  MemoWhere->setTextCursor(c);
}

QString TF_FiltroGlobal::parametroNovo(const QVariant& valor, db::Tipo tipo) {
  QStringList nomes;
  for (const filtro::Parametro& p : ParametersValues) nomes << p.nome;
  // The new name is chosen from the full list of names, including those that came from the query's
  // own parameters.
  const QString nome = filtro::proximoParametro(nomes);
  ParametersValues << filtro::Parametro{nome, valor, tipo};
  // ParametersCount is kept equal to the list size after every addition.
  ParametersCount = static_cast<int>(ParametersValues.size());
  mostrarValores();
  return nome;
}

void TF_FiltroGlobal::mostrarValores() {
  ListaValores->clear();
  for (const filtro::Parametro& p : ParametersValues) {
    // Only names with kPrefixoParametro are listed. Other parameters, such as those from the base
    // statement, are still bound but not shown.
    if (!p.nome.startsWith(filtro::kPrefixoParametro, Qt::CaseInsensitive)) continue;
    // Date-times are shown as dd/MM/yyyy; every other value uses its plain string form.
    const QString valor = p.valor.typeId() == QMetaType::QDateTime ? p.valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy"))
                                                                  : p.valor.toString();
    ListaValores->addItem(u':' + p.nome + QStringLiteral(" = ") + valor);
  }
}

// The value of a comparison, formatted for the field's type; nothing when the operator
// gave none or gave a date or a number that is not one.
std::optional<QVariant> TF_FiltroGlobal::valorFormatado(const QString& campo, const QString& titulo) {
  const std::optional<QString> digitado = pedirValor(titulo);
  // A cancel or an empty entry returns nothing silently. The warning below is shown only when the
  // text does not convert to the field's type.
  if (!digitado || digitado->isEmpty()) return std::nullopt;
  const db::Tipo tipo = MTable->fieldByName(campo).dataType();
  std::optional<QVariant> v = filtro::valorDoCampo(tipo, *digitado);
  if (!v) {
    Operador::atual().informar({tipo == db::Tipo::Data ? tr("Data Inválida!") + u'\n' + tr("Estilo válido : DD/MM/AAAA")
                                                       : tr("Valor inválido!"),
                                Operador::Tipo::Aviso});
  }
  return v;
}

void TF_FiltroGlobal::comparar(const QString& operador, const QString& pergunta) {
  const QString campo = campoSelecionado();
  if (campo.isEmpty()) return Operador::atual().informar({tr("Selecione um campo disponível!"), Operador::Tipo::Aviso});
  const std::optional<QVariant> v = valorFormatado(campo, pergunta);
  if (!v) return;
  // The parameter takes the field's data type, so it is bound with the column's type rather than
  // as text.
  const QString nome = parametroNovo(*v, MTable->fieldByName(campo).dataType());
  acrescentar(u' ' + pesquisa::nomeEntreAspas(campo) + u' ' + operador + QStringLiteral(" :") + nome);
}

void TF_FiltroGlobal::comparacaoLike(const QString& antes, const QString& depois) {
  const QString campo = campoSelecionado();
  // Unlike the other operator buttons, a missing field here throws db::Error instead of showing a
  // warning.
  if (campo.isEmpty()) throw db::Error(tr("Nenhum campo foi selecionado !"));
  const std::optional<QString> digitado = pedirValor(QString());
  // The value is trimmed and never type-checked; it is always bound as text. For example,
  // "Contendo" with " abc " binds "%abc%".
  if (!digitado || digitado->trimmed().isEmpty()) return;
  const QString nome = parametroNovo(QString(antes + digitado->trimmed() + depois), db::Tipo::Texto);
  acrescentar(u' ' + pesquisa::nomeEntreAspas(campo) + QStringLiteral(" like :") + nome);
}

void TF_FiltroGlobal::periodo() {
  const QString campo = campoSelecionado();
  if (campo.isEmpty()) return Operador::atual().informar({tr("Selecione um campo disponível!"), Operador::Tipo::Aviso});
  const std::optional<QVariant> inicial = valorFormatado(campo, tr("Valor Inicial"));
  if (!inicial) return;
  // The second value is asked for only after the first is valid. No parameter is created until
  // both are valid, so cancelling the second adds nothing.
  const std::optional<QVariant> final = valorFormatado(campo, tr("Valor Final"));
  if (!final) return;
  const db::Tipo tipo = MTable->fieldByName(campo).dataType();
  // The start value gets a name first, then the end value, matching the BETWEEN order.
  const QString de = parametroNovo(*inicial, tipo);
  const QString ate = parametroNovo(*final, tipo);
  acrescentar(u' ' + pesquisa::nomeEntreAspas(campo) + QStringLiteral(" BETWEEN :") + de + QStringLiteral(" AND :") + ate);
}

// ---------------------------------------------------------------- sorting

void TF_FiltroGlobal::adicionaOrdem() {
  QListWidgetItem* i = ListFieldOrder->currentItem();
  if (!i) return;
  // The checkbox adds the suffix: NOME with Decrescente ticked becomes "NOME desc".
  ListFieldOrderSelect->addItem(i->text() + (ckDesc->isChecked() ? QStringLiteral(" desc") : QString()));
  // The item is taken from the available list, so a field sits in only one of the two lists.
  delete ListFieldOrder->takeItem(ListFieldOrder->row(i));
}

void TF_FiltroGlobal::removeOrdem() {
  QListWidgetItem* i = ListFieldOrderSelect->currentItem();
  if (!i) return;
  // The field returns to the available list under the name nomeDaOrdenacao extracts, the same form
  // Filtro matches against the field names.
  ListFieldOrder->addItem(filtro::nomeDaOrdenacao(i->text()));
  delete ListFieldOrderSelect->takeItem(ListFieldOrderSelect->row(i));
}

// ---------------------------------------------------------------- OK

bool TF_FiltroGlobal::validar() {
  const QString criterio = MemoWhere->toPlainText();
  // The statement tested here comes from sentencaValidacao, while the one returned comes from
  // sentenca in the success path.
  const QString teste = filtro::sentencaValidacao(SQL_MAINTABLE, criterio, CONDICAO_EXTRA, ordenacao());
  db::Query Query1;
  try {
    Query1.setSql(teste);
    for (const filtro::Parametro& p : ParametersValues) {
      // Parameters that the statement does not mention are skipped, for example those of criterion
      // text that has since been deleted.
      if (db::Param* alvo = Query1.findParam(p.nome)) {
        alvo->setValue(p.valor);
        alvo->setDataType(p.tipo);
      }
    }
    // The query is opened and closed only so the database checks the statement. Only db::Error is
    // caught here; any other exception propagates.
    Query1.open();
    Query1.close();
  } catch (const db::Error& e) {
    Operador::atual().informar({tr("Erro no filtro!") + u'\n' + tr("Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.") + u'\n' +
                                    e.mensagem(),
                                Operador::Tipo::Erro});
    // ResultCommand stays empty, so a silent Filtro call returns the query's current SQL.
    return false;
  }
  // The result is set only after the test statement has opened successfully.
  ResultCommand = filtro::sentenca(SQL_MAINTABLE, criterio, CONDICAO_EXTRA, ordenacao());
  return true;
}

void TF_FiltroGlobal::B_OKClick() {
  // On a failed check the dialog stays open with the criterion as typed, so the operator can
  // correct it.
  if (validar()) accept();
}
