/*
 * Runs one scanned text through the station. The constructor fills the ordered entry checks and
 * the four kind routines, and processar applies them. processar ignores blank text and any text
 * that arrives while a read runs, suspends the scanner for the read's duration, and logs the text.
 * It then stops at the first check that refuses, and otherwise dispatches by the read's type. The
 * label routine also calls recusar and finalizaLeitura, so a single read's database transaction
 * ends here: committed when a box was written, rolled back when not.
 */
#include "ProcessamentoLeitura.h"

#include "ConferenciaEntrada.h"
#include "DispositivosEstacao.h"
#include "EscolhaItem.h"
#include "RotinaEtiqueta.h"
#include "SessaoEstacao.h"
#include "base/Operador.h"
#include "db/Database.h"
#include "host/U_TAVRO.h"

namespace {

// Leaves the station as it was however the read ends.
class LeituraEmCurso {
 public:
  // Sets the flag before suspending the scanner. The destructor undoes both in reverse order, also
  // when the read throws.
  LeituraEmCurso(bool& emLeitura, DispositivosEstacao& d) : emLeitura_(emLeitura), d_(d) {
    emLeitura_ = true;
    d_.suspenderLeitor();
  }
  ~LeituraEmCurso() {
    d_.retomarLeitor();
    emLeitura_ = false;
  }
  LeituraEmCurso(const LeituraEmCurso&) = delete;
  LeituraEmCurso& operator=(const LeituraEmCurso&) = delete;

 private:
  bool& emLeitura_;
  DispositivosEstacao& d_;
};

}  // namespace

ProcessamentoLeitura::ProcessamentoLeitura(SessaoEstacao& sessao)
    : sessao_(sessao), interpretacao_(tavro::EmpresaAtual()), rotinaEtiqueta_(std::make_unique<RotinaEtiqueta>(sessao, interpretacao_)) {
  // The checks capture e by reference. It lives in rotinaEtiqueta_, which this object owns, so it
  // outlives the list.
  ConferenciaEntrada& e = rotinaEtiqueta_->entrada();
  entrada_ = {
      {QStringLiteral("pedidoAceitaLeituras"), [this](Leitura& l) { return pedidoAceitaLeituras(l); }},
      {QStringLiteral("cortarEntrada"),
       [this](Leitura& l) {
         // Cuts the code by the plant's layouts and stores the result as the station's current bar
         // code. This check never refuses.
         interpretacao_.cortarEntrada(l);
         sessao_.estado().CodBarra = l.CodBarra;
         return std::optional<Recusa>();
       }},
      {QStringLiteral("opcaoPallet"), [&e](Leitura& l) { return e.opcaoPallet(l); }},
      {QStringLiteral("verificaBloqueioProducao"), [&e](Leitura& l) { return e.verificaBloqueioProducao(l); }},
      {QStringLiteral("layout"), [this](Leitura& l) { return interpretacao_.exigirLayout(l); }},
      {QStringLiteral("gancheira"), [&e](Leitura& l) { return e.gancheira(l); }},
      {QStringLiteral("recepcaoComposta"), [&e](Leitura& l) { return e.recepcaoComposta(l); }},
      {QStringLiteral("SetaItemPedido"), [this](Leitura& l) { return rotinaEtiqueta_->escolha().SetaItemPedido(l); }},
  };
  // Kinds without a routine of their own only record in l.pendencia what they wait for. For
  // example, a pallet read ends with pendencia "leitura de pallets".
  const auto aguardando = [](const QString& oQue) { return [oQue](Leitura& l) { pendente(l, oQue); }; };
  rotina(Rotinas::Pallet) = aguardando(QStringLiteral("leitura de pallets"));
  rotina(Rotinas::Gancheira) = aguardando(QStringLiteral("leitura de gancheiras"));
  rotina(Rotinas::Quarteio) = aguardando(QStringLiteral("quarteio na expedição"));
  rotina(Rotinas::Caixa) = [this](Leitura& l) { rotinaEtiqueta_->processaEtiqueta(l); };
}

ProcessamentoLeitura::~ProcessamentoLeitura() = default;

Leitura ProcessamentoLeitura::processar(const QString& texto, Leitura::Origem origem) {
  Leitura l;
  l.bruto = texto;
  l.origem = origem;
  // Blank text and a text that arrives during a read get back the untouched Leitura, with no log,
  // no check and no leituraConcluida.
  if (texto.trimmed().isEmpty() || emLeitura_) return l;
  LeituraEmCurso emCurso(emLeitura_, sessao_.dispositivos());
  registrarLog(l);
  // Checks run in list order, and the first refusal skips the rest. A check takes l by reference,
  // so it may change it for the checks after it.
  for (const Checagem& c : entrada_) {
    if (auto r = c.verificar(l)) {
      recusar(l, *r);
      break;
    }
  }
  // Only a read that was not refused reaches its routine; leituraConcluida fires either way.
  if (l.resultado != Leitura::Resultado::Recusada) despachar(l);
  Q_EMIT leituraConcluida(l);
  return l;
}

// Every non-empty code is logged before anything is done with it, when the plant wants it.
void ProcessamentoLeitura::registrarLog(const Leitura& l) {
  // Logging is on only when the sale setting equals 1. The raw text is logged, before it is cut.
  if (sessao_.configuracao().venda("ATIVA_CONTROLE_LOG_ETIQUETA") != 1) return;
  tavro::GravaLogLeituraEtiqueta(sessao_.numeroPedido(), l.bruto, tavro::NomeEstacao(), tavro::EXPEDICAO);
}

// Outside reversal, only an open order that the consistency check let through takes
// reads, whatever their source.
std::optional<Recusa> ProcessamentoLeitura::pedidoAceitaLeituras(Leitura&) {
  if (sessao_.estado().Estorno) return std::nullopt;
  const QString pedido = sessao_.numeroPedido();
  // The order is checked in this sequence: none selected, blocked, not open. Each refusal uses
  // font size 20, and only the blocked one uses the detailed layout.
  if (pedido.isEmpty()) return Recusa(QStringLiteral("Nenhum pedido selecionado para a leitura !"), 20);
  if (sessao_.pedidoBloqueado()) {
    return Recusa(QStringLiteral("O pedido ") + pedido +
                      QStringLiteral(" não será expedido: a categoria gera as consistências de entrada e o cliente não é "
                                     "empresa cadastrada !"),
                  20)
        .detalhada();
  }
  if (!sessao_.pedidoAberto()) {
    return Recusa(QStringLiteral("O pedido ") + pedido + QStringLiteral(" não está em aberto e não aceita leituras !"), 20);
  }
  return std::nullopt;
}

void ProcessamentoLeitura::despachar(Leitura& l) {
  switch (l.tipo) {
    case Leitura::Tipo::Pallet: rotina(Rotinas::Pallet)(l); break;
    case Leitura::Tipo::Gancheira: rotina(Rotinas::Gancheira)(l); break;
    // A carcass read is interpreted first. It then goes to the quarter routine when the production
    // setting is 1, and otherwise to the box routine.
    case Leitura::Tipo::Carcaca:
      InterpretacaoCodigo::carcaca(l);
      if (sessao_.configuracao().producao("UTILIZA_QUARTEIO_EXPEDICAO") == 1) {
        rotina(Rotinas::Quarteio)(l);
      } else {
        rotina(Rotinas::Caixa)(l);
      }
      break;
    case Leitura::Tipo::Caixa: rotina(Rotinas::Caixa)(l); break;
  }
}

void ProcessamentoLeitura::recusar(Leitura& l, const Recusa& r) {
  l.recusar(r);
  EstadoEstacao& e = sessao_.estado();
  if (r.marcaErro) e.vErro = true;
  if (r.limpaEtiquetaLida) e.etiqueta_lida = false;
  // A refusal without text (a double scan, a refusal already told in a box) shows nothing.
  if (!r.texto.isEmpty()) {
    Operador::Mensagem m{r.texto, Operador::Tipo::Erro, r.tamanhoFonte};
    m.layoutDetalhado = r.layoutDetalhado;
    m.botaoDetalhes = r.botaoDetalhes;
    Operador::atual().mensagemEstacao(m);
  }
  // The switch-off is signalled only when the scale file is active. The read then ends with
  // nothing written, which undoes any open transaction.
  if (r.desligaBalanca && sessao_.contexto().arquivoBalancaAtivo()) Q_EMIT desligarBalancaArquivo();
  finalizaLeitura(false);
}

void ProcessamentoLeitura::finalizaLeitura(bool gravou) {
  EstadoEstacao& e = sessao_.estado();
  e.gravou = gravou;
  // When nothing was written and vExpedidoPesandoCapoteSemEtiqueta is set, quarteioExpedido is
  // cleared.
  if (!gravou && e.vExpedidoPesandoCapoteSemEtiqueta) e.quarteioExpedido = false;
  // A group read leaves the transaction to its own end. Without the Data_Base connection or an
  // open transaction, nothing more is done.
  if (e.leituraEmGrupo()) return;
  db::Database* banco = db::Database::porAlias(QStringLiteral("Data_Base"));
  if (!banco || !banco->inTransaction()) return;
  if (gravou) {
    banco->commit();
  } else {
    banco->rollback();
  }
}
