/*
 * Checks the fleet objects directly, without their edit forms, by writing properties, saving and
 * reading the result back from the server. A table of small write functions feeds one data-driven
 * test on how a 0 is stored, and the table's keys serve both as row names and as the way back to
 * each entry. Other tests cover moving an object between records, adding money amounts and turning
 * a status code into text. The last one opens the modal search and works it from a handler,
 * comparing the rows shown with its filter on and off.
 */
#include "apoiofrota.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "unttiposfrota.h"
#include "untmetodosconsulta.h"
#include "uobjfrota.h"
#include "vigiajanelamodal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <functional>

namespace {

// One property of a fleet object written with 0 on a new record, and what
// the server then keeps.
struct EscritaZero
{
    // The server class without its method; the test appends ".SQLCadastro" to read the record
    // back.
    const char *classe;
    const char *campo;
    // True when the field must come back null, false when it must come back as a stored 0. This is
    // set for each property and cannot be told from the field name: NCHENTIDADE_DESPESAS_PADRAO is
    // expected to keep 0, while the other NCH fields listed are expected null.
    bool nulo;
    // Creates and saves a new record at each call and returns its key, so nothing is written until
    // the test runs the row.
    std::function<int()> gravarZero;
};

// Builds the write step for one property of one object type. Objeto has to be named by the caller,
// while the type of the setter lambda is deduced.
template <typename Objeto, typename Escrever>
std::function<int()> gravar(Escrever escrever)
{
    // The setter is captured by value because the returned function outlives the temporary lambda
    // passed in.
    return [escrever] {
        Objeto objeto(0);
        escrever(objeto);
        objeto.Gravar();
        // The key is read after saving, from the object's own dataset, which is where a new
        // record's key can be found.
        return objeto.GetDataSetClasse()->FieldByName(QStringLiteral("CHAVE"))->AsInteger();
    };
}

// Built on the first call and returned by reference, so the begin and end iterators taken in
// separate calls belong to the same container.
const QHash<QString, EscritaZero> &escritas()
{
    // To cover another property, add an entry with a unique key: a repeated key would replace or
    // hide the earlier one. QHash has no fixed order, so the rows do not run in the order written
    // here.
    static const QHash<QString, EscritaZero> e{
        {QStringLiteral("veículo, grupo de despesas"),
         {"TBD_Frota", "NCHGRUPOCONTA_DESPESAS", true, gravar<TFrota>([](TFrota &f) { f.setGrupoContaPadraoDespesa(0); })}},
        {QStringLiteral("veículo, empresa"),
         {"TBD_Frota", "NCHEMPRESA", true, gravar<TFrota>([](TFrota &f) { f.setEmpresa(0); })}},
        {QStringLiteral("veículo, KM"), {"TBD_Frota", "NKM", false, gravar<TFrota>([](TFrota &f) { f.setKM(0); })}},
        {QStringLiteral("veículo, fornecedor padrão"),
         {"TBD_Frota", "NCHENTIDADE_DESPESAS_PADRAO", false,
          gravar<TFrota>([](TFrota &f) { f.setFornecedorPadraoDespesas(0); })}},
        {QStringLiteral("lançamento, funcionário"),
         {"TBD_LancamentosFrota", "NCHFUNCIONARIO", true,
          gravar<TLancamentosFrota>([](TLancamentosFrota &l) { l.setFuncionario(0); })}},
        {QStringLiteral("lançamento, condição de pagamento"),
         {"TBD_LancamentosFrota", "NCHCOND_PAGAMENTO_DOC", true,
          gravar<TLancamentosFrota>([](TLancamentosFrota &l) { l.setCondicaoPagamentoDoc(0); })}},
        {QStringLiteral("lançamento, tipo"),
         {"TBD_LancamentosFrota", "NTIPO_LANCAMENTO", false,
          gravar<TLancamentosFrota>([](TLancamentosFrota &l) { l.setTipoLancamento(0); })}},
        {QStringLiteral("agendamento, passageiro"),
         {"TBD_AgendamentoPassageiro", "NCHENTIDADE", true,
          gravar<TAgendamentoPassageiro>([](TAgendamentoPassageiro &a) { a.setCodigoPassageiro(0); })}},
        {QStringLiteral("peça, KM do período"),
         {"TBD_PecasServicosFrota", "NKM_PERIODO_MANUTENCAO", false,
          gravar<TPecasServicosFrota>([](TPecasServicosFrota &p) { p.setKmPeriodoManutencao(0); })}},
    };
    return e;
}

} // namespace

// The fleet's objects and types against the stand-in: how a 0 is written,
// the key that reloads, money at the dataset's boundary, and the
// situation of a scheduling read from the low bits of its code.
class TstObjetosFrota final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void zeroGravadoPeloAcesso_data();
    void zeroGravadoPeloAcesso();
    void escreverChaveRecarrega();
    void valorEmDinheiro();
    void situacaoDoAgendamento_data();
    void situacaoDoAgendamento();
    void pesquisaDosAgendamentos();

private:
    // Made once and shared, so records saved by one test remain visible to the later ones.
    std::unique_ptr<SessaoTeste> m_sessao;
};

void TstObjetosFrota::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
}

void TstObjetosFrota::zeroGravadoPeloAcesso_data()
{
    QTest::addColumn<QString>("propriedade");
    // The key is passed both as the row name and as the data, which lets the test look up its
    // entry again. The function itself need not be a QTest column type.
    for (auto it = escritas().constBegin(); it != escritas().constEnd(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key();
}

// A reference (a foreign key) written as 0 is kept null; a value is kept 0.
void TstObjetosFrota::zeroGravadoPeloAcesso()
{
    QFETCH(QString, propriedade);
    // On a const QHash the operator returns a copy; binding it to a const reference keeps that
    // copy alive until the end of the test.
    const EscritaZero &e = escritas()[propriedade];
    const int chave = e.gravarZero();
    QVERIFY(chave > 0);
    // Reads the record in a new query, so the check sees what was stored and not what the object
    // had in memory.
    const auto lido = MetodoConsulta(QLatin1String(e.classe) + QStringLiteral(".SQLCadastro"),
                                     {AddParamInt(QStringLiteral("CHAVE"), chave)});
    const TField *campo = lido->CDS()->FieldByName(QLatin1String(e.campo));
    // Null and 0 are told apart before the number is read; the number is compared only where a
    // value is expected.
    QCOMPARE(campo->IsNull(), e.nulo);
    if (!e.nulo)
        QCOMPARE(campo->AsInteger(), 0);
}

// Writing the key of a saved record moves the object to that record, in
// edit; writing 0 starts a new one.
void TstObjetosFrota::escreverChaveRecarrega()
{
    // Two saved cars are needed to show that the object leaves the first one completely when its
    // key changes.
    const int gol = ApoioFrota::NovoCarro(QStringLiteral("Gol"), QStringLiteral("GOL-0001"));
    const int uno = ApoioFrota::NovoCarro(QStringLiteral("Uno"), QStringLiteral("UNO-0002"));
    TFrota carro(gol);
    QCOMPARE(carro.placa(), QStringLiteral("GOL-0001"));
    carro.setChave(uno);
    QCOMPARE(carro.chave(), uno);
    QCOMPARE(carro.descricao(), QStringLiteral("Uno"));
    // The object can be changed and saved straight after the move, without a separate call to
    // start editing.
    QVERIFY(carro.GetEditando());
    carro.setKM(1500);
    QVERIFY(carro.Gravar());
    // New objects read both cars again: the 1500 must be on the second one, and the first must
    // still have 0, so the save did not go to the record loaded at the start.
    QCOMPARE(TFrota(uno).KM(), 1500);
    QCOMPARE(TFrota(gol).KM(), 0);
    carro.setChave(0);
    QVERIFY(carro.GetInserindo());
    // An empty description shows that the data of the previous car does not carry over into the
    // new record.
    QVERIFY(carro.descricao().isEmpty());
}

// Amounts cross the dataset as the decimal the user typed.
void TstObjetosFrota::valorEmDinheiro()
{
    TLancamentosFrota lancamento(0);
    // The text uses the decimal comma. value() throws if the text could not be converted, so a bad
    // amount would stop the test here.
    const Dinheiro dezCentavos = Dinheiro::deTexto(u"0,10").value();
    // Three times 0.10 added as binary doubles gives 0.30000000000000004, while the exact decimal
    // sum is 0.30, the amount expected back.
    lancamento.setValor(dezCentavos + dezCentavos + dezCentavos);
    lancamento.setTipoLancamento(1);
    QVERIFY(lancamento.Gravar());
    // A second object loaded by key makes the amount travel through storage before it is compared.
    const TLancamentosFrota lido(lancamento.chave());
    QCOMPARE(lido.valor(), Dinheiro::deTexto(u"0,30").value());
    QCOMPARE(lido.valor().formatado(), QStringLiteral("R$ 0,30"));
}

// 130 is 128 + 2 and must read as 2, so the top bit is ignored. 192 is 128 + 64 and must give no
// text: although its lowest bits are 0, it may not be taken for the open situation.
void TstObjetosFrota::situacaoDoAgendamento_data()
{
    QTest::addColumn<int>("nstatus");
    QTest::addColumn<QString>("texto");
    QTest::newRow("aberto") << 0 << "Aberto";
    QTest::newRow("lançado") << 1 << "Lançado";
    QTest::newRow("cancelado") << 2 << "Cancelado";
    QTest::newRow("cancelado com o bit de cima") << 128 + 2 << "Cancelado";
    QTest::newRow("lançado com o bit de cima") << 128 + 1 << "Lançado";
    QTest::newRow("sem situação") << 3 << "";
    QTest::newRow("sem situação com o bit de cima") << 128 + 64 << "";
}

void TstObjetosFrota::situacaoDoAgendamento()
{
    QFETCH(int, nstatus);
    QFETCH(QString, texto);
    // The function returns UTF-8 bytes, which must be decoded as such for the accented text to
    // match. A code without a situation is expected to give empty text.
    QCOMPARE(QString::fromUtf8(TextoStatusAgendamento(nstatus)), texto);
}

// The search shows each scheduling's situation; its first filter, on when
// it opens, leaves out the cancelled ones, whatever the bits above the
// situation hold.
void TstObjetosFrota::pesquisaDosAgendamentos()
{
    const int empresa = dm->Instancia()->InformacoesEmpresa.Codigo;
    // The codes stand for open, cancelled with the upper bit set, and posted. Bia's 130 would
    // escape a filter that compared the whole code with 2.
    const QList<QPair<const char *, int>> agendamentos{{"Ana", 0}, {"Bia", 128 + 2}, {"Caio", 1}};
    // Every record gets the text "Voo 123", but only Caio has the manual marker on, so the text is
    // expected in his row alone. The shared name prefix lets the search separate these records
    // from others.
    for (const auto &[nome, status] : agendamentos)
        InserirRegistro(QStringLiteral("TBD_AgendamentoPassagerio"),
                        {{QStringLiteral("TDESCRICAO"), QStringLiteral("Pesquisa frota ") + QLatin1String(nome)},
                         {QStringLiteral("NSTATUS"), status},
                         {QStringLiteral("NCHEMPRESA"), empresa},
                         {QStringLiteral("LMARCADOR_MANUAL"), status == 1},
                         {QStringLiteral("TTEXTO_MARCADOR_MANUAL"), QStringLiteral("Voo 123")}});
    // Receives one list of rows for each search, in the order the handler runs them: filter on,
    // then filter off.
    QList<QStringList> vistos;
    bool filtroLigado = false;
    // Set up before the search is opened, because that call blocks until the dialog closes.
    // Results are stored in the captured variables and compared afterwards.
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        // Runs one complete search, from choosing the field to collecting the rows, so both filter
        // states go through identical steps.
        const auto pesquisar = [&] {
            janela->findChild<QComboBox *>(QStringLiteral("cbbCampo"))->setCurrentText(QStringLiteral("Nome do passageiro"));
            auto *filtro = janela->findChild<QLineEdit *>(QStringLiteral("edtFiltro"));
            filtro->setText(QStringLiteral("Pesquisa frota"));
            // Setting the text does not start the search; the Return key does.
            QTest::keyClick(filtro, Qt::Key_Return);
            const QAbstractItemModel *m = janela->findChild<QTableView *>(QStringLiteral("grdPesquisa"))->model();
            QStringList linhas;
            for (int l = 0; l < m->rowCount(); ++l) {
                // Cells are found by column title, so moving or adding columns does not disturb
                // the test, but renaming a title does.
                QHash<QString, QString> porTitulo;
                for (int c = 0; c < m->columnCount(); ++c)
                    porTitulo.insert(m->headerData(c, Qt::Horizontal).toString(), m->index(l, c).data().toString());
                linhas.append(porTitulo.value(QStringLiteral("Nome do passageiro")) + u'|'
                              + porTitulo.value(QStringLiteral("Situação")) + u'|'
                              + porTitulo.value(QStringLiteral("Informação adicional")));
            }
            vistos.append(linhas);
        };
        // The dialog opens with the filter on.
        auto *semCancelados = janela->findChild<QCheckBox *>(QStringLiteral("chkFiltro"));
        // Read before any click, since it records the state in which the dialog opens.
        filtroLigado = semCancelados->isChecked();
        pesquisar();
        semCancelados->click();
        pesquisar();
        // Closing the dialog lets the blocked search call return to the test.
        janela->close();
    });
    TAgendamentoPassageiro::PesquisaraAgendamentoPassageiro(nullptr);
    QVERIFY(vigia.agiu());
    QVERIFY(filtroLigado);
    QCOMPARE(vistos.size(), 2);
    // The order of the rows is not part of what is tested, so both lists are sorted before the
    // comparison.
    for (QStringList &linhas : vistos)
        linhas.sort();
    // Bia is missing only from this first list, and the second shows her as cancelled, which
    // proves she was found by the search and left out by the filter.
    QCOMPARE(vistos[0], (QStringList{QStringLiteral("Pesquisa frota Ana|Aberto|"),
                                     QStringLiteral("Pesquisa frota Caio|Lançado|Voo 123")}));
    QCOMPARE(vistos[1], (QStringList{QStringLiteral("Pesquisa frota Ana|Aberto|"),
                                     QStringLiteral("Pesquisa frota Bia|Cancelado|"),
                                     QStringLiteral("Pesquisa frota Caio|Lançado|Voo 123")}));
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstObjetosFrota>(argc, argv);
}

#include "tst_objetosfrota.moc"
