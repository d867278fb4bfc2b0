#include "tfrmfiltrofinanceiroagendamentos.h"
#include "ui_tfrmfiltrofinanceiroagendamentos.h"

#include "abrirformulario.h"
#include "entradasegura.h"
#include "filtrocontasrelatorio.h"
#include "funcoesdados.h"
#include "relatorio.h"
#include "udmrelatorios.h"
#include "uobjconexaobanco.h"
#include "uobjentidades.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QScopeGuard>

namespace {

const QString alias = QStringLiteral("frxDSRelatorioContas");

void opcoes(GrupoOpcoes *grupo, const QStringList &legendas, int colunas = 1)
{
    QStringList valores;
    for (int i = 0; i < legendas.size(); ++i)
        valores.append(QString::number(i));
    grupo->definirOpcoes(legendas, valores);
    grupo->definirColunas(colunas);
    grupo->definirValor(QStringLiteral("0"));
}

} // namespace

TfrmFiltroFinanceiroAgendamentos::TfrmFiltroFinanceiroAgendamentos(QWidget *AOwner)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmFiltroFinanceiroAgendamentos>())
{
    ui->setupUi(this);
    qryRelatorioContas = new TOrvikClientDataSet(this);
    TConexaoBanco::CriarConexaoDinamica(qryRelatorioContas);
    qryRelatorioContas->SetClasseMetodoServidor(
        QStringLiteral("TBD_AgendamentoPassagerio.SQLRelatorioFinanceiroAgendamento"));
    opcoes(ui->rgpConsiderarContas, FiltroContasRelatorio::ConsiderarContas());
    opcoes(ui->rgpOrdenadoPor, FiltroContasRelatorio::OrdenadoPor(), 2);
    opcoes(ui->rgpAgruparPor, FiltroContasRelatorio::AgruparPor());
    ui->rbtDataLancamento->setChecked(true);
    const QDate hoje = DataHoraServidor().date();
    ui->dtpFiltroDataDe->setDate(hoje);
    ui->dtpFiltroDataAte->setDate(hoje);
    connect(ui->chkFiltrarPessoa, &QCheckBox::toggled, this, [this](bool marcado) {
        ui->edtEntidade->setEnabled(marcado);
        ui->btnLocalizar->setEnabled(marcado);
    });
    connect(ui->chkFiltrarInfoAdicional, &QCheckBox::toggled, ui->edtInfoAdicional, &QLineEdit::setEnabled);
    connect(ui->btnLocalizar, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnLocalizarClick(); }); });
    connect(ui->btnImprimir, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnImprimirClick(); }); });
}

TfrmFiltroFinanceiroAgendamentos::~TfrmFiltroFinanceiroAgendamentos() = default;

int TfrmFiltroFinanceiroAgendamentos::TipoData() const
{
    const QRadioButton *datas[] = {ui->rbtDataLancamento, ui->rbtDataCompetencia, ui->rbtDataVencimento,
                                   ui->rbtDataQuitacao};
    for (int i = 0; i < int(std::size(datas)); ++i) {
        if (datas[i]->isChecked())
            return i;
    }
    return 0;
}

QList<TParam> TfrmFiltroFinanceiroAgendamentos::ParametrosRelatorio() const
{
    FiltroContasRelatorio::EscolhasContas escolhas;
    escolhas.de = ui->dtpFiltroDataDe->date();
    escolhas.ate = ui->dtpFiltroDataAte->date();
    escolhas.somenteVencidas = ui->chkSomenteVencidas->isChecked();
    escolhas.tipoData = TipoData();
    escolhas.considerar = ui->rgpConsiderarContas->valor().toInt();
    escolhas.agrupar = ui->rgpAgruparPor->valor().toInt();
    escolhas.ordenar = ui->rgpOrdenadoPor->valor().toInt();
    escolhas.entidade = ui->chkFiltrarPessoa->isChecked() ? m_entidade : 0;
    QList<TParam> p = FiltroContasRelatorio::Parametros(escolhas);
    p.append(AddParamStr(QStringLiteral("INFO_ADICIONAL"),
                         ui->chkFiltrarInfoAdicional->isChecked() ? ui->edtInfoAdicional->text() : QString()));
    return p;
}

QString TfrmFiltroFinanceiroAgendamentos::TextoFiltro() const
{
    const QRadioButton *datas[] = {ui->rbtDataLancamento, ui->rbtDataCompetencia, ui->rbtDataVencimento,
                                   ui->rbtDataQuitacao};
    return FiltroContasRelatorio::TextoFiltro(
        datas[TipoData()]->text(), ui->dtpFiltroDataDe->text(), ui->dtpFiltroDataAte->text(),
        FiltroContasRelatorio::ConsiderarContas().value(ui->rgpConsiderarContas->valor().toInt()),
        ui->chkSomenteVencidas->isChecked());
}

void TfrmFiltroFinanceiroAgendamentos::btnLocalizarClick()
{
    const TMatrizInteiro chaves = TCadastroEntidade::PesquisarEntidade(
        nullptr, {teCliente, teVendedor, teFuncionario, teSocio, teAutonomos});
    if (chaves.isEmpty())
        return;
    m_entidade = chaves.constFirst();
    ui->edtEntidade->setText(MetodoToStr(QStringLiteral("TBD_CadastroEntidade.SQLDescricao"),
                                         {AddParamInt(QStringLiteral("CHAVE"), m_entidade)}));
}

void TfrmFiltroFinanceiroAgendamentos::btnImprimirClick()
{
    const int agrupar = ui->rgpAgruparPor->valor().toInt();
    qryRelatorioContas->Close();
    TParametros &p = qryRelatorioContas->Parametros();
    p.Clear();
    for (const TParam &parametro : ParametrosRelatorio())
        p.Add(parametro);
    qryRelatorioContas->Open();
    const auto fechar = qScopeGuard([this] { qryRelatorioContas->Close(); });
    if (qryRelatorioContas->IsEmpty()) {
        TMensagens::Avisar(QStringLiteral("Nenhuma conta encontrada para os filtros especificados."));
        return;
    }
    TParametros ajustes;
    ajustes.Add(AddParamBln(QStringLiteral("TROCAR_DATA_LANC"), ui->rbtDataLancamento->isChecked()));
    Relatorio frxRelatorioContas;
    frxRelatorioContas.definirDados(alias, *qryRelatorioContas);
    DMRelatorios->CarregarRelatorio(frxRelatorioContas, QStringLiteral("rptRelatorioFinanceiroAgendamentos.fr3"),
                                    QStringLiteral("Relatório de Contas dos Agendamentos"), QStringLiteral("%s"),
                                    {TextoFiltro()}, &ajustes, true, [agrupar](Relatorio &r) {
                                        FiltroContasRelatorio::PrepararRelatorio(r, alias, agrupar);
                                    });
}

void RelatorioFinanceiroAgendamentos()
{
    AbrirFormulario<TfrmFiltroFinanceiroAgendamentos>();
}
