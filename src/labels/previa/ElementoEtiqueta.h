#pragma once

#include "CodigoBarras.h"

#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>

class QPainter;

// One printed field of a label: a text, a barcode or a box, placed by its top-left
// corner in printer dots and turned as the field's orientation says.
struct ElementoEtiqueta {
  enum class Tipo { Texto, Barras, Caixa };

  Tipo tipo = Tipo::Texto;
  QPoint origem;
  char orientacao = 'N';  // N normal, R 90° clockwise, I 180°, B 270°
  bool reverso = false;   // ^FR: drawn over what is there, black on white and white on black

  // Text: the font as the program names it and its size in dots.
  QString texto;
  char fonte = '0';
  int altura = 30;
  int largura = 0;  // 0: the font's own

  // Barcode: its modules, the module width and the bars' height in dots, and the
  // interpretation line.
  CodigoBarras barras;
  int modulo = 2;
  int alturaBarras = 10;
  bool legenda = true;
  bool legendaAcima = false;

  // Box: width, height and border in dots; a border as thick as the box fills it.
  int larguraCaixa = 1;
  int alturaCaixa = 1;
  int espessura = 1;
  bool caixaBranca = false;
  int arredondamento = 0;

  // The field's size before it is turned.
  QSize tamanho() const;
  // Draws the field on a painter whose units are printer dots.
  void desenhar(QPainter& p) const;

 private:
  QFont fonteTexto() const;
  QFont fonteLegenda() const;
  void desenharTexto(QPainter& p, const QColor& cor) const;
  void desenharBarras(QPainter& p, const QColor& cor) const;
  void desenharCaixa(QPainter& p, const QColor& cor) const;
};
