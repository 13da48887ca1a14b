/*
 * Builds the help, usage and version texts from the registered verbs' declarations. uso writes the
 * synopsis from each argument's quantity, and texto stacks usage, summary, arguments, options,
 * notes and exit codes. The host verb, whose name is empty, also gets the list of every named
 * verb. grupo and ehGrupo treat a first word as a group when some verb's name begins with that
 * word and a space.
 */
#include "AjudaVerbo.h"

#include "Verbos.h"

namespace ajuda {

namespace {

const QString kPrograma = QStringLiteral("expedicao");
constexpr qsizetype kColuna = 28;  // where descriptions start

QString nomeCompleto(const Verbo& v) { return v.nome.isEmpty() ? kPrograma : kPrograma + u' ' + v.nome; }

// "  --caixas N              descrição", the description on the next line when the name is long.
QString linha(const QString& esquerda, const QString& descricao) {
  QString s = QStringLiteral("  ") + esquerda;
  // The extra 2 keeps at least two spaces before the description. "  --fechar-apos MS" is 18
  // characters and is padded to 28. A left part of 27 characters would leave one space, so it goes
  // on its own line and the description starts at column 28 on the next.
  if (s.size() + 2 > kColuna) return s + u'\n' + QString(kColuna, u' ') + descricao + u'\n';
  return s.leftJustified(kColuna) + descricao + u'\n';
}

QString nomesDaOpcao(const QCommandLineOption& o) {
  QStringList nomes;
  // Single-letter names get one dash and longer ones two, so {"h", "help"} reads "-h, --help".
  for (const QString& n : o.names()) nomes << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
  QString s = nomes.join(QStringLiteral(", "));
  if (!o.valueName().isEmpty()) s += u' ' + o.valueName();
  return s;
}

QString opcoes(const Verbo& v) {
  QString s = QStringLiteral("\nOpções:\n");
  for (const QCommandLineOption& o : v.opcoes) {
    QString d = o.description();
    // Several defaults are joined by commas after the description, as in " (padrão: 1)" for
    // --idioma.
    if (!o.defaultValues().isEmpty()) d += QStringLiteral(" (padrão: %1)").arg(o.defaultValues().join(u','));
    s += linha(nomesDaOpcao(o), d);
  }
  // The command-line reader adds these two to every verb's parser, so they are listed here instead
  // of in the verbs' declarations.
  s += linha(QStringLiteral("-h, --help"), QStringLiteral("mostra esta ajuda e termina"));
  s += linha(QStringLiteral("--version"), QStringLiteral("mostra a versão e termina"));
  return s;
}

QString argumentos(const Verbo& v) {
  if (v.argumentos.isEmpty()) return {};
  QString s = QStringLiteral("\nArgumentos:\n");
  for (const Argumento& a : v.argumentos) s += linha(a.nome, a.descricao);
  return s;
}

QString listaDeVerbos(const QString& prefixo) {
  QString s;
  for (const Verbo& v : verbos()) {
    // The empty prefix lists every named verb, and "db " lists only the verbs under db; the
    // nameless host verb is skipped either way.
    if (!v.nome.isEmpty() && v.nome.startsWith(prefixo)) s += linha(v.nome, v.resumo);
  }
  return s;
}

const QString kSaida = QStringLiteral(
    "\nCódigos de saída: 0 feito; 1 recusado ou falhou (o motivo vai para a saída de erros);\n"
    "2 entrada inválida (opção desconhecida, valor inválido, argumento faltando).\n");

}  // namespace

QString uso(const Verbo& v) {
  QString s = QStringLiteral("Uso: ") + nomeCompleto(v) + QStringLiteral(" [opções]");
  for (const Argumento& a : v.argumentos) {
    const QString nome = u'<' + a.nome + u'>';
    switch (a.quantidade) {
      case Argumento::Obrigatorio: s += u' ' + nome; break;
      case Argumento::Opcional: s += QStringLiteral(" [%1]").arg(nome); break;
      case Argumento::Varios: s += QStringLiteral(" [%1 ...]").arg(nome); break;
    }
  }
  return s;
}

QString texto(const Verbo& v) {
  QString s = uso(v) + u'\n' + v.resumo + u'\n' + argumentos(v) + opcoes(v);
  // Notes lacking a final newline get one, so the exit codes always follow after one blank line.
  if (!v.notas.isEmpty()) s += u'\n' + v.notas + (v.notas.endsWith(u'\n') ? QString() : QStringLiteral("\n"));
  if (v.nome.isEmpty()) {
    s += QStringLiteral("\nVerbos (\"%1 VERBO --help\" mostra as opções de cada um):\n").arg(kPrograma) + listaDeVerbos({});
  }
  return s + kSaida;
}

QString grupo(const QString& primeiraPalavra) {
  return QStringLiteral("Uso: %1 %2 VERBO [opções] ...\n\nVerbos (\"%1 %2 VERBO --help\" mostra as opções de cada um):\n")
             .arg(kPrograma, primeiraPalavra) +
         listaDeVerbos(primeiraPalavra + u' ') + kSaida;
}

bool ehGrupo(const QString& primeiraPalavra) {
  for (const Verbo& v : verbos()) {
    // The trailing space keeps a one-word verb that merely begins with these letters from counting
    // as a group.
    if (v.nome.startsWith(primeiraPalavra + u' ')) return true;
  }
  return false;
}

QString versao() { return kPrograma + u' ' + QStringLiteral(EXPEDICAO_VERSAO); }

}  // namespace ajuda
