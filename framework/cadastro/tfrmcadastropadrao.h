#pragma once

#include "colunasgrade.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class GrupoOpcoes;
class QAction;
class ModeloConjuntoDados;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class TConexaoBanco;
class TOrvikClientDataSet;
class VinculoEditores;

namespace Ui {
class TfrmCadastroPadrao;
}

// The form every registry descends from: the records of one server query in
// a grid, the code and description in the header, the descendant's editors
// in the body (pnlCadastro), and new / change / save / cancel / delete under
// the permissions the descendant hands it, with the required-field check,
// the optional duplicate-description check, locate by key (Ctrl+L) and the
// record's audit trail (popup menu).
//
// A descendant, in its constructor: lays its editors into pnlCadastro and
// binds them with Vincular; binds Cadastro() to cdsCadastro with
// ConectarTabela (which opens it); calls AplicarPermissoes; optionally
// ObterComponentesControleEdicao, ObterCamposSemValidarPreenchimento and the
// two flags. It may override ControlarEdicao and the dataset handlers
// (calling the base's).
class TfrmCadastroPadrao : public QDialog
{
    Q_OBJECT

public:
    // aChaveRegistro: the record to open in edit state at show time (0 for
    // none); aNovoRegistro: start a new record, and close with OK once saved.
    explicit TfrmCadastroPadrao(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmCadastroPadrao() override;

    void AplicarPermissoes(bool aNovo, bool aAlterar, bool aExcluir);
    // Controls enabled only while a record is inserted or edited.
    void ObterComponentesControleEdicao(const QList<QWidget *> &aComponentes);
    // Controls left out of the required-field check.
    void ObterCamposSemValidarPreenchimento(const QList<QWidget *> &aComponentes);

    // The search of the "..." button beside the description, run through
    // `executar`; a registry without one shows no button.
    void DefinirPesquisa(std::function<void()> pesquisa);

    // The "CHAVE" of the current record; 0 when there is none.
    int ChaveCadastro() const;
    TConexaoBanco &Cadastro() const { return *m_cadastro; }
    TOrvikClientDataSet *DataSetCadastro() const { return cdsCadastro; }

    bool validarPreenchimento = true;
    bool validarDescricaoRepetida = false;

    // Every way of closing (Escape, the close box, a modal result) passes
    // here; a record being inserted or edited keeps the form open.
    void done(int r) override;

protected:
    // Called after every change of the edit state; descendants enable their
    // own actions here.
    virtual void ControlarEdicao() {}

    // The dataset handlers; an override calls the base first.
    virtual void cdsCadastroAfterInsert();
    virtual void cdsCadastroBeforePost();
    virtual void cdsCadastroAfterPost();

    // The buttons' actions; an override may call the base.
    virtual void btnNovoClick();
    virtual void btnAlterarClick();
    virtual void btnGravarClick();
    virtual void btnCancelarClick();
    // Deletes with confirmation, refusing related rows. A descendant whose
    // records other rows refer to overrides it and asks for a transfer:
    // Cadastro().Excluir(false, true, true, "TBD_<table>.SQLLista...").
    virtual void btnExcluirClick();

    // The record of that key: from the records loaded, else the query read
    // again for it (a search's choice).
    void MostrarRegistro(int chave);

    // The columns of the browse grid (by default every field, the key and
    // the description titled "Código" and "Descrição").
    void ColunasGrade(const QList<ColunaGrade> &colunas);

    // A check box bound to `campo`, in the header beside the description
    // (a registry's "Ativo").
    QCheckBox *CaixaNoCabecalho(const QString &legenda, const QString &campo);

    // Binds a body editor to a field of cdsCadastro.
    void Vincular(QWidget *editor, const QString &campo);
    // Leaves an editor, such as the header's code or description, unbound.
    void Desvincular(QWidget *editor);
    // Writes what the user typed into the record at once, so that fields
    // the form then writes itself show what it wrote.
    void EscreverEdicoes();
    void Vincular(GrupoOpcoes *grupo, const QString &campo);

    // Runs a handler: the silent abort ends it quietly, another error is
    // reported by the library's error handling.
    void executar(const std::function<void()> &acao);
    // Reads the current record again from the server and applies the
    // permissions to the state it comes back in.
    void RelerRegistro();
    // An item of the form's own in the context menu (AdicionarAoMenu), named
    // as a designed form's action, that runs `acao` (none: it does nothing)
    // through `executar`. With `habilitar`, the form's items are brought up
    // to date first and an item left off does nothing: a shortcut or a test
    // may reach an item the menu would show off.
    QAction *ItemMenu(const char *nome, const QString &texto, std::function<void()> acao,
                      std::function<void()> habilitar = {});

    void showEvent(QShowEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

    TOrvikClientDataSet *cdsCadastro = nullptr;
    QWidget *pnlCadastro = nullptr;
    QLineEdit *edtCodigo = nullptr;
    QLineEdit *edtDescricao = nullptr;
    QPushButton *btnNovo = nullptr;
    QPushButton *btnGravar = nullptr;
    QPushButton *btnAlterar = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnExcluir = nullptr;
    QTableView *grdCadastro = nullptr;

    bool novoRegistro = false;
    int registroCarregar = 0;
    bool permissaoNovo = true;
    bool permissaoAlterar = true;
    bool permissaoExcluir = true;

private:
    void CarregarPadrao();
    void FormShow();
    void atualizarEstadoEdicao();
    void aoMudarEstado();
    void ValidarCampos();
    void mnuLocalizarClick();
    void mnuAuditoriaClick();
    void mnuCadastroPopup();
    bool inserindoOuEditando() const;

    std::unique_ptr<Ui::TfrmCadastroPadrao> ui;
    std::unique_ptr<TConexaoBanco> m_cadastro;
    VinculoEditores *m_vinculo = nullptr;
    ModeloConjuntoDados *m_modelo = nullptr;
    QPushButton *btnLocalizar = nullptr;
    std::function<void()> m_pesquisa;
    QMenu *mnuCadastro = nullptr;
    QList<QPointer<GrupoOpcoes>> m_grupos;
    QList<QPointer<QWidget>> componentesControlarEdicao;
    QList<QPointer<QWidget>> camposSemValidarPreenchimento;
    bool m_mostrado = false;
    bool m_iniciandoRegistro = false;
};
