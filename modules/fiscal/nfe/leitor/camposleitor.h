#pragma once

#include "colecaonfe.h"
#include "leitor.h"
#include "tdatetime.h"

#include <QString>
#include <QStringView>

#include <limits>
#include <span>
#include <type_traits>

// The kinds of read of the document readers, over the current group of a
// TLeitor, and the one reader step they share: a group's fields described
// by a table (tag, kind of read, property) instead of written out one by
// one. An absent or blank field gives the empty text, 0 or the date 0.

// Entities decoded, trimmed.
inline QString lerTexto(const TLeitor &leitor, QStringView tag, QStringView parada = {})
{
    return leitor.rCampo(tcStr, tag, parada).toString();
}

// The field's text through a code conversion; an unknown or empty code
// gives the conversion's default.
template <typename E>
E lerCodigo(const TLeitor &leitor, QStringView tag, E (*conversao)(bool &, const QString &))
{
    bool ok = false;
    return conversao(ok, lerTexto(leitor, tag));
}

namespace campos {

template <typename M>
struct Membro;
template <typename C, typename V>
struct Membro<V C::*>
{
    using Classe = C;
};
template <auto membro>
using ClasseDe = typename Membro<decltype(membro)>::Classe;

// Which layout versions read a field.
enum class Versoes { Todas, Ate3, Desde3, Desde4 };

// One field of a group.
template <typename T>
struct Campo
{
    QStringView tag;
    void (*ler)(const TLeitor &, QStringView tag, T &destino);
    Versoes versoes = Versoes::Todas;
};

// A field read by the tag reader's own conversion `tipo` into the property:
// text, a whole number, or a number (decimals, dates and times; money
// properties take it like real ones).
template <auto membro, TdfTipoCampo tipo>
void conversao(const TLeitor &l, QStringView tag, ClasseDe<membro> &d)
{
    const QVariant valor = l.rCampo(tipo, tag);
    using Valor = std::remove_cvref_t<decltype(d.*membro)>;
    if constexpr (std::is_same_v<Valor, QString>)
        d.*membro = valor.toString();
    else if constexpr (std::is_same_v<Valor, int>)
        d.*membro = valor.toInt();
    else
        d.*membro = valor.toDouble();
}

// The kinds of read. Entities decoded, trimmed:
template <auto membro>
inline constexpr auto texto = conversao<membro, tcStr>;
// Trimmed, as written:
template <auto membro>
inline constexpr auto textoBruto = conversao<membro, tcEsp>;
// The digits of the field; 0 when they make no 32-bit integer:
template <auto membro>
inline constexpr auto inteiro = conversao<membro, tcInt>;
// "." or "," as the decimal separator; 0 for anything else:
template <auto membro>
inline constexpr auto decimal = conversao<membro, tcDe4>;
template <auto membro>
inline constexpr auto data = conversao<membro, tcDat>;
// Any UTC offset is ignored: the time stays as written:
template <auto membro>
inline constexpr auto dataHora = conversao<membro, tcDatHor>;
template <auto membro>
inline constexpr auto hora = conversao<membro, tcHor>;

// The text of CNPJ, or of CPF when that is blank; the tag is not used.
template <auto membro>
void cnpjCpf(const TLeitor &l, QStringView, ClasseDe<membro> &d)
{
    d.*membro = l.rCampoCNPJCPF();
}

template <auto membro, auto conversao>
void codigo(const TLeitor &l, QStringView tag, ClasseDe<membro> &d)
{
    d.*membro = lerCodigo(l, tag, conversao);
}

// A code the layout writes as a number, read as one and converted from its
// plain decimal text ("01" reads as "1").
template <auto membro, auto conversao>
void codigoNumerico(const TLeitor &l, QStringView tag, ClasseDe<membro> &d)
{
    bool ok = false;
    d.*membro = conversao(ok, QString::number(l.rCampo(tcInt, tag).toInt()));
}

// A table's fields; T is told by the object read into.
template <typename T>
using Tabela = std::type_identity_t<std::span<const Campo<T>>>;

inline bool lida(Versoes versoes, double versao)
{
    switch (versoes) {
    case Versoes::Ate3:
        return versao < 3;
    case Versoes::Desde3:
        return versao >= 3;
    case Versoes::Desde4:
        return versao >= 4;
    case Versoes::Todas:
        break;
    }
    return true;
}

// Every field of the table that the version reads, from the current group.
template <typename T>
void lerCampos(const TLeitor &l, T &destino, Tabela<T> tabela,
               double versao = std::numeric_limits<double>::max())
{
    for (const Campo<T> &campo : tabela) {
        if (lida(campo.versoes, versao))
            campo.ler(l, campo.tag, destino);
    }
}

// A group read only when present; answers whether it was.
template <typename T>
bool lerGrupo(TLeitor &l, int nivel, QStringView tag, T &destino,
              Tabela<T> tabela,
              double versao = std::numeric_limits<double>::max())
{
    if (!l.Extrair(nivel, tag))
        return false;
    lerCampos(l, destino, tabela, versao);
    return true;
}

// The n-th group of `tag` for n = 1, 2, … until one is absent, each into a
// new item of the emptied collection; `depois` reads what the table does
// not (the groups inside the item).
template <typename T, typename Depois>
void lerRepetidos(TLeitor &l, int nivel, QStringView tag, TColecao<T> &colecao,
                  Tabela<T> tabela, Depois depois)
{
    colecao.Clear();
    for (int n = 1; l.Extrair(nivel, tag, {}, n); ++n) {
        T &item = colecao.Add();
        lerCampos(l, item, tabela);
        depois(item);
    }
}

template <typename T>
void lerRepetidos(TLeitor &l, int nivel, QStringView tag, TColecao<T> &colecao,
                  Tabela<T> tabela)
{
    lerRepetidos(l, nivel, tag, colecao, tabela, [](T &) {});
}

} // namespace campos
