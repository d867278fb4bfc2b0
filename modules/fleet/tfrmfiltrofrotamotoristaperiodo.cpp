/*
 * Prints the trips of a driver in a period. A search fills the driver's code and name, which the
 * parameters and the printed filter line then read back from the edits. Printing reopens the trips
 * query and lends its dataset to the report objects shared through DMRelatorios, taking it back
 * when the method ends.
 */
#include "tfrmfiltrofrotamotoristaperiodo.h"
#include "ui_tfrmfiltrofrotamotoristaperiodo.h"

#include "abrirformulario.h"
#include "entradasegura.h"
#include "funcoesdados.h"
#include "relatorioperiodo.h"
#include "udmrelatorios.h"
#include "uobjconexaobanco.h"
#include "uobjentidades.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"
#include "untmetodosglobais.h"

#include <QScopeGuard>

TfrmFiltroFrotaMotoristaPeriodo::TfrmFiltroFrotaMotoristaPeriodo(QWidget *AOwner)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmFiltroFrotaMotoristaPeriodo>())
{
    ui->setupUi(this);
    qryViagens = new TOrvikClientDataSet(this);
    TConexaoBanco::CriarConexaoDinamica(qryViagens);
    qryViagens->SetClasseMetodoServidor(QStringLiteral("TBD_LancamentosFrota.SQLFrotaRegistroViagens"));
    // The month is taken from the server's date, so a wrong workstation clock does not shift the
    // suggested period.
    const auto [de, ate] = MesDe(DataHoraServidor().date());
    ui->dtpDe->setDate(de);
    ui->dtpAte->setDate(ate);
    connect(ui->btnPesquisarMotorista, &QPushButton::clicked, this,
            [this] { ExecutarEntrada([this] { btnPesquisarMotoristaClick(); }); });
    connect(ui->btnImprimir, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnImprimirClick(); }); });
}

TfrmFiltroFrotaMotoristaPeriodo::~TfrmFiltroFrotaMotoristaPeriodo() = default;

QList<TParam> TfrmFiltroFrotaMotoristaPeriodo::ParametrosRelatorio() const
{
    // An empty code makes toInt return 0, so the query receives 0 when no driver was picked; a
    // code of "15" sends 15.
    return {AddParamInt(QStringLiteral("MOTORISTA"), ui->edtCodigoMotorista->text().toInt()),
            AddParamDt(QStringLiteral("DATA_INI"), ui->dtpDe->date()),
            AddParamDt(QStringLiteral("DATA_FIM"), ui->dtpAte->date())};
}

QString TfrmFiltroFrotaMotoristaPeriodo::TextoFiltro() const
{
    // The four texts go in a single arg call, which replaces the markers in one pass. With chained
    // calls, a "%3" inside a driver's name would be taken for a marker and replaced by the date.
    return QStringLiteral("Motorista: %1 - %2 (De %3 até %4)")
        .arg(ui->edtCodigoMotorista->text(), ui->edtNomeMotorista->text(), ui->dtpDe->text(), ui->dtpAte->text());
}

void TfrmFiltroFrotaMotoristaPeriodo::btnPesquisarMotoristaClick()
{
    // Only the first key returned is used, and a cancelled or empty search leaves the previous
    // driver in place.
    const TMatrizInteiro chaves = TCadastroEntidade::PesquisarEntidade(nullptr, {teFuncionario, teAutonomos});
    if (chaves.isEmpty())
        return;
    const TCadastroEntidade motorista(chaves.constFirst());
    if (motorista.GetVazio())
        return;
    // Code and name are written together, after the record is known to exist, so the name printed
    // belongs to the code queried.
    ui->edtCodigoMotorista->setText(QString::number(chaves.constFirst()));
    ui->edtNomeMotorista->setText(motorista.descricao());
}

void TfrmFiltroFrotaMotoristaPeriodo::btnImprimirClick()
{
    qryViagens->Reabrir(ParametrosRelatorio());
    if (qryViagens->IsEmpty()) {
        TMensagens::Avisar(QStringLiteral("Não há informações a serem impressas."));
        return;
    }
    TParametros ajustes;
    ajustes.Add(AddParamBln(QStringLiteral("NAO_EXIBIR_VALOR"), ui->chkNaoExibirValor->isChecked()));
    DMRelatorios->frxDBRelatorio.DataSet = qryViagens;
    // The report object is shared, while the dataset belongs to this dialog. Resetting the pointer
    // on every exit keeps it from pointing to a dataset destroyed with the form.
    const auto soltar = qScopeGuard([] { DMRelatorios->frxDBRelatorio.DataSet = nullptr; });
    // The filter goes whole: a "%" in a driver's name prints as itself.
    DMRelatorios->CarregarRelatorio(DMRelatorios->frxPadrao, QStringLiteral("rptRegistroViagens.fr3"),
                                    QStringLiteral("Viagens do Motorista"), QStringLiteral("%s"), {TextoFiltro()},
                                    &ajustes, true);
}

void RelatorioViagensMotorista()
{
    AbrirFormulario<TfrmFiltroFrotaMotoristaPeriodo>();
}
