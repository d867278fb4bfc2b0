#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

class ListaConsulta;
class QTreeWidgetItem;

namespace Ui {
class TfrmGrupoContasCorpo;
}

// The account groups: code, description, kind (credit or debit), parent
// group and whether a new account of the group asks for a note, with the
// tree of every group under "Crédito" and "Débito". Each node keeps its
// group's key.
class TfrmGrupoContas final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmGrupoContas(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmGrupoContas() override;

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;
    void cdsCadastroAfterPost() override;
    void btnNovoClick() override;
    void btnExcluirClick() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CarregarGruposConta(int aChaveSelecionar);
    void CarregarFilhos(QTreeWidgetItem *aNo, int aChave, int aChaveSelecionar, QTreeWidgetItem *&aSelecionado,
                        QSet<int> &aVistos);
    void mostrarRegistro();
    void tipoEscolhido();
    void trvGrupoContaSelecionado();

    std::unique_ptr<Ui::TfrmGrupoContasCorpo> ui;
    ListaConsulta *m_pais = nullptr;
    bool m_mostrando = false;
};

// The library entry: the registry on no record.
void AbrirGrupoContas();
