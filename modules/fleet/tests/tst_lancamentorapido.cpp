#include "apoiofrota.h"
#include "linhalancamentorapido.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "tfrmlancamentorapidofrota.h"
#include "untmetodosconsulta.h"
#include "uorvikclientdataset.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeEdit>
#include <QToolButton>

namespace {

// A plan of one receivable installment of `valor` of that payment type.
QString PlanoEmUmaParcela(double valor, int tipoPagamento)
{
    return QString::fromUtf8(ApoioFrota::PagamentoEmUmaParcela(valor, tipoPagamento).escrever());
}

int quantasEntradas()
{
    return MetodoConsulta(QStringLiteral("TBD_LancamentosFrota.SQLCadastro"))->CDS()->RecordCount();
}

} // namespace

// The quick trip entry against the stand-in: chained rows, the checks
// before anything is sent, and one all-or-nothing call for the batch.
class TstLancamentoRapido final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void maisContinuaDepoisDaMeiaNoite();
    void semPlanoParaAntesDeEnviar();
    void loteRecusadoFicaERepeteUmaVez();

private:
    // The form with driver and car chosen, the clock at that time, and its
    // rows filled valid (value 30 + i, KM +10 each) and each given a cash plan.
    void preencher(TFrmLancamentoRapidoFrota &form, int linhas);

    std::unique_ptr<SessaoTeste> m_sessao;
    int m_carro = 0;
    int m_motorista = 0;
    int m_dinheiro = 0;
};

void TstLancamentoRapido::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    m_carro = InserirRegistro(QStringLiteral("TBD_Frota"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Cronos")},
                                                           {QStringLiteral("TPLACA"), QStringLiteral("CRN-5050")},
                                                           {QStringLiteral("NKM"), 2000}});
    m_motorista = NovaPessoa(QStringLiteral("Rui Rápido"));
    m_dinheiro = ApoioFrota::NovoTipoPagamentoDinheiro();
}

void TstLancamentoRapido::init()
{
    m_sessao->tirarCaixas();
    m_sessao->respostaPerguntas = true;
}

void TstLancamentoRapido::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

void TstLancamentoRapido::preencher(TFrmLancamentoRapidoFrota &form, int linhas)
{
    form.DefinirRelogio(ApoioFrota::RelogioParado(QTime(22, 30)));
    form.EscolherMotorista(m_motorista);
    form.EscolherVeiculo(m_carro);
    for (int i = 0; i < linhas; ++i) {
        if (i > 0)
            form.Linhas().constLast()->btnAdicionar->click();
        LinhaLancamentoRapido *linha = form.Linhas().constLast();
        linha->edtDestino->setText(QStringLiteral("Destino %1").arg(i + 1));
        linha->edtValor->setText(QString::number(30 + i));
        linha->edtKmFinal->setText(QString::number(linha->edtKmInicial->text().toInt() + 10));
        linha->cboCaptador->setEditText(QStringLiteral("Ninguém da lista"));
        linha->plano = PlanoEmUmaParcela(30 + i, m_dinheiro);
    }
}

// "+" starts the next trip where the last ended: its final KM, date and
// time, one hour long, the next day after midnight.
void TstLancamentoRapido::maisContinuaDepoisDaMeiaNoite()
{
    TFrmLancamentoRapidoFrota form(nullptr);
    preencher(form, 2);
    const QList<LinhaLancamentoRapido *> linhas = form.Linhas();
    QCOMPARE(linhas.size(), 2);
    QCOMPARE(linhas[0]->inicio(), QDateTime(QDate(2031, 1, 15), QTime(22, 30)));
    QCOMPARE(linhas[1]->edtKmInicial->text(), QStringLiteral("2010"));
    QCOMPARE(linhas[1]->inicio(), QDateTime(QDate(2031, 1, 15), QTime(23, 30)));
    QCOMPARE(linhas[1]->fim(), QDateTime(QDate(2031, 1, 16), QTime(0, 30)));
}

// A row without a plan stops the posting before the server call, with the
// focus on its "..."; so does the first bad row of the checks.
void TstLancamentoRapido::semPlanoParaAntesDeEnviar()
{
    TFrmLancamentoRapidoFrota form(nullptr);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    preencher(form, 3);
    const int antes = quantasEntradas();
    form.Linhas()[1]->plano.clear();
    form.Linhas()[2]->edtValor->setText(QStringLiteral("0"));
    form.findChild<QPushButton *>(QStringLiteral("btnEfetuarLancamento"))->click();
    QCOMPARE(m_sessao->tirarErros(), QStringList({QStringLiteral("Favor informar a condição de pagamento da viagem.")}));
    QCOMPARE(form.focusWidget(), form.Linhas()[1]->btnCondicaoPagamento);
    form.Linhas()[1]->plano = PlanoEmUmaParcela(31, m_dinheiro);
    form.findChild<QPushButton *>(QStringLiteral("btnEfetuarLancamento"))->click();
    QCOMPARE(m_sessao->tirarErros(), QStringList({QStringLiteral("O valor não pode ser menor ou igual a zero.")}));
    QCOMPARE(form.focusWidget(), form.Linhas()[2]->edtValor);
    QCOMPARE(quantasEntradas(), antes);
    QCOMPARE(form.Linhas().size(), 3);
}

// The batch is one array of documents; a refused second document writes
// nothing and keeps the rows; the retry writes each trip once, and an
// unknown capturer goes as none.
void TstLancamentoRapido::loteRecusadoFicaERepeteUmaVez()
{
    const int conta = InserirRegistro(QStringLiteral("TBD_ContasBancarias"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Cartões")}});
    const int cartao = InserirRegistro(QStringLiteral("TBD_TiposPagamento"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Crédito")},
                                                                             {QStringLiteral("NTIPO"), 1},
                                                                             {QStringLiteral("NMODALIDADE"), 2},
                                                                             {QStringLiteral("NCONTABANCARIA"), conta}});
    TFrmLancamentoRapidoFrota form(nullptr);
    preencher(form, 2);
    form.findChild<QCheckBox *>(QStringLiteral("chkLancarDespesa"))->setChecked(false);
    const QJsonArray documentos = QJsonDocument::fromJson(form.DocumentosLancamento()).array();
    QCOMPARE(documentos.size(), 2);
    for (const QJsonValue &d : documentos) {
        QCOMPARE(d.toObject().keys(), QStringList({QStringLiteral("CARTOES"), QStringLiteral("CHEQUES"), QStringLiteral("CONDICAO"),
                                                   QStringLiteral("DOCUMENTO"), QStringLiteral("PARCELA")}));
        QCOMPARE(d[QStringLiteral("CARTOES")].toArray(), QJsonArray({QJsonValue::Null}));
    }
    // A card installment without its card data: the server refuses it.
    form.Linhas()[1]->plano = PlanoEmUmaParcela(31, cartao);
    const int antes = quantasEntradas();
    form.findChild<QPushButton *>(QStringLiteral("btnEfetuarLancamento"))->click();
    QVERIFY(!m_sessao->tirarErros().isEmpty());
    QCOMPARE(quantasEntradas(), antes);
    QCOMPARE(form.Linhas().size(), 2);

    form.Linhas()[1]->plano = PlanoEmUmaParcela(31, m_dinheiro);
    form.findChild<QPushButton *>(QStringLiteral("btnEfetuarLancamento"))->click();
    QCOMPARE(m_sessao->tirarCaixas().last(), QStringLiteral("Aviso | Lançamento efetuado com sucesso."));
    QCOMPARE(quantasEntradas(), antes + 2);
    QVERIFY(form.Linhas().isEmpty());
    const auto entradas = MetodoConsulta(QStringLiteral("TBD_LancamentosFrota.SQLCadastro"));
    TOrvikClientDataSet *linhas = entradas->CDS();
    linhas->Last();
    QCOMPARE(linhas->FieldByName(QStringLiteral("TDESTINO"))->AsString(), QStringLiteral("Destino 2"));
    QVERIFY(linhas->FieldByName(QStringLiteral("NCHFUNCIONARIO_CAPTACAO"))->IsNull());
    QVERIFY(linhas->FieldByName(QStringLiteral("LLANCADO_FINANCEIRO"))->AsBoolean());
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstLancamentoRapido>(argc, argv);
}

#include "tst_lancamentorapido.moc"
