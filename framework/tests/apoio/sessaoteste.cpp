#include "sessaoteste.h"

#include "conexaoteste.h"
#include "dmbelvane.h"
#include "interfaceusuario.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QWidget>

SessaoTeste::SessaoTeste(const QStringList &argumentosServidor, bool gravarRespostas)
{
    InstalarInterfaceUsuario();
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    opcoes.argumentos = argumentosServidor;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    if (!m_servidor->iniciado())
        return;
    int porta = m_servidor->porta();
    if (gravarRespostas) {
        m_retransmissor = std::make_unique<RetransmissorTeste>(porta);
        porta = m_retransmissor->porta();
    }
    qputenv("ORVIK_CONEXAO_INI", EscreverConexaoIni(m_pasta.path(), porta).toUtf8());
    m_logado = EntrarComo(m_servidor->usuario(), m_servidor->senha());
    if (m_logado && !dm)
        new Tdm(TInstancia::CarregarInstancia);

    m_anterior = TMensagens::DefinirApresentador([this](TMensagens::Tipo, const QString &titulo, const QString &texto) {
        caixas.append(titulo + QStringLiteral(" | ") + texto);
        return respostaPerguntas;
    });
    QObject::connect(&m_vigia, &QTimer::timeout, &m_vigia, [this] { fecharJanelasDeErro(); });
    m_vigia.start(20);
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

void SessaoTeste::fecharJanelasDeErro()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || QByteArray(w->metaObject()->className()) != "TFrmTelaExcecao")
            continue;
        QStringList textos;
        for (const QLabel *l : w->findChildren<QLabel *>())
            textos.append(l->text());
        errosInesperados.append(textos.join(QLatin1Char(' ')));
        // The error window ignores close and Escape (it is left through its
        // buttons): end it directly.
        static_cast<QDialog *>(w)->done(QDialog::Rejected);
    }
}
