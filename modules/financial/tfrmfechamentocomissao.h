#pragma once

#include "unttiposfuncionario.h"

#include <QDate>
#include <QDialog>
#include <QStringList>

#include <utility>

class ModeloConjuntoDados;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;
class TOrvikClientDataSet;

// An employee's commission lines of a period for one commission kind, with
// the base and commission totals, closed on the server in one request.
class TfrmFechamentoComissao final : public QDialog
{
    Q_OBJECT

public:
    TfrmFechamentoComissao(QWidget *aOwner, int aChaveFuncionario, int AChaveCargoFuncionario);

    // The period proposed on `hoje`: the whole month that holds the day 31
    // days before it.
    static std::pair<QDate, QDate> PeriodoPadrao(const QDate &hoje);
    // The server queries of a kind's lines, in the order they are read.
    static QStringList ConsultasDoTipo(TTipoComissaoCargo tipo);
    // The percentage a closing sends: the lines' percentage for the fixed
    // percentage on trips, 0 for every other kind.
    static double PercentualEnviado(TTipoComissaoCargo tipo, double percentual);

private:
    struct Linha
    {
        int origem = 0;
        int documento = 0;
        QString descricao;
        QDateTime data;
        double base = 0;
        double percentual = 0;
        double comissao = 0;
    };

    void btnConsultarClick();
    void btnFecharComissaoClick();
    void CriarResultado();
    void MostrarTotais();

    int chaveFuncionario = 0;
    int chaveCargo = 0;
    TTipoComissaoCargo TipoComissao = tccNenhum;
    double valorTotalBase = 0;
    double valorTotalComissao = 0;
    double percentualComissao = 0;

    QComboBox *cboTiposComissoes = nullptr;
    QDateEdit *dtpDe = nullptr;
    QDateEdit *dtpAte = nullptr;
    QPushButton *btnConsultar = nullptr;
    QPushButton *btnFecharComissao = nullptr;
    QTableView *grdComissao = nullptr;
    QLineEdit *edtValorBase = nullptr;
    QLineEdit *edtValorComissao = nullptr;
    TOrvikClientDataSet *cdsComissao = nullptr;
    ModeloConjuntoDados *m_modelo = nullptr;
};

// The library entry: the dialog of the employee and job position over the
// backdrop form.
void VerificarComissao(std::int32_t AChaveFuncionario, std::int32_t AChaveCargo);
