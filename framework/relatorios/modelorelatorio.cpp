/*
 * Finds the parts of a template by name so that they can be changed in place. bandas() walks the
 * structure and collects pointers into it, and elemento() and banda() search that list, while
 * grupo() and secao() walk the sections themselves. Names are compared exactly, case included, and
 * the first match wins.
 */
#include "modelorelatorio.h"

QList<BandaRelatorio *> ModeloRelatorio::bandas()
{
    QList<BandaRelatorio *> lista;
    const auto incluir = [&lista](std::optional<BandaRelatorio> &banda) {
        if (banda)
            lista.append(&*banda);
    };
    incluir(titulo);
    incluir(cabecalhoPagina);
    incluir(rodapePagina);
    for (SecaoDados &secao : secoes) {
        incluir(secao.cabecalho);
        for (GrupoRelatorio &grupo : secao.grupos) {
            incluir(grupo.cabecalho);
            incluir(grupo.rodape);
        }
        // The detail band is not optional, so a section contributes it even when hidden;
        // visibility is not looked at here.
        lista.append(&secao.detalhe);
        incluir(secao.rodape);
    }
    incluir(resumo);
    return lista;
}

ElementoRelatorio *ModeloRelatorio::elemento(const QString &nome)
{
    for (BandaRelatorio *banda : bandas()) {
        for (ElementoRelatorio &e : banda->elementos) {
            if (e.nome == nome)
                return &e;
        }
    }
    return nullptr;
}

BandaRelatorio *ModeloRelatorio::banda(const QString &nome)
{
    for (BandaRelatorio *banda : bandas()) {
        if (banda->nome == nome)
            return banda;
    }
    return nullptr;
}

GrupoRelatorio *ModeloRelatorio::grupo(const QString &nome)
{
    for (SecaoDados &secao : secoes) {
        for (GrupoRelatorio &g : secao.grupos) {
            if (g.nome == nome)
                return &g;
        }
    }
    return nullptr;
}

SecaoDados *ModeloRelatorio::secao(const QString &nome)
{
    for (SecaoDados &s : secoes) {
        if (s.nome == nome)
            return &s;
    }
    return nullptr;
}
