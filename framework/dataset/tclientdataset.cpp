/*
 * Holds a table in memory as columns of values and exposes it one record at a time through fields,
 * with navigation, filtering, searching and buffered editing. Columns are addressed by physical
 * row; m_ordem lists those rows in record order and m_vista the ones that passed the filter, while
 * m_atual is a position in the list given by vista(). Opening installs a data packet and enters
 * dsBrowse; Edit or an insertion fills m_buffer, and Post writes it to the columns or Cancel drops
 * it. Changes that may alter computed values raise m_versao, which expires the cached calculated
 * fields.
 */
#include "tclientdataset.h"

#include "excecoes.h"

#include <numeric>
#include <utility>

namespace {

// Reads another record's values through the fields, then stands back.
class AvaliarLinha final
{
public:
    // The earlier row is kept instead of assuming -1, so evaluations can nest: a filter running on
    // row 3 that causes row 7 to be read goes back to row 3 afterwards, even when an exception
    // leaves the scope.
    AvaliarLinha(int &linhaAvaliada, int linha) : m_linhaAvaliada(linhaAvaliada), m_anterior(linhaAvaliada)
    {
        m_linhaAvaliada = linha;
    }
    ~AvaliarLinha() { m_linhaAvaliada = m_anterior; }
    AvaliarLinha(const AvaliarLinha &) = delete;
    AvaliarLinha &operator=(const AvaliarLinha &) = delete;

private:
    int &m_linhaAvaliada;
    int m_anterior;
};

// Null matches only null, before any type is considered. The type of a picks the comparison: for
// text, parcial treats b as a prefix, so "Silva" matches "Sil" but "Sil" does not match "Silva".
// Both options are ignored for other types.
bool valoresIguais(const QVariant &a, const QVariant &b, bool ignorarCaixa, bool parcial)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (a.metaType().id() == QMetaType::QString) {
        const Qt::CaseSensitivity caixa = ignorarCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const QString texto = a.toString();
        const QString procurado = b.toString();
        return parcial ? texto.startsWith(procurado, caixa) : texto.compare(procurado, caixa) == 0;
    }
    return a == b;
}

} // namespace

TClientDataSet::TClientDataSet(QObject *AOwner) : QObject(AOwner)
{
}

TClientDataSet::~TClientDataSet() = default;

// ---- Structure -------------------------------------------------------------

void TClientDataSet::CreateDataSet()
{
    TDataPacket vazio;
    // Going through SetData gives the new, empty set the same closing and opening sequence as
    // loaded data, events included.
    vazio.FieldDefs = m_definicoes;
    SetData(vazio);
}

TField *TClientDataSet::AddField(const QString &nome, TFieldType tipo, int tamanho, TFieldKind tipoCampo)
{
    if (Active())
        throw Exception(QStringLiteral("Não é possível criar o campo '%1' com o conjunto de dados aberto.").arg(nome));
    if (FindField(nome))
        throw Exception(QStringLiteral("O campo '%1' já existe.").arg(nome));
    // Only data fields get a definition and hence a column. Calculated and lookup fields live in
    // m_campos alone, and their values are worked out when read.
    if (tipoCampo == fkData)
        m_definicoes.append({nome, tipo, tamanho, false});
    m_campos.push_back(std::make_unique<TField>(this, nome, tipo, tamanho, tipoCampo));
    TField *campo = m_campos.back().get();
    // Names are indexed in upper case and FindField converts its argument the same way, which
    // makes the search case-insensitive. Code that fills m_porNome has to keep to this.
    m_porNome.insert(nome.toUpper(), campo);
    emit camposAlterados();
    return campo;
}

TField *TClientDataSet::FindField(const QString &nome) const
{
    return m_porNome.value(nome.toUpper(), nullptr);
}

TField *TClientDataSet::FieldByName(const QString &nome) const
{
    TField *campo = FindField(nome);
    if (!campo)
        throw Exception(QStringLiteral("Campo '%1' não encontrado.").arg(nome));
    return campo;
}

QStringList TClientDataSet::FieldNames() const
{
    QStringList nomes;
    for (const auto &campo : m_campos)
        nomes.append(campo->FieldName());
    return nomes;
}

// Rebuilds m_campos in the order of the definitions, with the calculated and lookup fields after
// them. Data fields that no definition names are destroyed when the old list is replaced, so
// pointers to those do not survive.
void TClientDataSet::sincronizarCampos(const QList<TFieldDef> &definicoes)
{
    // Fields of the same name survive a reload, so grids, editors and
    // handlers that hold them keep working.
    std::vector<std::unique_ptr<TField>> campos;
    campos.reserve(definicoes.size() + m_campos.size());
    for (const TFieldDef &def : definicoes) {
        auto existente = std::find_if(m_campos.begin(), m_campos.end(), [&](const std::unique_ptr<TField> &c) {
            // Fields already moved to the new list leave a null pointer behind in m_campos, hence
            // the test of c before it is used.
            return c && c->FieldKind() == fkData && c->FieldName().compare(def.Name, Qt::CaseInsensitive) == 0;
        });
        if (existente != m_campos.end()) {
            (*existente)->redefinir(def.DataType, def.Size);
            campos.push_back(std::move(*existente));
        } else {
            campos.push_back(std::make_unique<TField>(this, def.Name, def.DataType, def.Size, fkData));
            // The definition's required flag is applied to newly created fields only; a reused
            // field is given just its type and size here.
            campos.back()->SetRequired(def.Required);
        }
    }
    for (auto &campo : m_campos) {
        if (campo && campo->FieldKind() != fkData)
            campos.push_back(std::move(campo));
    }
    m_campos = std::move(campos);
    m_porNome.clear();
    m_indiceDados.clear();
    for (size_t i = 0; i < m_campos.size(); ++i) {
        TField *campo = m_campos[i].get();
        m_porNome.insert(campo->FieldName().toUpper(), campo);
        // The position in m_campos doubles as the column number because data fields come first and
        // follow the definitions' order. Placing another kind of field before them would make
        // fields read the wrong column.
        if (campo->FieldKind() == fkData)
            m_indiceDados.insert(campo, int(i));
    }
}

// ---- Activation and data packets --------------------------------------------

void TClientDataSet::Open()
{
    if (Active())
        return;
    dispararEvento(BeforeOpen);
    try {
        if (!m_pendente.isEmpty()) {
            // The packet is taken out of m_pendente, so it serves one opening only. After a Close,
            // the next Open finds nothing pending and goes to CarregarAoAbrir.
            const TDataPacket dados = std::exchange(m_pendente, TDataPacket());
            InstalarDados(dados);
        } else {
            CarregarAoAbrir();
        }
    } catch (...) {
        // A failed load may have installed part of the data; clearing it leaves the set closed and
        // empty before the error goes on to the caller.
        limparDados();
        throw;
    }
    // The state changes before the filter runs because fields yield no values while the set is
    // inactive, and OnFilterRecord would then judge empty records. The signal waits until the
    // position is ready too.
    m_estado = dsBrowse;
    if (m_filtrado)
        aplicarFiltro();
    m_atual = vista().isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = vista().isEmpty();
    ++m_versao;
    emit estadoMudou(m_estado);
    emit dadosRecarregados();
    dispararEvento(AfterOpen);
    dispararEvento(AfterScroll);
}

// Base behaviour when no packet is pending: there is nowhere to load from, so opening fails. An
// implementation that does have a source is expected to call InstalarDados before returning, since
// Open goes on to position on the rows.
void TClientDataSet::CarregarAoAbrir()
{
    throw Exception(QStringLiteral("O conjunto de dados não tem dados para abrir."));
}

// Replaces structure and rows together but leaves the state, the position and the filtered view to
// the caller. Open and EmptyDataSet both set these afterwards.
void TClientDataSet::InstalarDados(const TDataPacket &dados)
{
    sincronizarCampos(dados.FieldDefs);
    m_definicoes = dados.FieldDefs;
    m_colunas = dados.Colunas;
    int linhas = dados.RecordCount;
    // A packet whose columns do not match its definitions one to one counts as structure only:
    // empty columns are created and its RecordCount is disregarded. EmptyDataSet relies on this by
    // passing the definitions with no columns.
    if (m_colunas.size() != m_definicoes.size()) {
        m_colunas.clear();
        for (const TFieldDef &def : m_definicoes)
            m_colunas.append(ColunaDados(def.DataType));
        linhas = 0;
    }
    m_ordem.resize(linhas);
    // Physical and record order start out equal: three rows give 0, 1, 2. Later insertions and
    // deletions change only this list, not the numbering of the rows.
    std::iota(m_ordem.begin(), m_ordem.end(), 0);
    m_vista.clear();
    m_alteracoes.clear();
    m_buffer.clear();
    m_modificado = false;
}

void TClientDataSet::Close()
{
    if (!Active())
        return;
    // The refusal comes before BeforeClose and before anything is cleared, so the record being
    // edited stays intact when the exception is thrown.
    recusarComEdicaoPendente("fechar os dados");
    dispararEvento(BeforeClose);
    limparDados();
    m_estado = dsInactive;
    // Emitted directly, since limparDados has already set dsInactive and definirEstado would see
    // no change and stay silent.
    emit estadoMudou(m_estado);
    emit dadosRecarregados();
    dispararEvento(AfterClose);
}

void TClientDataSet::limparDados()
{
    m_colunas.clear();
    m_ordem.clear();
    m_vista.clear();
    m_alteracoes.clear();
    m_buffer.clear();
    m_modificado = false;
    m_atual = -1;
    m_bof = m_eof = true;
    m_estado = dsInactive;
    ++m_versao;
}

// Returns the records in their current order, including those hidden by the filter; values still
// in the edit buffer are not part of it. A closed set gives only its definitions.
TDataPacket TClientDataSet::Data() const
{
    TDataPacket dados;
    dados.FieldDefs = m_definicoes;
    if (!Active())
        return dados;
    dados.RecordCount = int(m_ordem.size());
    const int fisicas = m_colunas.isEmpty() ? 0 : m_colunas.first().quantidade();
    // The columns can be handed over as they are only if each physical row is in use and in place.
    // After deleting row 1 of three, m_ordem is 0, 2 against three physical rows, so the data is
    // copied into two consecutive rows instead.
    bool emOrdem = fisicas == m_ordem.size();
    for (int i = 0; emOrdem && i < m_ordem.size(); ++i)
        emOrdem = m_ordem[i] == i;
    if (emOrdem) {
        dados.Colunas = m_colunas;
        return dados;
    }
    for (const ColunaDados &origem : m_colunas) {
        ColunaDados copia(origem.tipo());
        copia.reservar(int(m_ordem.size()));
        for (int linha : m_ordem)
            copia.definir(copia.acrescentar(), origem.valor(linha));
        dados.Colunas.append(std::move(copia));
    }
    return dados;
}

void TClientDataSet::SetData(const TDataPacket &dados)
{
    // Close comes first because it throws while a record is being edited; in that case neither the
    // current data nor m_pendente has been touched.
    Close();
    m_pendente = dados;
    if (m_pendente.isEmpty())
        return;
    Open();
}

void TClientDataSet::EmptyDataSet()
{
    verificarAtivo();
    recusarComEdicaoPendente("esvaziar os dados");
    InstalarDados(TDataPacket{m_definicoes, {}, 0});
    m_atual = -1;
    m_bof = m_eof = true;
    ++m_versao;
    emit dadosRecarregados();
}

qint64 TClientDataSet::MemoriaUsada() const
{
    // Counts the reserved capacity of the lists, not just the part in use.
    qint64 total = (m_ordem.capacity() + m_vista.capacity()) * qint64(sizeof(int));
    for (const ColunaDados &coluna : m_colunas)
        total += coluna.memoriaUsada();
    return total;
}

// ---- Reading and writing values ---------------------------------------------

int TClientDataSet::linhaAtual() const
{
    if (m_linhaAvaliada >= 0)
        return m_linhaAvaliada;
    if (m_atual < 0 || m_atual >= vista().size())
        return -1;
    return vista()[m_atual];
}

QVariant TClientDataSet::valorCampo(const TField *campo) const
{
    switch (campo->FieldKind()) {
    case fkCalculated:
        return valorCalculado(campo);
    case fkLookup:
        return valorLookup(campo);
    case fkData:
        break;
    }
    const int coluna = indiceDados(campo);
    if (coluna < 0 || !Active())
        return {};
    // While editing, the current record is read from the buffer, so unsaved values are seen. An
    // evaluation of a specific row bypasses the buffer and reads what is stored.
    if (m_linhaAvaliada < 0 && (m_estado == dsEdit || m_estado == dsInsert))
        return m_buffer.value(coluna);
    const int linha = linhaAtual();
    return linha < 0 ? QVariant() : m_colunas[coluna].valor(linha);
}

// Gives the value from before the logged changes: the saved original if the row has one, otherwise
// the stored value. During an edit that is still the value before the edit, since the buffer is
// not consulted. A record being inserted has no old value, and fields without a column return
// their present one.
QVariant TClientDataSet::valorAntigo(const TField *campo) const
{
    const int coluna = indiceDados(campo);
    if (coluna < 0)
        return campo->Value();
    if (m_linhaAvaliada < 0 && m_estado == dsInsert)
        return {};
    const int linha = linhaAtual();
    if (linha < 0)
        return {};
    const auto alteracao = m_alteracoes.constFind(linha);
    if (alteracao != m_alteracoes.cend() && !alteracao->original.isEmpty())
        return alteracao->original.value(coluna);
    return m_colunas[coluna].valor(linha);
}

QVariant TClientDataSet::valorCalculado(const TField *campo) const
{
    // While OnCalcFields runs, reading a calculated field returns what the handler has set so far.
    // Without this test the handler would be called again from within itself.
    if (m_calculando)
        return m_calculados.value(campo);
    if (!OnCalcFields || !Active())
        return {};
    // -2 stands for the record being edited.
    const bool noBuffer = m_linhaAvaliada < 0 && (m_estado == dsEdit || m_estado == dsInsert);
    const int linha = noBuffer ? -2 : linhaAtual();
    if (linha == -1)
        return {};
    // One row's results are kept at a time, valid for that row and that m_versao. Showing several
    // calculated fields of one record therefore runs the handler once, while each write to the
    // buffer raises the version and forces a new run.
    if (m_linhaCalculada != linha || m_versaoCalculada != m_versao) {
        m_calculados.clear();
        m_calculando = true;
        try {
            const_cast<TClientDataSet *>(this)->OnCalcFields(*const_cast<TClientDataSet *>(this));
        } catch (...) {
            m_calculando = false;
            throw;
        }
        m_calculando = false;
        m_linhaCalculada = linha;
        m_versaoCalculada = m_versao;
    }
    return m_calculados.value(campo);
}

QVariant TClientDataSet::valorLookup(const TField *campo) const
{
    if (!campo->LookupDataSet || !Active())
        return {};
    QVariantList chaves;
    for (const TField *chave : camposDe(campo->KeyFields))
        chaves.append(chave->Value());
    // With all keys null there is nothing to look for, and a search would match records whose keys
    // are null as well. If just some are null, the search still takes place.
    if (chaves.isEmpty() || std::all_of(chaves.cbegin(), chaves.cend(), [](const QVariant &v) { return v.isNull(); }))
        return {};
    // A single key travels as a plain value and several as a list, which is the form procurar
    // expects for one or many fields.
    return campo->LookupDataSet->Lookup(campo->LookupKeyFields, chaves.size() == 1 ? chaves.first() : QVariant(chaves),
                                        campo->LookupResultField);
}

void TClientDataSet::definirValorCampo(TField *campo, const QVariant &valor)
{
    // Calculated values go to the cache filled by OnCalcFields and not to the buffer, so they need
    // no edit state and do not mark the record as modified.
    if (campo->FieldKind() == fkCalculated) {
        m_calculados.insert(campo, valor);
        return;
    }
    if (m_estado != dsEdit && m_estado != dsInsert)
        throw Exception(QStringLiteral("O conjunto de dados não está em modo de edição ou inserção."));
    if (campo->FieldKind() == fkLookup) {
        // Choosing a lookup value sets the key fields to the matching record.
        const QList<const TField *> chaves = camposDe(campo->KeyFields);
        QVariant encontrado;
        if (!valor.isNull() && campo->LookupDataSet)
            encontrado = campo->LookupDataSet->Lookup(campo->LookupResultField, valor, campo->LookupKeyFields);
        // When the value is null or has no match, encontrado is null, and the missing list entries
        // read as null too. Clearing a lookup field thus clears each of its key fields.
        const QVariantList valores = chaves.size() == 1 ? QVariantList{encontrado} : encontrado.toList();
        for (int i = 0; i < chaves.size(); ++i)
            const_cast<TField *>(chaves[i])->SetValue(valores.value(i));
        return;
    }
    const int coluna = indiceDados(campo);
    m_buffer[coluna] = valor;
    m_modificado = true;
    // Expires the calculated fields, which may depend on the value just written.
    ++m_versao;
    emit campoAlterado(campo);
}

QVariant TClientDataSet::valorNaLinha(int linha, const TField *campo) const
{
    const int coluna = indiceDados(campo);
    // Data fields come straight from storage, even if this row is being edited. The other kinds
    // need the row override so that the fields they depend on are read from the same row.
    if (coluna >= 0)
        return m_colunas[coluna].valor(linha);
    AvaliarLinha avaliar(m_linhaAvaliada, linha);
    return campo->Value();
}

QVariant TClientDataSet::ValorNoRegistro(int indice, const TField *campo) const
{
    if (!Active() || indice < 0 || indice >= vista().size())
        return {};
    // The record being edited is shown with its unsaved values. This does not apply to dsInsert,
    // where m_atual still points to an existing record and the new one has no place in vista()
    // yet.
    if (indice == m_atual && m_estado == dsEdit)
        return campo->Value();
    return valorNaLinha(vista()[indice], campo);
}

QString TClientDataSet::TextoNoRegistro(int indice, const TField *campo) const
{
    if (!Active() || indice < 0 || indice >= vista().size())
        return {};
    if (indice == m_atual && m_estado == dsEdit)
        return campo->DisplayText();
    AvaliarLinha avaliar(m_linhaAvaliada, vista()[indice]);
    return campo->DisplayText();
}

QVariantList TClientDataSet::valoresDaLinha(int linha) const
{
    QVariantList valores;
    valores.reserve(m_colunas.size());
    for (const ColunaDados &coluna : m_colunas)
        valores.append(coluna.valor(linha));
    return valores;
}

void TClientDataSet::gravarLinha(int linha, const QVariantList &valores)
{
    // Values missing from the end of the list are written as null, so a short list still
    // overwrites the whole row.
    for (int c = 0; c < m_colunas.size(); ++c)
        m_colunas[c].definir(linha, valores.value(c));
}

// ---- Navigation --------------------------------------------------------------

void TClientDataSet::verificarAtivo() const
{
    if (!Active())
        throw Exception(QStringLiteral("O conjunto de dados não está aberto."));
}

// Leaving a record posts its pending edit. If the post fails, its exception stops the navigation
// before the position changes. Callers must read the size of vista() only after this call, because
// posting an insertion adds a record.
void TClientDataSet::verificarNavegacao()
{
    verificarAtivo();
    if (m_estado == dsEdit || m_estado == dsInsert)
        SairDaEdicao();
}

void TClientDataSet::SairDaEdicao()
{
    Post();
}

void TClientDataSet::recusarComEdicaoPendente(const char *operacao) const
{
    if (m_estado == dsEdit || m_estado == dsInsert)
        throw EEdicaoPendente(QStringLiteral("Grave ou cancele o registro em edição antes de %1.")
                                  .arg(QString::fromUtf8(operacao)));
}

void TClientDataSet::moverPara(int indice)
{
    const int total = int(vista().size());
    dispararEvento(BeforeScroll);
    // Positions out of range stop at the nearest end, and an empty view gives -1. The m_bof and
    // m_eof flags are left to the callers, as their meaning depends on the kind of move.
    m_atual = total == 0 ? -1 : std::clamp(indice, 0, total - 1);
    emit registroAtualMudou(m_atual);
    dispararEvento(AfterScroll);
}

void TClientDataSet::First()
{
    verificarNavegacao();
    moverPara(0);
    m_bof = true;
    m_eof = vista().isEmpty();
}

void TClientDataSet::Last()
{
    verificarNavegacao();
    moverPara(int(vista().size()) - 1);
    m_eof = true;
    m_bof = vista().isEmpty();
}

// Returns how far the cursor really moved, which can be less than asked. With 5 records and
// m_atual at 3, MoveBy(4) aims at 7, stops at 4, returns 1 and sets m_eof because 7 is past the
// end.
int TClientDataSet::MoveBy(int deslocamento)
{
    verificarNavegacao();
    const int total = int(vista().size());
    if (total == 0) {
        m_bof = m_eof = true;
        return 0;
    }
    const int destino = m_atual + deslocamento;
    const int alcancado = std::clamp(destino, 0, total - 1);
    const int movido = alcancado - m_atual;
    if (movido != 0)
        moverPara(alcancado);
    // Reaching the first or last record is not enough to set a flag; the move has to try to go
    // beyond it. That is why a loop on Next still handles the last record before m_eof ends it.
    m_bof = destino < 0 || (deslocamento < 0 && movido == 0 && alcancado == 0);
    m_eof = destino >= total || (deslocamento > 0 && movido == 0 && alcancado == total - 1);
    return movido;
}

void TClientDataSet::Next()
{
    MoveBy(1);
}

void TClientDataSet::Prior()
{
    MoveBy(-1);
}

int TClientDataSet::RecNo() const
{
    // A record being inserted reports the place it will take, since m_atual keeps the earlier
    // position until Post.
    if (m_estado == dsInsert)
        return m_posicaoInsercao + 1;
    return m_atual + 1;
}

void TClientDataSet::SetRecNo(int recNo)
{
    verificarNavegacao();
    // Numbers start at 1. One that is out of range or already current is ignored, with no scroll
    // events, although a pending edit has been posted by then.
    if (recNo < 1 || recNo > vista().size() || recNo - 1 == m_atual)
        return;
    moverPara(recNo - 1);
    m_bof = m_eof = false;
}

int TClientDataSet::RecordCount() const
{
    return Active() ? int(vista().size()) : 0;
}

bool TClientDataSet::IsEmpty() const
{
    return m_estado != dsInsert && RecordCount() == 0;
}

QList<const TField *> TClientDataSet::camposDe(const QString &nomes) const
{
    QList<const TField *> campos;
    // Takes names separated by semicolons, with spaces around them allowed; an unknown name throws
    // through FieldByName.
    for (const QString &nome : nomes.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        campos.append(FieldByName(nome.trimmed()));
    return campos;
}

bool TClientDataSet::registroCombina(int linha, const QList<const TField *> &campos, const QVariantList &valores,
                                     TLocateOptions opcoes) const
{
    for (int i = 0; i < campos.size(); ++i) {
        if (!valoresIguais(valorNaLinha(linha, campos[i]), valores[i], opcoes & loCaseInsensitive,
                           opcoes & loPartialKey))
            return false;
    }
    return true;
}

// Returns the position in vista() of the first record where all fields match, or -1. Records
// hidden by the filter are not found, and neither is anything if the number of values differs from
// the number of fields.
int TClientDataSet::procurar(const QString &campos, const QVariant &valores, TLocateOptions opcoes) const
{
    if (!Active())
        return -1;
    const QList<const TField *> lista = camposDe(campos);
    QVariantList procurados = lista.size() == 1 ? QVariantList{valores} : valores.toList();
    if (procurados.size() != lista.size())
        return -1;
    for (int i = 0; i < lista.size(); ++i) {
        const bool textoParcial = (opcoes & loPartialKey) && lista[i]->EhTexto();
        // A text prefix is compared as given, because converting it as though it were a full field
        // value could reject or change it.
        if (textoParcial)
            continue;
        try {
            // Comparison with == depends on the types, so each value is first brought to the
            // field's own type.
            procurados[i] = lista[i]->Converter(procurados[i]);
        } catch (const EConvertError &) {
            // A value that the field cannot hold matches no record.
            return -1;
        }
    }
    const QList<int> &linhas = vista();
    for (int i = 0; i < linhas.size(); ++i) {
        if (registroCombina(linhas[i], lista, procurados, opcoes))
            return i;
    }
    return -1;
}

bool TClientDataSet::Locate(const QString &campos, const QVariant &valores, TLocateOptions opcoes)
{
    verificarNavegacao();
    const int indice = procurar(campos, valores, opcoes);
    if (indice < 0)
        return false;
    moverPara(indice);
    m_bof = m_eof = false;
    return true;
}

// Reads from the matching record without moving the cursor, posting an edit or firing events,
// which makes it usable from valorLookup on another set. One result field gives a plain value,
// several give a list, and no match gives null.
QVariant TClientDataSet::Lookup(const QString &campos, const QVariant &valores, const QString &camposResultado) const
{
    const int indice = procurar(campos, valores, 0);
    if (indice < 0)
        return {};
    const QList<const TField *> resultado = camposDe(camposResultado);
    QVariantList lidos;
    for (const TField *campo : resultado)
        lidos.append(valorNaLinha(vista()[indice], campo));
    return lidos.size() == 1 ? lidos.first() : QVariant(lidos);
}

TBookmark TClientDataSet::GetBookmark() const
{
    // A bookmark is the physical row number. It stays with its record when others are inserted or
    // deleted, because rows keep their number until new data is installed.
    return Active() ? linhaAtual() : -1;
}

bool TClientDataSet::BookmarkValid(TBookmark marcador) const
{
    return marcador >= 0 && Active() && vista().contains(int(marcador));
}

void TClientDataSet::GotoBookmark(TBookmark marcador)
{
    verificarNavegacao();
    // The row is searched for in vista(), so a record that was deleted or is now hidden by the
    // filter raises the error.
    const int indice = marcador < 0 ? -1 : int(vista().indexOf(int(marcador)));
    if (indice < 0)
        throw Exception(QStringLiteral("Registro não encontrado."));
    moverPara(indice);
    m_bof = m_eof = false;
}

// ---- Filter ------------------------------------------------------------------

bool TClientDataSet::passaFiltro(int linha) const
{
    if (!OnFilterRecord)
        return true;
    // The handler reads the candidate row through the ordinary fields, while the cursor stays
    // where it is.
    AvaliarLinha avaliar(m_linhaAvaliada, linha);
    return OnFilterRecord(*const_cast<TClientDataSet *>(this));
}

void TClientDataSet::aplicarFiltro()
{
    // m_vista is filled only while filtering is on; the code that inserts or removes records
    // updates it under the same condition. It follows m_ordem, so filtering keeps the record
    // order.
    m_vista.clear();
    if (!m_filtrado)
        return;
    for (int linha : std::as_const(m_ordem)) {
        if (passaFiltro(linha))
            m_vista.append(linha);
    }
}

void TClientDataSet::SetFiltered(bool filtrado)
{
    // On a closed set only the choice is stored, and Open applies it once there are rows.
    if (!Active()) {
        m_filtrado = filtrado;
        return;
    }
    verificarNavegacao();
    m_filtrado = filtrado;
    aplicarFiltro();
    m_atual = vista().isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = vista().isEmpty();
    emit dadosRecarregados();
    dispararEvento(AfterScroll);
}

void TClientDataSet::Refresh()
{
    verificarNavegacao();
    dispararEvento(BeforeRefresh);
    // The row number is noted before the view is rebuilt, since positions can shift. If the record
    // no longer passes the filter, the first visible one becomes current.
    const TBookmark marcador = GetBookmark();
    aplicarFiltro();
    const int indice = marcador < 0 ? -1 : int(vista().indexOf(int(marcador)));
    m_atual = indice >= 0 ? indice : (vista().isEmpty() ? -1 : 0);
    ++m_versao;
    emit dadosRecarregados();
    dispararEvento(AfterRefresh);
}

// ---- Editing -------------------------------------------------------------------

void TClientDataSet::definirEstado(TDataSetState estado)
{
    if (m_estado == estado)
        return;
    m_estado = estado;
    emit estadoMudou(estado);
}

void TClientDataSet::iniciarInsercao(bool noFim)
{
    verificarNavegacao();
    dispararEvento(BeforeInsert);
    dispararEvento(BeforeScroll);
    m_atualAntesInsercao = m_atual;
    // Append, or an empty view, places the record at the end; Insert places it before the current
    // one. With 5 records and m_atual at 2, that is position 5 or 2. Nothing is added to the
    // columns until Post.
    m_posicaoInsercao = noFim || m_atual < 0 ? int(vista().size()) : m_atual;
    m_buffer = QVariantList(m_colunas.size());
    m_modificado = false;
    ++m_versao;
    // The state has to be dsInsert before OnNewRecord runs, because definirValorCampo rejects the
    // default values a handler may set in any other non-editing state.
    definirEstado(dsInsert);
    try {
        dispararEvento(OnNewRecord);
    } catch (...) {
        m_buffer.clear();
        definirEstado(dsBrowse);
        throw;
    }
    emit registroAtualMudou(m_posicaoInsercao);
    dispararEvento(AfterInsert);
    dispararEvento(AfterScroll);
}

void TClientDataSet::Append()
{
    iniciarInsercao(true);
}

void TClientDataSet::Insert()
{
    iniciarInsercao(false);
}

void TClientDataSet::Edit()
{
    verificarAtivo();
    if (m_estado == dsEdit || m_estado == dsInsert)
        return;
    // With no record to edit, editing becomes an insertion, so callers must be prepared for
    // dsInsert after calling this.
    if (vista().isEmpty()) {
        Insert();
        return;
    }
    dispararEvento(BeforeEdit);
    m_buffer = valoresDaLinha(linhaAtual());
    m_modificado = false;
    definirEstado(dsEdit);
    dispararEvento(AfterEdit);
}

// Keeps one net change per row. Modifying an inserted row leaves it as inserted, and modifying a
// row twice keeps the first original. Deleting an inserted row erases its entry, while deleting a
// modified one turns it into a deletion with the original kept. Must be called before the row is
// overwritten, as it copies the stored values.
void TClientDataSet::registrarAlteracao(TUpdateStatus tipo, int linha)
{
    if (!m_registrarAlteracoes)
        return;
    auto existente = m_alteracoes.find(linha);
    switch (tipo) {
    case usInserted:
        m_alteracoes.insert(linha, Alteracao{usInserted, linha, {}});
        break;
    case usModified:
        if (existente == m_alteracoes.end())
            m_alteracoes.insert(linha, Alteracao{usModified, linha, valoresDaLinha(linha)});
        break;
    case usDeleted:
        if (existente == m_alteracoes.end())
            m_alteracoes.insert(linha, Alteracao{usDeleted, linha, valoresDaLinha(linha)});
        else if (existente->tipo == usInserted)
            m_alteracoes.erase(existente);
        else
            existente->tipo = usDeleted;
        break;
    case usUnmodified:
        break;
    }
}

TUpdateStatus TClientDataSet::UpdateStatus() const
{
    if (m_estado == dsInsert)
        return usInserted;
    const int linha = linhaAtual();
    const auto alteracao = m_alteracoes.constFind(linha);
    return alteracao == m_alteracoes.cend() ? usUnmodified : alteracao->tipo;
}

void TClientDataSet::Post()
{
    verificarAtivo();
    if (m_estado != dsEdit && m_estado != dsInsert)
        return;
    // Listeners can still bring their values into the buffer at this point, and BeforePost can
    // complete them, since required fields are checked afterwards. An exception in any of these
    // steps leaves the record in editing with its buffer.
    emit atualizarRegistro();
    dispararEvento(BeforePost);
    for (const auto &campo : m_campos) {
        if (campo->FieldKind() == fkData && campo->Required() && m_buffer.value(indiceDados(campo.get())).isNull())
            throw Exception(QStringLiteral("O campo '%1' deve ser preenchido.").arg(campo->DisplayLabel()));
    }
    // Saves what ReabrirUltimaGravacao needs to undo this post. It must run while m_estado still
    // tells an edit from an insertion, and before the row's old values and change entry are
    // replaced.
    const auto lembrar = [this](int linha) {
        const auto anterior = m_alteracoes.constFind(linha);
        m_ultimaGravacao = {m_estado, linha, m_estado == dsInsert ? m_posicaoInsercao : m_atual, m_atualAntesInsercao,
                            m_estado == dsEdit ? valoresDaLinha(linha) : QVariantList(),
                            anterior == m_alteracoes.cend() ? std::nullopt : std::optional<Alteracao>(*anterior)};
    };
    if (m_estado == dsInsert) {
        int linha = -1;
        for (ColunaDados &coluna : m_colunas)
            linha = coluna.acrescentar();
        lembrar(linha);
        gravarLinha(linha, m_buffer);
        const QList<int> &visiveis = vista();
        if (m_posicaoInsercao >= visiveis.size()) {
            m_ordem.append(linha);
        } else {
            // A position in the view is turned into one in m_ordem through the row visible there.
            // With m_ordem 0, 1, 2, 3 and m_vista 1, 3, inserting row 4 at position 1 finds row 3
            // and gives 0, 1, 2, 4, 3 and m_vista 1, 4, 3.
            const qsizetype antes = m_ordem.indexOf(visiveis[m_posicaoInsercao]);
            m_ordem.insert(antes < 0 ? m_ordem.size() : antes, linha);
        }
        if (m_filtrado)
            m_vista.insert(m_posicaoInsercao, linha);
        registrarAlteracao(usInserted, linha);
        m_atual = m_posicaoInsercao;
        m_buffer.clear();
        m_modificado = false;
        ++m_versao;
        definirEstado(dsBrowse);
        emit registroInserido(m_atual);
    } else {
        const int linha = linhaAtual();
        lembrar(linha);
        // Has to come before gravarLinha, or the new values would be logged as the original.
        registrarAlteracao(usModified, linha);
        gravarLinha(linha, m_buffer);
        m_buffer.clear();
        m_modificado = false;
        ++m_versao;
        definirEstado(dsBrowse);
        emit registroAlterado(m_atual);
    }
    dispararEvento(AfterPost);
}

// Takes back the last post and returns to the same edit or insertion with the posted values in the
// buffer. The saved state is consumed on entry, so a second call does nothing, as does a call
// outside dsBrowse.
void TClientDataSet::ReabrirUltimaGravacao()
{
    const UltimaGravacao g = std::exchange(m_ultimaGravacao, UltimaGravacao{});
    if (m_estado != dsBrowse || g.linha < 0 || (g.estado != dsEdit && g.estado != dsInsert))
        return;
    // The posted values are read before the row gets its earlier ones back; the other way round,
    // what the user typed would be lost.
    m_buffer = valoresDaLinha(g.linha);
    if (g.estado == dsEdit) {
        gravarLinha(g.linha, g.valoresAntes);
    } else {
        // The stored row leaves the order; like a deleted one, it stays in
        // the columns unseen.
        m_ordem.removeOne(g.linha);
        if (m_filtrado)
            m_vista.removeOne(g.linha);
        m_posicaoInsercao = g.indice;
        m_atualAntesInsercao = g.atualAntesInsercao;
        m_atual = g.atualAntesInsercao;
    }
    // The change log returns to what it was before the post: the entry is removed, and the earlier
    // one, if there was one, is put back.
    m_alteracoes.remove(g.linha);
    if (g.alteracaoAnterior)
        m_alteracoes.insert(g.linha, *g.alteracaoAnterior);
    m_modificado = true;
    ++m_versao;
    if (g.estado == dsEdit)
        emit registroAlterado(m_atual);
    else
        emit registroRemovido(g.indice);
    definirEstado(g.estado);
    emit registroAtualMudou(g.estado == dsInsert ? m_posicaoInsercao : m_atual);
}

void TClientDataSet::Cancel()
{
    if (m_estado != dsEdit && m_estado != dsInsert)
        return;
    dispararEvento(BeforeCancel);
    const bool inserindo = m_estado == dsInsert;
    m_buffer.clear();
    m_modificado = false;
    ++m_versao;
    // The position from before the insertion is restored, limited to the records that exist now.
    // An edit did not move the cursor and needs nothing.
    if (inserindo)
        m_atual = vista().isEmpty() ? -1 : std::clamp(m_atualAntesInsercao, 0, int(vista().size()) - 1);
    definirEstado(dsBrowse);
    emit registroAtualMudou(m_atual);
    dispararEvento(AfterCancel);
}

void TClientDataSet::Delete()
{
    verificarAtivo();
    // A record still being inserted is not stored yet, so deleting it amounts to cancelling.
    if (m_estado == dsInsert) {
        Cancel();
        return;
    }
    if (vista().isEmpty())
        throw Exception(QStringLiteral("Não é possível executar esta operação em um conjunto de dados vazio."));
    dispararEvento(BeforeDelete);
    dispararEvento(BeforeScroll);
    const int linha = linhaAtual();
    const int indice = m_atual;
    m_buffer.clear();
    m_modificado = false;
    registrarAlteracao(usDeleted, linha);
    // Only the order loses the row. Its values stay in the columns, so the numbers used by other
    // rows, bookmarks and the change log remain valid.
    m_ordem.removeOne(linha);
    if (m_filtrado)
        m_vista.removeOne(linha);
    // The same position now holds the next record. After deleting the last of three, index 2 no
    // longer exists and the cursor falls back to 1; an empty view gives -1.
    m_atual = vista().isEmpty() ? -1 : std::min(indice, int(vista().size()) - 1);
    m_eof = vista().isEmpty();
    m_bof = vista().isEmpty();
    ++m_versao;
    definirEstado(dsBrowse);
    emit registroRemovido(indice);
    emit registroAtualMudou(m_atual);
    dispararEvento(AfterDelete);
    dispararEvento(AfterScroll);
}
