#include "auditoriaregistro.h"

#include "interno/tfrmauditoria.h"

#include "dmbelvane.h"

void MostrarAuditoriaRegistro(QWidget *dono, const QString &classeServidor, int chave)
{
    const QString tabela = dm->ObterNomeTabelaClasse(classeServidor);
    TfrmAuditoria auditoria(dono, tabela, chave);
    auditoria.exec();
}
