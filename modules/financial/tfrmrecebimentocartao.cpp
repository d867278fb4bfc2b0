/*
 * Lets the user pick a card operator and one of the installment options calculated for a value,
 * then turns the choice into a single card entry row. Both constructors settle the operator to
 * preselect and then call iniciar, which fills the combo and loads the options. A change of
 * operator replaces the radio buttons and the result set behind them together, so a button's
 * position is also its record number. OK reads that record, builds the row, posts it when there is
 * a payment key, and only then keeps it for the caller.
 */
#include "tfrmrecebimentocartao.h"
#include "ui_tfrmrecebimentocartao.h"

#include "parcelaspagamento.h"
#include "uobjcartoes.h"
#include "uobjfinanceiro.h"

#include "dmbelvane.h"
#include "entradasegura.h"
#include "funcoesdados.h"
#include "listacombo.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Must stay the name the re-editing constructor reads, or the operator written by OK would not be
// found again.
const QString campoOperadora = QStringLiteral("NCHOPERADORA_CARTAO");

// Two decimals, the decimal comma, no thousands mark.
QString numero(const Dinheiro &valor)
{
    return valor.formatadoSemSimbolo(2).remove(u'.');
}

int empresaDaSessao()
{
    return dm && dm->Instancia() ? dm->Instancia()->InformacoesEmpresa.Codigo : 0;
}

// A key of 0 travels as null, as a foreign key must.
QVariant chaveOuNulo(int valor)
{
    return valor > 0 ? QVariant(valor) : QVariant();
}

} // namespace

TfrmRecebimentoCartao::TfrmRecebimentoCartao(QWidget *AOwner, const ConjuntoDados &ADadosRecebimentoCartao,
                                             int ATipoPagamento, const Dinheiro &AValor, const QDateTime &ADataRecebimento)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmRecebimentoCartao>()), FTipoPagamento(ATipoPagamento),
      FValorTotal(AValor), FDataRecebimento(ADataRecebimento)
{
    using LancamentoPagamento::Valor;
    // Only row 0 is read, and before iniciar, which needs the operator and count to restore the
    // choice. A row made without a payment has a null key, which becomes 0 here, so OK will again
    // hand it back without posting.
    FChavePagamento = Valor(ADadosRecebimentoCartao, 0, QLatin1StringView("NCHPAGAMENTO")).toInt();
    m_operadoraAnterior = Valor(ADadosRecebimentoCartao, 0, QLatin1StringView("NCHOPERADORA_CARTAO")).toInt();
    m_parcelasAnteriores = Valor(ADadosRecebimentoCartao, 0, QLatin1StringView("NPARCELAS")).toInt();
    iniciar();
}

TfrmRecebimentoCartao::TfrmRecebimentoCartao(QWidget *AOwner, int AChavePagamento, int ATipoPagamento,
                                             const Dinheiro &AValor, const QDateTime &ADataRecebimento)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmRecebimentoCartao>()), FChavePagamento(AChavePagamento),
      FTipoPagamento(ATipoPagamento), FValorTotal(AValor), FDataRecebimento(ADataRecebimento)
{
    // The payment type's default operator takes the place of an earlier choice. The earlier count
    // stays 0, so the first option offered gets checked.
    ExecutarEntrada([this] {
        m_operadoraAnterior = MetodoToInt(QStringLiteral("TBD_TiposPagamento.SQLOperadoraCartaoPadrao"),
                                          {AddParamInt(QStringLiteral("TIPO_PAGAMENTO"), FTipoPagamento)});
    });
    iniciar();
}

// Defined here because the header only forward-declares the Ui class and TConsulta, and unique_ptr
// needs the complete types to delete them.
TfrmRecebimentoCartao::~TfrmRecebimentoCartao() = default;

void TfrmRecebimentoCartao::iniciar()
{
    ui->setupUi(this);
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    // The click handler calls the entry without testing it again, so the button must stay disabled
    // when the library or its entry is absent.
    ui->btnAdicionarOperadoraCartao->setEnabled(financeiro && financeiro->OperadorasCartao);
    connect(ui->btnAdicionarOperadoraCartao, &QToolButton::clicked, this, [this] {
        ExecutarEntrada([this] {
            DllFinanceiro()->OperadorasCartao();
            carregarOperadoras();
        });
    });
    connect(ui->cboOperadoraCartao, &QComboBox::currentIndexChanged, this,
            [this] { ExecutarEntrada([this] { operadoraMudou(); }); });
    connect(ui->btnOK, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnOKClick(); }); });
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    ExecutarEntrada([this] {
        carregarOperadoras();
        {
            // Blocked so that the selection doesn't load the options once through the signal and
            // again through the call below. An operator that isn't in the list gives index -1,
            // which leaves nothing selected.
            const QSignalBlocker bloqueio(ui->cboOperadoraCartao);
            ui->cboOperadoraCartao->setCurrentIndex(ui->cboOperadoraCartao->findData(m_operadoraAnterior));
        }
        // Called directly because the signal can't be relied on: it is blocked above, and Qt sends
        // none when the index doesn't change.
        operadoraMudou();
    });
}

void TfrmRecebimentoCartao::carregarOperadoras()
{
    const auto lista = MetodoConsulta(QStringLiteral("TBD_OperadorasCartao.SQLListaOperadorasCartao"),
                                      {AddParamInt(QStringLiteral("TIPO_PAGAMENTO"), FTipoPagamento)});
    PreencherComboLista(ui->cboOperadoraCartao, *lista->CDS(), QStringLiteral("CHAVE"), QStringLiteral("TDESCRICAO"));
}

int TfrmRecebimentoCartao::operadora() const
{
    return ui->cboOperadoraCartao->currentIndex() >= 0 ? ui->cboOperadoraCartao->currentData().toInt() : 0;
}

QString TfrmRecebimentoCartao::DescricaoParcela(int AParcela, qint64 AChave, const Dinheiro &AValorParcela,
                                                double ATaxaJuros, const Dinheiro &ATotal)
{
    if (AChave == 0)
        return QStringLiteral("R$ %1 à vista").arg(numero(ATotal));
    const QString juros = ATaxaJuros == 0
                              ? QStringLiteral("Sem juros")
                              : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(ATaxaJuros, 'f', QLocale::FloatingPointShortest)
                                    + QStringLiteral("% de juros");
    // For example 3, 35.00, 2.5 and 105.00 give "3 x R$ 35,00 (2,5% de juros) = R$ 105,00". The
    // shortest format drops trailing zeros from the rate, while amounts keep two decimals.
    return QStringLiteral("%1 x R$ %2 (%3) = R$ %4").arg(AParcela).arg(numero(AValorParcela), juros, numero(ATotal));
}

void TfrmRecebimentoCartao::operadoraMudou()
{
    // The choice made so far is kept when the same count is offered again.
    const int escolhida = m_parcelas.isEmpty() ? m_parcelasAnteriores : parcelaEscolhida();
    // The checked position has to be read before this point, since the buttons that hold it are
    // destroyed here. Deleting a button also takes it out of the panel's layout.
    qDeleteAll(m_parcelas);
    m_parcelas.clear();
    m_opcoes.reset();
    // Without an operator both the buttons and the result set stay empty, and btnOKClick refuses
    // to go on.
    if (operadora() == 0)
        return;
    m_opcoes = MetodoConsulta(QStringLiteral("TBD_ParcelasOperadoraCartao.SQLParcelasCalculadas"),
                              {AddParamInt(QStringLiteral("OPERADORA"), operadora()),
                               AddParamExt(QStringLiteral("VALOR"), FValorTotal.paraDouble())});
    TOrvikClientDataSet *opcoes = m_opcoes->CDS();
    auto *layout = static_cast<QVBoxLayout *>(ui->pnlParcelas->layout());
    int linha = 1;
    // One button per record, in record order: btnOKClick goes back to the record by the button's
    // position, so skipping or sorting options here would post the wrong one. The position also
    // serves as the number of installments.
    for (opcoes->First(); !opcoes->Eof(); opcoes->Next(), ++linha) {
        // What is charged in all is the whole with interest: the shares are
        // exact, so k times the smallest may fall short of it by cents.
        auto *opcao = new QRadioButton(DescricaoParcela(linha, opcoes->GetInt(QStringLiteral("CHAVE")),
                                                        opcoes->FieldByName(QStringLiteral("NVALOR_PARCELA"))->AsDinheiro(),
                                                        opcoes->GetExt(QStringLiteral("NTAXA_JUROS")),
                                                        opcoes->FieldByName(QStringLiteral("NVALOR_TOTAL"))->AsDinheiro()),
                                       ui->pnlParcelas);
        opcao->setObjectName(QStringLiteral("rdbParcela%1").arg(linha));
        // Inserted before the layout's last item, which stays at the end while the options keep
        // their order above it.
        layout->insertWidget(layout->count() - 1, opcao);
        m_parcelas.append(opcao);
    }
    if (m_parcelas.isEmpty())
        return;
    // A count of 2 among 4 options checks index 1; a count of 5 among 4, or 0, falls back to the
    // first option.
    const int indice = escolhida > 0 && escolhida <= m_parcelas.size() ? escolhida - 1 : 0;
    m_parcelas[indice]->setChecked(true);
}

int TfrmRecebimentoCartao::parcelaEscolhida() const
{
    // Returns a position counted from 1, leaving 0 to mean that nothing is checked.
    for (int i = 0; i < m_parcelas.size(); ++i) {
        if (m_parcelas[i]->isChecked())
            return i + 1;
    }
    return 0;
}

void TfrmRecebimentoCartao::btnOKClick()
{
    if (operadora() == 0) {
        TMensagens::Erro(QStringLiteral("Nenhuma operadora foi selecionada."));
        Foco(ui->cboOperadoraCartao);
        return;
    }
    const int parcelas = parcelaEscolhida();
    if (parcelas == 0 || !m_opcoes) {
        TMensagens::Erro(QStringLiteral("Nenhuma parcela foi selecionada."));
        Foco(ui->rgpQtdParcelas);
        return;
    }
    TOrvikClientDataSet *opcao = m_opcoes->CDS();
    // Record numbers count from 1, as parcelaEscolhida does, so the position is used without
    // adjustment.
    opcao->SetRecNo(parcelas);
    const TTiposPagamento tipo(FTipoPagamento);
    const QDateTime lancamento = DataHoraServidor();
    // These days are added to the base date for the expected debit and also sent to the server on
    // their own. With 30 days, a receipt dated 10 March is expected on 9 April at midnight.
    const int dias = opcao->GetInt(QStringLiteral("NDIAPAGAMENTO"));
    // Without a receipt date the operator's days count from the entry,
    // time of day included.
    const QDateTime base = FDataRecebimento.isValid() && FDataRecebimento.date() > QDate(1899, 12, 30)
                               ? QDateTime(FDataRecebimento.date(), QTime(0, 0))
                               : lancamento;
    ConjuntoDados d;
    d.campos = CamposLancamentoCartao();
    // The three extra fields follow the 13 shared ones, so the row below needs 16 values in
    // exactly this order; values are matched to fields by position alone.
    d.campos += {{campoOperadora, tdpInteger},
                 {QStringLiteral("NTAXA_OPERADORA"), tdpExtended},
                 {QStringLiteral("NTAXA_JUROS"), tdpExtended}};
    // Keys that are 0 go in as null. The row says installment 1 of the chosen count, carries the
    // value of one installment and is marked as not yet settled.
    d.linhas.append({chaveOuNulo(empresaDaSessao()), chaveOuNulo(tipo.GetInt(TTiposPagamento::ContaBancaria)), parcelas, 1,
                     opcao->GetBln(QStringLiteral("LDEBITO")),
                     opcao->FieldByName(QStringLiteral("NVALOR_PARCELA"))->AsDinheiro().paraDouble(), lancamento,
                     base.addDays(dias), false, chaveOuNulo(FChavePagamento), 3,
                     chaveOuNulo(tipo.GetInt(TTiposPagamento::OperacaoBancaria)),
                     chaveOuNulo(tipo.GetInt(TTiposPagamento::OperacaoBancariaEstorno)), operadora(),
                     opcao->GetExt(QStringLiteral("NTAXA_OPERADORA")), opcao->GetExt(QStringLiteral("NTAXA_JUROS"))});
    // A refusal of the server is said by the entry's handling and keeps the
    // dialog open, as a false answer does.
    if (FChavePagamento != 0
        && !TMetodosRest::RestToBln(QStringLiteral("TdmServerCartoes/LancarRecebimentoCartao"),
                                    {AddParamInt(empresaDaSessao()), AddParamInt(FChavePagamento), AddParamInt(dias),
                                     AddParamJSon(d.escrever())},
                                    true))
        return;
    // Reached only when the post succeeded or there was no payment to post, so a refused attempt
    // leaves the stored row as it was.
    FDadosRecebimentoCartao = d;
    accept();
}

std::optional<ConjuntoDados> EditarRecebimentoCartao(QWidget *AOwner, const std::optional<ConjuntoDados> &ADados,
                                                     int ATipoPagamento, const Dinheiro &AValor, const QDate &AData)
{
    // An invalid date makes an invalid QDateTime, which btnOKClick treats as no receipt date,
    // counting from the server's time instead.
    const QDateTime data(AData, QTime(0, 0));
    // An absent or empty set opens the dialog as new with payment key 0, so OK only returns the
    // row. With earlier data, the key stored in the row decides whether OK posts.
    std::unique_ptr<TfrmRecebimentoCartao> dialogo =
        ADados && !ADados->linhas.isEmpty()
            ? std::make_unique<TfrmRecebimentoCartao>(AOwner, *ADados, ATipoPagamento, AValor, data)
            : std::make_unique<TfrmRecebimentoCartao>(AOwner, 0, ATipoPagamento, AValor, data);
    if (dialogo->exec() != QDialog::Accepted)
        return std::nullopt;
    return dialogo->DadosRecebimentoCartao();
}
