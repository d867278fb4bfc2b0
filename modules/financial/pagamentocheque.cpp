/*
 * Runs the cheques form as a step of paying an account and returns the cheque as data instead of
 * saving it. ChequeProprioDoPagamento starts a new row, fills in what the payment already knows
 * and shows the form. EntregarCheque copies the row and closes with acceptance, while closing in
 * any other way passes through done as a cancel. PagandoConta tells the two apart and must be
 * cleared before an accepted close.
 */
#include "pagamentocheque.h"

#include "tfrmcheques.h"
#include "uobjbancos.h"
#include "uobjfinanceiro.h"

#include "constanteswire.h"
#include "dmbelvane.h"
#include "tipocampo.h"
#include "uobjconexaobanco.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"

#include <QDateEdit>

// The paying mode of the cheques form: its members that only this mode uses.

void TfrmCheques::EntregarCheque()
{
    // The row is read as typed, without a key: the settlement writes it
    // with its payment lines, so a cancel later leaves no cheque behind.
    EscreverEdicoes();
    ConjuntoDados cheque;
    QVariantList linha;
    for (int i = 0; i < cdsCadastro->FieldCount(); ++i) {
        const TField *campo = cdsCadastro->Fields(i);
        // Calculated and lookup fields are left out along with the key.
        if (campo->FieldKind() != fkData || campo->FieldName().compare(Wire::CampoChave, Qt::CaseInsensitive) == 0)
            continue;
        cheque.campos.append({campo->FieldName(), CodigoDoTipo(campo->DataType()), campo->Size()});
        // Fields and values are appended in step, so position i of the row belongs to field i. A
        // null stays null rather than becoming 0 or an empty text.
        linha.append(campo->IsNull() ? QVariant() : campo->Value());
    }
    cheque.linhas.append(linha);
    m_dadosCheque = cheque;
    // Cleared before done, which would otherwise report the payment as cancelled. The pending row
    // can be dropped now because its copy is already in m_dadosCheque.
    PagandoConta = false;
    Cadastro().Cancelar();
    done(QDialog::Accepted);
}

void TfrmCheques::done(int r)
{
    // Closing without delivering the cheque first discards the row still being inserted or edited.
    if (PagandoConta && (cdsCadastro->State() == dsInsert || cdsCadastro->State() == dsEdit))
        Cadastro().Cancelar();
    TfrmCadastroPadrao::done(r);
    // A form that is still visible has not closed, so nothing is reported yet. Clearing the flag
    // keeps a later call from repeating the message.
    if (PagandoConta && !isVisible()) {
        PagandoConta = false;
        Cancelar = true;
        TMensagens::Erro(QStringLiteral("Procedimento de quitação cancelado."));
    }
}

std::optional<ConjuntoDados> ChequeProprioDoPagamento(QWidget *aOwner, const TFinanceiro &aConta, int aChavePagamento,
                                                      int aTipoPagamento, const Dinheiro &aValor, const QDate &aDeposito)
{
    TfrmCheques cheques(aOwner, 0, true, TChequeProprio);
    // The row must exist before the fields below are set.
    cheques.Cadastro().Novo(true);
    TOrvikClientDataSet *cheque = cheques.DataSetCadastro();
    const auto definir = [cheque](const char *campo, const QVariant &valor) {
        cheque->FieldByName(QLatin1String(campo))->SetValue(valor);
    };
    const TInstancia::TInformacoesEmpresa &empresa = dm->Instancia()->InformacoesEmpresa;
    const int contaBancaria = aConta.GetInt(TFinanceiro::ContaBancaria);
    const TContasBancarias banco(contaBancaria);
    definir("TTITULAR", empresa.RazaoSocial);
    definir("TCGCTITULAR", empresa.CNPJ);
    definir("TAGENCIACHEQUE", banco.GetStr(TContasBancarias::Agencia));
    definir("TCONTACORRENTECHEQUE", banco.GetStr(TContasBancarias::ContaCorrente));
    // A key or number not above 0 is stored as null, here and in the other optional fields below.
    definir("NBANCOCHEQUE", banco.GetInt(TContasBancarias::Banco) > 0 ? QVariant(banco.GetInt(TContasBancarias::Banco)) : QVariant());
    definir("DTDEPOSITO", aDeposito.startOfDay());
    definir("NVALORCHEQUE", aValor.paraDouble());
    definir("NCONTABANCARIADEPOSITADO", contaBancaria > 0 ? QVariant(contaBancaria) : QVariant());
    definir("NCHPAGAMENTO", aChavePagamento);
    definir("NCHTIPOPAGAMENTO", aTipoPagamento > 0 ? QVariant(aTipoPagamento) : QVariant());
    // The form set its picker when the cheque began, before these values.
    if (auto *deposito = cheques.findChild<QDateEdit *>(QStringLiteral("dtpDataPrevistaDeposito")))
        deposito->setDate(aDeposito);
    cheques.exec();
    // Either the user cancelled or no row was delivered; both count as no cheque.
    if (cheques.Cancelar || cheques.DadosCheque().linhas.isEmpty())
        return std::nullopt;
    return cheques.DadosCheque();
}
