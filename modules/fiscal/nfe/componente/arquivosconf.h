#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>

class TOrvikDFe;

// A level of the folder tree under a base folder.
enum TTagOrdenacaoPath : std::uint8_t { opNenhum, opCNPJ, opModelo, opData, opLiteral };

struct TOrdenacaoPathItem
{
    TTagOrdenacaoPath Item = opNenhum;
};

// File options: the folders in which documents and their files are written.
// Folders are written with "/" and end with one where this says so.
class TArquivosConf
{
public:
    explicit TArquivosConf(const TOrvikDFe &owner);
    virtual ~TArquivosConf() = default;
    TArquivosConf(const TArquivosConf &) = delete;
    TArquivosConf &operator=(const TArquivosConf &) = delete;

    // Blank reads as the folder "Docs" in the user's application data, not
    // the program's folder, which a user often cannot write to. Trimmed,
    // ending with a delimiter, and stored back.
    QString PathSalvar();
    void SetPathSalvar(const QString &value) { m_pathSalvar = value; }

    // Blank reads as the folder "Schemas" beside the program; trimmed,
    // ending with a delimiter, and stored back.
    QString PathSchemas();
    void SetPathSchemas(const QString &value) { m_pathSchemas = value; }

    // The file of the states' web services. Blank reads as the file beside
    // the program named after the web-service group's resource name, with
    // ".ini", and is stored back.
    QString IniServicos();
    void SetIniServicos(const QString &value) { m_iniServicos = value; }

    // Takes every value of `origem`; the owner stays.
    void Assign(const TArquivosConf &origem);

    bool Salvar() const { return m_salvar; }
    void SetSalvar(bool value) { m_salvar = value; }
    bool AdicionarLiteral() const { return m_adicionarLiteral; }
    void SetAdicionarLiteral(bool value) { m_adicionarLiteral = value; }
    bool SepararPorCNPJ() const { return m_separarPorCNPJ; }
    void SetSepararPorCNPJ(bool value) { m_separarPorCNPJ = value; }
    bool SepararPorModelo() const { return m_separarPorModelo; }
    void SetSepararPorModelo(bool value) { m_separarPorModelo = value; }
    bool SepararPorAno() const { return m_separarPorAno; }
    void SetSepararPorAno(bool value) { m_separarPorAno = value; }
    // A day folder needs its month: turning the month off turns the day
    // off, and turning the day on turns the month on.
    bool SepararPorMes() const { return m_separarPorMes; }
    void SetSepararPorMes(bool value);
    bool SepararPorDia() const { return m_separarPorDia; }
    void SetSepararPorDia(bool value);

    // The order of the folder levels. Filled from the flags by the first
    // GetPath that finds it empty, and kept from then on.
    QList<TOrdenacaoPathItem> &OrdenacaoPath() { return m_ordenacaoPath; }

    // The folder for a file: APath (PathSalvar when blank) followed by the
    // levels of OrdenacaoPath. An invalid Data stands for now. Creates the
    // folder with its parents. Ends with a delimiter only when no level was
    // added and the base had one.
    QString GetPath(const QString &APath, const QString &ALiteral, const QString &CNPJ,
                    const QDateTime &Data, const QString &ModeloDescr);

protected:
    const TOrvikDFe &owner() const { return m_owner; }

private:
    void preencherOrdenacao();
    QString pastaData(const QDateTime &data) const;

    const TOrvikDFe &m_owner;
    QString m_pathSalvar;
    QString m_pathSchemas;
    QString m_iniServicos;
    bool m_salvar = true;
    bool m_adicionarLiteral = false;
    bool m_separarPorCNPJ = false;
    bool m_separarPorModelo = false;
    QList<TOrdenacaoPathItem> m_ordenacaoPath;
    bool m_separarPorAno = false;
    bool m_separarPorMes = false;
    bool m_separarPorDia = false;
};

// The folder with one final delimiter ("/" unless it ends with "\\").
QString PathWithDelim(const QString &pasta);
