/*
 * Renders ZPL label templates from layout records and sends or queues them. compor loads the
 * layout and picks the template column for the printer resolution. It then checks that every
 * parameter of the data query is in the supplied list, binds each one with its declared type, and
 * fills the template once per result row, refusing any placeholder left unfilled.
 * ImprimirEtiquetaZPL either queues all labels as one template job or sends each label straight to
 * the port, marking layout use once per label. daConsulta turns an already bound query into the
 * parameter list.
 */
#include "EtiquetaZPL.h"

#include "EnvioEtiqueta.h"
#include "ErroEtiqueta.h"
#include "FilaEtiquetas.h"
#include "db/Query.h"
#include "db/Sentencas.h"
#include "host/U_TAVRO.h"

#include <QRegularExpression>

namespace {

const QString kArquivo = QStringLiteral("EtiquetaZPL");

QString numero(qint64 idLayout) { return QString::number(idLayout); }

// The template of the resolution: "1" 203 dpi, "2" 300 dpi, "3" 600 dpi; any other
// resolution has none (and prints nothing).
QString modeloDaResolucao(db::Query& layout, const QString& resolucao, qint64 idLayout) {
  static const QList<QPair<QString, QString>> colunas = {{QStringLiteral("LAYOUT_ETIQUETA"), QStringLiteral("203 dpi")},
                                                         {QStringLiteral("LAYOUT_ETIQUETA_300DPI"), QStringLiteral("300 dpi")},
                                                         {QStringLiteral("LAYOUT_ETIQUETA_600DPI"), QStringLiteral("600 dpi")}};
  // Example: "2" picks index 1, LAYOUT_ETIQUETA_300DPI. "4" or an empty string gives -1 and an
  // empty template, so compor returns no labels after binding.
  const int indice = resolucao == u"1" ? 0 : resolucao == u"2" ? 1 : resolucao == u"3" ? 2 : -1;
  if (indice < 0) return {};
  const QString modelo = layout.fieldByName(colunas[indice].first).asString();
  // A whitespace-only template counts as empty and is refused, with the resolution named in the
  // message.
  if (modelo.trimmed().isEmpty()) {
    throw ErroEtiqueta(QStringLiteral("O campo Código ZPL ") + colunas[indice].second + QStringLiteral(" do Layout Etiqueta (") +
                       numero(idLayout) + QStringLiteral(") está vazio. Por favor verifique."));
  }
  return modelo;
}

QString textoDoValor(const QVariant& v) {
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  // Doubles use up to 15 significant digits with a comma as the decimal mark, so 12.5 shows as
  // 12,5; this text appears only in error messages.
  if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15).replace(u'.', u',');
  return v.toString();
}

void ligar(db::Param& p, const TParametrosEtiqueta& r) {
  // Builds the error without throwing it; each failing branch throws the result.
  const auto falha = [&] {
    return ErroEtiqueta(QStringLiteral("Atenção Problemas no parâmetro ") + p.name() + QStringLiteral(" com valor ") +
                        textoDoValor(r.valor) + QStringLiteral(" e tipo de dados ") + QString::number(static_cast<int>(r.tipoDados)));
  };
  p.setDataType(r.tipoDados);
  // Invalid or null values clear the parameter after its type is set, so it binds as null.
  if (!r.valor.isValid() || r.valor.isNull()) {
    p.clear();
    return;
  }
  bool ok = true;
  switch (r.tipoDados) {
    case db::Tipo::Numero: {
      // Text may use a comma as the decimal mark, so "1,5" becomes 1.5. Text that still fails to
      // convert raises the error.
      const double d = r.valor.typeId() == QMetaType::QString ? QString(r.valor.toString()).replace(u',', u'.').toDouble(&ok)
                                                               : r.valor.toDouble(&ok);
      if (!ok) throw falha();
      p.setAsFloat(d);
      return;
    }
    case db::Tipo::Data:
      if (!r.valor.toDateTime().isValid()) throw falha();
      p.setAsDateTime(r.valor.toDateTime());
      return;
    case db::Tipo::Texto:
      p.setAsString(r.valor.toString());
      return;
    default:
      // Any other type binds the QVariant unchanged.
      p.setValue(r.valor);
      return;
  }
}

// A placeholder nobody filled would print as text on meat; it stops the label instead.
void verificarPreenchido(const QString& etiqueta, qint64 idLayout) {
  // Matches <<NAME>> or <<UNICODE NAME>> in any case, with spaces allowed inside the brackets;
  // only the first leftover is reported.
  static const QRegularExpression resto(QStringLiteral("<<\\s*(UNICODE\\s+)?[A-Za-z_][A-Za-z0-9_$#]*\\s*>>"),
                                        QRegularExpression::CaseInsensitiveOption);
  const auto m = resto.match(etiqueta);
  if (m.hasMatch()) {
    throw ErroEtiqueta(QStringLiteral("O campo ") + m.captured(0) + QStringLiteral(" do Layout Etiqueta (") + numero(idLayout) +
                       QStringLiteral(") não foi preenchido: a consulta do layout não tem essa coluna. Por favor verifique."));
  }
}

}  // namespace

const TParametrosEtiqueta* TParametrosEtiquetaList::GetParam(const QString& ParamName) const {
  for (const TParametrosEtiqueta& r : Items) {
    // Names are compared without case, and the first match wins.
    if (r.nome.compare(ParamName, Qt::CaseInsensitive) == 0) return &r;
  }
  return nullptr;
}

QString EtiquetaZPL::resolucaoEstacao() {
  db::Query q(QStringLiteral("Data_Base"));
  q.setSql(db::linhasSentenca(kArquivo, QStringLiteral("ResolucaoImpressora")));
  q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(tavro::EmpresaAtual().toLongLong());
  q.paramByName(QStringLiteral("ESTACAO")).setAsString(tavro::NomeEstacao());
  q.open();
  // A station with no row defaults to "1", the 203 dpi template.
  return q.isEmpty() ? QStringLiteral("1") : q.fieldByName(QStringLiteral("RESOLUCAO_IMPRESSORA_ZEBRA")).asString().trimmed();
}

QString EtiquetaZPL::preencher(const QString& modelo, db::Query& linha) {
  QString texto = modelo;
  for (int k = 0; k < linha.fieldCount(); ++k) {
    const db::Field& f = linha.field(k);
    const QString simples = QStringLiteral("<<") + f.fieldName() + QStringLiteral(">>");
    // The contains test is case-sensitive, so replacement runs only when the placeholder appears
    // with the field name's own case. The replace then also covers other casings. A placeholder
    // found only in another case stays and is caught later by verificarPreenchido.
    if (texto.contains(simples)) texto.replace(simples, f.asString(), Qt::CaseInsensitive);
    const QString unicode = QStringLiteral("<<UNICODE ") + f.fieldName() + QStringLiteral(">>");
    if (texto.contains(unicode)) texto.replace(unicode, tavro::HexParaTexto(f.asString()), Qt::CaseInsensitive);
  }
  return texto;
}

QStringList EtiquetaZPL::compor(const TParametrosEtiquetaList& parametros, const QString& sqlConsulta, const QString& resolucao,
                                qint64 idLayout) {
  // An empty resolution means the station's own resolution.
  const QString r = resolucao.isEmpty() ? resolucaoEstacao() : resolucao;
  db::Query layout(QStringLiteral("Data_Base"));
  layout.setSql(db::linhasSentenca(kArquivo, QStringLiteral("LayoutZPL")));
  layout.paramByName(QStringLiteral("ID_LAYOUT_EXP")).setAsInteger(idLayout);
  layout.open();
  if (layout.isEmpty()) {
    throw ErroEtiqueta(QStringLiteral("Layout Etiqueta (") + numero(idLayout) + QStringLiteral(") não localizado. Por favor verifique."));
  }
  const QString sqlLayout = layout.fieldByName(QStringLiteral("SQL")).asString();
  if (sqlLayout.trimmed().isEmpty()) {
    throw ErroEtiqueta(QStringLiteral("O campo Comando SQL do Layout Etiqueta (") + numero(idLayout) +
                       QStringLiteral(") está vazio. Por favor verifique."));
  }
  const QString modelo = modeloDaResolucao(layout, r, idLayout);
  db::Query dados(QStringLiteral("Data_Base"));
  // An empty sqlConsulta makes the layout's stored SQL the data query.
  dados.setSql(sqlConsulta.isEmpty() ? sqlLayout : sqlConsulta);
  // Every parameter is checked before any is bound, so an unknown name stops compor with nothing
  // bound.
  for (const db::Param& p : dados.params()) {
    if (!parametros.GetParam(p.name())) {
      throw ErroEtiqueta(QStringLiteral("Parâmetro (") + p.name() + QStringLiteral(") informado no SQL do Layout de Etiqueta (") +
                         numero(idLayout) + QStringLiteral(") não previsto na Rotina de Impressão"));
    }
  }
  // GetParam finds every name here, because the loop above throws for any name it lacks.
  for (db::Param& p : dados.params()) ligar(p, *parametros.GetParam(p.name()));
  // Without a template for the resolution, the query is never opened and no rows are read.
  if (modelo.isEmpty()) return {};
  dados.open();
  QStringList etiquetas;
  for (dados.first(); !dados.eof(); dados.next()) {
    const QString etiqueta = preencher(modelo, dados);
    // Each row's label is checked as soon as it is filled, and one unfilled placeholder stops the
    // whole batch.
    verificarPreenchido(etiqueta, idLayout);
    etiquetas << etiqueta;
  }
  return etiquetas;
}

bool TParametrosEtiquetaList::ImprimirEtiquetaZPL(const QString& porta, const QString& sqlConsulta, const QString& resolucao,
                                                  double idLayout, FilaEtiquetas* fila) const {
  // The layout id arrives as a double and is truncated to an integer.
  const auto id = static_cast<qint64>(idLayout);
  const QStringList etiquetas = EtiquetaZPL::compor(*this, sqlConsulta, resolucao, id);
  if (fila) {
    // The queue receives all labels as one template job, but usage is marked once per label.
    for (qsizetype k = 0; k < etiquetas.size(); ++k) tavro::MarcaUsoLayoutExpedicao(QStringLiteral("Data_Base"), id);
    fila->adicionar(Etiqueta{QStringLiteral("cliente"), id, porta, etiquetas, Etiqueta::Remetente::Modelo});
    return true;
  }
  // Direct sending marks usage right after each label is sent, one at a time.
  for (const QString& etiqueta : etiquetas) {
    EnvioEtiqueta::EnviarTextoImpressora(etiqueta, porta);
    tavro::MarcaUsoLayoutExpedicao(QStringLiteral("Data_Base"), id);
  }
  // Both paths return true, so failures reach the caller only as exceptions.
  return true;
}

TParametrosEtiquetaList TParametrosEtiquetaList::daConsulta(db::Query& consulta) {
  TParametrosEtiquetaList lista;
  // Copies the name, current value and data type of every parameter, whether bound or not.
  for (const db::Param& p : consulta.params()) lista.Add(TParametrosEtiqueta{p.name(), p.value(), p.dataType()});
  return lista;
}

bool ImprimirEtiquetaZPLConsulta(db::Query& consulta, const QString& porta, const QString& sqlConsulta, double idLayout,
                                 FilaEtiquetas* fila) {
  // The empty resolution makes compor use the station's resolution.
  return TParametrosEtiquetaList::daConsulta(consulta).ImprimirEtiquetaZPL(porta, sqlConsulta, QString(), idLayout, fila);
}
