#pragma once

#include "dinheiro.h"
#include "tipocampo.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>

class TClientDataSet;

enum TFieldKind : std::uint8_t {
    // Stored in the rows and carried on the wire.
    fkData,
    // Filled by the dataset's OnCalcFields for each record; never stored.
    fkCalculated,
    // Read from another dataset by key; never stored.
    fkLookup,
};

// One column of a TClientDataSet. Values are held in one Qt type per data
// type: texts and memos QString, integers qlonglong, booleans bool, floats
// double, dates QDate, times QTime, date-times QDateTime, blobs QByteArray;
// null is an invalid QVariant.
//
// Texts of values (AsString, SetAsString) are always the Brazilian ones
// (decimal comma, dd/MM/yyyy, dd/MM/yyyy HH:mm:ss, HH:mm:ss), whatever the
// workstation's locale. A field belongs to its dataset and lives while the
// dataset keeps a field of that name (across Close and Open).
class TField final
{
public:
    TField(TClientDataSet *dataSet, QString nome, TFieldType tipo, int tamanho, TFieldKind tipoCampo);

    TClientDataSet *DataSet() const { return m_dataSet; }
    const QString &FieldName() const { return m_nome; }
    TFieldType DataType() const { return m_tipo; }
    int Size() const { return m_tamanho; }
    TFieldKind FieldKind() const { return m_tipoCampo; }
    // Position in the dataset's field list.
    int Index() const;

    // The value of the current record (of the record being edited while the
    // dataset edits or inserts).
    QVariant Value() const;
    // Converts to the field's type; raises EConvertError when it does not
    // convert and Exception outside edit or insert state or on a read-only
    // field.
    void SetValue(const QVariant &valor);
    // The value before the changes not yet merged into the dataset: the value
    // when the record was loaded or the change log last merged.
    QVariant OldValue() const;
    bool IsNull() const { return Value().isNull(); }
    void Clear() { SetValue(QVariant()); }

    QString AsString() const;
    void SetAsString(const QString &texto);
    int AsInteger() const;
    void SetAsInteger(int valor) { SetValue(QVariant(qlonglong(valor))); }
    qint64 AsLargeInt() const;
    void SetAsLargeInt(qint64 valor) { SetValue(QVariant(qlonglong(valor))); }
    double AsFloat() const;
    void SetAsFloat(double valor) { SetValue(QVariant(valor)); }
    // Money held by a float field: the exact decimal its value stands for
    // (0 for null), and an amount written as the double nearest to it.
    Dinheiro AsDinheiro() const { return Dinheiro::deDouble(AsFloat()); }
    void SetAsDinheiro(const Dinheiro &valor) { SetAsFloat(valor.paraDouble()); }
    // A null field reads as an invalid date-time.
    QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime &valor) { SetValue(QVariant(valor)); }
    bool AsBoolean() const;
    void SetAsBoolean(bool valor) { SetValue(QVariant(valor)); }
    QByteArray AsBytes() const;
    void SetAsBytes(const QByteArray &valor) { SetValue(QVariant(valor)); }

    // What screens show and type: OnGetText / OnSetText when set, otherwise
    // AsString / SetAsString; a number with a display format shows through
    // it ("R$ 1.234,50").
    QString DisplayText() const;
    // What an editor shows while the record is edited: OnGetText when set;
    // a number with a display format without its symbols and grouping, with
    // the format's decimals ("1234,50"), so that it reads back as typed;
    // otherwise AsString.
    QString Text() const;
    void SetText(const QString &texto);
    std::function<QString(const TField &campo)> OnGetText;
    std::function<void(TField &campo, const QString &texto)> OnSetText;

    // Plain properties for grids, editors and formatting routines.
    QString DisplayLabel() const { return m_rotulo.isEmpty() ? m_nome : m_rotulo; }
    void SetDisplayLabel(const QString &rotulo);
    bool Visible() const { return m_visivel; }
    void SetVisible(bool visivel);
    bool ReadOnly() const { return m_somenteLeitura; }
    void SetReadOnly(bool somenteLeitura) { m_somenteLeitura = somenteLeitura; }
    bool Required() const { return m_obrigatorio; }
    void SetRequired(bool obrigatorio) { m_obrigatorio = obrigatorio; }
    const QString &DisplayFormat() const { return m_formatoExibicao; }
    void SetDisplayFormat(const QString &formato) { m_formatoExibicao = formato; }
    const QString &EditFormat() const { return m_formatoEdicao; }
    void SetEditFormat(const QString &formato) { m_formatoEdicao = formato; }
    const QString &EditMask() const { return m_mascara; }
    // Bound editors take a new mask at once (the dataset's mascaraAlterada).
    void SetEditMask(const QString &mascara);

    // Lookup fields: the value of LookupResultField in the record of
    // LookupDataSet whose LookupKeyFields equal this dataset's KeyFields
    // (names separated by ";").
    TClientDataSet *LookupDataSet = nullptr;
    QString KeyFields;
    QString LookupKeyFields;
    QString LookupResultField;

    bool EhNumerico() const { return EhTipoInteiro(m_tipo) || EhTipoReal(m_tipo); }
    bool EhTexto() const;
    bool EhBlob() const { return m_tipo == ftBlob || m_tipo == ftMemo || m_tipo == ftWideMemo; }

    // The Brazilian text of a value held in any Qt type ("True"/"False" for
    // booleans, UTF-8 for bytes).
    static QString TextoDeValor(const QVariant &valor);

    // The value converted to the field's Qt type; raises EConvertError when
    // it does not convert.
    QVariant Converter(const QVariant &valor) const;

private:
    friend class TClientDataSet;
    void redefinir(TFieldType tipo, int tamanho) { m_tipo = tipo; m_tamanho = tamanho; }

    TClientDataSet *m_dataSet;
    QString m_nome;
    TFieldType m_tipo;
    int m_tamanho;
    TFieldKind m_tipoCampo;
    QString m_rotulo;
    bool m_visivel = true;
    bool m_somenteLeitura = false;
    bool m_obrigatorio = false;
    QString m_formatoExibicao;
    QString m_formatoEdicao;
    QString m_mascara;
};
