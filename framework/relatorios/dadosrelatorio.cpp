/*
 * Answers the report engine by passing each question to the referenced client dataset, with fields
 * known by their index and nothing copied here.
 */
#include "dadosrelatorio.h"

#include "tclientdataset.h"

int DadosConjuntoCliente::quantidadeLinhas() const
{
    return m_conjunto.RecordCount();
}

int DadosConjuntoCliente::indiceCampo(const QString &nome) const
{
    const TField *campo = m_conjunto.FindField(nome);
    return campo ? campo->Index() : -1;
}

QVariant DadosConjuntoCliente::valor(int linha, int campo) const
{
    return m_conjunto.ValorNoRegistro(linha, m_conjunto.Fields(campo));
}
