#pragma once

#include "uobjparametros.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class QComboBox;
class TConsulta;

// A lookup box over a server list: one item per row, its text from one
// column and the row's CHAVE as the item's data, which is what a bound box
// writes. Open it before the form's dataset opens, so the box can show the
// record's key.
class ComboConsulta final
{
public:
    ComboConsulta(QComboBox *combo, QString consulta, QString campoTexto);
    ~ComboConsulta();

    // Reads the list (again), keeping the key the box shows.
    void Abrir(const QList<TParam> &parametros = {});
    // A column of the row of that key; invalid when the list has no such row.
    QVariant Valor(const QVariant &chave, const QString &campo) const;

private:
    QComboBox *m_combo;
    QString m_consulta;
    QString m_campoTexto;
    std::unique_ptr<TConsulta> m_lista;
};
