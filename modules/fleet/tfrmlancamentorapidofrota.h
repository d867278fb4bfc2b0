#pragma once

#include "argumentosexatos.h"
#include "horasplanilha.h"
#include "uobjparametros.h"

#include <QByteArray>
#include <QDialog>
#include <QList>

#include <memory>

class LinhaLancamentoRapido;
class TCadastroEntidade;
class TFrota;

namespace Ui {
class TFrmLancamentoRapidoFrota;
}

// Several trips of one driver with one car typed on one screen, each with
// its own payment plan, posted in one server call that writes the fleet
// entries and their receivables and settles them (all or none: after a
// refusal the rows and plans stay for another attempt). Optionally the
// car's expense is entered right after. Esc closes without asking,
// "&Fechar" asks while there are rows.
class TFrmLancamentoRapidoFrota final : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmLancamentoRapidoFrota(QWidget *aOwner);
    ORVIK_ARGUMENTOS_EXATOS(TFrmLancamentoRapidoFrota)
    ~TFrmLancamentoRapidoFrota() override;

    // The clock of a new row's default times; the server's unless a test
    // gives its own.
    void DefinirRelogio(Relogio relogio) { m_relogio = std::move(relogio); }
    // Chooses the driver and the car as their searches would.
    void EscolherMotorista(int chave);
    void EscolherVeiculo(int chave);
    QList<LinhaLancamentoRapido *> Linhas() const { return m_linhas; }
    // What "&Efetuar lançamento" sends: the origin and the JSON array of
    // the rows' documents.
    QList<TParam> ParametrosLancamento() const;

private:
    QByteArray DocumentosLancamento() const;
    void AtualizarControle();
    LinhaLancamentoRapido *NovaLinha();
    void Adicionar(LinhaLancamentoRapido *atual);
    void Excluir(LinhaLancamentoRapido *linha);
    void DestinoSaiu(LinhaLancamentoRapido *linha);
    void KmFinalSaiu(LinhaLancamentoRapido *linha);
    void CondicaoPagamento(LinhaLancamentoRapido *linha);
    int LocalizarCaptador(const QString &nome) const;
    void Validar();
    void EfetuarLancamento();
    void LimparLancamentos();
    void Fechar();
    QDateTime Agora() const;

    std::unique_ptr<Ui::TFrmLancamentoRapidoFrota> ui;
    std::unique_ptr<TCadastroEntidade> m_motorista;
    std::unique_ptr<TFrota> m_veiculo;
    QList<int> m_funcionarios;
    QStringList m_nomesFuncionarios;
    QList<LinhaLancamentoRapido *> m_linhas;
    Relogio m_relogio;
};

// The library entry.
void LancamentoRapidoViagens();
