// Not a test: writes the first page of some templates, run on the demo data
// as the template tests run them, as PNG pictures into a folder (docs/ for
// the format's documentation):
//   capturamodelos PASTA [rptX.fr3 ...]
// Without template names it writes every template.

#include "casosmodelos.h"

#include <QDir>
#include <QTextStream>

using namespace CasosModelos;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList argumentos = app.arguments().mid(1);
    if (argumentos.isEmpty()) {
        QTextStream(stderr) << "uso: capturamodelos PASTA [rptX.fr3 ...]\n";
        return 2;
    }
    const QDir destino(argumentos.first());
    const QStringList escolhidos = argumentos.mid(1);
    Sessao sessao;
    if (!sessao.pronta()) {
        QTextStream(stderr) << sessao.erro() << '\n';
        return 1;
    }
    for (const Caso &caso : casos()) {
        if (!escolhidos.isEmpty() && !escolhidos.contains(caso.modelo))
            continue;
        const auto pronto = executarCaso(*sessao.modulo, caso);
        if (!pronto)
            return 1;
        RelatorioPreparado primeira = *pronto;
        primeira.paginas = primeira.paginas.mid(0, 1);
        ExportarImagens(primeira, destino.filePath(caso.modelo.section(u'.', 0, 0) + QStringLiteral(".png")), 100);
    }
    return 0;
}
