#pragma once

#include "conjuntodados.h"
#include "dinheiro.h"

#include <QDateTime>
#include <QDialog>

#include <memory>
#include <optional>

class QRadioButton;
class TConsulta;

namespace Ui {
class TfrmRecebimentoCartao;
}

// A receivable paid by card: the operator and how many installments, picked
// among the options the operator offers for the value. OK leaves one card
// entry row (NTIPO 3, one installment of NPARCELAS) that the server splits
// into the receipt's installments.
class TfrmRecebimentoCartao final : public QDialog
{
    Q_OBJECT

public:
    // Edits card data captured earlier (one row, as this dialog left it).
    TfrmRecebimentoCartao(QWidget *AOwner, const ConjuntoDados &ADadosRecebimentoCartao, int ATipoPagamento,
                          const Dinheiro &AValor, const QDateTime &ADataRecebimento);
    // New card data. With a payment key, OK posts the receipt of that
    // payment on the server; with 0 it only hands the row back.
    TfrmRecebimentoCartao(QWidget *AOwner, int AChavePagamento, int ATipoPagamento, const Dinheiro &AValor,
                          const QDateTime &ADataRecebimento);
    ~TfrmRecebimentoCartao() override;

    // After OK: the card entry row.
    const ConjuntoDados &DadosRecebimentoCartao() const { return FDadosRecebimentoCartao; }

    // The caption of an installment option: "2 x R$ 50,00 (Sem juros) =
    // R$ 100,00", or "R$ 100,00 à vista" for a single payment (CHAVE 0).
    static QString DescricaoParcela(int AParcela, qint64 AChave, const Dinheiro &AValorParcela, double ATaxaJuros,
                                    const Dinheiro &ATotal);

private:
    void iniciar();
    void carregarOperadoras();
    void operadoraMudou();
    int operadora() const;
    int parcelaEscolhida() const;
    void btnOKClick();

    std::unique_ptr<Ui::TfrmRecebimentoCartao> ui;
    int FChavePagamento = 0;
    int FTipoPagamento = 0;
    Dinheiro FValorTotal;
    QDateTime FDataRecebimento;
    // The operator and installments chosen before, when re-editing.
    int m_operadoraAnterior = 0;
    int m_parcelasAnteriores = 0;
    std::unique_ptr<TConsulta> m_opcoes;
    QList<QRadioButton *> m_parcelas;
    ConjuntoDados FDadosRecebimentoCartao;
};

// The payment entry's card editor: the receipt dialog on the line's earlier
// card data (or new data), handing the row back; nothing when cancelled.
std::optional<ConjuntoDados> EditarRecebimentoCartao(QWidget *AOwner, const std::optional<ConjuntoDados> &ADados,
                                                     int ATipoPagamento, const Dinheiro &AValor, const QDate &AData);
