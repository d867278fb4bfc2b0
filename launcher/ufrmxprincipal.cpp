/*
 * Builds the main window's menu from the catalogue tables Modulos() and Itens() and runs what is
 * chosen in it. LoadData starts afresh with the principal band and its module tiles; AbrirBanda
 * then fills a band on demand with the entries whose path equals its title. CarregarBanda and
 * CarregarIcone return what already exists, so opening a band again adds no duplicates. Entries
 * run through ExecutarItem. m_sairSemPerguntar tells closeEvent to skip its question, and
 * m_caminhoInstalador carries a downloaded installer to the destructor.
 */
#include "ufrmxprincipal.h"
#include "constantes.h"
#include "ui_ufrmxprincipal.h"

#include "entradasegura.h"
#include "imagensmenu.h"
#include "tinstaladorassinado.h"
#include "tsearchband.h"
#include "tsearchbandmanager.h"
#include "tsearchitem.h"
#include "ufrmxlogin.h"
#include "uobjmensagens.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QTimer>
#include <QWindow>

#include <array>

using namespace CatalogoMenu;

namespace {
// The window's fill, which every tile takes as its background.
const QColor CorFundoJanela = Qt::white;
// CarregarBanda compares a band's name with this text to mark it as principal, which keeps it
// visible when the other bands are hidden.
const QString bandaPrincipal = QStringLiteral("Módulos");

QString nomeUsuario()
{
    TMetodosConfiguracoes *configuracoes = DllConfiguracoes();
    // An entry the library does not offer is null and gives an empty name.
    return configuracoes->NomeUsuario ? TextoRecebido(configuracoes->NomeUsuario()) : QString();
}

bool permitido(const TPermissaoMenu &APermissao)
{
    if (!APermissao.area)
        return true;
    TMetodosConfiguracoes *configuracoes = DllConfiguracoes();
    // area is a pointer to member that selects one of the library's permission functions. An item
    // without an area is open to everyone; one whose function the library lacks is refused.
    const auto pergunta = configuracoes->*APermissao.area;
    return pergunta && pergunta(APermissao.chave);
}
}

TfrmxPrincipal::TfrmxPrincipal()
    : ui(std::make_unique<Ui::TfrmxPrincipal>())
{
    ui->setupUi(this);
    connect(ui->edtPesquisar, &QLineEdit::textChanged, this, &TfrmxPrincipal::edtPesquisarKeyUp);
    m_sairSemPerguntar = false;
    m_caminhoInstalador.clear();
    PreencherRodape();
    LoadData();
    // Once the window runs: accepting an update closes it.
    QTimer::singleShot(0, this, [this] { ExecutarEntrada([this] { ConsistirVersao(); }); });
}

TfrmxPrincipal::~TfrmxPrincipal()
{
    // The modules drop their connections before the installer starts.
    ExecutarEntrada([this] {
        DesconectarModulosCarregados(DesconectarModuloCarregado);
        if (m_sairSemPerguntar && !m_caminhoInstalador.isEmpty())
            TInstaladorAssinado::Iniciar(m_caminhoInstalador);
    });
}

void TfrmxPrincipal::DesconectarModulosCarregados(const std::function<void(TDlls)> &desconectar)
{
    // The configuration library goes last: the others still ask it for the
    // session while they drop their own connections. The travel library
    // has no such entry.
    constexpr std::array ordem{TDllFinanceiro, TDllCadastros, TDllFuncionarios, TDllFrota, TDllEventos,
                               TDllEstoque,    TDllVendas,    TDllCompras,      TDllFiscal, TDllConfiguracoes};
    for (const TDlls modulo : ordem) {
        // A module with a null handle is passed over, so desconectar is called just for the loaded
        // ones.
        if (HandleDll(modulo))
            desconectar(modulo);
    }
}

QString TfrmxPrincipal::TextoIndisponivel()
{
    return QStringLiteral("Ainda não disponível nesta versão do sistema.");
}

void TfrmxPrincipal::ConsistirVersao()
{
    TMetodosConfiguracoes *configuracoes = DllConfiguracoes();
    // An answer other than 1, or a library without this entry, leaves the window running with no
    // download.
    if (configuracoes->ConsistirVersao && configuracoes->ConsistirVersao() == 1)
        BaixarNovaVersao();
}

void TfrmxPrincipal::PreencherRodape()
{
    ui->lblNomeUsuario->setText(QStringLiteral("Usuário: ") + nomeUsuario() + QStringLiteral(" (logou em ")
                                + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                                + QLatin1Char(')'));
}

void TfrmxPrincipal::LoadData()
{
    InitializeBandManager();
    // Tiles keep the permission they were built with, so after a new login they must go and be
    // built again for the permissions to be asked anew.
    m_searchBandManager->Clear();
    TSearchBand *principal = CarregarBanda(bandaPrincipal, nullptr);
    const bool master = nomeUsuario() == Ids::UsuarioMaster;
    for (const TModuloMenu &modulo : Modulos()) {
        // Such a module is left out altogether for other users, not shown disabled.
        if (modulo.somenteMaster && !master)
            continue;
        const QString legenda = QString::fromUtf16(modulo.legenda);
        // Module tiles are created as permitted; permissions are asked per entry when the band
        // opens. The captured band pointer lasts as long as the tile needs it, since Clear drops
        // both together.
        CarregarIcone(principal, TImagensMenu::Imagem(modulo.imagem), legenda, tiModulo, true,
                      [this, legenda, principal](QObject *) { AbrirBanda(legenda, principal); });
    }
    // If a search was typed, this fires textChanged and so resets the search on the bands.
    ui->edtPesquisar->clear();
}

void TfrmxPrincipal::AbrirBanda(const QString &ACategoria, TSearchBand *ABandaPai)
{
    TSearchBand *banda = CarregarBanda(ACategoria, ABandaPai);
    // The title is the full path, and entries are matched on it exactly: "Cadastros" opened under
    // "Financeiro" takes the entries of "Financeiro > Cadastros", not those of another
    // "Cadastros".
    const QString titulo = banda->GetText();
    for (const TItemMenu &item : Itens()) {
        const QString legenda = QString::fromUtf16(item.legenda);
        // A tile already built keeps its permission: nothing is asked again.
        if (QStringView(item.banda) != titulo || banda->ItemByName(legenda))
            continue;
        // Just entries of kind Entrada depend on a library function; the other actions belong to
        // this window and count as available.
        const bool disponivel = item.acao != TAcaoMenu::Entrada || item.entrada.disponivel();
        const bool possuiPermissao = permitido(item.permissao);
        TMetodoClick acao;
        // The second kind of action keeps a reference to the table row, so the rows behind Itens()
        // must outlive the tiles and stay in place.
        if (item.acao == TAcaoMenu::AbrirBanda)
            acao = [this, legenda, banda](QObject *) { AbrirBanda(legenda, banda); };
        else
            acao = [this, &item](QObject *) { ExecutarItem(item); };
        TSearchItem *tile = item.imagem ? CarregarIcone(banda, TImagensMenu::Imagem(item.imagem), legenda, item.tipo,
                                                        possuiPermissao, std::move(acao))
                                        : CarregarIcone(banda, legenda, item.tipo, possuiPermissao, std::move(acao));
        // An entry its library does not offer (the library is missing or
        // older): drawn disabled and saying so.
        if (!disponivel) {
            // Done after CarregarIcone, whose SetPossuiPermissao would otherwise enable the tile
            // again. The tile's stored permission is not changed by this.
            tile->setEnabled(false);
            tile->setToolTip(TextoIndisponivel());
        }
    }
}

void TfrmxPrincipal::ExecutarItem(const TItemMenu &AItem)
{
    // What fails inside an entry is the module's to report; the menu stays.
    ExecutarEntrada([this, &AItem] {
        switch (AItem.acao) {
        case TAcaoMenu::Entrada:
            AItem.entrada.executar();
            break;
        case TAcaoMenu::BaixarNovaVersao:
            BaixarNovaVersao();
            break;
        case TAcaoMenu::Logoff:
            Logoff();
            break;
        // Nothing to run: AbrirBanda gives these entries an action of their own that does not come
        // through here.
        case TAcaoMenu::AbrirBanda:
            break;
        }
    });
}

void TfrmxPrincipal::BaixarNovaVersao()
{
    TMetodosConfiguracoes *configuracoes = DllConfiguracoes();
    m_caminhoInstalador = configuracoes->BaixarVersao ? TextoRecebido(configuracoes->BaixarVersao()) : QString();
    // An empty path means there is no installer to offer, and the method ends without a message.
    if (m_caminhoInstalador.isEmpty())
        return;
    if (!TMensagens::Questionar(QStringLiteral("O instalador foi baixado em \"%s\". Deseja atualizar o sistema agora?"),
                                {m_caminhoInstalador}, QString()))
        return;
    // Set before close(), because closeEvent runs inside that call and would ask once more.
    m_sairSemPerguntar = true;
    close();
}

void TfrmxPrincipal::Logoff()
{
    // Set before the login opens, so that a close event reaching this window when the login is
    // refused passes without the question.
    m_sairSemPerguntar = true;
    // Declared outside the block so that it outlives the dialog, which is destroyed before the
    // menu is rebuilt.
    int resultado = QDialog::Rejected;
    {
        // Not a child widget: this window's style sheet would reach the
        // dialog and undo its colours (dark text on its dark panel). It is
        // still this window's: modal, kept above it and centred over it.
        TfrmxLogin login;
        // Asking for winId() creates the native window; before that windowHandle() is null and no
        // transient parent could be set.
        login.winId();
        login.windowHandle()->setTransientParent(windowHandle());
        resultado = login.exec();
    }
    // Refused: the dialog's close has already asked the program to end.
    if (resultado != QDialog::Accepted)
        return;
    // From here closing asks again. The footer and the menu are then rebuilt, because another user
    // may have logged in.
    m_sairSemPerguntar = false;
    PreencherRodape();
    LoadData();
}

void TfrmxPrincipal::closeEvent(QCloseEvent *e)
{
    if (!m_sairSemPerguntar && !TMensagens::Questionar(QStringLiteral("Deseja sair do sistema?"))) {
        e->ignore();
        return;
    }
    e->accept();
}

TSearchBand *TfrmxPrincipal::InitializeBandManager()
{
    // The first call creates the manager and answers null; later calls answer the last band in the
    // list, or null when it is empty. LoadData uses it just to make sure the manager exists.
    if (!m_searchBandManager) {
        m_searchBandManager = new TSearchBandManager(this, true);
        m_searchBandManager->setObjectName(QStringLiteral("SearchBandManager"));
        m_searchBandManager->setContentsMargins(5, 20, 5, 5);
        ui->vsbMenuPrincipal->setWidget(m_searchBandManager);
        m_searchBandManager->setVisible(true);
        return nullptr;
    }
    const int quantidade = m_searchBandManager->GetCount();
    return quantidade > 0 ? m_searchBandManager->GetSBItem(quantidade - 1) : nullptr;
}

TSearchBand *TfrmxPrincipal::CarregarBanda(const QString &ACategoria, TSearchBand *ABandaPai)
{
    // Searching by the whole path keeps bands of the same name under different parents apart.
    const QString caminho = TSearchBand::MontarNomeCompletoBanda(ABandaPai, ACategoria);
    TSearchBand *banda = m_searchBandManager->BandByName(caminho);
    if (!banda) {
        banda = new TSearchBand(this, true, caminho, 100, 100, ACategoria == bandaPrincipal, ABandaPai);
        m_searchBandManager->Add(banda);
    }
    // A band found again may have been hidden by OcultarDemaisBandas when a tile elsewhere was
    // chosen.
    banda->setVisible(true);
    return banda;
}

QPixmap TfrmxPrincipal::ImagemPadrao(TTipoItem ATipoItem) const
{
    // Forms and modules share the form picture after the switch.
    switch (ATipoItem) {
    case tiPasta:
        return TImagensMenu::Imagem("imgPasta");
    case tiRelatorio:
        return TImagensMenu::Imagem("imgRelatorio");
    case tiLogoff:
        return TImagensMenu::Imagem("imgLogoff");
    case tiFormulario:
    case tiModulo:
        break;
    }
    return TImagensMenu::Imagem("imgFormulario");
}

TSearchItem *TfrmxPrincipal::CarregarIcone(TSearchBand *ABanda, const QPixmap &AImagem, const QString &ALegenda,
                                           TTipoItem ATipoItem, bool PossuiPermissao, TMetodoClick AMetodoClick)
{
    // The caption identifies a tile within its band. For a repeated caption the existing tile is
    // returned unchanged, and the new picture, permission and action are discarded.
    if (TSearchItem *existente = ABanda->ItemByName(ALegenda))
        return existente;
    // A null picture, whether passed on purpose or not found, is replaced by the default for the
    // item's type.
    auto *item = new TSearchItem(this, CorFundoJanela, CorBrilhoItem, AImagem.isNull() ? ImagemPadrao(ATipoItem) : AImagem,
                                 ALegenda);
    item->setObjectName(ALegenda);
    item->SetSearchText(ALegenda);
    item->SetTipoItem(ATipoItem);
    item->SetPossuiPermissao(PossuiPermissao);
    item->SetOnClick(std::move(AMetodoClick));
    ABanda->Add(item);
    return item;
}

TSearchItem *TfrmxPrincipal::CarregarIcone(TSearchBand *ABanda, const QString &ALegenda, TTipoItem ATipoItem,
                                           bool PossuiPermissao, TMetodoClick AMetodoClick)
{
    // The null pixmap makes the other overload choose the default picture.
    return CarregarIcone(ABanda, QPixmap(), ALegenda, ATipoItem, PossuiPermissao, std::move(AMetodoClick));
}

void TfrmxPrincipal::edtPesquisarKeyUp()
{
    // Connected to textChanged before LoadData creates the manager, hence the check. It runs on
    // any change of the text, a paste or clear() included, not just on keys.
    if (m_searchBandManager)
        m_searchBandManager->TextSearch(ui->edtPesquisar->text());
}
