/*
 * Asks for a period and a set of situations, queries the passenger schedulings and prints them as
 * a report. The filters are checked and turned into parameters on the user-interface thread, the
 * query runs inside the progress window, and the resulting dataset is then handed to the shared
 * report module. That module only borrows the dataset, which btnOkClick owns until it returns.
 */
#include "tfrmfiltroagendamentos.h"
#include "ui_tfrmfiltroagendamentos.h"

#include "abrirformulario.h"
#include "dmbelvane.h"
#include "entradasegura.h"
#include "listamarcavel.h"
#include "udmrelatorios.h"
#include "ufrmatualizacao.h"
#include "untmetodosglobais.h"
#include "unttiposfrota.h"
#include "uobjconexaobanco.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"

#include <QApplication>
#include <QScopeGuard>

TfrmFiltroAgendamentos::TfrmFiltroAgendamentos(QWidget *AOwner)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmFiltroAgendamentos>())
{
    ui->setupUi(this);
    ListaMarcavel::Preencher(ui->chkLstStatus, DescricaoStatusAgendamentoPassageiro,
                             {sapAberto, sapLancado, sapCancelado});
    const QDate hoje = QDate::currentDate();
    ui->dtpDe->setDate(hoje);
    ui->dtpAte->setDate(hoje);
    connect(ui->btnOk, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnOkClick(); }); });
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmFiltroAgendamentos::~TfrmFiltroAgendamentos() = default;

QList<TParam> TfrmFiltroAgendamentos::ParametrosRelatorio()
{
    const QDate de = ui->dtpDe->date();
    const QDate ate = ui->dtpAte->date();
    // Equal dates pass and mean a single day, which is also what the form proposes at first. The
    // focus is set before Abortar because nothing after that call runs.
    if (ate < de) {
        ui->dtpAte->setFocus();
        TMensagens::Abortar(QStringLiteral("A data final não pode ser menor que a data inicial."));
    }
    const QStringList status = ListaMarcavel::Ler(ui->chkLstStatus).posicoes;
    if (status.isEmpty()) {
        ui->chkLstStatus->setFocus();
        TMensagens::Abortar(QStringLiteral("Nenhum status foi selecionado."));
    }
    // Ticked positions "0" and "2" travel as the single text "0,2"; the test above guarantees that
    // it holds at least one entry.
    return {AddParamInt(QStringLiteral("EMPRESA"), dm->Instancia()->InformacoesEmpresa.Codigo),
            AddParamDt(QStringLiteral("DATA_INI"), de), AddParamDt(QStringLiteral("DATA_FIM"), ate),
            AddParamStr(QStringLiteral("STATUS"), status.join(u','))};
}

void TfrmFiltroAgendamentos::btnOkClick()
{
    // Collected before the progress window starts, because reading the controls belongs to the
    // user-interface thread.
    const QList<TParam> parametros = ParametrosRelatorio();
    std::unique_ptr<TOrvikClientDataSet> qryAgendamentos;
    const bool temLinhas = IniciarBarraProgresso(0, QStringLiteral("Consultando agendamentos..."), [&] {
        // Created inside the worker and without a parent: Qt lets an object be moved only from the
        // thread it lives in, and refuses one that has a parent.
        auto dados = std::make_unique<TOrvikClientDataSet>();
        TConexaoBanco::CriarConexaoDinamica(dados.get());
        dados->SetClasseMetodoServidor(QStringLiteral("TBD_AgendamentoPassagerio.SQLRelatorioAgendamentoPeriodo"));
        for (const TParam &p : parametros)
            dados->Parametros().Add(p);
        dados->Open();
        // Read by the user-interface thread once the window closes.
        dados->moveToThread(QApplication::instance()->thread());
        // Handed over only after Open and the move have succeeded, so a null pointer afterwards
        // means the query failed, while a dataset without rows means it ran and found nothing.
        qryAgendamentos = std::move(dados);
        return !qryAgendamentos->IsEmpty();
    });
    // A failed query was already shown by the progress window.
    if (!qryAgendamentos)
        return;
    if (!temLinhas) {
        TMensagens::Avisar(QStringLiteral("Não há registros para exibir."));
        return;
    }
    const QString formato = QStringLiteral("dd/MM/yyyy");
    DMRelatorios->frxDBRelatorio.DataSet = qryAgendamentos.get();
    // Declared after qryAgendamentos and therefore run before it is destroyed, on an exception
    // too, so the shared report module is not left pointing at a dead dataset.
    const auto soltar = qScopeGuard([] { DMRelatorios->frxDBRelatorio.DataSet = nullptr; });
    // The three values fill the %s marks in order: company name, first day, last day.
    DMRelatorios->CarregarRelatorio(DMRelatorios->frxPadraoPaisagem, QStringLiteral("rptAgendamentosPeriodo.fr3"),
                                    QStringLiteral("Relatório de agendamentos por período"),
                                    QStringLiteral("%s - De %s até %s"),
                                    {dm->Instancia()->InformacoesEmpresa.RazaoSocial,
                                     ui->dtpDe->date().toString(formato), ui->dtpAte->date().toString(formato)},
                                    nullptr, true);
}

void RelatorioAgendamentosPorPeriodo()
{
    AbrirFormulario<TfrmFiltroAgendamentos>();
}
