/*
 * Gives typed, read-only access to one company row. The constructor registers the numbered field
 * map, and each getter then reads one index of it through the base class, so index and type must
 * agree with that map.
 */
#pragma once

#include "uobjconexaobanco.h"

// A company of the group (table TEMPRESAS).
class TEmpresa final : public TTransacaoBanco
{
public:
    explicit TEmpresa(int aChaveEmpresa);
    QString ClassName() const override { return QStringLiteral("TEmpresa"); }

    int chave() const { return GetInt(0); }
    QString EnderecoGoogleMaps() const { return GetStr(1); }
    QString Descricao() const { return GetStr(2); }
    QString NomeFantasia() const { return GetStr(3); }
    bool EmpresaPadrao() const { return GetBln(4); }
    QString CNPJ() const { return GetStr(5); }
    QString InscricaoEstadual() const { return GetStr(6); }
    // Returned as the bare stored integer, with no conversion to an enumeration, so the caller has
    // to interpret it.
    int TipoEndereco() const { return GetInt(7); }
    QString Logradouro() const { return GetStr(8); }
    QString Numero() const { return GetStr(9); }
    QString Complemento() const { return GetStr(10); }
    // This and the next three getters return keys of place records, not their names.
    int Bairro() const { return GetInt(11); }
    int Cidade() const { return GetInt(12); }
    int Estado() const { return GetInt(13); }
    int Pais() const { return GetInt(14); }
    QString Telefone() const { return GetStr(15); }
    QByteArray Logo() const { return GetMemo(16); }
    QString CEP() const { return GetStr(17); }
    QString Site() const { return GetStr(18); }
    QString InscricaoMunicipal() const { return GetStr(19); }
    int Regime() const { return GetInt(20); }

    // The company search; answers the chosen keys.
    static TMatrizInteiro PesquisarEmpresas(TOrvikClientDataSet *aDataSet);
};
