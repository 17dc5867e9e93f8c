/*
 * Opens help topics, composes the support mail link and keeps the monthly archive list. Help and
 * mail go through the shared services, and a request whose service is absent is dropped silently.
 * The support address needs no settings service, since it falls back to a default.
 */
#include "AjudaSuporte.h"
#include "PastasPrograma.h"
#include "Programa.h"
#include "Servicos.h"
#include <QUrl>
#include <algorithm>

namespace comum {

QString ArquivoAjuda(int contexto) {
    // Topic 30000 still opens the program's own file; 30001 is the first shared one.
    if (contexto < 30001) return programa().identidade.arquivoAjuda;
    return QStringLiteral("Ajuda\\Sobre o Sistema.chm");
}

QString CaminhoAjuda(int contexto) {
    return NaInstalacao(ArquivoAjuda(contexto));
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
    // A setting of blanks alone trims to empty and counts as unset.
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
    // Sorting starts at index 1 to leave entry 0 in place. Below three entries there is nothing to
    // order, and an empty list must not reach begin() + 1.
    if (lista.size() < 3) return;
    std::stable_sort(lista.begin() + 1, lista.end(),
                     [](const ArquivoMensal& a, const ArquivoMensal& b) { return a.caminho < b.caminho; });
}

void OrdenaArquivos() {
    OrdenaArquivos(ListaArquivos());
}

} // namespace comum
