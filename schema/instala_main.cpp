// suite-instala DATA_FOLDER [PROGRAM_FOLDER]: lays out the databases of an installation's data folder
// and, given the program folder, its Caminho.dad naming the data folder. Each file is made only when
// missing, so an installation that already holds data keeps it.
#include "core/BancoDados.h"
#include "core/Caminhos.h"
#include "core/PastasPrograma.h"
#include "schema/Esquema.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

void escreve(FILE* saida, const QString& texto) {
    std::fprintf(saida, "%s\n", texto.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 && args.size() != 3) {
        escreve(stderr, QStringLiteral("uso: suite-instala PASTA_DE_DADOS [PASTA_DOS_PROGRAMAS]"));
        return 2;
    }
    const QString pasta = comum::PastaComBarra(args.at(1));
    if (!QFileInfo(pasta).isDir()) {
        escreve(stderr, QStringLiteral("suite-instala: a pasta '%1' não existe.").arg(pasta));
        return 1;
    }
    const QString banco = comum::ResolveCaminho(pasta, QStringLiteral("Dados\\Empresa.mdb"));
    const QString bancos = comum::ResolveCaminho(pasta, QStringLiteral("Dados\\Bancos.txt"));
    const QString modelo = comum::ResolveCaminho(pasta, QStringLiteral("Dados\\Arquivo Morto\\Modelo.mdb"));
    try {
        if (QFileInfo::exists(banco)) {
            escreve(stdout, QStringLiteral("suite-instala: %1 já existe; mantido.").arg(banco));
            // A file of an earlier version gets the indexes this one reads its sales by.
            const int criados = esquema::CriaIndicesQueFaltam(*comum::BancoDados::abre(banco));
            if (criados > 0)
                escreve(stdout, QStringLiteral("suite-instala: %1 índice(s) criado(s) em %2.").arg(criados).arg(banco));
        } else {
            esquema::CriaBancoEmBranco(banco, bancos);
            escreve(stdout, QStringLiteral("suite-instala: %1 criado%2.")
                                .arg(banco, QFileInfo(bancos).isFile()
                                                ? QStringLiteral(" com a lista de bancos de %1").arg(bancos)
                                                : QStringLiteral(" (sem lista de bancos)")));
        }
        if (QFileInfo::exists(modelo)) {
            escreve(stdout, QStringLiteral("suite-instala: %1 já existe; mantido.").arg(modelo));
        } else {
            esquema::CriaArquivoModelo(modelo);
            escreve(stdout, QStringLiteral("suite-instala: %1 criado.").arg(modelo));
        }
    } catch (const comum::ErroBanco& e) {
        escreve(stderr, QStringLiteral("suite-instala: falha (%1): %2").arg(e.numero()).arg(e.descricao()));
        return 1;
    }
    if (args.size() == 3) {
        // written by the programs' own rule, so they read back the folder named here
        const QString programas = comum::PastaComBarra(args.at(2));
        const QString dad = comum::ResolveCaminho(programas, QStringLiteral("Caminho.dad"));
        if (QFileInfo::exists(dad)) {
            escreve(stdout, QStringLiteral("suite-instala: %1 já existe; mantido.").arg(dad));
        } else if (!comum::GravaCaminhoDad(programas, pasta)) {
            escreve(stderr, QStringLiteral("suite-instala: não foi possível gravar %1.").arg(dad));
            return 1;
        } else {
            escreve(stdout, QStringLiteral("suite-instala: %1 criado (pasta de dados %2).").arg(dad, pasta));
        }
    }
    return 0;
}
