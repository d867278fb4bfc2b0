/*
 * Holds the codes for receipt printers and the texts that fill a printed receipt. Brand and Epson
 * model have name tables indexed by their ordinals. The structs carry the company's and the trip's
 * values by field, while TVariavelImpressaoNF carries a single name and value.
 */
#pragma once

#include <QString>

#include <cstdint>

enum TMarcasImpressorasNF : std::uint8_t {
    minfOutras = 0,
    minfEpson = 1,
    minBematech = 2,
};
inline constexpr const char *MarcasImpressorasNF[] = {"Outras", "Epson", "Bematech"};

enum TModelosEpsonNF : std::uint8_t {
    mepnfOutros = 0,
    mepnfTM_T20 = 1,
};
inline constexpr const char *ModelosEpsonNF[] = {"Outros", "TM-T20"};

/* The ordinal is a position, not the speed: 9600 baud is 4 and must be translated before a port is
   set. */
enum TVelocidadesEpsonNF : std::uint8_t {
    vepNF115200 = 0,
    vepNF57600 = 1,
    vepNF38400 = 2,
    vepNF19200 = 3,
    vepNF9600 = 4,
};

enum TModelosBematechNF : std::uint8_t {
    mbnfOutros = 0,
    mbnfMP2500TH = 1,
};

enum TTiposImpressoesNF : std::uint8_t {
    tinfComprovanteViagem = 0,
    tinfPedidoVenda = 1,
};

struct TVariaveisImpressaoEmpresa
{
    QString RazaoSocial;
    QString NomeFantasia;
    QString CNPJ;
    QString IE;
    QString Telefone;
    QString Site;
    QString Endereco;
    QString DataHora;
    QString UsuarioLogado;
};

/* Amounts, distances and times are texts here too, so their formatting is done before the struct
   is filled. */
struct TVariaveisImpressaoComprovanteViagem
{
    QString NomeMotorista;
    QString NomeCliente;
    QString ViagemPaga;
    QString Carro;
    QString DataHoraViagem;
    QString ValorBandeirada;
    QString Bandeira;
    QString Distancia;
    QString ValorPedagio;
    QString ValorHorasParadas;
    QString ValorTotal;
    QString Origem;
    QString Destino;
    QString Paradas;
    QString TelefoneCliente;
    QString Valor;
    QString ValorDesconto;
    QString PercentualDesconto;
};

struct TVariavelImpressaoNF
{
    TTiposImpressoesNF TipoImpressao = tinfComprovanteViagem;
    QString NomeVariavel;
    QString Valor;
};
