#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QVariant>
#include <functional>
#include <optional>

// Loading a truck above its capacity: a manifest group (a master manifest and the ones
// that point to it) rides one truck and one weighing; an authorised user may record a
// justified release for that group and weighing, and the logistics people are e-mailed.
// The manifest list's "Liberar Carga" and the loading station's capacity check both use
// this class; people are asked through the functions given (the windows' dialogs, or the
// command line's answers) and through Operador.
class LiberacaoCarga {
  Q_DECLARE_TR_FUNCTIONS(LiberacaoCarga)

 public:
  // The group's truck and load (Q_DadosVeiculo).
  struct DadosVeiculo {
    QVariant idPesagem;  // the master's weighing
    QVariant romaneio;   // the master manifest
    QString placa;
    double tara = 0;
    double capacidade = 0;
    double carregado = 0;
    double restante = 0;
  };

  // The release about to be recorded, as the release dialog shows it.
  struct Justificativa {
    qint64 codigo = 0;
    QString romaneio;  // "number - Data Saída: date"
    QString usuario;
    QDateTime data;
    DadosVeiculo veiculo;
  };

  struct Pessoas {
    // The user who proved who he is (the user check); nothing when he did not.
    std::function<std::optional<QString>()> verificarUsuario;
    // The reason confirmed in the release dialog (one that passes motivoAceito); nothing
    // when the dialog was left.
    std::function<std::optional<QString>(const Justificativa&)> pedirMotivo;
  };

  explicit LiberacaoCarga(qint64 romaneio);

  bool possuiLiberacaoCargaMaxima() const;
  bool possuiPesagemCadastrada() const;
  // Nothing when the weighed plate is no fleet vehicle or the group has no item.
  std::optional<DadosVeiculo> dadosVeiculo() const;

  // True when the group has (or now gets) a release for its weighing.
  bool liberacaoCargaMaxima(const Pessoas& pessoas);
  // Queues the e-mail to logistics; a failure is told and goes no further.
  void notificaLiberacaoCarga(const QString& motivo, const DadosVeiculo& veiculo);

  // A reason must say something: at least 20 characters, else the operator is told.
  static bool motivoAceito(const QString& motivo);

 private:
  struct Grupo {
    qint64 empresa = 0;
    QString dataSaida;
    QVariant mestre;
    QVariant pesagem;
  };
  Grupo grupo() const;
  bool permiteLiberar(const QString& usuario) const;
  void gravar(const Justificativa& j, const QString& motivo) const;

  qint64 romaneio_;
};
