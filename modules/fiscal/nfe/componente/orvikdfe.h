#pragma once

#include "configuracoes.h"

#include <QString>

#include <exception>
#include <functional>

// The base of the document components: the settings, the model name and
// the error path through which every refusal passes.
class TOrvikDFe
{
public:
    // Receives every error text before it is raised; setting `tratado`
    // stops the raise.
    using TOnGerarLog = std::function<void(const QString &msg, bool &tratado)>;

    virtual ~TOrvikDFe() = default;
    TOrvikDFe(const TOrvikDFe &) = delete;
    TOrvikDFe &operator=(const TOrvikDFe &) = delete;

    virtual TConfiguracoes &Configuracoes() = 0;
    virtual const TConfiguracoes &Configuracoes() const = 0;
    // The model's name as a file prefix ("NFe").
    virtual QString GetNomeModeloDFe() const { return {}; }
    virtual QString GetNameSpaceURI() const { return {}; }

    void SetOnGerarLog(TOnGerarLog hook) { m_onGerarLog = std::move(hook); }

    // `tratado` starts false; a blank message reaches no hook.
    void FazerLog(const QString &msg, bool &tratado) const;
    // The error text is `msg`, and a line with the cause when there is
    // one. The hook gets "ERRO: " and the text; unless it handles it,
    // throws EOrvikDFeException with the text.
    void GerarException(const QString &msg, const std::exception *causa = nullptr) const;

protected:
    TOrvikDFe() = default;

private:
    TOnGerarLog m_onGerarLog;
};
