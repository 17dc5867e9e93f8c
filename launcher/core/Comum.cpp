/*
 * Plays the launcher's sounds, opens its help files and reports its errors, relying on the
 * services held in comum. Sounds and help files are located through ArquivoDaInstalacao, and a
 * missing sound or help service turns the call into a silent no-op. MostraErro logs the lines
 * built by BlocoDeErro and then shows a box; both texts carry the version that VersaoEmUso derives
 * from SUITE_VERSION.
 */
#include "Comum.h"
#include "core/Caminhos.h"
#include "core/Erros.h"
#include "core/PastasPrograma.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/TextoWindows.h"
#include "core/VB.h"

namespace menu {

QString VersaoEmUso() {
    const QStringList partes = QStringLiteral(SUITE_VERSION).split('.');
    QStringList numeros;
    for (int i = 0; i < 3; ++i)
        numeros << QString::number(partes.value(i).trimmed().toInt());
    return numeros.join('.');
}

QString ArquivoDaInstalacao(const QString& relativo) {
    return comum::NaInstalacao(relativo);
}

void TocaSom(int numero) {
    QString nome;
    if (numero == SomPassa)
        nome = QStringLiteral("mousemov.wav");
    else if (numero == SomClique)
        nome = QStringLiteral("mousecli.wav");
    else
        return;
    const QString arquivo = ArquivoDaInstalacao(QStringLiteral("Sons\\") + nome);
    // The file is tested first, so an installation without the Sons files stays silent instead of
    // passing a missing path to the player.
    if (comum::ArquivoExiste(arquivo) && comum::servicos().sons) comum::servicos().sons->toca(arquivo);
}

void Ajuda(int contexto) {
    QString arquivo;
    if (contexto >= 30001) {
        arquivo = QStringLiteral("Ajuda\\Sobre o Sistema.chm");
    } else if (contexto == 11111) {
        arquivo = QStringLiteral("Ajuda\\PassoaPasso.chm");
        // 11111 only selects the file; it is not passed on as a topic, and abre receives 0.
        contexto = 0;
    } else {
        arquivo = QStringLiteral("Ajuda\\Menu.chm");
    }
    if (comum::servicos().ajuda) comum::servicos().ajuda->abre(ArquivoDaInstalacao(arquivo), contexto);
}

QStringList BlocoDeErro(const QDateTime& momento, const QString& rotina, long numero, const QString& descricao) {
    const QDate d = momento.date();
    const QString data = QStringLiteral("%1/%2/%3")
                             .arg(d.day(), 2, 10, QChar('0'))
                             .arg(comum::NomeDoMes(d.month()))
                             .arg(d.year(), 4, 10, QChar('0'));
    // The empty last line separates this block from the next one appended to the log.
    return {data + QStringLiteral("  ") + momento.time().toString(QStringLiteral("HH:mm")),
            QStringLiteral("Usuário: ") + comum::programa().NomeUsuario,
            QStringLiteral("Programa: ") + TituloPrograma,
            QStringLiteral("Rotina: ") + rotina,
            QStringLiteral("Versão ") + VersaoEmUso(),
            QStringLiteral("Erro número: ") + QString::number(numero),
            QStringLiteral("Descrição: ") + descricao,
            QString()};
}

void MostraErro(const QString& rotina, long numero, const QString& descricao) {
    const QChar cr('\r');
    const QString texto =
        QStringLiteral("Erro no Programa ") + TituloPrograma + QStringLiteral(". Informe as seguintes") + cr +
        QStringLiteral("informações do erro ao desenvolvedor :") + cr + cr +
        QStringLiteral("Rotina em que houve o erro: ") + rotina + cr + QStringLiteral("Versão ") + VersaoEmUso() + cr +
        QStringLiteral("Erro número: ") + QString::number(numero) + cr + QStringLiteral("Descrição: ") + descricao;

    // The block goes to disk before the box is shown; a log that cannot be written is lost silently.
    const QDateTime agora = comum::servicos().relogio ? comum::Agora() : QDateTime::currentDateTime();
    // The log takes its description from DescricaoNoLog, while the box shows descricao as it was
    // received.
    QStringList linhas = BlocoDeErro(agora, rotina, numero, comum::DescricaoNoLog(int(numero), descricao));
    comum::GravaErro(comum::NosDados(QStringLiteral("Dados\\Erros.txt")), linhas);

    comum::MsgBox(texto, comum::vb::Critical | comum::vb::OKOnly, QStringLiteral("Tratamento de Erros"));
}

} // namespace menu
