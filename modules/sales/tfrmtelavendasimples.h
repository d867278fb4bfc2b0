/*
 * Declares the sales order window as a specialisation of the generic record form, whose edit,
 * save, new and post hooks it overrides. Separate builders return the header, the item pages and
 * the footer, and the widgets they need stay in member pointers that the private actions share.
 * Choosing a product or service and inserting it are separate steps, linked by the keys held at
 * the end of the class. The same pattern of search, insert, delete and discount covers both kinds
 * of row.
 */
#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

// Forward declarations suffice because the class holds only pointers to these types; a source file
// that uses their members must include the real headers. QLineEdit and QPushButton are not listed,
// so their names have to arrive through the includes above.
class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QTabWidget;
class QTimeEdit;
class SubListaRegistro;

// The point of sale: one record is one sales order (a quote until it is
// finalized) with its product and service rows. Every amount, discount
// spread, stock movement and posting is the server's: the screen sends one
// request per action and reads the order again.
class TfrmTelaVendaSimples final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    // With both defaults left in place the key is 0 and no new record is requested.
    explicit TfrmTelaVendaSimples(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmTelaVendaSimples)

protected:
    void ControlarEdicao() override;
    void cdsCadastroBeforePost() override;
    void btnNovoClick() override;
    void btnGravarClick() override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Qt calls this only for objects on which the filter was installed, and a true result stops
    // the event from reaching its target.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *montarCabecalho();
    QWidget *montarPaginas();
    QWidget *montarRodape();
    void montarMenu();

    // These queries are const, so asking about the order's state cannot reassign a member of the
    // form.
    bool comPedido() const;
    bool inserindo() const;
    bool editando() const;
    bool finalizado() const;
    int chavePedido() const;

    void aoMudarPedido();
    void relerPedido();
    void mostrarTotais();
    void habilitarMenu();

    void escolherCliente();
    void limparCliente();
    void localizarProdutoPorCodigo();
    void pesquisarProduto();
    void inserirItem();
    void localizarServicoPorCodigo();
    void pesquisarServico();
    void inserirServico();
    void lerExecutores();
    void gravarNovoPedido();
    // The flag picks the list acted on: true for a service row, false for a product row. The line
    // discount below takes the same flag.
    void excluirLinha(bool servico);
    void aplicarDescontoLinha(bool servico);
    void aplicarDescontoPedido();
    // Method name, key, base value and current percentage all come from the caller, so one routine
    // can serve a row or the whole order without knowing which it has.
    void aplicarDesconto(const QString &metodo, int chave, double base, double percentualAtual);
    void condicaoPagamento();
    void recalcularParcelas();
    void finalizar();
    void estornar();
    void informacoesAdicionais();
    void dadosVeiculo();
    void imprimir();
    void abaterDevolucao();
    void gerarNotaFiscal();
    void notasFiscais();
    void localizar();

    // The widget pointers start null, so reading one before its widget is created gives a testable
    // null and not an indeterminate address.
    QLineEdit *edtCodCliente = nullptr;
    QLineEdit *edtCPFCNPJ = nullptr;
    QPushButton *btnCliente = nullptr;
    QPushButton *btnCadastroCliente = nullptr;
    QDateEdit *dtpData = nullptr;
    QTimeEdit *dtpHora = nullptr;
    QPushButton *btnVendedores = nullptr;
    QPushButton *btnInformacoes = nullptr;
    QPushButton *btnVeiculo = nullptr;

    QTabWidget *pgcItens = nullptr;
    QWidget *tbsProdutos = nullptr;
    QWidget *tbsServicos = nullptr;
    QLineEdit *edtCodigoProduto = nullptr;
    QPushButton *btnPesquisarProduto = nullptr;
    QLineEdit *edtDescricaoProduto = nullptr;
    QLineEdit *edtQuantidadeProduto = nullptr;
    QPushButton *btnInserirItem = nullptr;
    QLineEdit *edtCodigoServico = nullptr;
    QPushButton *btnPesquisarServico = nullptr;
    QLineEdit *edtDescricaoServico = nullptr;
    QComboBox *cboExecutor = nullptr;
    QLineEdit *edtQuantidadeServico = nullptr;
    QPushButton *btnInserirServico = nullptr;
    SubListaRegistro *m_itens = nullptr;
    SubListaRegistro *m_servicos = nullptr;

    QLineEdit *edtCondicaoPagamento = nullptr;
    QPushButton *btnCondicaoPagamento = nullptr;
    QPushButton *btnFinalizar = nullptr;
    QPushButton *btnImprimir = nullptr;
    QLabel *lblValorTotal = nullptr;
    QLabel *lblSubtotal = nullptr;
    QLabel *lblDesconto = nullptr;

    // Held as members so that code other than the menu's builder can reach each action later.
    QAction *mnuVisualizarLancamento = nullptr;
    QAction *mnuDescontoPedido = nullptr;
    QAction *mnuAbaterDevolucao = nullptr;
    QAction *mnuEstornar = nullptr;
    QAction *mnuRecalcularParcelas = nullptr;
    QAction *mnuExcluirItem = nullptr;
    QAction *mnuDescontoItem = nullptr;
    QAction *mnuCadastroProduto = nullptr;
    QAction *mnuInstaladores = nullptr;
    QAction *mnuExcluirServico = nullptr;
    QAction *mnuDescontoServico = nullptr;
    QAction *mnuCadastroServico = nullptr;
    QAction *mnuGerarNotaFiscal = nullptr;
    QAction *mnuNotasFiscais = nullptr;

    // The product and service chosen for insertion (0 for none).
    int m_produto = 0;
    // Kept apart from the product key, so a choice on one page does not overwrite the choice on
    // the other.
    int m_servico = 0;
    int m_condicaoPagamento = 0;
    bool m_instaladoresPorItem = false;
};

// The library entry.
void PedidoVenda();
