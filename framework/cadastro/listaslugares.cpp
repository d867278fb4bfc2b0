/*
 * Chains up to four place lists so that each one is read for the key held in the field of the
 * level above. Signals of the record lead to seguirRegistro(), which notes the current keys and
 * passes each list its upper key; a changed field goes first through aoMudarCampo(), which may
 * clear the lower fields. Levels are indexes from 0, countries, to 3, districts, shared by the
 * arrays here.
 */
#include "listaslugares.h"

#include "entradasegura.h"
#include "listaconsulta.h"
#include "tclientdataset.h"
#include "untdll.h"

#include <QAbstractButton>
#include <QComboBox>

namespace {

struct Nivel
{
    QLatin1StringView consulta;
    // The parameter that names the level above (none for the countries).
    QLatin1StringView parametro;
};

// The position is the level, so this order must match m_campos, the combos array and the entries
// in Cadastrar().
const std::array<Nivel, 4> niveis{{{QLatin1StringView("TBD_Paises.SQLListaPaises"), {}},
                                   {QLatin1StringView("TBD_Estados.SQLListaEstados"), QLatin1StringView("PAIS")},
                                   {QLatin1StringView("TBD_Cidades.SQLListaCidades"), QLatin1StringView("ESTADO")},
                                   {QLatin1StringView("TBD_Bairros.SQLListaBairros"), QLatin1StringView("CIDADE")}}};

} // namespace

ListasLugares::ListasLugares(TClientDataSet *registro, const Caixas &caixas, bool limparAbaixo,
                             const QString &textoEstado, const CamposLugares &campos)
    : QObject(registro), m_registro(registro), m_limparAbaixo(limparAbaixo),
      m_campos{campos.pais, campos.estado, campos.cidade, campos.bairro}
{
    const std::array<QComboBox *, 4> combos{caixas.pais, caixas.estado, caixas.cidade, caixas.bairro};
    for (size_t i = 0; i < niveis.size(); ++i) {
        // A level without a box keeps a null list, which the other methods test for. Only the
        // states, index 1, can show another column.
        if (combos[i])
            m_listas[i] = new ListaConsulta(combos[i], registro, m_campos[i], niveis[i].consulta,
                                            i == 1 ? textoEstado : QStringLiteral("TDESCRICAO"));
    }
    connect(registro, &TClientDataSet::registroAtualMudou, this, &ListasLugares::seguirRegistro);
    connect(registro, &TClientDataSet::dadosRecarregados, this, &ListasLugares::seguirRegistro);
    connect(registro, &TClientDataSet::estadoMudou, this, &ListasLugares::seguirRegistro);
    connect(registro, &TClientDataSet::campoAlterado, this, &ListasLugares::aoMudarCampo);
}

// The countries depend on no key, so seguirRegistro() leaves them out and they are opened here,
// once.
void ListasLugares::abrir()
{
    if (m_listas[0])
        m_listas[0]->abrir();
    seguirRegistro();
}

void ListasLugares::reler(int nivel)
{
    if (m_listas[size_t(nivel)])
        m_listas[size_t(nivel)]->reler();
}

QString ListasLugares::texto(int nivel) const
{
    return m_listas[size_t(nivel)] ? m_listas[size_t(nivel)]->combo()->currentText() : QString();
}

// Does nothing when the library or its entry for the level is absent.
void ListasLugares::Cadastrar(int nivel)
{
    static constexpr std::array<void (*TMetodosCadastros::*)(), 4> entradas{
        &TMetodosCadastros::CadastroPaises, &TMetodosCadastros::CadastroEstados, &TMetodosCadastros::CadastroCidades,
        &TMetodosCadastros::CadastroBairros};
    TMetodosCadastros *cadastros = DllCadastros();
    if (auto entrada = cadastros ? cadastros->*entradas[size_t(nivel)] : nullptr)
        entrada();
}

void ListasLugares::ligarCadastro(QAbstractButton *botao, int nivel)
{
    connect(botao, &QAbstractButton::clicked, this, [this, nivel] {
        ExecutarEntrada([this, nivel] {
            // The list is read again only once the entry has returned.
            Cadastrar(nivel);
            reler(nivel);
        });
    });
}

// Safe to repeat on each signal as far as reading goes: abrirPara() skips a list whose upper key
// is the same. The upper key comes from the record's field, not from a box, so a form without a
// country box still gets the states of its record's country.
void ListasLugares::seguirRegistro()
{
    const bool comRegistro = m_registro->Active() && !m_registro->IsEmpty();
    for (size_t i = 0; i < niveis.size(); ++i) {
        const TField *campo = comRegistro && m_listas[i] ? m_registro->FindField(m_campos[i]) : nullptr;
        m_seguidos[i] = campo ? campo->Value() : QVariant();
    }
    for (size_t i = 1; i < niveis.size(); ++i) {
        if (!m_listas[i])
            continue;
        const TField *acima = comRegistro ? m_registro->FindField(m_campos[i - 1]) : nullptr;
        m_listas[i]->abrirPara(niveis[i].parametro, acima ? acima->Value() : QVariant());
    }
}

void ListasLugares::aoMudarCampo(TField *campo)
{
    // Clearing a lower field below can signal a change too; the flag makes those nested calls
    // return, and the lists are followed once, after the last field is cleared.
    if (m_limpando)
        return;
    // Starts at 4, meaning no place field. The test below then stops both that case (4 + 1) and
    // the districts (3 + 1), which have nothing under them.
    size_t nivel = niveis.size();
    for (size_t i = 0; i < niveis.size(); ++i) {
        if (campo->FieldName().compare(m_campos[i], Qt::CaseInsensitive) == 0)
            nivel = i;
    }
    // The binding writes a box's value again when the record is saved: the
    // same place empties nothing.
    if (nivel + 1 >= niveis.size() || campo->Value() == m_seguidos[nivel])
        return;
    if (m_limparAbaixo) {
        m_limpando = true;
        // A new state, level 1, clears the city and the district. Only levels with a box are
        // cleared, and fields already null are left alone.
        for (size_t i = nivel + 1; i < niveis.size(); ++i) {
            TField *abaixo = m_listas[i] ? m_registro->FindField(m_campos[i]) : nullptr;
            if (abaixo && !abaixo->IsNull())
                abaixo->Clear();
        }
        m_limpando = false;
    }
    seguirRegistro();
}
