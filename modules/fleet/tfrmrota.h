#pragma once

#include "argumentosexatos.h"
#include "controlerota.h"
#include "map/directionsservice.h"
#include "valoresviagem.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TfrmRota;
}

// The taxi desk's map: origin, destination and stops, the alternative
// routes of the map service with their distance and time, the chosen one
// drawn, the destination city's rules and the fare of the chosen line. A
// fixed-value destination may be chosen and its stored route replayed; a
// route dragged on the map is kept for a destination. Modeless; it frees
// itself when closed.
class TfrmRota final : public QWidget
{
    Q_OBJECT

public:
    // `servico`: the map service (the HTTP one when none is given).
    explicit TfrmRota(QWidget *AOwner, std::unique_ptr<DirectionsService> servico = {});
    ORVIK_ARGUMENTOS_EXATOS(TfrmRota)
    ~TfrmRota() override;

    const ControleRota &Controle() const { return *m_controle; }
    // The route dragged or stored, as it would be saved: this window's own.
    const QString &XmlRotaModificada() const { return FXMLRotaRedirecionada; }
    const ValoresViagem &Valores() const { return m_valores; }
    const DestinoFixoViagem &DestinoFixo() const { return FValorFixo; }
    const ResultadoDirecoes &Resultado() const { return m_resultado; }

    // Runs the route request (the button "&Exibir rota" and the map's drag).
    void RequisitarRota(bool ARedirecionar = false, bool ACarregarRotaGravada = false);
    // Takes the drawn route through `ponto` (what dragging the map does).
    void ArrastarRota(const CoordenadaMapa &ponto);
    // Applies the answer of a place search of `texto` (only the latest
    // search's answer is shown).
    void AplicarSugestoes(const QString &texto, const QStringList &lugares);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Exibir();
    void PesquisarLugares();
    void AlternarDestinoFixo(bool ativo);
    void LimparDestinoFixo();
    void LimparDesconto();
    void LimparRegrasCidade();
    void AdicionarParada();
    void ExcluirParada();
    void EnderecoCliente();
    void EscolherDestinosFixos();
    void CarregarRotaGravada();
    void SelecionarLinha();
    void AnalisarValores();
    void AplicarDesconto();
    void GravarRotaModificada();
    void ImprimirComprovante();
    void ImprimirCupomDesconto();
    PedidoDirecoes Pedido() const;
    int LinhaSelecionada() const;

    std::unique_ptr<Ui::TfrmRota> ui;
    std::unique_ptr<DirectionsService> m_servico;
    std::unique_ptr<ControleRota> m_controle;
    ResultadoDirecoes m_resultado;
    QList<PontoPassagem> m_pontos;
    RegrasCidade m_regras;
    TarifaTaxi m_tarifa;
    ValoresViagem m_valores;
    DestinoFixoViagem FValorFixo;
    DescontoViagem FDadosDesconto;
    QString FDestinoDigitado;
    QString FTextoPesquisaEndereco;
    QString FXMLRotaRedirecionada;
    // The via point of the route being dragged.
    std::optional<CoordenadaMapa> m_pontoArrastado;
    bool FRedirecionar = false;
    bool m_modoDestinoFixo = false;
    bool m_exibida = false;
};

// The fleet entry: opens the map window without waiting.
void VisualizarMapa();
