#pragma once

#include <QByteArray>
#include <QString>

// The signing certificate. Signing is the server's work; the values are
// kept so the settings stay complete. The password is a secret: it lives
// in memory only, and nothing here writes or logs it.
class TCertificadosConf final
{
public:
    // Takes every value of `origem`.
    void Assign(const TCertificadosConf &origem) { *this = origem; }

    QString ArquivoPFX() const { return m_arquivoPFX; }
    void SetArquivoPFX(const QString &value) { m_arquivoPFX = value; }
    QByteArray DadosPFX() const { return m_dadosPFX; }
    void SetDadosPFX(const QByteArray &value) { m_dadosPFX = value; }
    QString NumeroSerie() const { return m_numeroSerie; }
    void SetNumeroSerie(const QString &value) { m_numeroSerie = value; }
    QString Senha() const { return m_senha; }
    void SetSenha(const QString &value) { m_senha = value; }
    bool VerificarValidade() const { return m_verificarValidade; }
    void SetVerificarValidade(bool value) { m_verificarValidade = value; }

private:
    QString m_arquivoPFX;
    QByteArray m_dadosPFX;
    QString m_numeroSerie;
    QString m_senha;
    bool m_verificarValidade = true;
};
