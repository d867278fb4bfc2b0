#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// The expressions a text of a template holds between square brackets:
//   [alias.CAMPO]                      a field of a dataset
//   [PAGINA], [TOTAL_PAGINAS]          page number and page count
//   [SOMA(alias.CAMPO)]                and CONTAGEM, MEDIA, MINIMO, MAXIMO,
//   [SOMA(alias.CAMPO, grupo)]         over a group, a page or the report
//   [CONTAGEM(alias)]                  the rows
//   [LINHA(alias)]                     the number of the row printed (1, 2...)
// "[[" writes a bracket. Names are not case-sensitive.

enum class FuncaoAgregada : std::uint8_t { Soma, Contagem, Media, Minimo, Maximo };
enum class EscopoAgregado : std::uint8_t { Padrao, Grupo, Pagina, Relatorio };

struct SegmentoTexto
{
    enum class Tipo : std::uint8_t { Literal, Campo, Pagina, TotalPaginas, Agregado, Linha };
    Tipo tipo = Tipo::Literal;
    QString literal;
    QString alias;
    // Empty in CONTAGEM(alias).
    QString campo;
    FuncaoAgregada funcao = FuncaoAgregada::Soma;
    EscopoAgregado escopo = EscopoAgregado::Padrao;
};

// The parts of a text in order; nothing, with the faulty expression in
// `erro`, when an expression is not one of the above.
std::optional<QList<SegmentoTexto>> AnalisarTexto(const QString &texto, QString *erro);
