#include "ajustesrelatorios.h"

#include "dmbelvane.h"
#include "relatorio.h"
#include "uobjinstancia.h"
#include "uobjparametros.h"

#include <initializer_list>

namespace {

// A parameter that is missing reads as false, as an empty one does.
bool verdadeiro(const TParametros &p, const char *nome)
{
    const TParam *parametro = p.FindParam(QLatin1String(nome));
    return parametro && !parametro->IsNull() && parametro->AsBoolean();
}

void visiveis(Relatorio &r, std::initializer_list<const char *> nomes, bool visivel)
{
    for (const char *nome : nomes)
        r.definirVisivel(QLatin1String(nome), visivel);
}

// Whether the employees' hour bank compensates hours (the employees
// settings of the session's company).
bool compensacaoHoras()
{
    TInstancia *instancia = dm ? dm->Instancia() : nullptr;
    return instancia && instancia->Configuracoes().Funcionarios().AsBoolean(QStringLiteral("LCOMPENSACAO_HORAS"));
}

void bancoHoras(Relatorio &r, const QString &texto)
{
    if (r.elemento(QStringLiteral("txtBancoHoras")) && compensacaoHoras())
        DefinirTextoLiteral(r, QStringLiteral("txtBancoHoras"), texto);
}

void folhaPonto(Relatorio &r, const TParametros *)
{
    bancoHoras(r, QStringLiteral("Compensação de Horas ="));
}

void totaisHorasTrabalhadas(Relatorio &r, const TParametros *)
{
    bancoHoras(r, QStringLiteral("H. Comp"));
}

// The registration date in place of the competence date.
void relatorioContas(Relatorio &r, const TParametros *p)
{
    if (!p || !verdadeiro(*p, "TROCAR_DATA_LANC"))
        return;
    DefinirTextoLiteral(r, QStringLiteral("lblDataCompetencia"), QStringLiteral("Data de lanç."));
    r.definirTexto(QStringLiteral("txtDataCompetencia"), QStringLiteral("[frxDSRelatorioContas.DTCADASTRO]"));
}

// An order with products and services shows no products' total of its own
// (as it always has); the vehicle band follows the order screen.
void pedidoVenda(Relatorio &r, const TParametros *p)
{
    if (!p)
        return;
    const TParam *condicao = p->FindParam(QStringLiteral("COND_PAGAMENTO"));
    DefinirTextoLiteral(r, QStringLiteral("memCondPagamento"), condicao ? condicao->Value.toString() : QString());
    if (verdadeiro(*p, "TEM_ITEM") && verdadeiro(*p, "TEM_SERVICO"))
        r.definirVisivel(QStringLiteral("footerItens"), false);
    r.definirVisivel(QStringLiteral("dadosVeiculo"), verdadeiro(*p, "DADOS_VEICULO"));
}

// With the manual marker a scheduling has no taximeter or reception, and
// the other way round.
void agendamentoPassageiro(Relatorio &r, const TParametros *p)
{
    if (!p)
        return;
    if (verdadeiro(*p, "MARCADOR_MANUAL"))
        visiveis(r, {"lblComReceptivo", "memComReceptivo", "lblTaximetro", "memTaximetro"}, false);
    else
        visiveis(r, {"lblMarcadorManual", "memMarcadorManual"}, false);
}

void registroViagens(Relatorio &r, const TParametros *p)
{
    if (p)
        visiveis(r, {"lblValor", "txtValor", "totalizador"}, !verdadeiro(*p, "NAO_EXIBIR_VALOR"));
}

// The simplified report sums the commission of a day without documents, so
// it has no document column and its commission is not shared out.
void comissao(Relatorio &r, const TParametros *p)
{
    if (!p || !verdadeiro(*p, "SIMPLIFICADO"))
        return;
    visiveis(r, {"lblDocumento", "txtDocumento"}, false);
    DefinirTextoLiteral(r, QStringLiteral("lblValorComissaoRateado"), QStringLiteral("Valor da comissão"));
}

struct Ajuste
{
    const char *modelo;
    void (*ajustar)(Relatorio &, const TParametros *);
};

const Ajuste ajustes[] = {
    {"rptFolhaPonto", folhaPonto},
    {"rptRelatorioTotaisHorasTrabalhadas", totaisHorasTrabalhadas},
    {"rptRelatorioContas", relatorioContas},
    {"rptPedidoVenda", pedidoVenda},
    {"rptAgendamentoPassageiro", agendamentoPassageiro},
    {"rptRegistroViagens", registroViagens},
    {"rptComissao", comissao},
};

} // namespace

QString TextoLiteral(const QString &texto)
{
    return QString(texto).replace(u'[', QStringLiteral("[["));
}

bool DefinirTextoLiteral(Relatorio &relatorio, const QString &elemento, const QString &texto)
{
    return relatorio.definirTexto(elemento, TextoLiteral(texto));
}

void AjustarRelatorio(const QString &modelo, Relatorio &relatorio, const TParametros *parametros)
{
    for (const Ajuste &a : ajustes) {
        if (modelo.compare(QLatin1String(a.modelo), Qt::CaseInsensitive) == 0)
            a.ajustar(relatorio, parametros);
    }
}
