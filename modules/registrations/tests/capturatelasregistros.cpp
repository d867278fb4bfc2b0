// Writes the screenshots of the attachments dialog, the fines registry, the
// warnings and documents of an employee and the toll update into the folder
// given as the argument (docs/). Run under a real X server, for example:
// xvfb-run -a ./capturatelas_registros docs

#include "apoioregistros.h"
#include "capturatela.h"
#include "dmbelvane.h"
#include "sessaoteste.h"
#include "tfrmadvertenciasfuncionarios.h"
#include "tfrmanexos.h"
#include "tfrmatualizacaopedagio.h"
#include "tfrmcadastromulta.h"
#include "tfrmdocsexamesvacinasfuncionarios.h"
#include "uobjanexos.h"
#include "uobjinstancia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <cstdio>

namespace {

// Selects an item by its full text, case included. A text that is not in the list gives -1 and
// leaves the combo without a selection instead of failing, so a wrong name shows up only in the
// picture.
void escolher(QWidget &form, const char *combo, const QString &texto)
{
    auto *c = form.findChild<QComboBox *>(QLatin1String(combo));
    c->setCurrentIndex(c->findText(texto));
}

void digitar(QWidget &form, const char *edit, const QString &texto)
{
    auto *e = form.findChild<QLineEdit *>(QLatin1String(edit));
    e->setText(texto);
    // Qt emits textEdited for the user's typing but not for setText, so it is emitted by hand for
    // forms that listen to it.
    emit e->textEdited(texto);
}

} // namespace

// Each part stages its form in the same order: the rows it depends on are inserted first, then the
// form is built, so that its lists can offer them, and the picture comes last. The inner blocks
// destroy one form before the next is created.
int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QString pasta;
    const std::unique_ptr<SessaoTeste> sessao = IniciarCapturaTelas(argc, argv, pasta);
    if (!sessao)
        return 1;
    using ApoioRegistros::inserir;
    // This employee owns the attachments, the fine, the warnings and the document below.
    const int funcionario = ApoioRegistros::novaPessoa(QStringLiteral("Carlos Eduardo Souza"));

    // Attachments of the employee.
    QTemporaryDir arquivos;
    QStringList caminhos;
    for (const auto &[nome, conteudo] : {std::pair{"CNH frente e verso.pdf", "%PDF-1.4"},
                                         std::pair{"Comprovante de residência.jpg", "JFIF"},
                                         std::pair{"Contrato de trabalho.odt", "PK"}}) {
        // Anexar takes paths, so the files have to exist on disk. f is closed by its destructor at
        // the end of each turn, which flushes the few bytes before the files are attached.
        QFile f(arquivos.filePath(QString::fromUtf8(nome)));
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        caminhos.append(f.fileName());
    }
    // Attached before the dialog is built. The area comes first and the key second here; the
    // constructor of TfrmAnexos takes them the other way round.
    TAnexos::Anexar(laCadastroEntidades, funcionario, caminhos);
    {
        TfrmAnexos anexos(nullptr, funcionario, laCadastroEntidades);
        anexos.show();
        // topLevelItem(0) is null in an empty tree, so this line depends on the files attached
        // above.
        anexos.findChild<QTreeWidget *>(QStringLiteral("ltvAnexos"))->topLevelItem(0)->setSelected(true);
        GravarTela(&anexos, pasta, QStringLiteral("tfrmanexos"));
    }

    // A fine of the employee, with its type and car.
    inserir(QStringLiteral("TBD_TiposMulta"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Avançar o sinal vermelho")},
                                              {QStringLiteral("NPONTUACAO"), 7},
                                              {QStringLiteral("NVALOR"), 293.47}});
    // The car combo joins both fields, which is why it is chosen below as "Gol - ABC-1234".
    inserir(QStringLiteral("TBD_Frota"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Gol")},
                                         {QStringLiteral("TPLACA"), QStringLiteral("ABC-1234")}});
    {
        TfrmCadastroMulta multa(nullptr, funcionario, 0);
        multa.show();
        multa.findChild<QPushButton *>(QStringLiteral("btnNovo"))->click();
        digitar(multa, "edtDescricao", QStringLiteral("Sinal vermelho na Av. Norte-Sul"));
        escolher(multa, "cboTipo", QStringLiteral("Avançar o sinal vermelho"));
        escolher(multa, "cboCarro", QStringLiteral("Gol - ABC-1234"));
        digitar(multa, "edtNumeroMulta", QStringLiteral("SP-4471920"));
        multa.findChild<QDateEdit *>(QStringLiteral("dtpDataMulta"))->setDate(QDate(2024, 3, 5));
        // Saved before the picture, unlike the warning and the document further down, which are
        // pictured while being written and then cancelled.
        multa.findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
        GravarTela(&multa, pasta, QStringLiteral("tfrmcadastromulta"));
    }

    // A warning that turns into a suspension, being written.
    const int motivo = inserir(QStringLiteral("TBD_MotivosAdvertencia"),
                               {{QStringLiteral("TDESCRICAO"), QStringLiteral("Atrasos sem justificativa")},
                                {QStringLiteral("NSUSPENDER_APOS_ADVERTENCIAS"), 2}});
    // The employee's first warning for this reason. With the reason's limit of 2, the one typed
    // next is number 2 and reaches it, provided the company's settings hold no limit of their own.
    inserir(QStringLiteral("TBD_AdvertenciasFuncionarios"),
            {{QStringLiteral("TDESCRICAO"), QStringLiteral("Atrasos na primeira semana")},
             {QStringLiteral("NCHFUNCIONARIO"), funcionario},
             {QStringLiteral("NCHEMPRESA"), dm->Instancia()->InformacoesEmpresa.Codigo},
             {QStringLiteral("NCHMOTIVO_ADVERTENCIA"), motivo},
             {QStringLiteral("NNUMERO_ADVERTENCIA"), 1},
             {QStringLiteral("DDATA_ADVERTENCIA"), QDate(2024, 3, 7)}});
    {
        TfrmAdvertenciasFuncionarios advertencia(nullptr, funcionario, 0);
        advertencia.show();
        advertencia.findChild<QPushButton *>(QStringLiteral("btnNovo"))->click();
        digitar(advertencia, "edtDescricao", QStringLiteral("Novos atrasos"));
        // Chosen before the details are filled in: the reason decides the suspension, and the
        // suspension fields stay disabled until then.
        escolher(advertencia, "cboMotivoAdvertencia", QStringLiteral("Atrasos sem justificativa"));
        advertencia.findChild<QPlainTextEdit *>(QStringLiteral("memDetalhesSuspensao"))
            ->setPlainText(QStringLiteral("Reincidência após a advertência de 07/03/2024, sem justificativa."));
        digitar(advertencia, "edtObservacoesDiasSuspensao", QStringLiteral("dias corridos, sem remuneração"));
        GravarTela(&advertencia, pasta, QStringLiteral("tfrmadvertenciasfuncionarios"));
        // Leaves insert mode without saving, so the employee keeps just the warning inserted
        // above.
        advertencia.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    }

    // A document being written.
    inserir(QStringLiteral("TBD_TiposDocPessoa"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("CNH")}});
    {
        // Key 0 stands for no existing record, and the final false leaves the choice between
        // document, exam and vaccine open.
        TfrmDocsExamesVacinasFuncionarios documento(nullptr, funcionario, 0, false);
        documento.show();
        documento.findChild<QPushButton *>(QStringLiteral("btnNovo"))->click();
        digitar(documento, "edtDescricao", QStringLiteral("Carteira Nacional de Habilitação"));
        escolher(documento, "cboTipoDocumento", QStringLiteral("CNH"));
        digitar(documento, "edtNumeroDocumento", QStringLiteral("01234567890"));
        // A click, as the user would do it, which brings the due date picker into the picture.
        documento.findChild<QCheckBox *>(QStringLiteral("chkControlarVencimento"))->click();
        GravarTela(&documento, pasta, QStringLiteral("tfrmdocsexamesvacinasfuncionarios"));
        documento.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    }

    // Cities with tolls, simulated with 10%.
    for (const auto &[cidade, valor] : {std::pair{"Campinas", 12.5}, std::pair{"Jundiaí", 9.8}, std::pair{"Sumaré", 7.2}})
        inserir(QStringLiteral("TBD_Cidades"), {{QStringLiteral("TDESCRICAO"), QString::fromUtf8(cidade)},
                                               {QStringLiteral("NVALOR_PEDAGIO"), valor}});
    TfrmAtualizacaoPedagio pedagio(nullptr);
    pedagio.show();
    // Ten percent takes 12.5 to 13.75, 9.8 to 10.78 and 7.2 to 7.92, before any rounding by the
    // form.
    pedagio.findChild<QLineEdit *>(QStringLiteral("edtPercentualReajuste"))->setText(QStringLiteral("10"));
    // The picture shows the simulated values; the update itself is not confirmed here.
    pedagio.findChild<QPushButton *>(QStringLiteral("btnSimular"))->click();
    GravarTela(&pedagio, pasta, QStringLiteral("tfrmatualizacaopedagio"));
    return 0;
}
