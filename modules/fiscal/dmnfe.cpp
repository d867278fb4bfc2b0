#include "dmnfe.h"

#include <QCoreApplication>

TdmNFe *dmNFe = nullptr;

TdmNFe::TdmNFe() : QObject(QCoreApplication::instance())
{
    setObjectName(QStringLiteral("dmNFe"));
    // Transmission is the server's work: the library choices, the
    // contingency emission and the web-service values are kept as the
    // settings the issuer stored, and nothing here reads them.
    TConfiguracoesNFe &configuracoes = OrvikNFe1.Configuracoes();
    TGeralConfNFe &geral = configuracoes.Geral();
    geral.SetSSLLib(libNone);
    geral.SetSSLCryptLib(cryNone);
    geral.SetSSLHttpLib(httpNone);
    geral.SetSSLXmlSignLib(xsNone);
    geral.SetFormaEmissao(teContingencia);
    geral.SetFormatoAlerta(QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."));
    geral.SetVersaoDF(ve200);
    geral.SetAtualizarXMLCancelado(true);
    configuracoes.Arquivos().OrdenacaoPath().clear();
    TWebServicesConf &webServices = configuracoes.WebServices();
    webServices.SetUF(QStringLiteral("SP"));
    webServices.SetAguardarConsultaRet(15000);
    webServices.SetAjustaAguardaConsultaRet(true);
    webServices.SetTimeOut(20000);
    webServices.SetQuebradeLinha(QStringLiteral("|"));

    // The DANFE's stored values where they differ from its own.
    OrvikNFeDANFeRL1.SetOrvikNFe(&OrvikNFe1);
    OrvikNFeDANFeRL1.TamanhoFonte_DemaisCampos = 10;
    TCasasDecimais &casas = OrvikNFeDANFeRL1.CasasDecimais();
    casas._Mask_qCom = QStringLiteral("###,###,###,##0.00");
    casas._Mask_vUnCom = QStringLiteral("###,###,###,##0.00");
    dmNFe = this;
}

TdmNFe::~TdmNFe()
{
    if (dmNFe == this)
        dmNFe = nullptr;
}

void CriarDmNFe()
{
    if (!dmNFe)
        new TdmNFe;
}
