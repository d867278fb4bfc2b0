/*
 * Maintains the return credits deducted from one document and refuses amounts that pass either of
 * two limits. The constructor builds the fields, connects the rows and works out what the document
 * was worth before credits. The new and change buttons record the row's stored amount and return
 * number before the base class acts. cdsCadastroBeforePost then uses those values to check the
 * entered amount against the document and against the balance of the return. The balance label
 * follows the return number as it is edited.
 */
#include "tfrmabatimentodevolucao.h"

#include "permissoesvendas.h"

#include "constanteswire.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uobjmensagens.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString campoDevolucao = QStringLiteral("NCHDEVOLUCAO");
const QString campoValor = QStringLiteral("NVALOR_ABATIDO");

// "%f" of the messages: two decimals, the decimal comma.
QString duasCasas(const Dinheiro &valor)
{
    // Halves round away from zero and the thousands points are dropped: 1234.565 rounds to
    // 1.234,57 and comes back as 1234,57.
    return valor.arredondado(2, Arredondamento::MeioAfastandoDoZero).formatadoSemSimbolo().remove(u'.');
}

} // namespace

TfrmAbatimentoDevolucao::TfrmAbatimentoDevolucao(QWidget *AOwner, int, int origem, int documento, double limite)
    : TfrmCadastroPadrao(AOwner), m_origem(origem), m_documento(documento)
{
    setWindowTitle(QStringLiteral("Abatimento pela devolução"));
    resize(640, 420);
    validarPreenchimento = false;
    if (auto *rotulo = findChild<QLabel *>(QStringLiteral("lblDescricao")))
        rotulo->setText(QStringLiteral("Nº da devolução"));
    // The inherited description edit is reused for the return number, so its earlier binding goes
    // first and campoDevolucao is bound to it further down.
    Desvincular(edtDescricao);
    FiltroNumeros::instalar(edtDescricao, FiltroNumeros::Tipo::Inteiro);
    edtValorAbatido = new QLineEdit(pnlCadastro);
    edtValorAbatido->setObjectName(QStringLiteral("edtValorAbatido"));
    lblSaldo = new QLabel(pnlCadastro);
    lblSaldo->setObjectName(QStringLiteral("lblSaldo"));
    auto *corpo = new QWidget(pnlCadastro);
    auto *formulario = new QFormLayout(corpo);
    formulario->addRow(QStringLiteral("Valor a ser abatido"), edtValorAbatido);
    formulario->addRow(lblSaldo);
    pnlCadastro->layout()->addWidget(corpo);
    Vincular(edtDescricao, campoDevolucao);
    Vincular(edtValorAbatido, campoValor);
    Cadastro().ConectarTabela(QStringLiteral("TBD_AbatimentoDevolucaoDocumento.SQLCadastro"),
                              {AddParamInt(QStringLiteral("TIDO_DOC"), origem),
                               AddParamInt(QStringLiteral("DOCUMENTO"), documento)},
                              false, false, cdsCadastro);
    FormatarDinheiro(CamposDe(cdsCadastro, {"NVALOR_ABATIDO"}));
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {campoDevolucao, QStringLiteral("Nº da devolução"), 0},
                  {campoValor, QStringLiteral("Valor abatido"), 0}});
    // When several rows are chosen the first is shown; an empty choice leaves the current record
    // in place.
    DefinirPesquisa([this] {
        const TMatrizInteiro escolhidos = TPesquisa::PesquisarAbatimentoDevolucao(
            cdsCadastro, {AddParamInt(QStringLiteral("TIPO_DOC"), m_origem),
                          AddParamInt(QStringLiteral("DOCUMENTO"), m_documento)});
        if (!escolhidos.isEmpty())
            MostrarRegistro(escolhidos.constFirst());
    });
    AplicarPermissoesVendas(this, "LPEDIDOS_VENDA_ACESSAR", "LPEDIDOS_VENDA_ACESSAR", "LPEDIDOS_VENDA_ACESSAR");
    // The caller's limit already has the stored credits taken off, so they are added back: 70 left
    // with 30 stored gives 100. This has to run before a row is changed here, while the stored sum
    // still matches the caller's figure.
    m_antesDosAbatimentos = Dinheiro::deDouble(limite) + abatidoNoDocumento();
    connect(edtDescricao, &QLineEdit::editingFinished, this, [this] { executar([this] { mostrarSaldo(); }); });
    mostrarSaldo();
}

// Zero stands for no return chosen and yields a zero amount without a query.
Dinheiro TfrmAbatimentoDevolucao::saldo(int devolucao) const
{
    if (devolucao == 0)
        return {};
    return Dinheiro::deDouble(MetodoToExt(QStringLiteral("TBD_Devolucoes.SQLSaldoDevolucao"),
                                          {AddParamInt(QStringLiteral("DEVOLUCAO"), devolucao)}));
}

Dinheiro TfrmAbatimentoDevolucao::abatidoNoDocumento() const
{
    return Dinheiro::deDouble(MetodoToExt(QStringLiteral("TBD_AbatimentoDevolucaoDocumento.SQLValorAbatidoDocumento"),
                                          {AddParamInt(QStringLiteral("TIPO_DOC"), m_origem),
                                           AddParamInt(QStringLiteral("DOCUMENTO"), m_documento)}));
}

// Does nothing until the constructor has created the label.
void TfrmAbatimentoDevolucao::mostrarSaldo()
{
    if (!lblSaldo)
        return;
    int devolucao = 0;
    // The edit's text is read instead of the field, so the balance follows a number not yet
    // posted. Empty or non-numeric text converts to 0 and shows a zero balance.
    if (cdsCadastro->Active() && !cdsCadastro->IsEmpty())
        devolucao = edtDescricao->text().trimmed().toInt();
    lblSaldo->setText(QStringLiteral("Saldo R$ ") + saldo(devolucao).formatadoSemSimbolo());
}

void TfrmAbatimentoDevolucao::ControlarEdicao()
{
    mostrarSaldo();
}

void TfrmAbatimentoDevolucao::btnNovoClick()
{
    m_valorAnterior = {};
    m_devolucaoAnterior = 0;
    TfrmCadastroPadrao::btnNovoClick();
}

void TfrmAbatimentoDevolucao::btnAlterarClick()
{
    // Both values must be taken while the fields still hold what is stored; by the time of posting
    // they hold the user's changes.
    m_valorAnterior = cdsCadastro->FieldByName(campoValor)->AsDinheiro();
    m_devolucaoAnterior = cdsCadastro->GetInt(campoDevolucao);
    TfrmCadastroPadrao::btnAlterarClick();
}

void TfrmAbatimentoDevolucao::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    // The row is tied to its document from the form's own members, not from anything typed.
    cdsCadastro->FieldByName(QStringLiteral("NTIPODOCORIGEM"))->SetAsInteger(m_origem);
    cdsCadastro->FieldByName(QStringLiteral("NDOCORIGEM"))->SetAsInteger(m_documento);
    const int devolucao = cdsCadastro->GetInt(campoDevolucao);
    if (devolucao == 0) {
        Foco(edtDescricao);
        TMensagens::Abortar(QStringLiteral("Informe o número da devolução."));
    }
    const Dinheiro valor = cdsCadastro->FieldByName(campoValor)->AsDinheiro();
    const bool alterando = cdsCadastro->State() == dsEdit;
    // With 100 before credits and rows of 10 and 20 stored, changing the 20 gives a limit of 100 -
    // (30 - 20) = 90. A new row has no earlier amount, so its limit is 100 - 30 = 70.
    const Dinheiro anterior = alterando ? m_valorAnterior : Dinheiro();
    // The other rows of the document as stored now, this one left out.
    const Dinheiro limite = m_antesDosAbatimentos - (abatidoNoDocumento() - anterior);
    if (valor > limite) {
        Foco(edtValorAbatido);
        TMensagens::Abortar(QStringLiteral("O valor a ser abatido não pode ser maior que R$ %1.").arg(duasCasas(limite)));
    }
    // The balance is taken as already reduced by the stored row, so its amount is given back when
    // the return is unchanged: balance 50 and stored 20 allow 70. If the row moves to another
    // return, that return's balance stands alone.
    const Dinheiro disponivel = saldo(devolucao) + (alterando && m_devolucaoAnterior == devolucao ? anterior : Dinheiro());
    if (valor > disponivel) {
        Foco(edtValorAbatido);
        TMensagens::Abortar(QStringLiteral("O valor a ser abatido não pode ser maior que o valor do saldo."));
    }
}
