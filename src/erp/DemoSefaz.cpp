// What the demo plant shows of the tax-registry check: each company's electronic-document
// gateway (at the gateway simulator's address), an order category that asks for the
// check and for a consignment note, customers of every kind the check tells apart, and a
// manifest of the head office with an order for each of them.
//
// The gateway simulator answers a CNPJ by the eighth digit of its root: 9 not active,
// 8 two registrations, 7 not a taxpayer, any other active.

#include "Contas.h"
#include "DemoInterno.h"
#include "db/Database.h"

#include <QUrl>

namespace erp::demo {

namespace {

QVariant valor(db::Database& banco, const QString& sql) {
  auto c = banco.conexao().preparar(sql);
  c->executar();
  QVariant v[1];
  return c->proxima(v) ? v[0] : QVariant();
}

void executar(db::Database& banco, const QString& sql, const QVariantMap& parametros = {}) { banco.execSql(sql, parametros); }

struct ClienteSefaz {
  qint64 codigo;
  const char* fantasia;
  const char* documento;
  const char* tipoPessoa;
};

// CNPJs whose roots end in the digit that gives each answer; check digits as the ERP keeps them.
const ClienteSefaz kClientes[] = {
    {2901, "CASA DE CARNES ATIVA", "46.000.010/0001-05", "J"},
    {2902, "AÇOUGUE INATIVO NA SEFAZ", "46.000.029/0001-07", "J"},
    {2903, "ATACADISTA DUAS INSCRIÇÕES", "46.000.038/0001-53", "J"},
    {2904, "MERCEARIA NÃO CONTRIBUINTE", "46.000.047/0001-43", "J"},
    {2905, "JOSÉ DA SILVA (PESSOA FÍSICA)", "123.456.789-09", "F"},
    {2906, "RESTAURANTE JÁ BLOQUEADO", "46.000.056/0001-98", "J"},
};

}  // namespace

void Gerador::vitrineSefaz(ResultadoDemo& resultado) {
  const QUrl gateway(opcoes_.urlGateway);
  resultado.senhaGateway = gerarSenha(16);
  for (const EmpresaDemo& e : empresas_) {
    executar(banco_, QStringLiteral("INSERT INTO TAVRO_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, EDOC_USUARIO, "
                                    "EDOC_SENHA) VALUES (:E, :H, :P, 'EXPEDICAO', 'edoc', :S)"),
             {{QStringLiteral("E"), e.codigo}, {QStringLiteral("H"), QString(gateway.scheme() + QStringLiteral("://") + gateway.host())},
              {QStringLiteral("P"), QString::number(gateway.port(8081))}, {QStringLiteral("S"), resultado.senhaGateway}});
  }
  executar(banco_, QStringLiteral("INSERT INTO TAVRO_VEN.CATEGORIA_PEDIDO (ID_CATEGORIA_PEDIDO, DESCRICAO, OBRIGA_CONFERENCIA_PESAGEM, "
                                  "CONSULTA_SIT_CLIENTE_SEFAZ, GERAR_NOTA_REMESSA) VALUES (4, 'VENDA COM CONSULTA SEFAZ', 0, 1, 1)"));
  for (const ClienteSefaz& c : kClientes) {
    executar(banco_, QStringLiteral("INSERT INTO TAVRO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTASIA, CGC, UF, TIPO_PESSOA) "
                                    "VALUES (:C, :F, :F, :D, 'MT', :T)"),
             {{QStringLiteral("C"), c.codigo}, {QStringLiteral("F"), QString::fromUtf8(c.fantasia)},
              {QStringLiteral("D"), QString::fromLatin1(c.documento)}, {QStringLiteral("T"), QString::fromLatin1(c.tipoPessoa)}});
  }
  executar(banco_, QStringLiteral("INSERT INTO TAVRO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, MOTIVO, "
                                  "TIPO, USUARIO, TIPO_MOTIVO) VALUES (1, 2906, :D, 'NEGATIVADO - INATIVO NA SEFAZ', 'B', 'SYSTEM', 7)"),
           {{QStringLiteral("D"), dias(hoje_.addDays(-30))}});

  // The head office's manifest to check, pending, not weighed.
  const EmpresaDemo& matriz = empresas_.first();
  const qint64 romaneio = valor(banco_, QStringLiteral("SELECT NVL(MAX(SEQUENCIAL_ROMANEIO), 0) + 1 FROM TAVRO_VEN.ROMANEIO")).toLongLong();
  executar(banco_, QStringLiteral("INSERT INTO TAVRO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO_ROMANEIO, "
                                  "LOCAL_EXPEDICAO, EXPEDIDO, OBSERVACOES) VALUES (:R, :E, :D, 'A', 'L', 0, 'CONSULTA DE CLIENTES NA SEFAZ')"),
           {{QStringLiteral("R"), romaneio}, {QStringLiteral("E"), matriz.codigo}, {QStringLiteral("D"), dias(hoje_)}});
  ++resultado.romaneios;
  qint64 pedido = valor(banco_, QStringLiteral("SELECT NVL(MAX(SEQUENCIAL_PEDIDO), 0) + 1 FROM TAVRO_VEN.PEDIDO")).toLongLong();
  qint64 item = valor(banco_, QStringLiteral("SELECT NVL(MAX(SEQUENCIAL_ITEM_PEDIDO), 0) + 1 FROM TAVRO_VEN.ITEM_PEDIDO")).toLongLong();
  const qint64 produto = produtos_.first().sequencial;
  // One order per customer; the active one's consignment note goes to the customer with two registrations.
  for (const ClienteSefaz& c : kClientes) {
    const qint64 p = pedido++;
    executar(banco_, QStringLiteral("INSERT INTO TAVRO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                                    "CODIGO_CLIENTE, CODIGO_CLIENTE_REMESSA, ID_CATEGORIA_PEDIDO, SITUACAO, FECHADO, EXPEDIDO, "
                                    "LOCAL_EXPEDICAO, SITUACAO_SEFAZ_EXPEDICAO, SITUACAO_SEFAZ_REMESSA, DATA_EMISSAO) "
                                    "VALUES (:P, 80000 + :P, :E, :R, :C, :REM, 4, 'A', 1, 0, 'L', 'N', 'N', :D)"),
             {{QStringLiteral("P"), p}, {QStringLiteral("E"), matriz.codigo}, {QStringLiteral("R"), romaneio},
              {QStringLiteral("C"), c.codigo}, {QStringLiteral("REM"), c.codigo == 2901 ? QVariant(2903) : QVariant()},
              {QStringLiteral("D"), dias(hoje_.addDays(-1))}});
    executar(banco_, QStringLiteral("INSERT INTO TAVRO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                                    "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, PRECO_UNITARIO, EXPEDIDO, MODO_EMBARQUE) "
                                    "VALUES (:I, :P, :PR, 20, 20, 20, 21.9, 0, 'L')"),
             {{QStringLiteral("I"), item++}, {QStringLiteral("P"), p}, {QStringLiteral("PR"), produto}});
  }
  proximos_[2] = std::max(proximos_[2], item);
}

}  // namespace erp::demo
