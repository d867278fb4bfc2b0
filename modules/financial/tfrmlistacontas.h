#pragma once

#include "unttipos.h"
#include "unttiposfinanceiro.h"

#include <QColor>
#include <QDate>
#include <QDialog>

#include <cstdint>
#include <memory>

class ModeloConjuntoDados;
class QTableView;
class TOrvikClientDataSet;

// The colours of a row of the account list: the text by the kind
// (receivable blue, payable red), the background light red for an open
// account overdue on the reference date, a selected row yellow; other
// kinds keep the grid's own colours (invalid colours).
struct CoresListaContas
{
    QColor fundo;
    QColor texto;
};
CoresListaContas CoresDaConta(int tipo, int status, const QDate &vencimento, const QDate &referencia, bool selecionada);

// The accounts of one document of another module, or the accounts settled
// together through one paying account; a double click opens an account.
class TfrmListaContas final : public QDialog
{
    Q_OBJECT

public:
    // Document mode.
    TfrmListaContas(QWidget *AOwner, int AChaveDocumento, TOrigemDocumento ATipoDocumento);
    // Grouped mode: the paying account and its kind.
    TfrmListaContas(QWidget *AOwner, int AChaveContaPagamento, TTipoConta ATipoConta);
    ~TfrmListaContas() override;

    TOrvikClientDataSet *DataSet() const { return cdsListaContas; }
    QDate DataPesquisa() const { return FDataPesquisa.date(); }

private:
    void iniciar();
    void abrir();
    void abrirConta();

    QTableView *grdListaContas = nullptr;
    TOrvikClientDataSet *cdsListaContas = nullptr;
    ModeloConjuntoDados *m_modelo = nullptr;
    TTipoConta tipoConta = tcContaReceber;
    int chaveContaPagamento = 0;
    QDateTime FDataPesquisa;
    TOrigemDocumento FTipoDoc = tdNenhum;
    int FChaveDocumento = 0;
};

// The library's entries.
void ListaContas(std::int32_t ATipoConta, std::int32_t AChaveContaPagamento);
void ListaContasDocumento(std::int32_t AOrigem, std::int32_t ADocumento);
