/*
 * Builds a library's session and answers questions about its logged user. CarregarInstancia hands
 * a new TInstancia to dm, then fills the default company and, for a nonzero key, the user. User
 * answers come from the TUsuario record where one is held, otherwise from the entries of
 * DllConfiguracoes. The company data is copied field by field during the load, and nothing here
 * refreshes it afterwards.
 */
#include "uobjinstancia.h"

#include "constantes.h"
#include "constanteswire.h"
#include "dmbelvane.h"
#include "modulo.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjempresa.h"
#include "uobjmensagens.h"
#include "uobjusuario.h"
#include "uorvikclientdataset.h"

TInformacoesUsuarioLogado::TInformacoesUsuarioLogado(int AChaveUsuario)
{
    // Leaving m_usuario null is what sends the getters below to DllConfiguracoes; the key is then
    // neither checked nor kept.
    if (!NaBibliotecaDeConfiguracoes())
        return;
    m_usuario = std::make_unique<TUsuario>(AChaveUsuario);
    // A record in insert state is a new one rather than a stored user, so it is refused like an
    // empty one.
    if (m_usuario->GetVazio() || m_usuario->GetInserindo())
        throw Exception(QStringLiteral("O usuário %1 não existe.").arg(AChaveUsuario));
}

// Defined here because the header only forward-declares TUsuario, and unique_ptr needs the
// complete type to delete it.
TInformacoesUsuarioLogado::~TInformacoesUsuarioLogado() = default;

int TInformacoesUsuarioLogado::Codigo() const
{
    if (m_usuario)
        return m_usuario->chave();
    auto *c = DllConfiguracoes();
    // An entry that is not set answers 0, the same key CarregarInstancia takes as no logged user.
    return c->CodigoUsuario ? c->CodigoUsuario() : 0;
}

QString TInformacoesUsuarioLogado::Login() const
{
    if (m_usuario)
        return m_usuario->descricao();
    auto *c = DllConfiguracoes();
    return c->NomeUsuario ? TextoRecebido(c->NomeUsuario()) : QString();
}

int TInformacoesUsuarioLogado::GrupoPermissoes() const
{
    if (m_usuario)
        return m_usuario->grupoPermissoes();
    auto *c = DllConfiguracoes();
    return c->GrupoPermissoesUsuario ? c->GrupoPermissoesUsuario() : 0;
}

bool TInformacoesUsuarioLogado::ControleTotal() const
{
    if (m_usuario)
        return m_usuario->ControleTotal();
    auto *c = DllConfiguracoes();
    // Without the entry the answer is false, so full control is not granted by default.
    return c->ControleTotalUsuario && c->ControleTotalUsuario();
}

bool TInstancia::UsuarioMasterLogado() const
{
    // A session loaded with key 0 has no m_informacoesUsuario, hence the null test before the
    // login is compared.
    return m_informacoesUsuario && m_informacoesUsuario->Login() == Ids::UsuarioMaster;
}

QString TInstancia::MontarEndereco(const TInformacoesEmpresa &e)
{
    // A type above tlPraca is written as tlRua, which keeps a larger ordinal from indexing past
    // the table. Separators are written even around empty parts: without a district the text reads
    // "Nº120, , Campinas - SP".
    QString r = QString::fromUtf8(DescricaoTipoLogradouro[e.TipoEndereco <= tlPraca ? e.TipoEndereco : tlRua])
                + QLatin1Char(' ') + e.Logradouro + QStringLiteral(", Nº") + e.Numero + QStringLiteral(", ") + e.Bairro
                + QStringLiteral(", ") + e.Cidade + QStringLiteral(" - ") + e.UF;
    if (!e.Complemento.isEmpty())
        r += QLatin1Char('(') + e.Complemento + QLatin1Char(')');
    return r;
}

void TInstancia::carregarEmpresaPadrao()
{
    const int chaveEmpresa = MetodoToInt(QStringLiteral("TBD_Empresa.SQLEmpresaPadrao"));
    // Without a default company InformacoesEmpresa keeps its initial values, with Codigo 0 and
    // empty texts.
    if (chaveEmpresa == 0)
        return;
    const TEmpresa empresa(chaveEmpresa);
    TInformacoesEmpresa &e = InformacoesEmpresa;
    e.Codigo = empresa.chave();
    e.RazaoSocial = empresa.Descricao();
    e.NomeFantasia = empresa.NomeFantasia();
    e.Padrao = empresa.EmpresaPadrao();
    e.CNPJ = empresa.CNPJ();
    e.IE = empresa.InscricaoEstadual();
    e.Telefone = empresa.Telefone();
    e.TipoEndereco = static_cast<TTipoLogradouro>(empresa.TipoEndereco());
    e.Logradouro = empresa.Logradouro();
    e.Numero = empresa.Numero();
    e.Complemento = empresa.Complemento();
    e.CEP = empresa.CEP();
    e.EnderecoGoogleMaps = empresa.EnderecoGoogleMaps();
    e.Site = empresa.Site();
    e.InscricaoMunicipal = empresa.InscricaoMunicipal();
    e.Regime = static_cast<std::uint8_t>(empresa.Regime());

    const QString chave = Wire::CampoChave;
    e.ChaveBairro = empresa.Bairro();
    e.Bairro = MetodoToStr(QStringLiteral("TBD_Bairros.SQLDescricaoBairro"), {AddParamInt(chave, e.ChaveBairro)});
    e.ChaveCidade = empresa.Cidade();
    // When the city is not found, its name and IBGE code stay empty while ChaveCidade still holds
    // the key. The country below behaves the same way.
    if (auto cidade = MetodoConsulta(QStringLiteral("TBD_Cidades.SQLCadastro"), {AddParamInt(chave, e.ChaveCidade)});
        !cidade->GetVazio()) {
        e.Cidade = cidade->CDS()->GetStr(Ids::CampoDescricao);
        e.CodigoIBGECidade = cidade->CDS()->GetStr(QStringLiteral("TCODIGOIBGE"));
    }
    e.ChaveUF = empresa.Estado();
    e.UF = MetodoToStr(QStringLiteral("TBD_Estados.SQLSiglaUF"), {AddParamInt(chave, e.ChaveUF)});
    e.ChavePais = empresa.Pais();
    if (auto pais = MetodoConsulta(QStringLiteral("TBD_Paises.SQLCadastro"), {AddParamInt(chave, e.ChavePais)});
        !pais->GetVazio()) {
        e.Pais = pais->CDS()->GetStr(Ids::CampoDescricao);
        e.CodigoBACENPais = pais->CDS()->GetStr(QStringLiteral("TCODIGOBACEN"));
    }
    // Must come last: it reads the district, city and state names that the lookups above fill in.
    e.Endereco = MontarEndereco(e);
}

void TInstancia::CarregarInstancia(int aChaveUsuario)
{
    auto instancia = std::make_unique<TInstancia>();
    instancia->m_estacao = ObterNomeEstacao();
    // The new session answers questions while it loads (settings readers ask
    // for the company key), so it takes its place first.
    TInstancia *nova = instancia.get();
    // Ownership passes to dm here, so nova is a plain pointer that is valid only while dm keeps
    // this session.
    dm->DefinirInstancia({instancia.release(), [](TInstancia *i) { delete i; }});
    nova->carregarEmpresaPadrao();
    // If the user does not exist, the exception leaves the new session in place with its company
    // loaded and no logged user.
    if (aChaveUsuario != 0)
        nova->m_informacoesUsuario = std::make_unique<TInformacoesUsuarioLogado>(aChaveUsuario);
}
