#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>

class SubListaRegistro;

namespace Ui {
class TfrmGradeItemRecebimento;
}

// The grid lines (sizes, colours) a received item's quantity is broken
// down into, added, changed and deleted one by one.
class TfrmGradeItemRecebimento final : public QDialog
{
    Q_OBJECT

public:
    TfrmGradeItemRecebimento(QWidget *AOwner, int AChaveItemRecebimento);
    ~TfrmGradeItemRecebimento() override;

    SubListaRegistro *Linhas() const { return m_linhas; }

private:
    void editar(bool nova);
    void excluir();
    void habilitar();

    std::unique_ptr<Ui::TfrmGradeItemRecebimento> ui;
    int FChaveItemRecebimento = 0;
    SubListaRegistro *m_linhas = nullptr;
};

// The library entry.
void GradeItemRecebimento(std::int32_t AChaveGradeItemRecebimento);
