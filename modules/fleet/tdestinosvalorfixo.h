#pragma once

#include "dinheiro.h"
#include "unttipos.h"
#include "unttiposfrota.h"
#include "uobjconexaobanco.h"

#include <QString>

class TOrvikClientDataSet;

// A fixed-value destination (TDESTINOS_VALOR_FIXO): a place to which trips
// are priced by stored values instead of, or besides, the taximeter.
class TDestinosValorFixo final : public TTransacaoBanco
{
public:
    explicit TDestinosValorFixo(int AChaveDestino);
    QString ClassName() const override { return QStringLiteral("TDestinosValorFixo"); }

    int Chave() const { return GetInt(0); }
    void setChave(int v) { SetKey(0, v); }
    QString Descricao() const { return GetStr(1); }
    void setDescricao(const QString &v) { SetStr(1, v); }
    QString EnderecoMapa() const { return GetStr(2); }
    void setEnderecoMapa(const QString &v) { SetStr(2, v); }
    TTipoValorDestino GetTipoValor() const { return TTipoValorDestino(GetInt(3)); }
    void SetTipoValor(TTipoValorDestino v) { SetInt(3, int(v)); }
    Dinheiro ValorBandeiraI() const { return GetDin(4); }
    void setValorBandeiraI(const Dinheiro &v) { SetDin(4, v); }
    Dinheiro ValorBandeiraII() const { return GetDin(5); }
    void setValorBandeiraII(const Dinheiro &v) { SetDin(5, v); }
    Dinheiro ValorFixo() const { return GetDin(6); }
    void setValorFixo(const Dinheiro &v) { SetDin(6, v); }
    double Distancia() const { return GetExt(7); }
    void setDistancia(double v) { SetExt(7, v); }
    bool DestinoComValorTabelado() const { return GetBln(8); }
    void setDestinoComValorTabelado(bool v) { SetBln(8, v); }

    // The destinations' search: code, name, distance, band I value and the
    // value of the destination's kind; answers the chosen keys (empty when
    // cancelled).
    static TMatrizInteiro PesquisarDestinoValorFixo(TOrvikClientDataSet *aDataSet = nullptr);
};
