#pragma once

#include "uobjpesquisa.h"

#include <QDialog>
#include <QHash>
#include <QList>

#include <memory>

class ModeloConjuntoDados;
class TOrvikClientDataSet;

namespace Ui {
class TfrmPesquisa;
}

// The search dialog of every registry: filter rows (text, column and, on the
// extra rows, an operator), up to two filter boxes, a result grid with
// multiple selection. Reopens with the last search of the same query in this
// library. The chosen keys are left in Pesquisa().PesquisasSelecionadas.
class TfrmPesquisa final : public QDialog
{
    Q_OBJECT

public:
    TfrmPesquisa(QWidget *AOwner, const TDefinicaoPesquisa &ADefinicao);
    ~TfrmPesquisa() override;

    // Shows the dialog over the active window and answers the chosen keys:
    // the search service's dialog (TPesquisa::DefinirTelaPesquisa).
    static TMatrizInteiro Executar(const TDefinicaoPesquisa &ADefinicao);

    TPesquisa &Pesquisa() { return *FPesquisa; }

    // Adds a filter row with the text, the column position and the operator
    // position; searches again when a search was already run.
    void AdicionarCampoPesquisa(const QString &ATextoFiltro, int AIndiceCampoFiltro, int AIndiceOperador);
    // Restores the last search of the query in this library and runs it.
    void CarregarCachePesquisa();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montarColunas(const TDefinicaoPesquisa &ADefinicao);
    void ajustarColunas();
    void btnPesquisarClick();
    void btnRemoverCampoPesquisaClick();
    void chkFiltroClick();
    void btnOkClick();
    void ajustarAlturaFiltros();
    bool pesquisado() const;
    static QWidget *filhoComTag(QWidget *linha, int tag);

    std::unique_ptr<Ui::TfrmPesquisa> ui;
    std::unique_ptr<TPesquisa> FPesquisa;
    TMetodoCamposCalculadosPesquisa metodoCampoCalculado;
    TOrvikClientDataSet *cdsPesquisa = nullptr;
    ModeloConjuntoDados *m_modelo = nullptr;
    QList<QWidget *> m_linhasExtras;
    // The least width the caller asked for, by the name of the field shown.
    QHash<QString, int> m_larguraMinima;
    // Restoring the last search: ticking a box must not search again.
    bool m_restaurando = false;
    bool m_mostrado = false;
};
