#pragma once

#include "enderecoregistro.h"
#include "tfrmcadastropadrao.h"

#include <memory>

class ListaConsulta;
class ListasLugares;

namespace Ui {
class TfrmCadastroEmpresasCorpo;
}

// The companies that use the system: names, tax numbers, address (with the
// postal-code lookup), logo, tax regime and rates, the digital certificate
// the server signs their invoices with (its serial number, and its PIN,
// which is only ever typed here and kept sealed by the server) and their
// CNAE activity codes.
class TfrmCadastroEmpresas final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroEmpresas(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmCadastroEmpresas() override;

    // Whether a logo file may be taken, by its extension.
    static bool ExtensaoLogoPermitida(const QString &arquivo);

protected:
    void ControlarEdicao() override;
    void cdsCadastroBeforePost() override;
    void cdsCadastroAfterPost() override;

private:
    void mostrarRegistro();
    EnderecoRegistro endereco() const;
    void btnAdicionarLogoClick();
    void btnExcluirLogoClick();
    void btnCEPClick();
    void btnSelecionarCertificadoClick();
    void btnCNAEsEmpresaClick();

    std::unique_ptr<Ui::TfrmCadastroEmpresasCorpo> ui;
    ListasLugares *m_lugares = nullptr;
};

// The library entry: the companies registry on no record.
void CadastroEmpresas();
