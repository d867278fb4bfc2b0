#pragma once

#include "unttipos.h"

#include <QDialog>

#include <cstdint>

#include <memory>

class QTreeWidgetItem;

namespace Ui {
class TfrmAnexos;
}

// The files attached to one record of a registry (the place says which):
// attach, delete and save them under the user's attachment permissions.
class TfrmAnexos final : public QDialog
{
    Q_OBJECT

public:
    TfrmAnexos(QWidget *AOwner, int AChaveRegistro, TLocalAnexo ALocalAnexo);
    ~TfrmAnexos() override;

private:
    // The user's three attachment rights, asked each time: a right granted
    // or taken while the dialog is open counts at the next refresh.
    struct Direitos
    {
        bool inserir = false;
        bool excluir = false;
        bool salvar = false;
        bool algum() const { return inserir || excluir || salvar; }
    };
    static Direitos PerguntarDireitos();

    void CarregarAnexos();
    void ControlarBotoes();
    // The first of the selected items in the list's order, or null.
    QTreeWidgetItem *itemSelecionado() const;
    void btnAnexarClick();
    void btnExcluirClick();
    void btnSalvarAnexoClick();

    std::unique_ptr<Ui::TfrmAnexos> ui;
    int m_chaveRegistro = 0;
    TLocalAnexo m_local = laDesconhecido;
};

// The library entry: the attachments of a record of the place.
void Anexos(std::int32_t ALocalAnexo, std::int32_t AChaveRegistro);
