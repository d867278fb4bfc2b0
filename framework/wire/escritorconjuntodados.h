#pragma once

#include "unttipos.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>

// Writes a JSON dataset (see ConjuntoDados) straight into UTF-8 text, row by
// row, so that a large answer is never held as a tree of JSON values.
//
//   EscritorConjuntoDados e;
//   e.adicionarCampo("CHAVE", tdpInteger, 0);
//   e.novaLinha();
//   e.adicionarValor(1);
//   QByteArray json = e.finalizar();
class EscritorConjuntoDados final
{
public:
    // Every field comes before the first row.
    void adicionarCampo(const QString &nome, TTipoDadosParametros tipo, int tamanho);
    void novaLinha();
    // The next value of the current row, in one of ValorJson's Qt types;
    // an invalid or null QVariant writes null.
    void adicionarValor(const QVariant &valor);
    QByteArray finalizar();

    // JSON string literal of a text, quotes included.
    static void acrescentarTexto(QByteArray &destino, QStringView texto);

private:
    void fecharMetadados();

    QByteArray m_json = QByteArrayLiteral("[{");
    QList<TTipoDadosParametros> m_tipos;
    int m_coluna = 0;
    bool m_metadadosFechados = false;
    bool m_temLinha = false;
};
