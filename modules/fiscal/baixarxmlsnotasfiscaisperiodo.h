#pragma once

// The library entry that hands the user, for an emission period, the XML
// files the server keeps of the company's invoices in one zip archive and,
// when asked, their DANFE as PDF files in a second one.
//
// The server names each invoice's files by its 44-digit access key; any
// other name ends the export before anything is written, so that no answer
// can make a path. The PDF files are the ones written in this run: they are
// zipped, the archive is checked, and only then are they deleted; when the
// archive fails they stay, and the user is told where.
void BaixarXMLsNotasFiscaisPeriodo();
