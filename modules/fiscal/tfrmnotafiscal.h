#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

#include <cstdint>
#include <memory>

class ListaConsulta;
class ListasLugares;
class ModeloConjuntoDados;
class QAction;
class SubListaRegistro;
class TOrvikClientDataSet;

namespace Ui {
class TfrmNotaFiscalCorpo;
}

// One NF-e invoice as the server keeps it: header, emitter, recipient,
// items, referenced invoice and correction letters, with its state at a
// glance. The user keeps the invoice's data; the server numbers, signs,
// transmits, cancels and corrects it (the context menu's actions) and keeps
// the XML texts the DANFE and the letters print from. An invoice signed or
// transmitted is no longer changed, nor are its items.
class TfrmNotaFiscal final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    TfrmNotaFiscal(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro);
    ORVIK_ARGUMENTOS_EXATOS(TfrmNotaFiscal)
    ~TfrmNotaFiscal() override;

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;
    void btnNovoClick() override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool Marcada(const char *campo) const;
    bool ComNota() const;
    bool Inserindo() const;
    bool EditandoOuInserindo() const;
    bool ComCarta() const;
    int ChaveCarta() const;
    void HabilitarBotoes();
    void ControlarPaginas();
    void HabilitarMenu();
    void MostrarCorrecao();

    void Localizar();
    void EscolherDestinatario();
    void EscolherEnderecoDestinatario();
    void ConsultarCEP(bool emitente);
    void RemoverEspacosReferenciada();
    void EditarItem(bool novo);
    void ExcluirItem();
    void ImprimirDANFE();
    void ImprimirCCe();

    void AssinarTransmitir();
    // The invoice's (or, daCarta, the current letter's) XML to the address
    // the user confirms.
    void EnviarEmail(QAction *item, const QString &titulo, const QString &metodo, bool daCarta);
    void EmitirCartaCorrecao();
    void CancelarNFe();
    void GravarXML();

    std::unique_ptr<Ui::TfrmNotaFiscalCorpo> ui;
    SubListaRegistro *m_itens = nullptr;
    SubListaRegistro *m_cartas = nullptr;
    TOrvikClientDataSet *cdsItensNotaFiscal = nullptr;
    TOrvikClientDataSet *cdsCartasCorrecao = nullptr;
    ListasLugares *m_lugaresEmitente = nullptr;
    ListasLugares *m_lugaresDestinatario = nullptr;
    QList<ListaConsulta *> m_listas;

    QAction *mnuAssinarTransmitir = nullptr;
    QAction *mnuEnviarEmailNFe = nullptr;
    QAction *mnuEmitirCartaCorrecao = nullptr;
    QAction *mnuEnviarEmailCCe = nullptr;
    QAction *mnuCancelarNFe = nullptr;
    QAction *mnuEnviarEmailCancelamento = nullptr;
    QAction *mnuGravarXML = nullptr;
};

// The library entry NotaFiscal: the invoice of that key, or a new one,
// modally. (NotaFiscal is also the NF-e component's document class.)
void AbrirNotaFiscal(std::int32_t AChaveNotaFiscal, bool ANovoRegistro);
