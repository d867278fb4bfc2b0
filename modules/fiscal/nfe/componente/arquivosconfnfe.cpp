/*
 * Picks the base folder and the literal for invoices, events, voidings and downloads, then leaves
 * the building and creating of the dated path to the inherited GetPath.
 */
#include "arquivosconfnfe.h"

#include "orvikdfe.h"

#include <QDir>

void TArquivosConfNFe::Assign(const TArquivosConfNFe &origem)
{
    TArquivosConf::Assign(origem);
    m_emissaoPathNFe = origem.m_emissaoPathNFe;
    m_salvarEvento = origem.m_salvarEvento;
    m_salvarApenasNFeProcessadas = origem.m_salvarApenasNFeProcessadas;
    m_pathNFe = origem.m_pathNFe;
    m_pathInu = origem.m_pathInu;
    m_pathEvento = origem.m_pathEvento;
    m_downloadNFe = origem.m_downloadNFe;
}

QString TArquivosConfNFe::LiteralModelo(int Modelo) const
{
    // Model 55 gives "NFe" and 65 "NFCe"; an unlisted model such as 57 gives an empty literal.
    if (Modelo == 55)
        return QStringLiteral("NFe");
    if (Modelo == 65)
        return QStringLiteral("NFCe");
    if (Modelo == 0)
        return owner().GetNomeModeloDFe();
    return {};
}

QString TArquivosConfNFe::GetPathNFe(const QDateTime &Data, const QString &CNPJ, int Modelo)
{
    const QString literal = LiteralModelo(Modelo);
    // The literal serves twice, as folder literal and as model description.
    return GetPath(m_pathNFe, literal, CNPJ, Data, literal);
}

QString TArquivosConfNFe::GetPathEvento(TdfTpEvento tipoEvento, const QString &CNPJ,
                                        const QDateTime &Data)
{
    QString pasta = GetPath(m_pathEvento, QStringLiteral("Evento"), CNPJ, Data, QString());
    if (AdicionarLiteral()) {
        // GetPath may return no final delimiter and has created only its own folder, so the event
        // type's level is joined and created here.
        pasta = PathWithDelim(pasta) + TpEventoToDescStr(tipoEvento);
        QDir().mkpath(pasta);
    }
    return pasta;
}

QString TArquivosConfNFe::GetPathInu(const QString &CNPJ)
{
    // The invalid date makes GetPath use the current one.
    return GetPath(m_pathInu, QStringLiteral("Inu"), CNPJ, QDateTime(), QString());
}

QString TArquivosConfNFe::GetPathDownload(const QString &xNome, const QString &CNPJ,
                                          const QDateTime &Data)
{
    // The default is stored, so a later change of PathSalvar no longer moves downloads.
    if (m_downloadNFe.PathDownload.isEmpty())
        m_downloadNFe.PathDownload = PathSalvar();
    QString base = m_downloadNFe.PathDownload;
    if (m_downloadNFe.SepararPorNome && !xNome.isEmpty()) {
        QString nome;
        for (const QChar c : xNome) {
            // Dropping separators and punctuation keeps the name to one folder level: "A/B Ltda."
            // becomes "ABLtda".
            if (c.isLetterOrNumber())
                nome.append(c);
        }
        base = PathWithDelim(base) + nome;
    }
    return GetPath(base, QStringLiteral("Down"), CNPJ, Data, QString());
}
