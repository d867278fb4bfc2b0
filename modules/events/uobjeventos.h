/*
 * Gives typed access to one participant's row by column number, and a search that works on a data
 * set without needing an instance.
 */
#pragma once

#include "uobjconexaobanco.h"

// One participant of an event (table TPARTICIPANTES_EVENTOS).
class TParticipantesEventos final : public TTransacaoBanco
{
public:
    explicit TParticipantesEventos(int AChaveParticipante);

    QString ClassName() const override { return QStringLiteral("TParticipantesEventos"); }

    // The key is the one column without a setter; it is given to the constructor.
    int Chave() const { return GetInt(0); }
    // The indexes follow the list passed to ObterCampos. A wrong one still compiles but reaches
    // another column.
    int Evento() const { return GetInt(1); }
    void setEvento(int valor) { SetInt(1, valor); }
    QString Descricao() const { return GetStr(2); }
    void setDescricao(const QString &valor) { SetStr(2, valor); }
    QString Documento() const { return GetStr(3); }
    void setDocumento(const QString &valor) { SetStr(3, valor); }
    QString Telefone() const { return GetStr(4); }
    void setTelefone(const QString &valor) { SetStr(4, valor); }
    int QtdIngressosComprados() const { return GetInt(5); }
    void setQtdIngressosComprados(int valor) { SetInt(5, valor); }
    int QtdIngressosEntregues() const { return GetInt(6); }
    // Stores the count as given; the comparison with the bought count is made by the form when it
    // saves.
    void setQtdIngressosEntregues(int valor) { SetInt(6, valor); }

    // The search of participants; positions aDataSet on the first chosen one.
    static TMatrizInteiro PesquisarParticipantesEventos(TOrvikClientDataSet *aDataSet);
};
