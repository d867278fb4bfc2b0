/*
 * Looks up a Brazilian postal code at a web service and links the address to place records in the
 * database. ConsultarCEP checks the typed code, and ExecutarConsulta downloads the XML, parses it
 * and answers an empty result for anything unusable. ObterCadastrarDadosCEP takes such a result
 * and finds or creates country, state, city and district in that order, since each needs the key
 * of the one before. The service address and time limits come from the connection file.
 */
#include "uobjconsultacep.h"

#include "arquivoini.h"
#include "dmbelvane.h"
#include "excecoes.h"
#include "requisicaoweb.h"
#include "untmetodosglobais.h"
#include "uobjenderecos.h"
#include "uobjmensagens.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <functional>

namespace {

const QString secaoConexao = QStringLiteral("CONEXAO");

bool soDigitos(const QString &texto, qsizetype quantidade)
{
    // The explicit range keeps out digits of other scripts, which QChar::isDigit would accept.
    return texto.size() == quantidade
           && std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool ufBrasileira(const QString &sigla)
{
    // Split once and kept for later calls. The comparison is exact, so "SP" passes and "sp" does
    // not.
    static const QStringList siglas = QStringLiteral("AC AL AP AM BA CE DF ES GO MA MT MS MG PA PB PR PE PI RJ RN RS "
                                                     "RO RR SC SP SE TO")
                                          .split(u' ');
    return siglas.contains(sigla);
}

// The service's answer creates shared places: anything but a Brazilian
// address is taken as not found.
bool plausivel(const TInformacoesCEP &r)
{
    // The code is copied because remove changes the string in place: "01001-000" becomes
    // "01001000", eight digits. The IBGE code may be missing, but when present it must have seven
    // digits.
    return soDigitos(QString(r.CEP).remove(u'-'), 8) && ufBrasileira(r.UF)
           && (r.CodigoMunicipioIBGE.isEmpty() || soDigitos(r.CodigoMunicipioIBGE, 7));
}

// The children of the root element, read from the bytes so that the
// document's declared encoding holds. A document that does not read is
// empty.
TInformacoesCEP lerDocumento(const QByteArray &bytes)
{
    TInformacoesCEP r;
    QXmlStreamReader xml(bytes);
    // This first call enters the root element; the loop then visits its children.
    if (!xml.readNextStartElement())
        return {};
    while (xml.readNextStartElement()) {
        const QStringView nome = xml.name();
        // Reading the text also moves past the element's end, which the next turn of the loop
        // relies on. Elements with unknown names are consumed in the same way and ignored.
        const QString valor = xml.readElementText(QXmlStreamReader::SkipChildElements);
        if (nome == u"cep")
            r.CEP = valor;
        else if (nome == u"logradouro")
            r.Logradouro = valor;
        else if (nome == u"bairro")
            r.Bairro = valor;
        else if (nome == u"localidade")
            r.Localidade = valor;
        else if (nome == u"uf")
            r.UF = valor;
        else if (nome == u"ibge")
            r.CodigoMunicipioIBGE = valor;
    }
    // A broken or cut document ends the loop just as a complete one does, so the error is checked
    // here and the fields already read are dropped.
    if (xml.hasError())
        return {};
    r.TipoLogradouro = TipoLogradouro(r.Logradouro);
    return r;
}

// "Praça da Sé" of a square is "da Sé": only a type word that opens the
// street text goes, with the blank after it.
QString semPalavraTipo(const QString &logradouro, TTipoLogradouro tipo)
{
    // The added blank makes the whole word match: with the type word "Rua", "RUA Augusta" becomes
    // "Augusta" but "Ruanda" stays as it is.
    const QString palavra = QString::fromUtf8(DescricaoTipoLogradouro[tipo]) + u' ';
    if (logradouro.startsWith(palavra, Qt::CaseInsensitive))
        return logradouro.mid(palavra.size());
    return logradouro;
}

// A new place saved on the server; 0 when the save is refused (the refusal
// shown) or aborted.
template <typename Lugar>
int criar(const std::function<void(Lugar &)> &preencher)
{
    try {
        // Key 0 asks for a new record, which preencher fills before the save.
        Lugar lugar(0);
        preencher(lugar);
        lugar.Gravar();
        return lugar.Chave();
    } catch (const EAbort &) {
        // An abort ends quietly, without the message the next handler shows.
        return 0;
    } catch (const Exception &e) {
        TMensagens::Erro(e.Message());
        return 0;
    }
}

// The key found by `localizar`, or that of the place `preencher` creates.
template <typename Lugar>
int localizarOuCriar(const std::function<int()> &localizar, const std::function<void(Lugar &)> &preencher)
{
    // Searching first keeps a repeated lookup from creating a place that localizar can already
    // find.
    const int chave = localizar();
    return chave != 0 ? chave : criar<Lugar>(preencher);
}

} // namespace

TInformacoesCEP TConsultaCEP::ConsultarCEP(const QString &acep)
{
    // " 01001-000 " becomes "01001000" and passes; "01.001-000" keeps its dot and is refused.
    const QString digitos = acep.trimmed().remove(u'-');
    if (!soDigitos(digitos, 8))
        TMensagens::Abortar(QStringLiteral("O CEP informado não é válido."));
    return ExecutarConsulta(digitos);
}

TInformacoesCEP TConsultaCEP::ExecutarConsulta(const QString &ADigitos)
{
    // The address is the base, the eight digits and the suffix, so it ends in "01001000/xml" for
    // that code.
    const auto resposta = Download(EnderecoServico() + ADigitos + QStringLiteral("/xml"));
    if (!resposta)
        return {};
    const TInformacoesCEP r = lerDocumento(*resposta);
    // An answer that parses but fails the checks gives the same empty result as a failed download.
    // Callers recognise it by the empty CEP.
    if (r.CEP.isEmpty() || !plausivel(r))
        return {};
    return r;
}

std::optional<QByteArray> TConsultaCEP::Download(const QString &AEndereco)
{
    if (AEndereco.trimmed().isEmpty())
        return std::nullopt;
    TArquivoIni ini;
    ini.Ler(Tdm::CaminhoArquivoConexao());
    TRequisicaoWeb requisicao;
    const int conexao = ini.LerInteiro(secaoConexao, QStringLiteral("timeout"), 0);
    // Just a positive setting replaces the connection limit that TRequisicaoWeb starts with.
    if (conexao > 0)
        requisicao.TempoConexaoMs = conexao;
    // The total limit is set on each request, to 10000 ms when the file gives no value.
    requisicao.TempoTotalMs = ini.LerInteiro(secaoConexao, QStringLiteral("tempo limite cep"), 10000);
    QString detalhe;
    auto resposta = requisicao.Get(AEndereco, &detalhe);
    if (!resposta) {
        // The user sees the plain message; the cause stays in the program's log.
        qWarning("CEP: %s", qUtf8Printable(detalhe));
        TMensagens::Erro(QStringLiteral("Ocorreu um erro ao tentar localizar o endereço."));
    }
    return resposta;
}

QString TConsultaCEP::EnderecoServico()
{
    TArquivoIni ini;
    ini.Ler(Tdm::CaminhoArquivoConexao());
    const QString porta = ini.LerTexto(secaoConexao, QStringLiteral("porta http"), QStringLiteral("8080"));
    // The port counts only in the default address; a configured service address replaces it whole.
    QString base = ini.LerTexto(secaoConexao, QStringLiteral("servico cep"),
                                QStringLiteral("http://127.0.0.1:%1/ws/").arg(porta));
    // The digits are appended directly, so without the slash a base ending in "ws" would give
    // "ws01001000".
    if (!base.endsWith(u'/'))
        base += u'/';
    return base;
}

TInformacoesCEP_BD TConsultaCEP::ObterCadastrarDadosCEP(const TInformacoesCEP &AInfoCEP)
{
    TInformacoesCEP_BD r;
    if (AInfoCEP.CEP.isEmpty()) {
        TMensagens::Erro(QStringLiteral("CEP não localizado."));
        return r;
    }
    r.CEP = AInfoCEP.CEP;
    r.TipoLogradouro = AInfoCEP.TipoLogradouro;
    r.CodigoMunicipioIBGE = AInfoCEP.CodigoMunicipioIBGE;
    // The type is already kept in its own field, so its word is taken off the street name.
    r.Logradouro = semPalavraTipo(AInfoCEP.Logradouro, AInfoCEP.TipoLogradouro);

    r.Pais = localizarOuCriar<TPaises>(TPaises::LocalizarChaveBrasil,
                                       [](TPaises &p) { p.setDescricao(QStringLiteral("Brasil")); });
    const QString uf = AInfoCEP.UF.trimmed();
    // Without a state text or a country key no state is sought, and the zero key then stops the
    // city and the district as well.
    if (!uf.isEmpty() && r.Pais != 0) {
        r.UF = localizarOuCriar<TEstados>([&] { return TEstados::LocalizarChaveEstado(uf); },
                                          [&](TEstados &e) {
                                              // The answer carries just the abbreviation, so a new
                                              // state gets it as description too: "SP" in both
                                              // fields.
                                              e.setDescricao(uf);
                                              e.setSigla(uf);
                                              e.setPais(r.Pais);
                                          });
    }
    const QString cidade = AInfoCEP.Localidade.trimmed();
    if (!cidade.isEmpty() && r.UF != 0) {
        // The search is limited to the state, which keeps cities of the same name in different
        // states apart. The captures by reference hold because both functions run before this call
        // returns.
        r.Localidade = localizarOuCriar<TCidades>([&] { return TCidades::LocalizarChaveCidade(r.UF, cidade); },
                                                  [&](TCidades &c) {
                                                      c.setDescricao(cidade);
                                                      c.setEstado(r.UF);
                                                      // Set just on a city created here; one found by the
                                                      // search is not changed.
                                                      c.setCodigoIBGE(AInfoCEP.CodigoMunicipioIBGE);
                                                  });
    }
    const QString bairro = AInfoCEP.Bairro.trimmed();
    if (!bairro.isEmpty() && r.Localidade != 0) {
        // Districts are sought within their city for the same reason, since names such as "Centro"
        // recur from city to city.
        r.Bairro = localizarOuCriar<TBairros>([&] { return TBairros::LocalizarChaveBairro(r.Localidade, bairro); },
                                              [&](TBairros &b) {
                                                  b.setDescricao(bairro);
                                                  b.setCidade(r.Localidade);
                                              });
    }
    return r;
}
