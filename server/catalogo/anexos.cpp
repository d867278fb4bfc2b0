#include "anexosservidor.h"
#include "areacatalogo.h"

// Files attached to a person, a vehicle or a fine. Each operation has its
// own key of the registrations area; the files are written and deleted only
// through the attachment methods, which check what they store.

using namespace Declarar;

namespace {

AreaCatalogo declararAnexos()
{
    AreaCatalogo a;
    const auto permissao = [](const char *coluna) { return Direito::permissao("TPERMISSOES_CADASTROS", coluna); };
    const Direito inserir = permissao("LANEXOS_INSERIR");
    const Direito excluir = permissao("LANEXOS_EXCLUIR");
    const Direito salvar = permissao("LANEXOS_SALVAR");
    const Direito ver = inserir | excluir | salvar;
    Tabela anexos = tabela("TANEXOS",
                           {texto("TDESCRICAO", 255), inteiro("NLOCAL"), inteiro("NREGISTRO"), memo("MICONE"),
                            blob("MARQUIVO")},
                           {ver, Direito::ninguem(), Direito::ninguem(), Direito::ninguem()});
    // The attachments of one record are listed by its place and key.
    anexos.indices = {QStringLiteral("NLOCAL, NREGISTRO")};
    a.tabelas = {anexos};
    a.classes = {{QStringLiteral("TBD_Anexos"), QStringLiteral("TANEXOS")}};
    a.consultas = {consulta("TBD_Anexos.SQLListaAnexos", "TANEXOS",
                            QStringLiteral("SELECT CHAVE, TDESCRICAO, MICONE FROM TANEXOS WHERE NLOCAL = :LOCAL "
                                           "AND NREGISTRO = :REGISTRO ORDER BY CHAVE"),
                            Direito::daTabela(Operacao::Ver))};
    using MetodosServidor::Get;
    using MetodosServidor::Post;
    a.metodos = {
        metodo("TdmServerAnexos", "AnexarArquivoBase64", Post, AnexosServidor::anexar, inserir,
               "NOME LOCAL REGISTRO ARQUIVO ICONE"),
        metodo("TdmServerAnexos", "ExcluirAnexo", Get | Post, AnexosServidor::excluir, excluir, "ANEXO"),
        metodo("TdmServerAnexos", "GetAnexoBase64", Get | Post, AnexosServidor::obter, salvar, "ANEXO"),
    };
    return a;
}

const AreaCatalogo::Registro registro("anexos", declararAnexos);

} // namespace
