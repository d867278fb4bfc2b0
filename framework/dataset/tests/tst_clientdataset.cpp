/*
 * Exercises the in-memory dataset through its public interface, from cursor moves and edits to the
 * change log, events, filter, bookmarks, packets and computed fields. Most tests start from one
 * fixture that hands over three records with the cursor on the first and an empty change log, so
 * the positions and counts they assert are read against that start. Slots ending in _data fill the
 * table whose rows Qt Test feeds to the slot of the same name. Each test builds its own datasets;
 * the one piece of shared state is the default locale, which the test that changes it puts back.
 */
#include "tclientdataset.h"

#include "excecoes.h"

#include <QLocale>
#include <QTest>

namespace {

// Three people keyed 10, 20, 30: small enough to reason about every cursor
// position.
std::unique_ptr<TClientDataSet> pessoas()
{
    // Held by pointer because a QObject can be neither copied nor moved out of the function.
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs() = {{QStringLiteral("CHAVE"), ftInteger, 0, false},
                       {QStringLiteral("TNOME"), ftString, 40, false},
                       {QStringLiteral("NVALOR"), ftFloat, 0, false},
                       {QStringLiteral("DDATA"), ftDate, 0, false}};
    ds->CreateDataSet();
    // Values stand in the order of FieldDefs, because the loop below writes them by field index.
    // Other tests depend on the odd record out, key 20: its lower-case name serves the case rows
    // of localizar, and its null NVALOR serves the filter and the search for null.
    const QList<QVariantList> linhas{{10, QStringLiteral("Ana"), 1.5, QDate(2024, 4, 3)},
                                     {20, QStringLiteral("bruno"), QVariant(), QVariant()},
                                     {30, QStringLiteral("Carla"), 3.25, QDate(2023, 12, 31)}};
    for (const QVariantList &linha : linhas) {
        ds->Append();
        for (int i = 0; i < linha.size(); ++i)
            ds->Fields(i)->SetValue(linha[i]);
        ds->Post();
    }
    // The three posts above were logged as insertions. Clearing the log makes the records count as
    // loaded, so ChangeCount starts at 0 and OldValue has a stored value to answer.
    ds->MergeChangeLog();
    // The last Post leaves the cursor on key 30, while the tests count their moves from record 1.
    ds->First();
    return ds;
}

// Collects the keys of the records seen, so a filter shortens the list. It moves the cursor and
// leaves the dataset at Eof: check the current record before calling it, or position again
// afterwards.
QList<int> chaves(TClientDataSet &ds)
{
    QList<int> lista;
    for (ds.First(); !ds.Eof(); ds.Next())
        lista.append(ds.FieldByName(QStringLiteral("CHAVE"))->AsInteger());
    return lista;
}

// A dataset whose owner could not store what was posted (a server write
// refused), and puts the record back.
class DataSetDevolvido final : public TClientDataSet
{
public:
    using TClientDataSet::ReabrirUltimaGravacao;
};

} // namespace

class TstClientDataSet final : public QObject
{
    Q_OBJECT

private slots:
    void navegacao();
    void navegacaoVazia();
    void insercaoPosicionada_data();
    void insercaoPosicionada();
    void cancelarDesfazEdicao();
    void exclusaoPosicionaNoSeguinte();
    void registroDeAlteracoes();
    void ordemDosEventos();
    void abortarAntesDeGravarMantemEdicao();
    void filtroLocalizarEMarcadores();
    void localizar_data();
    void localizar();
    void pacoteDeDadosIndependente();
    void camposCalculadosELookup();
    void campoObrigatorio();
    void textosBrasileirosSemLocale_data();
    void textosBrasileirosSemLocale();
    void camposSobrevivemAoReabrir();
    void gravacaoReabertaVoltaAoQueEra_data();
    void gravacaoReabertaVoltaAoQueEra();
};

// Bof and Eof tell that a move ran off the end, not that the cursor stands on the last record.
// From record 1, two calls of Next reach record 3 with Eof still false; the third sets Eof and
// stays on 3. Prior then goes to 2 and clears the flag.
void TstClientDataSet::navegacao()
{
    auto ds = pessoas();
    QCOMPARE(ds->RecordCount(), 3);
    QVERIFY(ds->Bof());
    QCOMPARE(ds->RecNo(), 1);
    ds->Next();
    ds->Next();
    QCOMPARE(ds->RecNo(), 3);
    QVERIFY(!ds->Eof());
    ds->Next();
    QVERIFY(ds->Eof());
    QCOMPARE(ds->RecNo(), 3);
    ds->Prior();
    QCOMPARE(ds->RecNo(), 2);
    QVERIFY(!ds->Eof() && !ds->Bof());
    ds->SetRecNo(1);
    ds->Prior();
    QVERIFY(ds->Bof());
    QCOMPARE(chaves(*ds), (QList<int>{10, 20, 30}));
}

// With no records both flags hold, RecNo is 0 and a field reads as null instead of raising, while
// Delete has nothing to work on and raises.
void TstClientDataSet::navegacaoVazia()
{
    TClientDataSet ds;
    ds.FieldDefs() = {{QStringLiteral("CHAVE"), ftInteger, 0, false}};
    ds.CreateDataSet();
    QVERIFY(ds.IsEmpty());
    QVERIFY(ds.Bof() && ds.Eof());
    QCOMPARE(ds.RecNo(), 0);
    QVERIFY(ds.FieldByName(QStringLiteral("CHAVE"))->IsNull());
    QVERIFY_THROWS_EXCEPTION(Exception, ds.Delete());
    // Editing an empty dataset starts a new record, as typing in a grid does.
    ds.Edit();
    QCOMPARE(ds.State(), dsInsert);
    // The record being inserted already counts, although nothing was posted yet.
    QVERIFY(!ds.IsEmpty());
}

void TstClientDataSet::insercaoPosicionada_data()
{
    QTest::addColumn<bool>("noFim");
    QTest::addColumn<QList<int>>("esperado");
    // The test stands on key 20 when it starts the record, so Insert takes position 2 and Append
    // position 4.
    QTest::newRow("Insert before the current record") << false << QList<int>{10, 99, 20, 30};
    QTest::newRow("Append at the end") << true << QList<int>{10, 20, 30, 99};
}

void TstClientDataSet::insercaoPosicionada()
{
    QFETCH(bool, noFim);
    QFETCH(QList<int>, esperado);
    auto ds = pessoas();
    ds->Next();
    noFim ? ds->Append() : ds->Insert();
    QCOMPARE(ds->State(), dsInsert);
    // A new record starts blank; it copies nothing from key 20, where the cursor stood.
    QVERIFY(ds->FieldByName(QStringLiteral("TNOME"))->IsNull());
    ds->FieldByName(QStringLiteral("CHAVE"))->SetAsInteger(99);
    ds->Post();
    QCOMPARE(ds->FieldByName(QStringLiteral("CHAVE"))->AsInteger(), 99);
    // indexOf is 0-based and RecNo 1-based: 99 at index 1 must be record 2, at index 3 record 4.
    // This has to be checked before chaves, which moves the cursor.
    QCOMPARE(ds->RecNo(), int(esperado.indexOf(99)) + 1);
    QCOMPARE(chaves(*ds), esperado);
}

void TstClientDataSet::cancelarDesfazEdicao()
{
    auto ds = pessoas();
    ds->Next();
    ds->Edit();
    ds->FieldByName(QStringLiteral("TNOME"))->SetAsString(QStringLiteral("Bruna"));
    QVERIFY(ds->Modified());
    ds->Cancel();
    // The typed value lived only in the edit, so Cancel brings back the stored one and logs
    // nothing.
    QCOMPARE(ds->FieldByName(QStringLiteral("TNOME"))->AsString(), QStringLiteral("bruno"));
    QCOMPARE(ds->ChangeCount(), 0);

    ds->Append();
    ds->Cancel();
    QCOMPARE(ds->RecordCount(), 3);
    // A cancelled Append returns to the record that was current before it, here record 2, and not
    // to the end of the list.
    QCOMPARE(ds->RecNo(), 2);
    // Writing outside edit or insert is refused, not silently lost.
    QVERIFY_THROWS_EXCEPTION(Exception, ds->FieldByName(QStringLiteral("TNOME"))->SetAsString(QStringLiteral("x")));
}

// Deleting moves to the record that follows, or to the one before when the last is deleted: from
// 10, 20, 30, removing 20 lands on 30, and removing 30 lands on 10.
void TstClientDataSet::exclusaoPosicionaNoSeguinte()
{
    auto ds = pessoas();
    ds->Next();
    ds->Delete();
    QCOMPARE(ds->FieldByName(QStringLiteral("CHAVE"))->AsInteger(), 30);
    ds->Delete();
    QCOMPARE(ds->FieldByName(QStringLiteral("CHAVE"))->AsInteger(), 10);
    QCOMPARE(ds->RecordCount(), 1);
}

void TstClientDataSet::registroDeAlteracoes()
{
    auto ds = pessoas();
    // The field object reads whichever record is current, so this one pointer serves through all
    // the moves below.
    TField *nome = ds->FieldByName(QStringLiteral("TNOME"));
    ds->Edit();
    nome->SetAsString(QStringLiteral("Ana Maria"));
    ds->Post();
    ds->Edit();
    nome->SetAsString(QStringLiteral("Ana Lúcia"));
    ds->Post();
    // The log keeps one net change per record, so two posts on the same record count once.
    QCOMPARE(ds->ChangeCount(), 1);
    QCOMPARE(ds->UpdateStatus(), usModified);
    // The old value is the one loaded, not the one of the previous edit.
    QCOMPARE(nome->OldValue().toString(), QStringLiteral("Ana"));
    QCOMPARE(nome->AsString(), QStringLiteral("Ana Lúcia"));

    ds->Append();
    ds->FieldByName(QStringLiteral("CHAVE"))->SetAsInteger(40);
    ds->Post();
    QCOMPARE(ds->ChangeCount(), 2);
    // An inserted record has no earlier stored values to answer with.
    QVERIFY(nome->OldValue().isNull());
    // A record inserted and deleted before the log is merged leaves nothing.
    ds->Delete();
    // The deletion takes the insertion's entry out instead of adding its own: the count goes from
    // 2 back to 1, the edit of the first record.
    QCOMPARE(ds->ChangeCount(), 1);

    ds->MergeChangeLog();
    QCOMPARE(ds->ChangeCount(), 0);
    ds->First();
    // Merging leaves the rows alone and drops the originals, so the current value becomes the old
    // value of the next change.
    QCOMPARE(nome->OldValue().toString(), QStringLiteral("Ana Lúcia"));

    ds->SetLogChanges(false);
    ds->Edit();
    nome->SetAsString(QStringLiteral("Ana"));
    ds->Post();
    // With logging off the row still changes, but no entry is made.
    QCOMPARE(ds->ChangeCount(), 0);
}

void TstClientDataSet::ordemDosEventos()
{
    auto ds = pessoas();
    QStringList ordem;
    // Builds a handler that appends its own name to the list. The list is captured by reference,
    // the name as a pointer, which stays valid because the callers pass string literals.
    const auto anotar = [&ordem](const char *nome) { return [&ordem, nome](TClientDataSet &) { ordem << nome; }; };
    ds->BeforeInsert = anotar("BeforeInsert");
    // Runs with the dataset already in insert, so it may write fields; the value must still be
    // there once Append returns.
    ds->OnNewRecord = [&ordem](TClientDataSet &d) {
        ordem << QStringLiteral("OnNewRecord");
        d.FieldByName(QStringLiteral("TNOME"))->SetAsString(QStringLiteral("novo"));
    };
    ds->AfterInsert = anotar("AfterInsert");
    ds->BeforeScroll = anotar("BeforeScroll");
    ds->AfterScroll = anotar("AfterScroll");
    ds->BeforePost = anotar("BeforePost");
    ds->AfterPost = anotar("AfterPost");
    ds->Append();
    QCOMPARE(ds->FieldByName(QStringLiteral("TNOME"))->AsString(), QStringLiteral("novo"));
    // Moving away posts the pending record first.
    ds->First();
    // Append accounts for the first five names and First for the other four. The post pair comes
    // before the scroll pair, so the record is stored before the cursor leaves it.
    QCOMPARE(ordem, (QStringList{"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll",
                                 "BeforePost", "AfterPost", "BeforeScroll", "AfterScroll"}));
    QCOMPARE(ds->RecordCount(), 4);
}

void TstClientDataSet::abortarAntesDeGravarMantemEdicao()
{
    auto ds = pessoas();
    ds->BeforePost = [](TClientDataSet &) { throw EAbort(QString()); };
    ds->Edit();
    ds->FieldByName(QStringLiteral("TNOME"))->SetAsString(QStringLiteral("Ana B"));
    QVERIFY_THROWS_EXCEPTION(EAbort, ds->Post());
    // The handler raised before anything was stored, so the record stays in edit with the typed
    // text, ready for another Post or a Cancel.
    QCOMPARE(ds->State(), dsEdit);
    QCOMPARE(ds->FieldByName(QStringLiteral("TNOME"))->AsString(), QStringLiteral("Ana B"));
    // Assigning nullptr empties the std::function, and an empty event is skipped when it is fired.
    ds->BeforePost = nullptr;
    ds->BeforeDelete = [](TClientDataSet &) { throw EAbort(QString()); };
    // Ends the edit first, so the Delete below works on a browsed record and is stopped by
    // BeforeDelete alone.
    ds->Cancel();
    QVERIFY_THROWS_EXCEPTION(EAbort, ds->Delete());
    QCOMPARE(ds->RecordCount(), 3);
}

void TstClientDataSet::filtroLocalizarEMarcadores()
{
    auto ds = pessoas();
    ds->Last();
    const TBookmark marcador = ds->GetBookmark();
    // Lets through the records that have an NVALOR, which hides key 20.
    ds->OnFilterRecord = [](TClientDataSet &d) { return !d.FieldByName(QStringLiteral("NVALOR"))->IsNull(); };
    ds->SetFiltered(true);
    QCOMPARE(chaves(*ds), (QList<int>{10, 30}));
    // Locate searches only the records seen, so the hidden key 20 is not found.
    QVERIFY(!ds->Locate(QStringLiteral("CHAVE"), 20));
    QVERIFY(ds->BookmarkValid(marcador));
    ds->First();
    // The bookmark names the record and not its position: key 30 was record 3 when it was taken
    // and is record 2 under the filter.
    ds->GotoBookmark(marcador);
    QCOMPARE(ds->FieldByName(QStringLiteral("CHAVE"))->AsInteger(), 30);
    ds->SetFiltered(false);
    QCOMPARE(ds->RecordCount(), 3);
    ds->GotoBookmark(marcador);
    ds->Delete();
    QVERIFY(!ds->BookmarkValid(marcador));
    QVERIFY_THROWS_EXCEPTION(Exception, ds->GotoBookmark(marcador));
}

// The column chave holds the key expected to be found; 0, which no record has, means that nothing
// matches.
void TstClientDataSet::localizar_data()
{
    QTest::addColumn<QString>("campos");
    QTest::addColumn<QVariant>("valores");
    QTest::addColumn<int>("opcoes");
    QTest::addColumn<int>("chave");
    QTest::newRow("integer key") << "CHAVE" << QVariant(30) << 0 << 30;
    QTest::newRow("key given as text") << "CHAVE" << QVariant(QStringLiteral("20")) << 0 << 20;
    QTest::newRow("case matters by default") << "TNOME" << QVariant(QStringLiteral("BRUNO")) << 0 << 0;
    QTest::newRow("case ignored") << "TNOME" << QVariant(QStringLiteral("BRUNO")) << int(loCaseInsensitive) << 20;
    QTest::newRow("partial key") << "TNOME" << QVariant(QStringLiteral("Car")) << int(loPartialKey) << 30;
    // Values in the list pair up with the field names in the order given.
    QTest::newRow("two fields") << "TNOME;NVALOR" << QVariant(QVariantList{QStringLiteral("Ana"), 1.5}) << 0 << 10;
    QTest::newRow("null value") << "NVALOR" << QVariant() << 0 << 20;
    QTest::newRow("Brazilian date text") << "DDATA" << QVariant(QStringLiteral("31/12/2023")) << 0 << 30;
    // Text that cannot become an integer is simply not found; Locate answers false instead of
    // raising.
    QTest::newRow("value the field cannot hold") << "CHAVE" << QVariant(QStringLiteral("abc")) << 0 << 0;
}

void TstClientDataSet::localizar()
{
    QFETCH(QString, campos);
    QFETCH(QVariant, valores);
    QFETCH(int, opcoes);
    QFETCH(int, chave);
    auto ds = pessoas();
    // Starts on key 20, so that a search that fails can be seen to have left the cursor there.
    ds->Next();
    const bool achou = ds->Locate(campos, valores, opcoes);
    QCOMPARE(achou, chave != 0);
    QCOMPARE(ds->FieldByName(QStringLiteral("CHAVE"))->AsInteger(), achou ? chave : 20);
    // Lookup takes no options, so only the rows searched without them can be compared with it.
    if (achou && opcoes == 0)
        QCOMPARE(ds->Lookup(campos, valores, QStringLiteral("CHAVE")).toInt(), chave);
}

void TstClientDataSet::pacoteDeDadosIndependente()
{
    auto origem = pessoas();
    origem->Last();
    origem->Delete();
    TClientDataSet copia;
    // The packet carries the rows as they stand, with the unmerged deletion of key 30 applied, but
    // not the log: the copy has two records and no changes.
    copia.SetData(origem->Data());
    QCOMPARE(chaves(copia), (QList<int>{10, 20}));
    QCOMPARE(copia.ChangeCount(), 0);
    copia.First();
    copia.Edit();
    copia.FieldByName(QStringLiteral("TNOME"))->SetAsString(QStringLiteral("Outra"));
    copia.Post();
    origem->First();
    // Packets share storage, so a write to the copy must detach it; otherwise this would read
    // "Outra".
    QCOMPARE(origem->FieldByName(QStringLiteral("TNOME"))->AsString(), QStringLiteral("Ana"));
    QCOMPARE(copia.FieldByName(QStringLiteral("DDATA"))->AsDateTime().date(), QDate(2024, 4, 3));
}

void TstClientDataSet::camposCalculadosELookup()
{
    // Declared before ds, so it is destroyed after it: the lookup field of ds refers to this
    // dataset.
    TClientDataSet cidades;
    cidades.FieldDefs() = {{QStringLiteral("CHAVE"), ftInteger, 0, false}, {QStringLiteral("TNOME"), ftString, 40, false}};
    cidades.CreateDataSet();
    for (const auto &[chave, nome] : {std::pair{1, "Curitiba"}, std::pair{2, "Natal"}}) {
        cidades.Append();
        cidades.Fields(0)->SetAsInteger(chave);
        cidades.Fields(1)->SetAsString(QString::fromUtf8(nome));
        cidades.Post();
    }

    TClientDataSet ds;
    ds.FieldDefs() = {{QStringLiteral("NVALOR"), ftFloat, 0, false}, {QStringLiteral("NCHCIDADE"), ftInteger, 0, false}};
    TField *dobro = ds.AddField(QStringLiteral("DOBRO"), ftFloat, 0, fkCalculated);
    TField *cidade = ds.AddField(QStringLiteral("CIDADE"), ftString, 40, fkLookup);
    // Reading CIDADE takes NCHCIDADE from the current record, finds it in CHAVE of cidades and
    // answers TNOME from there.
    cidade->LookupDataSet = &cidades;
    cidade->KeyFields = QStringLiteral("NCHCIDADE");
    cidade->LookupKeyFields = QStringLiteral("CHAVE");
    cidade->LookupResultField = QStringLiteral("TNOME");
    int calculos = 0;
    // Counts its own runs, so the test can tell a computed value from a kept one.
    ds.OnCalcFields = [&calculos](TClientDataSet &d) {
        ++calculos;
        d.FieldByName(QStringLiteral("DOBRO"))->SetAsFloat(d.FieldByName(QStringLiteral("NVALOR"))->AsFloat() * 2);
    };
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName(QStringLiteral("NVALOR"))->SetAsFloat(2.5);
    // Writing a lookup field works backwards: "Natal" is found in cidades and its key, 2, goes
    // into NCHCIDADE.
    cidade->SetAsString(QStringLiteral("Natal"));
    QCOMPARE(ds.FieldByName(QStringLiteral("NCHCIDADE"))->AsInteger(), 2);
    QCOMPARE(dobro->AsFloat(), 5.0);
    ds.Post();
    ds.Append();
    ds.FieldByName(QStringLiteral("NVALOR"))->SetAsFloat(1);
    ds.FieldByName(QStringLiteral("NCHCIDADE"))->SetAsInteger(1);
    ds.Post();
    QCOMPARE(cidade->AsString(), QStringLiteral("Curitiba"));
    // Views read other records without moving the cursor.
    QCOMPARE(ds.ValorNoRegistro(0, dobro).toDouble(), 5.0);
    QCOMPARE(ds.TextoNoRegistro(0, cidade), QStringLiteral("Natal"));
    QCOMPARE(ds.RecNo(), 2);
    const int antes = calculos;
    QCOMPARE(dobro->AsFloat(), 2.0);
    QCOMPARE(dobro->AsFloat(), 2.0);
    // The view reads above computed record 1, so the first read of record 2 runs OnCalcFields
    // once. The second finds neither the record nor any value changed and reuses the result.
    QCOMPARE(calculos, antes + 1);
}

void TstClientDataSet::campoObrigatorio()
{
    auto ds = pessoas();
    ds->FieldByName(QStringLiteral("TNOME"))->SetRequired(true);
    ds->Append();
    QVERIFY_THROWS_EXCEPTION(Exception, ds->Post());
    // The refused Post leaves the insert open, so the missing value can be filled in and the same
    // record posted.
    QCOMPARE(ds->State(), dsInsert);
    ds->FieldByName(QStringLiteral("TNOME"))->SetAsString(QStringLiteral("Dora"));
    ds->Post();
    QCOMPARE(ds->RecordCount(), 4);
}

void TstClientDataSet::textosBrasileirosSemLocale_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QVariant>("valor");
    QTest::newRow("decimal comma") << "NVALOR" << "1234,5" << QVariant(1234.5);
    QTest::newRow("day before month") << "DDATA" << "03/04/2024" << QVariant(QDate(2024, 4, 3));
    QTest::newRow("empty text is null") << "DDATA" << "" << QVariant();
}

void TstClientDataSet::textosBrasileirosSemLocale()
{
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QVariant, valor);
    // A workstation set to American English must read and write the same.
    const QLocale anterior;
    // The default locale belongs to the whole process, so the previous one, copied just above, is
    // set again at the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto ds = pessoas();
    ds->Edit();
    TField *f = ds->FieldByName(campo);
    f->SetAsString(texto);
    QCOMPARE(f->Value(), valor);
    // The text must come back as it was typed, so parsing and formatting follow the same rules.
    QCOMPARE(f->AsString(), texto);
    QVERIFY_THROWS_EXCEPTION(EConvertError, ds->FieldByName(QStringLiteral("NVALOR"))->SetAsString(QStringLiteral("1.234.5")));
    QLocale::setDefault(anterior);
}

void TstClientDataSet::camposSobrevivemAoReabrir()
{
    auto ds = pessoas();
    TField *nome = ds->FieldByName(QStringLiteral("TNOME"));
    nome->SetDisplayLabel(QStringLiteral("Nome"));
    // Taken before Close, which drops the rows; without a packet the Open below has nothing to
    // load and raises.
    const TDataPacket dados = ds->Data();
    ds->Close();
    QVERIFY(!ds->Active());
    QVERIFY_THROWS_EXCEPTION(Exception, ds->Open());
    ds->SetData(dados);
    // Reloading reuses the field objects, so pointers held by others and settings such as the
    // label stay good.
    QCOMPARE(ds->FieldByName(QStringLiteral("TNOME")), nome);
    QCOMPARE(nome->DisplayLabel(), QStringLiteral("Nome"));
    QCOMPARE(nome->AsString(), QStringLiteral("Ana"));
}

void TstClientDataSet::gravacaoReabertaVoltaAoQueEra_data()
{
    QTest::addColumn<bool>("insercao");
    QTest::newRow("edição de um registro já alterado") << false;
    QTest::newRow("inserção") << true;
}

// A post taken back leaves the rows and the change log as they were before
// it (an earlier change of the record included), and the record in the
// edit or insert it came from, with the values it was posted with.
void TstClientDataSet::gravacaoReabertaVoltaAoQueEra()
{
    QFETCH(bool, insercao);
    DataSetDevolvido ds;
    ds.FieldDefs() = {{QStringLiteral("CHAVE"), ftInteger, 0, false}, {QStringLiteral("TNOME"), ftString, 40, false}};
    ds.CreateDataSet();
    for (const auto &[chave, nome] : {std::pair{10, "Ana"}, std::pair{20, "Bruno"}}) {
        ds.Append();
        ds.FieldByName(QStringLiteral("CHAVE"))->SetAsInteger(chave);
        ds.FieldByName(QStringLiteral("TNOME"))->SetAsString(QLatin1String(nome));
        ds.Post();
    }
    ds.MergeChangeLog();
    ds.First();
    // An earlier change, not merged yet.
    ds.Edit();
    ds.FieldByName(QStringLiteral("TNOME"))->SetAsString(QStringLiteral("Ana Maria"));
    ds.Post();
    // The entry behind this count keeps "Ana" as the original value, which the last check reads
    // again.
    QCOMPARE(ds.ChangeCount(), 1);

    if (insercao)
        ds.Append();
    else
        ds.Edit();
    ds.FieldByName(QStringLiteral("CHAVE"))->SetAsInteger(insercao ? 30 : 10);
    ds.FieldByName(QStringLiteral("TNOME"))->SetAsString(QStringLiteral("Digitado"));
    ds.Post();
    ds.ReabrirUltimaGravacao();

    QCOMPARE(ds.State(), insercao ? dsInsert : dsEdit);
    QCOMPARE(ds.FieldByName(QStringLiteral("TNOME"))->AsString(), QStringLiteral("Digitado"));
    // For the edit, the earlier entry is back in place; for the insertion, its own entry is gone
    // and only the earlier change of the first record is left.
    QCOMPARE(ds.ChangeCount(), 1);
    ds.Cancel();
    // Cancelling the reopened insertion must drop key 30, and cancelling the edit must keep both
    // rows.
    QCOMPARE(chaves(ds), (QList<int>{10, 20}));
    ds.First();
    QCOMPARE(ds.FieldByName(QStringLiteral("TNOME"))->AsString(), QStringLiteral("Ana Maria"));
    QCOMPARE(ds.FieldByName(QStringLiteral("TNOME"))->OldValue().toString(), QStringLiteral("Ana"));
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstClientDataSet)
#include "tst_clientdataset.moc"
