/*
 * Lists the graphics packages, the layouts that use them and the packages' files through named
 * statements of ImpressaoGrf. It also keeps the graphics tool's port in PORT.INI and sends one
 * file at a time. arquivos fills IN-clause key 1 with the chosen package ids before opening
 * Q_GrfItem, so that statement sees them. enviar resolves the port, sends the file's content and
 * sets the file's status and log line. On success it also records the send.
 */
#include "PacotesGrf.h"

#include "EnvioImpressora.h"
#include "ErroImpressora.h"
#include "Operador.h"
#include "SpoolerCups.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Sentencas.h"
#include "devices/ArquivoIni.h"
#include "devices/PastaConfiguracoes.h"
#include "host/U_TAVRO.h"

#include <QFile>
#include <QSet>

namespace {

const QString kArquivo = QStringLiteral("ImpressaoGrf");

// Each call builds a fresh query on Data_Base, owned by the caller's unique_ptr.
std::unique_ptr<db::Query> consulta(const QString& nome) {
  auto q = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
  q->setSql(db::linhasSentenca(kArquivo, nome));
  return q;
}

}  // namespace

QList<PacotesGrf::Pacote> PacotesGrf::pacotes() {
  // The ids the layouts need, so each package's tick below is one set lookup.
  QSet<qint64> dosLayouts;
  auto ligados = consulta(QStringLiteral("PacotesDosLayouts"));
  ligados->open();
  for (ligados->first(); !ligados->eof(); ligados->next()) dosLayouts.insert(ligados->field(0).asInteger());
  QList<Pacote> lista;
  auto q = consulta(QStringLiteral("Q_Pacotes"));
  q->open();
  for (q->first(); !q->eof(); q->next()) {
    const qint64 id = q->fieldByName(QStringLiteral("ID_PACOTE_GRF")).asInteger();
    // A package is ticked exactly when PacotesDosLayouts returned its id.
    lista.append({id, q->fieldByName(QStringLiteral("DESCRICAO")).asString(), dosLayouts.contains(id)});
  }
  return lista;
}

QList<PacotesGrf::Layout> PacotesGrf::layoutsUtilizados() {
  QList<Layout> lista;
  auto q = consulta(QStringLiteral("Q_Layouts"));
  q->open();
  for (q->first(); !q->eof(); q->next()) lista.append({q->field(0).asInteger(), q->field(1).asString()});
  return lista;
}

QList<PacotesGrf::Arquivo> PacotesGrf::arquivos(const QList<qint64>& pacotes) {
  // Key 1 is cleared first, so no package chosen earlier lingers; an empty list leaves it empty.
  tavro::ApagaClausulaIn(1);
  for (const qint64 p : pacotes) tavro::GravaClausulaIn(1, static_cast<int>(p));
  QList<Arquivo> lista;
  auto q = consulta(QStringLiteral("Q_GrfItem"));
  q->open();
  for (q->first(); !q->eof(); q->next()) {
    // Every file starts ticked with an empty status.
    lista.append({q->fieldByName(QStringLiteral("ID_ARQUIVOS_GRF")).asInteger(), q->fieldByName(QStringLiteral("NOME_ARQUIVO")).asString(),
                  q->fieldByName(QStringLiteral("DESCRICAO_PACOTE")).asString(), true, {}});
  }
  return lista;
}

std::optional<QString> PacotesGrf::porta() {
  const ArquivoIni ini(PastaConfiguracoes::portIni());
  // The own section wins; an empty or blank value falls back to the older first-line form.
  const QString daSecao = ini.valor(QString::fromLatin1(kSecao), QStringLiteral("PORTA")).trimmed();
  if (!daSecao.isEmpty()) return daSecao;
  QFile f(ini.caminho());
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QString primeira = QString::fromLatin1(f.readLine());
  // "[PORTA] " is 8 characters, so "[PORTA] LPT2" yields "LPT2"; a blank remainder gives nothing.
  if (!primeira.startsWith(QStringLiteral("[PORTA] "))) return std::nullopt;
  const QString legado = primeira.mid(8).trimmed();
  return legado.isEmpty() ? std::nullopt : std::optional<QString>(legado);
}

bool PacotesGrf::gravarPorta(const QString& porta) {
  // Only the PortaImpressao section's PORTA key is written, so other sections of the file stay.
  return ArquivoIni(PastaConfiguracoes::portIni()).gravarSecao(QString::fromLatin1(kSecao), {{QStringLiteral("PORTA"), porta}});
}

bool PacotesGrf::enviar(Arquivo& arquivo, const QString& porta, QString& linhaLog) {
  // Each failure path sets the log line and the "Falhou" status and returns false through this one
  // lambda.
  const auto falhou = [&](const QString& linha) {
    linhaLog = linha;
    arquivo.status = QStringLiteral("Falhou");
    return false;
  };
  // "GENERIC" is refused in any case and with surrounding blanks, before anything is read from the
  // database.
  if (porta.trimmed().compare(u"GENERIC", Qt::CaseInsensitive) == 0) {
    const QString erro = QStringLiteral("Porta inválida! (") + porta + u')';
    Operador::atual().informar({erro, Operador::Tipo::Erro});
    return falhou(QStringLiteral("FALHA: ") + erro + QStringLiteral(". Arquivo ") + arquivo.nome);
  }
  try {
    auto q = consulta(QStringLiteral("ArquivoGrf"));
    q->paramByName(QStringLiteral("ID_ARQUIVOS_GRF")).setAsInteger(arquivo.id);
    q->open();
    // The first column of the file's row, as UTF-8; no row sends an empty job.
    const QByteArray conteudo = q->isEmpty() ? QByteArray() : q->field(0).asString().toUtf8();
    const QString p = porta.trimmed();
    // TSPRN matches only in that case, PRN in any case; both go raw to the spooler's default
    // queue.
    if (p == u"TSPRN" || p.compare(u"PRN", Qt::CaseInsensitive) == 0) {
      // A graphics file means nothing printed as text: the default queue gets it raw.
      SpoolerCups::imprimirBruto(SpoolerCups::filaPadrao(), conteudo, QString::fromLatin1(EnvioImpressora::kTituloTrabalho));
    } else {
      // GENERIC is not accepted here, so resolver treats any such name as an ordinary one.
      EnvioImpressora::enviar(PortaImpressora::resolver(p, false), conteudo, QString::fromUtf8(conteudo));
    }
  } catch (const ErroImpressora& e) {
    // A failure at the Abrir stage is logged as "Acesso Negado"; other stages carry the printer
    // error's reason.
    if (e.etapa() == ErroImpressora::Etapa::Abrir) return falhou(QStringLiteral("FALHA: Acesso Negado. Arquivo ") + arquivo.nome);
    return falhou(QStringLiteral("FALHA: ") + e.motivo() + QStringLiteral(". Arquivo ") + arquivo.nome);
  } catch (const db::Error& e) {
    return falhou(QStringLiteral("FALHA: ") + e.mensagem() + QStringLiteral(". Arquivo ") + arquivo.nome);
  }
  linhaLog = QStringLiteral("SUCESSO: Arquivo ") + arquivo.nome + QStringLiteral(" OK!");
  // The sent file is unticked, so sending the same list again skips it.
  arquivo.selecionado = false;
  arquivo.status = QStringLiteral("Enviado com sucesso!");
  auto registro = consulta(QStringLiteral("RegistraImpressao"));
  registro->paramByName(QStringLiteral("ID_ARQUIVOS_GRF")).setAsInteger(arquivo.id);
  registro->paramByName(QStringLiteral("DESCRICAO_PACOTE")).setAsString(arquivo.pacote);
  registro->paramByName(QStringLiteral("NOME_ARQUIVO")).setAsString(arquivo.nome);
  registro->paramByName(QStringLiteral("ESTACAO_TRABALHO")).setAsString(tavro::NomeEstacao());
  // The port is recorded as given, untrimmed, together with the station's name.
  registro->paramByName(QStringLiteral("PORTA_IMPRESSAO")).setAsString(porta);
  registro->execSql();
  return true;
}
