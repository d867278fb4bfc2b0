#pragma once

#include "uobjconexaobanco.h"
#include "unttiposcadastro.h"

#include <QDate>
#include <QString>
#include <QStringList>

// One person or company of any kind (customer, supplier, employee...) of the
// table TENTIDADES, and the people search restricted to a set of kinds.
class TCadastroEntidade final : public TTransacaoBanco
{
public:
    explicit TCadastroEntidade(int aChaveEntidade);

    QString ClassName() const override { return QStringLiteral("TCadastroEntidade"); }

    int chave() const { return GetInt(0); }
    QString descricao() const { return GetStr(1); }
    void setDescricao(const QString &v) { SetStr(1, v); }
    TTipoPessoa tipoPessoa() const { return static_cast<TTipoPessoa>(GetInt(2)); }
    void setTipoPessoa(TTipoPessoa v) { SetInt(2, v); }
    TTipoSexo sexo() const { return static_cast<TTipoSexo>(GetInt(3)); }
    void setSexo(TTipoSexo v) { SetInt(3, v); }
    QString CPF_CNPJ() const { return GetStr(4); }
    void setCPF_CNPJ(const QString &v) { SetStr(4, v); }
    QString RG_IE() const { return GetStr(5); }
    void setRG_IE(const QString &v) { SetStr(5, v); }
    QDate dataNascimento() const { return GetDat(6); }
    void setDataNascimento(const QDate &v) { SetDat(6, v); }
    bool bloqueado() const { return GetBln(7); }
    void setBloqueado(bool v) { SetBln(7, v); }
    QString eMail() const { return GetStr(8); }
    void setEMail(const QString &v) { SetStr(8, v); }
    QString telefone() const { return GetStr(9); }
    void setTelefone(const QString &v) { SetStr(9, v); }
    QString NumeroPIS() const { return GetStr(10); }
    void setNumeroPIS(const QString &v) { SetStr(10, v); }
    QString NumeroCTPS() const { return GetStr(11); }
    void setNumeroCTPS(const QString &v) { SetStr(11, v); }
    QString SerieCTPS() const { return GetStr(12); }
    void setSerieCTPS(const QString &v) { SetStr(12, v); }
    QDate DataAdmissao() const { return GetDat(13); }
    void setDataAdmissao(const QDate &v) { SetDat(13, v); }
    int ChaveCargo() const { return GetInt(14); }
    void setChaveCargo(int v) { SetFK(14, v); }
    int CondPagamentoPagarPadrao() const { return GetInt(15); }
    void setCondPagamentoPagarPadrao(int v) { SetFK(15, v); }
    int CondPagamentoReceberPadrao() const { return GetInt(16); }
    void setCondPagamentoReceberPadrao(int v) { SetFK(16, v); }
    QString Site() const { return GetStr(17); }
    void setSite(const QString &v) { SetStr(17, v); }
    QString NomeFantasia() const { return GetStr(18); }
    void setNomeFantasia(const QString &v) { SetStr(18, v); }
    TTipoEntidade TipoEntidadeCadastro() const { return static_cast<TTipoEntidade>(GetInt(19)); }
    void setTipoEntidadeCadastro(TTipoEntidade v) { SetInt(19, v); }

    // The texts of an enumeration in ordinal order, for a combo box whose
    // item index is the stored ordinal (CarregarCombo fills one).
    static QStringList TiposLogradouro();
    static QStringList TiposEndereco();
    static QStringList TiposSexo();
    static QStringList TiposPessoa();

    // The calculated columns of the people search.
    static const TCamposCalculados CamposCalculados;
    // The search's filter for the set: parameter name and check-box caption.
    static QString ParametroFiltroEntidades(TTiposEntidades aTipos);
    static QString LegendaFiltroEntidades(TTiposEntidades aTipos);
    // "0, 3" for customers and employees.
    static QString TextoTiposEntidades(TTiposEntidades aTipos);
    // The people search limited to the kinds of the set; answers the chosen keys.
    static TMatrizInteiro PesquisarEntidade(TOrvikClientDataSet *aDataSet, TTiposEntidades aTipos);
};

// The link of a person to one of its kinds (table TRELACOESENTIDADES): a
// person belongs to each kind it has a row of.
class TRelacionamentoEntidades final : public TTransacaoBanco
{
public:
    // aChaveRelacionamento 0: a new link.
    explicit TRelacionamentoEntidades(int aChaveRelacionamento);

    QString ClassName() const override { return QStringLiteral("TRelacionamentoEntidades"); }

    int chave() const { return GetInt(0); }
    int chaveEntidade() const { return GetInt(1); }
    void setChaveEntidade(int v) { SetFK(1, v); }
    TTipoEntidade tipoEntidade() const { return static_cast<TTipoEntidade>(GetInt(2)); }
    void setTipoEntidade(TTipoEntidade v) { SetInt(2, v); }

    // The key of the person's link to the kind; 0 when it has none.
    static int LocalizarRelacaoEntidade(int aChaveEntidade, TTipoEntidade tipoEntidade);
};
