#pragma once

#include "map/directionsservice.h"

#include <QList>
#include <QString>
#include <QStringList>

// The route window's rules without widgets: the destination's pieces and
// its city's rules, and the list of alternative routes of a directions
// answer with the distance and route each line stands for.

// A city as the cities' dataset holds it.
struct CidadeRota
{
    QString descricao;
    QString codigoIBGE;
    double pedagio = 0;
    bool apenasValorFixo = false;
    bool consideraPedagio = false;
    bool aceitaBandeiraI = false;
    bool impedirDesconto = false;
    double minimoDesconto = 0;
};

struct EstadoRota
{
    QString descricao;
    QString sigla;
};

// What the destination's city decides for the fare.
struct RegrasCidade
{
    double pedagio = 0;
    bool aceitaBandeiraI = false;
    bool naoPermitirDesconto = false;
    double minimoDesconto = 0;
    bool cidadeEncontrada = false;
    bool ufEncontrada = false;
};

class ControleRota final
{
public:
    ControleRota(QList<CidadeRota> cidades, QList<EstadoRota> estados)
        : m_cidades(std::move(cidades)), m_estados(std::move(estados)) {}

    // The typed destination trimmed, "-" read as "," and ",," as ",", split
    // at "," or at blanks.
    static QStringList Pedacos(const QString &destino, bool emVirgulas);

    // The first city named by the piece (name without accents or IBGE code).
    const CidadeRota *LocalizarCidade(const QString &pedaco) const;
    bool LocalizarUF(const QString &pedaco) const;

    // The name of the destination's city that takes trips only by fixed
    // value, or empty.
    QString CidadeApenasValorFixo(const QString &destino) const;

    // The destination city's toll, band I, discount rules and whether its
    // city and state were recognised; `sempreCobrarPedagio` is
    // "LCONSIDERAR_PEDAGIO_VIAGEM".
    RegrasCidade PedagioCidade(const QString &destino, bool sempreCobrarPedagio) const;

    // Lists the answer's routes: their texts, the fare distance of each and
    // its route's index, by shorter fare distance when asked. With a fixed
    // destination of `distanciaFixa` km (above 0) the first leg is its
    // distance instead.
    void Listar(const ResultadoDirecoes &resultado, double distanciaFixa, bool menorDistancia);
    void LimparLista();

    QStringList Linhas;
    QList<double> FDistancias;
    QList<int> FIndicesOrdenados;

    // The route of list line `linha` in the answer, or -1.
    int IndiceRota(int linha) const;
    // The fare distance of line `linha`, 0 when there is none.
    double Distancia(int linha) const;

    // "1h25m"
    static QString TextoDuracao(qint64 segundos);

private:
    QList<CidadeRota> m_cidades;
    QList<EstadoRota> m_estados;
};
