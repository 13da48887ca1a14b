#pragma once

#include "C_Global_Form.h"

// The frame of the "5" family: the same strip, with each button's glyph above its caption.
class TF_Global_Form5 : public TF_Global_Form {
  Q_OBJECT

 public:
  explicit TF_Global_Form5(QWidget* parent = nullptr);
};
