#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The graphics packages (.GRF files kept in the database) a label printer must hold for
// the layouts to print their logos, the port the graphics tool sends them to, and the
// sending itself with its log.
class PacotesGrf {
 public:
  struct Pacote {
    qint64 id = 0;
    QString descricao;
    bool selecionado = false;
  };
  struct Layout {
    qint64 id = 0;
    QString descricao;
  };
  struct Arquivo {
    qint64 id = 0;
    QString nome;
    QString pacote;  // the package's description
    bool selecionado = true;
    QString status;
  };

  // Every package, those the layouts of key 99 need ticked.
  static QList<Pacote> pacotes();
  static QList<Layout> layoutsUtilizados();
  // Key 1 holds the chosen packages; their files, by package.
  static QList<Arquivo> arquivos(const QList<qint64>& pacotes);

  // The graphics tool's port: a section of its own in the station's PORT.INI, so the
  // serial ports' settings in the same file stay. A file the workstations wrote (its
  // first line "[PORTA] LPT2") is read too. Nothing when no port was chosen.
  static std::optional<QString> porta();
  static bool gravarPorta(const QString& porta);

  // Sends one file whole (UTF-8) to the port; "TSPRN" and "PRN" are the default printer.
  // The result is the log line; a sent file is recorded in the print log and unticked.
  // "GENERIC" is refused with its error box.
  static bool enviar(Arquivo& arquivo, const QString& porta, QString& linhaLog);

  static constexpr const char* kSecao = "PortaImpressao";
};
