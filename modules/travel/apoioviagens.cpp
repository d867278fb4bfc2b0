/*
 * Small helpers shared by the travel forms: permission checks, input widgets, a person search, a
 * column sum and calls to the server's travel methods. AlterarValorItem and RemoverItem act on the
 * current row of a list through Metodo and then refresh that list.
 */
#include "apoioviagens.h"

#include "constanteswire.h"
#include "listaconsulta.h"
#include "permissaomodulo.h"
#include "sublistaregistro.h"
#include "untmetodosglobais.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "uobjentidades.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"

#include <QComboBox>
#include <QDateEdit>
#include <QScopeGuard>
#include <QTimeEdit>

namespace ApoioViagens {

bool Permissao(const char *chave)
{
    return PossuiPermissao(&TMetodosConfiguracoes::PermissoesViagens, QLatin1String(chave));
}

ListaConsulta *AbrirMoedas(QComboBox *combo, TClientDataSet *registro)
{
    auto *moedas = new ListaConsulta(combo, registro, QStringLiteral("NCHMOEDA"),
                                     QStringLiteral("TBD_Moedas.SQLListaMoedas"), QStringLiteral("TSIMBOLO"));
    moedas->abrir();
    return moedas;
}

QDateEdit *NovaData(QWidget *pai, const char *nome)
{
    auto *data = new QDateEdit(pai);
    data->setObjectName(QLatin1String(nome));
    data->setCalendarPopup(true);
    data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return data;
}

QTimeEdit *NovaHora(QWidget *pai, const char *nome)
{
    auto *hora = new QTimeEdit(pai);
    hora->setObjectName(QLatin1String(nome));
    hora->setDisplayFormat(QStringLiteral("HH:mm"));
    return hora;
}

int EscolherPessoa(TTiposEntidades tipos, QString &nome)
{
    const TMatrizInteiro escolhidos = TCadastroEntidade::PesquisarEntidade(nullptr, tipos);
    // Only the first person chosen counts. When the search comes back empty the answer is 0 and
    // nome keeps what it had.
    const int pessoa = escolhidos.isEmpty() ? 0 : escolhidos.constFirst();
    if (pessoa != 0)
        nome = MetodoToStr(QStringLiteral("TBD_CadastroEntidade.SQLDescricao"), {AddParamInt(Wire::CampoChave, pessoa)});
    return pessoa;
}

Dinheiro Somar(TClientDataSet *dados, const QString &campo)
{
    Dinheiro soma;
    // A closed data set or an unknown column leaves this null, so the loop does not run and the
    // sum is zero.
    const TField *coluna = dados->Active() ? dados->FindField(campo) : nullptr;
    // Rows are read by index, without First or Next. A value that gives no amount counts as zero:
    // 10, blank and 5 add up to 15.
    for (int i = 0; coluna && i < dados->RecordCount(); ++i)
        soma = soma + Dinheiro::deValor(dados->ValorNoRegistro(i, coluna)).value_or(Dinheiro());
    return soma;
}

bool Metodo(const char *metodo, const QList<TParam> &parametros)
{
    // Callers pass only the method name; the server class is put in front of it here.
    return TMetodosRest::RestToBln(QStringLiteral("TdmServerViagens/") + QLatin1String(metodo), parametros, true);
}

void AlterarValorItem(SubListaRegistro *itens, const char *metodo)
{
    if (!itens->TemLinha())
        return;
    // The guard reads the list again after a confirmation, a cancellation or an exception. It is
    // set after the row test, so a list without a row is not read again.
    const auto reler = qScopeGuard([itens] { itens->Atualizar(); });
    double valor = itens->Dados()->FieldByName(QStringLiteral("NVALOR"))->AsFloat();
    if (BoxReal(QStringLiteral("Valor do item"), QStringLiteral("Valor do item"), valor, 250))
        Metodo(metodo, {AddParamInt(itens->Chave()), AddParamExt(valor)});
}

void RemoverItem(SubListaRegistro *itens, const char *metodo)
{
    if (!itens->TemLinha())
        return;
    // The refresh runs on leaving, after the row's key has been taken and sent.
    const auto reler = qScopeGuard([itens] { itens->Atualizar(); });
    Metodo(metodo, {AddParamInt(itens->Chave())});
}

} // namespace ApoioViagens
