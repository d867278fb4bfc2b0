#pragma once

#include "tfrmcadastropadrao.h"
#include "unttiposcadastro.h"

#include <QList>

#include <memory>

class DespesasEntidade;
class ListaConsulta;
class PainelRecolhivel;
class QCheckBox;
class QDateEdit;
class QMenu;
class SubListaRegistro;

namespace Ui {
class TfrmCadastroEntidadesCorpo;
}

// The people registry: one form for the seven kinds of person (customers,
// suppliers, salespeople, employees, manufacturers, partners and
// self-employed workers), opened for one kind, which decides the caption,
// the permissions, the panels shown, the search and the checks of a save.
// A person belongs to the kinds ticked in "Categoria" (its own kind always).
//
// A save runs every check first (the CPF or CNPJ, the fields the settings
// require, the documents the kind and the position require...) and then
// sends the record and its kinds to the server in one request, which writes
// both or neither.
//
// The panels below keep the person's addresses, contacts and passports, the
// employee and self-employed data with their documents, exams, vaccines,
// warnings and fines, the financial defaults, the bank data and the
// expenses with the commission report and the salary over commission; their
// lists are changed through the sub-forms they open.
class TfrmCadastroEntidades final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    TfrmCadastroEntidades(QWidget *aOwner, TTipoEntidade aTipoEntidade);
    ~TfrmCadastroEntidades() override;

    TTipoEntidade TipoEntidade() const { return tipoEntidade; }
    // The kind's text ("Funcionário"), by ordinal.
    static QString TextoTipoEntidade(int tipo);

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;
    void cdsCadastroAfterPost() override;
    void btnGravarClick() override;
    void btnAlterarClick() override;
    void btnCancelarClick() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void ConstruirListas();
    void LigarBotoes();
    void FormShow();
    bool TemRegistro() const;
    bool EditandoOuInserindo() const;
    int ChavePessoa() const;
    int GravarNoServidor(int aChave, const QByteArray &aDelta);

    void cboTipoPessoaChange();
    void AjustarData(QCheckBox *marcador, QDateEdit *editorData);
    void MostrarDatas();
    void CarregarCategorias();
    void AoMudarRegistro();
    void AtualizarBotoesListas();
    void ControlarDadosFuncionario();
    void RecolherTodosExpandir(PainelRecolhivel *painel);
    void AoExpandir(PainelRecolhivel *painel);
    [[noreturn]] void AbortarDocumento(const QString &mensagem, const QString &documento);

    void btnLocalizarClick();
    void btnAnexosClick();
    void btnProfissaoEntidadeClick();
    void btnComoNosConheceuClick();
    void btnAdicionarEnderecoClick();
    void btnAlterarEnderecoClick();
    void btnExcluirEnderecoClick();
    void btnAdicionarContatoClick();
    void btnEditarContatoClick();
    void btnExcluirContatoClick();
    void btnAdicionarPassaporteClick();
    void btnEditarPassaporteClick();
    void btnExcluirPassaporteClick();
    void btnAdicionarMultaClick();
    void btnEditarMultaClick();
    void btnExcluirMultaClick();
    void AbrirDocumento(int aChave, bool aSomenteDocumentos);
    void ExcluirDocumento();
    void AbrirAdvertencia(int aChave);
    void btnExcluirAdvertenciasClick();
    void btnControleRegistroPontoClick();

    std::unique_ptr<Ui::TfrmCadastroEntidadesCorpo> ui;
    TTipoEntidade tipoEntidade;
    bool FPermissaoNovo = false;
    bool FPermissaoAlterar = false;
    bool FPermissaoExcluir = false;
    bool m_permissaoComissao = false;
    bool m_seletorGrupoConta = false;
    bool m_pronto = false;
    bool m_mostrado = false;

    ListaConsulta *m_profissoes = nullptr;
    ListaConsulta *m_respostas = nullptr;
    ListaConsulta *m_estadosCTPS = nullptr;
    ListaConsulta *m_horarios = nullptr;
    ListaConsulta *m_cargos = nullptr;
    ListaConsulta *m_funcoes = nullptr;
    ListaConsulta *m_condicoesPagar = nullptr;
    ListaConsulta *m_condicoesReceber = nullptr;
    ListaConsulta *m_tabelasPreco = nullptr;
    ListaConsulta *m_gruposPagamento = nullptr;
    ListaConsulta *m_gruposRecebimento = nullptr;
    ListaConsulta *m_bancos = nullptr;

    SubListaRegistro *m_enderecos = nullptr;
    SubListaRegistro *m_contatos = nullptr;
    SubListaRegistro *m_passaportes = nullptr;
    SubListaRegistro *m_multas = nullptr;
    SubListaRegistro *m_documentos = nullptr;
    SubListaRegistro *m_advertencias = nullptr;
    DespesasEntidade *m_despesas = nullptr;
    QMenu *mnuDespesas = nullptr;
};

// The library entries: the people registry of each kind.
void CadastroClientes();
void CadastroFornecedores();
void CadastroVendedores();
void CadastroFuncionarios();
void CadastroFabricantes();
void CadastroSocios();
void CadastroAutonomos();
