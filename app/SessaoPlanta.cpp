/*
 * Opens a plant's file as the connection named Data_Base and prepares its session. The Chamada
 * constructor takes the file and company from the options and delegates to the other constructor.
 * That constructor checks the file, picks the user, opens the embedded connection and sets the
 * company.
 */
#include "SessaoPlanta.h"

#include "Chamada.h"
#include "base/Configuracao.h"
#include "db/embutido/ConexaoEmbutida.h"

#include <QFileInfo>

namespace {

QString arquivoDa(const Chamada& c) {
  const QString arquivo = c.texto(QStringLiteral("banco"));
  if (arquivo.isEmpty()) throw UsoInvalido(QStringLiteral("falta --banco"));
  return arquivo;
}

}  // namespace

SessaoPlanta::SessaoPlanta(const Chamada& c)
    : SessaoPlanta(arquivoDa(c), {}, c.tem(QStringLiteral("empresa")) ? c.inteiro(QStringLiteral("empresa"), 0, 9999) : 1) {}

SessaoPlanta::SessaoPlanta(const QString& arquivo, const QString& usuario, qint64 empresa)
    : banco_(std::make_unique<db::Database>(QStringLiteral("Data_Base"))) {
  if (!QFileInfo(arquivo).isFile()) throw FalhaVerbo(QStringLiteral("banco não encontrado: ") + arquivo);
  const QString quem =
      usuario.isEmpty() ? configuracao::valor(QStringLiteral("banco/usuario"), QStringLiteral("EXPEDIDOR1")).toString() : usuario;
  banco_->setDriverName(QStringLiteral("EMBUTIDO"));
  // The user name is upper-cased both here and for the handle below, so they agree.
  banco_->setParams({QStringLiteral("SERVER NAME=") + arquivo, QStringLiteral("USER NAME=") + quem.toUpper()});
  banco_->setHandle(db::embutido::ConexaoEmbutida::abrir({arquivo, quem.toUpper(), std::nullopt, false}));
  // Needs the handle set just above; the company is bound as a parameter.
  banco_->execSql(QStringLiteral("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:empresa); END;"), {{QStringLiteral("empresa"), empresa}});
}
