/*
 * Builds one entry row entirely in its constructor: the controls are created and configured first,
 * then placed in a grid under their captions. The period is held in four separate date and time
 * editors, and the methods below join each pair into a QDateTime or split one between them.
 * Creation order also gives the Tab order, since no other is set.
 */
#include "linhalancamentorapido.h"

#include "filtronumeros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>
#include <QToolButton>

LinhaLancamentoRapido::LinhaLancamentoRapido(const QStringList &captadores, QWidget *parent) : QWidget(parent)
{
    auto *grade = new QGridLayout(this);
    // Puts a caption at the given row and its control right below, so each call takes two grid
    // rows: calls with row 0 fill rows 0 and 1, row 2 fills 2 and 3, row 4 fills 4 and 5. A
    // control placed without a caption must therefore name the odd row itself.
    const auto rotulo = [&](int linha, int coluna, const QString &texto, QWidget *controle, int colunas = 1) {
        auto *l = new QLabel(texto, this);
        // The buddy lets a mnemonic in the caption move the focus to the control.
        l->setBuddy(controle);
        grade->addWidget(l, linha, coluna, 1, colunas);
        grade->addWidget(controle, linha + 1, coluna, 1, colunas);
    };
    const auto botao = [this](const QString &nome, const QString &texto) {
        auto *b = new QToolButton(this);
        b->setObjectName(nome);
        b->setText(texto);
        return b;
    };
    // A length of 0 leaves QLineEdit's own default limit in place.
    const auto edicao = [this](const QString &nome, int tamanho = 0) {
        auto *e = new QLineEdit(this);
        e->setObjectName(nome);
        if (tamanho > 0)
            e->setMaxLength(tamanho);
        return e;
    };
    edtDestino = edicao(QStringLiteral("edtDestino"), 100);
    edtValor = edicao(QStringLiteral("edtValor"));
    edtCondicaoPagamento = edicao(QStringLiteral("edtCondicaoPagamento"), 50);
    // Not typed in by hand: the text has to agree with the plan the row keeps, so it can change
    // only through code.
    edtCondicaoPagamento->setReadOnly(true);
    btnCondicaoPagamento = botao(QStringLiteral("btnCondicaoPagamento"), QStringLiteral("..."));
    dtpDataInicial = new QDateEdit(this);
    dtpDataInicial->setObjectName(QStringLiteral("dtpDataInicial"));
    dtpHoraInicial = new QTimeEdit(this);
    dtpHoraInicial->setObjectName(QStringLiteral("dtpHoraInicial"));
    dtpDataFinal = new QDateEdit(this);
    dtpDataFinal->setObjectName(QStringLiteral("dtpDataFinal"));
    dtpHoraFinal = new QTimeEdit(this);
    dtpHoraFinal->setObjectName(QStringLiteral("dtpHoraFinal"));
    for (QDateEdit *d : {dtpDataInicial, dtpDataFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    for (QTimeEdit *t : {dtpHoraInicial, dtpHoraFinal})
        t->setDisplayFormat(QStringLiteral("HH:mm"));
    edtKmInicial = edicao(QStringLiteral("edtKmInicial"));
    edtKmFinal = edicao(QStringLiteral("edtKmFinal"));
    edtPedagio = edicao(QStringLiteral("edtPedagio"));
    cboCaptador = new QComboBox(this);
    cboCaptador->setObjectName(QStringLiteral("cboCaptador"));
    cboCaptador->setEditable(true);
    cboCaptador->addItems(captadores);
    // Adding items to an empty combo box selects the first one; -1 clears that, so a new row does
    // not start with a name nobody chose.
    cboCaptador->setCurrentIndex(-1);
    // The combo box has an inner line edit only once it is editable, so this must come after
    // setEditable(true).
    cboCaptador->lineEdit()->setMaxLength(250);
    chkPossuiComprovante = new QCheckBox(QStringLiteral("Possui comprovante"), this);
    chkPossuiComprovante->setObjectName(QStringLiteral("chkPossuiComprovante"));
    mmoObservacoes = new QPlainTextEdit(this);
    mmoObservacoes->setObjectName(QStringLiteral("mmoObservacoes"));
    mmoObservacoes->setMaximumHeight(48);
    btnExcluir = botao(QStringLiteral("btnExcluir"), QStringLiteral("X"));
    btnAdicionar = botao(QStringLiteral("btnAdicionar"), QStringLiteral("+"));
    FiltroNumeros::instalar(edtValor, FiltroNumeros::Tipo::Decimal);
    FiltroNumeros::instalar(edtPedagio, FiltroNumeros::Tipo::Decimal);
    FiltroNumeros::instalar(edtKmInicial, FiltroNumeros::Tipo::Inteiro);
    FiltroNumeros::instalar(edtKmFinal, FiltroNumeros::Tipo::Inteiro);

    rotulo(0, 0, QStringLiteral("Destino"), edtDestino, 3);
    rotulo(0, 3, QStringLiteral("Valor"), edtValor);
    rotulo(0, 4, QStringLiteral("Cond. de pagamento"), edtCondicaoPagamento);
    // Row 1 is the control row of the first band, which puts the button level with the payment
    // condition field in column 4.
    grade->addWidget(btnCondicaoPagamento, 1, 5);
    rotulo(0, 6, QStringLiteral("Captador"), cboCaptador);
    rotulo(2, 0, QStringLiteral("Data inicial"), dtpDataInicial);
    rotulo(2, 1, QStringLiteral("Hora inicial"), dtpHoraInicial);
    rotulo(2, 2, QStringLiteral("Data final"), dtpDataFinal);
    rotulo(2, 3, QStringLiteral("Hora final"), dtpHoraFinal);
    rotulo(2, 4, QStringLiteral("KM inicial"), edtKmInicial);
    rotulo(2, 5, QStringLiteral("KM final"), edtKmFinal);
    rotulo(2, 6, QStringLiteral("Valor(es) do(s) pedágio(s)"), edtPedagio);
    rotulo(4, 0, QStringLiteral("Observações"), mmoObservacoes, 5);
    // Level with the notes, which span columns 0 to 4 of the same row.
    grade->addWidget(chkPossuiComprovante, 5, 5);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnExcluir);
    botoes->addWidget(btnAdicionar);
    grade->addLayout(botoes, 5, 6, Qt::AlignRight);
}

QDateTime LinhaLancamentoRapido::inicio() const
{
    return QDateTime(dtpDataInicial->date(), dtpHoraInicial->time());
}

QDateTime LinhaLancamentoRapido::fim() const
{
    return QDateTime(dtpDataFinal->date(), dtpHoraFinal->time());
}

void LinhaLancamentoRapido::definirInicio(const QDateTime &inicio)
{
    dtpDataInicial->setDate(inicio.date());
    // The editor displays only "HH:mm", so seconds left in it would be invisible yet still come
    // back from inicio(). 14:35:48 is stored as 14:35:00.
    dtpHoraInicial->setTime(QTime(inicio.time().hour(), inicio.time().minute()));
}

void LinhaLancamentoRapido::definirFim(const QDateTime &fim)
{
    dtpDataFinal->setDate(fim.date());
    // Seconds are cut as in definirInicio, so that comparing the two ends agrees with what the row
    // displays.
    dtpHoraFinal->setTime(QTime(fim.time().hour(), fim.time().minute()));
}
