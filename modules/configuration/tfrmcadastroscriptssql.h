#pragma once

#include "tfrmcadastropadrao.h"

#include <QList>
#include <QPair>
#include <QVariantMap>

#include <cstdint>
#include <memory>

class ModeloConjuntoDados;
class VinculoEditores;

namespace Ui {
class TfrmCadastroScriptsSQLCorpo;
}

// The saved SQL scripts: the query, whether reports may run it, and the
// script's parameters (caption and data type) and result fields (caption,
// shown or hidden, summary). After a save, the parameters and fields follow
// what the server finds in the stored query, without running it; changes
// made to them while the script was edited are sent with the save.
class TfrmCadastroScriptsSQL final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroScriptsSQL(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmCadastroScriptsSQL() override;

    // Stands on the script when the form is shown; false when there is none.
    bool PosicionarScript(int aChave);

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;
    void cdsCadastroAfterPost() override;
    void btnGravarClick() override;
    void btnCancelarClick() override;
    void btnExcluirClick() override;
    void showEvent(QShowEvent *event) override;

private:
    // A row of a list changed here and not sent yet: its key and the values
    // of its editable fields.
    using Alteracao = QPair<int, QVariantMap>;
    void abrirListas();
    void acompanharEdicao();
    QList<Alteracao> alteradas(TOrvikClientDataSet *lista, const QStringList &campos);
    void enviar(const QString &classe, const QList<Alteracao> &alteracoes);
    void sincronizar(int chave);

    std::unique_ptr<Ui::TfrmCadastroScriptsSQLCorpo> ui;
    TOrvikClientDataSet *cdsParametros = nullptr;
    TOrvikClientDataSet *cdsCampos = nullptr;
    ModeloConjuntoDados *m_modeloParametros = nullptr;
    ModeloConjuntoDados *m_modeloCampos = nullptr;
    VinculoEditores *m_vinculoParametros = nullptr;
    VinculoEditores *m_vinculoCampos = nullptr;
    QList<Alteracao> m_parametrosPendentes;
    QList<Alteracao> m_camposPendentes;
    int m_chaveInicial = 0;
    // Set while the lists are walked or rebuilt, so that moving along them
    // does not start edits.
    bool m_ocupado = false;
};

// The library entry: the saved scripts, on the script of that key (none
// for 0).
void CadastroScriptsSQL(std::int32_t aChaveScript);
