#pragma once

#include "controlerota.h"
#include "dinheiro.h"
#include "unttiposfrota.h"
#include "unttiposvendas.h"

#include <QDate>
#include <QString>
#include <QTime>

// The taxi fare of the route window: flag fall, the tariff band of the day
// and hour, the distance price, the destination city's toll, the waiting
// hours, a fixed-value destination and the discount. Plain arithmetic, so
// that the rules can be tested without a window.

// The fleet settings the fare reads; hours as the settings keep them
// ("14.5" is 14:30).
struct TarifaTaxi
{
    Dinheiro bandeirada;
    Dinheiro horaParada;
    Dinheiro valorBandeiraI;
    Dinheiro valorBandeiraII;
    double bandeiraISemanaDas = 0, bandeiraISemanaAte = 0;
    double bandeiraIISemanaDas = 0, bandeiraIISemanaAte = 0;
    double bandeiraISabadoDas = 0, bandeiraISabadoAte = 0;
    double bandeiraIISabadoDas = 0, bandeiraIISabadoAte = 0;
    QString entidadeTabelado;
};

// The chosen fixed-value destination; `chave` 0 when there is none.
struct DestinoFixoViagem
{
    int chave = 0;
    QString descricao;
    double distancia = 0;
    Dinheiro valorBandeiraI;
    Dinheiro valorBandeiraII;
    Dinheiro valorFixo;
    bool comParadas = false;
    bool tabelado = false;
    TTipoValorDestino tipoValor = tvdValorFixo;

    bool comDistancia() const { return chave != 0 && distancia > 0; }
};

struct DescontoViagem
{
    TTipoDesconto tipo = tdescPercentualSobrePreco;
    double percentual = 0;
    Dinheiro valor;
};

struct EntradaTarifa
{
    // Fare km of the selected line (0 without one).
    double distancia = 0;
    QDate data;
    QTime hora;
    bool feriado = false;
    int horasParadas = 0;
    Dinheiro pedagio;
    bool aceitaBandeiraI = false;
    DestinoFixoViagem fixo;
};

enum class BandeiraTarifa { I, II, Nenhuma };

struct ValoresViagem
{
    BandeiraTarifa bandeira = BandeiraTarifa::Nenhuma;
    QString textoBandeirada;
    QString textoBandeira;
    QString textoDistancia;
    QString textoPedagio;
    QString textoHorasParadas;
    QString textoTotal;
    // Before and after the discount.
    Dinheiro original;
    Dinheiro total;
};

// Whether the hour lies in the window from `das` to `ate`; a window whose
// start is not before its end spans midnight.
bool NaJanela(double das, double ate, double hora);

BandeiraTarifa BandeiraDoHorario(const EntradaTarifa &entrada, const TarifaTaxi &tarifa);

ValoresViagem AnalisarValores(const EntradaTarifa &entrada, const TarifaTaxi &tarifa, const DescontoViagem &desconto);

enum class SituacaoDesconto { Aceito, Proibido, AcimaDaViagem, AbaixoDoMinimo };

// The discount against the fare `original` and the city's rules: a
// percentage is turned into its value of this fare (a value typed by hand
// stays); a discount the rules refuse is cleared.
SituacaoDesconto ConferirDesconto(DescontoViagem &desconto, const Dinheiro &original, const RegrasCidade &regras);
