/*
 * Sends files to the server as attachments of a record, and lists, deletes and saves them back to
 * disk. On the way out, Anexar filters the chosen files by size and enviar packs each one with its
 * name and uploads it as base64. On the way back, SalvarAnexo fetches the base64 text and
 * GravarAnexo unpacks it into the chosen file. Both directions use the limit from TamanhoMaximo,
 * and both run their slow part under a progress bar.
 */
#include "uobjanexos.h"

#include "apoiocadastros.h"
#include "arquivoini.h"
#include "dmbelvane.h"
#include "pacoteanexo.h"
#include "ufrmatualizacao.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QJsonObject>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTreeWidget>

namespace {

// 8 MiB, that is 8388608 bytes.
constexpr int limitePadrao = 8 * 1024 * 1024;

// What enviar needs for one file. The icon is made beforehand because it passes through QPixmap,
// which belongs to the GUI thread, while the upload runs in the worker.
struct ArquivoEscolhido
{
    QString caminho;
    QString nome;
    QByteArray icone;
};

// The shell's icon of the file in the .ico format, empty when it has none.
QByteArray iconeIco(const QFileInfo &arquivo)
{
    const QImage imagem = QFileIconProvider().icon(arquivo).pixmap(32, 32).toImage();
    QBuffer saida;
    // Any failing step, including an image library unable to write ICO, gives an empty icon, and
    // the file is still attached.
    if (imagem.isNull() || !saida.open(QIODevice::WriteOnly) || !imagem.save(&saida, "ICO"))
        return {};
    return saida.data();
}

QIcon iconeDe(const QString &base64)
{
    try {
        const QByteArray ico = DecodeBase64(base64);
        if (!ico.isEmpty())
            return QIcon(QPixmap::fromImage(QImage::fromData(ico, "ICO")));
    } catch (const EConvertError &) {
        // A damaged icon only costs the item its picture.
    }
    return {};
}

QString textoExcedeLimite(const QString &nome, qint64 limite)
{
    return QStringLiteral("O arquivo \"%1\" excede o tamanho máximo de um anexo (%2 bytes).").arg(nome).arg(limite);
}

// Reads, packs and uploads one file; answers the server's Boolean.
bool enviar(TLocalAnexo ALocal, int ARegistro, const ArquivoEscolhido &AArquivo, qint64 ALimite)
{
    QFile arquivo(AArquivo.caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(AArquivo.nome));
    // The file may have grown since it was chosen.
    const QByteArray conteudo = arquivo.read(ALimite + 1);
    // One byte more than the limit was asked for, so a file that is too large shows itself without
    // being read whole: with a limit of 8388608, a file of exactly that size passes and one of
    // 8388609 is refused.
    if (conteudo.size() > ALimite)
        throw Exception(textoExcedeLimite(AArquivo.nome, ALimite));
    const QJsonObject pacote{{QStringLiteral("arquivo"), PacoteAnexo::base64(PacoteAnexo::montar(AArquivo.nome, conteudo))}};
    const QJsonObject icone{{QStringLiteral("icone"), PacoteAnexo::base64(AArquivo.icone)}};
    return ComTextoDoServidor([&] {
        // The parameters are given without names, so their order matters: file name, place,
        // record, package, icon.
        return TMetodosRest::RestToBln(QStringLiteral("TdmServerAnexos/AnexarArquivoBase64"),
                                       {AddParamStr(AArquivo.nome), AddParamInt(ALocal), AddParamInt(ARegistro),
                                        AddParamJSon(pacote), AddParamJSon(icone)},
                                       true);
    });
}

} // namespace

qint64 TAnexos::TamanhoMaximo()
{
    TArquivoIni ini;
    ini.Ler(Tdm::CaminhoArquivoConexao());
    const int limite = ini.LerInteiro(QStringLiteral("CONEXAO"), QStringLiteral("tamanho maximo anexo"), limitePadrao);
    // Zero or a negative setting falls back to the default, so the limit is always positive.
    return limite > 0 ? limite : limitePadrao;
}

// Keeps only the last part of a name, whichever slash it uses: "docs\nota.pdf" gives "nota.pdf". A
// name that ends in a slash, or whose last part is "..", leaves nothing usable and becomes
// "anexo".
QString TAnexos::NomeBase(const QString &ANome)
{
    QString nome = ANome;
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nome = nome.section(QLatin1Char('/'), -1).trimmed();
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return QStringLiteral("anexo");
    return nome;
}

void TAnexos::AnexarArquivo(TLocalAnexo ALocal, int ARegistro, QWidget *APai)
{
    const QString arquivo = QFileDialog::getOpenFileName(APai, QStringLiteral("Anexar arquivo"));
    if (!arquivo.isEmpty())
        Anexar(ALocal, ARegistro, {arquivo});
}

void TAnexos::Anexar(TLocalAnexo ALocal, int ARegistro, const QStringList &AArquivos)
{
    const qint64 limite = TamanhoMaximo();
    QList<ArquivoEscolhido> escolhidos;
    for (const QString &caminho : AArquivos) {
        const QFileInfo info(caminho);
        // A file that is too large is reported at once and the others go on. QFileInfo gives size
        // 0 for a missing file, so that case passes here and is reported when enviar cannot open
        // it.
        if (info.size() > limite)
            TMensagens::Erro(textoExcedeLimite(info.fileName(), limite));
        else
            escolhidos.append({caminho, info.fileName(), iconeIco(info)});
    }
    if (escolhidos.isEmpty())
        return;
    // Filled by the worker, shown here once it has ended.
    QStringList erros;
    // The worker uses these local variables by reference, so they must outlive it.
    IniciarBarraProgresso(0, QStringLiteral("Anexando"), [&] {
        for (const ArquivoEscolhido &arquivo : std::as_const(escolhidos)) {
            // Caught per file, so one failure does not stop the rest: if the second of three is
            // refused, the first and third are still sent and one message is shown.
            try {
                if (!enviar(ALocal, ARegistro, arquivo, limite))
                    erros.append(QStringLiteral("Ocorreu um erro ao tentar anexar o arquivo ") + arquivo.nome
                                 + QLatin1Char('.'));
            } catch (const Exception &e) {
                erros.append(e.Message());
            }
        }
        return true;
    });
    for (const QString &erro : std::as_const(erros))
        TMensagens::Erro(erro);
}

void TAnexos::CarregarAnexos(TLocalAnexo ALocal, int ARegistro, QTreeWidget *ltvAnexos)
{
    // Queried before the tree is cleared, so if this throws the old items stay.
    const auto lista = MetodoConsulta(QStringLiteral("TBD_Anexos.SQLListaAnexos"),
                                      {AddParamInt(QStringLiteral("LOCAL"), ALocal),
                                       AddParamInt(QStringLiteral("REGISTRO"), ARegistro)});
    ltvAnexos->setUpdatesEnabled(false);
    // Turns painting back on at every exit, even when reading a field throws; otherwise the tree
    // would stay frozen.
    const auto reativar = qScopeGuard([ltvAnexos] { ltvAnexos->setUpdatesEnabled(true); });
    ltvAnexos->clear();
    const TOrvikClientDataSet *cds = lista->CDS();
    const TField *descricao = cds->FieldByName(QStringLiteral("TDESCRICAO"));
    const TField *chave = cds->FieldByName(QStringLiteral("CHAVE"));
    const TField *icone = cds->FieldByName(QStringLiteral("MICONE"));
    for (int i = 0; i < cds->RecordCount(); ++i) {
        // The tree owns the item. Its second column holds the attachment's key as text.
        auto *item = new QTreeWidgetItem(ltvAnexos, {cds->TextoNoRegistro(i, descricao), cds->TextoNoRegistro(i, chave)});
        const QString base64 = cds->TextoNoRegistro(i, icone);
        if (!base64.isEmpty())
            item->setIcon(0, iconeDe(base64));
    }
}

bool TAnexos::ExcluirAnexo(int AChave)
{
    // A false answer gives no message here; the caller learns of it from the result.
    const bool excluido = ComTextoDoServidor([AChave] {
        return TMetodosRest::RestToBln(QStringLiteral("TdmServerAnexos/ExcluirAnexo"), {AddParamInt(AChave)});
    });
    if (excluido)
        TMensagens::Avisar(QStringLiteral("Anexo excluído com sucesso."));
    return excluido;
}

void TAnexos::SalvarAnexo(int AChave, const QString &ANomeArquivo, QWidget *APai)
{
    if (AChave == 0)
        return;
    const QString base64 = ComTextoDoServidor([AChave] {
        return TMetodosRest::RestToStr(QStringLiteral("TdmServerAnexos/GetAnexoBase64"), {AddParamInt(AChave)});
    });
    // An empty answer ends here, before the user is asked for a destination.
    if (base64.isEmpty())
        return;
    const QString proposto = NomeBase(ANomeArquivo);
    QFileDialog dialogo(APai, QStringLiteral("Salvar anexo"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets the one of the attachment: for "nota.pdf", typing
    // "copia" saves "copia.pdf".
    dialogo.setDefaultSuffix(QFileInfo(proposto).suffix());
    dialogo.selectFile(proposto);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return;
    const QString destino = dialogo.selectedFiles().constFirst();
    IniciarBarraProgresso(0, QStringLiteral("Salvando anexo"), [&] {
        GravarAnexo(base64, destino);
        return true;
    });
}

void TAnexos::GravarAnexo(const QString &ABase64, const QString &ADestino)
{
    // Decoded and unpacked before the destination is touched, so a damaged package creates no
    // file.
    const QByteArray conteudo = PacoteAnexo::ler(DecodeBase64(ABase64), TamanhoMaximo());
    QSaveFile arquivo(ADestino);
    // QSaveFile writes to a temporary file and replaces the destination only at commit, so a
    // failed or short write leaves an existing file as it was.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size() || !arquivo.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(ADestino));
}
