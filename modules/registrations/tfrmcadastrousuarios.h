#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

class ListaConsulta;

namespace Ui {
class TfrmCadastroUsuariosCorpo;
}

// The users who may log in: login, active flag, permission group, the
// employee each is, and the password. The password is typed here and sent
// to the server, which checks the current one and keeps only its own hash;
// this form never holds, shows or compares a stored password. The master
// user keeps its login and group, is changed only by itself and never
// deleted.
class TfrmCadastroUsuarios final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroUsuarios(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmCadastroUsuarios() override;

protected:
    void ControlarEdicao() override;
    void btnNovoClick() override;
    void btnExcluirClick() override;
    void cdsCadastroBeforePost() override;
    void cdsCadastroAfterPost() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    enum class ModoSenha { Nenhum, Inserindo, Alterando, Mostrando };

    bool registroMaster() const;
    bool usuarioLogado() const;
    void dispor(ModoSenha modo);
    [[noreturn]] void recusarSenha(QWidget *foco, bool limparAtual, const QString &mensagem);
    // Logs the session in again after its own password changed, so that
    // its next requests carry the new one.
    void entrarDeNovo(const QString &login, const QString &senha);

    std::unique_ptr<Ui::TfrmCadastroUsuariosCorpo> ui;
    ListaConsulta *m_grupos = nullptr;
    ListaConsulta *m_funcionarios = nullptr;
    ModoSenha m_modo = ModoSenha::Nenhum;
    // The password of a user being created, set once the record exists.
    // The password typed for the record being saved, set once it is saved.
    struct SenhaPendente
    {
        QString atual;
        QString nova;
        bool novoUsuario = false;
    };
    SenhaPendente m_senhaPendente;
};

// The library entry: the users registry on no record.
void CadastroUsuarios();
