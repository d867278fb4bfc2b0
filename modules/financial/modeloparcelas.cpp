/*
 * Shows the installments as an editable table and supplies the cell editors. An edit runs from the
 * delegate's editor through setData, which stores the typed value, has CalculoParcelas recalculate
 * that row and then signals the change. The column decides everything: which field of the
 * installment is read or written, which kind of edit is recalculated and which editor opens.
 * Columns without an edit kind are read-only.
 */
#include "modeloparcelas.h"

#include "filtronumeros.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace {

// The edit each editable column stands for.
std::optional<CalculoParcelas::Edicao> edicaoDaColuna(int coluna)
{
    using E = CalculoParcelas::Edicao;
    // Due date and payment type share the edit of the value, so changing them also recalculates
    // the row. The number, retention and total columns have no edit, which makes flags and setData
    // refuse them.
    switch (coluna) {
    case ModeloParcelas::ColValor:
    case ModeloParcelas::ColVencimento:
    case ModeloParcelas::ColTipoPagamento:
        return E::Valor;
    case ModeloParcelas::ColJuros:
        return E::Juros;
    case ModeloParcelas::ColPercJuros:
        return E::PercentualJuros;
    case ModeloParcelas::ColDesconto:
        return E::Desconto;
    case ModeloParcelas::ColPercDesconto:
        return E::PercentualDesconto;
    case ModeloParcelas::ColAcrescimos:
        return E::Acrescimos;
    case ModeloParcelas::ColPercAcrescimos:
        return E::PercentualAcrescimos;
    default:
        return std::nullopt;
    }
}

// Points into the installment passed in, so the result lives only as long as that object. Null for
// the number, due date and payment type columns, which hold no Dinheiro.
Dinheiro *valorDaColuna(Parcela &p, int coluna)
{
    switch (coluna) {
    case ModeloParcelas::ColValor: return &p.Valor;
    case ModeloParcelas::ColJuros: return &p.Juros;
    case ModeloParcelas::ColPercJuros: return &p.PercentualJuros;
    case ModeloParcelas::ColDesconto: return &p.Desconto;
    case ModeloParcelas::ColPercDesconto: return &p.PercentualDesconto;
    case ModeloParcelas::ColAcrescimos: return &p.Acrescimos;
    case ModeloParcelas::ColPercAcrescimos: return &p.PercentualAcrescimos;
    case ModeloParcelas::ColRetencao: return &p.RetencaoImpostos;
    case ModeloParcelas::ColTotal: return &p.Total;
    default: return nullptr;
    }
}

bool ehPercentual(int coluna)
{
    return coluna == ModeloParcelas::ColPercJuros || coluna == ModeloParcelas::ColPercDesconto
           || coluna == ModeloParcelas::ColPercAcrescimos;
}

} // namespace

ModeloParcelas::ModeloParcelas(int casasDecimais, TiposDaLinha tipos, QObject *parent)
    : QAbstractTableModel(parent), m_casas(casasDecimais), m_tipos(std::move(tipos))
{
}

void ModeloParcelas::definir(const QList<Parcela> &parcelas)
{
    beginResetModel();
    m_parcelas = parcelas;
    endResetModel();
    // Sent after the reset has ended, so that listeners already read the new rows.
    emit parcelasAlteradas();
}

QList<QPair<int, QString>> ModeloParcelas::tiposDaLinha(int linha) const
{
    // Without a callback, or for a row outside the list, the answer is an empty list.
    return m_tipos && linha >= 0 && linha < m_parcelas.size() ? m_tipos(m_parcelas[linha].ChaveParcelaCondicao)
                                                               : QList<QPair<int, QString>>();
}

int ModeloParcelas::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent counts 0.
    return parent.isValid() ? 0 : int(m_parcelas.size());
}

int ModeloParcelas::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : QuantidadeColunas;
}

QVariant ModeloParcelas::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_parcelas.size())
        return {};
    // A copy, because valorDaColuna needs a modifiable installment and this method is const.
    Parcela p = m_parcelas[index.row()];
    const int c = index.column();
    if (role == Qt::TextAlignmentRole)
        return c == ColTipoPagamento ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    if (c == ColParcela)
        return p.Numero;
    // The editor gets a real QDate, the screen its text; the payment type below likewise gives its
    // key to the editor and its description to the screen.
    if (c == ColVencimento)
        return role == Qt::EditRole ? QVariant(p.Vencimento) : QVariant(p.Vencimento.toString(QStringLiteral("dd/MM/yyyy")));
    if (c == ColTipoPagamento)
        return role == Qt::EditRole ? QVariant(p.TipoPagamento) : QVariant(p.DescricaoTipoPagamento);
    const Dinheiro *valor = valorDaColuna(p, c);
    if (!valor)
        return {};
    // The percent sign is added for display only, so the text placed in the editor is just the
    // number.
    const QString texto = valor->formatadoSemSimbolo(m_casas);
    return ehPercentual(c) && role == Qt::DisplayRole ? texto + QStringLiteral(" %") : texto;
}

QVariant ModeloParcelas::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Indexed by column number: the titles must stay in the order of Coluna, one for each column
    // before QuantidadeColunas.
    static const char *const titulos[] = {"Parcela", "Valor (R$)", "Juros (R$)", "Juros (%)", "Desconto (R$)",
                                          "Desconto (%)", "Acréscimos (R$)", "Acréscimos (%)",
                                          "Retenção de impostos (R$)", "Valor total (R$)", "Vencimento",
                                          "Tipo de pagamento"};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= QuantidadeColunas)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(titulos[section]);
}

Qt::ItemFlags ModeloParcelas::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const int c = index.column();
    // A column is editable when it has an edit kind; the due date also needs the switch set by
    // permitirVencimento.
    const bool editavel = edicaoDaColuna(c).has_value() && (c != ColVencimento || m_vencimentoEditavel);
    return editavel ? f | Qt::ItemIsEditable : f;
}

bool ModeloParcelas::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const auto edicao = edicaoDaColuna(index.column());
    if (role != Qt::EditRole || !index.isValid() || !edicao)
        return false;
    Parcela &p = m_parcelas[index.row()];
    const int c = index.column();
    // Date and payment type are handled first. The editable columns left for the last branch all
    // have a Dinheiro field, so valorDaColuna does not return null there.
    if (c == ColVencimento) {
        p.Vencimento = value.toDate();
    } else if (c == ColTipoPagamento) {
        p.TipoPagamento = value.toInt();
        // Cleared before the search, so a key that the row's list does not hold leaves an empty
        // description instead of the previous type's.
        p.DescricaoTipoPagamento.clear();
        for (const auto &[chave, descricao] : tiposDaLinha(index.row())) {
            if (chave == p.TipoPagamento)
                p.DescricaoTipoPagamento = descricao;
        }
    } else {
        *valorDaColuna(p, c) = Dinheiro::deDigitado(value.toString());
    }
    // The typed value must already be in the row here, since the recalculation starts from it and
    // is told by the edit kind which field was entered.
    CalculoParcelas::Recalcular(p, *edicao);
    // The whole row is announced because one edit can change other cells: typing a percentage, for
    // example, may alter the amount and the total.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), QuantidadeColunas - 1));
    emit parcelasAlteradas();
    return true;
}

QWidget *DelegadoParcelas::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    switch (index.column()) {
    case ModeloParcelas::ColVencimento: {
        auto *data = new QDateEdit(parent);
        data->setCalendarPopup(true);
        data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        return data;
    }
    case ModeloParcelas::ColTipoPagamento: {
        auto *lista = new QComboBox(parent);
        // The types come from the model itself, so under an index of another model, such as a
        // proxy, the list stays empty.
        if (const auto *modelo = qobject_cast<const ModeloParcelas *>(index.model())) {
            // The key is stored as item data; setEditorData finds the entry by it and setModelData
            // sends it back.
            for (const auto &[chave, descricao] : modelo->tiposDaLinha(index.row()))
                lista->addItem(descricao, chave);
        }
        return lista;
    }
    default: {
        auto *texto = new QLineEdit(parent);
        texto->setMaxLength(20);
        FiltroNumeros::instalar(texto, FiltroNumeros::Tipo::Decimal);
        return texto;
    }
    }
}

void DelegadoParcelas::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // Edit-role values are used here, not display texts. An installment without a valid date
    // starts at today. findData gives -1 for an unknown key, which qMax turns into 0, the first
    // entry.
    const QVariant valor = index.data(Qt::EditRole);
    if (auto *data = qobject_cast<QDateEdit *>(editor))
        data->setDate(valor.toDate().isValid() ? valor.toDate() : QDate::currentDate());
    else if (auto *lista = qobject_cast<QComboBox *>(editor))
        lista->setCurrentIndex(qMax(0, lista->findData(valor)));
    else if (auto *texto = qobject_cast<QLineEdit *>(editor))
        texto->setText(valor.toString());
}

void DelegadoParcelas::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // The editor's class tells what to send: a date, a key or the typed text. An empty payment
    // type list sends a null value, which setData reads as key 0.
    if (auto *data = qobject_cast<QDateEdit *>(editor))
        model->setData(index, data->date());
    else if (auto *lista = qobject_cast<QComboBox *>(editor))
        model->setData(index, lista->currentData());
    else if (auto *texto = qobject_cast<QLineEdit *>(editor))
        model->setData(index, texto->text());
}
