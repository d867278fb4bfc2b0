#pragma once

#include "conjunto.h"
#include "orviknfedanfeclass.h"
#include "saidadanfe.h"

#include <QColor>
#include <QString>

#include <cstdint>

class TInfEventoCollectionItem;

enum TNomeFonte : std::uint8_t { nfTimesNewRoman, nfCourierNew, nfArial };

// The font choices of the layouts.
struct TFonte
{
    TNomeFonte Nome = nfTimesNewRoman;
    // Value fields in bold.
    bool Negrito = false;
    int TamanhoFonte_RazaoSocial = 8;
};

// Details printed under a product; ordinals are the set's bits.
enum TDetVeiculo : std::uint8_t {
    dv_tpOp,
    dv_chassi,
    dv_cCor,
    dv_xCor,
    dv_pot,
    dv_cilin,
    dv_pesoL,
    dv_pesoB,
    dv_nSerie,
    dv_tpComb,
    dv_nMotor,
    dv_CMT,
    dv_dist,
    dv_anoMod,
    dv_anoFab,
    dv_tpPint,
    dv_tpVeic,
    dv_espVeic,
    dv_VIN,
    dv_condVeic,
    dv_cMod,
    dv_cCorDENATRAN,
    dv_lota,
    dv_tpRest
};
enum TDetMedicamento : std::uint8_t { dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC };
enum TDetArmamento : std::uint8_t { da_tpArma, da_nSerie, da_nCano, da_descr };
enum TDetCombustivel : std::uint8_t {
    dc_cProdANP,
    dc_CODIF,
    dc_qTemp,
    dc_UFCons,
    dc_CIDE,
    dc_qBCProd,
    dc_vAliqProd,
    dc_vCIDE
};
using TDetVeiculos = Conjunto<TDetVeiculo>;
using TDetMedicamentos = Conjunto<TDetMedicamento>;
using TDetArmamentos = Conjunto<TDetArmamento>;
using TDetCombustiveis = Conjunto<TDetCombustivel>;

// The DANFE component of the fiscal library: the portrait DANFE of the
// loaded invoices and the report of the loaded events (correction letter,
// cancellation), on paper through an optional modal preview, or as PDF
// files. Landscape and simplified DANFEs and the number-voiding report are
// not built: asking for them raises EOrvikNFeException.
class TOrvikNFeDANFeRL final : public TOrvikNFeDANFEClass
{
public:
    TOrvikNFeDANFeRL();

    QString NomeClasse() const override { return QStringLiteral("TOrvikNFeDANFeRL"); }

    // The portrait kind turns ExibirEAN off.
    void SetTipoDANFE(TdfTipoImpressao tipo) override;
    bool ExibirEAN() const { return m_exibirEAN; }
    // Stays off while the kind is portrait.
    virtual void SetExibirEAN(bool exibir);

    // Prints, or shows in the preview, the document, or every loaded one
    // chained into one job.
    void ImprimirDANFE(const TNFe *NFe) override;
    // Writes "<key>-nfe.pdf" for the document, or for each loaded one, in
    // PathPDF.
    void ImprimirDANFEPDF(const TNFe *NFe) override;
    // Every loaded event, each its own job, with the loaded invoice of its
    // key when there is one; the argument is not used.
    void ImprimirEVENTO(const TNFe *NFe) override;
    void ImprimirEVENTOPDF(const TNFe *NFe) override;
    void ImprimirINUTILIZACAO(const TNFe *NFe) override;
    void ImprimirINUTILIZACAOPDF(const TNFe *NFe) override;

    // Writes the DANFE of one invoice to that file. A blank name raises
    // "Erro ao gerar PDF. Arquivo não informado"; a name without a folder
    // goes to the user's data folder; a folder that cannot be made raises
    // "Erro ao gerar PDF. Diretório: <folder> não pode ser criado".
    void SalvarPDF(const TNFe &NFe, const QString &arquivo);

    // Where the jobs go; by default the printer, the preview and the files.
    void SetSaida(SaidaDanfe saida) { m_saida = std::move(saida); }

    QString MarcadAgua;
    int LarguraCodProd = 54;
    TFonte Fonte;
    TDetVeiculos DetVeiculos{dv_chassi, dv_xCor, dv_nSerie, dv_tpComb, dv_nMotor, dv_anoMod, dv_anoFab};
    TDetMedicamentos DetMedicamentos{dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC};
    TDetArmamentos DetArmamentos{da_tpArma, da_nSerie, da_nCano, da_descr};
    TDetCombustiveis DetCombustiveis{dc_cProdANP, dc_CODIF,     dc_qTemp,    dc_UFCons,
                                     dc_CIDE,     dc_qBCProd,   dc_vAliqProd, dc_vCIDE};
    bool QuebraLinhaEmDetalhamentoEspecifico = true;
    bool ExibeCampoFatura = false;
    bool MostraDadosISSQN = false;
    // Height of one row of the boxed blocks, in report pixels.
    int AltLinhaComun = 30;
    int EspacoEntreProdutos = 7;
    bool AlternaCoresProdutos = false;
    QColor CorDestaqueProdutos = Qt::white;
    TImprimirUnidQtdeValor ImprimirUnQtVlComercial = iuComercial;
    bool ExibirBandInforAdicProduto = false;
    bool ImprimirDadosDocReferenciados = true;

private:
    DocumentoDanfe montarDANFE(const TNFe &NFe) const;
    void enviar(const TrabalhoDanfe &trabalho) const;
    TrabalhoDanfe trabalhoImpressao() const;
    void imprimirEventos(bool pdf);

    bool m_exibirEAN = false;
    SaidaDanfe m_saida;
};
