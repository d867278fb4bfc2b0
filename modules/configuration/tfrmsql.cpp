/*
 * Sends SQL text to the server and shows the rows that come back. TelaSQL turns away anyone but
 * the master user before the dialog is built. btnExecClick takes the selection or the whole text,
 * posts it, checks that the answer is an array and loads its first element into cdsSQL, which the
 * grid shows through m_modelo.
 */
#include "tfrmsql.h"
#include "ui_tfrmsql.h"

#include "dmbelvane.h"
#include "entradasegura.h"
#include "funcoesdados.h"
#include "jsonbruto.h"
#include "modeloconjuntodados.h"
#include "thttpcliente.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uobjscriptssql.h"
#include "uorvikclientdataset.h"
#include "untmetodosglobais.h"

#include <QApplication>
#include <QJsonDocument>
#include <QShortcut>

TfrmSQL::TfrmSQL(QWidget *AOwner) : QDialog(AOwner), ui(std::make_unique<Ui::TfrmSQL>())
{
    ui->setupUi(this);
    cdsSQL = new TClientDataSet(this);
    cdsSQL->setObjectName(QStringLiteral("cdsSQL"));
    m_modelo = new ModeloConjuntoDados(cdsSQL, this);
    ui->grdSQL->setModel(m_modelo);
    ui->splSQL->setSizes({200, 400});
    connect(ui->btnExec, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnExecClick(); }); });
    // Ctrl+Return presses the button itself, so it takes the same path through ExecutarEntrada as
    // a click.
    auto *atalho = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    connect(atalho, &QShortcut::activated, ui->btnExec, &QPushButton::click);
}

TfrmSQL::~TfrmSQL() = default;

void TfrmSQL::btnExecClick()
{
    const QTextCursor cursor = ui->memSQL->textCursor();
    // A selection keeps its line breaks as paragraph separators.
    const QString texto = cursor.hasSelection() ? cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n')
                                                : ui->memSQL->toPlainText();
    // Closed before sending, so a refused query does not leave the previous rows looking like its
    // result.
    cdsSQL->Close();
    THTTPCliente cliente;
    AutenticacaoHTTP(cliente);
    const QList<TParam> parametros{AddParamStr(texto)};
    QByteArray resposta;
    try {
        resposta = cliente.Post(TMetodosRest::MontarUrl(QStringLiteral("TdmServerScripts/ConsultarSQL"), parametros, true),
                                TMetodosRest::MontarCorpoPost(parametros));
    } catch (const EIdHTTPProtocolException &e) {
        // The server's refusal is said as it gave it; its own failures go on
        // to the error window.
        if (e.ErrorCode() >= 500)
            throw;
        TMensagens::Erro(e.TextoServidor());
        return;
    }
    // Parsed only to check the shape; the rows are loaded from the raw bytes.
    if (!QJsonDocument::fromJson(resposta).isArray())
        throw EConvertError(QStringLiteral("A resposta do servidor à consulta SQL não é um conjunto de dados."));
    // A view into resposta, which must stay alive and unchanged until partes has been used.
    const QByteArrayView conjunto = JsonBruto::elementos(resposta).value(0);
    TOrvikClientDataSet::JSonToOrvikClientDataSet(conjunto, *cdsSQL);
    ui->grdSQL->resizeColumnsToContents();
    const QList<QByteArrayView> partes = JsonBruto::elementos(conjunto);
    // The third element may carry the limit notice; if absent, value(2) is empty and so is the
    // message.
    if (const QString aviso = MensagemLimiteLinhas(partes.value(2).toByteArray()); !aviso.isEmpty())
        TMensagens::Alertar(aviso);
}

void TelaSQL()
{
    ExecutarEntrada([] {
        // No dm or no session counts as not being the master user.
        const TInstancia *sessao = dm ? dm->Instancia() : nullptr;
        if (!sessao || !sessao->UsuarioMasterLogado())
            TMensagens::Abortar(QStringLiteral("Somente o usuário Master pode usar a consulta SQL."));
        TfrmSQL formulario(QApplication::activeWindow());
        formulario.exec();
    });
}
