/*
 * Answers whether the user holds a permission by asking one of two areas, registrations or
 * employees, for a key. The broader questions, writing a person or adding a place, are built from
 * these single checks and stop at the first key that is held.
 */
#include "permissoescadastros.h"

#include "permissaomodulo.h"

namespace {

// The permission keys of each kind: stem and the area that answers them.
struct PermissoesTipo
{
    const char *radical;
    bool funcionarios;
};
// Indexed straight by TTipoEntidade, so the rows must keep the order of the enum and a new kind
// needs its row here.
constexpr PermissoesTipo permissoesTipos[] = {{"LCLIENTES", false}, {"LFORNEC", false}, {"LVENDEDORES", false},
                                              {"LFUNC", true},      {"LFABRIC", false}, {"LSOCIO", false},
                                              {"LAUTONOMO", false}};

} // namespace

bool PossuiPermissaoCadastros(const QString &chave)
{
    return PossuiPermissao(&TMetodosConfiguracoes::PermissoesCadastros, chave);
}

bool PossuiPermissaoTipoEntidade(TTipoEntidade tipo, const char *acao)
{
    const PermissoesTipo &p = permissoesTipos[tipo];
    // The employee kind with "ALTERAR" asks the employees area for LFUNC_ALTERAR.
    return PossuiPermissao(p.funcionarios ? &TMetodosConfiguracoes::PermissoesFuncionarios
                                          : &TMetodosConfiguracoes::PermissoesCadastros,
                           QString::fromLatin1(p.radical) + QLatin1Char('_') + QLatin1String(acao));
}

bool PossuiPermissaoEscreverPessoa()
{
    for (int tipo = teCliente; tipo <= teAutonomos; ++tipo) {
        for (const char *acao : {"CADASTRAR", "ALTERAR"}) {
            if (PossuiPermissaoTipoEntidade(TTipoEntidade(tipo), acao))
                return true;
        }
    }
    return false;
}

bool PossuiPermissaoNovoLugar(const QString &chaveRegistro)
{
    return PossuiPermissaoCadastros(chaveRegistro) || PossuiPermissaoCadastros(QStringLiteral("LEMPRESAS_ACESSAR"))
           || PossuiPermissaoEscreverPessoa();
}
