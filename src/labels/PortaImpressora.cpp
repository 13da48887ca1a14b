/*
 * Turns a port text into a kind and a destination by testing forms in a fixed order, where the
 * first match wins. The order is: empty, TSPRN, GENERIC when allowed, an absolute path, a device
 * name, any other slash, host:port, a spooler queue, and finally a file in the settings folder. A
 * refused port keeps Tipo::Invalida and an erro_ text that lists the accepted forms.
 */
#include "PortaImpressora.h"

#include "SpoolerCups.h"
#include "devices/MapaPortas.h"
#include "devices/PastaConfiguracoes.h"

#include <QRegularExpression>

namespace {

const QString kFormas = QStringLiteral(
    "use TSPRN, GENERIC, COMn, LPTn, PRN, um caminho (/…), host:porta, uma fila do spooler ou um nome de arquivo");

}  // namespace

PortaImpressora PortaImpressora::resolver(const QString& porta, bool aceitaGenerica) {
  PortaImpressora p;
  p.nome_ = porta;
  const QString n = porta.trimmed();
  // COM1 to COM999 and LPT1 to LPT999, without a leading zero, or PRN. "COM0" misses here and ends
  // up as a file of that name.
  static const QRegularExpression dispositivo(QStringLiteral("^(COM|LPT)[1-9][0-9]{0,2}$|^PRN$"),
                                              QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression rede(QStringLiteral("^([A-Za-z0-9][A-Za-z0-9.-]*|\\[[0-9A-Fa-f:.]+\\]):([0-9]{1,5})$"));
  if (n.isEmpty()) {
    p.erro_ = QStringLiteral("nenhuma porta informada (%1)").arg(kFormas);
  } else if (n == u"TSPRN") {
    p.tipo_ = Tipo::TextoPadrao;
  } else if (aceitaGenerica && n.compare(u"GENERIC", Qt::CaseInsensitive) == 0) {
    p.tipo_ = Tipo::Generica;
  } else if (n.startsWith(u'/')) {
    p.tipo_ = Tipo::Arquivo;
    p.destino_ = n;
  } else if (dispositivo.match(n).hasMatch()) {
    p.tipo_ = n.startsWith(u"COM", Qt::CaseInsensitive) ? Tipo::Serial : Tipo::Arquivo;
    p.destino_ = MapaPortas::caminho(n);
  } else if (n.startsWith(QStringLiteral("\\\\")) || n.contains(u'\\') || n.contains(u'/')) {
    p.erro_ = QStringLiteral("a porta \"%1\" não existe nesta estação (%2)").arg(n, kFormas);
  } else if (const auto m = rede.match(n); m.hasMatch()) {
    const int numero = m.captured(2).toInt();
    // The pattern allows up to five digits, so 0 and 65536 to 99999 are refused here.
    if (numero < 1 || numero > 65535) {
      p.erro_ = QStringLiteral("a porta de rede \"%1\" não existe (%2)").arg(n, kFormas);
    } else {
      p.tipo_ = Tipo::Tcp;
      p.destino_ = m.captured(1).remove(u'[').remove(u']');
      p.portaTcp_ = static_cast<quint16>(numero);
    }
  } else if (SpoolerCups::filas().contains(n)) {
    p.tipo_ = Tipo::Fila;
    p.destino_ = n;
  } else {
    p.tipo_ = Tipo::Arquivo;
    p.destino_ = PastaConfiguracoes::arquivo(n);
  }
  return p;
}
