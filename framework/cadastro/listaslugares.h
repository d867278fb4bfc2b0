#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <array>

class ListaConsulta;
class QAbstractButton;
class QComboBox;
class TClientDataSet;
class TField;

// The record's fields of the four place levels (a record with two addresses
// names each side's).
struct CamposLugares
{
    QString pais = QStringLiteral("NCHPAIS");
    QString estado = QStringLiteral("NCHESTADO");
    QString cidade = QStringLiteral("NCHCIDADE");
    QString bairro = QStringLiteral("NCHBAIRRO");
};

// The place lookups of a registration form over four keys of its record
// (NCHPAIS, NCHESTADO, NCHCIDADE and NCHBAIRRO unless named otherwise):
// every country, then the states of the record's country, the cities of its
// state and the districts of its city, each list following the key above it
// as the record moves or changes. With `limparAbaixo`, choosing another
// place while editing empties the keys below it (another country leaves no
// state and no city chosen).
class ListasLugares final : public QObject
{
    Q_OBJECT

public:
    struct Caixas
    {
        QComboBox *pais = nullptr;
        QComboBox *estado = nullptr;
        QComboBox *cidade = nullptr;
        QComboBox *bairro = nullptr;
    };
    // The boxes must already be bound to their fields; a null box is a level
    // the form does not have. `textoEstado` is the column a state shows.
    ListasLugares(TClientDataSet *registro, const Caixas &caixas, bool limparAbaixo,
                  const QString &textoEstado = QStringLiteral("TDESCRICAO"),
                  const CamposLugares &campos = CamposLugares());

    // Reads the countries and the lists the record's keys call for.
    void abrir();
    // Reads one level's list again (after its registry added a place); 0 is
    // the countries, 3 the districts.
    void reler(int nivel);
    // The text a level's box shows for the record.
    QString texto(int nivel) const;
    // The record's field of a level.
    const QString &campo(int nivel) const { return m_campos[size_t(nivel)]; }
    // The button beside a level's box: registers a place of that level
    // through this library's entry, as any library would, then reads the
    // level's list again.
    void ligarCadastro(QAbstractButton *botao, int nivel);
    // Opens the registry of a level's places (through the registrations
    // library's entry, when it offers one).
    static void Cadastrar(int nivel);

private:
    void seguirRegistro();
    void aoMudarCampo(TField *campo);

    TClientDataSet *m_registro;
    bool m_limparAbaixo;
    bool m_limpando = false;
    std::array<QString, 4> m_campos;
    std::array<ListaConsulta *, 4> m_listas{};
    // The record's keys the lists last followed.
    std::array<QVariant, 4> m_seguidos;
};
