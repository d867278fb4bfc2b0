#include "paineisrecolhiveis.h"

#include <QChildEvent>
#include <QLayout>
#include <QToolButton>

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

QList<QWidget *> PainelRecolhivel::conteudo() const
{
    QList<QWidget *> lista;
    for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w != m_cabecalho && !w->isWindow())
            lista.append(w);
    }
    return lista;
}

void PainelRecolhivel::setRecolhido(bool recolhido)
{
    if (recolhido == m_recolhido)
        return;
    m_recolhido = recolhido;
    if (recolhido) {
        m_ocultados.clear();
        for (QWidget *w : conteudo()) {
            if (!w->isHidden()) {
                m_ocultados.append(w);
                w->hide();
            }
        }
        setMaximumHeight(contentsMargins().top());
    } else {
        setMaximumHeight(QWIDGETSIZE_MAX);
        for (const QPointer<QWidget> &w : std::as_const(m_ocultados)) {
            if (w)
                w->show();
        }
        m_ocultados.clear();
    }
    mostrarSeta();
    emit recolhidoMudou(recolhido);
}

void PainelRecolhivel::setConteudoHabilitado(bool habilitado)
{
    for (QWidget *w : conteudo())
        w->setEnabled(habilitado);
}

void PainelRecolhivel::mostrarSeta()
{
    m_cabecalho->setArrowType(m_recolhido ? Qt::RightArrow : Qt::DownArrow);
}

bool PainelRecolhivel::event(QEvent *evento)
{
    // Contents added to a collapsed panel wait, hidden, for it to open.
    if (evento->type() == QEvent::ChildAdded && m_recolhido && m_cabecalho) {
        QObject *filho = static_cast<QChildEvent *>(evento)->child();
        if (filho->isWidgetType() && filho != m_cabecalho) {
            auto *w = static_cast<QWidget *>(filho);
            if (!w->isWindow()) {
                m_ocultados.append(w);
                w->hide();
            }
        }
    }
    return QWidget::event(evento);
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
