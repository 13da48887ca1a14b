// The checks a manifest row passes before it is saved from the manifest detail.
#include "PlantaExpedicao.h"
#include "base/Abort.h"
#include "base/Operador.h"
#include "db/Query.h"
#include "suporte/TesteComOperador.h"
#include "shipping/ValidacaoRomaneio.h"

#include <QtTest>

namespace {

// A manifest ready to save (plate, state, make, seal, active carrier, sector 10), with
// everything around it that the checks read.
class Romaneio : public PlantaExpedicao {
 public:
  Romaneio() {
    // Entity 1 is active and entity 2 is not. Carrier 2 is tied to the inactive entity and feeds
    // the "transportadora inativa" row. Sector 55 carries code 10, and equipment 1 is inactive for
    // the "veículo inativo" row.
    executar({QStringLiteral("INSERT INTO TAVRO_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, CGC) VALUES (1, 'Transportes Rápido', 1, '11.222.333/0001-44')"),
              QStringLiteral("INSERT INTO TAVRO_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (2, 'Transportes Parado', 0)"),
              QStringLiteral("INSERT INTO TAVRO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (1, 'Rápido', 1)"),
              QStringLiteral("INSERT INTO TAVRO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (2, 'Parado', 2)"),
              QStringLiteral("INSERT INTO TAVRO_VEN.SETOR_ENTREGA VALUES (55, 10, 'Zona Norte')"),
              QStringLiteral("INSERT INTO TAVRO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, ATIVO_INATIVO) VALUES (1, 'Baú', 'I')")});
    romaneio(20, {{QStringLiteral("A"), 1}}, false, true,
             QStringLiteral("PLACA_VEICULO = 'ABC1D23', UF_PLACA = 'PR', MARCA_VEICULO = 'VOLVO', NUMERO_LACRE = 'L-1', "
                            "SEQUENCIAL_TRANSPORTADORA = 1"));
  }

  std::unique_ptr<db::Query> linha() {
    auto q = std::make_unique<db::Query>();
    // The literal 10 supplies the sector code that validation resolves to ID_SETOR_ENTREGA 55.
    q->setSql(QStringLiteral("SELECT R.*, 10 CODIGO_SETOR_ENTREGA FROM TAVRO_VEN.V_ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = 20"));
    q->setCachedUpdates(true);
    // The query keeps &nada_, so the Romaneio must outlive the query that linha() returns. In
    // recusas, r is declared before q, so q is destroyed first.
    q->setUpdateObject(&nada_);
    q->open();
    // The row is left in edit mode so the test can overwrite fields before validating.
    q->edit();
    return q;
  }

 private:
  db::UpdateSql nada_;
};

}  // namespace

class TstValidacaoRomaneio : public TesteComOperador {
  Q_OBJECT

 private Q_SLOTS:

  void recusas_data() {
    QTest::addColumn<QString>("campos");  // FIELD=value;...  ("" for null)
    QTest::addColumn<bool>("placaVisivel");
    QTest::addColumn<bool>("solicitaPlaca");
    QTest::addColumn<QString>("mensagem");  // empty: saved
    QTest::newRow("pronto para gravar") << "" << true << false << "";
    // A plate of "-" is still refused, and PLACA_VEICULO is the first field checked here.
    QTest::newRow("sem placa") << "PLACA_VEICULO=-" << false << false << "É necessário digitar a Placa do Veículo !";
    // Freight mode 9 accepts a null plate and a null carrier, even with the plate shown.
    QTest::newRow("frete 9 dispensa placa e transportadora")
        << "CODIGO_MODALIDADE_FRETE=9;PLACA_VEICULO=;SEQUENCIAL_TRANSPORTADORA=" << true << false << "";
    QTest::newRow("sem lacre") << "NUMERO_LACRE=" << false << false << "É necessário digitar o Lacre !";
    QTest::newRow("sem transportadora") << "SEQUENCIAL_TRANSPORTADORA=" << false << false << "É necessário selecionar a Transportadora !";
    // The value is a single space, which is not null, and it is still refused.
    QTest::newRow("placa sem UF") << "UF_PLACA= " << false << false
                                  << "Atenção: Para Romaneio que possui Placa Veículo é necessário informar a UF! Por favor, verifique!";
    // A missing make is refused only when placaVisivel is true.
    QTest::newRow("sem marca com a placa à vista") << "MARCA_VEICULO=" << true << false << "É necessário informar a Marca do Veículo!";
    QTest::newRow("ganchos sem carne com osso") << "QUANTIDADE_GANCHO=4" << false << false
                                                << "Operação não permitida! Foi informado a quantidade de ganchos, mas o romaneio não "
                                                   "possue carregamento de carne com osso!";
    QTest::newRow("pesagem exigida") << "" << false << true << "É necessário informar uma pesagem para este romaneio.";
    QTest::newRow("transportadora inativa") << "SEQUENCIAL_TRANSPORTADORA=2;RAZAO_SOCIAL_TRANSPORTADORA=Parado" << false << false
                                            << "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de "
                                               "Entidades! ";
    QTest::newRow("veículo inexistente") << "CODIGO_VEICULO=99" << false << false << "Atenção! Veículo não localizado. Verifique!";
    // CODIGO_VEICULO 1 is the inactive equipment inserted above, and 99 does not exist.
    QTest::newRow("veículo inativo") << "CODIGO_VEICULO=1" << false << false << "Atenção! Veículo encontra-se Inativo no sistema. Verifique!";
  }

  void recusas() {
    QFETCH(QString, campos);
    QFETCH(bool, placaVisivel);
    QFETCH(bool, solicitaPlaca);
    QFETCH(QString, mensagem);
    Romaneio r;
    auto q = r.linha();
    // An empty "campos" string changes no field. Each pair splits at its first '=', and an empty
    // value becomes a null QVariant.
    for (const QString& par : campos.split(u';', Qt::SkipEmptyParts)) {
      const QString campo = par.section(u'=', 0, 0);
      const QString valor = par.section(u'=', 1);
      q->fieldByName(campo).setValue(valor.isEmpty() ? QVariant() : QVariant(valor));
    }
    ValidacaoRomaneio::Contexto c;
    c.placaVisivel = placaVisivel;
    c.solicitaPlaca = solicitaPlaca;
    // For an accepted row, validar must return without telling the operator anything and must fill
    // in the sector id.
    if (mensagem.isEmpty()) {
      ValidacaoRomaneio(*q, c).validar();
      QVERIFY(operador_.textos().isEmpty());
      QCOMPARE(q->fieldByName(QStringLiteral("ID_SETOR_ENTREGA")).asInteger(), 55);  // found by the sector's code
    } else {
      // For a refused row, validar must throw Abort after showing exactly one message, and that
      // message is the expected one.
      QVERIFY_THROWS_EXCEPTION(Abort, ValidacaoRomaneio(*q, c).validar());
      QCOMPARE(operador_.textos(), QStringList{mensagem});
    }
  }

  // Hooks are checked against the bone-in meat loaded: items shipped without boxes count
  // their quantity.
  void ganchosContraCarneComOsso() {
    Romaneio r;
    // Every product becomes bone-in and every item has 6 shipped, so the bone-in load is 6.
    r.executar({QStringLiteral("UPDATE TAVRO_VEN.PRODUTO SET TIPO_CLASSIFICACAO = 'CCO'"),
                QStringLiteral("UPDATE TAVRO_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 6")});
    auto q = r.linha();
    q->fieldByName(QStringLiteral("QUANTIDADE_GANCHO")).setAsInteger(6);
    // Six hooks equal the load and are accepted.
    ValidacaoRomaneio(*q, {}).validar();
    // A count of -7 is refused too, and the message names the load of 6.
    q->fieldByName(QStringLiteral("QUANTIDADE_GANCHO")).setAsInteger(-7);
    QVERIFY_THROWS_EXCEPTION(Abort, ValidacaoRomaneio(*q, {}).validar());
    QCOMPARE(operador_.textos().last(), QStringLiteral("Operação não permitida! Quantidade de ganchos maior que o carregamento de carne "
                                                       "c/ osso (6)!"));
  }
};

QTEST_GUILESS_MAIN(TstValidacaoRomaneio)
#include "tst_validacao_romaneio.moc"
