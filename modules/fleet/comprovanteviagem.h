#pragma once

#include "unttiposimpressorasnf.h"
#include "valoresviagem.h"

#include <QDate>
#include <QStringList>
#include <QTime>

// What a trip receipt (or quote) prints: the trip data the operator gave,
// the route and the fare as the map window shows them.
struct DadosComprovante
{
    QString motorista;
    QString cliente;
    QString telefone;
    QString veiculo;
    bool paga = false;
    QDate data;
    QTime hora;
    ValoresViagem valores;
    DescontoViagem desconto;
    QString origem;
    QString destino;
    QString descricaoDestinoFixo;
    QStringList paradas;
};

TVariaveisImpressaoComprovanteViagem VariaveisComprovante(const DadosComprovante &dados);

// The discount coupon's variables: the value and the percentage alone.
TVariaveisImpressaoComprovanteViagem VariaveisCupomDesconto(double percentual, double valor);
