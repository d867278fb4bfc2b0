// The entry record of the Brumelt library: the only thing it exports.

#include "dmbelvane.h"
#include "iniciomodulo.h"
#include "relatoriohorastrabalhadas.h"
#include "tfrmcadastroartigosclt.h"
#include "tfrmcadastrocargos.h"
#include "tfrmcadastrofaltasfuncionarios.h"
#include "tfrmcadastrohorariostrabalho.h"
#include "tfrmcadastromotivosadvertencia.h"
#include "tfrmcadastromotivosfalta.h"
#include "tfrmcadastroperiodoamamentacaofuncionario.h"
#include "tfrmcontroleregistroponto.h"
#include "tfrmimportacaoportaria1510.h"
#include "tfrmregistroponto.h"
#include "tfrmutilizarmarcacoesplanilha.h"
#include "untdll.h"

// The exported declaration and the definition name the same record. The empty braces leave its
// entries unset until the loader below has run.
ORVIK_EXPORTA TMetodosFuncionarios metodos;
TMetodosFuncionarios metodos = {};

namespace {
// Each entry is assigned by name, so the order of these lines is free. A member left out still
// compiles and keeps its empty initial value, so a new entry in the record needs its line here.
void CarregarMetodosFuncionarios()
{
    metodos.RegistroPonto = RegistroPonto;
    metodos.ControleRegistroPonto = ControleRegistroPonto;
    metodos.CadastroHorariosTrabalho = CadastroHorariosTrabalho;
    metodos.CadastroCargos = CadastroCargos;
    metodos.CadastroMotivosFalta = CadastroMotivosFalta;
    metodos.CadastroFaltasFuncionarios = CadastroFaltasFuncionarios;
    metodos.ImportacaoPortaria1510 = ImportacaoPortaria1510;
    metodos.RelatorioTotaisHorasTrabalhadas = RelatorioTotaisHorasTrabalhadas;
    metodos.CadastroArtigosCLT = CadastroArtigosCLT;
    metodos.CadastroMotivosAdvertencia = CadastroMotivosAdvertencia;
    metodos.CadastroPeriodoAmamentacao = CadastroPeriodoAmamentacao;
    // The one entry whose function does not share the member's name.
    metodos.ForcarDesconexaoHTTP = EntradaForcarDesconexaoHTTP;
    metodos.UtilizarMarcoesPlanilhaViagens = UtilizarMarcoesPlanilhaViagens;
}
}

// Hands the loader to the module's start-up macro; nothing else here calls it.
ORVIK_INICIO_MODULO(CarregarMetodosFuncionarios)
