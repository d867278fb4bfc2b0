#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

#include <cstdint>

class ListaConsulta;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

// The services a sales order sells: code, description, the CNAE of the
// company they fall under, the price and remarks.
class TfrmCadastroServicos final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroServicos(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmCadastroServicos)

protected:
    void cdsCadastroAfterInsert() override;

private:
    void formatarValor();

    QCheckBox *chkAtivo = nullptr;
    QLineEdit *edtCodigo = nullptr;
    QLineEdit *edtValor = nullptr;
    QPlainTextEdit *mmoObservacoes = nullptr;
    ListaConsulta *m_cnaes = nullptr;
};

// The library entry.
void CadastroServicos(std::int32_t AChaveRegistro, bool ANovoRegistro);
