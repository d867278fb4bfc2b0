#pragma once

#include "unttiposcadastro.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The address of a postal code resolved to the system's keys (0 = none).
struct TInformacoesCEP_BD
{
    QString CEP;
    TTipoLogradouro TipoLogradouro = tlRua;
    // The street name without its leading type word.
    QString Logradouro;
    int Bairro = 0;
    int Localidade = 0;
    int UF = 0;
    QString CodigoMunicipioIBGE;
    int Pais = 0;
};

// The postal-code lookup: asks the postal-code web service for the address
// of a Brazilian postal code (CEP) and finds or creates the country, state,
// city and district of that address in the system's own tables, so that an
// address form can fill itself:
//
//   const TInformacoesCEP endereco = TConsultaCEP::ConsultarCEP(edtCEP->text());
//   const TInformacoesCEP_BD chaves = TConsultaCEP::ObterCadastrarDadosCEP(endereco);
//
// The service's base address is `servico cep` under [CONEXAO] of conexao.ini
// (by default the stand-in's "http://127.0.0.1:<porta http>/ws/"); the
// program adds the digits, "/" and "xml". `tempo limite cep` there bounds a
// whole request in milliseconds (10000 by default). Nothing is kept between
// calls. Runs on the user-interface thread and blocks it while the service
// answers.
class TConsultaCEP final
{
public:
    // The typed code, with or without its hyphen, must be eight digits, else
    // the abort "O CEP informado não é válido.". A service that cannot be
    // reached or fails shows "Ocorreu um erro ao tentar localizar o
    // endereço." and answers an empty address; an unknown code, or an answer
    // that is not a plausible address, answers one with an empty CEP.
    static TInformacoesCEP ConsultarCEP(const QString &acep);
    // With an empty CEP shows "CEP não localizado." and answers no keys.
    // Otherwise finds each place of the address by its name, creating those
    // that are missing ("Brasil", the state named by its abbreviation, the
    // city, the district), and answers their keys. A place whose parent has
    // no key, or whose save the server refuses (the refusal is shown), is
    // left 0.
    static TInformacoesCEP_BD ObterCadastrarDadosCEP(const TInformacoesCEP &AInfoCEP);

    // The inner steps: the request for eight digits, and the download of an
    // address (nothing for a blank one or a failure, after the error box).
    static TInformacoesCEP ExecutarConsulta(const QString &ADigitos);
    static std::optional<QByteArray> Download(const QString &AEndereco);

    // The base address of the service, ending in "/".
    static QString EnderecoServico();
};
