#include "CopiaBanco.h"
#include "core/AcompanhaMotor.h"
#include "core/BancoDados.h"
#include "core/ParaAoSair.h"
#include "core/Transacao.h"
#include "core/Verificacao.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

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

namespace {

// The bytes of origem into a new file novo, in the kernel where it can (no trip through our memory).
// A stop asked for ends it between two pieces, throwing as an interrupted statement does.
void copiaBytes(const QString& origem, const QString& novo, const std::atomic<bool>& para) {
    const int de = ::open(QFile::encodeName(origem).constData(), O_RDONLY | O_CLOEXEC);
    if (de < 0) throw ErroBanco(3024, QStringLiteral("O arquivo '%1' não foi encontrado.").arg(nativo(origem)));
    const int destino = ::open(QFile::encodeName(novo).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (destino < 0) {
        ::close(de);
        throw ErroBanco(ErroDisco, QStringLiteral("Não foi possível gravar '%1'.").arg(nativo(novo)));
    }
    bool ok = true;
    struct stat info {};
    if (::fstat(de, &info) != 0) ok = false;
    off_t falta = ok ? info.st_size : 0;
    bool peloNucleo = true;
    std::vector<char> bloco;
    constexpr off_t Trecho = off_t(64) << 20;
    off_t escritos = 0, enviados = 0;
    // Pieces small enough that a stop is heard at once even on a slow share.
    constexpr off_t PecaComParada = off_t(4) << 20;
    bool parado = false;
    while (ok && falta > 0) {
        if (para) {
            parado = true;
            break;
        }
        ssize_t n = -1;
        if (peloNucleo) {
            n = ::copy_file_range(de, nullptr, destino, nullptr, size_t(std::min<off_t>(falta, PecaComParada)), 0);
            if (n < 0 && (errno == ENOSYS || errno == EXDEV || errno == EINVAL || errno == EOPNOTSUPP)) {
                peloNucleo = false;
                continue;
            }
        } else {
            bloco.resize(1 << 20);
            n = ::read(de, bloco.data(), std::min<size_t>(bloco.size(), size_t(falta)));
            for (ssize_t escrito = 0; n > 0 && escrito < n;) {
                const ssize_t w = ::write(destino, bloco.data() + escrito, size_t(n - escrito));
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) {
                    n = -1;
                    break;
                }
                escrito += w;
            }
        }
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false; // an error, or the file cut short under us
        } else {
            falta -= n;
            escritos += n;
            // The disk starts on what is copied while the rest is copied and checked: the copy's
            // final wait for the disk is then for what is left, not for the whole file.
            if (escritos - enviados >= Trecho || falta == 0) {
                ::sync_file_range(destino, enviados, escritos - enviados, SYNC_FILE_RANGE_WRITE);
                enviados = escritos;
            }
        }
    }
    ::close(de);
    if (::close(destino) != 0) ok = false;
    if (parado) throw BancoDados::erroDe(SQLITE_INTERRUPT, QStringLiteral("interrupted"));
    if (!ok) throw ErroBanco(ErroDisco, QStringLiteral("Não foi possível gravar '%1'.").arg(nativo(novo)));
}

} // namespace

namespace {

// The pages of origem copied to novo under one read transaction. The copy is checked whole unless
// verificado names a file of the same version that passed that check, with origem not written
// since (a write outside the engine moves no counter). The check runs on origem under the same
// read while its bytes are copied: those are exactly the pages of the copy, and the check's reads
// and the copy share the system's cache instead of following each other.
void copiaDasPaginas(const QString& origem, const QString& novo, const QString& verificado, bool sincroniza = true) {
    RemoveComJornal(novo);
    try {
        auto banco = BancoDados::abre(origem);
        // A read transaction holds the file: no write of any program commits into it until the
        // copy is made (a broken write's journal is rolled back by the engine as the read starts).
        comum::LeituraUnica leitura(*banco);
        banco->valor(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
        const bool jaVisto = !verificado.isEmpty() && MesmaVersao(origem, verificado) &&
                             QFileInfo(origem).lastModified() <= QFileInfo(verificado).lastModified();
        std::exception_ptr falhaDaCopia;
        bool integro = true;
        {
            std::atomic<bool> para{false}, feita{false};
            std::thread copia([&] {
                try {
                    copiaBytes(origem, novo, para);
                } catch (...) {
                    falhaDaCopia = std::current_exception();
                }
                feita = true;
            });
            // A check that throws (a cancel among them) stops the copy too.
            const comum::ParaAoSair espera(copia, para);
            if (!jaVisto) integro = banco->integro();
            // The job of this thread hears the wait too: its box repaints, and a cancel stops the copy.
            while (!feita) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                if (!para && !comum::AcompanhaMotor::continuaAtual()) para = true;
            }
        }
        if (falhaDaCopia) std::rethrow_exception(falhaDaCopia);
        if (!integro) throw ErroBanco(3049, TextoDanificado(origem));
    } catch (...) {
        RemoveComJornal(novo);
        throw;
    }
    if (sincroniza) GravaNoDisco(novo);
}

} // namespace

void CopiaDasPaginas(const QString& origem, const QString& novo) {
    copiaDasPaginas(origem, novo, origem);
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

namespace {

// The header's change counter, page count and free-page list (moved by every commit), the engine's
// stamp of that counter, and the file's size; empty when unreadable.
QByteArray versaoDoArquivo(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray cabecalho = f.read(100);
    if (cabecalho.size() < 100 || !cabecalho.startsWith("SQLite format 3")) return {};
    return cabecalho.mid(24, 16) + cabecalho.mid(92, 8) + QByteArray::number(f.size());
}

} // namespace

QString TextoDanificado(const QString& arquivo) {
    return QStringLiteral("O arquivo '%1' está danificado.").arg(nativo(arquivo));
}

bool MesmaVersao(const QString& a, const QString& b) {
    const QByteArray va = versaoDoArquivo(a);
    return !va.isEmpty() && va == versaoDoArquivo(b);
}

void VerificaBancoDoSistema(const QString& arquivo, bool completa) {
    auto banco = BancoDados::abre(arquivo);
    const bool integro = completa ? banco->integro()
                                  : banco->valor(QStringLiteral("PRAGMA quick_check(sqlite_master)")).toString() ==
                                        QLatin1String("ok");
    if (!integro) throw ErroBanco(3049, TextoDanificado(arquivo));
    if (!banco->existeTabela(QStringLiteral("DadosEmpresa")))
        throw ErroBanco(ErroFormato,
                        QStringLiteral("O arquivo '%1' não é um banco de dados do sistema.").arg(nativo(arquivo)));
}

void CopiaVerificada(const QString& origem, const QString& destino, const QString& temporario, bool mesmasLinhas,
                     ModoCopia modo) {
    if (!mesmasLinhas) return CopiaVerificadaAlterando(origem, destino, temporario, {}, modo);
    QMap<QString, qint64> linhas;
    {
        auto banco = BancoDados::abre(origem);
        linhas = ContaLinhas(*banco);
    }
    CopiaVerificadaAlterando(origem, destino, temporario, [&](BancoDados& copia) {
        if (ContaLinhas(copia) != linhas)
            throw ErroBanco(3000,
                            QStringLiteral("A cópia de '%1' não tem as mesmas linhas do original.").arg(nativo(origem)));
    }, modo);
}

void CopiaVerificadaAlterando(const QString& origem, const QString& destino, const QString& temporario,
                              const std::function<void(BancoDados&)>& altera, ModoCopia modo,
                              const QString& verificado) {
    const QString temp = temporario.isEmpty() ? TemporarioAoLado(destino) : temporario;
    try {
        // A page copy is checked whole as it is made (or was, as verificado); the engine's own
        // writes below keep it sound, so only its schema is looked at again.
        if (modo == ModoCopia::Compactada) CopiaPeloMotor(origem, temp);
        // A copy that is changed next goes to disk once, after the change.
        else
            copiaDasPaginas(origem, temp, verificado, !altera);
        if (altera) {
            {
                auto copia = BancoDados::abre(temp);
                // The copy is nobody else's until it is renamed into place, which comes only after
                // it is forced to disk whole; any failure throws it away. So its changes need no
                // journal on disk and no wait for the disk, and a large cache keeps the indexes'
                // pages in memory.
                copia->valor(QStringLiteral("PRAGMA journal_mode = MEMORY"));
                copia->executa(QStringLiteral("PRAGMA synchronous = OFF"));
                copia->executa(QStringLiteral("PRAGMA cache_size = -262144"));
                altera(*copia);
                copia->fecha();
            }
            GravaNoDisco(temp);
        }
        VerificaBancoDoSistema(temp, modo == ModoCopia::Compactada);
        // The engine makes the copy with its own default access; the file it replaces keeps the
        // access the installation gave it, or the other users of a shared folder lose it.
        if (QFileInfo::exists(destino) && !QFile::setPermissions(temp, QFileInfo(destino).permissions()))
            throw ErroBanco(ErroDisco, QStringLiteral("Não foi possível dar a '%1' o acesso de '%2'.")
                                           .arg(nativo(temp), nativo(destino)));
        ParaSeCancelado();
        Substitui(temp, destino);
    } catch (...) {
        RemoveComJornal(temp);
        throw;
    }
}

void ParaSeCancelado() {
    if (comum::AcompanhaMotor::interrompidoAtual())
        throw BancoDados::erroDe(SQLITE_INTERRUPT, QStringLiteral("interrupted"));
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
