/*
 * Holds the settings groups handed over by the derived class and loads the web-service parameters
 * from a text file.
 */
#include "configuracoes.h"

#include "arquivotexto.h"
#include "orvikdfeexception.h"

#include <QFile>

TConfiguracoes::TConfiguracoes(std::unique_ptr<TGeralConf> geral,
                               std::unique_ptr<TArquivosConf> arquivos)
    : m_geral(std::move(geral))
    , m_arquivos(std::move(arquivos))
{}

TConfiguracoes::~TConfiguracoes() = default;

void TConfiguracoes::LerParams(const QString &nomeArquivo)
{
    if (!QFile::exists(nomeArquivo))
        throw EOrvikDFeException(QStringLiteral("Arquivo de Parâmetro não encontrado: ")
                                 + nomeArquivo);
    QString texto = LerArquivoUtf8<EOrvikDFeException>(nomeArquivo);
    // Pairs go first; replacing lone carriage returns before them would turn each CRLF into two
    // line breaks.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    // A final line break ends the last line; it starts no empty one.
    if (texto.endsWith(u'\n'))
        texto.chop(1);
    // Splitting an empty text would give one empty line, hence the explicit empty list.
    m_webServices.SetParams(texto.isEmpty() ? QStringList() : texto.split(u'\n'));
}
