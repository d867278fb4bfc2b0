#pragma once

#include "unttiposestoque.h"
#include "uobjconexaobanco.h"

#include <QString>

// One product of the table TPRODUTOS, as the fiscal, stock, sales and
// purchases forms read and write it. Built for key 0 it starts a new product
// whose key the server gives on save.
class TProdutos final : public TTransacaoBanco
{
public:
    explicit TProdutos(int AChaveProduto);

    QString ClassName() const override { return QStringLiteral("TProdutos"); }

    int Chave() const { return GetInt(0); }
    QString Descricao() const { return GetStr(1); }
    void setDescricao(const QString &valor) { SetStr(1, valor); }
    QString CodigoProduto() const { return GetStr(2); }
    void setCodigoProduto(const QString &valor) { SetStr(2, valor); }
    QString CodigoBarras() const { return GetStr(3); }
    void setCodigoBarras(const QString &valor) { SetStr(3, valor); }
    double Comprimento() const { return GetExt(4); }
    void setComprimento(double valor) { SetExt(4, valor); }
    double Altura() const { return GetExt(5); }
    void setAltura(double valor) { SetExt(5, valor); }
    double Largura() const { return GetExt(6); }
    void setLargura(double valor) { SetExt(6, valor); }
    QString DescricaoEtiqueta() const { return GetStr(7); }
    void setDescricaoEtiqueta(const QString &valor) { SetStr(7, valor); }
    bool Ativo() const { return GetBln(8); }
    void setAtivo(bool valor) { SetBln(8, valor); }
    bool ForaLinha() const { return GetBln(9); }
    void setForaLinha(bool valor) { SetBln(9, valor); }
    TTipoProduto TipoProduto() const { return TTipoProduto(GetInt(10)); }
    void setTipoProduto(TTipoProduto valor) { SetInt(10, int(valor)); }
    QString Observacoes() const { return GetStr(11); }
    void setObservacoes(const QString &valor) { SetStr(11, valor); }
    double Diametro() const { return GetExt(12); }
    void setDiametro(double valor) { SetExt(12, valor); }
    double Peso() const { return GetExt(13); }
    void setPeso(double valor) { SetExt(13, valor); }

    // The products search, inactive ones on request ("Exibir inativos");
    // answers the chosen keys, none when the user cancels.
    static TMatrizInteiro PesquisarProdutos(TOrvikClientDataSet *aDataSet);
};
