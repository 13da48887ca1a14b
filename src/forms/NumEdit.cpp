/*
 * Keeps the text a number with the comma as decimal separator: while focused it shows the plain
 * fixed form ("1234,50"), otherwise the Brazilian-locale form with thousands dots ("1.234,50")
 * when separators are on. keyPressEvent filters each typed character, handles the sign and the
 * separator itself and keeps the decimal part at its length; focusOutEvent reformats the value,
 * or, outside a set range, keeps the focus.
 */
#include "NumEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QTimer>

namespace {
constexpr QChar kSeparador = u',';  // the plant's decimal separator
}

NumEdit::NumEdit(QWidget* parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setValue(0);
}

void NumEdit::setDecimals(int d) {
  // The value is read before the count changes: 1,5 with two decimals redisplays as "1,50".
  const double v = value();
  decimals_ = std::max(0, d);
  setValue(v);
}

void NumEdit::setShowSeparator(bool s) {
  mostrarSeparador_ = s;
  if (!hasFocus()) setText(formatado(value()));
}

double NumEdit::lerValor(const QString& texto) {
  QString numero;
  bool temSeparador = false;
  // Only digits and the first comma count, so "-1.234,5" reads as 1234.5, negated by its leading
  // "-".
  for (QChar c : texto) {
    if (c.isDigit()) {
      numero += c;
    } else if (c == kSeparador && !temSeparador) {
      numero += u'.';
      temSeparador = true;
    }
  }
  const double v = numero.toDouble();
  return texto.startsWith(u'-') ? -v : v;
}

double NumEdit::value() const {
  // A text equal to the control's object name reads as zero.
  if (!objectName().isEmpty() && text() == objectName()) return 0;
  return lerValor(text());
}

QString NumEdit::fixo(double v) const {
  QString s = QString::number(v, 'f', decimals_);
  s.replace(u'.', kSeparador);
  return s;
}

QString NumEdit::formatado(double v) const {
  if (!mostrarSeparador_) return fixo(v);
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', decimals_);
}

void NumEdit::setValue(double v) {
  // While focused the plain form is shown and selected, so typing replaces it.
  setText(hasFocus() ? fixo(v) : formatado(v));
  if (hasFocus()) selectAll();
  update();
}

void NumEdit::recusar() { QApplication::beep(); }

void NumEdit::keyPressEvent(QKeyEvent* e) {
  QString t = e->text();
  const bool controle = e->modifiers() & Qt::ControlModifier;
  // Keys that type nothing (arrows, Home, Delete, Enter, Tab...) and Ctrl+C/V/X pass.
  if (t.isEmpty() || controle || t[0] == u'\r' || t[0] == u'\t' || t[0] == u'\x1b') return QLineEdit::keyPressEvent(e);
  QChar c = t[0];
  if (c == u'.' || c == u',') c = kSeparador;
  const bool apagar = c == u'\b' || e->key() == Qt::Key_Backspace;
  if (!(c.isDigit() || c == u'-' || c == kSeparador || apagar)) return recusar();
  // With no decimals, a separator is refused with a beep.
  if (c == kSeparador && decimals_ == 0) return recusar();
  // With all the text selected, "-" and the comma replace it like any other character.
  const bool tudo = hasSelectedText() && selectedText() == text();
  if (c == u'-' && !tudo) return trocarSinal();
  // Nothing but "-" may be typed in front of a leading minus.
  if (!hasSelectedText() && !apagar && cursorPosition() == 0 && text().startsWith(u'-') && c != u'-') return recusar();
  if (c == kSeparador && !tudo) return separadorDecimal();
  if (!apagar && !hasSelectedText()) {
    const qsizetype sep = text().indexOf(kSeparador);
    const int pos = cursorPosition();
    // With two decimals, text "12,34" and the cursor after the comma, the last digit is dropped
    // and typing "5" gives "12,53".
    if (sep >= 0 && pos > sep && text().size() - sep - 1 >= decimals_) {
      // The decimal part is full: typing overwrites within it, or is refused at its end.
      if (pos >= text().size()) return recusar();
      QString s = text();
      s.chop(1);
      setText(s);
      setCursorPosition(pos);
    }
  }
  if (apagar) return QLineEdit::keyPressEvent(e);
  // The key is resent with the mapped character, so "." is typed as ",".
  QKeyEvent trocada(e->type(), e->key(), e->modifiers(), QString(c));
  QLineEdit::keyPressEvent(&trocada);
}

void NumEdit::trocarSinal() {
  const int pos = cursorPosition();
  QString s = text();
  if (s.startsWith(u'-')) {
    s.remove(0, 1);
    setText(s);
    setCursorPosition(std::max(0, pos - 1));
  } else if (lerValor(s) != 0) {
    setText(u'-' + s);
    setCursorPosition(pos + 1);
  }
}

void NumEdit::separadorDecimal() {
  const qsizetype sep = text().indexOf(kSeparador);
  if (sep >= 0) {
    setCursorPosition(static_cast<int>(sep + 1));
    return;
  }
  int pos = cursorPosition();
  if (hasSelectedText()) {
    del();
    pos = cursorPosition();
  }
  QString s = text();
  // Digits after the cursor beyond the decimals are cut: with two decimals, "12345" and the cursor
  // at 2 give "12,34".
  if (s.size() - pos > decimals_) s.truncate(pos + decimals_);
  s.insert(pos, kSeparador);
  setText(s);
  setCursorPosition(pos + 1);
}

bool NumEdit::foraDoIntervalo() const {
  // Both limits zero means no range.
  if (minimo_ == 0 && maximo_ == 0) return false;
  const double v = value();
  return v < minimo_ || v > maximo_;
}

void NumEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  setText(fixo(value()));
  selectAll();
  // After a mouse focus, the click's own press would place the cursor, so mousePressEvent selects
  // everything once more.
  selecionarAoClicar_ = e->reason() == Qt::MouseFocusReason;
}

void NumEdit::mousePressEvent(QMouseEvent* e) {
  QLineEdit::mousePressEvent(e);
  if (selecionarAoClicar_) {
    selectAll();
    selecionarAoClicar_ = false;
  }
}

void NumEdit::focusOutEvent(QFocusEvent* e) {
  // Leaving for another window or a popup does not check the range.
  if (foraDoIntervalo() && e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) {
    // The value stays in the control until it is within its range.
    if (receivers(SIGNAL(outOfRange())) > 0) {
      Q_EMIT outOfRange();
    } else {
      QApplication::beep();
    }
    QLineEdit::focusOutEvent(e);
    // The focus is taken back on the next event-loop turn, after the current focus change has
    // finished.
    QTimer::singleShot(0, this, [this] {
      setFocus(Qt::OtherFocusReason);
      selectAll();
    });
    return;
  }
  QLineEdit::focusOutEvent(e);
  setText(formatado(value()));
  Q_EMIT saiu();
}
