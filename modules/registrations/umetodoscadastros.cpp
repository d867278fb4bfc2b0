// The entry record of the Darvelle library: the only thing it exports.

#include "dmbelvane.h"
#include "iniciomodulo.h"
#include "tfrmcadastrobairros.h"
#include "tfrmcadastrocidades.h"
#include "tfrmcadastrocontasemail.h"
#include "tfrmcadastroempresas.h"
#include "tfrmcadastroestados.h"
#include "tfrmcadastroferiados.h"
#include "tfrmcadastromarcasveiculos.h"
#include "tfrmcadastromodelosveiculos.h"
#include "tfrmcadastropaises.h"
#include "tfrmcadastroperiodos.h"
#include "tfrmcadastrotiposdocumentopessoa.h"
#include "tfrmcadastrousuarios.h"
#include "tfrmanexos.h"
#include "tfrmatualizacaopedagio.h"
#include "tfrmcadastromulta.h"
#include "tfrmcadastrotiposmulta.h"
#include "tfrmcadastroentidades.h"
#include "tfrmcadastroenderecos.h"
#include "tfrmcadastrocontatosentidade.h"
#include "tfrmcadastropassaportesentidades.h"
#include "tfrmcadastrosdescricao.h"
#include "untdll.h"

ORVIK_EXPORTA TMetodosCadastros metodos;
// Starts with its entries empty, and they stay so until CarregarMetodosCadastros has run.
TMetodosCadastros metodos = {};

namespace {
// Fills the record one entry at a time, so a member added to the record stays empty until it gets
// a line here. The compiler rejects a function that does not fit its member, but two members of
// the same type could be swapped without any error, which is why each line pairs equal names, with
// ForcarDesconexaoHTTP the one exception.
void CarregarMetodosCadastros()
{
    metodos.CadastroBairros = CadastroBairros;
    metodos.CadastroCidades = CadastroCidades;
    metodos.CadastroEstados = CadastroEstados;
    metodos.CadastroPaises = CadastroPaises;
    metodos.CadastroUsuarios = CadastroUsuarios;
    metodos.CadastroPeriodos = CadastroPeriodos;
    metodos.CadastroFeriados = CadastroFeriados;
    metodos.Anexos = Anexos;
    metodos.CadastroTiposMulta = CadastroTiposMulta;
    metodos.CadastroMultas = CadastroMultas;
    metodos.AtualizarPedagios = AtualizarPedagios;
    // The function behind this entry has a name of its own, unlike the others.
    metodos.ForcarDesconexaoHTTP = EntradaForcarDesconexaoHTTP;
    metodos.CadastroEmpresas = CadastroEmpresas;
    metodos.CadastroContasEMail = CadastroContasEMail;
    metodos.CadastroTiposDocumentosPessoa = CadastroTiposDocumentosPessoa;
    metodos.CadastroMarcasVeiculos = CadastroMarcasVeiculos;
    metodos.CadastroModelosVeiculos = CadastroModelosVeiculos;
    metodos.CadastroClientes = CadastroClientes;
    metodos.CadastroFornecedores = CadastroFornecedores;
    metodos.CadastroVendedores = CadastroVendedores;
    metodos.CadastroFuncionarios = CadastroFuncionarios;
    metodos.CadastroFabricantes = CadastroFabricantes;
    metodos.CadastroSocios = CadastroSocios;
    metodos.CadastroAutonomos = CadastroAutonomos;
    metodos.CadastroComplementosEnderecos = CadastroComplementosEnderecos;
    metodos.CadastroRespostasComoConheceuEmpresa = CadastroRespostasComoConheceuEmpresa;
    metodos.CadastroContatos = CadastroContatos;
    metodos.CadastroEnderecos = CadastroEnderecos;
    metodos.CadastroProfissoesEntidades = CadastroProfissoesEntidades;
    metodos.CadastroPassaportesEntidade = CadastroPassaportesEntidade;
}
}

// Hands the filling routine to the module's start-up macro. Nothing else here calls it, so without
// this line the exported record would keep its empty entries.
ORVIK_INICIO_MODULO(CarregarMetodosCadastros)
