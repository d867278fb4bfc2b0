/*
 * Runs a business object's work on a client dataset: connecting it to a server query, inserting,
 * editing, saving and deleting, plus typed access to the columns of a single record.
 * ConectarTabela must come first, because the record operations use the dataset without checking
 * that it exists. TTransacaoBanco calls it from ObterCampos, which also fills the list that turns
 * an index into a column name for the Get and Set methods. Its Gravar lets the base class obtain a
 * key, post and refresh, then returns the record to edit.
 */
#include "uobjconexaobanco.h"

#include "conexaocompartilhada.h"
#include "constantes.h"
#include "constanteswire.h"
#include "dmbelvane.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"
#include "untmetodosglobais.h"

namespace {
const QString campoChave = Wire::CampoChave;
}

TConexaoBanco::TConexaoBanco() = default;

TConexaoBanco::~TConexaoBanco()
{
    // A dataset handed in by a caller stays the caller's; just the one created in ConectarTabela
    // is deleted.
    if (m_cdsProprio)
        delete m_dataSet;
}

bool TConexaoBanco::CriarConexaoDinamica(TOrvikClientDataSet *ADataSet)
{
    if (!ADataSet)
        return false;
    // A dataset that already has an HTTP client keeps it; otherwise it gets the shared one.
    if (!ADataSet->OldIdHTTP())
        ADataSet->SetIdHTTP(&ClienteHTTPCompartilhado());
    return ADataSet->OldIdHTTP() != nullptr;
}

void TConexaoBanco::ConectarTabela(const QString &AClasse_Metodo, const QList<TParam> &AParametros, bool AStartPesquisa,
                                   bool AExecutar, TOrvikClientDataSet *ADataSet)
{
    if (!ADataSet) {
        // An own dataset is reused by later calls. After a borrowed one the flag is false, so a
        // new dataset is created and the borrowed one is left alone.
        if (!m_cdsProprio) {
            m_dataSet = new TOrvikClientDataSet();
            m_cdsProprio = true;
        }
    } else {
        if (m_cdsProprio)
            delete m_dataSet;
        m_dataSet = ADataSet;
        m_cdsProprio = false;
    }
    if (!CriarConexaoDinamica(m_dataSet))
        TMensagens::Abortar(QStringLiteral("Ocorreu um erro ao tentar Criar a conexão com o servidor dinamicamente."));

    m_ultimaChaveExcluida = 0;
    m_ultimaChaveInserida = 0;
    m_dataSet->Close();
    m_dataSet->SetClasseMetodoServidor(AClasse_Metodo);
    for (const TParam &p : AParametros)
        m_dataSet->Parametros().Add(p);
    if (AStartPesquisa)
        m_dataSet->Parametros().ParamByName(Wire::ParametroInicioPesquisa) = AddParamInt(Wire::ParametroInicioPesquisa, 1);

    AExecutar ? m_dataSet->Execute() : m_dataSet->Open();

    // The start marker is meant for this opening alone. It is taken out of the stored parameters
    // so that a later Refresh, which reopens with them, doesn't send it again.
    if (AStartPesquisa) {
        TParametros restantes;
        for (const TParam &p : m_dataSet->Parametros().Itens()) {
            if (p.Name.compare(Wire::ParametroInicioPesquisa, Qt::CaseInsensitive) != 0)
                restantes.Add(p);
        }
        m_dataSet->Parametros() = restantes;
    }

    m_campos.clear();
    for (const QString &nome : m_dataSet->FieldNames())
        m_campos.append(nome.toUpper());
}

void TConexaoBanco::Novo(bool chaveAutomatica)
{
    m_dataSet->Append();
    // Tells Gravar whether to obtain a key for this record if CHAVE is still 0 when it is saved.
    m_chaveAutoInc = chaveAutomatica;
    m_novaChave = 0;
}

bool TConexaoBanco::Alterar()
{
    m_dataSet->Edit();
    // Answers from the state reached, so a dataset that did not enter edit gives false.
    return GetEditando();
}

void TConexaoBanco::Cancelar()
{
    m_dataSet->Cancel();
}

bool TConexaoBanco::Gravar()
{
    m_ultimaChaveInserida = 0;
    TField *chave = m_dataSet->FindField(campoChave);
    // A key is obtained just for an insert with automatic keys whose CHAVE is still 0, so a key
    // already set, for instance through SetKey, is kept.
    if (GetInserindo() && m_chaveAutoInc && chave && chave->AsInteger() == 0) {
        m_novaChave = dm->ObterChave(GetTabela());
        chave->SetAsInteger(m_novaChave);
    }
    m_ultimaChaveInserida = m_dataSet->Post();
    // A new record was opened with CHAVE = 0. If Post answers 57, the parameter becomes 57 and the
    // refresh reads back the saved record instead of asking for key 0 again. Queries without that
    // parameter are not refreshed.
    if (m_ultimaChaveInserida != 0 && m_dataSet->Parametros().FindParam(campoChave)) {
        m_dataSet->Parametros().ParamByName(campoChave) = AddParamInt(campoChave, m_ultimaChaveInserida);
        m_dataSet->Refresh();
    }
    return true;
}

bool TConexaoBanco::Excluir(bool excluirRelacionados, bool Questionar, bool ATransferirRelacionados,
                            const QString &AClasseMetodoTransferir)
{
    if (Questionar && !TMensagens::Questionar(QStringLiteral("Deseja realmente excluir o registro?"), QStringLiteral("Excluir")))
        return false;
    // Read while the row still exists. After a successful deletion it stays available through
    // UltimaChaveExcluida.
    m_ultimaChaveExcluida = m_dataSet->GetInt(campoChave);
    try {
        // The delete control is asked before the row is touched; a refusal leaves the row in the
        // dataset and resets the remembered key.
        if (!dm->ControlarExclusao(GetTabela(), m_ultimaChaveExcluida, excluirRelacionados, ATransferirRelacionados,
                                   AClasseMetodoTransferir)) {
            m_ultimaChaveExcluida = 0;
            return false;
        }
        m_dataSet->Delete();
    } catch (...) {
        // The exception still reaches the caller, but the key is reset first so that it doesn't
        // report a deletion that failed.
        m_ultimaChaveExcluida = 0;
        throw;
    }
    if (Questionar)
        TMensagens::Avisar(QStringLiteral("Registro excluído com sucesso!"));
    return true;
}

void TConexaoBanco::Refresh()
{
    const int posicao = m_dataSet->RecNo();
    m_dataSet->Close();
    m_dataSet->Open();
    // The position is a row number, not a key, so another record may now stand there. If the
    // cursor was on row 8 and 5 rows come back, it stays where Open left it.
    if (posicao > 0 && posicao <= m_dataSet->RecordCount())
        m_dataSet->SetRecNo(posicao);
}

bool TConexaoBanco::GetInserindo() const { return m_dataSet && m_dataSet->State() == dsInsert; }
bool TConexaoBanco::GetEditando() const { return m_dataSet && m_dataSet->State() == dsEdit; }
bool TConexaoBanco::GetVazio() const { return !m_dataSet || m_dataSet->IsEmpty(); }
bool TConexaoBanco::GetAberto() const { return m_dataSet && m_dataSet->Active(); }

QString TConexaoBanco::GetTabela() const
{
    // An explicit name wins, as in TTransacaoBanco, which sets one in its constructor; otherwise
    // the data module is asked by server class.
    if (!m_tabela.isEmpty())
        return m_tabela;
    return dm->ObterNomeTabelaClasse(m_dataSet ? m_dataSet->ClasseServidor() : QString());
}

TTransacaoBanco::TTransacaoBanco(const QString &aNomeTabela, int aChaveTabela) : m_chaveTabela(aChaveTabela)
{
    SetTabela(aNomeTabela);
}

TTransacaoBanco::~TTransacaoBanco()
{
    // What was not saved is dropped.
    if (GetInserindo() || GetEditando())
        CDS()->Cancel();
}

void TTransacaoBanco::ObterCampos(const QString &indicesCampos, const QList<TParam> &AParametros)
{
    m_indiceCampo.clear();
    for (const QString &entrada : indicesCampos.split(QLatin1Char(','))) {
        // The number before the equals sign is not used: position alone gives the index. For an
        // entry without the sign, indexOf gives -1, so mid(0) keeps it whole.
        const qsizetype igual = entrada.indexOf(QLatin1Char('='));
        m_indiceCampo.append(entrada.mid(igual + 1).trimmed());
    }
    QList<TParam> parametros{AddParamInt(campoChave, m_chaveTabela)};
    parametros += AParametros;
    // ClassName is virtual and pure in the base, so ObterCampos has to be called from the concrete
    // class's constructor or later, not from this class's constructor.
    ConectarTabela(ClassName() + Ids::SufixoCadastro, parametros);
    // A key with no record leaves the dataset empty and out of edit, and Gravar then answers false
    // with a message.
    if (m_chaveTabela != 0) {
        if (!GetVazio())
            Alterar();
    } else {
        Novo(true);
    }
}

bool TTransacaoBanco::Gravar()
{
    if (!GetInserindo() && !GetEditando()) {
        TMensagens::Erro(QStringLiteral("O objeto (") + ClassName() + QStringLiteral(") não está em modo de edição."));
        return false;
    }
    const bool r = TConexaoBanco::Gravar();
    // Posting ends the edit, so it is reopened to let the setters and a further save work.
    if (!GetVazio())
        Alterar();
    return r;
}

QString TTransacaoBanco::campo(int indice) const
{
    // An index outside the list gives an empty name instead of reading past the end.
    return m_indiceCampo.value(indice);
}

void TTransacaoBanco::SetStr(int indice, const QString &valor) { CDS()->FieldByName(campo(indice))->SetAsString(valor); }
void TTransacaoBanco::SetInt(int indice, int valor) { CDS()->FieldByName(campo(indice))->SetAsInteger(valor); }

void TTransacaoBanco::SetDHr(int indice, const QDateTime &valor)
{
    TField *f = CDS()->FieldByName(campo(indice));
    // An invalid value stands for no date and clears the column; SetDat does the same.
    valor.isValid() ? f->SetAsDateTime(valor) : f->Clear();
}

void TTransacaoBanco::SetDat(int indice, const QDate &valor)
{
    TField *f = CDS()->FieldByName(campo(indice));
    valor.isValid() ? f->SetValue(valor) : f->Clear();
}

void TTransacaoBanco::SetHor(int indice, const QTime &valor)
{
    TField *f = CDS()->FieldByName(campo(indice));
    // Midnight counts as no time: 00:00 clears the column, while 00:01 is stored.
    valor.isValid() && valor != QTime(0, 0) ? f->SetValue(valor) : f->Clear();
}

void TTransacaoBanco::SetBln(int indice, bool valor)
{
    TField *f = CDS()->FieldByName(campo(indice));
    // The column's type picks the form: 1 or 0 for numeric and boolean columns, T or F for the
    // others. GetBln accepts both T and 1 as true.
    if (f->DataType() == ftSmallint || f->DataType() == ftInteger || f->DataType() == ftBoolean)
        f->SetAsInteger(valor ? 1 : 0);
    else
        f->SetAsString(valor ? QStringLiteral("T") : QStringLiteral("F"));
}

void TTransacaoBanco::SetExt(int indice, double valor) { CDS()->FieldByName(campo(indice))->SetAsFloat(valor); }
void TTransacaoBanco::SetDin(int indice, const Dinheiro &valor) { CDS()->FieldByName(campo(indice))->SetAsDinheiro(valor); }

void TTransacaoBanco::SetFK(int indice, int valor)
{
    TField *f = CDS()->FieldByName(campo(indice));
    // Key 0 means no reference and is stored as null, so the column doesn't point to a record 0.
    valor != 0 ? f->SetAsInteger(valor) : f->Clear();
}

void TTransacaoBanco::SetTTC(int indice, TTipoConta valor) { SetInt(indice, valor); }

void TTransacaoBanco::SetKey(int indice, int valor)
{
    Q_UNUSED(indice)
    m_chaveTabela = valor;
    // A pending insert is kept: a key other than 0 is written into it, and 0 changes nothing in
    // the record.
    if (GetInserindo()) {
        if (valor != 0)
            CDS()->FieldByName(campoChave)->SetAsInteger(valor);
        return;
    }
    // The object rests in edit on its record: taking another key means
    // leaving that record, and what was not saved with it.
    CDS()->Cancel();
    if (valor == 0) {
        Novo(true);
        return;
    }
    CDS()->Close();
    // The query stays the same; just its key parameter changes before it is opened again.
    CDS()->Parametros().ParamByName(campoChave) = AddParamInt(campoChave, valor);
    CDS()->Open();
    if (!GetVazio())
        Alterar();
}

void TTransacaoBanco::SetMemo(int indice, const QByteArray &valor) { CDS()->FieldByName(campo(indice))->SetAsBytes(valor); }
void TTransacaoBanco::SetArq(int indice, const QByteArray &valor) { SetMemo(indice, valor); }

QString TTransacaoBanco::GetStr(int indice) const { return CDS()->FieldByName(campo(indice))->AsString(); }
int TTransacaoBanco::GetInt(int indice) const { return CDS()->FieldByName(campo(indice))->AsInteger(); }
QDateTime TTransacaoBanco::GetDHr(int indice) const { return CDS()->FieldByName(campo(indice))->AsDateTime(); }
QDate TTransacaoBanco::GetDat(int indice) const { return GetDHr(indice).date(); }
QTime TTransacaoBanco::GetHor(int indice) const { return GetDHr(indice).time(); }

bool TTransacaoBanco::GetBln(int indice) const
{
    const QString texto = CDS()->FieldByName(campo(indice))->AsString();
    return texto == QLatin1String("T") || texto == QLatin1String("1");
}

double TTransacaoBanco::GetExt(int indice) const { return CDS()->FieldByName(campo(indice))->AsFloat(); }
Dinheiro TTransacaoBanco::GetDin(int indice) const { return CDS()->FieldByName(campo(indice))->AsDinheiro(); }
TTipoConta TTransacaoBanco::GetTTC(int indice) const { return static_cast<TTipoConta>(GetInt(indice)); }
QByteArray TTransacaoBanco::GetMemo(int indice) const { return CDS()->FieldByName(campo(indice))->AsBytes(); }
QByteArray TTransacaoBanco::GetArq(int indice) const { return GetMemo(indice); }
