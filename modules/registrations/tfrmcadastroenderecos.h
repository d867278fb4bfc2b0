#pragma once

#include "enderecoregistro.h"
#include "tfrmcadastropadrao.h"

#include <cstdint>
#include <memory>

class ListaConsulta;
class QComboBox;

namespace Ui {
class TfrmCadastroEnderecosCorpo;
}

// The addresses of one person: address and street types, street, number,
// complement, CEP (with the postal-code lookup; no Brazilian mask for a
// foreign address), the places in cascade (another country empties state,
// city and district), the text a map finds it by, and the person's contact
// there. Every address the form adds belongs to the person.
class TfrmCadastroEnderecos final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    TfrmCadastroEnderecos(QWidget *AOwner, int AChaveEntidade, int AChaveEndereco, bool ANovoRegistro);
    ~TfrmCadastroEnderecos() override;

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;

private:
    void MostrarTipos();
    void FormatarCEP();
    void btnCEPClick();
    void btnContatosClick();
    EnderecoRegistro endereco() const;

    std::unique_ptr<Ui::TfrmCadastroEnderecosCorpo> ui;
    QComboBox *cboTipoEndereco = nullptr;
    ListasLugares *m_lugares = nullptr;
    ListaConsulta *m_contatos = nullptr;
    int FChaveEntidade = 0;
};

// The library entry: an address of the person, on that key or a new one.
void CadastroEnderecos(std::int32_t AChaveEntidade, std::int32_t AChaveEndereco, bool ANovoRegistro);
