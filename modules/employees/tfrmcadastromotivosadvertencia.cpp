/*
 * Builds the registry screen for warning reasons on top of the standard registry form. The
 * constructor places its own fields in the base's panel, binds them to columns of cdsCadastro and
 * then connects that data set to its table. The article combo is filled by a separate list, which
 * is read again after the articles registry has been used.
 */
#include "tfrmcadastromotivosadvertencia.h"
#include "constantes.h"
#include "constanteswire.h"
#include "ui_tfrmcadastromotivosadvertencia.h"

#include "abrirformulario.h"
#include "filtronumeros.h"
#include "listaconsulta.h"
#include "permissoesfuncionarios.h"
#include "untdll.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"

#include <QToolButton>

TfrmCadastroMotivosAdvertencia::TfrmCadastroMotivosAdvertencia(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
    , ui(std::make_unique<Ui::TfrmCadastroMotivosAdvertenciaCorpo>())
{
    setWindowTitle(QStringLiteral("Motivos de advertência"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    // One name serves both the combo's binding and its list, so the two cannot end up on different
    // columns.
    const QString campoArtigo = QStringLiteral("NCHARTIGO_CLT");
    Vincular(ui->cboArtigoCLT, campoArtigo);
    Vincular(ui->edtAdvertidoQuanto, QStringLiteral("TADVERTIDO_QUANTO"));
    Vincular(ui->edtFatoGerador, QStringLiteral("TFATO_GERADOR"));
    Vincular(ui->edtSuspenderApos, QStringLiteral("NSUSPENDER_APOS_ADVERTENCIAS"));
    Vincular(ui->edtQtdDiasSuspensao, QStringLiteral("NQTD_DIAS_SUSPENSAO"));
    Vincular(ui->edtExtensoDiasSuspensao, QStringLiteral("TEXTENSO_DIAS_SUSPENSAO"));
    // Both columns hold counts, so their boxes take the integer filter; the days written out in
    // words stay free text.
    FiltroNumeros::instalar(ui->edtSuspenderApos, FiltroNumeros::Tipo::Inteiro);
    FiltroNumeros::instalar(ui->edtQtdDiasSuspensao, FiltroNumeros::Tipo::Inteiro);
    m_artigos = new ListaConsulta(ui->cboArtigoCLT, cdsCadastro, campoArtigo,
                                  QStringLiteral("TBD_ArtigosCLT.SQLListaArtigosCLT"));
    m_artigos->abrir();
    connect(ui->btnAdicionarArtigo, &QToolButton::clicked, this,
            [this] { executar([this] { btnAdicionarArtigoClick(); }); });

    Cadastro().ConectarTabela(QStringLiteral("TBD_MotivosAdvertencia.SQLCadastro"), {}, false, false, cdsCadastro);
    // A reason may cite no article.
    ObterCamposSemValidarPreenchimento({ui->cboArtigoCLT});
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0}, {Ids::CampoDescricao, QStringLiteral("Descrição"), 400}});
    AplicarPermissoesFuncionarios(this, "LMOTIVOS_ADVERT_CADASTRAR", "LMOTIVOS_ADVERT_CADASTRAR",
                                  "LMOTIVOS_ADVERT_CADASTRAR");
}

// Defined here because the unique_ptr needs the complete Ui type, which the header only
// forward-declares.
TfrmCadastroMotivosAdvertencia::~TfrmCadastroMotivosAdvertencia() = default;

void TfrmCadastroMotivosAdvertencia::btnAdicionarArtigoClick()
{
    // The entry in the library's table may be empty, in which case no registry opens.
    if (TMetodosFuncionarios *funcionarios = DllFuncionarios(); funcionarios->CadastroArtigosCLT)
        funcionarios->CadastroArtigosCLT();
    // Without this an article just registered would be missing from the list already loaded.
    m_artigos->reler();
}

void CadastroMotivosAdvertencia()
{
    AbrirFormulario<TfrmCadastroMotivosAdvertencia>();
}
