/*
 * Divides an account's value among cost centers in an editable grid. m_rateio holds the rows and
 * keeps percentage and amount in step, while the grid's widgets only show them: mostrar() builds
 * the widgets and linhaAlterada() passes edits back. carregar() fills m_rateio from the stored
 * apportionment, and ok() validates the rows and sends them to the server in one call. Every way
 * of closing ends in done(), which asks before unsaved changes are dropped.
 * AbrirRateioCentroCusto() checks the account type and that cost centers exist before opening the
 * dialog.
 */
#include "tfrmrateiocentrocusto.h"

#include "financeiroconstantes.h"

#include "constanteswire.h"
#include "entradasegura.h"
#include "excecoes.h"
#include "filtronumeros.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The order must match the header labels set in the constructor.
enum { ColCentro, ColPercentual, ColValor };
}

// Needs no dialog, so AbrirRateioCentroCusto() can use it to find out whether opening one makes
// sense.
QList<QPair<int, QString>> TfrmRateioCentroCusto::CentrosDoTipo(TTipoConta tipo)
{
    QList<QPair<int, QString>> centros;
    const auto lista = MetodoConsulta(QStringLiteral("TBD_CentroCusto.SQLListaCC"), {AddParamInt(QStringLiteral("TIPO"), tipo)});
    TOrvikClientDataSet *d = lista->CDS();
    for (d->First(); !d->Eof(); d->Next())
        centros.append({d->GetInt(Wire::CampoChave), d->GetStr(QStringLiteral("CC"))});
    return centros;
}

TfrmRateioCentroCusto::TfrmRateioCentroCusto(QWidget *AOwner, TTipoConta ATipoConta, int AChaveConta,
                                             const Dinheiro &AValorConta)
    : QDialog(AOwner), tipoConta(ATipoConta), chaveConta(AChaveConta), m_rateio(AValorConta)
{
    setWindowTitle(QStringLiteral("Rateio entre Centros de custo"));
    setObjectName(QStringLiteral("TfrmRateioCentroCusto"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(620, 380);
    // Loaded before carregar() at the end, because mostrar() fills each row's combo from this
    // list.
    vetorCC = CentrosDoTipo(tipoConta);
    auto *layout = new QVBoxLayout(this);
    cgdRateioCentroCusto = new QTableWidget(0, 3, this);
    cgdRateioCentroCusto->setObjectName(QStringLiteral("cgdRateioCentroCusto"));
    cgdRateioCentroCusto->setHorizontalHeaderLabels({QStringLiteral("Centro de custo"), QStringLiteral("Percentual"),
                                                     QStringLiteral("Valor")});
    cgdRateioCentroCusto->horizontalHeader()->setSectionResizeMode(ColCentro, QHeaderView::Stretch);
    cgdRateioCentroCusto->verticalHeader()->hide();
    layout->addWidget(cgdRateioCentroCusto);
    auto *botoes = new QHBoxLayout;
    btnAdicionar = new QPushButton(QStringLiteral("&Adicionar"), this);
    btnAdicionar->setObjectName(QStringLiteral("btnAdicionar"));
    btnExcluir = new QPushButton(QStringLiteral("&Excluir"), this);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    auto *btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *b : {btnAdicionar, btnExcluir, btnOk, btnCancelar}) {
        // Buttons in a QDialog are auto-default, so Enter pressed in a cell's editor could
        // otherwise trigger one of them.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    connect(btnAdicionar, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { adicionar(); }); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { excluir(); }); });
    connect(btnOk, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { ok(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    carregar();
}

// Only the percentage is handed over; the amounts shown come from m_rateio, which was given the
// account's value.
void TfrmRateioCentroCusto::carregar()
{
    const auto guardado = MetodoConsulta(QStringLiteral("TBD_RateioCentroCustoConta.SQLCCconta"),
                                         {AddParamInt(QStringLiteral("TIPO"), tipoConta),
                                          AddParamInt(QStringLiteral("CONTA"), chaveConta)});
    TOrvikClientDataSet *d = guardado->CDS();
    for (d->First(); !d->Eof(); d->Next())
        m_rateio.carregar(d->GetInt(Wire::CampoChave), d->GetInt(QStringLiteral("NCHCENTROCUSTO")),
                          d->GetStr(QStringLiteral("DESCRICAO_CC")),
                          d->FieldByName(QStringLiteral("NPERCENTUAL_RATEIO"))->AsDinheiro());
    mostrar();
}

// Rebuilds every row, because the connections below capture the row's index and would point to the
// wrong row after a removal.
void TfrmRateioCentroCusto::mostrar()
{
    // Replacing an editor that has the focus can make it emit editingFinished; the flag keeps
    // linhaAlterada() from taking that for an edit.
    m_mostrando = true;
    const auto &linhas = m_rateio.linhas();
    cgdRateioCentroCusto->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        auto *centro = new QComboBox(cgdRateioCentroCusto);
        centro->addItem(QString(), 0);
        for (const auto &[chave, texto] : std::as_const(vetorCC))
            centro->addItem(texto, chave);
        // A center missing from the list gives -1, which becomes index 0, the blank entry. The
        // signal is connected afterwards, so this selection is not reported as a change.
        centro->setCurrentIndex(qMax(0, centro->findData(linhas[i].ChaveCentroCusto)));
        connect(centro, &QComboBox::currentIndexChanged, this, [this, i] { linhaAlterada(i, ColCentro); });
        cgdRateioCentroCusto->setCellWidget(i, ColCentro, centro);
        for (int coluna : {int(ColPercentual), int(ColValor)}) {
            auto *edicao = new QLineEdit(cgdRateioCentroCusto);
            edicao->setObjectName(coluna == ColPercentual ? QStringLiteral("edtPercentual") : QStringLiteral("edtValor"));
            FiltroNumeros::instalar(edicao, FiltroNumeros::Tipo::Decimal);
            edicao->setText((coluna == ColPercentual ? linhas[i].Percentual : linhas[i].Valor).formatadoSemSimbolo(2));
            connect(edicao, &QLineEdit::editingFinished, this, [this, i, coluna] { linhaAlterada(i, coluna); });
            cgdRateioCentroCusto->setCellWidget(i, coluna, edicao);
        }
    }
    btnExcluir->setEnabled(!linhas.isEmpty());
    m_mostrando = false;
}

void TfrmRateioCentroCusto::linhaAlterada(int linha, int coluna)
{
    // The captured index may outlive its row, so one beyond the current rows is ignored.
    if (m_mostrando || linha >= m_rateio.linhas().size())
        return;
    if (coluna == ColCentro) {
        auto *centro = qobject_cast<QComboBox *>(cgdRateioCentroCusto->cellWidget(linha, ColCentro));
        m_rateio.definirCentro(linha, centro->currentData().toInt(), centro->currentText());
        return;
    }
    auto *edicao = qobject_cast<QLineEdit *>(cgdRateioCentroCusto->cellWidget(linha, coluna));
    const Dinheiro digitado = Dinheiro::deDigitado(edicao->text());
    if (coluna == ColPercentual)
        m_rateio.definirPercentual(linha, digitado);
    else
        m_rateio.definirValor(linha, digitado);
    // Both cells are written back from m_rateio, since setting one value can change the other;
    // this also turns the typed text into the two-decimal form.
    const auto &l = m_rateio.linhas()[linha];
    m_mostrando = true;
    qobject_cast<QLineEdit *>(cgdRateioCentroCusto->cellWidget(linha, ColPercentual))->setText(l.Percentual.formatadoSemSimbolo(2));
    qobject_cast<QLineEdit *>(cgdRateioCentroCusto->cellWidget(linha, ColValor))->setText(l.Valor.formatadoSemSimbolo(2));
    m_mostrando = false;
}

// Existing rows must be valid before another is added, so at most the newest row is still
// incomplete because of adding.
void TfrmRateioCentroCusto::adicionar()
{
    for (const auto &l : m_rateio.linhas()) {
        if (const QString falha = RateioCentroCusto::ValidarLinha(l); !falha.isEmpty())
            TMensagens::Abortar(falha);
    }
    m_rateio.adicionar();
    mostrar();
}

void TfrmRateioCentroCusto::excluir()
{
    // With no current row the first one is taken. On an empty list the test below returns before
    // the question is asked.
    const int linha = cgdRateioCentroCusto->currentRow() < 0 ? 0 : cgdRateioCentroCusto->currentRow();
    if (m_rateio.linhas().isEmpty() || !TMensagens::Questionar(QStringLiteral("Deseja realmente excluir o registro?")))
        return;
    m_rateio.remover(linha);
    mostrar();
}

// Validates each row, then the sum, then saves. Without changes it skips the sum and the server
// and just closes.
void TfrmRateioCentroCusto::ok()
{
    for (const auto &l : m_rateio.linhas()) {
        if (const QString falha = RateioCentroCusto::ValidarLinha(l); !falha.isEmpty())
            TMensagens::Abortar(falha);
    }
    if (m_rateio.alterado()) {
        // Rows of 60% and 30% make 90% and are refused. As the changes are still pending, reject()
        // leads to the question in done(): yes drops them, no returns to the grid for correction.
        if (!m_rateio.somaCompleta()) {
            TMensagens::Erro(QStringLiteral("A soma dos percentuais do rateio entre os centros de custo deve ser igual a 100%."));
            reject();
            return;
        }
        QJsonArray removidas;
        // Deleted rows are no longer in the set sent, so their keys travel separately as a JSON
        // array such as [4,9], or [] when none was removed.
        for (int chave : m_rateio.removidas())
            removidas.append(chave);
        try {
            TMetodosRest::RestToBln(FinanceiroIds::MetodoGravarRateio,
                                    {AddParamInt(tipoConta), AddParamInt(chaveConta),
                                     AddParamStr(QString::fromUtf8(m_rateio.conjunto())),
                                     AddParamStr(QString::fromUtf8(QJsonDocument(removidas).toJson(QJsonDocument::Compact)))},
                                    true);
        } catch (const Exception &) {
            // The server wrote nothing: the previous apportionment stands.
            TMensagens::Erro(QStringLiteral("Ocorreu um erro ao gravar o rateio."));
            // The changes still count as unsaved, so done() asks here too, and answering no keeps
            // the typed rows for another attempt.
            reject();
            return;
        }
        // Must come before accept(), which also passes through done(); otherwise a successful save
        // would be followed by the question about discarding changes.
        m_rateio.marcarGravado();
    }
    accept();
}

// QDialog's accept() and reject() both end here. Returning without calling the base keeps the
// dialog open.
void TfrmRateioCentroCusto::done(int r)
{
    if (m_rateio.alterado()
        && !TMensagens::Questionar(QStringLiteral("Deseja realmente cancelar todas as alterações feitas no rateio entre "
                                                  "centro de custo e manter o rateio anterior?")))
        return;
    QDialog::done(r);
}

// Types other than receivable and payable are ignored without a message. The value arrives as a
// double and is turned into Dinheiro once, before any apportioning.
void AbrirRateioCentroCusto(TTipoConta ATipoConta, std::int32_t AChaveConta, double AValorConta)
{
    ExecutarEntrada([=] {
        if (ATipoConta != tcContaReceber && ATipoConta != tcContaPagar)
            return;
        // Without cost centers each row's combo would offer only the blank entry, so a message
        // takes the dialog's place.
        if (TfrmRateioCentroCusto::CentrosDoTipo(ATipoConta).isEmpty()) {
            TMensagens::Erro(QStringLiteral("Não existe nenhum centro de custo cadastrado para o tipo de operação \"%1\".")
                                 .arg(ATipoConta == tcContaReceber ? QStringLiteral("Crédito") : QStringLiteral("Débito")));
            return;
        }
        // The dialog lives on the stack: exec() returns only once it is closed, and saving has
        // already happened inside ok().
        TfrmRateioCentroCusto rateio(QApplication::activeWindow(), ATipoConta, AChaveConta, Dinheiro::deDouble(AValorConta));
        rateio.exec();
    });
}
