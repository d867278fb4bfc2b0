#include "configuracoes.h"

TConfiguracoes::TConfiguracoes(std::unique_ptr<TGeralConf> geral,
                               std::unique_ptr<TArquivosConf> arquivos)
    : m_geral(std::move(geral))
    , m_arquivos(std::move(arquivos))
{}

TConfiguracoes::~TConfiguracoes() = default;
