#include "AjudaSuporte.h"
#include "PastasPrograma.h"
#include "Programa.h"
#include "Servicos.h"
#include <QFileInfo>
#include <QUrl>
#include <algorithm>

namespace comum {

namespace {
bool ExisteConjunto(const QString& caminho) {
    // A help set is installed as a ".chm" name or as the folder of its pages.
    if (QFileInfo::exists(caminho)) return true;
    QString pasta = caminho;
    if (pasta.endsWith(QStringLiteral(".chm"), Qt::CaseInsensitive)) pasta.chop(4);
    return QFileInfo(pasta).isDir();
}
} // namespace

QString ArquivoAjuda(int contexto) {
    if (contexto < 30001) return programa().identidade.arquivoAjuda;
    return QStringLiteral("Ajuda\\Sobre o Sistema.chm");
}

QString CaminhoAjuda(int contexto) {
    const QString relativo = ArquivoAjuda(contexto);
    const QString noPrograma = NoPrograma(relativo);
    if (ExisteConjunto(noPrograma) || programa().pastaDados.isEmpty()) return noPrograma;
    const QString nosDados = NosDados(relativo);
    return ExisteConjunto(nosDados) ? nosDados : noPrograma;
}

void Ajuda(int contexto) {
    if (servicos().ajuda) servicos().ajuda->abre(CaminhoAjuda(contexto), contexto);
}

QString EnderecoSuporte() {
    const QString padrao = QStringLiteral("suporte@lumetra.com.br");
    if (!servicos().configuracoes) return padrao;
    const QString endereco =
        servicos()
            .configuracoes->le(QStringLiteral("Lumetra"), QStringLiteral("Suporte"), QStringLiteral("Email"), padrao)
            .toString()
            .trimmed();
    return endereco.isEmpty() ? padrao : endereco;
}

QString LinkEmail(const QString& endereco, const QString& assunto) {
    // The address keeps its '@'; anything else that could end it or add headers is encoded.
    QString link = QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(endereco, "@"));
    if (!assunto.isEmpty()) link += QStringLiteral("?Subject=") + QString::fromLatin1(QUrl::toPercentEncoding(assunto));
    return link;
}

void EnviaEmail() {
    // No mail program registered: nothing happens, as the user expects of a mail link.
    if (servicos().programas)
        servicos().programas->abreUrl(LinkEmail(EnderecoSuporte(), programa().identidade.assuntoEmail));
}

QList<ArquivoMensal>& ListaArquivos() {
    static QList<ArquivoMensal> lista{ArquivoMensal{}};
    return lista;
}

void OrdenaArquivos(QList<ArquivoMensal>& lista) {
    if (lista.size() < 3) return;
    std::stable_sort(lista.begin() + 1, lista.end(),
                     [](const ArquivoMensal& a, const ArquivoMensal& b) { return a.caminho < b.caminho; });
}

void OrdenaArquivos() {
    OrdenaArquivos(ListaArquivos());
}

} // namespace comum
