/*
 * Checks the global settings form by planting values in the company's settings, changing them
 * through the controls and reading them back from the server. definirConfiguracao and configuracao
 * use queries of their own, apart from the form's data sets, so what is compared is what was
 * stored. Values have to be planted before a Tela is built, because its constructor opens the
 * form. The shared SessaoTeste answers the form's questions with respostaPerguntas and collects
 * the boxes, which the tests compare by text and order.
 */
#include "dmbelvane.h"
#include "entradasmodulos.h"
#include "interfaceusuario.h"
#include "paineisrecolhiveis.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "tfrmconfiguracoes.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjimpressorasnf.h"
#include "uobjinstancia.h"
#include "uorvikclientdataset.h"
#include "vigiajanelamodal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Each query takes the EMPRESA parameter and answers a single row per company, so the helpers
// below read and write fields without positioning the data set first.
const QString financeiro = QStringLiteral("TBD_ConfiguracoesFinanceiro.SQLCadastro");
const QString cadastros = QStringLiteral("TBD_ConfiguracoesCadastros.SQLCadastro");
const QString frota = QStringLiteral("TBD_ConfiguracoesFrota.SQLCadastro");

// Read on each call instead of being kept in a constant like the query names, since the session is
// opened only in initTestCase.
int empresa()
{
    return dm->Instancia()->InformacoesEmpresa.Codigo;
}

// A setting of the session's company as the server keeps it.
QVariant configuracao(const QString &consulta, const char *campo)
{
    // A new query on each call, so the value comes from the server and not from rows that the form
    // or an earlier check has loaded.
    TConsulta c;
    c.ConectarTabela(consulta, {AddParamInt(QStringLiteral("EMPRESA"), empresa())});
    // Returned as a QVariant so that null stays distinct from 0, a difference
    // condicaoVaziaGravaNula depends on.
    return c.CDS()->FieldByName(QLatin1String(campo))->Value();
}

// Writes a setting behind the form's back, as another workstation would.
void definirConfiguracao(const QString &consulta, const char *campo, const QVariant &valor)
{
    TConsulta c;
    c.ConectarTabela(consulta, {AddParamInt(QStringLiteral("EMPRESA"), empresa())});
    // The company's row already exists, so it is put in edit and altered, never inserted.
    c.Alterar();
    c.CDS()->FieldByName(QLatin1String(campo))->SetValue(valor);
    c.Gravar();
}

QStringList itens(const QComboBox *combo)
{
    QStringList r;
    for (int i = 0; i < combo->count(); ++i)
        r.append(combo->itemText(i));
    return r;
}

// The settings form on the screen, driven through its controls.
struct Tela
{
    // Waits until the window is active, because the tests type into controls and compare
    // QApplication::focusWidget(), which is null while no window of the application has the focus.
    Tela()
    {
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }

    // Finds a child by name and class, and gives null when either does not match. The warning then
    // names the control that the test asked for.
    template <typename T = QWidget>
    T *controle(const char *nome)
    {
        T *c = form.findChild<T *>(QLatin1String(nome));
        if (!c)
            qWarning() << "sem o controle" << nome;
        return c;
    }
    void clicar(const char *botao) { controle<QPushButton>(botao)->click(); }
    // Indices start at 0, which is Cadastros, and 1 is Financeiro. With a record in edit the
    // change first raises the question about saving, and the form may stay on the old tab.
    void aba(int indice) { controle<QTabWidget>("pgcConfiguracoes")->setCurrentIndex(indice); }
    // Opens the panels that hold the control, as the user clicks their titles.
    void mostrar(QWidget *c)
    {
        // Climbs through all the ancestors, since panels may be nested. An open panel is left
        // alone because a click on its title would collapse it.
        for (QWidget *w = c->parentWidget(); w; w = w->parentWidget()) {
            if (auto *painel = qobject_cast<PainelRecolhivel *>(w); painel && painel->recolhido())
                painel->cabecalho()->click();
        }
    }
    // Replaces the whole content by key presses, so the editor reacts as it does to a user. The
    // panel is opened first because a hidden editor cannot take the focus.
    void digitar(const char *editor, const QString &texto)
    {
        auto *e = controle<QLineEdit>(editor);
        mostrar(e);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, texto);
    }
    // Clicks, and so toggles: the callers plant a 0 beforehand so that the box ends up ticked.
    void marcar(const char *caixa)
    {
        auto *c = controle<QCheckBox>(caixa);
        mostrar(c);
        c->click();
    }
    // The data sets are children of the form as well, so the same lookup by name finds them
    // although they are not widgets.
    TOrvikClientDataSet *dados(const char *nome) { return controle<TOrvikClientDataSet>(nome); }

    // Held by value, so the form is destroyed when the Tela goes out of scope.
    TfrmConfiguracoes form{nullptr};
};

} // namespace

class TstConfiguracoes final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void vinculosExistemNasTabelas();
    void casasDecimais_data();
    void casasDecimais();
    void horasDoTaxi_data();
    void horasDoTaxi();
    void condicaoVaziaGravaNula_data();
    void condicaoVaziaGravaNula();
    void trocaDeAba_data();
    void trocaDeAba();
    void trocaDeAbaComValorRecusado();
    void leitoresDaSessaoAposGravar();
    void listasDeCreditoEDebito();
    void botoesSoComOFormularioDoModulo();
    void entradaDaBiblioteca();

private:
    std::unique_ptr<SessaoTeste> m_sessao;
};

void TstConfiguracoes::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
}

void TstConfiguracoes::init()
{
    m_sessao->tirarCaixas();
    // trocaDeAba may leave the answer at No, so it goes back to Yes before each test and their
    // order does not matter.
    m_sessao->respostaPerguntas = true;
}

void TstConfiguracoes::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

void TstConfiguracoes::vinculosExistemNasTabelas()
{
    // The links name controls, data sets and fields by text, which the compiler cannot check.
    // Faults are gathered instead of stopping at the first, so one run lists every broken link.
    TfrmConfiguracoes form(nullptr);
    QStringList faltas;
    for (const VinculoConfiguracao &v : VinculosConfiguracoes()) {
        if (!form.findChild<QWidget *>(QLatin1String(v.controle)))
            faltas.append(QLatin1String(v.controle));
        auto *dados = form.findChild<TOrvikClientDataSet *>(QLatin1String(v.dataSet));
        if (!dados) {
            faltas.append(QLatin1String(v.dataSet));
            continue;
        }
        // The form is never shown here, so a data set may still be closed, and its rows and fields
        // can be examined only once it is open.
        if (!dados->Active())
            dados->Open();
        // One row per company, always there.
        if (dados->RecordCount() != 1)
            faltas.append(QLatin1String(v.dataSet) + QStringLiteral(": %1 registros").arg(dados->RecordCount()));
        if (!dados->FindField(QLatin1String(v.campo)))
            faltas.append(QLatin1String(v.dataSet) + u' ' + QLatin1String(v.campo));
    }
    // Many links may name the same data set, and a fault in it would otherwise appear once for
    // each of them.
    faltas.removeDuplicates();
    QCOMPARE(faltas, QStringList());
}

// The rows lie on both sides of the limit of 2: 0 and 1 are refused, 2 and 4 are accepted.
void TstConfiguracoes::casasDecimais_data()
{
    QTest::addColumn<QString>("casas");
    QTest::addColumn<bool>("aceita");
    QTest::newRow("uma") << QStringLiteral("1") << false;
    QTest::newRow("nenhuma") << QStringLiteral("0") << false;
    QTest::newRow("duas") << QStringLiteral("2") << true;
    QTest::newRow("quatro") << QStringLiteral("4") << true;
}

void TstConfiguracoes::casasDecimais()
{
    QFETCH(QString, casas);
    QFETCH(bool, aceita);
    // 3 is valid and is not among the values typed, so reading it back proves that a refused value
    // was not stored, and reading another proves that the new one was.
    definirConfiguracao(financeiro, "NQTDCASASDECIMAIS", 3);
    Tela t;
    t.aba(1);
    t.clicar("btnAlterar");
    t.digitar("edtQtdCasasDecimais", casas);
    t.clicar("btnGravar");
    if (aceita) {
        QCOMPARE(m_sessao->tirarCaixas(), QStringList());
        QCOMPARE(t.dados("cdsConfiguracaoFinanceiro")->State(), dsBrowse);
        QCOMPARE(configuracao(financeiro, "NQTDCASASDECIMAIS").toInt(), casas.toInt());
    } else {
        QCOMPARE(m_sessao->tirarCaixas(),
                 QStringList{QStringLiteral("Ops! | A quantidade de casas decimais deve ser maior ou igual à 2.")});
        // A refused save keeps the record in edit with the focus on the field at fault, and the
        // cancel must then leave the planted 3.
        QCOMPARE(t.dados("cdsConfiguracaoFinanceiro")->State(), dsEdit);
        QCOMPARE(QApplication::focusWidget(), t.controle("edtQtdCasasDecimais"));
        t.clicar("btnCancelar");
        QCOMPARE(configuracao(financeiro, "NQTDCASASDECIMAIS").toInt(), 3);
    }
}

// Both ends of the range count as valid: the first row saves 24 and 0 together, while 25 and -1
// fall just outside.
void TstConfiguracoes::horasDoTaxi_data()
{
    QTest::addColumn<QStringList>("horas");
    QTest::addColumn<QString>("recusada");
    // Editors and values typed, in pairs.
    QTest::newRow("24 aceita") << QStringList{"edtTaxiBISegSexAte", "24", "edtTaxiBIISabadoDas", "0"} << QString();
    QTest::newRow("25 recusada") << QStringList{"edtTaxiBISabadoAte", "25"} << QStringLiteral("edtTaxiBISabadoAte");
    QTest::newRow("-1 recusada") << QStringList{"edtTaxiBIISegSexDas", "-1"} << QStringLiteral("edtTaxiBIISegSexDas");
    // The fixed order of the check, not the order typed, picks the field.
    QTest::newRow("a primeira na ordem") << QStringList{"edtTaxiBIISabadoAte", "30", "edtTaxiBISegSexAte", "25"}
                                         << QStringLiteral("edtTaxiBISegSexAte");
}

void TstConfiguracoes::horasDoTaxi()
{
    QFETCH(QStringList, horas);
    QFETCH(QString, recusada);
    // All eight hours start at a valid 8, so only a typed value can be refused. This also undoes
    // the 24 and the 0 that the accepted row leaves stored.
    for (const char *campo : {"NTAXI_BI_SEGASEX_DAS", "NTAXI_BI_SEGASEX_ATE", "NTAXI_BI_SABADO_DAS", "NTAXI_BI_SABADO_ATE",
                              "NTAXI_BII_SEGASEX_DAS", "NTAXI_BII_SEGASEX_ATE", "NTAXI_BII_SABADO_DAS",
                              "NTAXI_BII_SABADO_ATE"})
        definirConfiguracao(frota, campo, 8.0);
    Tela t;
    t.aba(3);
    t.clicar("btnAlterar");
    // The list holds an editor and then its value, so i moves by two: horas[0] is typed into with
    // horas[1], horas[2] with horas[3].
    for (int i = 0; i < horas.size(); i += 2)
        t.digitar(qPrintable(horas[i]), horas[i + 1]);
    t.clicar("btnGravar");
    if (recusada.isEmpty()) {
        QCOMPARE(m_sessao->tirarCaixas(), QStringList());
        // Only the first row is accepted, so its two fields can be named here.
        QCOMPARE(configuracao(frota, "NTAXI_BI_SEGASEX_ATE").toDouble(), 24.0);
        QCOMPARE(configuracao(frota, "NTAXI_BII_SABADO_DAS").toDouble(), 0.0);
        return;
    }
    // One box even when two hours are wrong, because the check stops at the first. In the last row
    // 30 is typed before 25, yet the focus goes to the editor holding 25.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Ops! | Hora inválida. Valor válido: de 0 até 24.")});
    QCOMPARE(QApplication::focusWidget(), t.controle(qPrintable(recusada)));
    QCOMPARE(t.dados("cdsConfiguracaoFrota")->State(), dsEdit);
    t.clicar("btnCancelar");
    // This is the field typed into by the row with 25, and after the cancel it must still hold the
    // planted 8.
    QCOMPARE(configuracao(frota, "NTAXI_BI_SABADO_ATE").toDouble(), 8.0);
}

void TstConfiguracoes::condicaoVaziaGravaNula_data()
{
    QTest::addColumn<bool>("limparNaTela");
    // A 0 another client stored, and a choice the user clears.
    QTest::newRow("zero gravado") << false;
    QTest::newRow("escolha apagada") << true;
}

// No condition chosen must be stored as null, whether the record held a 0 or the user emptied the
// box. The first case touches nothing on the screen: btnAlterar and btnGravar alone have to turn
// the 0 into null.
void TstConfiguracoes::condicaoVaziaGravaNula()
{
    QFETCH(bool, limparNaTela);
    TConsulta condicao;
    // Key 0 because the query serves to insert a new condition, not to read a stored one.
    condicao.ConectarTabela(QStringLiteral("TBD_CondicoesPagamento.SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), 0)});
    condicao.Novo(false);
    condicao.CDS()->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(QStringLiteral("28 dias"));
    condicao.CDS()->FieldByName(QStringLiteral("NTIPO_CONDICAO"))->SetAsInteger(2);
    condicao.Gravar();
    const int chave = condicao.UltimaChaveInserida();
    // The key is known only after Gravar, and a 0 here would turn the cleared choice into the
    // other case.
    QVERIFY(chave > 0);
    definirConfiguracao(financeiro, "NCHCOND_PAG_PADRAO_PAGAR", limparNaTela ? chave : 0);

    Tela t;
    t.aba(1);
    auto *combo = t.controle<QComboBox>("cboCondPagPadraoPagar");
    // A stored 0 matches no condition, so the box shows blank instead of picking some entry.
    QCOMPARE(combo->currentText(), limparNaTela ? QStringLiteral("28 dias") : QString());
    t.clicar("btnAlterar");
    if (limparNaTela) {
        t.mostrar(combo);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Delete);
        QCOMPARE(combo->currentIndex(), -1);
    }
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // Tested with isNull because toInt() gives 0 for a null as well and would hide the difference.
    QVERIFY(configuracao(financeiro, "NCHCOND_PAG_PADRAO_PAGAR").isNull());
}

void TstConfiguracoes::trocaDeAba_data()
{
    QTest::addColumn<bool>("salvar");
    QTest::newRow("Sim grava") << true;
    QTest::newRow("Não descarta") << false;
}

void TstConfiguracoes::trocaDeAba()
{
    QFETCH(bool, salvar);
    // Starts at 0, so the click ticks the box and the stored value tells the answers apart: 1
    // after Yes, 0 after No.
    definirConfiguracao(cadastros, "LTELEFONE_OBRIGATORIO", 0);
    Tela t;
    t.clicar("btnAlterar");
    t.marcar("chkTelefoneObrigatorio");
    // Set before the tab changes, because the question is raised and answered inside that call.
    m_sessao->respostaPerguntas = salvar;
    t.aba(1);
    QCOMPARE(m_sessao->tirarCaixas(),
             QStringList{QStringLiteral("Gravar | Deseja salvar as alterações ocorridas na aba Cadastros?")});
    QCOMPARE(configuracao(cadastros, "LTELEFONE_OBRIGATORIO").toInt(), salvar ? 1 : 0);
    // The tab changes either way, and its own record is the one the buttons act on.
    QCOMPARE(t.controle<QTabWidget>("pgcConfiguracoes")->currentIndex(), 1);
    QCOMPARE(t.dados("cdsConfiguracaoCadastros")->State(), dsBrowse);
    QVERIFY(t.controle("btnAlterar")->isEnabled());
    QVERIFY(!t.controle("btnGravar")->isEnabled());
    // The control has to follow the record: after No, the tick made on the screen is gone.
    QCOMPARE(t.controle<QCheckBox>("chkTelefoneObrigatorio")->isChecked(), salvar);
}

void TstConfiguracoes::trocaDeAbaComValorRecusado()
{
    definirConfiguracao(financeiro, "NQTDCASASDECIMAIS", 2);
    Tela t;
    t.aba(1);
    t.clicar("btnAlterar");
    t.digitar("edtQtdCasasDecimais", QStringLiteral("1"));
    t.aba(2);
    // Order matters: the question comes first, init has set its answer to Yes, and the save it
    // starts is then refused by the check of the decimal places.
    QCOMPARE(m_sessao->tirarCaixas(),
             (QStringList{QStringLiteral("Gravar | Deseja salvar as alterações ocorridas na aba Financeiro?"),
                          QStringLiteral("Ops! | A quantidade de casas decimais deve ser maior ou igual à 2.")}));
    // What could not be saved stays in edit, on its own tab, nothing lost.
    QCOMPARE(t.controle<QTabWidget>("pgcConfiguracoes")->currentIndex(), 1);
    QCOMPARE(t.dados("cdsConfiguracaoFinanceiro")->State(), dsEdit);
    QCOMPARE(t.controle<QLineEdit>("edtQtdCasasDecimais")->text(), QStringLiteral("1"));
    QCOMPARE(QApplication::focusWidget(), t.controle("edtQtdCasasDecimais"));
    // Saved without pressing btnAlterar again, which works only because the refused change of tab
    // left the record in edit.
    t.digitar("edtQtdCasasDecimais", QStringLiteral("3"));
    t.clicar("btnGravar");
    QCOMPARE(configuracao(financeiro, "NQTDCASASDECIMAIS").toInt(), 3);
}

void TstConfiguracoes::leitoresDaSessaoAposGravar()
{
    definirConfiguracao(cadastros, "LEMAIL_OBRIGATORIO", 0);
    // Loads the session again after the 0 is planted, so that a value read by an earlier test does
    // not linger. The read below then fixes false in the reader.
    TInstancia::CarregarInstancia(dm->Instancia()->InformacoesUsuario()->Codigo());
    // The reader keeps what it read for the session.
    QVERIFY(!dm->Instancia()->Configuracoes().Cadastros().AsBoolean(QStringLiteral("LEMAIL_OBRIGATORIO")));
    {
        // The block destroys the form before the last check, so that check depends on the session
        // alone.
        Tela t;
        t.clicar("btnAlterar");
        t.marcar("chkEmailObrigatorio");
        t.clicar("btnGravar");
        QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    }
    // The reader had already answered false, so true here means that the save made it read the
    // settings again.
    QVERIFY(dm->Instancia()->Configuracoes().Cadastros().AsBoolean(QStringLiteral("LEMAIL_OBRIGATORIO")));
}

// The lists are read without changing tabs, so they must be filled as soon as the form is up. Each
// is checked both ways, for an entry it must offer and one it must not, since an unfiltered list
// would pass the first check alone.
void TstConfiguracoes::listasDeCreditoEDebito()
{
    Tela t;
    // The demo's groups and payment types: one of each kind.
    const QStringList vendas = itens(t.controle<QComboBox>("cboGrupoContaPadraoVendas"));
    const QStringList compras = itens(t.controle<QComboBox>("cboGrupoContaPadraoCompras"));
    QVERIFY2(vendas.contains(u"1.1 - Receitas de viagens") && !vendas.contains(u"2.1 - Despesas com veículos"),
             qPrintable(vendas.join(u',')));
    QVERIFY2(compras.contains(u"2.1 - Despesas com veículos") && !compras.contains(u"1.1 - Receitas de viagens"),
             qPrintable(compras.join(u',')));
    const QStringList recebidos = itens(t.controle<QComboBox>("cboTipoPagChequesRecebidos"));
    QVERIFY(recebidos.contains(u"Dinheiro") && !recebidos.contains(u"Boleto bancário"));
    // These three boxes pay out, so they take the opposite kind of payment type from the box for
    // received cheques.
    for (const char *debito : {"cboTipoPagChequesEmitidos", "cboTipoPagPadraoComissao", "cboTipoPagTaxaOpBancarias"}) {
        const QStringList emitidos = itens(t.controle<QComboBox>(debito));
        QVERIFY2(emitidos.contains(u"Boleto bancário") && !emitidos.contains(u"Dinheiro"), debito);
    }
}

void TstConfiguracoes::botoesSoComOFormularioDoModulo()
{
    Tela t;
    // What is expected is asked at run time: a button is offered only when the entry it opens is
    // available, so the table holds whichever modules are present. The printer registry belongs to
    // this module, hence the fixed true.
    const QList<std::pair<const char *, bool>> botoes{
        {"btnContasEmail", EntradaDisponivel(&TMetodosCadastros::CadastroContasEMail) != nullptr},
        {"btnAdicionarTipoPagamento", EntradaDisponivel(&TMetodosFinanceiro::AbrirTiposPagamento) != nullptr},
        {"BitBtn1", EntradaDisponivel(&TMetodosFinanceiro::AbrirTiposPagamento) != nullptr},
        {"btnAdicionarCondPagamento2", EntradaDisponivel(&TMetodosFinanceiro::CondicoesPagamento) != nullptr},
        {"btnCadastroMoedas", EntradaDisponivel(&TMetodosFinanceiro::CadastroMoedas) != nullptr},
        {"btnAdicionarFornecedorMultas", EntradaDisponivel(&TMetodosCadastros::CadastroFornecedores) != nullptr},
        {"btnCadastroEstoque", EntradaDisponivel(&TMetodosEstoque::CadastroEstoques) != nullptr},
        {"btnTabelasPreco", EntradaDisponivel(&TMetodosVendas::CadastroTabelasPrecos) != nullptr},
        {"btnGrupoContaCompras", EntradaDisponivel(&TMetodosFinanceiro::AbrirGrupoContas) != nullptr},
        {"btnAdicionarImpressoraNF3", true},
    };
    // Switched off by itself, whatever its panel's state.
    for (const auto &[botao, oferecido] : botoes)
        QVERIFY2(t.controle(botao)->testAttribute(Qt::WA_ForceDisabled) != oferecido, botao);

    // The printer registry opens from its button and its new profile shows
    // in the printer boxes at once.
    const VigiaJanelaModal vigia([](QWidget *janela) {
        // Stores the profile while the registry window is open and then closes it, so the form has
        // to refresh its boxes once the window returns.
        TImpressorasNF perfil(0);
        perfil.setDescricao(QStringLiteral("Impressora da recepção"));
        perfil.setPorta(QStringLiteral("USB"));
        perfil.setVelocidade(9600);
        perfil.setLayout(QStringLiteral("x"));
        perfil.Gravar();
        janela->close();
    });
    t.aba(4);
    t.clicar("btnAlterar");
    t.mostrar(t.controle("btnAdicionarImpressoraNF3"));
    t.clicar("btnAdicionarImpressoraNF3");
    // Tells a click that opened no window apart from a list that was not refreshed.
    QVERIFY(vigia.agiu());
    QVERIFY(itens(t.controle<QComboBox>("cboImpCupomBrindes")).contains(u"Impressora da recepção"));
    t.clicar("btnCancelar");
}

void TstConfiguracoes::entradaDaBiblioteca()
{
    QCOMPARE(TituloDaJanelaModal([] { DllConfiguracoes()->AbrirConfiguracoesGlobais(); }), QStringLiteral("Configurações"));
}

int main(int argc, char *argv[])
{
    // The class is passed as a type because the helper, not main, creates the test object and
    // whatever it needs to run.
    return ExecutarTambemEmPostgres<TstConfiguracoes>(argc, argv);
}

#include "tst_configuracoes.moc"
