#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QPieSeries;
class TClientDataSet;
class TOrvikClientDataSet;

namespace Ui {
class TfrmGraficoPizza;
}

// The name a month number shows in the chart: 1 "Janeiro" to 12
// "Dezembro"; 0, or any number that is no month, "Nenhum".
QString NomeMes(int mes);

// One slice per row of the revenue rows, in their order, labelled with the
// month's name (the month number in the first field, the revenue in the
// second); no rows, no slice.
void MontarFatias(QPieSeries &serie, TClientDataSet &receitas);

// The revenue of the current year by month as a pie chart: "&Carregar
// dados" reads the months of the server's year and draws them, with the
// title "Receita Mensal".
class TfrmGraficoPizza final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmGraficoPizza(QWidget *AOwner);
    ~TfrmGraficoPizza() override;

private:
    void BitBtn1Click();

    std::unique_ptr<Ui::TfrmGraficoPizza> ui;
    TOrvikClientDataSet *cdsGraficoPizza = nullptr;
    QPieSeries *m_serie = nullptr;
};

// The library entry: the chart, modal.
void GerarGraficoPizza();
