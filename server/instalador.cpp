/*
 * Keeps the whole installer in memory as Base64 after carregar, so pedaco and informacoes answer
 * without reading the disk again.
 */
#include "instalador.h"

#include <QCryptographicHash>
#include <QFile>

#include <stdexcept>

void Instalador::carregar(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("Não foi possível ler o instalador " + arquivo + ": " + f.errorString()).toStdString());
    const QByteArray conteudo = f.readAll();
    m_tamanho = conteudo.size();
    m_base64 = conteudo.toBase64();
    m_sha256 = QString::fromLatin1(QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex());
    QFile assinatura(arquivo + QStringLiteral(".sig"));
    // A missing signature file is no error.
    if (assinatura.open(QIODevice::ReadOnly))
        m_assinatura = QString::fromLatin1(assinatura.readAll().toBase64());
}

QString Instalador::pedaco(int numero) const
{
    // Rounded up so that 1000 pieces cover the text: 2500 characters give 3 per piece, pieces 1 to
    // 833 are full, 834 holds the last character and the rest are empty.
    const qsizetype tamanhoPedaco = (m_base64.size() + QuantidadePedacos - 1) / QuantidadePedacos;
    const qsizetype inicio = qsizetype(numero - 1) * tamanhoPedaco;
    if (inicio >= m_base64.size())
        return {};
    return QString::fromLatin1(m_base64.mid(inicio, tamanhoPedaco));
}

QJsonObject Instalador::informacoes() const
{
    return {{QStringLiteral("tamanho"), m_tamanho},
            {QStringLiteral("sha256"), m_sha256},
            {QStringLiteral("assinatura"), m_assinatura}};
}
