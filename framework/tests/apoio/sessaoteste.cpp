#include "sessaoteste.h"

#include "conexaoteste.h"
#include "dmbelvane.h"
#include "interfaceusuario.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"

SessaoTeste::SessaoTeste(const QStringList &argumentosServidor)
{
    InstalarInterfaceUsuario();
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    opcoes.argumentos = argumentosServidor;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    if (!m_servidor->iniciado())
        return;
    qputenv("ORVIK_CONEXAO_INI", EscreverConexaoIni(m_pasta.path(), m_servidor->porta()).toUtf8());
    m_logado = EntrarComo(m_servidor->usuario(), m_servidor->senha());
    if (m_logado && !dm)
        new Tdm(TInstancia::CarregarInstancia);

    m_anterior = TMensagens::DefinirApresentador([this](TMensagens::Tipo, const QString &titulo, const QString &texto) {
        caixas.append(titulo + QStringLiteral(" | ") + texto);
        return respostaPerguntas;
    });
}

SessaoTeste::~SessaoTeste()
{
    TMensagens::DefinirApresentador(std::move(m_anterior));
}

bool SessaoTeste::pronta() const
{
    return m_servidor && m_servidor->iniciado() && m_logado && dm;
}

QString SessaoTeste::erro() const
{
    return m_servidor ? m_servidor->erro() + m_servidor->log().right(2000) : QString();
}

QStringList SessaoTeste::tirarCaixas()
{
    return std::exchange(caixas, {});
}
