/*
 * Shows a read-only grid of accounts, either those of a document or those tied to a payment
 * account, and opens one on a double click. Each of the two constructors stores its own pair of
 * keys, and both go through iniciar, which builds the grid and calls abrir to choose the query
 * from those keys. The delegate colours the rows through CoresDaConta, using the server date kept
 * in FDataPesquisa. The two free functions at the end run the dialog modally.
 */
#include "tfrmlistacontas.h"

#include "uobjfinanceiro.h"

#include "colunasgrade.h"
#include "constanteswire.h"
#include "entradasegura.h"
#include "modeloconjuntodados.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

// Text colour tells receivable from payable, and the background marks an overdue account. An open
// account due on 10 March is overdue when the reference is 11 March, but not on 10 March itself,
// since the comparison is strict. Other types get no colours of their own.
CoresListaContas CoresDaConta(int tipo, int status, const QDate &vencimento, const QDate &referencia, bool selecionada)
{
    CoresListaContas cores;
    if (tipo == tcContaReceber || tipo == tcContaPagar) {
        cores.texto = tipo == tcContaReceber ? QColor(30, 144, 255) : QColor(205, 92, 92);
        const bool vencida = (status == 0 || status == scAberta) && vencimento.isValid() && vencimento < referencia;
        cores.fundo = vencida ? QColor(255, 210, 210) : QColor(Qt::white);
    }
    // Comes last so the selection replaces the overdue background too; the text colour still shows
    // the type.
    if (selecionada)
        cores.fundo = QColor(238, 241, 126);
    return cores;
}

namespace {

// Paints each cell with its row's colours.
class DelegadoCoresContas final : public QStyledItemDelegate
{
public:
    DelegadoCoresContas(TfrmListaContas *lista, ModeloConjuntoDados *modelo)
        : QStyledItemDelegate(lista), m_lista(lista), m_modelo(modelo) {}

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        // Looks a field up by name in the painted row, so TIPO and NSTATUS count although the grid
        // defines no column for them. A field the model lacks gives an empty value, which reads as
        // 0 or as an invalid date.
        const auto valor = [&](const char *campo) {
            const int coluna = m_modelo->colunaDoCampo(QLatin1String(campo));
            return coluna < 0 ? QVariant() : m_modelo->index(indice.row(), coluna).data(Qt::EditRole);
        };
        const bool selecionada = opcao->state & QStyle::State_Selected;
        const CoresListaContas cores = CoresDaConta(valor("TIPO").toInt(), valor("NSTATUS").toInt(), valor("DTVENCIMENTO").toDate(),
                                                    m_lista->DataPesquisa(), selecionada);
        if (cores.fundo.isValid())
            opcao->backgroundBrush = cores.fundo;
        if (cores.texto.isValid()) {
            opcao->palette.setColor(QPalette::Text, cores.texto);
            opcao->palette.setColor(QPalette::HighlightedText, cores.texto);
        }
        // A selected row is painted with the palette's Highlight and not with backgroundBrush, so
        // the colour has to be set there as well.
        if (selecionada && cores.fundo.isValid()) {
            opcao->palette.setColor(QPalette::Highlight, cores.fundo);
        }
    }

private:
    TfrmListaContas *m_lista;
    ModeloConjuntoDados *m_modelo;
};

} // namespace

TfrmListaContas::TfrmListaContas(QWidget *AOwner, int AChaveDocumento, TOrigemDocumento ATipoDocumento)
    : QDialog(AOwner), FTipoDoc(ATipoDocumento), FChaveDocumento(AChaveDocumento)
{
    iniciar();
}

// Leaves FTipoDoc and FChaveDocumento alone: abrir takes the payment query only while they are
// tdNenhum and 0.
TfrmListaContas::TfrmListaContas(QWidget *AOwner, int AChaveContaPagamento, TTipoConta ATipoConta)
    : QDialog(AOwner), tipoConta(ATipoConta), chaveContaPagamento(AChaveContaPagamento)
{
    iniciar();
}

TfrmListaContas::~TfrmListaContas() = default;

void TfrmListaContas::iniciar()
{
    setWindowTitle(QStringLiteral("Lista de contas"));
    setObjectName(QStringLiteral("TfrmListaContas"));
    resize(957, 300);
    auto *layout = new QVBoxLayout(this);
    grdListaContas = new QTableView(this);
    grdListaContas->setObjectName(QStringLiteral("grdListaContas"));
    grdListaContas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdListaContas->setSelectionMode(QAbstractItemView::SingleSelection);
    grdListaContas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdListaContas->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { color: navy; font-weight: bold; }"));
    layout->addWidget(grdListaContas);
    cdsListaContas = new TOrvikClientDataSet(this);
    cdsListaContas->setObjectName(QStringLiteral("cdsListaContas"));
    TConexaoBanco::CriarConexaoDinamica(cdsListaContas);
    m_modelo = new ModeloConjuntoDados(cdsListaContas, this);
    grdListaContas->setModel(m_modelo);
    // Must follow setModel, which gives the view a new selection model; one fetched earlier would
    // no longer be the grid's.
    m_modelo->sincronizarSelecao(grdListaContas->selectionModel());
    // The view does not own its delegate; the dialog, passed as parent, deletes it.
    grdListaContas->setItemDelegate(new DelegadoCoresContas(this, m_modelo));
    DefinirColunasGrade(grdListaContas, m_modelo,
                        {{Wire::CampoChave, QStringLiteral("Nº conta"), 67},
                         {QStringLiteral("TDESCRICAO"), QStringLiteral("Descrição"), 314},
                         {QStringLiteral("NPARCELA"), QStringLiteral("Parcela"), 0},
                         {QStringLiteral("NVALORTOTAL"), QStringLiteral("Valor total (R$)"), 99},
                         {QStringLiteral("DTVENCIMENTO"), QStringLiteral("Data vencimento"), 114},
                         {QStringLiteral("NVALORPAGO"), QStringLiteral("Valor pago (R$)"), 104},
                         {QStringLiteral("DTQUITACAO"), QStringLiteral("Data quitação"), 129}});
    connect(grdListaContas, &QAbstractItemView::doubleClicked, this, [this] { ExecutarEntrada([this] { abrirConta(); }); });
    FDataPesquisa = DataHoraServidor();
    abrir();
}

// Either document key is enough to choose the document query. Otherwise the server class depends
// on tipoConta, through ClasseConta. The money fields are formatted after the query has been
// opened.
void TfrmListaContas::abrir()
{
    if (FChaveDocumento != 0 || FTipoDoc != tdNenhum) {
        cdsListaContas->SetClasseMetodoServidor(QStringLiteral("TBD_Financeiro.SQLListaContasDocumento"));
        cdsListaContas->Reabrir({AddParamInt(QStringLiteral("TIPODOC"), FTipoDoc),
                                 AddParamInt(QStringLiteral("DOCUMENTO"), FChaveDocumento)});
    } else {
        cdsListaContas->SetClasseMetodoServidor(TFinanceiro::ClasseConta(tipoConta, QStringLiteral("SQLListaContasPagamento")));
        cdsListaContas->Reabrir({AddParamInt(QStringLiteral("CONTAPAGAMENTO"), chaveContaPagamento),
                                 AddParamInt(QStringLiteral("TIPOCONTA"), tipoConta)});
    }
    FormatarDinheiro({cdsListaContas->FieldByName(QStringLiteral("NVALORTOTAL")),
                      cdsListaContas->FieldByName(QStringLiteral("NVALORPAGO"))});
    FDataPesquisa = DataHoraServidor();
}

// Type and key are read from the current record before the account opens. If the financial library
// or its AbrirConta entry is absent, nothing opens. The refresh afterwards brings in what was
// changed there.
void TfrmListaContas::abrirConta()
{
    if (cdsListaContas->IsEmpty())
        return;
    const int tipo = cdsListaContas->GetInt(QStringLiteral("TIPO"));
    const int chave = cdsListaContas->GetInt(Wire::CampoChave);
    if (TMetodosFinanceiro *f = DllFinanceiro(); f && f->AbrirConta)
        f->AbrirConta(TTipoConta(tipo), chave);
    RefreshDataSet(cdsListaContas, true);
}

void ListaContas(std::int32_t ATipoConta, std::int32_t AChaveContaPagamento)
{
    ExecutarEntrada([=] {
        // Only a receivable or a payable pays others.
        if (ATipoConta != tcContaReceber && ATipoConta != tcContaPagar)
            return;
        // The order is turned round here: the function takes type then key, the constructor key
        // then type. The cast of the last argument picks the constructor, TTipoConta for payments
        // and TOrigemDocumento for documents.
        TfrmListaContas lista(QApplication::activeWindow(), AChaveContaPagamento, TTipoConta(ATipoConta));
        lista.exec();
    });
}

void ListaContasDocumento(std::int32_t AOrigem, std::int32_t ADocumento)
{
    ExecutarEntrada([=] {
        TfrmListaContas lista(QApplication::activeWindow(), ADocumento, TOrigemDocumento(AOrigem));
        lista.exec();
    });
}
