/*
 * Paints the menu's pictures from a table of names, colours and initials instead of loading image
 * files. Imagem() looks first among the pictures already made, then in the table, and paints only
 * on the first request for a name. The pictures are QPixmaps in an unguarded static cache, so call
 * it from the GUI thread, once the application object exists.
 */
#include "imagensmenu.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace {
struct Desenho
{
    const char *nome;
    // Written as 0xAARRGGBB; the leading FF makes it opaque.
    QRgb cor;
    const char *sigla;
};

constexpr Desenho desenhos[] = {
    {"imgConfiguracoes", 0xFF546E7A, "CF"},   {"imgCadastros", 0xFF1E88E5, "CD"},
    {"imgVendas", 0xFF43A047, "VD"},          {"imgViagens", 0xFF00897B, "VG"},
    {"imgCompras", 0xFF6D4C41, "CP"},         {"imgEstoque", 0xFF8E24AA, "ES"},
    {"imgFinanceiro", 0xFF2E7D32, "R$"},      {"imgFuncionarios", 0xFFF4511E, "FN"},
    {"imgFrota", 0xFF3949AB, "FR"},           {"imgEventos", 0xFFD81B60, "EV"},
    {"imgFiscal", 0xFF5E35B1, "NF"},          {"imgGerenciamento", 0xFF00ACC1, "GR"},
    {"imgBancoDados", 0xFF37474F, "BD"},      {"imgPasta", 0xFFFFB300, "..."},
    {"imgFormulario", 0xFF039BE5, "F"},       {"imgRelatorio", 0xFF7CB342, "R"},
    {"imgLogoff", 0xFFE53935, "X"},           {"imgProdutos", 0xFF8E24AA, "PR"},
    {"imgImportarPontoFuncionario", 0xFFF4511E, "PT"}, {"imgRota", 0xFF3949AB, "MP"},
    {"imgPlanilhasViagens", 0xFF3949AB, "PC"}, {"imgAgendamentoFrota", 0xFF3949AB, "AG"},
    {"imgManutencaoFrota", 0xFF3949AB, "MN"}, {"imgLocalizarViagem", 0xFF3949AB, "LV"},
    {"imgVouchers", 0xFF3949AB, "VC"},        {"imgCadastrarPlanilhaViagens", 0xFF3949AB, "PL"},
    {"imgXML", 0xFF5E35B1, "XML"},
};

QPixmap desenhar(const Desenho &d)
{
    QPixmap imagem(64, 64);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath contorno;
    contorno.addRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    p.fillPath(contorno, QColor::fromRgba(d.cor));
    QFont fonte = p.font();
    fonte.setBold(true);
    // Three characters need the smaller size to fit: "XML" gets 18 pixels, "R$" 24.
    fonte.setPixelSize(qstrlen(d.sigla) > 2 ? 18 : 24);
    p.setFont(fonte);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 64, 64), Qt::AlignCenter, QString::fromUtf8(d.sigla));
    return imagem;
}
}

QPixmap TImagensMenu::Imagem(const char *nome)
{
    static QHash<QByteArray, QPixmap> feitas;
    const QByteArray chave(nome);
    if (const auto achada = feitas.constFind(chave); achada != feitas.cend())
        return *achada;
    for (const Desenho &d : desenhos) {
        // Compares the text, not the addresses.
        if (chave == d.nome)
            return feitas.insert(chave, desenhar(d)).value();
    }
    // An unknown name gives a null pixmap and is not cached. So does a null name, whose key is
    // empty.
    return {};
}
