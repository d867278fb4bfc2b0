/*
 * Shows the audit entries of one record next to the details of the entry that is current, as a
 * master and detail pair of data sets. Each data set fills its query parameters in its BeforeOpen
 * handler, so a reading takes the dates on screen and the entry current at that moment. Scrolling
 * the entries refreshes the details, and the consult button refreshes both, entries first.
 */
#include "tfrmauditoria.h"
#include "constantes.h"
#include "constanteswire.h"
#include "ui_tfrmauditoria.h"

#include "colunasgrade.h"
#include "entradasegura.h"
#include "modeloconjuntodados.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"
#include "untmetodosglobais.h"
#include "vinculoeditores.h"

#include <QTableView>


// The handlers and both dates are set before the entries are opened, because BeforeOpen reads the
// date boxes; the first query carries today as both ends of the period.
TfrmAuditoria::TfrmAuditoria(QWidget *AOwner, const QString &ATabela, int AChaveRegistro)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmAuditoria>()), FTabela(ATabela), FChaveRegistro(AChaveRegistro)
{
    ui->setupUi(this);
    cdsAuditoriaRegistro = new TOrvikClientDataSet(this);
    cdsAuditoriaRegistro->setObjectName(QStringLiteral("cdsAuditoriaRegistro"));
    cdsAuditoriaRegistro->SetClasseMetodoServidor(QStringLiteral("TBD_Auditoria.SQLAuditoriaRegistro"));
    cdsDetalheAuditoriaRegistro = new TOrvikClientDataSet(this);
    cdsDetalheAuditoriaRegistro->setObjectName(QStringLiteral("cdsDetalheAuditoriaRegistro"));
    cdsDetalheAuditoriaRegistro->SetClasseMetodoServidor(
        QStringLiteral("TBD_DetalhesAuditoria.SQLDetalheAuditoriaRegistro"));
    TConexaoBanco::CriarConexaoDinamica(cdsAuditoriaRegistro);
    TConexaoBanco::CriarConexaoDinamica(cdsDetalheAuditoriaRegistro);

    // Gives a grid its own model over a data set. The selection is tied after setModel, since a
    // view gets a new selection model with each model it is given.
    const auto grade = [this](QTableView *view, TOrvikClientDataSet *dataSet, const QList<ColunaGrade> &colunas) {
        auto *modelo = new ModeloConjuntoDados(dataSet, this);
        view->setModel(modelo);
        modelo->sincronizarSelecao(view->selectionModel());
        DefinirColunasGrade(view, modelo, colunas);
    };
    grade(ui->grdAuditoriaRegistro, cdsAuditoriaRegistro,
          {{QStringLiteral("DDATAHORA"), QStringLiteral("Data e Hora"), 131},
           {QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 179},
           {Ids::CampoDescricao, QStringLiteral("Descrição"), 225}});
    grade(ui->grdDetalhesAuditoriaRegistro, cdsDetalheAuditoriaRegistro,
          {{Ids::CampoDescricao, QStringLiteral("Descrição"), 298}});
    // Works on the details, not on the entries: the memo shows MVALOR of the current detail row.
    m_vinculo = new VinculoEditores(cdsDetalheAuditoriaRegistro, this);

    cdsAuditoriaRegistro->BeforeOpen = [this](TClientDataSet &) {
        TParametros &p = cdsAuditoriaRegistro->Parametros();
        p.ParamByName(QStringLiteral("TABELA")) = AddParamStr(QStringLiteral("TABELA"), FTabela);
        p.ParamByName(QStringLiteral("CHAVE_REGISTRO")) = AddParamInt(QStringLiteral("CHAVE_REGISTRO"), FChaveRegistro);
        // The period goes as the user set it, even backwards.
        p.ParamByName(QStringLiteral("DATA_INI")) = AddParamDt(QStringLiteral("DATA_INI"), ui->dtpDataInicial->date());
        p.ParamByName(QStringLiteral("DATA_FIM")) = AddParamDt(QStringLiteral("DATA_FIM"), ui->dtpDataFinal->date());
    };
    cdsAuditoriaRegistro->AfterScroll = [this](TClientDataSet &) {
        RefreshDataSet(cdsDetalheAuditoriaRegistro, !cdsDetalheAuditoriaRegistro->Active());
    };
    // The entry's key links the two queries. With no entry in the period there is no row to read a
    // key from, so 0 is sent; with an entry whose key is 57 current, 57 is sent.
    cdsDetalheAuditoriaRegistro->BeforeOpen = [this](TClientDataSet &) {
        cdsDetalheAuditoriaRegistro->Parametros().ParamByName(QStringLiteral("CHAVE_AUDITORIA"))
            = AddParamInt(QStringLiteral("CHAVE_AUDITORIA"),
                          cdsAuditoriaRegistro->IsEmpty() ? 0 : cdsAuditoriaRegistro->GetInt(Wire::CampoChave));
    };
    connect(ui->btnConsultar, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnConsultarClick(); }); });

    ui->dtpDataInicial->setDate(QDate::currentDate());
    ui->dtpDataFinal->setDate(QDate::currentDate());
    cdsAuditoriaRegistro->Open();
    m_vinculo->vincular(ui->memValor, QStringLiteral("MVALOR"));
}

// Defined here because unique_ptr needs the complete Ui::TfrmAuditoria to delete it, and the
// header only declares that type.
TfrmAuditoria::~TfrmAuditoria() = default;

void TfrmAuditoria::btnConsultarClick()
{
    // The entries come first: the details take their parameter from the entry that is current
    // after this reading.
    RefreshDataSet(cdsAuditoriaRegistro, !cdsAuditoriaRegistro->Active());
    // A refresh that keeps the same entry does not scroll: the details follow anyway.
    RefreshDataSet(cdsDetalheAuditoriaRegistro, !cdsDetalheAuditoriaRegistro->Active());
}
