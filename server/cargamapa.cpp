/*
 * Writes the demo's map data for the state whose key it gets: places with coordinates, cities with
 * their trip rules, and fixed-value destinations. Cities and destinations go through Gravacao,
 * while lugar writes the places with plain SQL. Each city and destination is written as a place
 * too, under the same text as its own row, which is what ties the two together. It counts on the
 * caller having created Campinas in TCIDADES.
 */
#include "cargamapa.h"

#include "bancodados.h"
#include "esquema.h"
#include "gravacao.h"

#include <QVariantMap>

namespace CargaMapa {

namespace {

// The table name has to exist in the schema, because the pointer found is dereferenced directly.
qint64 inserir(const char *tabela, const QVariantMap &valores)
{
    return Gravacao::inserirLinha(*Esquema::instancia().tabela(QString::fromLatin1(tabela)), valores);
}

// The gazetteer is the map service's, out of the protocol's reach: its rows
// are written here alone.
void lugar(const char *nome, const char *cidade, double latitude, double longitude)
{
    BancoDados::instancia().executar(
        QStringLiteral("INSERT INTO TMAPA_LUGARES (TDESCRICAO, TCIDADE, NLATITUDE, NLONGITUDE) "
                       "VALUES (:DESCRICAO, :CIDADE, :LATITUDE, :LONGITUDE)"),
        {{QStringLiteral("DESCRICAO"), QString::fromUtf8(nome)},
         {QStringLiteral("CIDADE"), QString::fromUtf8(cidade)},
         {QStringLiteral("LATITUDE"), latitude},
         {QStringLiteral("LONGITUDE"), longitude}});
}

} // namespace

void executar(qint64 estado)
{
    struct Cidade
    {
        const char *nome;
        // Null marks a city whose row the caller has already written; it gets a place here but no
        // second row in TCIDADES.
        const char *ibge;
        double latitude, longitude;
        // Zero means no toll; the flag that makes trips count the toll is derived from this value.
        double pedagio;
        bool apenasValorFixo, aceitaBandeiraI, impedirDesconto;
        double minimoDesconto;
    };
    // Campinas is the demo's own city; the others are around it. Indaiatuba
    // takes trips only by fixed value, Sumaré gives no discounts.
    const Cidade cidades[] = {
        {"Campinas", nullptr, -22.905560, -47.060830, 0, false, true, false, 0},
        {"Valinhos", "3556206", -22.970560, -46.995830, 0, false, true, false, 30},
        {"Vinhedo", "3556701", -23.029720, -46.975000, 6.40, false, true, false, 0},
        {"Jundiaí", "3525904", -23.186390, -46.884170, 9.80, false, false, false, 50},
        {"São Paulo", "3550308", -23.547780, -46.639370, 18.20, false, false, false, 0},
        {"Sumaré", "3552403", -22.821940, -47.266940, 0, false, true, true, 0},
        {"Indaiatuba", "3520509", -23.090280, -47.218060, 0, true, true, false, 0},
        {"Paulínia", "3536505", -22.761110, -47.154170, 0, false, true, false, 0},
    };
    for (const Cidade &c : cidades) {
        // A city is its own place, so its name fills both columns. This comes before the test
        // below so that Campinas gets its coordinates as well.
        lugar(c.nome, c.nome, c.latitude, c.longitude);
        if (!c.ibge)
            continue;
        // LVIAGENS_CONS_VALOR_PEDAGIO follows from the toll: 6.40 for Vinhedo gives 1, and 0 for
        // Valinhos gives 0.
        inserir("TCIDADES", {{QStringLiteral("TDESCRICAO"), QString::fromUtf8(c.nome)},
                             {QStringLiteral("TCODIGOIBGE"), QString::fromLatin1(c.ibge)},
                             {QStringLiteral("NCHESTADO"), estado},
                             {QStringLiteral("NVALOR_PEDAGIO"), c.pedagio},
                             {QStringLiteral("LVIAGENS_CONS_VALOR_PEDAGIO"), c.pedagio > 0 ? 1 : 0},
                             {QStringLiteral("LVIAGENS_APENAS_VALOR_FIXO"), c.apenasValorFixo ? 1 : 0},
                             {QStringLiteral("LTAXI_ACEITA_BANDEIRAI"), c.aceitaBandeiraI ? 1 : 0},
                             {QStringLiteral("LVIAGENS_IMPEDIR_DESCONTO"), c.impedirDesconto ? 1 : 0},
                             {QStringLiteral("NVALOR_MINIMO_CONCESSAO_DESC"), c.minimoDesconto}});
    }
    // The demo's own city accepts band I like the others.
    BancoDados::instancia().executar(
        QStringLiteral("UPDATE TCIDADES SET LTAXI_ACEITA_BANDEIRAI = 1 WHERE TDESCRICAO = 'Campinas'"));
    // The text repeats the company's TENDERECO_GOOGLE_MAPS from CargaInicial; change the two
    // together.
    lugar("Rua das Flores, 120, Campinas - SP", "Campinas", -22.903100, -47.058900);

    struct Destino
    {
        const char *nome;
        const char *endereco;
        double latitude, longitude;
        // Decides which values a row fills: in the list below, type 0 has the two band values,
        // type 2 a fixed value and type 3 none of them.
        int tipo;
        double bandeiraI, bandeiraII, fixo, distancia;
    };
    const Destino destinos[] = {
        {"Aeroporto de Viracopos", "Aeroporto de Viracopos, Campinas - SP", -23.007400, -47.134500, 2, 0, 0, 95, 18},
        {"Rodoviária de Campinas", "Rodoviária de Campinas, Campinas - SP", -22.907700, -47.072600, 3, 0, 0, 0, 0},
        {"Aeroporto de Guarulhos", "Aeroporto de Guarulhos, Guarulhos - SP", -23.435600, -46.473100, 0, 380, 450, 0,
         110},
    };
    for (const Destino &d : destinos) {
        // The city is picked from the type, which works because the one destination of type 0 lies
        // in Guarulhos. Another destination of that type elsewhere would need a city field of its
        // own. The full address, not the short name, is the place's name, and TENDERECO_MAPA below
        // holds the same text.
        lugar(d.endereco, d.tipo == 0 ? "Guarulhos" : "Campinas", d.latitude, d.longitude);
        inserir("TDESTINOS_VALOR_FIXO", {{QStringLiteral("TDESCRICAO"), QString::fromUtf8(d.nome)},
                                         {QStringLiteral("TENDERECO_MAPA"), QString::fromUtf8(d.endereco)},
                                         {QStringLiteral("NTIPO_VALOR"), d.tipo},
                                         {QStringLiteral("NVALOR_BANDEIRAI"), d.bandeiraI},
                                         {QStringLiteral("NVALOR_BANDEIRAII"), d.bandeiraII},
                                         {QStringLiteral("NVALOR_FIXO"), d.fixo},
                                         {QStringLiteral("NDISTANCIA"), d.distancia},
                                         {QStringLiteral("LCONSIDERAR_VALOR_TABELADO"), 0}});
    }
    // Guarulhos gets a place only; it has no row in TCIDADES from here.
    lugar("Guarulhos", "Guarulhos", -23.453800, -46.533300);
}

} // namespace CargaMapa
