// How the station reads a label code: kind, entry cut, box number and side, quantity,
// product by EAN, net weight, production and validity dates, and each refusal.
#include "suporte/PlantaEstacao.h"
#include "station/InterpretacaoCodigo.h"

#include <QtTest>

namespace {

class Planta : public PlantaEstacao {
 public:
  Planta() {
    layoutsDaMatriz();
    // A third party's label: the whole code is the box number; it carries EAN, weight, date.
    layout(30, {{"NUMERO_CAIXA", 1, 30}, {"EAN13", 1, 13}, {"PESO_LIQUIDO", 14, 6}, {"DATA_PRODUCAO", 20, 6}});
    // Plant 90 prints its weights in tens of grams.
    layout(24, {{"NUMERO_CAIXA", 1, 24}, {"CODIGO_FABRICA", 1, 2}, {"NUMERO_DECIMAIS", 3, 1}, {"PESO_LIQUIDO", 4, 6},
                {"DATA_PRODUCAO", 10, 6}, {"EAN13", 16, 8}, {"QUANTIDADE", 24, 1}});
    // Short EANs: the last ten digits, or the first eight.
    layout(20, {{"NUMERO_CAIXA", 1, 20}, {"EAN13", 1, 10}, {"PESO_LIQUIDO", 11, 4}, {"DATA_PRODUCAO", 15, 6}});
    layout(18, {{"NUMERO_CAIXA", 1, 18}, {"EAN13", 1, 8}, {"PESO_LIQUIDO", 9, 4}, {"DATA_PRODUCAO", 13, 6}});
    layout(16, {{"NUMERO_CAIXA", 1, 16}});
    // The box number runs to the code's end; the plant's digits, printed by some companies,
    // would run past it.
    layout(12, {{"NUMERO_CAIXA", 1, 12}, {"CODIGO_FABRICA", 10, 3}});
  }
};

const QString kEan = QStringLiteral("É necessário informar o Código EAN no Cadastro de Produtos !");
const QString kPeso = QStringLiteral("Peso do produto deve ser maior que zero !");

// A label whose box is not in stock, read as the label routine reads it, up to the first
// refusal; pallets and hook racks stop once their kind is known.
Leitura interpretar(InterpretacaoCodigo& i, const QString& codigo) {
  Leitura l;
  l.bruto = codigo;
  i.cortarEntrada(l);
  auto passo = [&](std::optional<Recusa> r) {
    if (r) l.recusar(*r);
    return !r;
  };
  if (!passo(i.exigirLayout(l)) || l.tipo == Leitura::Tipo::Pallet || l.tipo == Leitura::Tipo::Gancheira) return l;
  if (!passo(i.numeroCaixa(l))) return l;
  i.quantidade(l, false);
  if (!passo(i.produtoPorEan(l)) || !passo(i.pesoLiquido(l)) || !passo(i.dataProducao(l))) return l;
  InterpretacaoCodigo::dataValidade(l);
  return l;
}

const char* nomeTipo(Leitura::Tipo t) {
  switch (t) {
    case Leitura::Tipo::Pallet: return "pallet";
    case Leitura::Tipo::Gancheira: return "gancheira";
    case Leitura::Tipo::Carcaca: return "carcaca";
    case Leitura::Tipo::Caixa: break;
  }
  return "caixa";
}

}  // namespace

class TstInterpretacaoCodigo : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void codigos_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("imprimeEmpresa");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("codBarra");
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<int>("banda");
    QTest::addColumn<double>("quantidade");
    QTest::addColumn<QString>("produto");
    QTest::addColumn<double>("peso");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("mensagem");
    const QString c44 = QStringLiteral("00012345678001789123456789500530123452406017");
    // The head office's label is cut to its box number, whose own layout carries no EAN:
    // a box of it that is not in stock cannot be told.
    QTest::newRow("44 cortado a 11") << c44 << 0 << "caixa" << "00012345678" << "00012345678" << 1 << 1.0 << "" << 0.0 << "" << kEan;
    QTest::newRow("terceiro") << "789123456789500125024060100000" << 0 << "caixa" << "789123456789500125024060100000"
                              << "789123456789500125024060100000" << 0 << 1.0 << "99" << 12.5 << "01/06/2024" << "";
    QTest::newRow("31/02") << "789123456789500125024023100000" << 0 << "caixa" << "789123456789500125024023100000"
                           << "789123456789500125024023100000" << 0 << 1.0 << "99" << 12.5 << "" << "Data inválida !";
    QTest::newRow("peso zero") << "789123456789500000024060100000" << 0 << "caixa" << "789123456789500000024060100000"
                               << "789123456789500000024060100000" << 0 << 1.0 << "99" << 0.0 << "" << kPeso;
    QTest::newRow("peso ilegível") << "789123456789500A25024060100000" << 0 << "caixa" << "789123456789500A25024060100000"
                                   << "789123456789500A25024060100000" << 0 << 1.0 << "99" << 0.0 << "" << kPeso;
    QTest::newRow("peso negativo") << "7891234567895-0025024060100000" << 0 << "caixa" << "7891234567895-0025024060100000"
                                   << "7891234567895-0025024060100000" << 0 << 1.0 << "99" << 0.0 << "" << kPeso;
    QTest::newRow("EAN desconhecido") << "000000000000000125024060100000" << 0 << "caixa" << "000000000000000125024060100000"
                                      << "000000000000000125024060100000" << 0 << 1.0 << "" << 0.0 << "" << kEan;
    QTest::newRow("fábrica 90") << "902012345240601555123457" << 0 << "caixa" << "902012345240601555123457"
                                << "902012345240601555123457" << 1 << 7.0 << "303" << 1234.5 << "01/06/2024" << "";
    QTest::newRow("fábrica 91") << "912012345240601555123457" << 0 << "caixa" << "912012345240601555123457"
                                << "912012345240601555123457" << 1 << 7.0 << "303" << 123.45 << "01/06/2024" << "";
    // The lowest product code among the EANs that end with the label's ten digits.
    QTest::newRow("EAN de dez dígitos") << "12345678951234240601" << 0 << "caixa" << "12345678951234240601" << "12345678951234240601"
                                        << 2 << 1.0 << "99" << 12.34 << "01/06/2024" << "";
    QTest::newRow("EAN pelo início") << "789000000500240601" << 0 << "caixa" << "789000000500240601" << "789000000500240601" << 0
                                     << 1.0 << "202" << 5.0 << "01/06/2024" << "";
    // Wildcards on a label are characters like any other.
    QTest::newRow("EAN com %") << "%%%%%%%%0500240601" << 0 << "caixa" << "%%%%%%%%0500240601" << "%%%%%%%%0500240601" << 0 << 1.0
                               << "" << 0.0 << "" << kEan;
    QTest::newRow("EAN com _") << "________0500240601" << 0 << "caixa" << "________0500240601" << "________0500240601" << 0 << 1.0
                               << "" << 0.0 << "" << kEan;
    QTest::newRow("sem layout") << "1234567890123" << 0 << "caixa" << "" << "" << 1 << 1.0 << "" << 0.0 << ""
                                << "É necessário parametrizar o Código de Barras no Parâmetros de Código de Barra !\rChave: 0\rCampo: ";
    QTest::newRow("sem fábrica") << "000123456780" << 0 << "caixa" << "000123456780" << "000123456780" << 1 << 1.0 << "" << 0.0 << ""
                                 << kEan;
    QTest::newRow("fábrica além do código") << "000123456780" << 1 << "caixa" << "000123456780" << "" << 1 << 1.0 << "" << 0.0 << ""
                                            << "Código de barra inválido !";
    QTest::newRow("carcaça A") << "R1234567890123A5" << 0 << "carcaca" << "R1234567890123A5" << "R1234567890123A5" << 1 << 1.0 << ""
                               << 0.0 << "" << kEan;
    QTest::newRow("carcaça B") << "R1234567890123B5" << 0 << "carcaca" << "R1234567890123B5" << "R1234567890123B5" << 1 << 1.0 << ""
                               << 0.0 << "" << kEan;
    QTest::newRow("pallet") << " p123 " << 0 << "pallet" << "p123" << "" << 1 << 1.0 << "" << 0.0 << "" << "";
    QTest::newRow("gancheira") << "G77" << 0 << "gancheira" << "" << "" << 1 << 1.0 << "" << 0.0 << "" << "";
  }

  void codigos() {
    QFETCH(QString, codigo);
    QFETCH(int, imprimeEmpresa);
    Planta p;
    p.executar({QStringLiteral("UPDATE TAVRO_PCP.PARAMETRO_NUMERO_ETIQUETA SET IMPRIME_EMPRESA = %1").arg(imprimeEmpresa)});
    InterpretacaoCodigo i(1);
    const Leitura l = interpretar(i, codigo);
    QTEST(QString::fromLatin1(nomeTipo(l.tipo)), "tipo");
    QTEST(l.CodBarra, "codBarra");
    QTEST(l.campos.numeroCaixa, "caixa");
    QTEST(l.campos.banda, "banda");
    QTEST(l.campos.quantidade, "quantidade");
    QTEST(l.campos.codigoProduto, "produto");
    QTEST(l.campos.peso, "peso");
    QTEST(l.campos.dataProducao.toString(QStringLiteral("dd/MM/yyyy")), "data");
    QTEST(l.recusa ? l.recusa->texto : QString(), "mensagem");
  }

  // How each refusal is shown: its size, and whether the scale file's switch goes off.
  void formaDasRecusas() {
    Planta p;
    InterpretacaoCodigo i(1);
    const QList<QPair<QString, int>> casos = {{QStringLiteral("1234567890123"), 19},
                                              {QStringLiteral("000000000000000125024060100000"), 18},
                                              {QStringLiteral("789123456789500000024060100000"), 26},
                                              {QStringLiteral("789123456789500125024023100000"), 28}};
    for (const auto& [codigo, tamanho] : casos) {
      const Leitura l = interpretar(i, codigo);
      QVERIFY2(l.recusa, qPrintable(codigo));
      QCOMPARE(l.recusa->tamanhoFonte, tamanho);
      QVERIFY(l.recusa->desligaBalanca);
    }
    QVERIFY(interpretar(i, QStringLiteral("1234567890123")).recusa->layoutDetalhado);
  }

  void ladoDaCarcaca() {
    for (const auto& [codigo, banda] : QList<QPair<QString, int>>{{"R1234567890123A5", 1}, {"R12345678901231", 1},
                                                                   {"R1234567890123B5", 2}, {"R1234567890123C5", 0}}) {
      Leitura l;
      l.codigo = codigo;
      InterpretacaoCodigo::carcaca(l);
      QCOMPARE(l.campos.banda, banda);
      QCOMPARE(l.campos.registroAbate, QStringLiteral("1234567890123"));
    }
  }

  // Without a date on the label the server's today counts; a date typed on the station
  // wins over both; the validity is the box's own, or production plus the product's days.
  void datas() {
    Planta p;
    p.layout(14, {{"NUMERO_CAIXA", 1, 14}, {"EAN13", 1, 13}, {"PESO_LIQUIDO", 14, 1}});
    InterpretacaoCodigo i(1);
    Leitura l;
    l.bruto = QStringLiteral("78912345678951");
    i.cortarEntrada(l);
    QVERIFY(!i.produtoPorEan(l));
    QCOMPARE(l.campos.diasValidade, 0);  // product 99 has no validity days
    QVERIFY(!i.dataProducao(l));
    QCOMPARE(l.campos.dataProducao, tavro::DataHoraServidor().date());
    const QDate f2(2024, 5, 20);
    QVERIFY(!i.dataProducao(l, f2));
    QCOMPARE(l.campos.dataProducao, f2);
    l.campos.diasValidade = 60;
    InterpretacaoCodigo::dataValidade(l);
    QCOMPARE(l.campos.dataValidade, f2.addDays(60));
    l.lote.insert(QStringLiteral("DATA_VALIDADE"), QDate(2024, 9, 1));
    InterpretacaoCodigo::dataValidade(l);
    QCOMPARE(l.campos.dataValidade, QDate(2024, 9, 1));
  }

  // A manual read or a weighing keeps its own quantity; otherwise the code's, never below 1.
  void quantidade() {
    Planta p;
    InterpretacaoCodigo i(1);
    for (const auto& [codigo, esperada] : QList<QPair<QString, double>>{{"902012345240601555123457", 7}, {"902012345240601555123450", 1},
                                                                         {"90201234524060155512345X", 1}}) {
      Leitura l;
      l.bruto = codigo;
      i.cortarEntrada(l);
      i.quantidade(l, false);
      QCOMPARE(l.campos.quantidade, esperada);
    }
    Leitura manual;
    manual.bruto = QStringLiteral("902012345240601555123457");
    manual.campos.quantidade = 3;
    i.cortarEntrada(manual);
    i.quantidade(manual, true);
    QCOMPARE(manual.campos.quantidade, 3.0);
  }
};

QTEST_GUILESS_MAIN(TstInterpretacaoCodigo)
#include "tst_interpretacao_codigo.moc"
