/*
 * Converts numbers and dates to text and back, following the server's format models for TO_CHAR,
 * TO_NUMBER and TO_DATE. numeroComModelo strips FM and one sign element from the upper-cased model
 * and splits the rest at its first '.' or 'D'. It rounds the absolute value to as many places as
 * the fraction has digit positions, then lays the digits right-aligned into the integer positions.
 * For dates, elementosData cuts a model into elements, and dataComModelo renders them one by one
 * from the QDateTime that datas::deDias gives. textoParaData walks the same elements with a cursor
 * over the text and builds one QDate and QTime at the end.
 */
#include "FormatosOracle.h"

#include "../Datas.h"
#include "../Error.h"
#include "Numeros.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace db::embutido::formatos {

namespace {

// Quotes the whole model rather than the element that failed, with code 1821. Being noreturn, it
// can end the if-chains of dataComModelo and textoParaData.
[[noreturn]] void elementoDesconhecido(const QString& modelo) {
  throw Error(QStringLiteral("ORA-01821: formato de data não reconhecido ('%1')").arg(modelo), {}, 1821);
}

const char* const kMeses[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                              "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const char* const kMesesCurtos[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
// Indexed by QDate::dayOfWeek() % 7, which maps Qt's Sunday (7) to 0, DOMINGO, and Monday (1) to
// SEGUNDA-FEIRA.
const char* const kDias[] = {"DOMINGO", "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA", "SEXTA-FEIRA", "SÁBADO"};
const char* const kDiasCurtos[] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SAB"};

// Writes a name in the letter case of the model element ("MON" -> "JAN", "Mon" -> "Jan").
QString noCaso(const QString& nome, QStringView elemento) {
  // Only the first two letters of the element are looked at: "MARÇO" rendered for the element
  // "Month" becomes "Março".
  if (elemento.size() >= 2 && elemento[0].isUpper() && elemento[1].isLower()) {
    return nome.left(1) + nome.mid(1).toLower();
  }
  if (elemento.size() >= 1 && elemento[0].isLower()) return nome.toLower();
  return nome;
}

}  // namespace

// Takes the two characters after '=' and an optional quote: the first becomes the decimal
// separator and the second the group separator, so "NLS_NUMERIC_CHARACTERS='.,'" gives '.' and
// ','. With no match, the struct's defaults of ',' and '.' stay.
SeparadoresNumero separadores(const QString& nls) {
  SeparadoresNumero s;
  static const QRegularExpression re(QStringLiteral(R"(NLS_NUMERIC_CHARACTERS\s*=\s*'?(.)(.))"),
                                     QRegularExpression::CaseInsensitiveOption);
  if (auto m = re.match(nls); m.hasMatch()) {
    s.decimal = m.captured(1)[0];
    s.grupo = m.captured(2)[0];
  }
  return s;
}

QString numeroParaTexto(double valor, const SeparadoresNumero& sep) {
  if (std::isnan(valor) || std::isinf(valor)) return QStringLiteral("~");
  // Whole values under 1e15 in magnitude go through qint64, so they print with no point and no
  // exponent: 123456789012.0 gives "123456789012". The bound keeps the cast inside qint64's range.
  if (valor == std::trunc(valor) && std::fabs(valor) < 1e15) return QString::number(static_cast<qint64>(valor));
  QString s = QString::number(valor, 'g', 15);
  // An exponent from 'g' is replaced by fixed notation: 1e-7 gives "1e-07", then
  // "0.000000100000000". The trimming below cuts that to "0.0000001", and it ends as ",0000001".
  if (s.contains(u'e')) s = QString::number(valor, 'f', 15);
  if (s.contains(u'.')) {
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
  }
  if (s.startsWith(QStringLiteral("0."))) s.remove(0, 1);  // the server writes ",5"
  // "-0.25" becomes "-.25" here and "-,25" after the replacement below; group separators are never
  // inserted by this function.
  if (s.startsWith(QStringLiteral("-0."))) s.remove(1, 1);
  s.replace(u'.', sep.decimal);
  return s;
}

QString numeroComModelo(double valor, const QString& modeloOriginal, const SeparadoresNumero& sep) {
  QString modelo = modeloOriginal.toUpper();
  bool fm = false;
  // FM is only recognised as a prefix. It is removed here and later drops the trailing zeros of 9
  // positions and trims the blanks.
  if (modelo.startsWith(QStringLiteral("FM"))) {
    fm = true;
    modelo.remove(0, 2);
  }
  bool sinalInicio = false, sinalFim = false, menosFim = false;
  // At most one sign element is taken: a leading S wins over a trailing S, which wins over a
  // trailing MI.
  if (modelo.startsWith(u'S')) {
    sinalInicio = true;
    modelo.remove(0, 1);
  } else if (modelo.endsWith(u'S')) {
    sinalFim = true;
    modelo.chop(1);
  } else if (modelo.endsWith(QStringLiteral("MI"))) {
    menosFim = true;
    modelo.chop(2);
  }
  qsizetype ponto = -1;
  for (qsizetype k = 0; k < modelo.size(); ++k) {
    if (modelo[k] == u'.' || modelo[k] == u'D') {
      ponto = k;
      break;
    }
  }
  const QString inteira = ponto < 0 ? modelo : modelo.left(ponto);
  const QString fracao = ponto < 0 ? QString() : modelo.mid(ponto + 1);
  // casas is both the number of digit positions after the point and the number of places the value
  // is rounded to: "990D00" gives 2.
  int casas = 0;
  for (QChar c : fracao) {
    if (c == u'9' || c == u'0') ++casas;
  }
  // This check runs after FM and the sign are removed. Any remaining letter, including an S or MI
  // that is not at the model's edge, throws ORA-01481.
  for (QChar c : QString(inteira + fracao)) {
    if (c != u'9' && c != u'0' && c != u',' && c != u'.' && c != u'D' && c != u'G') {
      throw Error(QStringLiteral("ORA-01481: modelo de formato de número inválido ('%1')").arg(modeloOriginal), {}, 1481);
    }
  }
  const bool negativo = valor < 0;
  const numeros::Numero r = numeros::arredondar(numeros::Numero::deReal(std::fabs(valor)), casas);
  // digitos holds the rounded digits with no point and exactly casas fraction digits: a whole 7
  // with casas 2 gives "700", and a rounded 12.35 gives "1235".
  QString digitos = r.inteiro ? QString::number(r.i) + QString(casas, u'0') : QString::number(r.d, 'f', casas).remove(u'.');
  while (digitos.size() <= casas) digitos.prepend(u'0');
  QString digInt = digitos.left(digitos.size() - casas);
  const QString digFrac = digitos.right(casas);
  // A lone zero integer part takes no position. So 0.5 with "9D99" leaves that position blank ("
  // ,50" before the sign), while "0D99" forces "0,50".
  if (digInt == u"0") digInt.clear();

  // posicoes counts the integer part's digit positions, and primeiroZero is the index of the first
  // 0 among them: "9G990" gives 4 and 3.
  int posicoes = 0;
  qsizetype primeiroZero = -1;
  for (qsizetype k = 0; k < inteira.size(); ++k) {
    if (inteira[k] == u'9' || inteira[k] == u'0') {
      if (inteira[k] == u'0' && primeiroZero < 0) primeiroZero = posicoes;
      ++posicoes;
    }
  }
  // When the number has more integer digits than positions, the result is all '#', one longer than
  // the original model: 1234 with "999" gives "####".
  if (digInt.size() > posicoes) return QString(modeloOriginal.size() + 1, u'#');

  // Integer part: a digit position prints a digit of the number, or a zero where the
  // model has 0 (and from any 0 on), or a blank; a group separator prints only after a
  // position that printed something.
  const int n = static_cast<int>(digInt.size());
  // Zero with no decimal places still prints a 0 in the last position, so 0 with "999" does not
  // come out all blanks.
  const bool zeroUnico = n == 0 && casas == 0;
  QString parteInt;
  int j = 0;
  bool anteriorAtivo = false;
  for (QChar c : inteira) {
    if (c == u'9' || c == u'0') {
      // Digits are right-aligned, so the first posicoes - n positions get none. 12 with "9G999"
      // gives blank, blank group, blank, '1', '2'; from the first 0 position on, an empty position
      // prints '0'.
      const bool temDigito = j >= posicoes - n;
      const bool ativo = temDigito || (primeiroZero >= 0 && j >= primeiroZero) || (zeroUnico && j == posicoes - 1);
      parteInt += temDigito ? digInt[j - (posicoes - n)] : (ativo ? QChar(u'0') : QChar(u' '));
      anteriorAtivo = ativo;
      ++j;
    } else if (c == u',' || c == u'G') {
      // A ',' always prints a comma, and G prints the session's group separator, but only after a
      // position that printed: 1234 with "9G999" gives "1.234".
      parteInt += anteriorAtivo ? (c == u',' ? QChar(u',') : sep.grupo) : QChar(u' ');
    } else {
      parteInt += c;
    }
  }
  QString parteFrac;
  if (ponto >= 0) {
    // A '.' prints a point whatever the session; D prints the session's decimal separator.
    parteFrac += modelo[ponto] == u'.' ? QChar(u'.') : sep.decimal;
    qsizetype f = 0;
    for (QChar c : fracao) {
      if (c == u'9' || c == u'0') {
        parteFrac += digFrac[f++];
      } else if (c == u',' || c == u'G') {
        parteFrac += c == u',' ? QChar(u',') : sep.grupo;
      } else {
        parteFrac += c;
      }
    }
    if (fm) {
      // FM drops the trailing zeros of 9 positions.
      qsizetype k = fracao.size() - 1;
      // Walks the fraction model from its end and stops at the first element that is not 9. So 2
      // with "FM990D99" goes from "2,00" to "2,", keeping the separator, and 1.5 gives "1,5".
      while (k >= 0 && fracao[k] == u'9' && parteFrac.endsWith(u'0')) {
        parteFrac.chop(1);
        --k;
      }
    }
  }
  QString s = parteInt + parteFrac;
  if (sinalInicio) {
    s.prepend(negativo ? u'-' : u'+');
  } else if (sinalFim) {
    s.append(negativo ? u'-' : u'+');
  } else if (menosFim) {
    s.append(negativo ? u'-' : u' ');
  } else {
    // The position of the sign: a blank for positive numbers, just before the first digit.
    qsizetype k = 0;
    while (k < s.size() && s[k] == u' ') ++k;
    // The sign goes after the leading blanks, right before the first printed character. For 12
    // with "9G999", the three blanks become four, followed by "12".
    s.insert(k, negativo ? u'-' : u' ');
  }
  if (fm) s = s.trimmed();
  return s;
}

std::optional<double> textoParaNumero(const QString& texto, const SeparadoresNumero& sep) {
  if (auto n = numeros::deTexto(texto, sep.decimal, sep.grupo)) return n->real();
  return std::nullopt;
}

bool modeloDeData(const QString& modelo) {
  const QString m = modelo.toUpper();
  // Any 9 or 0 marks a number model, whatever letters it also holds: "FM999" and "999MI" are
  // numbers.
  if (m.contains(u'9') || m.contains(u'0')) return false;
  static const QStringList elementos = {QStringLiteral("DD"), QStringLiteral("MM"), QStringLiteral("YY"),
                                        QStringLiteral("RR"), QStringLiteral("HH"), QStringLiteral("MI"),
                                        QStringLiteral("SS"), QStringLiteral("MON"), QStringLiteral("DAY"),
                                        QStringLiteral("DY")};
  for (const QString& e : elementos) {
    if (m.contains(e)) return true;
  }
  return false;
}

namespace {

// Splits a date model into its elements: names (YYYY, MON, HH24 ...), "quoted text" and
// single separator characters.
QStringList elementosData(const QString& modelo) {
  // The first name in list order that matches wins, so longer names sit before their prefixes:
  // SSSSS before SS, MONTH before MON, YYYY before YYY before YY before Y, DDD before DD before D.
  static const QStringList conhecidos = {
      QStringLiteral("SSSSS"), QStringLiteral("MONTH"), QStringLiteral("YYYY"), QStringLiteral("RRRR"),
      QStringLiteral("HH24"),  QStringLiteral("HH12"),  QStringLiteral("YYY"),  QStringLiteral("MON"),
      QStringLiteral("DAY"),   QStringLiteral("DDD"),   QStringLiteral("A.M."), QStringLiteral("P.M."),
      QStringLiteral("YY"),    QStringLiteral("RR"),    QStringLiteral("MM"),   QStringLiteral("DD"),
      QStringLiteral("DY"),    QStringLiteral("HH"),    QStringLiteral("MI"),   QStringLiteral("SS"),
      QStringLiteral("AM"),    QStringLiteral("PM"),    QStringLiteral("FM"),   QStringLiteral("FX"),
      QStringLiteral("Y"),     QStringLiteral("D"),     QStringLiteral("Q"),    QStringLiteral("WW"),
      QStringLiteral("W"),
  };
  QStringList saida;
  qsizetype i = 0;
  while (i < modelo.size()) {
    if (modelo[i] == u'"') {
      const qsizetype fim = modelo.indexOf(u'"', i + 1);
      const qsizetype ate = fim < 0 ? modelo.size() : fim + 1;
      saida << modelo.mid(i, ate - i);
      i = ate;
      continue;
    }
    bool achou = false;
    for (const QString& c : conhecidos) {
      if (modelo.mid(i, c.size()).compare(c, Qt::CaseInsensitive) == 0) {
        saida << modelo.mid(i, c.size());
        i += c.size();
        achou = true;
        break;
      }
    }
    // Anything unmatched is taken one character at a time. Letters and digits among these single
    // characters are rejected later as ORA-01821; other characters act as separators.
    if (!achou) saida << modelo.mid(i++, 1);
  }
  return saida;
}

}  // namespace

QString dataComModelo(double dias, const QString& modelo) {
  const QDateTime dh = datas::deDias(dias);
  const QDate d = dh.date();
  const QTime h = dh.time();
  bool fm = false;
  QString s;
  for (const QString& e : elementosData(modelo)) {
    const QString u = e.toUpper();
    auto num = [&](int v, int largura) {
      return fm ? QString::number(v) : QStringLiteral("%1").arg(v, largura, 10, QChar(u'0'));
    };
    if (u == u"FM") {
      // Each FM toggles padding for the elements after it, so a second FM turns padding back on.
      // FX changes nothing.
      fm = !fm;
    } else if (u == u"FX") {
    } else if (u == u"YYYY" || u == u"RRRR") {
      s += num(d.year(), 4);
    } else if (u == u"YYY") {
      s += num(d.year() % 1000, 3);
    } else if (u == u"YY" || u == u"RR") {
      s += num(d.year() % 100, 2);
    } else if (u == u"Y") {
      s += QString::number(d.year() % 10);
    } else if (u == u"MM") {
      s += num(d.month(), 2);
    } else if (u == u"MON") {
      s += noCaso(QString::fromUtf8(kMesesCurtos[d.month() - 1]), e);
    } else if (u == u"MONTH") {
      const QString nome = noCaso(QString::fromUtf8(kMeses[d.month() - 1]), e);
      // MONTH is padded to 9 characters, the length of FEVEREIRO, unless FM is on; DAY is never
      // padded.
      s += fm ? nome : nome.leftJustified(9, u' ');
    } else if (u == u"DD") {
      s += num(d.day(), 2);
    } else if (u == u"DDD") {
      s += num(d.dayOfYear(), 3);
    } else if (u == u"D") {
      // Qt numbers Monday 1 through Sunday 7, so % 7 + 1 makes Sunday 1, Monday 2 and Saturday 7.
      s += QString::number(d.dayOfWeek() % 7 + 1);
    } else if (u == u"DY") {
      s += noCaso(QString::fromUtf8(kDiasCurtos[d.dayOfWeek() % 7]), e);
    } else if (u == u"DAY") {
      s += noCaso(QString::fromUtf8(kDias[d.dayOfWeek() % 7]), e);
    } else if (u == u"HH24") {
      s += num(h.hour(), 2);
    } else if (u == u"HH" || u == u"HH12") {
      // Hours 0 and 12 print as 12, and hour 13 prints as 01.
      s += num(h.hour() % 12 == 0 ? 12 : h.hour() % 12, 2);
    } else if (u == u"MI") {
      s += num(h.minute(), 2);
    } else if (u == u"SS") {
      s += num(h.second(), 2);
    } else if (u == u"SSSSS") {
      s += num(h.msecsSinceStartOfDay() / 1000, 5);
    } else if (u == u"AM" || u == u"PM" || u == u"A.M." || u == u"P.M.") {
      const bool pm = h.hour() >= 12;
      s += u.contains(u'.') ? (pm ? QStringLiteral("P.M.") : QStringLiteral("A.M.")) : (pm ? QStringLiteral("PM") : QStringLiteral("AM"));
    } else if (u == u"Q") {
      s += QString::number((d.month() - 1) / 3 + 1);
    } else if (u == u"WW") {
      // Weeks are counted from 1 January in blocks of 7 days, so day of year 8 gives 02. W does
      // the same from the first of the month, so day 15 gives 3.
      s += num((d.dayOfYear() - 1) / 7 + 1, 2);
    } else if (u == u"W") {
      s += QString::number((d.day() - 1) / 7 + 1);
    } else if (e.startsWith(u'"')) {
      s += e.mid(1, e.endsWith(u'"') && e.size() > 1 ? e.size() - 2 : e.size() - 1);
    } else if (!e[0].isLetterOrNumber()) {
      s += e;
    } else {
      elementoDesconhecido(modelo);
    }
  }
  return s;
}

std::optional<double> textoParaData(const QString& texto, const QString& modelo, double hoje) {
  const QDate agora = datas::deDias(hoje).date();
  int ano = agora.year(), mes = agora.month(), dia = 1, hora = 0, minuto = 0, segundo = 0;
  bool pm = false, temMeridiano = false;
  qsizetype i = 0;
  auto pularSeparadores = [&] {
    while (i < texto.size() && !texto[i].isLetterOrNumber()) ++i;
  };
  // Reads at most maximo digits after skipping separators and fails when there is no digit. "2024"
  // read by YY takes "20", leaving "24" for the next element or the final check.
  auto numero = [&](int maximo, int& saida) -> bool {
    pularSeparadores();
    qsizetype k = i;
    while (k < texto.size() && k - i < maximo && texto[k].isDigit()) ++k;
    if (k == i) return false;
    saida = texto.mid(i, k - i).toInt();
    i = k;
    return true;
  };
  for (const QString& e : elementosData(modelo)) {
    const QString u = e.toUpper();
    bool ok = true;
    if (u == u"FM" || u == u"FX") continue;
    if (u == u"YYYY" || u == u"RRRR") {
      const qsizetype antes = i;
      ok = numero(4, ano);
      if (ok && i - antes <= 2 && u == u"RRRR") ano += ano < 50 ? 2000 : 1900;
    } else if (u == u"YY") {
      ok = numero(2, ano);
      // YY adds the hundreds of today's year: with today in 1987, "07" gives 1907.
      ano += (agora.year() / 100) * 100;
    } else if (u == u"RR") {
      ok = numero(2, ano);
      // RR ignores today: 00 to 49 go to 2000 to 2049, and 50 to 99 go to 1950 to 1999.
      ano += ano < 50 ? 2000 : 1900;
    } else if (u == u"MM") {
      ok = numero(2, mes);
    } else if (u == u"MON" || u == u"MONTH") {
      pularSeparadores();
      ok = false;
      // MON and MONTH both accept either form of a name. Each month tries its full name before its
      // short one, so "JANEIRO" is consumed whole instead of leaving "EIRO".
      for (int m = 0; m < 12 && !ok; ++m) {
        for (const QString& nome : {QString::fromUtf8(kMeses[m]), QString::fromUtf8(kMesesCurtos[m])}) {
          if (texto.mid(i, nome.size()).compare(nome, Qt::CaseInsensitive) == 0) {
            mes = m + 1;
            i += nome.size();
            ok = true;
            break;
          }
        }
      }
    } else if (u == u"DD") {
      ok = numero(2, dia);
    } else if (u == u"HH24") {
      ok = numero(2, hora);
    } else if (u == u"HH" || u == u"HH12") {
      ok = numero(2, hora);
      temMeridiano = true;
    } else if (u == u"MI") {
      ok = numero(2, minuto);
    } else if (u == u"SS") {
      ok = numero(2, segundo);
    } else if (u == u"AM" || u == u"PM" || u == u"A.M." || u == u"P.M.") {
      pularSeparadores();
      // Only the first letter decides PM; every letter and dot after it is then consumed.
      pm = texto.mid(i, 1).compare(QStringLiteral("P"), Qt::CaseInsensitive) == 0;
      while (i < texto.size() && (texto[i].isLetter() || texto[i] == u'.')) ++i;
    } else if (e.startsWith(u'"')) {
      i += e.size() - 2;
    } else if (!e[0].isLetterOrNumber()) {
      // A separator of the model matches any run of separators in the text.
      continue;
    } else {
      // D, DY, DAY, DDD, YYY, Y, SSSSS, Q, WW and W render in dataComModelo, but when parsing they
      // end up here.
      elementoDesconhecido(modelo);
    }
    if (!ok) return std::nullopt;
  }
  pularSeparadores();
  // Trailing separators are allowed, but any letter or digit left over means the text does not
  // fit.
  if (i < texto.size()) return std::nullopt;
  if (temMeridiano) {
    // This adjustment applies only after HH or HH12; with HH24, an AM or PM element is read but
    // ignored. On the 12-hour clock, 12 becomes 0 and PM then adds 12, so "12 AM" is 0, "12 PM" is
    // 12 and "01 PM" is 13.
    if (hora == 12) hora = 0;
    if (pm) hora += 12;
  }
  const QDate data(ano, mes, dia);
  const QTime tempo(hora, minuto, segundo);
  // QDate and QTime reject impossible parts, such as day 31 in month 2, month 13 or minute 60, and
  // the text then does not fit.
  if (!data.isValid() || !tempo.isValid()) return std::nullopt;
  return datas::paraDias(QDateTime(data, tempo));
}

}  // namespace db::embutido::formatos
