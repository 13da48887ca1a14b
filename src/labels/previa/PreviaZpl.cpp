/*
 * Turns a label program into one picture per label. desenhar walks the parsed commands: ^XA opens
 * a LeituraEtiqueta, ^XZ renders it, and everything between goes to aplicar. aplicar keeps
 * settings that last for the whole label (home, default font, ^BY module, character set) apart
 * from the field being built. ^FS turns that field into an ElementoEtiqueta and clears it. imagem
 * sizes a white page and has each element draw itself in the order its field ended.
 */
#include "PreviaZpl.h"

#include "ComandosZpl.h"
#include "ElementoEtiqueta.h"
#include "PaginaAnsi.h"

#include <QPainter>
#include <optional>

namespace {

// Font of a text field; when there is no ^A, ^CF's copy of this is used, starting as font '0',
// upright, 30 dots high, width 0.
struct Fonte {
  char nome = '0';
  char orientacao = 'N';
  int altura = 30;
  int largura = 0;
};

// Barcode settings from ^BC, ^BE or ^B2; a height of 0 is replaced by the ^BY height when the
// command is read.
struct Barras {
  CodigoBarras::Tipo tipo = CodigoBarras::Tipo::Code128;
  char orientacao = 'N';
  int altura = 0;
  bool legenda = true;
  bool legendaAcima = false;
  bool digitoVerificador = false;
};

// One label being read: what stays from field to field, the field being built and the
// fields finished.
class LeituraEtiqueta {
 public:
  explicit LeituraEtiqueta(int dpi) : dpi_(dpi) {}

  // False when the command is none the picture draws.
  bool aplicar(const ComandoZpl& c);
  QImage imagem() const;
  QStringList avisos;

 private:
  void fimDoCampo();
  QString textoDoCampo() const;

  // Label-wide state: page size and home from ^PW, ^LL and ^LH; the ^CF default font; the ^BY
  // module and bar height; the ^CI28 switch. None of it is reset by ^FS.
  int dpi_;
  std::optional<int> largura_, comprimento_;
  QPoint casa_;
  Fonte fontePadrao_;
  int modulo_ = 2, alturaBarras_ = 10;
  bool utf8_ = false;
  // The field being built.
  QPoint origem_;
  std::optional<Fonte> fonte_;
  std::optional<Barras> barras_;
  std::optional<ElementoEtiqueta> caixa_;
  std::optional<char> hexa_;
  bool reverso_ = false;
  QByteArray dados_;
  bool temDados_ = false;
  QList<ElementoEtiqueta> elementos_;
};

char orientacao(const ComandoZpl& c, int posicao, char padrao) {
  const QByteArray o = c.parametro(posicao).toUpper();
  return o.size() == 1 && QByteArray("NRIB").contains(o[0]) ? o[0] : padrao;
}

// Empty gives `padrao`; otherwise only "Y" (any case) is true, so "N" or "X" are false.
bool simNao(const ComandoZpl& c, int posicao, bool padrao) {
  const QByteArray v = c.parametro(posicao).toUpper();
  return v.isEmpty() ? padrao : v == "Y";
}

bool LeituraEtiqueta::aplicar(const ComandoZpl& c) {
  const QByteArray& n = c.nome;
  // Only caret commands are drawn; a tilde command returns false and is listed as not recognised.
  if (c.prefixo != '^') return false;
  if (n == "FO") {
    // The origin is relative to the ^LH home: ^LH10,20 then ^FO5,5 places the field at (15,25).
    origem_ = casa_ + QPoint(c.inteiro(0, 0), c.inteiro(1, 0));
  } else if (n == "FD") {
    // Several ^FD in one field are joined in order.
    dados_ += c.parametros;
    temDados_ = true;
  } else if (n == "FS") {
    fimDoCampo();
  } else if (n == "FH") {
    // A bare ^FH makes '_' the escape character.
    hexa_ = c.parametros.isEmpty() ? '_' : c.parametros[0];
  } else if (n == "FR") {
    reverso_ = true;
  } else if (n == "A") {
    Fonte f = fontePadrao_;
    // The font letter comes from the command's own field, not from a parameter, and is
    // upper-cased.
    f.nome = static_cast<char>(QChar::fromLatin1(c.fonte).toUpper().toLatin1());
    f.orientacao = orientacao(c, 0, 'N');
    f.altura = c.inteiro(1, fontePadrao_.altura);
    f.largura = c.inteiro(2, 0);
    fonte_ = f;
  } else if (n == "CF") {
    if (!c.parametro(0).isEmpty()) fontePadrao_.nome = c.parametro(0)[0];
    fontePadrao_.altura = c.inteiro(1, fontePadrao_.altura);
    fontePadrao_.largura = c.inteiro(2, 0);
  } else if (n == "BY") {
    // ^BY's second parameter is not read; the module is kept within 1..10 dots.
    modulo_ = std::clamp(c.inteiro(0, modulo_), 1, 10);
    alturaBarras_ = c.inteiro(2, alturaBarras_);
  } else if (n == "BC" || n == "BE" || n == "B2") {
    Barras b;
    b.tipo = n == "BC" ? CodigoBarras::Tipo::Code128 : n == "BE" ? CodigoBarras::Tipo::Ean13 : CodigoBarras::Tipo::Intercalado2de5;
    b.orientacao = orientacao(c, 0, 'N');
    b.altura = c.inteiro(1, alturaBarras_);
    b.legenda = simNao(c, 2, true);
    b.legendaAcima = simNao(c, 3, false);
    b.digitoVerificador = n == "B2" && simNao(c, 4, false);
    barras_ = b;
  } else if (n == "GB") {
    ElementoEtiqueta e;
    e.tipo = ElementoEtiqueta::Tipo::Caixa;
    // A box is at least its own thickness in each direction. ^GB100,0,3 gives 100×3, a horizontal
    // line; a bare ^GB gives a 1×1 box.
    e.espessura = std::max(1, c.inteiro(2, 1));
    e.larguraCaixa = std::max(e.espessura, c.inteiro(0, e.espessura));
    e.alturaCaixa = std::max(e.espessura, c.inteiro(1, e.espessura));
    e.caixaBranca = c.parametro(3).toUpper() == "W";
    e.arredondamento = std::clamp(c.inteiro(4, 0), 0, 8);
    caixa_ = e;
  } else if (n == "CI") {
    // Only ^CI28 switches to UTF-8; any other set, or a later ^CI with another number, goes back
    // to the ANSI decoding.
    utf8_ = c.inteiro(0, 0) == 28;
  } else if (n == "PW") {
    largura_ = c.inteiro(0, 0);
  } else if (n == "LL") {
    comprimento_ = c.inteiro(0, 0);
  } else if (n == "LH") {
    casa_ = QPoint(c.inteiro(0, 0), c.inteiro(1, 0));
  } else {
    return false;
  }
  return true;
}

// Decodes the field's bytes. With ^FH, an escape followed by two hex digits becomes one byte:
// "_41" gives 'A'. An escape that has fewer than two characters after it, or that is not followed
// by valid hex, is kept as it is.
QString LeituraEtiqueta::textoDoCampo() const {
  QByteArray bytes;
  for (qsizetype k = 0; k < dados_.size(); ++k) {
    if (hexa_ && dados_[k] == *hexa_ && k + 2 < dados_.size()) {
      bool ok = false;
      const int v = dados_.mid(k + 1, 2).toInt(&ok, 16);
      if (ok) {
        bytes.append(static_cast<char>(v));
        k += 2;
        continue;
      }
    }
    bytes.append(dados_[k]);
  }
  return utf8_ ? QString::fromUtf8(bytes) : ansi::decodificar(bytes);
}

void LeituraEtiqueta::fimDoCampo() {
  std::optional<ElementoEtiqueta> e;
  // Barcode wins over box, and box over text. A barcode or text field without ^FD draws nothing,
  // and a box ignores any data.
  if (barras_ && temDados_) {
    const CodigoBarras b = CodigoBarras::codificar(barras_->tipo, textoDoCampo().toLatin1(), barras_->digitoVerificador);
    if (b.erro.isEmpty()) {
      e = ElementoEtiqueta{};
      e->tipo = ElementoEtiqueta::Tipo::Barras;
      e->barras = b;
      e->modulo = modulo_;
      e->alturaBarras = barras_->altura;
      e->legenda = barras_->legenda;
      e->legendaAcima = barras_->legendaAcima;
      e->orientacao = barras_->orientacao;
    } else {
      // A barcode that cannot be encoded becomes a warning with its text and reason, and no
      // element is drawn for it.
      avisos << QStringLiteral("código de barras não desenhado (%1): %2").arg(textoDoCampo(), b.erro);
    }
  } else if (caixa_) {
    e = caixa_;
  } else if (temDados_) {
    const Fonte f = fonte_.value_or(fontePadrao_);
    e = ElementoEtiqueta{};
    e->texto = textoDoCampo();
    e->fonte = f.nome;
    e->altura = f.altura;
    e->largura = f.largura;
    e->orientacao = f.orientacao;
  }
  if (e) {
    e->origem = origem_;
    e->reverso = reverso_;
    elementos_.append(*e);
  }
  // Clears everything belonging to the field, so the next field starts with no font, barcode, box,
  // escape or reverse.
  fonte_.reset();
  barras_.reset();
  caixa_.reset();
  hexa_.reset();
  reverso_ = false;
  dados_.clear();
  temDados_ = false;
}

QImage LeituraEtiqueta::imagem() const {
  // Without ^PW a label is four inches wide; without ^LL it ends below its last field.
  const int largura = largura_.value_or(4 * dpi_);
  // With no ^LL, the length is the lowest element bottom plus a tenth of an inch, and at least one
  // inch. For a rotated (R/B) element its width is what runs down the page. At 203 dpi, a last
  // field ending at y=500 gives 500+20=520.
  int comprimento = comprimento_.value_or(0);
  if (!comprimento_) {
    for (const ElementoEtiqueta& e : elementos_) {
      const QSize t = e.tamanho();
      const int altura = e.orientacao == 'R' || e.orientacao == 'B' ? t.width() : t.height();
      comprimento = std::max(comprimento, e.origem.y() + altura);
    }
    comprimento = std::max(comprimento + dpi_ / 10, dpi_);
  }
  // Both sides are kept at least 1 so that a ^PW0 or ^LL0 still yields an image.
  QImage img(std::max(1, largura), std::max(1, comprimento), QImage::Format_RGB32);
  img.fill(Qt::white);
  // Records the printer resolution in the image: 203/0.0254 ≈ 7992 dots per metre.
  const int pontosPorMetro = static_cast<int>(std::lround(dpi_ / 0.0254));
  img.setDotsPerMeterX(pontosPorMetro);
  img.setDotsPerMeterY(pontosPorMetro);
  QPainter p(&img);
  for (const ElementoEtiqueta& e : elementos_) e.desenhar(p);
  return img;
}

}  // namespace

QList<QImage> PreviaZpl::desenhar(const QByteArray& programa) {
  QList<QImage> imagens;
  std::optional<LeituraEtiqueta> etiqueta;
  for (const ComandoZpl& c : lerComandosZpl(programa)) {
    const bool circunflexo = c.prefixo == '^';
    // A second ^XA before ^XZ replaces the open label, dropping the fields it had.
    if (circunflexo && c.nome == "XA") {
      etiqueta.emplace(dpi_);
    } else if (circunflexo && c.nome == "XZ") {
      // An ^XZ with no open label is skipped without being listed.
      if (!etiqueta) continue;
      imagens << etiqueta->imagem();
      avisos_ << etiqueta->avisos;
      etiqueta.reset();
    } else if (!etiqueta || !etiqueta->aplicar(c)) {
      // Nothing prints outside ^XA … ^XZ.
      const QString nome = QLatin1Char(c.prefixo) + QString::fromLatin1(c.nome);
      // Each unrecognised name is listed once, in the order first met.
      if (!naoReconhecidos_.contains(nome)) naoReconhecidos_ << nome;
    }
  }
  return imagens;
}
