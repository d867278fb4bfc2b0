#pragma once

#include "codigos/dfconversao.h"
#include "currency.h"
#include "idanfe.h"

#include <QString>

class TNFe;
class TOrvikNFe;

// Decimal places of quantities and unit prices on the DANFE. A count out of
// range is stored as 2.
class TCasasDecimais final
{
public:
    TDetFormato Formato = tdetInteger;
    QString _Mask_qCom = QStringLiteral(",0.00");
    QString _Mask_vUnCom = QStringLiteral(",0.00");

    int _qCom() const { return m_qCom; }
    // 0 to 4.
    void Set_qCom(int valor);
    int _vUnCom() const { return m_vUnCom; }
    // 0 to 10.
    void Set_vUnCom(int valor);

private:
    int m_qCom = 2;
    int m_vUnCom = 2;
};

// The base of the DANFE components: the settings every layout shares, the
// link with an NF-e component, the PDF folder and the text helpers of the
// layouts. Its print operations are left to the layouts: each raises
// EOrvikNFeException "<operation> não implementado em: <class>".
class TOrvikNFeDANFEClass : public IDANFE
{
public:
    TOrvikNFeDANFEClass() = default;

    // The class name the not-implemented errors give.
    virtual QString NomeClasse() const { return QStringLiteral("TOrvikNFeDANFEClass"); }

    // Links both ways: the NF-e component's DANFE becomes this one, the
    // previous component loses it; null unlinks.
    void SetOrvikNFe(TOrvikNFe *nfe);

    TdfTipoImpressao TipoDANFE() const override { return m_tipoDANFE; }
    virtual void SetTipoDANFE(TdfTipoImpressao tipo) { m_tipoDANFE = tipo; }

    TCasasDecimais &CasasDecimais() { return m_casasDecimais; }
    const TCasasDecimais &CasasDecimais() const { return m_casasDecimais; }

    // Stored with one final delimiter; blank stays blank.
    void SetPathPDF(const QString &pasta);
    // The folder PDF files go to, ending with a delimiter: with an NF-e
    // component linked that holds an invoice, the folder its file settings
    // compose from the stored one for the first invoice (created when
    // missing); otherwise the stored folder as it is. Blank when nothing is
    // stored and no invoice is loaded.
    QString PathPDF() const;

    void ImprimirDANFE(const TNFe *NFe) override;
    void ImprimirDANFECancelado(const TNFe *NFe) override;
    void ImprimirDANFEResumido(const TNFe *NFe) override;
    void ImprimirDANFEPDF(const TNFe *NFe) override;
    void ImprimirDANFEResumidoPDF(const TNFe *NFe) override;
    void ImprimirEVENTO(const TNFe *NFe) override;
    void ImprimirEVENTOPDF(const TNFe *NFe) override;
    void ImprimirINUTILIZACAO(const TNFe *NFe) override;
    void ImprimirINUTILIZACAOPDF(const TNFe *NFe) override;

    // A quantity: the plain number when it has no positive fraction and
    // decimals are not forced, else the decimals of CasasDecimais.
    QString FormatQuantidade(double dValor, bool dForcarDecimais = true) const;
    QString FormatValorUnitario(double dValor) const;
    // The EAN when UsaCodigoEanImpressao asks for it and there is one.
    QString ManterCodigo(const QString &scEAN, const QString &scProd) const;
    // The trade name when ImprimeNomeFantasia asks for it and there is one.
    QString ManterNomeImpresso(const QString &sXNome, const QString &sXFant) const;
    // The commercial value, and under it the taxable one when there is one.
    QString ManterQuantidades(double dQCom, double dQTrib) const;
    QString ManterUnidades(const QString &sUCom, const QString &sUTrib) const;
    QString ManterValoresUnitarios(double dVCom, double dVTrib) const;
    // The referenced documents side by side under their headings ("NFe
    // Ref.:(…), (…)"), followed by sQuebraLinha; empty without any or
    // without bImprimirDadosDocReferenciados.
    QString ManterDocreferenciados(const TNFe &aNFE, bool bImprimirDadosDocReferenciados,
                                   const QString &sQuebraLinha) const;

    QString Logo;
    QString Sistema;
    QString Usuario;
    QString Impressora;
    bool MostrarPreview = true;
    bool MostrarStatus = true;
    int NumCopias = 1;
    QString Fax;
    QString Site;
    QString Email;
    bool ImprimeNomeFantasia = false;
    bool ImprimirDescPorc = false;
    bool ImprimirTotalLiquido = true;
    QString ProtocoloNFe;
    int LarguraBobina = 302;
    // Centimetres.
    double MargemInferior = 0.8;
    double MargemSuperior = 0.8;
    double MargemEsquerda = 0.6;
    double MargemDireita = 0.51;
    bool ExibirResumoCanhoto = false;
    QString ExibirResumoCanhoto_Texto;
    bool FormularioContinuo = false;
    bool ExpandirLogoMarca = false;
    int TamanhoFonte_DemaisCampos = 8;
    int ProdutosPorPagina = 0;
    bool ImprimirDetalhamentoEspecifico = true;
    bool NFeCancelada = false;
    bool ImprimirItens = true;
    Currency vTroco;
    bool ViaConsumidor = true;
    int TamanhoLogoHeight = 0;
    int TamanhoLogoWidth = 0;
    int RecuoEndereco = 0;
    int RecuoEmpresa = 0;
    int RecuoLogo = 0;
    int TamanhoFonteEndereco = 0;
    bool LogoemCima = false;
    bool ImprimirTributos = true;
    bool TributosSeparadamente = false;
    Currency vTribFed;
    Currency vTribEst;
    Currency vTribMun;
    QString FonteTributos;
    QString ChaveTributos;
    TPosRecibo PosCanhoto = prCabecalho;
    bool ImprimeEmUmaLinha = true;
    bool ImprimeDescAcrescItem = true;
    bool UsaCodigoEanImpressao = false;
    bool QRCodeLateral = false;
    bool ImprimeLogoLateral = false;

protected:
    [[noreturn]] void naoImplementado(const QString &operacao) const;

private:
    TdfTipoImpressao m_tipoDANFE = tiSemGeracao;
    TCasasDecimais m_casasDecimais;
    QString m_pathPDF;
};
