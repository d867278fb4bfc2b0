// Writes the screenshots of the product registry, the tree picker of
// sub-stocks, an inventory being counted and the labels' preview into the
// folder given as the argument (docs/). Run under a real X server, for
// example: xvfb-run -a -s "-screen 0 1366x768x24" ./capturatelas_estoque docs

#include "apoioestoque.h"
#include "capturatela.h"
#include "sessaoteste.h"
#include "tfrmcadastroprodutos.h"
#include "tfrminventarioestoque.h"
#include "tfrmlistaarvore.h"
#include "tfrmprodutosetiqueta.h"

#include "interfaceusuario.h"
#include "pastarelatorios.h"
#include "udmrelatorios.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjmetodosrest.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Looks a record up by its text in the rows of a query and answers its CHAVE, or 0 when no row
// matches. The text column differs between queries: the sub-stock list uses the default DESCRICAO,
// while stocks and price tables need TDESCRICAO passed in.
int chave(const QString &consulta, const QString &descricao, const QList<TParam> &parametros = {},
          const QString &campo = QStringLiteral("DESCRICAO"))
{
    const auto lista = MetodoConsulta(consulta, parametros);
    return lista->CDS()->Locate(campo, descricao) ? lista->CDS()->GetInt(QStringLiteral("CHAVE")) : 0;
}

} // namespace

// Takes the screenshots one after another, each window in its own block so that it is gone before
// the next one opens. The exit code is 0 when every one was written and 1 otherwise.
int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QString pasta;
    // The session is created before the report module and the forms, so it is destroyed after
    // them. Without a session nothing can be read, and the program ends with 1.
    const std::unique_ptr<SessaoTeste> sessao = IniciarCapturaTelas(argc, argv, pasta);
    if (!sessao)
        return 1;
    QTemporaryDir relatorios;
    // The report models are written before the module is created on the same folder. The folder is
    // temporary and declared first, so it is removed after the module is gone.
    GravarModelosAusentes(relatorios.path());
    TDMRelatorios modulo(relatorios.path());
    // The demo's store, its shelf and its first product.
    const int loja = chave(QStringLiteral("TBD_Estoques.SQLListaEstoques"), QStringLiteral("Loja"), {},
                           QStringLiteral("TDESCRICAO"));
    // The shelf is searched within the store, so the store's key has to be known by now.
    const int prateleira = chave(QStringLiteral("TBD_Subestoques.SQLListaSubestoques"), QStringLiteral("Prateleira A"),
                                 {AddParamInt(QStringLiteral("ESTOQUE"), loja)});
    const int varejo = chave(QStringLiteral("TBD_TabelasPrecos.SQLListaTabelasPreco"), QStringLiteral("Tabela Varejo"), {},
                             QStringLiteral("TDESCRICAO"));
    const int produto = MetodoToInt(QStringLiteral("TBD_Produtos.SQLCadastro"));

    bool ok = true;
    {
        TfrmCadastroProdutos form(nullptr, produto, false);
        form.resize(1000, 700);
        form.show();
        // The capture stands to the left of && so that it runs even after an earlier failure; with
        // ok first, one failed screenshot would skip the rest.
        ok = GravarTela(&form, pasta, QStringLiteral("tfrmcadastroprodutos")) && ok;
        // A registry opened on a product's key starts out editing it, so the edit is cancelled
        // before the form is destroyed.
        form.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    }
    {
        TFrmListaArvore arvore(nullptr, QStringLiteral("TBD_Subestoques.SQLListaSubestoques"),
                               {AddParamInt(QStringLiteral("ESTOQUE"), loja)}, prateleira, true, false);
        arvore.show();
        ok = GravarTela(&arvore, pasta, QStringLiteral("tfrmlistaarvore")) && ok;
    }
    {
        // The inventory and its counts are stored before the form is created, so that they are
        // there when it loads.
        const int inventario = InserirRegistro(QStringLiteral("TBD_Inventarios"),
                                               {{QStringLiteral("TDESCRICAO"), QStringLiteral("Balanço de março")},
                                                {QStringLiteral("NCHESTOQUE"), loja},
                                                {QStringLiteral("NCHUSUARIO_INICIO_INVENTARIO"), 1},
                                                {QStringLiteral("DDHINICIO_INVENTARIO"), QDateTime::currentDateTime()}});
        const auto produtos = MetodoConsulta(QStringLiteral("TBD_Produtos.SQLCadastro"));
        int contados = 0;
        // Counts at most four products, with the quantities 10, 15, 20 and 25 from 10 + 5 *
        // contados; fewer products just give fewer rows.
        for (produtos->CDS()->First(); !produtos->CDS()->Eof() && contados < 4; produtos->CDS()->Next(), ++contados)
            TMetodosRest::RestToInt(QStringLiteral("TdmServerInventario/ContarProdutoInventario"),
                                    {AddParamInt(inventario), AddParamInt(produtos->CDS()->GetInt(QStringLiteral("CHAVE"))),
                                     AddParamInt(prateleira), AddParamExt(10 + 5 * contados)});
        TfrmInventarioEstoque form(nullptr, 0, false);
        form.resize(1000, 680);
        form.show();
        ok = GravarTela(&form, pasta, QStringLiteral("tfrminventarioestoque")) && ok;
    }
    {
        // Stays false if the preview never opens, so a flow that stops early counts as a failure
        // too.
        bool previa = false;
        // Has to exist before the printing call, which doesn't return until its modal windows are
        // closed. The actions follow the order of the windows: sub-stock picker, product list,
        // preview.
        const ApoioEstoque::SequenciaJanelas janelas({
            [](QWidget *subestoque) { subestoque->findChild<QPushButton *>(QStringLiteral("btnOK"))->click(); },
            // Three labels of each product fill one page.
            [](QWidget *lista) {
                auto *grade = lista->findChild<QTableWidget *>(QStringLiteral("grdProdutos"));
                for (int i = 0; i < grade->rowCount(); ++i)
                    grade->item(i, 2)->setText(QStringLiteral("3"));
                lista->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
            },
            [&](QWidget *janela) {
                janela->resize(1100, 720);
                previa = GravarTela(janela, pasta, QStringLiteral("previaetiquetasprodutos"));
                // Closing the preview lets the printing call return.
                janela->close();
            },
        });
        ImprimirEtiquetasProdutos(nullptr, prateleira, varejo);
        ok = previa && ok;
    }
    return ok ? 0 : 1;
}
