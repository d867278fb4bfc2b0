#pragma once

#include "parcelaspagamento.h"
#include "respostapagamento.h"
#include "unttiposfinanceiro.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace Ui {
class TfrmLancarPagamento;
}

// How the total of a document of another module is paid: a payment
// condition or free installments, each with its payment type, due date and
// value and the card, cheque or voucher its type needs. It writes nothing:
// after "Finalizar" the caller reads the four-part answer.
class TfrmLancarPagamento final : public QDialog
{
    Q_OBJECT

public:
    // Opens the card receipt of a line (its card data so far, the payment
    // type, the value, the due date) and answers the data entered, nothing
    // when cancelled. Without one, a card line cannot get its data.
    using TEditorCartao = std::function<std::optional<ConjuntoDados>(
        QWidget *, const std::optional<ConjuntoDados> &, int, const Dinheiro &, const QDate &)>;

    // A new entry.
    TfrmLancarPagamento(QWidget *AOwner, TTipoConta ATipoConta, const Dinheiro &AValorTotal, const QDate &ADataVencimento,
                        TEditorCartao AEditorCartao = {});
    // Re-edits an earlier answer; one made for another total (by more than
    // 0,009) starts a new entry of the same kind.
    TfrmLancarPagamento(QWidget *AOwner, const RespostaPagamento &ADados, const Dinheiro &AValorTotal,
                        const QDate &ADataVencimento, TEditorCartao AEditorCartao = {});
    ~TfrmLancarPagamento() override;

    // After "Finalizar".
    const RespostaPagamento &Resposta() const { return m_resposta; }

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    // The widgets of one installment line.
    struct Linha
    {
        QFrame *painel = nullptr;
        QLabel *numero = nullptr;
        QComboBox *tipo = nullptr;
        QDateEdit *vencimento = nullptr;
        QLineEdit *valor = nullptr;
        QToolButton *info = nullptr;
        QToolButton *remover = nullptr;
    };

    void iniciar();
    void novaEntrada(TTipoConta ATipoConta);
    // The due date given, or the server's today when none was.
    QDate dataBase() const;
    void carregarResposta(const RespostaPagamento &ADados, const CondicaoPagamentoEntrada &condicao);
    void preencherCondicoes();
    int condicaoEscolhida() const;
    void preencherCondicaoDocumento();
    void condicaoMudou();
    void gerarParcelas();
    void removerTodas();
    void adicionarParcela(int AChaveParcelaCondicao, int ATipoPagamento, const QString &ANumeroVoucher,
                          const QDate &AData, const Dinheiro &ADesconto, const Dinheiro &AValor);
    int indiceDe(QObject *controle) const;
    void tipoEscolhido(int i);
    void valorDigitado(int i);
    void mostrarValor(int i);
    void informacoes(int i);
    void removerParcela(int i);
    void recalcular();
    void atualizarTotais();
    void btnAdicionarParcelaClick();
    void btnFinalizarClick();

    std::unique_ptr<Ui::TfrmLancarPagamento> ui;
    TEditorCartao m_editorCartao;
    int FChaveCondicaoPagamentoDocumento = 0;
    TParcelasPagamento FParcelasPagamento;
    QList<Linha> m_linhas;
    Dinheiro FValorTotal;
    QDate FDataVencimento;
    TTipoConta FTipoCondicao = tcContaReceber;
    int FPainelSelecionado = -1;
    CondicaoPagamentoEntrada m_condicao;
    QMenu *m_menuValor = nullptr;
    RespostaPagamento m_resposta;
    bool m_carregando = false;
};
