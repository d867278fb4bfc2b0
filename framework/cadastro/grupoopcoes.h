#pragma once

#include <QGroupBox>
#include <QPointer>
#include <QStringList>

class QButtonGroup;
class TClientDataSet;

// A data-aware radio group: one option per caption, each standing for the
// value at the same position of its list of values; bound to one field, it
// shows the current record's value and writes the user's choice back when
// the record is posted, and only then. Outside edit and insert it takes no
// input.
class GrupoOpcoes final : public QGroupBox
{
    Q_OBJECT

public:
    explicit GrupoOpcoes(QWidget *parent = nullptr);

    void definirOpcoes(const QStringList &legendas, const QStringList &valores);
    // One option per caption standing for its index ("0", "1"...), in that
    // many columns, the first one chosen: a filter's choice sent as an index.
    void definirOpcoesIndexadas(const QStringList &legendas, int colunas = 1);
    // Lays the options out in that many columns, filled top to bottom (one
    // column unless told).
    void definirColunas(int colunas);
    const QStringList &valores() const { return m_valores; }
    // The caption of the option that stands for the value; empty for none.
    QString legendaDe(const QString &valor) const { return m_legendas.value(m_valores.indexOf(valor)); }

    void vincular(TClientDataSet *dataSet, const QString &campo);
    const QString &campo() const { return m_campo; }

    // The value of the chosen option; empty when none is chosen.
    QString valor() const;
    void definirValor(const QString &valor);

private:
    void mostrar();
    void escrever();
    void dispor();

    QButtonGroup *m_botoes;
    QStringList m_legendas;
    QStringList m_valores;
    QPointer<TClientDataSet> m_dataSet;
    QString m_campo;
    bool m_alterado = false;
    bool m_mostrando = false;
    int m_colunas = 1;
};
