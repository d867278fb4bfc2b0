#pragma once

#include "tclientdataset.h"

#include "excecoes.h"
#include "thttpcliente.h"
#include "uobjparametros.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <memory>

// The server refused a dataset write: "Ocorreu um erro ao executar o método
// externo '<operation>'." with the server class and query on the next lines.
// When the server said why (a 4xx with its reason) the error is a refusal,
// whose text is that reason.
class EMetodoExterno : public Exception
{
public:
    explicit EMetodoExterno(QString mensagem, QString recusa = {})
        : Exception(std::move(mensagem)), m_recusa(std::move(recusa)) {}
    QString ClassName() const override { return QStringLiteral("EMetodoExterno"); }
    QString TextoRecusa() const override { return m_recusa; }

private:
    QString m_recusa;
};

// The dataset of every form and business object: it fills itself from a
// server query ("TBD_Empresa.SQLCadastro") when it opens, and its own Post,
// Delete and Refresh write to and re-read from the server at once.
//
// Post, Delete and Refresh hide the base class's on purpose: code that holds
// a TOrvikClientDataSet reaches the server; code that holds the base class
// (grids, bound editors, navigation that posts on its way) changes only the
// local rows. Opening always goes to the server.
//
// Every request copies the current credentials of the client the dataset is
// bound to (the library's shared client unless SetIdHTTP named another) and
// the current server address, at the moment it is sent.
class TOrvikClientDataSet final : public TClientDataSet
{
    Q_OBJECT

public:
    explicit TOrvikClientDataSet(QObject *AOwner = nullptr);
    ~TOrvikClientDataSet() override;

    // "TEmpresa.SQLCadastro" becomes "TBD_Empresa.SQLCadastro"; a name that
    // holds "BD_" is kept; a blank one unbinds the query (URL untouched).
    void SetClasseMetodoServidor(const QString &valor);
    const QString &ClasseMetodoServidor() const { return m_classeMetodoServidor; }
    const QString &ClasseServidor() const { return m_classeServidor; }
    const QString &MetodoClasseServidor() const { return m_metodoClasseServidor; }

    TParametros &Parametros() { return m_parametros; }
    const TParametros &Parametros() const { return m_parametros; }
    TParametros &GetParametros() { return m_parametros; }

    // The dataset's own client, and the client whose settings it copies.
    THTTPCliente &IdHTTP() { return *m_idHTTP; }
    THTTPCliente *OldIdHTTP() const { return m_oldIdHTTP; }
    void SetIdHTTP(THTTPCliente *ACliente);

    // The last request URL, or an external one given here (which unbinds the
    // server query).
    const QString &URL() const { return m_url; }
    void SetURL(const QString &AUrl);
    bool URLExterna() const { return m_urlExterna; }

    int QuantidadeRegistrosURL() const { return m_quantidadeRegistrosURL; }
    void SetQuantidadeRegistrosURL(int quantidade) { m_quantidadeRegistrosURL = quantidade; }
    bool InverterOrdemRegistrosURL() const { return m_inverterOrdemRegistrosURL; }
    void SetInverterOrdemRegistrosURL(bool inverter) { m_inverterOrdemRegistrosURL = inverter; }

    // Posts locally, writes the record to the server (InserirDados with every
    // field, AtualizarDados with the changed ones), re-reads the query and
    // stands on the record. Answers its key. AfterPost runs once, after the
    // server write. A refusal raises EMetodoExterno; a write that failed in
    // any way leaves the record in the edit or insert it was in, with its
    // values, as a failed post of any dataset does. With local changes on,
    // only the local post.
    int Post();
    // A record written with more than its own row (a person with its kinds)
    // replaces InserirDados and AtualizarDados: the write gets the record's
    // key (0 for a new one) and its delta, sends them in one request of its
    // own and answers the key (0: not written). A refusal it raises as
    // EIdHTTPProtocolException reaches the user as a refused write does.
    using TGravacaoServidor = std::function<int(int AChave, const QByteArray &ADelta)>;
    void SetGravacaoServidor(TGravacaoServidor AGravacao) { m_gravacaoServidor = std::move(AGravacao); }
    // Local changes: the rows are read from the server but their changes are
    // kept here until their owner sends them (a detail list saved with its
    // master record), so a post, and a move away from an edited row, only
    // post locally and the change log holds what to send.
    bool AlteracoesLocais() const { return m_alteracoesLocais; }
    void SetAlteracoesLocais(bool locais) { m_alteracoesLocais = locais; }
    // Deletes locally and on the server (ExcluirDados); a refusal re-reads
    // the query and raises EMetodoExterno ('CancelDadosCds').
    void Delete();
    // Re-reads the query, keeping the record by CHAVE (or the position);
    // refused while a record is in edit or insert.
    void Refresh();
    // Reads the query again with these parameters only (none kept from the
    // last read): a list refreshed for what its filter now asks. A record in
    // edit or insert refuses it, parameters and rows untouched.
    void Reabrir(const QList<TParam> &AParametros);
    // Runs the query on the server without loading its answer.
    void Execute();
    TDataSetNotifyEvent BeforeExecute, AfterExecute;

    // Typed reads of the current record by field name.
    int GetInt(const QString &aCampo) const;
    QString GetStr(const QString &aCampo) const;
    double GetExt(const QString &aCampo) const;
    QDateTime GetDH(const QString &aCampo) const;
    QDate GetData(const QString &aCampo) const;
    QTime GetHora(const QString &aCampo) const;
    // Text fields: "T" or "S"; integer fields: 1; others their boolean value.
    bool GetBln(const QString &aCampo) const;

    // The JSON dataset of the records seen (filter applied), from the first;
    // with AQuantidade > 0 only the last that many; AInverter writes them last
    // to first. AClasseMetodo only names the rows for the caller: the format
    // has no place for it.
    static QByteArray OrvikClientDataSetToJson(const TClientDataSet &ACds, const QString &AClasseMetodo = {},
                                               int AQuantidade = 0, bool AInverter = false);
    // Replaces structure and rows of ACds with a JSON dataset (raw text, so
    // that the field order is kept); an empty array leaves ACds alone.
    // Raises EConvertError when the text is not a JSON dataset or a value
    // does not convert.
    static void JSonToOrvikClientDataSet(QByteArrayView AJson, TClientDataSet &ACds);
    static std::unique_ptr<TOrvikClientDataSet> JSonToOrvikClientDataSet(QByteArrayView AJson);
    // Byte lists: ["1, 2, 255", 3].
    static QJsonArray ArquivoToJson(QIODevice &AStream);
    static QByteArray JSonToArquivo(const QJsonValue &AListaBytes);
    static bool ECampoBlobAnexo(const QString &AFieldName);

    // The delta of the current record: every data field, or with AEditado
    // only those whose value changed since the record was loaded.
    QByteArray MontarJSonDelta(const QString &AClasseServidor, bool AEditado) const;
    static QByteArray MontarJSonParametros(const TParametros &AParametros);
    QJsonArray MontarJSonRegistroAtual() const;

    // The GetDados request line for the current query and parameters.
    QString MontarUrlGetDados(bool AExecutar) const;

    // The raw JSON text of what the last answer that opened the dataset
    // carried after its rows (a third element), empty when nothing: a stored
    // script's answer says there that the server cut its rows.
    const QByteArray &ComplementoResposta() const { return m_complementoResposta; }

protected:
    void CarregarAoAbrir() override;
    // Bound to a server query, a record posted only to the local rows would
    // never reach the server and be lost at the next re-read: moving away
    // from a record in edit or insert is refused; the caller posts (this
    // class's Post) or cancels first. With local changes on, the move posts
    // locally.
    void SairDaEdicao() override;

private:
    QByteArray buscar(bool AExecutar);
    THTTPCliente &clientePronto();
    int gravarNoServidor(TDataSetState estado);
    void refreshInterno(int AChave);
    int chaveAtual() const;
    // Raises EMetodoExterno for the operation, with the server's answer when
    // it refused with one.
    [[noreturn]] void recusado(const QString &AMetodoExterno, const EIdHTTPProtocolException *AResposta = nullptr) const;

    QString m_classeMetodoServidor;
    QString m_classeServidor;
    QString m_metodoClasseServidor;
    TParametros m_parametros;
    std::unique_ptr<THTTPCliente> m_idHTTP;
    THTTPCliente *m_oldIdHTTP = nullptr;
    QString m_url;
    bool m_urlExterna = false;
    int m_quantidadeRegistrosURL = 0;
    bool m_inverterOrdemRegistrosURL = false;
    bool m_conexaoEstabelecida = false;
    bool m_alteracoesLocais = false;
    QByteArray m_complementoResposta;
    TGravacaoServidor m_gravacaoServidor;
};

// Opens a closed dataset when AbrirSeFechado; otherwise merges its change log
// (when it keeps one) and re-reads it from the server keeping the record.
void RefreshDataSet(TOrvikClientDataSet *dataSet, bool AbrirSeFechado);
