/*
 * Sends finished labels and reads the station's label file, turning printer failures into the
 * station's own messages. enviar picks the path by sender. Template labels go job by job through
 * EnviarTextoImpressora. Station labels resolve the port once and hand each job's bytes to
 * EnvioImpressora, rethrowing any ErroImpressora with the text mensagemEstacao gives for its
 * stage. Every rethrow keeps the original technical cause (motivo). lerArquivoImpressora only
 * reads and decodes, and sends nothing.
 */
#include "EnvioEtiqueta.h"

#include "EnvioImpressora.h"
#include "ErroImpressora.h"
#include "PaginaAnsi.h"
#include "SpoolerCups.h"

#include <QFile>

namespace {

const QString kFimLinha = QStringLiteral("\r\n");

QString semConexao(const QString& porta) {
  return QStringLiteral("Problemas ao abrir conexão com a porta ") + porta + QStringLiteral(" da impressora !");
}

}  // namespace

QString EnvioEtiqueta::mensagemEstacao(const ErroImpressora& e) {
  switch (e.etapa()) {
    case ErroImpressora::Etapa::Preparar: return semConexao(e.porta());
    case ErroImpressora::Etapa::Abrir:
      return QStringLiteral("Problemas ao abrir a porta ") + e.porta() + QStringLiteral(" da impressora !");
    case ErroImpressora::Etapa::Escrever: return QStringLiteral("Problemas ao enviar dados para a impressora !");
    case ErroImpressora::Etapa::Fechar: return QStringLiteral("Problemas ao fechar a conexão com a impressora !");
  }
  // Reached only when etapa holds a value outside the four listed stages, which then reads as a
  // failed connection.
  return semConexao(e.porta());
}

void EnvioEtiqueta::enviar(const Etiqueta& etiqueta) {
  if (etiqueta.remetente == Etiqueta::Remetente::Modelo) {
    for (const QString& trabalho : etiqueta.trabalhos) EnviarTextoImpressora(trabalho, etiqueta.porta);
    return;
  }
  // Resolved once, before the loop, so every job of the label goes to the same port.
  const PortaImpressora porta = PortaImpressora::resolver(etiqueta.porta, false);
  for (qsizetype k = 0; k < etiqueta.trabalhos.size(); ++k) {
    try {
      EnvioImpressora::enviar(porta, etiqueta.bytes(k), etiqueta.trabalhos[k]);
    } catch (const ErroImpressora& e) {
      // The message is built from a fresh error holding only the stage and the label's own port
      // string, so the text names the port as the label holds it. A failure in one job stops the
      // jobs after it.
      throw ErroImpressora(e.etapa(), etiqueta.porta, mensagemEstacao(ErroImpressora(e.etapa(), etiqueta.porta, {})), e.motivo());
    }
  }
}

void EnvioEtiqueta::EnviarTextoImpressora(const QString& texto, const QString& porta) {
  if (texto.trimmed().isEmpty()) return;
  try {
    // Matched after trimming and upper-casing, so " generic " also goes to the spooler, and
    // without the CR LF the other ports get.
    if (porta.trimmed().toUpper() == u"GENERIC") {
      EnviarImpressoraGenerica(QStringLiteral("Generic"), texto);
      return;
    }
    const QString comFim = texto + kFimLinha;
    EnvioImpressora::enviar(PortaImpressora::resolver(porta, false), comFim.toUtf8(), comFim);
  } catch (const ErroImpressora& e) {
    // Every stage gives the same connection message here, unlike the per-stage wording of enviar.
    throw ErroImpressora(e.etapa(), porta, semConexao(porta), e.motivo());
  }
}

void EnvioEtiqueta::EnviarImpressoraGenerica(const QString& parteNome, const QString& texto) {
  // The raw spool's failures were silent on the workstations; here they are told like
  // any other port's.
  SpoolerCups::imprimirBruto(SpoolerCups::filaContendo(parteNome), texto.toUtf8(), QString::fromLatin1(EnvioImpressora::kTituloTrabalho));
}

std::optional<QString> EnvioEtiqueta::lerArquivoImpressora(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.exists()) return std::nullopt;
  const QString nome = QStringLiteral("\"") + arquivo + QStringLiteral("\"!");
  if (!f.open(QIODevice::ReadOnly)) {
    throw ErroImpressora(ErroImpressora::Etapa::Abrir, {}, QStringLiteral("Problemas ao acessar o arquivo de impressão ") + nome,
                         f.errorString());
  }
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) {
    throw ErroImpressora(ErroImpressora::Etapa::Escrever, {}, QStringLiteral("Problemas ao ler o arquivo de impressão ") + nome,
                         f.errorString());
  }
  QString texto = ansi::decodificar(bytes);
  // Removing every CR and LF joins the lines with no separator: "AB\r\nCD\n" becomes "ABCD",
  // returned as "ABCD\r\n".
  texto.remove(u'\r').remove(u'\n');
  // A file holding only line ends counts as no label, the same as a missing file.
  if (texto.isEmpty()) return std::nullopt;
  return texto + kFimLinha;
}
