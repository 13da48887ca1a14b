/*
 * Turns one statement of the ERP dialect into a Traducao for the embedded engine. traduzir looks
 * the exact text up in a cache first. On a miss, traduzirTexto lexes the text and dispatches on
 * its first token. Queries and DML go through the Analisador and then the Emissor. Blocks, CREATE,
 * DROP and account statements are parsed here into engine SQL or into an argument list that the
 * connection acts on. A statement holding a password is marked sigilosa, so it is never cached and
 * its errors show only a masked copy.
 */
#include "Tradutor.h"

#include "../Error.h"
#include "Analisador.h"
#include "Emissor.h"
#include "Lexico.h"

#include <QRegularExpression>

namespace db::embutido {

namespace {

// Returns the source text from token de up to, but not including, token ate, cut from the original
// string so spacing and case stay as written. For example, de 3 and ate 5 give the text from
// t[3].inicio to t[4].fim. An empty range gives an empty string.
QString texto(const QString& sql, const Tokens& t, int de, int ate) {
  if (ate <= de) return {};
  return sql.mid(t[de].inicio, t[ate - 1].fim - t[de].inicio);
}

std::shared_ptr<Traducao> nova(Traducao::Tipo tipo, QString sql = {}) {
  auto r = std::make_shared<Traducao>();
  r->tipo = tipo;
  r->sql = std::move(sql);
  return r;
}

// An optional trailing semicolon is allowed and then nothing else: any token before Fim is an
// error.
void fimDaInstrucao(Analisador& a) {
  a.aceitar(u";");
  if (!a.fim()) a.erro(QStringLiteral("texto depois do fim da instrução"));
}

// An unquoted name is folded to upper case, while a quoted one keeps its exact spelling.
QString palavraOuAspas(Analisador& a) {
  const Token& t = a.atual();
  if (t.tipo != Token::Tipo::Nome && t.tipo != Token::Tipo::NomeAspas) a.erro(QStringLiteral("esperava um nome"));
  a.irPara(a.posicao() + 1);
  return t.tipo == Token::Tipo::Nome ? t.texto.toUpper() : t.texto;
}

// A password after IDENTIFIED BY, as written (quoted or not).
QString senha(Analisador& a) {
  const Token& t = a.atual();
  // A number is accepted as a password too, and the text is returned without upper-casing, so a
  // password written as a bare name keeps its letter case.
  if (t.tipo != Token::Tipo::Nome && t.tipo != Token::Tipo::NomeAspas && t.tipo != Token::Tipo::Numero) {
    a.erro(QStringLiteral("esperava a senha"));
  }
  a.irPara(a.posicao() + 1);
  return t.texto;
}

}  // namespace

// Masks the word after IDENTIFIED BY and keeps what follows it. A quoted password is masked whole;
// an unquoted one is masked up to the first space, semicolon or end of text. For example, "CREATE
// USER x IDENTIFIED BY abc;" becomes "CREATE USER x IDENTIFIED BY ********;".
QString Tradutor::semSenha(const QString& sql) {
  static const QRegularExpression re(QStringLiteral(R"((IDENTIFIED\s+BY\s+)("[^"]*"|\S+?)(\s|;|$))"),
                                     QRegularExpression::CaseInsensitiveOption);
  QString s = sql;
  s.replace(re, QStringLiteral("\\1********\\3"));
  return s;
}

// Only checks whether IDENTIFIED BY appears anywhere in the text, in any letter case. traduzir
// uses this to decide whether an error may show the statement.
bool Tradutor::comSenha(const QString& sql) {
  static const QRegularExpression re(QStringLiteral(R"(IDENTIFIED\s+BY)"), QRegularExpression::CaseInsensitiveOption);
  return re.match(sql).hasMatch();
}

std::shared_ptr<const Traducao> Tradutor::traduzir(const QString& sql) {
  // A hit returns the translation built earlier for the same exact text, shared as const. A miss
  // translates the text and stores the result under it, unless the result is sigilosa.
  if (auto* t = cache_.achar(sql)) return *t;
  std::shared_ptr<const Traducao> t;
  try {
    t = traduzirTexto(sql);
  } catch (const Error& e) {
    // A statement with a password is never echoed, not even the word that was not
    // understood (it may be the password itself).
    if (comSenha(sql)) throw Error(QStringLiteral("ORA-00922: opção ausente ou inválida"), semSenha(sql), 922);
    // An error that already carries a statement text is rethrown as is. This happens for a block
    // step, which traduzir translated on its own text. Any other error is given this statement's
    // text.
    if (!e.sql().isEmpty()) throw;
    throw Error(e.mensagem(), sql, e.codigo());
  }
  // Because a password never enters the cache, a statement holding one is parsed again on every
  // call.
  if (!t->sigilosa) cache_.obter(sql) = t;
  return t;
}

// Dispatches on the first token. Each path either returns a translation or ends in a.erro.
std::shared_ptr<Traducao> Tradutor::traduzirTexto(const QString& sql) {
  const Tokens t = analisarLexico(sql);
  Analisador a(t, sql);
  const Token& p = t[0];
  // An empty text, or one holding only comments and whitespace, lexes to just the Fim token and is
  // refused here.
  if (p.tipo == Token::Tipo::Fim) throw Error(QStringLiteral("Instrução vazia"), sql);

  // A leading parenthesis starts a parenthesised query, so it takes the SELECT path as well.
  if (p.eh(u"SELECT") || p.eh(u"WITH") || p.simbolo(u"(")) {
    auto c = a.consulta();
    fimDaInstrucao(a);
    auto r = nova(Traducao::Tipo::Consulta);
    Emissor e(cat_, sql, t);
    // The Emissor fills colunas while it writes the engine SQL, and afterwards reports whether the
    // statement touched the main file.
    r->sql = e.instrucao(*c, &r->colunas);
    r->tocaPrincipal = e.tocaPrincipal();
    return r;
  }
  if (p.eh(u"INSERT") || p.eh(u"UPDATE") || p.eh(u"DELETE")) {
    auto d = a.dml();
    fimDaInstrucao(a);
    Emissor e(cat_, sql, t);
    auto r = nova(Traducao::Tipo::Dml, e.instrucao(*d));
    r->tocaPrincipal = e.tocaPrincipal();
    return r;
  }
  if (p.eh(u"BEGIN")) return bloco(sql, t);
  // Only a bare BEGIN ... END block is translated; a block that opens with DECLARE is refused.
  if (p.eh(u"DECLARE")) a.erro(QStringLiteral("bloco PL/SQL com DECLARE"));
  if (p.eh(u"COMMIT") || p.eh(u"ROLLBACK")) {
    // After COMMIT or ROLLBACK, an optional WORK is accepted. ROLLBACK TO a savepoint is refused,
    // since only whole-transaction commit and rollback are translated.
    a.irPara(1);
    a.aceitar(u"WORK");
    if (a.atual().eh(u"TO")) a.erro(QStringLiteral("ROLLBACK TO SAVEPOINT"));
    fimDaInstrucao(a);
    return nova(p.eh(u"COMMIT") ? Traducao::Tipo::Confirmar : Traducao::Tipo::Desfazer);
  }
  if (p.eh(u"CREATE")) return criar(sql, t, a);
  if (p.eh(u"DROP")) return remover(sql, a);
  // TRUNCATE TABLE becomes a DELETE of every row. It therefore runs as DML inside the current
  // transaction instead of as DDL, which would end that transaction.
  if (p.eh(u"TRUNCATE")) {
    a.irPara(1);
    a.esperar(u"TABLE");
    const Nome nome = a.nomePontuado();
    fimDaInstrucao(a);
    Emissor e(cat_, sql, t);
    return nova(Traducao::Tipo::Dml, QStringLiteral("DELETE FROM ") + e.tabela(nome));
  }
  if (p.eh(u"SET")) {
    a.irPara(1);
    a.esperar(u"ROLE");
    // SET ROLE NONE and SET ROLE ALL have no effect here. SET ROLE with a name always yields two
    // arguments: the name, then the password or an empty string. It is sigilosa whether or not a
    // password was given.
    if (a.aceitar(u"NONE") || a.aceitar(u"ALL")) {
      fimDaInstrucao(a);
      return nova(Traducao::Tipo::Nada);
    }
    auto r = nova(Traducao::Tipo::DefinirPapel);
    r->sigilosa = true;
    r->argumentos << palavraOuAspas(a);
    if (a.aceitar(u"IDENTIFIED")) {
      a.esperar(u"BY");
      r->argumentos << senha(a);
    } else {
      r->argumentos << QString();
    }
    fimDaInstrucao(a);
    return r;
  }
  if (p.eh(u"ALTER")) {
    a.irPara(1);
    if (a.aceitar(u"SESSION")) return nova(Traducao::Tipo::Nada);
    // Only ERP_RELOGIO may be set. A leading minus is carried into the text, so "= -3600" gives
    // the argument "-3600".
    if (a.aceitar(u"SYSTEM")) {
      a.esperar(u"SET");
      if (!a.atual().eh(u"ERP_RELOGIO")) a.erro(QStringLiteral("ALTER SYSTEM"));
      a.irPara(a.posicao() + 1);
      a.esperar(u"=");
      const bool negativo = a.aceitar(u"-");
      if (a.atual().tipo != Token::Tipo::Numero) a.erro(QStringLiteral("esperava os segundos"));
      auto r = nova(Traducao::Tipo::AjusteRelogio);
      r->argumentos << (negativo ? u'-' + a.atual().texto : a.atual().texto);
      a.irPara(a.posicao() + 1);
      fimDaInstrucao(a);
      return r;
    }
    // ALTER ROLE requires IDENTIFIED BY. It yields the same four arguments as CREATE ROLE: PAPEL,
    // the name, the password and an empty lock slot.
    if (a.aceitar(u"ROLE")) {
      auto r = nova(Traducao::Tipo::Conta);
      r->sigilosa = true;
      const QString nome = palavraOuAspas(a);
      a.esperar(u"IDENTIFIED");
      a.esperar(u"BY");
      r->argumentos << QStringLiteral("PAPEL") << nome << senha(a) << QString();
      fimDaInstrucao(a);
      return r;
    }
    if (a.aceitar(u"USER")) return conta(a, QStringLiteral("ALTERAR"));
    // Any other kind of ALTER is refused.
    a.erro(QStringLiteral("ALTER"));
  }
  // These statements are accepted without parsing the rest of their text, so whatever follows the
  // first word is not checked.
  if (p.eh(u"GRANT") || p.eh(u"REVOKE") || p.eh(u"COMMENT") || p.eh(u"ANALYZE")) return nova(Traducao::Tipo::Nada);
  a.erro(QStringLiteral("instrução"));
}

// BEGIN stmt; stmt; ... END; — calls, DML, COMMIT, ROLLBACK and NULL. Each statement is
// translated on its own; the connection runs them in order as one atomic unit.
std::shared_ptr<Traducao> Tradutor::bloco(const QString& sql, const Tokens& t) {
  auto r = nova(Traducao::Tipo::Bloco);
  Analisador a(t, sql);
  // fim starts at the Fim token and steps back over a trailing semicolon and an END label, so that
  // t[fim-1] must be END. For "BEGIN p; END lbl;" the tokens 0 to 6 are BEGIN, p, ;, END, lbl, ;
  // and Fim. fim goes from 6 to 5 past the semicolon, then to 4 past the label, and t[3] is END.
  int fim = static_cast<int>(t.size()) - 1;  // the Fim token
  if (fim > 0 && t[fim - 1].simbolo(u";")) --fim;
  if (fim > 1 && t[fim - 1].nome() && !t[fim - 1].eh(u"END") && t[fim - 2].eh(u"END")) --fim;  // END label
  if (fim < 2 || !t[fim - 1].eh(u"END")) {
    a.irPara(fim);
    a.erro(QStringLiteral("bloco sem END"));
  }
  const int corpoFim = fim - 1;
  int inicio = 1;
  int profundidade = 0;
  // The scan runs through corpoFim, the END itself, where the checks are skipped. This closes a
  // last statement even when no semicolon stands before END. Semicolons inside parentheses, as in
  // argument lists, do not end a statement.
  for (int k = 1; k <= corpoFim; ++k) {
    if (k < corpoFim) {
      if (t[k].simbolo(u"(")) ++profundidade;
      if (t[k].simbolo(u")")) --profundidade;
      if (!(t[k].simbolo(u";") && profundidade == 0)) continue;
    }
    const int de = inicio;
    const int ate = k;
    inicio = k + 1;
    // Empty statements, from doubled semicolons or from a semicolon right before END, are skipped.
    if (ate <= de) continue;
    const Token& p = t[de];
    a.irPara(de);
    if (p.eh(u"COMMIT") || p.eh(u"ROLLBACK")) {
      // Inside a block, COMMIT or ROLLBACK may be followed only by WORK. Each one becomes a step
      // of its own, in the block's order.
      if (ate - de > 2 || (ate - de == 2 && !t[de + 1].eh(u"WORK"))) a.erro(QStringLiteral("COMMIT/ROLLBACK"));
      r->passos.push_back(nova(p.eh(u"COMMIT") ? Traducao::Tipo::Confirmar : Traducao::Tipo::Desfazer));
      continue;
    }
    // A lone NULL is the empty statement and adds no step.
    if (p.eh(u"NULL") && ate - de == 1) continue;
    if (p.eh(u"INSERT") || p.eh(u"UPDATE") || p.eh(u"DELETE")) {
      // DML goes through traduzir on its own text, so it uses and fills the cache, and any error
      // it raises names that statement instead of the whole block.
      r->passos.push_back(std::const_pointer_cast<Traducao>(traduzir(texto(sql, t, de, ate))));
      continue;
    }
    static const QStringList plsql = {
        QStringLiteral("IF"),     QStringLiteral("LOOP"),   QStringLiteral("FOR"),     QStringLiteral("WHILE"),
        QStringLiteral("DECLARE"), QStringLiteral("BEGIN"), QStringLiteral("EXCEPTION"), QStringLiteral("RAISE"),
        QStringLiteral("RETURN"), QStringLiteral("EXECUTE"), QStringLiteral("CASE"),   QStringLiteral("GOTO"),
        QStringLiteral("EXIT"),   QStringLiteral("OPEN"),   QStringLiteral("FETCH"),   QStringLiteral("CLOSE"),
        QStringLiteral("SELECT"), QStringLiteral("MERGE"),  QStringLiteral("SAVEPOINT")};
    // Control flow, queries and savepoints are refused by name, with a message saying what the
    // engine does run. Whatever remains must be a routine call.
    if (p.tipo == Token::Tipo::Nome && plsql.contains(p.texto.toUpper())) {
      a.erro(QStringLiteral("%1 num bloco PL/SQL (o banco embutido executa chamadas, DML e COMMIT)").arg(p.texto.toUpper()));
    }
    // A procedure call, with or without parentheses.
    ExprP chamada = a.expressao();
    // The whole statement must parse as one expression, either a call or a bare name, and that
    // routine must exist in the catalogue. Otherwise the error points at the start of the
    // statement.
    if (a.posicao() != ate) a.erro(QStringLiteral("chamada de rotina"));
    if ((chamada->tipo != Expr::Tipo::Chamada && chamada->tipo != Expr::Tipo::Nome) || !cat_.rotina(nomeCompleto(chamada->nome))) {
      a.irPara(de);
      a.erro(QStringLiteral("rotina inexistente %1").arg(chamada->nome.isEmpty() ? QString() : nomeCompleto(chamada->nome)));
    }
    Emissor e(cat_, sql, t);
    Escopo vazio;
    // The call is emitted as a SELECT of the routine expression, the form that Traducao::Chamada
    // describes. An empty scope is used, since no table is in reach of a call.
    auto passo = nova(Traducao::Tipo::Chamada, e.comConsultasCom(QStringLiteral("SELECT ") + e.expr(*chamada, vazio).sql));
    passo->tocaPrincipal = e.tocaPrincipal();
    r->passos.push_back(passo);
  }
  return r;
}

// Handles CREATE after an optional OR REPLACE: views, tables, indexes, sequences, roles and users.
// GLOBAL TEMPORARY is accepted before TABLE and then treated like any other table.
std::shared_ptr<Traducao> Tradutor::criar(const QString& sql, const Tokens& t, Analisador& a) {
  a.irPara(1);
  if (a.aceitar(u"OR")) a.esperar(u"REPLACE");
  // FORCE and NOFORCE are accepted only in front of VIEW.
  if (a.aceitar(u"FORCE") || a.aceitar(u"NOFORCE") || a.atual().eh(u"VIEW")) {
    a.esperar(u"VIEW");
    const Nome nome = a.nomePontuado();
    QStringList colunas;
    if (a.aceitar(u"(")) {
      do colunas << palavraOuAspas(a);
      while (a.aceitar(u","));
      a.esperar(u")");
    }
    a.esperar(u"AS");
    // inicio and fim bracket the query's tokens, so the view's text in the dialect is kept exactly
    // as written, without any WITH clause after it.
    const int inicio = a.posicao();
    auto c = a.consulta();
    const int fim = a.posicao();
    // For WITH CHECK OPTION or WITH READ ONLY, the word after CHECK or READ is skipped unread.
    // Neither clause adds anything to the translation.
    if (a.aceitar(u"WITH")) {
      if (!a.aceitar(u"CHECK")) a.esperar(u"READ");
      a.irPara(a.posicao() + 1);
    }
    fimDaInstrucao(a);
    Emissor e(cat_, sql, t);
    auto r = nova(Traducao::Tipo::CriarVisao);
    const QString consulta = e.instrucao(*c, &r->colunas);
    // Four arguments: the full name, the engine SQL, the query as written, and the listed column
    // names joined by commas, which is empty when no list was given.
    r->argumentos << nomeCompleto(nome) << consulta << texto(sql, t, inicio, fim) << colunas.join(u',');
    return r;
  }
  if (a.aceitar(u"GLOBAL")) a.esperar(u"TEMPORARY");
  if (a.aceitar(u"TABLE")) return criarTabela(sql, t, a);
  const bool unico = a.aceitar(u"UNIQUE");
  if (a.aceitar(u"INDEX")) return criarIndice(sql, a, unico);
  // A sequence must be named with its schema. Only START WITH and INCREMENT BY are kept, each
  // defaulting to 1. MINVALUE, MAXVALUE and CACHE have their number read and dropped, and any
  // other word is skipped.
  if (a.aceitar(u"SEQUENCE")) {
    const Nome nome = a.nomePontuado();
    if (nome.size() != 2) a.erro(QStringLiteral("sequência sem esquema"));
    QString inicio = QStringLiteral("1");
    QString incremento = QStringLiteral("1");
    while (!a.fim() && !a.atual().simbolo(u";")) {
      // Reads a signed number as text, so "INCREMENT BY -1" gives "-1".
      auto numero = [&] {
        const bool negativo = a.aceitar(u"-");
        if (a.atual().tipo != Token::Tipo::Numero) a.erro(QStringLiteral("esperava um número"));
        const QString n = (negativo ? QStringLiteral("-") : QString()) + a.atual().texto;
        a.irPara(a.posicao() + 1);
        return n;
      };
      if (a.aceitar(u"START")) {
        a.esperar(u"WITH");
        inicio = numero();
      } else if (a.aceitar(u"INCREMENT")) {
        a.esperar(u"BY");
        incremento = numero();
      } else if (a.aceitar(u"MINVALUE") || a.aceitar(u"MAXVALUE") || a.aceitar(u"CACHE")) {
        numero();
      } else {
        a.irPara(a.posicao() + 1);  // NOCACHE, NOCYCLE, ORDER ...
      }
    }
    fimDaInstrucao(a);
    auto r = nova(Traducao::Tipo::CriarSequencia);
    r->argumentos << nomeCompleto(nome) << inicio << incremento;
    return r;
  }
  // CREATE ROLE works with or without a password; NOT IDENTIFIED leaves the password empty.
  if (a.aceitar(u"ROLE")) {
    auto r = nova(Traducao::Tipo::Conta);
    r->sigilosa = true;
    const QString nome = palavraOuAspas(a);
    QString s;
    if (a.aceitar(u"IDENTIFIED")) {
      a.esperar(u"BY");
      s = senha(a);
    } else if (a.aceitar(u"NOT")) {
      a.esperar(u"IDENTIFIED");
    }
    fimDaInstrucao(a);
    r->argumentos << QStringLiteral("PAPEL") << nome << s << QString();
    return r;
  }
  if (a.aceitar(u"USER")) return conta(a, QStringLiteral("CRIAR"));
  a.erro(QStringLiteral("CREATE deste tipo de objeto"));
}

// CREATE USER / ALTER USER name: IDENTIFIED BY, ACCOUNT LOCK | UNLOCK, and the storage
// options the engine takes without effect (tablespaces, quotas, the default profile).
// Any other option is refused: an account is never made other than it was asked for.
std::shared_ptr<Traducao> Tradutor::conta(Analisador& a, const QString& acao) {
  auto r = nova(Traducao::Tipo::Conta);
  r->sigilosa = true;
  const QString nome = palavraOuAspas(a);
  QString s;
  bool temSenha = false;
  QString bloqueio;
  // Options may come in any order and may repeat; a later password or lock overwrites an earlier
  // one.
  while (!a.fim() && !a.atual().simbolo(u";")) {
    if (a.aceitar(u"IDENTIFIED")) {
      a.esperar(u"BY");
      s = senha(a);
      temSenha = true;
    } else if (a.aceitar(u"ACCOUNT")) {
      if (a.aceitar(u"LOCK")) {
        bloqueio = QStringLiteral("BLOQUEAR");
      } else {
        a.esperar(u"UNLOCK");
        bloqueio = QStringLiteral("DESBLOQUEAR");
      }
    } else if (a.aceitar(u"DEFAULT") || a.aceitar(u"TEMPORARY")) {
      a.esperar(u"TABLESPACE");
      palavraOuAspas(a);
    } else if (a.aceitar(u"QUOTA")) {
      if (!a.aceitar(u"UNLIMITED")) {
        if (a.atual().tipo != Token::Tipo::Numero) a.erro(QStringLiteral("QUOTA"));
        a.irPara(a.posicao() + 1);
        // An optional unit word may follow the size; any name other than ON is taken as that unit.
        if (a.atual().tipo == Token::Tipo::Nome && !a.atual().eh(u"ON")) a.irPara(a.posicao() + 1);  // K, M, G
      }
      a.esperar(u"ON");
      palavraOuAspas(a);
    } else if (a.aceitar(u"PROFILE")) {
      a.esperar(u"DEFAULT");
    } else {
      a.erro(QStringLiteral("opção de usuário que o banco embutido não conhece"));
    }
  }
  fimDaInstrucao(a);
  // CREATE USER needs a password, and ALTER USER needs a password, a lock change or both.
  if (acao == u"CRIAR" && !temSenha) a.erro(QStringLiteral("usuário sem senha"));
  if (acao == u"ALTERAR" && !temSenha && bloqueio.isEmpty()) a.erro(QStringLiteral("ALTER USER"));
  // The account (or its new password), and then its lock when one was asked for.
  const QString principal = acao == u"CRIAR" ? acao : temSenha ? QStringLiteral("SENHA") : bloqueio;
  r->argumentos << principal << nome << s << (principal == bloqueio ? QString() : bloqueio);
  return r;
}

// Rebuilds CREATE TABLE in engine SQL. The schema and table keys are joined by a dot into one
// identifier, prefixed by the file the table goes to. Each column keeps its declared type and its
// constraints.
std::shared_ptr<Traducao> Tradutor::criarTabela(const QString& sql, const Tokens& t, Analisador& a) {
  const Nome nome = a.nomePontuado();
  if (nome.size() != 2) a.erro(QStringLiteral("tabela sem esquema"));
  const QString esquema = nome[0].chave();
  const QString tabela = esquema + u'.' + nome[1].chave();
  // Every schema lives in the main file, so one commit covers a whole transaction. A
  // table in the tablespace AUTONOMO goes to the second file: it is written by sessions
  // of their own (the integration log) while the station holds a transaction open.
  QString banco = QStringLiteral("main");
  // Scans back from the last real token for a TABLESPACE clause after the column list. Reaching a
  // closing parenthesis first means there is none, and only AUTONOMO changes the file.
  for (int k = static_cast<int>(t.size()) - 2; k > 0; --k) {
    if (t[k - 1].eh(u"TABLESPACE")) {
      if (t[k].eh(u"AUTONOMO")) banco = QStringLiteral("AUTONOMO");
      break;
    }
    if (t[k].simbolo(u")")) break;
  }
  Emissor e(cat_, sql, t);
  Escopo vazio;

  // A reference to a table of another schema cannot be checked by the engine (each
  // schema is a file of its own): such a foreign key is left out.
  auto referencia = [&](QString& saida) -> bool {
    const Nome alvo = a.nomePontuado();
    // A target named without a schema is taken from the table's own schema.
    const QString tabelaAlvo = (alvo.size() == 2 ? alvo[0].chave() : esquema) + u'.' + alvo.last().chave();
    const InfoTabela* info = cat_.tabela(alvo.size() == 2 ? alvo[0].chave() : esquema, alvo.last().chave());
    QString s = QStringLiteral(" REFERENCES ") + Emissor::aspas(tabelaAlvo);
    if (a.aceitar(u"(")) {
      QStringList cols;
      do cols << Emissor::aspas(palavraOuAspas(a));
      while (a.aceitar(u","));
      a.esperar(u")");
      s += u'(' + cols.join(QStringLiteral(", ")) + u')';
    }
    if (a.aceitar(u"ON")) {
      a.esperar(u"DELETE");
      if (a.aceitar(u"CASCADE")) {
        s += QStringLiteral(" ON DELETE CASCADE");
      } else {
        a.esperar(u"SET");
        a.esperar(u"NULL");
        s += QStringLiteral(" ON DELETE SET NULL");
      }
    }
    // The engine checks a reference only within one file.
    const bool mesmoBanco = (info ? info->banco : QStringLiteral("main")) == banco || tabelaAlvo == tabela;
    if (mesmoBanco) saida += s;
    return mesmoBanco;
  };
  auto listaColunas = [&]() -> QString {
    a.esperar(u"(");
    QStringList cols;
    do cols << Emissor::aspas(palavraOuAspas(a));
    while (a.aceitar(u","));
    a.esperar(u")");
    return u'(' + cols.join(QStringLiteral(", ")) + u')';
  };
  auto restricaoTabela = [&](QString prefixo) -> QString {
    if (a.aceitar(u"PRIMARY")) {
      a.esperar(u"KEY");
      return prefixo + QStringLiteral("PRIMARY KEY ") + listaColunas();
    }
    if (a.aceitar(u"UNIQUE")) return prefixo + QStringLiteral("UNIQUE ") + listaColunas();
    if (a.aceitar(u"CHECK")) {
      a.esperar(u"(");
      const QString c = e.expr(*a.expressao(), vazio).sql;
      a.esperar(u")");
      return prefixo + QStringLiteral("CHECK (") + c + u')';
    }
    a.esperar(u"FOREIGN");
    a.esperar(u"KEY");
    QString s = prefixo + QStringLiteral("FOREIGN KEY ") + listaColunas();
    a.esperar(u"REFERENCES");
    // A table-level foreign key that was dropped yields an empty string, which the caller leaves
    // out of the list.
    return referencia(s) ? s : QString();
  };

  QStringList elementos;
  a.esperar(u"(");
  do {
    if (a.aceitar(u"CONSTRAINT")) {
      const QString nomeRestricao = palavraOuAspas(a);
      const QString r = restricaoTabela(QStringLiteral("CONSTRAINT ") + Emissor::aspas(nomeRestricao) + u' ');
      if (!r.isEmpty()) elementos << r;
      continue;
    }
    if (a.atual().eh(u"PRIMARY") || a.atual().eh(u"UNIQUE") || a.atual().eh(u"CHECK") || a.atual().eh(u"FOREIGN")) {
      const QString r = restricaoTabela(QString());
      if (!r.isEmpty()) elementos << r;
      continue;
    }
    QString coluna = Emissor::aspas(palavraOuAspas(a));
    // The declared type is kept as written (it gives the column's affinity and the
    // type reported to callers); "VARCHAR2(40 CHAR)" keeps its length only.
    // A column of a table always names its type: a constraint in its place is refused.
    for (const char16_t* restricao : {u"NOT", u"NULL", u"DEFAULT", u"PRIMARY", u"UNIQUE", u"CHECK", u"REFERENCES", u"CONSTRAINT"}) {
      if (a.atual().tipo == Token::Tipo::Nome && a.atual().eh(restricao)) a.erro(QStringLiteral("tipo da coluna"));
    }
    QString tipo = palavraOuAspas(a);
    // Two-word types such as DOUBLE PRECISION and LONG RAW keep both words.
    if (a.atual().eh(u"PRECISION") || a.atual().eh(u"RAW")) tipo += u' ' + palavraOuAspas(a);
    if (a.aceitar(u"(")) {
      QStringList args;
      do {
        // A size of * is taken as 38, so NUMBER(*,2) becomes NUMBER(38,2). The CHAR and BYTE
        // length qualifiers are dropped, so VARCHAR2(40 CHAR) becomes VARCHAR2(40).
        QString n = a.aceitar(u"*") ? QStringLiteral("38") : QString();
        if (n.isEmpty()) {
          if (a.atual().tipo != Token::Tipo::Numero) a.erro(QStringLiteral("tamanho do tipo"));
          n = a.atual().texto;
          a.irPara(a.posicao() + 1);
        }
        a.aceitar(u"CHAR");
        a.aceitar(u"BYTE");
        args << n;
      } while (a.aceitar(u","));
      a.esperar(u")");
      tipo += u'(' + args.join(u',') + u')';
    }
    coluna += u' ' + tipo;
    // Column options run until the comma or parenthesis that ends the column. NULL, ENABLE and
    // DISABLE are consumed and add nothing.
    while (!a.fim() && !a.atual().simbolo(u",") && !a.atual().simbolo(u")")) {
      if (a.aceitar(u"DEFAULT")) {
        coluna += QStringLiteral(" DEFAULT (") + e.expr(*a.expressao(), vazio).sql + u')';
      } else if (a.aceitar(u"NOT")) {
        a.esperar(u"NULL");
        coluna += QStringLiteral(" NOT NULL");
      } else if (a.aceitar(u"NULL")) {
      } else if (a.aceitar(u"PRIMARY")) {
        a.esperar(u"KEY");
        coluna += QStringLiteral(" PRIMARY KEY");
      } else if (a.aceitar(u"UNIQUE")) {
        coluna += QStringLiteral(" UNIQUE");
      } else if (a.aceitar(u"REFERENCES")) {
        // A column REFERENCES to a table in another file is dropped, while the column itself
        // stays.
        referencia(coluna);
      } else if (a.aceitar(u"CHECK")) {
        a.esperar(u"(");
        coluna += QStringLiteral(" CHECK (") + e.expr(*a.expressao(), vazio).sql + u')';
        a.esperar(u")");
      } else if (a.aceitar(u"CONSTRAINT")) {
        // The name of a column constraint is read and dropped; only the constraint after it is
        // emitted, unlike table constraints, which keep their name.
        palavraOuAspas(a);
      } else if (a.aceitar(u"ENABLE") || a.aceitar(u"DISABLE")) {
      } else {
        a.erro(QStringLiteral("definição de coluna"));
      }
    }
    elementos << coluna;
  } while (a.aceitar(u","));
  // Every token after the closing parenthesis, up to the semicolon, is skipped, such as the
  // tablespace or storage settings. The tablespace was already read by the backward scan.
  a.esperar(u")");
  while (!a.fim() && !a.atual().simbolo(u";")) a.irPara(a.posicao() + 1);  // storage clauses
  fimDaInstrucao(a);
  return nova(Traducao::Tipo::Ddl, QStringLiteral("CREATE TABLE ") + Emissor::aspas(banco) + u'.' +
                                       Emissor::aspas(tabela) + QStringLiteral(" (") + elementos.join(QStringLiteral(", ")) +
                                       u')');
}

std::shared_ptr<Traducao> Tradutor::criarIndice(const QString& sql, Analisador& a, bool unico) {
  const Nome nome = a.nomePontuado();
  a.esperar(u"ON");
  const Nome tabela = a.nomePontuado();
  // The index's schema comes from the table name, or failing that from the index name. The table
  // must be in the catalogue, whose columns form the scope that the indexed expressions are
  // resolved in.
  const QString esquema = tabela.size() == 2 ? tabela[0].chave() : (nome.size() == 2 ? nome[0].chave() : QString());
  a.esperar(u"(");
  const InfoTabela* info = cat_.tabela(esquema, tabela.last().chave());
  if (!info) a.erro(QStringLiteral("índice de tabela inexistente"));
  Escopo escopo;
  escopo.fontes.push_back(Fonte{tabela.last().chave(), info ? info->colunas : QVector<Coluna>{}, info != nullptr});
  // The Emissor needs the token list, which criar does not pass on, so the text is lexed again.
  const Tokens t = analisarLexico(sql);
  Emissor e(cat_, sql, t);
  QStringList termos;
  do {
    QString termo = e.expr(*a.expressao(), escopo).sql;
    if (a.aceitar(u"DESC")) {
      termo += QStringLiteral(" DESC");
    } else {
      a.aceitar(u"ASC");
    }
    termos << termo;
  } while (a.aceitar(u","));
  // Whatever follows the column list, such as a tablespace or storage settings, is skipped.
  a.esperar(u")");
  while (!a.fim() && !a.atual().simbolo(u";")) a.irPara(a.posicao() + 1);
  fimDaInstrucao(a);
  // The index is created in the table's file, info->banco, under the full index name, on the table
  // named by info->nome.
  return nova(Traducao::Tipo::Ddl, QStringLiteral("CREATE ") + (unico ? QStringLiteral("UNIQUE ") : QString()) +
                                       QStringLiteral("INDEX ") + Emissor::aspas(info->banco) + u'.' +
                                       Emissor::aspas(nomeCompleto(nome)) + QStringLiteral(" ON ") +
                                       Emissor::aspas(info->nome) + QStringLiteral(" (") +
                                       termos.join(QStringLiteral(", ")) + u')');
}

// DROP TABLE accepts and ignores CASCADE CONSTRAINTS and PURGE. Views and sequences become a name
// argument for the connection. DROP ROLE and DROP USER become a Conta with REMOVER_PAPEL or
// REMOVER, the name and two empty slots.
std::shared_ptr<Traducao> Tradutor::remover(const QString& sql, Analisador& a) {
  a.irPara(1);
  if (a.aceitar(u"TABLE")) {
    const Nome nome = a.nomePontuado();
    a.aceitar(u"CASCADE");
    a.aceitar(u"CONSTRAINTS");
    a.aceitar(u"PURGE");
    fimDaInstrucao(a);
    const Tokens t = analisarLexico(sql);
    Emissor e(cat_, sql, t);
    return nova(Traducao::Tipo::Ddl, QStringLiteral("DROP TABLE ") + e.tabela(nome));
  }
  if (a.aceitar(u"INDEX")) {
    const Nome nome = a.nomePontuado();
    fimDaInstrucao(a);
    // An index is dropped by its full name alone, without the file prefix used when it was
    // created.
    return nova(Traducao::Tipo::Ddl, QStringLiteral("DROP INDEX ") + Emissor::aspas(nomeCompleto(nome)));
  }
  const bool visao = a.aceitar(u"VIEW");
  if (visao || a.aceitar(u"SEQUENCE")) {
    const Nome nome = a.nomePontuado();
    fimDaInstrucao(a);
    auto r = nova(visao ? Traducao::Tipo::RemoverVisao : Traducao::Tipo::RemoverSequencia);
    r->argumentos << nomeCompleto(nome);
    return r;
  }
  const bool papel = a.aceitar(u"ROLE");
  if (papel || a.aceitar(u"USER")) {
    auto r = nova(Traducao::Tipo::Conta);
    r->argumentos << (papel ? QStringLiteral("REMOVER_PAPEL") : QStringLiteral("REMOVER")) << palavraOuAspas(a) << QString()
                  << QString();
    a.aceitar(u"CASCADE");
    fimDaInstrucao(a);
    return r;
  }
  a.erro(QStringLiteral("DROP deste tipo de objeto"));
}

}  // namespace db::embutido
