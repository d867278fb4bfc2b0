// Writes the screenshots of the people registry (a customer and an
// employee) and of an address of a person into the folder given as the
// argument (docs/). Run under a real X server, for example:
// xvfb-run -a ./capturatelas_pessoas docs

#include "apoioregistros.h"
#include "capturatela.h"
#include "paineisrecolhiveis.h"
#include "sessaoteste.h"
#include "tfrmcadastroenderecos.h"
#include "tfrmcadastroentidades.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cstdio>

namespace {

void expandir(QWidget &form, const char *painel)
{
    form.findChild<PainelRecolhivel *>(QLatin1String(painel))->setRecolhido(false);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QString pasta;
    const std::unique_ptr<SessaoTeste> sessao = IniciarCapturaTelas(argc, argv, pasta);
    if (!sessao)
        return 1;
    using ApoioRegistros::inserir;
    // The demo data's customer, with a contact.
    const int cliente = 1;
    inserir(QStringLiteral("TBD_Contatos"), {{QStringLiteral("NCHENTIDADE"), cliente},
                                             {QStringLiteral("TDESCRICAO"), QStringLiteral("Marcos (compras)")},
                                             {QStringLiteral("TTELEFONE"), QStringLiteral("(19)3232-1010")},
                                             {QStringLiteral("TCELULAR"), QStringLiteral("(19)99876-5432")},
                                             {QStringLiteral("TEMAIL"), QStringLiteral("marcos@exemplo.com.br")}});
    {
        TfrmCadastroEntidades form(nullptr, teCliente);
        form.show();
        QTest::qWait(200);
        form.DataSetCadastro()->Locate(QStringLiteral("CHAVE"), cliente);
        expandir(form, "ctgCategoria");
        expandir(form, "ctgEnderecos");
        expandir(form, "ctgContatos");
        GravarTela(&form, pasta, QStringLiteral("tfrmcadastroentidades_cliente"));
    }
    // The demo data's employee, with its data, warnings and expenses.
    const int funcionario = 2;
    inserir(QStringLiteral("TBD_DocsExamesFuncionarios"), {{QStringLiteral("NCHFUNCIONARIO"), funcionario},
                                                           {QStringLiteral("TDESCRICAO"), QStringLiteral("Exame admissional")},
                                                           {QStringLiteral("NTIPO"), 1},
                                                           {QStringLiteral("DDATA_DOCUMENTO"), QDate(2024, 2, 5)}});
    {
        TfrmCadastroEntidades form(nullptr, teFuncionario);
        form.show();
        QTest::qWait(200);
        form.DataSetCadastro()->Locate(QStringLiteral("CHAVE"), funcionario);
        form.findChild<GrupoPaineisRecolhiveis *>()->recolherTodos();
        expandir(form, "ctgDadosFuncionario");
        GravarTela(&form, pasta, QStringLiteral("tfrmcadastroentidades_funcionario"));
    }
    {
        TfrmCadastroEnderecos form(nullptr, cliente, 0, false);
        form.show();
        GravarTela(&form, pasta, QStringLiteral("tfrmcadastroenderecos"));
    }
    return 0;
}
