/*
 * Holds the rows of a server query for one or more grids and reads them again as a master record
 * changes. The master's signals lead to acompanhar(), which compares the master's key with the
 * last one followed and reads or empties the list. Readings pass through ler(), which turns a
 * denied access into an empty list and a flag that HabilitarBotoes() respects.
 */
#include "sublistaregistro.h"

#include "constanteswire.h"
#include "entradasegura.h"
#include "modeloconjuntodados.h"
#include "thttpcliente.h"
#include "uobjconexaobanco.h"
#include "untmetodosglobais.h"
#include "uorvikclientdataset.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QTableView>

SubListaRegistro::SubListaRegistro(QObject *dono, const QString &consulta, QTableView *grade,
                                   const QList<ColunaGrade> &colunas)
    : QObject(dono), m_dados(new TOrvikClientDataSet(this))
{
    TConexaoBanco::CriarConexaoDinamica(m_dados);
    m_dados->SetClasseMetodoServidor(consulta);
    MostrarTambemEm(grade, colunas);
}

SubListaRegistro::~SubListaRegistro() = default;

// The model belongs to the grid, while the data set is shared by all the grids. The selection is
// tied after setModel, which gives the view a new selection model.
void SubListaRegistro::MostrarTambemEm(QTableView *grade, const QList<ColunaGrade> &colunas)
{
    auto *modelo = new ModeloConjuntoDados(m_dados, grade);
    grade->setModel(modelo);
    modelo->sincronizarSelecao(grade->selectionModel());
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->setVisible(false);
    DefinirColunasGrade(grade, modelo, colunas);
    m_modelos.append(modelo);
}

void SubListaRegistro::Botoes(QAbstractButton *adicionar, QAbstractButton *alterar, QAbstractButton *excluir)
{
    m_adicionar = adicionar;
    m_alterar = alterar;
    m_excluir = excluir;
}

void SubListaRegistro::Seguir(TClientDataSet *mestre, const QString &parametro)
{
    m_mestre = mestre;
    m_parametro = parametro;
    // Each change of record, of state or of the rows may put another record
    // on screen (or a new one, which has no rows yet).
    const auto seguir = [this] { ExecutarEntrada([this] { acompanhar(); }); };
    connect(mestre, &TClientDataSet::registroAtualMudou, this, seguir);
    connect(mestre, &TClientDataSet::dadosRecarregados, this, seguir);
    connect(mestre, &TClientDataSet::estadoMudou, this, seguir);
    // The first call gets past the comparison even without a record, since the followed key starts
    // at -1 and "no record" is 0.
    acompanhar();
}

// Answers 0 for no usable record. A record being inserted counts as none even if its key field is
// already filled.
int SubListaRegistro::chaveDoMestre() const
{
    if (!m_mestre || !m_mestre->Active() || m_mestre->IsEmpty() || m_mestre->State() == dsInsert)
        return 0;
    const TField *chave = m_mestre->FindField(Wire::CampoChave);
    return chave ? chave->AsInteger() : 0;
}

void SubListaRegistro::acompanhar()
{
    const int chave = chaveDoMestre();
    // Many signals leave the key as it was: putting record 12 in edit reads nothing. Inserting
    // gives 0 and empties the list, and going back to 12 reads it again.
    if (chave == m_chaveSeguida)
        return;
    m_chaveSeguida = chave;
    if (chave != 0) {
        Abrir({AddParamInt(m_parametro, chave)});
    } else if (m_dados->Active()) {
        // No record, or one not saved yet: nothing of another's shows.
        m_dados->EmptyDataSet();
    }
}

// The refusal flag is lifted only after a reading succeeds. Errors other than denied access go on
// to the caller and leave the flag unchanged.
void SubListaRegistro::ler(const std::function<void()> &leitura)
{
    try {
        leitura();
        m_recusada = false;
    } catch (const EIdHTTPProtocolException &e) {
        if (!e.AcessoNegado())
            throw;
        // Rows this user may not see: an empty list, not a stopped form.
        m_recusada = true;
        if (m_dados->Active())
            m_dados->EmptyDataSet();
    }
}

void SubListaRegistro::Abrir(const QList<TParam> &parametros)
{
    ler([&] { m_dados->Reabrir(parametros); });
}

void SubListaRegistro::Atualizar()
{
    // A record not saved yet has no rows to read.
    if (m_mestre && chaveDoMestre() == 0)
        return;
    ler([this] { RefreshDataSet(m_dados, true); });
}

bool SubListaRegistro::TemLinha() const
{
    return m_dados->Active() && !m_dados->IsEmpty();
}

int SubListaRegistro::Chave() const
{
    return TemLinha() ? m_dados->GetInt(Wire::CampoChave) : 0;
}

// No method here calls this, so the form must call it again after the rows, the refusal or its own
// state change. With both arguments true and an empty list, only add is enabled.
void SubListaRegistro::HabilitarBotoes(bool adicionar, bool alterar)
{
    if (m_adicionar)
        m_adicionar->setEnabled(adicionar && !m_recusada);
    for (QAbstractButton *b : {m_alterar, m_excluir}) {
        if (b)
            b->setEnabled(alterar && !m_recusada && TemLinha());
    }
}
