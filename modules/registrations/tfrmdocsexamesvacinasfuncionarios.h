#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

class ComboConsulta;

namespace Ui {
class TfrmDocsExamesVacinasFuncionariosCorpo;
}

// The documents, medical exams and vaccines of an employee or a
// self-employed worker, with their dates and, when controlled, their due
// dates. A document names its kind and number.
class TfrmDocsExamesVacinasFuncionarios final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    // AChaveRegistro 0 opens the form on a new record; with
    // ASomenteDocumentos every record is a document.
    TfrmDocsExamesVacinasFuncionarios(QWidget *AOwner, int AChaveFuncionario, int AChaveRegistro,
                                      bool ASomenteDocumentos);
    ~TfrmDocsExamesVacinasFuncionarios() override;

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;

private:
    bool EditandoOuInserindo() const;
    void MostrarRegistro();
    void MostrarTipo();
    void MostrarVencimento();
    void chkControlarVencimentoClick(bool marcado);

    std::unique_ptr<Ui::TfrmDocsExamesVacinasFuncionariosCorpo> ui;
    std::unique_ptr<ComboConsulta> m_funcionarios;
    std::unique_ptr<ComboConsulta> m_tiposDocumento;
    int m_chaveFuncionario = 0;
    bool m_somenteDocumentos = false;
};
