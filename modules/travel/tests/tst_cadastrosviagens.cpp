#include "entradasregistro.h"
#include "menuteste.h"
#include "principalteste.h"
#include "registrosteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmcadastroitenspacotesviagens.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QCheckBox>
#include <QTest>

// The travel library against the stand-in: its entries so far and the
// catalogue of package items.
class TstCadastrosViagens final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void entradasDaBiblioteca();
    void novoItemAtivo();

private:
    std::unique_ptr<SessaoTeste> m_sessao;
};

void TstCadastrosViagens::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    InserirRegistro(QStringLiteral("TBD_Moedas"),
                    {{QStringLiteral("TDESCRICAO"), QStringLiteral("Dólar americano")}, {QStringLiteral("TSIMBOLO"), QStringLiteral("US$")}});
}

void TstCadastrosViagens::init()
{
    m_sessao->tirarCaixas();
}

void TstCadastrosViagens::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join(u'\n')));
    m_sessao->errosInesperados.clear();
}

// The entries built so far; the record has no disconnection entry at all.
void TstCadastrosViagens::entradasDaBiblioteca()
{
    QCOMPARE(EntradasPreenchidas(DllViagens()), (QList<int>{1, 2, 3, 4}));
    QCOMPARE(TituloAbertoPeloMenu(QStringLiteral("Viagens > Cadastros | Itens de Pacotes")),
             QStringLiteral("Cadastro de Itens de Pacotes de Viagens"));
    QCOMPARE(TituloAbertoPeloMenu(QStringLiteral("Viagens | Venda de Pacotes")),
             QStringLiteral("Venda de Pacotes de Viagem"));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

// A new item starts active and is saved with its currency and value.
void TstCadastrosViagens::novoItemAtivo()
{
    TelaCadastro<TfrmCadastroItensPacotesViagens> t;
    t.clicar("btnNovo");
    QVERIFY(t.form.findChild<QCheckBox *>()->isChecked());
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("LATIVO"))->AsInteger(), 1);
    t.digitar("edtDescricao", QStringLiteral("Passeio de barco"));
    t.escolher("cboMoeda", QStringLiteral("US$"));
    t.digitar("edtValor", QStringLiteral("45,50"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const auto gravado = MetodoConsulta(QStringLiteral("TBD_ItensPacotesViagens.SQLCadastro"),
                                        {AddParamInt(QStringLiteral("CHAVE"), t.form.ChaveCadastro())});
    QCOMPARE(gravado->CDS()->GetStr(QStringLiteral("TDESCRICAO")), QStringLiteral("Passeio de barco"));
    QVERIFY(gravado->CDS()->GetBln(QStringLiteral("LATIVO")));
    QVERIFY(gravado->CDS()->GetInt(QStringLiteral("NCHMOEDA")) > 0);
    QCOMPARE(gravado->CDS()->FieldByName(QStringLiteral("NVALOR"))->AsDinheiro().formatado(), QStringLiteral("R$ 45,50"));
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstCadastrosViagens>(argc, argv);
}

#include "tst_cadastrosviagens.moc"
