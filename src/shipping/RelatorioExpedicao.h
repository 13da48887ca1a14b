#pragma once

#include "DadosRelatorioExpedicao.h"
#include "forms/Relatorio.h"

#include <QCoreApplication>

class QPainter;
class QPrinter;

// The loading sheet drawn on A4 paper: per manifest a new page with the transport data,
// the orders' item lines in loading order (striped per order, the loading order and
// customer printed once per loading order), each item's shipping criteria, each order's
// observation with lines to write the truck's times, then the summary per product in
// boxes and pieces. Every page carries the manifest's title, the company, its logo, the
// families and groups chosen, and a footer with the time printed, the page, the user and
// the lines the driver signs.
class RelatorioExpedicao : public Relatorio {
  Q_DECLARE_TR_FUNCTIONS(RelatorioExpedicao)

 public:
  explicit RelatorioExpedicao(const DadosRelatorioExpedicao& dados);

  QString titulo() const override;
  void prepararPagina(QPrinter& impressora) override;
  void imprimir(QPrinter& impressora) override;

 private:
  class Folha;
  void romaneio(Folha& f, const DadosRelatorioExpedicao::Romaneio& r) const;
  void cabecalhoRomaneio(Folha& f, const DadosRelatorioExpedicao::Romaneio& r) const;
  void itens(Folha& f, const DadosRelatorioExpedicao::Romaneio& r) const;
  void criterios(Folha& f, const QList<DadosRelatorioExpedicao::Criterio>& lista) const;
  void observacao(Folha& f, const QString& texto) const;
  void resumo(Folha& f, const DadosRelatorioExpedicao::Romaneio& r) const;
  void tabelaResumo(Folha& f, const QString& titulo, const QString& total, const DadosRelatorioExpedicao::Resumo& resumo,
                    bool listrada) const;

  const DadosRelatorioExpedicao& dados_;
};
