#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;
class QToolButton;

// One trip of the quick trip entry: destination, value, payment condition
// ("..."), period, odometer, toll, capturer, receipt and notes, with "X" to
// remove it and "+" to add the next one. The row keeps the payment plan the
// financial module answered for it (empty text: none, or cancelled).
class LinhaLancamentoRapido final : public QWidget
{
    Q_OBJECT

public:
    explicit LinhaLancamentoRapido(const QStringList &captadores, QWidget *parent = nullptr);

    QLineEdit *edtDestino = nullptr;
    QLineEdit *edtValor = nullptr;
    QLineEdit *edtCondicaoPagamento = nullptr;
    QToolButton *btnCondicaoPagamento = nullptr;
    QDateEdit *dtpDataInicial = nullptr;
    QTimeEdit *dtpHoraInicial = nullptr;
    QDateEdit *dtpDataFinal = nullptr;
    QTimeEdit *dtpHoraFinal = nullptr;
    QLineEdit *edtKmInicial = nullptr;
    QLineEdit *edtKmFinal = nullptr;
    QLineEdit *edtPedagio = nullptr;
    QComboBox *cboCaptador = nullptr;
    QCheckBox *chkPossuiComprovante = nullptr;
    QPlainTextEdit *mmoObservacoes = nullptr;
    QToolButton *btnExcluir = nullptr;
    QToolButton *btnAdicionar = nullptr;

    // The payment plan's JSON text (RespostaPagamento); empty for none.
    QString plano;

    QDateTime inicio() const;
    QDateTime fim() const;
    void definirInicio(const QDateTime &inicio);
    void definirFim(const QDateTime &fim);
};
