#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

#include <cstdint>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class SubListaRegistro;

// Travel packages: validity, price in a currency, trip dates of an
// excursion, details, and three lists of the package: the cost forecast
// with the markup that suggests its price, the expenses incurred, and the
// supplementary items taken from the catalogue. Forecasts and expenses are
// edited in the module's own dialogs; their current values are the
// server's.
class TfrmCadastroPacotesViagens final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroPacotesViagens(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmCadastroPacotesViagens)

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;

private:
    // The permissions of the two edited lists, read once.
    struct Permissoes
    {
        bool cadastrar = false, alterar = false, excluir = false;
    };

    QWidget *montarDetalhes();
    QWidget *montarPrevisoes();
    QWidget *montarDespesas();
    QWidget *montarItens();
    QWidget *montarLista(SubListaRegistro *&lista, const QString &consulta, const char *grade,
                         const QList<ColunaGrade> &colunas, const char *prefixo, QWidget *rodape);

    bool comPacote() const;
    int chavePacote() const;
    void aoMudarPacote();
    void mostrarDatas();
    void atualizarMarkup();
    void atualizarValorAtual();
    void atualizarTotais();
    // Opens the forecast or expense dialog of the module (new: key 0).
    void abrirRegistro(bool despesa, bool novo);
    void excluirRegistro(bool despesa);
    void adicionarItens();
    void editarItem();
    void removerItem();

    QTabWidget *pgcPacote = nullptr;
    QDateEdit *dtpInicioVigencia = nullptr;
    QDateEdit *dtpFimVigencia = nullptr;
    QDateEdit *dtpDataInicio = nullptr;
    QDateEdit *dtpDataFim = nullptr;
    QCheckBox *chkDataFimVigencia = nullptr;
    QCheckBox *chkExcursao = nullptr;
    QLineEdit *edtValorAtual = nullptr;
    QLineEdit *edtMarkup = nullptr;
    QLineEdit *edtValorMarkup = nullptr;
    QLineEdit *edtValorTotal = nullptr;
    QLabel *lblTotalCustos = nullptr;
    QLabel *lblTotalPessoa = nullptr;
    QLabel *lblTotalAtualPessoa = nullptr;
    QLabel *lblTotalDespesas = nullptr;
    QPlainTextEdit *mmoDetalhesItem = nullptr;
    SubListaRegistro *m_previsoes = nullptr;
    SubListaRegistro *m_despesas = nullptr;
    SubListaRegistro *m_itens = nullptr;
    Permissoes m_permPrevisoes;
    Permissoes m_permDespesas;
};

// The library entry.
void CadastroPacotes(std::int32_t AChaveRegistro, bool ANovoRegistro);
