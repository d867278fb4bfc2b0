#pragma once

#include "colunadados.h"
#include "excecoes.h"
#include "tfield.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

enum TDataSetState : std::uint8_t {
    dsInactive,
    dsBrowse,
    dsEdit,
    dsInsert,
};

enum TUpdateStatus : std::uint8_t {
    usUnmodified,
    usModified,
    usInserted,
    usDeleted,
};

enum TLocateOption : std::uint8_t {
    loCaseInsensitive = 1,
    loPartialKey = 2,
};
using TLocateOptions = int;

struct TFieldDef
{
    QString Name;
    TFieldType DataType = ftString;
    int Size = 0;
    bool Required = false;
};

// A copy of a dataset's structure and rows, as it stands (unmerged changes
// included, filter ignored). Copies are cheap: they share the storage.
struct TDataPacket
{
    QList<TFieldDef> FieldDefs;
    QList<ColunaDados> Colunas;
    int RecordCount = 0;

    bool isEmpty() const { return FieldDefs.isEmpty(); }
};
Q_DECLARE_METATYPE(TDataPacket)

// A stable reference to a record: it stays valid while the record exists and
// the dataset is not reloaded. -1 is no record.
using TBookmark = qint64;

class TClientDataSet;
using TDataSetNotifyEvent = std::function<void(TClientDataSet &dataSet)>;

// A record left in edit or insert by an operation that needs the dataset
// elsewhere: the user's typing is never dropped without a word.
ORVIK_EXCECAO(EEdicaoPendente, Exception);

// An in-memory dataset: fields, rows, a cursor, the browse/edit/insert states,
// a change log of the local changes, a filter, bookmarks and data packets.
// Operations raise Exception (a handler may raise EAbort to stop one) and
// leave the dataset as it was before the operation that failed.
//
// A record in edit or insert leaves that state only through Post, Cancel or
// Delete (which, on a record being inserted, drops that record). Any other
// operation that needs the dataset in browse either posts the record or
// raises EEdicaoPendente, leaving the record as the user left it:
// - moves (First, Last, Next, Prior, MoveBy, SetRecNo, Locate, GotoBookmark),
//   Append and Insert, SetFiltered and Refresh post it, as a grid does; a
//   dataset whose rows are kept elsewhere may refuse instead (SairDaEdicao);
// - Close (and SetActive(false), SetData, which close), and EmptyDataSet,
//   which drop the rows, raise.
//
// Views (grids, bound editors) listen to the signals; forms hook the events,
// one handler each, as std::function members.
class TClientDataSet : public QObject
{
    Q_OBJECT

public:
    explicit TClientDataSet(QObject *AOwner = nullptr);
    ~TClientDataSet() override;

    // Structure
    QList<TFieldDef> &FieldDefs() { return m_definicoes; }
    const QList<TFieldDef> &FieldDefs() const { return m_definicoes; }
    // Creates the fields of FieldDefs and opens the dataset empty.
    void CreateDataSet();
    // A calculated or lookup field; it survives Close and Open.
    TField *AddField(const QString &nome, TFieldType tipo, int tamanho, TFieldKind tipoCampo);
    int FieldCount() const { return int(m_campos.size()); }
    TField *Fields(int indice) const { return m_campos[size_t(indice)].get(); }
    // Case-insensitive; FieldByName raises when there is no such field.
    TField *FindField(const QString &nome) const;
    TField *FieldByName(const QString &nome) const;
    QStringList FieldNames() const;

    // Activation
    void Open();
    void Close();
    bool Active() const { return m_estado != dsInactive; }
    void SetActive(bool ativo) { ativo ? Open() : Close(); }
    TDataSetState State() const { return m_estado; }

    // Data packets: Data copies structure and rows; SetData replaces both and
    // leaves the dataset open on the first record with an empty change log.
    TDataPacket Data() const;
    void SetData(const TDataPacket &dados);
    void EmptyDataSet();

    // Navigation (over the records that pass the filter)
    void First();
    void Last();
    void Next();
    void Prior();
    // Moves `deslocamento` records; answers how many it moved.
    int MoveBy(int deslocamento);
    bool Bof() const { return m_bof; }
    bool Eof() const { return m_eof; }
    // 1-based; 0 when there is no record.
    int RecNo() const;
    void SetRecNo(int recNo);
    int RecordCount() const;
    bool IsEmpty() const;

    // Finds the first record whose fields (names separated by ";") hold the
    // values (one value, or a QVariantList for several fields) and moves
    // there; answers false and stays put when none does.
    bool Locate(const QString &campos, const QVariant &valores, TLocateOptions opcoes = 0);
    // The result fields' values (a QVariantList for several) of the first
    // record that matches, without moving; invalid when none does.
    QVariant Lookup(const QString &campos, const QVariant &valores, const QString &camposResultado) const;

    TBookmark GetBookmark() const;
    bool BookmarkValid(TBookmark marcador) const;
    void GotoBookmark(TBookmark marcador);

    // Local editing
    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Re-applies the filter and recomputes the calculated fields.
    void Refresh();
    // Field values set in the current insert or edit that differ from the
    // record as it was.
    bool Modified() const { return m_modificado; }

    // Change log
    bool LogChanges() const { return m_registrarAlteracoes; }
    void SetLogChanges(bool registrar) { m_registrarAlteracoes = registrar; }
    int ChangeCount() const { return int(m_alteracoes.size()); }
    void MergeChangeLog() { m_alteracoes.clear(); }
    TUpdateStatus UpdateStatus() const;

    // Filter: while Filtered, only records for which OnFilterRecord answers
    // true are seen (the dataset stands on the candidate record during the
    // call).
    std::function<bool(TClientDataSet &dataSet)> OnFilterRecord;
    bool Filtered() const { return m_filtrado; }
    void SetFiltered(bool filtrado);

    // Events
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent BeforeRefresh, AfterRefresh;
    // A new record was started: defaults go here.
    TDataSetNotifyEvent OnNewRecord;
    // Fills the calculated fields of the record the dataset stands on.
    TDataSetNotifyEvent OnCalcFields;

    // Views: a field's value in the n-th record seen (0-based), without
    // moving the cursor.
    QVariant ValorNoRegistro(int indice, const TField *campo) const;
    QString TextoNoRegistro(int indice, const TField *campo) const;
    // 0-based index of the current record among those seen; -1 when none.
    int IndiceAtual() const { return m_atual; }

    // Bytes held by the rows, for the memory check of large datasets.
    qint64 MemoriaUsada() const;

signals:
    // Structure or rows changed as a whole (open, close, reload, filter).
    void dadosRecarregados();
    // A field's label or visibility changed.
    void camposAlterados();
    // A field's edit mask changed.
    void mascaraAlterada(TField *campo);
    void registroAlterado(int indice);
    void registroInserido(int indice);
    void registroRemovido(int indice);
    void registroAtualMudou(int indice);
    void estadoMudou(TDataSetState estado);
    // A field's value changed while editing or inserting.
    void campoAlterado(TField *campo);
    // Post is about to store the record: bound editors write what the user
    // typed now.
    void atualizarRegistro();

protected:
    // A move, a new record, a filter or a refresh found the record in edit
    // or insert: the base posts it to the local rows.
    virtual void SairDaEdicao();
    // Raises EEdicaoPendente, naming what was asked ("fechar os dados"),
    // while a record is in edit or insert.
    void recusarComEdicaoPendente(const char *operacao) const;

    // Right after a Post: puts the record back in the edit or insert it was
    // posted from, with the values it was posted with, and the rows and the
    // change log as they were before that Post (no event runs). For a record
    // its owner could not store elsewhere: what the user typed stays.
    void ReabrirUltimaGravacao();

    // Fills the dataset while it opens; the base opens on the data packet
    // it was given (or on CreateDataSet) and raises without one.
    virtual void CarregarAoAbrir();
    // Installs a packet's structure and rows while opening.
    void InstalarDados(const TDataPacket &dados);
    void dispararEvento(const TDataSetNotifyEvent &evento) { if (evento) evento(*this); }

private:
    friend class TField;
    struct Alteracao
    {
        TUpdateStatus tipo = usModified;
        int linha = -1;
        // The stored values before the first change (modified, deleted).
        QVariantList original;
    };

    QVariant valorCampo(const TField *campo) const;
    QVariant valorAntigo(const TField *campo) const;
    void definirValorCampo(TField *campo, const QVariant &valor);
    QVariant valorNaLinha(int linha, const TField *campo) const;
    QVariant valorCalculado(const TField *campo) const;
    QVariant valorLookup(const TField *campo) const;
    int linhaAtual() const;
    const QList<int> &vista() const { return m_filtrado ? m_vista : m_ordem; }
    bool passaFiltro(int linha) const;
    void aplicarFiltro();
    void verificarAtivo() const;
    void verificarNavegacao();
    void moverPara(int indice);
    void iniciarInsercao(bool noFim);
    void registrarAlteracao(TUpdateStatus tipo, int linha);
    QVariantList valoresDaLinha(int linha) const;
    void gravarLinha(int linha, const QVariantList &valores);
    void limparDados();
    void definirEstado(TDataSetState estado);
    void sincronizarCampos(const QList<TFieldDef> &definicoes);
    int indiceDados(const TField *campo) const { return m_indiceDados.value(campo, -1); }
    QList<const TField *> camposDe(const QString &nomes) const;
    bool registroCombina(int linha, const QList<const TField *> &campos, const QVariantList &valores,
                         TLocateOptions opcoes) const;
    int procurar(const QString &campos, const QVariant &valores, TLocateOptions opcoes) const;

    std::vector<std::unique_ptr<TField>> m_campos;
    QHash<QString, TField *> m_porNome;
    QHash<const TField *, int> m_indiceDados;
    QList<TFieldDef> m_definicoes;
    // What SetData and CreateDataSet hand to the next Open.
    TDataPacket m_pendente;

    QList<ColunaDados> m_colunas;
    QList<int> m_ordem;
    QList<int> m_vista;
    int m_atual = -1;
    bool m_bof = true;
    bool m_eof = true;
    TDataSetState m_estado = dsInactive;

    QVariantList m_buffer;
    bool m_modificado = false;
    int m_posicaoInsercao = -1;
    int m_atualAntesInsercao = -1;
    // Bumped on every change of values, so calculated fields are redone.
    qint64 m_versao = 0;

    // What the last Post did, for ReabrirUltimaGravacao.
    struct UltimaGravacao
    {
        TDataSetState estado = dsInactive;
        int linha = -1;
        int indice = -1;
        int atualAntesInsercao = -1;
        // The row's values before an edit was posted.
        QVariantList valoresAntes;
        // The row's change-log entry before the Post, when it had one.
        std::optional<Alteracao> alteracaoAnterior;
    };
    UltimaGravacao m_ultimaGravacao;

    bool m_registrarAlteracoes = true;
    // By physical row: one net change per record.
    QHash<int, Alteracao> m_alteracoes;
    bool m_filtrado = false;

    // The physical row that field reads see instead of the cursor's (filter,
    // calculated fields and views read other records this way).
    mutable int m_linhaAvaliada = -1;
    mutable int m_linhaCalculada = -1;
    mutable qint64 m_versaoCalculada = -1;
    mutable bool m_calculando = false;
    mutable QHash<const TField *, QVariant> m_calculados;
};
