#pragma once

#include <QLineEdit>

// A single-line edit for numbers: shows the value with a fixed number of decimals (and
// thousands separators when not being edited), lets only a valid number be typed, keeps
// the decimal part at its length while typing, and keeps the focus while the value is
// outside its range. Operators type weights, quantities and codes into it.
class NumEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
  Q_PROPERTY(double value READ value WRITE setValue)

 public:
  explicit NumEdit(QWidget* parent = nullptr);

  int decimals() const { return decimals_; }
  void setDecimals(int d);
  bool showSeparator() const { return mostrarSeparador_; }
  void setShowSeparator(bool s);
  double minValue() const { return minimo_; }
  double maxValue() const { return maximo_; }
  void setMinValue(double v) { minimo_ = v; }
  void setMaxValue(double v) { maximo_ = v; }

  double value() const;
  void setValue(double v);
  // The value as typed: digits and the first decimal comma; a leading "-" negates.
  static double lerValor(const QString& texto);

 Q_SIGNALS:
  // The value left the range when the operator tried to leave the control.
  void outOfRange();
  // The operator left the control with a valid value (the control's exit handler).
  void saiu();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  QString fixo(double v) const;
  QString formatado(double v) const;
  void recusar();
  void trocarSinal();
  void separadorDecimal();
  bool foraDoIntervalo() const;

  int decimals_ = 2;
  bool mostrarSeparador_ = true;
  double minimo_ = 0;
  double maximo_ = 0;
  bool selecionarAoClicar_ = false;
};
