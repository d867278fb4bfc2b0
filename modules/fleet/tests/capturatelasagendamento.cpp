// Writes the screenshot of the passenger scheduling form into the folder
// given as the argument (docs/). Run under a real X server, for example:
// xvfb-run -a ./capturatelas_frota_agendamento docs

#include "apoiofrota.h"
#include "capturatela.h"
#include "sessaoteste.h"
#include "tfrmagendamentopassageiro.h"
#include "uorvikclientdataset.h"

// Inserts the people, car, destination and address first, then the scheduling that refers to them
// by key, and last makes the form's own dataset load that scheduling. Unlike a plain run to the
// end, the exit code also tells whether the picture was written.
int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QString pasta;
    // Without a session there is nowhere to write the records, so main leaves before the first
    // insert. The pointer is declared ahead of the form and therefore outlives it.
    const std::unique_ptr<SessaoTeste> sessao = IniciarCapturaTelas(argc, argv, pasta);
    if (!sessao)
        return 1;
    // The phone and mail are repeated in the scheduling below, which has its own columns for them,
    // so a change here belongs there too.
    const int cliente = NovaPessoa(QStringLiteral("Helena Duarte"), 0,
                                   {{QStringLiteral("TEMAIL"), QStringLiteral("helena.duarte@exemplo.com.br")},
                                    {QStringLiteral("TTELEFONE"), QStringLiteral("(019)99876-5432")}});
    const int carro = ApoioFrota::NovoCarro(QStringLiteral("Spin"), QStringLiteral("AGD-2024"));
    const int motorista = NovaPessoa(QStringLiteral("Carlos Souza"));
    const int captador = NovaPessoa(QStringLiteral("Marina Alves"));
    // The key is not kept: the scheduling matches this destination only by its text, "Aeroporto
    // Internacional", and its value, 180.
    InserirRegistro(QStringLiteral("TBD_DestinosValorFixo"),
                    {{QStringLiteral("TDESCRICAO"), QStringLiteral("Aeroporto Internacional")},
                     {QStringLiteral("NTIPO_VALOR"), 2},
                     {QStringLiteral("NVALOR_FIXO"), 180.0}});
    // The address is built from the country down, because each row stores the key of the one above
    // it: state, city, then district. The pickup uses all four keys, the destination stops at the
    // city.
    const int pais = InserirRegistro(QStringLiteral("TBD_Paises"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Brasil")}});
    const int estado = InserirRegistro(QStringLiteral("TBD_Estados"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("São Paulo")},
                                                                      {QStringLiteral("TSIGLA"), QStringLiteral("SP")},
                                                                      {QStringLiteral("NCHPAIS"), pais}});
    const int cidade = InserirRegistro(QStringLiteral("TBD_Cidades"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Campinas")},
                                                                      {QStringLiteral("NCHESTADO"), estado}});
    const int bairro = InserirRegistro(QStringLiteral("TBD_Bairros"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Cambuí")},
                                                                      {QStringLiteral("NCHCIDADE"), cidade}});
    // NCHEMPRESA is absent because NovoAgendamento fills it in, and it does so before copying
    // these columns, so an entry here would override the session's company. The dates fit
    // together: the quote's mail went out on 12 March, three days before the pickup on the 15th at
    // 5:30, which in turn comes before the 8:10 flight in the remarks.
    const CamposRegistro campos{
        {QStringLiteral("NCHENTIDADE"), cliente},
        {QStringLiteral("TDESCRICAO"), QStringLiteral("Helena Duarte")},
        {QStringLiteral("TTELEFONE"), QStringLiteral("(019)99876-5432")},
        {QStringLiteral("TEMAIL"), QStringLiteral("helena.duarte@exemplo.com.br")},
        {QStringLiteral("DDATA_HORA"), QDateTime(QDate(2024, 3, 15), QTime(5, 30))},
        {QStringLiteral("NSTATUS"), 0},
        {QStringLiteral("NTIPOENDERECO_BUSCAR"), 0},
        {QStringLiteral("TLOGRADOURO_BUSCAR"), QStringLiteral("das Palmeiras")},
        {QStringLiteral("TNUMERO_BUSCAR"), QStringLiteral("210")},
        {QStringLiteral("TCOMPLEMENTO_BUSCAR"), QStringLiteral("Bloco B")},
        {QStringLiteral("TCEP_BUSCAR"), QStringLiteral("13010-100")},
        {QStringLiteral("NCHPAIS_BUSCAR"), pais},
        {QStringLiteral("NCHESTADO_BUSCAR"), estado},
        {QStringLiteral("NCHCIDADE_BUSCAR"), cidade},
        {QStringLiteral("NCHBAIRRO_BUSCAR"), bairro},
        {QStringLiteral("NCHPAIS_DESTINO"), pais},
        {QStringLiteral("NCHESTADO_DESTINO"), estado},
        {QStringLiteral("NCHCIDADE_DESTINO"), cidade},
        {QStringLiteral("NTIPOENDERECO_DESTINO"), 2},
        {QStringLiteral("TLOGRADOURO_DESTINO"), QStringLiteral("Aeroporto Internacional")},
        {QStringLiteral("TNUMERO_DESTINO"), QStringLiteral("s/n")},
        {QStringLiteral("TCOMPLEMENTO_DESTINO"), QStringLiteral("Terminal 2")},
        {QStringLiteral("NVALOR"), 180.0},
        {QStringLiteral("LVALOR_FIXO"), 1},
        {QStringLiteral("LTAXIMETRO"), 0},
        {QStringLiteral("LPAGO"), 0},
        {QStringLiteral("LRECEPTIVO"), 1},
        {QStringLiteral("NCHMOTORISTA"), motorista},
        {QStringLiteral("NCHVEICULO"), carro},
        {QStringLiteral("NCHFUNCIONARIO_CAPTACAO"), captador},
        {QStringLiteral("MOBSERVACOES"), QStringLiteral("Voo das 8h10; duas malas.")},
        {QStringLiteral("LEMAIL_ORCAMENTO_ENVIADO"), 1},
        {QStringLiteral("DDT_HORA_ENVIO_EMAIL_ORCAMENTO"), QDateTime(QDate(2024, 3, 12), QTime(16, 42, 5))}};
    // The answer of the helper's Post serves as the key by which the form loads the record below.
    const int chave = ApoioFrota::NovoAgendamento(campos);

    // Built only now, when the scheduling and all it refers to are already stored.
    TfrmAgendamentoPassageiro agendamento(nullptr);
    agendamento.show();
    // As Ctrl+L leaves it: the scheduling of that number.
    TOrvikClientDataSet *registro = agendamento.DataSetCadastro();
    // The key is a parameter of the query and takes effect when the dataset opens, so closing,
    // setting and opening must stay in this order. Setting it on an open dataset would leave the
    // earlier record on the form.
    registro->Close();
    registro->Parametros().ParamByName(QStringLiteral("CHAVE")) = AddParamInt(QStringLiteral("CHAVE"), chave);
    registro->Open();
    // A failed capture gives exit code 1, the same as a session that did not start.
    return GravarTela(&agendamento, pasta, QStringLiteral("tfrmagendamentopassageiro")) ? 0 : 1;
}
