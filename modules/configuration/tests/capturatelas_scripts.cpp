// Writes the screenshots of the saved scripts registry, the parameter
// dialog, the report viewer with a pivot and the SQL console into the
// folder given as the argument (docs/). Run under a real X server, for
// example: xvfb-run -a ./capturatelas_scripts docs

#include "capturatela.h"
#include "modelopivo.h"
#include "sessaoteste.h"
#include "tfrmbi.h"
#include "tfrmcadastroscriptssql.h"
#include "tfrmsql.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjferiados.h"
#include "uobjscriptssql.h"
#include "uorvikclientdataset.h"
#include "vigiajanelamodal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>

namespace {

// Stores one fixed holiday through the business class; key 0 makes it a new record. Day comes
// before month in the arguments.
void feriado(const QString &descricao, int tipo, int dia, int mes)
{
    TFeriados f(0);
    f.setDescricao(descricao);
    f.setTipoFeriado(tipo);
    f.setDiaFeriado(dia);
    f.setMesFeriado(mes);
    f.setFixo(true);
    f.Gravar();
}

// Saves a script through the registry, as an administrator does.
int salvarScript(TfrmCadastroScriptsSQL &form, const QString &descricao, const QString &sql)
{
    form.findChild<QPushButton *>(QStringLiteral("btnNovo"))->click();
    auto *edt = form.findChild<QLineEdit *>(QStringLiteral("edtDescricao"));
    // The box is emptied first because insert adds at the cursor and would keep any text already
    // there.
    edt->clear();
    edt->insert(descricao);
    form.findChild<QPlainTextEdit *>(QStringLiteral("memQuery"))->setPlainText(sql);
    form.findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
    // The key is read after the save, since the callers use it to find the fields, the parameters
    // and the script itself.
    return form.ChaveCadastro();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QString pasta;
    const std::unique_ptr<SessaoTeste> sessao = IniciarCapturaTelas(argc, argv, pasta);
    if (!sessao)
        return 1;
    // Sample rows for the pivot. They spread over five months and three kinds, and July gets two
    // holidays, so one column has more than one entry.
    feriado(QStringLiteral("Confraternização Universal"), ttfNacial, 1, 1);
    feriado(QStringLiteral("Tiradentes"), ttfNacial, 21, 4);
    feriado(QStringLiteral("Dia do Trabalho"), ttfNacial, 1, 5);
    feriado(QStringLiteral("Revolução Constitucionalista"), ttfEstadual, 9, 7);
    feriado(QStringLiteral("Aniversário de Campinas"), ttfMunicipal, 14, 7);
    feriado(QStringLiteral("Consciência Negra"), ttfEstadual, 20, 11);

    TfrmCadastroScriptsSQL cadastro(nullptr);
    cadastro.show();
    // The constant 1 AS QUANTIDADE makes each row worth one, so summing it counts holidays. The
    // two names after a colon become the script's parameters, which are described further down.
    const int chave = salvarScript(
        cadastro, QStringLiteral("Feriados por tipo e mês"),
        QStringLiteral("SELECT CASE NTIPO_FERIADO WHEN 0 THEN 'Nacional' WHEN 1 THEN 'Estadual' ELSE 'Municipal' END AS TIPO,\n"
                       "       NMESFERIADO AS MES, TDESCRICAO AS FERIADO, 1 AS QUANTIDADE\n"
                       "  FROM TFERIADOS\n"
                       " WHERE NMESFERIADO BETWEEN :MES_INICIAL AND :MES_FINAL"));
    const QMap<QString, QString> legendas{{QStringLiteral("TIPO"), QStringLiteral("Tipo")},
                                          {QStringLiteral("MES"), QStringLiteral("Mês")},
                                          {QStringLiteral("FERIADO"), QStringLiteral("Feriado")},
                                          {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade")}};
    const auto campos = MetodoConsulta(QStringLiteral("TBD_CamposScriptSQL.SQLObterCamposScript"),
                                       {AddParamInt(QStringLiteral("SCRIPT"), chave)});
    // Each field of the script is loaded by its key, given a caption and saved on its own. A field
    // with no entry in `legendas` would get an empty caption.
    for (campos->CDS()->First(); !campos->CDS()->Eof(); campos->CDS()->Next()) {
        TCamposScriptSQL campo(campos->CDS()->GetInt(QStringLiteral("CHAVE")));
        campo.setDescricao(legendas.value(campo.Campo()));
        // Only the quantity is summed; the other fields keep the totalling they already had.
        if (campo.Campo() == u"QUANTIDADE")
            campo.setTipoTotalizacao(totSoma);
        campo.Gravar();
    }
    const auto parametros = MetodoConsulta(QStringLiteral("TBD_ParametrosScriptSQL.SQLObterParametrosScript"),
                                           {AddParamInt(QStringLiteral("SCRIPT"), chave)});
    for (parametros->CDS()->First(); !parametros->CDS()->Eof(); parametros->CDS()->Next()) {
        TParametrosScriptSQL p(parametros->CDS()->GetInt(QStringLiteral("CHAVE")));
        // Only two parameters exist, so whatever is not MES_INICIAL is the final month.
        p.setDescricao(p.Parametro() == u"MES_INICIAL" ? QStringLiteral("Mês inicial") : QStringLiteral("Mês final"));
        p.setTipoDado(tdpInteger);
        p.Gravar();
    }
    // The captions and types were saved outside the form, so the open edit is dropped and the
    // script is located and opened again before the picture.
    cadastro.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    cadastro.DataSetCadastro()->Locate(QStringLiteral("CHAVE"), chave);
    cadastro.findChild<QPushButton *>(QStringLiteral("btnAlterar"))->click();
    // Rows count from 0, so this selects the fourth field of the grid.
    cadastro.findChild<QTableView *>(QStringLiteral("grdCampos"))->selectRow(3);
    GravarTela(&cadastro, pasta, QStringLiteral("tfrmcadastroscriptssql"));
    cadastro.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    cadastro.close();

    TfrmBI bi(nullptr);
    bi.show();
    auto *combo = bi.findChild<QComboBox *>(QStringLiteral("cboNomeRelatorio"));
    // The report is found by the script's key kept as item data, not by its title or position.
    combo->setCurrentIndex(combo->findData(chave));
    // The watcher has to exist before the click on the load button, because that click opens a
    // modal dialog and does not return until it closes. The handler fills in the dialog, takes its
    // picture and accepts it.
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        auto *grade = janela->findChild<QTableWidget *>(QStringLiteral("grdParametros"));
        // Column 2 holds the values. With 1 and 12 the BETWEEN of the query covers the whole year,
        // so no holiday is left out.
        grade->item(0, 2)->setText(QStringLiteral("1"));
        grade->item(1, 2)->setText(QStringLiteral("12"));
        GravarTela(janela, pasta, QStringLiteral("tfrmparametrosscriptssql"));
        janela->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    bi.findChild<QPushButton *>(QStringLiteral("btnCarregarRelatorio"))->click();
    // The model is fetched only after the load has finished, and the cast relies on the grid
    // showing a ModeloPivo directly.
    auto *pivo = qobject_cast<ModeloPivo *>(bi.findChild<QTreeView *>(QStringLiteral("grdRelatorio"))->model());
    // Holidays are nested under their kind on the rows, with months across. Under month 7 the
    // holidays of the 9th and the 14th each add 1, which makes 2 for July.
    pivo->organizar({{AreaPivo::Linhas, {QStringLiteral("TIPO"), QStringLiteral("FERIADO")}},
                     {AreaPivo::Colunas, {QStringLiteral("MES")}},
                     {AreaPivo::Dados, {QStringLiteral("QUANTIDADE")}}});
    GravarTela(&bi, pasta, QStringLiteral("tfrmbi"));
    bi.close();

    TfrmSQL sql(nullptr);
    sql.show();
    // Ordering by month and then day lists the holidays as they fall in the year, whatever order
    // they were saved in.
    sql.findChild<QPlainTextEdit *>(QStringLiteral("memSQL"))
        ->setPlainText(QStringLiteral("SELECT CHAVE, TDESCRICAO, NDIAFERIADO, NMESFERIADO\n  FROM TFERIADOS\n ORDER BY NMESFERIADO, "
                                      "NDIAFERIADO"));
    sql.findChild<QPushButton *>(QStringLiteral("btnExec"))->click();
    GravarTela(&sql, pasta, QStringLiteral("tfrmsql"));
    return 0;
}
