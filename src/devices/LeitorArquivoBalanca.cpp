/*
 * Polls the scale file on a timer while switched on and hands its first line to the file weighing
 * routine, which fills the shared weighing state. When the routine asks for confirmation, the
 * reader confirms by itself and starts over.
 */
#include "LeitorArquivoBalanca.h"

#include <QFile>

LeitorArquivoBalanca::LeitorArquivoBalanca(EstadoPesagem& estado, const ContextoPesagem& contexto, QObject* parent)
    : QObject(parent), estado_(estado), contexto_(contexto), rotina_(estado, contexto, parametros_) {
  ComPortEduane.setInterval(kIntervalo);
  connect(&ComPortEduane, &QTimer::timeout, this, &LeitorArquivoBalanca::lerArquivo);
}

// Switching on starts from a clean reading, with slots emptied and the lamp off, and deletes any
// leftover file so an old reading is not taken.
void LeitorArquivoBalanca::ligar() {
  ComPortEduane.start();
  estado_.ligou = 1;
  estado_.gravou = false;
  estado_.reiniciarLeituras();
  estado_.apagarLampada();
  estado_.habilita_botao = 0;
  QFile::remove(arquivo_);
  Q_EMIT estadoAlterado();
}

void LeitorArquivoBalanca::desligar() {
  ComPortEduane.stop();
  Q_EMIT desligado();
}

void LeitorArquivoBalanca::lerArquivo() {
  // While a confirmation is pending nothing is read and the waiting file is not deleted.
  if (!contexto_.possuiLinhaProducao || !informados_ || estado_.botaoConfirmarHabilitado) return;
  QFile f(arquivo_);
  if (!f.exists() || !f.open(QIODevice::ReadOnly)) return;
  QString linha = QString::fromLatin1(f.readLine());
  f.close();
  while (linha.endsWith(u'\n') || linha.endsWith(u'\r')) linha.chop(1);
  rotina_.tratar(linha);
  // Deleted after every reading, good or not: the next reading is a new file.
  QFile::remove(arquivo_);
  if (rotina_.confirmacaoPedida()) confirmarAutomaticamente();
  Q_EMIT estadoAlterado();
}

void LeitorArquivoBalanca::confirmarAutomaticamente() {
  desligar();
  estado_.botaoConfirmarHabilitado = true;
  if (confirmar) estado_.gravou = confirmar();
  desligar();
  ligar();
}
