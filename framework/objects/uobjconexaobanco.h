#pragma once

#include "dinheiro.h"
#include "unttipos.h"
#include "unttiposfinanceiro.h"
#include "uobjparametros.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

class TOrvikClientDataSet;

// Base of every business object: works on one client dataset opened on a
// named server query, and offers the record operations (new, edit, save,
// cancel, delete under the server's delete control, refresh).
class TConexaoBanco
{
public:
    TConexaoBanco();
    virtual ~TConexaoBanco();
    TConexaoBanco(const TConexaoBanco &) = delete;
    TConexaoBanco &operator=(const TConexaoBanco &) = delete;

    // The class name that names its server queries ("TEmpresa" reads
    // "TBD_Empresa.SQLCadastro").
    virtual QString ClassName() const = 0;

    void ConectarTabela(const QString &AClasse_Metodo, const QList<TParam> &AParametros = {}, bool AStartPesquisa = false,
                        bool AExecutar = false, TOrvikClientDataSet *ADataSet = nullptr);
    static bool CriarConexaoDinamica(TOrvikClientDataSet *ADataSet);

    void Novo(bool chaveAutomatica);
    bool Alterar();
    void Cancelar();
    virtual bool Gravar();
    bool Excluir(bool excluirRelacionados = false, bool Questionar = true, bool ATransferirRelacionados = false,
                 const QString &AClasseMetodoTransferir = QString());
    void Refresh();

    bool GetInserindo() const;
    bool GetEditando() const;
    bool GetVazio() const;
    bool GetAberto() const;
    TOrvikClientDataSet *GetDataSetClasse() const { return m_dataSet; }
    TOrvikClientDataSet *CDS() const { return m_dataSet; }
    // The table: the one given, or the one the server names for the dataset's class.
    QString GetTabela() const;
    void SetTabela(const QString &tabela) { m_tabela = tabela; }

    const TMatrizTexto &Campos() const { return m_campos; }
    const QString &Filtro() const { return m_filtro; }
    void SetFiltro(const QString &filtro) { m_filtro = filtro; }
    bool ChaveAutoInc() const { return m_chaveAutoInc; }
    void SetChaveAutoInc(bool v) { m_chaveAutoInc = v; }
    int NovaChave() const { return m_novaChave; }
    int UltimaChaveExcluida() const { return m_ultimaChaveExcluida; }
    int UltimaChaveInserida() const { return m_ultimaChaveInserida; }

private:
    bool m_cdsProprio = false;
    TOrvikClientDataSet *m_dataSet = nullptr;
    QString m_filtro;
    TMatrizTexto m_campos;
    bool m_chaveAutoInc = false;
    int m_novaChave = 0;
    int m_ultimaChaveExcluida = 0;
    int m_ultimaChaveInserida = 0;
    QString m_tabela;
};

// A business object on one record of one table: built for a record key, it
// opens that record through "<class>.SQLCadastro" and exposes its columns as
// typed properties reached by an index. It is always in insert or edit state
// after construction and after each save.
class TTransacaoBanco : public TConexaoBanco
{
public:
    TTransacaoBanco(const QString &aNomeTabela, int aChaveTabela);
    ~TTransacaoBanco() override;

    // "0=CHAVE, 1=TDESCRICAO, ...": the k-th entry names the column of index k.
    void ObterCampos(const QString &indicesCampos, const QList<TParam> &AParametros = {});
    bool Gravar() override;

    void SetStr(int indice, const QString &valor);
    void SetInt(int indice, int valor);
    void SetDHr(int indice, const QDateTime &valor);
    void SetDat(int indice, const QDate &valor);
    void SetHor(int indice, const QTime &valor);
    void SetBln(int indice, bool valor);
    void SetExt(int indice, double valor);
    void SetDin(int indice, const Dinheiro &valor);
    void SetFK(int indice, int valor);
    void SetTTC(int indice, TTipoConta valor);
    void SetKey(int indice, int valor);
    void SetMemo(int indice, const QByteArray &valor);
    void SetArq(int indice, const QByteArray &valor);

    QString GetStr(int indice) const;
    int GetInt(int indice) const;
    QDateTime GetDHr(int indice) const;
    QDate GetDat(int indice) const;
    QTime GetHor(int indice) const;
    bool GetBln(int indice) const;
    double GetExt(int indice) const;
    // Money of a float column, exact (Dinheiro).
    Dinheiro GetDin(int indice) const;
    TTipoConta GetTTC(int indice) const;
    QByteArray GetMemo(int indice) const;
    QByteArray GetArq(int indice) const;

    int ChaveTabela() const { return m_chaveTabela; }

private:
    QString campo(int indice) const;

    int m_chaveTabela = 0;
    TMatrizTexto m_indiceCampo;
};
