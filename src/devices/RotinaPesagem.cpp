/*
 * Helpers shared by the weighing routines, all working on the EstadoPesagem they share with the
 * station. Readings are recorded and kept in up to three slots, and three equal positive readings
 * count as stable. A stable weight above the minimum net weight is offered: the lamp lights and,
 * with automatic weighing, a flag is set that confirmacaoPedida() hands to the owner once.
 * Nova_Pesagem gates the offer: oferecer clears it under automatic weighing, and the re-arm
 * helpers set it again. Frame helpers cut the frame between delimiters and read the weight after a
 * marker.
 */
#include "RotinaPesagem.h"

#include "NumeroRegional.h"
#include "db/Formato.h"

#include <cmath>

void RotinaPesagem::mostrar(double bruto, double liquido, const QString& formato) {
  e_.pesoBrutoExibido = db::formato::numero(bruto, formato);
  e_.pesoLiquidoExibido = db::formato::numero(liquido, formato);
}

void RotinaPesagem::oferecer(double bruto, double liquido) {
  e_.peso_bruto_estabilizado = bruto;
  e_.peso_liquido_estabilizado = liquido;
  e_.lampadaConfirmacao = true;
  e_.botaoConfirmarHabilitado = true;
  if (ctx_.pesaAutomatico) {
    // Disarmed before the confirmation, so the box cannot be confirmed twice while it
    // stays on the scale.
    e_.Nova_Pesagem = false;
    confirmar_ = true;
  }
}

void RotinaPesagem::rearmarAbaixoDoLimite(double peso) {
  // Only a weight strictly below the limit re-arms; a weight equal to the limit leaves the routine
  // disarmed.
  if (ctx_.limitePeso > peso) e_.Nova_Pesagem = true;
}

void RotinaPesagem::registrarLeitura(const QString& quadro, double peso, bool estavel) {
  e_.ultimoQuadro = quadro;
  e_.ultimoPeso = peso;
  e_.ultimoEstavel = estavel;
  e_.leituraNova = true;
}

void RotinaPesagem::guardarLeitura(int& contador, double peso, int slots) {
  // contador runs from 1 to slots. Reaching slots resets it to 0, so the next reading goes to
  // nPeso1 again. With slots 3 and contador 2, this call sets nPeso3 and the counter goes back to
  // 0.
  ++contador;
  if (contador == 1) e_.nPeso1 = peso;
  if (contador == 2) e_.nPeso2 = peso;
  if (contador == 3) e_.nPeso3 = peso;
  if (contador >= slots) contador = 0;
}

bool RotinaPesagem::tresIguais() const {
  // A zero first slot never counts, so three cleared slots are not taken as three equal readings.
  // The comparison is exact, so 12.340 and 12.3400001 differ.
  return e_.nPeso1 > 0 && e_.nPeso1 == e_.nPeso2 && e_.nPeso2 == e_.nPeso3;
}

void RotinaPesagem::rearmarEReiniciar(int& contador) {
  e_.Nova_Pesagem = true;
  contador = 0;
  e_.reiniciarLeituras();
}

void RotinaPesagem::guardarEOferecerTresIguais(const QString& quadro, double peso, double liquido, int& contador) {
  // The last-label button is enabled only while the scale reads exactly zero.
  e_.botaoUltimaEtiquetaHabilitado = (peso == 0);
  // A zero or negative reading leaves the slots and the counter untouched.
  if (peso > 0) guardarLeitura(contador, peso);
  const bool estavel = tresIguais();
  registrarLeitura(quadro, peso, estavel);
  if (e_.Nova_Pesagem && liquido > kLiquidoMinimo && estavel) {
    // The net weight is the slot weight minus the tare; the liquido argument only decides whether
    // to offer. For example, 12.5 with tare 0.5 offers 12.5 gross and 12.0 net.
    oferecer(e_.nPeso1, e_.nPeso1 - e_.valorTara);
  } else {
    e_.apagarLampada();
  }
}

bool RotinaPesagem::marcadoEm(const QString& quadro, int posicao, const QString& marcador) {
  // Only the marker's first character is compared. For example, quadro "AB+12", posicao 3 and
  // marcador "+" give true, since quadro[2] is '+'.
  return !marcador.isEmpty() && posicao >= 1 && posicao <= quadro.size() && quadro[posicao - 1] == marcador[0];
}

QString RotinaPesagem::quadroEntreDelimitadores(const QString& texto, int pular) const {
  // A zero start or end character disables the cut.
  if (p_.CaracterInicio == 0 || p_.CaracterFim == 0) return {};
  const qsizetype a = texto.indexOf(QChar(p_.CaracterInicio));
  // The end is searched only after the first start.
  const qsizetype b = a < 0 ? -1 : texto.indexOf(QChar(p_.CaracterFim), a + 1);
  // pular counts from the start character itself. With the start at index 2, the end at 9 and
  // pular 1, the result is 6 characters from index 3, which leaves out both delimiters.
  if (a < 0 || b < 0 || b - a - pular <= 0) return {};
  return texto.mid(a + pular, b - a - pular);
}

bool RotinaPesagem::pesoAposMarcador(const QString& quadro, const QString& marcador, QString* campo, double* peso) const {
  if (marcador.isEmpty()) return false;
  // Only the first occurrence of the marker's first character is used.
  const qsizetype k = quadro.indexOf(marcador[0]);
  if (k < 0) return false;
  *campo = quadro.mid(k + 2, 6);
  const auto numero = lerNumeroRegional(*campo);
  if (!numero) return false;
  *peso = *numero / std::pow(10.0, p_.NumeroDecimais);
  return true;
}
