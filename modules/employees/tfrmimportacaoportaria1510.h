#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

class ListaConsulta;

namespace Ui {
class TfrmImportacaoPortaria1510Corpo;
}

// The upload of a time clock's file (Portaria 1510): the server imports the
// marks of the chosen period from the file's text, and then the upload is
// kept as a record with the file itself. The record is only ever filled by
// an upload.
class TfrmImportacaoPortaria1510 final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmImportacaoPortaria1510(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmImportacaoPortaria1510() override;

protected:
    void ControlarEdicao() override;

private:
    void btnImportarArquivoClick();

    std::unique_ptr<Ui::TfrmImportacaoPortaria1510Corpo> ui;
    ListaConsulta *m_usuarios = nullptr;
};

// The library entry: the uploads on no record.
void ImportacaoPortaria1510();
