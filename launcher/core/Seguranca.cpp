/*
 * Decides whether the update settings and the updater program may be used, judging them by POSIX
 * ownership and permission bits, and words the refusals for the user. LeConfigAtualizacao checks
 * the file's mode before reading it and returns the settings with a state; VerificaAtualizador
 * returns the first condition that fails. Each result has a matching message function, in which an
 * empty string means there is nothing to report.
 */
#include "Seguranca.h"
#include "core/PastasPrograma.h"
#include "core/Programa.h"
#include "core/TextoWindows.h"
#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace menu {

QString ArquivoConfigAtualizacao() {
    return comum::NoPrograma(QStringLiteral("Atualizacao.ini"));
}

ConfigAtualizacao LeConfigAtualizacao(const QString& arquivo) {
    ConfigAtualizacao c;
    const QByteArray nativo = QFile::encodeName(arquivo);
    struct stat st {};
    // stat follows links, so with a linked settings file it is the target's type and mode that
    // count.
    if (::stat(nativo.constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        c.estado = EstadoConfig::Ausente;
        return c;
    }
    // Any group or other bit refuses the file, even execute: 0600 passes, while 0640 leaves 0040
    // after the mask. This comes before reading, so a refused file leaves servidor at its
    // defaults.
    if (st.st_mode & (S_IRWXG | S_IRWXO)) {
        c.estado = EstadoConfig::Exposta;
        return c;
    }
    bool ok = false;
    const QStringList linhas = comum::LeLinhas(arquivo, &ok);
    if (!ok) {
        c.estado = EstadoConfig::Ilegivel;
        return c;
    }
    for (const QString& linha : linhas) {
        const QString l = linha.trimmed();
        if (l.isEmpty() || l.startsWith(';') || l.startsWith('#') || l.startsWith('[')) continue;
        const qsizetype igual = l.indexOf('=');
        // Skips lines without "=" (-1) and lines that start with it (0), which have no key.
        if (igual <= 0) continue;
        const QString chave = l.left(igual).trimmed().toLower();
        // The split is at the first "=", so a value may contain more of them: "Senha=a=b" gives
        // "a=b". Blanks at both ends are lost. Keys ignore case, and when one is repeated the last
        // line wins.
        const QString valor = l.mid(igual + 1).trimmed();
        if (chave == QLatin1String("host"))
            c.servidor.host = valor;
        else if (chave == QLatin1String("porta"))
            c.servidor.porta = valor.toInt();
        else if (chave == QLatin1String("usuario"))
            c.servidor.usuario = valor;
        else if (chave == QLatin1String("senha"))
            c.servidor.senha = valor;
    }
    // toInt gives 0 for text that is not a number, so "Porta=abc" ends up as Incompleta; a file
    // with no Porta line keeps the default 21 and passes.
    const bool portaBoa = c.servidor.porta > 0 && c.servidor.porta < 65536;
    c.estado = c.servidor.host.isEmpty() || c.servidor.senha.isEmpty() || c.servidor.usuario.isEmpty() || !portaBoa
                   ? EstadoConfig::Incompleta
                   : EstadoConfig::Lida;
    return c;
}

QString MensagemConfig(EstadoConfig estado, const QString& arquivo) {
    const QString nome = QDir::toNativeSeparators(arquivo);
    switch (estado) {
    case EstadoConfig::Lida:
        return {};
    case EstadoConfig::Ausente:
        return QStringLiteral("O servidor de atualizações não está configurado nesta instalação.\r"
                              "Falta o arquivo %1.")
            .arg(nome);
    case EstadoConfig::Exposta:
        return QStringLiteral("O arquivo %1 guarda a senha do servidor de atualizações e pode ser lido por outros "
                              "usuários.\rPor segurança ele não foi usado. Deixe-o acessível só ao seu dono "
                              "(permissão 600) e tente de novo.")
            .arg(nome);
    case EstadoConfig::Incompleta:
        return QStringLiteral("O arquivo %1 não informa o servidor, o usuário, a senha ou uma porta válida para as "
                              "atualizações.")
            .arg(nome);
    case EstadoConfig::Ilegivel:
        return QStringLiteral("Não foi possível ler o arquivo %1.").arg(nome);
    }
    // The switch has no default, so a compiler can warn when a new state lacks a message; this
    // return covers values outside the enumeration.
    return {};
}

QString ArquivoAtualizador() {
    return comum::NosDados(QStringLiteral("Atualizacao.DLL"));
}

Confianca VerificaAtualizador(const QString& arquivo) {
    const QByteArray nativo = QFile::encodeName(arquivo);
    struct stat st {};
    // lstat examines the link itself instead of its target, which is what lets the next test
    // report a link as NaoRegular.
    if (::lstat(nativo.constData(), &st) != 0) return Confianca::Ausente;
    if (!S_ISREG(st.st_mode)) return Confianca::NaoRegular;
    const uid_t eu = ::geteuid();
    // Ownership matters besides the mode, since an owner can give himself write permission at any
    // time. Root is accepted for updaters installed by the administrator.
    if (st.st_uid != eu && st.st_uid != 0) return Confianca::DonoEstranho;
    // 0755 passes; 0775 leaves 0020 after the mask and is refused.
    if (st.st_mode & (S_IWGRP | S_IWOTH)) return Confianca::GravavelPorOutros;

    // The folder is checked as well because write permission there allows the file to be replaced,
    // whatever the file's own mode is.
    const QByteArray pasta = QFile::encodeName(QFileInfo(arquivo).absolutePath());
    struct stat sp {};
    if (::stat(pasta.constData(), &sp) != 0) return Confianca::Ausente;
    // A folder with a foreign owner gets the same result as one with a loose mode, so the message
    // speaks of both cases as a folder others can change.
    if ((sp.st_uid != eu && sp.st_uid != 0) || (sp.st_mode & (S_IWGRP | S_IWOTH)))
        return Confianca::PastaGravavelPorOutros;
    // Tested last, so a missing execute permission is reported only when ownership and write
    // permissions have passed.
    if (::access(nativo.constData(), X_OK) != 0) return Confianca::NaoExecutavel;
    return Confianca::Confiavel;
}

// The shared opening is built once and each case adds only its reason; a new Confianca value needs
// its own case here, or it yields an empty message that reads as no problem.
QString MensagemAtualizador(Confianca c, const QString& arquivo) {
    const QString nome = QDir::toNativeSeparators(arquivo);
    const QString naoRodou = QStringLiteral("O atualizador %1 não foi executado: ").arg(nome);
    switch (c) {
    case Confianca::Confiavel:
        return {};
    case Confianca::Ausente:
        return naoRodou + QStringLiteral("o arquivo não foi encontrado.");
    case Confianca::NaoRegular:
        return naoRodou + QStringLiteral("ele não é um arquivo comum (é um atalho, uma pasta ou outro tipo).");
    case Confianca::DonoEstranho:
        return naoRodou + QStringLiteral("ele pertence a outro usuário.");
    case Confianca::GravavelPorOutros:
        return naoRodou + QStringLiteral("outros usuários podem alterá-lo. Peça ao administrador que corrija as "
                                         "permissões.");
    case Confianca::PastaGravavelPorOutros:
        return naoRodou + QStringLiteral("a pasta onde ele está pode ser alterada por outros usuários. Peça ao "
                                         "administrador que corrija as permissões.");
    case Confianca::NaoExecutavel:
        return naoRodou + QStringLiteral("ele não tem permissão de execução.");
    }
    return {};
}

} // namespace menu
