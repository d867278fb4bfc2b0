#include "tfrmfiltrorelatoriocontas.h"
#include "ui_tfrmfiltrorelatoriocontas.h"

#include "financeiroconstantes.h"
#include "uobjfinanceiro.h"

#include "entradasegura.h"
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
    opcoes(ui->rgpConsiderarContas,
           {QStringLiteral("Todas"), QStringLiteral("Quitadas"), QStringLiteral("Em aberto"), QStringLiteral("Renegociadas")});
    opcoes(ui->rgpOrdenadoPor, {QStringLiteral("Número da conta"), QStringLiteral("Descrição"), QStringLiteral("Data do cadastro"),
                                QStringLiteral("Data do vencimento"), QStringLiteral("Data de quitação"),
                                QStringLiteral("Tipo de cobrança"), QStringLiteral("Conta bancária"), QStringLiteral("Grupo e conta"),
                                QStringLiteral("Data de competência")},
           2);
    opcoes(ui->rgpAgruparPor, {QStringLiteral("Nenhum"), QStringLiteral("Descrição"), QStringLiteral("Tipo de cobrança"),
                               QStringLiteral("Conta bancária"), QStringLiteral("Grupo e conta")});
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

QString TfrmFiltroRelatorioContas::TextoFiltro(const QString &legendaData, const QString &de, const QString &ate,
                                               const QString &considerar, bool somenteVencidas)
{
    return QStringLiteral("(%1 - De %2 até %3, %4%5)")
        .arg(legendaData, de, ate, considerar, somenteVencidas ? QStringLiteral(" (Somente vencidas)") : QString());
}

void TfrmFiltroRelatorioContas::ConfigurarAgrupamento(Relatorio &relatorio, int agrupar)
{
    static const char *const campos[] = {"", "TDESCRICAO", "TIPO_COBRANCA", "CONTA_BANCARIA", "GRUPO_CONTA"};
    const QString campo = agrupar > 0 && agrupar < int(std::size(campos)) ? QString::fromLatin1(campos[agrupar]) : QString();
    for (const char *banda : {"bndAgrupamento", "bndRodaPeAgrupamento"}) {
        if (BandaRelatorio *b = relatorio.banda(QLatin1String(banda)))
            b->visivel = !campo.isEmpty();
    }
    if (GrupoRelatorio *grupo = relatorio.grupo(QStringLiteral("grpAgrupamento")))
        grupo->campo = campo.isEmpty() ? QString() : alias + u'.' + campo;
    if (!campo.isEmpty())
        relatorio.definirTexto(QStringLiteral("txtAgrupamento"), QStringLiteral("[%1.%2]").arg(alias, campo));
}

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
    TParametros &p = cdsRelatorioContas.Parametros();
    p.Add(AddParamDt(QStringLiteral("DATA_DE"), ui->dtpFiltroDataDe->date()));
    p.Add(AddParamDt(QStringLiteral("DATA_ATE"), ui->dtpFiltroDataAte->date()));
    p.Add(AddParamBln(QStringLiteral("SOMENTE_VENCIDAS"), ui->chkSomenteVencidas->isChecked()));
    p.Add(AddParamBln(QStringLiteral("DATA_LANCAMENTO"), ui->rbtDataLancamento->isChecked()));
    p.Add(AddParamBln(QStringLiteral("DATA_COMPETENCIA"), ui->rbtDataCompetencia->isChecked()));
    p.Add(AddParamBln(QStringLiteral("DATA_VENCIMENTO"), ui->rbtDataVencimento->isChecked()));
    p.Add(AddParamBln(QStringLiteral("DATA_QUITACAO"), ui->rbtDataQuitacao->isChecked()));
    p.Add(AddParamInt(QStringLiteral("CONSIDERAR_CONTAS"), ui->rgpConsiderarContas->valor().toInt()));
    p.Add(AddParamInt(QStringLiteral("AGRUPAR"), agrupar));
    p.Add(AddParamInt(QStringLiteral("ORDENAR"), ui->rgpOrdenadoPor->valor().toInt()));
    p.Add(AddParamBln(QStringLiteral("EXIBIR_CAPTADOR"), ui->chkExibirCaptadorContasViagens->isChecked()));
    p.Add(AddParamInt(QStringLiteral("ENTIDADE"), ui->chkFiltrarPessoa->isChecked() ? m_entidade : 0));
    cdsRelatorioContas.Open();
    if (cdsRelatorioContas.IsEmpty()) {
        TMensagens::Avisar(QStringLiteral("Nenhuma conta encontrada para os filtros especificados."));
        return;
    }
    QString legendaData;
    for (QRadioButton *r : {ui->rbtDataLancamento, ui->rbtDataCompetencia, ui->rbtDataVencimento, ui->rbtDataQuitacao}) {
        if (r->isChecked())
            legendaData = r->text();
    }
    const QStringList considerar{QStringLiteral("Todas"), QStringLiteral("Quitadas"), QStringLiteral("Em aberto"),
                                 QStringLiteral("Renegociadas")};
    const QString filtro = TextoFiltro(legendaData, ui->dtpFiltroDataDe->text(), ui->dtpFiltroDataAte->text(),
                                       considerar.value(ui->rgpConsiderarContas->valor().toInt()),
                                       ui->chkSomenteVencidas->isChecked());
    TParametros ajustes;
    ajustes.Add(AddParamBln(QStringLiteral("TROCAR_DATA_LANC"), ui->rbtDataLancamento->isChecked()));
    Relatorio frxRelatorioContas;
    frxRelatorioContas.definirDados(alias, cdsRelatorioContas);
    const QString titulo = QStringLiteral("Relatório de ") + QString::fromUtf8(DescricaoTipoConta[tipo - 1]);
    DMRelatorios->CarregarRelatorio(frxRelatorioContas, QStringLiteral("rptRelatorioContas.fr3"), titulo, filtro, {},
                                    &ajustes, true, [agrupar](Relatorio &r) {
                                        TDMRelatorios::FormartarNulosRelatorio(
                                            &r, {QStringLiteral("txtValor"), QStringLiteral("txtJuros"),
                                                 QStringLiteral("txtAcrescimo"), QStringLiteral("txtDesconto"),
                                                 QStringLiteral("txtValorTotal"), QStringLiteral("txtValorPago")});
                                        ConfigurarAgrupamento(r, agrupar);
                                    });
}

void RelatorioContas()
{
    ExecutarEntrada([] {
        TfrmFiltroRelatorioContas filtro(QApplication::activeWindow());
        filtro.exec();
    });
}
