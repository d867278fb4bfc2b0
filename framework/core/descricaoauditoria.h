#pragma once

#include "unttiposcadastro.h"

#include <QString>

// The text of an audit kind, as the audit screens and the audit entries show
// it ("Login no sistema").
QString DescricaoLogAuditoria(TLogAuditoria tipo);
