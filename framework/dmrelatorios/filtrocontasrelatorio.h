#pragma once

#include "unttiposcadastro.h"
#include "uobjparametros.h"

#include <QList>
#include <QString>
#include <QStringList>

class GrupoOpcoes;
class QAbstractButton;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class Relatorio;

// What the accounts report filters share (the financial accounts and the
// passenger schedulings' accounts): their common controls, the parameters
// of the query (the option groups' item indexes, which the server maps to
// columns), the filter line and the report's grouping and null amounts.
namespace FiltroContasRelatorio {

// "Considerar contas": Todas, Quitadas, Em aberto, Renegociadas.
QStringList ConsiderarContas();

// The text under the report's title: "(<date caption> - De <from> até
// <to>, <accounts>[ (Somente vencidas)])".
QString TextoFiltro(const QString &legendaData, const QString &de, const QString &ate, const QString &considerar,
                    bool somenteVencidas);

// Groups the report of dataset `alias` by the field of "Agrupar por" (0 or
// an index no item gives: no grouping, the group bands hidden) and prints
// null amounts as 0.
void PrepararRelatorio(Relatorio &relatorio, const QString &alias, int agrupar);

// The controls every accounts filter form has, owned by the form.
struct Controles
{
    // "Data de lançamento", "Data de competência", "Data de vencimento",
    // "Data de quitação", in that order.
    QList<QRadioButton *> datas;
    QDateEdit *de = nullptr;
    QDateEdit *ate = nullptr;
    QCheckBox *somenteVencidas = nullptr;
    GrupoOpcoes *considerar = nullptr;
    GrupoOpcoes *ordenar = nullptr;
    GrupoOpcoes *agrupar = nullptr;
    QCheckBox *filtrarPessoa = nullptr;
    QLineEdit *pessoa = nullptr;
    QAbstractButton *localizarPessoa = nullptr;
};

// Works those controls as one: fills the option groups (their first items
// chosen), chooses the entry date and the server's date for both ends, and
// enables the person's edit and button with its box.
class Filtro final
{
public:
    explicit Filtro(const Controles &controles);

    // DATA_DE ... ENTIDADE of the accounts report queries.
    QList<TParam> Parametros() const;
    QString TextoFiltro() const;
    int Agrupar() const;
    bool PorDataLancamento() const;
    // The people search over those kinds: the first key chosen is kept and
    // its name shown; nothing changes when none is chosen.
    void EscolherPessoa(const TTiposEntidades &tipos);

private:
    int TipoData() const;

    Controles m_controles;
    int m_entidade = 0;
};

} // namespace FiltroContasRelatorio
