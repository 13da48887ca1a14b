#include "MapaPortas.h"

#include "ArquivoIni.h"
#include "PastaConfiguracoes.h"

#include <QRegularExpression>

namespace {

// The device PORT.INI maps the name to; only a path may stand for a port, so a mapping
// never names another port.
QString mapeado(const QString& nome) {
  const QString valor = ArquivoIni(PastaConfiguracoes::portIni()).valor(QString::fromLatin1(MapaPortas::kSecao), nome);
  return valor.startsWith(u'/') ? valor : QString();
}

}  // namespace

QString MapaPortas::caminho(const QString& nome) {
  const QString n = nome.trimmed();
  if (n.startsWith(u'/')) return n;
  static const QRegularExpression porta(QStringLiteral("^(COM|LPT)([1-9][0-9]{0,2})$|^PRN$"),
                                        QRegularExpression::CaseInsensitiveOption);
  const auto m = porta.match(n);
  if (!m.hasMatch()) return {};
  // "PRN" is the first parallel port.
  const bool paralela = m.captured(1).isEmpty() || m.captured(1).compare(u"LPT", Qt::CaseInsensitive) == 0;
  const int numero = m.captured(1).isEmpty() ? 1 : m.captured(2).toInt();
  const QString canonico = (paralela ? QStringLiteral("LPT") : QStringLiteral("COM")) + QString::number(numero);
  if (const QString p = mapeado(canonico); !p.isEmpty()) return p;
  return paralela ? QStringLiteral("/dev/usb/lp%1").arg(numero - 1) : QStringLiteral("/dev/ttyS%1").arg(numero - 1);
}
