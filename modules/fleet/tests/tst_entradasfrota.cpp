/*
 * Checks the table of entry points that the fleet library offers to the rest of the program. It
 * first compares the filled positions with the full range, then opens forms through the menu and
 * through direct calls and compares window titles, and last follows the key returned by the sheet
 * registry. These calls open modal windows that block the test, so helpers act on the window from
 * inside its event loop. One session and one sheet are shared by all the tests.
 */
#include "apoiofrota.h"
#include "entradasregistro.h"
#include "interfaceusuario.h"
#include "menuteste.h"
#include "sessaoteste.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "vigiajanelamodal.h"

#include <QApplication>
#include <QDateEdit>
#include <QTest>

// The fleet library as the launcher and its own forms reach it: the entries
// it fills, each opening its form.
class TstEntradasFrota final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void entradasPreenchidas();
    void abertasPeloMenu_data();
    void abertasPeloMenu();
    void entradasDaPlanilha_data();
    void entradasDaPlanilha();
    void cadastrarPlanilhaRespondeAChave();

private:
    std::unique_ptr<SessaoTeste> m_sessao;
    // The sheet on which the entries of a sheet's rows are opened, and which the last test opens
    // and cancels.
    int m_planilha = 0;
};

void TstEntradasFrota::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    m_planilha = ApoioFrota::NovaPlanilha(QDate(2031, 9, 1));
}

void TstEntradasFrota::entradasPreenchidas()
{
    // The vehicles, the reasons of use, the fixed-value destinations, the parts and
    // services, the maintenances, the disconnect, the sheets' registry, the
    // sheet's main form and the forms of a sheet's rows, the assessment
    // types, the drivers' queue and the batch check; the fleet entries, the
    // quick trip entry, the route map, the trip searches and the trip of a sheet;
    // the passenger scheduling; the reports, the voucher control: every
    // entry.
    QList<int> todas;
    // Positions 0 to 32 must all be filled. The lists are compared as a whole, so a library with
    // one more or one fewer filled entry fails until this bound changes with it.
    for (int i = 0; i < 33; ++i)
        todas.append(i);
    QCOMPARE(EntradasPreenchidas(DllFrota()), todas);
}

void TstEntradasFrota::abertasPeloMenu_data()
{
    // The item holds the menu path, its levels parted by " > ", then " | " and the caption of the
    // action. The title must match the opened window's title to the letter.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("planilhas") << "Controle da Frota > Cadastros | Cadastro de Planilhas" << "Planilhas de Viagens";
    QTest::newRow("tipos de apuração") << "Controle da Frota > Cadastros | Tipos de Apuração de Viagem"
                                       << "Tipos de apuração da viagem";
    QTest::newRow("destinos fixos") << "Controle da Frota > Cadastros | Destinos Fixos" << "Destinos fixos";
    QTest::newRow("peças e serviços") << "Controle da Frota > Cadastros | Peças e Serviços de Manutenção"
                                      << "Peças e serviços de manutenção da frota";
    QTest::newRow("manutenções") << "Controle da Frota | Manutenções da Frota" << "Manutenções da frota";
    QTest::newRow("lançamento de viagens") << "Controle da Frota | Lançamento de viagens" << "Lançamentos de viagens";
    QTest::newRow("localizar viagem") << "Controle da Frota | Localizar Viagem" << "Localizar viagem";
    QTest::newRow("agendamento de passageiros") << "Controle da Frota | Agendamento de Passageiros"
                                                << "Agendamento de passageiro";
    QTest::newRow("controle de vouchers") << "Controle da Frota | Controle de Vouchers" << "Controle de Vouchers";
    QTest::newRow("viagens do motorista") << "Controle da Frota > Relatórios | Viagens do Motorista"
                                          << "Viagens do Motorista";
    QTest::newRow("contas dos agendamentos") << "Controle da Frota > Relatórios | Financeiro dos Agendamentos"
                                             << "Relatório de contas dos agendamentos";
    // The two spaces inside the expected title, here and in the report by day, are part of the
    // comparison; tidying them up makes the row fail.
    QTest::newRow("média por período") << "Controle da Frota > Relatórios | Média por Período"
                                       << "Média da frota  por período";
    QTest::newRow("média por dia") << "Controle da Frota > Relatórios | Média por Dia" << "Média da frota  por dia";
    QTest::newRow("relação de veículos") << "Controle da Frota > Relatórios | Relação de Veículos"
                                         << "Relação de veículos da frota";
    QTest::newRow("agendamentos por período") << "Controle da Frota > Relatórios | Agendamentos por Período"
                                              << "Agendamentos por período";
    // The period reports ask their period first, under the report's title.
    QTest::newRow("período sem carro") << "Controle da Frota > Relatórios | Período Sem Carro" << "Período Sem Carro";
    QTest::newRow("viagens perdidas") << "Controle da Frota > Relatórios | Viagens Perdidas" << "Viagens Perdidas";
    // This report and the next sit under the financial menu, but they are expected to open like
    // the fleet ones.
    QTest::newRow("comissão por captação") << "Financeiro > Relatórios | Comissão Por Captação de viagens"
                                           << "Comissão por captação";
    QTest::newRow("comissão fixa") << "Financeiro > Relatórios | Comissão - Perc. fixo sobre viagens"
                                   << "Comissão - Percentual fixo sobre viagens do motorista";
}

void TstEntradasFrota::abertasPeloMenu()
{
    QFETCH(QString, item);
    QFETCH(QString, titulo);
    QCOMPARE(TituloAbertoPeloMenu(item), titulo);
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join(u'\n')));
}

void TstEntradasFrota::entradasDaPlanilha_data()
{
    // The position selects the call in the switch of entradasDaPlanilha, so a new row here also
    // needs a case there.
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("auxiliar") << 19 << "Auxiliar";
    QTest::newRow("veículos e motoristas") << 22 << "Veículos/Motoristas da Planilha de Viagens";
    QTest::newRow("fila") << 24 << "Fila dos Motoristas";
    QTest::newRow("conferência de viagens") << 25 << "Conferência de Viagens";
    // 26 has no case of its own and is served by the default branch. Any other position left
    // without a case would open this same form and fail on the title.
    QTest::newRow("período sem carro") << 26 << "Período sem carro";
    QTest::newRow("viagem") << 21 << "Viagem";
}

// The entries of a sheet's rows open their forms on the sheet.
void TstEntradasFrota::entradasDaPlanilha()
{
    QFETCH(int, posicao);
    QFETCH(QString, titulo);
    TMetodosFrota *frota = DllFrota();
    // The outer lambda runs at once and hands back the call to make. Its return type is spelled
    // out because each branch returns a lambda of a different type. The calls capture by
    // reference, so they must run before this test ends.
    const std::function<void()> abrir = [&]() -> std::function<void()> {
        switch (posicao) {
        case 19:
            return [&] { frota->AuxiliaresPlanilhaViagem(m_planilha, 0, false); };
        case 22:
            return [&] { frota->VeiculosMotoristasPlanilhaViagem(m_planilha, 0, false); };
        case 24:
            return [&] { frota->FilaMotoristas(m_planilha); };
        case 25:
            return [&] { frota->ConferenciaViagensVeiculoMotorista(m_planilha, 0); };
        case 21:
            return [&] { frota->ViagensPlanilhaViagem(m_planilha, 0, false); };
        default:
            return [&] { frota->CadastroPeriodoSemCarro(m_planilha, 0, false); };
        }
    }();
    // The form is opened inside the helper, which gives back the title of the modal window that
    // came up.
    QCOMPARE(TituloDaJanelaModal(abrir), titulo);
}

// The registry's entry answers the key of a sheet saved on a new record,
// and 0 when the form closes otherwise.
void TstEntradasFrota::cadastrarPlanilhaRespondeAChave()
{
    // Created before the form opens, because the step below looks this person up in the form's
    // list; findText gives -1 for a missing name, which would leave nobody selected.
    NovaPessoa(QStringLiteral("Conferente da Entrada"));
    {
        // Has to be in place before CadastrarPlanilha, which does not return until the window
        // closes. The inner block ends this watcher before the second one starts, so the two never
        // act on the same window.
        const VigiaJanelaModal vigia([](QWidget *janela) {
            // A different day from the shared sheet's, which is 1 September. The description
            // checked below is built from this date: 2 September gives "Caixa 02/09/2031".
            janela->findChild<QDateEdit *>(QStringLiteral("dtpData"))->setDate(QDate(2031, 9, 2));
            auto *conferente = janela->findChild<QComboBox *>(QStringLiteral("cboCaixaInicialConferidoPor"));
            conferente->setCurrentIndex(conferente->findText(QStringLiteral("Conferente da Entrada")));
            janela->findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
        });
        const int chave = DllFrota()->CadastrarPlanilha(0, true);
        // Shows that a window did appear and was handled, so the key checked next comes from the
        // form.
        QVERIFY(vigia.agiu());
        QVERIFY(chave > 0);
        const auto gravada = MetodoConsulta(QStringLiteral("TBD_PlanilhasViagens.SQLCadastro"),
                                            {AddParamInt(QStringLiteral("CHAVE"), chave)});
        QCOMPARE(gravada->CDS()->GetStr(QStringLiteral("TDESCRICAO")), QStringLiteral("Caixa 02/09/2031"));
    }
    const VigiaJanelaModal vigia([](QWidget *janela) {
        janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
        // Cancelling is followed by an explicit close, so that the modal call returns.
        janela->close();
    });
    // An existing sheet is opened here, yet the answer is 0 and not its key, since nothing was
    // saved.
    QCOMPARE(DllFrota()->CadastrarPlanilha(m_planilha, false), 0);
    QVERIFY(vigia.agiu());
}

int main(int argc, char *argv[])
{
    // The application object must exist before any widget, and the user interface is installed
    // before the tests open forms. The fixture is declared last, so it and its session are
    // destroyed while the application still exists.
    QApplication aplicacao(argc, argv);
    InstalarInterfaceUsuario();
    TstEntradasFrota teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_entradasfrota.moc"
