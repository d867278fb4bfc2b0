#pragma once

#include <QDialog>

#include <cstdint>

class QLineEdit;
class QPushButton;
class QTableView;
class TOrvikClientDataSet;

// The people who took part in a document (salespeople of the document,
// installers of one of its items): a read-only list, a person chosen and
// added through the server, a row removed after a question. A read-only
// dialog shows the list and changes nothing.
class PessoasDocumento : public QDialog
{
    Q_OBJECT

public:
    struct Definicao
    {
        QString titulo;
        QString consulta;
        QString parametroDocumento;
        QString metodoServidor;
        QString campoChave;
        QString tituloChave;
        QString campoNome;
        QString tituloNome;
        int tipoPessoa;
        QString legendaInserir;
        QString semEscolha;
        QString legendaRemover;
        QString perguntaRemover;
    };

protected:
    PessoasDocumento(QWidget *AOwner, Definicao definicao, std::int32_t AOrigemDocumento, std::int32_t AChaveDocumento,
                     bool ASomenteLeitura);

private:
    void escolher();
    void inserir();
    void remover();
    void abrirLista();

    Definicao m_definicao;
    std::int32_t m_origem;
    std::int32_t m_documento;
    bool m_somenteLeitura;
    TOrvikClientDataSet *cdsLista;
    QLineEdit *edtCodigo;
    QLineEdit *edtNome;
    QPushButton *btnInserir;
    QTableView *grdLista;
};

class TfrmVendedoresDocumento final : public PessoasDocumento
{
    Q_OBJECT

public:
    TfrmVendedoresDocumento(QWidget *AOwner, std::int32_t AOrigemDocumento, std::int32_t AChaveDocumento,
                            bool ASomenteLeitura);
};

class TfrmInstaladoresItemDocumento final : public PessoasDocumento
{
    Q_OBJECT

public:
    TfrmInstaladoresItemDocumento(QWidget *AOwner, std::int32_t AOrigemDocumento, std::int32_t AChaveItemDocumento,
                                  bool ASomenteLeitura);
};

// The library entries.
void VendedoresDocumento(std::int32_t AOrigemDocumento, std::int32_t AChaveDocumento, bool ASomenteLeitura);
void InstaladoresItemDocumento(std::int32_t AOrigemDocumento, std::int32_t AChaveItemDocumento, bool ASomenteLeitura);
