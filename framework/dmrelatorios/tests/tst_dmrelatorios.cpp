// The standard runner against the stand-in's demo data: the header and the
// filter line, the adjustments of each template by the caller's
// parameters, null values printed as 0, a missing or broken template, and
// the preview.

#include "apoiodmrelatorios.h"

#include "ajustesrelatorios.h"
#include "excecaorelatorio.h"
#include "funcoesdados.h"
#include "uobjinstancia.h"

#include <QTest>

using namespace ApoioDmRelatorios;

namespace {

// The kind of date is passed as the name of a parameter, not as a value:
// `periodoContas("DATA_VENCIMENTO")` adds a boolean parameter called DATA_VENCIMENTO set to true
// beside the period's two limits.
QList<TParam> periodoContas(const char *tipoData)
{
    return {AddParamDt(QStringLiteral("DATA_DE"), marco(1)), AddParamDt(QStringLiteral("DATA_ATE"), marco(31)),
            AddParamBln(QString::fromLatin1(tipoData), true), AddParamInt(QStringLiteral("CONSIDERAR_CONTAS"), 0),
            AddParamInt(QStringLiteral("AGRUPAR"), 0), AddParamInt(QStringLiteral("ORDENAR"), 0),
            AddParamBln(QStringLiteral("EXIBIR_CAPTADOR"), false), AddParamInt(QStringLiteral("ENTIDADE"), 0)};
}

// "lblValor:oculto", "lblValor:visivel" or "lblDataCompetencia=Data de lanç."
// of an element, band or section.
QString estado(Relatorio &r, const QString &esperado)
{
    // The '=' is looked for first, so a text may contain a ':' of its own. In
    // "lblDataCompetencia=Data de lanç." it sits at index 18 and the first 18 characters are the
    // name; in "lblValor:oculto" the search gives -1 and the ':' at index 8 ends the name.
    const qsizetype igual = esperado.indexOf(u'=');
    const QString nome = esperado.left(igual >= 0 ? igual : esperado.indexOf(u':'));
    // Only the name is taken from the expected string. The part after it is read from the report,
    // so a mismatch shows the real text in the comparison, and a missing element shows up as text
    // instead of a null access.
    if (igual >= 0)
        return nome + u'=' + (r.elemento(nome) ? r.elemento(nome)->texto : QStringLiteral("(não existe)"));
    // One name is tried as an element, then as a band, then as a section, and the first match
    // decides. This lets a row mix texts such as txtValor with parts such as footerItens without
    // saying which kind each one is.
    bool visivel = false;
    if (const ElementoRelatorio *e = r.elemento(nome))
        visivel = e->visivel;
    else if (const BandaRelatorio *b = r.banda(nome))
        visivel = b->visivel;
    else if (const SecaoDados *s = r.secao(nome))
        visivel = s->visivel;
    else
        return nome + QStringLiteral(":não existe");
    return nome + (visivel ? QStringLiteral(":visivel") : QStringLiteral(":oculto"));
}

} // namespace

// The slots share one session and its report module, created once. `init` clears what one run
// could leave for the next, and each `_data` slot feeds its rows to the slot of the same name. A
// test that changes a setting of the session has to put it back itself.
class TstDmRelatorios final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cabecalhoEFiltro_data();
    void cabecalhoEFiltro();
    void ajustes_data();
    void ajustes();
    void compensacaoDeHoras();
    void nulosComoZero();
    void modeloAusenteOuDefeituoso_data();
    void modeloAusenteOuDefeituoso();
    void previa();
    void conjuntoLiberado();

private:
    std::unique_ptr<TOrvikClientDataSet> tabelaPrecos();
    void definirCompensacaoHoras(bool compensar);

    // Holds the module, the message boxes and the template folder that the tests use, from
    // `initTestCase` until the test object is destroyed.
    std::unique_ptr<Sessao> m_sessao;
};

void TstDmRelatorios::initTestCase()
{
    // Built here rather than in a constructor so that a failed start is reported with the
    // session's own error text. Qt Test then skips the remaining slots, which dereference the
    // session without checking it.
    m_sessao = std::make_unique<Sessao>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
}

void TstDmRelatorios::init()
{
    // Qt Test calls this before each data row too. Taking the boxes out and dropping them here
    // means that a later `tirarCaixas` lists just the messages of the current run.
    m_sessao->sessao.tirarCaixas();
    // The module outlives the datasets, which belong to the individual tests, so each test that
    // needs one attaches its own.
    m_sessao->modulo->frxDBRelatorio.DataSet = nullptr;
}

std::unique_ptr<TOrvikClientDataSet> TstDmRelatorios::tabelaPrecos()
{
    // The caller owns the dataset. The module is given just the raw pointer, so the returned
    // object must stay in scope for as long as a report reads it.
    return abrir(QStringLiteral("TBD_TabelaPrecoProduto.SQLRelatorioTabelaPrecoProduto"),
                 {AddParamInt(QStringLiteral("TABELA_PRECO"), 1)});
}

void TstDmRelatorios::cabecalhoEFiltro_data()
{
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QVariantList>("valores");
    QTest::addColumn<QString>("tituloImpresso");
    QTest::addColumn<QString>("filtroImpresso");

    const QString tabela = QStringLiteral("Tabela de Preços");
    QTest::newRow("duas datas") << tabela << "(De %s até %s)" << QVariantList{"01/03/2024", "31/03/2024"} << tabela
                                << "(De 01/03/2024 até 31/03/2024)";
    // The value itself holds "%s" and brackets. It has to come out unchanged, which shows that an
    // inserted value is neither formatted a second time nor evaluated as a template expression.
    QTest::newRow("porcento e colchete nos dados")
        << tabela << "Nome da tabela: %s" << QVariantList{"Promoção 100% [Varejo] 50%s"} << tabela
        << "Nome da tabela: Promoção 100% [Varejo] 50%s";
    // With an empty value list the filter is printed as it stands; formatting it would treat the
    // "%" after 10 as the start of a placeholder.
    QTest::newRow("porcento sem valores") << tabela << "Desconto de 10% à vista" << QVariantList{} << tabela
                                          << "Desconto de 10% à vista";
    QTest::newRow("número") << tabela << "Cód. viagem: %d" << QVariantList{42} << tabela << "Cód. viagem: 42";
    // Brackets enclose field expressions in the templates, as in
    // [frxDSRelatorioContas.DTCADASTRO], so a title with brackets must be printed literally. The
    // empty filter still gives one text, an empty one.
    QTest::newRow("colchete no título") << "Vendas [loja 1]" << QString() << QVariantList{} << "Vendas [loja 1]"
                                        << QString();
    // An empty title leaves the template's own caption in place, while the filter is replaced
    // independently of it.
    QTest::newRow("sem título") << QString() << "(Filtro livre)" << QVariantList{} << "Título do relatório"
                                << "(Filtro livre)";
}

void TstDmRelatorios::cabecalhoEFiltro()
{
    QFETCH(QString, titulo);
    QFETCH(QString, filtro);
    QFETCH(QVariantList, valores);
    QFETCH(QString, tituloImpresso);
    QFETCH(QString, filtroImpresso);
    const auto dados = tabelaPrecos();
    TDMRelatorios &modulo = *m_sessao->modulo;
    modulo.frxDBRelatorio.DataSet = dados.get();

    // This report object belongs to the module and is reused from row to row, so the row without a
    // title runs on an object that has already carried other titles. The final false keeps the
    // report off the screen.
    const auto pronto = modulo.CarregarRelatorio(modulo.frxPadrao, QStringLiteral("rptTabelaPrecosPredutosVenda.fr3"),
                                                 titulo, filtro, valores, nullptr, false);
    QVERIFY(pronto);
    // `textosDe` answers a list, so comparing it with a list of one entry also checks that the
    // text is printed exactly once.
    QCOMPARE(textosDe(*pronto, QStringLiteral("txtTitulo")), QStringList{tituloImpresso});
    QCOMPARE(textosDe(*pronto, QStringLiteral("txtFiltro")), QStringList{filtroImpresso});
    // The server's date with a title, the template's text without one.
    const QString data = titulo.isEmpty() ? QStringLiteral("Data")
                                          : DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(textosDe(*pronto, QStringLiteral("txtData")), QStringList{data});
    // The title names the report (preview, export); without one, the
    // template does, not the title of the report the object ran before.
    QCOMPARE(pronto->titulo, titulo.isEmpty() ? QStringLiteral("rptTabelaPrecosPredutosVenda") : titulo);
    QCOMPARE(m_sessao->sessao.tirarCaixas(), QStringList());
}

// Each row: a template, the caller's parameters (none: no parameter list at
// all) and the state the named parts take.
void TstDmRelatorios::ajustes_data()
{
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<bool>("semParametros");
    QTest::addColumn<QList<TParam>>("parametros");
    QTest::addColumn<QStringList>("esperado");

    const QStringList valorVisivel{"lblValor:visivel", "txtValor:visivel", "totalizador:visivel"};
    // lblPedagio is listed although the parameter does not concern it: it must stay visible, so
    // hiding the amount does not take neighbouring columns with it.
    QTest::newRow("viagens sem o valor")
        << "rptRegistroViagens" << false << QList<TParam>{AddParamBln(QStringLiteral("NAO_EXIBIR_VALOR"), true)}
        << QStringList{"lblValor:oculto", "txtValor:oculto", "totalizador:oculto", "lblPedagio:visivel"};
    QTest::newRow("viagens com o valor")
        << "rptRegistroViagens" << false << QList<TParam>{AddParamBln(QStringLiteral("NAO_EXIBIR_VALOR"), false)}
        << valorVisivel;
    QTest::newRow("viagens sem parâmetros") << "rptRegistroViagens" << true << QList<TParam>{} << valorVisivel;

    const QStringList taximetro{"lblComReceptivo", "memComReceptivo", "lblTaximetro", "memTaximetro"};
    const QStringList marcador{"lblMarcadorManual", "memMarcadorManual"};
    // Builds the expected strings in the form `estado` answers: `marcados(marcador, "oculto")`
    // gives "lblMarcadorManual:oculto" and "memMarcadorManual:oculto".
    const auto marcados = [](const QStringList &nomes, const char *estado) {
        QStringList r;
        for (const QString &n : nomes)
            r.append(n + u':' + QLatin1String(estado));
        return r;
    };
    // The two groups exclude each other: a true parameter shows the manual marker and hides the
    // taximeter and receptive columns, and a false one does the reverse.
    QTest::newRow("agendamento com marcador manual")
        << "rptAgendamentoPassageiro" << false << QList<TParam>{AddParamBln(QStringLiteral("MARCADOR_MANUAL"), true)}
        << marcados(taximetro, "oculto") + marcados(marcador, "visivel");
    QTest::newRow("agendamento sem marcador manual")
        << "rptAgendamentoPassageiro" << false << QList<TParam>{AddParamBln(QStringLiteral("MARCADOR_MANUAL"), false)}
        << marcados(taximetro, "visivel") + marcados(marcador, "oculto");
    // Without a parameter list neither group is hidden, so a missing list is not the same as
    // MARCADOR_MANUAL being false.
    QTest::newRow("agendamento sem parâmetros")
        << "rptAgendamentoPassageiro" << true << QList<TParam>{} << marcados(taximetro + marcador, "visivel");

    // When the order has both items and services, the items footer gives way to the services
    // footer; with items alone, as in the next row, the items footer stays.
    QTest::newRow("pedido com itens, serviços e veículo")
        << "rptPedidoVenda" << false
        << QList<TParam>{AddParamBln(QStringLiteral("TEM_ITEM"), true), AddParamBln(QStringLiteral("TEM_SERVICO"), true),
                         AddParamBln(QStringLiteral("DADOS_VEICULO"), true)}
        << QStringList{"footerItens:oculto", "dadosVeiculo:visivel", "footerServicos:visivel"};
    QTest::newRow("pedido só com itens, sem veículo")
        << "rptPedidoVenda" << false
        << QList<TParam>{AddParamBln(QStringLiteral("TEM_ITEM"), true), AddParamBln(QStringLiteral("TEM_SERVICO"), false),
                         AddParamBln(QStringLiteral("DADOS_VEICULO"), false)}
        << QStringList{"footerItens:visivel", "dadosVeiculo:oculto"};
    QTest::newRow("pedido sem parâmetros")
        << "rptPedidoVenda" << true << QList<TParam>{} << QStringList{"footerItens:visivel", "dadosVeiculo:visivel"};

    // Caption and field expression have to change together, otherwise the column would print one
    // date under the other one's name.
    QTest::newRow("contas pela data de lançamento")
        << "rptRelatorioContas" << false << QList<TParam>{AddParamBln(QStringLiteral("TROCAR_DATA_LANC"), true)}
        << QStringList{"lblDataCompetencia=Data de lanç.", "txtDataCompetencia=[frxDSRelatorioContas.DTCADASTRO]"};
    QTest::newRow("contas pela competência")
        << "rptRelatorioContas" << false << QList<TParam>{AddParamBln(QStringLiteral("TROCAR_DATA_LANC"), false)}
        << QStringList{"lblDataCompetencia=Data de comp.", "txtDataCompetencia=[frxDSRelatorioContas.DTCOMPETENCIA]"};
    QTest::newRow("contas sem parâmetros") << "rptRelatorioContas" << true << QList<TParam>{}
                                           << QStringList{"lblDataCompetencia=Data de comp."};

    // The simplified commission has no document column and names its
    // commission column so; the full one shows both as designed.
    QTest::newRow("comissão simplificada")
        << "rptComissao" << false << QList<TParam>{AddParamBln(QStringLiteral("SIMPLIFICADO"), true)}
        << QStringList{"lblDocumento:oculto", "txtDocumento:oculto", "lblValorComissaoRateado:visivel",
                       "txtValorComissaoRateado:visivel", "lblValorComissaoRateado=Valor da comissão"};
    QTest::newRow("comissão completa")
        << "rptComissao" << false << QList<TParam>{AddParamBln(QStringLiteral("SIMPLIFICADO"), false)}
        << QStringList{"lblDocumento:visivel", "txtDocumento:visivel", "txtValorComissaoRateado:visivel",
                       "lblValorComissaoRateado=Valor da comissão rateado"};
    // The same parameter that hides lblValor in rptRegistroViagens has no effect here: the
    // adjustments are chosen by the template's name, not by the parameter alone.
    QTest::newRow("modelo sem ajustes")
        << "rptRelatorioCheques" << false << QList<TParam>{AddParamBln(QStringLiteral("NAO_EXIBIR_VALOR"), true)}
        << QStringList{"lblValor:visivel"};
}

void TstDmRelatorios::ajustes()
{
    QFETCH(QString, modelo);
    QFETCH(bool, semParametros);
    QFETCH(QList<TParam>, parametros);
    QFETCH(QStringList, esperado);
    // A new report for each row, because the adjustments alter the loaded template and would
    // otherwise carry over to the next row.
    Relatorio r;
    // Loading takes the file name with its extension, while `AjustarRelatorio` below takes the
    // bare template name. No dataset is attached, since just the template's parts are examined and
    // nothing is laid out.
    m_sessao->modulo->CarregarRelatorioPadrao(r, modelo + QStringLiteral(".fr3"));
    TParametros lista;
    for (const TParam &p : parametros)
        lista.Add(p);
    AjustarRelatorio(modelo, r, semParametros ? nullptr : &lista);
    QStringList obtido;
    for (const QString &e : esperado)
        obtido.append(estado(r, e));
    // The lists are compared whole, so a failure points to the first part whose state differs,
    // with its name.
    QCOMPARE(obtido, esperado);
}

void TstDmRelatorios::definirCompensacaoHoras(bool compensar)
{
    // Opens the settings record of the company the session is logged into, since that is the one
    // the reloaded session will consult.
    const auto configuracoes = abrir(QStringLiteral("TBD_ConfiguracoesFuncionarios.SQLCadastro"),
                                     {AddParamInt(QStringLiteral("EMPRESA"), dm->Instancia()->InformacoesEmpresa.Codigo)});
    configuracoes->Edit();
    configuracoes->FieldByName(QStringLiteral("LCOMPENSACAO_HORAS"))->SetValue(compensar ? 1 : 0);
    configuracoes->Post();
    // A session reads each setting once: a new one reads it again.
    TInstancia::CarregarInstancia(dm->Instancia()->InformacoesUsuario()->Codigo());
}

// The hour bank's captions follow the employees' setting, which answers
// false until it is saved.
void TstDmRelatorios::compensacaoDeHoras()
{
    // The template is loaded afresh for each call, so a caption set earlier cannot be mistaken for
    // a new one. `section` cuts "rptFolhaPonto.fr3" to "rptFolhaPonto", and the null list shows
    // that the caption comes from the setting and not from parameters.
    const auto textoBanco = [this](const char *modelo) {
        Relatorio r;
        m_sessao->modulo->CarregarRelatorioPadrao(r, QLatin1String(modelo));
        AjustarRelatorio(QString::fromLatin1(modelo).section(u'.', 0, 0), r, nullptr);
        return r.elemento(QStringLiteral("txtBancoHoras"))->texto;
    };
    // These two checks must come before the setting is first saved, as they cover its default. The
    // comparison is exact, including the space after the "=".
    QCOMPARE(textoBanco("rptFolhaPonto.fr3"), QStringLiteral("Banco de horas = "));
    QCOMPARE(textoBanco("rptRelatorioTotaisHorasTrabalhadas.fr3"), QStringLiteral("B. Horas"));
    definirCompensacaoHoras(true);
    QCOMPARE(textoBanco("rptFolhaPonto.fr3"), QStringLiteral("Compensação de Horas ="));
    QCOMPARE(textoBanco("rptRelatorioTotaisHorasTrabalhadas.fr3"), QStringLiteral("H. Comp"));
    // Back to false, because the tests that follow use the same session.
    definirCompensacaoHoras(false);
}

// The caller marks the money texts at the start of the report: a null then
// prints 0 in the text's format; marking twice is marking once, names the
// template lacks are skipped and a null report is left alone. The accounts
// template marks its amounts itself; the caller's marking is seen on a copy
// of it that does not.
void TstDmRelatorios::nulosComoZero()
{
    const auto contas =
        abrir(QStringLiteral("TBD_ContaReceber.SQLRelatorioContas"), periodoContas("DATA_VENCIMENTO"));
    TDMRelatorios &modulo = *m_sessao->modulo;
    // The last name is missing from the template on purpose, to exercise the skipping of unknown
    // names.
    const QStringList memos{"txtValor", "txtJuros", "txtAcrescimo", "txtDesconto", "txtValorTotal", "txtValorPago",
                            "txtNaoExiste"};
    // Runs the whole report on a template of its own. `vezes` is how often the caller marks the
    // texts; `desmarcado` first removes the marks the template brings, so that the effect of the
    // caller's marking can be seen.
    const auto preparar = [&](int vezes, bool desmarcado = true) {
        Relatorio r;
        r.definirDados(QStringLiteral("frxDSRelatorioContas"), *contas);
        return modulo.CarregarRelatorio(r, QStringLiteral("rptRelatorioContas.fr3"), QStringLiteral("Contas"), QString(),
                                        {}, nullptr, false, [&](Relatorio &relatorio) {
                                            for (const QString &memo : memos) {
                                                // The marks are cleared before the loop below sets
                                                // them; in the other order the caller's marking
                                                // would be wiped out and `uma` would look like
                                                // `nenhuma`.
                                                if (ElementoRelatorio *e = relatorio.elemento(memo); e && desmarcado)
                                                    e->nuloComoZero = false;
                                            }
                                            for (int i = 0; i < vezes; ++i)
                                                TDMRelatorios::FormartarNulosRelatorio(&relatorio, memos);
                                            // A null report has nothing to compare afterwards; the
                                            // call passes by returning without a crash.
                                            TDMRelatorios::FormartarNulosRelatorio(nullptr, memos);
                                        });
    };
    // `nenhuma` has no marks at all, `uma` and `duas` have the caller's marks set once and twice,
    // and `modelo` keeps the template's own marks with none added.
    const auto nenhuma = preparar(0), uma = preparar(1), duas = preparar(2), modelo = preparar(0, false);
    QVERIFY(nenhuma && uma && duas && modelo);
    QCOMPARE(textos(*modelo), textos(*uma));
    // The second account (a renegotiated one) has no discount and nothing paid.
    QCOMPARE(textosDe(*nenhuma, QStringLiteral("txtDesconto")), (QStringList{"R$ 0,00", ""}));
    // The first account's R$ 150,00 is the same with and without marks, so marking changes just
    // the nulls. The discount above shows the other distinction: a stored zero prints "R$ 0,00"
    // even unmarked, while a null prints an empty text.
    QCOMPARE(textosDe(*nenhuma, QStringLiteral("txtValorPago")), (QStringList{"R$ 150,00", ""}));
    QCOMPARE(textosDe(*uma, QStringLiteral("txtDesconto")), (QStringList{"R$ 0,00", "R$ 0,00"}));
    QCOMPARE(textosDe(*uma, QStringLiteral("txtValorPago")), (QStringList{"R$ 150,00", "R$ 0,00"}));
    QCOMPARE(textos(*duas), textos(*uma));
}

void TstDmRelatorios::modeloAusenteOuDefeituoso_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("conteudo");
    // Empty content means that no file is written, so the template is really absent.
    QTest::newRow("ausente") << "rptNaoExiste.fr3" << QByteArray();
    QTest::newRow("xml incompleto") << "rptQuebrado.fr3" << QByteArray("<relatorio><dados nome=\"x\"");
    // Well-formed XML this time, so the refusal has to come from the template reader's own check
    // of element names and not from the XML parser.
    QTest::newRow("elemento desconhecido") << "rptQuebrado.fr3" << QByteArray("<relatorio><coisa/></relatorio>");
    QTest::newRow("base ausente") << "rptQuebrado.fr3" << QByteArray("<relatorio base=\"rptSumido.xml\"/>");
    // "pasta" is a marker for the test and not file content: it asks for a folder under the
    // template's name, a path that exists but cannot be read as a file.
    QTest::newRow("pasta no lugar do modelo") << "rptPasta.fr3" << QByteArray("pasta");
}

// Nothing is laid out or shown; the user reads one message.
void TstDmRelatorios::modeloAusenteOuDefeituoso()
{
    QFETCH(QString, nome);
    QFETCH(QByteArray, conteudo);
    const QString arquivo = ArquivoModelo(m_sessao->pasta.path(), nome);
    if (conteudo == "pasta") {
        QVERIFY(QDir().mkpath(arquivo));
    } else if (!conteudo.isEmpty()) {
        // The file object ends with this block, which closes it and flushes its content to disk
        // before the report tries to read it.
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    VigiaJanelas vigia;
    Relatorio r;
    // The final true asks for the preview, so the empty list of opened windows below means
    // something: a template that loaded would have opened one.
    const auto pronto = m_sessao->modulo->CarregarRelatorio(r, nome, QStringLiteral("Título"), QString(), {}, nullptr, true);
    QVERIFY(!pronto);
    // The five causes lead to the same single message, so the user is not told which of them
    // happened.
    QCOMPARE(m_sessao->sessao.tirarCaixas(), QStringList{QStringLiteral("Ops! | Relatório não encontrado.")});
    QCOMPARE(vigia.abertas, QStringList());
    // One of these two calls fits each row: the first removes the folder of the "pasta" row and
    // finds no directory in the others, the second removes a written file. Their results are
    // ignored because the absent template leaves nothing to delete.
    QDir(arquivo).removeRecursively();
    QFile::remove(arquivo);
}

// Shown on screen, the report opens in the preview; it answers the same
// pages the caller would print.
void TstDmRelatorios::previa()
{
    const auto dados = tabelaPrecos();
    TDMRelatorios &modulo = *m_sessao->modulo;
    modulo.frxDBRelatorio.DataSet = dados.get();
    // The watcher has to exist before the report runs, since it records the windows opened during
    // the call.
    VigiaJanelas vigia;
    const auto pronto = modulo.CarregarRelatorio(modulo.frxPadrao, QStringLiteral("rptTabelaPrecosPredutosVenda.fr3"),
                                                 QStringLiteral("Tabela de Preços"), QString(), {}, nullptr, true);
    QVERIFY(pronto);
    QCOMPARE(vigia.abertas, QStringList{QStringLiteral("QPrintPreviewDialog")});
    QCOMPARE(pronto->paginas.size(), 1);
}

// A dataset freed after a caller attached it is no longer read: the report
// names the missing dataset instead of reading freed memory.
void TstDmRelatorios::conjuntoLiberado()
{
    TDMRelatorios &modulo = *m_sessao->modulo;
    // Declared outside the inner block so that the same report can run once with the dataset and
    // once after it is gone.
    Relatorio r;
    {
        const auto dados = tabelaPrecos();
        modulo.frxDBRelatorio.DataSet = dados.get();
        // This first run must succeed; it shows that the later failure comes from the freed
        // dataset and not from the template or the report object.
        QVERIFY(modulo.CarregarRelatorio(r, QStringLiteral("rptTabelaPrecosPredutosVenda.fr3"), QString(), QString(),
                                         {}, nullptr, false));
    }
    // Nobody cleared the pointer by hand: it became null when `dados` was destroyed at the end of
    // the block, and the second run relies on that.
    QVERIFY(!modulo.frxDBRelatorio.DataSet);
    // Unlike a broken template, which gives a message box and an empty result, a missing dataset
    // reaches the caller as an exception.
    QVERIFY_THROWS_EXCEPTION(ERelatorio, modulo.CarregarRelatorio(r, QStringLiteral("rptTabelaPrecosPredutosVenda.fr3"),
                                                                  QString(), QString(), {}, nullptr, false));
}

// Creates the QApplication that the preview's widgets need and runs the slots. The class with
// Q_OBJECT is defined in a .cpp, so its generated moc code has to be included after it or the
// program does not link.
QTEST_MAIN(TstDmRelatorios)
#include "tst_dmrelatorios.moc"
