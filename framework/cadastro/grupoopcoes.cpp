#include "grupoopcoes.h"

#include "tclientdataset.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include <algorithm>

GrupoOpcoes::GrupoOpcoes(QWidget *parent) : QGroupBox(parent), m_botoes(new QButtonGroup(this))
{
    new QGridLayout(this);
    connect(m_botoes, &QButtonGroup::idClicked, this, [this] {
        if (!m_mostrando)
            m_alterado = true;
    });
}

void GrupoOpcoes::definirOpcoesIndexadas(const QStringList &legendas, int colunas)
{
    QStringList indices;
    for (qsizetype i = 0; i < legendas.size(); ++i)
        indices.append(QString::number(i));
    definirOpcoes(legendas, indices);
    definirColunas(colunas);
    definirValor(QStringLiteral("0"));
}

void GrupoOpcoes::definirOpcoes(const QStringList &legendas, const QStringList &valores)
{
    for (QAbstractButton *b : m_botoes->buttons())
        delete b;
    m_legendas = legendas;
    m_valores = valores;
    for (qsizetype i = 0; i < legendas.size(); ++i) {
        auto *botao = new QRadioButton(legendas[i], this);
        botao->setObjectName(objectName() + QString::number(i));
        m_botoes->addButton(botao, int(i));
    }
    dispor();
    mostrar();
}

void GrupoOpcoes::definirColunas(int colunas)
{
    m_colunas = std::max(colunas, 1);
    dispor();
}

void GrupoOpcoes::dispor()
{
    auto *grade = static_cast<QGridLayout *>(layout());
    const int quantidade = int(m_botoes->buttons().size());
    const int porColuna = (quantidade + m_colunas - 1) / m_colunas;
    for (int i = 0; i < quantidade; ++i) {
        QAbstractButton *botao = m_botoes->button(i);
        grade->removeWidget(botao);
        grade->addWidget(botao, i % porColuna, i / porColuna);
    }
}

void GrupoOpcoes::vincular(TClientDataSet *dataSet, const QString &campo)
{
    m_dataSet = dataSet;
    m_campo = campo;
    connect(dataSet, &TClientDataSet::dadosRecarregados, this, &GrupoOpcoes::mostrar);
    connect(dataSet, &TClientDataSet::registroAtualMudou, this, &GrupoOpcoes::mostrar);
    connect(dataSet, &TClientDataSet::registroAlterado, this, &GrupoOpcoes::mostrar);
    connect(dataSet, &TClientDataSet::estadoMudou, this, &GrupoOpcoes::mostrar);
    connect(dataSet, &TClientDataSet::campoAlterado, this, [this](TField *f) {
        if (f->FieldName().compare(m_campo, Qt::CaseInsensitive) == 0 && !m_alterado)
            mostrar();
    });
    connect(dataSet, &TClientDataSet::atualizarRegistro, this, &GrupoOpcoes::escrever);
    mostrar();
}

QString GrupoOpcoes::valor() const
{
    return m_valores.value(m_botoes->checkedId());
}

void GrupoOpcoes::definirValor(const QString &valor)
{
    const int indice = int(m_valores.indexOf(valor));
    m_mostrando = true;
    if (indice >= 0) {
        m_botoes->button(indice)->setChecked(true);
    } else if (QAbstractButton *marcado = m_botoes->checkedButton()) {
        // An exclusive group keeps one button checked unless told otherwise.
        m_botoes->setExclusive(false);
        marcado->setChecked(false);
        m_botoes->setExclusive(true);
    }
    m_mostrando = false;
}

void GrupoOpcoes::mostrar()
{
    const bool editando = m_dataSet && (m_dataSet->State() == dsEdit || m_dataSet->State() == dsInsert);
    for (QAbstractButton *b : m_botoes->buttons())
        b->setEnabled(editando);
    if (!editando)
        m_alterado = false;
    if (m_alterado)
        return;
    const TField *campo = m_dataSet && m_dataSet->Active() ? m_dataSet->FindField(m_campo) : nullptr;
    definirValor(campo && !m_dataSet->IsEmpty() ? campo->AsString() : QString());
}

void GrupoOpcoes::escrever()
{
    if (!m_alterado || !m_dataSet)
        return;
    if (TField *campo = m_dataSet->FindField(m_campo))
        campo->SetAsString(valor());
    m_alterado = false;
}
