#pragma once

#include "codigos/dfconversao.h"

#include <QString>
#include <QStringView>
#include <QVariant>

#include <array>
#include <memory>

class IndiceMarcas;
class QIODevice;

// The tag reader under the invoice and event readers. It is not an XML
// parser: it keeps the document as flat text, cuts groups out of it by their
// start and end tags, level by level, and reads a field as the text between
// its tags inside the current group. Text stays Unicode throughout, and a
// field's entities and CDATA sections are decoded only once its text has
// been cut out, so markup escaped or wrapped in CDATA inside a value never
// changes the structure read.
//
// The document's marks are indexed once when it is set; a group is a
// stretch of the document sharing that index, and the next repeated group is
// searched from where the last one ended, so a whole read stays linear in
// the size of the document. One instance serves one read on one thread.
class TLeitor final
{
public:
    // The number of levels: 0 is the document, 1 to 9 the groups cut from
    // the level above.
    static constexpr int NumeroNiveis = 10;

    TLeitor();

    // Loads a UTF-8 file, its lines joined again with "\r\n". Throws
    // EOrvikDFeException when the file cannot be read.
    bool CarregarArquivo(const QString &caminhoArquivo);
    // Takes the whole UTF-8 text of `stream`.
    bool CarregarArquivo(QIODevice &stream);

    const QString &Arquivo() const;
    void SetArquivo(const QString &arquivo);
    // The stretch [inicio, fim) of `documento`'s document as this reader's
    // document, sharing its index (positions count from its start).
    void SetArquivo(const TLeitor &documento, qsizetype inicio, qsizetype fim);
    // The document, without making a text of its own.
    QStringView Documento() const { return m_arquivo.texto(); }
    // Drops the namespace prefixes of the document's element names, when it
    // has any (RetirarPrefixos).
    void SemPrefixos();

    // Where the first start tag of element `nome` ("<nome>", "<nome "
    // followed by its attributes, or the self-closed "<nome/>"), or with
    // `fechamento` its first end tag ("</nome>"), lies in the document at or
    // after position `de`; -1 when there is none. Markup inside CDATA
    // sections is passed over.
    qsizetype PosicaoTag(QStringView nome, bool fechamento, qsizetype de = 0) const;

    // The text that field and attribute reads search: the last group found,
    // empty after a search that found nothing, or whatever a caller set (the
    // whole document, to read from it directly).
    const QString &Grupo() const;
    void SetGrupo(const QString &grupo);

    // Cuts the `item`-th group that starts with `tagInicio` (a bare name, or
    // a name followed by the start of its attributes such as `det nItem="3"`)
    // and ends with the end tag `tagFim` (`tagInicio` when blank) out of
    // level `nivel` - 1; the group found is the one whose end tag is the
    // `item`-th of that name there. Stores it as level `nivel` and as
    // `Grupo` and answers it, start and end tags included; answers empty and
    // empties `Grupo` when there is none (the level keeps its old text).
    // Throws std::out_of_range for a level outside 1 to 9.
    QString rExtrai(int nivel, QStringView tagInicio, QStringView tagFim = {}, int item = 1);
    // rExtrai answering only whether the group was found.
    bool Extrair(int nivel, QStringView tagInicio, QStringView tagFim = {}, int item = 1);

    // Field `tag` of `Grupo` (its name compared without regard to ASCII
    // case, and written without attributes), converted by `tipo`: QString
    // for tcStr (decoded once by DecodificarTextoXML, so "&amp;lt;" reads
    // "&lt;") and tcEsp (as written), int for tcInt,
    // double for the dates, times (TDateTime) and decimals. Absent or blank
    // fields answer the empty text, 0 or the date 0; so does a field that
    // occurs only after the start tag `tagParada`. Throws EOrvikDFeException
    // for a malformed date or time and for tcBoolStr and tcStrOrig.
    QVariant rCampo(TdfTipoCampo tipo, QStringView tag, QStringView tagParada = {}) const;

    // The text of field CNPJ, or of field CPF when that is blank.
    QString rCampoCNPJCPF(QStringView tagParada = {}) const;

    // The quoted value that follows `atributo` ("Id=", "versao") in `Grupo`,
    // entities decoded; when `tag` occurs, an `atributo` written before it
    // (on an enclosing element) is passed over. Empty when there is none.
    QString rAtributo(QStringView atributo, QStringView tag = {}) const;

    // The 1-based position of the last `subStr` in `s`; 0 when there is none.
    static int PosLast(QStringView subStr, QStringView s);

    // A decimal number written with "." or "," as its separator, trimmed;
    // `padrao` for any other text.
    static double TextoParaDecimal(QStringView texto, double padrao = 0);

private:
    // A stretch [inicio, fim) of an indexed text: the document, or a group
    // cut from it, which shares the document's text and index.
    struct Trecho
    {
        QString base;
        std::shared_ptr<const IndiceMarcas> indice;
        qsizetype inicio = 0;
        qsizetype fim = 0;
        quint64 geracao = 0;

        QStringView texto() const { return QStringView(base).sliced(inicio, fim - inicio); }
    };

    // Where the last search at a level stopped, so the next repeated group
    // of the same parent is searched from there on.
    struct Cursor
    {
        quint64 geracaoPai = 0;
        QString tagFim;
        int item = 0;
        qsizetype inicio = 0;
    };

    Trecho indexar(const QString &texto);
    QStringView conteudoCampo(QStringView tag, QStringView tagParada) const;

    Trecho m_arquivo;
    // The texts of the document and the group, made when first asked for.
    mutable QString m_arquivoTexto;
    mutable bool m_arquivoTextoFeito = true;
    quint64 m_proximaGeracao = 1;
    Trecho m_grupo;
    mutable QString m_grupoTexto;
    mutable bool m_grupoTextoFeito = true;
    std::array<Trecho, NumeroNiveis> m_niveis;
    std::array<Cursor, NumeroNiveis> m_cursores;
};

// Drops the namespace prefix of every element name of `documento`
// ("<nfe:NFe>" becomes "<NFe>", "</ds:Signature>" "</Signature>"), so a
// document written with prefixes reads like one written without them.
// Attributes, CDATA sections and comments stay as written. Answers whether
// anything was dropped.
bool RetirarPrefixos(QString &documento);
