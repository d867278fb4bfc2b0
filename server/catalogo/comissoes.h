#pragma once

#include <QList>

struct Sessao;
struct ValorTipado;

// Who authorised a one-off commission is the user who ticked its box, never
// a value a client sends: the fields written to record `chave` (0 when
// inserting) lose any NCHUSUARIO_AUTORIZACAO and, when LAUTORIZADO turns
// true, get the signed-in user. Changing LAUTORIZADO needs
// LCOMISSAO_AVULSA_APROVAR (ErroRequisicao 403 otherwise).
void CompletarAutorizacaoComissaoAvulsa(const Sessao &sessao, qint64 chave, QList<ValorTipado> &campos);
