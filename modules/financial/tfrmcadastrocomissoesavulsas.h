#pragma once

#include "tfrmcadastropadrao.h"

#include <QHash>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QToolButton;

// One-off commissions of employees and self-employed people: amount and
// date, authorised only by a user with the approval right, closed by a
// commission closing.
class TfrmCadastroComissoesAvulsas final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroComissoesAvulsas(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);

protected:
    void ControlarEdicao() override;
    void cdsCadastroBeforePost() override;

private:
    void btnEscolherEntidadeClick();
    QString Nome(QHash<int, QString> &nomes, const QString &consulta, int chave);

    bool FPermissaoAutorizar = false;
    QToolButton *btnEscolherEntidade = nullptr;
    QDateEdit *dtpDataComissao = nullptr;
    QLineEdit *edtValorComissao = nullptr;
    QCheckBox *chkAutorizada = nullptr;
    QCheckBox *chkComissaoFechada = nullptr;
    QLabel *txtUsuarioAutorizacao = nullptr;
    // Names read once per key for the calculated fields.
    QHash<int, QString> m_funcionarios;
    QHash<int, QString> m_usuarios;
};

// The library entry: the registry on no record.
void ComissoesAvulsas();
