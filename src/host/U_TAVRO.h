#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>

#include "forms/RegistroAlterado.h"

// The free routines many windows share: the session's parameters, the server's clock,
// the database user, the current company, the workstation's name, single-value lookups,
// the plant's configuration, sequences, texts, key lists, the external ERP integration,
// the label-read log and the truck-weighing check. Each routine that touches the database
// runs on a temporary query of its own on "Data_Base" and frees it before returning; none
// keeps state between calls.
namespace tavro {

// Resources of the external ERP integration; the name in the database is the member's
// name without its first two letters ("ROMANEIOEXPEDICAO").
enum TRecursoIntegracaoProtheus {
  riGRUPO,
  riFAMILIA,
  riPRODUTO,
  riRECEBIMENTOANIMAIS,
  riACERTOPECUARISTA,
  riABATE,
  riQUARTEIO,
  riDESOSSA,
  riRECLASSIFICACAO,
  riREPROCESSO,
  riINVENTARIO,
  riROMANEIOEXPEDICAO,
  riDEVOLUCAOFISICA,
  riRECEPCAOPRODUTO,
};

// The process written into the label-read log (the member's name is stored).
enum TLogEtiquetaProcesso { EXPEDICAO, RECEPCAO, DEVOLUCAO };

// Session, clock and identity
QString LeParametrosSessao();
QDateTime DataHoraServidor();
QString UsuarioBanco();
QVariant EmpresaAtual();
QString NomeEstacao();

// Lookups and configuration
// `condicao`, when given, is a further condition written by the program (never typed by
// anyone): it goes into the statement as "AND (condicao)".
QVariant BuscaValor(const QString& tabela, const QString& coluna, const QString& colunaChave, const QVariant& chave,
                    const QString& condicao = {});
QVariant LeConfiguracao(const QString& coluna);
qint64 EntidadeAtiva(qint64 idEntidade);
QString NomeEmpresa(qint64 codigo);
QImage LogotipoEmpresa();  // null when there is none or anything fails
qint64 ProximoValorSequencia(const QString& sequencia);

// Texts
QString SubstituiTexto(const QString& texto, const QString& procurado, const QString& substituto);
QString HexParaTexto(const QString& hex);

// Temporary key lists
void ApagaClausulaIn(int chave);
void GravaClausulaIn(int chave, const QVariant& valor);

// Integration hooks, logs and checks
bool IntegracaoProtheusConfigurada();
bool ExecutaRecursoProtheus(TRecursoIntegracaoProtheus recurso, const QString& chave, int operacao,
                            const QString& argumentoExtra = {});
bool RecursoIntegracaoDisponivel(const QString& nomeApi, const QString& nomeRecurso);
void GravaLogLeituraEtiqueta(const QString& chave, const QString& codigoLido, const QString& terminal,
                             TLogEtiquetaProcesso processo);
QString ValidaPesagem(qint64 romaneio, qint64 idPesagem);
void MarcaUsoLayoutExpedicao(const QString& alias, qint64 idLayout);

}  // namespace tavro
