/*
 * Runs the employee expense buttons of the people form against the real financial library,
 * answering the windows it opens from callbacks. The first test posts an expense and then undoes
 * it, watching the form's own list go from 0 to 1 and back to 0; the second just opens the
 * commission closing and reads its title. Both share one session and add the records they need.
 * The callbacks have to be in place before the click that opens a window.
 */
#include "apoioregistros.h"
#include "despesasentidade.h"
#include "funcoesdados.h"
#include "janelasdofinanceiro.h"
#include "paineisrecolhiveis.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmcadastroentidades.h"
#include "untdll.h"
#include "vigiajanelamodal.h"

#include <QAction>
#include <QDateEdit>
#include <QTableView>

#include <memory>

namespace {

using ApoioRegistros::inserir;

// The account form of an employee's expense: what the person does not bring.
void preencherDespesa(QWidget *janela)
{
    // These three names must match the records inserted by the test that uses this helper; a
    // changed description has to be changed in both places.
    JanelasDoFinanceiro::escolher(janela, "cbxGrupoConta", QStringLiteral("Salários"));
    JanelasDoFinanceiro::escolher(janela, "cbxTipoCobranca", QStringLiteral("Depósito"));
    JanelasDoFinanceiro::escolher(janela, "cbxContaBancaria", QStringLiteral("Folha"));
    JanelasDoFinanceiro::digitarValor(janela, QStringLiteral("150"));
}

} // namespace

// The people form's expenses reach the financial library itself: "Lançar
// despesa" posts the employee's expense through the account form, and
// "Desfazer lançamento" removes it after the library's question.
class TstDespesasFinanceiro final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lancarEDesfazerDespesa();
    void verificarComissaoAbreFechamento();

private:
    std::unique_ptr<SessaoTeste> m_sessao;
};

void TstDespesasFinanceiro::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    // Checked from left to right, so a library that did not load fails here instead of being read
    // through a null pointer. Without these entries the tests could not run.
    QVERIFY(DllFinanceiro() && DllFinanceiro()->LancarNovaConta && DllFinanceiro()->DesfazerLancamentoFinanceiro);
}

void TstDespesasFinanceiro::lancarEDesfazerDespesa()
{
    // The parent account group goes in first because its key is needed by the child: 7.1
    // "Salários" points to 7 "Pessoal".
    const int pai = inserir(QStringLiteral("TBD_GrupoConta"), {{QStringLiteral("TCODIGO"), QStringLiteral("7")},
                                                              {QStringLiteral("TDESCRICAO"), QStringLiteral("Pessoal")},
                                                              {QStringLiteral("NTIPO"), 2}});
    inserir(QStringLiteral("TBD_GrupoConta"), {{QStringLiteral("TCODIGO"), QStringLiteral("7.1")},
                                               {QStringLiteral("TDESCRICAO"), QStringLiteral("Salários")},
                                               {QStringLiteral("NTIPO"), 2},
                                               {QStringLiteral("NCHGRUPOCONTAPAI"), pai}});
    inserir(QStringLiteral("TBD_TiposPagamento"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Depósito")},
                                                   {QStringLiteral("NTIPO"), 2}});
    inserir(QStringLiteral("TBD_ContasBancarias"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Folha")}});
    // The key of the new person is kept to find exactly this record in the form.
    const int pessoa = ApoioRegistros::novaPessoa(QStringLiteral("Funcionária Lança"), teFuncionario);
    TelaCadastro<TfrmCadastroEntidades> t(teFuncionario);
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), pessoa));
    auto *despesas = t.form.findChild<DespesasEntidade *>();
    t.controle<PainelRecolhivel>("ctgDespesasFuncionario")->setRecolhido(false);
    // The range is built around the server's date, not this machine's, so two clocks that disagree
    // cannot push the new expense out of the list.
    const QDate hoje = DataHoraServidor().date();
    t.controle<QDateEdit>("dtpDespesasDe")->setDate(hoje.addMonths(-2));
    t.controle<QDateEdit>("dtpDespesasAte")->setDate(hoje.addMonths(2));
    // The list starts empty for this new person, so the later count of 1 can only come from the
    // expense posted here.
    QCOMPARE(despesas->Dados()->RecordCount(), 0);
    {
        // Each block has a helper of its own, so forms and boxes are counted afresh, and it stops
        // existing before the list is checked.
        const JanelasDoFinanceiro janelas(preencherDespesa);
        t.clicar("btnLancarDespesas");
        QCOMPARE(janelas.formularios, 1);
        QCOMPARE(janelas.caixas.join(u'\n'), QString());
    }
    // The test does not reload the list: the form must do so by itself once the account form
    // closes.
    QCOMPARE(despesas->Dados()->RecordCount(), 1);
    QCOMPARE(despesas->Dados()->GetInt(QStringLiteral("NTIPODOCORIGEM")), int(tdDespesaFuncionario));
    {
        const JanelasDoFinanceiro janelas(preencherDespesa);
        // The only expense sits in row 0, and it is selected before the menu action runs.
        t.controle<QTableView>("grdDespesas")->selectRow(0);
        t.form.findChild<QAction *>(QStringLiteral("mnuDesfazerLancamento"))->trigger();
        // The order counts: the question comes before the removal, and the notice of success after
        // it.
        QCOMPARE(janelas.caixas, (QStringList{QStringLiteral("Deseja realmente excluir o registro?"),
                                              QStringLiteral("Registro excluído com sucesso!")}));
    }
    QCOMPARE(despesas->Dados()->RecordCount(), 0);
    QCOMPARE(m_sessao->errosInesperados, QStringList());
}

// "Verificar comissão" opens the library's commission closing for the
// employee.
void TstDespesasFinanceiro::verificarComissaoAbreFechamento()
{
    // Checked here rather than at the start, so that a missing entry fails this test alone.
    QVERIFY(DllFinanceiro()->VerificarComissao);
    const int pessoa = ApoioRegistros::novaPessoa(QStringLiteral("Funcionário Comissionado"), teFuncionario);
    TelaCadastro<TfrmCadastroEntidades> t(teFuncionario);
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), pessoa));
    t.controle<PainelRecolhivel>("ctgDespesasFuncionario")->setRecolhido(false);
    QVERIFY(t.controle("btnVerificarComissao")->isEnabled());
    QString titulo;
    // Set up before the click, because a modal window holds the click until it closes; the
    // callback reads the title first and then closes it.
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        titulo = janela->windowTitle();
        janela->close();
    });
    t.clicar("btnVerificarComissao");
    // Tells a window that never opened from one with the wrong title, as the title would be empty
    // in the first case.
    QVERIFY(vigia.agiu());
    QCOMPARE(titulo, QStringLiteral("Comissão"));
    QCOMPARE(m_sessao->errosInesperados, QStringList());
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstDespesasFinanceiro>(argc, argv);
}

#include "tst_despesasfinanceiro.moc"
