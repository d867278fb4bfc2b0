/*
 * Opens the attachments of one record as a dialog whose buttons follow the user's rights and the
 * selection. The constructor wires the signals and fills the list; attaching and a confirmed
 * deletion end in CarregarAnexos, which fills it again and then resets the buttons. The handlers
 * take what they need from the selected item: column 0 holds the name shown and column 1 the
 * attachment's key as text.
 */
#include "tfrmanexos.h"
#include "ui_tfrmanexos.h"

#include "apoiocadastros.h"
#include "entradasegura.h"
#include "permissoescadastros.h"
#include "uobjanexos.h"
#include "uobjmensagens.h"

#include <QApplication>
#include <QHeaderView>
#include <QScopeGuard>

TfrmAnexos::TfrmAnexos(QWidget *AOwner, int AChaveRegistro, TLocalAnexo ALocalAnexo)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmAnexos>()), m_chaveRegistro(AChaveRegistro), m_local(ALocalAnexo)
{
    ui->setupUi(this);
    ui->ltvAnexos->header()->setStretchLastSection(false);
    ui->ltvAnexos->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ui->ltvAnexos->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    connect(ui->btnAnexar, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnAnexarClick(); }); });
    connect(ui->btnExcluir, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnExcluirClick(); }); });
    connect(ui->btnSalvarAnexo, &QPushButton::clicked, this,
            [this] { ExecutarEntrada([this] { btnSalvarAnexoClick(); }); });
    connect(ui->ltvAnexos, &QTreeWidget::itemSelectionChanged, this, &TfrmAnexos::ControlarBotoes);
    // The server lists the files only to who may do something with them.
    if (!PerguntarDireitos().algum())
        TMensagens::Erro(QStringLiteral("Você não possui permissão para acessar os anexos."));
    // CarregarAnexos asks for the rights again by itself, so a user with none gets no list from
    // it, just the three buttons switched off.
    CarregarAnexos();
}

TfrmAnexos::~TfrmAnexos() = default;

TfrmAnexos::Direitos TfrmAnexos::PerguntarDireitos()
{
    return {PossuiPermissaoCadastros(QStringLiteral("LANEXOS_INSERIR")),
            PossuiPermissaoCadastros(QStringLiteral("LANEXOS_EXCLUIR")),
            PossuiPermissaoCadastros(QStringLiteral("LANEXOS_SALVAR"))};
}

void TfrmAnexos::CarregarAnexos()
{
    if (PerguntarDireitos().algum())
        TAnexos::CarregarAnexos(m_local, m_chaveRegistro, ui->ltvAnexos);
    // Called even when nothing was loaded, because the buttons must not depend on the tree
    // signalling a selection change.
    ControlarBotoes();
}

void TfrmAnexos::ControlarBotoes()
{
    const Direitos direitos = PerguntarDireitos();
    const bool selecionado = itemSelecionado() != nullptr;
    ui->btnAnexar->setEnabled(direitos.inserir);
    ui->btnExcluir->setEnabled(selecionado && direitos.excluir);
    ui->btnSalvarAnexo->setEnabled(selecionado && direitos.salvar);
}

QTreeWidgetItem *TfrmAnexos::itemSelecionado() const
{
    for (int i = 0; i < ui->ltvAnexos->topLevelItemCount(); ++i) {
        if (QTreeWidgetItem *item = ui->ltvAnexos->topLevelItem(i); item->isSelected())
            return item;
    }
    return nullptr;
}

void TfrmAnexos::btnAnexarClick()
{
    // The list is read again whatever the upload's outcome.
    const auto recarregar = qScopeGuard([this] { CarregarAnexos(); });
    TAnexos::AnexarArquivo(m_local, m_chaveRegistro, this);
}

void TfrmAnexos::btnExcluirClick()
{
    QTreeWidgetItem *item = itemSelecionado();
    // The null test comes first since the question quotes the item's name; with nothing selected
    // no question is asked.
    if (!item || !TMensagens::Questionar(QStringLiteral("Você deseja excluir o anexo ") + item->text(0)
                                         + QLatin1Char('?')))
        return;
    // The key travels as text in the hidden-from-logic column 1, and toInt gives 0 for text that
    // is not a number.
    TAnexos::ExcluirAnexo(item->text(1).trimmed().toInt());
    CarregarAnexos();
}

void TfrmAnexos::btnSalvarAnexoClick()
{
    if (QTreeWidgetItem *item = itemSelecionado())
        TAnexos::SalvarAnexo(item->text(1).trimmed().toInt(), item->text(0).trimmed(), this);
}

void Anexos(std::int32_t ALocalAnexo, std::int32_t AChaveRegistro)
{
    ExecutarEntrada([&] {
        TfrmAnexos formulario(QApplication::activeWindow(), AChaveRegistro, static_cast<TLocalAnexo>(ALocalAnexo));
        formulario.exec();
    });
}
