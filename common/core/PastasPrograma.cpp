/*
 * Builds full paths from the folders held in programa() and reads or writes the file that names
 * the data folder. The folders are read at each call, so a change reaches only paths built
 * afterwards.
 */
#include "PastasPrograma.h"
#include "Caminhos.h"
#include "Programa.h"
#include "TextoWindows.h"
#include <QCoreApplication>
#include <QFileInfo>

namespace comum {

QString JuntaCaminho(const QString& pasta, const QString& relativo) {
    // Appended as written: a folder without its final separator joins the name directly.
    return ResolveCaminho(QString(), pasta + relativo);
}

QString NoPrograma(const QString& relativo) {
    return JuntaCaminho(programa().pastaPrograma, relativo);
}

QString NosDados(const QString& relativo) {
    return JuntaCaminho(programa().pastaDados, relativo);
}

namespace {
bool Instalado(const QString& caminho) {
    if (QFileInfo::exists(caminho)) return true;
    // Dropping the four characters of the extension lets a folder "ajuda" stand for "ajuda.chm".
    return caminho.endsWith(QStringLiteral(".chm"), Qt::CaseInsensitive) && QFileInfo(caminho.chopped(4)).isDir();
}
} // namespace

QString NaInstalacao(const QString& relativo) {
    const QString noPrograma = NoPrograma(relativo);
    // With a blank data folder the join would leave the bare relative name, so it is not tried.
    if (Instalado(noPrograma) || programa().pastaDados.trimmed().isEmpty()) return noPrograma;
    const QString nosDados = NosDados(relativo);
    return Instalado(nosDados) ? nosDados : noPrograma;
}

QString PastaDoExecutavel() {
    QString pasta = QCoreApplication::applicationDirPath();
    if (!pasta.endsWith('/')) pasta += '/';
    return pasta;
}

void CaminhoPrograma() {
    programa().pastaPrograma = PastaDoExecutavel();
}

QString LeCaminhoDad(const QString& arquivo, bool* ok) {
    QString linha = LePrimeiraLinha(arquivo, ok);
    qsizetype fim = linha.size();
    // An all-blank line comes out empty; blanks at the start stay.
    while (fim > 0 && (linha.at(fim - 1) == u' ' || linha.at(fim - 1) == u'\t'))
        --fim;
    linha.truncate(fim);
    return linha;
}

bool GravaCaminhoDad(const QString& pastaPrograma, const QString& pastaDados) {
    // JuntaCaminho adds no separator: "/dados" stored bare would turn "x.db" into "/dadosx.db".
    return GravaLinhas(PastaComBarra(pastaPrograma) + QStringLiteral("Caminho.dad"), {PastaComBarra(pastaDados)});
}

} // namespace comum
