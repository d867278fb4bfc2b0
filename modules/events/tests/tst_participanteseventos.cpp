/*
 * Drives the participants' form through its controls and checks the outcome in three places: the
 * form's data set, the message boxes gathered by the session, and a new query on the saved record.
 * One session serves all the cases, and no case removes the participants it inserts, so a later
 * case sees the rows of the earlier ones. The raffle cases put their rows straight into the table,
 * while the saving cases type them into the form to go through its checks.
 */
#include "entradasregistro.h"
#include "interfaceusuario.h"
#include "menuteste.h"
#include "principalteste.h"
#include "registrosteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmcadastroparticipanteseventos.h"
#include "untdll.h"
#include "untmetodosconsulta.h"

#include <QCheckBox>
#include <QTableView>
#include <QTest>

// The events library against the stand-in: its entries, a new
// participant's defaults, the tickets check on saving and the raffle over
// the participants the form shows.
class TstParticipantesEventos final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void entradasDaBiblioteca();
    // The raffles first: they count on who has tickets so far.
    void sorteioSemIngressosEntregues();
    void sorteioFicaNoVencedor();
    void entreguesAlemDosCompradosRecusado();
    void novoParticipanteEPagante();

private:
    static int novoParticipante(const QString &nome, int comprados, int entregues);

    // Built once in initTestCase and kept for every case.
    std::unique_ptr<SessaoTeste> m_sessao;
};

// Inserts without going through the form, so its defaults and its check on saving do not apply.
// The kind is fixed at 1, the paying spectator. The returned key is what sorteioFicaNoVencedor
// compares with the form's current record.
int TstParticipantesEventos::novoParticipante(const QString &nome, int comprados, int entregues)
{
    return InserirRegistro(QStringLiteral("TBD_ParticipantesEventos"),
                           {{QStringLiteral("TDESCRICAO"), nome},
                            {QStringLiteral("NQTD_INGRESSOS_COMPRADOS"), comprados},
                            {QStringLiteral("NQTD_INGRESSOS_ENTREGUES"), entregues},
                            {QStringLiteral("NTIPO_ESPECTADOR"), 1}});
}

void TstParticipantesEventos::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    // A failure here makes Qt Test skip all the cases, so none runs on a session that is not
    // ready.
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    // novoParticipanteEPagante later picks this promotion by its text.
    InserirRegistro(QStringLiteral("TBD_PromocoesEventos"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Meia-entrada")}});
}

void TstParticipantesEventos::init()
{
    // The result is dropped on purpose: taking the boxes empties the list, so each case counts
    // only its own.
    m_sessao->tirarCaixas();
}

void TstParticipantesEventos::cleanup()
{
    // An error gathered during the case fails it here even when its own checks passed; the joined
    // texts become the failure message.
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join(u'\n')));
    m_sessao->errosInesperados.clear();
}

void TstParticipantesEventos::entradasDaBiblioteca()
{
    // The events library fills two entries, the registry and the forced HTTP disconnection, hence
    // the 2.
    QCOMPARE(EntradasPreenchidas(DllEventos()), TodasAsEntradas(2));
    QCOMPARE(TituloAbertoPeloMenu(QStringLiteral("Eventos | Participantes")),
             QStringLiteral("Cadastro de participantes do evento"));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

void TstParticipantesEventos::novoParticipanteEPagante()
{
    TelaCadastro<TfrmCadastroParticipantesEventos> t;
    t.clicar("btnNovo");
    // Checked before anything is typed, so these are the defaults that the form's
    // cdsCadastroAfterInsert gives to a new record.
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("NTIPO_ESPECTADOR"))->AsInteger(), 1);
    for (const char *caixa : {"chkOrganizador", "chkConvidado", "chkAcompanhante", "chkTrabalhaEvento"})
        QVERIFY2(!t.controle<QCheckBox>(caixa)->isChecked(), caixa);
    QVERIFY(t.itens("cboPromocao").contains(QStringLiteral("Meia-entrada")));
    t.digitar("edtDescricao", QStringLiteral("Joana Prado"));
    t.digitar("edtQtdIngressosComprados", QStringLiteral("2"));
    // 2 delivered of 2 bought is the limit that still saves, since only a delivered count above
    // the bought one is refused.
    t.digitar("edtQtdIngressosEntregues", QStringLiteral("2"));
    t.controle<QCheckBox>("chkConvidado")->click();
    t.escolher("cboPromocao", QStringLiteral("Meia-entrada"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // Queried again by key, so the checks below see what was saved and not what the form still
    // holds in memory.
    const auto gravado = MetodoConsulta(QStringLiteral("TBD_ParticipantesEventos.SQLCadastro"),
                                        {AddParamInt(QStringLiteral("CHAVE"), t.form.ChaveCadastro())});
    QCOMPARE(gravado->CDS()->GetStr(QStringLiteral("TDESCRICAO")), QStringLiteral("Joana Prado"));
    QCOMPARE(gravado->CDS()->GetInt(QStringLiteral("NTIPO_ESPECTADOR")), 1);
    QVERIFY(gravado->CDS()->GetBln(QStringLiteral("LCONVIDADO")));
    QVERIFY(!gravado->CDS()->GetBln(QStringLiteral("LORGANIZADOR")));
    // The promotion's key is not known here; a positive one is enough to show that the choice in
    // the combo was stored.
    QVERIFY(gravado->CDS()->GetInt(QStringLiteral("NCHPROMOCAO_EVENTO")) > 0);
}

// 3 bought and 4 delivered cannot be saved; what was typed stays, and 3
// delivered then saves.
void TstParticipantesEventos::entreguesAlemDosCompradosRecusado()
{
    TelaCadastro<TfrmCadastroParticipantesEventos> t;
    t.clicar("btnNovo");
    t.digitar("edtDescricao", QStringLiteral("Rui Campos"));
    t.digitar("edtQtdIngressosComprados", QStringLiteral("3"));
    t.digitar("edtQtdIngressosEntregues", QStringLiteral("4"));
    t.clicar("btnGravar");
    const QStringList caixas = m_sessao->tirarCaixas();
    QCOMPARE(caixas.size(), 1);
    // Only the end is compared, so text placed before the message in the box does not matter.
    QVERIFY2(caixas.constFirst().endsWith(
                 QStringLiteral("A quantidade entregue não pode ser maior que a quantidade comprada.")),
             qPrintable(caixas.constFirst()));
    // The refusal happens before the post, so the record is still being inserted and can be
    // corrected in place.
    QCOMPARE(t.dados()->State(), dsInsert);
    QCOMPARE(t.controle<QLineEdit>("edtDescricao")->text(), QStringLiteral("Rui Campos"));
    const auto antes = MetodoConsulta(QStringLiteral("TBD_ParticipantesEventos.SQLCadastro"),
                                      {AddParamInt(QStringLiteral("CHAVE"), t.form.ChaveCadastro())});
    // The refused record must not have reached the table: its key finds no row.
    QVERIFY(antes->CDS()->IsEmpty());
    t.digitar("edtQtdIngressosEntregues", QStringLiteral("3"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(t.dados()->State(), dsBrowse);
    const auto depois = MetodoConsulta(QStringLiteral("TBD_ParticipantesEventos.SQLCadastro"),
                                       {AddParamInt(QStringLiteral("CHAVE"), t.form.ChaveCadastro())});
    QCOMPARE(depois->CDS()->GetInt(QStringLiteral("NQTD_INGRESSOS_ENTREGUES")), 3);
}

// Nobody has received tickets yet: the raffle says so and the form stays
// where it was.
void TstParticipantesEventos::sorteioSemIngressosEntregues()
{
    // No case that runs earlier inserts a participant with tickets, so these two rows leave the
    // raffle with nobody to draw.
    novoParticipante(QStringLiteral("Sem ingressos"), 2, 0);
    novoParticipante(QStringLiteral("Também sem ingressos"), 1, 0);
    TelaCadastro<TfrmCadastroParticipantesEventos> t;
    // Starting on the last row lets the key comparison below notice an unwanted jump to the first.
    t.dados()->Last();
    const int antes = t.form.ChaveCadastro();
    t.clicar("btnSorteio");
    const QStringList caixas = m_sessao->tirarCaixas();
    QCOMPARE(caixas.size(), 1);
    QVERIFY2(caixas.constFirst().endsWith(QStringLiteral("Nenhum participante recebeu ingressos: não há quem sortear.")),
             qPrintable(caixas.constFirst()));
    QCOMPARE(t.form.ChaveCadastro(), antes);
}

// One participant with tickets among ticketless ones always wins, from
// wherever the list stands.
void TstParticipantesEventos::sorteioFicaNoVencedor()
{
    // The ticketless rows of the case before are still in the table, so this is the one row that
    // can win.
    const int vencedor = novoParticipante(QStringLiteral("Único com ingressos"), 5, 5);
    novoParticipante(QStringLiteral("Depois do vencedor"), 1, 0);
    TelaCadastro<TfrmCadastroParticipantesEventos> t;
    // The form keeps only the pointer, so the generator has to exist for as long as the button is
    // clicked. With a single eligible row the draw is bounded(1), which gives 0 whatever the seed.
    QRandomGenerator gerador(3);
    t.form.definirGerador(&gerador);
    // Record numbers start at 1, so the loop includes RecordCount itself and tries the raffle from
    // each row.
    for (int linha = 1; linha <= t.dados()->RecordCount(); ++linha) {
        t.dados()->SetRecNo(linha);
        t.clicar("btnSorteio");
        QCOMPARE(t.form.ChaveCadastro(), vencedor);
    }
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstParticipantesEventos>(argc, argv);
}

#include "tst_participanteseventos.moc"
