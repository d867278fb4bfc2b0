#include "ufrmfundo.h"
#include "vigiajanelamodal.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>

#include <stdexcept>

namespace {

// A dialog whose modal run fails, as a form whose handler raises.
class DialogoQueFalha final : public QDialog
{
public:
    int exec() override { throw std::runtime_error("falhou"); }
};

QList<TfrmFundo *> fundos()
{
    QList<TfrmFundo *> lista;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *f = qobject_cast<TfrmFundo *>(w))
            lista.append(f);
    }
    return lista;
}

} // namespace

// The dark backdrop behind a library's modal form: the form runs over it,
// both are freed when it closes or fails, and a click on the backdrop gives
// the focus back to the form.
class TstFundoPreto final : public QObject
{
    Q_OBJECT

private slots:
    void formLiberadoAoFechar();
    void formEFundoLiberadosQuandoOFormFalha();
    void cliqueNoFundoDevolveOFoco();
};

void TstFundoPreto::formLiberadoAoFechar()
{
    QPointer<QDialog> form = new QDialog;
    bool comFundo = false;
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        comFundo = fundos().size() == 1 && fundos().constFirst()->isVisible();
        qobject_cast<QDialog *>(janela)->accept();
    });
    FundoPreto(form);
    QVERIFY(vigia.agiu());
    QVERIFY(comFundo);
    QVERIFY(form.isNull());
    QVERIFY(fundos().isEmpty());
}

void TstFundoPreto::formEFundoLiberadosQuandoOFormFalha()
{
    QPointer<QDialog> form = new DialogoQueFalha;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, FundoPreto(form));
    QVERIFY(form.isNull());
    QVERIFY(fundos().isEmpty());
}

void TstFundoPreto::cliqueNoFundoDevolveOFoco()
{
    QPointer<QDialog> form = new QDialog;
    QWidget *ativaAposClique = nullptr;
    const VigiaJanelaModal vigia([&](QWidget *) {
        TfrmFundo *fundo = fundos().value(0);
        fundo->activateWindow();
        QCoreApplication::processEvents();
        ativaAposClique = QApplication::activeWindow();
        form->accept();
    });
    QDialog *esperado = form;
    FundoPreto(form);
    QCOMPARE(ativaAposClique, esperado);
}

QTEST_MAIN(TstFundoPreto)
#include "tst_fundopreto.moc"
