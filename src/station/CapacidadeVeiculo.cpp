/*
 * Checks one read against the truck's capacity. The manifest's weighing must exist and the vehicle
 * must have a positive tare. The load already carried plus this read is then compared with the
 * capacity raised by the tolerance percentage. Above that, and without an existing release, the
 * operator must answer 3 and a supervisor must release the load. The read is then marked so that
 * it is not checked twice.
 */
#include "CapacidadeVeiculo.h"

#include "Leitura.h"
#include "LiberacaoCarga.h"
#include "PerguntaEstacao.h"
#include "PessoasEstacao.h"
#include "Recusa.h"
#include "SessaoEstacao.h"
#include "base/Abort.h"

CapacidadeVeiculo::CapacidadeVeiculo(SessaoEstacao& sessao) : s_(sessao) {}

void CapacidadeVeiculo::verificar(Leitura& l) {
  if (!s_.contexto().utilizaValidacaoCapacidadeCarga || l.cargaVerificada) return;
  const double peso = l.campos.peso;
  LiberacaoCarga carga(s_.contexto().romaneio);
  if (!carga.possuiPesagemCadastrada()) {
    throw Recusada(Recusa(QStringLiteral("ATENÇÃO! Pesagem Balanção não foi informado no Romaneio !\rPor favor verifique."), 28).detalhada().balanca());
  }
  const std::optional<LiberacaoCarga::DadosVeiculo> veiculo = carga.dadosVeiculo();
  if (!veiculo || veiculo->tara <= 0) {
    throw Recusada(Recusa(QStringLiteral("ATENÇÃO! A Tara do Veículo está com valor igual a Zero!\rPor favor verifique."), 28).detalhada().balanca());
  }
  const double tolerancia = s_.configuracao().venda("PERCENTUAL_TOLERANCIA_CARGA");
  // For example, a capacity of 10000 with a tolerance of 5 allows 10500.
  const double permitido = veiculo->capacidade + veiculo->capacidade * tolerancia / 100;
  if (veiculo->carregado + peso > permitido && !carga.possuiLiberacaoCargaMaxima()) {
    // Any answer other than 3 ends the read.
    if (perguntaEstacao(Operador::Pergunta::CargaMaxima, {0, 3}) != 3) throw Abort();
    if (!carga.liberacaoCargaMaxima(s_.pessoas().liberacaoCarga())) throw Abort();
  }
  l.cargaVerificada = true;
}
