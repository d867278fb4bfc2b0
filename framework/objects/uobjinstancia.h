#pragma once

#include "unttiposcadastro.h"
#include "uobjconfiguracoes.h"

#include <QString>

#include <cstdint>
#include <memory>

class TUsuario;

// The logged user. Only the configuration library holds the user record;
// every other library asks that library's entries, so it always answers the
// session's current user.
class TInformacoesUsuarioLogado final
{
public:
    // Raises "O usuário %d não existe." (configuration library) when the key has no user.
    explicit TInformacoesUsuarioLogado(int AChaveUsuario);
    ~TInformacoesUsuarioLogado();

    int Codigo() const;
    QString Login() const;
    int GrupoPermissoes() const;
    bool ControleTotal() const;

private:
    std::unique_ptr<TUsuario> m_usuario;
};

// The session of a library: workstation, default company, logged user and
// one settings reader per area.
class TInstancia final
{
public:
    struct TInformacoesEmpresa
    {
        int Codigo = 0;
        QString RazaoSocial;
        QString NomeFantasia;
        bool Padrao = false;
        QString CNPJ;
        QString IE;
        QString Telefone;
        TTipoLogradouro TipoEndereco = tlRua;
        QString Logradouro;
        QString Numero;
        QString Complemento;
        QString CEP;
        QString Endereco;
        int ChaveBairro = 0;
        QString Bairro;
        int ChaveCidade = 0;
        QString Cidade;
        QString CodigoIBGECidade;
        int ChaveUF = 0;
        QString UF;
        int ChavePais = 0;
        QString Pais;
        QString CodigoBACENPais;
        QString EnderecoGoogleMaps;
        QString Site;
        QString InscricaoMunicipal;
        // Ordinal of the NF-e tax regime (0 Simples Nacional, 1 excess revenue, 2 normal).
        std::uint8_t Regime = 0;
    };

    class TConfiguracoesInstancia final
    {
    public:
        TConfiguracoes &Financeiro() { return leitor(m_financeiro, "TBD_ConfiguracoesFinanceiro"); }
        TConfiguracoes &Funcionarios() { return leitor(m_funcionarios, "TBD_ConfiguracoesFuncionarios"); }
        TConfiguracoes &Frota() { return leitor(m_frota, "TBD_ConfiguracoesFrota"); }
        TConfiguracoes &Cadastros() { return leitor(m_cadastros, "TBD_ConfiguracoesCadastros"); }
        TConfiguracoes &Impressoras() { return leitor(m_impressoras, "TBD_ConfiguracoesImpressoras"); }
        TConfiguracoes &Estoques() { return leitor(m_estoques, "TBD_ConfiguracoesEstoques"); }
        TConfiguracoes &Vendas() { return leitor(m_vendas, "TBD_ConfiguracoesVendas"); }
        TConfiguracoes &Compras() { return leitor(m_compras, "TBD_ConfiguracoesCompras"); }

    private:
        static TConfiguracoes &leitor(std::unique_ptr<TConfiguracoes> &r, const char *classe)
        {
            if (!r)
                r = std::make_unique<TConfiguracoes>(QString::fromLatin1(classe));
            return *r;
        }
        std::unique_ptr<TConfiguracoes> m_financeiro, m_funcionarios, m_frota, m_cadastros, m_impressoras,
            m_estoques, m_vendas, m_compras;
    };

    // Builds this library's session for a user key (0: no logged user).
    static void CarregarInstancia(int aChaveUsuario);

    const QString &estacao() const { return m_estacao; }
    TConfiguracoesInstancia &Configuracoes() { return m_configuracoes; }
    TInformacoesUsuarioLogado *InformacoesUsuario() const { return m_informacoesUsuario.get(); }
    bool UsuarioMasterLogado() const;

    TInformacoesEmpresa InformacoesEmpresa;

    // "Rua das Flores, Nº120, Centro, Campinas - SP(Sala 3)"
    static QString MontarEndereco(const TInformacoesEmpresa &e);

private:
    void carregarEmpresaPadrao();

    QString m_estacao;
    TConfiguracoesInstancia m_configuracoes;
    std::unique_ptr<TInformacoesUsuarioLogado> m_informacoesUsuario;
};
