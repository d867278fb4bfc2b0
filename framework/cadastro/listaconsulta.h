#pragma once

#include "tclientdataset.h"
#include "uobjparametros.h"

#include <QComboBox>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

// A lookup box of a registration form over a server list query: the list's
// rows are the box's items (the shown column's text, the key as the item's
// data), and the box stands for one field of the form's record. It always
// shows the record's value of that field (a key the list lacks shows
// nothing), and a choice the user makes while the record is edited is
// written to the field at once, so that what follows the field (the list of
// the level below) follows at once too. Bind the box to the field first
// (TfrmCadastroPadrao::Vincular): the binding reads and writes it with the
// record. A list the server refuses to read to this user stays empty.
class ListaConsulta final : public QObject
{
    Q_OBJECT

public:
    ListaConsulta(QComboBox *combo, TClientDataSet *registro, QString campo, QString consulta,
                  QString campoTexto = QStringLiteral("TDESCRICAO"), QString campoChave = QStringLiteral("CHAVE"));

    // Reads the list again with these parameters.
    void abrir(const QList<TParam> &parametros = {});
    // Reads it for the key of the level above, only when that key changed
    // since the last read; no key (null or 0) empties the list without
    // asking the server.
    void abrirPara(const QString &parametro, const QVariant &chave);
    // Reads it again with the last parameters (after a registry added rows).
    void reler();

    QComboBox *combo() const { return m_combo; }

private:
    void mostrar();
    void escolhido();

    QPointer<QComboBox> m_combo;
    QPointer<TClientDataSet> m_registro;
    QString m_campo;
    QString m_consulta;
    QString m_campoTexto;
    QString m_campoChave;
    QList<TParam> m_parametros;
    bool m_aberta = false;
    QVariant m_chaveAcima;
};
