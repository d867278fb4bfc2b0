// Writes the screenshots of the holidays registry, the search dialog, the
// audit viewer, the users, companies (with the CNAE link dialog), mail
// accounts and cities registries into the folder given as the argument
// (docs/). Run under a real X server, for example:
// xvfb-run -a ./capturatelas_cadastro docs

#include "capturatela.h"
#include "sessaoteste.h"
#include "tfrmcadastrocidades.h"
#include "tfrmcadastrocontasemail.h"
#include "tfrmcadastroempresas.h"
#include "tfrmcadastroferiados.h"
#include "tfrmcadastrousuarios.h"
#include "untmetodosconsulta.h"
#include "uobjferiados.h"
#include "uorvikclientdataset.h"
#include "vigiajanelamodal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Writes a holiday through its business class. Year 0 marks it as fixed: 9, 7, 0 is saved with
// Fixo true, while 16, 2, 2027 is saved with Fixo false.
void feriado(const QString &descricao, int tipo, int dia, int mes, int ano)
{
    TFeriados f(0);
    f.setDescricao(descricao);
    f.setTipoFeriado(tipo);
    f.setDiaFeriado(dia);
    f.setMesFeriado(mes);
    f.setAnoFeriado(ano);
    f.setFixo(ano == 0);
    f.Gravar();
}

// A mail account, written as the registry writes one.
void contaEmail()
{
    const auto contas = MetodoConsulta(QStringLiteral("TBD_ContasEMail.SQLCadastro"), {});
    TOrvikClientDataSet *cds = contas->CDS();
    cds->Append();
    const QList<std::pair<const char *, QVariant>> valores{
        {"TDESCRICAO", QStringLiteral("Notas fiscais")}, {"TEMAIL", QStringLiteral("nfe@empresa.com.br")},
        {"TSERVIDOR_SMTP", QStringLiteral("smtp.empresa.com.br")}, {"NPORTA", 587},
        {"TNOME_USUARIO", QStringLiteral("nfe@empresa.com.br")}, {"TSENHA_USUARIO", QStringLiteral("exemplo-123")},
        {"LEXIGIR_LOGON_SPA", 0}, {"LSSL", 1}, {"NTIPO_TLS", 3}};
    // Each value travels as a QVariant of its own type, which lets one list mix texts and numbers;
    // the names are looked up one by one, so they must match the query's fields.
    for (const auto &[campo, valor] : valores)
        cds->FieldByName(QString::fromLatin1(campo))->SetValue(valor);
    cds->Post();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QString pasta;
    // Also fills pasta, the folder that the screenshots below are written to; without a session
    // the program ends with code 1 before opening a form.
    const std::unique_ptr<SessaoTeste> sessao = IniciarCapturaTelas(argc, argv, pasta);
    if (!sessao)
        return 1;
    // Saved before the form is built, so that the registry finds them when it reads its rows.
    feriado(QStringLiteral("Confraternização Universal"), ttfNacial, 1, 1, 0);
    feriado(QStringLiteral("Carnaval"), ttfNacial, 16, 2, 2027);
    feriado(QStringLiteral("Revolução Constitucionalista"), ttfEstadual, 9, 7, 0);
    feriado(QStringLiteral("Aniversário de Campinas"), ttfMunicipal, 14, 7, 0);

    TfrmCadastroFeriados form(nullptr);
    form.show();
    form.DataSetCadastro()->Locate(QStringLiteral("TDESCRICAO"), QStringLiteral("Carnaval"));
    // The picture is taken with the record being changed; btnCancelar then drops the change, so
    // the form is back to browsing when the search is opened.
    form.findChild<QPushButton *>(QStringLiteral("btnAlterar"))->click();
    GravarTela(&form, pasta, QStringLiteral("tfrmcadastroferiados"));
    form.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();

    // Must exist before the click that opens the dialog. A modal dialog runs its own event loop
    // and click() returns only once it is closed, so the callback has to do everything in between:
    // choose the field, add it to the search, filter, take the picture and close.
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        janela->findChild<QComboBox *>(QStringLiteral("cbbCampo"))->setCurrentText(QStringLiteral("Data"));
        janela->findChild<QToolButton *>(QStringLiteral("btnAdicionarCampoPesquisa"))->click();
        auto *edt = janela->findChild<QLineEdit *>(QStringLiteral("edtFiltro"));
        edt->setText(QStringLiteral("/7"));
        // A real key event, so that the dialog's own handling of Return runs; setText alone
        // presses no key.
        QTest::keyClick(edt, Qt::Key_Return);
        GravarTela(janela, pasta, QStringLiteral("tfrmpesquisa"));
        janela->close();
    });
    form.findChild<QPushButton *>(QStringLiteral("btnLocalizar"))->click();

    // Same arrangement for the audit viewer: the row is selected and the picture taken from inside
    // the modal loop, which ends with close().
    const VigiaJanelaModal vigiaAuditoria([&](QWidget *janela) {
        janela->findChild<QTableView *>(QStringLiteral("grdAuditoriaRegistro"))->selectRow(0);
        GravarTela(janela, pasta, QStringLiteral("tfrmauditoria"));
        janela->close();
    });
    // The action is found by its visible text, so renaming the menu item would leave this
    // screenshot out without an error. trigger() comes back after the watcher closes the viewer.
    for (QAction *a : form.findChild<QMenu *>(QStringLiteral("mnuCadastro"))->actions()) {
        if (a->text() == QLatin1String("Auditoria"))
            a->trigger();
    }

    // These registries need no clicks, so the helper gets just the form type, the file name, and
    // the field and value that pick the record to show.
    GravarRegistro<TfrmCadastroUsuarios>(pasta, QStringLiteral("tfrmcadastrousuarios"), QStringLiteral("TDESCRICAO"),
                                         QStringLiteral("demo"));
    GravarRegistro<TfrmCadastroCidades>(pasta, QStringLiteral("tfrmcadastrocidades"), QStringLiteral("TDESCRICAO"),
                                        QStringLiteral("Campinas"));
    // Has to come before the next call, which looks for this account by its description.
    contaEmail();
    GravarRegistro<TfrmCadastroContasEmail>(pasta, QStringLiteral("tfrmcadastrocontasemail"),
                                            QStringLiteral("TDESCRICAO"), QStringLiteral("Notas fiscais"));

    TfrmCadastroEmpresas empresas(nullptr);
    empresas.show();
    empresas.DataSetCadastro()->Locate(QStringLiteral("LPADRAO"), 1);
    GravarTela(&empresas, pasta, QStringLiteral("tfrmcadastroempresas"));
    // Set up after the plain picture of the registry and before the click on the link button,
    // whose dialog is modal as well.
    const VigiaJanelaModal vigiaCnaes([&](QWidget *janela) {
        GravarTela(janela, pasta, QStringLiteral("tfrmtelavinculos"));
        janela->close();
    });
    empresas.findChild<QPushButton *>(QStringLiteral("btnCNAEsEmpresa"))->click();
    return 0;
}
