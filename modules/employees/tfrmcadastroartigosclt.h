#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

namespace Ui {
class TfrmCadastroArtigosCLTCorpo;
}

// The articles of the labour code (CLT) that warnings cite: a name and the
// article's wording.
class TfrmCadastroArtigosCLT final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroArtigosCLT(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmCadastroArtigosCLT() override;

private:
    std::unique_ptr<Ui::TfrmCadastroArtigosCLTCorpo> ui;
};

// The library entry: the articles registry on no record.
void CadastroArtigosCLT();
