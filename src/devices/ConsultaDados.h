#pragma once

#include "db/Query.h"

// A query on "Data_Base" that is closed whenever it goes out of scope, also when a read
// throws: a query opened by alias stays listed by its database until it is closed, and
// must not be listed once destroyed.
class ConsultaDados : public db::Query {
 public:
  ConsultaDados() : db::Query(QStringLiteral("Data_Base")) {}
  ~ConsultaDados() override { close(); }
};
