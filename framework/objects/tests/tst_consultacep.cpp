/*
 * Drives the postal-code lookup through its two steps: ConsultarCEP fetches an XML answer over
 * HTTP and checks it, and ObterCadastrarDadosCEP turns the result into database keys, registering
 * places that are missing. Ordinary answers come from the server of the shared session. For the
 * rest, usarServico rewrites the connection file so that the lookup goes to a scripted server,
 * whose answer the case sets beforehand; cleanup puts the file back. Session and database last for
 * the whole run, so places that one case registers are still there for the next, and the order of
 * the slots matters.
 */
#include "arquivoini.h"
#include "dmbelvane.h"
#include "servidorhttpteste.h"
#include "sessaoteste.h"
#include "soquetesteste.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjconsultacep.h"
#include "uobjenderecos.h"
#include "uorvikclientdataset.h"
#include "vigiajanelamodal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTest>


namespace {

// The address of a scripted service that plays what the stand-in's never
// does: errors, hostile answers, other encodings, redirections.
QString base(const ServidorHttpTeste &servico)
{
    // The slash at the end has to stay: the row with the endless redirection appends the digits
    // and "/xml" straight to this text.
    return QStringLiteral("http://127.0.0.1:%1/ws/").arg(servico.porta());
}

// An XML answer of the scripted service.
ServidorHttpTeste::Resposta xml(const QByteArray &corpo, int status = 200, const QByteArray &local = {})
{
    // local is the target of a redirection and stays empty for answers that do not redirect.
    return {status, corpo, 0, "application/xml", local};
}

// The values go in as they are, without XML escaping, so callers pass text free of & and <. One
// arg call takes all six, so a percent sign inside a value is not read as another placeholder.
QByteArray documento(const QString &cep, const QString &logradouro, const QString &bairro, const QString &cidade,
                     const QString &uf, const QString &ibge)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xmlcep><cep>%1</cep><logradouro>%2</logradouro>"
                          "<complemento/><bairro>%3</bairro><localidade>%4</localidade><uf>%5</uf><ibge>%6</ibge>"
                          "<gia/></xmlcep>")
        .arg(cep, logradouro, bairro, cidade, uf, ibge)
        .toUtf8();
}

// An address the demo company's database already has every place of.
QByteArray campinas(const QString &logradouro = QStringLiteral("Rua Barão de Jaguara"))
{
    // Only the street varies. State, city and district stay the same, so a case can change the
    // street without causing new places to be registered.
    return documento(QStringLiteral("13010-000"), logradouro, QStringLiteral("Centro"), QStringLiteral("Campinas"),
                     QStringLiteral("SP"), QStringLiteral("3509502"));
}

// The query object is a temporary that lives until the end of the return statement, long enough
// for its row count to be read. Callers compare two calls to see whether rows were added in
// between.
int linhas(const char *consulta)
{
    return MetodoConsulta(QString::fromLatin1(consulta))->CDS()->RecordCount();
}

// Countries, states, cities and districts on the server.
QString lugares()
{
    // The four counts in one text, for example "1/2/3/4". Cases that must create nothing compare
    // it whole; the one that creates places splits it at the slashes and looks at each count.
    return QStringLiteral("%1/%2/%3/%4")
        .arg(linhas("TBD_Paises.SQLCadastro"))
        .arg(linhas("TBD_Estados.SQLCadastro"))
        .arg(linhas("TBD_Cidades.SQLCadastro"))
        .arg(linhas("TBD_Bairros.SQLCadastro"));
}

} // namespace

// The postal-code lookup against the stand-in's service, and against a
// scripted one for what goes wrong; the places it finds or creates.
class TstConsultaCEP final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cepDigitado_data();
    void cepDigitado();
    void estadoNovoCriaEstadoCidadeEBairro();
    void lugaresExistentesNaoSaoCriados();
    void semBairroDeixaChaveZero();
    void praca();
    void palavraDoTipoSoNoInicio_data();
    void palavraDoTipoSoNoInicio();
    void brasilCriadoSoQuandoFalta();
    void falhaDoServico_data();
    void falhaDoServico();
    void respostaNaoPlausivel_data();
    void respostaNaoPlausivel();
    void respostaIso88591();
    void redirecionamentoEAgente();
    void localizarPesquisarEListas();

private:
    // Points the lookup at another service (and a whole-request limit).
    void usarServico(const QString &base, int tempoLimiteMs = 0);
    // How many requests for these digits the session's server has logged since it started. The log
    // is not reset between cases, so callers take the count before and compare the difference.
    int pedidosAoSubstituto(const QString &digitos) const;

    // One session for all the cases: it holds the server, the message boxes shown so far and the
    // unexpected errors that cleanup checks.
    std::unique_ptr<SessaoTeste> m_sessao;
    // Gives the answer last set through responder. It is reached only after usarServico has
    // pointed the lookup at it, or through rows that carry its address.
    std::unique_ptr<ServidorHttpTeste> m_roteirizado;
    // The connection file byte for byte as it was before the first case, written back by cleanup.
    QByteArray m_iniOriginal;
};

void TstConsultaCEP::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    // A failure in initTestCase makes Qt Test skip the cases, so none of them runs without a
    // working session.
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    m_roteirizado = std::make_unique<ServidorHttpTeste>();
    QFile ini(Tdm::CaminhoArquivoConexao());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // Read before any case calls usarServico; a copy taken later would hold the address of the
    // scripted server and cleanup would keep restoring that.
    m_iniOriginal = ini.readAll();
}

void TstConsultaCEP::init()
{
    // Throws away boxes left by the previous case or data row, because the cases compare the list
    // of boxes exactly.
    m_sessao->tirarCaixas();
}

void TstConsultaCEP::cleanup()
{
    QFile ini(Tdm::CaminhoArquivoConexao());
    // Runs after each data row, and after a failed one too, so a changed service address never
    // reaches the next. Truncating matters: the file written by usarServico can be longer than the
    // original, and its tail would remain.
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(m_iniOriginal);
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

void TstConsultaCEP::usarServico(const QString &base, int tempoLimiteMs)
{
    TArquivoIni ini;
    // The current file is loaded first so that the other settings survive when it is saved again.
    // A QVERIFY that fails in here returns from this helper only; the calling case is marked as
    // failed but goes on.
    QVERIFY(ini.Ler(Tdm::CaminhoArquivoConexao()));
    ini.EscreverTexto(QStringLiteral("CONEXAO"), QStringLiteral("servico cep"), base);
    // Zero leaves the time limit as the file has it.
    if (tempoLimiteMs > 0)
        ini.EscreverTexto(QStringLiteral("CONEXAO"), QStringLiteral("tempo limite cep"), QString::number(tempoLimiteMs));
    QVERIFY(ini.Gravar(Tdm::CaminhoArquivoConexao(), nullptr));
}

int TstConsultaCEP::pedidosAoSubstituto(const QString &digitos) const
{
    // The space after "xml" closes the path in the request line, as in "GET /ws/69005010/xml
    // HTTP/1.1", so a longer path is not counted. The digits are passed without the hyphen.
    return int(m_sessao->servidor().log().count(QStringLiteral("GET /ws/%1/xml ").arg(digitos)));
}

void TstConsultaCEP::cepDigitado_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<bool>("valido");
    QTest::newRow("com hífen") << "69005-010" << true;
    QTest::newRow("sem hífen") << "69005010" << true;
    QTest::newRow("com brancos em volta") << " 69005-010 " << true;
    QTest::newRow("com ponto") << "69.005-010" << false;
    QTest::newRow("sete dígitos") << "6900501" << false;
    QTest::newRow("nove dígitos") << "690050100" << false;
    // The last character is a capital letter O, not a zero.
    QTest::newRow("com letra") << "6900501O" << false;
    // U+0661 is the Arabic-Indic digit one. QChar::isDigit accepts it, so a check built on that
    // would let it through; only 0 to 9 may count.
    QTest::newRow("dígitos de outra escrita") << QStringLiteral("6900501\u0661") << false;
    QTest::newRow("vazio") << "" << false;
}

void TstConsultaCEP::cepDigitado()
{
    QFETCH(QString, digitado);
    QFETCH(bool, valido);
    // Earlier rows have already asked for this address, so what counts is the increase and not the
    // total.
    const int antes = pedidosAoSubstituto(QStringLiteral("69005010"));
    if (!valido) {
        // A code that was typed wrongly shows its box and throws EAbort. That differs from a
        // service that fails, where ConsultarCEP shows a box and returns an empty result, as
        // falhaDoServico expects.
        QVERIFY_THROWS_EXCEPTION(EAbort, TConsultaCEP::ConsultarCEP(digitado));
        QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Ops! | O CEP informado não é válido.")});
        QCOMPARE(pedidosAoSubstituto(QStringLiteral("69005010")), antes);
        return;
    }
    const TInformacoesCEP r = TConsultaCEP::ConsultarCEP(digitado);
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // The result carries the hyphenated form however the code was typed: "69005010" and "
    // 69005-010 " both give "69005-010".
    QCOMPARE(r.CEP, QStringLiteral("69005-010"));
    QCOMPARE(r.Localidade, QStringLiteral("Manaus"));
    QCOMPARE(r.UF, QStringLiteral("AM"));
    QCOMPARE(r.TipoLogradouro, tlAvenida);
    // One request for one lookup, on the same address however it was typed.
    QTRY_COMPARE(pedidosAoSubstituto(QStringLiteral("69005010")), antes + 1);
}

void TstConsultaCEP::estadoNovoCriaEstadoCidadeEBairro()
{
    // Precondition of the whole case: the state must not exist yet. It holds because cepDigitado,
    // which asks for the same code earlier, only calls ConsultarCEP and that registers nothing.
    QCOMPARE(TEstados::LocalizarChaveEstado(QStringLiteral("AM")), 0);
    const QStringList antes = lugares().split(u'/');
    const TInformacoesCEP_BD r = TConsultaCEP::ObterCadastrarDadosCEP(TConsultaCEP::ConsultarCEP(QStringLiteral("69005010")));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(r.CEP, QStringLiteral("69005-010"));
    QCOMPARE(r.TipoLogradouro, tlAvenida);
    QCOMPARE(r.Logradouro, QStringLiteral("Eduardo Ribeiro"));
    QCOMPARE(r.CodigoMunicipioIBGE, QStringLiteral("1302603"));
    QCOMPARE(r.Pais, TPaises::LocalizarChaveBrasil());
    // Each place under the one created before it.
    const TEstados estado(r.UF);
    // The answer gives only the two letters of the state, so a state created from it has them as
    // its name as well as its abbreviation.
    QCOMPARE(estado.Descricao(), QStringLiteral("AM"));
    QCOMPARE(estado.Sigla(), QStringLiteral("AM"));
    QCOMPARE(estado.Pais(), r.Pais);
    const TCidades cidade(r.Localidade);
    QCOMPARE(cidade.Descricao(), QStringLiteral("Manaus"));
    QCOMPARE(cidade.Estado(), r.UF);
    QCOMPARE(cidade.CodigoIBGE(), QStringLiteral("1302603"));
    const TBairros bairro(r.Bairro);
    QCOMPARE(bairro.Descricao(), QStringLiteral("Centro"));
    QCOMPARE(bairro.Cidade(), r.Localidade);
    const QStringList depois = lugares().split(u'/');
    // The country was already there, so only the other three counts grow, each by one: "1/2/3/4"
    // would become "1/3/4/5".
    QCOMPARE(depois[0], antes[0]);
    for (int i = 1; i < 4; ++i)
        QCOMPARE(depois[i].toInt(), antes[i].toInt() + 1);

    // The second lookup finds them all.
    const TInformacoesCEP_BD outra = TConsultaCEP::ObterCadastrarDadosCEP(TConsultaCEP::ConsultarCEP(QStringLiteral("69005-010")));
    QCOMPARE(lugares(), depois.join(u'/'));
    QCOMPARE(outra.UF, r.UF);
    QCOMPARE(outra.Localidade, r.Localidade);
    QCOMPARE(outra.Bairro, r.Bairro);
}

void TstConsultaCEP::lugaresExistentesNaoSaoCriados()
{
    const int sp = TEstados::LocalizarChaveEstado(QStringLiteral("SP"));
    const int campinasChave = TCidades::LocalizarChaveCidade(sp, QStringLiteral("Campinas"));
    // A search that finds nothing answers 0. Without this check the comparisons below could pass
    // with 0 on both sides.
    QVERIFY(sp > 0 && campinasChave > 0);
    const QString antes = lugares();
    const TInformacoesCEP_BD r = TConsultaCEP::ObterCadastrarDadosCEP(TConsultaCEP::ConsultarCEP(QStringLiteral("13010-000")));
    QCOMPARE(lugares(), antes);
    QCOMPARE(r.UF, sp);
    QCOMPARE(r.Localidade, campinasChave);
    QCOMPARE(r.Bairro, TBairros::LocalizarChaveBairro(campinasChave, QStringLiteral("Centro")));
    // "Centro" of Campinas, not the Centro of another city.
    QVERIFY(r.Bairro != TBairros::LocalizarChaveBairro(TCidades::LocalizarChaveCidade(
                            TEstados::LocalizarChaveEstado(QStringLiteral("AM")), QStringLiteral("Manaus")),
                                                        QStringLiteral("Centro")));
}

void TstConsultaCEP::semBairroDeixaChaveZero()
{
    // Only districts are counted here, not all the places as in other cases: the city of this code
    // may itself be created by the lookup, and that is allowed.
    const int bairros = linhas("TBD_Bairros.SQLCadastro");
    const TInformacoesCEP_BD r = TConsultaCEP::ObterCadastrarDadosCEP(TConsultaCEP::ConsultarCEP(QStringLiteral("78890-000")));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // An answer without a district yields key 0 and no row; a district with an empty name must not
    // be registered.
    QCOMPARE(r.Bairro, 0);
    QVERIFY(r.Localidade > 0);
    QCOMPARE(r.Logradouro, QString());
    QCOMPARE(linhas("TBD_Bairros.SQLCadastro"), bairros);
}

void TstConsultaCEP::praca()
{
    // The two steps treat the street differently. ConsultarCEP recognises the type but keeps
    // "Praça da Sé" whole; ObterCadastrarDadosCEP then takes the type word off and leaves "da Sé".
    const TInformacoesCEP cep = TConsultaCEP::ConsultarCEP(QStringLiteral("01001-000"));
    QCOMPARE(cep.TipoLogradouro, tlPraca);
    QCOMPARE(cep.Logradouro, QStringLiteral("Praça da Sé"));
    const TInformacoesCEP_BD r = TConsultaCEP::ObterCadastrarDadosCEP(cep);
    QCOMPARE(r.TipoLogradouro, tlPraca);
    QCOMPARE(r.Logradouro, QStringLiteral("da Sé"));
    QCOMPARE(TCidades(r.Localidade).Descricao(), QStringLiteral("São Paulo"));
    QCOMPARE(TBairros(r.Bairro).Descricao(), QStringLiteral("Sé"));
}

void TstConsultaCEP::palavraDoTipoSoNoInicio_data()
{
    QTest::addColumn<QString>("logradouro");
    // The type travels as an int, here and in the comparison, so the enumeration need not be
    // declared as a metatype for the column.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("nome");
    QTest::newRow("rua") << "Rua das Flores" << int(tlRua) << "das Flores";
    QTest::newRow("avenida") << "Avenida Paulista" << int(tlAvenida) << "Paulista";
    QTest::newRow("praça em maiúsculas") << "PRAÇA XV" << int(tlPraca) << "XV";
    // Finding the type and shortening the name follow different rules. "Praça" counts for the type
    // even in the middle of the street, but is removed only at the start; this street begins with
    // "Rua", so the name stays whole.
    QTest::newRow("praça no meio fica") << "Rua Praça Nova" << int(tlPraca) << "Rua Praça Nova";
    // Only a whole word is removed: "Rua" followed directly by more letters is part of the name.
    QTest::newRow("palavra que começa com rua") << "Ruazinha" << int(tlRua) << "Ruazinha";
    // A type that is not recognised becomes tlRua, and its word stays in the name so that nothing
    // is lost.
    QTest::newRow("outro tipo") << "Travessa Um" << int(tlRua) << "Travessa Um";
}

void TstConsultaCEP::palavraDoTipoSoNoInicio()
{
    QFETCH(QString, logradouro);
    QFETCH(int, tipo);
    QFETCH(QString, nome);
    usarServico(base(*m_roteirizado));
    // The answer has to be set before the lookup, which asks for it at once.
    m_roteirizado->responder(xml(campinas(logradouro)));
    const TInformacoesCEP_BD r = TConsultaCEP::ObterCadastrarDadosCEP(TConsultaCEP::ConsultarCEP(QStringLiteral("13010000")));
    QCOMPARE(int(r.TipoLogradouro), tipo);
    QCOMPARE(r.Logradouro, nome);
}

// Leaves its changes behind: afterwards the database holds "Brasil (antigo)" and a newer country
// named "BRASIL". Cases placed after this one must not count on the former key.
void TstConsultaCEP::brasilCriadoSoQuandoFalta()
{
    const int antigo = TPaises::LocalizarChaveBrasil();
    QVERIFY(antigo > 0);
    {
        // Renaming the country hides it from the search by name without deleting it, so the states
        // that refer to it keep their key.
        TPaises pais(antigo);
        pais.setDescricao(QStringLiteral("Brasil (antigo)"));
        pais.Gravar();
    }
    // The whole name must match; "Brasil (antigo)" only begins with it and is not found.
    QCOMPARE(TPaises::LocalizarChaveBrasil(), 0);
    const int paises = linhas("TBD_Paises.SQLCadastro");
    const TInformacoesCEP_BD r = TConsultaCEP::ObterCadastrarDadosCEP(TConsultaCEP::ConsultarCEP(QStringLiteral("13010000")));
    QVERIFY(r.Pais > 0 && r.Pais != antigo);
    QCOMPARE(TPaises(r.Pais).Descricao(), QStringLiteral("Brasil"));
    QCOMPARE(linhas("TBD_Paises.SQLCadastro"), paises + 1);
    // Any letter case names it.
    {
        TPaises pais(r.Pais);
        pais.setDescricao(QStringLiteral("BRASIL"));
        pais.Gravar();
    }
    // The country is now stored as "BRASIL". Were the search to compare letter case, this lookup
    // would add another country and the count below would be two higher than at the start.
    QCOMPARE(TConsultaCEP::ObterCadastrarDadosCEP(TConsultaCEP::ConsultarCEP(QStringLiteral("13010000"))).Pais, r.Pais);
    QCOMPARE(linhas("TBD_Paises.SQLCadastro"), paises + 1);
}

void TstConsultaCEP::falhaDoServico_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("local");
    // Static because the rows store only the port numbers: the sockets have to stay as they are
    // until the rows run, after this function has returned. One port refuses connections, the
    // other accepts them but gets no answer.
    static const SoqueteTeste recusa = SoqueteTeste::fechado();
    static const SoqueteTeste mudo = SoqueteTeste::escutando();
    const QString roteirizado = base(*m_roteirizado);
    // Status 0 marks the rows whose address is not the scripted server; the answer prepared for
    // them is never fetched.
    QTest::newRow("porta fechada") << QStringLiteral("http://127.0.0.1:%1/ws/").arg(recusa.porta()) << 0 << QByteArray();
    QTest::newRow("serviço que não responde") << QStringLiteral("http://127.0.0.1:%1/ws/").arg(mudo.porta()) << 0
                                              << QByteArray();
    QTest::newRow("erro 500") << roteirizado << 500 << QByteArray();
    QTest::newRow("não encontrado 404") << roteirizado << 404 << QByteArray();
    // The target is the very address that the lookup of 13010-000 asks for, so following it leads
    // back to the same redirection. The lookup has to give up by itself.
    QTest::newRow("redirecionamento sem fim") << roteirizado << 302 << roteirizado.toUtf8() + "13010000/xml";
    // A redirection may lead only to another HTTP address. Following this one would read a file of
    // the local machine as if it were the answer.
    QTest::newRow("redirecionamento para arquivo") << roteirizado << 302 << QByteArray("file:///etc/hostname");
    QTest::newRow("esquema que não é http") << QStringLiteral("ftp://127.0.0.1/ws/") << 0 << QByteArray();
}

void TstConsultaCEP::falhaDoServico()
{
    QFETCH(QString, base);
    QFETCH(int, status);
    QFETCH(QByteArray, local);
    // A dead service answers after the limit, not never.
    usarServico(base, 1500);
    // The body is a valid address even with status 500 or 404, so the case also shows that the
    // status is checked and the body of an error is not used.
    m_roteirizado->responder(xml(campinas(), status, local));
    const QString antes = lugares();
    const TInformacoesCEP cep = TConsultaCEP::ConsultarCEP(QStringLiteral("13010-000"));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Ops! | Ocorreu um erro ao tentar localizar o endereço.")});
    QCOMPARE(cep.CEP, QString());
    // The empty result is handed on deliberately. The second step must recognise it by itself,
    // show its own box and register nothing. As tirarCaixas also empties the list, the second
    // comparison sees only the second box.
    const TInformacoesCEP_BD r = TConsultaCEP::ObterCadastrarDadosCEP(cep);
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Ops! | CEP não localizado.")});
    QCOMPARE(r.UF, 0);
    QCOMPARE(lugares(), antes);
}

void TstConsultaCEP::respostaNaoPlausivel_data()
{
    QTest::addColumn<QByteArray>("corpo");
    // Hides the function of the same name and returns only the body. "Cidade Nova" and "Bairro
    // Novo" are registered by no other case, so an answer accepted by mistake would show up in the
    // counts of lugares.
    const auto xml = [](const char *cep, const char *uf, const char *ibge, const char *cidade = "Cidade Nova") {
        return documento(QLatin1String(cep), QStringLiteral("Rua A"), QStringLiteral("Bairro Novo"),
                         QLatin1String(cidade), QLatin1String(uf), QLatin1String(ibge));
    };
    QTest::newRow("UF que não existe") << xml("13010-000", "XX", "3509502");
    QTest::newRow("UF em minúsculas") << xml("13010-000", "sp", "3509502");
    QTest::newRow("UF vazia") << xml("13010-000", "", "3509502");
    // A capital letter O stands in place of the zero, so the length of seven is right and only the
    // digit check can refuse it.
    QTest::newRow("IBGE com letra") << xml("13010-000", "SP", "35095O2");
    // Six digits where the code of a city has seven.
    QTest::newRow("IBGE curto") << xml("13010-000", "SP", "350950");
    QTest::newRow("CEP de sete dígitos") << xml("1301-000", "SP", "3509502");
    QTest::newRow("CEP com letra") << xml("13010-00A", "SP", "3509502");
    QTest::newRow("código que não existe") << QByteArray("<?xml version=\"1.0\"?><xmlcep><erro>true</erro></xmlcep>");
    // The first 120 bytes end one letter into the district, after a complete postal code and
    // street. A reader that kept what it had gathered before the error would return a half-filled
    // address.
    QTest::newRow("XML cortado") << xml("13010-000", "SP", "3509502").left(120);
    QTest::newRow("não é XML") << QByteArray("{\"cep\": \"13010-000\", \"uf\": \"SP\"}");
    // Well-formed XML with 2097152 letters between its tags, so bad syntax is not what refuses it.
    QTest::newRow("maior que o limite") << QByteArray("<x>") + QByteArray(2 * 1024 * 1024, 'a') + "</x>";
}

void TstConsultaCEP::respostaNaoPlausivel()
{
    QFETCH(QByteArray, corpo);
    usarServico(base(*m_roteirizado));
    m_roteirizado->responder(xml(corpo));
    const QString antes = lugares();
    const TInformacoesCEP cep = TConsultaCEP::ConsultarCEP(QStringLiteral("13010000"));
    QCOMPARE(cep.CEP, QString());
    QCOMPARE(cep.UF, QString());
    const TInformacoesCEP_BD r = TConsultaCEP::ObterCadastrarDadosCEP(cep);
    const QStringList caixas = m_sessao->tirarCaixas();
    // Only the last box is fixed. The boxes of both steps are collected together here, and whether
    // ConsultarCEP shows one of its own for a given answer is left open.
    QCOMPARE(caixas.last(), QStringLiteral("Ops! | CEP não localizado."));
    QCOMPARE(r.Localidade, 0);
    QCOMPARE(lugares(), antes);
}

void TstConsultaCEP::respostaIso88591()
{
    usarServico(base(*m_roteirizado));
    const QString texto = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<xmlcep><cep>01001-000</cep>"
                                         "<logradouro>Praça da Sé</logradouro><bairro>Sé</bairro>"
                                         "<localidade>São Paulo</localidade><uf>SP</uf><ibge>3550308</ibge></xmlcep>");
    // Latin-1 writes each of these letters as one byte, ç as E7 and ã as E3, where UTF-8 needs
    // two.
    QStringEncoder latin1(QStringConverter::Latin1);
    const QByteArray corpo = latin1(texto);
    // C3 is the first byte of ç, ã and é in UTF-8. Its absence proves that the body really is in
    // the other encoding, without which the case would show nothing.
    QVERIFY(!corpo.contains("\xC3"));
    // The content type names no charset, so the declaration inside the XML is the only place that
    // tells the encoding.
    m_roteirizado->responder({200, corpo, 0, "text/xml", {}});
    const TInformacoesCEP cep = TConsultaCEP::ConsultarCEP(QStringLiteral("01001000"));
    QCOMPARE(cep.Logradouro, QStringLiteral("Praça da Sé"));
    QCOMPARE(cep.Bairro, QStringLiteral("Sé"));
    QCOMPARE(cep.Localidade, QStringLiteral("São Paulo"));
    QCOMPARE(cep.TipoLogradouro, tlPraca);
}

void TstConsultaCEP::redirecionamentoEAgente()
{
    usarServico(base(*m_roteirizado));
    const int antes = pedidosAoSubstituto(QStringLiteral("78890000"));
    // The scripted server answers with an empty body and sends the lookup on to the session's
    // server, so the city found below can only come from following the redirection.
    m_roteirizado->responder(xml({}, 301, m_sessao->servidor().urlBase().toUtf8() + "/ws/78890000/xml"));
    const TInformacoesCEP cep = TConsultaCEP::ConsultarCEP(QStringLiteral("78890-000"));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(cep.Localidade, QStringLiteral("Sorriso"));
    // Polls instead of comparing once, so an entry that reaches the log slightly after the answer
    // still counts.
    QTRY_COMPARE(pedidosAoSubstituto(QStringLiteral("78890000")), antes + 1);
    // Looks at the request that the scripted server received, the first of the two hops.
    QCOMPARE(m_roteirizado->ultima().agente, QByteArray("Corvexa/3424"));
}

void TstConsultaCEP::localizarPesquisarEListas()
{
    const int sp = TEstados::LocalizarChaveEstado(QStringLiteral("sp"));
    QVERIFY(sp > 0);
    const int campinasChave = TCidades::LocalizarChaveCidade(sp, QStringLiteral("CAMPINAS"));
    QVERIFY(campinasChave > 0);
    // The state restricts the search: under a key that belongs to no state, even an existing city
    // gives 0.
    QCOMPARE(TCidades::LocalizarChaveCidade(sp + 1000, QStringLiteral("Campinas")), 0);
    QCOMPARE(TBairros::LocalizarChaveBairro(campinasChave, QStringLiteral("centro")),
             TBairros::LocalizarChaveBairro(campinasChave, QStringLiteral("Centro")));
    QCOMPARE(TEstados::LocalizarChaveEstado(QStringLiteral("ZZ")), 0);

    const TDataPacket cidades = TCidades::CriarListaCidadeTemp();
    QCOMPARE(cidades.RecordCount, linhas("TBD_Cidades.SQLCadastro"));
    QVERIFY(cidades.RecordCount >= 1);
    const TDataPacket ufs = TEstados::CriarListaUFTemp();
    QCOMPARE(ufs.RecordCount, linhas("TBD_Estados.SQLCadastro"));
    QStringList campos;
    // Field names are compared in capitals, so the case does not depend on how the database spells
    // them.
    for (const TFieldDef &d : ufs.FieldDefs)
        campos.append(d.Name.toUpper());
    QVERIFY2(campos.contains(QStringLiteral("TSIGLA")), qPrintable(campos.join(u',')));

    // The city search starts on the city's name and finds by it.
    QStringList legendas;
    // PesquisarCidades blocks while its window is open, so the steps that operate the window are
    // registered before the call and run while it waits. legendas is captured by reference and
    // must outlive the watcher.
    const VigiaJanelaModal vigia([&legendas](QWidget *janela) {
        auto *campo = janela->findChild<QComboBox *>(QStringLiteral("cbbCampo"));
        for (int i = 0; i < campo->count(); ++i)
            legendas.append(campo->itemText(i));
        // The selected entry goes in last. That is why the expected list names "Cidade" twice:
        // once as the second choice, once as the column the search starts on.
        legendas.append(campo->currentText());
        QTest::keyClicks(janela->findChild<QLineEdit *>(QStringLiteral("edtFiltro")), QStringLiteral("campi"));
        QTest::keyClick(janela->findChild<QLineEdit *>(QStringLiteral("edtFiltro")), Qt::Key_Return);
        janela->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    });
    const TMatrizInteiro escolhidas = TCidades::PesquisarCidades(nullptr);
    QCOMPARE(legendas, QStringList({QStringLiteral("Código"), QStringLiteral("Cidade"), QStringLiteral("UF"),
                                    QStringLiteral("Cidade")}));
    QCOMPARE(escolhidas, TMatrizInteiro{campinasChave});
}

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    // Declared after the application and therefore destroyed before it, along with the session it
    // owns.
    TstConsultaCEP teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_consultacep.moc"
