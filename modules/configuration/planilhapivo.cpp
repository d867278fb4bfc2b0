/*
 * Renders a finished pivot table as an XLSX workbook with libxlsxwriter. Titles go to row 0 and
 * each table line to the row after its index, with the label in column 0 and the values from
 * column 1. The type held by each QVariant picks the kind of cell and its number format, and
 * formats are shared through a cache that lives as long as the workbook. The file is produced when
 * the workbook is closed, so the result of the close decides success.
 */
#include "planilhapivo.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QTime>

#include <xlsxwriter.h>

#include <algorithm>

namespace {

// Milliseconds travel as a fraction of the seconds: 30 s and 250 ms become 30.25.
lxw_datetime momentoXlsx(const QDate &data, const QTime &hora)
{
    return {data.year(), data.month(), data.day(), hora.hour(), hora.minute(), hora.second() + hora.msec() / 1000.0};
}

// Formats of a workbook, made once each.
class Formatos
{
public:
    explicit Formatos(lxw_workbook *livro) : m_livro(livro) {}

    lxw_format *rotulo(int nivel, bool negrito)
    {
        // Packs level and weight in one number: level 3 gives 6 when plain and 7 in bold, so the
        // two never share a format.
        const int chave = nivel * 2 + (negrito ? 1 : 0);
        if (lxw_format *f = m_rotulos.value(chave))
            return f;
        lxw_format *f = workbook_add_format(m_livro);
        // Indents stop at 15: level 20 is drawn like level 15, though it has a cache entry of its
        // own.
        format_set_indent(f, uint8_t(std::clamp(nivel, 0, 15)));
        if (negrito)
            format_set_bold(f);
        m_rotulos.insert(chave, f);
        return f;
    }

    lxw_format *numero(const char *formato, bool negrito)
    {
        // The "!" suffix keeps the bold twin of a number format under its own key.
        const QByteArray chave = QByteArray(formato) + (negrito ? "!" : "");
        if (lxw_format *f = m_numeros.value(chave))
            return f;
        lxw_format *f = workbook_add_format(m_livro);
        format_set_num_format(f, formato);
        if (negrito)
            format_set_bold(f);
        m_numeros.insert(chave, f);
        return f;
    }

private:
    // The workbook owns the formats and frees them when it closes, so neither cache may be used
    // after that.
    lxw_workbook *m_livro;
    QHash<int, lxw_format *> m_rotulos;
    QHash<QByteArray, lxw_format *> m_numeros;
};

void escreverValor(lxw_worksheet *planilha, Formatos &formatos, lxw_row_t linha, lxw_col_t coluna, const QVariant &v,
                   bool negrito)
{
    // An empty value leaves the cell unwritten instead of showing a zero.
    if (v.isNull() || !v.isValid())
        return;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        worksheet_write_number(planilha, linha, coluna, v.toDouble(), formatos.numero("#,##0", negrito));
        return;
    case QMetaType::Double:
        worksheet_write_number(planilha, linha, coluna, v.toDouble(), formatos.numero("#,##0.00", negrito));
        return;
    case QMetaType::QDate: {
        // A plain date is stored as midnight of that day; the format hides the time.
        lxw_datetime d = momentoXlsx(v.toDate(), QTime(0, 0));
        worksheet_write_datetime(planilha, linha, coluna, &d, formatos.numero("dd/mm/yyyy", negrito));
        return;
    }
    case QMetaType::QDateTime: {
        lxw_datetime d = momentoXlsx(v.toDateTime().date(), v.toDateTime().time());
        worksheet_write_datetime(planilha, linha, coluna, &d, formatos.numero("dd/mm/yyyy hh:mm:ss", negrito));
        return;
    }
    default:
        worksheet_write_string(planilha, linha, coluna, TextoPivo(v).toUtf8().constData(),
                               negrito ? formatos.rotulo(0, true) : nullptr);
    }
}

} // namespace

bool GravarPlanilhaPivo(const ModeloPivo::Tabela &tabela, const QString &caminho, QString *erro)
{
    lxw_workbook *livro = workbook_new(QFile::encodeName(caminho).constData());
    if (!livro) {
        *erro = QStringLiteral("Não foi possível criar a planilha.");
        return false;
    }
    lxw_worksheet *planilha = workbook_add_worksheet(livro, "Relatório");
    Formatos formatos(livro);
    worksheet_set_column(planilha, 0, 0, 32, nullptr);
    // With a single title the last index would be 0, before the first value column, so no width is
    // set.
    if (tabela.cabecalho.size() > 1)
        worksheet_set_column(planilha, 1, lxw_col_t(tabela.cabecalho.size() - 1), 16, nullptr);
    for (qsizetype c = 0; c < tabela.cabecalho.size(); ++c)
        worksheet_write_string(planilha, 0, lxw_col_t(c), tabela.cabecalho[c].toUtf8().constData(),
                               formatos.rotulo(0, true));
    for (qsizetype l = 0; l < tabela.linhas.size(); ++l) {
        const ModeloPivo::LinhaTabela &linha = tabela.linhas[l];
        const lxw_row_t r = lxw_row_t(l + 1);
        worksheet_write_string(planilha, r, 0, linha.rotulo.toUtf8().constData(), formatos.rotulo(linha.nivel, linha.total));
        for (qsizetype c = 0; c < linha.valores.size(); ++c)
            escreverValor(planilha, formatos, r, lxw_col_t(c + 1), linha.valores[c], linha.total);
    }
    // The close frees the workbook even when it fails: `livro`, `planilha` and `formatos` are dead
    // from here on. `erro` must point to a string, and it is set only when the function returns
    // false.
    const lxw_error resultado = workbook_close(livro);
    if (resultado != LXW_NO_ERROR) {
        *erro = QStringLiteral("Não foi possível gravar a planilha em %1 (código %2).").arg(caminho).arg(int(resultado));
        return false;
    }
    return true;
}
