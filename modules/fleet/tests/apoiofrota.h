#pragma once

// Fixtures of the fleet tests, written through the stand-in: trip sheets,
// their cars and drivers, the fleet settings of the session's company.

#include "constantes.h"
#include "pesquisateste.h"
#include "registrosteste.h"
#include "respostapagamento.h"
#include "untmetodosglobais.h"
#include "uobjmetodosrest.h"
#include "tfrmatualizacao.h"
#include "ufrmatualizacao.h"
#include "vigiajanelamodal.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTime>
#include <QTimer>

#include <memory>

namespace ApoioFrota {

// A time of day as the sheets keep it.
inline double Hora(int h, int m)
{
    return (h * 60 + m) / 1440.0;
}

// A clock that always answers that time.
inline std::function<QDateTime()> RelogioParado(const QTime &hora)
{
    return [hora] { return QDateTime(QDate(2031, 1, 15), hora); };
}

// Writes a fleet setting of the session's company; the forms read it next.
inline void DefinirConfiguracao(const QString &campo, const QVariant &valor)
{
    GravarConfiguracao(QStringLiteral("Frota"), campo, valor);
}

inline int NovoCarro(const QString &descricao, const QString &placa)
{
    return InserirRegistro(QStringLiteral("TBD_Frota"),
                           {{QStringLiteral("TDESCRICAO"), descricao}, {QStringLiteral("TPLACA"), placa}});
}

// A sheet of the session's company (shift 3: none).
inline int NovaPlanilha(const QDate &dia, int periodo = 3)
{
    return InserirRegistro(QStringLiteral("TBD_PlanilhasViagens"),
                           {{QStringLiteral("TDESCRICAO"),
                             QStringLiteral("Caixa %1 (%2)").arg(dia.toString(QStringLiteral("dd/MM/yyyy"))).arg(periodo)},
                            {QStringLiteral("DDATA_PLANILHA"), dia},
                            {QStringLiteral("NTIPO_PERIODO_VIAGEM"), periodo},
                            {QStringLiteral("NCHEMPRESA"), dm->Instancia()->InformacoesEmpresa.Codigo}});
}

// A passenger scheduling of the session's company with these columns (its
// record query is read by company, so InserirRegistro cannot write it).
inline int NovoAgendamento(const CamposRegistro &campos)
{
    const int empresa = dm->Instancia()->InformacoesEmpresa.Codigo;
    TOrvikClientDataSet dados;
    TConexaoBanco::CriarConexaoDinamica(&dados);
    dados.SetClasseMetodoServidor(QStringLiteral("TBD_AgendamentoPassagerio.SQLCadastro"));
    dados.Parametros().Add(AddParamInt(QStringLiteral("CHAVE"), 0));
    dados.Parametros().Add(AddParamInt(QStringLiteral("EMPRESA"), empresa));
    dados.Open();
    dados.Append();
    dados.FieldByName(QStringLiteral("NCHEMPRESA"))->SetAsInteger(empresa);
    for (const auto &[campo, valor] : campos)
        dados.FieldByName(campo)->SetValue(valor);
    return dados.Post();
}

// A car and driver of the sheet, with more columns when given.
inline int NovoMotorista(int planilha, int pessoa, const QString &nome, int carro, const CamposRegistro &mais = {})
{
    return InserirRegistro(QStringLiteral("TBD_VeiculosMotoristasPlanilhaViagem"),
                           CamposRegistro{{QStringLiteral("NCHPLANILHA_VIAGEM"), planilha},
                                          {QStringLiteral("NCHFUNCIONARIO"), pessoa},
                                          {QStringLiteral("TDESCRICAO"), nome},
                                          {QStringLiteral("NCHVEICULO"), carro}}
                               + mais);
}

using ::EscolherNaPesquisa;

// A payment type in cash, settled into a bank account of its own.
inline int NovoTipoPagamentoDinheiro()
{
    const int conta = InserirRegistro(QStringLiteral("TBD_ContasBancarias"),
                                      {{QStringLiteral("TDESCRICAO"), QStringLiteral("Caixa da frota")}});
    return InserirRegistro(QStringLiteral("TBD_TiposPagamento"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Dinheiro")},
                                                                  {QStringLiteral("NTIPO"), 1},
                                                                  {QStringLiteral("NCONTABANCARIA"), conta}});
}

// A payment in one receivable installment of `valor` of that payment type
// (with that voucher number, when given), as the payment entry answers it.
inline RespostaPagamento PagamentoEmUmaParcela(double valor, int tipoPagamento, const QString &voucher = {})
{
    RespostaPagamento r;
    r.condicao.campos = {{QStringLiteral("NTIPO_CONDICAO"), tdpInteger, 0}};
    r.condicao.linhas = {{1}};
    r.parcelas.campos = {{QStringLiteral("NPARCELA"), tdpInteger, 0},
                         {QStringLiteral("NVALOR"), tdpExtended, 0},
                         {QStringLiteral("DDATA_VENCIMENTO"), tdpDate, 0},
                         {QStringLiteral("NCHTIPO_PAGAMENTO"), tdpInteger, 0},
                         {QStringLiteral("TNUMERO_VOUCHER"), tdpString, 60}};
    r.parcelas.linhas = {{1, valor, QDate(2031, 1, 15), tipoPagamento, voucher.isEmpty() ? QVariant() : voucher}};
    r.cartoes = {std::nullopt};
    r.cheques = {std::nullopt};
    return r;
}

// Records how a trip of a sheet is paid, as the payment entry records it.
inline bool RegistrarPagamentoViagem(int viagem, double valor, int tipoPagamento, const QString &voucher = {})
{
    const RespostaPagamento r = PagamentoEmUmaParcela(valor, tipoPagamento, voucher);
    // Sent as written: the four parts keep their order.
    TParam dados(QString(), ftString, QString::fromUtf8(r.escrever()));
    dados.NativeStr = Ids::TipoNativoJson;
    return TMetodosRest::RestToBln(QStringLiteral("TdmServerFinanceiro\\LancarCondicaoPagtoDocPre"),
                                   {AddParamInt(16), AddParamInt(viagem), dados}, true);
}

// The financial library's undo of a posting without its own question box
// (the library's boxes are not this program's): the server's undo alone.
inline bool DesfazerLancamentoNoServidor(std::int32_t origem, std::int32_t documento, std::int32_t tipo)
{
    return TMetodosRest::RestToBln(QStringLiteral("TdmServerFinanceiro\\DesfazerLancamentoFinanceiro"),
                                   {AddParamInt(origem), AddParamInt(documento), AddParamInt(tipo)});
}

// Closes the sheet's cash on the server.
inline bool FecharCaixa(int planilha)
{
    return TMetodosRest::RestToBln(QStringLiteral("TdmServerFrota\\FecharCaixaPLanilha"), {AddParamInt(planilha)});
}

// Runs `acao` on the next modal window that is not the progress window
// (shown while a report's worker reads), which it lets be.
class VigiaForaDoProgresso final
{
public:
    explicit VigiaForaDoProgresso(std::function<void(QWidget *)> acao) : m_acao(std::move(acao)) { vigiar(); }
    bool agiu() const { return m_agiu; }

private:
    void vigiar()
    {
        m_vigia = std::make_unique<VigiaJanelaModal>([this](QWidget *janela) {
            if (janela == frmAtualizacao()) {
                // The watcher that saw it is replaced once its call ends.
                QTimer::singleShot(0, [this] { vigiar(); });
                return;
            }
            m_agiu = true;
            m_acao(janela);
        });
    }

    std::function<void(QWidget *)> m_acao;
    std::unique_ptr<VigiaJanelaModal> m_vigia;
    bool m_agiu = false;
};

} // namespace ApoioFrota
