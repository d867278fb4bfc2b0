/*
 * Turns an audit kind into its Portuguese text by using the enum value as an index into a fixed
 * table.
 */
#include "descricaoauditoria.h"

QString DescricaoLogAuditoria(TLogAuditoria tipo)
{
    // The order must follow TLogAuditoria value by value, since nothing but position ties a text
    // to its kind.
    static const char *const textos[] = {
        "Login no sistema",
        "Logoff no sistema",
        "Inserção na tabela",
        "Alteração na tabela",
        "Exclusão na tabela",
        "Acesso ao sistema sem efetuar login",
        "Lançamento no financeiro",
        "Lançamento no financeiro desfeito",
        "Pagamento/Recebimento de conta",
        "Estorno de pagamento/recebimento de conta",
        "Log de auditoria não identificado",
        "Fechamento de comissão",
        "Fechamento de comissão desfeito",
        "Lançamento de viagem",
        "Lançamento de viagem desfeito",
    };
    // A value past laLancamentoViagemDesfeito gives a null QString instead of reading beyond the
    // table.
    return tipo <= laLancamentoViagemDesfeito ? QString::fromUtf8(textos[tipo]) : QString();
}
