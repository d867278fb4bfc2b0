/*
 * Lets the user pick and adjust the items of an order and asks the server to make an invoice of
 * them. The items are loaded once into the form's own dataset m_itens, and each row gets a panel
 * of editors that remembers its key. Leaving an editor or toggling a check box finds the row by
 * that key and writes the values into it, so the dataset is what the totals and the request are
 * built from. Generating filters the dataset down to the checked rows, sends them as JSON and
 * opens the resulting invoice.
 */
#include "tfrmgerarnotafiscal.h"

#include "abrirformulario.h"
#include "constanteswire.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "tclientdataset.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Holds 1 for a checked item and 0 for an unchecked one. The panels write it and the filter in
// gerar reads it.
const QString campoSelecionado = QStringLiteral("SELECIONADO");

QLocale brasil()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

// Reads a number in Brazilian notation: dots are dropped as thousands separators and the comma
// marks decimals, so "1.234,5" becomes "1234,5" and gives 1234.5. Empty or unreadable text gives
// 0. The box itself keeps its text, since text() returns a copy.
double numeroDigitado(const QLineEdit *e)
{
    bool ok = false;
    const double v = brasil().toDouble(e->text().remove(u'.').trimmed(), &ok);
    return ok ? v : 0.0;
}

// Up to 15 significant digits without trailing zeros: 2.5 gives "2,5" and 3 gives "3". A thousands
// dot put in by the locale is removed again by numeroDigitado.
QString quantidadeTexto(double q)
{
    return brasil().toString(q, 'g', 15);
}

} // namespace

TfrmGerarNotaFiscal::TfrmGerarNotaFiscal(QWidget *AOwner, int pedido)
    : QDialog(AOwner), m_pedido(pedido), m_itens(std::make_unique<TClientDataSet>())
{
    setWindowTitle(QStringLiteral("Gerar Nota Fiscal"));
    resize(1000, 560);
    m_itens->setObjectName(QStringLiteral("cdsItens"));
    // The query result is a temporary, so its data is handed to m_itens, which lives as long as
    // the form.
    m_itens->SetData(MetodoConsulta(QStringLiteral("TBD_ItensPedidoVenda.SQLListaItensPedido"),
                                    {AddParamInt(QStringLiteral("PEDIDO"), pedido)})
                         ->CDS()
                         ->Data());

    auto *area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("scrItens"));
    area->setWidgetResizable(true);
    auto *lista = new QWidget(area);
    auto *linhas = new QVBoxLayout(lista);
    int linha = 0;
    // montarPainel reads the current row, so the loop has to move the cursor; the counter only
    // numbers the panel names.
    for (m_itens->First(); !m_itens->Eof(); m_itens->Next())
        linhas->addWidget(montarPainel(lista, linha++));
    // Takes up spare height, so a short list stays at the top instead of spreading out.
    linhas->addStretch(1);
    area->setWidget(lista);
    // Four panels in sight; the rest scroll.
    if (!m_paineis.isEmpty()) {
        // Measured on the first panel, which exists because the list is not empty. A panel of 90
        // with spacing 6 gives 96, so the area is at least 96 * 4 + 4 = 388 high.
        const int altura = lista->layout()->itemAt(0)->widget()->sizeHint().height() + linhas->spacing();
        area->setMinimumHeight(altura * 4 + 4);
    }

    auto *rodape = new QHBoxLayout;
    lblSubtotal = new QLabel(this);
    lblSubtotal->setObjectName(QStringLiteral("lblSubtotal"));
    lblDesconto = new QLabel(this);
    lblDesconto->setObjectName(QStringLiteral("lblDesconto"));
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    btnGerar = new QPushButton(QStringLiteral("Gerar &Nota Fiscal"), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    // In a dialog, Enter in a line edit presses an auto-default button; without this line,
    // finishing a value with Enter could generate the invoice.
    btnGerar->setAutoDefault(false);
    rodape->addWidget(btnGerar);
    rodape->addStretch(1);
    for (QLabel *l : {lblSubtotal, lblDesconto, lblTotal})
        rodape->addWidget(l);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(area, 1);
    layout->addLayout(rodape);
    connect(btnGerar, &QPushButton::clicked, this, [this] { gerar(); });
    mostrarTotais();
}

// Defined here, where TClientDataSet is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TfrmGerarNotaFiscal::~TfrmGerarNotaFiscal() = default;

// Builds the panel for the row the cursor is on and adds its entry to m_paineis. The caller must
// have placed the cursor and gets back the widget to lay out.
QWidget *TfrmGerarNotaFiscal::montarPainel(QWidget *pai, int linha)
{
    auto *painel = new QWidget(pai);
    painel->setObjectName(QStringLiteral("pnlItem%1").arg(linha));
    auto *grade = new QGridLayout(painel);
    Painel p;
    p.chave = m_itens->FieldByName(Wire::CampoChave)->AsInteger();
    p.selecionado = new QCheckBox(painel);
    p.selecionado->setObjectName(QStringLiteral("chkSelecionado"));
    // Set before toggled is connected below, so showing the initial state does not write to the
    // dataset.
    p.selecionado->setChecked(m_itens->FieldByName(campoSelecionado)->AsInteger() == 1);
    const auto rotulo = [painel](const QString &texto, const char *nome = nullptr) {
        auto *l = new QLabel(texto, painel);
        if (nome)
            l->setObjectName(QLatin1String(nome));
        return l;
    };
    const auto edicao = [painel](const QString &texto, const char *nome) {
        auto *e = new QLineEdit(texto, painel);
        e->setObjectName(QLatin1String(nome));
        e->setMaxLength(20);
        return e;
    };
    const auto campo = [this](const char *nome) { return m_itens->FieldByName(QLatin1String(nome)); };
    p.unitario = edicao(campo("NVALOR_UNITARIO")->AsDinheiro().formatadoSemSimbolo(), "edtValorUnitario");
    p.quantidade = edicao(quantidadeTexto(campo("NQUANTIDADE")->AsFloat()), "edtQuantidade");
    p.desconto = edicao(campo("DESCONTO_TOTAL")->AsDinheiro().formatadoSemSimbolo(), "edtDesconto");
    FiltroNumeros::instalar(p.quantidade, FiltroNumeros::Tipo::Decimal);
    p.subtotal = rotulo(campo("SUBTOTAL")->AsDinheiro().formatadoSemSimbolo(), "lblSubtotalItem");
    p.total = rotulo(campo("NVALOR_TOTAL")->AsDinheiro().formatadoSemSimbolo(), "lblValorTotalItem");
    grade->addWidget(p.selecionado, 0, 0, 2, 1);
    grade->addWidget(rotulo(campo("TCODIGO_PRODUTO")->AsString() + QStringLiteral(" - ") + campo("TDESCRICAO")->AsString()),
                     0, 1, 1, 6);
    const QStringList titulos{QStringLiteral("Valor Unitário"), QStringLiteral("Qtd."), QStringLiteral("Unid."),
                              QStringLiteral("Desconto"), QStringLiteral("Subtotal"), QStringLiteral("Valor Total")};
    // Must keep the order and length of titulos, as the loop pairs them by index. Pair i goes to
    // grid column i + 1, because column 0 holds the check box.
    QList<QWidget *> valores{p.unitario, p.quantidade, rotulo(campo("TUNIDADE_MEDIDA")->AsString()), p.desconto,
                             p.subtotal, p.total};
    for (int i = 0; i < titulos.size(); ++i) {
        auto *coluna = new QVBoxLayout;
        coluna->addWidget(rotulo(titulos[i]));
        coluna->addWidget(valores[i]);
        grade->addLayout(coluna, 1, i + 1);
    }
    m_paineis.append(p);
    // The handlers capture this index and not a reference to the entry: later appends can move the
    // list's storage, while the index stays right because entries are only added at the end.
    const int indice = int(m_paineis.size()) - 1;
    for (QLineEdit *e : {p.unitario, p.quantidade, p.desconto})
        connect(e, &QLineEdit::editingFinished, this, [this, indice] { aoSairDaLinha(m_paineis[indice]); });
    connect(p.selecionado, &QCheckBox::toggled, this, [this, indice](bool marcado) {
        // The cursor may be on any row or past the last one, so the row is found by key before
        // editing. The totals need no refresh, as they count unchecked rows too.
        m_itens->Locate(Wire::CampoChave, m_paineis[indice].chave);
        m_itens->Edit();
        m_itens->FieldByName(campoSelecionado)->SetAsInteger(marcado ? 1 : 0);
        m_itens->Post();
    });
    return painel;
}

// Recalculates one item from its three boxes and stores the result in its row. With 10,00,
// quantity 2,5 and discount 1,00 the subtotal is 25,00 and the total 24,00.
void TfrmGerarNotaFiscal::aoSairDaLinha(const Painel &p)
{
    m_itens->Locate(Wire::CampoChave, p.chave);
    m_itens->Edit();
    const Dinheiro unitario = Dinheiro::deDigitado(p.unitario->text());
    const double quantidade = numeroDigitado(p.quantidade);
    const Dinheiro desconto = Dinheiro::deDigitado(p.desconto->text());
    // Rounded to cents with halves going away from zero: 3,33 times 1,5 is 4,995 and becomes 5,00.
    // The discount is taken off after the rounding.
    const Dinheiro subtotal = unitario.multiplicado(Dinheiro::deDouble(quantidade), Arredondamento::MeioAfastandoDoZero)
                                  .arredondado(2, Arredondamento::MeioAfastandoDoZero);
    m_itens->FieldByName(QStringLiteral("NVALOR_UNITARIO"))->SetAsDinheiro(unitario);
    m_itens->FieldByName(QStringLiteral("NQUANTIDADE"))->SetAsFloat(quantidade);
    m_itens->FieldByName(QStringLiteral("DESCONTO_TOTAL"))->SetAsDinheiro(desconto);
    m_itens->FieldByName(QStringLiteral("SUBTOTAL"))->SetAsDinheiro(subtotal);
    m_itens->FieldByName(QStringLiteral("NVALOR_TOTAL"))->SetAsDinheiro(subtotal - desconto);
    m_itens->Post();
    // The amounts are written back in money format, so the user sees how the text was understood;
    // the quantity stays as typed.
    p.unitario->setText(unitario.formatadoSemSimbolo());
    p.desconto->setText(desconto.formatadoSemSimbolo());
    p.subtotal->setText(subtotal.formatadoSemSimbolo());
    p.total->setText((subtotal - desconto).formatadoSemSimbolo());
    mostrarTotais();
}

// Over every row, checked or not.
void TfrmGerarNotaFiscal::mostrarTotais()
{
    // The walk leaves the cursor past the last row, which is why the handlers locate their row
    // before they edit.
    Dinheiro subtotal, desconto, total;
    for (m_itens->First(); !m_itens->Eof(); m_itens->Next()) {
        subtotal += m_itens->FieldByName(QStringLiteral("SUBTOTAL"))->AsDinheiro();
        desconto += m_itens->FieldByName(QStringLiteral("DESCONTO_TOTAL"))->AsDinheiro();
        total += m_itens->FieldByName(QStringLiteral("NVALOR_TOTAL"))->AsDinheiro();
    }
    lblSubtotal->setText(QStringLiteral("Subtotal ") + subtotal.formatadoSemSimbolo());
    lblDesconto->setText(QStringLiteral("Desconto ") + desconto.formatadoSemSimbolo());
    lblTotal->setText(QStringLiteral("Total ") + total.formatadoSemSimbolo());
}

// Sends the checked rows to the server. On key 0 the dialog stays open with the typed values;
// otherwise it shows the invoice and closes.
void TfrmGerarNotaFiscal::gerar()
{
    m_itens->OnFilterRecord = [](TClientDataSet &d) { return d.FieldByName(campoSelecionado)->AsInteger() == 1; };
    m_itens->SetFiltered(true);
    // Lifts the filter on every way out, early return and exception included; otherwise the
    // unchecked rows would stay hidden from Locate and from the totals.
    const auto semFiltro = qScopeGuard([this] { m_itens->SetFiltered(false); });
    const int nota = TMetodosRest::RestToInt(
        QStringLiteral("TdmServerNotaFiscal/GerarNotaFiscalPedidoVenda"),
        {AddParamInt(m_pedido), AddParamJSon(TOrvikClientDataSet::OrvikClientDataSetToJson(*m_itens)), AddParamBln(false),
         AddParamBln(false)},
        true);
    if (nota == 0)
        return;
    // The invoice already exists at this point, so a missing fiscal library only skips showing it
    // and the dialog still closes.
    if (TMetodosFiscal *fiscal = DllFiscal(); fiscal && fiscal->NotaFiscal)
        fiscal->NotaFiscal(nota, false);
    accept();
}

void GerarNotaFiscal(std::int32_t, std::int32_t AChaveDocumento)
{
    AbrirFormulario<TfrmGerarNotaFiscal>(int(AChaveDocumento));
}
