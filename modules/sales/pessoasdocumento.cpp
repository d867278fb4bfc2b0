/*
 * Runs a dialog that lists the people tied to a document or to one of its items, and lets the user
 * add and remove them. One base class holds all the behaviour; the two derived dialogs only supply
 * a definition with the queries, field names, captions and messages. Choosing fills the code and
 * name boxes, inserting sends the chosen code to the server and reads the list again, and removing
 * deletes the current row. The read-only flag blocks changes but still shows the list.
 */
#include "pessoasdocumento.h"

#include "colunasgrade.h"
#include "entradasegura.h"
#include "modeloconjuntodados.h"
#include "ufrmfundo.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uobjentidades.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"
#include "unttiposcadastro.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// The button's caption is read from m_definicao because the parameter has already been moved from.
// Members initialize in declaration order, so m_definicao must be declared ahead of btnInserir.
PessoasDocumento::PessoasDocumento(QWidget *AOwner, Definicao definicao, std::int32_t AOrigemDocumento,
                                   std::int32_t AChaveDocumento, bool ASomenteLeitura)
    : QDialog(AOwner), m_definicao(std::move(definicao)), m_origem(AOrigemDocumento), m_documento(AChaveDocumento),
      m_somenteLeitura(ASomenteLeitura), cdsLista(new TOrvikClientDataSet(this)), edtCodigo(new QLineEdit(this)),
      edtNome(new QLineEdit(this)), btnInserir(new QPushButton(m_definicao.legendaInserir, this)),
      grdLista(new QTableView(this))
{
    setWindowTitle(m_definicao.titulo);
    resize(560, 380);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtNome->setObjectName(QStringLiteral("edtNome"));
    btnInserir->setObjectName(QStringLiteral("btnInserir"));
    grdLista->setObjectName(QStringLiteral("grdLista"));
    // Both boxes only display the choice made in the search, so the code and the name cannot be
    // typed apart from each other.
    edtCodigo->setReadOnly(true);
    edtNome->setReadOnly(true);
    edtCodigo->setMaximumWidth(90);
    auto *btnEscolher = new QToolButton(this);
    btnEscolher->setObjectName(QStringLiteral("btnEscolher"));
    btnEscolher->setText(QStringLiteral("..."));
    auto *linha = new QHBoxLayout;
    linha->addWidget(edtCodigo);
    linha->addWidget(btnEscolher);
    linha->addWidget(edtNome, 1);
    linha->addWidget(btnInserir);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(linha);
    layout->addWidget(grdLista, 1);

    btnInserir->setEnabled(!m_somenteLeitura);
    btnEscolher->setEnabled(!m_somenteLeitura);
    connect(btnEscolher, &QToolButton::clicked, this, [this] { ExecutarEntrada([this] { escolher(); }); });
    // The code box stays enabled in read-only mode and can still report Enter, so the flag is
    // tested here, unlike for the two buttons, which are disabled.
    connect(edtCodigo, &QLineEdit::returnPressed, this, [this] {
        if (!m_somenteLeitura)
            ExecutarEntrada([this] { escolher(); });
    });
    connect(btnInserir, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { inserir(); }); });

    // The connection and the query are set before the model is attached; the rows are fetched
    // last, once the columns and the menu are ready.
    TConexaoBanco::CriarConexaoDinamica(cdsLista);
    cdsLista->SetClasseMetodoServidor(m_definicao.consulta);
    auto *modelo = new ModeloConjuntoDados(cdsLista, grdLista);
    grdLista->setModel(modelo);
    modelo->sincronizarSelecao(grdLista->selectionModel());
    grdLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLista->setContextMenuPolicy(Qt::CustomContextMenu);
    DefinirColunasGrade(grdLista, modelo,
                        {{m_definicao.campoChave, m_definicao.tituloChave, 0},
                         {m_definicao.campoNome, m_definicao.tituloNome, 360}});
    // The menu is built anew at each request, so the remove action reflects the list as it is now.
    // It can live on the stack because exec returns only when the menu closes.
    connect(grdLista, &QTableView::customContextMenuRequested, this, [this](const QPoint &ponto) {
        QMenu menu(this);
        QAction *acao = menu.addAction(m_definicao.legendaRemover);
        acao->setEnabled(!m_somenteLeitura && !cdsLista->IsEmpty());
        connect(acao, &QAction::triggered, this, [this] { ExecutarEntrada([this] { remover(); }); });
        // The point arrives in the coordinates of the viewport, not of the whole table with its
        // headers, so the viewport has to map it.
        menu.exec(grdLista->viewport()->mapToGlobal(ponto));
    });
    abrirLista();
}

// Serves both the first load and the refresh after an insertion. The origin's parameter name is
// fixed, while the key's comes from the definition: DOCUMENTO for sellers, ITEM_DOCUMENTO for
// installers.
void PessoasDocumento::abrirLista()
{
    cdsLista->Reabrir({AddParamInt(QStringLiteral("ORIGEM_DOCUMENTO"), m_origem),
                       AddParamInt(m_definicao.parametroDocumento, m_documento)});
}

void PessoasDocumento::escolher()
{
    // Only the first key returned is used. An empty answer or a zero key leaves the previous
    // choice in the boxes.
    const TMatrizInteiro escolhidos =
        TCadastroEntidade::PesquisarEntidade(nullptr, {TTipoEntidade(m_definicao.tipoPessoa)});
    const int chave = escolhidos.isEmpty() ? 0 : escolhidos.first();
    if (chave == 0)
        return;
    edtCodigo->setText(QString::number(chave));
    // The search gives back keys alone, so the name is asked of the server separately.
    edtNome->setText(MetodoToStr(QStringLiteral("TBD_CadastroEntidade.SQLDescricao"),
                                 {AddParamInt(QStringLiteral("CHAVE"), chave)}));
}

void PessoasDocumento::inserir()
{
    bool numero = false;
    // The choice is kept only as the box's text. An empty box fails the conversion and is refused
    // just like a zero.
    const int pessoa = edtCodigo->text().trimmed().toInt(&numero);
    if (!numero || pessoa == 0) {
        edtCodigo->setFocus();
        // Nothing returns after this call, so the insertion below depends on Abortar not coming
        // back.
        TMensagens::Abortar(m_definicao.semEscolha);
    }
    // These parameters carry no names and are matched by position, so origin, document and person
    // must keep this order.
    TMetodosRest::ExecRest(m_definicao.metodoServidor,
                           {AddParamInt(m_origem), AddParamInt(m_documento), AddParamInt(pessoa)});
    // The new row was written by the server, not through this dataset, so the list has to be read
    // again to show it.
    abrirLista();
}

void PessoasDocumento::remover()
{
    // Repeats the menu's own conditions, so the method holds even if it is called from elsewhere.
    if (m_somenteLeitura || cdsLista->IsEmpty())
        return;
    // Read before the question so that the user confirms the name on the current row, the one
    // Delete then removes.
    const QString nome = cdsLista->FieldByName(m_definicao.campoNome)->AsString();
    if (!TMensagens::Questionar(m_definicao.perguntaRemover.arg(nome)))
        return;
    cdsLista->Delete();
}

// The definition is filled by position and nearly all its values are strings, so two swapped ones
// would still compile. The field names must match the columns of the query given in the same list.
TfrmVendedoresDocumento::TfrmVendedoresDocumento(QWidget *AOwner, std::int32_t AOrigemDocumento,
                                                 std::int32_t AChaveDocumento, bool ASomenteLeitura)
    : PessoasDocumento(AOwner,
                       {QStringLiteral("Vendedores"), QStringLiteral("TBD_VendedoresDocumento.SQLListaVendedoresDocumento"),
                        QStringLiteral("DOCUMENTO"), QStringLiteral("TdmServerVendedores/AdicionarVendedorDocumento"),
                        QStringLiteral("NCHVENDEDOR"), QStringLiteral("Cód. Vendedor"), QStringLiteral("VENDEDOR"),
                        QStringLiteral("Vendedor"), teVendedor, QStringLiteral("&Inserir Vendedor"),
                        QStringLiteral("Favor selecionar o vendedor."), QStringLiteral("Remover vendedor do documento"),
                        QStringLiteral("Você deseja remover o vendedor \"%1\" do documento?")},
                       AOrigemDocumento, AChaveDocumento, ASomenteLeitura)
{
}

// The key passed here is that of an item, although the base class keeps it as the document's; the
// ITEM_DOCUMENTO parameter makes the query read it so. The search is limited to teFuncionario,
// where the sellers' dialog uses teVendedor.
TfrmInstaladoresItemDocumento::TfrmInstaladoresItemDocumento(QWidget *AOwner, std::int32_t AOrigemDocumento,
                                                             std::int32_t AChaveItemDocumento, bool ASomenteLeitura)
    : PessoasDocumento(AOwner,
                       {QStringLiteral("Instaladores"),
                        QStringLiteral("TBD_InstaladoresItemDocumento.SQLListaInstaladoresItemDocumento"),
                        QStringLiteral("ITEM_DOCUMENTO"),
                        QStringLiteral("TdmServerInstaladores/AdicionarInstaladorItemDocumento"),
                        QStringLiteral("NCHInstalador"), QStringLiteral("Cód. Instalador"), QStringLiteral("INSTALADOR"),
                        QStringLiteral("Instalador"), teFuncionario, QStringLiteral("&Inserir Instalador"),
                        QStringLiteral("Favor selecionar o instalador."), QStringLiteral("Remover instalador do item"),
                        QStringLiteral("Você deseja remover o instalador \"%1\" do documento?")},
                       AOrigemDocumento, AChaveItemDocumento, ASomenteLeitura)
{
}

void VendedoresDocumento(std::int32_t AOrigemDocumento, std::int32_t AChaveDocumento, bool ASomenteLeitura)
{
    ExecutarEntrada([=] {
        // The backdrop frees the dialog when it closes.
        FundoPreto(new TfrmVendedoresDocumento(QApplication::activeWindow(), AOrigemDocumento, AChaveDocumento,
                                               ASomenteLeitura));
    });
}

void InstaladoresItemDocumento(std::int32_t AOrigemDocumento, std::int32_t AChaveItemDocumento, bool ASomenteLeitura)
{
    // The arguments are captured by value, so the lambda does not depend on this function's
    // parameters staying alive.
    ExecutarEntrada([=] {
        FundoPreto(new TfrmInstaladoresItemDocumento(QApplication::activeWindow(), AOrigemDocumento,
                                                     AChaveItemDocumento, ASomenteLeitura));
    });
}
