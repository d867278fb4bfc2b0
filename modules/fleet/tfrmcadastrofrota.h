#pragma once

#include "argumentosexatos.h"
#include "horasplanilha.h"
#include "tfrmcadastropadrao.h"

#include <QColor>
#include <QDateTime>

#include <memory>

class ListaConsulta;
class QToolButton;
class ModeloConjuntoDados;
class TOrvikClientDataSet;

namespace Ui {
class TfrmCadastroFrotaCorpo;
}

// The vehicles of the fleet and each vehicle's dashboard: its default
// account groups, payment type, supplier and reason of use, its documents
// and attachments, its expenses in the financial module (posted, opened and
// undone from here) and its register of trips, both printable.
class TfrmCadastroFrota final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroFrota(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmCadastroFrota)
    ~TfrmCadastroFrota() override;

    // The moment an expenses query is taken as made: the server's, unless a
    // test gives its own clock.
    void DefinirRelogio(Relogio relogio) { m_relogio = std::move(relogio); }

    // The text colour of an expense row (0-based): open ones navy while due
    // at or after the moment they were queried, red before it; settled and
    // renegotiated ones green; invalid for the default.
    QColor CorTextoDespesa(int linha) const;
    // The filters the two prints show under their titles.
    QString FiltroImpressaoDespesas() const;
    QString FiltroImpressaoViagens() const;

    TOrvikClientDataSet *Despesas() const { return m_despesas; }
    TOrvikClientDataSet *Viagens() const { return m_viagens; }
    TOrvikClientDataSet *Documentos() const { return m_documentos; }

    void btnConsultarDespesasClick();
    void btnConsultarViagensClick();
    void btnLancarDespesaClick();
    void btnImprimirDespesasClick();
    void btnImprimirViagensClick();
    void mnuDesfazerLancamentoViagemClick();
    void mnuDesfazerLancamentoFinanceiroViagemClick();

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;

private:
    bool Editando() const;
    bool TemVeiculo() const;
    bool TemLinha(const TOrvikClientDataSet *dados) const;
    bool ViagemLancada() const;
    int ChaveVeiculo() const;
    void AoMudarVeiculo();
    void AbrirDocumentos();
    void ControlarEdicaoDocumentos();
    void ControlarMenus();
    void Totalizar();
    void EditarDocumento(bool novo);
    void ExcluirDocumento();
    void AbrirLancamentoFrota(int lancamento);
    void AbrirContaDespesa();
    void DesfazerLancamentoDespesa();
    void ListarContasViagem();
    void RelerVeiculo();
    void AbrirMotoristas();
    void AbrirListas();
    // The add button opens another registry (when there is one), then reads
    // the list again.
    void AdicionarCom(QToolButton *botao, void (*registro)(), ListaConsulta *lista);

    std::unique_ptr<Ui::TfrmCadastroFrotaCorpo> ui;
    TOrvikClientDataSet *m_documentos = nullptr;
    TOrvikClientDataSet *m_despesas = nullptr;
    TOrvikClientDataSet *m_viagens = nullptr;
    QList<ListaConsulta *> m_gruposConta;
    ListaConsulta *m_tiposPagamento = nullptr;
    ListaConsulta *m_fornecedores = nullptr;
    ListaConsulta *m_motivos = nullptr;
    Relogio m_relogio;
    QDateTime m_momentoDespesas;
    int m_veiculoAberto = -1;
};

// The library entry.
void CadastroFrota();
