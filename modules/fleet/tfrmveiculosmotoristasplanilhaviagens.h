#pragma once

#include "argumentosexatos.h"
#include "horasplanilha.h"
#include "tfrmcadastropadrao.h"

#include <cstdint>
#include <memory>

class QCheckBox;
class QTimeEdit;
class ListaConsulta;

namespace Ui {
class TfrmVeiculosMotoristasPlanilhaViagensCorpo;
}

// The cars of a trip sheet with their drivers. An employee's times
// (scheduled and real entry and exit, the break, the car wash) and what the
// driver handed back are kept by hand; a self-employed driver joins the
// queue, leaves it for the break and leaves it for good through three
// buttons that stamp the time. The drivers' queue is computed from these
// rows.
class TfrmVeiculosMotoristasPlanilhaViagens final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    TfrmVeiculosMotoristasPlanilhaViagens(QWidget *AOwner, int AChavePLanilha, int aChaveRegistro = 0,
                                          bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmVeiculosMotoristasPlanilhaViagens)
    ~TfrmVeiculosMotoristasPlanilhaViagens() override;

    // The clock whose time the queue buttons stamp.
    void DefinirRelogio(Relogio relogio) { m_relogio = std::move(relogio); }

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;

private:
    struct HoraMarcada
    {
        QCheckBox *marca;
        QTimeEdit *hora;
        QString campo;
    };

    bool EditandoOuInserindo() const;
    bool Marcado(const QString &campo) const;
    // Whether the row's driver is self-employed, as the server says.
    bool EAutonomo();
    void ControlarEdicaoBotoesAutonomo();
    void MarcaClick(const HoraMarcada &marcada);
    // A queue button: the flag set and its picker at the current time.
    void MarcarFila(const QString &campo, QTimeEdit *hora);
    void btnEntrarFilaClick();

    std::unique_ptr<Ui::TfrmVeiculosMotoristasPlanilhaViagensCorpo> ui;
    int m_chavePlanilha = 0;
    HorasRegistro m_horas;
    QList<HoraMarcada> m_marcadas;
    Relogio m_relogio;
    // The last driver asked about, and the answer.
    QVariant m_motoristaConsultado;
    bool m_autonomo = false;
};

// The library entry: a car and driver of the sheet, or a new one.
void VeiculosMotoristasPlanilhaViagem(std::int32_t AChavePlanilha, std::int32_t AChaveVeiculoMotoristaPLanilha,
                                      bool ANovoVeiculoMotorista);
