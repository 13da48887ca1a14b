#pragma once

// A plant whose boxes a read can ship: the head office's labels (a box code is its 11
// digits), weight limits around each product's gross weight (half of it to twice it,
// three times the hard limit), boxes in stock made one by one, and a way to see what a
// read wrote.
#include "suporte/PlantaEstacao.h"
#include "SessaoTeste.h"
#include "station/ProcessamentoLeitura.h"
#include "suporte/Leituras.h"

class PlantaConferencia : public PlantaEstacao {
 public:
  PlantaConferencia() {
    layoutsDaMatriz();
    // A third party's label: its whole code is the box number; EAN, weight and date in it.
    layout(30, {{"NUMERO_CAIXA", 1, 30}, {"EAN13", 1, 13}, {"PESO_LIQUIDO", 14, 6}, {"DATA_PRODUCAO", 20, 6}});
    parametrosVenda(QStringLiteral("PESO_MINIMO_EXPEDICAO = 50, PESO_MAXIMO_EXPEDICAO = 100, PESO_LIMITE_EXPEDICAO = 200"));
  }

  // A date relative to the plant's today, as the dialect writes it.
  static QString dia(int dias) {
    return QStringLiteral("TO_DATE('%1', 'DD/MM/YYYY')").arg(QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy")));
  }

  // A box in stock in the head office's cold room, produced two days ago, valid for a
  // month; `ajuste` sets further columns ("CANCELADO = 1").
  QString caixa(int numero, int produto = 1, double peso = 20, const QString& ajuste = {}) {
    const QString n = QStringLiteral("%1").arg(numero, 11, 10, QLatin1Char('0'));
    const int id = ++lotes_;
    executar({QStringLiteral("INSERT INTO TAVRO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, "
                             "PESO, TARA_TOTAL, QUANTIDADE, DATA_PRODUCAO, DATA_VALIDADE) VALUES (%1, '%2', %3, 1, %4, 1.5, 1, %5, %6)")
                  .arg(id)
                  .arg(n)
                  .arg(produto)
                  .arg(peso)
                  .arg(dia(-2), dia(30))});
    if (!ajuste.isEmpty()) executar({QStringLiteral("UPDATE TAVRO_PCP.LOTE_ENTRADA SET %1 WHERE ID_LOTE_ENTRADA = %2").arg(ajuste).arg(id)});
    return n;
  }
  int ultimoLote() const { return lotes_; }

  qint64 linhas(const QString& condicao = QStringLiteral("1 = 1")) {
    return valor(*this, QStringLiteral("SELECT COUNT(*) FROM TAVRO_VEN.ITEM_PEDIDO_LOTE WHERE ") + condicao).toLongLong();
  }
  qint64 logs(const QString& condicao = QStringLiteral("1 = 1")) {
    return valor(*this, QStringLiteral("SELECT COUNT(*) FROM TAVRO_VEN.ITEM_PEDIDO_LOG WHERE ") + condicao).toLongLong();
  }
  QVariant item(int item, const QString& coluna) {
    return valor(*this, QStringLiteral("SELECT %1 FROM TAVRO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %2").arg(coluna).arg(item));
  }

 private:
  int lotes_ = 0;
};

inline Leitura ler(SessaoEstacao& s, const QString& codigo) { return s.leituras().processar(codigo, Leitura::Origem::Serial); }
