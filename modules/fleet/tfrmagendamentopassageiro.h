#pragma once

#include "argumentosexatos.h"
#include "dinheiro.h"
#include "enderecoregistro.h"
#include "relatorio.h"
#include "tfrmcadastropadrao.h"
#include "unttipos.h"
#include "uobjparametros.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

class ListaConsulta;
class ListasLugares;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;
class QToolButton;
class TOrvikClientDataSet;

// The controls of one of the two addresses of a scheduling (where the
// passenger is picked up, where the trip goes) and its fields: the same
// names with "_BUSCAR" or "_DESTINO".
struct EnderecoAgendamento
{
    bool destino = false;
    QGroupBox *grupo = nullptr;
    QCheckBox *chkCadastro = nullptr;
    QCheckBox *chkEmpresa = nullptr;
    QComboBox *cboTipo = nullptr;
    QLineEdit *edtLogradouro = nullptr;
    QLineEdit *edtNumero = nullptr;
    QLineEdit *edtComplemento = nullptr;
    QLineEdit *edtCEP = nullptr;
    QToolButton *btnComplemento = nullptr;
    QToolButton *btnCEP = nullptr;
    QComboBox *cboLugares[4] = {};
    ListasLugares *lugares = nullptr;

    // "TLOGRADOURO" → "TLOGRADOURO_BUSCAR" / "TLOGRADOURO_DESTINO".
    QString campo(const char *base) const;
    // The source flags: "LENDERECO_CADASTRO" / "LENDERECO_CADASTRO_DESTINO".
    QString campoOrigem(const char *base) const;
};

// The text of a trip's end as the fleet entry keeps it: street type and
// street with its number, district, city, state, country and, in
// parentheses, the complement; each part only when it has a text.
QString TextoEnderecoViagem(const QString &tipo, const QString &logradouro, const QString &numero,
                            const QString &bairro, const QString &cidade, const QString &estado, const QString &pais,
                            const QString &complemento);

// What the clone of a scheduling asks the server, and its answer.
struct ClonagemAgendamento
{
    QDate DataInicial;
    QDate DataFinal;
    TSelecaoDiasSemana DiasSemana;
    bool ExcetoFeriado = false;
    int QtdClonados = 0;
};

// The server's parameters of a clone: the key, the two dates, the seven day
// flags from Sunday to Saturday and whether holidays are skipped.
QList<TParam> ParametrosClonagem(int agendamento, const ClonagemAgendamento &c);

// The line under a quote's title: the scheduled time and, for a quote
// valid for some days, until when.
QString FiltroOrcamento(const QDateTime &dataHora, const QDate &hoje, int diasValidade);

// A passenger's booked trip: the client and its contacts (hidden from a
// user who may not see them), when, where from and where to (typed, copied
// from the client's or the company's address, or found by the postal
// code), the price (free, by taximeter or the sum of fixed-value
// destinations), driver, car, the employee who captured it and notes. A
// saved open scheduling is posted as a fleet trip, cancelled with a
// reason, cloned over a period, printed or e-mailed to the client as a
// quote; a posted one is shown or undone.
class TfrmAgendamentoPassageiro final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmAgendamentoPassageiro(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmAgendamentoPassageiro)
    ~TfrmAgendamentoPassageiro() override;

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *MontarCorpo();
    QGroupBox *MontarEndereco(EnderecoAgendamento &e, const QString &titulo);
    void LigarEndereco(EnderecoAgendamento &e);
    EnderecoRegistro Registro(const EnderecoAgendamento &e) const;
    TField *Campo(const QString &nome) const;
    bool Editando() const;
    int Status() const;

    void Pesquisar();
    void EscolherCliente();
    void HabilitarEndereco(const EnderecoAgendamento &e);
    void OrigemEnderecoClicada(EnderecoAgendamento &e, bool cadastro);
    void CopiarEnderecoCliente(EnderecoAgendamento &e);
    void CopiarEnderecoEmpresa(EnderecoAgendamento &e);
    void EscolherComplemento(EnderecoAgendamento &e);
    void ConsultarCEPEndereco(EnderecoAgendamento &e);
    void TaximetroClicado();
    void ValorFixoClicado();
    void MostrarDestinosFixos();
    void MostrarMarcador();
    QString TextoEndereco(const EnderecoAgendamento &e) const;
    void Reler();

    void btnLancarViagemClick();
    void mnuDesfazerLancamentoClick();
    void mnuExibirLancamentoClick();
    void mnuCancelarAgendamentoClick();
    void btnClonarAgendamentoClick();
    void btnImprimirClick();
    void mnuEnviarOrcamentoClick();
    // Opens the print query of the scheduling; false without a row.
    bool AbrirImpressao();

    bool FOcultarContatos = false;
    bool FMarcadorManual = false;
    bool m_pronto = false;
    EnderecoAgendamento m_buscar;
    EnderecoAgendamento m_destino;
    QLineEdit *edtCodCliente = nullptr;
    QToolButton *btnPesquisarCliente = nullptr;
    QToolButton *btnCadastroClientes = nullptr;
    QLabel *lblTelefone = nullptr;
    QLineEdit *edtTelefone = nullptr;
    QLabel *lblEmail = nullptr;
    QLineEdit *edtEmail = nullptr;
    QDateEdit *dtpData = nullptr;
    QTimeEdit *dtpHora = nullptr;
    QComboBox *cboCaptador = nullptr;
    QToolButton *btnAdicionarCaptador = nullptr;
    QComboBox *cboMotorista = nullptr;
    QComboBox *cboCarro = nullptr;
    QLabel *lblValor = nullptr;
    QLineEdit *edtValor = nullptr;
    QCheckBox *chkTaximetro = nullptr;
    QCheckBox *chkValorFixo = nullptr;
    QCheckBox *chkPago = nullptr;
    QCheckBox *chkReceptivo = nullptr;
    QLabel *lblDestinosFixos = nullptr;
    QLabel *lblMarcador = nullptr;
    QCheckBox *chkMarcador = nullptr;
    QLineEdit *edtMarcador = nullptr;
    QPlainTextEdit *mmoObservacoes = nullptr;
    QLabel *lblStatus = nullptr;
    QLabel *lblOrcamentoEnviado = nullptr;
    QPushButton *btnLancarViagem = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnClonarAgendamento = nullptr;
    QAction *mnuDesfazerLancamento = nullptr;
    QAction *mnuExibirLancamento = nullptr;
    QAction *mnuCancelarAgendamento = nullptr;
    QAction *mnuEnviarOrcamento = nullptr;
    ListaConsulta *m_captadores = nullptr;
    ListaConsulta *m_motoristas = nullptr;
    ListaConsulta *m_carros = nullptr;
    std::unique_ptr<TOrvikClientDataSet> cdsImpressao;
    Relatorio frxAgendamento;
};

// The library entry.
void AgendamentosPassageiros();
