// Writes the screenshots of the payment entry of a document and of the card
// data dialog of a payable into the folder given as the argument (docs/).
// Run under a real X server: xvfb-run -a ./capturatelas_pagamento docs

#include "capturatela.h"
#include "registrosteste.h"
#include "sessaoteste.h"
#include "tfrmdadoscartao.h"
#include "tfrmlancarpagamento.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

// Exits with 0 when both screenshots were written, and with 1 when the session could not start or
// either one failed. The payment types and the account are inserted before the forms are built, so
// the forms find them when they load their choices.
int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QString pasta;
    const std::unique_ptr<SessaoTeste> sessao = IniciarCapturaTelas(argc, argv, pasta);
    if (!sessao)
        return 1;
    // Returns the key of the new record. The forms below take that key or look it up, so nothing
    // depends on where a type stands in a combo.
    const auto tipo = [](const QString &descricao, int modalidade, int conta) {
        return InserirRegistro(QStringLiteral("TBD_TiposPagamento"), {{QStringLiteral("TDESCRICAO"), descricao},
                                                                       {QStringLiteral("NTIPO"), conta},
                                                                       {QStringLiteral("NMODALIDADE"), modalidade}});
    };
    const int dinheiro = tipo(QStringLiteral("Dinheiro"), mpDinheiro, tcContaReceber);
    const int cheque = tipo(QStringLiteral("Cheque pré-datado"), mpCheque, tcContaReceber);
    const int cartao = tipo(QStringLiteral("Cartão de crédito corporativo"), mpCartao, tcContaPagar);
    InserirRegistro(QStringLiteral("TBD_ContasBancarias"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Cartão corporativo")},
                                                             {QStringLiteral("LATIVA"), 1},
                                                             {QStringLiteral("NDIA_VENCIMENTO_FATURA"), 10},
                                                             {QStringLiteral("NQTD_DIAS_FECHAMENTO_FATURA"), 10}});
    bool ok = true;
    {
        // A sale of 1.250,00: 500,00 in cash now, the rest in a cheque, with change.
        TfrmLancarPagamento pagamento(nullptr, tcContaReceber, Dinheiro::deReais(1250), QDate(2031, 3, 5));
        pagamento.resize(780, 420);
        pagamento.show();
        pagamento.findChild<QPushButton *>(QStringLiteral("btnAdicionarParcela"))->click();
        // Each payment row repeats the same object names, so one search by name returns the fields
        // of several rows. Those whose parent is pnlLinha are left out; with them in the lists,
        // index 0 or 1 might not be one of the two payment rows.
        QList<QComboBox *> tipos;
        QList<QLineEdit *> valores;
        for (QComboBox *c : pagamento.findChildren<QComboBox *>(QStringLiteral("cboTipoPagamento")))
            if (c->parentWidget()->objectName() != QStringLiteral("pnlLinha"))
                tipos.append(c);
        for (QLineEdit *e : pagamento.findChildren<QLineEdit *>(QStringLiteral("edtValor")))
            if (e->parentWidget()->objectName() != QStringLiteral("pnlLinha"))
                valores.append(e);
        // 500,00 plus 800,00 makes 1.300,00 against the 1.250,00 of the sale, so 50,00 is left
        // over as change.
        const int escolhas[] = {dinheiro, cheque};
        const char *textos[] = {"500,00", "800,00"};
        for (int i = 0; i < 2; ++i) {
            tipos[i]->setCurrentIndex(tipos[i]->findData(escolhas[i]));
            valores[i]->setText(QString::fromLatin1(textos[i]));
            // setText does not emit editingFinished, so it is emitted by hand, as if the user had
            // left the field.
            Q_EMIT valores[i]->editingFinished();
        }
        // GravarTela stands before the && so that it runs whatever ok already holds; the other way
        // round, one failure would skip the screenshots after it.
        ok = GravarTela(&pagamento, pasta, QStringLiteral("tfrmlancarpagamento")) && ok;
    }
    {
        TfrmDadosCartao dados(nullptr, 0, cartao, Dinheiro::deReais(100), QDateTime(QDate(2031, 3, 5), QTime(10, 30)));
        dados.show();
        auto *contas = dados.findChild<QListWidget *>(QStringLiteral("lbxContaBancaria"));
        contas->setCurrentRow(0);
        dados.findChild<QRadioButton *>(QStringLiteral("rdbCredito"))->setChecked(true);
        dados.findChild<QLineEdit *>(QStringLiteral("edtQtdParcelas"))->setText(QStringLiteral("3"));
        ok = GravarTela(&dados, pasta, QStringLiteral("tfrmdadoscartao")) && ok;
    }
    return ok ? 0 : 1;
}
