#pragma once

#include "rateiocentrocusto.h"
#include "unttiposfinanceiro.h"

#include <QDialog>
#include <QList>
#include <QPair>

#include <cstdint>

class QPushButton;
class QTableWidget;

// An account's apportionment among the cost centres of its kind: rows of
// centre, percentage and value; "Ok" writes the whole apportionment at once
// when the percentages add up to 100, and any other close asks before
// dropping changes.
class TfrmRateioCentroCusto final : public QDialog
{
    Q_OBJECT

public:
    TfrmRateioCentroCusto(QWidget *AOwner, TTipoConta ATipoConta, int AChaveConta, const Dinheiro &AValorConta);

    // The centres of the kind (key, text); empty when there is none.
    static QList<QPair<int, QString>> CentrosDoTipo(TTipoConta tipo);
    const RateioCentroCusto &Rateio() const { return m_rateio; }

    void done(int r) override;

private:
    void carregar();
    void mostrar();
    void linhaAlterada(int linha, int coluna);
    void adicionar();
    void excluir();
    void ok();

    TTipoConta tipoConta;
    int chaveConta = 0;
    RateioCentroCusto m_rateio;
    QList<QPair<int, QString>> vetorCC;
    QTableWidget *cgdRateioCentroCusto = nullptr;
    QPushButton *btnAdicionar = nullptr;
    QPushButton *btnExcluir = nullptr;
    QPushButton *btnOk = nullptr;
    bool m_mostrando = false;
    bool m_fechando = false;
};

// The library's entry: the dialog for the account, when its kind has cost
// centres.
void AbrirRateioCentroCusto(TTipoConta ATipoConta, std::int32_t AChaveConta, double AValorConta);
