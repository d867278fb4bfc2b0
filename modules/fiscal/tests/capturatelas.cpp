// Writes the screenshots of the CFOP registry, the fiscal operations, the
// per-state rates of a product, the invoice item editor, each tab of the
// invoice and the correction letter into the folder
// given as the argument (docs/). Run under a real X server, for example:
// xvfb-run -a ./capturatelas_fiscal docs

#include "capturatela.h"
#include "sessaoteste.h"
#include "tfrmaliquotasestaduaisprodutos.h"
#include "tfrmcadastrooperacoesfiscais.h"
#include "tfrmcadastroscodigosfiscais.h"
#include "tfrmcartacorrecao.h"
#include "tfrmitensnotafiscal.h"
#include "tfrmnotafiscal.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uorvikclientdataset.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>

namespace {

template <typename Formulario, typename... Argumentos>
bool gravar(const QString &pasta, const QString &nome, Argumentos... argumentos)
{
    Formulario form(nullptr, argumentos...);
    form.show();
    return GravarTela(&form, pasta, nome);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QString pasta;
    const std::unique_ptr<SessaoTeste> sessao = IniciarCapturaTelas(argc, argv, pasta);
    if (!sessao)
        return 1;
    bool ok = gravar<TfrmCadastroCFOP>(pasta, QStringLiteral("tfrmcadastrocfop"));
    ok = gravar<TfrmCadastroOperacoesFiscais>(pasta, QStringLiteral("tfrmcadastrooperacoesfiscais")) && ok;
    // The demo's first product has its São Paulo rate; the demo invoice its
    // items.
    const int produto = MetodoToInt(QStringLiteral("TBD_Produtos.SQLCadastro"));
    const auto aliquota = MetodoConsulta(QStringLiteral("TBD_AliquotasEstaduaisProdutos.SQLCadastro"),
                                         {AddParamInt(QStringLiteral("PRODUTO"), produto)});
    ok = gravar<TfrmAliquotasEstaduaisProdutos>(pasta, QStringLiteral("tfrmaliquotasestaduaisprodutos"), produto,
                                                aliquota->CDS()->GetInt(QStringLiteral("CHAVE")))
         && ok;
    const int nota = MetodoToInt(QStringLiteral("TBD_NotaFiscal.SQLCadastro"));
    const int item = MetodoToInt(QStringLiteral("TBD_ItensNotaFiscal.SQLCadastro"));
    ok = gravar<TfrmItensNotaFiscal>(pasta, QStringLiteral("tfrmitensnotafiscal"), nota, item, false) && ok;
    {
        TfrmNotaFiscal form(nullptr, nota, false);
        form.show();
        auto *abas = form.findChild<QTabWidget *>(QStringLiteral("pgcNotaFiscal"));
        for (int i = 0; abas && i < abas->count(); ++i) {
            abas->setCurrentIndex(i);
            ok = GravarTela(&form, pasta, QStringLiteral("tfrmnotafiscal_%1").arg(abas->widget(i)->objectName())) && ok;
        }
    }
    ok = gravar<TfrmCartaCorrecao>(pasta, QStringLiteral("tfrmcartacorrecao"), nota) && ok;
    return ok ? 0 : 1;
}
