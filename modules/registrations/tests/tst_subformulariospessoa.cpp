/*
 * Drives the address, contact, passport and description-list forms through their controls, then
 * checks the form's dataset, the message boxes and, for saved rows, a fresh query to the server.
 * One session and one person serve all the tests, and initTestCase collects the keys of the places
 * they compare against. Rows saved by one test stay for the next, so later checks locate their own
 * row instead of counting. Boxes are emptied before each test and unexpected errors are checked
 * after it. The last test opens the same forms through the library's entries rather than by
 * constructing them.
 */
#include "apoioregistros.h"
#include "interfaceusuario.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmcadastrocontatosentidade.h"
#include "tfrmcadastroenderecos.h"
#include "tfrmcadastropassaportesentidades.h"
#include "tfrmcadastrosdescricao.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "vigiajanelamodal.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using TelaEndereco = TelaCadastro<TfrmCadastroEnderecos>;
using TelaContato = TelaCadastro<TfrmCadastroContatosEntidade>;
using TelaPassaporte = TelaCadastro<TfrmCadastroPassaportesEntidades>;

// A whole address in Campinas of that kind, as typed in the form.
void preencherEndereco(TelaEndereco &t, const QString &tipo)
{
    // The places are chosen from the country down, because choosing a higher one empties those
    // below it; in another order the district or city would be lost. The kind is the only part
    // that varies between callers.
    t.escolher("cboTipoEndereco", tipo);
    t.escolher("cboTipoLogradouro", QStringLiteral("Rua"));
    t.digitar("edtLogradouro", QStringLiteral("das Palmeiras"));
    t.digitar("edtNumero", QStringLiteral("5"));
    t.digitar("edtCEP", QStringLiteral("13010-100"));
    t.escolher("cboPais", QStringLiteral("Brasil"));
    t.escolher("cboEstado", QStringLiteral("SP"));
    t.escolher("cboCidade", QStringLiteral("Campinas"));
    t.escolher("cboBairro", QStringLiteral("Centro"));
}

// Looks up a key by a single text parameter. initTestCase takes a result of 0 as not found.
int chaveDe(const QString &consulta, const char *parametro, const QVariant &valor)
{
    return MetodoToInt(consulta, {AddParamStr(QLatin1String(parametro), valor.toString())});
}

} // namespace

// The sub-forms of a person against the stand-in: addresses (places in
// cascade, the CEP mask, the postal-code lookup of the stand-in's service,
// the address type, the map text), contacts, passports and the plain lists
// of choices.
class TstSubformulariosPessoa final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void enderecoNovoMascaraDoCEP();
    void cascataDosLugares();
    void tipoNenhumRecusado();
    void textoDoMapa_data();
    void textoDoMapa();
    void consultaCEPEscreveAsChavesDeCimaParaBaixo();
    void consultaCEPSoEditando();
    void passaporteVenceEmDezAnos();
    void contatoSoComDescricao();
    void listasDeEscolhas();
    void entradasDosSubformularios();

private:
    std::unique_ptr<SessaoTeste> m_sessao;
    // Keys filled once by initTestCase and only read afterwards. Brazil, SP, Campinas and Centro
    // are looked up in the database, while the person, Argentina and the other city are inserted
    // for these tests.
    int m_pessoa = 0;
    int m_brasil = 0, m_sp = 0, m_campinas = 0, m_centro = 0;
    int m_argentina = 0, m_outraCidade = 0;
};

void TstSubformulariosPessoa::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    m_pessoa = ApoioRegistros::novaPessoa(QStringLiteral("Dona dos endereços"), teCliente);
    // The lookups go from the top down since each lower one needs the key above it: the city is
    // searched within the state, and the district within the city.
    m_brasil = MetodoToInt(QStringLiteral("TBD_Paises.SQLLocalizarBrasil"));
    m_sp = chaveDe(QStringLiteral("TBD_Estados.SQLLocalizarEstado"), "SIGLA", QStringLiteral("SP"));
    m_campinas = MetodoToInt(QStringLiteral("TBD_Cidades.SQLLocalizarCidade"),
                             {AddParamInt(QStringLiteral("CHAVE_ESTADO"), m_sp), AddParamStr(QStringLiteral("CIDADE"), QStringLiteral("Campinas"))});
    m_centro = MetodoToInt(QStringLiteral("TBD_Bairros.SQLLocalizarBairro"),
                           {AddParamInt(QStringLiteral("CHAVE_CIDADE"), m_campinas), AddParamStr(QStringLiteral("BAIRRO"), QStringLiteral("Centro"))});
    // A key of 0 means a place is absent from the database; stopping here avoids a series of
    // misleading failures in the address tests.
    QVERIFY(m_brasil && m_sp && m_campinas && m_centro);
    // The counterparts for the cascade test: another country, and a second city in the same state
    // as Campinas, so that a change of city can be told apart from a change of state.
    m_argentina = ApoioRegistros::inserir(QStringLiteral("TBD_Paises"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Argentina")}});
    m_outraCidade = ApoioRegistros::inserir(QStringLiteral("TBD_Cidades"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Americana")},
                                                                           {QStringLiteral("NCHPAIS"), m_brasil},
                                                                           {QStringLiteral("NCHESTADO"), m_sp}});
}

// Qt Test calls this before each test function and each data row. Boxes left over from an earlier
// one are dropped, so the exact lists and counts compared later hold only what the current test
// caused.
void TstSubformulariosPessoa::init()
{
    m_sessao->tirarCaixas();
}

void TstSubformulariosPessoa::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

// A new address is not foreign and its CEP has the Brazilian mask; a
// foreign one has none.
void TstSubformulariosPessoa::enderecoNovoMascaraDoCEP()
{
    // Key 0 with the last argument true opens the form on a new row already linked to the person,
    // which the next checks confirm.
    TelaEndereco t(m_pessoa, 0, true);
    QCOMPARE(t.form.windowTitle(), QStringLiteral("Endereços"));
    QCOMPARE(t.dados()->State(), dsInsert);
    QCOMPARE(t.dados()->GetInt(QStringLiteral("LENDERECO_ESTRANGEIRO")), 0);
    QCOMPARE(t.dados()->GetInt(QStringLiteral("NCHENTIDADE")), m_pessoa);
    QVERIFY(!t.controle<QCheckBox>("chkEnderecoEstrangeiro")->isChecked());
    // The mask is read from the field, not from the editor, so this checks the rule where the
    // dataset keeps it.
    QVERIFY(!t.dados()->FieldByName(QStringLiteral("TCEP"))->EditMask().isEmpty());
    // click() is used instead of setChecked() because it also emits clicked, as a user's action
    // would.
    t.controle<QCheckBox>("chkEnderecoEstrangeiro")->click();
    QVERIFY(t.dados()->FieldByName(QStringLiteral("TCEP"))->EditMask().isEmpty());
    t.clicar("btnCancelar");
}

// Another country empties state, city and district; another city only the
// district.
void TstSubformulariosPessoa::cascataDosLugares()
{
    // The form is new and never saved, so the changes of place below leave no row behind.
    TelaEndereco t(m_pessoa, 0, true);
    TOrvikClientDataSet *d = t.dados();
    t.escolher("cboPais", QStringLiteral("Brasil"));
    t.escolher("cboEstado", QStringLiteral("SP"));
    t.escolher("cboCidade", QStringLiteral("Campinas"));
    t.escolher("cboBairro", QStringLiteral("Centro"));
    QCOMPARE(d->GetInt(QStringLiteral("NCHBAIRRO")), m_centro);
    // Americana is in SP as well, so the state must stay while the district becomes null. The
    // district list has to be refilled too, and Centro, which belongs to Campinas, may no longer
    // be offered.
    t.escolher("cboCidade", QStringLiteral("Americana"));
    QCOMPARE(d->GetInt(QStringLiteral("NCHCIDADE")), m_outraCidade);
    QCOMPARE(d->GetInt(QStringLiteral("NCHESTADO")), m_sp);
    QVERIFY(d->FieldByName(QStringLiteral("NCHBAIRRO"))->IsNull());
    QVERIFY(!t.itens("cboBairro").contains(QStringLiteral("Centro")));
    t.escolher("cboPais", QStringLiteral("Argentina"));
    // The emptied keys must be null and not 0, since 0 would be stored as a reference to a place.
    for (const char *campo : {"NCHESTADO", "NCHCIDADE", "NCHBAIRRO"})
        QVERIFY2(d->FieldByName(QLatin1String(campo))->IsNull(), campo);
    // Argentina was inserted without any state, so the list may be empty, but it must not keep
    // offering SP.
    QVERIFY(t.itens("cboEstado").isEmpty() || !t.itens("cboEstado").contains(QStringLiteral("SP")));
    t.clicar("btnCancelar");
}

// "Nenhum" can be chosen in the list but does not count as a type. All else is filled in, so the
// single box can only be about the type, and the row must stay in insertion for the user to
// correct.
void TstSubformulariosPessoa::tipoNenhumRecusado()
{
    TelaEndereco t(m_pessoa, 0, true);
    preencherEndereco(t, QStringLiteral("Nenhum"));
    t.clicar("btnGravar");
    const QStringList caixas = m_sessao->tirarCaixas();
    QCOMPARE(caixas.size(), 1);
    // Only the end is compared, because a box's text starts with its title.
    QVERIFY(caixas.constFirst().endsWith(QStringLiteral("Favor informar o tipo de endereço.")));
    QCOMPARE(t.dados()->State(), dsInsert);
    t.clicar("btnCancelar");
}

void TstSubformulariosPessoa::textoDoMapa_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("gravado");
    // The assembled text joins the street type and name, the district, the city, the state and the
    // country. The number 5 and the CEP that preencherEndereco types are not part of it.
    QTest::newRow("vazio: montado") << "" << "Rua das Palmeiras, Centro, Campinas, SP, Brasil";
    // Three spaces must count as empty; otherwise a blank text would be stored in place of the
    // assembled address.
    QTest::newRow("só espaços: montado") << "   " << "Rua das Palmeiras, Centro, Campinas, SP, Brasil";
    QTest::newRow("digitado: mantido") << "Perto da praca" << "Perto da praca";
}

void TstSubformulariosPessoa::textoDoMapa()
{
    QFETCH(QString, digitado);
    QFETCH(QString, gravado);
    TelaEndereco t(m_pessoa, 0, true);
    preencherEndereco(t, QStringLiteral("Residencial"));
    t.digitar("edtEnderecoMapa", digitado);
    int chave = 0;
    {
        // A form opened on a new record closes once saved.
        t.clicar("btnGravar");
        QCOMPARE(m_sessao->tirarCaixas(), QStringList());
        // The form was opened with key 0, so the key of the new row is known only after saving; it
        // is taken from the form's dataset, which lives as long as t.
        chave = t.dados()->GetInt(QStringLiteral("CHAVE"));
    }
    // The row is read back from the server, so what is compared is the stored text and not what
    // the form still shows.
    const auto salvo = MetodoConsulta(QStringLiteral("TBD_EnderecosEntidades.SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), chave)});
    QCOMPARE(salvo->CDS()->GetStr(QStringLiteral("TENDERECO_MAPA")), gravado);
    QCOMPARE(salvo->CDS()->GetInt(QStringLiteral("NTIPO_ENDERECO")), int(tendResidencial));
    QCOMPARE(salvo->CDS()->GetInt(QStringLiteral("NCHENTIDADE")), m_pessoa);
}

// The stand-in's postal-code service knows 01001000 (Praça da Sé, São
// Paulo, a city the database lacks): the lookup registers it and writes
// every key, none emptied by the cascade, and the street type.
void TstSubformulariosPessoa::consultaCEPEscreveAsChavesDeCimaParaBaixo()
{
    TelaEndereco t(m_pessoa, 0, true);
    // Number and complement are typed before the lookup so that the checks at the end can tell
    // whether it overwrote them.
    t.digitar("edtNumero", QStringLiteral("77"));
    t.digitar("edtComplemento", QStringLiteral("Sala 2"));
    t.digitar("edtCEP", QStringLiteral("01001-000"));
    t.clicar("btnCEP");
    // No box may appear: a city missing from the database is not an error for the user to deal
    // with.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    TOrvikClientDataSet *d = t.dados();
    QCOMPARE(d->GetInt(QStringLiteral("NCHPAIS")), m_brasil);
    QCOMPARE(d->GetInt(QStringLiteral("NCHESTADO")), m_sp);
    // Searched for after the click, because the row exists only once the lookup has registered it.
    // The state key limits the search to SP.
    const int saoPaulo = MetodoToInt(QStringLiteral("TBD_Cidades.SQLLocalizarCidade"),
                                     {AddParamInt(QStringLiteral("CHAVE_ESTADO"), m_sp), AddParamStr(QStringLiteral("CIDADE"), QStringLiteral("São Paulo"))});
    QVERIFY(saoPaulo > 0);
    QCOMPARE(d->GetInt(QStringLiteral("NCHCIDADE")), saoPaulo);
    // No key for this district was collected in initTestCase, so any positive key will do; the
    // text shown in the list then proves it is the right one.
    QVERIFY(d->GetInt(QStringLiteral("NCHBAIRRO")) > 0);
    QCOMPARE(t.controle<QComboBox>("cboBairro")->currentText(), QStringLiteral("Sé"));
    QCOMPARE(t.controle<QComboBox>("cboTipoLogradouro")->currentText(), QStringLiteral("Praça"));
    // The service's street is split in two: "Praça" goes to the street type and "da Sé" to the
    // street name.
    QCOMPARE(d->GetStr(QStringLiteral("TLOGRADOURO")), QStringLiteral("da Sé"));
    // Number and complement stay as typed.
    QCOMPARE(t.controle<QLineEdit>("edtNumero")->text(), QStringLiteral("77"));
    QCOMPARE(t.controle<QLineEdit>("edtComplemento")->text(), QStringLiteral("Sala 2"));
    t.clicar("btnCancelar");
}

// Covers the two ways in which the lookup must not run: while inserting without a CEP, which the
// user is told about, and while browsing, which changes nothing and says nothing.
void TstSubformulariosPessoa::consultaCEPSoEditando()
{
    {
        // The inner block destroys this form before the row below is inserted and the second form
        // opened.
        TelaEndereco t(m_pessoa, 0, true);
        t.clicar("btnCEP");
        const QStringList caixas = m_sessao->tirarCaixas();
        QCOMPARE(caixas.size(), 1);
        QVERIFY(caixas.constFirst().endsWith(QStringLiteral("Favor informar o CEP antes de consultar.")));
        t.clicar("btnCancelar");
    }
    const int endereco = ApoioRegistros::inserir(QStringLiteral("TBD_EnderecosEntidades"),
                                                 {{QStringLiteral("NCHENTIDADE"), m_pessoa},
                                                  {QStringLiteral("TLOGRADOURO"), QStringLiteral("Sem mudança")},
                                                  {QStringLiteral("TCEP"), QStringLiteral("13010-000")}});
    TelaEndereco t(m_pessoa, 0, false);
    // The person may already have addresses saved by earlier tests, so the form is moved to the
    // row just inserted.
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), endereco));
    QCOMPARE(t.dados()->State(), dsBrowse);
    QVERIFY(!t.controle("btnCEP")->isEnabled());
    // The button is off while browsing, and clicking a disabled button does nothing. Enabling it
    // by force reaches the handler itself, which must check the state on its own.
    t.controle<QPushButton>("btnCEP")->setEnabled(true);
    t.clicar("btnCEP");
    // The row holds a CEP, so an unguarded lookup would have had something to search for and could
    // have replaced the street.
    QCOMPARE(t.dados()->GetStr(QStringLiteral("TLOGRADOURO")), QStringLiteral("Sem mudança"));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

// A new passport is proposed due ten years after its issue; both dates are
// kept without time.
void TstSubformulariosPessoa::passaporteVenceEmDezAnos()
{
    TelaPassaporte t(m_pessoa, 0, true);
    QCOMPARE(t.form.windowTitle(), QStringLiteral("Passaportes"));
    const QDate expedicao = t.controle<QDateEdit>("dtpDataExpedicao")->date();
    // 120 months are ten years. QDate::addMonths falls back to the last day of the month when the
    // day does not exist: 29 February 2024 gives 28 February 2034.
    QCOMPARE(t.controle<QDateEdit>("dtpDataVencimento")->date(), expedicao.addMonths(120));
    // A leap day is used on purpose: 2034 has no 29 February, so the due date typed below is the
    // 28th. The due date is set after the issue date, so it is the value in the picker when
    // saving.
    t.controle<QDateEdit>("dtpDataExpedicao")->setDate(QDate(2024, 2, 29));
    t.controle<QDateEdit>("dtpDataVencimento")->setDate(QDate(2034, 2, 28));
    t.digitar("edtDescricao", QStringLiteral("FX123456"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const auto salvo = MetodoConsulta(QStringLiteral("TBD_PassaportesEntidade.SQLCadastro"),
                                      {AddParamInt(QStringLiteral("ENTIDADE"), m_pessoa)});
    // The person's passports come as a list, so the row is found by its number before its dates
    // are compared.
    QVERIFY(salvo->CDS()->Locate(QStringLiteral("TNUMERO_PASSAPORTE"), QStringLiteral("FX123456")));
    // The comparison is with midnight, so any time of day stored along with the date would fail
    // it.
    QCOMPARE(salvo->CDS()->GetDH(QStringLiteral("DDATA_EXPEDICAO")), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    QCOMPARE(salvo->CDS()->GetDH(QStringLiteral("DDATA_VENCIMENTO")), QDateTime(QDate(2034, 2, 28), QTime(0, 0)));
    QCOMPARE(salvo->CDS()->GetInt(QStringLiteral("NCHENTIDADE")), m_pessoa);
}

// Only the name is required; the telephones take digits alone.
void TstSubformulariosPessoa::contatoSoComDescricao()
{
    // The contact form takes the key first and the person second, the reverse of the address and
    // passport forms; 0 means a new contact.
    TelaContato t(0, m_pessoa);
    QCOMPARE(t.dados()->State(), dsInsert);
    // Saving the untouched form must be refused with a single box, and the form must stay usable
    // for the second attempt.
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas().size(), 1);
    // Typing "(19) 9a8b" leaves 1, 9, 9 and 8: the brackets, the space and the letters are
    // dropped.
    t.digitar("edtCelular", QStringLiteral("(19) 9a8b"));
    QCOMPARE(t.controle<QLineEdit>("edtCelular")->text(), QStringLiteral("1998"));
    t.digitar("edtDescricao", QStringLiteral("Recepcao"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const auto lista = MetodoConsulta(QStringLiteral("TBD_Contatos.SQLListaContatos"), {AddParamInt(QStringLiteral("ENTIDADE"), m_pessoa)});
    QVERIFY(lista->CDS()->Locate(QStringLiteral("TDESCRICAO"), QStringLiteral("Recepcao")));
}

// Professions follow their permission keys; complements and answers are
// open to anyone.
void TstSubformulariosPessoa::listasDeEscolhas()
{
    // The user gets the permission to register professions and no other from this list, so the
    // buttons below show the effect of that single key.
    ApoioRegistros::criarUsuario(QStringLiteral("profissoes"), {QStringLiteral("LPROFISSOES_CADASTRAR")});
    QVERIFY(EntrarComo(QStringLiteral("profissoes"), QStringLiteral("senha-profissoes")));
    // Puts the session's own user back even when a check returns early. As it is declared before
    // the forms, it runs after they are destroyed, and the next test does not inherit the
    // restricted user.
    const auto voltar = qScopeGuard([this] { EntrarComo(m_sessao->servidor().usuario(), m_sessao->servidor().senha()); });
    {
        TelaCadastro<TfrmCadastroProfissoesEntidades> t(0, false);
        QCOMPARE(t.form.windowTitle(), QStringLiteral("Profissões"));
        QVERIFY(t.controle("btnNovo")->isEnabled());
        t.clicar("btnNovo");
        t.digitar("edtDescricao", QStringLiteral("Engenheira"));
        t.clicar("btnGravar");
        QCOMPARE(m_sessao->tirarCaixas(), QStringList());
        // The row just saved could be altered or deleted by its state, so the buttons can be off
        // only for lack of those permissions.
        QVERIFY(!t.controle("btnAlterar")->isEnabled());
        QVERIFY(!t.controle("btnExcluir")->isEnabled());
    }
    // Still logged in as the restricted user: saving here shows that complements ask for no key.
    TelaCadastro<TfrmCadastroComplementosEnderecos> complementos(0, false);
    QCOMPARE(complementos.form.windowTitle(), QStringLiteral("Cadastro de complementos de endereços"));
    complementos.clicar("btnNovo");
    complementos.digitar("edtDescricao", QStringLiteral("Fundos"));
    complementos.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    TelaCadastro<TfrmRespostasComoConheceuEmpresa> respostas(0, false);
    QCOMPARE(respostas.form.windowTitle(), QStringLiteral("Respostas: Como conheceu a empresa?"));
    QVERIFY(respostas.controle("btnNovo")->isEnabled());
}

// The library's entries open the sub-forms of a person: a new contact, a
// list of addresses without a new row.
void TstSubformulariosPessoa::entradasDosSubformularios()
{
    TMetodosCadastros *cadastros = DllCadastros();
    QString titulo;
    // The library's forms are its own framework copy's: the state shows in
    // the buttons.
    bool novo = false;
    // Opens an entry while a watcher stands ready to receive the form. The watcher must exist
    // before abrir() runs, because its callback is what reads and closes the window so that the
    // call can return. The findings go to titulo and novo, which each new call overwrites.
    const auto ver = [&](const std::function<void()> &abrir) {
        const VigiaJanelaModal vigia([&](QWidget *janela) {
            titulo = janela->windowTitle();
            novo = janela->findChild<QPushButton *>(QStringLiteral("btnGravar"))->isEnabled();
            // A form on a new row is cancelled first, so that it is not closed with a pending
            // record.
            if (auto *cancelar = janela->findChild<QPushButton *>(QStringLiteral("btnCancelar")); cancelar->isEnabled())
                cancelar->click();
            janela->close();
        });
        abrir();
    };
    ver([&] { cadastros->CadastroContatos(0, m_pessoa); });
    QCOMPARE(titulo, QStringLiteral("Contatos"));
    QVERIFY(novo);
    // The same form with false in the last place: it opens on the list, so the save button must be
    // off. The contact before it left novo true, so the result cannot be a leftover.
    ver([&] { cadastros->CadastroEnderecos(m_pessoa, 0, false); });
    QCOMPARE(titulo, QStringLiteral("Endereços"));
    QVERIFY(!novo);
    ver([&] { cadastros->CadastroPassaportesEntidade(m_pessoa, 0, true); });
    QCOMPARE(titulo, QStringLiteral("Passaportes"));
    QVERIFY(novo);
    // From here on only the titles are compared, to show that each entry opens its own form.
    ver([&] { cadastros->CadastroProfissoesEntidades(0, true); });
    QCOMPARE(titulo, QStringLiteral("Profissões"));
    ver([&] { cadastros->CadastroComplementosEnderecos(); });
    QCOMPARE(titulo, QStringLiteral("Cadastro de complementos de endereços"));
    ver([&] { cadastros->CadastroRespostasComoConheceuEmpresa(); });
    QCOMPARE(titulo, QStringLiteral("Respostas: Como conheceu a empresa?"));
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstSubformulariosPessoa>(argc, argv);
}

#include "tst_subformulariospessoa.moc"
