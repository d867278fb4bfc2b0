/*
 * Sends a time clock's text file to the server and then saves a record of that upload through the
 * inherited registration form. The constructor places this form's own controls in the base form's
 * panels and binds them to cdsCadastro. ControlarEdicao leaves only the import button usable, and
 * only while a record is being inserted. btnImportarArquivoClick does the rest in a fixed order:
 * file, period, import on the server, fields, save. The import and the save are separate steps, so
 * the first can succeed while the second fails.
 */
#include "tfrmimportacaoportaria1510.h"
#include "constantes.h"
#include "constanteswire.h"
#include "ui_tfrmimportacaoportaria1510.h"

#include "abrirformulario.h"
#include "dmbelvane.h"
#include "funcionariosconstantes.h"
#include "listaconsulta.h"
#include "permissoesfuncionarios.h"
#include "relatorioperiodo.h"
#include "textoarquivo.h"
#include "ufrmatualizacao.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TfrmImportacaoPortaria1510::TfrmImportacaoPortaria1510(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
    , ui(std::make_unique<Ui::TfrmImportacaoPortaria1510Corpo>())
{
    setWindowTitle(QStringLiteral("Importação de arquivo de ponto"));
    // The panel is the parent of the body, so Qt deletes the body together with it.
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    if (auto *rotulo = findChild<QLabel *>(QStringLiteral("lblDescricao")))
        rotulo->setText(QStringLiteral("Nome do arquivo"));
    // The file is chosen beside its name.
    if (auto *cabecalho = qobject_cast<QGridLayout *>(findChild<QWidget *>(QStringLiteral("pnlCabecalho"))->layout()))
        cabecalho->addWidget(ui->btnImportarArquivo, 1, cabecalho->columnCount());

    const QString campoUsuario = QStringLiteral("NCHUSUARIO_IMPORTACAO");
    Vincular(ui->dtpDataInicial, QStringLiteral("DDATA_INICIAL"));
    Vincular(ui->dtpDataFinal, QStringLiteral("DDATA_FINAL"));
    Vincular(ui->dtpDataHoraImportacao, QStringLiteral("DDATA_HORA_IMPORTACAO"));
    Vincular(ui->cboUsuarioImportacao, campoUsuario);
    // The list works on the same dataset field as the combo's binding above, hence the shared
    // name; the two must not drift apart.
    m_usuarios = new ListaConsulta(ui->cboUsuarioImportacao, cdsCadastro, campoUsuario,
                                   QStringLiteral("TBD_Usuario.SQLListaUsuarios"));
    m_usuarios->abrir();
    connect(ui->btnImportarArquivo, &QToolButton::clicked, this,
            [this] { executar([this] { btnImportarArquivoClick(); }); });

    Cadastro().ConectarTabela(QStringLiteral("TBD_ArquivosPortaria1510.SQLCadastro"), {}, false, false, cdsCadastro);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Nome do arquivo"), 260},
                  {QStringLiteral("DDATA_INICIAL"), QStringLiteral("Data inicial da apuração"), 0},
                  {QStringLiteral("DDATA_FINAL"), QStringLiteral("Data final da apuração"), 0},
                  {QStringLiteral("DDATA_HORA_IMPORTACAO"), QStringLiteral("Data da importação"), 0}});
    // An upload is never changed: it is what the server imported.
    AplicarPermissoesFuncionarios(this, "LIMPORT_PONTO_CADASTRAR", nullptr, "LIMPORT_PONTO_EXCLUIR");
}

TfrmImportacaoPortaria1510::~TfrmImportacaoPortaria1510() = default;

// Must follow the dataset's state: the button is live in dsInsert alone, the same condition that
// btnImportarArquivoClick tests again before it starts.
void TfrmImportacaoPortaria1510::ControlarEdicao()
{
    if (!ui)
        return;
    // The record is filled by the upload alone.
    ui->pnlArquivo->setEnabled(false);
    edtDescricao->setReadOnly(true);
    ui->btnImportarArquivo->setEnabled(cdsCadastro->State() == dsInsert);
}

void TfrmImportacaoPortaria1510::btnImportarArquivoClick()
{
    if (cdsCadastro->State() != dsInsert)
        return;
    QString caminho;
    // Giving up here or at the period question leaves the new record untouched, so the import can
    // be started again.
    if (!AbrirArquivo(caminho, QStringLiteral("txt")))
        return;
    QDate inicio;
    QDate fim;
    if (!PerguntarPeriodo(QStringLiteral("Período a importar"), inicio, fim, this))
        return;
    QFile arquivo(caminho);
    // Abortar does not come back, so the read below only happens on an open file.
    if (!arquivo.open(QIODevice::ReadOnly))
        TMensagens::Abortar(QStringLiteral("Não foi possível ler o arquivo %1.").arg(caminho));
    // The same text goes to the server and into MARQUIVO, so the record keeps exactly what was
    // sent.
    const QString texto = TextoDoArquivo(arquivo.readAll());
    // Only the file's own name travels: it labels the upload.
    const QString nome = QFileInfo(caminho).fileName();
    const int empresa = dm->Instancia()->InformacoesEmpresa.Codigo;
    bool importado = false;
    // The result is passed out through importado, captured by reference, and is read once the
    // progress bar call has returned.
    IniciarBarraProgresso(0, QStringLiteral("Importando o arquivo. Por favor, aguarde..."), [&] {
        // The values other than the file's text carry no names, so their order is part of the
        // call: company, first day, last day, file name, then the text inside a JSON object.
        importado = TMetodosRest::RestToBln(QString(FuncionariosIds::ImportarArquivoPortaria1510),
                                            {AddParamInt(empresa), AddParamDt(inicio), AddParamDt(fim), AddParamStr(nome),
                                             AddParamJSon(QJsonObject{{QStringLiteral("ARQUIVO"), texto}})},
                                            true);
        return importado;
    });
    // A refused import ends before any field is filled, so no record is saved for marks that did
    // not get in.
    if (!importado)
        return;
    const auto campo = [this](const char *nomeCampo) { return cdsCadastro->FieldByName(QLatin1String(nomeCampo)); };
    campo("TDESCRICAO")->SetAsString(nome);
    campo("MARQUIVO")->SetAsString(texto);
    campo("DDATA_INICIAL")->SetValue(inicio);
    campo("DDATA_FINAL")->SetValue(fim);
    // The time comes from the server, so a wrong clock on the workstation does not reach the
    // record.
    campo("DDATA_HORA_IMPORTACAO")->SetAsDateTime(DataHoraServidor());
    campo("NCHUSUARIO_IMPORTACAO")->SetAsInteger(dm->Instancia()->InformacoesUsuario()->Codigo());
    // An abort is passed on unchanged and must be caught before the general handler, which would
    // otherwise report it as a failed save. Any other exception gets the message that tells the
    // two steps apart.
    try {
        btnGravarClick();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // The marks are in: the user must know that the upload itself is not.
        TMensagens::Erro(QStringLiteral("As marcações do arquivo foram importadas, mas o registro da importação não foi "
                                        "gravado. Importar o arquivo outra vez não repete as marcações.\n%1")
                             .arg(QString::fromUtf8(e.what())));
        // Leaves here so that the success message below is not shown after a failed save.
        return;
    }
    TMensagens::Avisar(QStringLiteral("Arquivo importado com sucesso."));
}

void ImportacaoPortaria1510()
{
    AbrirFormulario<TfrmImportacaoPortaria1510>();
}
