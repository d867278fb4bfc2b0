/*
 * Creates the NF-e data module and compares its settings, its link with the DANFE component and
 * its ownership with the expected values. The tests share the global dmNFe and their order
 * matters: the first two create it if needed, and the last one compares with the module they left
 * and then deletes it.
 */
#include "dmnfe.h"

#include <QCoreApplication>
#include <QTest>

// The NF-e settings the fiscal library keeps for its component.
class TstDmNFe final : public QObject
{
    Q_OBJECT

private slots:
    void configuracoesArmazenadas();
    void danfeLigadoNosDoisSentidos();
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
    // The const is cast away just to make this call; the list is read and not changed.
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

void TstDmNFe::danfeLigadoNosDoisSentidos()
{
    CriarDmNFe();
    TOrvikNFeDANFeRL &danfe = dmNFe->OrvikNFeDANFeRL1;
    // The link has to hold from both ends: the NF-e component points to this DANFE, and the DANFE
    // points back to that component.
    QCOMPARE(dmNFe->OrvikNFe1.DANFE(), &danfe);
    QCOMPARE(danfe.OrvikNFe(), &dmNFe->OrvikNFe1);
    // The stored values that differ from the component's own.
    QCOMPARE(danfe.TipoDANFE(), tiRetrato);
    QCOMPARE(danfe.TamanhoFonte_DemaisCampos, 10);
    QCOMPARE(danfe.CasasDecimais().Formato, tdetInteger);
    QCOMPARE(danfe.CasasDecimais()._qCom(), 4);
    QCOMPARE(danfe.CasasDecimais()._vUnCom(), 4);
    QCOMPARE(danfe.CasasDecimais()._Mask_qCom, QStringLiteral("###,###,###,##0.00"));
    QCOMPARE(danfe.CasasDecimais()._Mask_vUnCom, QStringLiteral("###,###,###,##0.00"));
    QCOMPARE(danfe.MargemSuperior, 0.7);
    QCOMPARE(danfe.MargemEsquerda, 0.7);
    QVERIFY(danfe.ImprimirTotalLiquido);
    QVERIFY(!danfe.ImprimirDescPorc);
    QVERIFY(danfe.MostrarPreview);
    QCOMPARE(danfe.LarguraCodProd, 54);
    // A new invoice takes the DANFE's kind as its print type.
    QCOMPARE(dmNFe->OrvikNFe1.NotasFiscais().Add().NFe().Ide.tpImp, tiRetrato);
    // The module outlives this test, so the invoice added above is removed again.
    dmNFe->OrvikNFe1.NotasFiscais().Clear();
}

void TstDmNFe::filhoDaAplicacao()
{
    // Made once, owned by the program's one application object.
    TdmNFe *primeiro = dmNFe;
    CriarDmNFe();
    QCOMPARE(dmNFe, primeiro);
    QCOMPARE(dmNFe->parent(), QCoreApplication::instance());
    QCOMPARE(QCoreApplication::instance()->findChild<QObject *>(QStringLiteral("dmNFe")), dmNFe);
    // Deleting a QObject also takes it off its parent's list, so the application will not delete
    // it a second time; the global must then read as null.
    delete dmNFe;
    QVERIFY(!dmNFe);
}

// A QCoreApplication is enough for these tests, and it is the parent that filhoDaAplicacao
// expects.
QTEST_GUILESS_MAIN(TstDmNFe)

#include "tst_dmnfe.moc"
