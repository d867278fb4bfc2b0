#include "apoioregistros.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmcondicoespagamento.h"
#include "vigiajanelamodal.h"

#include "constanteswire.h"
#include "untdll.h"
#include "untmetodosconsulta.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

using ApoioRegistros::inserir;

// The errors shown ("Ops! | ..."), leaving the questions aside.
QStringList erros(SessaoTeste &sessao)
{
    QStringList lista;
    for (const QString &caixa : sessao.tirarCaixas()) {
        if (caixa.startsWith(QStringLiteral("Ops!")))
            lista.append(caixa.section(QStringLiteral(" | "), 1));
    }
    return lista;
}

// The texts of a column of a grid, top to bottom.
QStringList coluna(QTableView *grade, const QString &titulo)
{
    QStringList textos;
    for (int c = 0; c < grade->model()->columnCount(); ++c) {
        if (grade->model()->headerData(c, Qt::Horizontal).toString() != titulo)
            continue;
        for (int r = 0; r < grade->model()->rowCount(); ++r)
            textos.append(grade->model()->index(r, c).data().toString());
    }
    return textos;
}

// Answers the next one-value prompt (a list or a number) with `texto`.
std::unique_ptr<VigiaJanelaModal> responderPrompt(const QString &texto)
{
    return std::make_unique<VigiaJanelaModal>([texto](QWidget *janela) {
        if (auto *lista = janela->findChild<QComboBox *>(QStringLiteral("cboLista")))
            lista->setCurrentIndex(lista->findText(texto));
        if (auto *numero = janela->findChild<QLineEdit *>(QStringLiteral("edtRetorno")))
            numero->setText(texto);
        janela->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
}

} // namespace

// The account forms of the financial library over the stand-in: payment
// conditions, installments, accounts and their lists.
class TstContasFinanceiro final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tiposAceitosDaLinha();
    void clonarPedeDuasRespostas_data();
    void clonarPedeDuasRespostas();

private:
    std::unique_ptr<SessaoTeste> m_sessao;
};

void TstContasFinanceiro::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
}

void TstContasFinanceiro::init()
{
    m_sessao->tirarCaixas();
    m_sessao->respostaPerguntas = true;
}

void TstContasFinanceiro::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

// The first type a line accepts becomes its default; a type is accepted
// once; the default cannot go while others remain, and goes when alone;
// another row may become the default.
void TstContasFinanceiro::tiposAceitosDaLinha()
{
    const int condicao = inserir(QStringLiteral("TBD_CondicoesPagamento"),
                                 {{QStringLiteral("TDESCRICAO"), QStringLiteral("Entrada + 30")},
                                  {QStringLiteral("NTIPO_CONDICAO"), 1},
                                  {QStringLiteral("LAVISTA"), 0}});
    inserir(QStringLiteral("TBD_ParcelasCondicoesPagamento"), {{QStringLiteral("NCHCONDICAO_PAGAMENTO"), condicao},
                                                                {QStringLiteral("NTIPO_VENCIMENTO"), 1},
                                                                {QStringLiteral("NVENCIMENTO"), 30}});
    for (const char *tipo : {"Aceito A", "Aceito B"})
        inserir(QStringLiteral("TBD_TiposPagamento"),
                {{QStringLiteral("TDESCRICAO"), QString::fromLatin1(tipo)}, {QStringLiteral("NTIPO"), 1}});
    TelaCadastro<TfrmCondicoesPagamento> t(0, false);
    QVERIFY(t.dados()->Locate(Wire::CampoChave, condicao));
    auto *tipos = t.controle<QTableView>("grdTiposPagamentoParcelaCondicao");
    QTRY_COMPARE(t.controle<QTableView>("grdParcelasCondicao")->model()->rowCount(), 1);
    QCOMPARE(coluna(t.controle<QTableView>("grdParcelasCondicao"), QStringLiteral("Vencimento")),
             QStringList{QStringLiteral("Vence a cada 30 dia(s)")});

    for (const char *tipo : {"Aceito A", "Aceito B", "Aceito A"}) {
        const auto prompt = responderPrompt(QString::fromLatin1(tipo));
        t.clicar("btnAdicionarTipoPagamentoParcela");
        QVERIFY(prompt->agiu());
    }
    QCOMPARE(erros(*m_sessao), QStringList{QStringLiteral("Tipo de pagamento já inserido na parcela.")});
    QCOMPARE(coluna(tipos, QStringLiteral("Tipo de pagamento")),
             (QStringList{QStringLiteral("Aceito A"), QStringLiteral("Aceito B")}));
    QCOMPARE(coluna(tipos, QStringLiteral("Padrão?")), (QStringList{QStringLiteral("Sim"), QStringLiteral("Não")}));

    tipos->selectRow(0);
    t.clicar("btnExcluirTipoPagamentoParcela");
    QCOMPARE(erros(*m_sessao), QStringList{QStringLiteral("O Tipo de pagamento padrão da parcela não pode ser excluído.")});
    QCOMPARE(tipos->model()->rowCount(), 2);

    tipos->selectRow(1);
    t.clicar("btnDefinirTipoPagamentoPadraoParcela");
    QCOMPARE(coluna(tipos, QStringLiteral("Padrão?")), (QStringList{QStringLiteral("Não"), QStringLiteral("Sim")}));
    tipos->selectRow(0);
    t.clicar("btnExcluirTipoPagamentoParcela");
    QCOMPARE(coluna(tipos, QStringLiteral("Tipo de pagamento")), QStringList{QStringLiteral("Aceito B")});
    tipos->selectRow(0);
    t.clicar("btnExcluirTipoPagamentoParcela");
    QCOMPARE(erros(*m_sessao), QStringList());
    QCOMPARE(tipos->model()->rowCount(), 0);
}

void TstContasFinanceiro::clonarPedeDuasRespostas_data()
{
    QTest::addColumn<bool>("confirma");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<int>("linhas");
    QTest::newRow("duas cópias") << true << QStringLiteral("2") << 3;
    QTest::newRow("pergunta recusada") << false << QStringLiteral("2") << 1;
    QTest::newRow("quantidade cancelada") << true << QString() << 1;
}

// Cloning asks first whether to clone, then how many copies; declining
// either sends nothing to the server.
void TstContasFinanceiro::clonarPedeDuasRespostas()
{
    QFETCH(bool, confirma);
    QFETCH(QString, quantidade);
    QFETCH(int, linhas);
    const int condicao = inserir(QStringLiteral("TBD_CondicoesPagamento"),
                                 {{QStringLiteral("TDESCRICAO"), QStringLiteral("Clonada")},
                                  {QStringLiteral("NTIPO_CONDICAO"), 2},
                                  {QStringLiteral("LAVISTA"), 0}});
    inserir(QStringLiteral("TBD_ParcelasCondicoesPagamento"), {{QStringLiteral("NCHCONDICAO_PAGAMENTO"), condicao},
                                                                {QStringLiteral("NTIPO_VENCIMENTO"), 0},
                                                                {QStringLiteral("NVENCIMENTO"), 10}});
    TelaCadastro<TfrmCondicoesPagamento> t(0, false);
    QVERIFY(t.dados()->Locate(Wire::CampoChave, condicao));
    auto *grade = t.controle<QTableView>("grdParcelasCondicao");
    QTRY_COMPARE(grade->model()->rowCount(), 1);
    m_sessao->respostaPerguntas = confirma;
    std::unique_ptr<VigiaJanelaModal> prompt;
    if (quantidade.isEmpty())
        prompt = std::make_unique<VigiaJanelaModal>(
            [](QWidget *janela) { janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click(); });
    else
        prompt = responderPrompt(quantidade);
    t.clicar("btnClonarParcela");
    QCOMPARE(prompt->agiu(), confirma);
    QCOMPARE(grade->model()->rowCount(), linhas);
    QCOMPARE(MetodoToInt(QStringLiteral("TBD_CondicoesPagamento.SQLQuantidadeParcelas"),
                         {AddParamInt(QStringLiteral("COND_PAGAMENTO"), condicao)}),
             linhas);
    QCOMPARE(erros(*m_sessao), QStringList());
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstContasFinanceiro>(argc, argv);
}

#include "tst_contasfinanceiro.moc"
