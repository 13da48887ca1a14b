/*
 * Takes the last complete LIDER frame from the received text and reads its weight in kilograms
 * with the decimal comma. Unstable frames and frames below the product's limit clear the stored
 * readings or turn off the lamp. A stable weight is offered when two consecutive stored readings
 * are equal and positive and the scale is armed (Nova_Pesagem).
 */
#include "PesagemLider.h"

#include "NumeroRegional.h"
#include "base/Texto.h"

QString PesagemLider::RetornaValor(const QString& cIni, const QString& cFim, QString s) {
  QString quadro;
  if (cIni.isEmpty() || cFim.isEmpty()) return quadro;
  for (;;) {
    // With start "S" and end "F", "xFSaFSbF" drops "xF", takes "SaF", then "SbF", and returns
    // "SbF".
    const qsizetype i = s.indexOf(cIni);
    const qsizetype f = s.indexOf(cFim);
    if (i >= 0 && f >= 0 && f >= i) {
      quadro = s.mid(i, f - i + 1);
      s.remove(0, f + 1);
    } else if (i >= 0 && f >= 0) {
      s.remove(0, f + 1);  // an end before the start closes nothing: drop it and go on
    } else {
      return quadro;
    }
  }
}

void PesagemLider::tratar(const QString& trecho) {
  if (!e_.pesagemAtiva) return;
  if (!ctx_.produtoCarregado) return semProduto();
  // A zero start or end character gives an empty delimiter, and RetornaValor then returns nothing,
  // so the read is ignored.
  const QString ini = p_.CaracterInicio ? QString(QChar(p_.CaracterInicio)) : QString();
  const QString fim = p_.CaracterFim ? QString(QChar(p_.CaracterFim)) : QString();
  const QString quadro = RetornaValor(ini, fim, trecho);
  if (quadro.isEmpty()) return;
  const auto numero = lerNumeroRegional(copiar(quadro, p_.PosicoesInicioPeso, p_.TamanhoString));
  if (!numero) return;
  const double peso = *numero;
  const QString formato = QStringLiteral("#000.000");
  mostrar(peso, peso - e_.valorTara, formato);
  e_.botaoUltimaEtiquetaHabilitado = (peso == 0);
  // Arming is checked on every frame, stable or not.
  rearmarAbaixoDoLimite(peso);
  const bool marcado = marcadoEm(quadro, p_.PosicoesInicioEstab, p_.CaracterEstab);
  if (!marcado) {
    e_.apagarLampada();
    registrarLeitura(quadro, peso, false);
    return;
  }
  if (ctx_.limitePeso > peso) {
    e_.contadorLider = 0;
    e_.reiniciarLeituras();
    e_.apagarLampada();
    registrarLeitura(quadro, peso, false);
    return;
  }
  guardarLeitura(e_.contadorLider, peso, 2);
  // Two stable readings must match exactly; a zero weight never counts as stable.
  const bool estavel = e_.nPeso1 > 0 && e_.nPeso1 == e_.nPeso2;
  registrarLeitura(quadro, peso, estavel);
  if (e_.Nova_Pesagem && estavel) {
    // Offers the stored reading, with the tare subtracted, rather than the frame just read.
    oferecer(e_.nPeso2, e_.nPeso2 - e_.valorTara);
  } else {
    e_.apagarLampada();
  }
}
