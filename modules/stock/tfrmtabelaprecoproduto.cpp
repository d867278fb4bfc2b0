/*
 * Edits a single pricing record by placing its own fields inside the generic record form and
 * hiding the controls that a single record does not need. The constructor fills the option groups,
 * binds the fields, opens the record and applies the formats, in that order; from then on the base
 * class calls the overridden handlers. The selected kind of profit decides both whether the manual
 * value is shown and whether posting demands it. Saving closes the form only if the post went
 * through, while cancelling closes it once the base has handled it.
 */
#include "tfrmtabelaprecoproduto.h"
#include "ui_tfrmtabelaprecoproduto.h"

#include "formatacaoestoque.h"

#include "abrirformulario.h"
#include "constanteswire.h"
#include "dinheiro.h"
#include "excecoes.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "grupoopcoes.h"
#include "unttiposvendas.h"
#include "uobjconexaobanco.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

const QString campoValorManual = QStringLiteral("NVALOR_VENDA_MANUAL");

// Gives the stored value of each option as its position: a size of 3 yields "0", "1" and "2". The
// option texts must therefore stay in the order of the enum values kept in the record.
QStringList ordinais(int quantidade)
{
    QStringList valores;
    for (int i = 0; i < quantidade; ++i)
        valores.append(QString::number(i));
    return valores;
}

// Taking the array by reference lets the compiler deduce its length, so a plain pointer is not
// accepted.
template <std::size_t N>
QStringList nomes(const char *const (&tabela)[N])
{
    QStringList lista;
    for (const char *nome : tabela)
        lista.append(QString::fromUtf8(nome));
    return lista;
}

} // namespace

TfrmTabelaPrecoProduto::TfrmTabelaPrecoProduto(QWidget *AOwner, int aChaveTabelaPrecoProduto)
    : TfrmCadastroPadrao(AOwner, aChaveTabelaPrecoProduto, false)
    , ui(std::make_unique<Ui::TfrmTabelaPrecoProdutoCorpo>())
{
    setWindowTitle(QStringLiteral("Tabela de preço do produto"));
    // The body becomes a child of the inherited panel and enters its layout, so that panel must
    // already have one.
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    // One record: no description, search, navigation, list or record
    // buttons beside saving and cancelling it.
    edtDescricao->hide();
    // These controls are looked up by object name, and a name that is not found is skipped.
    for (const char *nome : {"lblDescricao", "lblCodigoEntidade", "btnNavegador"}) {
        if (auto *w = findChild<QWidget *>(QLatin1String(nome)))
            w->hide();
    }
    edtCodigo->hide();
    for (QWidget *w : {static_cast<QWidget *>(btnNovo), static_cast<QWidget *>(btnAlterar),
                       static_cast<QWidget *>(btnExcluir), static_cast<QWidget *>(grdCadastro)})
        w->hide();

    ui->rgpTipoLucro->definirOpcoes(nomes(DescricaoTipoLucro), ordinais(int(std::size(DescricaoTipoLucro))));
    ui->rgpTipoDesconto->definirOpcoes(nomes(DescricaoTipoDesconto), ordinais(int(std::size(DescricaoTipoDesconto))));
    Vincular(ui->rgpTipoLucro, QStringLiteral("NTIPO_LUCRO"));
    Vincular(ui->rgpTipoDesconto, QStringLiteral("NTIPO_DESCONTO"));
    Vincular(ui->edtLucro, QStringLiteral("NLUCRO"));
    Vincular(ui->edtDesconto, QStringLiteral("NDESCONTO"));
    Vincular(ui->edtValorCompra, QStringLiteral("NVALOR_COMPRA"));
    Vincular(ui->edtValorCusto, QStringLiteral("NVALOR_CUSTO"));
    Vincular(ui->edtValorVendaManual, campoValorManual);
    for (QLineEdit *e : {ui->edtLucro, ui->edtDesconto, ui->edtValorCompra, ui->edtValorCusto, ui->edtValorVendaManual})
        FiltroNumeros::instalar(e, FiltroNumeros::Tipo::DecimalComNegativo);
    // The manual value may stay blank for the other kinds of profit; cdsCadastroBeforePost demands
    // it when the kind uses it.
    ObterCamposSemValidarPreenchimento({ui->edtValorVendaManual});
    // The search finds only buttons that already exist, so it has to follow definirOpcoes. A
    // change toggles both the old and the new button, and each time the visibility is simply
    // worked out again.
    for (QRadioButton *opcao : ui->rgpTipoLucro->findChildren<QRadioButton *>())
        connect(opcao, &QRadioButton::toggled, this, [this] { mostrarValorManual(); });

    Cadastro().ConectarTabela(QStringLiteral("TBD_TabelaPrecoProduto.SQLCadastro"),
                              {AddParamInt(Wire::CampoChave, aChaveTabelaPrecoProduto)}, false, false, cdsCadastro);
    // The fields are looked up by name on each run, so no field pointer is kept from before a
    // reload.
    const auto formatar = [this] {
        FormatarDinheiro({cdsCadastro->FieldByName(QStringLiteral("NVALOR_COMPRA")),
                          cdsCadastro->FieldByName(QStringLiteral("NVALOR_CUSTO")), cdsCadastro->FieldByName(campoValorManual)});
        FormatarNumeros({cdsCadastro->FieldByName(QStringLiteral("NLUCRO")),
                         cdsCadastro->FieldByName(QStringLiteral("NDESCONTO"))},
                        cfReal);
    };
    formatar();
    // A reload applies the formats again, since the first call covers only the initial opening.
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, formatar);
    mostrarValorManual();
}

TfrmTabelaPrecoProduto::~TfrmTabelaPrecoProduto() = default;

void TfrmTabelaPrecoProduto::ControlarEdicao()
{
    mostrarValorManual();
}

// A value typed by hand is shown only for the kind that uses it; it stays in
// the record meanwhile.
void TfrmTabelaPrecoProduto::mostrarValorManual()
{
    if (!ui)
        return;
    // The group holds its value as text, so the enum value is compared in its decimal form.
    const bool manual = ui->rgpTipoLucro->valor() == QString::number(int(tlValorManual));
    ui->lblValorVendaManual->setVisible(manual);
    ui->edtValorVendaManual->setVisible(manual);
}

void TfrmTabelaPrecoProduto::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    if (ui->rgpTipoLucro->valor() != QString::number(int(tlValorManual)))
        return;
    // The check below reads the record, not the edit box, so what was typed has to be written
    // there first.
    EscreverEdicoes();
    // Zero and negative values are refused here, although the input filter lets a minus sign be
    // typed.
    if (Dinheiro::deDouble(cdsCadastro->FieldByName(campoValorManual)->AsFloat()) <= Dinheiro()) {
        TMensagens::Erro(QStringLiteral("O valor de venda manual deve ser informado"));
        Foco(ui->edtValorVendaManual);
        // The exception leaves the handler so that the post does not go on; the message has
        // already been shown and the focus moved.
        throw EAbort(QString());
    }
}

void TfrmTabelaPrecoProduto::btnGravarClick()
{
    TfrmCadastroPadrao::btnGravarClick();
    // A refused post leaves the data set out of browse state, and the form then stays open with
    // what was typed.
    if (cdsCadastro->State() == dsBrowse)
        done(QDialog::Accepted);
}

void TfrmTabelaPrecoProduto::btnCancelarClick()
{
    TfrmCadastroPadrao::btnCancelarClick();
    done(QDialog::Rejected);
}

void TabelaPrecoProduto(std::int32_t AChaveTabelaPrecoProduto)
{
    AbrirFormulario<TfrmTabelaPrecoProduto>(int(AChaveTabelaPrecoProduto));
}
