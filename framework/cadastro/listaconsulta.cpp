/*
 * Keeps a combo box and one field of a record in step, in both directions. The field's changes and
 * each new reading of the list go through mostrar(), which selects the matching item with the
 * box's signals blocked; the user's choice goes through escolhido(), which writes the field.
 */
#include "listaconsulta.h"

#include "listacombo.h"
#include "tclientdataset.h"
#include "thttpcliente.h"
#include "uorvikclientdataset.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QComboBox>
#include <QSignalBlocker>

// The box is the parent, so this object is deleted with it.
ListaConsulta::ListaConsulta(QComboBox *combo, TClientDataSet *registro, QString campo, QString consulta,
                             QString campoTexto, QString campoChave)
    : QObject(combo)
    , m_combo(combo)
    , m_registro(registro)
    , m_campo(std::move(campo))
    , m_consulta(std::move(consulta))
    , m_campoTexto(std::move(campoTexto))
    , m_campoChave(std::move(campoChave))
{
    connect(combo, &QComboBox::currentIndexChanged, this, &ListaConsulta::escolhido);
    connect(registro, &TClientDataSet::campoAlterado, this, [this](TField *alterado) {
        if (alterado->FieldName().compare(m_campo, Qt::CaseInsensitive) == 0)
            mostrar();
    });
}

void ListaConsulta::abrir(const QList<TParam> &parametros)
{
    // Kept before the reading so that reler() can repeat it.
    m_parametros = parametros;
    m_aberta = true;
    try {
        const auto lista = MetodoConsulta(m_consulta, parametros);
        PreencherComboLista(m_combo, *lista->CDS(), m_campoChave, m_campoTexto);
    } catch (const EIdHTTPProtocolException &e) {
        if (!e.AcessoNegado())
            throw;
        // A list this user may not read is an empty choice, not a stopped
        // form.
        const QSignalBlocker bloqueio(m_combo);
        m_combo->clear();
    }
    // Filling or clearing the box loses its selection, so the record's key is looked up again
    // among the new items.
    mostrar();
}

void ListaConsulta::abrirPara(const QString &parametro, const QVariant &chave)
{
    // Null and 0 both become a null variant, so going from one to the other is no change. After
    // key 5, another 5 returns at the next test and 7 reads the list.
    const QVariant valor = chave.isNull() || chave.toLongLong() == 0 ? QVariant() : QVariant(chave.toLongLong());
    // m_chaveAcima starts out null too, so m_aberta is what lets a first call without a key
    // through.
    if (m_aberta && valor == m_chaveAcima)
        return;
    m_chaveAcima = valor;
    if (valor.isNull()) {
        // Replaces the parameters of the earlier key, so a later reler() does not bring that key's
        // rows back.
        m_parametros = {AddParamInt(parametro, 0)};
        m_aberta = true;
        {
            const QSignalBlocker bloqueio(m_combo);
            m_combo->clear();
        }
        mostrar();
        return;
    }
    abrir({AddParamInt(parametro, int(valor.toLongLong()))});
}

void ListaConsulta::reler()
{
    abrir(m_parametros);
}

void ListaConsulta::mostrar()
{
    const TField *campo = m_registro && m_registro->Active() && !m_registro->IsEmpty() ? m_registro->FindField(m_campo)
                                                                                        : nullptr;
    const QVariant valor = campo ? campo->Value() : QVariant();
    const QSignalBlocker bloqueio(m_combo);
    // Index -1 shows nothing, and findData answers the same -1 for a key the list lacks. The
    // blocked signals keep that from reaching escolhido(), which would write the empty choice over
    // the record's key.
    m_combo->setCurrentIndex(valor.isNull() ? -1 : m_combo->findData(QVariant(valor.toLongLong())));
}

void ListaConsulta::escolhido()
{
    const TDataSetState estado = m_registro ? m_registro->State() : dsInactive;
    if (estado != dsInsert && estado != dsEdit)
        return;
    TField *campo = m_registro->FindField(m_campo);
    const QVariant escolha = m_combo->currentData();
    // An equal value is not written, so choosing the same item again does not touch the field.
    if (campo && campo->Value() != escolha)
        campo->SetValue(escolha);
}
