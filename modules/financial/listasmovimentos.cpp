/*
 * Fills filter combos from a server query and colours the text of grid cells through a callback.
 * The combo and its key list are built side by side, so a combo position is also the index of its
 * key.
 */
#include "listasmovimentos.h"

#include "modeloconjuntodados.h"
#include "untmetodosconsulta.h"
#include "uorvikclientdataset.h"

#include <QComboBox>

void PreencherListaComTodos(QComboBox *combo, TMatrizInteiro &chaves, const QString &todos, const QString &consulta,
                            const QList<TParam> &parametros)
{
    combo->clear();
    chaves = {0};
    combo->addItem(todos);
    const auto lista = MetodoConsulta(consulta, parametros);
    TClientDataSet *dados = lista->CDS();
    for (dados->First(); !dados->Eof(); dados->Next()) {
        chaves.append(dados->FieldByName(QStringLiteral("CHAVE"))->AsInteger());
        combo->addItem(dados->FieldByName(QStringLiteral("TDESCRICAO"))->AsString());
    }
}

DelegadoCorTexto::DelegadoCorTexto(QObject *pai, ModeloConjuntoDados *modelo, Cor cor)
    : QStyledItemDelegate(pai), m_modelo(modelo), m_cor(std::move(cor))
{
}

void DelegadoCorTexto::initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    const TField *campo = m_modelo->campo(indice.column());
    // A column without a field keeps its default look, and the callback is never handed a null
    // field.
    if (!campo)
        return;
    const QColor cor = m_cor(indice.row(), campo);
    if (!cor.isValid())
        return;
    // Both roles are set, so the colour also holds while the row is selected.
    opcao->palette.setColor(QPalette::Text, cor);
    opcao->palette.setColor(QPalette::HighlightedText, cor);
}
