#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QToolButton;

// A titled panel whose contents show or hide with a click on its title, or
// with the title's mnemonic ("&Clientes" answers Alt+C). Its contents are
// laid out by its layout below the title, so that a .ui file lays a panel
// out like any container:
//
//   <widget class="PainelRecolhivel" name="pnlClientes">
//    <property name="titulo" stdset="0"><string>&amp;Clientes</string></property>
//    <layout class="QFormLayout"> ... </layout>
//   </widget>
class PainelRecolhivel final : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString titulo READ titulo WRITE setTitulo)
    Q_PROPERTY(bool recolhido READ recolhido WRITE setRecolhido)

public:
    explicit PainelRecolhivel(QWidget *parent = nullptr);

    QString titulo() const;
    void setTitulo(const QString &titulo);

    bool recolhido() const { return m_recolhido; }
    // Collapsed, the panel is its title alone and its contents are hidden
    // (they take no focus); expanded again, they show as they were.
    void setRecolhido(bool recolhido);

    // Enables or disables the contents only: the title always opens and
    // closes the panel, so that a disabled panel can still be read.
    void setConteudoHabilitado(bool habilitado);

    QToolButton *cabecalho() const { return m_cabecalho; }
    // The widget that holds the contents: the panel's layout, with the
    // widgets it lays out, moves into it the first time it is asked for (or
    // the panel collapses); code that fills a panel later lays out here.
    QWidget *corpo();

signals:
    void recolhidoMudou(bool recolhido);

protected:
    void resizeEvent(QResizeEvent *evento) override;

private:
    void mostrarSeta();

    QToolButton *m_cabecalho = nullptr;
    QWidget *m_corpo = nullptr;
    bool m_recolhido = false;
};

// Collapsible panels stacked top to bottom, in a .ui usually as the contents
// of a scroll area:
//
//   <widget class="QScrollArea"> <widget class="GrupoPaineisRecolhiveis" name="cpgCadastros">
//     <layout class="QVBoxLayout"> <item> <widget class="PainelRecolhivel" .../> </item> ...
class GrupoPaineisRecolhiveis final : public QWidget
{
    Q_OBJECT

public:
    explicit GrupoPaineisRecolhiveis(QWidget *parent = nullptr);

    // The group's own panels, top to bottom.
    QList<PainelRecolhivel *> paineis() const;
    void recolherTodos();
    void expandirTodos();
    // The contents of every panel (see PainelRecolhivel).
    void setConteudoHabilitado(bool habilitado);
};
