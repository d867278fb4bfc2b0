#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class ListaConsulta;
class PedagioDestino;
class TFrota;

namespace Ui {
class TfrmLancamentoFrotaCorpo;
}

// What a new fleet entry starts with when its caller knows the trip (a
// passenger scheduling): zero, empty and invalid values leave the defaults.
struct DadosNovoLancamentoFrota
{
    int funcionario = 0;
    int cliente = 0;
    QString origem;
    QString destino;
    double valor = 0;
    QDateTime dataInicial;
    int agendamento = 0;
    int captador = 0;
    QString observacoes;
};

// One use of a vehicle: a trip that earns (credit) or a use that costs
// (debit), with driver, customer, places, period, odometer, value and tolls;
// posted to the financial module as a receivable or a payable, shown and
// undone there, and printed. A posted entry keeps its type, value and
// dates until its posting is undone.
class TfrmLancamentoFrota final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    TfrmLancamentoFrota(QWidget *AOwner, int aChaveVeiculo, int aChaveLancamento, bool aNovoRegistro);
    ORVIK_ARGUMENTOS_EXATOS(TfrmLancamentoFrota)
    ~TfrmLancamentoFrota() override;

    // Opens the entry of that key (an error and 0 when there is none), or a
    // new one of the vehicle filled from `dados`, modally. Answers the new
    // entry's key when a scheduling was given and the entry was saved, else 0.
    static int GerarLancamento(QWidget *aOwner, int aChaveVeiculo, int aChaveLancamento,
                               const DadosNovoLancamentoFrota &dados = {});

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;
    void btnExcluirClick() override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool Editando() const;
    bool Lancado() const;
    void Preencher(const DadosNovoLancamentoFrota &dados);
    void AoMudarRegistro();
    void MostrarPeriodo(const QDateTime &inicio, const QDateTime &fim);
    void MostrarCliente();
    void DestinoSaiu();
    void KmFinalSaiu();
    void CaptacaoExternaClicada();
    void Reler();
    void btnLancarFinanceiroClick();
    void btnImprimirClick();
    void mnuExibirLancamentoFinanceiroClick();
    void mnuDesfazerLancamentoFinanceiroClick();

    std::unique_ptr<Ui::TfrmLancamentoFrotaCorpo> ui;
    std::unique_ptr<TFrota> m_veiculo;
    std::unique_ptr<PedagioDestino> m_pedagios;
    ListaConsulta *m_motivos = nullptr;
    ListaConsulta *m_captadores = nullptr;
    int m_chaveAgendamento = 0;
    bool m_comissaoFechada = false;
};

// The fleet entries' permission, its refusal shown when it is missing.
bool PodeAcessarViagensFrota();

// The library entry: the permission, then the entry form of that vehicle
// and entry.
void LancamentosFrota(std::int32_t aChaveVeiculo, std::int32_t aChaveLancamento);
