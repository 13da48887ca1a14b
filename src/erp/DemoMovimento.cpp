// The demo plant's movement: manifests with their orders and items in the three shipping
// situations, the boxes they shipped, the boxes in stock that fill the open items, and
// the rest of the stock (partly on pallets).

#include "DemoInterno.h"
#include "Esquema.h"
#include "db/Database.h"

#include <algorithm>
#include <cmath>

namespace erp::demo {

namespace {

// Concluido manifests are weighed in and out, sealed and shipped; Processo ones have a weighing
// with only the tare and a few boxes on their first items; Pendente ones have neither weighing nor
// boxes.
enum class Situacao { Concluido, Processo, Pendente };

struct ItemPlano {
  int produto = 0;     // index into the plant's products
  qint64 caixas = 0;   // boxes shipped
  qint64 pedidas = 0;  // boxes ordered (0: as shipped)
};

// cliente is a customer code drawn from the plant's registers.
struct PedidoPlano {
  qint64 cliente = 0;
  QVector<ItemPlano> itens;
};

// Index 0 is the head office and 1 the branch.
struct RomaneioPlano {
  int empresa = 0;  // index into the plant's companies
  Situacao situacao = Situacao::Pendente;
  QVector<PedidoPlano> pedidos;
};

// producao and validade are day values as Gerador::dias returns them, with hours as a fraction;
// validade starts from the whole production day. pecas stays 1 unless novaCaixa draws it.
struct Caixa {
  qint64 id = 0;
  QString numero;
  double peso = 0, pecas = 1, producao = 0, validade = 0;
  qint64 almoxarifado = 0, endereco = 0, lote = 0;
};

// Rounds half away from zero through std::round: 12.3456 to 3 decimals is 12345.6, rounded to
// 12346, divided by 1000, giving 12.346.
double arredondar(double valor, int decimais) {
  const double f = std::pow(10.0, decimais);
  return std::round(valor * f) / f;
}

// Puts a blank after the third character, so "ABC1234" becomes "ABC 1234".
QString placaComEspaco(const QString& placa) { return placa.left(3) + u' ' + placa.mid(3); }

}  // namespace

// Writes the plant's movement through one prepared insertion per table, built in the constructor.
// gerar drives it: planejar fills faltam_, gravarRomaneio writes each manifest with its boxes, and
// estoque then makes the stock those open items lack. Gerador is a friend of this class, which
// reads its random draws, products, companies and registers directly.
class Movimento {
 public:
  explicit Movimento(Gerador& g);
  void gerar(ResultadoDemo& resultado);

  // Next free keys for stock boxes, shipped-box rows and order items; after gerar,
  // Gerador::movimento copies them in this order into proximos_.
  qint64 proximoLote = 1, proximaExpedida = 1, proximoItem = 1;

 private:
  QVector<RomaneioPlano> planejar();
  void distribuirExpedidas(QVector<RomaneioPlano>& plano);
  void gravarRomaneio(qint64 numero, const RomaneioPlano& r);
  Caixa novaCaixa(EmpresaDemo& e, const ProdutoDemo& p, double producao);
  void gravarCaixa(const Caixa& c, const EmpresaDemo& e, const ProdutoDemo& p, bool expedida, const QVariant& pallet);
  void estoque(qint64 quantas);
  void corrida(int empresa, int produto, qint64 quantas);

  Gerador& g_;
  Sorteio& s_;
  // Each insertion's column list, given in the constructor, fixes the order of the values every
  // call must pass.
  Insercao pesagem_, romaneio_, log_, pedido_, item_, lote_, expedida_, pallet_;
  QVector<int> comEstoque_;                 // products that are boxed
  // Filled by distribuirExpedidas and consumed by estoque.
  QHash<QPair<int, int>, qint64> faltam_;  // boxes the open items still need, by company and product
  qint64 proximoPedido_ = 1, proximoPallet_ = 1, proximaPesagem_ = 1;
  // Counts the shipped boxes written, so estoque gets what is left of the requested boxes.
  qint64 expedidas_ = 0;
  // planejar replaces this default before any manifest is written.
  qint64 diasHistoria_ = 30;  // how far back the finished manifests go
};

Movimento::Movimento(Gerador& g)
    : g_(g),
      s_(g.sorteio_),
      pesagem_(g.banco_, QStringLiteral("TAVRO_PEC.PESAGEM"),
               {QStringLiteral("ID_PESAGEM"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("ID_CATEGORIA_PESAGEM"), QStringLiteral("PLACA"),
                QStringLiteral("UF_PLACA"), QStringLiteral("TARA"), QStringLiteral("DATA_TARA"), QStringLiteral("PESO_BRUTO"),
                QStringLiteral("DATA_PESO_BRUTO"), QStringLiteral("PESO_LIQUIDO"), QStringLiteral("CANCELADO"), QStringLiteral("DATA_CRIACAO"),
                QStringLiteral("USUARIO_CRIACAO")}),
      romaneio_(g.banco_, QStringLiteral("TAVRO_VEN.ROMANEIO"),
                {QStringLiteral("SEQUENCIAL_ROMANEIO"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("DATA"), QStringLiteral("DATA_SAIDA"),
                 QStringLiteral("SITUACAO_ROMANEIO"), QStringLiteral("LOCAL_EXPEDICAO"), QStringLiteral("EXPEDIDO"),
                 QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), QStringLiteral("CODIGO_MOTORISTA"), QStringLiteral("CODIGO_ENTREGADOR"),
                 QStringLiteral("CODIGO_VEICULO"), QStringLiteral("PLACA_VEICULO"), QStringLiteral("UF_PLACA"), QStringLiteral("MARCA_VEICULO"),
                 QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), QStringLiteral("ID_SETOR_ENTREGA"), QStringLiteral("NUMERO_LACRE"),
                 QStringLiteral("HORARIO_LACRE"), QStringLiteral("ID_PESAGEM"), QStringLiteral("CODIGO_MODALIDADE_FRETE"),
                 QStringLiteral("FRETE"), QStringLiteral("TIPO_TRANSPORTE"), QStringLiteral("QUANTIDADE_PALLET"), QStringLiteral("VALOR_FRETE"),
                 QStringLiteral("OBSERVACOES")}),
      log_(g.banco_, QStringLiteral("TAVRO_VEN.ROMANEIO_LOG"),
           {QStringLiteral("SEQUENCIAL_ROMANEIO"), QStringLiteral("DATA_INICIO"), QStringLiteral("USUARIO_INICIO"), QStringLiteral("DATA_TERMINO"),
            QStringLiteral("USUARIO_TERMINO")}),
      pedido_(g.banco_, QStringLiteral("TAVRO_VEN.PEDIDO"),
              {QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("CODIGO_EMPRESA"),
               QStringLiteral("SEQUENCIAL_ROMANEIO"), QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("CODIGO_REPRESENTANTE"),
               QStringLiteral("ID_CATEGORIA_PEDIDO"), QStringLiteral("SITUACAO"), QStringLiteral("FECHADO"), QStringLiteral("EXPEDIDO"),
               QStringLiteral("LOCAL_EXPEDICAO"), QStringLiteral("SITUACAO_SEFAZ_EXPEDICAO"), QStringLiteral("SITUACAO_SEFAZ_REMESSA"),
               QStringLiteral("DATA_EMISSAO"), QStringLiteral("DATA_CHEGADA"), QStringLiteral("DATA_FATURAMENTO"),
               QStringLiteral("ORDEM_CARREGAMENTO"), QStringLiteral("OBSERVACAO")}),
      item_(g.banco_, QStringLiteral("TAVRO_VEN.ITEM_PEDIDO"),
            {QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("SEQUENCIAL_PRODUTO"),
             QStringLiteral("QUANTIDADE"), QStringLiteral("QUANTIDADE_ORIGINAL"), QStringLiteral("QUANTIDADE_FATURAR"),
             QStringLiteral("QUANTIDADE_EXPEDIDO"), QStringLiteral("QUANTIDADE_PESO"), QStringLiteral("PRECO_UNITARIO"), QStringLiteral("EXPEDIDO"),
             QStringLiteral("MODO_EMBARQUE")}),
      lote_(g.banco_, QStringLiteral("TAVRO_PCP.LOTE_ENTRADA"),
            {QStringLiteral("ID_LOTE_ENTRADA"), QStringLiteral("NUMERO_CAIXA"), QStringLiteral("SEQUENCIAL_PRODUTO"),
             QStringLiteral("CODIGO_ALMOXARIFADO"), QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), QStringLiteral("ID_PARAMETRO_LOTE"),
             QStringLiteral("ID_LINHA_PRODUCAO"), QStringLiteral("PESO"), QStringLiteral("TARA_TOTAL"), QStringLiteral("TARA_EMBALAGEM"),
             QStringLiteral("TARA_CAIXA"), QStringLiteral("QUANTIDADE"), QStringLiteral("DATA_PRODUCAO"), QStringLiteral("DATA_IMPRESSA"),
             QStringLiteral("DATA_VALIDADE"), QStringLiteral("CODIGO_SIF"), QStringLiteral("ID_PALLET"), QStringLiteral("EXPEDIDO"),
             QStringLiteral("CANCELADO"), QStringLiteral("LIBERADO"), QStringLiteral("BLOQUEADO"), QStringLiteral("TIPO_MOVIMENTO"),
             QStringLiteral("ESPECIE_MOVIMENTO"), QStringLiteral("PRODUCAO"), QStringLiteral("USUARIO"), QStringLiteral("DATA_CRIACAO")}),
      expedida_(g.banco_, QStringLiteral("TAVRO_VEN.ITEM_PEDIDO_LOTE"),
                {QStringLiteral("ID_ITEM_PEDIDO_LOTE"), QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), QStringLiteral("ID_LOTE"),
                 QStringLiteral("NUMERO_CAIXA"), QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("PESO"), QStringLiteral("TARA"),
                 QStringLiteral("QUANTIDADE"), QStringLiteral("DATA_PRODUCAO"), QStringLiteral("DATA_MOVIMENTACAO"),
                 QStringLiteral("CODIGO_ALMOXARIFADO"), QStringLiteral("IMPORTADO"), QStringLiteral("NOME_TERMINAL"),
                 QStringLiteral("ID_LOTE_ENTRADA"), QStringLiteral("USUARIO_CRIACAO"), QStringLiteral("DATA_CRIACAO")}),
      pallet_(g.banco_, QStringLiteral("TAVRO_PCP.PALLET"),
              {QStringLiteral("ID_PALLET"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("TIPO"), QStringLiteral("SEQUENCIAL_PRODUTO"),
               QStringLiteral("DESMONTAR_AUTOMATICO"), QStringLiteral("DATA_MONTAGEM"), QStringLiteral("USUARIO")}) {
  // Only these indexes are drawn for order items and for stock runs.
  for (int k = 0; k < g_.produtos_.size(); ++k) {
    if (g_.produtos_[k].comEstoque) comEstoque_.append(k);
  }
}

// Manifests, oldest first: finished ones, then those being loaded, then those waiting.
// Every fourth belongs to the branch. A plant loads a few dozen trucks a day: however
// long its history, only a day's worth of manifests is open, and the finished ones go
// back as many days as it takes at that pace.
QVector<RomaneioPlano> Movimento::planejar() {
  constexpr int kAbertosPorSituacao = 60;
  constexpr int kConcluidosPorDia = 60;
  const int total = g_.opcoes_.romaneios;
  // For 10 manifests this gives 2 waiting, 2 being loaded and 6 finished; for 2 it gives none
  // waiting, 1 loading and 1 finished; for 3000 it gives 60, 60 and 2880, and diasHistoria_
  // becomes (2880 + 59) / 60 = 48, while 1000 manifests keep the minimum of 30 days.
  const int pendentes = total >= 3 ? std::clamp(total / 4, 1, kAbertosPorSituacao) : 0;
  const int emProcesso = total >= 2 ? std::clamp(total / 4, 1, kAbertosPorSituacao) : 0;
  const int concluidos = total - pendentes - emProcesso;
  diasHistoria_ = std::max<qint64>(30, (concluidos + kConcluidosPorDia - 1) / kConcluidosPorDia);
  QVector<RomaneioPlano> plano(total);
  for (int r = 0; r < total; ++r) {
    RomaneioPlano& rp = plano[r];
    // Indexes 3, 7, 11 and so on go to the second company.
    rp.empresa = r % 4 == 3 ? 1 : 0;
    // Situations follow the index, so the finished manifests take the lowest numbers.
    rp.situacao = r < concluidos ? Situacao::Concluido : (r < concluidos + emProcesso ? Situacao::Processo : Situacao::Pendente);
    // Each manifest has 2 to 4 orders and each order 2 to 4 items.
    rp.pedidos.resize(s_.entre(2, 4));
    for (PedidoPlano& p : rp.pedidos) {
      p.cliente = s_.um(g_.cadastros_.clientes);
      QVector<int> disponiveis = comEstoque_;
      const qint64 itens = s_.entre(2, 4);
      for (qint64 k = 0; k < itens; ++k) {
        // The chosen product is removed, so an order never lists the same product twice.
        const qsizetype escolhido = s_.entre(0, disponiveis.size() - 1);
        p.itens.append(ItemPlano{disponiveis[escolhido], 0, 0});
        disponiveis.remove(escolhido);
      }
    }
  }
  // The split needs every item of the plan, so it runs after the loop.
  distribuirExpedidas(plano);
  return plano;
}

// Splits the shipped boxes: a few on the first item of every order being loaded, the
// rest evenly over the items of the finished manifests. Open items get what they still
// order on top.
void Movimento::distribuirExpedidas(QVector<RomaneioPlano>& plano) {
  // Pointers into plano, taken after all its vectors are built; nothing is resized while they are
  // used.
  QVector<ItemPlano*> concluidos, emProcesso;
  for (RomaneioPlano& r : plano) {
    for (PedidoPlano& p : r.pedidos) {
      for (qsizetype k = 0; k < p.itens.size(); ++k) {
        if (r.situacao == Situacao::Concluido) concluidos.append(&p.itens[k]);
        if (r.situacao == Situacao::Processo && k == 0) emProcesso.append(&p.itens[k]);
      }
    }
  }
  qint64 restam = g_.opcoes_.expedidas;
  // With no finished items, all shipped boxes go to the loading manifests; otherwise they get a
  // tenth, at most 3 per first item. For 1000 boxes and 40 such items that is min(100, 120) = 100.
  const qint64 paraProcesso = concluidos.isEmpty() ? restam : std::min<qint64>(restam / 10, emProcesso.size() * 3);
  for (qsizetype k = 0; k < emProcesso.size() && !emProcesso.isEmpty(); ++k) {
    // Even split with the remainder to the first items: 100 over 40 gives 2 each, and the first 20
    // get 3.
    emProcesso[k]->caixas = paraProcesso / emProcesso.size() + (k < paraProcesso % emProcesso.size() ? 1 : 0);
  }
  // If nothing is loading, the boxes kept back are handed to the finished items instead.
  restam -= emProcesso.isEmpty() ? 0 : paraProcesso;
  // 900 boxes over 7 items gives 128 each, and the first 4 get 129.
  for (qsizetype k = 0; k < concluidos.size(); ++k) {
    concluidos[k]->caixas = restam / concluidos.size() + (k < restam % concluidos.size() ? 1 : 0);
  }
  for (RomaneioPlano& r : plano) {
    for (PedidoPlano& p : r.pedidos) {
      for (ItemPlano& i : p.itens) {
        if (r.situacao == Situacao::Concluido) {
          // A finished item with no boxes still orders one.
          i.pedidas = std::max<qint64>(i.caixas, 1);
        } else {
          // Open items order 3 to 12 boxes beyond what they shipped; that shortfall is added up
          // per company and product for estoque to produce.
          i.pedidas = i.caixas + s_.entre(3, 12);
          faltam_[{r.empresa, i.produto}] += i.pedidas - i.caixas;
        }
      }
    }
  }
}

// Takes the next stock key and the company's next box number, zero-padded to its length: 42 with 8
// digits is "00000042". A box of a product without fixed pieces gets 4 to 16. The weight is the
// nominal weight within 10% either way, rounded to the company's decimals: 20 kg drawn at 1.05 is
// 21.0.
Caixa Movimento::novaCaixa(EmpresaDemo& e, const ProdutoDemo& p, double producao) {
  Caixa c;
  c.id = proximoLote++;
  c.numero = QStringLiteral("%1").arg(e.proximaCaixa++, e.digitosCaixa, 10, QChar(u'0'));
  c.pecas = p.pecasPorCaixa > 0 ? p.pecasPorCaixa : s_.entre(4, 16);
  c.peso = arredondar(p.pesoNominal * s_.real(0.9, 1.1), e.decimaisPeso);
  c.producao = producao;
  c.validade = std::floor(producao) + p.diasValidade;
  c.almoxarifado = e.almoxarifados.first();
  c.endereco = s_.um(e.enderecos);
  c.lote = s_.um(e.lotes);
  return c;
}

void Movimento::gravarCaixa(const Caixa& c, const EmpresaDemo& e, const ProdutoDemo& p, bool expedida, const QVariant& pallet) {
  // The packaging tare grows with the pieces: 10 pieces give 0.25 kg, plus 0.9 kg of box for
  // weight products for 1.15 kg in all.
  const double taraEmbalagem = arredondar(0.02 * c.pecas + 0.05, 3);
  const double taraCaixa = p.porUnidade ? 0.6 : 0.9;
  // The printed date is the whole production day; the box is written released, not blocked and not
  // cancelled.
  lote_({c.id, c.numero, p.sequencial, c.almoxarifado, c.endereco, c.lote, e.linhaProducao, c.peso,
         arredondar(taraEmbalagem + taraCaixa, 3), taraEmbalagem, taraCaixa, c.pecas, c.producao, std::floor(c.producao), c.validade,
         e.sif, pallet, expedida ? 1 : 0, 0, 1, 0, 1, QStringLiteral("PRD"), 1, QStringLiteral("PRODUCAO"), c.producao});
}

void Movimento::gravarRomaneio(qint64 numero, const RomaneioPlano& r) {
  EmpresaDemo& e = g_.empresas_[r.empresa];
  const Gerador& g = g_;
  // Finished manifests spread back by their number: number 45 with 30 days of history is 1 + 15 =
  // 16 days old. Open ones are dated today.
  const qint64 idade = r.situacao == Situacao::Concluido ? 1 + (numero % diasHistoria_) : 0;
  // Each manifest starts between 6 and 10 o'clock.
  const double data = g.dias(g.hoje_.addDays(-idade), 6 + s_.entre(0, 4));
  const qint64 veiculo = s_.um(g.cadastros_.veiculos);
  // Vehicle codes count from 1, so vehicle k's plate is placas[k - 1].
  const QString placa = g.cadastros_.placas[veiculo - 1];
  const bool concluido = r.situacao == Situacao::Concluido;
  const bool carregando = r.situacao != Situacao::Pendente;

  // The boxes first: the weighing and the items carry their totals.
  QVector<QVector<QVector<Caixa>>> caixas(r.pedidos.size());
  // Every box adds its weight plus 1 kg to the load.
  double pesoBruto = 0;
  for (qsizetype p = 0; p < r.pedidos.size(); ++p) {
    for (const ItemPlano& i : r.pedidos[p].itens) {
      QVector<Caixa> doItem;
      for (qint64 k = 0; k < i.caixas; ++k) {
        const Caixa c = novaCaixa(e, g.produtos_[i.produto], data - s_.entre(1, 20) + s_.real(-0.2, 0.2));
        pesoBruto += c.peso + 1.0;
        doItem.append(c);
      }
      caixas[p].append(doItem);
    }
  }

  QVariant pesagem;
  // Loading manifests are weighed in; only finished ones get a gross weight, an exit time and a
  // net weight, which is the boxes' total.
  if (carregando) {
    pesagem = proximaPesagem_++;
    // The tare is 9000, 9500 or 10000 kg by vehicle code.
    const double tara = 9000 + 500 * (veiculo % 3);
    pesagem_({pesagem, e.codigo, 1, placaComEspaco(placa), QStringLiteral("MT"), tara, data - 0.05,
              concluido ? QVariant(arredondar(tara + pesoBruto, 1)) : QVariant(), concluido ? QVariant(data + 0.3) : QVariant(),
              concluido ? QVariant(arredondar(pesoBruto, 1)) : QVariant(), 0, data - 0.05, QStringLiteral("BALANCEIRO")});
  }
  // Finished manifests get a seal such as LC00000045 for number 45; the freight is 800 plus 25 per
  // step of the number modulo 40, so number 45 pays 925.
  romaneio_({numero, e.codigo, data, concluido ? QVariant(data + 0.4) : QVariant(), QStringLiteral("A"), QStringLiteral("L"), 1,
             s_.um(g.cadastros_.transportadoras), s_.um(g.cadastros_.motoristas), s_.um(g.cadastros_.entregadores), veiculo,
             placaComEspaco(placa), QStringLiteral("MT"), veiculo % 2 == 0 ? QStringLiteral("VOLVO") : QStringLiteral("SCANIA"),
             s_.um(g.cadastros_.regioes), s_.um(g.cadastros_.setores),
             concluido ? QVariant(QStringLiteral("LC%1").arg(numero, 8, 10, QChar(u'0'))) : QVariant(),
             concluido ? QVariant(data + 0.38) : QVariant(), pesagem, 0, QStringLiteral("E"), QStringLiteral("TE"), 0,
             arredondar(800 + 25.0 * (numero % 40), 2), QVariant()});
  // The log opens for every manifest being loaded and closes only for finished ones.
  if (carregando) {
    log_({numero, data + 0.01, QStringLiteral("EXPEDIDOR1"), concluido ? QVariant(data + 0.35) : QVariant(),
          concluido ? QVariant(QStringLiteral("SUPERVISOR")) : QVariant()});
  }

  // Finished manifests of more than two days ago were invoiced already.
  const bool faturado = concluido && idade > 2;
  for (qsizetype p = 0; p < r.pedidos.size(); ++p) {
    const qint64 pedido = proximoPedido_++;
    // Order numbers are 70000 plus the key; issued two days before the manifest, arriving the day
    // after, invoiced the day after only when faturado, loaded in the order's position.
    pedido_({pedido, 70000 + pedido, e.codigo, numero, r.pedidos[p].cliente, s_.um(g.cadastros_.representantes), 1,
             faturado ? QStringLiteral("F") : QStringLiteral("A"), 1, concluido ? 1 : 0, QStringLiteral("L"), QStringLiteral("H"),
             QStringLiteral("H"), std::floor(data) - 2, std::floor(data) + 1, faturado ? QVariant(data + 1) : QVariant(), p + 1,
             QVariant()});
    for (qsizetype k = 0; k < r.pedidos[p].itens.size(); ++k) {
      const ItemPlano& i = r.pedidos[p].itens[k];
      const ProdutoDemo& produto = g.produtos_[i.produto];
      const QVector<Caixa>& doItem = caixas[p][k];
      // Totals of the boxes built for this item above; items without boxes keep 0.
      double peso = 0, pecas = 0;
      for (const Caixa& c : doItem) {
        peso += c.peso;
        pecas += c.pecas;
      }
      const qint64 item = proximoItem++;
      // Weight items are ordered in kg, unit items in pieces; a finished item ordered
      // exactly what it shipped.
      double pedida = produto.porUnidade ? i.pedidas * std::max(produto.pecasPorCaixa, 1) : i.pedidas * produto.pesoNominal;
      // A finished item with boxes orders what it shipped: its pieces for unit products, its
      // weight to 3 decimals otherwise.
      if (concluido && !doItem.isEmpty()) pedida = produto.porUnidade ? pecas : arredondar(peso, 3);
      // The unit price is 18.5 plus the product's index.
      item_({item, pedido, produto.sequencial, pedida, pedida, pedida, pecas, arredondar(peso, 3), 18.5 + i.produto, concluido ? 1 : 0,
             QStringLiteral("L")});
      // Each shipped box gets a stock row marked shipped, without pallet, and a shipped-box row
      // naming its item; the box number fills both ID_LOTE and NUMERO_CAIXA, and QUANTIDADE counts
      // pieces only for unit products.
      for (const Caixa& c : doItem) {
        gravarCaixa(c, e, produto, true, QVariant());
        const double quando = data + s_.real(0.02, 0.3);
        expedida_({proximaExpedida++, item, c.numero, c.numero, produto.sequencial, c.peso, 0.0, produto.porUnidade ? c.pecas : 1.0,
                   std::floor(c.producao), quando, c.almoxarifado, 0, g.opcoes_.estacao, c.id,
                   r.empresa == 0 ? QStringLiteral("EXPEDIDOR1") : QStringLiteral("EXPEDIDOR2"), quando});
        ++expedidas_;
      }
    }
  }
}

// A run of boxes of one product, produced together and, some of them, stacked on a pallet.
void Movimento::corrida(int empresa, int produto, qint64 quantas) {
  // The company is taken by reference because novaCaixa advances its box number.
  EmpresaDemo& e = g_.empresas_[empresa];
  const ProdutoDemo& p = g_.produtos_[produto];
  // The run was produced 1 to 30 days ago, between 5 and 17 o'clock.
  const double producao = g_.dias(g_.hoje_.addDays(-s_.entre(1, 30)), s_.real(5, 17));
  QVariant pallet;
  // Only runs of 10 or more boxes can go on a pallet, with a 30% chance, and then all of the run
  // does.
  if (quantas >= 10 && s_.chance(0.3)) {
    pallet = proximoPallet_++;
    pallet_({pallet, e.codigo, QStringLiteral("N"), p.sequencial, 0, producao + 0.1, QStringLiteral("PRODUCAO")});
  }
  // Each box is produced 0.0005 day, about 43 seconds, after the previous one.
  for (qint64 k = 0; k < quantas; ++k) gravarCaixa(novaCaixa(e, p, producao + k * 0.0005), e, p, false, pallet);
}

// The boxes in stock: first what the open items still order, then the rest of the plant's
// stock, three quarters at the head office.
void Movimento::estoque(qint64 quantas) {
  const qint64 total = quantas;
  qint64 feitas = 0;
  // The keys are sorted so the runs, and with them the random draws, come in the same order
  // whatever the hash order; the same seed keeps drawing the same plant.
  QList<QPair<int, int>> chaves = faltam_.keys();
  std::sort(chaves.begin(), chaves.end());
  for (const auto& chave : chaves) {
    // Capped by the boxes left, so when the open items need more than the total, the later keys
    // get less or nothing.
    qint64 falta = std::min(faltam_.value(chave), quantas);
    quantas -= falta;
    while (falta > 0) {
      // Runs hold at most 48 boxes.
      const qint64 n = std::min<qint64>(falta, 48);
      corrida(chave.first, chave.second, n);
      falta -= n;
      g_.avancar(feitas += n, total);
    }
  }
  while (quantas > 0) {
    const qint64 n = std::min<qint64>(quantas, s_.entre(10, 48));
    // The head office's share of the rest comes from a 75% chance per run.
    corrida(s_.chance(0.75) ? 0 : 1, s_.um(comEstoque_), n);
    quantas -= n;
    g_.avancar(feitas += n, total);
  }
}

// The manifests must be written before the stock: they fill faltam_ and expedidas_, which estoque
// depends on.
void Movimento::gerar(ResultadoDemo& resultado) {
  g_.avisar(QStringLiteral("romaneios"));
  const QVector<RomaneioPlano> plano = planejar();
  for (qsizetype r = 0; r < plano.size(); ++r) {
    gravarRomaneio(r + 1, plano[r]);
    g_.avancar(r + 1, plano.size());
  }
  // A shipped box's stock record points back to its shipped-box row.
  g_.banco_.execSql(QStringLiteral("UPDATE TAVRO_PCP.LOTE_ENTRADA L SET ID_ITEM_PEDIDO_LOTE = (SELECT I.ID_ITEM_PEDIDO_LOTE "
                                   "FROM TAVRO_VEN.ITEM_PEDIDO_LOTE I WHERE I.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA) "
                                   "WHERE L.EXPEDIDO = 1"));
  g_.avisar(QStringLiteral("estoque"));
  // Shipped boxes count toward the requested total, so only the rest is made as stock.
  estoque(g_.opcoes_.caixas - expedidas_);
  // One stock key per box written, shipped or not.
  resultado.caixas = proximoLote - 1;
  resultado.expedidas = expedidas_;
  resultado.romaneios = static_cast<int>(plano.size());
}

void Gerador::movimento(ResultadoDemo& resultado) {
  Movimento m(*this);
  m.gerar(resultado);
  // Index 0 is the next stock key, 1 the next shipped-box key and 2 the next item key, the order
  // reiniciarSequencias reads them in.
  proximos_ = {m.proximoLote, m.proximaExpedida, m.proximoItem};
}

// The sequences continue after the keys the demo gave.
void Gerador::reiniciarSequencias() {
  // The box-number sequence starts after the highest next number of any company, and at 1 at
  // least.
  qint64 caixa = 1;
  for (const EmpresaDemo& e : empresas_) caixa = std::max(caixa, e.proximaCaixa);
  reiniciarSequencia(banco_, QStringLiteral("TAVRO_PCP.SQ_LOTE_ENTRADA"), proximos_[0]);
  reiniciarSequencia(banco_, QStringLiteral("TAVRO_VEN.SQ_ITEM_PEDIDO_LOTE"), proximos_[1]);
  reiniciarSequencia(banco_, QStringLiteral("TAVRO_VEN.SQ_ITEM_PEDIDO"), proximos_[2]);
  reiniciarSequencia(banco_, QStringLiteral("TAVRO_PCP.SQ_NUMERO_CAIXA"), caixa);
  reiniciarSequencia(banco_, QStringLiteral("TAVRO_PCP.SQ_MOTIVO_PARALISACAO"), 5);
  reiniciarSequencia(banco_, QStringLiteral("TAVRO_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE"), 2);
  // Towns the postal-code lookup adds come after the demo's six.
  reiniciarSequencia(banco_, QStringLiteral("TAVRO_FIN.SQ_CIDADE"), 7);
}

}  // namespace erp::demo
