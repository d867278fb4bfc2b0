#pragma once

#include "tcachepesquisa.h"
#include "unttiposcadastro.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>

class TInstancia;
class THTTPCliente;

// The connection data module of a library (one per library, global `dm`):
// it reads the connection settings, holds the shared HTTP client's session
// values, logs in (configuration library) or takes over the session of the
// configuration library (every other library), and offers the small server
// services that forms and business objects use.
class Tdm final
{
public:
    // Loads this library's session instance for a user key after the login
    // (TInstancia::CarregarInstancia).
    using CarregadorSessao = std::function<void(int AChaveUsuario)>;

    // Becomes the library's `dm` at once. Outside the configuration library
    // it takes over that library's session, loading it with `carregarSessao`.
    explicit Tdm(CarregadorSessao carregarSessao = {});
    ~Tdm();
    Tdm(const Tdm &) = delete;
    Tdm &operator=(const Tdm &) = delete;

    static constexpr const char *NomeArquivoConexao = "conexao.ini";
    // The settings file: beside the program, or where ORVIK_CONEXAO_INI points.
    static QString CaminhoArquivoConexao();

    int EstabelecerConexaoServidor(const QString &AUsuario, const QString &ASenha);
    QString GetServidorAtivo() const;
    void ForcarDesconexaoHTTP();

    // Server services.
    void GravarAuditoria(TLogAuditoria ATipoLog, int AChaveTabela, const QString &ADetalhes);
    int ObterChave(const QString &ANomeTabela);
    QString ObterNomeTabelaClasse(const QString &ANomeClasseServidor);
    bool Permissoes(const QString &aTabelaPermissao, const QString &aCampoPermissao, int AUsuario);
    bool ValidarDescricaoRepetida(const QString &aTabela, int aChave, const QString &aDescricao,
                                  const QString &aCampoDescricao);
    bool ControlarExclusao(const QString &aNomeTabela, int aChaveIntegridade, bool excluirRelacionados,
                           bool ATransferirRelacionados, const QString &AClasseMetodoTransferir);
    QDateTime DataHoraServidor();
    int VersaoBancoDados();
    bool AtualizandoBancoDados();
    TCachePesquisa GetCachePesquisa(const QString &AClasse_MetodoPesquisa) const;
    void SetCachePesquisa(const QString &AClasse_MetodoPesquisa, const TCachePesquisa &ACachePesquisa);

    // The transfer dialog of a guarded delete: answers whether it was
    // confirmed and the key that receives the related records (0 for none).
    // The registration forms install it; without one a transfer is refused.
    using EscolherTransferencia = std::function<bool(const QString &AClasseMetodoTransferir, int &AChaveDestino)>;
    void DefinirEscolhaTransferencia(EscolherTransferencia escolha) { m_escolherTransferencia = std::move(escolha); }

    const QString &SenhaDigitada() const { return m_senhaDigitada; }
    int IndiceServidorAtivo() const { return m_indiceServidorAtivo; }
    const QString &PortaHTTP() const { return m_portaHTTP; }
    const QString &Servidor1() const { return m_servidor1; }
    const QString &Servidor2() const { return m_servidor2; }
    int TimeOut() const { return m_timeOut; }
    // True after a login failure that ends the program (no server reachable).
    bool EncerramentoSolicitado() const { return m_encerramentoSolicitado; }

    // The session instance lives with the business objects above this
    // module; it is held here only as the library's slot for it, freed by
    // the deleter it comes with.
    using PonteiroInstancia = std::unique_ptr<TInstancia, void (*)(TInstancia *)>;
    TInstancia *Instancia() const { return m_instancia.get(); }
    void DefinirInstancia(PonteiroInstancia instancia);

private:
    void lerArquivoConexao();
    void prepararCliente(const QString &AUsuario, const QString &ASenha);
    int autenticarNoServidor(int indice);
    void apontarCliente();

    QString m_senhaDigitada;
    QString m_servidor1;
    QString m_servidor2;
    QString m_portaHTTP;
    int m_timeOut = 0;
    int m_indiceServidorAtivo = 0;
    bool m_encerramentoSolicitado = false;
    QHash<QString, TCachePesquisa> m_listaCachePesquisa;
    PonteiroInstancia m_instancia{nullptr, nullptr};
    CarregadorSessao m_carregarSessao;
    EscolherTransferencia m_escolherTransferencia;
};

// This library's data module; created when the library starts.
extern Tdm *dm;

// The ForcarDesconexaoHTTP entry every module library exports (the travel
// library excepted): drops this library's connection and asks the others.
void EntradaForcarDesconexaoHTTP();
