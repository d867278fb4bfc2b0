#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

#include <cstdint>
#include <memory>

class ListaConsulta;

namespace Ui {
class TfrmCadastroOperacoesFiscaisCorpo;
}

// Which CFOP, goods origin and ICMS situation (CST, or CSOSN under the
// Simples Nacional) apply to an input and to an output. The CFOP lists hold
// only input or only output codes; a CFOP registered from here is offered
// at once.
class TfrmCadastroOperacoesFiscais final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroOperacoesFiscais(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmCadastroOperacoesFiscais)
    ~TfrmCadastroOperacoesFiscais() override;

private:
    std::unique_ptr<Ui::TfrmCadastroOperacoesFiscaisCorpo> ui;
    ListaConsulta *m_cfopsEntrada = nullptr;
    ListaConsulta *m_cfopsSaida = nullptr;
};

// The library entry.
void CadastroOperacoesFiscais(std::int32_t AChaveOperacoesFiscais, bool ANovoRegistro);
