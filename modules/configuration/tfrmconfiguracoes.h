#pragma once

#include <QDialog>
#include <QList>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QPushButton;
class TClientDataSet;
class TConsulta;
class TOrvikClientDataSet;
class VinculoEditores;

namespace Ui {
class TfrmConfiguracoes;
}

// A setting the form shows: its control, the settings dataset of its tab
// and the field it edits.
struct VinculoConfiguracao
{
    const char *controle;
    const char *dataSet;
    const char *campo;
};

// Every setting the form binds, tab by tab.
const QList<VinculoConfiguracao> &VinculosConfiguracoes();

// The settings of the session's company, one tab per area, each tab one
// settings record of its area: "&Alterar" edits the record of the tab shown,
// "&Gravar" checks and saves it and reloads the session so that every
// reader sees the new values, "&Cancelar" drops the changes. Leaving a tab
// while editing asks whether to save. The lookup boxes list the rows of
// their registries, whose forms open beside them when their module offers
// them.
class TfrmConfiguracoes final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmConfiguracoes(QWidget *AOwner);
    ~TfrmConfiguracoes() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    struct Lista;

    void criarListas();
    void criarBotoes();
    // Opens another module's form from a button and then re-reads lists.
    void ligarBotao(QPushButton *botao, std::function<void()> abrir, const QList<Lista *> &listas);
    // Re-reads the lists (opening a closed one) and refills their boxes;
    // with no list named, refills every box from the lists as they are.
    void releerListas(const QList<Lista *> &listas);
    void vincularAba();
    void atualizarBotoes(bool releitura = true);
    bool editando() const;
    TOrvikClientDataSet *dadosDaAba(int aba) const;

    void btnAlterarClick();
    void btnGravarClick();
    void btnCancelarClick();
    void pgcConfiguracoesChange(int aba);

    // The checks before a save; each failure shows its message, moves the
    // focus to the field and aborts the save.
    void validarFinanceiro(TClientDataSet &dados);
    void validarFuncionarios(TClientDataSet &dados);
    void validarFrota(TClientDataSet &dados);
    [[noreturn]] void recusar(QWidget *campo, const QString &mensagem);

    // The pickers of the account groups and the sub-stock.
    void selecionarGrupoConta(QComboBox *combo, const char *campo, int tipoOperacao);
    void selecionarSubEstoque();

    std::unique_ptr<Ui::TfrmConfiguracoes> ui;
    std::unique_ptr<TConsulta> m_cadastro;
    QList<TOrvikClientDataSet *> m_dados;
    QList<VinculoEditores *> m_vinculos;
    std::vector<std::unique_ptr<Lista>> m_listas;
    int m_abaAtual = 0;
    // The field a failed check put the focus on.
    QWidget *m_campoRecusado = nullptr;
    bool m_mostrado = false;
};

// The library entry: the settings form, modal.
void AbrirConfiguracoesGlobais();
