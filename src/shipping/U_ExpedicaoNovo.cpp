#include "U_ExpedicaoNovo.h"

#include <QLabel>
#include <QVBoxLayout>

TF_ExpedicaoNovo* F_ExpedicaoNovo = nullptr;

TF_ExpedicaoNovo::TF_ExpedicaoNovo(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("F_ExpedicaoNovo"));
  setWindowTitle(tr("Expedição"));
  resize(1024, 700);
  auto* l = new QVBoxLayout(this);
  l->addWidget(new QLabel(tr("Romaneios de expedição"), this));
}

TF_ExpedicaoNovo::~TF_ExpedicaoNovo() {
  if (F_ExpedicaoNovo == this) F_ExpedicaoNovo = nullptr;
}
