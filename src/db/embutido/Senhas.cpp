/*
 * Turns a password into a salted PBKDF2-SHA256 record and checks a password against such a record.
 * resumir draws a 16-byte random salt and writes the iteration count, the salt and the 32-byte key
 * into the record. confere reads the count and the salt back from the record, so a record written
 * with another count still verifies.
 */
#include "Senhas.h"

#include <QCryptographicHash>
#include <QList>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace db::embutido::senhas {

namespace {
constexpr int kIteracoes = 60000;
constexpr int kTamanho = 32;

QByteArray derivar(const QString& senha, const QByteArray& sal, int iteracoes) {
  return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, senha.toUtf8(), sal, iteracoes, kTamanho);
}
}  // namespace

QByteArray resumir(const QString& senha) {
  QByteArray sal(16, '\0');
  // The 16 salt bytes are filled as four 32-bit words from the system generator.
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(sal.data()), sal.size() / 4);
  return "pbkdf2-sha256$" + QByteArray::number(kIteracoes) + '$' + sal.toBase64() + '$' +
         derivar(senha, sal, kIteracoes).toBase64();
}

bool confere(const QString& senha, const QByteArray& resumo) {
  const QList<QByteArray> partes = resumo.split('$');
  if (partes.size() != 4 || partes[0] != "pbkdf2-sha256") return false;
  bool ok = false;
  const int iteracoes = partes[1].toInt(&ok);
  // A count that is not a positive number rejects the record before any key is derived.
  if (!ok || iteracoes <= 0) return false;
  const QByteArray esperado = QByteArray::fromBase64(partes[3]);
  const QByteArray obtido = derivar(senha, QByteArray::fromBase64(partes[2]), iteracoes);
  // Compare every byte, so the time taken says nothing about where they differ.
  if (esperado.size() != obtido.size()) return false;
  unsigned char diferenca = 0;
  for (qsizetype k = 0; k < esperado.size(); ++k) {
    diferenca |= static_cast<unsigned char>(esperado[k] ^ obtido[k]);
  }
  return diferenca == 0;
}

}  // namespace db::embutido::senhas
