#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

class ListaConsulta;

namespace Ui {
class TfrmCadastroMotivosAdvertenciaCorpo;
}

// The reasons for warning an employee: the article of the labour code, the
// wording of the letter and after how many warnings, and for how many
// days, the employee is suspended.
class TfrmCadastroMotivosAdvertencia final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroMotivosAdvertencia(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmCadastroMotivosAdvertencia() override;

private:
    void btnAdicionarArtigoClick();

    std::unique_ptr<Ui::TfrmCadastroMotivosAdvertenciaCorpo> ui;
    ListaConsulta *m_artigos = nullptr;
};

// The library entry: the warning reasons registry on no record.
void CadastroMotivosAdvertencia();
