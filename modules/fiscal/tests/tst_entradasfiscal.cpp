#include "apoiofiscal.h"

#include "cenarioentradas.h"
#include "cenarioteste.h"
#include "conexaoteste.h"
#include "dmbelvane.h"
#include "fechadorcaixas.h"
#include "fechadorerros.h"
#include "servidorteste.h"
#include "uobjinstancia.h"
#include "untdll.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The fiscal library as the launcher reaches it, each scenario in a process
// of its own so that the library starts there anew: this program acts as the
// launcher, logs in through the configuration library and calls the fiscal
// library's record.

namespace {

QObject *dmNFeDaBiblioteca()
{
    return qApp->findChild<QObject *>(QStringLiteral("dmNFe"));
}

// Runs an entry; while a window of that class shows, tells whether the NF-e
// data module exists and closes the window. Answers whether it showed.
bool abrir(const std::function<void()> &entrada, const char *classe, bool *comDmNFe = nullptr)
{
    bool abriu = false;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, &vigia, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && QByteArray(w->metaObject()->className()) == classe) {
                abriu = true;
                if (comDmNFe)
                    *comDmNFe = dmNFeDaBiblioteca() != nullptr;
                // A form on a new record closes by cancelling it.
                auto *cancelar = w->findChild<QPushButton *>(QStringLiteral("btnCancelar"));
                if (cancelar && cancelar->isEnabled())
                    cancelar->click();
                else
                    w->close();
            }
        }
    });
    vigia.start(10);
    entrada();
    return abriu;
}

bool restaJanela(const char *classe)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (QByteArray(w->metaObject()->className()) == classe)
            return true;
    }
    return false;
}

int cenario(const QString &nome)
{
    FechadorCaixas caixas;
    const FechadorErros erros;
    EntrarNoCenario();

    if (nome == QLatin1String("registroEDmNFe")) {
        TMetodosFiscal *fiscal = DllFiscal();
        void (*const *campos)() = reinterpret_cast<void (*const *)()>(fiscal);
        QString preenchidos;
        for (std::size_t i = 0; i < sizeof(TMetodosFiscal) / sizeof(void (*)()); ++i)
            preenchidos += campos[i] ? u'1' : u'0';
        DizerAoPai("preenchidos", preenchidos);
        // Loaded, no entry run yet.
        DizerAoPai("dmNFeAntes", dmNFeDaBiblioteca() != nullptr);
        bool comDmNFe = false;
        DizerAoPai("abriu", abrir([&] { fiscal->CadastroNCM(0, false); }, "TfrmCadastroNCM", &comDmNFe));
        DizerAoPai("dmNFeNoFormulario", comDmNFe);
        DizerAoPai("paiDoDmNFe", dmNFeDaBiblioteca() && dmNFeDaBiblioteca()->parent() == qApp);
        DizerAoPai("abriuAliquotas",
                   abrir([&] { fiscal->AliquotasEstaduaisProdutos(1, 0); }, "TfrmAliquotasEstaduaisProdutos"));
    } else if (nome == QLatin1String("falhaNoFormulario")) {
        // A user without the CFOP keys: the registry cannot read its rows.
        new Tdm(TInstancia::CarregarInstancia);
        DizerAoPai("usuario", EntrarComChavesFiscais(QStringLiteral("semcfop"), {QStringLiteral("LNCM_ACESSAR")}));
        DizerAoPai("abriu", abrir([] { DllFiscal()->CadastroCFOP(0, false); }, "TfrmCadastroCFOP"));
        DizerAoPai("restou", restaJanela("TfrmCadastroCFOP"));
        // The library goes on: the next entry opens its form.
        DizerAoPai("abriuNcm", abrir([] { DllFiscal()->CadastroNCM(0, false); }, "TfrmCadastroNCM"));
    }
    DizerAoPai("caixas", caixas.caixas.join(QStringLiteral(" / ")));
    DizerAoPai("erros", erros.mensagens.join(QStringLiteral(" / ")));
    return 0;
}

} // namespace

class TstEntradasFiscal final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void registroEDmNFe();
    void falhaNoFormulario();

private:
    QMap<QString, QString> executar(const char *cenario);

    std::unique_ptr<ServidorTeste> m_servidor;
};

void TstEntradasFiscal::initTestCase()
{
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
}

QMap<QString, QString> TstEntradasFiscal::executar(const char *cenario)
{
    return ExecutarCenarioEntradas(*m_servidor, cenario, "erros");
}

void TstEntradasFiscal::registroEDmNFe()
{
    const auto r = executar("registroEDmNFe");
    QVERIFY(!QTest::currentTestFailed());
    // Entries 0 to 5; the invoice and the XML export come later.
    QCOMPARE(r.value("preenchidos"), QStringLiteral("11111100"));
    QCOMPARE(r.value("dmNFeAntes"), QStringLiteral("0"));
    QCOMPARE(r.value("abriu"), QStringLiteral("1"));
    QCOMPARE(r.value("dmNFeNoFormulario"), QStringLiteral("1"));
    // The launcher's application object owns it: the library makes none.
    QCOMPARE(r.value("paiDoDmNFe"), QStringLiteral("1"));
    QCOMPARE(r.value("abriuAliquotas"), QStringLiteral("1"));
    QCOMPARE(r.value("caixas"), QString());
    QCOMPARE(r.value("erros"), QString());
}

void TstEntradasFiscal::falhaNoFormulario()
{
    const auto r = executar("falhaNoFormulario");
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(r.value("usuario"), QStringLiteral("1"));
    QCOMPARE(r.value("abriu"), QStringLiteral("0"));
    QCOMPARE(r.value("restou"), QStringLiteral("0"));
    // Reported once, with the server's words, whichever window shows it.
    const QString relatado = r.value("erros") + r.value("caixas");
    QVERIFY2(relatado.contains(QStringLiteral("LCFOP_ACESSAR")), qPrintable(relatado));
    QCOMPARE(r.value("abriuNcm"), QStringLiteral("1"));
}

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    if (!CenarioEntradas().isEmpty())
        return cenario(CenarioEntradas());
    TstEntradasFiscal teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_entradasfiscal.moc"
