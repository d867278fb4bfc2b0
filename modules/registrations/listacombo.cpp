/*
 * Fills a combo box from a server query, showing one text field and keeping each row's CHAVE as
 * the item's data. Abrir holds on to the query result, and Valor looks further fields of a row up
 * in that same result, so it has nothing to answer before the first Abrir.
 */
#include "listacombo.h"

#include "untmetodosconsulta.h"
#include "uorvikclientdataset.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {
const QString campoChave = QStringLiteral("CHAVE");
}

ListaCombo::ListaCombo(QComboBox *combo, QString consulta, QString campoTexto)
    : m_combo(combo), m_consulta(std::move(consulta)), m_campoTexto(std::move(campoTexto))
{
}

ListaCombo::~ListaCombo() = default;

void ListaCombo::Abrir(const QList<TParam> &parametros)
{
    m_lista = MetodoConsulta(m_consulta, parametros);
    // Read before clear() drops it, so the same key can be selected again; if the new rows lack
    // it, findData gives -1 and nothing is selected.
    const QVariant atual = m_combo->currentData();
    // Refilling is not the user's choice: nothing listening may take it as one.
    const QSignalBlocker bloqueio(m_combo);
    m_combo->clear();
    const TOrvikClientDataSet *cds = m_lista->CDS();
    const TField *texto = cds->FieldByName(m_campoTexto);
    const TField *chave = cds->FieldByName(campoChave);
    for (int i = 0; i < cds->RecordCount(); ++i)
        m_combo->addItem(cds->TextoNoRegistro(i, texto), QVariant(cds->ValorNoRegistro(i, chave).toLongLong()));
    m_combo->setCurrentIndex(atual.isValid() ? m_combo->findData(atual) : -1);
}

QVariant ListaCombo::Valor(const QVariant &chave, const QString &campo) const
{
    if (!m_lista || chave.isNull())
        return {};
    return m_lista->CDS()->Lookup(campoChave, chave, campo);
}
