#pragma once

#include "forms/C_Consult_Form5.h"

#include <QDateTime>
#include <QVariant>

class Grade;
class QLabel;
namespace db {
class Query;
}

// What of a product lies in a warehouse on a date, by cold room, address, production
// date and inspection code, with the boxes and kilograms summed at the foot. The loading
// station opens it for the product on its panel.
class TF_ConsultaEstoqueFisico : public TF_Consult_Form5 {
  Q_OBJECT

 public:
  TF_ConsultaEstoqueFisico(const QDateTime& data, const QVariant& almoxarifado, const QVariant& produto, QWidget* parent = nullptr);

  db::Query* Q_Consulta = nullptr;
  Grade* DBGrid1 = nullptr;
  QLabel* lblTotalCaixas = nullptr;
  QLabel* lblTotalPeso = nullptr;

  void abrir();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void somar();

  QDateTime data_;
  QVariant almoxarifado_;
  QVariant produto_;
  bool aberta_ = false;
};
