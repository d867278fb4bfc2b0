#pragma once

#include <QString>
#include <QStringView>

// Small text routines of the document code. None of them fails.

// The text without its leading and trailing blanks and control characters
// (every character up to the blank).
QString trimBlanksAndControls(QStringView texto);

// The characters of `s` that are one of "0123456789", in order.
QString SomenteNumeros(QStringView s);

// `numero` in exactly `tamanho` characters: zeros on the left, and a number
// wider than `tamanho` loses its leftmost characters.
QString IntToStrZero(qint64 numero, int tamanho);

template <typename T>
T IIf(bool condicao, const T &verdadeiro, const T &falso)
{
    return condicao ? verdadeiro : falso;
}

// The house number of an address, trimmed; with `corrigir`, a number of one
// or two digits is widened to three ("7" gives "007").
QString ExecutarAjusteTagNro(bool corrigir, const QString &nro);

// Whether one of the items of the bar list `subStr2` ("|a|b|") begins
// `subStr1` or one of its bar-separated elements.
bool SubStrEmSubStr(const QString &subStr1, const QString &subStr2);

// The 1-based position of the first `subStr` in `s` at or after `offset`;
// 0 when there is none or `subStr` is empty.
int RetornarPosEx(const QString &subStr, const QString &s, int offset = 1);

// The text between the first `inicio` of `frase` and the first `fim` after
// it; empty when either marker is missing.
QString RetornarConteudoEntre(const QString &frase, const QString &inicio, const QString &fim);
