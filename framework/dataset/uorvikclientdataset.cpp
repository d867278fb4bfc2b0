/*
 * Loads a dataset's rows from a REST server and sends each posted or deleted record back to it.
 * Opening sends a GET, to an address built from the bound server method and the parameters or to a
 * URL given as it is, and installs the packet read from the JSON answer. Post and Delete change
 * the local rows first, send the change and then merge the change log; a refused write goes back
 * to editing, and a refused delete reloads the rows. A bound method and an external URL exclude
 * each other, and with no bound method, posting, deleting and refreshing stay local. The remaining
 * code turns datasets, parameters and files into JSON and back.
 */
#include "uorvikclientdataset.h"

#include "conexaocompartilhada.h"
#include "conjuntodados.h"
#include "constanteswire.h"
#include "deltajson.h"
#include "escritorconjuntodados.h"
#include "pacotejson.h"
#include "parametrosjson.h"
#include "textobrasileiro.h"
#include "unttipos.h"
#include "uobjmetodosrest.h"
#include "valorjson.h"

#include <QJsonDocument>

#include <algorithm>
#include <optional>

namespace {

// The code a field is written with. Every blob keeps the blob code and
// travels as its byte list: written as text, bytes that are not UTF-8 (a
// JPEG logo) would arrive changed.
TTipoDadosParametros codigoDoCampo(const TField &campo)
{
    return campo.DataType() == ftBlob ? tdpBlob : CodigoDoTipo(campo.DataType());
}

int tamanhoDoCampo(const TField &campo)
{
    // Booleans are described with size 0, whatever size the field was given.
    return campo.DataType() == ftBoolean ? 0 : campo.Size();
}

TTipoDadosParametros codigoDoParametro(const TParam &p)
{
    // A declared type wins over the value's own; only ftUnknown is worked out from the value, and
    // a value of no listed type, null included, counts as text.
    TFieldType tipo = p.DataType;
    if (tipo == ftUnknown) {
        // A parameter given only a value takes its type from the value.
        switch (p.Value.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            tipo = ftInteger;
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            tipo = ftFloat;
            break;
        case QMetaType::Bool:
            tipo = ftBoolean;
            break;
        case QMetaType::QDate:
            tipo = ftDate;
            break;
        case QMetaType::QTime:
            tipo = ftTime;
            break;
        case QMetaType::QDateTime:
            tipo = ftDateTime;
            break;
        default:
            tipo = ftString;
        }
    }
    return CodigoDoTipo(tipo);
}

// A parameter's value in the Qt type of its code, read from whatever it
// holds (a text in the Brazilian format included).
QVariant valorDoParametro(const TParam &p, TTipoDadosParametros codigo)
{
    if (p.IsNull())
        return {};
    const QVariant &v = p.Value;
    const bool texto = v.metaType().id() == QMetaType::QString;
    const QString t = v.toString();
    switch (codigo) {
    case tdpInteger:
        // For integers, dates and times, a text that does not parse is passed on as it was typed,
        // where TField::Converter would raise. "abc" in an integer parameter therefore leaves as
        // the text "abc".
        if (texto) {
            const auto n = TextoBrasileiro::paraInteiro(t);
            return n ? QVariant(qlonglong(*n)) : QVariant(t);
        }
        return QVariant(v.toLongLong());
    case tdpBoolean:
        return QVariant(p.AsBoolean());
    case tdpExtended:
        return QVariant(p.AsFloat());
    case tdpDate: {
        if (texto) {
            const auto d = TextoBrasileiro::paraData(t);
            return d ? QVariant(*d) : QVariant(t);
        }
        return QVariant(v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate());
    }
    case tdpDateTime: {
        if (texto) {
            const auto dh = TextoBrasileiro::paraDataHora(t);
            return dh ? QVariant(*dh) : QVariant(t);
        }
        return QVariant(v.metaType().id() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime());
    }
    case tdpTime: {
        if (texto) {
            const auto h = TextoBrasileiro::paraHora(t);
            return h ? QVariant(*h) : QVariant(t);
        }
        return QVariant(v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().time() : v.toTime());
    }
    default:
        // Codes without a case of their own carry the value's Brazilian text.
        return QVariant(TField::TextoDeValor(v));
    }
}

// Element 0 of an answer read as true: the literal, the text "true" in any
// case, or a number other than 0.
bool respostaVerdadeira(const QByteArray &corpo)
{
    const QJsonDocument doc = QJsonDocument::fromJson(corpo);
    if (!doc.isArray() || doc.array().isEmpty())
        return false;
    // Quotes go before the trim, so a text with quotes or blanks inside its own string still
    // matches. An answer that is not an array, or is an empty one, has already counted as false.
    const QString texto = TMetodosRest::TextoElemento(doc.array().at(0)).remove(QLatin1Char('"')).trimmed();
    if (texto.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double numero = texto.toDouble(&ok);
    return ok && numero != 0;
}

int inteiroDaResposta(const QByteArray &corpo)
{
    const QJsonDocument doc = QJsonDocument::fromJson(corpo);
    if (!doc.isArray() || doc.array().isEmpty())
        return 0;
    // A text that is not an integer also gives 0, the same result as no answer, and the insert
    // treats 0 as a refusal.
    return TMetodosRest::TextoElemento(doc.array().at(0)).trimmed().toInt();
}

const QString ServerMethods = QStringLiteral("TServerMethods/");

} // namespace

TOrvikClientDataSet::TOrvikClientDataSet(QObject *AOwner)
    : TClientDataSet(AOwner), m_idHTTP(std::make_unique<THTTPCliente>())
{
}

TOrvikClientDataSet::~TOrvikClientDataSet() = default;

// ---- Binding -------------------------------------------------------------------

void TOrvikClientDataSet::SetClasseMetodoServidor(const QString &valor)
{
    // A blank name only removes the method binding; a URL set earlier stays in force.
    if (valor.trimmed().isEmpty()) {
        m_classeMetodoServidor.clear();
        m_classeServidor.clear();
        m_metodoClasseServidor.clear();
        return;
    }
    m_url.clear();
    m_urlExterna = false;
    // Client code names queries by its own class ("TEmpresa"); the server's
    // class is "TBD_" and the name without its first letter.
    m_classeMetodoServidor = valor.contains(QLatin1String("BD_")) ? valor : QStringLiteral("TBD_") + valor.mid(1);
    // "TEmpresa.Listar" has become "TBD_Empresa.Listar" here and splits into class "TBD_Empresa"
    // and method "Listar". Without a point the whole name is the class and the method is empty.
    const qsizetype ponto = m_classeMetodoServidor.indexOf(QLatin1Char('.'));
    m_classeServidor = ponto < 0 ? m_classeMetodoServidor : m_classeMetodoServidor.left(ponto);
    m_metodoClasseServidor = ponto < 0 ? QString() : m_classeMetodoServidor.mid(ponto + 1);
}

void TOrvikClientDataSet::SetURL(const QString &AUrl)
{
    // The method binding is cleared below because buscar looks at it first and would overwrite
    // this URL. A blank URL leaves the dataset with no remote source, so Open loads locally.
    m_url = AUrl;
    m_urlExterna = !AUrl.trimmed().isEmpty();
    m_classeMetodoServidor.clear();
    m_classeServidor.clear();
    m_metodoClasseServidor.clear();
}

void TOrvikClientDataSet::SetIdHTTP(THTTPCliente *ACliente)
{
    // The pointer is kept without ownership and read again for each request, so the client must
    // outlive its use here. Null means the session's client.
    m_oldIdHTTP = ACliente;
    if (ACliente)
        m_idHTTP->CopiarAutenticacao(*ACliente);
}

THTTPCliente &TOrvikClientDataSet::clientePronto()
{
    // Taken again for every request: the session may have changed user or
    // server since the dataset was bound.
    // The shared client is first brought up to the session, so a request
    // never goes out with credentials older than its own URL.
    const bool compartilhado = !m_oldIdHTTP || m_oldIdHTTP == &ClienteHTTPCompartilhado();
    // Only the credentials are copied: the request itself goes out on the dataset's own client,
    // not on the caller's.
    m_idHTTP->CopiarAutenticacao(compartilhado ? ClienteHTTPDaSessao() : *m_oldIdHTTP);
    return *m_idHTTP;
}

// ---- Fetching --------------------------------------------------------------------

QString TOrvikClientDataSet::MontarUrlGetDados(bool AExecutar) const
{
    // SegmentoGet takes a TParam, so the whole parameter list is wrapped as one unnamed text
    // parameter and fills a single segment of the path.
    const TParam json(QString(), ftString, QString::fromUtf8(MontarJSonParametros(m_parametros)));
    const auto logico = [](bool b) { return QString(Wire::Logico(b)); };
    // The arguments are positional: method, parameters, execute flag, row count, reverse flag.
    // Changing their order changes their meaning.
    return UrlBaseRest() + ServerMethods + QStringLiteral("GetDados/") + m_classeMetodoServidor + QLatin1Char('/')
         + TMetodosRest::SegmentoGet(json) + QLatin1Char('/') + logico(AExecutar) + QLatin1Char('/')
         + QString::number(m_quantidadeRegistrosURL) + QLatin1Char('/') + logico(m_inverterOrdemRegistrosURL);
}

QByteArray TOrvikClientDataSet::buscar(bool AExecutar)
{
    // The address is rebuilt for each fetch, so changed parameters take effect at the next one.
    // With neither a method nor a URL, no request is sent and the answer is empty.
    if (!m_classeMetodoServidor.isEmpty())
        m_url = MontarUrlGetDados(AExecutar);
    else if (!m_urlExterna)
        return {};
    return clientePronto().Get(m_url);
}

void TOrvikClientDataSet::CarregarAoAbrir()
{
    // The flag is up while a fetch is under way, so a nested call takes the inherited load and
    // does not send a second request.
    if (m_conexaoEstabelecida || (m_classeMetodoServidor.isEmpty() && !m_urlExterna)) {
        TClientDataSet::CarregarAoAbrir();
        return;
    }
    m_conexaoEstabelecida = true;
    try {
        // Cleared before the request, so a failed load does not leave the previous answer's extra
        // data behind.
        m_complementoResposta.clear();
        const QByteArray resposta = buscar(false);
        const auto dados = PacoteDoJson(resposta, &m_complementoResposta);
        if (!dados)
            throw EConvertError(QStringLiteral("O conjunto de dados recebido não tem a lista de campos."));
        InstalarDados(*dados);
    } catch (...) {
        // Left up after a failure, the flag would send later openings to the local load and the
        // dataset would not fetch again.
        m_conexaoEstabelecida = false;
        throw;
    }
    m_conexaoEstabelecida = false;
}

void TOrvikClientDataSet::Execute()
{
    dispararEvento(BeforeExecute);
    // The answer is dropped and the rows stay as they are. A failed request raises, and then
    // AfterExecute does not fire.
    buscar(true);
    dispararEvento(AfterExecute);
}

// ---- Writing to the server ---------------------------------------------------------

int TOrvikClientDataSet::chaveAtual() const
{
    // 0 stands for no key: the key field is absent, the dataset is closed or the key is null.
    const TField *chave = FindField(Wire::CampoChave);
    return chave && Active() ? chave->AsInteger() : 0;
}

// Ends in a throw on every path, and callers rely on that to go no further. AResposta is null when
// the server did answer but its answer meant no; otherwise the server's own text is added on a
// last line.
void TOrvikClientDataSet::recusado(const QString &AMetodoExterno, const EIdHTTPProtocolException *AResposta) const
{
    QString mensagem = QStringLiteral("Ocorreu um erro ao executar o método externo '%1'.").arg(AMetodoExterno)
                     + QStringLiteral("\nClasse: ") + m_classeServidor + QStringLiteral("\nMétodo: ")
                     + m_metodoClasseServidor;
    const QString detalhe = AResposta ? AResposta->TextoServidor().trimmed() : QString();
    if (!detalhe.isEmpty())
        mensagem += QLatin1Char('\n') + detalhe;
    throw EMetodoExterno(mensagem, AResposta ? AResposta->TextoRecusa() : QString());
}

int TOrvikClientDataSet::Post()
{
    // Read before posting, because the inherited Post leaves the edit and this state decides
    // between update and insert.
    const TDataSetState estado = State();
    if (m_classeMetodoServidor.isEmpty() || m_alteracoesLocais) {
        // Local rows only, or changes their owner sends: the usual post.
        TClientDataSet::Post();
        return chaveAtual();
    }
    if (estado != dsEdit && estado != dsInsert)
        return 0;

    // AfterPost must see the record as the server keeps it, so it waits
    // until the write and the re-read are done.
    TDataSetNotifyEvent depoisDeGravar = std::exchange(AfterPost, nullptr);
    int chave = 0;
    try {
        chave = gravarNoServidor(estado);
    } catch (...) {
        // The handler was moved out of the member, so it must be put back on this path too, or it
        // would be lost after the first failed write.
        AfterPost = std::move(depoisDeGravar);
        throw;
    }
    AfterPost = std::move(depoisDeGravar);
    // A key of 0 comes back when there was no change to send, and then the event does not fire.
    if (chave != 0)
        dispararEvento(AfterPost);
    return chave;
}

int TOrvikClientDataSet::gravarNoServidor(TDataSetState estado)
{
    // The local post comes first: ChangeCount then tells whether there is anything to send, and
    // OldValue still gives the earlier values for the delta until the log is merged.
    TClientDataSet::Post();
    if (ChangeCount() == 0)
        return 0;

    int chave = 0;
    try {
        // A custom writer takes the place of the HTTP calls. It gets the record's key, or 0 for an
        // insert, together with the delta, and returns the key; 0 counts as a refusal.
        if (m_gravacaoServidor) {
            const QString metodo = estado == dsEdit ? QStringLiteral("UpdateDadosCds") : QStringLiteral("InsertDadosCds");
            try {
                chave = m_gravacaoServidor(estado == dsEdit ? chaveAtual() : 0,
                                           MontarJSonDelta(m_classeServidor, estado == dsEdit));
            } catch (const EIdHTTPProtocolException &e) {
                // Turns the protocol error into EMetodoExterno, which the outer catch then handles
                // like any other failure by reopening the edit.
                recusado(metodo, &e);
            }
            if (chave == 0)
                recusado(metodo);
        } else if (estado == dsEdit) {
            // An update already knows its key and the server only answers yes or no; an insert
            // learns its key from the answer.
            chave = chaveAtual();
            QByteArray resposta;
            try {
                resposta = clientePronto().Post(UrlBaseRest() + ServerMethods + QStringLiteral("AtualizarDados/")
                                                    + QString::number(chave),
                                                MontarJSonDelta(m_classeServidor, true));
            } catch (const EIdHTTPProtocolException &e) {
                recusado(QStringLiteral("UpdateDadosCds"), &e);
            }
            if (!respostaVerdadeira(resposta))
                recusado(QStringLiteral("UpdateDadosCds"));
        } else {
            QByteArray resposta;
            try {
                resposta = clientePronto().Put(UrlBaseRest() + ServerMethods + QStringLiteral("InserirDados"),
                                               MontarJSonDelta(m_classeServidor, false));
            } catch (const EIdHTTPProtocolException &e) {
                recusado(QStringLiteral("InsertDadosCds"), &e);
            }
            chave = inteiroDaResposta(resposta);
            // Without a key the record was not written.
            if (chave == 0)
                recusado(QStringLiteral("InsertDadosCds"));
        }
    } catch (...) {
        // Nothing was stored: the record goes back to the edit it came from,
        // with what the user typed, for another try or a cancel.
        ReabrirUltimaGravacao();
        throw;
    }
    // Merging waits for the server's consent because the delta needs the old values. It also
    // stands outside the try: once the record is stored, a failing re-read must not put it back
    // into edit.
    MergeChangeLog();
    // Re-read, so that the rows show what the server keeps.
    refreshInterno(chave);
    return chave;
}

void TOrvikClientDataSet::Delete()
{
    // State and key are taken before the inherited Delete, after which the current record is
    // another one or none.
    const bool inserindo = State() == dsInsert;
    const int chave = chaveAtual();
    TClientDataSet::Delete();
    // A record still being inserted was not yet on the server, and an empty change log means there
    // is no deletion to send.
    if (inserindo || m_classeMetodoServidor.isEmpty() || ChangeCount() == 0)
        return;

    bool recusou = false;
    // Holds a copy of the error, since the caught one ends with its handler and the text is needed
    // after the reload.
    std::optional<EIdHTTPProtocolException> resposta;
    try {
        recusou = !respostaVerdadeira(clientePronto().Delete(UrlBaseRest() + ServerMethods + QStringLiteral("ExcluirDados/")
                                                             + m_classeServidor + QLatin1Char('/') + QString::number(chave)));
    } catch (const EIdHTTPProtocolException &e) {
        recusou = true;
        resposta = e;
    }
    // Merged on a refusal as well: the local deletion leaves the log, and the reload below brings
    // the row back.
    MergeChangeLog();
    if (recusou) {
        // The record is still on the server: bring it back before telling.
        try {
            refreshInterno(chave);
        } catch (const Exception &) {
            // The refusal is what the user must see.
        }
        recusado(QStringLiteral("CancelDadosCds"), resposta ? &*resposta : nullptr);
    }
}

void TOrvikClientDataSet::Refresh()
{
    if (m_classeMetodoServidor.isEmpty()) {
        TClientDataSet::Refresh();
        return;
    }
    recusarComEdicaoPendente("atualizar os dados");
    // A key of 0 asks to stay on the current record.
    refreshInterno(0);
}

void TOrvikClientDataSet::Reabrir(const QList<TParam> &AParametros)
{
    // Closing first: a refusal leaves the parameters the rows were read with.
    Close();
    // The list is replaced whole, not merged by name, so a parameter that AParametros does not
    // have is gone.
    m_parametros.Clear();
    for (const TParam &p : AParametros)
        m_parametros.Add(p);
    Open();
}

void TOrvikClientDataSet::SairDaEdicao()
{
    // When posts go to the server, leaving a pending edit is refused; the inherited way out is
    // only for rows that are posted locally.
    if (m_classeMetodoServidor.isEmpty() || m_alteracoesLocais)
        TClientDataSet::SairDaEdicao();
    else
        recusarComEdicaoPendente("sair dele");
}

void TOrvikClientDataSet::refreshInterno(int AChave)
{
    if (m_classeMetodoServidor.isEmpty())
        return;
    // Read before Close, since a closed dataset reports 0 as its key.
    const int atual = chaveAtual();
    if (FindField(Wire::CampoChave) && (AChave != 0 || atual != 0)) {
        const int chave = AChave != 0 ? AChave : atual;
        Close();
        Open();
        // The record may be missing from the new rows, for instance when the query's parameters
        // exclude it; the cursor then goes to the last row.
        if (!Locate(Wire::CampoChave, chave))
            Last();
        return;
    }
    const int posicao = RecNo();
    Close();
    Open();
    // Without a key, the row number is the only guide. If row 5 was current and only 4 rows
    // return, the cursor stays where Open left it.
    if (posicao > 0 && posicao <= RecordCount())
        SetRecNo(posicao);
}

// ---- Typed reads -------------------------------------------------------------------

int TOrvikClientDataSet::GetInt(const QString &aCampo) const
{
    return FieldByName(aCampo)->AsInteger();
}

QString TOrvikClientDataSet::GetStr(const QString &aCampo) const
{
    return FieldByName(aCampo)->AsString();
}

double TOrvikClientDataSet::GetExt(const QString &aCampo) const
{
    return FieldByName(aCampo)->AsFloat();
}

QDateTime TOrvikClientDataSet::GetDH(const QString &aCampo) const
{
    return FieldByName(aCampo)->AsDateTime();
}

QDate TOrvikClientDataSet::GetData(const QString &aCampo) const
{
    // A null field gives an invalid date, and a field holding only a time gives 30/12/1899.
    return GetDH(aCampo).date();
}

QTime TOrvikClientDataSet::GetHora(const QString &aCampo) const
{
    // A field holding only a date gives 00:00.
    return GetDH(aCampo).time();
}

bool TOrvikClientDataSet::GetBln(const QString &aCampo) const
{
    const TField *campo = FieldByName(aCampo);
    if (campo->DataType() == ftString || campo->DataType() == ftWideString) {
        const QString texto = campo->AsString();
        // Stricter than AsBoolean: only the exact capitals count, so "s" and "True" are false
        // here.
        return texto == u"T" || texto == u"S";
    }
    // Only 1 is true for integers; a 2, which AsBoolean would accept, is false.
    if (EhTipoInteiro(campo->DataType()))
        return campo->AsString() == u"1";
    return campo->AsBoolean();
}

// ---- Conversions ----------------------------------------------------------------------

QByteArray TOrvikClientDataSet::OrvikClientDataSetToJson(const TClientDataSet &ACds, const QString &AClasseMetodo,
                                                         int AQuantidade, bool AInverter)
{
    Q_UNUSED(AClasseMetodo);
    QList<const TField *> campos;
    EscritorConjuntoDados escritor;
    for (int i = 0; i < ACds.FieldCount(); ++i) {
        const TField *campo = ACds.Fields(i);
        if (campo->FieldKind() != fkData)
            continue;
        // The same list drives the column headers and the values of each row, which keeps the two
        // in step.
        campos.append(campo);
        escritor.adicionarCampo(campo->FieldName(), codigoDoCampo(*campo), tamanhoDoCampo(*campo));
    }
    const int total = ACds.RecordCount();
    // AQuantidade keeps the last rows. With 10 rows and 3 wanted, primeiro is 7 and rows 7, 8, 9
    // are written, or 9, 8, 7 when inverted. Zero or less means all rows, and so does a number
    // above the total.
    const int primeiro = AQuantidade > 0 ? std::max(0, total - AQuantidade) : 0;
    for (int n = 0; n < total - primeiro; ++n) {
        const int indice = AInverter ? total - 1 - n : primeiro + n;
        escritor.novaLinha();
        for (const TField *campo : std::as_const(campos))
            escritor.adicionarValor(ACds.ValorNoRegistro(indice, campo));
    }
    return escritor.finalizar();
}

void TOrvikClientDataSet::JSonToOrvikClientDataSet(QByteArrayView AJson, TClientDataSet &ACds)
{
    // JSON without a usable field list leaves ACds as it was and raises nothing, unlike opening
    // from the server.
    if (const auto dados = PacoteDoJson(AJson))
        ACds.SetData(*dados);
}

std::unique_ptr<TOrvikClientDataSet> TOrvikClientDataSet::JSonToOrvikClientDataSet(QByteArrayView AJson)
{
    // The result is never null; when the JSON could not be read it is a dataset with no data
    // installed.
    auto cds = std::make_unique<TOrvikClientDataSet>();
    JSonToOrvikClientDataSet(AJson, *cds);
    return cds;
}

QJsonArray TOrvikClientDataSet::ArquivoToJson(QIODevice &AStream)
{
    // Rewinds so that the whole content is read wherever the stream stood; a sequential device
    // cannot seek and gives what is left.
    if (!AStream.isSequential())
        AStream.seek(0);
    return ValorJson::listaBytes(AStream.readAll());
}

QByteArray TOrvikClientDataSet::JSonToArquivo(const QJsonValue &AListaBytes)
{
    const auto bytes = ValorJson::lerListaBytes(AListaBytes);
    if (!bytes)
        throw EConvertError(QStringLiteral("A lista de bytes recebida não é válida."));
    return *bytes;
}

bool TOrvikClientDataSet::ECampoBlobAnexo(const QString &AFieldName)
{
    const QString nome = AFieldName.toUpper();
    return std::any_of(std::begin(CamposAnexos), std::end(CamposAnexos),
                       [&](const char *anexo) { return nome == QString::fromUtf8(anexo).toUpper(); });
}

QByteArray TOrvikClientDataSet::MontarJSonDelta(const QString &AClasseServidor, bool AEditado) const
{
    // An insert sends each stored field and an edit only those that changed. It must run before
    // MergeChangeLog, after which the old and current values no longer differ.
    Delta delta;
    delta.classeServidor = AClasseServidor;
    for (int i = 0; i < FieldCount(); ++i) {
        const TField *campo = Fields(i);
        if (campo->FieldKind() != fkData)
            continue;
        const QVariant atual = campo->Value();
        if (AEditado) {
            // Whether a value is null is compared apart from the value itself, so a text field
            // going from null to empty is sent, while a memo making the same change is not.
            const QVariant antes = campo->OldValue();
            // Memos and blobs compare by text, null counting as empty.
            const bool mudou = campo->EhBlob() ? TField::TextoDeValor(antes) != TField::TextoDeValor(atual)
                                               : antes.isNull() != atual.isNull() || antes != atual;
            if (!mudou)
                continue;
        }
        delta.campos.append({campo->FieldName(), codigoDoCampo(*campo), tamanhoDoCampo(*campo), atual, false});
    }
    return delta.escrever();
}

QByteArray TOrvikClientDataSet::MontarJSonParametros(const TParametros &AParametros)
{
    QList<ValorTipado> lista;
    lista.reserve(AParametros.Count());
    for (const TParam &p : AParametros.Itens()) {
        ValorTipado v;
        v.nome = p.Name;
        v.tipo = codigoDoParametro(p);
        v.tamanho = p.Size;
        v.json = p.EhJson();
        // A parameter that already holds JSON is passed on as its text, without conversion. For
        // the others the type has to be set first, as it decides how the value is read.
        v.valor = v.json ? QVariant(p.Value.toString()) : valorDoParametro(p, v.tipo);
        lista.append(v);
    }
    return ParametrosJson::escrever(lista);
}

QJsonArray TOrvikClientDataSet::MontarJSonRegistroAtual() const
{
    // The values carry no names, so each is known only by its place among the stored fields;
    // calculated and lookup fields take no place.
    QJsonArray valores;
    for (int i = 0; i < FieldCount(); ++i) {
        const TField *campo = Fields(i);
        if (campo->FieldKind() == fkData)
            valores.append(ValorJson::escrever(campo->Value(), codigoDoCampo(*campo)));
    }
    return valores;
}

void RefreshDataSet(TOrvikClientDataSet *dataSet, bool AbrirSeFechado)
{
    if (!dataSet->Active() && AbrirSeFechado) {
        dataSet->Open();
        return;
    }
    // Merged first, so that logged changes no longer count as pending when the rows are read
    // again.
    if (dataSet->LogChanges())
        dataSet->MergeChangeLog();
    dataSet->Refresh();
}
