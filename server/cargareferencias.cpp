/*
 * Fills the printer lists and the postal-code addresses that a database needs whether or not it
 * holds a demo. Each table is tested with vazia just before it is filled, so a restart adds
 * nothing and rows changed later are left alone. The printer rows go through Gravacao, the
 * addresses through plain SQL.
 */
#include "cargareferencias.h"

#include "bancodados.h"
#include "gravacao.h"

namespace CargaReferencias {

namespace {

// Asks for a single row at most, so the test costs the same however large the table is. The name
// is put into the SQL text because a table cannot be a bound value; callers pass literals.
bool vazia(const char *tabela)
{
    return !BancoDados::instancia()
                .executar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(QLatin1String(tabela)))
                .next();
}

// The makes, models and serial speeds of the client's printer enumerations.
// The serial speeds are offered for every make: the registry asks for one.
void listasImpressoras()
{
    const Tabela &marcas = *Esquema::instancia().tabela(u"TMARCASIMPRESSORASNF");
    const Tabela &modelos = *Esquema::instancia().tabela(u"TMODELOSIMPRESSORASNF");
    const Tabela &velocidades = *Esquema::instancia().tabela(u"TVELOCIDADESIMPRESSORASNF");
    // The position in this array is the make's number in all three tables, so new makes go at the
    // end and the loops' bound of 3 grows with them.
    const char *const nomesMarcas[] = {"Outras", "Epson", "Bematech"};
    struct Modelo
    {
        int marca;
        // Counted within each make: 0 is the general entry of all three, and 1 is a different
        // model under make 1 and under make 2.
        int modelo;
        const char *descricao;
    };
    const Modelo nomesModelos[] = {{0, 0, "Outros"}, {1, 0, "Outros"}, {1, 1, "TM-T20"}, {2, 0, "Outros"},
                                   {2, 1, "MP-2500 TH"}};
    const int velocidadesSeriais[] = {115200, 57600, 38400, 19200, 9600};
    if (vazia("TMARCASIMPRESSORASNF")) {
        for (int marca = 0; marca < 3; ++marca)
            Gravacao::inserirLinha(marcas, {{QStringLiteral("NMARCA"), marca},
                                            {QStringLiteral("TDESCRICAO"), QString::fromLatin1(nomesMarcas[marca])}});
    }
    if (vazia("TMODELOSIMPRESSORASNF")) {
        for (const Modelo &m : nomesModelos)
            Gravacao::inserirLinha(modelos, {{QStringLiteral("NMARCA"), m.marca},
                                             {QStringLiteral("NMODELO"), m.modelo},
                                             {QStringLiteral("TDESCRICAO"), QString::fromLatin1(m.descricao)}});
    }
    // The three tables are tested one by one, so a database that has makes but no speeds gets just
    // the speeds.
    if (vazia("TVELOCIDADESIMPRESSORASNF")) {
        // Three makes with five speeds each give 15 rows.
        for (int marca = 0; marca < 3; ++marca) {
            for (const int v : velocidadesSeriais)
                Gravacao::inserirLinha(velocidades,
                                       {{QStringLiteral("NMARCA"), marca}, {QStringLiteral("NVELOCIDADE"), v}});
        }
    }
}

// A few codes of each kind the lookup meets: a state the demo company's
// database already has, states it does not, a code without district and a
// street that is a square.
void enderecosServicoCep()
{
    if (!vazia("TSERVICO_CEP"))
        return;
    struct Endereco
    {
        // Eight digits with no hyphen, unlike the formatted codes in the demo's addresses.
        const char *cep;
        const char *logradouro;
        const char *bairro;
        const char *localidade;
        const char *uf;
        const char *ibge;
    };
    const Endereco enderecos[] = {
        {"13010000", "Rua Barão de Jaguara", "Centro", "Campinas", "SP", "3509502"},
        {"01001000", "Praça da Sé", "Sé", "São Paulo", "SP", "3550308"},
        {"69005010", "Avenida Eduardo Ribeiro", "Centro", "Manaus", "AM", "1302603"},
        {"78890000", "", "", "Sorriso", "MT", "5107925"},
    };
    for (const Endereco &e : enderecos) {
        BancoDados::instancia().executar(
            QStringLiteral("INSERT INTO TSERVICO_CEP (TCEP, TLOGRADOURO, TBAIRRO, TLOCALIDADE, TUF, TIBGE) "
                           "VALUES (:CEP, :LOGRADOURO, :BAIRRO, :LOCALIDADE, :UF, :IBGE)"),
            {{QStringLiteral("CEP"), QString::fromLatin1(e.cep)},
             {QStringLiteral("LOGRADOURO"), QString::fromUtf8(e.logradouro)},
             {QStringLiteral("BAIRRO"), QString::fromUtf8(e.bairro)},
             {QStringLiteral("LOCALIDADE"), QString::fromUtf8(e.localidade)},
             {QStringLiteral("UF"), QString::fromLatin1(e.uf)},
             {QStringLiteral("IBGE"), QString::fromLatin1(e.ibge)}});
    }
}

} // namespace

void executar()
{
    listasImpressoras();
    enderecosServicoCep();
}

} // namespace CargaReferencias
