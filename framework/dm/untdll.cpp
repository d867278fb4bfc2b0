/*
 * Binds the module libraries at run time and hands out their entry records. A getter such as
 * DllFrota() takes the handle from the launcher's handleDLL record when the program exports one,
 * and otherwise uses this deliverable's own handle variable; CarregarDLL then opens the library if
 * that handle is null and looks up its `metodos`. The static checks stop the build when a record
 * no longer has the agreed layout. ORVIK_MODULOS generates the handles, getters and switches, so
 * they cannot drift apart.
 */
#include "untdll.h"

#include "modulo.h"
#include "uobjmensagens.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

// The record layouts are a contract between separately built deliverables.
#define ORVIK_CAMPOS(Record, n) static_assert(sizeof(Record) == (n) * sizeof(void *), #Record " must have " #n " fields")
#define ORVIK_POSICAO(Record, field, n) static_assert(offsetof(Record, field) == (n) * sizeof(void *), #Record "." #field)

ORVIK_CAMPOS(TProcedureHandleDll, 2);
ORVIK_CAMPOS(TMetodosFinanceiro, 41);
ORVIK_CAMPOS(TMetodosConfiguracoes, 44);
ORVIK_CAMPOS(TMetodosCadastros, 30);
ORVIK_CAMPOS(TMetodosFuncionarios, 13);
ORVIK_CAMPOS(TMetodosFrota, 33);
ORVIK_CAMPOS(TMetodosEventos, 2);
ORVIK_CAMPOS(TMetodosEstoque, 13);
ORVIK_CAMPOS(TMetodosVendas, 11);
ORVIK_CAMPOS(TMetodosCompras, 2);
ORVIK_CAMPOS(TMetodosFiscal, 8);
ORVIK_CAMPOS(TMetodosViagens, 5);

// The size checks above miss two swapped fields, since the total stays the same; these pin single
// entries to their index.
ORVIK_POSICAO(TMetodosFinanceiro, ForcarDesconexaoHTTP, 34);
ORVIK_POSICAO(TMetodosFinanceiro, LancarPagamento, 31);
ORVIK_POSICAO(TMetodosFinanceiro, RelatorioCheques, 40);
ORVIK_POSICAO(TMetodosConfiguracoes, ForcarDesconexaoHTTP, 25);
ORVIK_POSICAO(TMetodosConfiguracoes, AcessoSistema, 15);
ORVIK_POSICAO(TMetodosConfiguracoes, PermissoesFiscal, 33);
// Entries 0 to 33 and nine reserved fields, 34 to 42, put this one at 43; a new entry taken from
// the block must shorten it by one.
ORVIK_POSICAO(TMetodosConfiguracoes, PermissoesViagens, 43);
ORVIK_POSICAO(TMetodosCadastros, ForcarDesconexaoHTTP, 20);
ORVIK_POSICAO(TMetodosCadastros, AtualizarPedagios, 29);
ORVIK_POSICAO(TMetodosFuncionarios, ForcarDesconexaoHTTP, 11);
ORVIK_POSICAO(TMetodosFrota, ForcarDesconexaoHTTP, 15);
ORVIK_POSICAO(TMetodosFrota, CadastrarPlanilha, 17);
ORVIK_POSICAO(TMetodosFrota, PlanilhaCaixa, 18);
ORVIK_POSICAO(TMetodosFrota, AuxiliaresPlanilhaViagem, 19);
ORVIK_POSICAO(TMetodosFrota, CadastroTiposApuracaoViagem, 20);
ORVIK_POSICAO(TMetodosFrota, VeiculosMotoristasPlanilhaViagem, 22);
ORVIK_POSICAO(TMetodosFrota, VisualizarPlanilhaCaixa, 23);
ORVIK_POSICAO(TMetodosFrota, FilaMotoristas, 24);
ORVIK_POSICAO(TMetodosFrota, ConferenciaViagensVeiculoMotorista, 25);
ORVIK_POSICAO(TMetodosFrota, CadastroPeriodoSemCarro, 26);
ORVIK_POSICAO(TMetodosFrota, ControleVouchersViagensFrota, 32);
ORVIK_POSICAO(TMetodosEventos, ForcarDesconexaoHTTP, 1);
ORVIK_POSICAO(TMetodosEstoque, ForcarDesconexaoHTTP, 11);
ORVIK_POSICAO(TMetodosVendas, ForcarDesconexaoHTTP, 3);
ORVIK_POSICAO(TMetodosCompras, ForcarDesconexaoHTTP, 1);
ORVIK_POSICAO(TMetodosFiscal, ForcarDesconexaoHTTP, 0);
ORVIK_POSICAO(TMetodosFiscal, BaixarXMLsNotasFiscaisPeriodo, 7);
ORVIK_POSICAO(TMetodosViagens, DespesasPacotes, 4);
static_assert(sizeof(bool) == 1 && sizeof(std::int32_t) == 4 && sizeof(char16_t) == 2);

TDlls Modulo = TDllFinanceiro;

TProcedureHandleDll *pHandleDLL = nullptr;

#define ORVIK_HANDLE_DLL(ordinal, Registro, nome) THandleModulo handleDll##nome = nullptr;
ORVIK_MODULOS(ORVIK_HANDLE_DLL)
#undef ORVIK_HANDLE_DLL

THandleModulo &HandleDll(TDlls aDLL)
{
    switch (aDLL) {
#define ORVIK_CASO_HANDLE(ordinal, Registro, nome) \
    case ordinal:                                  \
        return handleDll##nome;
        ORVIK_MODULOS(ORVIK_CASO_HANDLE)
#undef ORVIK_CASO_HANDLE
    }
    // Not an ordinal of the contract: callers check it first.
    return handleDllViagens;
}

QString PastaPrograma()
{
    // The program file of the process, also when a library asks.
    const QFileInfo programa(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    return programa.absolutePath() + QLatin1Char('/');
}

void *TDLL::CarregarDLL(THandleModulo &aHandleDll, TDlls aDLL)
{
    const QString arquivo = QString::fromLatin1(TDescricoesDlls[aDLL]);
    bool carregadaAgora = false;
    if (!aHandleDll) {
        // RTLD_NOW makes an unresolved symbol fail here and not in a later call; RTLD_LOCAL keeps
        // the libraries' equal names, `metodos` among them, apart.
        aHandleDll = dlopen(QFile::encodeName(PastaPrograma() + arquivo).constData(), RTLD_NOW | RTLD_LOCAL);
        // Remembers who opened the library, since a handle that came from outside is not closed
        // here.
        carregadaAgora = aHandleDll != nullptr;
    }
    void *metodos = aHandleDll ? dlsym(aHandleDll, "metodos") : nullptr;
    if (!metodos) {
        // A file without the record is as good as missing: drop what we
        // loaded, so the next call tries again once the file is replaced.
        if (carregadaAgora)
            dlclose(aHandleDll);
        aHandleDll = nullptr;
        TMensagens::Abortar(QStringLiteral("A dll \"%s\" não foi encontrada."), {arquivo});
    }
    return metodos;
}

void *TDLL::GetProcHandle(const char *aNomeProc)
{
    // A null name opens the main program, whose symbols dlsym then searches. Closing the handle
    // leaves the address valid, because the main program is never unloaded.
    void *programa = dlopen(nullptr, RTLD_NOW);
    void *r = programa ? dlsym(programa, aNomeProc) : nullptr;
    if (programa)
        dlclose(programa);
    return r;
}

template <typename Registro>
Registro *MetodosDoModulo()
{
    constexpr TDlls modulo = ModuloDoRegistro<Registro>::dll;
    THandleModulo &h = HandleDll(modulo);
    pHandleDLL = static_cast<TProcedureHandleDll *>(TDLL::GetProcHandle("handleDLL"));
    // The launcher's answer replaces our handle even when it is null; CarregarDLL then opens the
    // file, and dlopen returns the existing handle if the process already has it loaded.
    if (pHandleDLL && pHandleDLL->hdlDLL)
        h = pHandleDLL->hdlDLL(modulo);
    return static_cast<Registro *>(TDLL::CarregarDLL(h, modulo));
}

#define ORVIK_GETTER_DLL(ordinal, Registro, nome)                    \
    template Registro *MetodosDoModulo<Registro>();                  \
    Registro *Dll##nome() { return MetodosDoModulo<Registro>(); }
// The template body is visible only here, so each record is instantiated here for callers
// elsewhere.
ORVIK_MODULOS(ORVIK_GETTER_DLL)
#undef ORVIK_GETTER_DLL

namespace {
// The travel record has no ForcarDesconexaoHTTP: it is never asked.
template <typename Registro>
void desconectar(void *metodos)
{
    if constexpr (requires(Registro r) { r.ForcarDesconexaoHTTP; }) {
        auto *registro = static_cast<Registro *>(metodos);
        if (registro->ForcarDesconexaoHTTP)
            registro->ForcarDesconexaoHTTP();
    }
}
}

void DesconectarModuloCarregado(TDlls aDLL)
{
    // A copy of our own handle, without asking the launcher or opening anything: an unbound module
    // stays unbound.
    THandleModulo h = HandleDll(aDLL);
    void *metodos = h ? dlsym(h, "metodos") : nullptr;
    if (!metodos)
        return;
    // `metodos` has no type, so the ordinal picks the record to read it as.
    switch (aDLL) {
#define ORVIK_CASO_DESCONECTAR(ordinal, Registro, nome) \
    case ordinal:                                       \
        return desconectar<Registro>(metodos);
        ORVIK_MODULOS(ORVIK_CASO_DESCONECTAR)
#undef ORVIK_CASO_DESCONECTAR
    }
}

QString TextoRecebido(TTexto texto)
{
    return texto ? QString::fromUtf16(texto) : QString();
}

TTexto TextoRetornado(const QString &texto)
{
    // Holds the text after the caller's string is gone; the next call overwrites it, so an earlier
    // pointer must not be kept.
    static QString buffer;
    buffer = texto;
    return reinterpret_cast<TTexto>(buffer.utf16());
}
