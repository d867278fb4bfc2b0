#pragma once

#include "conjuntodados.h"
#include "dinheiro.h"
#include "direito.h"
#include "gravacao.h"
#include "sessao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// What the financial methods that write accounts share: the typed fields of
// their deltas, the two kinds of account and the rows of a JSON dataset that
// a client sends.
namespace ContasServidor {

QString campoTexto(const char *nome);
ValorTipado inteiroOuNulo(const char *nome, qint64 valor);
ValorTipado inteiroCampo(const char *nome, qint64 valor);
ValorTipado dinheiroCampo(const char *nome, const Dinheiro &valor);
ValorTipado logicoCampo(const char *nome, bool valor);

// 1 receivables, 2 payables; anything else is refused.
int tipoConta(qint64 tipo);
QString classeConta(int tipo);
QString tabelaConta(int tipo);
// "LCONTASREC_<acao>" or "LCONTASPAG_<acao>".
Direito direitoDoTipo(int tipo, const char *acao);

// The right a posting, undo or payment record of a document needs: the
// document's change right when its origin declares one, else the account
// right of the kind.
Direito direitoDaOrigem(qint64 origem, int tipo, const char *acao);

// The SQL of a bank account's full description, "Conta - Banco - Ag. 1234 -
// C/C 12345-6", the parts that are missing left out. CB is the account, B
// its bank.
QString descricaoCompletaContaBancaria();

// Data a request leaves out: null, an empty text or an empty array.
bool semDados(const QByteArray &json);

// One document of a one-go posting: its row (empty when it exists
// already), the key of an existing one, its payment condition and
// installments (JSON datasets), and per installment its card and cheque
// data (a JSON dataset or null). For a document that exists already, the
// person, company and account group of its accounts.
struct DocumentoUmaVez
{
    QByteArray documento;
    qint64 chave = 0;
    QByteArray condicao, parcelas;
    QList<QByteArray> cartoes, cheques;
    qint64 entidade = 0, empresa = 0, grupo = 0;
};

// Inside the caller's transaction: the document's row (when sent), its
// condition document, an account per installment and the settlement of
// each, the document bound and marked as posted; answers the condition
// document. Checks the right of the origin.
qint64 lancarEQuitarDocumento(const Sessao &sessao, qint64 origem, const DocumentoUmaVez &documento);

// The payment that a document's payment entry recorded for it
// (LancarCondicaoPagtoDocPre), the last one, as a document of a one-go
// posting with no key yet; none when nothing was recorded. Refused (409)
// when its installments do not add up to `valor`; `doDocumento` names the
// document in the message ("da viagem 5").
std::optional<DocumentoUmaVez> pagamentoRegistrado(qint64 origem, qint64 documento, const Dinheiro &valor,
                                                   const QString &doDocumento);

// Inside the caller's transaction: the condition document of the payment
// and one open account per installment, bound to the document (which must
// exist), nothing settled; answers the condition document. Checks the
// right of the origin.
qint64 lancarDocumentoEmAberto(const Sessao &sessao, qint64 origem, const DocumentoUmaVez &documento);

// A document posted by its payment-condition document: the kind of its
// accounts (1 or 2), its origin and key, the person, account group and
// company of the accounts and their competence.
struct LancamentoCondicao
{
    int tipo = 0;
    qint64 origem = 0, documento = 0, condicaoDocumento = 0, entidade = 0, grupo = 0, empresa = 0;
    QDate data;
};

// Inside the caller's transaction: one open account per installment of the
// condition document, bound to the document, and the document marked as
// posted. False, writing nothing, when the document has accounts of that
// kind already. The caller checks the right.
bool lancarCondicaoDocumento(const Sessao &sessao, const LancamentoCondicao &lancamento);

// Inside the caller's transaction: removes every account of kind `tipo`
// that the document (origin, `chave`) posted and clears its posted flag.
// For an origin undone by account (OrigensDocumento::Origem), `chave` is
// that account's key, refused unless the account is of that origin and its
// document exists. Refused, removing nothing, when an account is no longer
// open; false when there is none. The caller checks the right.
bool desfazerLancamento(const Sessao &sessao, qint64 origem, qint64 chave, int tipo);

// Binds the payment-condition document to the document (one binding per
// document), inside the caller's transaction.
void vincularCondicao(const Sessao &sessao, qint64 origem, qint64 documento, qint64 condicaoDocumento);

// The rows of a JSON dataset by field name.
class Linhas final
{
public:
    Linhas(QByteArrayView json, const QString &oQue);

    int quantidade() const { return int(m_dados.linhas.size()); }
    const QList<CampoConjuntoDados> &campos() const { return m_dados.campos; }
    QVariant valor(int linha, const char *campo) const;
    qint64 inteiro(int linha, const char *campo) const { return valor(linha, campo).toLongLong(); }
    Dinheiro dinheiro(int linha, const char *campo) const;
    QDate data(int linha, const char *campo) const;
    // The rows in the order of an integer field (NPARCELA).
    QList<int> ordenadas(const char *campo) const;

private:
    ConjuntoDados m_dados;
};

} // namespace ContasServidor
