/*
 * Maps the tables of time clock records, work schedules, schedule cycles, job positions and
 * absences to record objects, and adds the queries that go with them. The closed-period check and
 * the absence search are limited to the company of the current session, which one helper supplies.
 * The clock record also translates between a stored letter and its enumeration.
 */
#include "uobjfuncionarios.h"

#include "dmbelvane.h"
#include "uobjinstancia.h"
#include "uobjpesquisa.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

namespace {

int empresaDaSessao()
{
    // Both the data module and its instance may be null, for example before a session exists; the
    // company is then 0.
    return dm && dm->Instancia() ? dm->Instancia()->InformacoesEmpresa.Codigo : 0;
}

} // namespace

TRegistroPonto::TRegistroPonto(int aChaveRegistroPonto)
    : TTransacaoBanco(QStringLiteral("TPONTOS_FUNCIONARIOS"), aChaveRegistroPonto)
{
    // Index 6 holds a letter and is accessed as text, despite the N that starts the column's name.
    ObterCampos(QStringLiteral("0=CHAVE, 1=NCHUSUARIO, 2=NCHFUNCIONARIO, 3=DDATAHORAPONTO, 4=NCHFECHAMENTO_PONTO, "
                               "5=LDESCONSIDERADO, 6=NTIPO_REGISTRO, 7=DDATA_EFETIVA, 8=TMOTIVO, 9=NCHEMPRESA"));
}

TTipoRegistroMarcacao TRegistroPonto::TipoRegistro() const
{
    // Trimmed and upper-cased so that padding or a lower-case letter in the table still matches.
    const QString letra = GetStr(6).trimmed().toUpper();
    // The position in the letter table is the enumeration value, so table and enumeration must
    // keep the same order.
    for (int i = trmOriginal; i <= trmDesconsiderado; ++i) {
        if (letra == QLatin1Char(LetraTipoRegistroMarcacao[i]))
            return TTipoRegistroMarcacao(i);
    }
    // An empty or unknown letter reads as an original record, so callers cannot tell it from a
    // real one.
    return trmOriginal;
}

void TRegistroPonto::setTipoRegistro(TTipoRegistroMarcacao v)
{
    // The value indexes the letter table without a range check, so it must be one of the
    // enumeration's members.
    SetStr(6, QString(QLatin1Char(LetraTipoRegistroMarcacao[v])));
}

// The caller gives only the employee and the dates; the company comes from the session. Any result
// above 0 counts as closed, and 0 as open.
bool TRegistroPonto::PeriodoFechado(int aFuncionario, const QDate &aDataInicio, const QDate &aDataTermino)
{
    return MetodoToInt(QStringLiteral("TBD_RegistroPonto.SQlPeriodoFechado"),
                       {AddParamInt(QStringLiteral("FUNCIONARIO"), aFuncionario),
                        AddParamInt(QStringLiteral("EMPRESA"), empresaDaSessao()),
                        AddParamDt(QStringLiteral("DATA_INICIO"), aDataInicio),
                        AddParamDt(QStringLiteral("DATA_FIM"), aDataTermino)})
           > 0;
}

THorariosTrabalho::THorariosTrabalho(int aChaveHorario) : TTransacaoBanco(QStringLiteral("THORARIOS_TRABALHO"), aChaveHorario)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=TDESCRICAO"));
}

double THorariosTrabalho::ObterCargaHoraria(int aChaveCargaHoraria, int aDiaSemana)
{
    // The weekday is passed on unchanged, so the caller must use the numbering the query expects.
    return MetodoToExt(QStringLiteral("TBD_HorariosTrabalho.SQLObterCargaHoraria"),
                       {AddParamInt(QStringLiteral("HORARIO"), aChaveCargaHoraria),
                        AddParamInt(QStringLiteral("DIA_SEMANA"), aDiaSemana)});
}

TCiclosHorarios::TCiclosHorarios(int aChaveCicloHorario)
    : TTransacaoBanco(QStringLiteral("TCICLOS_HORARIOS"), aChaveCicloHorario)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=NCHHORARIOS, 2=TDESCRICAO"));
}

TEventosCiclosHorarios::TEventosCiclosHorarios(int aEventoChaveCicloHorario)
    : TTransacaoBanco(QStringLiteral("TEVENTOS_CICLOS_HORARIOS"), aEventoChaveCicloHorario)
{
    // Start and end each have their own weekday and time, so an event can begin on one day and
    // finish on another. NCHCICLOS_HORARIOS ties it to its cycle.
    ObterCampos(QStringLiteral("0=CHAVE, 1=NCHCICLOS_HORARIOS, 2=NSEQUENCIA, 3=NDIASEMANA_INICIO, 4=NHORARIO_INICIO, "
                               "5=NDIASEMANA_TERMINO, 6=NHORARIO_TERMINO"));
}

TCargosFuncionarios::TCargosFuncionarios(int AChaveCargo)
    : TTransacaoBanco(QStringLiteral("TCARGOS_FUNCIONARIOS"), AChaveCargo)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=TDESCRICAO, 2=LPAGAR_COMISSAO, 3=NCHGRUPOCONTA_SALARIO, "
                               "4=NCHTIPO_PAGAMENTO_SALARIO"));
}

TFaltasFuncionarios::TFaltasFuncionarios(int AChaveFaltaFuncionario)
    : TTransacaoBanco(QStringLiteral("TFALTAS_FUNCIONARIOS"), AChaveFaltaFuncionario)
{
    // An absence is stored as a first and a last date, so one row can cover several days.
    ObterCampos(QStringLiteral("0=CHAVE, 1=NCHFUNCIONARIO, 2=NCHMOTIVO_FALTA, 3=NCHEMPRESA, 4=DDATAFALTA_INICIAL, "
                               "5=DDATAFALTA_FINAL"));
}

TMatrizInteiro TFaltasFuncionarios::PesquisarFaltasFuncionarios(TOrvikClientDataSet *aDataSet)
{
    // Six columns pair by position with six captions. F.CHAVE is the absence's key and E.CHAVE the
    // employee's, which is why both need their alias.
    return TPesquisa::TelaPesquisa(
        QStringLiteral("TBD_FaltasFuncionarios.SQLPesquisa"), {AddParamInt(QStringLiteral("EMPRESA"), empresaDaSessao())},
        aDataSet,
        TPesquisa::DividirLista(QStringLiteral("F.CHAVE, E.CHAVE, E.TDESCRICAO, M.TDESCRICAO, F.DDATAFALTA_INICIAL, "
                                               "F.DDATAFALTA_FINAL")),
        TPesquisa::DividirLista(QStringLiteral("Código, Cód. Funcionário, Funcionário, Motivo da falta, Data inicial, "
                                               "Data final")));
}
