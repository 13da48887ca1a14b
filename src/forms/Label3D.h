/*
 * Declares a label drawn with a highlight and a shadow copy behind its text, with its style,
 * colours, depths, alignment, auto-size and transparency held here and applied by Label3D.cpp.
 */
#pragma once

#include <QWidget>

// A label drawn raised, lowered or floating: the station's red function-key tags
// ("<F2>", "<F8>"...).
class Label3D : public QWidget {
  Q_OBJECT

 public:
  enum class Estilo { Raised, Lowered, Floating };

  explicit Label3D(const QString& texto = {}, QWidget* parent = nullptr);

  QString text() const { return texto_; }
  void setText(const QString& texto);
  Estilo style() const { return estilo_; }
  void setStyle(Estilo estilo);
  QColor colorHigh() const { return claro_; }
  QColor colorShadow() const { return sombra_; }
  void setColorHigh(const QColor& c) { claro_ = c; update(); }
  void setColorShadow(const QColor& c) { sombra_ = c; update(); }
  int depthHigh() const { return profundidadeClara_; }
  int depthShadow() const { return profundidadeSombra_; }
  void setDepthHigh(int d);
  void setDepthShadow(int d);
  void setAlignment(Qt::Alignment a) { alinhamento_ = a; update(); }
  void setAutoSize(bool a);
  void setTransparent(bool t) { transparente_ = t; update(); }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void ajustarTamanho();

  QString texto_;
  // The colour swap in setStyle depends on this starting style matching the starting colours,
  // white highlight and black shadow.
  Estilo estilo_ = Estilo::Raised;
  QColor claro_ = Qt::white;
  QColor sombra_ = Qt::black;
  // Depths are kept at zero or more by their setters, and setStyle overwrites both.
  int profundidadeClara_ = 1;
  int profundidadeSombra_ = 1;
  Qt::Alignment alinhamento_ = Qt::AlignLeft | Qt::AlignTop;
  bool autoSize_ = true;
  bool transparente_ = false;
};
