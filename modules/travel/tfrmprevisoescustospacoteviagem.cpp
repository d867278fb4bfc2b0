/*
 * Keeps the forecast costs of one travel package on top of the standard registration form. The
 * constructor builds the editors, binds them to columns of cdsCadastro and only then connects that
 * dataset to its query. A cost is not typed: escolherCusto takes it from a search and fills both
 * its key and its description. The package given at opening stays in m_pacote, which narrows the
 * search and is written into the row by cdsCadastroBeforePost. PrevisoesCustosPacotes opens the
 * form for callers of the library.
 */
#include "tfrmprevisoescustospacoteviagem.h"

#include "apoioviagens.h"

#include "abrirformulario.h"
#include "acoescadastro.h"
#include "constantes.h"
#include "constanteswire.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString campoCusto = QStringLiteral("NCHCUSTO");
} // namespace

TfrmPrevisoesCustosPacoteViagem::TfrmPrevisoesCustosPacoteViagem(QWidget *AOwner, int aChavePacoteViagem,
                                                                 int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
    , m_pacote(aChavePacoteViagem)
{
    setWindowTitle(QStringLiteral("Previsão de custos"));
    resize(640, 520);
    // The description is the chosen cost's.
    edtDescricao->setEnabled(false);
    if (auto *localizar = findChild<QAction *>(QStringLiteral("mnuLocalizar")))
        localizar->setEnabled(false);

    auto *corpo = new QWidget(pnlCadastro);
    auto *formulario = new QFormLayout(corpo);
    auto *linhaCusto = new QHBoxLayout;
    auto *edtCodCusto = NovaEdicao(corpo, "edtCodCusto");
    edtCodCusto->setReadOnly(true);
    edtCodCusto->setMaximumWidth(90);
    auto *btnCusto = NovoBotao(corpo, "btnCusto", QStringLiteral("..."));
    btnCusto->setMaximumWidth(32);
    auto *btnNovoCusto = NovoBotao(corpo, "btnNovoCusto", QStringLiteral("+"));
    btnNovoCusto->setMaximumWidth(32);
    linhaCusto->addWidget(edtCodCusto);
    linhaCusto->addWidget(btnCusto);
    linhaCusto->addWidget(btnNovoCusto);
    linhaCusto->addStretch(1);
    auto *cboMoeda = new QComboBox(corpo);
    cboMoeda->setObjectName(QStringLiteral("cboMoeda"));
    auto *edtValor = NovaEdicao(corpo, "edtValor");
    formulario->addRow(QStringLiteral("Custo"), linhaCusto);
    formulario->addRow(QStringLiteral("Moeda"), cboMoeda);
    formulario->addRow(QStringLiteral("Valor"), edtValor);
    pnlCadastro->layout()->addWidget(corpo);
    Vincular(edtCodCusto, campoCusto);
    Vincular(cboMoeda, QStringLiteral("NCHMOEDA"));
    Vincular(edtValor, QStringLiteral("NVALOR"));
    FiltroNumeros::instalar(edtValor, FiltroNumeros::Tipo::Decimal);

    Cadastro().ConectarTabela(QStringLiteral("TBD_PrevisaoCustosPacoteViagem.SQLCadastro"), {}, false, false,
                              cdsCadastro);
    // The format is applied once by hand because the signal is connected only after the table.
    // Later reloads run the same lambda again.
    const auto formatar = [this] { FormatarCampos(CamposDe(cdsCadastro, {"NVALOR"}), cfReal); };
    formatar();
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, formatar);
    AplicarPermissoes(ApoioViagens::Permissao("LPREV_CUSTOS_PACOTES_CADASTRAR"),
                      ApoioViagens::Permissao("LPREV_CUSTOS_PACOTES_ALTERAR"),
                      ApoioViagens::Permissao("LPREV_CUSTOS_PACOTES_EXCLUIR"));
    ApoioViagens::AbrirMoedas(cboMoeda, cdsCadastro);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 280},
                  {QStringLiteral("NVALOR"), QStringLiteral("Valor"), 0}});
    // The search is limited to m_pacote, so forecasts of other packages are not offered. An empty
    // result leaves the current record on screen.
    DefinirPesquisa([this] {
        const TMatrizInteiro escolhidos = TPesquisa::PesquisarPrevisoesCustosPacotesViagens(cdsCadastro, m_pacote);
        if (!escolhidos.isEmpty())
            MostrarRegistro(escolhidos.constFirst());
    });
    connect(btnCusto, &QPushButton::clicked, this, [this] { executar([this] { escolherCusto(); }); });
    connect(btnNovoCusto, &QPushButton::clicked, this, [this] {
        // Both the module and the function pointer may be null, in which case the click does
        // nothing. The new cost is not put into the forecast; it still has to be picked with
        // btnCusto.
        executar([] {
            if (TMetodosVendas *vendas = DllVendas(); vendas && vendas->CadastroCustos)
                vendas->CadastroCustos(0, true);
        });
    });
    ObterComponentesControleEdicao({btnCusto});
}

// The standard form turns the navigator on whenever no record is edited.
void TfrmPrevisoesCustosPacoteViagem::ControlarEdicao()
{
    // The button is looked up by object name, and nothing happens if the form has none.
    if (auto *navegador = findChild<QWidget *>(QStringLiteral("btnNavegador")))
        navegador->setEnabled(false);
}

void TfrmPrevisoesCustosPacoteViagem::cdsCadastroBeforePost()
{
    // The package key is written after the inherited handler, so it has the last word on inserts
    // and edits alike. A form opened for package 7 posts 7 whatever the row held before.
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    cdsCadastro->FieldByName(QStringLiteral("NCHPACOTE_VIAGEM"))->SetAsInteger(m_pacote);
}

void TfrmPrevisoesCustosPacoteViagem::escolherCusto()
{
    // Fields can be written only while the row is being inserted or edited, so the search is not
    // even opened otherwise.
    if (cdsCadastro->State() != dsInsert && cdsCadastro->State() != dsEdit)
        return;
    const TMatrizInteiro escolhidos = TPesquisa::PesquisarCustos(nullptr);
    // An empty result and a key of 0 both mean that nothing was chosen, and the row stays as it
    // was.
    if (escolhidos.isEmpty() || escolhidos.constFirst() == 0)
        return;
    const int custo = escolhidos.constFirst();
    // Keep this ahead of the assignments, so that pending editor contents cannot land on top of
    // the chosen cost.
    EscreverEdicoes();
    cdsCadastro->FieldByName(campoCusto)->SetAsInteger(custo);
    cdsCadastro->FieldByName(Ids::CampoDescricao)
        ->SetAsString(MetodoToStr(QStringLiteral("TBD_Custos.SQLDescricaoCusto"), {AddParamInt(QStringLiteral("CUSTO"), custo)}));
}

void PrevisoesCustosPacotes(std::int32_t AChavePacoteViagem, std::int32_t AChaveRegistro, bool ANovoRegistro)
{
    // Package comes first and record second. Both are plain integers, so swapping them would still
    // compile.
    AbrirFormulario<TfrmPrevisoesCustosPacoteViagem>(int(AChavePacoteViagem), int(AChaveRegistro), ANovoRegistro);
}
