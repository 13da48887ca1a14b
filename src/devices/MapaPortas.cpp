#include "MapaPortas.h"

#include "ArquivoIni.h"
#include "PastaConfiguracoes.h"

#include <QRegularExpression>

QString MapaPortas::caminho(const QString& nome) {
  const QString n = nome.trimmed();
  if (n.startsWith(u'/')) return n;
  static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]{0,2})$"), QRegularExpression::CaseInsensitiveOption);
  const auto m = com.match(n);
  if (!m.hasMatch()) return {};
  const QString mapeado = ArquivoIni(PastaConfiguracoes::portIni()).valor(QString::fromLatin1(kSecao), n.toUpper());
  // Only a path may stand for a COM port: the mapping never names another COM port.
  if (mapeado.startsWith(u'/')) return mapeado;
  return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
}
