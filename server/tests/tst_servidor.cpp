#include <QtTest>
class TesteServidor : public QObject { Q_OBJECT };
QTEST_MAIN(TesteServidor)
#include "tst_servidor.moc"
