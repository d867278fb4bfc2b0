/*
 * Qt Test program that works four small registration forms through their controls and reads the
 * saved records back from the server. The tests share one session, opened in initTestCase; boxes
 * left over are dropped before each test, and errors the session gathered fail it afterwards. Each
 * test creates the records it checks, so none needs another to have run first. The brand test also
 * changes the logged-in user, which affects the whole session until it logs back in.
 */
#include "conexaoteste.h"
#include "interfaceusuario.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmcadastromarcasveiculos.h"
#include "tfrmcadastromodelosveiculos.h"
#include "tfrmcadastroperiodos.h"
#include "tfrmcadastrotiposdocumentopessoa.h"
#include "uobjmetodosrest.h"
#include "usuariosteste.h"
#include "vigiajanelamodal.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTest>
#include <QTimeEdit>

namespace {

// Asks the server about each category from 0 to 6 in turn and keeps those with a result above
// zero. A kind of document that is mandatory for categories 0 and 3 gives the list 0, 3.
QStringList categoriasNoServidor(int tipo)
{
    QStringList marcadas;
    for (int i = 0; i < 7; ++i) {
        if (MetodoToInt(QStringLiteral("TBD_TiposDocPessoaObrigatorios.SQLDocsObrigatorioCategoria"),
                        {AddParamInt(QStringLiteral("CHAVE_TIPO_DOC_PESSOA"), tipo),
                         AddParamInt(QStringLiteral("TIPO_ENTIDADE"), i)})
            > 0)
            marcadas.append(QString::number(i));
    }
    return marcadas;
}

// Gives the checked rows in the same form as categoriasNoServidor, so both can be compared with
// one expected list. This relies on the row number being the category number.
QStringList marcadasNaLista(QListWidget *lista)
{
    QStringList marcadas;
    for (int i = 0; i < lista->count(); ++i) {
        if (lista->item(i)->checkState() == Qt::Checked)
            marcadas.append(QString::number(i));
    }
    return marcadas;
}

} // namespace

// The small registries: work periods, kinds of personal document with their
// mandatory categories, vehicle brands and models.
class TstCadastrosPequenos final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void periodoGuardaHorariosComoFracaoDoDia();
    void categoriasObrigatoriasVaoComORegistro();
    void marcaAlteradaMasNaoExcluida();
    void modeloCadastraMarcaPeloProprioModulo();

private:
    std::unique_ptr<SessaoTeste> m_sessao;
};

void TstCadastrosPequenos::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    // A failure here keeps the test functions from running, as they all need the session.
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
}

void TstCadastrosPequenos::init()
{
    m_sessao->tirarCaixas();
}

void TstCadastrosPequenos::cleanup()
{
    // Runs after each test and fails it if the session gathered errors, even when the test's own
    // checks passed.
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

void TstCadastrosPequenos::periodoGuardaHorariosComoFracaoDoDia()
{
    // Kept outside the block so that the second form can find the record after the first one is
    // gone.
    int chave = 0;
    {
        TelaCadastro<TfrmCadastroPeriodos> t;
        // The pickers are the record's only while it is edited.
        QVERIFY(!t.controle("tmpHoraInicio")->isEnabled());
        t.clicar("btnNovo");
        // A new period starts as active, and it is saved that way without the box being touched.
        QVERIFY(t.controle<QCheckBox>("chkAtivo")->isChecked());
        QVERIFY(t.controle("tmpHoraInicio")->isEnabled());
        t.digitar("edtDescricao", QStringLiteral("Manha"));
        t.controle<QTimeEdit>("tmpHoraInicio")->setTime(QTime(6, 0));
        t.controle<QTimeEdit>("tmpHoraTermino")->setTime(QTime(12, 30));
        t.clicar("btnGravar");
        QCOMPARE(m_sessao->tirarCaixas(), QStringList());
        chave = t.form.ChaveCadastro();
        const auto lido = MetodoConsulta(QStringLiteral("TBD_Periodo.SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), chave)});
        // Six o'clock is 6 / 24 of a day, exactly 0.25. In the same way 12:30 is 12.5 / 24, about
        // 0.5208.
        QCOMPARE(lido->CDS()->GetExt(QStringLiteral("NHORAINICIO")), 0.25);
        QCOMPARE(lido->CDS()->GetExt(QStringLiteral("NHORATERMINO")), 12.5 / 24);
        QVERIFY(lido->CDS()->GetBln(QStringLiteral("LATIVO")));
    }
    // A second form has only the stored fractions to work from, so this checks the way back from
    // fraction to clock time.
    TelaCadastro<TfrmCadastroPeriodos> t;
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), chave));
    QCOMPARE(t.controle<QTimeEdit>("tmpHoraTermino")->time(), QTime(12, 30));
    QCOMPARE(t.controle<QTimeEdit>("tmpHoraInicio")->time(), QTime(6, 0));
}

void TstCadastrosPequenos::categoriasObrigatoriasVaoComORegistro()
{
    TelaCadastro<TfrmCadastroTiposDocumentoPessoa> t;
    auto *lista = t.controle<QListWidget>("clbTiposEntidade");
    // Seven rows, the same number the loop in categoriasNoServidor goes through. Rows 3 and 6 are
    // checked by name to pin the order, because the row number is what identifies the category.
    QCOMPARE(lista->count(), 7);
    QCOMPARE(lista->item(3)->text(), QStringLiteral("Funcionário"));
    QCOMPARE(lista->item(6)->text(), QStringLiteral("Autônomo"));
    QVERIFY(!lista->isEnabled());
    t.clicar("btnNovo");
    QVERIFY(lista->isEnabled());
    t.digitar("edtDescricao", QStringLiteral("Carteira de motorista"));
    lista->item(0)->setCheckState(Qt::Checked);
    lista->item(3)->setCheckState(Qt::Checked);
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const int tipo = t.form.ChaveCadastro();
    // Checked on the server first and then on screen, where saving must leave the marks as they
    // were.
    QCOMPARE(categoriasNoServidor(tipo), QStringList({"0", "3"}));
    QCOMPARE(marcadasNaLista(lista), QStringList({"0", "3"}));

    // Every box unchecked: seven false values, and none is left.
    t.clicar("btnAlterar");
    // Entering the edit state must not lose the marks already stored.
    QCOMPARE(marcadasNaLista(lista), QStringList({"0", "3"}));
    lista->item(0)->setCheckState(Qt::Unchecked);
    lista->item(3)->setCheckState(Qt::Unchecked);
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(categoriasNoServidor(tipo), QStringList());
    QCOMPARE(marcadasNaLista(lista), QStringList());

    // Cancelling sends nothing.
    t.clicar("btnAlterar");
    // Row 5 was never saved as checked, so after the cancel it must be missing from both the
    // server and the list.
    lista->item(5)->setCheckState(Qt::Checked);
    t.clicar("btnCancelar");
    QCOMPARE(categoriasNoServidor(tipo), QStringList());
    QCOMPARE(marcadasNaLista(lista), QStringList());
}

void TstCadastrosPequenos::marcaAlteradaMasNaoExcluida()
{
    // The brand is created by the session's own user, since the user made below has no right to
    // add one.
    TelaCadastro<TfrmCadastroMarcasVeiculos> master;
    master.clicar("btnNovo");
    master.digitar("edtDescricao", QStringLiteral("Fiat"));
    master.clicar("btnGravar");
    const int marca = master.form.ChaveCadastro();
    QVERIFY(marca > 0);

    // The group may open and change brands but has no key for adding or deleting them.
    const int grupo = CriarGrupo(QStringLiteral("Frota de marcas"),
                                 {QStringLiteral("LMARCAS_VEIC_ACESSAR"), QStringLiteral("LMARCAS_VEIC_ALTERAR")});
    CriarUsuario(QStringLiteral("marcas"), QStringLiteral("Marcas#1"), grupo);
    QVERIFY(EntrarComo(QStringLiteral("marcas"), QStringLiteral("Marcas#1")));
    {
        TelaCadastro<TfrmCadastroMarcasVeiculos> t;
        // Moves to the brand created above, so the buttons and the deletion below refer to that
        // record.
        QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), marca));
        QVERIFY(t.controle("btnAlterar")->isEnabled());
        QVERIFY(!t.controle("btnExcluir")->isEnabled());
        QVERIFY(!t.controle("btnNovo")->isEnabled());
        t.clicar("btnAlterar");
        t.digitar("edtDescricao", QStringLiteral("Fiat Automoveis"));
        t.clicar("btnGravar");
        QCOMPARE(m_sessao->tirarCaixas(), QStringList());
        // Deletes through the form's dataset and so bypasses the disabled button. The attempt must
        // be aborted with a message, which is taken and compared next.
        QVERIFY_THROWS_EXCEPTION(EAbort, t.dados()->Delete());
        QCOMPARE(m_sessao->tirarCaixas(),
                 QStringList({QStringLiteral("Ops! | Você não possui permissão para excluir o cadastro.")}));
        // And the server refuses it to this user whatever a client does.
        const auto direta = MetodoConsulta(QStringLiteral("TBD_MarcasVeiculos.SQLCadastro"),
                                           {AddParamInt(QStringLiteral("CHAVE"), marca)});
        // This dataset does not belong to the form, so the refusal arrives as an error of the
        // server method and not as an abort.
        QVERIFY_THROWS_EXCEPTION(EMetodoExterno, direta->CDS()->Delete());
    }
    // Logs back in after the restricted form is closed. Reading the brand then shows that it
    // survived both attempts and kept its new name.
    QVERIFY(EntrarComo(m_sessao->servidor().usuario(), m_sessao->servidor().senha()));
    const auto lida = MetodoConsulta(QStringLiteral("TBD_MarcasVeiculos.SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), marca)});
    QCOMPARE(lida->CDS()->GetStr(QStringLiteral("TDESCRICAO")), QStringLiteral("Fiat Automoveis"));
}

void TstCadastrosPequenos::modeloCadastraMarcaPeloProprioModulo()
{
    TelaCadastro<TfrmCadastroModelosVeiculos> t;
    t.clicar("btnNovo");
    t.digitar("edtDescricao", QStringLiteral("Kombi"));
    QString titulo;
    // Must be in place before the button is clicked, because the click does not return until the
    // modal brand form closes. The handler fills in the description and saves, which ends that
    // form.
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        titulo = janela->windowTitle();
        // Opened on a new record: saving closes it.
        auto *descricao = janela->findChild<QLineEdit *>(QStringLiteral("edtDescricao"));
        descricao->setFocus();
        QTest::keyClicks(descricao, QStringLiteral("Volkswagen"));
        janela->findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
    });
    t.clicar("btnCadastrarMarca");
    QCOMPARE(titulo, QStringLiteral("Marcas de Veículos"));
    // The new brand has to appear in the list of the model form while it is still open and in the
    // middle of a new record.
    QVERIFY(t.itens("cboMarca").contains(QStringLiteral("Volkswagen")));
    t.escolher("cboMarca", QStringLiteral("Volkswagen"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const auto lido = MetodoConsulta(QStringLiteral("TBD_ModelosVeiculos.SQLCadastro"),
                                     {AddParamInt(QStringLiteral("CHAVE"), t.form.ChaveCadastro())});
    // Follows the brand key stored in the model to the brand itself, which shows that the right
    // record was linked and not just the right text displayed.
    const auto marca = MetodoConsulta(QStringLiteral("TBD_MarcasVeiculos.SQLCadastro"),
                                      {AddParamInt(QStringLiteral("CHAVE"), lido->CDS()->GetInt(QStringLiteral("NCHMARCA_VEICULO")))});
    QCOMPARE(marca->CDS()->GetStr(QStringLiteral("TDESCRICAO")), QStringLiteral("Volkswagen"));
}

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    // Runs once the QApplication exists and before any form is opened by the tests.
    InstalarInterfaceUsuario();
    TstCadastrosPequenos teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_cadastrospequenos.moc"
