#pragma once

#include <QObject>
#include <QSoundEffect>
#include <memory>

// One of the station's sounds (an accepted read, a completed order). Plays its file when
// the file exists and the machine has an audio output; otherwise asks for the desktop's
// default beep through bipe(), which a window connects and a headless station ignores.
// Never fails: a station without speakers works as one with them.
class SomEstacao : public QObject {
  Q_OBJECT

 public:
  explicit SomEstacao(const QString& arquivo = {}, QObject* parent = nullptr);

  void setArquivo(const QString& arquivo) { arquivo_ = arquivo; }
  const QString& arquivo() const { return arquivo_; }
  // Enables the player when its file exists and there is somewhere to play it.
  void abrir();
  bool habilitado() const { return player_ != nullptr; }
  void tocar();

  // Where the station's sounds are looked for: the settings folder.
  static QString arquivoOK();      // an accepted read
  static QString arquivoPedido();  // a completed order
  static QString arquivoErro();    // the message window's alarm

 Q_SIGNALS:
  void bipe();

 private:
  QString arquivo_;
  std::unique_ptr<QSoundEffect> player_;
};
