// The labels' windows, offscreen: the station's printer port, the graphics tool's port,
// the graphics packages and their sending, and the customer-label dialog. With
// EXPEDICAO_CAPTURAS=folder each window is also saved as a picture for a person to see.
#include "PlantaEtiquetas.h"
#include "devices/ArquivoIni.h"
#include "devices/ParametrosEstacao.h"
#include "devices/PastaConfiguracoes.h"
#include "labels/EtiquetaCliente.h"
#include "labels/PacotesGrf.h"
#include "labels/U_ExpedicaoNovoDetalheImpressora.h"
#include "labels/U_ExpedicaoNovoImprimeEtiquetaCliente.h"
#include "labels/U_ImpressaoEtiquetaInternaGRF.h"
#include "labels/U_ImpressaoEtiquetaInternaGRF_Enviar.h"
#include "labels/U_PortaImpressao.h"
#include "suporte/JanelasTeste.h"
#include "suporte/Leituras.h"
#include "suporte/TesteComOperador.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

using namespace janelas_teste;

namespace {

// Saves a picture only when EXPEDICAO_CAPTURAS names a folder, creating the folder if needed. With
// the variable unset, tests write no images.
void capturar(QWidget& w, const QString& nome) {
  const QString pasta = qEnvironmentVariable("EXPEDICAO_CAPTURAS");
  if (pasta.isEmpty()) return;
  QDir().mkpath(pasta);
  w.grab().save(pasta + u'/' + nome + QStringLiteral(".png"));
}

// A missing file reads as empty, so the comparisons fail plainly instead of erroring.
QByteArray lerArquivo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Every test starts with no port settings file and a fresh plant. The temporary folder, and the
// configuration path set from it, last the whole run.
class TstJanelasEtiquetas : public TesteComOperador {
  Q_OBJECT

  std::unique_ptr<PlantaEtiquetas> planta_;
  QTemporaryDir pasta_;

 private Q_SLOTS:
  // Runs once, so the configuration folder the windows use is the temporary one for every test.
  void initTestCase() { PastaConfiguracoes::definir(pasta_.path()); }

  void init() {
    TesteComOperador::init();
    // Removed so that ports stored by one test cannot show up in the next one.
    QFile::remove(PastaConfiguracoes::portIni());
    planta_ = std::make_unique<PlantaEtiquetas>();
  }

  void cleanup() {
    planta_.reset();
    TesteComOperador::cleanup();
  }

  // Each change is the list's port at once; closing keeps it for the next opening and
  // leaves the serial ports' settings in the same file alone.
  void portaDaEstacao() {
    // A serial scale section is written first so the end of the test can prove that storing the
    // printer port leaves it intact.
    ArquivoIni(PastaConfiguracoes::portIni()).gravarSecao(QStringLiteral("ComPortBalanca"), {{QStringLiteral("BaudRate"), QStringLiteral("4800")}});
    QString porta = QStringLiteral("LPT1");
    // The window takes porta by reference and writes the combo's text into it on each change, as
    // the check right after setCurrentText shows.
    TF_ExpedicaoNovoDetalheImpressora janela(porta);
    QVERIFY(mostrar(janela));
    QCOMPARE(janela.windowTitle(), QStringLiteral("Impressora"));
    QCOMPARE(janela.ComboBox1->currentText(), QStringLiteral("LPT1"));
    // TSPRN is offered among the choices.
    QVERIFY(janela.ComboBox1->findText(QStringLiteral("TSPRN")) >= 0);
    janela.ComboBox1->setCurrentText(QStringLiteral("zebra-doca:9100"));
    QCOMPARE(porta, QStringLiteral("zebra-doca:9100"));
    capturar(janela, QStringLiteral("impressora"));
    // Closing stores the port. The read below returns the stored value, not the "COM1" passed in.
    janela.close();
    QCOMPARE(ParametrosEstacao::portaImpressora(QStringLiteral("COM1")), QStringLiteral("zebra-doca:9100"));
    QCOMPARE(ArquivoIni(PastaConfiguracoes::portIni()).valor(QStringLiteral("ComPortBalanca"), QStringLiteral("BaudRate")), QStringLiteral("4800"));
  }

  void portaDosGraficos() {
    TF_PortaImpressao janela;
    QVERIFY(mostrar(janela));
    // OK with nothing chosen only warns and stores no graphics port.
    janela.b_OKClick();
    QCOMPARE(operador_.textos(), QStringList{QStringLiteral("A porta de impressão não foi selecionada!")});
    QVERIFY(!PacotesGrf::porta());
    janela.ComboBox1->setCurrentText(QStringLiteral("LPT2"));
    janela.b_OKClick();
    // With a port chosen, OK accepts the dialog and stores the port.
    QCOMPARE(janela.result(), int(QDialog::Accepted));
    QCOMPARE(PacotesGrf::porta().value_or(QString()), QStringLiteral("LPT2"));

    // The file the workstations wrote: one line, "[PORTA] " and the port.
    QFile antigo(PastaConfiguracoes::portIni());
    // Overwrites the settings with the older one-line format, which a new window must still read.
    QVERIFY(antigo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    antigo.write("[PORTA] LPT3");
    antigo.close();
    TF_PortaImpressao outra;
    QVERIFY(mostrar(outra));
    QCOMPARE(outra.ComboBox1->currentText(), QStringLiteral("LPT3"));
  }

  // The packages the layouts in use need start ticked; files are sent one by one, a
  // failure keeps its tick and a second send retries exactly those.
  void pacotesEEnvio() {
    // Layout 70 is the layout in use and needs package 1 through LAYOUT_EXP_GRF. VAZIO.GRF has a
    // NULL body.
    planta_->layoutZpl(70, QStringLiteral("SELECT 1 X FROM DUAL"), QStringLiteral("^XA^XZ"));
    planta_->executar({
        QStringLiteral("INSERT INTO TAVRO_PCP.PACOTE_GRF (ID_PACOTE_GRF, DESCRICAO) VALUES (1, 'LOGOTIPOS')"),
        QStringLiteral("INSERT INTO TAVRO_PCP.PACOTE_GRF (ID_PACOTE_GRF, DESCRICAO) VALUES (2, 'SELOS SIF')"),
        QStringLiteral("INSERT INTO TAVRO_PCP.ARQUIVOS_GRF (ID_ARQUIVOS_GRF, ID_PACOTE_GRF, NOME_ARQUIVO, ARQUIVO) "
                       "VALUES (10, 1, 'LOGO.GRF', '~DGR:LOGO.GRF,4,1,F0F0')"),
        QStringLiteral("INSERT INTO TAVRO_PCP.ARQUIVOS_GRF (ID_ARQUIVOS_GRF, ID_PACOTE_GRF, NOME_ARQUIVO, ARQUIVO) VALUES (11, 1, 'VAZIO.GRF', NULL)"),
        QStringLiteral("INSERT INTO TAVRO_PCP.ARQUIVOS_GRF (ID_ARQUIVOS_GRF, ID_PACOTE_GRF, NOME_ARQUIVO, ARQUIVO) "
                       "VALUES (20, 2, 'SIF.GRF', '~DGR:SIF.GRF,2,1,FF')"),
        QStringLiteral("INSERT INTO TAVRO_VEN.LAYOUT_EXP_GRF (ID_LAYOUT_EXP, ID_PACOTE_GRF) VALUES (70, 1)"),
        QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(1); END;"),
    });
    // Run through the database directly rather than through executar. After it, the window's
    // layout grid shows one row.
    planta_->database().execSql(QStringLiteral("INSERT INTO TAVRO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (99, 70)"));

    TF_ImpressaoEtiquetaInternaGRF pacotes;
    QVERIFY(mostrar(pacotes));
    QCOMPARE(pacotes.DBGridPacotes->rowCount(), 2);
    // Only the package linked to a layout in use starts ticked.
    QCOMPARE(pacotes.DBGridPacotes->item(0, 0)->checkState(), Qt::Checked);
    QCOMPARE(pacotes.DBGridPacotes->item(1, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(pacotes.DBGridLayouts->rowCount(), 1);
    QVERIFY(pacotes.btnConfirmar->isEnabled());
    // Confirming checks the port first, then whether a ticked package has a file.
    pacotes.btnConfirmarClick();
    QCOMPARE(operador_.textos().last(), QStringLiteral("A porta de impressão não foi selecionada!"));
    pacotes.marcar(0);
    PacotesGrf::gravarPorta(QStringLiteral("/dev/full"));
    // After marcar(0), and with a port now set, confirming complains that no package with a file
    // is selected.
    pacotes.btnConfirmarClick();
    QCOMPARE(operador_.textos().last(), QStringLiteral("É Necessário selecionar ao menos um pacote com arquivo!"));
    pacotes.marcar(-1);
    capturar(pacotes, QStringLiteral("pacotes_grf"));

    // A device that takes nothing: the empty file goes, the others fail and stay ticked.
    const QList<PacotesGrf::Arquivo> arquivos = PacotesGrf::arquivos({1, 2});
    // Packages 1 and 2 give three files, the NULL one included.
    QCOMPARE(arquivos.size(), 3);
    // /dev/full takes an empty write but fails any write that has data, so only VAZIO.GRF
    // succeeds.
    TF_ImpressaoEtiquetaInternaGRF_Enviar envio(QStringLiteral("/dev/full"), arquivos);
    QVERIFY(mostrar(envio));
    envio.btnConfirmarClick();
    // The log gets one line per file sent.
    QCOMPARE(envio.Memo1->toPlainText().split(u'\n').size(), 3);
    QVERIFY(envio.Memo1->toPlainText().contains(QStringLiteral("SUCESSO: Arquivo VAZIO.GRF OK!")));
    QVERIFY(envio.Memo1->toPlainText().contains(QStringLiteral(". Arquivo LOGO.GRF")));
    // Rows follow the order of arquivos: LOGO.GRF in row 0 failed and stays ticked, while
    // VAZIO.GRF in row 1 succeeded and is unticked.
    QCOMPARE(envio.DBGrid1->item(1, 4)->text(), QStringLiteral("Enviado com sucesso!"));
    QCOMPARE(envio.DBGrid1->item(0, 4)->text(), QStringLiteral("Falhou"));
    QCOMPARE(envio.DBGrid1->item(0, 0)->checkState(), Qt::Checked);
    QCOMPARE(envio.DBGrid1->item(1, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(operador_.textos().last(), QStringLiteral("Procedimento de Envio concluído com falhas, verifique e tente novamente!"));
    capturar(envio, QStringLiteral("envio_grf"));
    envio.btnConfirmarClick();
    // The retry sends only the still-ticked rows, LOGO.GRF and SIF.GRF.
    QCOMPARE(envio.Memo1->toPlainText().split(u'\n').size(), 2);  // only the two that failed
    // Only the successful send is recorded, with the station name and the port; failures leave no
    // row.
    const auto registro = linhas(*planta_, QStringLiteral("SELECT ID_ARQUIVOS_GRF, DESCRICAO_PACOTE, NOME_ARQUIVO, USUARIO_IMPRESSAO, "
                                                          "ESTACAO_TRABALHO, PORTA_IMPRESSAO FROM TAVRO_PCP.ARQUIVOS_GRF_IMPRESSAO"));
    QCOMPARE(registro.size(), 1);
    QCOMPARE(registro[0][0].toInt(), 11);
    QCOMPARE(registro[0][4].toString(), QStringLiteral("DOCA1"));
    QCOMPARE(registro[0][5].toString(), QStringLiteral("/dev/full"));

    // A good port: every ticked file reaches it whole.
    const QString porta = pasta_.filePath(QStringLiteral("grf.prn"));
    // This window is never shown; the click alone sends.
    TF_ImpressaoEtiquetaInternaGRF_Enviar boa(porta, PacotesGrf::arquivos({1}));
    boa.btnConfirmarClick();
    // The port receives the stored body exactly, with no line end added, and the empty file adds
    // nothing.
    QCOMPARE(lerArquivo(porta), QByteArray("~DGR:LOGO.GRF,4,1,F0F0"));
    QCOMPARE(operador_.textos().last(), QStringLiteral("Procedimento de Envio concluído!"));

    // GENERIC is no port for graphics: each ticked file fails after its box.
    operador_.mostradas.clear();
    TF_ImpressaoEtiquetaInternaGRF_Enviar generica(QStringLiteral("GENERIC"), PacotesGrf::arquivos({2}));
    generica.btnConfirmarClick();
    // Each ticked file shows its own invalid-port box before the summary; with one file, there is
    // one box.
    QCOMPARE(operador_.textos(), (QStringList{QStringLiteral("Porta inválida! (GENERIC)"),
                                              QStringLiteral("Procedimento de Envio concluído com falhas, verifique e tente novamente!")}));
    // A failed file's log line is "FALHA: ", then the reason, then ". Arquivo " and the file name.
    QCOMPARE(generica.Memo1->toPlainText(), QStringLiteral("FALHA: Porta inválida! (GENERIC). Arquivo SIF.GRF"));
  }

  // The box number field shows when the layout's query asks for one; confirmed, the
  // copies go to the port.
  void dialogoEtiquetaCliente() {
    // The query binds :NUMERO_CAIXA and :QUANTIDADE_ETIQUETA, and the template fills <<CAIXA>> and
    // <<COPIAS>> from its columns. The query asking for a box number is what makes the dialog show
    // that field.
    planta_->layoutZpl(70, QStringLiteral("SELECT :NUMERO_CAIXA CAIXA, :QUANTIDADE_ETIQUETA COPIAS FROM DUAL"),
                       QStringLiteral("^XA^FD<<CAIXA>> x<<COPIAS>>^FS^XZ"));
    // Company 1's customer-label layout is 70. The order, item and box rows tie box 00000123007 to
    // order 500 of customer 55.
    planta_->executar({
        QStringLiteral("INSERT INTO TAVRO_VEN.PARAMETROS (CODIGO_EMPRESA, LAYOUT_ETQ_CLIENTE_EXPEDICAO) VALUES (1, 70)"),
        QStringLiteral("INSERT INTO TAVRO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) VALUES (1, 500, 1, 55, 'A')"),
        QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (1, 1, 1)"),
        QStringLiteral("INSERT INTO TAVRO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, PESO) "
                       "VALUES (1, '00000123007', 1, 1, 12.345)"),
        QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, TARA, ID_LOTE_ENTRADA) "
                       "VALUES (1, 1, '00000123007', 0.5, 1)"),
    });
    ContextoEtiquetaCliente contexto;
    contexto.porta = pasta_.filePath(QStringLiteral("cliente.prn"));
    EtiquetaCliente etiqueta(contexto, ParametrosEtiquetaCliente::carregar(1));
    const PedidoEtiquetaCliente pedido{QStringLiteral("55"), QStringLiteral("AÇOUGUE CENTRAL"), 1, QStringLiteral("500")};
    // The handler is registered before the click that opens the dialog modally, and drives it from
    // inside. It checks the defaults, fills in the box and a quantity of 2, then confirms with
    // SpeedButton2.
    quandoModal<TF_ExpedicaoNovoImprimeEtiquetaCliente>([this](TF_ExpedicaoNovoImprimeEtiquetaCliente* d) {
      QCOMPARE(d->windowTitle(), QStringLiteral("Impressão Etiquetas Cliente"));
      QVERIFY(d->edtNumeroEtiqueta->isVisible());
      QCOMPARE(d->snQuantidadeEtiqueta->value(), 1);
      QCOMPARE(d->snQuantidadeEtiqueta->maximum(), 999);
      d->edtNumeroEtiqueta->setText(QStringLiteral("00000123007"));
      d->snQuantidadeEtiqueta->setValue(2);
      capturar(*d, QStringLiteral("etiqueta_cliente"));
      d->SpeedButton2Click();
    });
    TF_ExpedicaoNovoImprimeEtiquetaCliente::btnEtiquetaClienteClick(etiqueta, pedido, QStringLiteral("101"), 101);
    // The quantity reaches the query as COPIAS, so one label text carries "x2", ended by CRLF.
    QCOMPARE(lerArquivo(contexto.porta), QByteArray("^XA^FD00000123007 x2^FS^XZ\r\n"));

    // SpeedButton1 closes without sending, so the port file still holds exactly one label.
    quandoModal<TF_ExpedicaoNovoImprimeEtiquetaCliente>([](TF_ExpedicaoNovoImprimeEtiquetaCliente* d) { d->SpeedButton1Click(); });
    TF_ExpedicaoNovoImprimeEtiquetaCliente::btnEtiquetaClienteClick(etiqueta, pedido, QStringLiteral("101"), 101);
    QCOMPARE(lerArquivo(contexto.porta).count("^XA"), 1);
  }
};

QTEST_MAIN(TstJanelasEtiquetas)
#include "tst_janelas_etiquetas.moc"
