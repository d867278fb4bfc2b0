/*
 * Turns flat rows into a tree of nodes under a hidden root and serves it to Qt views and exports.
 * Changes to the fields end in recalcular, which rebuilds everything inside a model reset: first
 * the column keys and columns, then the nodes by agrupar, then their values by totalizar, which
 * relies on those keys and columns. Model indexes carry raw node pointers, so they last only until
 * the next rebuild, while tabela copies the result out.
 */
#include "modelopivo.h"

#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <functional>
#include <map>

namespace {

const QString textoTotalLinhas = QStringLiteral("Total");
const QString textoTotalColunas = QStringLiteral("Valores");

// Decides by stored type, not by content: a text holding "12" is not a number, so it is ordered as
// text and left out of sums.
bool numerico(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

bool inteiro(const QVariant &v)
{
    return numerico(v) && v.typeId() != QMetaType::Double;
}

// Orders values of one field: null first, numbers by value, dates and
// times by time, texts alphabetically.
int comparar(const QVariant &a, const QVariant &b)
{
    const bool nuloA = a.isNull() || !a.isValid();
    const bool nuloB = b.isNull() || !b.isValid();
    // Two nulls give 0 and so fall into one group; a null against a value gives 0 - 1 = -1 and
    // comes first.
    if (nuloA || nuloB)
        return int(nuloB) - int(nuloA);
    if (numerico(a) && numerico(b)) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // Texts skip this branch to reach the locale-aware comparison below, and so do values that
    // QVariant cannot order.
    if (a.typeId() == b.typeId() && a.typeId() != QMetaType::QString) {
        const QPartialOrdering ordem = QVariant::compare(a, b);
        if (ordem == QPartialOrdering::Less)
            return -1;
        if (ordem == QPartialOrdering::Greater)
            return 1;
        if (ordem == QPartialOrdering::Equivalent)
            return 0;
    }
    return a.toString().localeAwareCompare(b.toString());
}

// Doubles as the grouping rule: a std::map treats two values as one key when neither is less, so
// the integer 3 and the double 3.0 share a group.
struct MenorValor
{
    bool operator()(const QVariant &a, const QVariant &b) const { return comparar(a, b) < 0; }
};

// Compares keys field by field, the first difference deciding: (2023, "B") comes before (2024,
// "A").
struct MenorChave
{
    bool operator()(const QVariantList &a, const QVariantList &b) const
    {
        for (qsizetype i = 0; i < a.size() && i < b.size(); ++i) {
            if (const int c = comparar(a[i], b[i]); c != 0)
                return c < 0;
        }
        return a.size() < b.size();
    }
};

// The summary of one cell, built value by value.
class Acumulador
{
public:
    // Nulls are skipped altogether, while texts and dates count as values but not as numbers.
    // After 10, "x" and null, m_valores is 2, m_numeros is 1 and the average is 10.
    void somar(const QVariant &v)
    {
        if (v.isNull() || !v.isValid())
            return;
        ++m_valores;
        if (numerico(v)) {
            ++m_numeros;
            m_soma += v.toDouble();
            // A single double clears this for good: 2 and 3 sum to the integer 5, but 2 and 3.0
            // give a double, shown as "5,00".
            m_inteiros = m_inteiros && inteiro(v);
        }
        if (!m_maximo.isValid() || comparar(v, m_maximo) > 0)
            m_maximo = v;
        if (!m_minimo.isValid() || comparar(v, m_minimo) < 0)
            m_minimo = v;
    }

    // A cell without values is null for every summary, the count included, so it shows blank
    // instead of 0. Sum and average also need at least one number; count, maximum and minimum work
    // on texts and dates too.
    QVariant resultado(TTipoTotalizadores tipo) const
    {
        if (m_valores == 0)
            return {};
        switch (tipo) {
        case totContador:
            return qlonglong(m_valores);
        case totMedia:
            return m_numeros == 0 ? QVariant() : QVariant(m_soma / double(m_numeros));
        case totMaximo:
            return m_maximo;
        case totMinimo:
            return m_minimo;
        case totNenhum:
        case totSoma:
            break;
        }
        if (m_numeros == 0)
            return {};
        return m_inteiros ? QVariant(qlonglong(m_soma)) : QVariant(m_soma);
    }

private:
    qint64 m_valores = 0;
    qint64 m_numeros = 0;
    double m_soma = 0;
    bool m_inteiros = true;
    QVariant m_maximo;
    QVariant m_minimo;
};

} // namespace

QString TextoPivo(const QVariant &valor)
{
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    if (valor.isNull() || !valor.isValid())
        return {};
    switch (valor.typeId()) {
    case QMetaType::Double:
        return brasil.toString(valor.toDouble(), 'f', 2);
    case QMetaType::QDate:
        return valor.toDate().toString(u"dd/MM/yyyy");
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(u"dd/MM/yyyy HH:mm:ss");
    case QMetaType::QTime:
        return valor.toTime().toString(u"HH:mm:ss");
    default:
        // Integers are often years and codes: no thousands separator.
        return inteiro(valor) ? QString::number(valor.toLongLong()) : valor.toString();
    }
}

// One item of the tree. It owns its children, while pai is a plain pointer back. linhas holds
// indexes into m_linhas, and valores runs parallel to m_colunas.
struct ModeloPivo::No
{
    QString rotulo;
    int nivel = 0;
    QList<int> linhas;
    QVariantList valores;
    bool total = false;
    No *pai = nullptr;
    std::vector<std::unique_ptr<No>> filhos;

    // Searches the parent's children for this node, since the position is not stored; the root,
    // having no parent, answers 0.
    int linhaNoPai() const
    {
        for (size_t i = 0; pai && i < pai->filhos.size(); ++i) {
            if (pai->filhos[i].get() == this)
                return int(i);
        }
        return 0;
    }
};

// The root exists from the start because noDe returns it for an invalid index, even before definir
// is called.
ModeloPivo::ModeloPivo(QObject *parent) : QAbstractItemModel(parent), m_raiz(std::make_unique<No>()) {}

// Defined here, where No is complete, because the unique_ptr to the root must be able to delete
// it.
ModeloPivo::~ModeloPivo() = default;

void ModeloPivo::definir(const QList<CampoPivo> &campos, const QList<QVariantList> &linhas)
{
    m_campos = campos;
    m_linhas = linhas;
    m_ordem.clear();
    // Numbers the fields separately for each area: fields in Linhas, Linhas, Dados, Linhas get the
    // positions 0, 1, 0, 2. m_ordem stays parallel to m_campos.
    QMap<AreaPivo, int> proximo;
    for (const CampoPivo &c : std::as_const(m_campos))
        m_ordem.append(proximo[c.area]++);
    recalcular();
    emit camposAlterados();
}

void ModeloPivo::limpar()
{
    definir({}, {});
}

QList<int> ModeloPivo::indicesDaArea(AreaPivo area) const
{
    QList<int> indices;
    for (int i = 0; i < m_campos.size(); ++i) {
        if (m_campos[i].visivel && m_campos[i].area == area)
            indices.append(i);
    }
    // Just the relative order matters, so gaps left by moved fields do no harm; fields with equal
    // positions keep their order in m_campos.
    std::stable_sort(indices.begin(), indices.end(), [this](int a, int b) { return m_ordem[a] < m_ordem[b]; });
    return indices;
}

QStringList ModeloPivo::camposDaArea(AreaPivo area) const
{
    QStringList nomes;
    for (int i : indicesDaArea(area))
        nomes.append(m_campos[i].nome);
    return nomes;
}

// The field is taken out before it is inserted, so the position counts among the others: moving A
// to 1 in A, B, C gives B, A, C. A negative or too large position means the end.
void ModeloPivo::moverCampo(const QString &nome, AreaPivo area, int posicao)
{
    QStringList destino = camposDaArea(area);
    destino.removeAll(nome);
    destino.insert(posicao < 0 || posicao > destino.size() ? destino.size() : posicao, nome);
    organizar({{area, destino}});
}

// Fields not named keep their area and position, and unknown names are ignored. A name listed
// under two areas ends in the later one, as the map is walked in the order of AreaPivo.
void ModeloPivo::organizar(const QMap<AreaPivo, QStringList> &areas)
{
    for (auto it = areas.constBegin(); it != areas.constEnd(); ++it) {
        for (int posicao = 0; posicao < it.value().size(); ++posicao) {
            for (int i = 0; i < m_campos.size(); ++i) {
                if (m_campos[i].nome == it.value()[posicao]) {
                    m_campos[i].area = it.key();
                    m_ordem[i] = posicao;
                }
            }
        }
    }
    recalcular();
    emit camposAlterados();
}

void ModeloPivo::recalcular()
{
    // Must come before the old tree is destroyed, since views may still hold indexes pointing to
    // its nodes. Both ways out of this method end the reset.
    beginResetModel();
    m_raiz = std::make_unique<No>();
    m_colunas.clear();
    m_chaveDaLinha.clear();
    m_tituloLinhas.clear();
    if (m_campos.isEmpty()) {
        endResetModel();
        return;
    }
    const QList<int> linhas = indicesDaArea(AreaPivo::Linhas);
    const QList<int> colunas = indicesDaArea(AreaPivo::Colunas);
    const QList<int> dados = indicesDaArea(AreaPivo::Dados);

    QStringList legendas;
    for (int i : linhas)
        legendas.append(m_campos[i].legenda);
    m_tituloLinhas = legendas.join(QStringLiteral(" / "));

    // The column keys: each combination of the column fields' values.
    std::map<QVariantList, QList<int>, MenorChave> porChave;
    // Without column fields every row gets the same empty key; no column is made for it below,
    // leaving just the totals.
    for (int r = 0; r < m_linhas.size(); ++r) {
        QVariantList chave;
        for (int c : colunas)
            chave.append(m_linhas[r].value(c));
        porChave[chave].append(r);
    }
    m_chaveDaLinha = QList<int>(m_linhas.size(), 0);
    QList<QVariantList> chaves;
    // The map yields the keys sorted, so a key's number is also its place among the columns. Rows
    // of 2024, 2023 and 2024 get the numbers 1, 0 and 1.
    for (const auto &[chave, membros] : porChave) {
        for (int r : membros)
            m_chaveDaLinha[r] = int(chaves.size());
        chaves.append(chave);
    }
    // The data field's caption is added when several data fields would otherwise give columns the
    // same title.
    const auto sufixo = [&](int campo) {
        return dados.size() > 1 ? QStringLiteral(" - ") + m_campos[campo].legenda : QString();
    };
    if (!colunas.isEmpty()) {
        for (int k = 0; k < chaves.size(); ++k) {
            QStringList partes;
            for (const QVariant &v : chaves[k])
                partes.append(TextoPivo(v));
            // The data fields of one key stand side by side: two years and two data fields make
            // four columns here, and the totals below add two more.
            for (int d : dados)
                m_colunas.append({partes.join(QStringLiteral(" / ")) + sufixo(d), k, d});
        }
    }
    for (int d : dados)
        m_colunas.append({textoTotalColunas + sufixo(d), -1, d});
    m_quantidadeChaves = int(chaves.size());
    m_camposDados = dados;

    QList<int> todas;
    for (int r = 0; r < m_linhas.size(); ++r)
        todas.append(r);
    m_raiz->linhas = todas;
    agrupar(*m_raiz, linhas, 0);
    // Added after the grouping so that it stays last. It takes every row but no children, and it
    // exists even when there are no rows.
    auto total = std::make_unique<No>();
    total->rotulo = textoTotalLinhas;
    total->linhas = todas;
    total->total = true;
    total->pai = m_raiz.get();
    m_raiz->filhos.push_back(std::move(total));
    // Starts at the root's children because the root is never shown and needs no values.
    for (auto &filho : m_raiz->filhos)
        totalizar(*filho);
    endResetModel();
}

// Splits a node's rows by the field at this level and recurses with the next one until the fields
// run out. With no row fields the root gets no groups at all.
void ModeloPivo::agrupar(No &no, const QList<int> &campos, int nivel)
{
    if (nivel >= campos.size())
        return;
    std::map<QVariant, QList<int>, MenorValor> grupos;
    // value() gives a null for a row shorter than the field list, so such rows join the group of
    // nulls.
    for (int r : std::as_const(no.linhas))
        grupos[m_linhas[r].value(campos[nivel])].append(r);
    for (auto &[valor, membros] : grupos) {
        auto filho = std::make_unique<No>();
        filho->rotulo = TextoPivo(valor);
        filho->nivel = nivel;
        filho->linhas = std::move(membros);
        // The address stays valid when the child is later moved into filhos: the unique_ptr moves,
        // the node does not.
        filho->pai = &no;
        agrupar(*filho, campos, nivel + 1);
        no.filhos.push_back(std::move(filho));
    }
}

// Every node summarises its own rows instead of combining its children's results, since averages
// cannot be combined that way: 10 from one row and 20 from three give 17.5, not 15.
void ModeloPivo::totalizar(No &no) const
{
    // One pass over the item's rows fills every column's summary; the key
    // after the last stands for all columns.
    const int chaves = m_quantidadeChaves;
    // Keyed by column key and data field. With three keys, 0 to 2 are the separate columns and 3
    // collects all of them.
    std::map<std::pair<int, int>, Acumulador> acumuladores;
    for (int r : std::as_const(no.linhas)) {
        for (int d : std::as_const(m_camposDados)) {
            const QVariant &v = m_linhas[r].value(d);
            acumuladores[{m_chaveDaLinha[r], d}].somar(v);
            acumuladores[{chaves, d}].somar(v);
        }
    }
    no.valores.clear();
    for (const ColunaValor &c : std::as_const(m_colunas)) {
        // Translates the -1 of a totals column to that extra key. A combination with no rows in
        // this node has no entry and becomes null.
        const auto it = acumuladores.find({c.chave < 0 ? chaves : c.chave, c.campo});
        no.valores.append(it == acumuladores.end() ? QVariant() : it->second.resultado(m_campos[c.campo].totalizacao));
    }
    for (auto &filho : no.filhos)
        totalizar(*filho);
}

ModeloPivo::Tabela ModeloPivo::tabela() const
{
    Tabela t;
    t.cabecalho.append(m_tituloLinhas);
    for (const ColunaValor &c : m_colunas)
        t.cabecalho.append(c.titulo);
    // Visits each node before its children, giving the order of a fully expanded tree; a
    // std::function lets the lambda call itself.
    const std::function<void(const No &)> visitar = [&](const No &no) {
        for (const auto &filho : no.filhos) {
            t.linhas.append({filho->nivel, filho->rotulo, filho->valores, filho->total});
            visitar(*filho);
        }
    };
    visitar(*m_raiz);
    return t;
}

// An invalid index stands for the hidden root, as Qt uses it for the top level.
ModeloPivo::No *ModeloPivo::noDe(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<No *>(index.internalPointer()) : m_raiz.get();
}

QModelIndex ModeloPivo::index(int row, int column, const QModelIndex &parent) const
{
    const No *pai = noDe(parent);
    if (row < 0 || column < 0 || column >= columnCount() || size_t(row) >= pai->filhos.size())
        return {};
    return createIndex(row, column, pai->filhos[size_t(row)].get());
}

// Top-level items answer an invalid index, keeping the root hidden. Parents are given in column 0,
// the one column where rowCount reports children.
QModelIndex ModeloPivo::parent(const QModelIndex &child) const
{
    const No *no = noDe(child);
    if (!child.isValid() || !no->pai || no->pai == m_raiz.get())
        return {};
    return createIndex(no->pai->linhaNoPai(), 0, no->pai);
}

int ModeloPivo::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(noDe(parent)->filhos.size());
}

// One more than the value columns, for the labels in column 0; hence the coluna - 1 and section -
// 1 further down.
int ModeloPivo::columnCount(const QModelIndex &) const
{
    return m_campos.isEmpty() ? 0 : int(m_colunas.size()) + 1;
}

QVariant ModeloPivo::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const No *no = noDe(index);
    const int coluna = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return coluna == 0 ? no->rotulo : TextoPivo(no->valores.value(coluna - 1));
    // Gives the value with its own type, where the display role gives formatted text.
    case Qt::UserRole:
        return coluna == 0 ? QVariant(no->rotulo) : no->valores.value(coluna - 1);
    case Qt::TextAlignmentRole:
        return coluna == 0 ? QVariant() : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    case Qt::FontRole:
        if (no->total) {
            QFont negrito;
            negrito.setBold(true);
            return negrito;
        }
        return {};
    default:
        return {};
    }
}

QVariant ModeloPivo::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return m_tituloLinhas;
    // A section out of range yields a default ColunaValor and so an empty title.
    return m_colunas.value(section - 1).titulo;
}
