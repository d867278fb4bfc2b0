#pragma once

#include <QDate>
#include <QDialog>
#include <QList>

#include <cstdint>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTimeEdit;
class TClientDataSet;

namespace Ui {
class TfrmUtilizarMarcacoesPlanilha;
}

// The times of one employee on one day's trip sheets (entry, leaving for
// the interval, return from it, exit), any of which become time marks of
// that day, each with a reason, in one request.
class TfrmUtilizarMarcacoesPlanilha final : public QDialog
{
    Q_OBJECT

public:
    TfrmUtilizarMarcacoesPlanilha(QWidget *AOwner, int AChaveFuncionario, const QDate &ADataPonto);
    ~TfrmUtilizarMarcacoesPlanilha() override;

private:
    struct Marcacao
    {
        QCheckBox *utilizar;
        QTimeEdit *hora;
        QLabel *rotulo;
        QLineEdit *motivo;
        const char *configuracaoMotivo;
        const char *mensagemMotivo;
    };

    void btnOkClick();
    void AtivarMarcacao(const Marcacao &marcacao);

    std::unique_ptr<Ui::TfrmUtilizarMarcacoesPlanilha> ui;
    QList<Marcacao> m_marcacoes;
    int FChaveFuncionario = 0;
    QDate FDataPonto;
};

// The library entry: the trip-sheet marks of the employee on the day (a
// date serial, days since 1899-12-30).
void UtilizarMarcoesPlanilhaViagens(std::int32_t AChaveFuncionario, double ADataPonto);
