#pragma once

#include "codigos/dfconversaonfe.h"
#include "configuracoesnfe.h"
#include "idanfe.h"
#include "eventonfe.h"
#include "notasfiscais.h"
#include "orvikdfe.h"

#include <QString>

#include <functional>
#include <memory>

class TNFe;

// The NF-e component: it owns the settings, the loaded invoices and the
// loaded events, and hands them to the linked DANFE to print. The client
// never builds, signs or transmits a document; the server does.
class TOrvikNFe final : public TOrvikDFe
{
public:
    TOrvikNFe();
    // Unlinks the DANFE.
    ~TOrvikNFe() override;

    TConfiguracoesNFe &Configuracoes() override { return *m_configuracoes; }
    const TConfiguracoesNFe &Configuracoes() const override { return *m_configuracoes; }
    // Takes the values of `configuracoes`; the component keeps its own
    // settings object, so nothing it hands out is left dangling.
    void SetConfiguracoes(const TConfiguracoesNFe &configuracoes);
    TNotasFiscais &NotasFiscais() { return m_notasFiscais; }
    TEventoNFe &EventoNFe() { return m_eventoNFe; }

    IDANFE *DANFE() const { return m_ligacao ? m_ligacao->danfe : nullptr; }
    // The one place the two-way link is made and broken, from either side:
    // the previous DANFE is unlinked, and the new one leaves the component
    // it was linked to. Setting the current one does nothing.
    void SetDANFE(IDANFE *danfe);
    // The linked DANFE; throws EOrvikNFeException "Componente DANFE não
    // associado." without one.
    IDANFE &VerificarDANFE() const;

    TStatusOrvikNFe Status() const { return m_status; }
    // A change fires the status hook.
    void SetStatus(TStatusOrvikNFe status);
    void SetOnStatusChange(std::function<void()> hook) { m_onStatusChange = std::move(hook); }

    // "NFe" or "NFCe", by the settings' model.
    QString GetNomeModeloDFe() const override;
    QString GetNameSpaceURI() const override;

    // The 36-digit contingency key the DANFE prints for a document issued
    // on security paper.
    QString GerarChaveContingencia(const TNFe &NFe) const;

    // The events loaded in EventoNFe, and the number voidings. Without a
    // DANFE they fail through the error path with "Componente DANFE não
    // associado.".
    void ImprimirEvento();
    void ImprimirEventoPDF();
    void ImprimirInutilizacao();
    void ImprimirInutilizacaoPDF();

    // Status codes of an authorised, a processed and a cancelled document.
    static bool CstatConfirmada(int cStat);
    static bool CstatProcessado(int cStat);
    static bool CstatCancelada(int cStat);

private:
    IDANFE *danfeParaEventos() const;
    void desligarDANFE();

    std::unique_ptr<TConfiguracoesNFe> m_configuracoes;
    TNotasFiscais m_notasFiscais;
    TEventoNFe m_eventoNFe;
    std::shared_ptr<IDANFE::Ligacao> m_ligacao;
    TStatusOrvikNFe m_status = stIdle;
    std::function<void()> m_onStatusChange;
};
