/*
 * Builds, for each scale model the station knows, a serial parameter record and a sample frame
 * showing a given weight. Both parametros() and quadro() upper-case the model name and treat any
 * name other than TOLEDO, DIGITRON or LIDER as the generic layout, so an unknown name still yields
 * a record and a frame; existe() is the check for a known name. Each record starts from one shared
 * serial setup and changes only the fields its model's routine reads.
 */
#include "PerfilBalanca.h"

#include <QLocale>
#include <cmath>

namespace {

constexpr char kSTX = 0x02;
constexpr char kETX = 0x03;

// Shared starting point for every model: a parametrised serial scale whose frames begin with STX.
// The model branches override only what differs; LIDER alone changes the decimals.
TParametrizacaoPeriferico base() {
  TParametrizacaoPeriferico p;
  p.Parametrizado = true;
  p.balancaComunicacao = QStringLiteral("S");
  p.BitsSegundos = 9600;
  p.BitsDados = 8;
  p.BitsParada = 1;
  p.Paridade = ppNenhum;
  p.ControleFluxo = cfNenhum;
  p.NumeroDecimais = 3;
  p.CaracterInicio = kSTX;
  return p;
}

// Grams as a right-aligned field; a negative weight carries its sign in front.
QByteArray gramas(double peso, int largura, char preenchimento) {
  // Works on the magnitude so the sign can go in front of the padding: -0.75 kg gives 750, "00750"
  // at width 5, then "-00750" for a width of 6.
  const qlonglong g = std::llround(std::fabs(peso) * 1000);
  QByteArray digitos = QByteArray::number(g);
  if (peso < 0) {
    // With truncate set, rightJustified keeps the leftmost characters of a number longer than the
    // field, so an oversized weight loses its last digits, not its first.
    return '-' + digitos.rightJustified(largura - 1, preenchimento, true);
  }
  return digitos.rightJustified(largura, preenchimento, true);
}

}  // namespace

QStringList PerfilBalanca::modelos() {
  // existe() compares upper-cased names against this list, so every entry must stay upper case.
  return {QStringLiteral("GENERICA"), QStringLiteral("TOLEDO"), QStringLiteral("DIGITRON"), QStringLiteral("LIDER")};
}

bool PerfilBalanca::existe(const QString& modelo) { return modelos().contains(modelo.toUpper()); }

TParametrizacaoPeriferico PerfilBalanca::parametros(const QString& modelo) {
  const QString m = modelo.toUpper();
  TParametrizacaoPeriferico p = base();
  p.Balanca = m;
  // The fixed-layout models get routine type "F" and are handled by their own routines; any other
  // name gets type "G" and is cut by TBalanca.
  if (m == u"TOLEDO") {
    p.TipoRotinaBalanca = QStringLiteral("F");
    p.CaracterFim = kETX;
    p.CaracterEstab = QStringLiteral("E");
    p.CaracterOsc = QStringLiteral("O");
  } else if (m == u"DIGITRON") {
    p.TipoRotinaBalanca = QStringLiteral("F");
    p.CaracterFim = '\r';
    p.CaracterEstab = QStringLiteral("S");
    p.PosicoesInicioEstab = 2;
    p.PosicoesInicioPeso = 3;
    p.TamanhoString = 6;
  } else if (m == u"LIDER") {
    p.TipoRotinaBalanca = QStringLiteral("F");
    p.CaracterFim = kETX;
    p.CaracterEstab = QStringLiteral("E");
    p.PosicoesInicioEstab = 2;
    p.PosicoesInicioPeso = 4;
    p.TamanhoString = 8;
    // The LIDER weight carries its own decimal comma, so no decimals are implied.
    p.NumeroDecimais = 0;
  } else {
    p.TipoRotinaBalanca = QStringLiteral("G");
    // 14 is the generic frame after its STX: stability character, blank, seven weight characters,
    // " kg", CR and LF (1 + 1 + 7 + 3 + 2).
    p.TamanhoBuffer = 14;
    p.CaracterEstab = QStringLiteral("E");
    p.PosicoesInicioEstab = 1;
    p.PosicoesInicioPeso = 3;
    p.TamanhoString = 7;
    p.UtilizaEstabilizacaoBalanca = 1;
  }
  return p;
}

QByteArray PerfilBalanca::quadro(const QString& modelo, double peso, bool estavel) {
  const QString m = modelo.toUpper();
  // For example, TOLEDO with 1.5 kg, stable, gives STX "0E 001500" ETX.
  if (m == u"TOLEDO") return kSTX + QByteArray("0") + (estavel ? 'E' : 'O') + ' ' + gramas(peso, 6, '0') + kETX;
  if (m == u"DIGITRON") return kSTX + QByteArray(1, estavel ? 'S' : 'M') + gramas(peso, 6, '0') + '\r';
  if (m == u"LIDER") {
    // The C locale always writes a point, which is then made a comma: 12.5 becomes "12,500",
    // padded to "  12,500".
    const QByteArray kg = QLocale::c().toString(peso, 'f', 3).replace(u'.', u',').toLatin1();
    return kSTX + QByteArray(1, estavel ? 'E' : 'I') + ' ' + kg.rightJustified(8, ' ', true) + kETX;
  }
  // With blank fill, -0.3 kg becomes "-   300": the sign, then 300 justified to six characters.
  return kSTX + QByteArray(1, estavel ? 'E' : 'O') + ' ' + gramas(peso, 7, ' ') + " kg\r\n";
}
