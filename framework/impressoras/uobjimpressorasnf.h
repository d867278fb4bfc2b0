#pragma once

#include "uobjconexaobanco.h"
#include "unttiposimpressorasnf.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// One receipt (non-fiscal) printer profile of TIMPRESSORASNF and the printer
// of its layout. The layout names variables as "<<Tipo.Campo>>" (any letter
// case): the session company's and the record handed in. Only the make
// Epson prints, through our ESC/POS layer, on this workstation's target for
// the profile's port ([IMPRESSORAS] of conexao.ini):
//
//   TImpressorasNF impressora(chave);
//   impressora.Imprimir(variaveisDoComprovante);
//
// A port that does not open shows "Erro ao tentar se comunicar com a
// impressora %s %s através da porta %s." and answers false; a print that
// fails aborts with "Ocorreu um erro ao realizar a impressão." (nothing more
// is sent and the port is closed). Another make answers false and shows
// nothing.
class TImpressorasNF final : public TTransacaoBanco
{
public:
    // A record handed to the general Imprimir: its type's name and its
    // fields, by name, in their order.
    struct TRegistroVariaveis
    {
        QString Tipo;
        QList<QPair<QString, QString>> Campos;
    };

    explicit TImpressorasNF(int AChaveImpressora);
    QString ClassName() const override { return QStringLiteral("TImpressorasNF"); }

    int Chave() const { return GetInt(0); }
    QString Descricao() const { return GetStr(1); }
    void setDescricao(const QString &v) { SetStr(1, v); }
    // The make (position 2) and the model (position 3) as their ordinals.
    TMarcasImpressorasNF GetMarcaImpressoraNF(int indice) const;
    void SetMarcaImpressoraNF(int indice, TMarcasImpressorasNF valor);
    TModelosEpsonNF GetModeloImpressoraNF(int indice) const;
    void SetModeloImpressoraNF(int indice, TModelosEpsonNF valor);
    QString Porta() const { return GetStr(4); }
    void setPorta(const QString &v) { SetStr(4, v); }
    int Velocidade() const { return GetInt(5); }
    void setVelocidade(int v) { SetInt(5, v); }
    bool UsarGuilhotina() const { return GetBln(6); }
    void setUsarGuilhotina(bool v) { SetBln(6, v); }
    bool UsarGaveta() const { return GetBln(7); }
    void setUsarGaveta(bool v) { SetBln(7, v); }
    bool AtivarLog() const { return GetBln(8); }
    void setAtivarLog(bool v) { SetBln(8, v); }
    QString CaminhoLog() const { return GetStr(9); }
    void setCaminhoLog(const QString &v) { SetStr(9, v); }
    QString Layout() const { return GetStr(10); }
    void setLayout(const QString &v) { SetStr(10, v); }

    // Every variable name, the company's fields first, then the trip
    // voucher's, in field order ("TVariaveisImpressaoEmpresa.RazaoSocial").
    static QStringList ListaVariaveis();

    bool Imprimir(const TVariaveisImpressaoComprovanteViagem &AVariaveis);
    bool Imprimir(const TRegistroVariaveis &ARegistro);

    // The layout with every variable filled (values escaped, so that they
    // print as written), the layout's own backslashes doubled, and a line feed.
    static QString SubstituirVariaveis(const QString &ALayout, const TVariaveisImpressaoEmpresa &AEmpresa,
                                       const TRegistroVariaveis &ARegistro);

    static TRegistroVariaveis Registro(const TVariaveisImpressaoEmpresa &AEmpresa);
    static TRegistroVariaveis Registro(const TVariaveisImpressaoComprovanteViagem &AVariaveis);

private:
    static TVariaveisImpressaoEmpresa variaveisEmpresa();
};
