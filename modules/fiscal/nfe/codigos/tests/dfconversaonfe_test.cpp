/*
 * Pins the conversions between enumerations, layout codes and printed descriptions to values
 * written out by hand. Plain code pairs go as ordinals through the shared sweep of
 * varreduracodigos.h, while schemas by file name, layouts, version numbers and vehicle
 * descriptions have tables of their own, because their input or result does not fit a sweep row.
 * Data flows from a _data slot, which declares columns and then adds rows, to the slot of the same
 * name, which fetches one row and compares. The class holds no fields, so the slots can run alone
 * and in any order.
 */
#include "codigos/dfconversaonfe.h"
#include "varreduracodigos.h"

#include <QTest>

namespace {

// Every vehicle description seen as text in, text out; the numeric ones
// get the code as the reader does, already read as a number.
using Descricao = QString (*)(const QString &);

// These three wrappers give routines that take an int the signature of Descricao. toInt answers 0
// for text that is no number, so a row with letters would test code 0; "01" and "1" reach the
// routine as the same number.
QString restricao(const QString &codigo) { return VeiculosRestricaoStr(codigo.toInt()); }
QString especie(const QString &codigo) { return VeiculosEspecieStr(codigo.toInt()); }
QString tipo(const QString &codigo) { return VeiculosTipoStr(codigo.toInt()); }

// Rows for codes 1, 2, ... written with two digits as the layout does.
void linhasNumeradas(const char *nome, Descricao descricao, const QStringList &textos)
{
    // The code is the position plus one, so the texts must come in code order and without gaps. A
    // text inserted in the middle moves the codes of all later ones.
    for (int codigo = 1; codigo <= textos.size(); ++codigo) {
        // The row name gets the plain number and the code is padded to two digits: 7 gives the row
        // "colour 7" with code "07", while 16 stays "16".
        QTest::addRow("%s %d", nome, codigo)
            << descricao << QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0'))
            << textos.at(codigo - 1);
    }
}

} // namespace

// Lets the function pointer travel through a test data column. The macro has to stand outside any
// namespace and ahead of the slots that use the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(Descricao)

class DfConversaoNFeTest final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the table by name: a slot renamed without its _data partner loses its rows,
    // and its QFETCH calls then have nothing to fetch.
    void conversoes_data();
    void conversoes();
    void linhasDocumentadas_data();
    void linhasDocumentadas();
    void StrToSchemaNFe_data();
    void StrToSchemaNFe();
    void LayOutToSchema_data();
    void LayOutToSchema();
    void DblToVersaoDF_data();
    void DblToVersaoDF();
    void VersaoDFToDbl();
    void ModeloDFToPrefixo();
    void descricoesVeiculo_data();
    void descricoesVeiculo();
};

void DfConversaoNFeTest::conversoes_data()
{
    // The columns must exist before the first row, since a row's values are matched to them by
    // position and type.
    colunasVarredura();
    // Stands in a code list for a value that writes nothing. It keeps the place, so later ordinals
    // stay right, and the reading loop passes over it.
    const QString vazio;

    // The place in the list is the ordinal, so ordinal 0 must write "0" and ordinal 1 "1". The
    // last argument is what an unknown text has to answer, together with ok false.
    linhaVarredura("tpNF", par<tpNFToStr, StrToTpNF>(), {"0", "1"}, tnEntrada);
    linhaVarredura("finNFe", par<FinNFeToStr, StrToFinNFe>(), {"1", "2", "3", "4"}, fnNormal);
    linhaVarredura("mod", par<ModeloDFToStr, StrToModeloDF>(), {"55", "65"}, moNFe);
    // The list follows the declaration and not the size of the codes: "0" comes last, so it
    // belongs to ordinal 3.
    linhaVarredura("tpOp", par<tpOPToStr, StrTotpOP>(), {"1", "2", "3", "0"},
                   toVendaConcessionaria);
    linhaVarredura("condVeic", par<condVeicToStr, StrTocondVeic>(), {"1", "2", "3"}, cvAcabado);
    linhaVarredura("tpArma", par<tpArmaToStr, StrTotpArma>(), {"0", "1"}, taUsoPermitido);
    // The third value writes nothing, and the empty text is a valid reading of it: ieNenhum with
    // ok true. An unknown text answers ieRelevante with ok false.
    linhaVarredura("indEscala", par<IndEscalaToStr, StrToIndEscala>(), {"S", "N", vazio},
                   ieRelevante, ieNenhum);
    // There is no reader to test, so the closing 0 is a filler: varrer returns before it uses the
    // default.
    linhaVarredura("indNFe", soParaTexto<IndicadorNFeToStr>(), {"0", "1", "2"}, 0);
    // The three event layouts share a service, which reads as the last of them.
    linhaVarredura("service", par<LayOutToServico, ServicoToLayOut>(),
                   {"NfeRecepcao", "NfeRetRecepcao", "NfeCancelamento", "NfeInutilizacao",
                    "NfeConsultaProtocolo", "NfeStatusServico", "NfeConsultaCadastro",
                    "RecepcaoEvento", "RecepcaoEvento", "RecepcaoEvento", "NfeConsultaDest",
                    "NfeDownloadNF", "NfeAutorizacao", "NfeRetAutorizacao", "AdministrarCSCNFCe",
                    "NFeDistribuicaoDFe", "EventoEPEC"},
                   LayNfeRecepcao, -1, {{"RecepcaoEvento", LayNFeEventoAN}});
    // Every schema name reads back as its schema; the error value's own name
    // names no schema.
    linhaVarredura("schema", par<SchemaNFeToStr, ::StrToSchemaNFe>(),
                   {"Erro", "Nfe", "cancNFe", "InutNFe", "EnvCCe", "EnvEventoCancNFe",
                    "EnvConfRecebto", "EnvEPEC", "resNFe", "resEvento", "procNFe",
                    "procEventoNFe", "consReciNFe", "consSitNFe", "consStatServ", "consCad",
                    "envEvento", "consNFeDest", "downloadNFe", "retEnviNFe", "admCscNFCe",
                    "distDFeInt", "eventoEPEC"},
                   schErro, -1, {{"Erro", -1}});
    // The number inside the text is not the ordinal: ordinal 0 must write "1-ACABADO". The sweep
    // also asks for ordinal 3, one past the list, and expects an empty text.
    linhaVarredura("vehicle condition", soParaTexto<VeiculosCondicaoStr>(),
                   {"1-ACABADO", "2-INACABADO", "3-SEMI-ACABADO"}, 0);
    // As with tpOp, the text for code 0 stands last, at ordinal 3.
    linhaVarredura("vehicle operation", soParaTexto<VeiculosTipoOperStr>(),
                   {"1-VENDA CONCESSIONÁRIA", "2-FAT. DIRETO CONS. FINAL", "3-VENDA DIRETA",
                    "0-OUTROS"},
                   0);
    linhaVarredura("weapon", soParaTexto<ArmaTipoStr>(), {"0-USO PERMITIDO", "1-USO RESTRITO"}, 0);
}

void DfConversaoNFeTest::conversoes() { varrer(); }

void DfConversaoNFeTest::linhasDocumentadas_data()
{
    colunasLeitura();
    // An unknown model answers moNFe, which is also the right answer for "55". The flag alone
    // tells the two apart, so both are checked.
    linhaLeitura("model 57 is unknown", par<ModeloDFToStr, StrToModeloDF>(), "57", moNFe, false);
    linhaLeitura("indEscala X is unknown", par<IndEscalaToStr, StrToIndEscala>(), "X", ieRelevante,
                 false);
    // "0" is a real code here and must not be taken for a failed reading.
    linhaLeitura("tpOp 0 is others", par<tpOPToStr, StrTotpOP>(), "0", toOutros, true);
}

void DfConversaoNFeTest::linhasDocumentadas() { ler(); }

void DfConversaoNFeTest::StrToSchemaNFe_data()
{
    // Enumerations travel as int in these tables, so the columns need no metatype declaration; a
    // failure then prints the ordinal.
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("schema");
    QTest::addColumn<bool>("ok");

    // The version has no part in the result: "consSitNFe_v4.00" must give the same schema as the
    // bare "consSitNFe" of the sweep.
    QTest::newRow("file stem with version") << "consSitNFe_v4.00" << int(schconsSitNFe) << true;
    QTest::newRow("with prefix") << "schNfe" << int(schNfe) << true;
    QTest::newRow("with prefix and version") << "schenvEvento_v1.00" << int(schenvEvento) << true;
    QTest::newRow("letter case of the name") << "CONSCAD" << int(schconsCad) << true;
    // Letter case is ignored in the name but not in the prefix. "SCHNfe" keeps its first three
    // letters and so matches no schema, while "schNfe" does.
    QTest::newRow("prefix in capitals is part of the name") << "SCHNfe" << int(schErro) << false;
    QTest::newRow("unknown name") << "consFoo" << int(schErro) << false;
    // With the prefix or the version taken away nothing is left to look up, which counts as
    // unknown.
    QTest::newRow("only the prefix") << "sch" << int(schErro) << false;
    QTest::newRow("only a version") << "_v4.00" << int(schErro) << false;
    QTest::newRow("empty") << QString() << int(schErro) << false;
    // Here the value is the same as for success, and ok false is what marks the name as unknown.
    QTest::newRow("the error value's name") << "schErro" << int(schErro) << false;
}

void DfConversaoNFeTest::StrToSchemaNFe()
{
    QFETCH(QString, nome);
    QFETCH(int, schema);
    QFETCH(bool, ok);

    // Start from the opposite flag: a routine that leaves it alone fails.
    bool lidoOk = !ok;
    // The leading :: picks the free function. Without it the name would find this slot, which
    // takes no arguments.
    QCOMPARE(int(::StrToSchemaNFe(lidoOk, nome)), schema);
    QCOMPARE(lidoOk, ok);
}

void DfConversaoNFeTest::LayOutToSchema_data()
{
    QTest::addColumn<int>("layOut");
    QTest::addColumn<int>("schema");

    // Takes the enumerations themselves, so a layout and a schema swapped by mistake do not
    // compile, and turns them into int just for the table.
    const auto linha = [](const char *nome, TLayOut layOut, TSchemaNFe schema) {
        QTest::newRow(nome) << int(layOut) << int(schema);
    };
    linha("NfeRecepcao", LayNfeRecepcao, schNfe);
    linha("NfeRetRecepcao", LayNfeRetRecepcao, schconsReciNFe);
    linha("NfeCancelamento", LayNfeCancelamento, schcancNFe);
    linha("NfeInutilizacao", LayNfeInutilizacao, schInutNFe);
    linha("NfeConsulta", LayNfeConsulta, schconsSitNFe);
    linha("NfeStatusServico", LayNfeStatusServico, schconsStatServ);
    linha("NfeCadastro", LayNfeCadastro, schconsCad);
    // The three event layouts share schenvEvento, as LayNfeRecepcao and LayNfeAutorizacao share
    // schNfe. A schema therefore does not lead back to one layout.
    linha("NFeCCe", LayNFeCCe, schenvEvento);
    linha("NFeEvento", LayNFeEvento, schenvEvento);
    linha("NFeEventoAN", LayNFeEventoAN, schenvEvento);
    linha("NFeConsNFeDest", LayNFeConsNFeDest, schconsNFeDest);
    linha("NFeDownloadNFe", LayNFeDownloadNFe, schdownloadNFe);
    linha("NfeAutorizacao", LayNfeAutorizacao, schNfe);
    linha("NfeRetAutorizacao", LayNfeRetAutorizacao, schretEnviNFe);
    linha("AdministrarCSCNFCe", LayAdministrarCSCNFCe, schadmCscNFCe);
    linha("DistDFeInt", LayDistDFeInt, schdistDFeInt);
    linha("NFCeEPEC", LayNFCeEPEC, scheventoEPEC);
    // Counts on LayNFCeEPEC being the last value. A layout added behind it would turn this into a
    // row for a real layout.
    linha("outside the enumeration", static_cast<TLayOut>(LayNFCeEPEC + 1), schErro);
}

void DfConversaoNFeTest::LayOutToSchema()
{
    QFETCH(int, layOut);
    QFETCH(int, schema);
    QCOMPARE(int(::LayOutToSchema(static_cast<TLayOut>(layOut))), schema);
}

void DfConversaoNFeTest::DblToVersaoDF_data()
{
    QTest::addColumn<double>("numero");
    QTest::addColumn<int>("versao");

    // The rows mark the edges of the ranges: the answer is the highest version not above the
    // number, so 2.5 gives ve200 and 3.99 gives ve310. Below 2 the answer stays ve200, and above 4
    // it stays ve400.
    QTest::newRow("0") << 0.0 << int(ve200);
    QTest::newRow("2.5") << 2.5 << int(ve200);
    QTest::newRow("3.0") << 3.0 << int(ve300);
    // 3.1 has no exact binary form. This row guards the edge against rounding: passed through a
    // float the number would fall just below 3.1 and read as ve300.
    QTest::newRow("3.1") << 3.1 << int(ve310);
    QTest::newRow("3.99") << 3.99 << int(ve310);
    QTest::newRow("4.0") << 4.0 << int(ve400);
    QTest::newRow("5.0") << 5.0 << int(ve400);
}

void DfConversaoNFeTest::DblToVersaoDF()
{
    QFETCH(double, numero);
    QFETCH(int, versao);
    // Starts false because each row expects acceptance: even 0 and 5.0, which are no versions,
    // must set the flag.
    bool ok = false;
    QCOMPARE(int(::DblToVersaoDF(ok, numero)), versao);
    QVERIFY(ok);
}

void DfConversaoNFeTest::VersaoDFToDbl()
{
    QCOMPARE(::VersaoDFToDbl(ve200), 2.00);
    QCOMPARE(::VersaoDFToDbl(ve300), 3.00);
    QCOMPARE(::VersaoDFToDbl(ve310), 3.10);
    QCOMPARE(::VersaoDFToDbl(ve400), 4.00);
    // A value past the last version gives 0.0. That number does not mark an error on the way back,
    // since DblToVersaoDF reads 0 as ve200.
    QCOMPARE(::VersaoDFToDbl(static_cast<TdfVersaoDF>(ve400 + 1)), 0.0);
    // The number written for a version reads back as that version.
    for (const TdfVersaoDF versao : {ve200, ve300, ve310, ve400}) {
        // Needed for the call; the flag itself is checked in the DblToVersaoDF slot. The trip for
        // ve310 is 3.10 and back to ve310.
        bool ok = false;
        QCOMPARE(::DblToVersaoDF(ok, ::VersaoDFToDbl(versao)), versao);
    }
}

void DfConversaoNFeTest::ModeloDFToPrefixo()
{
    QCOMPARE(::ModeloDFToPrefixo(moNFe), QStringLiteral("NFe"));
    QCOMPARE(::ModeloDFToPrefixo(moNFCe), QStringLiteral("NFCe"));
    // A model outside the enumeration falls back to the "NFe" prefix and not to an empty text.
    QCOMPARE(::ModeloDFToPrefixo(static_cast<TdfModeloDF>(moNFCe + 1)), QStringLiteral("NFe"));
}

void DfConversaoNFeTest::descricoesVeiculo_data()
{
    // The row carries the routine itself, so one slot can test all the descriptions.
    QTest::addColumn<Descricao>("descricao");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("texto");

    const auto linha = [](const char *nome, Descricao descricao, const QString &codigo,
                          const QString &texto) {
        QTest::newRow(nome) << descricao << codigo << texto;
    };

    // The known codes jump from 4 to 9, so these rows are written singly; linhasNumeradas needs a
    // run that starts at 1.
    linha("restriction 0", restricao, "0", "0-NÃO HÁ");
    linha("restriction 1", restricao, "1", "1-ALIENAÇÃO FIDUCIÁRIA");
    linha("restriction 2", restricao, "2", "2-RESERVA DE DOMICÍLIO");
    linha("restriction 3", restricao, "3", "3-RESERVA DE DOMÍNIO");
    linha("restriction 4", restricao, "4", "4-PENHOR DE VEÍCULOS");
    linha("restriction 9", restricao, "9", "9-OUTRAS");
    // An unknown code is put straight before the words, without the dash of the known ones: 5
    // gives "5NÃO DEFINIDO". The ending differs by routine: DEFINIDO for restriction, type and
    // fuel, DEFINIDA for colour, VIN and species.
    linha("restriction 5 unknown", restricao, "5", "5NÃO DEFINIDO");
    linha("restriction -1 unknown", restricao, "-1", "-1NÃO DEFINIDO");

    linhasNumeradas("colour", VeiculosCorDENATRANStr,
                    {"01-AMARELO", "02-AZUL", "03-BEGE", "04-BRANCA", "05-CINZA", "06-DOURADA",
                     "07-GRENÁ", "08-LARANJA", "09-MARROM", "10-PRATA", "11-PRETA", "12-ROSA",
                     "13-ROXA", "14-VERDE", "15-VERMELHA", "16-FANTASIA"});
    // "7" and "07" are the same colour, and the answer has two digits either way.
    linha("colour without leading zero", VeiculosCorDENATRANStr, "7", "07-GRENÁ");
    linha("colour not a number", VeiculosCorDENATRANStr, "XX", "XXNÃO DEFINIDA");
    linha("colour 17 unknown", VeiculosCorDENATRANStr, "17", "17NÃO DEFINIDA");
    // An unknown code comes back as it was given, so "00" keeps both zeros.
    linha("colour 0 unknown", VeiculosCorDENATRANStr, "00", "00NÃO DEFINIDA");
    linha("colour empty", VeiculosCorDENATRANStr, "", "NÃO DEFINIDA");

    linha("VIN R", VeiculosVinStr, "R", "R-REMARCADO");
    linha("VIN N", VeiculosVinStr, "N", "N-NORMAL");
    // VIN codes are matched with their letter case, and an unknown one is not repeated in the
    // answer, unlike an unknown colour.
    linha("VIN lower case", VeiculosVinStr, "r", "NÃO DEFINIDA");
    linha("VIN empty", VeiculosVinStr, "", "NÃO DEFINIDA");

    linhasNumeradas("species", especie,
                    {"01-PASSAGEIRO", "02-CARGA", "03-MISTO", "04-CORRIDA", "05-TRAÇÃO",
                     "06-ESPECIAL", "07-COLEÇÃO"});
    linha("species 8 unknown", especie, "8", "8NÃO DEFINIDA");
    linha("species 0 unknown", especie, "0", "0NÃO DEFINIDA");

    linhasNumeradas("type", tipo,
                    {"01-BICICLETA", "02-CICLOMOTOR", "03-MOTONETA", "04-MOTOCICLETA",
                     "05-TRICICLO", "06-AUTOMÓVEL", "07-MICROONIBUS", "08-ONIBUS", "09-BONDE",
                     "10-REBOQUE", "11-SEMI-REBOQUE", "12-CHARRETE", "13-CAMIONETA",
                     "14-CAMINHÃO", "15-CARROÇA", "16-CARRO DE MÃO", "17-CAMINHÃO TRATOR",
                     "18-TRATOR DE RODAS", "19-TRATOR DE ESTEIRAS", "20-TRATOR MISTO",
                     "21-QUADRICICLO", "22-CHASSI/PLATAFORMA", "23-CAMINHONETE", "24-SIDE-CAR",
                     "25-UTILITÁRIO", "26-MOTOR-CASA"});
    linha("type 27 unknown", tipo, "27", "27NÃO DEFINIDO");

    linhasNumeradas("fuel", VeiculosCombustivelStr,
                    {"01-ÁLCOOL", "02-GASOLINA", "03-DIESEL", "04-GASOGÊNIO", "05-GÁS METANO",
                     "06-ELETRICO/F INTERNA", "07-ELETRICO/F EXTERNA", "08-GASOLINA/GNC",
                     "09-ÁLCOOL/GNC", "10-DIESEL / GNC", "11-VIDE CAMPO OBSERVAÇÃO",
                     "12-ÁLCOOL/GNV", "13-GASOLINA/GNV", "14-DIESEL/GNV",
                     "15-GÁS NATURAL VEICULAR", "16-ÁLCOOL/GASOLINA", "17-GASOLINA/ÁLCOOL/GNV",
                     "18-GASOLINA/ELÉTRICO"});
    linha("fuel 19 unknown", VeiculosCombustivelStr, "19", "19NÃO DEFINIDO");
    // The whole text has to be a number: the digit in "A1" must not make it read as fuel 1.
    linha("fuel not a number", VeiculosCombustivelStr, "A1", "A1NÃO DEFINIDO");
}

void DfConversaoNFeTest::descricoesVeiculo()
{
    QFETCH(Descricao, descricao);
    QFETCH(QString, codigo);
    QFETCH(QString, texto);
    QCOMPARE(descricao(codigo), texto);
}

// Runs on a QCoreApplication, so no display is needed. The moc include below it is required
// because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(DfConversaoNFeTest)
#include "dfconversaonfe_test.moc"
