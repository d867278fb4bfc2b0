/*
 * Asks for a period, fetches the worked hours behind a progress window, then hands them to the
 * report. A cancelled question ends the run silently, while an answer without rows shows a notice.
 */
#include "relatoriohorastrabalhadas.h"

#include "dmbelvane.h"
#include "entradasegura.h"
#include "funcionariosconstantes.h"
#include "relatorioperiodo.h"
#include "udmrelatorios.h"
#include "ufrmatualizacao.h"
#include "untmetodosglobais.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"

#include <QApplication>

void RelatorioTotaisHorasTrabalhadas()
{
    ExecutarEntrada([] {
        QDate inicio;
        QDate fim;
        const QString titulo = QStringLiteral("Relatório de Horas Trabalhadas");
        if (!PerguntarPeriodo(titulo, inicio, fim))
            return;
        const TInstancia::TInformacoesEmpresa &empresa = dm->Instancia()->InformacoesEmpresa;
        // Declared outside the progress callback because the rows are fetched inside it but
        // printed after it; this pointer owns them until the entry ends.
        std::unique_ptr<TOrvikClientDataSet> horas;
        const bool temLinhas = IniciarBarraProgresso(0, QStringLiteral("Apurando as horas trabalhadas..."), [&] {
            // The parameters go by position: company, start, end.
            horas = TMetodosRest::RestToCds(QString(FuncionariosIds::RelatorioTotaisHorasTrabalhadas),
                                            {AddParamInt(empresa.Codigo), AddParamDt(inicio), AddParamDt(fim)});
            // Read by the user-interface thread once the window closes.
            if (horas)
                horas->moveToThread(QApplication::instance()->thread());
            // No dataset and an empty one both count as having no rows.
            return horas && !horas->IsEmpty();
        });
        if (!temLinhas) {
            TMensagens::Avisar(QStringLiteral("Não há registros para exibir."));
            return;
        }
        // The report gets a plain pointer; ownership stays with horas.
        DMRelatorios->frxDBRelatorio.DataSet = horas.get();
        // The three values fill the %s marks in order: company name, start date and end date.
        DMRelatorios->CarregarRelatorio(DMRelatorios->frxPadrao, QStringLiteral("rptRelatorioTotaisHorasTrabalhadas.fr3"),
                                        titulo, QStringLiteral("%s - De %s até %s"),
                                        {empresa.RazaoSocial, inicio.toString(QStringLiteral("dd/MM/yyyy")),
                                         fim.toString(QStringLiteral("dd/MM/yyyy"))},
                                        nullptr, true);
    });
}
