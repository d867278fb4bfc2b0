/*
 * Turns one set of accounts filter controls into the parameters of a report query, the filter line
 * under the title and the grouping of the template. Filtro fills the controls once in its
 * constructor and reads them anew on each call, so the person's key is the one choice it stores
 * itself. The option groups work by item index, and the same indexes run through ConsiderarContas,
 * the query parameters and the column table of PrepararRelatorio, so their items can be reordered
 * only together with those.
 */
#include "filtrocontasrelatorio.h"

#include "funcoesdados.h"
#include "grupoopcoes.h"
#include "relatorio.h"
#include "udmrelatorios.h"
#include "uobjentidades.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>

#include <iterator>

namespace FiltroContasRelatorio {

QStringList ConsiderarContas()
{
    // The position is the value: it travels as CONSIDERAR_CONTAS and the filter line looks the
    // caption up again by it, so 2 stands for "Em aberto" in both.
    return {QStringLiteral("Todas"), QStringLiteral("Quitadas"), QStringLiteral("Em aberto"),
            QStringLiteral("Renegociadas")};
}

QString TextoFiltro(const QString &legendaData, const QString &de, const QString &ate, const QString &considerar,
                    bool somenteVencidas)
{
    // One arg() call fills the places in a single pass, so a "%" followed by a digit inside a
    // caption is not taken for a place.
    return QStringLiteral("(%1 - De %2 até %3, %4%5)")
        .arg(legendaData, de, ate, considerar, somenteVencidas ? QStringLiteral(" (Somente vencidas)") : QString());
}

void PrepararRelatorio(Relatorio &relatorio, const QString &alias, int agrupar)
{
    // Indexed by the items of "Agrupar por", with an empty slot for 0. Item 2 gives TIPO_COBRANCA,
    // while -1 or 5 falls outside and leaves the field empty, which means no grouping.
    static const char *const campos[] = {"", "TDESCRICAO", "TIPO_COBRANCA", "CONTA_BANCARIA", "GRUPO_CONTA"};
    const QString campo = agrupar > 0 && agrupar < int(std::size(campos)) ? QString::fromLatin1(campos[agrupar]) : QString();
    for (const char *banda : {"bndAgrupamento", "bndRodaPeAgrupamento"}) {
        if (BandaRelatorio *b = relatorio.banda(QLatin1String(banda)))
            b->visivel = !campo.isEmpty();
    }
    if (GrupoRelatorio *grupo = relatorio.grupo(QStringLiteral("grpAgrupamento")))
        grupo->campo = campo.isEmpty() ? QString() : alias + u'.' + campo;
    // With alias frxDSRelatorioContas and item 1 the text becomes
    // [frxDSRelatorioContas.TDESCRICAO]. Without grouping it is left as it was.
    if (!campo.isEmpty())
        relatorio.definirTexto(QStringLiteral("txtAgrupamento"), QStringLiteral("[%1.%2]").arg(alias, campo));
    TDMRelatorios::FormartarNulosRelatorio(&relatorio, {QStringLiteral("txtValor"), QStringLiteral("txtJuros"),
                                                        QStringLiteral("txtAcrescimo"), QStringLiteral("txtDesconto"),
                                                        QStringLiteral("txtValorTotal"), QStringLiteral("txtValorPago")});
}

Filtro::Filtro(const Controles &controles) : m_controles(controles)
{
    m_controles.considerar->definirOpcoesIndexadas(ConsiderarContas());
    m_controles.ordenar->definirOpcoesIndexadas(
        {QStringLiteral("Número da conta"), QStringLiteral("Descrição"), QStringLiteral("Data do cadastro"),
         QStringLiteral("Data do vencimento"), QStringLiteral("Data de quitação"), QStringLiteral("Tipo de cobrança"),
         QStringLiteral("Conta bancária"), QStringLiteral("Grupo e conta"), QStringLiteral("Data de competência")},
        2);
    m_controles.agrupar->definirOpcoesIndexadas({QStringLiteral("Nenhum"), QStringLiteral("Descrição"),
                                                 QStringLiteral("Tipo de cobrança"), QStringLiteral("Conta bancária"),
                                                 QStringLiteral("Grupo e conta")});
    // The list of date buttons must not be empty, here or in TextoFiltro.
    m_controles.datas.constFirst()->setChecked(true);
    const QDate hoje = DataHoraServidor().date();
    m_controles.de->setDate(hoje);
    m_controles.ate->setDate(hoje);
    QLineEdit *pessoa = m_controles.pessoa;
    QAbstractButton *localizar = m_controles.localizarPessoa;
    // The lambda holds the two widgets and not this object, so it does not depend on how long the
    // Filtro lives, and the connection ends with the person's edit. It runs when the box changes,
    // not at the start.
    QObject::connect(m_controles.filtrarPessoa, &QCheckBox::toggled, pessoa, [pessoa, localizar](bool marcado) {
        pessoa->setEnabled(marcado);
        localizar->setEnabled(marcado);
    });
}

int Filtro::TipoData() const
{
    for (int i = 0; i < m_controles.datas.size(); ++i) {
        if (m_controles.datas[i]->isChecked())
            return i;
    }
    // No button chosen counts as the entry date.
    return 0;
}

int Filtro::Agrupar() const
{
    return m_controles.agrupar->valor().toInt();
}

bool Filtro::PorDataLancamento() const
{
    return TipoData() == 0;
}

QList<TParam> Filtro::Parametros() const
{
    const int tipoData = TipoData();
    // tipoData is one number, so at most one of the four date flags is true. An unticked person
    // box sends ENTIDADE 0, while the chosen key stays in m_entidade for the next tick.
    return {AddParamDt(QStringLiteral("DATA_DE"), m_controles.de->date()),
            AddParamDt(QStringLiteral("DATA_ATE"), m_controles.ate->date()),
            AddParamBln(QStringLiteral("SOMENTE_VENCIDAS"), m_controles.somenteVencidas->isChecked()),
            AddParamBln(QStringLiteral("DATA_LANCAMENTO"), tipoData == 0),
            AddParamBln(QStringLiteral("DATA_COMPETENCIA"), tipoData == 1),
            AddParamBln(QStringLiteral("DATA_VENCIMENTO"), tipoData == 2),
            AddParamBln(QStringLiteral("DATA_QUITACAO"), tipoData == 3),
            AddParamInt(QStringLiteral("CONSIDERAR_CONTAS"), m_controles.considerar->valor().toInt()),
            AddParamInt(QStringLiteral("AGRUPAR"), Agrupar()),
            AddParamInt(QStringLiteral("ORDENAR"), m_controles.ordenar->valor().toInt()),
            AddParamInt(QStringLiteral("ENTIDADE"), m_controles.filtrarPessoa->isChecked() ? m_entidade : 0)};
}

QString Filtro::TextoFiltro() const
{
    return FiltroContasRelatorio::TextoFiltro(m_controles.datas.value(TipoData())->text(), m_controles.de->text(),
                                              m_controles.ate->text(),
                                              ConsiderarContas().value(m_controles.considerar->valor().toInt()),
                                              m_controles.somenteVencidas->isChecked());
}

void Filtro::EscolherPessoa(const TTiposEntidades &tipos)
{
    const TMatrizInteiro chaves = TCadastroEntidade::PesquisarEntidade(nullptr, tipos);
    if (chaves.isEmpty())
        return;
    m_entidade = chaves.constFirst();
    m_controles.pessoa->setText(MetodoToStr(QStringLiteral("TBD_CadastroEntidade.SQLDescricao"),
                                            {AddParamInt(QStringLiteral("CHAVE"), m_entidade)}));
}

} // namespace FiltroContasRelatorio
