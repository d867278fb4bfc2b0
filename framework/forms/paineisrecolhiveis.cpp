#include "paineisrecolhiveis.h"

#include <QLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

PainelRecolhivel::PainelRecolhivel(QWidget *parent) : QWidget(parent)
{
    m_cabecalho = new QToolButton(this);
    m_cabecalho->setObjectName(QStringLiteral("cabecalho"));
    m_cabecalho->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_cabecalho->setAutoRaise(true);
    m_cabecalho->setFocusPolicy(Qt::TabFocus);
    QFont fonte = m_cabecalho->font();
    fonte.setBold(true);
    m_cabecalho->setFont(fonte);
    mostrarSeta();
    connect(m_cabecalho, &QToolButton::clicked, this, [this] { setRecolhido(!m_recolhido); });
    // The title is no item of the layout: the layout places the contents in
    // what the margin leaves below it.
    setContentsMargins(0, m_cabecalho->sizeHint().height(), 0, 0);
}

QString PainelRecolhivel::titulo() const
{
    return m_cabecalho->text();
}

void PainelRecolhivel::setTitulo(const QString &titulo)
{
    m_cabecalho->setText(titulo);
    m_cabecalho->resize(width(), m_cabecalho->sizeHint().height());
}

QWidget *PainelRecolhivel::corpo()
{
    if (m_corpo)
        return m_corpo;
    // Collapsing hides this one widget: hiding the contents one by one would
    // leave a form layout laid out with some rows shown and others not, which
    // Qt's form layout does not survive.
    m_corpo = new QWidget(this);
    m_corpo->setObjectName(QStringLiteral("corpo"));
    if (QLayout *conteudo = layout())
        m_corpo->setLayout(conteudo);
    auto *externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->addWidget(m_corpo);
    return m_corpo;
}

void PainelRecolhivel::setRecolhido(bool recolhido)
{
    if (recolhido == m_recolhido)
        return;
    m_recolhido = recolhido;
    corpo()->setVisible(!recolhido);
    setMaximumHeight(recolhido ? contentsMargins().top() : QWIDGETSIZE_MAX);
    mostrarSeta();
    emit recolhidoMudou(recolhido);
}

void PainelRecolhivel::setConteudoHabilitado(bool habilitado)
{
    corpo()->setEnabled(habilitado);
}

void PainelRecolhivel::mostrarSeta()
{
    m_cabecalho->setArrowType(m_recolhido ? Qt::RightArrow : Qt::DownArrow);
}

void PainelRecolhivel::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    m_cabecalho->setGeometry(0, 0, width(), contentsMargins().top());
}

GrupoPaineisRecolhiveis::GrupoPaineisRecolhiveis(QWidget *parent) : QWidget(parent) {}

QList<PainelRecolhivel *> GrupoPaineisRecolhiveis::paineis() const
{
    QList<PainelRecolhivel *> lista = findChildren<PainelRecolhivel *>(Qt::FindDirectChildrenOnly);
    // In the order the layout stacks them.
    if (QLayout *l = layout()) {
        std::stable_sort(lista.begin(), lista.end(),
                         [l](PainelRecolhivel *a, PainelRecolhivel *b) { return l->indexOf(a) < l->indexOf(b); });
    }
    return lista;
}

void GrupoPaineisRecolhiveis::recolherTodos()
{
    for (PainelRecolhivel *p : paineis())
        p->setRecolhido(true);
}

void GrupoPaineisRecolhiveis::expandirTodos()
{
    for (PainelRecolhivel *p : paineis())
        p->setRecolhido(false);
}

void GrupoPaineisRecolhiveis::setConteudoHabilitado(bool habilitado)
{
    for (PainelRecolhivel *p : paineis())
        p->setConteudoHabilitado(habilitado);
}
