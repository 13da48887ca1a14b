/*
 * Prints the hook-rack label from the production parameters' rack layout. The company's rack
 * layout must be set and active. For each of the layout's file rows, LayoutCampos generates the
 * lines with the rack id bound. The lines are written to the label file and, when the station has
 * a queue, that file is sent to the printer port. Configuration gaps end the call with a warning
 * and false. A formatting failure deletes the file, reports the error, calls balancaDesligada and
 * throws Abort.
 */
#include "EtiquetaGancheira.h"

#include "Abort.h"
#include "ArquivoEtiqueta.h"
#include "FilaEtiquetas.h"
#include "LayoutCampos.h"
#include "Operador.h"
#include "db/Query.h"
#include "db/Sentencas.h"

namespace {

// The integer is passed as the message's size, and the detailed layout is switched on for every
// warning.
void mensagem(const QString& texto, int tamanho) {
  Operador::Mensagem m{texto, Operador::Tipo::Aviso, tamanho};
  m.layoutDetalhado = true;
  Operador::atual().mensagemEstacao(m);
}

// Runs one named statement with a single parameter and returns the requested column of its first
// row, or a null QVariant when it returns no rows.
QVariant valor(const QString& arquivo, const QString& nome, const QString& parametro, const QVariant& chave, const QString& coluna) {
  db::Query q(QStringLiteral("Data_Base"));
  q.setSql(db::linhasSentenca(arquivo, nome));
  q.paramByName(parametro).setValue(chave);
  q.open();
  return q.isEmpty() ? QVariant() : q.fieldByName(coluna).value();
}

}  // namespace

bool EtiquetaGancheira::imprimeEtiquetaGancheira(double idGancheira) {
  const QVariant layout = valor(QStringLiteral("EtiquetaCaixa"), QStringLiteral("LayoutGancheira"), QStringLiteral("CODIGO_EMPRESA"),
                                c_.empresa, QStringLiteral("LAYOUT_GANCHEIRA"));
  if (layout.isNull()) {
    mensagem(QStringLiteral("É necessário configurar o Layout de Etiqueta da Gancheira no Cadastro de Parâmetros de Produção!!!"), 12);
    return false;
  }
  const qint64 id = layout.toLongLong();
  // A missing LayoutAtivo row gives a null value whose toInt is 0, so it is treated as inactive.
  if (valor(QStringLiteral("EtiquetaCaixa"), QStringLiteral("LayoutAtivo"), QStringLiteral("ID_LAYOUT_EXP"), id, QStringLiteral("ATIVO"))
          .toInt() != 1) {
    mensagem(QStringLiteral("O Layout (") + QString::number(id) +
                 QStringLiteral(") parametrizado nos Parãmetros de Produção, encontrasse \"Inativo\", alterar o Layout no cadastro de "
                                "Parâmetros de Produção!"),
             20);
    return false;
  }
  db::Query arquivos(QStringLiteral("Data_Base"));
  arquivos.setSql(db::linhasSentenca(QStringLiteral("LayoutEtiqueta"), QStringLiteral("Q_Arquivos")));
  arquivos.paramByName(QStringLiteral("ID_LAYOUT")).setAsInteger(id);
  arquivos.open();
  for (arquivos.first(); !arquivos.eof(); arquivos.next()) {
    const QString descricao = arquivos.fieldByName(QStringLiteral("DESCRICAO")).asString();
    // The factory code is checked inside the loop, so a layout with no file rows returns true
    // without needing one.
    if (c_.codigoFabrica.trimmed().isEmpty()) {
      mensagem(QStringLiteral("\r\nÉ necessário parametrizar o Código de Fábrica no Cadastro de Linha de Produção (Linha: ") +
                   c_.linhaDescricao + QStringLiteral(")! "),
               20);
      return false;
    }
    const QString sql = valor(QStringLiteral("LayoutEtiqueta"), QStringLiteral("SqlLayout"), QStringLiteral("ID_LAYOUT_EXP"), id,
                              QStringLiteral("SQL"))
                            .toString();
    int linhasDados = 0;
    QStringList linhas;
    try {
      // The select always ends over the layout's query: a rack layout needs a field.
      linhas = LayoutCampos(id).gerar(sql, {{QStringLiteral("ID_GANCHEIRA"), idGancheira}}, std::nullopt, {}, &linhasDados);
    } catch (const std::exception&) {
      ArquivoEtiqueta::apagar();
      Operador::Mensagem m{QStringLiteral("Erro ao formatar campo do arquivo! Verifique Lay-Out de Exportação : ") + descricao +
                               QStringLiteral("'!'"),
                           Operador::Tipo::Erro};
      Operador::atual().informar(m);
      c_.balancaDesligada();
      throw Abort();
    }
    ArquivoEtiqueta::gravar(linhas);
    // A select with no data rows leaves no file behind and sends nothing for that file row.
    if (linhasDados == 0) {
      ArquivoEtiqueta::apagar();
      continue;
    }
    // Without a queue, the written file stays on disk and is not sent.
    if (c_.fila) c_.fila->enviarArquivoImpressora(ArquivoEtiqueta::caminho(), c_.porta, QStringLiteral("gancheira"), id);
  }
  return true;
}
