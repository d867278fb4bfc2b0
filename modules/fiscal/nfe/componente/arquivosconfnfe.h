#pragma once

#include "arquivosconf.h"
#include "codigos/dfconversaotransporte.h"

#include <QDateTime>
#include <QString>

struct TDownloadConfNFe
{
    QString PathDownload;
    bool SepararPorNome = false;
};

// The file options of the NF-e: base folders of documents, events, voidings
// and downloads.
class TArquivosConfNFe final : public TArquivosConf
{
public:
    using TArquivosConf::TArquivosConf;

    // Takes every value of `origem`, the general ones included.
    void Assign(const TArquivosConfNFe &origem);

    bool EmissaoPathNFe() const { return m_emissaoPathNFe; }
    void SetEmissaoPathNFe(bool value) { m_emissaoPathNFe = value; }
    bool SalvarEvento() const { return m_salvarEvento; }
    void SetSalvarEvento(bool value) { m_salvarEvento = value; }
    bool SalvarApenasNFeProcessadas() const { return m_salvarApenasNFeProcessadas; }
    void SetSalvarApenasNFeProcessadas(bool value) { m_salvarApenasNFeProcessadas = value; }
    QString PathNFe() const { return m_pathNFe; }
    void SetPathNFe(const QString &value) { m_pathNFe = value; }
    QString PathInu() const { return m_pathInu; }
    void SetPathInu(const QString &value) { m_pathInu = value; }
    QString PathEvento() const { return m_pathEvento; }
    void SetPathEvento(const QString &value) { m_pathEvento = value; }
    TDownloadConfNFe &DownloadNFe() { return m_downloadNFe; }

    // The folder literal of a model: "NFe" for 55, "NFCe" for 65, the
    // component's model name for 0, empty for any other.
    QString LiteralModelo(int Modelo) const;
    // The folder of a document, under the literal of its model.
    QString GetPathNFe(const QDateTime &Data, const QString &CNPJ, int Modelo);
    // With AdicionarLiteral, a further folder named after the event type.
    QString GetPathEvento(TdfTpEvento tipoEvento, const QString &CNPJ, const QDateTime &Data);
    QString GetPathInu(const QString &CNPJ);
    // A blank PathDownload takes PathSalvar first; with SepararPorNome the
    // letters and digits of xNome make a folder of their own.
    QString GetPathDownload(const QString &xNome, const QString &CNPJ, const QDateTime &Data);

private:
    bool m_emissaoPathNFe = false;
    bool m_salvarEvento = false;
    bool m_salvarApenasNFeProcessadas = false;
    QString m_pathNFe;
    QString m_pathInu;
    QString m_pathEvento;
    TDownloadConfNFe m_downloadNFe;
};
