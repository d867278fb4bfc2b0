/*
 * Registry form for exchange rates between two currencies. The currencies and the value are bound
 * to their columns, while the moment of the rate is one column shown in two pickers that are not
 * bound. mostrarMomento fills the pickers from the record whenever the record, its state or the
 * data change, and cdsCadastroBeforePost joins them back into the column just before saving.
 * Between those two points the pickers alone hold what the user chose.
 */
#include "tfrmcotacoesmoedas.h"
#include "ui_tfrmcotacoesmoedas.h"

#include "financeiroconstantes.h"
#include "permissoesfinanceiro.h"

#include "abrirformulario.h"
#include "constanteswire.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "listaconsulta.h"
#include "uobjconexaobanco.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The single column behind both pickers; it is read in mostrarMomento, written before the post and
// shown in the grid.
const QString campoMomento = QStringLiteral("DDATA_HORA_COTACAO");

} // namespace

TfrmCotacoesMoedas::TfrmCotacoesMoedas(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmCotacoesMoedasCorpo>())
{
    setWindowTitle(QStringLiteral("Cotações de Moedas"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    // A rate has no description.
    edtDescricao->hide();
    // The label is found by object name in the inherited form; if no such label exists, the step
    // is skipped.
    if (auto *rotulo = findChild<QLabel *>(QStringLiteral("lblDescricao")))
        rotulo->hide();

    Vincular(ui->cboMoedaBase, QStringLiteral("NCHMOEDA_BASE"));
    Vincular(ui->cboMoedaCotacao, QStringLiteral("NCHMOEDA_COTACAO"));
    Vincular(ui->edtValor, QStringLiteral("NVALOR"));
    FiltroNumeros::instalar(ui->edtValor, FiltroNumeros::Tipo::Decimal);
    // Both combos take their items from the same currency list and show TSIMBOLO, but each has its
    // own list object because each writes a different key column.
    m_moedasBase = new ListaConsulta(ui->cboMoedaBase, cdsCadastro, QStringLiteral("NCHMOEDA_BASE"),
                                     FinanceiroIds::ListaMoedas, QStringLiteral("TSIMBOLO"));
    m_moedasCotacao = new ListaConsulta(ui->cboMoedaCotacao, cdsCadastro, QStringLiteral("NCHMOEDA_COTACAO"),
                                        FinanceiroIds::ListaMoedas, QStringLiteral("TSIMBOLO"));
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, &TfrmCotacoesMoedas::mostrarMomento);
    connect(cdsCadastro, &TClientDataSet::estadoMudou, this, &TfrmCotacoesMoedas::mostrarMomento);
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, [this] {
        // The display format is applied again after a reload, as well as once after the table is
        // first connected below.
        FormatarDinheiro({cdsCadastro->FieldByName(QStringLiteral("NVALOR"))});
        mostrarMomento();
    });
    DefinirPesquisa([this] { TPesquisa::PesquisarCotacoesMoedas(cdsCadastro); });

    // The pickers have no Vincular call, so they are handed over here to be enabled and disabled
    // with the rest of the form.
    ObterComponentesControleEdicao({ui->dtpDataCotacao, ui->dtpHoraCotacao});
    Cadastro().ConectarTabela(QStringLiteral("TBD_CotacoesMoedas.SQLCadastro"), {}, false, false, cdsCadastro);
    FormatarDinheiro({cdsCadastro->FieldByName(QStringLiteral("NVALOR"))});
    // Adding, changing and deleting are separate permissions, passed in that order.
    AplicarPermissoes(PossuiPermissaoFinanceiro(FinanceiroIds::CotacoesCadastrar),
                      PossuiPermissaoFinanceiro(FinanceiroIds::CotacoesAlterar),
                      PossuiPermissaoFinanceiro(FinanceiroIds::CotacoesExcluir));
    m_moedasBase->abrir();
    m_moedasCotacao->abrir();
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {campoMomento, QStringLiteral("Data e hora"), 0},
                  {QStringLiteral("NVALOR"), QStringLiteral("Valor"), 0}});
}

TfrmCotacoesMoedas::~TfrmCotacoesMoedas() = default;

void TfrmCotacoesMoedas::mostrarMomento()
{
    // A new rate starts now; an existing one shows its moment.
    QDateTime momento = QDateTime::currentDateTime();
    // With a closed or empty dataset, a record being inserted or a null column, the current time
    // set above stays in the pickers.
    if (cdsCadastro->Active() && !cdsCadastro->IsEmpty() && cdsCadastro->State() != dsInsert) {
        const TField *campo = cdsCadastro->FieldByName(campoMomento);
        if (!campo->IsNull())
            momento = campo->AsDateTime();
    }
    // Both pickers are set from one value, so date and time cannot come from two different
    // readings of the clock.
    ui->dtpDataCotacao->setDate(momento.date());
    ui->dtpHoraCotacao->setTime(momento.time());
}

void TfrmCotacoesMoedas::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    // The date of the date picker and the time of day of the time picker,
    // whatever time the date picker carries.
    const QTime hora = ui->dtpHoraCotacao->time();
    // Seconds are dropped: a picker holding 14:35:48 is stored as 14:35:00. This is the only place
    // where the pickers reach the record, so changing them has no effect on the data until a post.
    cdsCadastro->FieldByName(campoMomento)
        ->SetAsDateTime(QDateTime(ui->dtpDataCotacao->date(), QTime(hora.hour(), hora.minute())));
}

void CotacoesMoedas(std::int32_t AChaveRegistro, bool ANovoRegistro)
{
    // The key and the new-record flag go on to the form's constructor, which passes them to the
    // base form.
    AbrirFormulario<TfrmCotacoesMoedas>(AChaveRegistro, ANovoRegistro);
}
