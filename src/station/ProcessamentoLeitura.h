#pragma once

#include "InterpretacaoCodigo.h"
#include "Leitura.h"

#include <QObject>
#include <functional>
#include <memory>

class RotinaEtiqueta;
class SessaoEstacao;

// One read, from the text that arrived to its outcome. The text is logged when the plant
// wants it, the order is asked whether it takes reads, the code is cut by the plant's
// layouts and passes the entry checks in their order, and the read goes to the routine
// of its kind: pallet, hook rack, carcass quarter, or the label routine of a box. A
// refusal is shown to the operator and ends the read with nothing written. Reads never
// nest: a code that arrives while one runs (during a message, say) is dropped.
class ProcessamentoLeitura : public QObject {
  Q_OBJECT

 public:
  // A check over the read: nothing when it passes, the refusal otherwise.
  using Verificacao = std::function<std::optional<Recusa>(Leitura&)>;
  struct Checagem {
    QString nome;
    Verificacao verificar;
  };
  // The routine a read of one kind goes to once it passed the entry checks.
  using Rotina = std::function<void(Leitura&)>;
  enum class Rotinas { Caixa, Pallet, Gancheira, Quarteio };

  explicit ProcessamentoLeitura(SessaoEstacao& sessao);
  ~ProcessamentoLeitura() override;

  Leitura processar(const QString& texto, Leitura::Origem origem);
  bool emLeitura() const { return emLeitura_; }

  // The entry checks, in the order the station applies them; the checks of later
  // capabilities take their places in this list.
  QList<Checagem>& checagensEntrada() { return entrada_; }
  Rotina& rotina(Rotinas r) { return rotinas_[static_cast<int>(r)]; }

  InterpretacaoCodigo& interpretacao() { return interpretacao_; }
  RotinaEtiqueta& rotinaEtiqueta() { return *rotinaEtiqueta_; }

  // The reaction to a refusal: the message, the scale switch, the read's end.
  void recusar(Leitura& l, const Recusa& r);
  // Ends a read: whether its box was written. Outside group reads (which end their own
  // transaction) an open transaction is committed when it was and undone when not.
  void finalizaLeitura(bool gravou);

 Q_SIGNALS:
  // A read ended; the window empties its code and carcass fields.
  void leituraConcluida(const Leitura& leitura);
  // With the scale file, a refusal marked for it turns the file switch off.
  void desligarBalancaArquivo();

 private:
  void registrarLog(const Leitura& l);
  std::optional<Recusa> pedidoAceitaLeituras(Leitura& l);
  void despachar(Leitura& l);
  static void pendente(Leitura& l, const QString& oQue) { l.pendencia = oQue; }

  SessaoEstacao& sessao_;
  InterpretacaoCodigo interpretacao_;
  std::unique_ptr<RotinaEtiqueta> rotinaEtiqueta_;
  QList<Checagem> entrada_;
  Rotina rotinas_[4];
  bool emLeitura_ = false;
};
