// Every refusal of a box read: one small plant per check, the text the operator reads,
// its size and layout, whether it turns the scale file's switch off, and that nothing
// of the box was written.
#include "PlantaConferencia.h"
#include "suporte/TesteComOperador.h"

#include <QtTest>

namespace {

using Pedido = PlantaEstacao::Pedido;
using ItemPedido = PlantaEstacao::ItemPedido;

QString data(int dias) { return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy")); }

// One refused read. The plant has manifest 1 with order 1 (number 1001) whose item 1
// orders 100 kg of Picanha (product 1, gross 21 kg), and box 1 of Picanha (20 kg) in the
// head office's cold room; `sql` changes it, `caixa` sets columns of box 1, `codigo`
// reads another code, `sessao` sets the station up.
struct Caso {
  const char* nome;
  QStringList sql;
  QString caixa;
  QString codigo;
  std::function<void(SessaoEstacao&)> sessao;
  QString texto;
  int tamanho;
  bool detalhada = false;
  bool botao = false;
  bool balanca = false;  // S: the scale file's switch goes off
  bool erro = false;     // vErro: no further message for the read
};

const QString kLimite = QStringLiteral(
    "Verifique Cadastro de Produtos aba \"Geral\" - \"Expedição\", ou o Percentual de Tolerância nos Parâmetros de Vendas, aba \"Expedição\"");
const QString kPalletObrigatorio = QStringLiteral("\rA linha desse produto obriga a montagem de pallet!");
const QString kCaixa = QStringLiteral("00000000001");
// A third party's label: no stock record; EAN 7891234567895 (Picanha), 20,00 kg, made on
// the day written after the weight.
QString etiquetaTerceiro(const QString& aammdd = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyMMdd"))) {
  return QStringLiteral("7891234567895002000") + aammdd + QStringLiteral("00000");
}

const QStringList kDestino = {
    "INSERT INTO TAVRO_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO) VALUES (1, 'UE', 'União Europeia')",
    "UPDATE TAVRO_VEN.ITEM_PEDIDO SET ID_DESTINO_ABATE = 1"};
const QStringList kAnalise = {
    "INSERT INTO TAVRO_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO) VALUES (1, 'CH', 'Chile')",
    "INSERT INTO TAVRO_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, CODIGO_EMPRESA, ID_DESTINO_ABATE) VALUES (1, 1, 1)",
    "INSERT INTO TAVRO_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA) VALUES (1, 1)",
    "INSERT INTO TAVRO_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, ID_INVOICE) VALUES (1, 1, 1)",
    "INSERT INTO TAVRO_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA) VALUES (77, 1)"};

QList<Caso> casos() {
  const auto pallets = [](SessaoEstacao& s) { s.opcaoClick(SessaoEstacao::Opcao::Pallet, true); };
  QList<Caso> c;
  // Entry
  c << Caso{"câmara indisponível", {"INSERT INTO TAVRO_PCP.CAMARA (ID_CAMARA, DESCRICAO, DISPONIVEL_VENDA) VALUES (1, 'TÚNEL', 0)",
                                   "INSERT INTO TAVRO_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, CODIGO_ALMOXARIFADO, DESCRICAO, ID_CAMARA) VALUES (1, 1, 'A1', 1)"},
            "ID_ENDERECO_ALMOXARIFADO = 1", {}, {},
            "Esta etiqueta não pode ser expedida, pois está endereçada em uma câmara marcada como \"Não disponível para venda\". Verifique Cadastro de Camara!",
            18, true};
  c << Caso{"tempo de liberação", {"UPDATE TAVRO_VEN.PRODUTO SET HORAS_LIBERACAO_VENDA = 48 WHERE SEQUENCIAL_PRODUTO = 1"}, "DATA_PRODUCAO = SYSDATE", {}, {},
            "Esta etiqueta não pode ser expedida, pois não atingiu o tempo de liberação para venda (Bloqueio Produção). Verifique o cadastro de produtos, aba Informações Complementares/Produção!",
            18, true};
  c << Caso{"produto fora do pedido", {}, "SEQUENCIAL_PRODUTO = 2", {}, {}, "O produto 202 - Traseiro não Pertence a este Pedido", 19, true, false, false, true};
  c << Caso{"recepção de produto composto", {"INSERT INTO TAVRO_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA) VALUES (1, 1)",
                                            "INSERT INTO TAVRO_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO_ORIGEM) VALUES (1, 1, '00000000001', 2)"},
            {}, {}, {},
            "Esta etiqueta não é permitida para o Modo de Embarque leitor , é necessário informar Leitor/Balança , pois foi feita uma recepção de terceiro com produto composto.",
            19, true};
  c << Caso{"caixa com leitura de pallets", {}, {}, {}, pallets, "Código de barra inválido !", 28};
  c << Caso{"pallet sem a opção", {}, {}, "P123", {}, "É necessário habilitar a opção \"Leitura de Pallets\" !", 20};
  c << Caso{"gancheira no leitor", {}, {}, "G55", {}, "Para ler Etiqueta de Gancheira é Necessário informar a Opção Balança!", 19, true, false, true};
  c << Caso{"sem layout", {}, {}, "1234567", {}, "É necessário parametrizar o Código de Barras no Parâmetros de Código de Barra !\rChave: 0\rCampo: ", 19, true, false, true};
  // The box in stock
  c << Caso{"devolução de outra recepção", {"INSERT INTO TAVRO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA) VALUES (1, 1)",
                                           "UPDATE TAVRO_VEN.PEDIDO SET SQ_NOTA_SAIDA_DEVOLUCAO = 1"},
            {}, {}, {}, "Esta etiqueta não pertence a Recepção Física da Nota Entrada que está sendo devolvida!", 12, false, false, true};
  c << Caso{"pedido não fechado", {"UPDATE TAVRO_VEN.PEDIDO SET FECHADO = 0"}, {}, {}, {},
            "Atenção o pedido não esta fechado, varifique o Cadastro do Pedido!", 14, false, false, true};
  c << Caso{"caixa de gancheira", {}, "ID_GANCHEIRA = 7", {}, {},
            "Esta etiqueta pertence a uma gancheira, desmonte a mesma ou informe a etiqueta da gancheira!", 12, false, false, true};
  c << Caso{"análise em processo", kAnalise + QStringList{"INSERT INTO TAVRO_PCP.ANALISE_LABORATORIAL (ID_ANALISE_LABORATORIAL, ID_TABELA_PCP, ID_DESTINO_ABATE, TIPO_ANALISE, RESULTADO) VALUES (1, 77, 1, 'SALMONELA', 'P')"},
            "ID_TABELA_PCP = 77", {}, {},
            "A caixa não pode ser expedida! A OP 77 está em processo de Análise Laboratorial [SALMONELA] para o destino Chile !", 14, true, false, true};
  c << Caso{"análise não liberada", kAnalise + QStringList{"INSERT INTO TAVRO_PCP.ANALISE_LABORATORIAL (ID_ANALISE_LABORATORIAL, ID_TABELA_PCP, ID_DESTINO_ABATE, TIPO_ANALISE, RESULTADO) VALUES (1, 77, 1, 'SALMONELA', 'N')"},
            "ID_TABELA_PCP = 77", {}, {},
            "A caixa não pode ser expedida! A OP 77 não foi liberada na Análise Laboratorial [SALMONELA] para o destino Chile !", 14, true, false, true};
  c << Caso{"consumida numa requisição", {"INSERT INTO TAVRO_PCP.REQUISICAO_PRODUTO (ID_REQUISICAO_PRODUTO, CODIGO_EMPRESA, DOCUMENTO) VALUES (1, 1, 'RQ-15')",
                                         "INSERT INTO TAVRO_PCP.ITEM_REQUISICAO_PRODUTO (ID_ITEM_REQUISICAO_PRODUTO, ID_REQUISICAO_PRODUTO, NUMERO_CAIXA) VALUES (1, 1, '00000000001')",
                                         "INSERT INTO TAVRO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, ID_LOTE_ENTRADA, DATA_MOVIMENTACAO) VALUES (500, 2, '00000000001', 1, SYSDATE - 1)"},
            "EXPEDIDO = 1", {}, {}, "Esta Etiqueta foi consumida na Recepção de Produto Documento : RQ-15!", 12, false, false, true, true};
  c << Caso{"já neste pedido", {"INSERT INTO TAVRO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA) VALUES (500, 2, '00000000001')"},
            {}, {}, {}, "Este produto já foi expedido no Pedido: 1 !", 12, false, false, true, true};
  c << Caso{"almoxarifado de terceiro", {"INSERT INTO TAVRO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO, TERCEIROS) VALUES (3, 1, 'FRIGORÍFICO X', 1)"},
            "CODIGO_ALMOXARIFADO = 3", {}, {},
            "\r\rAtenção! Etiqueta pertence ao Almoxarifado de Terceiro 3-FRIGORÍFICO X Utilize Categoria de Pedido configurada como \"Retorno Beneficiamento para Terceiros\"",
            16, true, false, true};
  c << Caso{"outro almoxarifado do terceiro", {"INSERT INTO TAVRO_VEN.ENTIDADE (ID_ENTIDADE, NOME, NOME_FANTASIA) VALUES (5, 'Frigorífico X Ltda', 'FRIGO X')",
                                              "INSERT INTO TAVRO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO, TERCEIROS, ID_ENTIDADE) VALUES (3, 1, 'FRIGORÍFICO X', 1, 5)",
                                              "INSERT INTO TAVRO_VEN.CATEGORIA_PEDIDO (ID_CATEGORIA_PEDIDO, DESCRICAO, RETORNO_BENEF_TERCEIRO, ALMOXARIFADO_EXP_CARNE_OSSO, CODIGO_ALMOXARIFADO) VALUES (2, 'RETORNO', 1, 1, 1)",
                                              "UPDATE TAVRO_VEN.PEDIDO SET ID_CATEGORIA_PEDIDO = 2"},
            "CODIGO_ALMOXARIFADO = 3", {}, {},
            "\r\rNão é possível expedir esta etiqueta, pois a mesma não pertence ao \ralmoxarifado 1 do terceiro 5 - FRIGO X", 16, true, false, true};
  c << Caso{"almoxarifado de outra empresa", {}, "CODIGO_ALMOXARIFADO = 2", {}, {},
            "A caixa não pode ser expedida! Pertence ao Almoxarifado 2 - CAMARA FILIAL da empresa 2 !", 10, false, false, true};
  c << Caso{"caixas importadas no pedido", {"UPDATE TAVRO_VEN.PARAMETROS SET UTILIZA_REMESSA_ARMAZENAGEM = 1",
                                           "INSERT INTO TAVRO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, IMPORTADO) VALUES (500, 2, '77', 1)"},
            {}, {}, {},
            "Não foi possivel expedir a caixa: 00000000001. Pois existem caixas expedidas pelo arquivo de remessa armazenagem. Utilize a opção importação de caixas !",
            18, true};
  c << Caso{"produto sem etiqueta", {"UPDATE TAVRO_VEN.PRODUTO SET MOVIMENTACAO_PRODUCAO = 'A', FORMA_MOVIMENTACAO = 'S' WHERE SEQUENCIAL_PRODUTO = 1"}, {}, {}, {},
            "Atenção! Operação não permitida, o produto 101-Picanha não está configurado para utilizar etiquetas!", 18, true, false, false, true};
  c << Caso{"rastreabilidade no leitor", {"INSERT INTO TAVRO_PCP.PARAMETRO_CODIGO_BARRAS (ID_PARAMETRO_CODIGO_BARRAS, CAMPO_CHAVE) VALUES (90, 16)",
                                         "INSERT INTO TAVRO_PCP.ITEM_PARAMETRO_CODIGO_BARRAS (ID_ITEM_PARAMETRO_CODIGO_BARRAS, ID_PARAMETRO_CODIGO_BARRAS, COLUNA_RELACIONADA, POSICAO, QTD_DIGITOS) VALUES (90, 90, 'NUMERO_CAIXA', 1, 16)"},
            {}, "R1234567890123A1", {}, "Para leitura de etiqueta de Rastreabilidade é necessário informar a opção Balança!", 14, false, false, true};
  c << Caso{"devolução em aberto", {}, "ID_ITEM_LOTE_DEVOLUCAO = 9, LIBERADO = 0", {}, {},
            "Operação não permitida! Esta etiqueta é de origem \"Devolução\" e a mesma encontra-se em aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!",
            20, true};
  c << Caso{"SIF restrito ao cliente", {"INSERT INTO TAVRO_VEN.RESTRICAO_SIF_CLIENTE (ID_RESTRICAO_SIF_CLIENTE, CODIGO_CLIENTE, CODIGO_SIF) VALUES (1, 1, '4507')"},
            "CODIGO_SIF = '4507'", {}, {}, "Não é permitido enviar produtos do SIF 4507 para o cliente 1 - Açougue Central!", 20, true};
  c << Caso{"sobra de produção", {"INSERT INTO TAVRO_PCP.PARAMETRO_LOTE (ID_PARAMETRO_LOTE, CODIGO_EMPRESA, NUMERO_LOTE, SOBRA_PRODUCAO, PERMITI_EXPEDIR_SOBRA) VALUES (1, 1, 10, 1, 0)"},
            "ID_PARAMETRO_LOTE = 1", {}, {},
            "Não é possível expedir este produto, ele foi produzido como \"Sobra de Produção\", só pode ser lido na Entrada da Desossa!", 20, true};
  // Boxes of products with labels
  c << Caso{"cancelada", {}, "CANCELADO = 1", {}, {}, "Esta etiqueta está cancelada no sistema. Será necessário fazer o reprocessamento desta caixa!", 20, true};
  c << Caso{"almoxarifado de devolução", {"INSERT INTO TAVRO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO, DEVOLUCAO) VALUES (4, 1, 'DEVOLUÇÕES', 1)",
                                         "UPDATE TAVRO_VEN.PARAMETROS SET ALMOXARIFADO_DEVOLUCAO = 4"},
            "CODIGO_ALMOXARIFADO = 4", {}, {},
            "Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: \"DEVOLUÇÕES\".\r É Necessário Finalizar o Controle de Qualidade para Transferir esta Etiqueta para o Almoxarifado de Produção!",
            18, true};
  c << Caso{"bloqueada pelo setor", {"INSERT INTO TAVRO_PCP.SETOR (CODIGO_SETOR, DESCRICAO) VALUES (3, 'QUALIDADE')",
                                    "INSERT INTO TAVRO_PCP.MOTIVO_BLOQUEIO (ID_MOTIVO_BLOQUEIO, DESCRICAO) VALUES (8, 'TEMPERATURA')",
                                    "INSERT INTO TAVRO_PCP.HIST_BLOQUEIO_LOTE_ENTRADA (ID_HIST_BLOQUEIO_LOTE_ENTRADA, ID_LOTE_ENTRADA, TIPO, CODIGO_SETOR, ID_MOTIVO_BLOQUEIO) VALUES (1, 1, 1, 3, 8)"},
            "BLOQUEADO = 1", {}, {},
            "Operação não permitida! Esse produto foi bloqueado pelo Setor: 3-QUALIDADE! Pelo motivo: 8-TEMPERATURA! Verifique!", 20, true};
  c << Caso{"bloqueada sem histórico", {}, "BLOQUEADO = 1", {}, {},
            "Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção! Verifique!", 20, true};
  c << Caso{"prateleira com validade menor", {"INSERT INTO TAVRO_PCP.PRATELEIRA (ID_PRATELEIRA, SEQUENCIAL_PRODUTO, CORREDOR, PRATELEIRA) VALUES (1, 1, 'C2', 'P4')",
                                             "INSERT INTO TAVRO_PCP.ITEM_PRATELEIRA (ID_ITEM_PRATELEIRA, ID_PRATELEIRA, NIVEL, POSICAO, ID_LOTE_ENTRADA) VALUES (1, 1, 'N1', '03', 1)",
                                             "INSERT INTO TAVRO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, PESO, DATA_VALIDADE) VALUES (90, '00000000090', 1, 1, 20, SYSDATE + 10)",
                                             "INSERT INTO TAVRO_PCP.ITEM_PRATELEIRA (ID_ITEM_PRATELEIRA, ID_PRATELEIRA, NIVEL, POSICAO, ID_LOTE_ENTRADA) VALUES (2, 1, 'N2', '07', 90)"},
            {}, {}, {},
            "Esta Etiqueta não pode ser expedida porque existe caixa com data de validade menor.\r\n\r\nVerifique a caixa 00000000090 em C2/P4/N2/07 !",
            20, true, false, true};
  c << Caso{"EAN sem produto", {}, {}, "99999999999", {}, "É necessário informar o Código EAN no Cadastro de Produtos !", 18, false, false, true};
  c << Caso{"caixa estornada", {"INSERT INTO TAVRO_PCP.LOTE_ENTRADA_ESTORNO (ID_LOTE_ENTRADA_ESTORNO, NUMERO_CAIXA, DATA_ESTORNO, USUARIO_ESTORNO) "
                               "VALUES (1, '" + etiquetaTerceiro() + "', TO_DATE('03/02/2024 10:20:30', 'DD/MM/YYYY HH24:MI:SS'), 'JOAO')"},
            {}, etiquetaTerceiro(), {}, "Caixa Estornada no dia 03/02/2024 10:20:30 por JOAO", 14, false, false, true};
  c << Caso{"não localizada no estoque", {}, {}, etiquetaTerceiro(), {}, "Etiqueta não Localizada no Estoque!", 21, false, false, true};
  c << Caso{"peso zero", {}, "PESO = 0", {}, {}, "Peso do produto deve ser maior que zero !", 26, false, false, true};
  c << Caso{"peso negativo", {}, "PESO = -3", {}, {}, "Peso do produto deve ser maior que zero !", 26, false, false, true};
  c << Caso{"data inválida", {"UPDATE TAVRO_VEN.PRODUTO SET PERMITE_TENDAL = 1"}, {}, etiquetaTerceiro(QStringLiteral("240231")), {},
            "Data inválida !", 28, false, false, true};
  c << Caso{"sem dias de validade", {"UPDATE TAVRO_VEN.PARAMETROS SET TRAVA_DATA_VALIDADE_EXPEDICAO = 1", "UPDATE TAVRO_VEN.PRODUTO SET DIAS_VALIDADE = 0"}, {}, {}, {},
            "Produto não possui dias de validade!", 25, false, false, true};
  c << Caso{"prazo de entrega", {"UPDATE TAVRO_VEN.PARAMETROS SET TRAVA_DATA_VALIDADE_EXPEDICAO = 1, LIMITE_DIAS_ENTREGA = 10"},
            "DATA_VALIDADE = TRUNC(SYSDATE) + 5", {}, {},
            "Data Validade " + data(5) + " atingiu o prazo de entrega " + data(10) + " !", 17, false, false, true};
  c << Caso{"vencida com prazo maior que a validade", {"UPDATE TAVRO_VEN.PARAMETROS SET TRAVA_DATA_VALIDADE_EXPEDICAO = 1, LIMITE_DIAS_ENTREGA = 90"},
            "DATA_VALIDADE = TRUNC(SYSDATE) - 1", {}, {},
            "Data Validade " + data(-1) + " atingiu o prazo de entrega " + data(90) + " !", 17, false, false, true};
  // FIFO and pallets
  c << Caso{"PEPS por validade", {"UPDATE TAVRO_VEN.LINHA SET HABILITA_PEPS = 2, DIAS_BLOQUEIO_PEPS = 3 WHERE ID_LINHA = 1",
                                 "INSERT INTO TAVRO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, PESO, DATA_VALIDADE) VALUES (90, '00000000090', 1, 1, 20, TRUNC(SYSDATE) + 20)"},
            "DATA_VALIDADE = TRUNC(SYSDATE) + 30", {}, {},
            "Etiqueta lida não atende o critério de PEPS.\r Existem etiquetas produzidas com data de Validade mais antiga disponível no estoque.", 16, true, true, true};
  c << Caso{"reservada para campanha", {"INSERT INTO TAVRO_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, CODIGO_EMPRESA, DESCRICAO, TIPO, DATA_VIGENCIA_FINAL) VALUES (4, 1, 'NATAL', 'F', SYSDATE + 30)",
                                       "INSERT INTO TAVRO_VEN.ITEM_CAMPANHA_FIFO (ID_ITEM_CAMPANHA_FIFO, ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO, QUANTIDADE_DISPONIVEL) VALUES (1, 4, 1, 5)"},
            {}, {}, {},
            "Esta etiqueta não pode ser expedida neste pedido!\r A mesma encontra-se reservada para venda da campanha: \r4-NATAL\r", 16, true, false, true};
  c << Caso{"pallet obrigatório", {"UPDATE TAVRO_VEN.LINHA SET VALIDA_PALLETIZACAO_EXPEDICAO = 1 WHERE ID_LINHA = 1"}, {}, {}, {},
            "A Etiqueta 00000000001 não está Palletizada!" + kPalletObrigatorio, 20, true};
  c << Caso{"retirada do pallet", {"UPDATE TAVRO_VEN.LINHA SET VALIDA_PALLETIZACAO_EXPEDICAO = 1 WHERE ID_LINHA = 1",
                                  "INSERT INTO TAVRO_PCP.PALLET (ID_PALLET, CODIGO_EMPRESA) VALUES (8, 1)",
                                  "INSERT INTO TAVRO_PCP.PALLET_LOG (ID_PALLET_LOG, ID_PALLET, ID_LOTE_ENTRADA, OPERACAO) VALUES (1, 8, 1, 1)",
                                  "INSERT INTO TAVRO_PCP.PALLET_LOG (ID_PALLET_LOG, ID_PALLET, ID_LOTE_ENTRADA, OPERACAO) VALUES (2, 8, 1, 2)"},
            {}, {}, {}, "A Etiqueta 00000000001 foi retirada do Pallet 8 e neste momento não está Palletizada!" + kPalletObrigatorio, 20, true};
  c << Caso{"pallet desmontado", {"UPDATE TAVRO_VEN.LINHA SET VALIDA_PALLETIZACAO_EXPEDICAO = 1 WHERE ID_LINHA = 1",
                                 "INSERT INTO TAVRO_PCP.PALLET (ID_PALLET, CODIGO_EMPRESA) VALUES (8, 1)",
                                 "INSERT INTO TAVRO_PCP.PALLET_LOG (ID_PALLET_LOG, ID_PALLET, ID_LOTE_ENTRADA, OPERACAO) VALUES (1, 8, 1, 3)"},
            {}, {}, {}, "A Etiqueta 00000000001 pertence ao Pallet 8 desmontado!" + kPalletObrigatorio, 20, true};
  c << Caso{"destino sem quarteio", kDestino, {}, {}, {},
            "A etiqueta lida não foi gerada pela pesagem de Quarteio!\rNão é possível obter dados necessários para validação de exigências do destino informado no Item do Pedido !\rEsta etiqueta não pode ser expedida!",
            16, true};
  // The order item's criteria
  c << Caso{"contrato por C", {"UPDATE TAVRO.CONFIG_TAVRO SET CONTRATO_EXPORTACAO = 'C'"}, {}, {}, {},
            "Sistema de validação de Ordem de Venda está com problemas de parametrização!\rContactar suporte Corvinel urgente .\rParâmetro \"Contrato Exportação\" deve ser igual a \"O\"",
            20, true};
  c << Caso{"caixa de uma O.V.", {"INSERT INTO TAVRO_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, CODIGO_EMPRESA) VALUES (31, 1)"}, "ID_ORDEM_VENDA = 31", {}, {},
            "Etiqueta não pode ser expedida pois pertence a Ordem de Venda 31", 20, true};
  c << Caso{"outra O.V.", {"INSERT INTO TAVRO_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO) VALUES (1, 'CN', 'China')",
                          "INSERT INTO TAVRO_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, CODIGO_EMPRESA, ID_DESTINO_ABATE) VALUES (31, 1, 1)",
                          "INSERT INTO TAVRO_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, CODIGO_EMPRESA) VALUES (32, 1)",
                          "UPDATE TAVRO_VEN.ITEM_PEDIDO SET ID_ORDEM_VENDA = 31"},
            "ID_ORDEM_VENDA = 32", {}, {}, "Etiqueta não pertence a Ordem Venda 31 - CN\r\rEtiqueta lida foi produzida para a O.V. 32", 20, true};
  c << Caso{"ordem de produção", {"UPDATE TAVRO_VEN.ITEM_PEDIDO SET ID_TABELA_PCP = 4"}, {}, {}, {},
            "Critério de expedição usado no item é obsoleto! (Ordem de Produção)", 26, true};
  c << Caso{"peso mínimo do item", {"UPDATE TAVRO_VEN.ITEM_PEDIDO SET PESO_MINIMO_EXPEDICAO = 20.5"}, {}, {}, {},
            "Peso(20,000) inferior ao Peso Mínimo(20,500) especificado no Pedido!", 25, true};
  c << Caso{"data fixada no pedido", {"UPDATE TAVRO_VEN.ITEM_PEDIDO SET DATA_VALIDADE = TRUNC(SYSDATE) - 1"}, {}, {}, {},
            "Data de Produção(" + data(-2) + ") da Etiqueta não permitida !\rFoi fixado no Pedido datas à partir de " + data(-1), 25, true};
  c << Caso{"caixas excedidas na data", {"INSERT INTO TAVRO_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, CRITERIO, DATA_INICIAL, DATA_FINAL, QUANTIDADE) "
                                        "VALUES (1, 1, 'P', TRUNC(SYSDATE) - 5, TRUNC(SYSDATE), 2)",
                                        "UPDATE TAVRO_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 2"},
            {}, {}, {}, "Caixas excedidas na Data de Produção " + data(-2) + "!", 20};
  c << Caso{"fora do critério de produção", {"INSERT INTO TAVRO_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, CRITERIO, DATA_INICIAL, DATA_FINAL) "
                                            "VALUES (1, 1, 'P', TRUNC(SYSDATE) - 30, TRUNC(SYSDATE) - 20)"},
            {}, {}, {}, "Produto com Data de Produção fora da especificação dos critérios do pedido!", 15, true, false, true};
  c << Caso{"fora do critério de validade", {"INSERT INTO TAVRO_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, CRITERIO, DATA_INICIAL, DATA_FINAL) "
                                            "VALUES (1, 1, 'V', TRUNC(SYSDATE) + 60, TRUNC(SYSDATE) + 90)"},
            {}, {}, {}, "Produto com Data de Validade fora da especificação dos critérios do pedido!", 15, true, false, true};
  c << Caso{"fora do critério de lote", {"INSERT INTO TAVRO_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, CRITERIO, NUMERO_LOTE) VALUES (1, 1, 'L', 12)"},
            {}, {}, {}, "Produto com Número de Lote fora da especificação dos critérios do pedido!", 15, true, false, true};
  c << Caso{"hoje fora do critério", {"INSERT INTO TAVRO_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, CRITERIO, DATA_INICIAL, DATA_FINAL) "
                                     "VALUES (1, 1, 'P', TRUNC(SYSDATE) - 30, TRUNC(SYSDATE) - 20)",
                                     "UPDATE TAVRO_VEN.ITEM_PEDIDO SET PERMITE_CARREGAR_PRODUCAO_DIA = 0"},
            "DATA_PRODUCAO = TRUNC(SYSDATE)", {}, {},
            "Data de Produção da caixa fora do \"Critério de Expedição\" e não está permitido carregar produtos produzidos hoje !", 26, true};
  c << Caso{"produção de hoje", {"UPDATE TAVRO_VEN.ITEM_PEDIDO SET PERMITE_CARREGAR_PRODUCAO_DIA = 0"}, "DATA_PRODUCAO = TRUNC(SYSDATE)", {}, {},
            "Não carregar produtos produzidos hoje !", 28};
  c << Caso{"produção futura", {"UPDATE TAVRO_VEN.PARAMETROS SET VALIDAR_PRODUCAO_EXPEDICAO = 1"}, "DATA_IMPRESSA = TRUNC(SYSDATE) + 1", {}, {},
            "Etiqueta com data de produção maior que a data do dia!", 20, false, false, true};
  // Weight limits (E 21 kg: m 10,50, M 42, L 63)
  // The order's other item of the product, already invoiced in full, asks for a minimum.
  c << Caso{"peso mínimo da empresa", {"UPDATE TAVRO_VEN.PARAMETROS SET UTILIZA_PESO_MINIMO = 1",
                                      "INSERT INTO TAVRO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                                      "QUANTIDADE_FATURAR, PESO_MINIMO_EXPEDICAO) VALUES (50, 1, 1, 10, 0, 0.5)"},
            "PESO = 0.4", {}, {}, "O PESO MÍNIMO PARA ESTE PRODUTO É 0,50 KG!", 18, false, false, true};
  c << Caso{"bruto acima do produto", {"UPDATE TAVRO_VEN.PRODUTO SET VALIDAR_LIMITE_PESO = 1, PESO_EXPED_MAXIMO = 21"}, {}, {}, {},
            "Produto com Peso Bruto acima do limite de 21,00 KG \r\nestipulado no cadastro de produtos!", 18, true, false, true};
  c << Caso{"líquido abaixo do produto", {"UPDATE TAVRO_VEN.PRODUTO SET VALIDAR_LIMITE_PESO = 1, TIPO_LIMITE_PESO = 'L', PESO_EXPED_MINIMO = 20.5"}, {}, {}, {},
            "Produto com Peso Liquido abaixo do limite de 20,50 KG \r\nestipulado no cadastro de produtos!", 18, true, false, true};
  c << Caso{"acima do limite", {}, "PESO = 63.01", {}, {}, "PESO INVÁLIDO !\rAcima do Limite de 63,00.\r" + kLimite, 19, true, false, true};
  c << Caso{"abaixo do limite", {}, "PESO = 10.49", {}, {}, "PESO INVÁLIDO !\rAbaixo do Limite de 10,50.\r" + kLimite, 19, true, false, true};
  c << Caso{"data mínima do item", {"UPDATE TAVRO_VEN.ITEM_PEDIDO SET DATA_VALIDADE = TRUNC(SYSDATE) - 1, ID_TABELA_PCP = NULL"}, {}, {},
            [](SessaoEstacao& s) { s.estado().dataProducaoInformada = QDate::currentDate().addDays(-2); },
            "Data de Produção(" + data(-2) + ") da Etiqueta não permitida !\rFoi fixado no Pedido datas à partir de " + data(-1), 25, true};
  // The truck
  c << Caso{"romaneio sem pesagem", {"UPDATE TAVRO.CONFIG_TAVRO SET UTILIZA_VALIDACAO_CARGA_EXPED = 1"}, {}, {}, {},
            "ATENÇÃO! Pesagem Balanção não foi informado no Romaneio !\rPor favor verifique.", 28, true, false, true};
  c << Caso{"caminhão sem tara", {"UPDATE TAVRO.CONFIG_TAVRO SET UTILIZA_VALIDACAO_CARGA_EXPED = 1",
                                 "INSERT INTO TAVRO_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, PLACA, TARA) VALUES (1, 1, 'ABC1D23', 0)",
                                 "INSERT INTO TAVRO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, CAPACIDADE_CARGA) VALUES (1, 'TRUCK', 'ABC-1D23', 1000)",
                                 "UPDATE TAVRO_VEN.ROMANEIO SET ID_PESAGEM = 1"},
            {}, {}, {}, "ATENÇÃO! A Tara do Veículo está com valor igual a Zero!\rPor favor verifique.", 28, true, false, true};
  // A closed item the order no longer lets ship
  c << Caso{"cliente restrito", {"UPDATE TAVRO_VEN.ITEM_PEDIDO SET EXPEDIDO = 1", "UPDATE TAVRO_VEN.PEDIDO SET SITUACAO_SEFAZ_EXPEDICAO = 'B'"}, {}, {}, {},
            "Cliente com Restrição na Sefaz! Não é possível expedir este pedido!", 14};
  c << Caso{"cliente da remessa restrito", {"UPDATE TAVRO_VEN.ITEM_PEDIDO SET EXPEDIDO = 1", "UPDATE TAVRO_VEN.PEDIDO SET SITUACAO_SEFAZ_REMESSA = 'B'"}, {}, {}, {},
            "Cliente da Nota de Remessa com Restrição na Sefaz! Não é possível expedir este pedido!", 12};
  c << Caso{"pedido liberado para faturamento", {"UPDATE TAVRO_VEN.ITEM_PEDIDO SET EXPEDIDO = 1", "UPDATE TAVRO_VEN.PEDIDO SET EXPEDIDO = 1"}, {}, {}, {},
            "O Pedido 1001 foi liberado para faturamento.\r\nSerá necessário voltar o pedido para expedição antes de expedir!", 20, true};
  return c;
}

}  // namespace

class TstRecusasLeitura : public TesteComOperador {
  Q_OBJECT

 private Q_SLOTS:
  void recusa_data() {
    QTest::addColumn<int>("caso");
    const QList<Caso> c = casos();
    for (int k = 0; k < c.size(); ++k) QTest::newRow(c[k].nome) << k;
  }

  void recusa() {
    QFETCH(int, caso);
    const Caso c = casos().at(caso);
    PlantaConferencia p;
    p.romaneio(1, {Pedido{.itens = {ItemPedido{}, ItemPedido{.produto = 3, .quantidade = 10}}}});
    p.caixa(1);
    p.executar(c.sql);
    if (!c.caixa.isEmpty()) p.executar({"UPDATE TAVRO_PCP.LOTE_ENTRADA SET " + c.caixa + " WHERE ID_LOTE_ENTRADA = 1"});
    // The closed item's release is asked and given by a supervisor.
    operador_.respostasEstacao = {1};
    auto s = abrirSessao(1);
    if (c.sessao) c.sessao(*s);
    Leitura l;
    try {
      l = ler(*s, c.codigo.isEmpty() ? kCaixa : c.codigo);
    } catch (const std::exception& e) {
      QFAIL(e.what());
    }
    QCOMPARE(l.resultado, Leitura::Resultado::Recusada);
    QVERIFY2(l.recusa, qPrintable(operador_.textos().join(u'|')));
    QCOMPARE(l.recusa->texto, c.texto);
    QCOMPARE(l.recusa->tamanhoFonte, c.tamanho);
    QCOMPARE(l.recusa->layoutDetalhado, c.detalhada);
    QCOMPARE(l.recusa->botaoDetalhes, c.botao);
    QCOMPARE(l.recusa->desligaBalanca, c.balanca);
    QCOMPARE(s->estado().vErro, c.erro);
    QCOMPARE(operador_.mostradas.last().texto, c.texto);
    QCOMPARE(p.linhas(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO = 1")), 0);
    QCOMPARE(p.item(1, QStringLiteral("QUANTIDADE_PESO")).toDouble(), 0.0);
    QCOMPARE(p.logs(), 0);
    QVERIFY(!s->estado().gravou);
  }
};

QTEST_GUILESS_MAIN(TstRecusasLeitura)
#include "tst_recusas_leitura.moc"
