#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

class ListaConsulta;
class QCheckBox;

namespace Ui {
class TfrmCadastroTipoPagamentoCorpo;
}

// The payment types: the modality, receivables or payables, the bank
// operations that post and reverse a payment of the type, the default bank
// account, the fee, for a receivable card the default operator and the
// cards accepted, and for a voucher its rules.
class TfrmCadastroTipoPagamento final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroTipoPagamento(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmCadastroTipoPagamento() override;

protected:
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;
    void btnNovoClick() override;

private:
    // The card choices show for a receivable card type only, the voucher
    // rules for a voucher type only.
    void aplicarVisibilidade();
    // The posting operations of the type's kind, the reversal ones of the
    // other kind.
    void abrirOperacoes();
    void tipoMudou();

    std::unique_ptr<Ui::TfrmCadastroTipoPagamentoCorpo> ui;
    QCheckBox *chkAtivo = nullptr;
    ListaConsulta *m_operacoes = nullptr;
    ListaConsulta *m_operacoesEstorno = nullptr;
    ListaConsulta *m_contas = nullptr;
    ListaConsulta *m_operadoras = nullptr;
    QString m_tipoAberto;
};

// The library entry: the registry on no record.
void AbrirTiposPagamento();
