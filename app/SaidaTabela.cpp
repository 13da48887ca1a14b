/*
 * Lays out a query result as an aligned text table. linha turns each row into strings and holds
 * them, widening each column, until kAmostra rows are held. imprimirAmostra then writes the
 * header, the dashes and the held rows. Later rows are printed at once with the widths fixed.
 * terminar prints a sample that never filled and appends the row count.
 */
#include "SaidaTabela.h"

#include "DataDeDias.h"
#include "db/Formato.h"

namespace {

QString textoDoValor(const QVariant& v, db::Tipo tipo) {
  if (!v.isValid() || v.isNull()) return {};
  // A date stored as a number becomes session text; NULL becomes an empty cell.
  if (tipo == db::Tipo::Data && v.typeId() != QMetaType::QString) return QString::fromLatin1(DataDeDias(v.toDouble()).sessao());
  if (v.typeId() == QMetaType::QByteArray) return QStringLiteral("<blob %1 bytes>").arg(v.toByteArray().size());
  if (v.typeId() == QMetaType::Double) return db::formato::numero(v.toDouble());
  return v.toString();
}

QString semBrancosAoFim(QString s) {
  while (s.endsWith(u' ')) s.chop(1);
  return s;
}

}  // namespace

void SaidaTabela::comecar(const QVector<db::Coluna>& colunas) {
  colunas_ = colunas;
  // Widths start at the names' lengths, so no column is narrower than its header.
  for (const db::Coluna& c : colunas) larguras_.append(c.nome.size());
}

void SaidaTabela::linha(const QVariant* valores) {
  ++linhas_;
  QStringList textos;
  for (qsizetype k = 0; k < colunas_.size(); ++k) textos << textoDoValor(valores[k], colunas_[k].tipo);
  if (amostraImpressa_) {
    imprimir(textos);
    despejarSeCheio();
    return;
  }
  for (qsizetype k = 0; k < textos.size(); ++k) larguras_[k] = std::max(larguras_[k], textos[k].size());
  amostra_.append(textos);
  if (amostra_.size() >= kAmostra) imprimirAmostra();
}

void SaidaTabela::terminar() {
  if (!amostraImpressa_) imprimirAmostra();
  buffer_ += QStringLiteral("(%1 %2)\n").arg(linhas_).arg(linhas_ == 1 ? u"linha" : u"linhas").toUtf8();
  despejar();
}

void SaidaTabela::imprimirAmostra() {
  QStringList cabecalho, traco;
  for (qsizetype k = 0; k < colunas_.size(); ++k) {
    cabecalho << colunas_[k].nome.leftJustified(larguras_[k]);
    traco << QString(larguras_[k], u'-');
  }
  buffer_ += (semBrancosAoFim(cabecalho.join(QStringLiteral("  "))) + u'\n' + traco.join(QStringLiteral("  ")) + u'\n').toUtf8();
  for (const QStringList& t : std::as_const(amostra_)) imprimir(t);
  amostra_.clear();
  amostraImpressa_ = true;
  despejar();
}

void SaidaTabela::imprimir(const QStringList& textos) {
  QStringList l;
  for (qsizetype k = 0; k < colunas_.size(); ++k) {
    // Number columns align right. A text longer than its width is not cut, so it shifts only the
    // rest of its own line.
    l << (colunas_[k].tipo == db::Tipo::Numero ? textos[k].rightJustified(larguras_[k]) : textos[k].leftJustified(larguras_[k]));
  }
  buffer_ += (semBrancosAoFim(l.join(QStringLiteral("  "))) + u'\n').toUtf8();
}
