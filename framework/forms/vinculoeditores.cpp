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
#include <QTextCursor>
#include <QTextDocument>

#include <functional>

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

QVariant valorDe(const TField *campo)
{
    return campo ? campo->Value() : QVariant();
}

// While the record is edited a field shows as it is typed (a number
// without its currency symbol), otherwise as it is displayed.
QString textoDe(const TField *campo)
{
    if (!campo)
        return {};
    const TDataSetState estado = campo->DataSet()->State();
    return estado == dsEdit || estado == dsInsert ? campo->Text() : campo->DisplayText();
}

using Marcar = std::function<void()>;

// A field's edit mask in the dataset's notation ("999\.999\.999\-99;1;_":
// 0 a required digit, 9 an optional one, L/l a letter, A/a a letter or
// digit, C/c any character, \ the next character as it stands, ";1" the
// literals kept in the value, then the blank character) as a line edit's
// input mask, with the positions of its literals.
struct Mascara
{
    QString entrada;
    QList<bool> literal;
    bool guardaLiterais = true;
};

Mascara lerMascara(const QString &texto)
{
    Mascara m;
    if (texto.isEmpty())
        return m;
    const QStringList partes = texto.split(QLatin1Char(';'));
    const QString &formato = partes.constFirst();
    m.guardaLiterais = partes.size() < 2 || partes[1] != QStringLiteral("0");
    const QChar branco = partes.size() > 2 && !partes[2].isEmpty() ? partes[2].front() : QLatin1Char('_');
    static const QString especiaisQt = QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\;");
    static const QString origem = QStringLiteral("09LlAaCc#");
    static const QString destino = QStringLiteral("90AaNnXx#");
    for (qsizetype i = 0; i < formato.size(); ++i) {
        QChar c = formato[i];
        if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
            m.entrada += c;
            continue;
        }
        const qsizetype tipo = origem.indexOf(c);
        if (tipo >= 0) {
            m.entrada += destino[tipo];
            m.literal.append(false);
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < formato.size())
            c = formato[++i];
        if (especiaisQt.contains(c))
            m.entrada += QLatin1Char('\\');
        m.entrada += c;
        m.literal.append(true);
    }
    m.entrada += QLatin1Char(';') + branco;
    return m;
}

// What a masked edit stores: nothing when no character was typed, else the
// typed characters, with the literals when the mask keeps them.
QString textoDaMascara(const QLineEdit *edicao, const Mascara &m)
{
    const QString exibido = edicao->displayText();
    const QChar branco = m.entrada.back();
    QString valor;
    bool digitado = false;
    for (qsizetype i = 0; i < exibido.size() && i < m.literal.size(); ++i) {
        if (m.literal[i]) {
            if (m.guardaLiterais)
                valor += exibido[i];
        } else if (exibido[i] != branco) {
            valor += exibido[i];
            digitado = true;
        }
    }
    return digitado ? valor : QString();
}

// The longest text a field holds; 0 for none (memos, numbers, dates).
int tamanhoTexto(const TField *campo)
{
    return campo && campo->EhTexto() && !campo->EhBlob() && campo->Size() > 0 ? campo->Size() : 0;
}

// A plain-text editor has no length limit of its own: the binder keeps its
// field's in a property and cuts what goes past it.
const char *const propriedadeTamanho = "orvikTamanhoMaximo";

void cortarTexto(QPlainTextEdit *edicao)
{
    const int maximo = edicao->property(propriedadeTamanho).toInt();
    if (maximo <= 0 || edicao->document()->characterCount() - 1 <= maximo)
        return;
    QTextCursor cursor = edicao->textCursor();
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, maximo);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void limitarLinha(QLineEdit *edicao, const TField *campo)
{
    const QString mascara = campo ? lerMascara(campo->EditMask()).entrada : QString();
    if (edicao->inputMask() != mascara)
        edicao->setInputMask(mascara);
    const int tamanho = tamanhoTexto(campo);
    edicao->setMaxLength(tamanho > 0 ? tamanho : 32767);
}

// Everything the binder does with one kind of editor: whether a widget is
// of the kind, how a user's change is noticed, how a field's value is
// shown (the field is null when the dataset has none) and written back,
// how input is refused outside edit and insert (null: the kind has no
// read-only mode, a change is undone instead), and how the editor is held
// to what the field takes: its size and its edit mask (null: nothing to
// hold).
struct TipoEditor
{
    bool (*aceita)(const QWidget *editor);
    void (*conectar)(QWidget *editor, QObject *contexto, const Marcar &marcar);
    void (*mostrar)(QWidget *editor, const TField *campo);
    void (*escrever)(QWidget *editor, TField &campo);
    void (*somenteLeitura)(QWidget *editor, bool somente);
    void (*limitar)(QWidget *editor, const TField *campo);
};

template <typename W>
bool aceita(const QWidget *editor)
{
    return qobject_cast<const W *>(editor) != nullptr;
}

template <typename W>
W *como(QWidget *editor)
{
    return static_cast<W *>(editor);
}

template <typename W>
void somenteLeitura(QWidget *editor, bool somente)
{
    como<W>(editor)->setReadOnly(somente);
}

// Spin boxes show null at their minimum and write it back as null.
template <typename W>
void escreverNumero(QWidget *editor, TField &campo)
{
    auto *e = como<W>(editor);
    if (mostraNulo(e) && e->value() == e->minimum())
        campo.Clear();
    else
        campo.SetValue(e->value());
}

const TipoEditor tiposEditor[] = {
    // A masked edit stores what its field's mask says.
    {aceita<QLineEdit>,
     [](QWidget *e, QObject *c, const Marcar &m) { QObject::connect(como<QLineEdit>(e), &QLineEdit::textEdited, c, m); },
     [](QWidget *e, const TField *campo) { como<QLineEdit>(e)->setText(textoDe(campo)); },
     [](QWidget *e, TField &campo) {
         auto *edicao = como<QLineEdit>(e);
         campo.SetText(edicao->inputMask().isEmpty() ? edicao->text()
                                                     : textoDaMascara(edicao, lerMascara(campo.EditMask())));
     },
     somenteLeitura<QLineEdit>,
     [](QWidget *e, const TField *campo) { limitarLinha(como<QLineEdit>(e), campo); }},
    {aceita<QPlainTextEdit>,
     [](QWidget *e, QObject *c, const Marcar &m) {
         auto *edicao = como<QPlainTextEdit>(e);
         QObject::connect(edicao, &QPlainTextEdit::textChanged, c, [edicao] { cortarTexto(edicao); });
         QObject::connect(edicao, &QPlainTextEdit::textChanged, c, m);
     },
     [](QWidget *e, const TField *campo) { como<QPlainTextEdit>(e)->setPlainText(textoDe(campo)); },
     [](QWidget *e, TField &campo) { campo.SetText(como<QPlainTextEdit>(e)->toPlainText()); },
     somenteLeitura<QPlainTextEdit>,
     [](QWidget *e, const TField *campo) { e->setProperty(propriedadeTamanho, tamanhoTexto(campo)); }},
    // Item data when the items carry it, else the text.
    {aceita<QComboBox>,
     [](QWidget *e, QObject *c, const Marcar &m) {
         QObject::connect(como<QComboBox>(e), &QComboBox::currentIndexChanged, c, m);
         QObject::connect(como<QComboBox>(e), &QComboBox::editTextChanged, c, m);
     },
     [](QWidget *e, const TField *campo) {
         auto *combo = como<QComboBox>(e);
         const QVariant valor = valorDe(campo);
         if (comboComDados(combo))
             combo->setCurrentIndex(valor.isNull() ? -1 : combo->findData(valor));
         else if (combo->isEditable())
             combo->setEditText(textoDe(campo));
         else
             combo->setCurrentIndex(combo->findText(textoDe(campo)));
     },
     [](QWidget *e, TField &campo) {
         auto *combo = como<QComboBox>(e);
         if (comboComDados(combo))
             campo.SetValue(combo->currentData());
         else
             campo.SetText(combo->currentText());
     },
     nullptr,
     [](QWidget *e, const TField *campo) {
         if (QLineEdit *edicao = como<QComboBox>(e)->lineEdit())
             limitarLinha(edicao, campo);
     }},
    {aceita<QCheckBox>,
     [](QWidget *e, QObject *c, const Marcar &m) { QObject::connect(como<QCheckBox>(e), &QCheckBox::toggled, c, m); },
     [](QWidget *e, const TField *campo) {
         como<QCheckBox>(e)->setChecked(campo && !campo->IsNull() && campo->AsBoolean());
     },
     [](QWidget *e, TField &campo) {
         const bool marcado = como<QCheckBox>(e)->isChecked();
         // Text columns keep logical values as "T" / "F".
         if (campo.EhTexto())
             campo.SetAsString(marcado ? QStringLiteral("T") : QStringLiteral("F"));
         else
             campo.SetValue(QVariant(qlonglong(marcado ? 1 : 0)));
     },
     nullptr, nullptr},
    // QDateEdit and QTimeEdit too.
    {aceita<QDateTimeEdit>,
     [](QWidget *e, QObject *c, const Marcar &m) {
         QObject::connect(como<QDateTimeEdit>(e), &QDateTimeEdit::dateTimeChanged, c, m);
     },
     [](QWidget *e, const TField *campo) {
         auto *data = como<QDateTimeEdit>(e);
         if (!campo || campo->IsNull())
             data->setDateTime(data->minimumDateTime());
         else if (campo->DataType() == ftTime)
             data->setTime(campo->Value().toTime());
         else
             data->setDateTime(campo->AsDateTime());
     },
     [](QWidget *e, TField &campo) {
         auto *data = como<QDateTimeEdit>(e);
         if (mostraNulo(data) && data->dateTime() == data->minimumDateTime())
             campo.Clear();
         else if (campo.DataType() == ftTime)
             campo.SetValue(data->time());
         else
             campo.SetValue(data->dateTime());
     },
     somenteLeitura<QAbstractSpinBox>, nullptr},
    {aceita<QSpinBox>,
     [](QWidget *e, QObject *c, const Marcar &m) { QObject::connect(como<QSpinBox>(e), &QSpinBox::valueChanged, c, m); },
     [](QWidget *e, const TField *campo) {
         auto *numero = como<QSpinBox>(e);
         numero->setValue(!campo || campo->IsNull() ? numero->minimum() : campo->AsInteger());
     },
     escreverNumero<QSpinBox>, somenteLeitura<QAbstractSpinBox>, nullptr},
    {aceita<QDoubleSpinBox>,
     [](QWidget *e, QObject *c, const Marcar &m) {
         QObject::connect(como<QDoubleSpinBox>(e), &QDoubleSpinBox::valueChanged, c, m);
     },
     [](QWidget *e, const TField *campo) {
         auto *numero = como<QDoubleSpinBox>(e);
         numero->setValue(!campo || campo->IsNull() ? numero->minimum() : campo->AsFloat());
     },
     escreverNumero<QDoubleSpinBox>, somenteLeitura<QAbstractSpinBox>, nullptr},
};

const TipoEditor *tipoDe(const QWidget *editor)
{
    for (const TipoEditor &tipo : tiposEditor) {
        if (tipo.aceita(editor))
            return &tipo;
    }
    return nullptr;
}

} // namespace

VinculoEditores::VinculoEditores(TClientDataSet *dataSet, QObject *parent) : QObject(parent), m_dataSet(dataSet)
{
    connect(dataSet, &TClientDataSet::atualizarRegistro, this, &VinculoEditores::escreverAlteracoes);
    connect(dataSet, &TClientDataSet::registroAtualMudou, this, &VinculoEditores::atualizarEditores);
    connect(dataSet, &TClientDataSet::estadoMudou, this, &VinculoEditores::atualizarEditores);
    connect(dataSet, &TClientDataSet::dadosRecarregados, this, &VinculoEditores::atualizarEditores);
    connect(dataSet, &TClientDataSet::mascaraAlterada, this, [this](TField *campo) {
        // What was typed stays; only the mask changes.
        for (const Vinculo &v : std::as_const(m_vinculos)) {
            const TipoEditor *tipo = v.editor ? tipoDe(v.editor) : nullptr;
            if (tipo && tipo->limitar && v.campo.compare(campo->FieldName(), Qt::CaseInsensitive) == 0)
                tipo->limitar(v.editor, campo);
        }
    });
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
    const TipoEditor *tipo = tipoDe(editor);
    if (!tipo)
        throw Exception(QStringLiteral("O controle '%1' não pode ser ligado a um campo.").arg(editor->objectName()));
    desvincular(editor);
    m_vinculos.append({editor, campo, false});
    tipo->conectar(editor, this, [this, editor] { marcarAlterado(editor); });
    connect(editor, &QObject::destroyed, this, [this, editor] {
        m_vinculos.removeIf([editor](const Vinculo &v) { return v.editor == editor || !v.editor; });
    });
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
    m_mostrando = true;
    const QSignalBlocker bloqueio(editor);
    const TipoEditor *tipo = tipoDe(editor);
    if (tipo->limitar)
        tipo->limitar(editor, campo);
    tipo->mostrar(editor, campo);
    m_mostrando = false;
}

void VinculoEditores::escrever(const Vinculo &vinculo)
{
    QWidget *editor = vinculo.editor;
    if (TField *campo = editor ? m_dataSet->FindField(vinculo.campo) : nullptr)
        tipoDe(editor)->escrever(editor, *campo);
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
        const TipoEditor *tipo = v.editor ? tipoDe(v.editor) : nullptr;
        if (tipo && tipo->somenteLeitura)
            tipo->somenteLeitura(v.editor, !editando() || !campo || campo->ReadOnly());
    }
}
