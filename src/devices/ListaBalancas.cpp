/*
 * Reads the station's scales from the parameter tables, numbers each scale's connection, and
 * builds one serial port object per distinct serial port. carregar() fills the item list in query
 * order and numbers it through numerarConexoes(). montarListaBalancas() frees the previous ports,
 * reloads the items, and for each serial index loads the peripheral record of that port's smallest
 * item. As a result, portas() and parametrosPortas() are parallel lists whose positions are the
 * serial items' INDICE.
 */
#include "ListaBalancas.h"

#include "ParametrosEstacao.h"
#include "PortaSerial.h"
#include "db/Query.h"
#include "db/Sentencas.h"

#include <QMap>
#include <algorithm>
#include <tuple>

QString ItemBalanca::conexao() const {
  if (!PORTA.isEmpty()) return PORTA;
  // A null or invalid IP_PORTA leaves the bare IP. Otherwise IP "balanca1" with port 4001 gives
  // "balanca1:4001".
  return IP_PORTA.isNull() || !IP_PORTA.isValid() ? IP : IP + u':' + IP_PORTA.toString();
}

ListaBalancas::ListaBalancas(QObject* parent) : QObject(parent) {}

ListaBalancas::~ListaBalancas() { liberarPortas(); }

void ListaBalancas::liberarPortas() {
  // The port objects are owned here and deleted before the list is cleared. parametros_ is cleared
  // with them so both lists keep the same length.
  qDeleteAll(portas_);
  portas_.clear();
  parametros_.clear();
}

void ListaBalancas::carregar(qint64 empresa, const QString& estacao) {
  itens_.clear();
  db::Query q(QStringLiteral("Data_Base"));
  q.setSql(db::linhasSentenca(QString::fromLatin1(ParametrosEstacao::kArquivoSql), QStringLiteral("BalancasEstacao")));
  q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa);
  q.paramByName(QStringLiteral("NOME_ESTACAO")).setAsString(estacao);
  q.open();
  for (q.first(); !q.eof(); q.next()) {
    ItemBalanca i;
    i.DESCRICAO_BALANCA = q.fieldByName(QStringLiteral("DESCRICAO_BALANCA")).asString();
    i.ID_BALANCA = q.fieldByName(QStringLiteral("ID_BALANCA")).asInteger();
    i.ID_PARAMETRO_BALANCA_ITEM = q.fieldByName(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).asInteger();
    i.PORTA = q.fieldByName(QStringLiteral("PORTA")).asString();
    i.IP = q.fieldByName(QStringLiteral("IP")).asString();
    i.IP_PORTA = q.fieldByName(QStringLiteral("IP_PORTA")).value();
    i.ID_PARAMETRO_BALANCA = q.fieldByName(QStringLiteral("ID_PARAMETRO_BALANCA")).asInteger();
    i.PADRAO = q.fieldByName(QStringLiteral("PADRAO")).value();
    itens_.append(i);
  }
  numerarConexoes(itens_);
}

void ListaBalancas::numerarConexoes(QList<ItemBalanca>& itens) {
  // A serial scale is known by its port alone, so that every scale on one port gets the
  // number of that port's object; network scales follow, by address.
  using Chave = std::tuple<bool, QString, QString, qint64>;
  auto chave = [](const ItemBalanca& i) {
    if (!i.PORTA.isEmpty()) return Chave{false, i.PORTA, QString(), 0};
    // The leading bool is false for serial keys, so every serial port sorts before every network
    // scale. A null port becomes -1, keeping it apart from port 0.
    return Chave{true, QString(), i.IP, i.IP_PORTA.isNull() ? -1 : i.IP_PORTA.toLongLong()};
  };
  QList<Chave> chaves;
  for (const ItemBalanca& i : itens) chaves << chave(i);
  // Sorting and dropping duplicates gives each distinct connection one slot, and lower_bound then
  // finds each item's slot. For example, items on COM3, COM1, COM3 leave keys COM1, COM3, so their
  // INDICE values are 1, 0, 1.
  std::sort(chaves.begin(), chaves.end());
  chaves.erase(std::unique(chaves.begin(), chaves.end()), chaves.end());
  for (ItemBalanca& i : itens) i.INDICE = static_cast<int>(std::lower_bound(chaves.begin(), chaves.end(), chave(i)) - chaves.begin());
}

bool ListaBalancas::montarListaBalancas(qint64 empresa, const QString& estacao) {
  liberarPortas();
  carregar(empresa, estacao);
  // An empty scale list alone does not stop the build: only a station that has no scales and no
  // parameter row returns false here.
  if (itens_.isEmpty() && !ParametrosEstacao::estacaoParametrizada(empresa, estacao)) {
    Q_EMIT aviso(QStringLiteral("ATENÇÃO! Estação de Trabalho ") + estacao +
                 QStringLiteral(" não parametrizada. Verifique nos Parâmetros de Produção."));
    return false;
  }
  // QMap keeps its keys ascending, so ports are appended in INDICE order. Each port keeps its
  // smallest item id: items 7 and 4 on COM3 keep 4.
  QMap<int, qint64> menorItemPorPorta;
  for (const ItemBalanca& i : itens_) {
    if (i.PORTA.isEmpty()) continue;
    auto it = menorItemPorPorta.find(i.INDICE);
    if (it == menorItemPorPorta.end() || i.ID_PARAMETRO_BALANCA_ITEM < *it) menorItemPorPorta[i.INDICE] = i.ID_PARAMETRO_BALANCA_ITEM;
  }
  for (auto it = menorItemPorPorta.cbegin(); it != menorItemPorPorta.cend(); ++it) {
    // Index 0 is named ComPortBalanca, and index 2 is named ComPortBalanca2.
    const QString nome = it.key() == 0 ? QStringLiteral("ComPortBalanca") : QStringLiteral("ComPortBalanca%1").arg(it.key());
    auto* porta = new PortaSerial(nome);
    const TParametrizacaoPeriferico p = ParametrosEstacao::carregarParametrosPeriferico(empresa, estacao, it.value());
    // The port object takes its device from the loaded record's PortaComunicacao, not from the
    // item's PORTA text.
    porta->configuracao().porta = p.PortaComunicacao;
    portas_.append(porta);
    parametros_.append(p);
  }
  return true;
}
