/*
 * Lists vehicles by the situations ticked in a check list. The same list yields the positions sent
 * to the query and the texts printed as the filter, so both describe one selection. Printing
 * refuses an empty selection, reopens the query, and passes its rows to the form's own report.
 */
#include "tfrmfiltrorelatoriorelacaoveiculos.h"
#include "ui_tfrmfiltrorelatoriorelacaoveiculos.h"

#include "abrirformulario.h"
#include "entradasegura.h"
#include "listamarcavel.h"
#include "udmrelatorios.h"
#include "untmetodosglobais.h"
#include "unttiposfrota.h"
#include "uobjconexaobanco.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"

#include <QScopeGuard>

TfrmFiltroRelatorioRelacaoVeiculos::TfrmFiltroRelatorioRelacaoVeiculos(QWidget *AOwner)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmFiltroRelatorioRelacaoVeiculos>())
{
    ui->setupUi(this);
    qryRelacaoCarros = new TOrvikClientDataSet(this);
    TConexaoBanco::CriarConexaoDinamica(qryRelacaoCarros);
    qryRelacaoCarros->SetClasseMetodoServidor(QStringLiteral("TBD_Frota.SQLRelacaoCarros"));
    // The list starts with only svfNormal ticked, so the dialog can print without any choice being
    // made.
    ListaMarcavel::Preencher(ui->chkLstSituacao, SituacaoVeiculoFrota, {svfNormal});
    connect(ui->btnImprimir, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnImprimirClick(); }); });
}

TfrmFiltroRelatorioRelacaoVeiculos::~TfrmFiltroRelatorioRelacaoVeiculos() = default;

QString TfrmFiltroRelatorioRelacaoVeiculos::Situacoes() const
{
    return ListaMarcavel::Ler(ui->chkLstSituacao).posicoes.join(u',');
}

QString TfrmFiltroRelatorioRelacaoVeiculos::TextoFiltro() const
{
    return QStringLiteral("Situações selecionadas: ") + ListaMarcavel::Ler(ui->chkLstSituacao).textos.join(u',');
}

void TfrmFiltroRelatorioRelacaoVeiculos::btnImprimirClick()
{
    // Focus moves before the message because no return follows: the code counts on Abortar to
    // leave the method, or the query would run with an empty SITUACAO.
    if (Situacoes().isEmpty()) {
        ui->chkLstSituacao->setFocus();
        TMensagens::Abortar(QStringLiteral("Nenhuma situação foi selecionada."));
    }
    qryRelacaoCarros->Reabrir({AddParamStr(QStringLiteral("SITUACAO"), Situacoes())});
    // Set after the query is open, the guard closes it on the empty return, after printing and on
    // an exception. The report outlives that close as a member, so each print has to give it the
    // rows again.
    const auto fechar = qScopeGuard([this] { qryRelacaoCarros->Close(); });
    if (qryRelacaoCarros->IsEmpty()) {
        TMensagens::Avisar(QStringLiteral("Nenhuma veículo encontrado conforme o filtro selecionado."));
        return;
    }
    frxRelacaoCarros.definirDados(QStringLiteral("frxDBDadosRelatorios"), *qryRelacaoCarros);
    // The filter goes whole, with nothing to substitute.
    DMRelatorios->CarregarRelatorio(frxRelacaoCarros, QStringLiteral("rptRelacaoCarros.fr3"),
                                    QStringLiteral("Relação de veículos"), TextoFiltro(), {}, nullptr, true);
}

void RelatorioRelacaoVeiculosFrota()
{
    AbrirFormulario<TfrmFiltroRelatorioRelacaoVeiculos>();
}
