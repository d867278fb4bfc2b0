/*
 * Tests the financial registries, account records, payment totals and group picker by driving real
 * forms and library entries, then reading the stored records back. One session, opened before the
 * first test, is shared by all of them; it collects the message boxes, which a test takes out and
 * compares with the texts it expects. Records inserted by one test are not removed before the
 * next, so tests use their own codes and descriptions and find records by key. Calls that open a
 * modal window block, so a watcher that answers the window has to exist before the call.
 */
#include "apoioregistros.h"
#include "constanteswire.h"
#include "entradasregistro.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmcadastromoedas.h"
#include "tfrmcadastrotipopagamento.h"
#include "tfrmcontasbancarias.h"
#include "tfrmcotacoesmoedas.h"
#include "tfrmgrupocontas.h"
#include "tfrmlistagrupoconta.h"
#include "tfrmoperadorascartao.h"
#include "uobjfinanceiro.h"
#include "usuariofinanceiro.h"
#include "vigiajanelamodal.h"

#include "grupoopcoes.h"
#include "untdll.h"
#include "untmetodosconsulta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QMessageBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>

namespace {

using ApoioRegistros::inserir;

// Inserts an account group and returns its key. The forms show a group as code and description,
// such as "7 - Receitas diversas", and the tests pick groups by that text, so the pair should be
// unique in the session.
int grupoConta(const QString &codigo, const QString &descricao, int tipo, int pai = 0)
{
    ApoioRegistros::Campos campos{{QStringLiteral("TCODIGO"), codigo},
                                  {QStringLiteral("TDESCRICAO"), descricao},
                                  {QStringLiteral("NTIPO"), tipo}};
    // A root group leaves the parent field out, so it stays null; writing 0 would store a
    // reference to a group with key 0.
    if (pai)
        campos.append({QStringLiteral("NCHGRUPOCONTAPAI"), pai});
    return inserir(QStringLiteral("TBD_GrupoConta"), campos);
}

// A payable or receivable with these amounts.
int conta(TTipoConta tipo, const char *valor, const char *juros = "0", const char *acrescimos = "0",
          const char *desconto = "0", const char *retencao = "0", int origem = tdAvulso)
{
    // Key 0 starts a new account of the given kind rather than loading an existing one.
    auto c = TFinanceiro::ClasseConta(tipo, 0);
    c->SetStr(TFinanceiro::NomeConta, QStringLiteral("Conta de teste"));
    // The amounts come as text and are parsed straight to Dinheiro, without passing through a
    // floating-point number. The result is dereferenced unchecked, so callers must pass valid
    // numbers with "." as the decimal mark, such as "12.5".
    const auto din = [](const char *texto) { return *Dinheiro::deTexto(QString::fromLatin1(texto)); };
    c->SetDin(TFinanceiro::ValorConta, din(valor));
    c->SetDin(TFinanceiro::Juros, din(juros));
    c->SetDin(TFinanceiro::Acrescimos, din(acrescimos));
    c->SetDin(TFinanceiro::Desconto, din(desconto));
    c->SetDin(TFinanceiro::RetencaoImpostos, din(retencao));
    c->SetInt(TFinanceiro::Status, scAberta);
    c->SetInt(TFinanceiro::TipoDocumentoOrigem, origem);
    // The total is computed after all the amounts are set and before saving, so the stored record
    // already holds it.
    c->CalcularTotal();
    c->Gravar();
    // The key is read only after Gravar, since the account was created with key 0.
    return c->GetInt(TFinanceiro::NumeroConta);
}

// Walks the whole tree, at any depth, and returns the first item whose first column equals the
// text exactly, or null when there is none. Several tests rely on the null to prove that a group
// is not shown.
QTreeWidgetItem *noDoTexto(QTreeWidget *arvore, const QString &texto)
{
    for (QTreeWidgetItemIterator it(arvore); *it; ++it) {
        if ((*it)->text(0) == texto)
            return *it;
    }
    return nullptr;
}

// Lets the totals be compared as text: a mismatch prints readable numbers, and the expected values
// fix the decimals exactly, as in 16.6667 for 10 out of 60.
QString texto(const Dinheiro &d)
{
    return d.texto();
}

} // namespace

// The financial library's registries and record objects over the stand-in,
// as forms of this program's framework copy and through the library's
// entries.
class TstCadastrosFinanceiro final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void entradasDaBiblioteca();
    void entradasAbremTelas_data();
    void entradasAbremTelas();
    void carneDaConta_data();
    void carneDaConta();
    void calcularTotais_data();
    void calcularTotais();
    void excluirContaDeDocumento_data();
    void excluirContaDeDocumento();
    void documentoLancado();
    void grupoTrocaTipoLimpaPai();
    void grupoExcluidoTransfereContas();
    void grupoNaoFicaAbaixoDeSi();
    void seletorSoAceitaContas();
    void seletorCanceladoResponde0();
    void visibilidadeTipoPagamento_data();
    void visibilidadeTipoPagamento();
    void cartaoAPagarSemOperadora();
    void limiteDigitadoEmDinheiro();
    void cotacaoNaDataEHoraEscolhidas();
    void permissoesDasMoedas();
    void operadoraDebitoSemParcelas_data();
    void operadoraDebitoSemParcelas();
    void clonarParcelaOperadora();

private:
    // Created in initTestCase and kept through all the tests. What a test changes in it, such as
    // the logged-in user, lasts until something changes it back.
    std::unique_ptr<SessaoTeste> m_sessao;
};

void TstCadastrosFinanceiro::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    // A failure here makes Qt Test skip the test functions, so none of them has to check the
    // session again.
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
}

// Runs before each test function and each data row. Boxes left over from the previous one are
// thrown away so that a comparison sees only its own, and questions go back to being answered with
// yes, which deleting and cloning need to go ahead.
void TstCadastrosFinanceiro::init()
{
    m_sessao->tirarCaixas();
    m_sessao->respostaPerguntas = true;
}

// Runs after each test function and data row, so an error that no test asked for fails the row
// even if its own checks passed. The messages are joined one per line.
void TstCadastrosFinanceiro::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

// The library fills every one of its 41 entries.
void TstCadastrosFinanceiro::entradasDaBiblioteca()
{
    TMetodosFinanceiro *f = DllFinanceiro();
    QVERIFY(f);
    // Compares which entries are filled with a full set of 41, so the number has to change
    // together with the entries of the library.
    QCOMPARE(EntradasPreenchidas(f), TodasAsEntradas(41));
}

// Each registry entry opens its own form.
void TstCadastrosFinanceiro::entradasAbremTelas_data()
{
    // The row names are not just labels: entradasAbremTelas uses the current one as the key to
    // find the call to make, so each must match a key there letter by letter.
    QTest::addColumn<QString>("titulo");
    QTest::newRow("AbrirTiposPagamento") << QStringLiteral("Tipos de pagamento");
    QTest::newRow("AbrirGrupoContas") << QStringLiteral("Grupo de contas");
    QTest::newRow("AbrirBancos") << QStringLiteral("Bancos");
    QTest::newRow("AbrirContasBancarias") << QStringLiteral("Contas Bancárias");
    QTest::newRow("AbrirOperacoesBancarias") << QStringLiteral("Operações bancárias");
    QTest::newRow("CadastroMoedas") << QStringLiteral("Cadastro de Moedas");
    QTest::newRow("CotacoesMoedas") << QStringLiteral("Cotações de Moedas");
    QTest::newRow("OperadorasCartao") << QStringLiteral("Operadoras de cartão");
}

void TstCadastrosFinanceiro::entradasAbremTelas()
{
    QFETCH(QString, titulo);
    TMetodosFinanceiro *f = DllFinanceiro();
    // A row name missing from this table would give an empty std::function, and calling that
    // throws std::bad_function_call.
    const QHash<QByteArray, std::function<void()>> entradas{
        {"AbrirTiposPagamento", [f] { f->AbrirTiposPagamento(); }},
        {"AbrirGrupoContas", [f] { f->AbrirGrupoContas(); }},
        {"AbrirBancos", [f] { f->AbrirBancos(); }},
        {"AbrirContasBancarias", [f] { f->AbrirContasBancarias(); }},
        {"AbrirOperacoesBancarias", [f] { f->AbrirOperacoesBancarias(); }},
        {"CadastroMoedas", [f] { f->CadastroMoedas(0, false); }},
        {"CotacoesMoedas", [f] { f->CotacoesMoedas(0, false); }},
        {"OperadorasCartao", [f] { f->OperadorasCartao(); }}};
    // The entry is handed over as a function, not called here, because it stays blocked inside the
    // modal form until the form is closed.
    QCOMPARE(TituloDaJanelaModal(entradas.value(QTest::currentDataTag())), titulo);
    // Opening a registry must not raise a message either, so the list of boxes has to be empty.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

// The booklet of an account opens its preview; an account that does not
// exist says there is nothing to print. The library's own report module and
// messages answer: what the entry shows is what a user sees.
void TstCadastrosFinanceiro::carneDaConta_data()
{
    QTest::addColumn<bool>("existe");
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("texto");
    QTest::newRow("conta") << true << QStringLiteral("QPrintPreviewDialog") << QString();
    QTest::newRow("conta inexistente") << false << QStringLiteral("QMessageBox")
                                       << QStringLiteral("Não há informações a serem impressas.");
}

void TstCadastrosFinanceiro::carneDaConta()
{
    QFETCH(bool, existe);
    QFETCH(QString, janela);
    QFETCH(QString, texto);
    const int chave = conta(tcContaReceber, "150,25");
    QString aberta, mensagem;
    {
        // The watcher is created before the entry is called, because ImprimirCarne does not return
        // while its window is open. Only a message box fills mensagem; for the preview it stays
        // empty, which is what that row expects.
        const VigiaJanelaModal vigia([&](QWidget *w) {
            aberta = QString::fromLatin1(w->metaObject()->className());
            if (const auto *caixa = qobject_cast<QMessageBox *>(w))
                mensagem = caixa->text();
            // Closing the window ends its modal loop; without this the call below would wait
            // forever.
            w->close();
        });
        // Adding 1000000 to a key just created gives one far beyond the records of the test, so it
        // stands for an account that does not exist.
        DllFinanceiro()->ImprimirCarne(existe ? chave : chave + 1000000);
    }
    QCOMPARE(aberta, janela);
    QCOMPARE(mensagem, texto);
}

void TstCadastrosFinanceiro::calcularTotais_data()
{
    // In every row, geral is valor + juros + multa + outros - desconto - retenção, and diferença
    // is geral minus the payment of 50. For "pagas" that is 100 + 2 + 3 + 10 - 5 - 10 = 100, which
    // leaves 50.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("comPagar");
    QTest::addColumn<QString>("receber");
    QTest::addColumn<bool>("apenasCarregar");
    QTest::addColumn<QStringList>("esperado");
    // Payables of 100 (juros 2, acréscimos 3, desconto 5, retenção 10) and
    // a receivable of `receber` (juros 1, desconto 2); a payment of 50; 10%
    // of "outros" and, after the first computation, 5% withheld. Expected:
    // valor, juros, multa, outros, desconto, retenção, % retenção, % juros,
    // geral, diferença.
    QTest::newRow("pagas") << int(tcContaPagar) << true << QString() << true
                           << QStringList{"100", "2", "3", "10", "5", "10", "10", "2", "100", "50"};
    // The receivable is subtracted item by item: valor 100 - 40 = 60, juros 2 - 1 = 1, desconto 5
    // - 2 = 3. The percentages then refer to 60, so "outros" is 6 and the 10 withheld become
    // 16.6667%. Geral is 60 + 1 + 3 + 6 - 3 - 10 = 57.
    QTest::newRow("pagas e compensadas") << int(tcContaPagar) << true << QStringLiteral("40") << true
                                         << QStringList{"60", "1", "3", "6", "3", "10", "16.6667", "1.6667", "57", "7"};
    // Receiving, the payables of the group are netted too (not dropped).
    QTest::newRow("recebidas e compensadas") << int(tcContaReceber) << true << QStringLiteral("250") << true
                                             << QStringList{"150", "-1", "-3", "15", "-3", "-10", "-6.6667", "-0.6667",
                                                            "174", "124"};
    // Here the percentage rules: 5% of 100 withholds 5 instead of the 10 stored in the accounts,
    // so geral rises from 100 to 105.
    QTest::newRow("retenção pelo percentual") << int(tcContaPagar) << true << QString() << false
                                              << QStringList{"100", "2", "3", "10", "5", "5", "5", "2", "105", "55"};
    // Without accounts every total is 0, and the payment of 50 alone leaves a difference of -50.
    QTest::newRow("vazia") << int(tcContaPagar) << false << QString() << true
                           << QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0", "-50"};
}

// The payment's totals from the accounts' own, the other kind netted; with
// no value every percentage is 0 instead of a division by zero.
void TstCadastrosFinanceiro::calcularTotais()
{
    QFETCH(int, tipo);
    QFETCH(bool, comPagar);
    QFETCH(QString, receber);
    QFETCH(bool, apenasCarregar);
    QFETCH(QStringList, esperado);
    // The object is a payable in every row; the kind under test is only what TipoContaPagamento
    // says. With tcContaReceber the signs turn round: 250 - 100 = 150 of valor, 1 - 2 = -1 of
    // juros and 0 - 10 = -10 of retenção.
    TContaPagar origem(0);
    origem.SetInt(TFinanceiro::TipoContaPagamento, tipo);
    // The payment receives a pointer to origem, so origem is declared first and destroyed last.
    TFinanceiro::NTDPagamento pagamento(&origem);
    // The two accounts add up to 100, but only the first has interest, additions, discount and
    // withholding, so the expected totals show that the items are summed over all the accounts.
    if (comPagar)
        pagamento.contasPagar = {conta(tcContaPagar, "60", "2", "3", "5", "10"), conta(tcContaPagar, "40")};
    if (!receber.isEmpty())
        pagamento.contasReceber = {conta(tcContaReceber, qPrintable(receber), "1", "0", "2")};
    // The value returned is the position of the new payment in PagamentosEfetuados, where the
    // amount of 50 goes.
    const int linha = pagamento.NovoPagamento();
    pagamento.PagamentosEfetuados()[linha] = {0, 0, *Dinheiro::deTexto(u"50")};
    pagamento.totalOutrosPercentual = *Dinheiro::deTexto(u"10");
    pagamento.totalRetencaoImpostosPercentual = *Dinheiro::deTexto(u"5");
    // With apenasCarregar true the amount withheld is taken from the accounts and its percentage
    // is worked out from it, so the 5 set above is replaced: 10 of 100 gives 10. With false the 5
    // stays and the amount is worked out from it. "Outros" comes from its percentage in both
    // cases.
    pagamento.CalcularTotais(apenasCarregar);
    const QStringList obtido{texto(pagamento.totalValor), texto(pagamento.totalJuros), texto(pagamento.totalMulta),
                             texto(pagamento.totalOutros), texto(pagamento.totalDesconto),
                             texto(pagamento.totalRetencaoImpostos), texto(pagamento.totalRetencaoImpostosPercentual),
                             texto(pagamento.totalJurosPercentual), texto(pagamento.totalGeral), texto(pagamento.diferenca)};
    QCOMPARE(obtido, esperado);
    // One payment exists by now, so the next one added must get number 2.
    QCOMPARE(pagamento.NovoPagamento(), 2);
}

void TstCadastrosFinanceiro::excluirContaDeDocumento_data()
{
    QTest::addColumn<int>("origem");
    QTest::addColumn<bool>("ignorarOrigem");
    QTest::addColumn<QString>("caixa");
    // An empty box text means that the deletion must succeed. tdAvulso and tdNenhum both count as
    // having no document behind the account.
    QTest::newRow("avulsa") << int(tdAvulso) << false << QString();
    QTest::newRow("sem origem") << int(tdNenhum) << false << QString();
    // The expected text takes the name of the document from the same table as the library, so a
    // change in that description does not break the row. Title and text of a box are joined by " |
    // ".
    QTest::newRow("de um pedido") << int(tdPedidoVenda) << false
                                  << QStringLiteral("Ops! | Você não pode excluir essa conta, pois a mesma foi originada "
                                                    "de um documento (%1). Desfaça o lançamento através do documento "
                                                    "que originou a conta.")
                                         .arg(QString::fromUtf8(DescricaoOrigemDocumento[tdPedidoVenda]));
    // The same kind of origin as the row above, but with ignorarOrigem set the deletion goes
    // through without a message.
    QTest::newRow("de um pedido, pelo documento") << int(tdPedidoVenda) << true << QString();
}

void TstCadastrosFinanceiro::excluirContaDeDocumento()
{
    QFETCH(int, origem);
    QFETCH(bool, ignorarOrigem);
    QFETCH(QString, caixa);
    const int chave = conta(tcContaReceber, "10", "0", "0", "0", "0", origem);
    {
        TContaReceber c(chave);
        // A refusal may arrive as an EAbort after its message was shown, and it is swallowed here.
        // The test is decided below, by the boxes and by whether the record still exists.
        try {
            QVERIFY(c.Excluir(false, ignorarOrigem));
        } catch (const EAbort &) {
        }
    }
    QCOMPARE(m_sessao->tirarCaixas(), caixa.isEmpty() ? QStringList() : QStringList{caixa});
    // A new object reads the account again from its key. It is empty when the record is gone, so
    // it must be empty exactly in the rows that expect no message.
    TContaReceber lida(chave);
    QCOMPARE(lida.GetVazio(), caixa.isEmpty());
}

// What other modules ask before they undo a document.
void TstCadastrosFinanceiro::documentoLancado()
{
    TMetodosFinanceiro *f = DllFinanceiro();
    const int documento = 777001;
    // Asked before any account points to the document, so that the true answer further down can
    // only come from the record saved in between.
    QVERIFY(!f->DocumentoLancadoFinanceiro(tdPedidoVenda, documento));
    const int chave = conta(tcContaPagar, "1", "0", "0", "0", "0", tdPedidoVenda);
    {
        // The helper sets only the kind of the origin; the number of the document is added by
        // loading the account again and saving it.
        TContaPagar c(chave);
        c.SetInt(TFinanceiro::DocumentoOrigem, documento);
        c.Gravar();
    }
    QVERIFY(f->DocumentoLancadoFinanceiro(tdPedidoVenda, documento));
    // The same number under another kind of document must not match: number and kind are looked up
    // together.
    QVERIFY(!f->DocumentoLancadoFinanceiro(tdRecebimento, documento));
    QVERIFY(!f->ComissaoLancadaDocumento(tdUtilizacaoFrota, documento));
    // The demo's commission closing holds the fleet entries 101 to 104.
    QVERIFY(f->ComissaoLancadaDocumento(tdUtilizacaoFrota, 101));
    // Entry 101 was found just above as a fleet entry; asked as a sales order, the same number
    // must give false.
    QVERIFY(!f->ComissaoLancadaDocumento(tdPedidoVenda, 101));
}

// Choosing the other kind of a new group drops the parent chosen before,
// which belongs to the first kind.
void TstCadastrosFinanceiro::grupoTrocaTipoLimpaPai()
{
    const int pai = grupoConta(QStringLiteral("7"), QStringLiteral("Receitas diversas"), TCredito);
    TelaCadastro<TfrmGrupoContas> t;
    t.clicar("btnNovo");
    // A new record must start with the cursor in the code field, ready for typing.
    QCOMPARE(QApplication::focusWidget(), t.controle("edtCodigo"));
    t.digitar("edtCodigo", QStringLiteral("7.1"));
    t.digitar("edtDescricao", QStringLiteral("Alugueis recebidos"));
    t.escolher("cbxGrupoContaPai", QStringLiteral("7 - Receitas diversas"));
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("NCHGRUPOCONTAPAI"))->AsInteger(), pai);
    // grpTipo1 is the debit choice, as the saved NTIPO confirms below, while the parent chosen
    // above is a credit group.
    t.controle<QRadioButton>("grpTipo1")->click();
    // Both the field and the combo are checked: a combo that only looks empty would still let the
    // old credit parent be saved.
    QVERIFY(t.dados()->FieldByName(QStringLiteral("NCHGRUPOCONTAPAI"))->IsNull());
    QCOMPARE(t.controle<QComboBox>("cbxGrupoContaPai")->currentIndex(), -1);
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const int chave = t.form.ChaveCadastro();
    // The group is read again by its own query, so the check covers what was stored and not what
    // the form still shows.
    const auto lido = MetodoConsulta(QStringLiteral("TBD_GrupoConta.SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), chave)});
    QCOMPARE(lido->CDS()->GetInt(QStringLiteral("NTIPO")), int(TDebito));
    QVERIFY(lido->CDS()->FieldByName(QStringLiteral("NCHGRUPOCONTAPAI"))->IsNull());
    // The tree shows it under "Débito", selected.
    auto *arvore = t.controle<QTreeWidget>("trvGrupoConta");
    // After saving, the tree must stand on the new group. Its key is kept in Qt::UserRole, which
    // is how an item leads back to its record.
    QTreeWidgetItem *no = arvore->currentItem();
    QVERIFY(no);
    QCOMPARE(no->text(0), QStringLiteral("7.1 - Alugueis recebidos"));
    QCOMPARE(no->parent()->text(0), QStringLiteral("Débito"));
    QCOMPARE(no->data(0, Qt::UserRole).toInt(), chave);
    // The kind of a saved group stays.
    t.clicar("btnAlterar");
    QVERIFY(!t.controle("grpTipo")->isEnabled());
    // Leaves the edit state before the form is destroyed, so no change is pending.
    t.clicar("btnCancelar");
}

// Deleting a group whose accounts and sub-groups move to the group chosen.
void TstCadastrosFinanceiro::grupoExcluidoTransfereContas()
{
    const int velho = grupoConta(QStringLiteral("8"), QStringLiteral("Despesas antigas"), TDebito);
    // This sub-group checks the second half of the move: the account must change its group, and
    // the sub-group must change its parent.
    const int filho = grupoConta(QStringLiteral("8.1"), QStringLiteral("Despesas de viagem"), TDebito, velho);
    const int novo = grupoConta(QStringLiteral("6"), QStringLiteral("Despesas gerais"), TDebito);
    const int pagar = conta(tcContaPagar, "12.5");
    {
        // The helper that creates accounts takes no group, so the old group is set on the saved
        // account in a second step.
        TContaPagar c(pagar);
        c.SetInt(TFinanceiro::GrupoConta, velho);
        c.Gravar();
    }
    TelaCadastro<TfrmGrupoContas> t;
    // The buttons of the form act on the current record, so the group to be deleted has to be
    // located first.
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), velho));
    // Answers the picker that the deletion opens. The watcher has to exist before the click on
    // btnExcluir, which does not return until the picker is closed. The target is found by its
    // text, since its position in the list depends on the other groups.
    const VigiaJanelaModal vigia([](QWidget *janela) {
        auto *lista = janela->findChild<QListWidget *>();
        for (int i = 0; i < lista->count(); ++i) {
            if (lista->item(i)->text() == u"6 - Despesas gerais")
                lista->setCurrentRow(i);
        }
        janela->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    t.clicar("btnExcluir");
    // Proves that the picker did open; a deletion that never asked where to move the accounts
    // would be noticed here.
    QVERIFY(vigia.agiu());
    // The boxes are compared in order: first the question, which the session answers with yes,
    // then the notice of success.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList({QStringLiteral("Excluir | Deseja realmente excluir o registro?"),
                                                   QStringLiteral("Aviso | Registro excluído com sucesso!")}));
    TContaPagar lida(pagar);
    QCOMPARE(lida.GetInt(TFinanceiro::GrupoConta), novo);
    const auto sub = MetodoConsulta(QStringLiteral("TBD_GrupoConta.SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), filho)});
    QCOMPARE(sub->CDS()->GetInt(QStringLiteral("NCHGRUPOCONTAPAI")), novo);
    // An empty result for the old key shows that the group was really deleted, not only emptied.
    QVERIFY(MetodoConsulta(QStringLiteral("TBD_GrupoConta.SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), velho)})
                ->GetVazio());
    // The tree of the open form must drop the group too, without being opened again.
    QVERIFY(!noDoTexto(t.controle<QTreeWidget>("trvGrupoConta"), QStringLiteral("8 - Despesas antigas")));
}

// A group cannot hang under itself nor under one of its own sub-groups.
void TstCadastrosFinanceiro::grupoNaoFicaAbaixoDeSi()
{
    const int raiz = grupoConta(QStringLiteral("5"), QStringLiteral("Investimentos"), TCredito);
    grupoConta(QStringLiteral("5.1"), QStringLiteral("Aplicações"), TCredito, raiz);
    TelaCadastro<TfrmGrupoContas> t;
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), raiz));
    t.clicar("btnAlterar");
    // Choosing 5.1 as the parent of 5 would close a circle, 5 under 5.1 under 5, and no root would
    // lead to either group any more.
    t.escolher("cbxGrupoContaPai", QStringLiteral("5.1 - Aplicações"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(),
             QStringList({QStringLiteral("Ops! | O grupo pai não pode ser o próprio grupo nem um grupo abaixo dele.")}));
    // The refusal leaves the record in edit state, so the user can choose another parent without
    // typing the rest again.
    QCOMPARE(t.dados()->State(), dsEdit);
    t.clicar("btnCancelar");
}

// Only groups without sub-groups are accounts: the others are refused and
// the picker stays open.
void TstCadastrosFinanceiro::seletorSoAceitaContas()
{
    const int grupo = grupoConta(QStringLiteral("4"), QStringLiteral("Vendas"), TCredito);
    const int folha = grupoConta(QStringLiteral("4.1"), QStringLiteral("Vendas à vista"), TCredito, grupo);
    // A debit group never shows among credits, and a current key of one
    // selects nothing.
    const int debito = grupoConta(QStringLiteral("4.9"), QStringLiteral("Devoluções"), TDebito);
    // The picker gets the key of a debit group as the current one while it lists credits, which is
    // the mismatch tested below. It is shown and not executed, so the test keeps control and needs
    // no watcher.
    TFrmListaGrupoConta lista(nullptr, true, debito, TCredito);
    lista.show();
    auto *arvore = lista.findChild<QTreeWidget *>(QStringLiteral("TrvGrupoConta"));
    QVERIFY(!noDoTexto(arvore, QStringLiteral("4.9 - Devoluções")));
    // With no item matching the key, the tree must start without a selection rather than fall on
    // some other group.
    QVERIFY(!arvore->currentItem());
    QTreeWidgetItem *no = noDoTexto(arvore, QStringLiteral("4 - Vendas"));
    QVERIFY(no);
    QCOMPARE(no->child(0)->data(0, Qt::UserRole).toInt(), folha);
    // "4 - Vendas" has a sub-group, so it is a group and not an account, and OK must refuse it.
    arvore->setCurrentItem(no);
    lista.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    QCOMPARE(m_sessao->tirarCaixas(),
             QStringList({QStringLiteral("Ops! | Você selecionou um grupo de conta, favor selecionar uma conta.")}));
    // The dialog must still be open, because the test goes on to choose a valid account in the
    // same one.
    QVERIFY(lista.isVisible());
    // A double click is OK.
    arvore->setCurrentItem(no->child(0));
    // The signal is emitted directly, which exercises the form's reaction without depending on
    // mouse positions. The dialog must then close as accepted, with the key of the leaf.
    emit arvore->itemDoubleClicked(no->child(0), 0);
    QCOMPARE(lista.result(), int(QDialog::Accepted));
    QCOMPARE(lista.ChaveGrupoConta(), folha);
}

// Through the library's entry, over the backdrop: cancelled, the answer is 0
// even with a current group.
void TstCadastrosFinanceiro::seletorCanceladoResponde0()
{
    // An existing group is passed as the current one, so an answer of 0 can only come from the
    // cancellation and not from a lack of selection.
    const int grupo = grupoConta(QStringLiteral("3"), QStringLiteral("Serviços"), TCredito);
    QString titulo;
    // The entry runs the dialog modally and returns after it closes, so the watcher must be in
    // place first. It notes the title before cancelling, while the window is still there.
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        titulo = janela->windowTitle();
        janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    });
    QCOMPARE(DllFinanceiro()->ObterGrupoConta(TCredito, grupo, true), 0);
    QCOMPARE(titulo, QStringLiteral("Grupo de contas"));
}

void TstCadastrosFinanceiro::visibilidadeTipoPagamento_data()
{
    // The numbers in tipo and modalidade also end the names of the radio buttons: 0 is grpTipo0,
    // receivable, and 1 is grpTipo1, payable. A new row therefore needs values that have a button
    // on the form.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("modalidade");
    QTest::addColumn<bool>("operadora");
    QTest::addColumn<bool>("voucher");
    QTest::newRow("cartão a receber") << 0 << int(mpCartao) << true << false;
    QTest::newRow("cartão a pagar") << 1 << int(mpCartao) << false << false;
    QTest::newRow("dinheiro a receber") << 0 << int(mpDinheiro) << false << false;
    QTest::newRow("voucher a receber") << 0 << int(mpVoucher) << false << true;
    QTest::newRow("voucher a pagar") << 1 << int(mpVoucher) << false << true;
    QTest::newRow("cobrança a pagar") << 1 << int(mpCobrancaBancaria) << false << false;
}

// The card choices show for receivable card types only, the voucher rules
// for vouchers only; a new type proposes 30 days and 6 characters.
void TstCadastrosFinanceiro::visibilidadeTipoPagamento()
{
    QFETCH(int, tipo);
    QFETCH(int, modalidade);
    QFETCH(bool, operadora);
    QFETCH(bool, voucher);
    TelaCadastro<TfrmCadastroTipoPagamento> t;
    t.clicar("btnNovo");
    // The proposals are read before any choice is made, so they belong to the new record itself
    // and not to the voucher option.
    QCOMPARE(t.controle<QLineEdit>("edtQtdDiasVoucher")->text(), QStringLiteral("30"));
    QCOMPARE(t.controle<QLineEdit>("edtQtdMinCaracteresVoucher")->text(), QStringLiteral("6"));
    QVERIFY(t.controle<QCheckBox>("chkAtivo")->isChecked());
    t.controle<QRadioButton>(qPrintable(QStringLiteral("grpTipo%1").arg(tipo)))->click();
    t.controle<QRadioButton>(qPrintable(QStringLiteral("grpModalidadePagamento%1").arg(modalidade)))->click();
    // All five card controls must appear or disappear together; one left visible alone would offer
    // a choice that does not apply to the type.
    for (const char *nome : {"cboOperadoraCartaoPadrao", "lblOperadoraCartaoPadrao", "btnAdicionarOperadoraCartao",
                             "chkCartaoDebito", "chkCartaoCredito"})
        QCOMPARE(t.controle(nome)->isVisible(), operadora);
    QCOMPARE(t.controle("grpVoucher")->isVisible(), voucher);
    // The reversal operations run the other way.
    QVERIFY(t.itens("cbxOperacaoBancaria").contains(tipo == 0 ? QStringLiteral("Crédito em conta")
                                                              : QStringLiteral("Débito em conta")));
    // The whole list is compared, so the reversal combo may hold nothing but the opposite
    // operation: for a receivable type credited to the account, only "Débito em conta".
    QCOMPARE(t.itens("cbxOperacaoBancariaEstorno"),
             QStringList{tipo == 0 ? QStringLiteral("Débito em conta") : QStringLiteral("Crédito em conta")});
    t.clicar("btnCancelar");
}

// A card type switched to payables keeps no default operator chosen while
// it was a receivable one.
void TstCadastrosFinanceiro::cartaoAPagarSemOperadora()
{
    // The operator is chosen below by its description and checked by its key, so no other with the
    // same description should exist yet. operadoraDebitoSemParcelas inserts more of them, but its
    // slot is declared later and so runs later.
    const int operadora = inserir(QStringLiteral("TBD_OperadorasCartao"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Rede")},
                                                                          {QStringLiteral("LATIVO"), 1}});
    TelaCadastro<TfrmCadastroTipoPagamento> t;
    t.clicar("btnNovo");
    t.digitar("edtDescricao", QStringLiteral("Cartao corporativo"));
    t.controle<QRadioButton>("grpModalidadePagamento2")->click();
    t.escolher("cboOperadoraCartaoPadrao", QStringLiteral("Rede"));
    // Confirms that the choice reached the record; otherwise the null at the end would prove
    // nothing.
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("NCHOPERADORA_CARTAO_PADRAO"))->AsInteger(), operadora);
    // The kind is changed only after the operator was chosen, when the field already holds a key
    // that hiding the combo would not clear.
    t.controle<QRadioButton>("grpTipo1")->click();
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const auto lido = MetodoConsulta(QStringLiteral("TBD_TiposPagamento.SQLCadastro"),
                                     {AddParamInt(QStringLiteral("CHAVE"), t.form.ChaveCadastro())});
    // Kind and payment method are checked as well, so the empty operator belongs to a record saved
    // as a payable card type.
    QCOMPARE(lido->CDS()->GetInt(QStringLiteral("NTIPO")), int(tcContaPagar));
    QCOMPARE(lido->CDS()->GetInt(QStringLiteral("NMODALIDADE")), int(mpCartao));
    QVERIFY(lido->CDS()->FieldByName(QStringLiteral("NCHOPERADORA_CARTAO_PADRAO"))->IsNull());
}

// Money is typed as on screen ("." groups, "," is the decimal mark) and
// kept exactly; the days are whole numbers.
void TstCadastrosFinanceiro::limiteDigitadoEmDinheiro()
{
    TelaCadastro<TfrmContasBancarias> t;
    t.clicar("btnNovo");
    t.digitar("edtDescricao", QStringLiteral("Conta do cartao"));
    t.escolher("cboBanco", QStringLiteral("Banco do Brasil"));
    t.digitar("edtAgencia", QStringLiteral("0001"));
    t.digitar("edtContaCorrente", QStringLiteral("98765-0"));
    t.digitar("edtLimiteChequeEspecial", QStringLiteral("12.345,67"));
    // The day field takes whole numbers, so the comma typed here is dropped and "1,0" becomes 10,
    // not 1.
    t.digitar("edtDiaVencimentoFatura", QStringLiteral("1,0"));
    t.digitar("edtQtdDiasFechamento", QStringLiteral("7"));
    QCOMPARE(t.controle<QLineEdit>("edtDiaVencimentoFatura")->text(), QStringLiteral("10"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(t.controle<QLineEdit>("edtLimiteChequeEspecial")->text(), QStringLiteral("12.345,67"));
    // The checkbox means the opposite of the field: "chkDesativar" unchecked is stored as LATIVA
    // 1, checked below.
    QVERIFY(!t.controle<QCheckBox>("chkDesativar")->isChecked());
    const auto lida = MetodoConsulta(QStringLiteral("TBD_ContasBancarias.SQLCadastro"),
                                     {AddParamInt(QStringLiteral("CHAVE"), t.form.ChaveCadastro())});
    // On screen the limit reads 12.345,67; stored, the same amount has no grouping and a point as
    // the decimal mark. Both are compared exactly, so a lost cent would show.
    QCOMPARE(lida->CDS()->FieldByName(QStringLiteral("NCHEQUEESPECIAL"))->AsDinheiro().texto(), QStringLiteral("12345.67"));
    QCOMPARE(lida->CDS()->GetInt(QStringLiteral("NDIA_VENCIMENTO_FATURA")), 10);
    QCOMPARE(lida->CDS()->GetInt(QStringLiteral("LATIVA")), 1);
}

// A rate is stored at the date of the date picker and the time of the time
// picker, whatever time the date picker itself carries.
void TstCadastrosFinanceiro::cotacaoNaDataEHoraEscolhidas()
{
    const int real = inserir(QStringLiteral("TBD_Moedas"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Real")},
                                                           {QStringLiteral("TSIMBOLO"), QStringLiteral("R$")}});
    const int dolar = inserir(QStringLiteral("TBD_Moedas"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Dólar")},
                                                            {QStringLiteral("TSIMBOLO"), QStringLiteral("US$")}});
    TelaCadastro<TfrmCotacoesMoedas> t;
    // The description field of the base registry form must stay hidden here, since a rate is
    // identified by its currencies and its moment.
    QVERIFY(!t.controle("edtDescricao")->isVisible());
    t.clicar("btnNovo");
    // The date picker is given 09:12 on purpose and the time picker 14:37. If the form saved the
    // full value of the first one, the wrong hour would show up below.
    t.controle<QDateEdit>("dtpDataCotacao")->setDateTime(QDateTime(QDate(2024, 3, 5), QTime(9, 12)));
    t.controle<QTimeEdit>("dtpHoraCotacao")->setTime(QTime(14, 37));
    // The combos list the currencies by symbol, not by description.
    t.escolher("cboMoedaBase", QStringLiteral("US$"));
    t.escolher("cboMoedaCotacao", QStringLiteral("R$"));
    t.digitar("edtValor", QStringLiteral("4,9731"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const auto lida = MetodoConsulta(QStringLiteral("TBD_CotacoesMoedas.SQLCadastro"),
                                     {AddParamInt(QStringLiteral("CHAVE"), t.form.ChaveCadastro())});
    QCOMPARE(lida->CDS()->GetDH(QStringLiteral("DDATA_HORA_COTACAO")), QDateTime(QDate(2024, 3, 5), QTime(14, 37)));
    // The two currencies are checked separately, since swapping them would turn the rate into its
    // inverse without any error.
    QCOMPARE(lida->CDS()->GetInt(QStringLiteral("NCHMOEDA_BASE")), dolar);
    QCOMPARE(lida->CDS()->GetInt(QStringLiteral("NCHMOEDA_COTACAO")), real);
    QCOMPARE(lida->CDS()->GetExt(QStringLiteral("NVALOR")), 4.9731);
    // Moving onto it shows its moment again.
    t.dados()->First();
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), t.form.ChaveCadastro()));
    // The dataset was moved and the record located again, so the pickers are compared after a move
    // through the records, with the stored moment split into its date and its time.
    QCOMPARE(t.controle<QDateEdit>("dtpDataCotacao")->date(), QDate(2024, 3, 5));
    QCOMPARE(t.controle<QTimeEdit>("dtpHoraCotacao")->time(), QTime(14, 37));
}

// The currency keys of the user's group decide the buttons; the server
// refuses what the buttons would refuse.
void TstCadastrosFinanceiro::permissoesDasMoedas()
{
    // At least one currency has to exist, because editing is tested on the current record.
    inserir(QStringLiteral("TBD_Moedas"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Euro")},
                                           {QStringLiteral("TSIMBOLO"), QStringLiteral("€")}});
    // The user may open and change currencies but gets no key for adding or deleting, which gives
    // the mix of enabled and disabled buttons checked below.
    usuarioFinanceiro(QStringLiteral("moedas"), {QStringLiteral("LMOEDAS_ACESSAR"), QStringLiteral("LMOEDAS_ALTERAR")});
    QVERIFY(EntrarComo(QStringLiteral("moedas"), QStringLiteral("senha-moedas")));
    // The session is shared, so its own user must be logged in again. A scope guard does this even
    // when a check fails, since a failed QVERIFY returns from the function at once.
    const auto voltar = qScopeGuard([this] { EntrarComo(m_sessao->servidor().usuario(), m_sessao->servidor().senha()); });
    // Built after the login, so the form sees the permissions of the restricted user.
    TelaCadastro<TfrmCadastroMoedas> t;
    QVERIFY(t.dados()->RecordCount() > 0);
    QVERIFY(!t.controle("btnNovo")->isEnabled());
    QVERIFY(t.controle("btnAlterar")->isEnabled());
    QVERIFY(!t.controle("btnExcluir")->isEnabled());
    t.clicar("btnAlterar");
    t.digitar("edtSimbolo", QStringLiteral("EUR"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // Deletes through a dataset of its own, without the form and its disabled button, so the
    // exception can only come from the other side of the call.
    const auto direta = MetodoConsulta(QStringLiteral("TBD_Moedas.SQLCadastro"),
                                       {AddParamInt(QStringLiteral("CHAVE"), t.form.ChaveCadastro())});
    QVERIFY_THROWS_EXCEPTION(EMetodoExterno, direta->CDS()->Delete());
}

// A debit operator gets no installment options: adding, editing and
// cloning are off while "Débito" is checked.
void TstCadastrosFinanceiro::operadoraDebitoSemParcelas_data()
{
    // The same number is stored in LDEBITO, so the two rows differ in nothing else.
    QTest::addColumn<int>("debito");
    QTest::addColumn<bool>("adicionar");
    QTest::newRow("crédito") << 0 << true;
    QTest::newRow("débito") << 1 << false;
}

void TstCadastrosFinanceiro::operadoraDebitoSemParcelas()
{
    QFETCH(int, debito);
    QFETCH(bool, adicionar);
    const int operadora = inserir(QStringLiteral("TBD_OperadorasCartao"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Rede")},
                                                                          {QStringLiteral("LDEBITO"), debito},
                                                                          {QStringLiteral("LATIVO"), 1}});
    // One option is inserted directly in the table, even for the debit operator. With an empty
    // grid, editing and cloning could be off for lack of a row, and the test would not show the
    // effect of "Débito".
    inserir(QStringLiteral("TBD_ParcelasOperadoraCartao"), {{QStringLiteral("NCHOPERADORA_CARTAO"), operadora},
                                                            {QStringLiteral("NTAXA_OPERADORA"), 2.5}});
    TelaCadastro<TfrmOperadorasCartao> t(0, false);
    QVERIFY(t.dados()->Locate(Wire::CampoChave, operadora));
    // The grid may fill a moment after the record is located, so this waits for its row before the
    // buttons are checked.
    QTRY_COMPARE(t.controle<QTableView>("grdParcelas")->model()->rowCount(), 1);
    QCOMPARE(t.controle<QPushButton>("btnAdicionarParcela")->isEnabled(), adicionar);
    QCOMPARE(t.controle<QPushButton>("btnEditarParcela")->isEnabled(), adicionar);
    QCOMPARE(t.controle<QPushButton>("btnClonarParcela")->isEnabled(), adicionar);
    // Removing stays possible in both rows, so a debit operator can still get rid of options it
    // already has.
    QVERIFY(t.controle<QPushButton>("btnExcluirParcela")->isEnabled());
}

// Cloning asks, then how many copies; the copies follow the option.
void TstCadastrosFinanceiro::clonarParcelaOperadora()
{
    const int operadora = inserir(QStringLiteral("TBD_OperadorasCartao"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Cielo")},
                                                                          {QStringLiteral("LDEBITO"), 0},
                                                                          {QStringLiteral("LATIVO"), 1}});
    // The single option that will be cloned; with it alone in the grid, the number of rows later
    // tells how many copies were made.
    inserir(QStringLiteral("TBD_ParcelasOperadoraCartao"), {{QStringLiteral("NCHOPERADORA_CARTAO"), operadora},
                                                            {QStringLiteral("NTAXA_OPERADORA"), 3.0},
                                                            {QStringLiteral("NVALOR_MINIMO_PARCELA"), 10.0}});
    TelaCadastro<TfrmOperadorasCartao> t(0, false);
    QVERIFY(t.dados()->Locate(Wire::CampoChave, operadora));
    auto *grade = t.controle<QTableView>("grdParcelas");
    QTRY_COMPARE(grade->model()->rowCount(), 1);
    // Answers only the prompt for the number of copies, asking for 2. The confirmation before it
    // is answered by the session, whose reply init sets to yes.
    const VigiaJanelaModal prompt([](QWidget *janela) {
        janela->findChild<QLineEdit *>(QStringLiteral("edtRetorno"))->setText(QStringLiteral("2"));
        janela->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    t.clicar("btnClonarParcela");
    QVERIFY(prompt.agiu());
    // One original plus two copies.
    QCOMPARE(grade->model()->rowCount(), 3);
    QStringList parcelas;
    // The column is found by its title among the visible ones, so the test does not depend on the
    // order of the columns or on hidden ones.
    for (int c = 0; c < grade->model()->columnCount(); ++c) {
        if (grade->isColumnHidden(c) || grade->model()->headerData(c, Qt::Horizontal).toString() != QStringLiteral("Parcela"))
            continue;
        for (int r = 0; r < grade->model()->rowCount(); ++r)
            parcelas.append(grade->model()->index(r, c).data().toString());
    }
    // The copies must take the numbers that follow the original, 2 and 3, in grid order, without
    // repeating 1.
    QCOMPARE(parcelas, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // Looks for the notice among the boxes instead of comparing the whole list, because the
    // question asked before cloning is collected there too.
    QVERIFY(m_sessao->tirarCaixas().contains(QStringLiteral("Aviso | Parcelas clonadas com sucesso.")));
}

// Only the type of the test class is passed on, so the runner creates the object itself. The
// include at the end brings in the code moc generates for it, needed because the Q_OBJECT class is
// declared in a source file.
int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstCadastrosFinanceiro>(argc, argv);
}

#include "tst_cadastrosfinanceiro.moc"
