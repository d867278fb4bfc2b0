#pragma once

#include <QString>
#include <QVariant>

class TClientDataSet;
class TField;

// What the report engine reads of a dataset: its rows in order and the
// values of its fields by name. The engine only reads, on the thread that
// lays the report out, and never moves the dataset's cursor.
class IDadosRelatorio
{
public:
    virtual ~IDadosRelatorio() = default;
    virtual int quantidadeLinhas() const = 0;
    // Case-insensitive; -1 when there is no such field.
    virtual int indiceCampo(const QString &nome) const = 0;
    // Null is an invalid QVariant.
    virtual QVariant valor(int linha, int campo) const = 0;
};

// A client dataset (TClientDataSet or TOrvikClientDataSet) as report data:
// the records it shows (its filter applies), in their order. The dataset
// must stay open and unchanged while a report is laid out from it.
class DadosConjuntoCliente final : public IDadosRelatorio
{
public:
    explicit DadosConjuntoCliente(const TClientDataSet &conjunto) : m_conjunto(conjunto) {}

    int quantidadeLinhas() const override;
    int indiceCampo(const QString &nome) const override;
    QVariant valor(int linha, int campo) const override;

private:
    const TClientDataSet &m_conjunto;
};
