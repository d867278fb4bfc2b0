#include "dmnfe.h"

#include <QCoreApplication>
#include <QTest>

// The NF-e settings the fiscal library keeps for its component.
class TstDmNFe final : public QObject
{
    Q_OBJECT

private slots:
    void configuracoesArmazenadas();
    void filhoDaAplicacao();
};

void TstDmNFe::configuracoesArmazenadas()
{
    CriarDmNFe();
    QVERIFY(dmNFe);
    const TConfiguracoesNFe &c = dmNFe->OrvikNFe1.Configuracoes();
    QCOMPARE(c.Geral().SSLLib(), libNone);
    QCOMPARE(c.Geral().SSLCryptLib(), cryNone);
    QCOMPARE(c.Geral().SSLHttpLib(), httpNone);
    QCOMPARE(c.Geral().SSLXmlSignLib(), xsNone);
    QCOMPARE(c.Geral().FormaEmissao(), teContingencia);
    QCOMPARE(c.Geral().FormatoAlerta(), QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."));
    QCOMPARE(c.Geral().VersaoDF(), ve200);
    QVERIFY(c.Geral().AtualizarXMLCancelado());
    QVERIFY(const_cast<TConfiguracoesNFe &>(c).Arquivos().OrdenacaoPath().isEmpty());
    QCOMPARE(c.WebServices().UF(), QStringLiteral("SP"));
    QCOMPARE(c.WebServices().AguardarConsultaRet(), 15000);
    QVERIFY(c.WebServices().AjustaAguardaConsultaRet());
    QCOMPARE(c.WebServices().TimeOut(), 20000);
    QCOMPARE(c.WebServices().QuebradeLinha(), QStringLiteral("|"));
    // What the settings leave to their defaults stays so.
    QCOMPARE(c.WebServices().Ambiente(), taHomologacao);
    QCOMPARE(c.Geral().ModeloDF(), moNFe);
}

void TstDmNFe::filhoDaAplicacao()
{
    // Made once, owned by the program's one application object.
    TdmNFe *primeiro = dmNFe;
    CriarDmNFe();
    QCOMPARE(dmNFe, primeiro);
    QCOMPARE(dmNFe->parent(), QCoreApplication::instance());
    QCOMPARE(QCoreApplication::instance()->findChild<QObject *>(QStringLiteral("dmNFe")), dmNFe);
    delete dmNFe;
    QVERIFY(!dmNFe);
}

QTEST_GUILESS_MAIN(TstDmNFe)

#include "tst_dmnfe.moc"
