/*
 * Fills a combo box from a server query and keeps the rows, so other columns can be looked up by
 * key.
 */
#include "comboconsulta.h"

#include "constanteswire.h"
#include "listacombo.h"
#include "untmetodosconsulta.h"
#include "uorvikclientdataset.h"

namespace {
const QString campoChave(Wire::CampoChave);
}

ComboConsulta::ComboConsulta(QComboBox *combo, QString consulta, QString campoTexto)
    : m_combo(combo), m_consulta(std::move(consulta)), m_campoTexto(std::move(campoTexto))
{
}

// Defined here because unique_ptr needs the complete TConsulta, which the header only declares.
ComboConsulta::~ComboConsulta() = default;

void ComboConsulta::Abrir(const QList<TParam> &parametros)
{
    m_lista = MetodoConsulta(m_consulta, parametros);
    PreencherComboLista(m_combo, *m_lista->CDS(), campoChave, m_campoTexto);
}

QVariant ComboConsulta::Valor(const QVariant &chave, const QString &campo) const
{
    // Before the first Abrir there is no list to search.
    if (!m_lista || chave.isNull())
        return {};
    return m_lista->CDS()->Lookup(campoChave, chave, campo);
}
