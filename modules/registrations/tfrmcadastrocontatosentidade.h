#pragma once

#include "tfrmcadastropadrao.h"

#include <cstdint>
#include <memory>

namespace Ui {
class TfrmCadastroContatosEntidadeCorpo;
}

// The contacts of one person: a name, telephones, e-mail and notes. Only
// the name is required; every contact the form adds belongs to the person.
class TfrmCadastroContatosEntidade final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    // AChaveRegistro 0 opens the form on a new contact of the person.
    TfrmCadastroContatosEntidade(QWidget *AOwner, int AChaveRegistro, int AChaveEntidade);
    ~TfrmCadastroContatosEntidade() override;

protected:
    void cdsCadastroAfterInsert() override;

private:
    std::unique_ptr<Ui::TfrmCadastroContatosEntidadeCorpo> ui;
    int FEntidade = 0;
};

// The library entry: a contact of the person (AChaveContato 0: a new one).
void CadastroContatos(std::int32_t AChaveContato, std::int32_t AChaveEntidade);
