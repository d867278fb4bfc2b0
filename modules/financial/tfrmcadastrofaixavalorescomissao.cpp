/*
 * Maintains the bands that tie a range of values to a commission, given as a percentage or as an
 * amount in reais. The constructor lays out the editors, binds them to the dataset columns and
 * connects the table, while the base form drives inserting and posting and calls the two overrides
 * here. The insert hook gives a new band its starting values, and the before-post hook turns away
 * a band whose bounds are reversed.
 */
#include "tfrmcadastrofaixavalorescomissao.h"

#include "abrirformulario.h"
#include "constanteswire.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "grupoopcoes.h"
#include "uobjconexaobanco.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"
#include "untfuncoesprocedures.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTableView>

namespace {

const QString campoDe = QStringLiteral("NVALOR_DE");
const QString campoAte = QStringLiteral("NVALOR_ATE");
const QString campoComissao = QStringLiteral("NCOMISSAO");
const QString campoPercentual = QStringLiteral("LPERCENTUAL");
const QString campoUnidade = QStringLiteral("CLC_PERCENTUAL");

QLineEdit *novaEdicao(QWidget *pai, const char *nome)
{
    auto *edicao = new QLineEdit(pai);
    edicao->setObjectName(QLatin1String(nome));
    edicao->setAlignment(Qt::AlignRight);
    FiltroNumeros::instalar(edicao, FiltroNumeros::Tipo::Decimal);
    return edicao;
}

} // namespace

TfrmCadastroFaixaValoresComissao::TfrmCadastroFaixaValoresComissao(QWidget *AOwner, int aChaveRegistro,
                                                                   bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
{
    setWindowTitle(QStringLiteral("Faixa de valores para pagamento de comissão"));
    // A band has no code or description of its own.
    findChild<QWidget *>(QStringLiteral("pnlCabecalho"))->hide();
    // Hiding the panel would leave both header editors tied to the dataset, so they are released
    // as well.
    Desvincular(edtCodigo);
    Desvincular(edtDescricao);

    auto *corpo = new QWidget(pnlCadastro);
    auto *layout = new QFormLayout(corpo);
    edtDe = novaEdicao(corpo, "edtDe");
    edtAte = novaEdicao(corpo, "edtAte");
    edtComissao = novaEdicao(corpo, "edtComissao");
    rgpPercentual = new GrupoOpcoes(corpo);
    rgpPercentual->setObjectName(QStringLiteral("rgpPercentual"));
    // The lists pair up by position: "%" stores 1 and "R$" stores 0 in LPERCENTUAL, the flag that
    // the calculated unit reads back.
    rgpPercentual->definirOpcoes({QStringLiteral("%"), QStringLiteral("R$")}, {QStringLiteral("1"), QStringLiteral("0")});
    rgpPercentual->definirColunas(2);
    layout->addRow(QStringLiteral("De"), edtDe);
    layout->addRow(QStringLiteral("Até"), edtAte);
    layout->addRow(QStringLiteral("Comissão"), edtComissao);
    layout->addRow(rgpPercentual);
    pnlCadastro->layout()->addWidget(corpo);
    Vincular(edtDe, campoDe);
    Vincular(edtAte, campoAte);
    Vincular(edtComissao, campoComissao);
    Vincular(rgpPercentual, campoPercentual);

    Cadastro().ConectarTabela(QStringLiteral("TBD_FaixaComissao.SQLCadastro"), {}, false, false, cdsCadastro);
    // The grid needs a readable unit beside the number, so the flag becomes text: 1 shows "(%)"
    // and 0 shows "(R$)".
    CriarCampoCalculado(cdsCadastro, campoUnidade, ftString, 4);
    cdsCadastro->OnCalcFields = [](TClientDataSet &dados) {
        dados.FieldByName(campoUnidade)
            ->SetAsString(dados.FieldByName(campoPercentual)->AsBoolean() ? QStringLiteral("(%)") : QStringLiteral("(R$)"));
    };
    // Fields are looked up afresh on each call, so no field pointer is held across a reload.
    const auto formatar = [this] {
        FormatarCampos({cdsCadastro->FieldByName(campoDe), cdsCadastro->FieldByName(campoAte)}, cfDinheiro);
        FormatarCampos({cdsCadastro->FieldByName(campoComissao)}, cfReal);
    };
    formatar();
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, [formatar] { formatar(); });
    ColunasGrade({{campoDe, QStringLiteral("De"), 0},
                  {campoAte, QStringLiteral("Até"), 0},
                  {campoComissao, QStringLiteral("Comissão"), 0},
                  {campoUnidade, QString(), 40}});
    grdCadastro->setObjectName(QStringLiteral("grdFaixaComissao"));
}

void TfrmCadastroFaixaValoresComissao::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    // Set after the base hook has run. A new band is a percentage from 0 to 0 with commission 0,
    // so the bound check starts from real numbers rather than nulls.
    cdsCadastro->FieldByName(campoPercentual)->SetAsInteger(1);
    cdsCadastro->FieldByName(campoDe)->SetAsFloat(0);
    cdsCadastro->FieldByName(campoAte)->SetAsFloat(0);
    cdsCadastro->FieldByName(campoComissao)->SetAsFloat(0);
    Foco(edtDe);
}

void TfrmCadastroFaixaValoresComissao::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    // Equal bounds make a band of one value.
    if (cdsCadastro->FieldByName(campoAte)->AsFloat() < cdsCadastro->FieldByName(campoDe)->AsFloat()) {
        // From 100 to 50 stops here, while from 100 to 100 passes. Focus moves first because
        // Abortar is relied on to end the post.
        Foco(edtAte);
        TMensagens::Abortar(QStringLiteral("O valor \"até\" não pode ser menor que o valor \"de\"."));
    }
}

void AbrirFaixaComissao()
{
    AbrirFormulario<TfrmCadastroFaixaValoresComissao>();
}
