#pragma once

#include <QThread>

#include <exception>
#include <functional>

// The long operation behind the progress window: a routine that calls the
// server and fills its own objects, answering whether it succeeded.
using TMetodoProgresso = std::function<bool()>;

// Runs one long operation on its own thread. It touches no window: the
// result and any error it raised wait for the user-interface thread, which
// learns of the end through `finished`. Operations run one at a time: a
// second one started while another runs waits for it.
class TThreadProgresso final : public QThread
{
    Q_OBJECT

public:
    explicit TThreadProgresso(TMetodoProgresso AMetodoProgresso);
    ~TThreadProgresso() override;

    // Read after `finished`.
    bool RetornoMetodo() const { return FRetornoMetodo; }
    std::exception_ptr Erro() const { return m_erro; }

protected:
    void run() override;

private:
    TMetodoProgresso m_metodo;
    bool FRetornoMetodo = false;
    std::exception_ptr m_erro;
};
