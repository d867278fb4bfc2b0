#pragma once

#include <QByteArray>
#include <QString>

// The prints of an invoice from the XML texts the server keeps, through the
// library's NF-e data module (dmNFe) and its portrait DANFE.

// The DANFE of the invoice, in the preview: portrait, with the logo beside
// the launcher ("logo.jpg"), marked cancelled with the protocol when it is
// cancelled and the protocol is known.
void ImprimirDANFENotaFiscal(int AChaveNotaFiscal, bool ACancelada, const QString &AProtocoloCancelamento);

// The correction letter with its invoice. Nothing when the server keeps no
// XML of the invoice; the invoice alone is loaded (and nothing printed) when
// it keeps none of the letter. The logo stays as the last DANFE print left
// it.
void ImprimirCCeNotaFiscal(int AChaveNotaFiscal, int AChaveCartaCorrecao);

// Writes into `pasta` the DANFE PDF of the invoice of that XML text,
// without the status line, marked cancelled with the protocol when one is
// given, and answers the file written ("<key>-nfe.pdf" in the DANFE's PDF
// folder). The DANFE's marks are put back however it ends; a file that is
// not there afterwards raises Exception.
QString GerarPDFNotaFiscal(const QByteArray &AXML, const QString &AChaveAcesso, const QString &AProtocoloCancelamento,
                           const QString &APasta);

// The logo the DANFE prints: the launcher's folder and "logo.jpg".
QString LogoDANFE();
