#pragma once

#include "dinheiro.h"
#include "unttipos.h"

#include <QByteArray>
#include <QByteArrayView>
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
    // Before the first row: finalizar() answers the rows in reverse order.
    void inverterLinhas();
    void novaLinha();
    // The next value of the current row, in one of ValorJson's Qt types;
    // an invalid or null QVariant writes null.
    void adicionarValor(const QVariant &valor);
    // The same without a QVariant, for values already in the field's form:
    // a number of an integer field, 0 or 1 of a boolean field, a float, or a
    // text (valid UTF-8) of a field whose values travel as text.
    void adicionarNulo();
    void adicionarInteiro(qint64 valor);
    void adicionarLogico(bool valor);
    void adicionarReal(double valor);
    // Money as its exact decimal, a JSON number ("1234.5").
    void adicionarDinheiro(const Dinheiro &valor);
    void adicionarTextoUtf8(QByteArrayView utf8);
    QByteArray finalizar();

    // JSON string literal of a text, quotes included.
    static void acrescentarTexto(QByteArray &destino, QStringView texto);
    static void acrescentarTextoUtf8(QByteArray &destino, QByteArrayView utf8);

private:
    void fecharMetadados();
    // Writes the separator before the next value and answers its field's type.
    TTipoDadosParametros proximoCampo();

    QByteArray m_json = QByteArrayLiteral("[{");
    QList<TTipoDadosParametros> m_tipos;
    // Where each row starts, kept only to reverse them.
    QList<qsizetype> m_inicioLinhas;
    int m_coluna = 0;
    bool m_metadadosFechados = false;
    bool m_temLinha = false;
    bool m_inverter = false;
};
