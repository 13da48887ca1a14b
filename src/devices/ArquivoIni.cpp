/*
 * Reads and rewrites an INI file line by line. lerLinhas decodes the file into lines, limitesSecao
 * finds a section's body, secao and valor parse the key=value lines in it, and gravarSecao splices
 * a new body into the same lines and writes the whole file back. Nothing is cached: each call
 * reads the file again.
 */
#include "ArquivoIni.h"

#include "PaginaAnsi.h"

#include <QFile>
#include <QSaveFile>

namespace {

QString nomeSecao(const QString& linha) {
  const QString t = linha.trimmed();
  // "[]" or "[ ]" gives an empty name, which callers treat as a line that is no header.
  if (!t.startsWith(u'[') || !t.endsWith(u']')) return {};
  return t.mid(1, t.size() - 2).trimmed();
}

bool comentario(const QString& linha) {
  const QString t = linha.trimmed();
  // Blank lines count as comments so that both are skipped when values are read.
  return t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#');
}

}  // namespace

ArquivoIni::ArquivoIni(QString caminho) : caminho_(std::move(caminho)) {}

QStringList ArquivoIni::lerLinhas() const {
  QFile f(caminho_);
  // A missing or unreadable file reads as no lines, so writing a section creates the file.
  if (!f.open(QIODevice::ReadOnly)) return {};
  QString texto = ansi::decodificar(f.readAll());
  texto.remove(u'\r');
  QStringList linhas = texto.split(u'\n');
  // The final newline leaves an empty last piece, which is dropped.
  if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  return linhas;
}

QPair<int, int> ArquivoIni::limitesSecao(const QStringList& linhas, const QString& secao) {
  int inicio = -1;
  for (int i = 0; i < linhas.size(); ++i) {
    const QString nome = nomeSecao(linhas[i]);
    if (nome.isEmpty()) continue;
    // Example: for ["[A]","k=1","","[B]"] and section "a", inicio becomes 1 and the header at
    // index 3 ends the body: {1, 3}.
    if (inicio >= 0) return {inicio, i};
    if (nome.compare(secao, Qt::CaseInsensitive) == 0) inicio = i + 1;
  }
  return {inicio, static_cast<int>(linhas.size())};
}

ArquivoIni::Valores ArquivoIni::secao(const QString& secao) const {
  const QStringList linhas = lerLinhas();
  const auto [inicio, fim] = limitesSecao(linhas, secao);
  Valores valores;
  if (inicio < 0) return valores;
  for (int i = inicio; i < fim; ++i) {
    if (comentario(linhas[i])) continue;
    const qsizetype igual = linhas[i].indexOf(u'=');
    if (igual < 0) continue;
    // A line without '=' is skipped; the value keeps any further '=' it contains.
    valores.append({linhas[i].left(igual).trimmed(), linhas[i].mid(igual + 1).trimmed()});
  }
  return valores;
}

QString ArquivoIni::valor(const QString& secao, const QString& chave, const QString& padrao) const {
  for (const auto& [k, v] : this->secao(secao)) {
    if (k.compare(chave, Qt::CaseInsensitive) == 0) return v;
  }
  return padrao;
}

bool ArquivoIni::gravarSecao(const QString& secao, const Valores& valores) {
  QStringList linhas = lerLinhas();
  QStringList corpo;
  for (const auto& [k, v] : valores) corpo << k + u'=' + v;
  auto [inicio, fim] = limitesSecao(linhas, secao);
  if (inicio < 0) {
    // A blank line is added to separate the new section from the one before it.
    if (!linhas.isEmpty() && !linhas.last().trimmed().isEmpty()) linhas << QString();
    linhas << u'[' + secao + u']';
    linhas << corpo;
  } else {
    // Blank lines that separate this section from the next one stay where they were.
    while (fim > inicio && linhas[fim - 1].trimmed().isEmpty()) --fim;
    linhas.remove(inicio, fim - inicio);
    for (int i = 0; i < corpo.size(); ++i) linhas.insert(inicio + i, corpo[i]);
  }
  // Written whole to a temporary file and renamed, so a crash never leaves half a file.
  QSaveFile f(caminho_);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(ansi::codificar(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
  return f.commit();
}
