#pragma once

#include "tfrmcadastropadrao.h"

#include <QHash>

#include <memory>

class ListaConsulta;
class ModeloConjuntoDados;
class QCheckBox;
class TOrvikClientDataSet;

namespace Ui {
class TfrmCondicoesPagamentoCorpo;
}

// The payment conditions: cash or in installments, for receivables or
// payables, and one line per installment with its due rule and the payment
// types it accepts, exactly one of them its default.
class TfrmCondicoesPagamento final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCondicoesPagamento(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmCondicoesPagamento() override;

protected:
    void ControlarEdicao() override;
    void btnNovoClick() override;

private:
    // The lines and the type list follow the condition; the accepted types
    // follow the line.
    void condicaoMudou();
    void linhaMudou();
    int chaveCondicao() const;
    int chaveLinha() const;
    int tipoCondicao() const;
    bool aVista() const;
    void abrirLinha(bool nova);
    void excluirLinha();
    void clonarLinha();
    void adicionarTipoAceito();
    void adicionarTodosTipos();
    void definirPadrao();
    void excluirTipoAceito();
    void abrirTiposPagamento();
    void lerDescricoesTipos();

    std::unique_ptr<Ui::TfrmCondicoesPagamentoCorpo> ui;
    QCheckBox *chkAtivo = nullptr;
    ListaConsulta *m_tiposAVista = nullptr;
    TOrvikClientDataSet *cdsParcelasCondicao = nullptr;
    TOrvikClientDataSet *cdsTiposPagamentoParcela = nullptr;
    ModeloConjuntoDados *m_modeloParcelas = nullptr;
    ModeloConjuntoDados *m_modeloTipos = nullptr;
    // Descriptions of the payment types of the condition's kind, by key.
    QHash<int, QString> m_descricoesTipos;
    int m_condicaoAberta = -1;
    int m_tipoAberto = -1;
};

// The library entry: the registry on no record.
void CondicoesPagamento();
