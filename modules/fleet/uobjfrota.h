#pragma once

#include "dinheiro.h"
#include "unttipos.h"
#include "uobjconexaobanco.h"

#include <QDateTime>
#include <QString>

class TOrvikClientDataSet;

// The fleet's business objects, one record of one table each, with the
// fleet's searches. A reference property (a foreign key) writes 0 as null;
// a value property writes 0 as 0; writing the key reloads the object on that
// record (while a new record is inserted it becomes that record's key).

// A vehicle of the fleet (TFROTA).
class TFrota final : public TTransacaoBanco
{
public:
    explicit TFrota(int aChaveCarro);
    QString ClassName() const override { return QStringLiteral("TFrota"); }

    int chave() const { return GetInt(0); }
    void setChave(int v) { SetKey(0, v); }
    QString descricao() const { return GetStr(1); }
    void setDescricao(const QString &v) { SetStr(1, v); }
    QString placa() const { return GetStr(2); }
    void setPlaca(const QString &v) { SetStr(2, v); }
    int GrupoContaPadraoDespesa() const { return GetInt(3); }
    void setGrupoContaPadraoDespesa(int v) { SetFK(3, v); }
    int GrupoContaPadraoReceitas() const { return GetInt(4); }
    void setGrupoContaPadraoReceitas(int v) { SetFK(4, v); }
    int MotivoUtilizacaoPadrao() const { return GetInt(5); }
    void setMotivoUtilizacaoPadrao(int v) { SetFK(5, v); }
    int TipoPagamentoDespesa() const { return GetInt(6); }
    void setTipoPagamentoDespesa(int v) { SetFK(6, v); }
    int KM() const { return GetInt(7); }
    void setKM(int v) { SetInt(7, v); }
    int GrupoContaPadraoManutencoes() const { return GetInt(8); }
    void setGrupoContaPadraoManutencoes(int v) { SetFK(8, v); }
    int Empresa() const { return GetInt(9); }
    void setEmpresa(int v) { SetFK(9, v); }
    int FornecedorPadraoDespesas() const { return GetInt(10); }
    void setFornecedorPadraoDespesas(int v) { SetInt(10, v); }

    // Vehicles of every situation: code, description, plate and odometer.
    static TMatrizInteiro PesquisarCarroFrota(TOrvikClientDataSet *aDataSet);
};

// A fleet entry (TLANCAMENTO_FROTA): one trip that earns (tipoLancamento 1)
// or one use that costs (2).
class TLancamentosFrota final : public TTransacaoBanco
{
public:
    explicit TLancamentosFrota(int AChaveLancamento);
    QString ClassName() const override { return QStringLiteral("TLancamentosFrota"); }

    int chave() const { return GetInt(0); }
    void setChave(int v) { SetKey(0, v); }
    int funcionario() const { return GetInt(1); }
    void setFuncionario(int v) { SetFK(1, v); }
    QString nomeFuncionario() const { return GetStr(2); }
    void setNomeFuncionario(const QString &v) { SetStr(2, v); }
    int veiculo() const { return GetInt(3); }
    void setVeiculo(int v) { SetFK(3, v); }
    int motivo() const { return GetInt(4); }
    void setMotivo(int v) { SetFK(4, v); }
    int tipoLancamento() const { return GetInt(5); }
    void setTipoLancamento(int v) { SetInt(5, v); }
    QDateTime dataHoraLancamento() const { return GetDHr(6); }
    void setDataHoraLancamento(const QDateTime &v) { SetDHr(6, v); }
    QDateTime dataInicial() const { return GetDHr(7); }
    void setDataInicial(const QDateTime &v) { SetDHr(7, v); }
    QDateTime dataFinal() const { return GetDHr(8); }
    void setDataFinal(const QDateTime &v) { SetDHr(8, v); }
    Dinheiro valor() const { return Dinheiro::deDouble(GetExt(9)); }
    void setValor(const Dinheiro &v) { SetExt(9, v.paraDouble()); }
    int KMinicial() const { return GetInt(10); }
    void setKMinicial(int v) { SetInt(10, v); }
    int KMfinal() const { return GetInt(11); }
    void setKMfinal(int v) { SetInt(11, v); }
    QString observacoes() const { return GetStr(12); }
    void setObservacoes(const QString &v) { SetStr(12, v); }
    bool lancadoFinanceiro() const { return GetBln(13); }
    void setLancadoFinanceiro(bool v) { SetBln(13, v); }
    bool PossuiComprovante() const { return GetBln(14); }
    void setPossuiComprovante(bool v) { SetBln(14, v); }
    QString Destino() const { return GetStr(15); }
    void setDestino(const QString &v) { SetStr(15, v); }
    int FuncionarioCaptador() const { return GetInt(16); }
    void setFuncionarioCaptador(int v) { SetFK(16, v); }
    int CondicaoPagamentoDoc() const { return GetInt(17); }
    void setCondicaoPagamentoDoc(int v) { SetFK(17, v); }
};

// A passenger scheduling (TAGENDAMENTO_PASSAGEIRO); only its search is used.
class TAgendamentoPassageiro final : public TTransacaoBanco
{
public:
    explicit TAgendamentoPassageiro(int AChaveAgendamento);
    QString ClassName() const override { return QStringLiteral("TAgendamentoPassageiro"); }

    int Chave() const { return GetInt(0); }
    void setChave(int v) { SetKey(0, v); }
    int CodigoPassageiro() const { return GetInt(1); }
    void setCodigoPassageiro(int v) { SetFK(1, v); }
    QString Descricao() const { return GetStr(2); }
    void setDescricao(const QString &v) { SetStr(2, v); }

    // The company's schedulings, their situation as text; the filters leave
    // out the cancelled ones and the ones posted to the financial module.
    static TMatrizInteiro PesquisaraAgendamentoPassageiro(TOrvikClientDataSet *aDataSet);
};

// A part or service of the fleet's maintenance (TPECAS_SERVICOS_FROTA).
class TPecasServicosFrota final : public TTransacaoBanco
{
public:
    explicit TPecasServicosFrota(int AChavePecaServicoFrota);
    QString ClassName() const override { return QStringLiteral("TPecasServicosFrota"); }

    int Chave() const { return GetInt(0); }
    void setChave(int v) { SetKey(0, v); }
    QString Descricao() const { return GetStr(1); }
    void setDescricao(const QString &v) { SetStr(1, v); }
    int KmPeriodoManutencao() const { return GetInt(2); }
    void setKmPeriodoManutencao(int v) { SetInt(2, v); }
    int TipoPeriodoManutencao() const { return GetInt(3); }
    void setTipoPeriodoManutencao(int v) { SetInt(3, v); }
    int PeriodoManutencao() const { return GetInt(4); }
    void setPeriodoManutencao(int v) { SetInt(4, v); }
    int TipoPeriodoGarantia() const { return GetInt(5); }
    void setTipoPeriodoGarantia(int v) { SetInt(5, v); }
    int PerirodoGarantia() const { return GetInt(6); }
    void setPerirodoGarantia(int v) { SetInt(6, v); }

    static TMatrizInteiro PesquisarPecasServicosFrota(TOrvikClientDataSet *aDataSet);
};

// A maintenance of a vehicle (TMANUTENCOES_FROTA); its form works on its
// own datasets, so it names no properties.
class TManutencoesFrota final : public TTransacaoBanco
{
public:
    explicit TManutencoesFrota(int AChaveManutencaoFrota);
    QString ClassName() const override { return QStringLiteral("TManutencoesFrota"); }

    static TMatrizInteiro PesquisarMantencoesFrota(TOrvikClientDataSet *ADataSet);
    // Warning of due maintenance is not built: nothing calls it.
    static void VerificarProximasManutencoes() {}
};
