#pragma once

// Fixtures of the stock tests, written through the stand-in as the forms
// write them: stocks and their sub-stocks, products, balances (an inventory
// counted and finished, the only way a balance moves), and the modal
// windows a flow opens one after another.

#include "registrosteste.h"
#include "uobjmetodosrest.h"

#include <QApplication>
#include <QList>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <functional>

namespace ApoioEstoque {

inline int NovoEstoque(const QString &nome)
{
    return InserirRegistro(QStringLiteral("TBD_Estoques"), {{QStringLiteral("TDESCRICAO"), nome}});
}

// A sub-stock of the stock, under `pai` (0: at the first level).
inline int NovoSubestoque(const QString &nome, int estoque, int pai = 0)
{
    CamposRegistro campos{{QStringLiteral("TDESCRICAO"), nome}, {QStringLiteral("NCHESTOQUE"), estoque}};
    if (pai != 0)
        campos.append({QStringLiteral("NCHSUBESTOQUE_PAI"), pai});
    return InserirRegistro(QStringLiteral("TBD_Subestoques"), campos);
}

inline int NovoProduto(const QString &nome, const QString &codigoBarras = {}, const CamposRegistro &mais = {})
{
    CamposRegistro campos{{QStringLiteral("TDESCRICAO"), nome}};
    if (!codigoBarras.isEmpty())
        campos.append({QStringLiteral("TCODIGO_BARRAS"), codigoBarras});
    return InserirRegistro(QStringLiteral("TBD_Produtos"), campos + mais);
}

// The product's balance in the sub-stock (of the stock) becomes
// `quantidade`, through an inventory counted and finished.
inline void DefinirSaldo(int produto, int estoque, int subestoque, double quantidade)
{
    const int inventario = InserirRegistro(QStringLiteral("TBD_Inventarios"),
                                           {{QStringLiteral("TDESCRICAO"), QStringLiteral("Saldo do teste")},
                                            {QStringLiteral("NCHESTOQUE"), estoque}});
    TMetodosRest::RestToInt(QStringLiteral("TdmServerInventario/ContarProdutoInventario"),
                            {AddParamInt(inventario), AddParamInt(produto), AddParamInt(subestoque),
                             AddParamExt(quantidade)});
    TMetodosRest::RestToBln(QStringLiteral("TdmServerInventario/FinalizarInventario"), {AddParamInt(inventario)});
}

// Acts on the modal windows that open, one action per window in turn, from
// the event loop their own exec runs; watches only while it lives.
class SequenciaJanelas final
{
public:
    explicit SequenciaJanelas(QList<std::function<void(QWidget *)>> acoes) : m_acoes(std::move(acoes))
    {
        QObject::connect(&m_relogio, &QTimer::timeout, &m_relogio, [this] {
            QWidget *janela = QApplication::activeModalWidget();
            if (!janela || janela->property("orvikTratada").toBool() || m_acoes.isEmpty())
                return;
            janela->setProperty("orvikTratada", true);
            m_titulos.append(janela->windowTitle());
            m_acoes.takeFirst()(janela);
        });
        m_relogio.start(10);
    }

    // The titles of the windows acted on, in order.
    const QStringList &titulos() const { return m_titulos; }

private:
    QList<std::function<void(QWidget *)>> m_acoes;
    QStringList m_titulos;
    QTimer m_relogio;
};

} // namespace ApoioEstoque
