#pragma once

#include "Relatorio.h"

#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QStringList>
#include <functional>

class Grade;

// The listing a record list prints from its grid: a page header with the title, the
// company's logo and a line; the grid's visible columns with their titles, widths and
// alignment; the rows as the grid shows them; and a footer with the printing time and the
// page number. Columns that do not fit a portrait page turn it to landscape; those that
// fit neither are left out.
class TF_Listagem : public Relatorio {
  Q_DECLARE_TR_FUNCTIONS(TF_Listagem)

 public:
  struct Coluna {
    QString titulo;
    double largura = 0;  // points
    Qt::Alignment alinhamento = Qt::AlignLeft;
  };

  TF_Listagem() = default;

  // Takes the grid's visible columns and its rows, as they are now.
  void CriaRelatorio(const Grade* grade);

  QString titulo() const override { return titulo_; }
  void setTitulo(const QString& t) { titulo_ = t; }
  void prepararPagina(QPrinter& impressora) override;
  void imprimir(QPrinter& impressora) override;

  const QList<Coluna>& colunas() const { return colunas_; }
  // The columns that are printed (indexes into colunas()) and whether the page turned.
  QList<int> colunasImpressas() const;
  bool paisagem() const;

  // Where the logo comes from (the company's, set by the library); read once, before the
  // first printing. A failure prints the listing without it.
  static void definirFonteLogotipo(std::function<QImage()> fonte);

 private:
  void carregarLogotipo();

  QString titulo_;
  QList<Coluna> colunas_;
  QList<QStringList> linhas_;
  QImage logotipo_;
  bool logotipoLido_ = false;
};
