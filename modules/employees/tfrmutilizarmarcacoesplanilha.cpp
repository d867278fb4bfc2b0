/*
 * Offers the four marks of a trip sheet's day, entry, leave for the break, return and exit, to be
 * used as manual time marks of an employee. The constructor builds m_marcacoes, which ties each
 * mark's check box, time, label and reason together, and fills it from the server and the
 * configuration. AtivarMarcacao keeps a mark's controls in step with its check box. btnOkClick
 * collects the checked marks, validates them, and sends them to the server in one request.
 */
#include "tfrmutilizarmarcacoesplanilha.h"
#include "ui_tfrmutilizarmarcacoesplanilha.h"

#include "abrirformulario.h"
#include "constantes.h"
#include "dmbelvane.h"
#include "funcionariosconstantes.h"
#include "funcoesdados.h"
#include "marcacoesplanilha.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjfuncionarios.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"

#include <QPushButton>

namespace {

// A missing or null field gives midnight. Otherwise the fraction of a day is rounded to whole
// minutes: 0.75 is 1080 minutes, or 18:00.
QTime horaDaFracao(const TField *campo)
{
    return campo && !campo->IsNull() ? QTime(0, 0).addSecs(qRound(campo->AsFloat() * 24 * 60) * 60) : QTime(0, 0);
}

} // namespace

TfrmUtilizarMarcacoesPlanilha::TfrmUtilizarMarcacoesPlanilha(QWidget *AOwner, int AChaveFuncionario,
                                                             const QDate &ADataPonto)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmUtilizarMarcacoesPlanilha>()), FChaveFuncionario(AChaveFuncionario),
      FDataPonto(ADataPonto)
{
    ui->setupUi(this);
    // The order of the rows matters: the hour fields below are matched to them by position, and
    // btnOkClick collects the times in this order.
    m_marcacoes = {
        {ui->chkEntrada, ui->dtpEntradaReal, ui->lblMotivoEntrada, ui->edtMotivoMarcacaoEntrada, "TMOTIVO_MARCACAO_ENTRADA",
         "Favor informar o motivo da inserção manual da marcação de entrada."},
        {ui->chkSaidaIntervalo, ui->dtpIntervaloSaida, ui->lblMotivoSaidaIntervalo, ui->edtMotivoMarcacaoSaidaIntervalo,
         "TMOTIVO_MARCACAO_SAIDA_INT",
         "Favor informar o motivo da inserção manual da marcação de saída para o intervalo."},
        {ui->chkRetornoIntervalo, ui->dtpIntervaloEntrada, ui->lblMotivoRetornoIntervalo,
         ui->edtMotivoMarcacaoRetornoIntervalo, "TMOTIVO_MARCACAO_RETORNO_INT",
         "Favor informar o motivo da inserção manual da marcação de retorno do intervalo."},
        {ui->chkSaida, ui->dtpSaidaReal, ui->lblMotivoSaida, ui->edtMotivoMarcacaoSaida, "TMOTIVO_MARCACAO_SAIDA",
         "Favor informar o motivo da inserção manual da marcação de saída."},
    };
    ui->lblCabecalho->setText(QStringLiteral("Selecione a marcação da planilha do dia %1 que você deseja considerar no "
                                             "registro de ponto do funcionário.")
                                  .arg(FDataPonto.toString(QStringLiteral("dd/MM/yyyy"))));
    const auto cdsMarcacoes = MetodoConsulta(QStringLiteral("TBD_VeiculosMotoristasPlanilhaViagem.SQLGetMarcacoesPontoPlanilha"),
                                             {AddParamDt(QStringLiteral("DATA"), FDataPonto),
                                              AddParamInt(QString(FuncionariosIds::ParametroFuncionario), FChaveFuncionario),
                                              AddParamInt(QStringLiteral("EMPRESA"), dm->Instancia()->InformacoesEmpresa.Codigo)});
    const bool temPlanilha = !cdsMarcacoes->GetVazio();
    // One field for each row of m_marcacoes, in the same order; a row added there needs its field
    // here, or the loop reads past the end of the array.
    const char *const horas[] = {"NHORA_ENTRADA_REAL", "NHORA_SAIDA_INTERVALO", "NHORA_VOLTA_INTERVALO",
                                 "NHORA_SAIDA_REAL"};
    for (qsizetype i = 0; i < m_marcacoes.size(); ++i) {
        const Marcacao &m = m_marcacoes[i];
        // Without a trip sheet the hours stay at 00:00 and, as the check boxes and OK are disabled
        // too, the dialog can only be cancelled.
        m.hora->setTime(temPlanilha ? horaDaFracao(cdsMarcacoes->CDS()->FindField(QLatin1String(horas[i]))) : QTime(0, 0));
        // The reason starts as the text configured for this kind of mark and can be changed once
        // the mark is checked.
        if (temPlanilha)
            m.motivo->setText(dm->Instancia()->Configuracoes().Funcionarios().AsString(QLatin1String(m.configuracaoMotivo)));
        m.utilizar->setEnabled(temPlanilha);
        // Needed once by hand, because toggled is emitted only when the check box changes, and the
        // controls must match it from the start.
        AtivarMarcacao(m);
        // The index is captured instead of m, since a reference local to the loop would not be a
        // sound thing to keep for a later signal.
        connect(m.utilizar, &QCheckBox::toggled, this, [this, i] { AtivarMarcacao(m_marcacoes[i]); });
    }
    ui->btnOk->setEnabled(temPlanilha);
    connect(ui->btnOk, &QPushButton::clicked, this, [this] {
        ExecutarEntrada([this] { btnOkClick(); });
        // The dialog closes after OK whatever came of it.
        accept();
    });
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmUtilizarMarcacoesPlanilha::~TfrmUtilizarMarcacoesPlanilha() = default;

void TfrmUtilizarMarcacoesPlanilha::AtivarMarcacao(const Marcacao &marcacao)
{
    const bool ativa = marcacao.utilizar->isChecked();
    marcacao.hora->setEnabled(ativa);
    marcacao.rotulo->setEnabled(ativa);
    marcacao.motivo->setEnabled(ativa);
}

void TfrmUtilizarMarcacoesPlanilha::btnOkClick()
{
    if (!TMensagens::Questionar(
            QStringLiteral("Você confirma a utilização dos registros de ponto selecionados e os seus motivos?")))
        return;
    // The two lists grow together: position i in both is the same checked mark. The pointers lead
    // into m_marcacoes, which must not change while they are in use.
    QList<const Marcacao *> marcadas;
    QList<QTime> horas;
    for (const Marcacao &m : std::as_const(m_marcacoes)) {
        if (!m.utilizar->isChecked())
            continue;
        // Only checked marks need a reason. The first one without it stops the whole operation,
        // before anything is sent.
        if (m.motivo->text().trimmed().isEmpty()) {
            Foco(m.motivo);
            TMensagens::Abortar(QString::fromUtf8(m.mensagemMotivo));
        }
        marcadas.append(&m);
        const QTime hora = m.hora->time();
        // Rebuilding the time from hour and minute drops seconds and milliseconds.
        horas.append(QTime(hora.hour(), hora.minute()));
    }
    if (marcadas.isEmpty())
        TMensagens::Abortar(QStringLiteral("Nenhuma marcação foi selecionada."));
    // All the marks belong to FDataPonto, so one test of that single day covers them.
    if (TRegistroPonto::PeriodoFechado(FChaveFuncionario, FDataPonto, FDataPonto)) {
        TMensagens::Erro(QString::fromUtf8(FuncionariosIds::PeriodoJaFechado));
        return;
    }
    TClientDataSet registros;
    // The empty dataset takes its structure from TBD_RegistroPonto, so the field names used below
    // must exist in that table.
    registros.SetData(CriarDataSetTemp(QStringLiteral("TBD_RegistroPonto")));
    // Takes all the hours at once and must give back one instant for each, in the same order,
    // because the loop below indexes it together with marcadas.
    const QList<QDateTime> instantes = InstantesDasMarcacoes(FDataPonto, horas);
    TInstancia *instancia = dm->Instancia();
    for (qsizetype i = 0; i < marcadas.size(); ++i) {
        registros.Append();
        const auto campo = [&registros](const char *nome) { return registros.FieldByName(QLatin1String(nome)); };
        campo("NCHUSUARIO")->SetAsInteger(instancia->InformacoesUsuario()->Codigo());
        campo("NCHFUNCIONARIO")->SetAsInteger(FChaveFuncionario);
        campo("DDATAHORAPONTO")->SetAsDateTime(instantes[i]);
        // The kind of mark is stored as a letter, looked up by the enum's value, and not as the
        // number itself.
        campo("NTIPO_REGISTRO")->SetAsString(QString(QLatin1Char(LetraTipoRegistroMarcacao[trmIncluido])));
        campo("LDESCONSIDERADO")->SetAsInteger(0);
        // Each mark counts for the sheet's day, whatever date its own instant in DDATAHORAPONTO
        // carries.
        campo("DDATA_EFETIVA")->SetValue(FDataPonto);
        campo("NCHEMPRESA")->SetAsInteger(instancia->InformacoesEmpresa.Codigo);
        campo("TMOTIVO")->SetAsString(marcadas[i]->motivo->text());
        registros.Post();
    }
    const QByteArray json = TOrvikClientDataSet::OrvikClientDataSetToJson(registros, QStringLiteral("REGISTROS_PONTO"));
    // All the rows go in a single call, so there is one answer for the whole set and not one for
    // each mark.
    if (TMetodosRest::RestToBln(QString(FuncionariosIds::InserirRegistrosPonto), {AddParamJSon(json)}, true))
        TMensagens::Avisar(QStringLiteral("Operação realizada com sucesso."));
    else
        TMensagens::Erro(QStringLiteral("Ocorreu um problema ao inserir os registros de ponto."));
}

void UtilizarMarcoesPlanilhaViagens(std::int32_t AChaveFuncionario, double ADataPonto)
{
    // Only the date of the serial value is used; a time of day in its fraction is dropped.
    AbrirFormulario<TfrmUtilizarMarcacoesPlanilha>(int(AChaveFuncionario), SerialParaDataHora(ADataPonto).date());
}
