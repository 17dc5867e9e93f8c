/*
 * Builds and takes apart the tab-separated row texts of an editable grid. MontaLinha puts the
 * line's index last and IndiceDaLinha reads it back from there. MontaLinha does not clean its
 * cells, so typed text has to pass through Celula first or a tab in it would shift the later
 * columns.
 */
#include "LinhasEditaveis.h"
#include "VB.h"

namespace comum {

QStringList CelulasDaLinha(const QString& linha) {
    return linha.split(QLatin1Char('\t'));
}

QString CelulaDaLinha(const QString& linha, int coluna) {
    if (coluna < 0) return {};
    const QStringList celulas = CelulasDaLinha(linha);
    return coluna < celulas.size() ? celulas.at(coluna) : QString();
}

QString TextoFaltaCompletar() {
    return QStringLiteral("Falta completar os dados aqui.\rÉ conveniente preenchê-los, ou\rcancelar a operação.");
}

QString Celula(const QString& texto) {
    QString t = texto;
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return t;
}

QString MontaLinha(const QStringList& celulas, int indice) {
    return (QStringList(celulas) << QString::number(indice)).join(QLatin1Char('\t'));
}

int IndiceDaLinha(const QString& linha) {
    // Without a tab lastIndexOf gives -1 and the whole text is read: "7" gives 7, "a\t0" gives -1.
    const int tab = linha.lastIndexOf(QLatin1Char('\t'));
    bool ok = false;
    const int indice = linha.mid(tab + 1).trimmed().toInt(&ok);
    return ok && indice >= 1 ? indice : -1;
}

Moeda SomaColuna(const QStringList& linhas, int coluna) {
    Moeda soma;
    for (const QString& linha : linhas)
        soma += MoedaBR(CelulaDaLinha(linha, coluna).trimmed());
    return soma;
}

} // namespace comum
