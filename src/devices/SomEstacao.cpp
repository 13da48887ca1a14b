/*
 * Sound with a beep fallback. abrir creates the player only when the file exists and an audio
 * output is present. tocar emits bipe() instead when there is no player or the player reports an
 * error. The sound files are looked up in the settings folder.
 */
#include "SomEstacao.h"

#include "PastaConfiguracoes.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QUrl>

SomEstacao::SomEstacao(const QString& arquivo, QObject* parent) : QObject(parent), arquivo_(arquivo) {}

void SomEstacao::abrir() {
  // The old player is dropped first, so reopening after the file is gone leaves no player behind.
  player_.reset();
  if (arquivo_.isEmpty() || !QFileInfo(arquivo_).isFile()) return;
  // Without an audio output the effect reports no error and plays nothing.
  if (QMediaDevices::audioOutputs().isEmpty()) return;
  player_ = std::make_unique<QSoundEffect>();
  player_->setSource(QUrl::fromLocalFile(arquivo_));
}

void SomEstacao::tocar() {
  if (!player_ || player_->status() == QSoundEffect::Error) {
    Q_EMIT bipe();
    return;
  }
  // Stopping first makes a sound that is still playing start over on each new call.
  player_->stop();
  player_->play();
}

QString SomEstacao::arquivoOK() { return PastaConfiguracoes::arquivo(QStringLiteral("ok.wav")); }

QString SomEstacao::arquivoPedido() { return PastaConfiguracoes::arquivo(QStringLiteral("chimes.wav")); }

QString SomEstacao::arquivoErro() { return PastaConfiguracoes::arquivo(QStringLiteral("Erro.wav")); }
