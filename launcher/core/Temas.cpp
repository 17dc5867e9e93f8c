/*
 * Maps a theme number to a bitmap name and its path, and keeps the chosen number in the settings
 * service. Reader and writer share one fixed key, so a choice saved by GuardaTema is what
 * LeTemaGuardado finds later.
 */
#include "Temas.h"
#include "Comum.h"
#include "core/Servicos.h"

namespace menu {

namespace {
const QString Aplicacao = QStringLiteral("Lumetra");
const QString Secao = QStringLiteral("Cores");
const QString Chave = QStringLiteral("Usuario");
} // namespace

QString NomeTema(int numero) {
    static const char* const nomes[TotalTemas] = {"Padrao_Prateado.bmp", "Padrao_Dourado.bmp", "Padrao_Esverdeado.bmp",
                                                  "Padrao_Azulado.bmp"};
    if (numero < 0 || numero >= TotalTemas) return {};
    return QString::fromLatin1(nomes[numero]);
}

QString ArquivoTema(int numero) {
    const QString nome = NomeTema(numero);
    return nome.isEmpty() ? QString() : ArquivoDaInstalacao(QStringLiteral("Imagens\\") + nome);
}

int LeTemaGuardado() {
    auto* conf = comum::servicos().configuracoes;
    if (!conf) return 0;
    bool ok = false;
    const int n = conf->le(Aplicacao, Secao, Chave).toString().trimmed().toInt(&ok);
    return ok && n >= 0 && n < TotalTemas ? n : 0;
}

// Stores the number as given and leaves the range to the reader: a stored 7 comes back as theme 0.
// False when there is no settings service.
bool GuardaTema(int numero) {
    auto* conf = comum::servicos().configuracoes;
    return conf && conf->grava(Aplicacao, Secao, Chave, QString::number(numero));
}

} // namespace menu
