/*
 * Prints a receipt from a stored layout: variables written as "<<Tipo.Campo>>" are replaced by
 * values, and the resulting tagged text goes to an ESC/POS printer, followed by the optional cut
 * and drawer pulse. Two constant tables tie each variable name to a member of a value structure,
 * and Registro turns a filled structure into a list of names and values. The same tables feed
 * ListaVariaveis and SubstituirVariaveis, so the names offered and the names replaced agree.
 * Imprimir joins the company's values to the caller's record and drives the printer from opening
 * to closing.
 */
#include "uobjimpressorasnf.h"

#include "dmbelvane.h"
#include "textotag.h"
#include "timpressoraescpos.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"

#include <QFileInfo>

#include <array>
#include <utility>

namespace {

// A variable's name in layouts and the member that holds its value; the pointer to member lets one
// template read any of the structures.
template <typename Registro>
using Campo = std::pair<const char *, QString Registro::*>;

// The names are part of what layouts contain, so renaming one leaves its old uses unreplaced. The
// array size must equal the number of entries: a larger one would add an entry with a null name
// and a null member pointer, which registro would then use.
constexpr std::array<Campo<TVariaveisImpressaoEmpresa>, 9> camposEmpresa{{
    {"RazaoSocial", &TVariaveisImpressaoEmpresa::RazaoSocial},
    {"NomeFantasia", &TVariaveisImpressaoEmpresa::NomeFantasia},
    {"CNPJ", &TVariaveisImpressaoEmpresa::CNPJ},
    {"IE", &TVariaveisImpressaoEmpresa::IE},
    {"Telefone", &TVariaveisImpressaoEmpresa::Telefone},
    {"Site", &TVariaveisImpressaoEmpresa::Site},
    {"Endereco", &TVariaveisImpressaoEmpresa::Endereco},
    {"DataHora", &TVariaveisImpressaoEmpresa::DataHora},
    {"UsuarioLogado", &TVariaveisImpressaoEmpresa::UsuarioLogado},
}};

using Comprovante = TVariaveisImpressaoComprovanteViagem;
constexpr std::array<Campo<Comprovante>, 18> camposComprovante{{
    {"NomeMotorista", &Comprovante::NomeMotorista},
    {"NomeCliente", &Comprovante::NomeCliente},
    {"ViagemPaga", &Comprovante::ViagemPaga},
    {"Carro", &Comprovante::Carro},
    {"DataHoraViagem", &Comprovante::DataHoraViagem},
    {"ValorBandeirada", &Comprovante::ValorBandeirada},
    {"Bandeira", &Comprovante::Bandeira},
    {"Distancia", &Comprovante::Distancia},
    {"ValorPedagio", &Comprovante::ValorPedagio},
    {"ValorHorasParadas", &Comprovante::ValorHorasParadas},
    {"ValorTotal", &Comprovante::ValorTotal},
    {"Origem", &Comprovante::Origem},
    {"Destino", &Comprovante::Destino},
    {"Paradas", &Comprovante::Paradas},
    {"TelefoneCliente", &Comprovante::TelefoneCliente},
    {"Valor", &Comprovante::Valor},
    {"ValorDesconto", &Comprovante::ValorDesconto},
    {"PercentualDesconto", &Comprovante::PercentualDesconto},
}};

// The part before the dot in a variable's name, so existing layouts depend on this text as well.
const QString tipoEmpresa = QStringLiteral("TVariaveisImpressaoEmpresa");
const QString tipoComprovante = QStringLiteral("TVariaveisImpressaoComprovanteViagem");

template <typename Registro, std::size_t N>
TImpressorasNF::TRegistroVariaveis registro(const QString &tipo, const std::array<Campo<Registro>, N> &campos,
                                            const Registro &valores)
{
    TImpressorasNF::TRegistroVariaveis r{tipo, {}};
    for (const auto &[nome, membro] : campos)
        r.Campos.append({QLatin1String(nome), valores.*membro});
    return r;
}

// The value of "Tipo.Campo" (any letter case) among the records, in order.
std::optional<QString> valor(QStringView nome, const QList<const TImpressorasNF::TRegistroVariaveis *> &registros)
{
    // The first match wins. A known variable with an empty value returns an empty string, which
    // removes it from the text, while nullopt leaves what was written in place.
    for (const TImpressorasNF::TRegistroVariaveis *r : registros) {
        for (const auto &[campo, v] : r->Campos) {
            if (nome.compare(QString(r->Tipo + u'.' + campo), Qt::CaseInsensitive) == 0)
                return v;
        }
    }
    return std::nullopt;
}

} // namespace

TImpressorasNF::TImpressorasNF(int AChaveImpressora) : TTransacaoBanco(QStringLiteral("TIMPRESSORASNF"), AChaveImpressora)
{
    // The numbers are the field indexes used elsewhere in this class: Imprimir reads the brand at
    // 2 and the model at 3, so reordering the list means changing those calls too.
    ObterCampos(QStringLiteral("0=CHAVE, 1=TDESCRICAO, 2=NMARCA, 3=NMODELO, 4=TPORTA, 5=NVELOCIDADE, 6=LUSAR_GUILHOTINA, "
                               "7=LUSAR_GAVETA, 8=LATIVAR_LOG, 9=TCAMINHO_LOG, 10=MLAYOUT"));
}

TMarcasImpressorasNF TImpressorasNF::GetMarcaImpressoraNF(int indice) const
{
    return static_cast<TMarcasImpressorasNF>(GetInt(indice));
}

void TImpressorasNF::SetMarcaImpressoraNF(int indice, TMarcasImpressorasNF valor)
{
    SetInt(indice, valor);
}

TModelosEpsonNF TImpressorasNF::GetModeloImpressoraNF(int indice) const
{
    // The stored number is cast without a range check, so it can lie outside the enumeration;
    // Imprimir checks it before using it as an index.
    return static_cast<TModelosEpsonNF>(GetInt(indice));
}

void TImpressorasNF::SetModeloImpressoraNF(int indice, TModelosEpsonNF valor)
{
    SetInt(indice, valor);
}

QStringList TImpressorasNF::ListaVariaveis()
{
    QStringList lista;
    // Empty structures are enough, since only the names are read. The entries look like
    // "TVariaveisImpressaoEmpresa.CNPJ", without the "<<" and ">>" that a layout needs around
    // them.
    for (const auto &r : {Registro(TVariaveisImpressaoEmpresa{}), Registro(TVariaveisImpressaoComprovanteViagem{})}) {
        for (const auto &campo : r.Campos)
            lista.append(r.Tipo + u'.' + campo.first);
    }
    return lista;
}

TImpressorasNF::TRegistroVariaveis TImpressorasNF::Registro(const TVariaveisImpressaoEmpresa &AEmpresa)
{
    return registro(tipoEmpresa, camposEmpresa, AEmpresa);
}

TImpressorasNF::TRegistroVariaveis TImpressorasNF::Registro(const TVariaveisImpressaoComprovanteViagem &AVariaveis)
{
    return registro(tipoComprovante, camposComprovante, AVariaveis);
}

// Tags in the layout stay active, while Escapar makes those inside a value print as text. The
// layout's backslashes are doubled before any value goes in, so the ones Escapar adds are not
// doubled too. As a result a layout cannot escape a tag itself: "\<negrito>" prints a backslash
// and turns bold on.
QString TImpressorasNF::SubstituirVariaveis(const QString &ALayout, const TVariaveisImpressaoEmpresa &AEmpresa,
                                            const TRegistroVariaveis &ARegistro)
{
    const TRegistroVariaveis empresa = Registro(AEmpresa);
    // Holds pointers to a local and to the parameter, so the list must not outlive this call. The
    // company's record is searched first.
    const QList<const TRegistroVariaveis *> registros{&empresa, &ARegistro};
    // The layout's own backslashes print as written.
    const QString layout = QString(ALayout).replace(u'\\', QStringLiteral("\\\\"));
    // One pass from left to right: a value is never searched for variables.
    QString texto;
    qsizetype i = 0;
    while (i < layout.size()) {
        const qsizetype abre = layout.indexOf(QStringLiteral("<<"), i);
        const qsizetype fecha = abre < 0 ? -1 : layout.indexOf(QStringLiteral(">>"), abre + 2);
        // With no "<<" left, or none that is closed by a ">>", the rest of the layout is copied as
        // it stands.
        if (fecha < 0) {
            texto += QStringView(layout).mid(i);
            break;
        }
        texto += QStringView(layout).mid(i, abre - i);
        // In "<<A.B>>" abre is 0 and fecha is 5, so the name is the 3 characters from position 2
        // and the scan resumes at 7.
        if (const auto v = valor(QStringView(layout).mid(abre + 2, fecha - abre - 2), registros)) {
            texto += TextoTag::Escapar(*v);
            i = fecha + 2;
        } else {
            // Not a variable: the first "<" stays and the search goes on after it.
            texto += u'<';
            // Moving on by one character finds a variable that follows an extra "<": in "<<<A.B>>"
            // the name "<A.B" is unknown at 0, and the search from 1 then finds "A.B".
            i = abre + 1;
        }
    }
    // The added line break ends the last line even when the layout does not; a layout that already
    // ends in one gets a second.
    return texto + u'\n';
}

TVariaveisImpressaoEmpresa TImpressorasNF::variaveisEmpresa()
{
    // Without dm, an instance or a logged-in user the fields concerned keep their initial values,
    // and printing goes on with them.
    TVariaveisImpressaoEmpresa v;
    TInstancia *instancia = dm ? dm->Instancia() : nullptr;
    if (instancia) {
        const TInstancia::TInformacoesEmpresa &e = instancia->InformacoesEmpresa;
        v.RazaoSocial = e.RazaoSocial;
        v.NomeFantasia = e.NomeFantasia;
        v.CNPJ = e.CNPJ;
        v.IE = e.IE;
        v.Telefone = e.Telefone;
        v.Site = e.Site;
        v.Endereco = e.Endereco;
        if (const TInformacoesUsuarioLogado *usuario = instancia->InformacoesUsuario())
            v.UsuarioLogado = usuario->Login();
    }
    if (dm)
        v.DataHora = dm->DataHoraServidor().toString(u"dd/MM/yyyy HH:mm:ss");
    return v;
}

bool TImpressorasNF::Imprimir(const TVariaveisImpressaoComprovanteViagem &AVariaveis)
{
    return Imprimir(Registro(AVariaveis));
}

bool TImpressorasNF::Imprimir(const TRegistroVariaveis &ARegistro)
{
    const TVariaveisImpressaoEmpresa empresa = variaveisEmpresa();
    const TMarcasImpressorasNF marca = GetMarcaImpressoraNF(2);
    // Only this brand is driven here; any other returns false without a message and without
    // opening the port.
    if (marca != minfEpson)
        return false;
    TImpressoraEscPos impressora;
    if (!impressora.Abrir(Porta(), Velocidade())) {
        // The model serves only the message, and a number outside the table gives an empty name
        // instead of a read beyond its end.
        const int modelo = GetModeloImpressoraNF(3);
        TMensagens::Erro(QStringLiteral("Erro ao tentar se comunicar com a impressora %s %s através da porta %s."),
                         {QString::fromLatin1(MarcasImpressorasNF[marca]),
                          modelo >= 0 && modelo <= mepnfTM_T20 ? QString::fromLatin1(ModelosEpsonNF[modelo]) : QString(),
                          Porta()});
        return false;
    }
    // A log path that does not name an existing file switches the log off.
    const bool log = AtivarLog() && QFileInfo(CaminhoLog()).isFile();
    impressora.DefinirLog(log, log ? CaminhoLog() : QString());
    // The drawer opens only after a good print, and after the cut.
    bool impresso = impressora.ImprimirTextoTag(SubstituirVariaveis(Layout(), empresa, ARegistro))
                    && (!UsarGuilhotina() || impressora.Cortar())
                    && (!UsarGaveta() || impressora.EnviarBytes(TEmissorEscPos::PulsoGaveta()));
    // Fechar stands first so that it runs even after a failed step. Its result counts because some
    // targets accept the print only on closing, as a CUPS queue does, so an error may first appear
    // here.
    impresso = impressora.Fechar() && impresso;
    if (!impresso)
        TMensagens::Abortar(QStringLiteral("Ocorreu um erro ao realizar a impressão."));
    return true;
}
