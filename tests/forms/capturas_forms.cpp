// Pictures of the framework's windows for a person to look at: a record list (and its
// listing as a PDF), a record editor, a search dialog and the shipping login, on a small
// plant of their own.
// Usage: capturas_forms <folder>   (run under xvfb-run when there is no display)
#include "access/U_ExpedicaoLogin.h"
#include "base/Localizacao.h"
#include "db/Query.h"
#include "forms/C_DetailGrid5.h"
#include "forms/C_EntryGrid2.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/EditCampo.h"
#include "forms/Grade.h"
#include "forms/MemoCampo.h"
#include "forms/U_Listagem.h"
#include "forms/U_Preview.h"
#include "suporte/PlantaTeste.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Only the update statement is filled; the insert and delete entries stay empty. The row is found
// by its old id, bound through OLD_ID_MOTIVO_PARALISACAO.
const db::UpdateSql kUpd{{QStringLiteral("update TAVRO_PCP.MOTIVO_PARALISACAO set DESCRICAO_MOTIVO = :DESCRICAO_MOTIVO "
                                         "where ID_MOTIVO_PARALISACAO = :OLD_ID_MOTIVO_PARALISACAO")},
                         {},
                         {}};

// Shows, raises and activates the window so it is painted on top, then grabs it and writes the
// image to arquivo. It prints the path to stdout, with "falhou: " in front when the save fails.
// The window is hidden afterwards so it cannot cover the next capture. The result is returned so
// main can fold it into its exit code.
bool salvar(QWidget& w, const QString& arquivo) {
  w.show();
  w.raise();
  w.activateWindow();
  // There are twenty rounds of event processing, each limited to 20 ms, so at most about 400 ms go
  // to layout and painting before the grab.
  for (int k = 0; k < 20; ++k) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  const bool ok = w.grab().save(arquivo);
  QTextStream(stdout) << (ok ? "" : "falhou: ") << arquivo << '\n';
  w.hide();
  return ok;
}

// The stoppage reasons' record window, as the later screen lays it out.
class Detalhe : public TF_DetailGrid5 {
 public:
  // Each field is bound to the query by column name. The code field is read-only and the
  // description is forced to upper case. FirstTabField points at the description, so focus lands
  // there when the window opens.
  explicit Detalhe(db::Query& q) {
    setWindowTitle(QStringLiteral("Motivo Paralisação Detalhe"));
    auto* codigo = new EditCampo(Corpo);
    codigo->setCampo(&q, QStringLiteral("ID_MOTIVO_PARALISACAO"));
    codigo->setReadOnly(true);
    auto* descricao = new EditCampo(Corpo);
    descricao->setCampo(&q, QStringLiteral("DESCRICAO_MOTIVO"));
    descricao->setMaiusculas(true);
    auto* observacao = new MemoCampo(Corpo);
    observacao->setCampo(&q, QStringLiteral("OBSERVACAO"));
    auto* f = new QFormLayout(Corpo);
    f->setContentsMargins(12, 12, 12, 12);
    f->addRow(tr("Código"), codigo);
    f->addRow(tr("Descrição"), descricao);
    f->addRow(tr("Observação"), observacao);
    FirstTabField = descricao;
    resize(460, 260);
  }
  // The caller positions the query before calling this and cancels the edit after the capture, as
  // main does.
  void abrir(db::Query& q) {
    MainTable = &q;
    q.edit();
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  configurarLocalizacao();
  // The usage check comes after QApplication is built. A missing folder returns 2, which keeps it
  // apart from exit code 1 for a failed capture.
  if (argc < 2) {
    QTextStream(stderr) << "uso: capturas_forms <pasta>\n";
    return 2;
  }
  const QString pasta = QString::fromLocal8Bit(argv[1]);
  // Creates the folder and any missing parent folders before the first image is written.
  QDir().mkpath(pasta);
  PlantaTeste planta;
  // Five rows give the list, editor and search something to show. Two of them have a NULL remark,
  // and three descriptions contain FALTA, the word searched for below.
  planta.executar({QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (1, 'FALTA DE ÁGUA', 'Parada geral da linha')"),
                   QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (2, 'BALANÇA QUEBRADA', 'Aguardando técnico')"),
                   QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (3, 'REFEIÇÃO', NULL)"),
                   QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (4, 'FALTA DE CAIXA', 'Estoque de embalagens')"),
                   QStringLiteral("INSERT INTO TAVRO_PCP.MOTIVO_PARALISACAO VALUES (5, 'FALTA DE PRODUTO', NULL)")});
  bool ok = true;

  db::Query motivos;
  motivos.setSql(QStringLiteral("SELECT * FROM TAVRO_PCP.MOTIVO_PARALISACAO ORDER BY 1"));
  // With cached updates the editor's changes stay in the query. The editor block cancels them
  // afterwards, so the plant keeps these rows.
  motivos.setCachedUpdates(true);
  motivos.setUpdateObject(&kUpd);
  motivos.open();

  {
    // The grid lives in the window's Corpo and gets a title and a width for each column, so the
    // capture shows readable headings.
    TF_EntryGrid2 lista;
    lista.setWindowTitle(QStringLiteral("Motivos para Paralisação do Embarque"));
    auto* grade = new Grade(lista.Corpo);
    grade->setQuery(&motivos);
    grade->setTitulo(QStringLiteral("ID_MOTIVO_PARALISACAO"), QStringLiteral("Código"));
    grade->setTitulo(QStringLiteral("DESCRICAO_MOTIVO"), QStringLiteral("Descrição"));
    grade->setTitulo(QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"));
    grade->setLargura(QStringLiteral("ID_MOTIVO_PARALISACAO"), 60);
    grade->setLargura(QStringLiteral("DESCRICAO_MOTIVO"), 200);
    grade->setLargura(QStringLiteral("OBSERVACAO"), 220);
    (new QVBoxLayout(lista.Corpo))->addWidget(grade);
    // MainTable and setGrid tie the window to the query and grid. B_Print is enabled so the
    // toolbar in the picture shows printing as available.
    lista.MainTable = &motivos;
    lista.setGrid(grade);
    lista.B_Print->setEnabled(true);
    lista.resize(560, 300);
    // Each capture is combined with &=, so a single failure makes main return 1.
    ok &= salvar(lista, pasta + QStringLiteral("/lista.png"));
    // The listing its "Imprime" previews, as a PDF.
    TF_Listagem listagem;
    listagem.setTitulo(QStringLiteral("Listagem ") + lista.windowTitle());
    // The report is built from the same grid, whose titles and widths were set above.
    listagem.CriaRelatorio(grade);
    ok &= TF_Preview::salvarPdf(listagem, pasta + QStringLiteral("/listagem.pdf"));
  }
  {
    Detalhe editor(motivos);
    // The record is chosen before abrir puts the query into edit state. The cancel below takes the
    // shared query out of edit before the search block runs.
    motivos.setRecNo(1);
    editor.abrir(motivos);
    ok &= salvar(editor, pasta + QStringLiteral("/editor.png"));
    motivos.cancel();
  }
  {
    TF_PesquisaGlobal2 pesquisa;
    // The timer is queued before Open. It runs once events are processed while the dialog exists,
    // and then types the word, runs the search and captures the dialog. ok is captured by
    // reference, so a failed save still counts.
    QTimer::singleShot(0, &pesquisa, [&] {
      pesquisa.Word_Search->setText(QStringLiteral("falta"));
      pesquisa.Pesquisa();
      ok &= salvar(pesquisa, pasta + QStringLiteral("/pesquisa.png"));
    });
    // The quoted aliases keep the accented, mixed-case headings as the result's column names.
    pesquisa.Open(QStringLiteral("SELECT ID_MOTIVO_PARALISACAO \"Código\", DESCRICAO_MOTIVO \"Descrição\", OBSERVACAO \"Observação\" "
                                 "FROM TAVRO_PCP.MOTIVO_PARALISACAO"),
                  1, 2, 1, pgWordSearch);
  }
  {
    TF_ExpedicaoLogin login;
    ok &= salvar(login, pasta + QStringLiteral("/login.png"));
  }
  // Returns 0 only when every image and the PDF were saved.
  return ok ? 0 : 1;
}
