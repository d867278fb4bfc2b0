#pragma once

#include "arquivosconf.h"
#include "certificadosconf.h"
#include "geralconf.h"
#include "webservicesconf.h"

#include <memory>

// The settings of a document component, in four groups created and freed
// with it. A document kind passes its own general and file groups.
class TConfiguracoes
{
public:
    virtual ~TConfiguracoes();
    TConfiguracoes(const TConfiguracoes &) = delete;
    TConfiguracoes &operator=(const TConfiguracoes &) = delete;

    TGeralConf &Geral() { return *m_geral; }
    const TGeralConf &Geral() const { return *m_geral; }
    TWebServicesConf &WebServices() { return m_webServices; }
    const TWebServicesConf &WebServices() const { return m_webServices; }
    TCertificadosConf &Certificados() { return m_certificados; }
    const TCertificadosConf &Certificados() const { return m_certificados; }
    TArquivosConf &Arquivos() { return *m_arquivos; }
    const TArquivosConf &Arquivos() const { return *m_arquivos; }

    // The web-service parameters from a file, a line each. Throws
    // EOrvikDFeException "Arquivo de Parâmetro não encontrado: " and the
    // name when the file does not exist.
    void LerParams(const QString &nomeArquivo);

protected:
    TConfiguracoes(std::unique_ptr<TGeralConf> geral, std::unique_ptr<TArquivosConf> arquivos);

private:
    std::unique_ptr<TGeralConf> m_geral;
    TWebServicesConf m_webServices;
    TCertificadosConf m_certificados;
    std::unique_ptr<TArquivosConf> m_arquivos;
};
