/*
 * Gives the trip sheet forms a people chooser, a read-only guard for bound edits, a name lookup
 * and the undoing of a cash closing. The chooser filters the keys of its code edit, and Enter or
 * the button leads to a search whose first key is written to the dataset, followed by the name
 * fetched from the server. Both writes need the record in insert or edit state, while the edit
 * itself stays read-only throughout.
 */
#include "apoioplanilha.h"
#include "constantes.h"
#include "frotaconstantes.h"

#include "entradasegura.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjentidades.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>

void DesfazerFechamentoCaixaPlanilha(int planilha)
{
    if (!TMensagens::Questionar(QStringLiteral("Você realmente deseja desfazer o fechamento do caixa?")))
        return;
    // The notice depends on the server answering true; a false answer adds no message here.
    if (TMetodosRest::RestToBln(QStringLiteral("TdmServerFrota\\DesfazerFechamentoCaixaPLanilha"), {AddParamInt(planilha)}))
        TMensagens::Avisar(QStringLiteral("Fechamento de caixa desfeito com sucesso."));
}

QString NomeEntidade(int chave)
{
    return chave == 0 ? QString()
                      : MetodoToStr(FrotaIds::DescricaoEntidade, {AddParamInt(QStringLiteral("CHAVE"), chave)});
}

void ManterSomenteLeitura(QLineEdit *edicao, TClientDataSet *registro)
{
    // Connected after the binding, which sets the edit's mode on the same
    // signals.
    const auto somenteLeitura = [edicao] { edicao->setReadOnly(true); };
    // The edit is the context object of the three connections, so they end with it and the
    // captured pointer is not used after its destruction.
    QObject::connect(registro, &TClientDataSet::estadoMudou, edicao, somenteLeitura);
    QObject::connect(registro, &TClientDataSet::registroAtualMudou, edicao, somenteLeitura);
    QObject::connect(registro, &TClientDataSet::dadosRecarregados, edicao, somenteLeitura);
    somenteLeitura();
}

// The code edit is the QObject parent and deletes this object, so a caller that creates it with
// new must not delete it after the edit is gone.
EscolhaFuncionario::EscolhaFuncionario(QLineEdit *codigo, QAbstractButton *pesquisar, TClientDataSet *registro,
                                       QString campoChave, TTiposEntidades tipos, QString campoNome)
    : QObject(codigo), m_registro(registro), m_campoChave(std::move(campoChave)), m_tipos(tipos),
      m_campoNome(std::move(campoNome))
{
    ManterSomenteLeitura(codigo, registro);
    codigo->installEventFilter(this);
    connect(pesquisar, &QAbstractButton::clicked, this, [this] { ExecutarEntrada([this] { this->pesquisar(); }); });
}

bool EscolhaFuncionario::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            ExecutarEntrada([this] { pesquisar(); });
            // Consumed even when the record is not being edited, so Enter goes no further than
            // this filter.
            return true;
        }
        if (tecla == Qt::Key_Delete) {
            ExecutarEntrada([this] { limpar(); });
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

bool EscolhaFuncionario::editando() const
{
    // The QPointer turns null when the dataset is destroyed, which then counts as not editing.
    return m_registro && (m_registro->State() == dsInsert || m_registro->State() == dsEdit);
}

void EscolhaFuncionario::pesquisar()
{
    if (!editando())
        return;
    const TMatrizInteiro chaves = TCadastroEntidade::PesquisarEntidade(nullptr, m_tipos);
    // The state is read again because the record may have left edition, or its dataset may be
    // gone, by the time the search returns.
    if (chaves.isEmpty() || !editando())
        return;
    m_registro->FieldByName(m_campoChave)->SetAsInteger(chaves.first());
    if (!m_campoNome.isEmpty())
        m_registro->FieldByName(m_campoNome)->SetAsString(NomeEntidade(chaves.first()));
}

void EscolhaFuncionario::limpar()
{
    if (!editando())
        return;
    m_registro->FieldByName(m_campoChave)->Clear();
    if (!m_campoNome.isEmpty())
        m_registro->FieldByName(m_campoNome)->Clear();
}
