#pragma once

#include "direito.h"

#include <QList>
#include <QString>

#include <optional>

// The documents of other areas that the financial postings come from, by
// origin (the client's TOrigemDocumento ordinal): the table of the document,
// its column that says it has been posted, and the right that changes it.
// The posting, the one-go posting and settlement, and the undo set or clear
// that column inside their own transaction. An area registers its origins in
// its own catalogue file:
//
//   const OrigensDocumento::Registro origemFrota(3, {"TLANCAMENTO_FROTA", "LLANCADO_FINANCEIRO", direitoLancar,
//                                                    "TBD_LancamentosFrota"});
namespace OrigensDocumento {

// What the accounts of a document carry: its person, company and account
// group (0: none).
struct DadosContas
{
    qint64 entidade = 0, empresa = 0, grupo = 0;
};

struct Origem
{
    const char *tabela;
    // Null for a document whose postings are made under another origin.
    const char *colunaLancado;
    // The document's change right; it replaces the account rights of the
    // postings made for that document.
    Direito (*direito)();
    // The server class of the document's rows, for the one-go posting that
    // writes the document itself; none: that posting is refused.
    const char *classe = nullptr;
    // What the accounts of a document that the one-go posting wrote carry,
    // read from its stored row (key given); none: the row's NCHCLIENTE (else
    // NCHENTIDADE) and NCHEMPRESA as sent, no group.
    DadosContas (*dadosContas)(qint64 documento) = nullptr;
    // The undo of a posting names one account of the document by the
    // account's own key (the receivables of a sale, entered one by one),
    // not the document.
    bool desfeitoPorConta = false;
};

class Registro final
{
public:
    Registro(int origem, Origem dados);
};

// What another table keeps in step with a document's posted flag (a trip
// checked with its fleet entry): called by marcarLancado, in its
// transaction, with the document and the new state.
using Acompanhar = void (*)(qint64 documento, bool lancado);

class Acompanhamento final
{
public:
    Acompanhamento(int origem, Acompanhar acompanhar);
};

std::optional<Origem> procurar(qint64 origem);

// Every registered origin's right, joined (for the methods' declarations).
QList<Direito> direitos();

// Sets or clears the posted flag of the document, when its origin is
// registered, and what follows it; inside the caller's transaction.
void marcarLancado(qint64 origem, qint64 documento, bool lancado);

} // namespace OrigensDocumento
