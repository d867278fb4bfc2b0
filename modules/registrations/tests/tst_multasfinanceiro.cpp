/*
 * Runs one fine through its whole financial life: it is posted to the payables from the fines
 * form, then undone from the form's menu. After each step the same facts are read from three
 * sides: the payables kept for the fine, the flag on its stored row, and the label and edit button
 * of the form. The reference rows and the supplier setting are written before the form opens,
 * because the account form picks its choices by their text. Undoing depends on the posting before
 * it, so both stay in one test.
 */
#include "apoioregistros.h"
#include "janelasdofinanceiro.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmcadastromulta.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QAction>
#include <QLabel>

#include <memory>

namespace {

using ApoioRegistros::inserir;

// The account form of a fine: its value, supplier and due date come with
// it; the group, the payment type and the bank account are chosen.
void preencherMulta(QWidget *janela)
{
    // These three texts must equal the descriptions that lancarEDesfazerMulta inserts; the group
    // is the child "9.1", not its parent "Frota".
    JanelasDoFinanceiro::escolher(janela, "cbxGrupoConta", QStringLiteral("Multas de trânsito"));
    JanelasDoFinanceiro::escolher(janela, "cbxTipoCobranca", QStringLiteral("Boleto"));
    JanelasDoFinanceiro::escolher(janela, "cbxContaBancaria", QStringLiteral("Movimento"));
}

// Origin and document go together here: the origin tdMulta tells the server that the document
// number is a fine's key. The test expects 1 after posting and 0 after undoing.
int contasDaMulta(int multa)
{
    return MetodoToInt(QStringLiteral("TBD_ContaPagar.SQLExisteLancamento"),
                       {AddParamInt(QStringLiteral("ORIGEM"), int(tdMulta)), AddParamInt(QStringLiteral("DOCUMENTO"), multa)});
}

// Runs a query of its own instead of reading the form's dataset, so the flag compared is the
// stored one even if the form has not refreshed.
int lancada(int funcionario, int multa)
{
    const auto dados = MetodoConsulta(QStringLiteral("TBD_Multas.SQLCadastro"),
                                      {AddParamInt(QStringLiteral("FUNCIONARIO"), funcionario),
                                       AddParamInt(QStringLiteral("CHAVE"), multa)});
    return dados->CDS()->GetInt(QStringLiteral("LLANCADA_FINANCEIRO"));
}

} // namespace

// The fines form posts a fine to the payables and undoes it through the
// financial library itself; the fine's flag follows each step on the
// server, and the form reads it back.
class TstMultasFinanceiro final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lancarEDesfazerMulta();

private:
    // Created in initTestCase rather than in a constructor, so a session that does not come up is
    // reported as a test failure with its own error text.
    std::unique_ptr<SessaoTeste> m_sessao;
};

void TstMultasFinanceiro::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    // Both entries are checked up front, so a library without them stops the run here and not in
    // the middle of a posting.
    QVERIFY(DllFinanceiro() && DllFinanceiro()->LancarNovaConta && DllFinanceiro()->DesfazerLancamentoFinanceiro);
}

void TstMultasFinanceiro::lancarEDesfazerMulta()
{
    // The parent group goes in first because the child below stores its key in NCHGRUPOCONTAPAI.
    const int pai = inserir(QStringLiteral("TBD_GrupoConta"), {{QStringLiteral("TCODIGO"), QStringLiteral("9")},
                                                              {QStringLiteral("TDESCRICAO"), QStringLiteral("Frota")},
                                                              {QStringLiteral("NTIPO"), 2}});
    inserir(QStringLiteral("TBD_GrupoConta"), {{QStringLiteral("TCODIGO"), QStringLiteral("9.1")},
                                               {QStringLiteral("TDESCRICAO"), QStringLiteral("Multas de trânsito")},
                                               {QStringLiteral("NTIPO"), 2},
                                               {QStringLiteral("NCHGRUPOCONTAPAI"), pai}});
    inserir(QStringLiteral("TBD_TiposPagamento"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Boleto")},
                                                   {QStringLiteral("NTIPO"), 2}});
    inserir(QStringLiteral("TBD_ContasBancarias"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Movimento")}});
    const int funcionario = ApoioRegistros::novaPessoa(QStringLiteral("Motorista Autuado"));
    const int orgao = ApoioRegistros::novaPessoa(QStringLiteral("Órgão de Trânsito"), teFornecedor);
    // The agency becomes the configured entity for fines before the form opens; preencherMulta
    // picks no supplier.
    GravarConfiguracao(QStringLiteral("Frota"), QStringLiteral("NCHENTIDADE_MULTAS"), orgao);
    const int tipo = inserir(QStringLiteral("TBD_TiposMulta"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Excesso de velocidade")},
                                                               {QStringLiteral("NPONTUACAO"), 5},
                                                               {QStringLiteral("NVALOR"), 130.16}});
    const int multa = inserir(QStringLiteral("TBD_Multas"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Radar da avenida")},
                                                            {QStringLiteral("NCHENTIDADE"), funcionario},
                                                            {QStringLiteral("NCHTIPO_MULTA"), tipo},
                                                            {QStringLiteral("DDATA_MULTA"), QDate(2024, 3, 5)},
                                                            {QStringLiteral("TNUMERO_MULTA"), QStringLiteral("RJ-77")},
                                                            {QStringLiteral("NPONTUACAO_MULTA"), 5},
                                                            {QStringLiteral("NVALOR_MULTA"), 130.16}});
    TelaCadastro<TfrmCadastroMulta> t(funcionario, multa);
    t.clicar("btnCancelar");
    // Set before the click, since the form asks for confirmation while the click is still being
    // handled; a refusal would leave nothing posted to check.
    m_sessao->respostaPerguntas = true;
    {
        // The watcher lives only for this block and fills in the account form while the click
        // runs. Exactly one form must appear; joining the boxes into one string makes a failure
        // print their texts.
        const JanelasDoFinanceiro janelas(preencherMulta);
        t.clicar("btnlancarFinanceiro");
        QCOMPARE(janelas.formularios, 1);
        QCOMPARE(janelas.caixas.join(u'\n'), QString());
    }
    // The application's own boxes land in the session as "title | text", in the order shown. The
    // question has no title, hence the leading " | ".
    QCOMPARE(m_sessao->tirarCaixas(), (QStringList{QStringLiteral(" | Deseja lançar a multa no financeiro?"),
                                                   QStringLiteral("Aviso | A multa foi lançada no financeiro com sucesso.")}));
    QCOMPARE(contasDaMulta(multa), 1);
    QCOMPARE(lancada(funcionario, multa), 1);
    QCOMPARE(t.controle<QLabel>("lblStatus")->text(), QStringLiteral("Lançada no Financeiro"));
    // A posted fine is locked against changes until the posting is undone; the end of the test
    // checks that the button comes back.
    QVERIFY(!t.controle("btnAlterar")->isEnabled());

    // The menu is opened before its action is read, so the enabled state is the one a user would
    // find there.
    ApoioRegistros::abrirMenu(t.form);
    auto *desfazer = t.form.findChild<QAction *>(QStringLiteral("mnuDesfazerLancamentoFinanceiro"));
    QVERIFY(desfazer->isEnabled());
    {
        // The same filler is passed, but no form may open this time: undoing works through a
        // question and a notice alone. Both are collected by this watcher, not by the session as
        // they were for the posting.
        const JanelasDoFinanceiro janelas(preencherMulta);
        desfazer->trigger();
        QCOMPARE(janelas.formularios, 0);
        QCOMPARE(janelas.caixas, (QStringList{QStringLiteral("Deseja realmente desfazer o lançamento?"),
                                              QStringLiteral("Lançamento desfeito com sucesso.")}));
    }
    // Each check made after the posting is repeated with the opposite result, so undoing must
    // clear the payable, the stored flag and the form together.
    QCOMPARE(contasDaMulta(multa), 0);
    QCOMPARE(lancada(funcionario, multa), 0);
    QCOMPARE(t.controle<QLabel>("lblStatus")->text(), QStringLiteral("Não Lançada no Financeiro"));
    QVERIFY(t.controle("btnAlterar")->isEnabled());
    QCOMPARE(m_sessao->errosInesperados, QStringList());
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstMultasFinanceiro>(argc, argv);
}

#include "tst_multasfinanceiro.moc"
