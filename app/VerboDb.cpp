// "expedicao db init|sql": the technicians' door to the embedded database.
#include "Verbos.h"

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

int sql(Chamada& c) {
  QTextStream& saida = c.saida;
  const QString arquivo = c.argumento(0);
  QString instrucao = c.argumento(1);
  const bool json = c.tem(QStringLiteral("json"));
  const bool preparar = c.tem(QStringLiteral("preparar"));
  const bool traducao = c.tem(QStringLiteral("traducao"));
  QVariantMap valores;
  for (const QString& x : c.argumentos().mid(2)) {
    const qsizetype igual = x.indexOf(u'=');
    if (!x.startsWith(u':') || igual < 2) throw UsoInvalido(QStringLiteral("valor de parâmetro fora da forma :nome=valor: ") + x);
    valores.insert(x.mid(1, igual - 1).toUpper(), valorDeTexto(x.mid(igual + 1)));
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
  std::unique_ptr<db::Comando> comando = conexao->preparar(instrucao);
  if (preparar) {
    if (!traducao) saida << "ok\n";
    return 0;
  }
  for (int k = 0; k < comando->parametros().size(); ++k) comando->ligar(k, valores.value(comando->parametros()[k]));
  comando->executar();
  if (!comando->retornaLinhas()) {
    saida << comando->linhasAfetadas() << (comando->linhasAfetadas() == 1 ? " linha afetada\n" : " linhas afetadas\n");
    return 0;
  }
  QVector<QVector<QVariant>> linhas;
  QVector<QVariant> linha(comando->colunas().size());
  while (comando->proxima(linha.data())) linhas.append(linha);
  const QVector<db::Coluna> colunas = comando->colunas();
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

int init(Chamada& c) {
  const QString arquivo = c.argumento(0);
  if (QFile::exists(arquivo)) throw FalhaVerbo(QStringLiteral("o arquivo já existe: ") + arquivo);
  db::Database banco;
  banco.setHandle(db::embutido::ConexaoEmbutida::abrir({arquivo, {}, std::nullopt, true}));
  erp::criarEsquema(banco);
  c.saida << "banco criado: " << arquivo << '\n';
  return 0;
}

const QString kArquivo = QStringLiteral("arquivo");

Verbo verboDbInit() {
  return {QStringLiteral("db init"),
          QStringLiteral("Cria o banco de uma planta vazia (o esquema do ERP, sem dados)."),
          {},
          {{kArquivo, QStringLiteral("o banco a criar; não pode existir")}},
          init};
}

Verbo verboDbSql() {
  return {QStringLiteral("db sql"),
          QStringLiteral("Executa uma instrução no dialeto do ERP sobre o banco de uma planta e mostra o resultado."),
          {{QStringLiteral("json"), QStringLiteral("o resultado em JSON")},
           {QStringLiteral("preparar"), QStringLiteral("só prepara a instrução (confere tabelas e colunas) e não a executa")},
           {QStringLiteral("traducao"), QStringLiteral("mostra também o que o motor executa")}},
          {{kArquivo, QStringLiteral("o banco da planta")},
           {QStringLiteral("instrução"), QStringLiteral("a instrução, ou - para lê-la da entrada padrão")},
           {QStringLiteral(":nome=valor"), QStringLiteral("o valor de um parâmetro da instrução"), Argumento::Varios}},
          sql,
          QStringLiteral("Valores: número inteiro ou decimal, data dd/mm/aaaa[ hh:mm:ss], ou texto.")};
}

const RegistroVerbo registroInit(verboDbInit);
const RegistroVerbo registroSql(verboDbSql);

}  // namespace
