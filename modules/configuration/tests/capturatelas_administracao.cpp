// Writes the screenshots of the settings form, the permission group form,
// the permission matrix, the general audit and the revenue chart into the
// folder given as the argument (docs/). Run under a real X server, for
// example: xvfb-run -a ./capturatelas_administracao docs

#include "capturatela.h"
#include "paineisrecolhiveis.h"
#include "receitasteste.h"
#include "sessaoteste.h"
#include "tfrmauditoriageral.h"
#include "tfrmconfiguracoes.h"
#include "tfrmgraficopizza.h"
#include "tfrmgrupopermissoes.h"
#include "tfrmpermissoes.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uorvikclientdataset.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cstdio>

namespace {

// Destination of the pictures, set at the start of main before the first GravarTela.
QString g_pasta;

// Expands one collapsible panel so that its contents show in the picture. The name must belong to
// a PainelRecolhivel of the form, as the result of the search is used directly.
void abrir(QWidget &tela, const char *painel)
{
    tela.findChild<PainelRecolhivel *>(QLatin1String(painel))->setRecolhido(false);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    // Without an argument the pictures go to the current folder.
    g_pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // Must come after the QApplication and outlive the forms below, which read their data through
    // it.
    SessaoTeste sessao;
    if (!sessao.pronta()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(sessao.erro()));
        return 1;
    }

    {
        // Each form lives in a block of its own, so it is destroyed before the next one opens.
        TfrmConfiguracoes form(nullptr);
        form.resize(980, 640);
        form.show();
        // Index 1 is the second tab; it is brought forward before the edit starts and the panels
        // open.
        form.findChild<QTabWidget *>(QStringLiteral("pgcConfiguracoes"))->setCurrentIndex(1);
        form.findChild<QPushButton *>(QStringLiteral("btnAlterar"))->click();
        for (const char *painel : {"pnlContasReceber", "pnlGeral"})
            abrir(form, painel);
        GravarTela(&form, g_pasta, QStringLiteral("tfrmconfiguracoes"));
        form.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    }
    {
        // Takes the key from the record the list stands on when it opens, whichever group that is,
        // so the form has an existing group to show.
        const int grupo = MetodoConsulta(QStringLiteral("TBD_GruposPermissoes.SQLListaGrupoPermissoes"))
                              ->CDS()
                              ->GetInt(QStringLiteral("CHAVE"));
        TfrmGrupoPermissoes form(nullptr, grupo, false);
        form.resize(560, 420);
        form.show();
        GravarTela(&form, g_pasta, QStringLiteral("tfrmgrupopermissoes"));
        form.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    }
    {
        TfrmPermissoes form(nullptr);
        form.resize(860, 700);
        form.show();
        auto *grupos = form.findChild<TOrvikClientDataSet *>(QStringLiteral("cdsGruposPermissoes"));
        // The group is chosen before the panels open, so that the matrix pictured is the one of
        // Vendas.
        grupos->Locate(QStringLiteral("TDESCRICAO"), QStringLiteral("Vendas"));
        abrir(form, "pnlCadastros");
        abrir(form, "pnlVendas");
        GravarTela(&form, g_pasta, QStringLiteral("tfrmpermissoes"));
    }
    {
        TfrmAuditoriaGeral form(nullptr);
        form.resize(980, 560);
        form.show();
        auto *ate = form.findChild<QDateEdit *>(QStringLiteral("dtpDataAte"));
        // The end of the period is read when the form opens; one day more also takes in entries
        // written after that moment.
        ate->setDate(ate->date().addDays(1));
        form.findChild<QPushButton *>(QStringLiteral("btnConsultar"))->click();
        GravarTela(&form, g_pasta, QStringLiteral("tfrmauditoriageral"));
    }
    {
        // The server's year is used, not the year of this machine's clock.
        const int ano = DataHoraServidor().date().year();
        const double valores[] = {4200.0, 3900.5, 5100.0, 4780.25, 6020.0, 5500.0};
        // Months count from 1 and the array from 0: January receives valores[0], 4200.00, and June
        // valores[5], 5500.00. The accounts are saved before the chart form is built.
        for (int mes = 1; mes <= 6; ++mes)
            ReceberConta(QDate(ano, mes, 15), valores[mes - 1]);
        TfrmGraficoPizza form(nullptr);
        form.show();
        form.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        GravarTela(&form, g_pasta, QStringLiteral("tfrmgraficopizza"));
    }
    return 0;
}
