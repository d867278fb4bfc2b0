#pragma once

#include "catalogomenu.h"
#include "uobjcontrolemenu.h"
#include "untdll.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class TfrmxPrincipal;
}

class TSearchBand;
#include "tsearchbandmanager.h"
class TSearchItem;

// The launcher's main window: the menu of module bands, the status line
// with the logged user, the version check, and the shutdown that
// disconnects the loaded libraries and may start a downloaded installer.
class TfrmxPrincipal final : public QWidget
{
    Q_OBJECT

public:
    TfrmxPrincipal();
    // Disconnects the loaded libraries; starts the installer when the user
    // accepted it.
    ~TfrmxPrincipal() override;

    void PreencherRodape();
    // Builds the principal band anew (at creation and after each Logoff).
    void LoadData();
    void BaixarNovaVersao();
    void Logoff();

    TSearchBand *InitializeBandManager();
    TSearchBand *CarregarBanda(const QString &ACategoria, TSearchBand *ABandaPai);
    TSearchItem *CarregarIcone(TSearchBand *ABanda, const QPixmap &AImagem, const QString &ALegenda,
                               TTipoItem ATipoItem, bool PossuiPermissao, TMetodoClick AMetodoClick);
    TSearchItem *CarregarIcone(TSearchBand *ABanda, const QString &ALegenda, TTipoItem ATipoItem, bool PossuiPermissao,
                               TMetodoClick AMetodoClick);

    TSearchBandManager *SearchBandManager() const { return m_searchBandManager; }
    const QString &CaminhoInstalador() const { return m_caminhoInstalador; }

    // Asks each library the launcher has loaded to drop its HTTP
    // connection, in the fixed order; libraries not loaded are left alone.
    static void DesconectarModulosCarregados(const std::function<void(TDlls)> &desconectar);

    // The text of a tile whose module entry this build does not have yet.
    static QString TextoIndisponivel();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void ConsistirVersao();
    void AbrirBanda(const QString &ACategoria, TSearchBand *ABandaPai);
    void ExecutarItem(const CatalogoMenu::TItemMenu &AItem);
    void edtPesquisarKeyUp();
    QPixmap ImagemPadrao(TTipoItem ATipoItem) const;

    std::unique_ptr<Ui::TfrmxPrincipal> ui;
    bool m_sairSemPerguntar = false;
    QString m_caminhoInstalador;
    QPointer<TSearchBandManager> m_searchBandManager;
};
