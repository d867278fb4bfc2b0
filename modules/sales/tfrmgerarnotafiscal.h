#pragma once

#include "argumentosexatos.h"
#include "dinheiro.h"

#include <QDialog>
#include <QList>

#include <cstdint>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TClientDataSet;

// "Gerar Nota Fiscal": the product items of a finalized order, one panel
// each (four in sight), of which the checked ones go into a new invoice at
// the unit price, quantity and discount typed here (nothing is written back
// to the order). The server makes the invoice, which then opens in the
// fiscal library's editor.
class TfrmGerarNotaFiscal final : public QDialog
{
    Q_OBJECT

public:
    TfrmGerarNotaFiscal(QWidget *AOwner, int pedido);
    ~TfrmGerarNotaFiscal() override;
    ORVIK_ARGUMENTOS_EXATOS(TfrmGerarNotaFiscal)

private:
    struct Painel
    {
        int chave = 0;
        QCheckBox *selecionado = nullptr;
        QLineEdit *unitario = nullptr;
        QLineEdit *quantidade = nullptr;
        QLineEdit *desconto = nullptr;
        QLabel *subtotal = nullptr;
        QLabel *total = nullptr;
    };

    QWidget *montarPainel(QWidget *pai, int linha);
    void aoSairDaLinha(const Painel &painel);
    void mostrarTotais();
    void gerar();

    int m_pedido = 0;
    std::unique_ptr<TClientDataSet> m_itens;
    QList<Painel> m_paineis;
    QLabel *lblSubtotal = nullptr;
    QLabel *lblDesconto = nullptr;
    QLabel *lblTotal = nullptr;
    QPushButton *btnGerar = nullptr;
};

// The library entry; the origin is taken and not used.
void GerarNotaFiscal(std::int32_t AOrigemDocumento, std::int32_t AChaveDocumento);
