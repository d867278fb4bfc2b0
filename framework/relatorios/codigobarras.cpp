#include "codigobarras.h"

#include <zint.h>

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using Simbolo = std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)>;

// Bar heights are given in modules; an EAN's default is 50.
constexpr float AlturaMinimaModulos = 5;
// zint's vector output at scale 1 draws a module two units wide and tall.
constexpr float UnidadesPorModulo = 2;
// The Extended Channel Interpretation that names UTF-8.
constexpr int EciUtf8 = 26;

bool soDigitos(const QString &dados)
{
    return !dados.isEmpty() && std::all_of(dados.begin(), dados.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
}

int simbologia(TipoCodigoBarras tipo)
{
    switch (tipo) {
    case TipoCodigoBarras::Ean13:
        return BARCODE_EANX;
    case TipoCodigoBarras::QrCode:
        return BARCODE_QRCODE;
    case TipoCodigoBarras::Code128:
        break;
    }
    return BARCODE_CODE128;
}

// Text beyond ASCII goes into a QR Code as UTF-8 and says so: without the
// declaration zint writes Latin-1, or Shift JIS for what Latin-1 lacks
// ("–", "€"), and readers guess the character set ("São" read back as
// "S縌").
bool precisaUtf8(TipoCodigoBarras tipo, const QByteArray &utf8)
{
    return tipo == TipoCodigoBarras::QrCode
           && std::any_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
}

// Encodes and builds the vector output; null when zint refuses the data.
Simbolo codificar(TipoCodigoBarras tipo, const QByteArray &utf8, bool textoLegivel, float altura)
{
    Simbolo s(ZBarcode_Create(), &ZBarcode_Delete);
    if (!s)
        return Simbolo(nullptr, &ZBarcode_Delete);
    s->symbology = simbologia(tipo);
    s->input_mode = UNICODE_MODE;
    if (precisaUtf8(tipo, utf8))
        s->eci = EciUtf8;
    s->show_hrt = textoLegivel ? 1 : 0;
    if (altura > 0)
        s->height = altura;
    const auto *dados = reinterpret_cast<const unsigned char *>(utf8.constData());
    if (ZBarcode_Encode(s.get(), dados, int(utf8.size())) >= ZINT_ERROR || ZBarcode_Buffer_Vector(s.get(), 0) >= ZINT_ERROR ||
        !s->vector || s->vector->width <= 0 || s->vector->height <= 0)
        return Simbolo(nullptr, &ZBarcode_Delete);
    return s;
}

} // namespace

bool CodigoBarrasValido(TipoCodigoBarras tipo, const QString &dados)
{
    if (dados.isEmpty())
        return false;
    // zint would take shorter digit strings as EAN-8 or add-ons; a label
    // asks for EAN-13 and nothing else.
    if (tipo == TipoCodigoBarras::Ean13 && (!soDigitos(dados) || (dados.size() != 12 && dados.size() != 13)))
        return false;
    return codificar(tipo, dados.toUtf8(), false, 0) != nullptr;
}

int ModulosCodigoBarras(TipoCodigoBarras tipo, const QString &dados)
{
    if (!CodigoBarrasValido(tipo, dados))
        return 0;
    const Simbolo s = codificar(tipo, dados.toUtf8(), false, 0);
    return s ? int(s->vector->width / UnidadesPorModulo) : 0;
}

std::optional<DesenhoCodigoBarras> GerarCodigoBarras(TipoCodigoBarras tipo, const QString &dados, bool textoLegivel,
                                                     const QRectF &caixa, bool modulosInteiros)
{
    if (!CodigoBarrasValido(tipo, dados) || caixa.width() <= 0 || caixa.height() <= 0)
        return std::nullopt;
    const QByteArray utf8 = dados.toUtf8();
    const bool legivel = textoLegivel && tipo != TipoCodigoBarras::QrCode;
    Simbolo s = codificar(tipo, utf8, legivel, 0);
    if (!s)
        return std::nullopt;
    if (tipo != TipoCodigoBarras::QrCode) {
        // Taller or shorter bars so the symbol takes the box's proportions
        // and scales evenly (the readable text keeps its shape).
        const float texto = s->vector->height - s->height * UnidadesPorModulo;
        const float alturaDesejada = float(caixa.height() / caixa.width()) * s->vector->width;
        const float altura = std::max(AlturaMinimaModulos, (alturaDesejada - texto) / UnidadesPorModulo);
        s = codificar(tipo, utf8, legivel, altura);
        if (!s)
            return std::nullopt;
    }
    const zint_vector &v = *s->vector;
    const double escala = std::min(caixa.width() / v.width, caixa.height() / v.height);
    double escalaX = escala;
    double x0 = caixa.x() + (caixa.width() - v.width * escala) / 2;
    if (modulosInteiros && tipo != TipoCodigoBarras::QrCode) {
        const double modulos = v.width / UnidadesPorModulo;
        escalaX = std::max(1.0, std::floor(caixa.width() / modulos)) / UnidadesPorModulo;
        x0 = std::round(caixa.x() + (caixa.width() - v.width * escalaX) / 2);
    }
    const QPointF origem(x0, caixa.y() + (caixa.height() - v.height * escala) / 2);

    DesenhoCodigoBarras desenho;
    for (const zint_vector_rect *r = v.rectangles; r; r = r->next) {
        // Colours other than the foreground are the background's white.
        if (r->colour != -1 && r->colour != 7)
            continue;
        desenho.barras.append(QRectF(origem.x() + r->x * escalaX, origem.y() + r->y * escala, r->width * escalaX,
                                     r->height * escala));
    }
    for (const zint_vector_string *t = v.strings; t; t = t->next) {
        DesenhoCodigoBarras::Texto texto;
        texto.base = QPointF(origem.x() + t->x * escalaX, origem.y() + t->y * escala);
        texto.tamanho = t->fsize * escala;
        texto.alinhamento = t->halign == 1 ? Qt::AlignLeft : t->halign == 2 ? Qt::AlignRight : Qt::AlignHCenter;
        texto.texto = QString::fromUtf8(reinterpret_cast<const char *>(t->text), t->length);
        desenho.textos.append(texto);
    }
    return desenho;
}

void DesenharCodigoBarras(QPainter &pintor, const DesenhoCodigoBarras &desenho, const QFont &fonte, const QColor &cor)
{
    pintor.save();
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(cor);
    for (const QRectF &barra : desenho.barras)
        pintor.drawRect(barra);
    pintor.setPen(cor);
    const double dpi = pintor.device() ? pintor.device()->logicalDpiY() : 72;
    for (const DesenhoCodigoBarras::Texto &t : desenho.textos) {
        QFont f = fonte;
        // The size is an em height in device pixels.
        f.setPointSizeF(std::max(0.5, t.tamanho * 72.0 / dpi));
        pintor.setFont(f);
        const double largura = QFontMetricsF(f, pintor.device()).horizontalAdvance(t.texto);
        double x = t.base.x();
        if (t.alinhamento == Qt::AlignHCenter)
            x -= largura / 2;
        else if (t.alinhamento == Qt::AlignRight)
            x -= largura;
        pintor.drawText(QPointF(x, t.base.y()), t.texto);
    }
    pintor.restore();
}
