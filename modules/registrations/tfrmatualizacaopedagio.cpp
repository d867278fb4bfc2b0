/*
 * Lets the user preview a percentage rise of the toll values and then has the server apply it.
 * btnSimularClick opens the city dataset, whose calculated column shows the raised value in the
 * grid; btnAtualizarClick then reads the keys of the rows in that same dataset. The simulation
 * therefore has to run first, and an unopened or empty dataset stops the update. The server
 * receives the keys and the percentage, not the simulated values.
 */
#include "tfrmatualizacaopedagio.h"
#include "ui_tfrmatualizacaopedagio.h"

#include "apoiocadastros.h"
#include "colunasgrade.h"
#include "entradasegura.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "modeloconjuntodados.h"
#include "textobrasileiro.h"
#include "ufrmatualizacao.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"

#include <QApplication>
#include <QJsonArray>

namespace {
const QString campoValor = QStringLiteral("NVALOR_PEDAGIO");
const QString campoSimulacao = QStringLiteral("CLC_SIMULACAO");
} // namespace

TfrmAtualizacaoPedagio::TfrmAtualizacaoPedagio(QWidget *AOwner)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmAtualizacaoPedagio>())
{
    ui->setupUi(this);
    cdsCIdadesPedagio = new TOrvikClientDataSet(this);
    cdsCIdadesPedagio->setObjectName(QStringLiteral("cdsCIdadesPedagio"));
    cdsCIdadesPedagio->SetClasseMetodoServidor(QStringLiteral("TBD_AtualizacoesPedagio.SQLListaCidadesPedagio"));
    // Each row is simulated with the percentage typed when it is shown.
    cdsCIdadesPedagio->OnCalcFields = [this](TClientDataSet &dados) {
        // With 10 typed, a toll of 12.50 becomes 12.50 * (1 + 10 / 100) = 13.75. Percentual
        // returns a double, so the division keeps its fraction.
        dados.FieldByName(campoSimulacao)->SetAsFloat(dados.FieldByName(campoValor)->AsFloat() * (1 + Percentual() / 100));
    };
    m_modelo = new ModeloConjuntoDados(cdsCIdadesPedagio, this);
    ui->grdCidades->setModel(m_modelo);
    FiltroNumeros::instalar(ui->edtPercentualReajuste, FiltroNumeros::Tipo::Decimal);
    connect(ui->btnSimular, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnSimularClick(); }); });
    connect(ui->btnAtualizar, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnAtualizarClick(); }); });
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmAtualizacaoPedagio::~TfrmAtualizacaoPedagio() = default;

double TfrmAtualizacaoPedagio::Percentual() const
{
    // Text that cannot be read as a number counts as 0: the simulation then shows the values
    // unchanged, and the update refuses to start.
    return TextoBrasileiro::paraReal(ui->edtPercentualReajuste->text()).value_or(0);
}

void TfrmAtualizacaoPedagio::btnSimularClick()
{
    // A repeated simulation closes the dataset first, so that Open starts afresh instead of
    // meeting an open one.
    if (cdsCIdadesPedagio->Active())
        cdsCIdadesPedagio->Close();
    cdsCIdadesPedagio->Open();
    // The simulated value is not a column of the server's; it has to be created before the lookups
    // by name and the grid columns below refer to it.
    CriarCampoCalculado(cdsCIdadesPedagio, campoSimulacao, ftFloat, 0);
    const QList<TField *> valores{cdsCIdadesPedagio->FieldByName(campoValor),
                                  cdsCIdadesPedagio->FieldByName(campoSimulacao)};
    FormatarCampos(valores, cfDinheiro);
    DefinirColunasGrade(ui->grdCidades, m_modelo,
                        {{QStringLiteral("TDESCRICAO"), QStringLiteral("Cidade"), 260},
                         {campoValor, QStringLiteral("Valor do Pedágio"), 0},
                         {campoSimulacao, QStringLiteral("Valor Simulado"), 0}});
}

void TfrmAtualizacaoPedagio::btnAtualizarClick()
{
    const double percentual = Percentual();
    if (percentual == 0) {
        Foco(ui->edtPercentualReajuste);
        TMensagens::Abortar(QStringLiteral("O percentual de reajuste não foi informado."));
    }
    if (!cdsCIdadesPedagio->Active() || cdsCIdadesPedagio->IsEmpty()) {
        Foco(ui->btnSimular);
        TMensagens::Abortar(
            QStringLiteral("Nenhuma cidade com pedágio foi encontrada ou a simulação não foi executada."));
    }
    QJsonArray cidades;
    const TField *chave = cdsCIdadesPedagio->FieldByName(QStringLiteral("CHAVE"));
    // The rows are read by index, with the key field looked up once before the loop.
    for (int i = 0; i < cdsCIdadesPedagio->RecordCount(); ++i)
        cidades.append(cdsCIdadesPedagio->ValorNoRegistro(i, chave).toLongLong());
    // Set by the worker: whether the server answered, and what.
    bool respondeu = false;
    bool atualizado = false;
    IniciarBarraProgresso(0, QStringLiteral("Atualizando pedágios..."), [&] {
        atualizado = ComTextoDoServidor([&] {
            return TMetodosRest::RestToBln(QStringLiteral("TdmServerEnderecos/AtulizarPedagioCidades"),
                                           {AddParamJSon(cidades), AddParamExt(percentual)}, true);
        });
        // Reached when the call has returned, with true or false. An exception that leaves the
        // call skips this line, so respondeu stays false.
        respondeu = true;
        return atualizado;
    });
    // Without an answer neither closing message applies: success and refusal are both reported
    // from a value the server returned.
    if (!respondeu)
        return;
    if (atualizado)
        TMensagens::Avisar(QStringLiteral("Pedágios atualizados com sucesso."));
    else
        TMensagens::Erro(QStringLiteral("Os pedágios não foram atualizados."));
}

void AtualizarPedagios()
{
    ExecutarEntrada([] {
        TfrmAtualizacaoPedagio formulario(QApplication::activeWindow());
        formulario.exec();
    });
}
