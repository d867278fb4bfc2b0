#include "tfrmfiltrorelatoriocontas.h"
#include "ui_tfrmfiltrorelatoriocontas.h"

#include "financeiroconstantes.h"
#include "uobjfinanceiro.h"

#include "entradasegura.h"
#include "filtrocontasrelatorio.h"
#include "relatorio.h"
#include "udmrelatorios.h"
#include "uobjconexaobanco.h"
#include "uobjentidades.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QApplication>
#include <QScopeGuard>

namespace {

const QString alias = QStringLiteral("frxDSRelatorioContas");

QStringList valores(int quantidade)
{
    QStringList lista;
    for (int i = 0; i < quantidade; ++i)
        lista.append(QString::number(i));
    return lista;
}

void opcoes(GrupoOpcoes *grupo, const QStringList &legendas, int colunas = 1)
{
    grupo->definirOpcoes(legendas, valores(int(legendas.size())));
    grupo->definirColunas(colunas);
    grupo->definirValor(QStringLiteral("0"));
}

} // namespace

TfrmFiltroRelatorioContas::TfrmFiltroRelatorioContas(QWidget *AOwner)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmFiltroRelatorioContas>())
{
    ui->setupUi(this);
    opcoes(ui->rgpTipoConta, {QStringLiteral("Contas a receber"), QStringLiteral("Contas a pagar")}, 2);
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
    connect(ui->btnLocalizar, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnLocalizarClick(); }); });
    connect(ui->btnImprimir, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnImprimirClick(); }); });
}

TfrmFiltroRelatorioContas::~TfrmFiltroRelatorioContas() = default;

void TfrmFiltroRelatorioContas::btnLocalizarClick()
{
    const TTiposEntidades tipos = ui->rgpTipoConta->valor() == u"0"
                                      ? TTiposEntidades{teCliente, teVendedor, teFuncionario, teSocio, teAutonomos}
                                      : TTiposEntidades{teFornecedor, teVendedor, teFuncionario, teSocio, teAutonomos};
    const TMatrizInteiro chaves = TCadastroEntidade::PesquisarEntidade(nullptr, tipos);
    if (chaves.isEmpty())
        return;
    m_entidade = chaves.constFirst();
    ui->edtEntidade->setText(MetodoToStr(QStringLiteral("TBD_CadastroEntidade.SQLDescricao"),
                                         {AddParamInt(QStringLiteral("CHAVE"), m_entidade)}));
}

void TfrmFiltroRelatorioContas::btnImprimirClick()
{
    const int tipo = ui->rgpTipoConta->valor().toInt() + 1;
    const int agrupar = ui->rgpAgruparPor->valor().toInt();
    TOrvikClientDataSet cdsRelatorioContas;
    TConexaoBanco::CriarConexaoDinamica(&cdsRelatorioContas);
    cdsRelatorioContas.SetClasseMetodoServidor(TFinanceiro::ClasseConta(tipo, QStringLiteral("SQLRelatorioContas")));
    const QList<QRadioButton *> datas{ui->rbtDataLancamento, ui->rbtDataCompetencia, ui->rbtDataVencimento,
                                      ui->rbtDataQuitacao};
    FiltroContasRelatorio::EscolhasContas escolhas;
    escolhas.de = ui->dtpFiltroDataDe->date();
    escolhas.ate = ui->dtpFiltroDataAte->date();
    escolhas.somenteVencidas = ui->chkSomenteVencidas->isChecked();
    QString legendaData;
    for (int i = 0; i < datas.size(); ++i) {
        if (datas[i]->isChecked()) {
            escolhas.tipoData = i;
            legendaData = datas[i]->text();
        }
    }
    escolhas.considerar = ui->rgpConsiderarContas->valor().toInt();
    escolhas.agrupar = agrupar;
    escolhas.ordenar = ui->rgpOrdenadoPor->valor().toInt();
    escolhas.entidade = ui->chkFiltrarPessoa->isChecked() ? m_entidade : 0;
    TParametros &p = cdsRelatorioContas.Parametros();
    for (const TParam &parametro : FiltroContasRelatorio::Parametros(escolhas))
        p.Add(parametro);
    p.Add(AddParamBln(QStringLiteral("EXIBIR_CAPTADOR"), ui->chkExibirCaptadorContasViagens->isChecked()));
    cdsRelatorioContas.Open();
    if (cdsRelatorioContas.IsEmpty()) {
        TMensagens::Avisar(QStringLiteral("Nenhuma conta encontrada para os filtros especificados."));
        return;
    }
    const QString filtro = FiltroContasRelatorio::TextoFiltro(
        legendaData, ui->dtpFiltroDataDe->text(), ui->dtpFiltroDataAte->text(),
        FiltroContasRelatorio::ConsiderarContas().value(ui->rgpConsiderarContas->valor().toInt()),
        ui->chkSomenteVencidas->isChecked());
    TParametros ajustes;
    ajustes.Add(AddParamBln(QStringLiteral("TROCAR_DATA_LANC"), ui->rbtDataLancamento->isChecked()));
    Relatorio frxRelatorioContas;
    frxRelatorioContas.definirDados(alias, cdsRelatorioContas);
    const QString titulo = QStringLiteral("Relatório de ") + QString::fromUtf8(DescricaoTipoConta[tipo - 1]);
    DMRelatorios->CarregarRelatorio(frxRelatorioContas, QStringLiteral("rptRelatorioContas.fr3"), titulo, filtro, {},
                                    &ajustes, true, [agrupar](Relatorio &r) {
                                        FiltroContasRelatorio::PrepararRelatorio(r, alias, agrupar);
                                    });
}

void RelatorioContas()
{
    ExecutarEntrada([] {
        TfrmFiltroRelatorioContas filtro(QApplication::activeWindow());
        filtro.exec();
    });
}
