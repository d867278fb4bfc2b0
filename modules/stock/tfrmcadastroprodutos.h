#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

#include <cstdint>
#include <memory>

class ListaConsulta;
class PainelRecolhivel;
class SubListaRegistro;

namespace Ui {
class TfrmCadastroProdutosCorpo;
}

// The products: identification and label text, brand, group, unit and
// supplier, dimensions, fiscal data (kind, NCM, the rates of each state,
// the fiscal operations linked), and, for the product on screen, its stock
// in each sub-stock, its grid quantities and its prices in every price
// table. Prints the barcode labels of a sub-stock's products.
class TfrmCadastroProdutos final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroProdutos(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmCadastroProdutos)
    ~TfrmCadastroProdutos() override;

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void localizar();
    void copiarDescricaoEtiqueta();
    void mostrarPainelGrade();
    void recolherTodosExpandir(PainelRecolhivel *painel);
    void cadastrarMarca();
    void cadastrarGrupo();
    void cadastrarUnidade();
    void cadastrarNcm();
    void cadastrarTabelaPreco();
    void alterarPreco();
    void aliquota(bool nova);
    void excluirAliquota();
    void vincularOperacoesFiscais();
    void desvincularOperacaoFiscal();
    void imprimirEtiquetas();

    std::unique_ptr<Ui::TfrmCadastroProdutosCorpo> ui;
    ListaConsulta *m_marcas = nullptr;
    ListaConsulta *m_grupos = nullptr;
    ListaConsulta *m_unidades = nullptr;
    ListaConsulta *m_ncms = nullptr;
    ListaConsulta *m_tabelasPreco = nullptr;
    SubListaRegistro *m_precos = nullptr;
    SubListaRegistro *m_grade = nullptr;
    SubListaRegistro *m_estoque = nullptr;
    SubListaRegistro *m_aliquotas = nullptr;
    SubListaRegistro *m_operacoes = nullptr;
};

// The library entry: the registry on that product (0: none chosen).
void CadastroProdutos(std::int32_t AChaveProduto);
