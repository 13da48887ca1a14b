#include "VerboDb.h"

#include "VerboDemo.h"

#include "db/Database.h"
#include "db/Datas.h"
#include "db/Error.h"
#include "db/Formato.h"
#include "db/embutido/ConexaoEmbutida.h"
#include "erp/Esquema.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

const char* const kUso =
    "uso: expedicao db init <arquivo>\n"
    "     expedicao db demo <arquivo> [--caixas N] [--romaneios M] [--seed S] [--etiquetas ARQUIVO] ...\n"
    "     expedicao db sql <arquivo> \"<instrução>\"|- [:nome=valor ...] [--json] [--preparar] [--traducao]\n";

// A value given on the command line: a whole or decimal number, a date "dd/mm/yyyy[ hh:mm:ss]",
// or else a text.
QVariant valorDeTexto(const QString& texto) {
  static const QRegularExpression inteiro(QStringLiteral(R"(^-?\d{1,15}$)"));
  static const QRegularExpression decimal(QStringLiteral(R"(^-?\d+[.,]\d+$)"));
  if (inteiro.match(texto).hasMatch()) return QVariant(texto.toLongLong());
  if (decimal.match(texto).hasMatch()) return QVariant(QString(texto).replace(u',', u'.').toDouble());
  if (auto d = db::datas::deTexto(texto); d && texto.contains(u'/')) return db::datas::deDias(*d);
  return texto;
}

QString textoDoValor(const QVariant& v, db::Tipo tipo) {
  if (!v.isValid() || v.isNull()) return {};
  if (tipo == db::Tipo::Data && v.typeId() != QMetaType::QString) return db::datas::paraTexto(v.toDouble());
  if (v.typeId() == QMetaType::QByteArray) return QStringLiteral("<blob %1 bytes>").arg(v.toByteArray().size());
  if (v.typeId() == QMetaType::Double) return db::formato::numero(v.toDouble());
  return v.toString();
}

QJsonValue jsonDoValor(const QVariant& v, db::Tipo tipo) {
  if (!v.isValid() || v.isNull()) return QJsonValue::Null;
  if (tipo == db::Tipo::Data && v.typeId() != QMetaType::QString) {
    return db::datas::deDias(v.toDouble()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  }
  switch (v.typeId()) {
    case QMetaType::LongLong:
      return v.toLongLong();
    case QMetaType::Double:
      return v.toDouble();
    case QMetaType::QByteArray:
      return QString::fromLatin1(v.toByteArray().toBase64());
    default:
      return v.toString();
  }
}

QString semBrancosAoFim(QString s) {
  while (s.endsWith(u' ')) s.chop(1);
  return s;
}

void imprimirTabela(const QVector<db::Coluna>& colunas, const QVector<QVector<QVariant>>& linhas, QTextStream& saida) {
  QVector<qsizetype> larguras;
  for (const db::Coluna& c : colunas) larguras.append(c.nome.size());
  QVector<QStringList> textos;
  for (const auto& l : linhas) {
    QStringList t;
    for (int k = 0; k < colunas.size(); ++k) {
      t << textoDoValor(l[k], colunas[k].tipo);
      larguras[k] = std::max(larguras[k], t.last().size());
    }
    textos << t;
  }
  QStringList cabecalho, traco;
  for (int k = 0; k < colunas.size(); ++k) {
    cabecalho << colunas[k].nome.leftJustified(larguras[k]);
    traco << QString(larguras[k], u'-');
  }
  saida << semBrancosAoFim(cabecalho.join(QStringLiteral("  "))) << '\n' << traco.join(QStringLiteral("  ")) << '\n';
  for (const QStringList& t : textos) {
    QStringList l;
    for (int k = 0; k < colunas.size(); ++k) {
      l << (colunas[k].tipo == db::Tipo::Numero ? t[k].rightJustified(larguras[k]) : t[k].leftJustified(larguras[k]));
    }
    saida << semBrancosAoFim(l.join(QStringLiteral("  "))) << '\n';
  }
  saida << "(" << linhas.size() << (linhas.size() == 1 ? " linha)\n" : " linhas)\n");
}

int sql(const QStringList& a, QTextStream& saida, QTextStream& erros) {
  if (a.size() < 2) {
    erros << kUso;
    return 2;
  }
  const QString arquivo = a[0];
  QString instrucao = a[1];
  bool json = false, preparar = false, traducao = false;
  QVariantMap valores;
  for (const QString& x : a.mid(2)) {
    if (x == u"--json") {
      json = true;
    } else if (x == u"--preparar") {
      preparar = true;
    } else if (x == u"--traducao") {
      traducao = true;
    } else if (x.startsWith(u':') && x.contains(u'=')) {
      const qsizetype igual = x.indexOf(u'=');
      valores.insert(x.mid(1, igual - 1).toUpper(), valorDeTexto(x.mid(igual + 1)));
    } else {
      erros << "argumento não reconhecido: " << x << '\n' << kUso;
      return 2;
    }
  }
  if (instrucao == u"-") {
    QFile entrada;
    entrada.open(stdin, QIODevice::ReadOnly);
    instrucao = QString::fromUtf8(entrada.readAll());
  }
  auto conexao = db::embutido::ConexaoEmbutida::abrir({arquivo, {}, std::nullopt, false});
  if (traducao) {
    auto t = conexao->tradutor().traduzir(instrucao);
    if (t->passos.empty()) {
      saida << (t->sql.isEmpty() ? QStringLiteral("(executada pelo motor)") : t->sql) << '\n';
    } else {
      for (const auto& p : t->passos) saida << (p->sql.isEmpty() ? QStringLiteral("COMMIT/ROLLBACK") : p->sql) << ";\n";
    }
  }
  std::unique_ptr<db::Comando> c = conexao->preparar(instrucao);
  if (preparar) {
    if (!traducao) saida << "ok\n";
    return 0;
  }
  for (int k = 0; k < c->parametros().size(); ++k) c->ligar(k, valores.value(c->parametros()[k]));
  c->executar();
  if (!c->retornaLinhas()) {
    saida << c->linhasAfetadas() << (c->linhasAfetadas() == 1 ? " linha afetada\n" : " linhas afetadas\n");
    return 0;
  }
  QVector<QVector<QVariant>> linhas;
  QVector<QVariant> linha(c->colunas().size());
  while (c->proxima(linha.data())) linhas.append(linha);
  const QVector<db::Coluna> colunas = c->colunas();
  if (json) {
    QJsonArray cols, rows;
    for (const db::Coluna& col : colunas) {
      cols.append(QJsonObject{{QStringLiteral("nome"), col.nome}, {QStringLiteral("tipo"), QString::fromLatin1(db::nomeTipo(col.tipo))}});
    }
    for (const auto& l : linhas) {
      QJsonObject o;
      for (int k = 0; k < colunas.size(); ++k) o.insert(colunas[k].nome, jsonDoValor(l[k], colunas[k].tipo));
      rows.append(o);
    }
    saida << QJsonDocument(QJsonObject{{QStringLiteral("colunas"), cols}, {QStringLiteral("linhas"), rows}}).toJson();
  } else {
    imprimirTabela(colunas, linhas, saida);
  }
  return 0;
}

}  // namespace

int verboDb(const QStringList& argumentos, QTextStream& saida, QTextStream& erros) {
  const QString sub = argumentos.value(0);
  try {
    if (sub == u"sql") return sql(argumentos.mid(1), saida, erros);
    if (sub == u"demo") return verboDemo(argumentos.mid(1), saida, erros);
    if (sub == u"init" && argumentos.size() == 2) {
      if (QFile::exists(argumentos[1])) {
        erros << "o arquivo já existe: " << argumentos[1] << '\n';
        return 1;
      }
      db::Database banco;
      banco.setHandle(db::embutido::ConexaoEmbutida::abrir({argumentos[1], {}, std::nullopt, true}));
      erp::criarEsquema(banco);
      saida << "banco criado: " << argumentos[1] << '\n';
      return 0;
    }
  } catch (const db::Error& e) {
    erros << e.mensagem() << '\n';
    return 1;
  }
  erros << kUso;
  return 2;
}
