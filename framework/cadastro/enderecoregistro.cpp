#include "enderecoregistro.h"

#include "listaslugares.h"

#include "tclientdataset.h"
#include "uobjconsultacep.h"
#include "uobjmensagens.h"
#include "untfuncoesprocedures.h"

#include <QComboBox>

void ConsultarCEP(const EnderecoRegistro &endereco)
{
    TClientDataSet *registro = endereco.registro;
    if (registro->State() != dsInsert && registro->State() != dsEdit)
        return;
    Foco(endereco.edtNumero);
    const QString cep = registro->FieldByName(endereco.campoCEP)->AsString().trimmed();
    if (cep.isEmpty()) {
        Foco(endereco.edtCEP);
        TMensagens::Abortar(QStringLiteral("Favor informar o CEP antes de consultar."));
    }
    const TInformacoesCEP_BD chaves = TConsultaCEP::ObterCadastrarDadosCEP(TConsultaCEP::ConsultarCEP(cep));
    if (chaves.CEP.isEmpty()) {
        Foco(endereco.edtCEP);
        return;
    }
    const auto chaveOuNulo = [](int chave) { return chave == 0 ? QVariant() : QVariant(qlonglong(chave)); };
    registro->FieldByName(endereco.campoCEP)->SetAsString(chaves.CEP);
    registro->FieldByName(endereco.campoTipoLogradouro)->SetAsInteger(chaves.TipoLogradouro);
    endereco.cboTipoLogradouro->setCurrentIndex(chaves.TipoLogradouro);
    registro->FieldByName(endereco.campoLogradouro)->SetAsString(chaves.Logradouro);
    // Top-down: a level written empties the levels below it, which are
    // written next.
    const int chavesLugares[] = {chaves.Pais, chaves.UF, chaves.Localidade, chaves.Bairro};
    for (int nivel = 0; nivel < 4; ++nivel)
        registro->FieldByName(endereco.lugares->campo(nivel))->SetValue(chaveOuNulo(chavesLugares[nivel]));
    // The lookup may have registered places the lists do not hold yet.
    for (int nivel = 0; nivel < 4; ++nivel)
        endereco.lugares->reler(nivel);
}

QString TextoEnderecoMapa(const EnderecoRegistro &endereco, const QString &logradouro)
{
    QString texto = endereco.cboTipoLogradouro->currentText() + QLatin1Char(' ') + logradouro;
    for (int nivel : {3, 2, 1, 0})
        texto += QStringLiteral(", ") + endereco.lugares->texto(nivel);
    return texto;
}
