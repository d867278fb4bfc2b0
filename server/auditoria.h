#pragma once

#include "sessao.h"

#include "unttiposcadastro.h"

#include <QList>
#include <QPair>
#include <QString>

// Audit entries (TAUDITORIA, with one TDETALHESAUDITORIA row per field).
// The user is always the authenticated one. Call inside a transaction.
namespace Auditoria {

struct Entrada
{
    TLogAuditoria tipo = laNenhum;
    QString estacao;
    QString tabela;
    qint64 chaveRegistro = 0;
    QString descricao;
    QString valor;
    // Field name and the value written, as text.
    QList<QPair<QString, QString>> detalhes;
};

void registrar(const Sessao &sessao, const Entrada &entrada);

// The text of an audit kind, as the audit screens show it.
QString descricaoTipo(TLogAuditoria tipo);

} // namespace Auditoria
