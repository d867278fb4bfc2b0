/*
 * Runs one server query into a dataset and shows its rows in one or more read-only grids. Each
 * grid gets its own model over the shared dataset, whose current row decides what Chave answers.
 * Abrir and Atualizar leave the buttons alone, so HabilitarBotoes has to be called after them for
 * change and delete to follow the new rows.
 */
#include "sublistaentidade.h"

#include "modeloconjuntodados.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QTableView>

SubListaEntidade::SubListaEntidade(QObject *dono, const QString &consulta, QTableView *grade,
                                   const QList<ColunaGrade> &colunas)
    : QObject(dono), m_dados(new TOrvikClientDataSet(this))
{
    TConexaoBanco::CriarConexaoDinamica(m_dados);
    m_dados->SetClasseMetodoServidor(consulta);
    MostrarTambemEm(grade, colunas);
}

SubListaEntidade::~SubListaEntidade() = default;

void SubListaEntidade::MostrarTambemEm(QTableView *grade, const QList<ColunaGrade> &colunas)
{
    auto *modelo = new ModeloConjuntoDados(m_dados, grade);
    grade->setModel(modelo);
    // Comes after setModel, which gives the view a new selection model.
    modelo->sincronizarSelecao(grade->selectionModel());
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->setVisible(false);
    DefinirColunasGrade(grade, modelo, colunas);
    m_modelos.append(modelo);
}

void SubListaEntidade::Botoes(QAbstractButton *adicionar, QAbstractButton *alterar, QAbstractButton *excluir)
{
    m_adicionar = adicionar;
    m_alterar = alterar;
    m_excluir = excluir;
}

void SubListaEntidade::Abrir(const QList<TParam> &parametros)
{
    // Closed first, so that Open runs the query again with the new parameters alone.
    m_dados->Close();
    m_dados->Parametros().Clear();
    for (const TParam &p : parametros)
        m_dados->Parametros().Add(p);
    m_dados->Open();
}

void SubListaEntidade::Atualizar()
{
    RefreshDataSet(m_dados, true);
}

bool SubListaEntidade::TemLinha() const
{
    return m_dados->Active() && !m_dados->IsEmpty();
}

int SubListaEntidade::Chave() const
{
    // 0 stands for no row, whether the list is closed or empty.
    return TemLinha() ? m_dados->GetInt(QStringLiteral("CHAVE")) : 0;
}

void SubListaEntidade::HabilitarBotoes(bool adicionar, bool alterar)
{
    if (m_adicionar)
        m_adicionar->setEnabled(adicionar);
    // A button that was never given to Botoes is null and is skipped.
    for (QAbstractButton *b : {m_alterar, m_excluir}) {
        if (b)
            b->setEnabled(alterar && TemLinha());
    }
}
