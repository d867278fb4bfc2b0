/*
 * Works out report periods, asks the user for one and prints a query's rows over it.
 * ImprimirRelatorioPeriodo runs the whole chain on a dataset of its own: ask, connect, name the
 * query, read it, print.
 */
#include "relatorioperiodo.h"

#include "dmbelvane.h"
#include "relatorioconsulta.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uobjinstancia.h"
#include "uorvikclientdataset.h"

#include <QApplication>

std::pair<QDate, QDate> PeriodoPadraoRelatorio(const QDate &hoje)
{
    return {QDate(hoje.year(), hoje.month(), 1), hoje};
}

std::pair<QDate, QDate> MesDe(const QDate &dia)
{
    // For 10/02/2024 this gives 01/02/2024 to 29/02/2024, the leap day included.
    return {QDate(dia.year(), dia.month(), 1), QDate(dia.year(), dia.month(), dia.daysInMonth())};
}

bool PerguntarPeriodo(const QString &titulo, QDate &de, QDate &ate, QWidget *dono)
{
    // Whatever the caller had in the two dates is overwritten, even when the dialog is cancelled.
    std::tie(de, ate) = PeriodoPadraoRelatorio(QDate::currentDate());
    return FiltroPeriodo(dono ? dono : QApplication::activeWindow(), de, ate, titulo);
}

void AbrirPeriodo(TOrvikClientDataSet &dados, const QString &parametroDe, const QString &parametroAte, const QDate &de,
                  const QDate &ate)
{
    dados.Reabrir({AddParamInt(QStringLiteral("EMPRESA"), dm->Instancia()->InformacoesEmpresa.Codigo),
                   AddParamDt(parametroDe, de), AddParamDt(parametroAte, ate)});
}

void ImprimirRelatorioPeriodo(const RelatorioPeriodo &relatorio)
{
    QDate de;
    QDate ate;
    if (!PerguntarPeriodo(relatorio.titulo, de, ate))
        return;
    TOrvikClientDataSet dados;
    // The connection and the query's name have to be set before AbrirPeriodo reads the rows.
    TConexaoBanco::CriarConexaoDinamica(&dados);
    dados.SetClasseMetodoServidor(relatorio.consulta);
    AbrirPeriodo(dados, relatorio.parametroDe, relatorio.parametroAte, de, ate);
    const QString formato = QStringLiteral("dd/MM/yyyy");
    ImprimirLinhas(dados, relatorio.modelo, relatorio.titulo, relatorio.filtro,
                   {de.toString(formato), ate.toString(formato)});
}
