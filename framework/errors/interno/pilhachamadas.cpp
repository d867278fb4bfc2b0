#include "pilhachamadas.h"

#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStringList>

#include <dlfcn.h>

namespace PilhaChamadas {

namespace {

constexpr int EsperaAddr2lineMs = 5000;

// "function at file:line" for each offset of one module, or empty texts when
// the tool is missing or cannot tell.
QStringList decodificar(const QString &modulo, const QList<quintptr> &deslocamentos)
{
    // "-i": an optimised build inlines functions; their callers are the
    // frames a reader looks for.
    QStringList argumentos{QStringLiteral("-C"), QStringLiteral("-f"), QStringLiteral("-p"), QStringLiteral("-i"),
                           QStringLiteral("-e"), modulo};
    for (quintptr d : deslocamentos) {
        // A return address points after the call; the call itself is one byte before.
        argumentos << QStringLiteral("0x") + QString::number(d > 0 ? d - 1 : d, 16);
    }
    QProcess processo;
    processo.start(QStringLiteral("addr2line"), argumentos);
    if (!processo.waitForFinished(EsperaAddr2lineMs) || processo.exitCode() != 0) {
        processo.kill();
        processo.waitForFinished();
        return QStringList(deslocamentos.size(), QString());
    }
    const QString marcaInline = QStringLiteral(" (inlined by) ");
    QStringList linhas;
    for (const QString &l : QString::fromLocal8Bit(processo.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (l.startsWith(marcaInline) && !linhas.isEmpty())
            linhas.last() += QStringLiteral(", inlined in ") + l.mid(marcaInline.size());
        else
            linhas << (l.startsWith(QLatin1String("??")) ? QString() : l);
    }
    while (linhas.size() < deslocamentos.size())
        linhas << QString();
    return linhas;
}

} // namespace

QList<Quadro> Localizar(const std::vector<const void *> &enderecos)
{
    QList<Quadro> quadros;
    quadros.reserve(qsizetype(enderecos.size()));
    for (const void *e : enderecos) {
        Quadro q;
        q.endereco = reinterpret_cast<quintptr>(e);
        Dl_info info{};
        if (dladdr(e, &info) != 0 && info.dli_fname) {
            q.modulo = QString::fromLocal8Bit(info.dli_fname);
            q.deslocamento = q.endereco - reinterpret_cast<quintptr>(info.dli_fbase);
        }
        quadros << q;
    }
    return quadros;
}

QString Descrever(const QList<Quadro> &quadros)
{
    // One run of the tool per module instead of one per frame.
    QHash<QString, QList<int>> porModulo;
    for (int i = 0; i < quadros.size(); ++i) {
        if (!quadros[i].modulo.isEmpty())
            porModulo[quadros[i].modulo] << i;
    }
    QStringList funcoes(quadros.size());
    for (auto it = porModulo.cbegin(); it != porModulo.cend(); ++it) {
        QList<quintptr> deslocamentos;
        for (int i : it.value())
            deslocamentos << quadros[i].deslocamento;
        const QStringList nomes = decodificar(it.key(), deslocamentos);
        for (int k = 0; k < it.value().size(); ++k)
            funcoes[it.value()[k]] = nomes[k];
    }

    QString texto;
    for (int i = 0; i < quadros.size(); ++i) {
        const Quadro &q = quadros[i];
        QString linha = QStringLiteral("#%1 0x%2").arg(i, 2, 10, QLatin1Char('0')).arg(q.endereco, 0, 16);
        if (!q.modulo.isEmpty())
            linha += QStringLiteral(" %1+0x%2").arg(QFileInfo(q.modulo).fileName()).arg(q.deslocamento, 0, 16);
        if (!funcoes[i].isEmpty())
            linha += QLatin1Char(' ') + funcoes[i];
        texto += linha + QLatin1Char('\n');
    }
    return texto;
}

} // namespace PilhaChamadas
