#pragma once

#include "tfrmcadastropadrao.h"

#include <QJsonArray>

#include <memory>
#include <utility>

namespace Ui {
class TfrmCadastroTiposDocumentoPessoaCorpo;
}

// The kinds of personal document, each with the person categories whose
// registration requires it; the server keeps those categories and replaces
// them all after each save.
class TfrmCadastroTiposDocumentoPessoa final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroTiposDocumentoPessoa(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmCadastroTiposDocumentoPessoa() override;

protected:
    void ControlarEdicao() override;
    void cdsCadastroBeforePost() override;
    void cdsCadastroAfterPost() override;

private:
    std::unique_ptr<Ui::TfrmCadastroTiposDocumentoPessoaCorpo> ui;
    // The state and record the check list was last read for.
    std::pair<int, int> m_listaLida{-1, -1};
    // The categories as checked when the save began.
    QJsonArray m_categorias;
};

// The library entry: the document kinds registry on no record.
void CadastroTiposDocumentosPessoa();
