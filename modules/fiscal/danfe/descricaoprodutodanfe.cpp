/*
 * Composes the text of one product row: the name, the additional information and then the groups
 * of specific details, in a fixed order. Each group method of Descricao appends to the same
 * `texto`; it adds nothing when the item has no such data and otherwise opens with a separator.
 * The pieces also leave separators behind them, which DescricaoProdutoDanfe strips at the end, so
 * a new group can follow the same pattern without knowing whether it is the last.
 */
#include "descricaoprodutodanfe.h"

#include "formatosdanfe.h"
#include "itemnfe.h"
#include "orviknfedanferl.h"

namespace {

// Gathers the text of one item. It keeps a reference to the report's settings, so it must not
// outlive them; here it lives for one call of DescricaoProdutoDanfe.
class Descricao final
{
public:
    Descricao(const TOrvikNFeDANFeRL &danfe, QString separador)
        : m_danfe(danfe), m_s(std::move(separador))
    {}

    QString texto;

    const QString &separador() const { return m_s; }

    // The chassis number decides whether the item is a vehicle: without it nothing is added, not
    // even the separator, whatever the other fields hold.
    void veiculo(const TveicProd &v)
    {
        if (v.chassi.isEmpty())
            return;
        texto += m_s;
        const TDetVeiculos &d = m_danfe.DetVeiculos;
        // Adds a field only when the settings select it. An empty value still prints its caption,
        // since only the selection is tested here.
        const auto item = [&](TDetVeiculo membro, const QString &legenda, const QString &valor) {
            if (d.contem(membro))
                texto += legenda + valor + m_s;
        };
        item(dv_tpOp, QStringLiteral("TIPO DA OPERAÇÃO: "), VeiculosTipoOperStr(v.tpOP));
        item(dv_chassi, QStringLiteral("CHASSI: "), v.chassi);
        item(dv_cCor, QStringLiteral("CÓDIGO DA COR: "), v.cCor);
        item(dv_xCor, QStringLiteral("NOME DA COR: "), v.xCor);
        item(dv_pot, QStringLiteral("POTÊNCIA DO MOTOR: "), v.pot);
        item(dv_cilin, QStringLiteral("CILINDRADAS: "), v.Cilin);
        item(dv_pesoL, QStringLiteral("PESO LÍQUIDO: "), v.pesoL);
        item(dv_pesoB, QStringLiteral("PESO BRUTO: "), v.pesoB);
        item(dv_nSerie, QStringLiteral("NÚMERO DE SÉRIE: "), v.nSerie);
        item(dv_tpComb, QStringLiteral("COMBUSTÍVEL: "), VeiculosCombustivelStr(v.tpComb));
        item(dv_nMotor, QStringLiteral("NÚMERO DO MOTOR: "), v.nMotor);
        item(dv_CMT, QStringLiteral("CAP. MÁX. TRAÇÃO: "), v.CMT);
        item(dv_dist, QStringLiteral("DISTÂNCIA ENTRE EIXOS: "), v.dist);
        item(dv_anoMod, QStringLiteral("ANO DO MODELO: "), QString::number(v.anoMod));
        item(dv_anoFab, QStringLiteral("ANO DE FABRICAÇÃO: "), QString::number(v.anoFab));
        item(dv_tpPint, QStringLiteral("TIPO DE PINTURA: "), v.tpPint);
        item(dv_tpVeic, QStringLiteral("TIPO DE VEÍCULO: "), VeiculosTipoStr(v.tpVeic));
        item(dv_espVeic, QStringLiteral("ESPÉCIE DO VEÍCULO: "), VeiculosEspecieStr(v.espVeic));
        item(dv_VIN, QStringLiteral("VIN (CHASSI): "), VeiculosVinStr(v.VIN));
        item(dv_condVeic, QStringLiteral("CONDIÇÃO DO VEÍCULO: "), VeiculosCondicaoStr(v.condVeic));
        item(dv_cMod, QStringLiteral("CÓDIGO MARCA MODELO: "), v.cMod);
        item(dv_cCorDENATRAN, QStringLiteral("CÓDIGO COR DENATRAN: "), VeiculosCorDENATRANStr(v.cCorDENATRAN));
        item(dv_lota, QStringLiteral("CAPACIDADE MÁXIMA DE LOTAÇÃO: "), QString::number(v.lota));
        // The last field closes the group with a line break even when the separator is " - ".
        if (d.contem(dv_tpRest))
            texto += QStringLiteral("RESTRIÇÃO: ") + VeiculosRestricaoStr(v.tpRest) + u'\n';
    }

    // The layout version decides what a medicine shows: from 4 on the ANVISA code, without asking
    // the settings, and before that the batch, quantity and dates, each only when selected. The
    // maximum price is common to both.
    void medicamentos(const TmedCollection &lista, double versao)
    {
        if (lista.Count() == 0)
            return;
        texto += m_s;
        const TDetMedicamentos &d = m_danfe.DetMedicamentos;
        for (int i = 0; i < lista.Count(); ++i) {
            const TmedCollectionItem &med = lista.Items(i);
            if (versao >= 4) {
                texto += QStringLiteral("C.P. ANVISA ") + med.cProdANVISA + m_s;
            } else {
                if (d.contem(dm_nLote))
                    texto += QStringLiteral("LOTE: ") + med.nLote + m_s;
                if (d.contem(dm_qLote))
                    texto += QStringLiteral("QTD: ") + FormatarDecimal(med.qLote, 3) + m_s;
                if (d.contem(dm_dFab))
                    texto += QStringLiteral("FAB: ") + FormatarData(med.dFab) + m_s;
                if (d.contem(dm_dVal))
                    texto += QStringLiteral("VAL: ") + FormatarData(med.dVal) + m_s;
            }
            // A price of zero is left out even when selected. The line break after it puts the
            // next medicine on a line of its own.
            if (d.contem(dm_vPMC) && med.vPMC > Currency())
                texto += QStringLiteral("PMC: R$") + FormatarMoeda(med.vPMC) + u'\n';
        }
    }

    // The settings don't choose fields here: each batch prints all five. With " - " as the
    // separator, a batch A1 of 10 starts as "LOTE: A1 - QTD: 10,00 - FAB: "; an absent date leaves
    // its caption with nothing after it, because FormatarData returns an empty text for 0.
    void rastros(const TrastroCollection &lista)
    {
        if (lista.Count() == 0)
            return;
        texto += m_s;
        for (int i = 0; i < lista.Count(); ++i) {
            const TrastroCollectionItem &r = lista.Items(i);
            texto += QStringLiteral("LOTE: ") + r.nLote + m_s + QStringLiteral("QTD: ") + FormatarMoeda(r.qLote) + m_s
                     + QStringLiteral("FAB: ") + FormatarData(r.dFab) + m_s + QStringLiteral("VAL: ")
                     + FormatarData(r.dVal) + m_s + QStringLiteral("C.AGREGAÇÃO: ") + r.cAgreg + u'\n';
        }
    }

    // Each field follows its own setting. The description is the one that ends the weapon's line,
    // so with " - " and no description selected the next weapon goes on in the same line.
    void armas(const TarmaCollection &lista)
    {
        if (lista.Count() == 0)
            return;
        texto += m_s;
        const TDetArmamentos &d = m_danfe.DetArmamentos;
        for (int i = 0; i < lista.Count(); ++i) {
            const TarmaCollectionItem &a = lista.Items(i);
            if (d.contem(da_tpArma))
                texto += QStringLiteral("TIPO DE ARMA: ") + ArmaTipoStr(a.tpArma) + m_s;
            if (d.contem(da_nSerie))
                texto += QStringLiteral("No. SÉRIE ARMA: ") + a.nSerie + m_s;
            if (d.contem(da_nCano))
                texto += QStringLiteral("No. SÉRIE CANO: ") + a.nCano + m_s;
            if (d.contem(da_descr))
                texto += QStringLiteral("DESCRIÇÃO ARMA: ") + a.descr + u'\n';
        }
    }

    // An ANP product code above zero marks the item as fuel; without it the pump readings below
    // are skipped too.
    void combustivel(const TComb &c)
    {
        if (c.cProdANP <= 0)
            return;
        texto += m_s;
        const TDetCombustiveis &d = m_danfe.DetCombustiveis;
        const Currency zero;
        if (d.contem(dc_cProdANP))
            texto += QStringLiteral("CÓD. PRODUTO ANP: ") + QString::number(c.cProdANP) + m_s;
        if (d.contem(dc_CODIF) && !c.CODIF.isEmpty())
            texto += QStringLiteral("AUTORIZAÇÃO/CODIF: ") + c.CODIF + m_s;
        if (d.contem(dc_qTemp) && c.qTemp > zero)
            texto += QStringLiteral("QTD. FATURADA TEMP. AMBIENTE: ") + FormatarDecimal(c.qTemp, 4) + m_s;
        if (d.contem(dc_UFCons))
            texto += QStringLiteral("UF DE CONSUMO: ") + c.UFcons + m_s;
        // The tax base governs the three CIDE fields together: with a base of zero, the rate and
        // the value stay out even when they are selected.
        if (c.CIDE.qBCProd > zero) {
            if (d.contem(dc_qBCProd))
                texto += QStringLiteral("BASE DE CÁLCULO CIDE: ") + FormatarDecimal(c.CIDE.qBCProd, 4) + m_s;
            if (d.contem(dc_vAliqProd))
                texto += QStringLiteral("ALÍQUOTA CIDE: ") + FormatarDecimal(c.CIDE.vAliqProd, 4) + m_s;
            if (d.contem(dc_vCIDE))
                texto += QStringLiteral("VALOR CIDE: ") + FormatarMoeda(c.CIDE.vCIDE) + m_s;
        }
        const Tencerrante &e = c.encerrante;
        // The pump readings don't depend on the settings: a nozzle number above zero is enough.
        // The pump number is optional, while the tank and both readings print whenever the nozzle
        // does.
        if (e.nBico > 0) {
            texto += QStringLiteral("ENCERRANTE") + m_s + QStringLiteral("BICO: ") + QString::number(e.nBico) + m_s;
            if (e.nBomba > 0)
                texto += QStringLiteral("BOMBA: ") + QString::number(e.nBomba) + m_s;
            texto += QStringLiteral("TANQUE: ") + QString::number(e.nTanque) + m_s + QStringLiteral("NO INÍCIO: ")
                     + FormatarDecimal(e.vEncIni, 3) + m_s + QStringLiteral("NO FINAL: ")
                     + FormatarDecimal(e.vEncFin, 3) + u'\n';
        } else {
            // Without readings the group still ends in a line break, as it does in the branch
            // above.
            texto += u'\n';
        }
    }

private:
    const TOrvikNFeDANFeRL &m_danfe;
    QString m_s;
};

} // namespace

QString DescricaoProdutoDanfe(const TDetCollectionItem &item, const TOrvikNFeDANFeRL &danfe, double versao)
{
    const TProd &prod = item.Prod;
    // The separator is chosen once and passed to Descricao, so the additional information and all
    // the groups are divided in the same way.
    Descricao d(danfe, danfe.QuebraLinhaEmDetalhamentoEspecifico ? QStringLiteral("\n") : QStringLiteral(" - "));
    d.texto = prod.xProd;
    // Each ";" becomes a line break, so "A;B" prints on two lines whichever separator was chosen.
    const QString adicional = item.infAdProd.trimmed().replace(u';', u'\n');
    // The information is left out here when it has its own band, which would otherwise print it a
    // second time. This doesn't depend on the setting for the specific details.
    if (!danfe.ExibirBandInforAdicProduto && !adicional.isEmpty())
        d.texto += d.separador() + adicional;
    if (danfe.ImprimirDetalhamentoEspecifico) {
        // The order of these calls is the order on the page. Usually most of them add nothing,
        // since each one tests its own data first.
        d.veiculo(prod.veicProd);
        d.medicamentos(prod.med, versao);
        d.rastros(prod.rastro);
        d.armas(prod.arma);
        d.combustivel(prod.comb);
    }
    // The details end with a separator: no empty line under the row.
    QString texto = d.texto;
    // Both endings can alternate, so one pass isn't enough: "GASOLINA - CÓD. PRODUTO ANP: 5 - "
    // followed by a line break loses the line break, then " - ", and is returned. Each pass
    // removes at least one character, so the loop ends. A product name that itself ends in one of
    // these is shortened too.
    for (;;) {
        if (texto.endsWith(u'\n'))
            texto.chop(1);
        else if (texto.endsWith(d.separador()))
            texto.chop(d.separador().size());
        else
            return texto;
    }
}
