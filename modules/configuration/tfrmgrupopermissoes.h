#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

namespace Ui {
class TfrmGrupoPermissoesCorpo;
}

// A permission group: its description and whether it has full control,
// which only the master user or a full-control user may tick. A new group
// gets its row in every area's permission table when it is saved, with
// nothing granted.
class TfrmGrupoPermissoes final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    TfrmGrupoPermissoes(QWidget *AOwner, int aChaveGrupo, bool aNovoRegistro);
    ~TfrmGrupoPermissoes() override;

protected:
    void ControlarEdicao() override;
    void btnGravarClick() override;

private:
    std::unique_ptr<Ui::TfrmGrupoPermissoesCorpo> ui;
};

// The library entry: the group form for a group (0 and new for a new one),
// when the user may create groups.
void CadastroGrupoPermissoes(std::int32_t aChaveGrupo, bool aNovoGrupo);
