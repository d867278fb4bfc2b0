#pragma once

#include "interfaceusuario.h"
#include "sessaoteste.h"

#include <QApplication>
#include <QTest>

// The main of a GUI test whose sessions run on SQLite and then, when
// ORVIK_TEST_POSTGRES_URL is set, once more on PostgreSQL in a process of
// its own (RepetirEmPostgres); the failures of both runs count.
template <typename Teste>
int ExecutarTambemEmPostgres(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    InstalarInterfaceUsuario();
    int falhas = 0;
    {
        Teste teste;
        falhas += QTest::qExec(&teste, argc, argv);
    }
    return falhas + RepetirEmPostgres(argc, argv);
}
