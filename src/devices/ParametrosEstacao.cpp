/*
 * Reads the station's parameters with named statements from the ParametrosEstacao SQL file, run on
 * the Data_Base connection, and keeps the label printer port in PORT.INI.
 * carregarParametrosPeriferico() opens one row and passes it to three fillers in turn: scale,
 * readers and station. The small helpers in the anonymous namespace each convert one column,
 * looked up by name. Every other method runs one statement or touches one INI section and returns,
 * so nothing here keeps state between calls.
 */
#include "ParametrosEstacao.h"

#include "ArquivoIni.h"
#include "PastaConfiguracoes.h"
#include "db/Query.h"
#include "db/Sentencas.h"

namespace {

// The name selects the statement's lines in the shared SQL file, so each name used below must
// exist there.
QStringList sentenca(const char* nome) {
  return db::linhasSentenca(QString::fromLatin1(ParametrosEstacao::kArquivoSql), QString::fromLatin1(nome));
}

// The first character of a text column, or nothing.
QString caractere(db::Field& f) { return f.asString().left(1); }

// These helpers narrow the integer column: curto() keeps only values that fit in 16 bits, and
// inteiro() only values that fit in 32 bits.
int32_t inteiro(db::Query& q, const char* nome) { return static_cast<int32_t>(q.fieldByName(QString::fromLatin1(nome)).asInteger()); }
int16_t curto(db::Query& q, const char* nome) { return static_cast<int16_t>(q.fieldByName(QString::fromLatin1(nome)).asInteger()); }
double real(db::Query& q, const char* nome) { return q.fieldByName(QString::fromLatin1(nome)).asFloat(); }
QString texto(db::Query& q, const char* nome) { return q.fieldByName(QString::fromLatin1(nome)).asString(); }
// A path such as "/dev/ttyUSB0" is kept as stored, while "com3" becomes "COM3".
QString porta(db::Query& q, const char* nome) { return portaComoEscrita(texto(q, nome)); }
// Only exactly 1 counts as true; 0, 2 or -1 all read as false.
bool um(db::Query& q, const char* nome) { return inteiro(q, nome) == 1; }

void preencherBalanca(db::Query& q, TParametrizacaoPeriferico& p) {
  p.ArmazenaBuffer = um(q, "ARMAZENA_BUFFER");
  // The scale model and routine are kept upper-cased, whatever case the table stored them in.
  p.Balanca = texto(q, "BALANCA").toUpper();
  p.TipoRotinaBalanca = texto(q, "ROTINA").toUpper();
  p.PortaComunicacao = porta(q, "PORTA");
  p.TempoEspera = inteiro(q, "SLEEP");
  // Only the first character of the stable and zeroed markers is kept. An empty column leaves an
  // empty string.
  p.CaracterEstab = caractere(q.fieldByName(QStringLiteral("CARACTER_ESTAB")));
  p.CaracterOsc = caractere(q.fieldByName(QStringLiteral("CARACTER_ZERADA")));
  p.MascaraStringPeso = texto(q, "MASCARA_STRING_PESO");
  // A null column leaves the struct default of 1, so stabilization stays on unless the row stores
  // a value, such as 0.
  if (!q.fieldByName(QStringLiteral("UTILIZA_ESTABILIZACAO_BALANCA")).isNull()) {
    p.UtilizaEstabilizacaoBalanca = inteiro(q, "UTILIZA_ESTABILIZACAO_BALANCA");
  }
  if (!q.fieldByName(QStringLiteral("UTILIZA_ESTABILIZACAO_BALANCAO")).isNull()) {
    p.UtilizaEstabilizacaoBalancao = inteiro(q, "UTILIZA_ESTABILIZACAO_BALANCAO");
  }
  p.TamanhoBuffer = inteiro(q, "TAMANHO_BUFFER");
  p.TamanhoString = inteiro(q, "TAMANHO_STRING");
  p.NumeroDecimais = inteiro(q, "NUMERO_DECIMAIS");
  p.CaracterInicio = inteiro(q, "INICIO_STRING");
  p.CaracterFim = inteiro(q, "FIM_STRING");
  p.PosicoesInicioPeso = inteiro(q, "POSICOES_PESO");
  p.PosicoesInicioEstab = inteiro(q, "POSICOES_ESTAB");
  p.QuantidadeVerificacaoPeso = inteiro(q, "QUANTIDADE_VERIFICACAO_PESO");
  p.VariacaoVerificacaoPeso = real(q, "VARIACAO_VERIFICACAO_PESO");
  p.BitsSegundos = inteiro(q, "BITS_SEGUNDOS");
  p.BitsDados = inteiro(q, "BITS_DADOS");
  p.BitsParada = real(q, "BITS_PARADA");
  p.Paridade = paridadeDeTexto(texto(q, "PARIDADE"));
  p.ControleFluxo = controleFluxoDeTexto(texto(q, "CONTROLE_FLUXO"));
  p.IntervaloPeso = inteiro(q, "INTERVALO_PESO");
  p.FormaEnvioPeso = inteiro(q, "FORMA_ENVIO_PESO");
  p.PosicaoInicioIndicadorPesagem = inteiro(q, "POSICAO_INICIO_SEQ_PESAGEM");
  p.TamanhoIndicadorPesagem = inteiro(q, "TAMANHO_SEQ_PESAGEM");
  p.ComandoLeituraPrix = curto(q, "COMANDO_LEITURA_BALANCA");
  p.protocoloBalancaPrix = curto(q, "PROTOCOLO_CAPTURA_PESO");
  p.protocoloCapturaPeso = curto(q, "PROTOCOLO_CAPTURA_PESO");
  p.balancaComunicacao = texto(q, "COMUNICACAO");
  p.balancaIP = texto(q, "IP");
  p.balancaIpPorta = curto(q, "IP_PORTA");
  p.detectar_porta_serial = curto(q, "DETECTAR_PORTA_SERIAL");
  // The ids stay QVariant, so a null id is still distinguishable from 0.
  p.id_parametro_balanca_item = q.fieldByName(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).value();
  p.id_parametro_balanca = q.fieldByName(QStringLiteral("ID_PARAMETRO_BALANCA")).value();
}

void preencherLeitores(db::Query& q, TParametrizacaoPeriferico& p) {
  // All three readers (main, second and pH) come from the same row with their own column names.
  // The second reader's columns are read even when ATIVA_LEITOR_2 is 0.
  p.PortaComunicacaoLeitor = porta(q, "PORTA_LEITOR");
  p.TipoLeitor = texto(q, "TIPO_LEITOR");
  p.StringInicioLeitor = texto(q, "STRING_INICIO_LEITOR");
  p.StringFimLeitor = texto(q, "STRING_FIM_LEITOR");
  p.BitsSegundosLeitor = inteiro(q, "BITS_SEGUNDOS_LEITOR");
  p.BitsDadosLeitor = inteiro(q, "BITS_DADOS_LEITOR");
  p.BitsParadaLeitor = real(q, "BITS_PARADA_LEITOR");
  p.ParidadeLeitor = paridadeDeTexto(texto(q, "PARIDADE_LEITOR"));
  p.ControleFluxoLeitor = controleFluxoDeTexto(texto(q, "CONTROLE_FLUXO_LEITOR"));
  p.EnviarFeedBackLeitorSerial = inteiro(q, "ENVIAR_FEEDBACK_LEITOR_SERIAL");
  p.AtivaLeitor2 = inteiro(q, "ATIVA_LEITOR_2");
  p.PortaComunicacaoLeitor2 = porta(q, "PORTA_LEITOR_2");
  p.TipoLeitor2 = texto(q, "TIPO_LEITOR_2");
  p.StringInicioLeitor2 = texto(q, "STRING_INICIO_LEITOR_2");
  p.StringFimLeitor2 = texto(q, "STRING_FIM_LEITOR_2");
  p.BitsSegundosLeitor2 = inteiro(q, "BITS_SEGUNDOS_LEITOR_2");
  p.BitsDadosLeitor2 = inteiro(q, "BITS_DADOS_LEITOR_2");
  p.BitsParadaLeitor2 = real(q, "BITS_PARADA_LEITOR_2");
  p.ParidadeLeitor2 = paridadeDeTexto(texto(q, "PARIDADE_LEITOR_2"));
  p.ControleFluxoLeitor2 = controleFluxoDeTexto(texto(q, "CONTROLE_FLUXO_LEITOR_2"));
  // This column is spelled ENV_FEEDBACK_LEITOR_SERIAL_2, not with the first reader's ENVIAR_
  // prefix.
  p.EnviarFeedBackLeitorSerial2 = inteiro(q, "ENV_FEEDBACK_LEITOR_SERIAL_2");
  p.PortaComunicacaoLeitorPH = porta(q, "PORTA_LEITOR_PH");
  p.TipoLeitorPH = texto(q, "TIPO_LEITOR_PH");
  p.BitsSegundosLeitorPH = inteiro(q, "BITS_SEGUNDOS_LEITOR_PH");
  p.BitsDadosLeitorPH = inteiro(q, "BITS_DADOS_LEITOR_PH");
  p.BitsParadaLeitorPH = real(q, "BITS_PARADA_LEITOR_PH");
  p.ParidadeLeitorPH = paridadeDeTexto(texto(q, "PARIDADE_LEITOR_PH"));
  p.ControleFluxoLeitorPH = controleFluxoDeTexto(texto(q, "CONTROLE_FLUXO_LEITOR_PH"));
  p.TerminalPossuiLeitorPH = inteiro(q, "UTILIZA_LEITOR_PH");
  p.StringInicioLeitorPH = texto(q, "STRING_INICIO_LEITOR_PH");
  p.StringFimLeitorPH = texto(q, "STRING_FIM_LEITOR_PH");
  p.TamanhoMedicaoPH = inteiro(q, "TAMANHO_MEDICAO_PH");
  p.PosicaoInicioMedicaoPH = inteiro(q, "POSICAO_INICIO_MEDICAO_PH");
  p.NumeroDecimaisMedicaoPH = inteiro(q, "NUMERO_DECIMAIS_MEDICAO_PH");
}

void preencherEstacao(db::Query& q, TParametrizacaoPeriferico& p) {
  // Station-wide settings, including spooling, RFID, classification equipment and printer ports.
  // The two printer ports go through texto() rather than porta(), so they keep the case stored in
  // the table.
  p.UsaSpoolImpressaoEtiqueta = um(q, "USA_SPOOL_IMPRESSAO_ETIQUETA");
  p.TerminalSemPortaSerial = inteiro(q, "TERMINAL_SEM_PORTA_SERIAL");
  p.utilizaRFID = inteiro(q, "UTILIZA_RFID");
  p.EquipClasConfirmacaoAuto = um(q, "EQUIP_CLAS_CONFIRMACAO_AUTO");
  p.EquipClasCarcIniStr = texto(q, "EQUIP_CLAS_CARC_INI_STR");
  p.EquipClasCarcFimStr = texto(q, "EQUIP_CLAS_CARC_FIM_STR");
  p.EquipClasPortaComunicacao = porta(q, "EQUIP_CLAS_PORTA");
  p.EquipClasBitsSegundos = inteiro(q, "EQUIP_CLAS_BITS_SEGUNDOS");
  p.EquipClasBitsDados = inteiro(q, "EQUIP_CLAS_BITS_DADOS");
  p.EquipClasBitsParada = real(q, "EQUIP_CLAS_BITS_PARADA");
  p.EquipClasParidade = paridadeDeTexto(texto(q, "EQUIP_CLAS_PARIDADE"));
  p.EquipClasControleFluxo = controleFluxoDeTexto(texto(q, "EQUIP_CLAS_CONTROLE_FLUXO"));
  p.PosicaoInicialToucinho = curto(q, "EQUIP_CLAS_INICIO_TOUCINHO");
  p.TamanhoToucinho = curto(q, "EQUIP_CLAS_TAMANHO_TOUCINHO");
  p.PosicaoInicialLombo = curto(q, "EQUIP_CLAS_INICIO_LOMBO");
  p.TamanhoLombo = curto(q, "EQUIP_CLAS_TAMANHO_LOMBO");
  p.PosicaoCarneMagra = curto(q, "EQUIP_CLAS_INICIO_PCM");
  p.TamanhoCarneMagra = curto(q, "EQUIP_CLAS_TAMANHO_PCM");
  p.trocarProdBalancaZerada = curto(q, "TROCAR_PROD_BALANCA_ZERADA");
  p.portaImpressora1 = texto(q, "PORTA_IMPRESSORA_1");
  p.portaImpressora2 = texto(q, "PORTA_IMPRESSORA_2");
  p.terminalDIF = curto(q, "TERMINAL_DIF");
}

}  // namespace

TParametrizacaoPeriferico ParametrosEstacao::carregarParametrosPeriferico(qint64 empresa, const QString& estacao,
                                                                         qint64 item) {
  // p starts from the struct defaults, so an empty result returns them unchanged with
  // Parametrizado false.
  TParametrizacaoPeriferico p;
  db::Query q(QStringLiteral("Data_Base"));
  q.setSql(sentenca("ParametrosPeriferico"));
  q.paramByName(QStringLiteral("NOME_ESTACAO")).setAsString(estacao);
  q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa);
  // The item is a parameter of the statement, which chooses the row; this code reads whichever row
  // the query stands on after open().
  q.paramByName(QStringLiteral("ITEM_BALANCA")).setAsInteger(item);
  q.open();
  if (q.isEmpty()) return p;
  // The three fillers write disjoint fields, so their order does not change the result.
  // Parametrizado is set only after all of them have run.
  preencherBalanca(q, p);
  preencherLeitores(q, p);
  preencherEstacao(q, p);
  p.Parametrizado = true;
  return p;
}

// Reads from the caller's open row without moving it. The port, parity and flow texts are stored
// as written, bypassing portaComoEscrita() and the enumeration mappers.
ParametrosLeitor ParametrosEstacao::parametrosLeitor(db::Query& q) {
  ParametrosLeitor l;
  l.tipo_leitor = texto(q, "TIPO_LEITOR");
  l.porta_leitor = texto(q, "PORTA_LEITOR");
  l.bits_segundos_leitor = inteiro(q, "BITS_SEGUNDOS_LEITOR");
  l.bits_dados_leitor = inteiro(q, "BITS_DADOS_LEITOR");
  l.Bits_Parada_leitor = real(q, "BITS_PARADA_LEITOR");
  l.Paridade_leitor = texto(q, "PARIDADE_LEITOR");
  l.Controle_Fluxo_leitor = texto(q, "CONTROLE_FLUXO_LEITOR");
  l.enviar_feedback_leitor_serial = inteiro(q, "ENVIAR_FEEDBACK_LEITOR_SERIAL");
  return l;
}

bool ParametrosEstacao::estacaoParametrizada(qint64 empresa, const QString& estacao) {
  db::Query q(QStringLiteral("Data_Base"));
  q.setSql(sentenca("EstacaoParametrizada"));
  q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa);
  q.paramByName(QStringLiteral("NOME_ESTACAO")).setAsString(estacao);
  q.open();
  // A count above zero means the station has at least one parameter row for this company.
  return inteiro(q, "QUANTIDADE") > 0;
}

QString ParametrosEstacao::portaImpressora(const QString& portaDaEstacao) {
  // A new ArquivoIni is built on each call, so a port stored by gravarPortaImpressora() is the one
  // returned next.
  return ArquivoIni(PastaConfiguracoes::portIni())
      .valor(QString::fromLatin1(kSecaoImpressora), QStringLiteral("PORT"), portaDaEstacao);
}

bool ParametrosEstacao::gravarPortaImpressora(const QString& porta) {
  ArquivoIni ini(PastaConfiguracoes::portIni());
  const QString secao = QString::fromLatin1(kSecaoImpressora);
  // The whole section is read, edited and written back as one list, so its other keys keep their
  // values.
  ArquivoIni::Valores valores = ini.secao(secao);
  bool achou = false;
  for (auto& [chave, valor] : valores) {
    // Keys match without regard to case, and every matching key is set, so a section holding both
    // "Port" and "PORT" ends with the same value in each.
    if (chave.compare(u"PORT", Qt::CaseInsensitive) == 0) {
      valor = porta;
      achou = true;
    }
  }
  // When no key matched, PORT is appended at the end of the section.
  if (!achou) valores.append({QStringLiteral("PORT"), porta});
  return ini.gravarSecao(secao, valores);
}

void ParametrosEstacao::gravarPortaSerialBalanca(const QVariant& idItem, const QString& porta) {
  db::Query q(QStringLiteral("Data_Base"));
  q.setSql(sentenca("GravarPortaSerialBalanca"));
  // The id arrives as a QVariant taken from the scale record; a null id converts to 0 here.
  q.paramByName(QStringLiteral("p_id_parametro_balanca_item")).setAsInteger(idItem.toLongLong());
  q.paramByName(QStringLiteral("p_porta")).setAsString(porta);
  // execSql runs the update without a result set, and nothing reports whether a row changed.
  q.execSql();
}

bool ParametrosEstacao::permiteCodBarManual() {
  db::Query q(QStringLiteral("Data_Base"));
  q.setSql(sentenca("PermiteCodigoManual"));
  q.open();
  // A missing row means no manual codes; otherwise only the value 1 allows them.
  return !q.isEmpty() && inteiro(q, "CODBAR_MANUAL_EXPEDICAO") == 1;
}
