/*
 * Builds the windowless defaults and adapts them to the load release. liberacaoCarga captures
 * this, so the PessoasEstacao must outlive the Pessoas it returns.
 */
#include "PessoasEstacao.h"

#include "Recusa.h"
#include "access/VerificacaoCredenciais.h"
#include "base/Operador.h"

PessoasEstacao PessoasEstacao::semJanelas() {
  PessoasEstacao p;
  p.verificarUsuario = [](bool) { return credenciais::verificarUsuario(QStringLiteral("Login")); };
  p.pedirMotivoCarga = [](const LiberacaoCarga::Justificativa&) { return std::optional<QString>(); };
  p.escolherSubstituto = [](const QList<Substituto>& substitutos) -> std::optional<QString> {
    const int codigo = Operador::atual().perguntarEstacao(Operador::Pergunta::ProdutoSubstituto);
    // Code 0 means no substitute was chosen. Any other code must equal a listed substitute's code,
    // compared as text.
    if (codigo == 0) return std::nullopt;
    for (const Substituto& s : substitutos) {
      if (s.codigo == QString::number(codigo)) return s.codigo;
    }
    // A product the search would not have listed: the operator could not have chosen it.
    throw RespostaInvalida(QStringLiteral("O produto %1 não é substituto do produto do item.").arg(codigo));
  };
  return p;
}

LiberacaoCarga::Pessoas PessoasEstacao::liberacaoCarga() const {
  LiberacaoCarga::Pessoas p;
  // The load release always asks for the check as one that does not close an item.
  p.verificarUsuario = [this] { return verificarUsuario(false); };
  p.pedirMotivo = pedirMotivoCarga;
  return p;
}
