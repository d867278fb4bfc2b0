#pragma once

#include "calculoparcelas.h"

#include <QDialog>
#include <QHash>

#include <memory>

class ModeloParcelas;

namespace Ui {
class TfrmParcelas;
}

// Turns one amount into installments: how many, how much each (with
// interest, discount and additions per installment), due when and paid
// how. In account mode it posts a new account split into one account per
// installment; in document mode it keeps a document's payment-condition
// document. Nothing reaches the server before "Gerar Contas" / "Ok".
class TfrmParcelas final : public QDialog
{
    Q_OBJECT

public:
    // Account mode: the account the account form is inserting.
    TfrmParcelas(QWidget *AOwner, const ContaParcelada &conta);
    // Document mode, on a stored condition document.
    TfrmParcelas(QWidget *AOwner, int AChaveCondicaoDocumento, TTipoConta ATipoConta, const Dinheiro &AValorTotal);
    // Document mode, a new condition document of a document.
    TfrmParcelas(QWidget *AOwner, const Dinheiro &AValorTotal, const QDate &ADataVencimento, TTipoConta ATipoConta,
                 int ACondicaoPagamentoPadrao, TOrigemDocumento ATipoDocumento, int ADocumento);
    ~TfrmParcelas() override;

    // After a save: the accounts created, in installment order (account
    // mode), or the condition document's key (document mode).
    const TMatrizInteiro &ChavesContas() const { return m_chavesContas; }
    int ChaveCondicaoDocumento() const { return FChaveCondicaoDocumento; }

    // Cancelling asks first.
    void reject() override;

private:
    void iniciar();
    void preencherCondicoes();
    int condicaoEscolhida() const;
    // A condition chosen: its kind of due dates, its count, new rows.
    void condicaoMudou();
    void quantidadeDigitada();
    void mudarQuantidade(int passo);
    void gerar(int quantidade);
    void lerParcelasGuardadas();
    void atualizarTotais();
    QList<QPair<int, QString>> tiposDaLinha(int chaveParcelaCondicao);
    void btnGerarContasClick();
    void executar(const std::function<void()> &acao);

    std::unique_ptr<Ui::TfrmParcelas> ui;
    ModeloParcelas *m_modelo = nullptr;
    TTipoConta TipoConta = tcContaReceber;
    bool m_modoConta = false;
    ContaParcelada m_conta;
    int FChaveCondicaoDocumento = 0;
    Dinheiro FValorTotal;
    QDate FDataVencimento;
    int FCondicaoPagamentoPadrao = 0;
    bool FPermissaoAlterarVencimento = false;
    TOrigemDocumento FTipoDocumento = tdNenhum;
    int FDocumento = 0;
    int m_quantidade = 1;
    bool m_aVista = false;
    // What the rows are split from: the condition document's amounts.
    ValoresParcelamento m_total;
    QHash<int, bool> m_condicoesAVista;
    QHash<int, QList<QPair<int, QString>>> m_tiposPorLinha;
    TMatrizInteiro m_chavesContas;
    bool m_iniciando = true;
};
