/*
 * Keeps two read-only edits and a search button in step with the employee key of a dataset's
 * current record. Every dataset signal connected here leads to mostrar, which reads the key again
 * and looks up the name only when the key changed. The search writes the chosen key into the
 * record, and exigir is the check to call before saving.
 */
#include "funcionarioregistro.h"

#include "entradasegura.h"
#include "funcionariosconstantes.h"
#include "tclientdataset.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjentidades.h"
#include "uobjmensagens.h"

#include <QAbstractButton>
#include <QLineEdit>

// The code edit becomes the Qt parent, so this object is destroyed together with it.
FuncionarioRegistro::FuncionarioRegistro(TClientDataSet *registro, QLineEdit *codigo, QLineEdit *nome,
                                         QAbstractButton *pesquisar)
    : QObject(codigo), m_registro(registro), m_codigo(codigo), m_nome(nome), m_pesquisar(pesquisar)
{
    m_codigo->setReadOnly(true);
    m_nome->setReadOnly(true);
    for (const auto sinal : {&TClientDataSet::dadosRecarregados, &TClientDataSet::camposAlterados})
        connect(registro, sinal, this, &FuncionarioRegistro::mostrar);
    connect(registro, &TClientDataSet::registroAtualMudou, this, &FuncionarioRegistro::mostrar);
    connect(registro, &TClientDataSet::estadoMudou, this, &FuncionarioRegistro::mostrar);
    connect(registro, &TClientDataSet::campoAlterado, this, &FuncionarioRegistro::mostrar);
    connect(pesquisar, &QAbstractButton::clicked, this, [this] { ExecutarEntrada([this] { this->pesquisar(); }); });
    // The first call finds m_mostrado at -1, which differs from the 0 of an empty record, so both
    // edits are filled or cleared at once.
    mostrar();
}

void FuncionarioRegistro::mostrar()
{
    const TField *campo = m_registro && m_registro->Active() && !m_registro->IsEmpty()
                              ? m_registro->FindField(QString(FuncionariosIds::CampoFuncionario))
                              : nullptr;
    const int chave = campo && !campo->IsNull() ? campo->AsInteger() : 0;
    const TDataSetState estado = m_registro ? m_registro->State() : dsInactive;
    // Set before the early return below, since the state can change while the key stays the same.
    m_pesquisar->setEnabled(estado == dsInsert || estado == dsEdit);
    if (chave == m_mostrado)
        return;
    // Remembering the key spares a name query for each change to some other field of the record.
    m_mostrado = chave;
    m_codigo->setText(chave ? QString::number(chave) : QString());
    m_nome->setText(chave ? MetodoToStr(QString(FuncionariosIds::DescricaoEntidade),
                                        {AddParamInt(QStringLiteral("CHAVE"), chave)})
                          : QString());
}

void FuncionarioRegistro::pesquisar()
{
    const TDataSetState estado = m_registro->State();
    if (estado != dsInsert && estado != dsEdit)
        return;
    // An empty answer means nobody was picked, and the record keeps its employee.
    const TMatrizInteiro escolhidos = TCadastroEntidade::PesquisarEntidade(nullptr, {teFuncionario});
    if (escolhidos.isEmpty())
        return;
    m_registro->FieldByName(QString(FuncionariosIds::CampoFuncionario))->SetAsInteger(escolhidos.constFirst());
    mostrar();
}

// A missing field, a null and a key of 0 all count as no employee. Focus moves to the search
// button before Abortar, because the edits cannot be typed into.
void FuncionarioRegistro::exigir() const
{
    const TField *campo = m_registro->FindField(QString(FuncionariosIds::CampoFuncionario));
    if (!campo || campo->IsNull() || campo->AsInteger() == 0) {
        Foco(m_pesquisar);
        TMensagens::Abortar(QStringLiteral("Favor informar o funcionário."));
    }
}
