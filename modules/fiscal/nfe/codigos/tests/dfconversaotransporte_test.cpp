/*
 * Checks the transport, payment, card and event codes against lists written out by hand.
 * Conversions that fit an ordinal list go through the shared sweep, with single readings beside it
 * for codes that must be refused or accepted by rule. Event types have their own table, since a
 * type has both a code and a description, and its rows are tested for writing and for reading
 * back. A last slot covers what lies outside that table: unknown texts and a value past the
 * enumeration.
 */
#include "codigos/dfconversaotransporte.h"
#include "varreduracodigos.h"

#include <QTest>

#include <stdexcept>

class DfConversaoTransporteTest final : public QObject
{
    Q_OBJECT

private slots:
    void conversoes_data();
    void conversoes();
    void linhasDocumentadas_data();
    void linhasDocumentadas();
    void tiposEvento_data();
    void tiposEvento();
    void tipoEventoDesconhecido();
};

void DfConversaoTransporteTest::conversoes_data()
{
    colunasVarredura();
    const QString vazio;

    // Ordinal and code part at the end: "9" is ordinal 5. An unknown text must answer
    // mfContaEmitente with ok false.
    linhaVarredura("modFrete", par<modFreteToStr, StrTomodFrete>(), {"0", "1", "2", "3", "4", "9"},
                   mfContaEmitente);
    // The texts stand in the same order as the codes of the row above, so ordinal 5 prints "9 -
    // SEM FRETE".
    linhaVarredura("modFrete as printed", soParaTexto<modFreteToDesStr>(),
                   {"0 - EMITENTE", "1 - DEST/REM", "2 - TERCEIROS", "3 - PROP/REMT",
                    "4 - PROP/DEST", "9 - SEM FRETE"},
                   0);
    // These codes have no leading zero, unlike tPag, tBand and modal: ordinal 8 writes "9" and
    // ordinal 9 writes "10".
    linhaVarredura("tpViaTransp", par<TipoViaTranspToStr, StrToTipoViaTransp>(),
                   {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, tvMaritima);
    linhaVarredura("tpIntermedio", par<TipoIntermedioToStr, StrToTipoIntermedio>(),
                   {"1", "2", "3"}, tiContaPropria);
    // The codes have gaps, so the place counts and not the number: "10" is ordinal 5 and "90" is
    // ordinal 11.
    linhaVarredura("tPag", par<FormaPagamentoToStr, StrToFormaPagamento>(),
                   {"01", "02", "03", "04", "05", "10", "11", "12", "13", "14", "15", "90", "99"},
                   fpDinheiro);
    // One text for each of the thirteen codes above, in the same order; a payment form added there
    // needs its text here.
    linhaVarredura("tPag as printed", soParaTexto<FormaPagamentoToDescricao>(),
                   {"Dinheiro", "Cheque", "Cartão de Crédito", "Cartão de Débito", "Crédito Loja",
                    "Vale Alimentação", "Vale Refeição", "Vale Presente", "Vale Combustível",
                    "Duplicata Mercantil", "Boleto Bancário", "Sem Pagamento", "Outro"},
                   0);
    linhaVarredura("tBand", par<BandeiraCartaoToStr, StrToBandeiraCartao>(),
                   {"01", "02", "03", "04", "05", "06", "07", "08", "09", "99"}, bcVisa);
    // The empty text and an unknown one both answer tiNaoInformado; ok is true for the first and
    // false for the second.
    linhaVarredura("tpIntegra", par<tpIntegraToStr, StrTotpIntegra>(), {vazio, "1", "2"},
                   tiNaoInformado, tiNaoInformado);
    // Code 4 is left out, so "5" is ordinal 3 and "9" is ordinal 5.
    linhaVarredura("tpAutor", par<TipoAutorToStr, StrToTipoAutor>(), {"1", "2", "3", "5", "6", "9"},
                   taEmpresaEmitente);
    linhaVarredura("indOp", par<IndOperacaoToStr, StrToIndOperacao>(), {"1", "2", "3"},
                   ioConsultaCSC);
    linhaVarredura("indCont", par<IndicadorContinuacaoToStr, StrToIndicadorContinuacao>(),
                   {"0", "1"}, icNaoPossuiMaisDocumentos);
    linhaVarredura("indEmi", soParaTexto<IndicadorEmissorToStr>(), {"0", "1"}, 0);
    // This conversion has a reader and no writer, so varrer skips the writing loop and checks that
    // each text reads as its place in the list.
    linhaVarredura("cSitConf", soDeTexto<StrToSituacaoManifDest>(), {"0", "1", "2", "3", "4"},
                   smdSemManifestacao);
    linhaVarredura("cSitNFe", soDeTexto<StrToSituacaoDFe>(), {"1", "2", "3", "4"}, snAutorizado);
    linhaVarredura("modal", soDeTexto<StrToTpModal>(), {"01", "02", "03", "04", "05", "06"},
                   mdRodoviario);
}

void DfConversaoTransporteTest::conversoes() { varrer(); }

void DfConversaoTransporteTest::linhasDocumentadas_data()
{
    colunasLeitura();
    // Ordinal 5 exists, but its code is "9". A reader that took the number for the ordinal would
    // wrongly accept "5".
    linhaLeitura("modFrete 5 is unknown", par<modFreteToStr, StrTomodFrete>(), "5",
                 mfContaEmitente, false);
    linhaLeitura("tpIntegra empty is not informed", par<tpIntegraToStr, StrTotpIntegra>(), "",
                 tiNaoInformado, true);
    // The same trap as with modFrete: ordinal 4 exists and writes "6".
    linhaLeitura("tpAutor 4 is unknown", par<TipoAutorToStr, StrToTipoAutor>(), "4",
                 taEmpresaEmitente, false);
}

void DfConversaoTransporteTest::linhasDocumentadas() { ler(); }

void DfConversaoTransporteTest::tiposEvento_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("descricao");

    // The code names the row, because the description could not: "EPEC" belongs to two types.
    // fromLatin1 suits these texts, which are plain ASCII.
    const auto linha = [](int tipo, const char *codigo, const char *descricao) {
        QTest::addRow("%s", codigo) << tipo << QString::fromLatin1(codigo)
                                    << QString::fromLatin1(descricao);
    };
    linha(teCCe, "110110", "CCe");
    linha(teCancelamento, "110111", "Cancelamento");
    linha(teManifDestConfirmacao, "210200", "Confirmacao");
    linha(teManifDestCiencia, "210210", "Ciencia");
    linha(teManifDestDesconhecimento, "210220", "Desconhecimento");
    linha(teManifDestOperNaoRealizada, "210240", "NaoRealizada");
    linha(teEncerramento, "110112", "Encerramento");
    linha(teEPEC, "110113", "EPEC");
    linha(teInclusaoCondutor, "110114", "IncCondutor");
    linha(teMultiModal, "110160", "Multimodal");
    linha(teRegistroPassagem, "310620", "RegPassagem");
    linha(teRegistroPassagemBRId, "510620", "RegPassagemBRId");
    // Shares its description with teEPEC but not its code, so an event can be recognised by the
    // code and not by the description.
    linha(teEPECNFe, "110140", "EPEC");
    linha(teRegistroCTe, "610600", "RegCTe");
    linha(teRegistroPassagemNFeCancelado, "610501", "RegPassagemNFeCancelado");
    linha(teRegistroPassagemNFeRFID, "610550", "RegPassagemNFeRFID");
    linha(teCTeCancelado, "610601", "CTeCancelado");
    linha(teMDFeCancelado, "610611", "MDFeCancelado");
    linha(teVistoriaSuframa, "990900", "VistoriaSuframa");
    linha(tePedProrrog1, "111500", "PedProrrog1");
    linha(tePedProrrog2, "111501", "PedProrrog2");
    linha(teCanPedProrrog1, "111502", "CanPedProrrog1");
    linha(teCanPedProrrog2, "111503", "CanPedProrrog2");
    linha(teEventoFiscoPP1, "411500", "EventoFiscoPP1");
    linha(teEventoFiscoPP2, "411501", "EventoFiscoPP2");
    linha(teEventoFiscoCPP1, "411502", "EventoFiscoCPP1");
    linha(teEventoFiscoCPP2, "411503", "EventoFiscoCPP2");
    linha(teRegistroPassagemNFe, "610500", "RegPassagemNFe");
    linha(teConfInternalizacao, "990910", "ConfInternalizacao");
    // A code of zeros is an ordinary row here: it must read back with ok true, unlike the empty
    // text.
    linha(teCTeAutorizado, "000000", "CTeAutorizado");
    linha(teMDFeAutorizado, "610610", "MDFeAutorizado");
    linha(tePrestDesacordo, "610110", "PrestDesacordo");
    linha(teGTV, "110170", "GTV");
    linha(teMDFeAutorizado2, "310610", "MDFeAutorizado2");
    linha(teNaoEmbarque, "110115", "NaoEmbarque");
    linha(teMDFeCancelado2, "310611", "MDFeCancelado2");
}

void DfConversaoTransporteTest::tiposEvento()
{
    QFETCH(int, tipo);
    QFETCH(QString, codigo);
    QFETCH(QString, descricao);
    const auto evento = static_cast<TdfTpEvento>(tipo);

    QCOMPARE(TpEventoToStr(evento), codigo);
    QCOMPARE(TpEventoToDescStr(evento), descricao);
    bool ok = false;
    // Reads the expected code and not the text written above, so a fault in the reader shows apart
    // from one in the writer.
    QCOMPARE(StrToTpEvento(ok, codigo), evento);
    QVERIFY(ok);
}

void DfConversaoTransporteTest::tipoEventoDesconhecido()
{
    bool ok = true;
    // teCCe is also the proper reading of "110110", so an unknown event can be told only by the
    // flag.
    QCOMPARE(StrToTpEvento(ok, QStringLiteral("999999")), teCCe);
    QVERIFY(!ok);
    // Set again because the call before has cleared it; otherwise the next check would pass even
    // if the flag were left alone.
    ok = true;
    QCOMPARE(StrToTpEvento(ok, QString()), teCCe);
    QVERIFY(!ok);

    // Every type has a code: a value past the table is a caller's error,
    // and it must not answer some neighbouring memory as a code.
    const auto foraDaTabela = static_cast<TdfTpEvento>(teMDFeCancelado2 + 1);
    // The two writers differ past the table: the code throws, while the description answers an
    // empty text. The value tested is outside only as long as teMDFeCancelado2 is the last type.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, TpEventoToStr(foraDaTabela));
    QCOMPARE(TpEventoToDescStr(foraDaTabela), QString());
}

// Starts without a graphical application, which these text checks do not need.
QTEST_GUILESS_MAIN(DfConversaoTransporteTest)
#include "dfconversaotransporte_test.moc"
