#include "vinculoeditores.h"

#include "tclientdataset.h"

#include "excecoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

bool comboComDados(const QComboBox *combo)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).isValid())
            return true;
    }
    return false;
}

// Date editors and spin boxes cannot be empty: with a special value text,
// their minimum stands for null.
bool mostraNulo(const QAbstractSpinBox *editor)
{
    return !editor->specialValueText().isEmpty();
}

} // namespace

VinculoEditores::VinculoEditores(TClientDataSet *dataSet, QObject *parent) : QObject(parent), m_dataSet(dataSet)
{
    connect(dataSet, &TClientDataSet::atualizarRegistro, this, &VinculoEditores::escreverAlteracoes);
    connect(dataSet, &TClientDataSet::registroAtualMudou, this, &VinculoEditores::atualizarEditores);
    connect(dataSet, &TClientDataSet::estadoMudou, this, &VinculoEditores::atualizarEditores);
    connect(dataSet, &TClientDataSet::dadosRecarregados, this, &VinculoEditores::atualizarEditores);
    connect(dataSet, &TClientDataSet::campoAlterado, this, [this](TField *campo) {
        // A value set by code (defaults, calculations) shows at once, unless
        // the user is typing in that editor.
        for (Vinculo &v : m_vinculos) {
            if (!v.alterado && v.campo.compare(campo->FieldName(), Qt::CaseInsensitive) == 0)
                mostrar(v);
        }
    });
}

void VinculoEditores::vincular(QWidget *editor, const QString &campo)
{
    if (!qobject_cast<QLineEdit *>(editor) && !qobject_cast<QPlainTextEdit *>(editor)
        && !qobject_cast<QComboBox *>(editor) && !qobject_cast<QCheckBox *>(editor)
        && !qobject_cast<QDateTimeEdit *>(editor) && !qobject_cast<QSpinBox *>(editor)
        && !qobject_cast<QDoubleSpinBox *>(editor))
        throw Exception(QStringLiteral("O controle '%1' não pode ser ligado a um campo.").arg(editor->objectName()));
    desvincular(editor);
    m_vinculos.append({editor, campo, false});
    conectarEditor(editor);
    mostrar(m_vinculos.last());
    aplicarSomenteLeitura();
}

void VinculoEditores::desvincular(QWidget *editor)
{
    for (int i = 0; i < m_vinculos.size(); ++i) {
        if (m_vinculos[i].editor == editor) {
            disconnect(editor, nullptr, this, nullptr);
            m_vinculos.removeAt(i);
            return;
        }
    }
}

QString VinculoEditores::campoDe(const QWidget *editor) const
{
    for (const Vinculo &v : m_vinculos) {
        if (v.editor == editor)
            return v.campo;
    }
    return {};
}

QList<QWidget *> VinculoEditores::editores() const
{
    QList<QWidget *> lista;
    for (const Vinculo &v : m_vinculos) {
        if (v.editor)
            lista.append(v.editor);
    }
    return lista;
}

bool VinculoEditores::alterado(const QWidget *editor) const
{
    for (const Vinculo &v : m_vinculos) {
        if (v.editor == editor)
            return v.alterado;
    }
    return false;
}

bool VinculoEditores::editando() const
{
    return m_dataSet && (m_dataSet->State() == dsEdit || m_dataSet->State() == dsInsert);
}

void VinculoEditores::conectarEditor(QWidget *editor)
{
    const auto marcar = [this, editor] { marcarAlterado(editor); };
    if (auto *e = qobject_cast<QLineEdit *>(editor))
        connect(e, &QLineEdit::textEdited, this, marcar);
    else if (auto *e = qobject_cast<QPlainTextEdit *>(editor))
        connect(e, &QPlainTextEdit::textChanged, this, marcar);
    else if (auto *e = qobject_cast<QComboBox *>(editor)) {
        connect(e, &QComboBox::currentIndexChanged, this, marcar);
        connect(e, &QComboBox::editTextChanged, this, marcar);
    } else if (auto *e = qobject_cast<QCheckBox *>(editor))
        connect(e, &QCheckBox::toggled, this, marcar);
    else if (auto *e = qobject_cast<QDateTimeEdit *>(editor))
        connect(e, &QDateTimeEdit::dateTimeChanged, this, marcar);
    else if (auto *e = qobject_cast<QSpinBox *>(editor))
        connect(e, &QSpinBox::valueChanged, this, marcar);
    else if (auto *e = qobject_cast<QDoubleSpinBox *>(editor))
        connect(e, &QDoubleSpinBox::valueChanged, this, marcar);
    connect(editor, &QObject::destroyed, this, [this, editor] {
        m_vinculos.removeIf([editor](const Vinculo &v) { return v.editor == editor || !v.editor; });
    });
}

void VinculoEditores::marcarAlterado(QWidget *editor)
{
    if (m_mostrando)
        return;
    for (Vinculo &v : m_vinculos) {
        if (v.editor != editor)
            continue;
        if (editando())
            v.alterado = true;
        else
            // Combo boxes and check boxes have no read-only mode: undo the
            // change, as typing never starts an edit.
            mostrar(v);
        return;
    }
}

void VinculoEditores::mostrar(Vinculo &vinculo)
{
    QWidget *editor = vinculo.editor;
    if (!editor)
        return;
    vinculo.alterado = false;
    const TField *campo = m_dataSet && m_dataSet->Active() ? m_dataSet->FindField(vinculo.campo) : nullptr;
    const QVariant valor = campo ? campo->Value() : QVariant();
    const QString texto = campo ? campo->DisplayText() : QString();
    m_mostrando = true;
    const QSignalBlocker bloqueio(editor);
    if (auto *e = qobject_cast<QLineEdit *>(editor)) {
        e->setText(texto);
    } else if (auto *e = qobject_cast<QPlainTextEdit *>(editor)) {
        e->setPlainText(texto);
    } else if (auto *e = qobject_cast<QComboBox *>(editor)) {
        if (comboComDados(e))
            e->setCurrentIndex(valor.isNull() ? -1 : e->findData(valor));
        else if (e->isEditable())
            e->setEditText(texto);
        else
            e->setCurrentIndex(e->findText(texto));
    } else if (auto *e = qobject_cast<QCheckBox *>(editor)) {
        e->setChecked(campo && !valor.isNull() && campo->AsBoolean());
    } else if (auto *e = qobject_cast<QDateTimeEdit *>(editor)) {
        if (valor.isNull())
            e->setDateTime(e->minimumDateTime());
        else if (campo->DataType() == ftTime)
            e->setTime(valor.toTime());
        else
            e->setDateTime(campo->AsDateTime());
    } else if (auto *e = qobject_cast<QSpinBox *>(editor)) {
        e->setValue(valor.isNull() ? e->minimum() : campo->AsInteger());
    } else if (auto *e = qobject_cast<QDoubleSpinBox *>(editor)) {
        e->setValue(valor.isNull() ? e->minimum() : campo->AsFloat());
    }
    m_mostrando = false;
}

void VinculoEditores::escrever(const Vinculo &vinculo)
{
    QWidget *editor = vinculo.editor;
    TField *campo = editor ? m_dataSet->FindField(vinculo.campo) : nullptr;
    if (!campo)
        return;
    if (auto *e = qobject_cast<QLineEdit *>(editor)) {
        campo->SetText(e->text());
    } else if (auto *e = qobject_cast<QPlainTextEdit *>(editor)) {
        campo->SetText(e->toPlainText());
    } else if (auto *e = qobject_cast<QComboBox *>(editor)) {
        if (comboComDados(e))
            campo->SetValue(e->currentData());
        else
            campo->SetText(e->currentText());
    } else if (auto *e = qobject_cast<QCheckBox *>(editor)) {
        // Text columns keep logical values as "T" / "F".
        if (campo->EhTexto())
            campo->SetAsString(e->isChecked() ? QStringLiteral("T") : QStringLiteral("F"));
        else
            campo->SetValue(e->isChecked() ? QVariant(qlonglong(1)) : QVariant(qlonglong(0)));
    } else if (auto *e = qobject_cast<QDateTimeEdit *>(editor)) {
        if (mostraNulo(e) && e->dateTime() == e->minimumDateTime())
            campo->Clear();
        else if (campo->DataType() == ftTime)
            campo->SetValue(e->time());
        else
            campo->SetValue(e->dateTime());
    } else if (auto *e = qobject_cast<QSpinBox *>(editor)) {
        if (mostraNulo(e) && e->value() == e->minimum())
            campo->Clear();
        else
            campo->SetValue(qlonglong(e->value()));
    } else if (auto *e = qobject_cast<QDoubleSpinBox *>(editor)) {
        if (mostraNulo(e) && e->value() == e->minimum())
            campo->Clear();
        else
            campo->SetValue(e->value());
    }
}

void VinculoEditores::escreverAlteracoes()
{
    if (!editando())
        return;
    for (int i = 0; i < m_vinculos.size(); ++i) {
        if (!m_vinculos[i].alterado)
            continue;
        // Written first: the field's change signal refreshes this editor.
        m_vinculos[i].alterado = false;
        escrever(m_vinculos[i]);
    }
}

void VinculoEditores::atualizarEditores()
{
    for (Vinculo &v : m_vinculos)
        mostrar(v);
    aplicarSomenteLeitura();
}

void VinculoEditores::aplicarSomenteLeitura()
{
    for (const Vinculo &v : std::as_const(m_vinculos)) {
        const TField *campo = m_dataSet && m_dataSet->Active() ? m_dataSet->FindField(v.campo) : nullptr;
        const bool somenteLeitura = !editando() || !campo || campo->ReadOnly();
        if (auto *e = qobject_cast<QLineEdit *>(v.editor))
            e->setReadOnly(somenteLeitura);
        else if (auto *e = qobject_cast<QPlainTextEdit *>(v.editor))
            e->setReadOnly(somenteLeitura);
        else if (auto *e = qobject_cast<QAbstractSpinBox *>(v.editor))
            e->setReadOnly(somenteLeitura);
    }
}
