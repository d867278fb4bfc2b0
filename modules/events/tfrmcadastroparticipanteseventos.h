#pragma once

#include "tfrmcadastropadrao.h"

#include <QRandomGenerator>

#include <memory>

namespace Ui {
class TfrmCadastroParticipantesEventosCorpo;
}

class ListaConsulta;

// The participants of an event: their tickets bought and received, the
// kind of spectator, their roles and promotion, and the raffle among those
// who received tickets.
class TfrmCadastroParticipantesEventos final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroParticipantesEventos(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmCadastroParticipantesEventos() override;

    // Who draws the raffle's winner (the system's generator unless a test
    // gives its own).
    void definirGerador(QRandomGenerator *gerador) { m_gerador = gerador; }

private:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;
    void formatar();
    void sortear();

    std::unique_ptr<Ui::TfrmCadastroParticipantesEventosCorpo> ui;
    ListaConsulta *m_promocoes = nullptr;
    QRandomGenerator *m_gerador = QRandomGenerator::system();
};

// The library entry: the participants' registry on no record.
void CadastroParticipantesEventos();
