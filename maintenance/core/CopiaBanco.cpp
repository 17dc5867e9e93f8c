#include "CopiaBanco.h"
#include "core/BancoDados.h"
#include "core/Verificacao.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace manut {

using comum::BancoDados;
using comum::ErroBanco;

namespace {

constexpr int ErroDisco = 3043;
constexpr int ErroFormato = 3343;

QString nativo(const QString& caminho) {
    return QDir::toNativeSeparators(caminho);
}

QString identificador(const QString& nome) {
    return QLatin1Char('"') + QString(nome).replace('"', QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

QString TemporarioAoLado(const QString& arquivo, const QString& uso) {
    const QFileInfo alvo(arquivo);
    const QString meio = uso.isEmpty() ? QString() : uso + QLatin1Char('.');
    return alvo.absoluteDir().filePath(
        QStringLiteral(".~%1.%2%3.tmp").arg(alvo.fileName(), meio).arg(qint64(::getpid())));
}

bool Sincroniza(const QString& caminho, bool pasta) {
    const int fd = ::open(QFile::encodeName(caminho).constData(), (pasta ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void GravaNoDisco(const QString& arquivo) {
    if (!Sincroniza(arquivo)) throw ErroBanco(ErroDisco, QStringLiteral("Não foi possível gravar '%1'.").arg(nativo(arquivo)));
}

void RemoveComJornal(const QString& arquivo) {
    QFile::remove(arquivo);
    QFile::remove(arquivo + QStringLiteral("-journal"));
    QFile::remove(comum::ArquivoVerificacao(arquivo));
}

void CopiaPeloMotor(const QString& origem, const QString& novo) {
    RemoveComJornal(novo);
    {
        auto banco = BancoDados::abre(origem);
        // One statement, one read snapshot: the copy is consistent while others write.
        banco->executa(QStringLiteral("VACUUM INTO ?"), {nativo(novo)});
        banco->fecha();
    }
    GravaNoDisco(novo);
}

QMap<QString, qint64> ContaLinhas(BancoDados& banco) {
    QStringList tabelas;
    {
        QSqlQuery q = banco.consulta(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
        while (q.next())
            tabelas << q.value(0).toString();
    }
    QMap<QString, qint64> r;
    for (const QString& t : tabelas)
        r.insert(t, banco.valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(identificador(t))).toLongLong());
    return r;
}

void VerificaBancoDoSistema(const QString& arquivo) {
    auto banco = BancoDados::abre(arquivo);
    if (!banco->integro())
        throw ErroBanco(3049, QStringLiteral("O arquivo '%1' está danificado.").arg(nativo(arquivo)));
    if (!banco->existeTabela(QStringLiteral("DadosEmpresa")))
        throw ErroBanco(ErroFormato,
                        QStringLiteral("O arquivo '%1' não é um banco de dados do sistema.").arg(nativo(arquivo)));
}

void CopiaVerificada(const QString& origem, const QString& destino, const QString& temporario, bool mesmasLinhas) {
    if (!mesmasLinhas) return CopiaVerificadaAlterando(origem, destino, temporario, {});
    QMap<QString, qint64> linhas;
    {
        auto banco = BancoDados::abre(origem);
        linhas = ContaLinhas(*banco);
    }
    CopiaVerificadaAlterando(origem, destino, temporario, [&](BancoDados& copia) {
        if (ContaLinhas(copia) != linhas)
            throw ErroBanco(3000,
                            QStringLiteral("A cópia de '%1' não tem as mesmas linhas do original.").arg(nativo(origem)));
    });
}

void CopiaVerificadaAlterando(const QString& origem, const QString& destino, const QString& temporario,
                              const std::function<void(BancoDados&)>& altera) {
    const QString temp = temporario.isEmpty() ? TemporarioAoLado(destino) : temporario;
    try {
        CopiaPeloMotor(origem, temp);
        if (altera) {
            {
                auto copia = BancoDados::abre(temp);
                altera(*copia);
                copia->fecha();
            }
            GravaNoDisco(temp);
        }
        VerificaBancoDoSistema(temp);
        // The engine makes the copy with its own default access; the file it replaces keeps the
        // access the installation gave it, or the other users of a shared folder lose it.
        if (QFileInfo::exists(destino) && !QFile::setPermissions(temp, QFileInfo(destino).permissions()))
            throw ErroBanco(ErroDisco, QStringLiteral("Não foi possível dar a '%1' o acesso de '%2'.")
                                           .arg(nativo(temp), nativo(destino)));
        Substitui(temp, destino);
    } catch (...) {
        RemoveComJornal(temp);
        throw;
    }
}

void Substitui(const QString& novo, const QString& destino) {
    // A journal beside the replaced file is its own: rolled back first when the old file still opens.
    const QString jornal = destino + QStringLiteral("-journal");
    if (QFileInfo::exists(jornal)) {
        try {
            auto antigo = BancoDados::abre(destino);
            antigo->valor(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
            antigo->fecha();
        } catch (const ErroBanco&) {
        }
    }
    if (std::rename(QFile::encodeName(novo).constData(), QFile::encodeName(destino).constData()) != 0)
        throw ErroBanco(ErroDisco,
                        QStringLiteral("Não foi possível substituir '%1' por '%2'.").arg(nativo(destino), nativo(novo)));
    QFile::remove(jornal);
    Sincroniza(QFileInfo(destino).absolutePath(), true);
}

} // namespace manut
