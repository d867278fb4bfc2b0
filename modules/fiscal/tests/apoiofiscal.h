#pragma once

// What the fiscal tests share: a user holding only some fiscal keys, logged
// in in place of Master, the way back to Master, a code typed into the
// CFOP or NCM registry, and a new invoice.

#include "conexaoteste.h"
#include "registrosteste.h"
#include "sessaoteste.h"
#include "usuariosteste.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <utility>

// Logs in as a new user whose group holds these fiscal keys only.
inline bool EntrarComChavesFiscais(const QString &login, const QStringList &chaves)
{
    const QString senha = QStringLiteral("Fisc#123");
    CriarUsuario(login, senha, CriarGrupo(QStringLiteral("Grupo ") + login, chaves, QStringLiteral("Fiscal")));
    return EntrarComo(login, senha);
}

inline bool VoltarAoMaster(SessaoTeste &sessao)
{
    return EntrarComo(sessao.servidor().usuario(), sessao.servidor().senha());
}

// Types a code and its description into the registry that an entry opened
// for a new record, and saves it (which closes it).
inline void RegistrarCodigo(QWidget *janela, const QString &codigo, const QString &descricao)
{
    for (const auto &[nome, texto] : {std::pair{"edtCodigoFiscal", codigo}, std::pair{"edtDescricao", descricao}}) {
        auto *e = janela->findChild<QLineEdit *>(QLatin1String(nome));
        e->setFocus();
        QTest::keyClicks(e, texto);
    }
    janela->findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
}

// A new invoice of the session's company with that number, which the
// simulated authority accepts when it has its item (and refuses without);
// answers its key.
inline int NovaNotaFiscal(int numero, bool comItem = true)
{
    const auto &empresa = dm->Instancia()->InformacoesEmpresa;
    const int nota = InserirRegistro(
        QStringLiteral("TBD_NotaFiscal"),
        {{QStringLiteral("NCHEMPRESA"), empresa.Codigo},
         {QStringLiteral("NTIPO_NOTA_FISCAL"), 1},
         {QStringLiteral("NMODELO"), 55},
         {QStringLiteral("NSERIE"), 1},
         {QStringLiteral("NNUMERO"), numero},
         {QStringLiteral("TNATUREZA_OPERACAO"), QStringLiteral("Devolução em consignação")},
         {QStringLiteral("NTIPO_EMISSAO"), 1},
         {QStringLiteral("NFINALIDADE"), 1},
         {QStringLiteral("NCHESTADO"), empresa.ChaveUF},
         {QStringLiteral("TEMIT_NOME"), QStringLiteral("Orvik Demonstração Comércio Ltda")},
         {QStringLiteral("TEMIT_CNPJ"), QStringLiteral("12.345.678/0001-95")},
         {QStringLiteral("TDEST_NOME"), QStringLiteral("João Araújo")},
         {QStringLiteral("TDEST_CPF_CNPJ"), QStringLiteral("123.456.789-09")}});
    if (nota > 0 && comItem)
        InserirRegistro(QStringLiteral("TBD_ItensNotaFiscal"),
                        {{QStringLiteral("NCHNOTA_FISCAL"), nota},
                         {QStringLiteral("NITEM"), 1},
                         {QStringLiteral("TDESCRICAO"), QStringLiteral("Caderno de anotações")},
                         {QStringLiteral("NQUANTIDADE"), 2.0},
                         {QStringLiteral("NVALOR_UNITARIO"), 10.5}});
    return nota;
}
