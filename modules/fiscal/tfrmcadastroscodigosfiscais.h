/*
 * Declares a shared form for simple fiscal code registries and the three final classes built on
 * it. The variations travel as data in Definicao, so another registry of this kind needs a
 * subclass that fills the structure and an entry function, not new form code.
 */
#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"
#include "unttipos.h"

#include <QString>

#include <cstdint>
#include <memory>

class TOrvikClientDataSet;

namespace Ui {
class TfrmCadastroCodigoFiscalCorpo;
}

// A fiscal code and its description, under the registry's two keys: the
// CFOP, NCM and CNAE registries differ only in what this names.
class TfrmCadastroCodigoFiscal : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    // Read only while the base constructor runs; the form does not keep it.
    struct Definicao
    {
        QString titulo;
        QString consulta;
        QString campo;
        QString legenda;
        // Longest text the code editor accepts, in characters; the default 0 would let nothing be
        // typed, so a registry has to set it.
        int tamanho = 0;
        // Called without a null test when the user searches, so a registry must supply a function.
        TMatrizInteiro (*pesquisar)(TOrvikClientDataSet *) = nullptr;
        QString permissaoCadastrarAlterar;
        QString permissaoExcluir;
    };

    ~TfrmCadastroCodigoFiscal() override;

protected:
    // Protected, so the form can be created only through a subclass that supplies a definition.
    TfrmCadastroCodigoFiscal(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro, const Definicao &definicao);

private:
    std::unique_ptr<Ui::TfrmCadastroCodigoFiscalCorpo> ui;
};

class TfrmCadastroCFOP final : public TfrmCadastroCodigoFiscal
{
    Q_OBJECT

public:
    explicit TfrmCadastroCFOP(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmCadastroCFOP)
};

class TfrmCadastroNCM final : public TfrmCadastroCodigoFiscal
{
    Q_OBJECT

public:
    explicit TfrmCadastroNCM(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmCadastroNCM)
};

class TfrmCadastroCNAE final : public TfrmCadastroCodigoFiscal
{
    Q_OBJECT

public:
    explicit TfrmCadastroCNAE(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmCadastroCNAE)
};

// The library entries.
void CadastroCFOP(std::int32_t AChaveCFOP, bool ANovoRegistro);
void CadastroNCM(std::int32_t AChaveNCM, bool ANovoRegistro);
void CadastroCNAE(std::int32_t AChaveCNAE, bool ANovoRegistro);
