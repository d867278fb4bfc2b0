/*
 * Registry form for kinds of personal document, with a check list of the person categories that
 * require each kind. The checks are not dataset fields: ControlarEdicao reads them from the server
 * one category at a time, and cdsCadastroAfterPost sends them back in a separate call after the
 * record is saved. Between the two, cdsCadastroBeforePost keeps a copy in m_categorias, because
 * the list may be read again while the save runs.
 */
#include "tfrmcadastrotiposdocumentopessoa.h"
#include "ui_tfrmcadastrotiposdocumentopessoa.h"

#include "abrirformulario.h"
#include "permissoescadastros.h"

#include "constantes.h"
#include "constanteswire.h"
#include "uobjconexaobanco.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QPushButton>
#include <QListWidget>

namespace {
// The person categories in the order of TTipoEntidade.
const char *const categorias[] = {"Cliente", "Fornecedor", "Vendedor", "Funcionário", "Fabricante", "Sócio", "Autônomo"};
}

TfrmCadastroTiposDocumentoPessoa::TfrmCadastroTiposDocumentoPessoa(QWidget *AOwner, int aChaveRegistro,
                                                                   bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
    , ui(std::make_unique<Ui::TfrmCadastroTiposDocumentoPessoaCorpo>())
{
    setWindowTitle(QStringLiteral("Cadastro de tipos de documentos de pessoas"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    // The row number is what ties an item to its category, both in the queries and in the array
    // sent to the server, so the list must not be sorted or filtered.
    for (const char *categoria : categorias) {
        auto *item = new QListWidgetItem(QString::fromUtf8(categoria), ui->clbTiposEntidade);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }
    // The list is filled before this point because a ControlarEdicao run on an empty list would
    // still note the state and key in m_listaLida, and the checks would then not be read.
    Cadastro().ConectarTabela(QStringLiteral("TBD_TiposDocPessoa.SQLCadastro"), {}, false, false, cdsCadastro);
    const bool permissao = PossuiPermissaoCadastros(QStringLiteral("LTIPOS_DOC_CADASTRO"));
    AplicarPermissoes(permissao, permissao, permissao);
    ObterComponentesControleEdicao({ui->clbTiposEntidade});
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 260}});
}

TfrmCadastroTiposDocumentoPessoa::~TfrmCadastroTiposDocumentoPessoa() = default;

void TfrmCadastroTiposDocumentoPessoa::ControlarEdicao()
{
    // The hook runs for many reasons; the list is read again only when the
    // state or the record changed, so that checks being made stay.
    const std::pair<int, int> agora{int(cdsCadastro->State()), ChaveCadastro()};
    if (agora == m_listaLida || !cdsCadastro->Active())
        return;
    // Noted before the queries, so a further run for the same state and record returns at once.
    m_listaLida = agora;
    for (int i = 0; i < ui->clbTiposEntidade->count(); ++i) {
        // One server call per category: row 3 asks about Funcionário, and any count above zero
        // checks it.
        const bool obrigatorio =
            MetodoToInt(QStringLiteral("TBD_TiposDocPessoaObrigatorios.SQLDocsObrigatorioCategoria"),
                        {AddParamInt(QStringLiteral("CHAVE_TIPO_DOC_PESSOA"), agora.second),
                         AddParamInt(QStringLiteral("TIPO_ENTIDADE"), i)})
            > 0;
        ui->clbTiposEntidade->item(i)->setCheckState(obrigatorio ? Qt::Checked : Qt::Unchecked);
    }
}

void TfrmCadastroTiposDocumentoPessoa::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    // Position carries the meaning, so unchecked rows are sent too: Cliente and Sócio alone give
    // true, false, false, false, false, true, false.
    m_categorias = QJsonArray();
    for (int i = 0; i < ui->clbTiposEntidade->count(); ++i)
        m_categorias.append(ui->clbTiposEntidade->item(i)->checkState() == Qt::Checked);
}

// The link is made after the post because it needs the key of a saved record, which a new document
// kind does not have earlier.
void TfrmCadastroTiposDocumentoPessoa::cdsCadastroAfterPost()
{
    TfrmCadastroPadrao::cdsCadastroAfterPost();
    // The record itself stays saved whatever the answer.
    if (!TMetodosRest::RestToBln(QStringLiteral("TdmServerDocumentosPessoas/RelacionarTiposDocPessoaCategoriasObrigatorio"),
                                 {AddParamInt(ChaveCadastro()), AddParamJSon(m_categorias)}, true))
        TMensagens::Erro(QStringLiteral("Não foi possível realizar o vínculo entre o tipo de documento e a categoria "
                                        "obrigatória."));
    // Shows what the server now keeps.
    m_listaLida = {-1, -1};
    // The pair of -1 set above matches no state and key already read, so this call queries the
    // server even when the record is the same as before.
    ControlarEdicao();
}

void CadastroTiposDocumentosPessoa()
{
    AbrirFormulario<TfrmCadastroTiposDocumentoPessoa>();
}
