#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

#include <QHash>
#include <QList>
#include <QVariant>

#include <cstdint>

#include <memory>

struct TMetodosFinanceiro;
class ListaConsulta;
class ModeloConjuntoDados;
class TOrvikClientDataSet;
class VinculoEditores;

namespace Ui {
class TfrmCadastroCargosCorpo;
}

// The positions: how their employees are paid (the salary's account group
// and payment type), the commission types the position earns with their
// percentage and account group, and the person documents its employees
// must have. The commission rows are edited with the position and saved by
// its save.
class TfrmCadastroCargos final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroCargos(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmCadastroCargos)
    ~TfrmCadastroCargos() override;

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;
    void cdsCadastroAfterPost() override;
    void btnAlterarClick() override;
    void btnGravarClick() override;
    void btnCancelarClick() override;

private:
    bool EditandoCargo() const;
    void AbrirComissoes();
    void AcompanharComissao();
    void MostrarDocumentosObrigatorios();
    void GravarComissoes();
    void btnAdicionarTipoComissaoClick();
    void btnRemoverTipoComissaoClick();
    void AbrirRegistroFinanceiro(void (*TMetodosFinanceiro::*entrada)(), const QList<ListaConsulta *> &listas);
    void GuardarComissaoAlterada();

    std::unique_ptr<Ui::TfrmCadastroCargosCorpo> ui;
    TOrvikClientDataSet *cdsTiposComissaoCargo = nullptr;
    VinculoEditores *m_vinculoComissao = nullptr;
    ListaConsulta *m_gruposSalario = nullptr;
    ListaConsulta *m_tiposPagamento = nullptr;
    ListaConsulta *m_gruposComissao = nullptr;
    // List position to document type key.
    QList<int> FListaTiposDoc;
    // The ticks of the list as they were when the save began.
    QList<int> m_documentosMarcados;
    // Commission rows changed while the position is edited: key, percentage
    // and account group.
    struct ComissaoAlterada
    {
        double percentual = 0;
        QVariant grupoConta;
    };
    QHash<int, ComissaoAlterada> m_comissoesAlteradas;
    int m_cargoAberto = -1;
    // The position and edit state the document list shows.
    int m_cargoDocumentos = -1;
    int m_estadoDocumentos = -1;
};

// The library entry: the positions on that key, or on a new position.
void CadastroCargos(std::int32_t AChaveCargo, bool ANovoRegistro);
