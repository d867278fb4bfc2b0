// Writes the screenshot of the participants' registry into the folder
// given as the argument (docs/). Run under a real X server, for example:
// xvfb-run -a -s "-screen 0 1366x768x24" ./capturatelas_eventos docs

#include "capturatela.h"
#include "registrosteste.h"
#include "sessaoteste.h"
#include "tfrmcadastroparticipanteseventos.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Qt needs the application object before any widget exists, so it comes before the session and
    // the form.
    QApplication aplicacao(argc, argv);
    QString pasta;
    // pasta goes in empty and is used further down as the target folder. Declared after the
    // application, the session is also destroyed before it.
    const std::unique_ptr<SessaoTeste> sessao = IniciarCapturaTelas(argc, argv, pasta);
    if (!sessao)
        return 1;
    // The promotion goes in first because each participant below stores its key.
    const int promocao = InserirRegistro(QStringLiteral("TBD_PromocoesEventos"),
                                         {{QStringLiteral("TDESCRICAO"), QStringLiteral("Meia-entrada")}});
    struct Participante
    {
        const char *nome;
        const char *documento;
        int comprados;
        int entregues;
        int tipo;
    };
    // The rows show a full delivery (4 of 4), none at all (0 of 2) and a partial one (6 of 10).
    // None has more delivered than bought, which the form itself would refuse to save.
    const Participante participantes[] = {{"Helena Duarte", "123.456.789-09", 4, 4, 1},
                                          {"Marcos Vinícius Teixeira", "987.654.321-00", 2, 0, 1},
                                          {"Associação Cultural Jequitibá", "11.222.333/0001-81", 10, 6, 2}};
    for (const Participante &p : participantes) {
        InserirRegistro(QStringLiteral("TBD_ParticipantesEventos"),
                        {{QStringLiteral("TDESCRICAO"), QString::fromUtf8(p.nome)},
                         {QStringLiteral("TDOCUMENTO"), QString::fromLatin1(p.documento)},
                         {QStringLiteral("TTELEFONE"), QStringLiteral("(19) 3232-0000")},
                         {QStringLiteral("TEMAIL"), QStringLiteral("contato@exemplo.com.br")},
                         {QStringLiteral("NQTD_INGRESSOS_COMPRADOS"), p.comprados},
                         {QStringLiteral("NQTD_INGRESSOS_ENTREGUES"), p.entregues},
                         {QStringLiteral("NTIPO_ESPECTADOR"), p.tipo},
                         {QStringLiteral("LCONVIDADO"), 1},
                         {QStringLiteral("NCHPROMOCAO_EVENTO"), promocao}});
    }
    // The name looked for is that of the first row inserted above, so the two texts must change
    // together.
    const bool ok = GravarRegistro<TfrmCadastroParticipantesEventos>(
        pasta, QStringLiteral("tfrmcadastroparticipanteseventos"), QStringLiteral("TDESCRICAO"),
        QStringLiteral("Helena Duarte"));
    return ok ? 0 : 1;
}
