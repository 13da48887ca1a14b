/*
 * Selects the Cinco family for the shared frame, nothing more.
 */
#include "C_Global_Form5.h"

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : TF_Global_Form(parent, Familia::Cinco) {}
