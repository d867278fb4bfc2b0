/*
 * Links the component to its DANFE, guards its settings and status, and computes the contingency
 * key. Component and DANFE share one Ligacao object, which SetDANFE creates and desligarDANFE
 * clears on both sides. Invoice printing reaches the DANFE through VerificarDANFE, which throws
 * directly, while events and voidings use danfeParaEventos, where a log hook may absorb the error.
 */
#include "orviknfe.h"

#include "digitomodulo11.h"
#include "nfe.h"
#include "orviknfeexception.h"
#include "rotinastexto.h"

#include <cmath>

TOrvikNFe::TOrvikNFe()
    : m_configuracoes(std::make_unique<TConfiguracoesNFe>(*this))
    , m_notasFiscais(*this)
{}

TOrvikNFe::~TOrvikNFe()
{
    desligarDANFE();
}

void TOrvikNFe::desligarDANFE()
{
    if (!m_ligacao)
        return;
    // The DANFE drops its share first; the component's own share keeps the Ligacao alive for the
    // lines below.
    if (m_ligacao->danfe)
        m_ligacao->danfe->m_ligacao.reset();
    m_ligacao->nfe = nullptr;
    m_ligacao.reset();
}

void TOrvikNFe::SetDANFE(IDANFE *danfe)
{
    // Also covers null when nothing is linked.
    if (danfe == DANFE())
        return;
    desligarDANFE();
    if (!danfe)
        return;
    // The former component must let go before the new link is stored, or it would still point at
    // this DANFE.
    if (TOrvikNFe *anterior = danfe->OrvikNFe())
        anterior->desligarDANFE();
    m_ligacao = std::make_shared<IDANFE::Ligacao>(IDANFE::Ligacao {this, danfe});
    danfe->m_ligacao = m_ligacao;
}

IDANFE &TOrvikNFe::VerificarDANFE() const
{
    if (!DANFE())
        throw EOrvikNFeException(QStringLiteral("Componente DANFE não associado."));
    return *DANFE();
}

void TOrvikNFe::SetConfiguracoes(const TConfiguracoesNFe &configuracoes)
{
    if (&configuracoes != m_configuracoes.get())
        m_configuracoes->Assign(configuracoes);
}

void TOrvikNFe::SetStatus(TStatusOrvikNFe status)
{
    if (status == m_status)
        return;
    // Stored before the hook runs, so the hook reads the new status.
    m_status = status;
    if (m_onStatusChange)
        m_onStatusChange();
}

QString TOrvikNFe::GetNomeModeloDFe() const
{
    return ModeloDFToPrefixo(m_configuracoes->Geral().ModeloDF());
}

QString TOrvikNFe::GetNameSpaceURI() const
{
    return QStringLiteral("http://www.portalfiscal.inf.br/nfe");
}

QString TOrvikNFe::GerarChaveContingencia(const TNFe &NFe) const
{
    const bool exterior = NFe.Dest.EnderDest.UF == u"EX";
    QString chave;
    if (exterior) {
        chave = QStringLiteral("99");
    } else {
        // An outgoing invoice takes the recipient's municipality, any other the issuer's; the
        // first two digits are kept, so 3550308 gives 35.
        const int municipio =
            NFe.Ide.tpNF == tnSaida ? NFe.Dest.EnderDest.cMun : NFe.Emit.EnderEmit.cMun;
        chave = QString::number(municipio).left(2);
    }

    const TdfTipoEmissao tpEmis = NFe.Ide.tpEmis;
    const bool contingencia =
        tpEmis == teContingencia || tpEmis == teFSDA || tpEmis == teSVCAN || tpEmis == teSVCRS;
    chave += contingencia ? TpEmisToStr(tpEmis) : QStringLiteral("0");

    // Padded on the left to 14: an 11-digit CPF gets three zeros, a foreign recipient fourteen.
    const QString documento = exterior ? QString() : SomenteNumeros(NFe.Dest.CNPJCPF);
    chave += documento.rightJustified(14, u'0');

    const TICMSTot &total = NFe.Total.ICMSTot;
    // The raw value counts ten-thousandths: 123.45 is 1234500, which becomes 12345 cents.
    const qint64 centavos = std::llround(double(total.vNF.raw()) / 100.0);
    chave += IntToStrZero(centavos, 14);
    // 1 when the total has the tax, 2 when it is zero.
    chave += total.vICMS.raw() != 0 ? u'1' : u'2';
    chave += total.vST.raw() != 0 ? u'1' : u'2';
    chave += IntToStrZero(DateTimeToQDateTime(NFe.Ide.dEmi).date().day(), 2);

    // Weights 2 to 9 from the right, 0 for a remainder of 0 or 1.
    return chave + QString::number(digitoModulo11(chave));
}

IDANFE *TOrvikNFe::danfeParaEventos() const
{
    // A log hook may take the error over; then there is nothing to print.
    if (!DANFE())
        GerarException(QStringLiteral("Componente DANFE não associado."));
    return DANFE();
}

void TOrvikNFe::ImprimirEvento()
{
    // Null here means that a log hook handled the missing DANFE, so the call ends quietly.
    if (IDANFE *danfe = danfeParaEventos())
        danfe->ImprimirEVENTO(nullptr);
}

void TOrvikNFe::ImprimirEventoPDF()
{
    if (IDANFE *danfe = danfeParaEventos())
        danfe->ImprimirEVENTOPDF(nullptr);
}

void TOrvikNFe::ImprimirInutilizacao()
{
    if (IDANFE *danfe = danfeParaEventos())
        danfe->ImprimirINUTILIZACAO(nullptr);
}

void TOrvikNFe::ImprimirInutilizacaoPDF()
{
    if (IDANFE *danfe = danfeParaEventos())
        danfe->ImprimirINUTILIZACAOPDF(nullptr);
}

bool TOrvikNFe::CstatConfirmada(int cStat)
{
    return cStat == 100 || cStat == 110 || cStat == 150 || cStat == 301 || cStat == 302
        || cStat == 303;
}

bool TOrvikNFe::CstatProcessado(int cStat)
{
    return CstatConfirmada(cStat);
}

bool TOrvikNFe::CstatCancelada(int cStat)
{
    return cStat == 101 || cStat == 151 || cStat == 155;
}
