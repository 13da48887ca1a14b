#pragma once

#include "db/Tipo.h"
#include "db/embutido/Rotinas.h"

#include <QVariant>
#include <optional>

// What every package of the embedded ERP shares: registering a routine under its
// full name and reading its arguments the way the ERP's server converts them.
namespace erp::pacotes {

using Sessao = db::embutido::Sessao;
using Argumentos = QVariantList;
using Corpo = db::embutido::CorpoRotina;

// A routine of the process (a procedure is a routine that returns null). maximo -1:
// any number of arguments.
void registrar(const QString& nome, db::Tipo retorno, int minimo, int maximo, Corpo corpo);

// Argument k, or null when the call passed fewer.
QVariant argumento(const Argumentos& a, int k);
bool nulo(const QVariant& v);
// A number given as a number or as a text ("12", "12,5", "12.5"); nullopt for null.
// A text that is no number fails as the server does (ORA-01722).
std::optional<double> numero(const QVariant& v);
std::optional<qint64> inteiro(const QVariant& v);
// As above, failing with "<what> não informado" when null.
qint64 inteiroObrigatorio(const QVariant& v, const QString& oQue);
// The argument as a whole number ready to bind, or null.
QVariant inteiroOuNulo(const QVariant& v);
QString texto(const QVariant& v);

// An application error of a package, as RAISE_APPLICATION_ERROR raises it: the caller
// sees "ORA-<codigo>: <mensagem>" and the whole calling statement or block is undone.
[[noreturn]] void recusar(const QString& mensagem, int codigo = 20001);

}  // namespace erp::pacotes
