#include "apoioregistros.h"
#include "despesasentidade.h"
#include "funcoesdados.h"
#include "paineisrecolhiveis.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmcadastroentidades.h"
#include "untdll.h"
#include "vigiajanelamodal.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>
#include <vector>

namespace {

using ApoioRegistros::inserir;

// Answers the financial library's windows while it lives: its message
// boxes with "Sim" (noting their texts), the account form by filling what
// the person does not bring and saving.
class JanelasDoFinanceiro final
{
public:
    JanelasDoFinanceiro() { armar(); }
    QStringList caixas;
    int formularios = 0;

private:
    void armar()
    {
        m_vigias.push_back(std::make_unique<VigiaJanelaModal>([this](QWidget *janela) {
            armar();
            if (auto *caixa = qobject_cast<QMessageBox *>(janela)) {
                caixas.append(caixa->text());
                QAbstractButton *escolhido = caixa->buttons().value(0);
                for (QAbstractButton *b : caixa->buttons()) {
                    if (b->text() == QStringLiteral("Sim"))
                        escolhido = b;
                }
                escolhido->click();
                return;
            }
            ++formularios;
            const auto escolher = [janela](const char *nome, const QString &texto) {
                auto *combo = janela->findChild<QComboBox *>(QLatin1String(nome));
                combo->setCurrentIndex(combo->findText(texto, Qt::MatchContains));
            };
            escolher("cbxGrupoConta", QStringLiteral("Salários"));
            escolher("cbxTipoCobranca", QStringLiteral("Depósito"));
            escolher("cbxContaBancaria", QStringLiteral("Folha"));
            auto *valor = janela->findChild<QLineEdit *>(QStringLiteral("edtValor"));
            valor->setFocus();
            valor->selectAll();
            QTest::keyClicks(valor, QStringLiteral("150"));
            Q_EMIT valor->editingFinished();
            janela->findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
            if (janela->isVisible())
                janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
        }));
    }
    std::vector<std::unique_ptr<VigiaJanelaModal>> m_vigias;
};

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
    QVERIFY(DllFinanceiro() && DllFinanceiro()->LancarNovaConta && DllFinanceiro()->DesfazerLancamentoFinanceiro);
}

void TstDespesasFinanceiro::lancarEDesfazerDespesa()
{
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
    const int pessoa = ApoioRegistros::novaPessoa(QStringLiteral("Funcionária Lança"), teFuncionario);
    TelaCadastro<TfrmCadastroEntidades> t(teFuncionario);
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), pessoa));
    auto *despesas = t.form.findChild<DespesasEntidade *>();
    t.controle<PainelRecolhivel>("ctgDespesasFuncionario")->setRecolhido(false);
    const QDate hoje = DataHoraServidor().date();
    t.controle<QDateEdit>("dtpDespesasDe")->setDate(hoje.addMonths(-2));
    t.controle<QDateEdit>("dtpDespesasAte")->setDate(hoje.addMonths(2));
    QCOMPARE(despesas->Dados()->RecordCount(), 0);
    {
        const JanelasDoFinanceiro janelas;
        t.clicar("btnLancarDespesas");
        QCOMPARE(janelas.formularios, 1);
        QCOMPARE(janelas.caixas.join(u'\n'), QString());
    }
    QCOMPARE(despesas->Dados()->RecordCount(), 1);
    QCOMPARE(despesas->Dados()->GetInt(QStringLiteral("NTIPODOCORIGEM")), int(tdDespesaFuncionario));
    {
        const JanelasDoFinanceiro janelas;
        t.controle<QTableView>("grdDespesas")->selectRow(0);
        t.form.findChild<QAction *>(QStringLiteral("mnuDesfazerLancamento"))->trigger();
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
    QVERIFY(DllFinanceiro()->VerificarComissao);
    const int pessoa = ApoioRegistros::novaPessoa(QStringLiteral("Funcionário Comissionado"), teFuncionario);
    TelaCadastro<TfrmCadastroEntidades> t(teFuncionario);
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), pessoa));
    t.controle<PainelRecolhivel>("ctgDespesasFuncionario")->setRecolhido(false);
    QVERIFY(t.controle("btnVerificarComissao")->isEnabled());
    QString titulo;
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        titulo = janela->windowTitle();
        janela->close();
    });
    t.clicar("btnVerificarComissao");
    QVERIFY(vigia.agiu());
    QCOMPARE(titulo, QStringLiteral("Comissão"));
    QCOMPARE(m_sessao->errosInesperados, QStringList());
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstDespesasFinanceiro>(argc, argv);
}

#include "tst_despesasfinanceiro.moc"
