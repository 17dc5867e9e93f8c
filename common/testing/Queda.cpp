#include "Queda.h"
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace comum::teste {

namespace {

// The exit status of a child ended by the harness at its step.
constexpr int SaidaDaQueda = 86;

// The child's step counter. Only a child under the harness counts; elsewhere nothing changes.
bool contando = false;
int passoAlvo = 0; // 0: count only
int passosFeitos = 0;

void Passo() {
    if (!contando) return;
    // Dies before the step is done: no destructor, no atexit, no rollback of ours.
    if (++passosFeitos == passoAlvo) _exit(SaidaDaQueda);
}

// A VFS over the default one ("unix") that counts the writes, syncs and truncations of databases
// and journals, and every file deletion (a journal's deletion is the commit).
sqlite3_vfs* vfsReal = nullptr;
sqlite3_vfs vfsQueda;

struct ArquivoQueda {
    sqlite3_file base;
    sqlite3_file* real; // the default VFS's file, in the same allocation just after this one
    bool conta;
};

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<ArquivoQueda*>(f)->real;
}

void PassoDe(sqlite3_file* f) {
    if (reinterpret_cast<ArquivoQueda*>(f)->conta) Passo();
}

int Fecha(sqlite3_file* f) {
    sqlite3_file* r = Real(f);
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}
int Le(sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
    return Real(f)->pMethods->xRead(Real(f), p, n, o);
}
int Escreve(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    PassoDe(f);
    return Real(f)->pMethods->xWrite(Real(f), p, n, o);
}
int Trunca(sqlite3_file* f, sqlite3_int64 n) {
    PassoDe(f);
    return Real(f)->pMethods->xTruncate(Real(f), n);
}
// A sync is a step, but the disk is not waited for: a process that dies loses nothing the kernel
// already holds, so the states a crash can leave are the same, and hundreds of runs take seconds.
int Sincroniza(sqlite3_file* f, int) {
    PassoDe(f);
    return SQLITE_OK;
}
int Tamanho(sqlite3_file* f, sqlite3_int64* n) {
    return Real(f)->pMethods->xFileSize(Real(f), n);
}
int Trava(sqlite3_file* f, int nivel) {
    return Real(f)->pMethods->xLock(Real(f), nivel);
}
int Destrava(sqlite3_file* f, int nivel) {
    return Real(f)->pMethods->xUnlock(Real(f), nivel);
}
int TravaReservada(sqlite3_file* f, int* r) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), r);
}
int Controle(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int Setor(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int Caracteristicas(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int pagina, int tamanho, int estende, void volatile** p) {
    sqlite3_file* r = Real(f);
    return r->pMethods->iVersion >= 2 ? r->pMethods->xShmMap(r, pagina, tamanho, estende, p) : SQLITE_IOERR;
}
int ShmLock(sqlite3_file* f, int inicio, int n, int flags) {
    sqlite3_file* r = Real(f);
    return r->pMethods->iVersion >= 2 ? r->pMethods->xShmLock(r, inicio, n, flags) : SQLITE_IOERR;
}
void ShmBarrier(sqlite3_file* f) {
    sqlite3_file* r = Real(f);
    if (r->pMethods->iVersion >= 2) r->pMethods->xShmBarrier(r);
}
int ShmUnmap(sqlite3_file* f, int apaga) {
    sqlite3_file* r = Real(f);
    return r->pMethods->iVersion >= 2 ? r->pMethods->xShmUnmap(r, apaga) : SQLITE_OK;
}
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
    sqlite3_file* r = Real(f);
    if (r->pMethods->iVersion >= 3) return r->pMethods->xFetch(r, o, n, p);
    *p = nullptr;
    return SQLITE_OK;
}
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
    sqlite3_file* r = Real(f);
    return r->pMethods->iVersion >= 3 ? r->pMethods->xUnfetch(r, o, p) : SQLITE_OK;
}

const sqlite3_io_methods metodosQueda = {
    3,        Fecha,          Le,       Escreve, Trunca,          Sincroniza, Tamanho, Trava,
    Destrava, TravaReservada, Controle, Setor,   Caracteristicas, ShmMap,     ShmLock, ShmBarrier,
    ShmUnmap, Fetch,          Unfetch};

int Abre(sqlite3_vfs*, const char* nome, sqlite3_file* f, int flags, int* saida) {
    auto* a = reinterpret_cast<ArquivoQueda*>(f);
    a->real = reinterpret_cast<sqlite3_file*>(a + 1);
    std::memset(a->real, 0, size_t(vfsReal->szOsFile));
    // Temporary files and statement journals die with the process and never reach the next start.
    a->conta =
        (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_WAL)) != 0;
    const int rc = vfsReal->xOpen(vfsReal, nome, a->real, flags, saida);
    // SQLite calls xClose whenever pMethods is set, even after a failed open.
    a->base.pMethods = a->real->pMethods ? &metodosQueda : nullptr;
    return rc;
}
int Apaga(sqlite3_vfs*, const char* nome, int) {
    Passo();
    return vfsReal->xDelete(vfsReal, nome, 0);
}
int Acessa(sqlite3_vfs*, const char* nome, int flags, int* r) {
    return vfsReal->xAccess(vfsReal, nome, flags, r);
}
int CaminhoCompleto(sqlite3_vfs*, const char* nome, int n, char* saida) {
    return vfsReal->xFullPathname(vfsReal, nome, n, saida);
}
void* DlOpen(sqlite3_vfs*, const char* nome) {
    return vfsReal->xDlOpen(vfsReal, nome);
}
void DlError(sqlite3_vfs*, int n, char* saida) {
    vfsReal->xDlError(vfsReal, n, saida);
}
void (*DlSym(sqlite3_vfs*, void* h, const char* simbolo))(void) {
    return vfsReal->xDlSym(vfsReal, h, simbolo);
}
void DlClose(sqlite3_vfs*, void* h) {
    vfsReal->xDlClose(vfsReal, h);
}
int Aleatorio(sqlite3_vfs*, int n, char* saida) {
    return vfsReal->xRandomness(vfsReal, n, saida);
}
int Dorme(sqlite3_vfs*, int micro) {
    return vfsReal->xSleep(vfsReal, micro);
}
int Agora(sqlite3_vfs*, double* t) {
    return vfsReal->xCurrentTime(vfsReal, t);
}
int UltimoErro(sqlite3_vfs*, int n, char* saida) {
    return vfsReal->xGetLastError(vfsReal, n, saida);
}
int Agora64(sqlite3_vfs*, sqlite3_int64* t) {
    return vfsReal->xCurrentTimeInt64(vfsReal, t);
}
int DefineChamada(sqlite3_vfs*, const char* nome, sqlite3_syscall_ptr p) {
    return vfsReal->xSetSystemCall(vfsReal, nome, p);
}
sqlite3_syscall_ptr LeChamada(sqlite3_vfs*, const char* nome) {
    return vfsReal->xGetSystemCall(vfsReal, nome);
}
const char* ProximaChamada(sqlite3_vfs*, const char* nome) {
    return vfsReal->xNextSystemCall(vfsReal, nome);
}

// The shim is the process's default VFS for the length of one harness run, in this process and
// its children: every connection the run opens (the fixture's, the children's, the checks') goes
// through it and none waits for the disk. Connections opened before keep the VFS they had.
class UsaVfsQueda {
public:
    UsaVfsQueda() {
        sqlite3_initialize();
        anterior_ = sqlite3_vfs_find(nullptr);
        if (anterior_ == &vfsQueda) return; // a run inside a run's child
        vfsReal = anterior_;
        vfsQueda = sqlite3_vfs{};
        vfsQueda.iVersion = std::min(vfsReal->iVersion, 3);
        vfsQueda.szOsFile = int(sizeof(ArquivoQueda)) + vfsReal->szOsFile;
        vfsQueda.mxPathname = vfsReal->mxPathname;
        vfsQueda.zName = "queda";
        vfsQueda.xOpen = Abre;
        vfsQueda.xDelete = Apaga;
        vfsQueda.xAccess = Acessa;
        vfsQueda.xFullPathname = CaminhoCompleto;
        vfsQueda.xDlOpen = DlOpen;
        vfsQueda.xDlError = DlError;
        vfsQueda.xDlSym = DlSym;
        vfsQueda.xDlClose = DlClose;
        vfsQueda.xRandomness = Aleatorio;
        vfsQueda.xSleep = Dorme;
        vfsQueda.xCurrentTime = Agora;
        vfsQueda.xGetLastError = UltimoErro;
        vfsQueda.xCurrentTimeInt64 = Agora64;
        vfsQueda.xSetSystemCall = DefineChamada;
        vfsQueda.xGetSystemCall = LeChamada;
        vfsQueda.xNextSystemCall = ProximaChamada;
        // BancoDados opens through Qt's driver, which shares this libsqlite3 and so this default.
        sqlite3_vfs_register(&vfsQueda, 1);
        registrado_ = true;
    }
    ~UsaVfsQueda() {
        if (!registrado_) return;
        sqlite3_vfs_register(anterior_, 1);
        sqlite3_vfs_unregister(&vfsQueda);
    }
    UsaVfsQueda(const UsaVfsQueda&) = delete;
    UsaVfsQueda& operator=(const UsaVfsQueda&) = delete;

private:
    sqlite3_vfs* anterior_ = nullptr;
    bool registrado_ = false;
};

// In the child only: counts from zero and ends the process before step `alvo` (0: never).
void AtivaQueda(int alvo) {
    passoAlvo = alvo;
    passosFeitos = 0;
    contando = true;
}

// ---------------------------------------------------------------------------------------------
// One child run.

enum class Fim { Completo, Queda, Pendurado, Outro };

struct Filho {
    Fim fim = Fim::Outro;
    int passos = 0;
    QString erro;    // what the command raised, or a check that failed inside the child
    QString detalhe; // how an unexpected end ended
};

void EscreveTudo(int fd, const QByteArray& dados) {
    qsizetype feito = 0;
    while (feito < dados.size()) {
        const ssize_t n = ::write(fd, dados.constData() + feito, size_t(dados.size() - feito));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        feito += n;
    }
}

QString TextoDoErro(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const ErroBanco& x) {
        return QStringLiteral("%1: %2").arg(x.numero()).arg(x.descricao());
    } catch (const std::exception& x) {
        return QString::fromLocal8Bit(x.what());
    } catch (...) {
        return QStringLiteral("exceção desconhecida");
    }
}

[[noreturn]] void NoFilho(const CasoQueda& caso, PastaDadosTeste& dados, int alvo, int saida) {
    const bool jaFalhou = QTest::currentTestFailed();
    AtivaQueda(alvo);
    QString erro;
    try {
        caso.comando(dados);
    } catch (...) {
        erro = TextoDoErro(std::current_exception());
    }
    contando = false;
    // A QVERIFY that failed in the command is recorded only in this process: say so to the parent.
    if (erro.isEmpty() && !jaFalhou && QTest::currentTestFailed())
        erro = QStringLiteral("uma verificação falhou dentro do comando");
    EscreveTudo(saida, QByteArray::number(passosFeitos) + '\n' + erro.toUtf8());
    _exit(0);
}

Filho Executa(const CasoQueda& caso, PastaDadosTeste& dados, int alvo) {
    Filho f;
    int canal[2];
    if (::pipe2(canal, O_CLOEXEC) != 0) {
        f.detalhe = QStringLiteral("pipe: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return f;
    }
    // Output buffered here must not be written again by the child (it never flushes, but its
    // copy of the buffers would be written if it ever did).
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        f.detalhe = QStringLiteral("fork: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        ::close(canal[0]);
        ::close(canal[1]);
        return f;
    }
    if (pid == 0) {
        ::close(canal[0]);
        NoFilho(caso, dados, alvo, canal[1]);
    }
    ::close(canal[1]);

    // The child holds the other end until it ends: end of file is its end.
    QByteArray recebido;
    bool pendurado = false;
    const QDeadlineTimer prazo(caso.opcoes.limiteMs);
    for (;;) {
        const qint64 resta = prazo.remainingTime();
        if (resta <= 0) {
            pendurado = true;
            break;
        }
        pollfd p{canal[0], POLLIN, 0};
        const int n = ::poll(&p, 1, int(std::min<qint64>(resta, 1000)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        if (n == 0) continue;
        char buffer[4096];
        const ssize_t lidos = ::read(canal[0], buffer, sizeof buffer);
        if (lidos < 0 && errno == EINTR) continue;
        if (lidos <= 0) break;
        recebido.append(buffer, lidos);
    }
    ::close(canal[0]);
    if (pendurado) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (pendurado) {
        f.fim = Fim::Pendurado;
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == SaidaDaQueda) {
        f.fim = Fim::Queda;
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && recebido.contains('\n')) {
        f.fim = Fim::Completo;
        const qsizetype quebra = recebido.indexOf('\n');
        f.passos = recebido.left(quebra).toInt();
        f.erro = QString::fromUtf8(recebido.mid(quebra + 1));
    } else if (WIFSIGNALED(status)) {
        f.detalhe = QStringLiteral("sinal %1 (%2)")
                        .arg(WTERMSIG(status))
                        .arg(QString::fromLocal8Bit(strsignal(WTERMSIG(status))));
    } else {
        f.detalhe = QStringLiteral("código de saída %1").arg(WEXITSTATUS(status));
    }
    return f;
}

// ---------------------------------------------------------------------------------------------
// The states compared.

const QString Esquema = QStringLiteral("(esquema)");
const QByteArray Ausente = QByteArrayLiteral("ausente");

// Every row of a table, in rowid order, every column with its type: equal digests, equal rows.
QByteArray Resumo(BancoDados& banco, const QString& tabela) {
    QStringList consultas;
    if (tabela == Esquema) {
        // The page numbers are where the file happens to keep a table, not what it holds.
        consultas << QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name");
    } else {
        const QVariant nome = banco.valor(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
            {tabela});
        if (nome.isNull()) return Ausente;
        // A name the file's own schema holds, quoted as an identifier (names cannot be bound).
        const QString id =
            QLatin1Char('"') + nome.toString().replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        consultas << QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(id)
                  << QStringLiteral("SELECT * FROM %1").arg(id); // a table without rowid, in key order
    }
    sqlite3_stmt* st = nullptr;
    for (const QString& sql : consultas) {
        if (sqlite3_prepare_v2(banco.nativo(), sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) break;
        st = nullptr;
    }
    if (!st)
        throw BancoDados::erroDe(sqlite3_errcode(banco.nativo()), QString::fromUtf8(sqlite3_errmsg(banco.nativo())));
    QCryptographicHash h(QCryptographicHash::Sha1);
    const int colunas = sqlite3_column_count(st);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int c = 0; c < colunas; ++c) {
            const int tipo = sqlite3_column_type(st, c);
            const char marca = char('0' + tipo);
            h.addData(QByteArrayView(&marca, 1));
            if (tipo == SQLITE_INTEGER) {
                const sqlite3_int64 v = sqlite3_column_int64(st, c);
                h.addData(QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v));
            } else if (tipo == SQLITE_FLOAT) {
                const double v = sqlite3_column_double(st, c);
                h.addData(QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v));
            } else if (tipo != SQLITE_NULL) {
                const void* p = tipo == SQLITE_BLOB ? sqlite3_column_blob(st, c) : sqlite3_column_text(st, c);
                const int n = sqlite3_column_bytes(st, c);
                h.addData(QByteArrayView(reinterpret_cast<const char*>(&n), sizeof n));
                if (n > 0) h.addData(QByteArrayView(static_cast<const char*>(p), n));
            }
        }
        h.addData(QByteArrayView("\n", 1));
    }
    const int codigo = sqlite3_extended_errcode(banco.nativo());
    const QString mensagem = QString::fromUtf8(sqlite3_errmsg(banco.nativo()));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throw BancoDados::erroDe(codigo, mensagem);
    return h.result();
}

struct Estado {
    bool existe = false;
    QString falha;       // could not be opened or read
    QString integridade; // the first line of PRAGMA integrity_check
    QMap<QString, QByteArray> tabelas;

    bool valido() const { return !existe || (falha.isEmpty() && integridade == QLatin1String("ok")); }
    QString problema() const {
        if (!falha.isEmpty()) return QStringLiteral("não abre (%1)").arg(falha);
        return QStringLiteral("PRAGMA integrity_check diz \"%1\"").arg(integridade);
    }
    bool operator==(const Estado& o) const { return existe == o.existe && tabelas == o.tabelas; }
};

// The file as the next start of a program finds it: opened as the start-up opens it (a journal
// left by the crash is rolled back then), checked whole, its tables digested.
Estado LeEstado(const QString& arquivo, const QStringList& tabelas, bool simples = false) {
    Estado e;
    if (!QFileInfo::exists(arquivo)) return e;
    e.existe = true;
    if (simples) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) e.falha = f.errorString();
        e.integridade = QStringLiteral("ok");
        e.tabelas.insert(QFileInfo(arquivo).fileName(),
                         QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1));
        return e;
    }
    try {
        auto banco = BancoDados::abre(arquivo);
        e.integridade = banco->valor(QStringLiteral("PRAGMA integrity_check")).toString();
        if (e.integridade != QLatin1String("ok")) return e;
        QStringList nomes = tabelas;
        if (nomes.isEmpty()) {
            nomes << Esquema;
            QSqlQuery q =
                banco->consulta(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
            while (q.next())
                nomes << q.value(0).toString();
        } else if (!nomes.contains(QStringLiteral("sqlite_sequence"), Qt::CaseInsensitive)) {
            // The counters move with the rows they number.
            nomes << QStringLiteral("sqlite_sequence");
        }
        for (const QString& t : nomes)
            e.tabelas.insert(t, Resumo(*banco, t));
    } catch (const ErroBanco& x) {
        e.falha = QStringLiteral("%1: %2").arg(x.numero()).arg(x.descricao());
    }
    return e;
}

// Why a state is neither the one before nor the one after: the table to name and the text.
QPair<QString, QString> Diferenca(const Estado& e, const Estado& antes, const Estado& depois) {
    if (e.existe != antes.existe && e.existe != depois.existe)
        return {QString(), e.existe ? QStringLiteral("o arquivo existe, mas não existia antes nem depois")
                                    : QStringLiteral("o arquivo sumiu")};
    if (!e.existe) return {QString(), QStringLiteral("o arquivo sumiu")};
    QStringList nomes = e.tabelas.keys() + antes.tabelas.keys() + depois.tabelas.keys();
    nomes.removeDuplicates();
    // The counters follow their rows: a table's own state tells more than theirs.
    const QString contadores = QStringLiteral("sqlite_sequence");
    const bool temContadores = nomes.removeAll(contadores) > 0;
    auto nenhum = [&](const QString& t) {
        const QByteArray v = e.tabelas.value(t, Ausente);
        return v != antes.tabelas.value(t, Ausente) && v != depois.tabelas.value(t, Ausente);
    };
    for (const QString& t : nomes)
        if (nenhum(t)) return {t, QStringLiteral("a tabela %1 não é igual nem à de antes nem à de depois").arg(t)};
    // Every table is in one of the two states, but not all in the same one: half a command.
    QString comoAntes, comoDepois;
    for (const QString& t : nomes) {
        const QByteArray v = e.tabelas.value(t, Ausente);
        if (v != depois.tabelas.value(t, Ausente) && comoAntes.isEmpty()) comoAntes = t;
        if (v != antes.tabelas.value(t, Ausente) && comoDepois.isEmpty()) comoDepois = t;
    }
    if (!comoAntes.isEmpty() && !comoDepois.isEmpty())
        return {comoAntes,
                QStringLiteral("meio comando gravado: a tabela %1 ficou como antes e a tabela %2 já como depois")
                    .arg(comoAntes, comoDepois)};
    if (temContadores && nenhum(contadores))
        return {contadores, QStringLiteral("os contadores (sqlite_sequence) não são iguais nem aos de antes nem aos "
                                           "de depois")};
    return {comoAntes.isEmpty() ? comoDepois : comoAntes,
            QStringLiteral("as tabelas estão parte como antes e parte como depois")};
}

// ---------------------------------------------------------------------------------------------
// The data folder's files, kept to start every child from the same prepared state.

using Retrato = QMap<QString, QByteArray>;

QStringList ArquivosEm(const QString& pasta) {
    QStringList r;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << QDir(pasta).relativeFilePath(it.next());
    r.sort();
    return r;
}

Retrato Retrata(const QString& pasta) {
    Retrato r;
    for (const QString& nome : ArquivosEm(pasta)) {
        QFile f(pasta + nome);
        if (!f.open(QIODevice::ReadOnly))
            throw ErroBanco(3051, QStringLiteral("Não foi possível ler '%1'.").arg(f.fileName()));
        r.insert(nome, f.readAll());
    }
    return r;
}

void Restaura(const QString& pasta, const Retrato& r) {
    for (const QString& nome : ArquivosEm(pasta))
        if (!r.contains(nome) && !QFile::remove(pasta + nome))
            throw ErroBanco(3043, QStringLiteral("Não foi possível apagar '%1'.").arg(pasta + nome));
    for (auto it = r.constBegin(); it != r.constEnd(); ++it) {
        QFile f(pasta + it.key());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(it.value()) != it.value().size())
            throw ErroBanco(3043, QStringLiteral("Não foi possível restaurar '%1'.").arg(f.fileName()));
    }
}

QByteArray Conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Files a crash left that neither state has. The compared file's own journal is SQLite's to
// reuse and is not counted.
void AnotaSobras(const QString& pasta, const Retrato& inicial, const QStringList& finais, const QString& arquivo,
                 QStringList& sobras) {
    for (const QString& nome : ArquivosEm(pasta))
        if (!inicial.contains(nome) && !finais.contains(nome) && !sobras.contains(nome) &&
            nome != arquivo + QStringLiteral("-journal"))
            sobras << nome;
}

// Every step up to `maximo`; beyond it the first ten, the last ten and a spread between.
QList<int> EscolhePassos(int total, int maximo, bool& amostra) {
    QList<int> r;
    maximo = std::max(maximo, 20);
    amostra = total > maximo;
    if (!amostra) {
        for (int i = 1; i <= total; ++i)
            r << i;
        return r;
    }
    for (int i = 1; i <= 10; ++i)
        r << i;
    const int meio = maximo - 20;
    const qint64 primeiro = 11, ultimo = total - 10;
    for (int k = 0; k < meio; ++k)
        r << int(primeiro + (ultimo - primeiro) * (k + 1) / (meio + 1));
    for (int i = total - 9; i <= total; ++i)
        r << i;
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

QString Descreve(const Filho& f, int limiteMs) {
    switch (f.fim) {
    case Fim::Pendurado:
        return QStringLiteral("o processo filho não terminou em %1 ms e foi encerrado").arg(limiteMs);
    case Fim::Outro:
        return QStringLiteral("o processo filho terminou de forma inesperada: %1").arg(f.detalhe);
    default:
        return QString();
    }
}

} // namespace

RelatorioQueda VerificaQueda(const CasoQueda& caso) {
    RelatorioQueda r;
    auto falha = [&r](int passo, const QString& tabela, const QString& texto) {
        r.ok = false;
        r.passoFalho = passo;
        r.tabela = tabela;
        r.texto = texto;
        return r;
    };
    if (!caso.comando) return falha(0, {}, QStringLiteral("Nenhum comando a verificar."));
    if (contando) return falha(0, {}, QStringLiteral("Uma verificação de queda não roda dentro de outra."));
    const UsaVfsQueda vfs;

    std::unique_ptr<PastaDadosTeste> dados;
    Retrato inicial;
    try {
        dados = std::make_unique<PastaDadosTeste>();
        if (caso.prepara) caso.prepara(*dados);
        inicial = Retrata(dados->pasta());
    } catch (...) {
        return falha(0, {}, QStringLiteral("A preparação falhou: %1").arg(TextoDoErro(std::current_exception())));
    }
    const QString pasta = dados->pasta();
    const QString arquivo = pasta + caso.arquivo;
    const Estado antes = LeEstado(arquivo, caso.tabelas, caso.arquivoSimples);
    if (!antes.valido())
        return falha(0, {}, QStringLiteral("O banco preparado está danificado: %1.").arg(antes.problema()));

    const Filho limpo = Executa(caso, *dados, 0);
    if (limpo.fim != Fim::Completo)
        return falha(0, {}, QStringLiteral("Execução limpa: %1.").arg(Descreve(limpo, caso.opcoes.limiteMs)));
    if (!limpo.erro.isEmpty())
        return falha(0, {}, QStringLiteral("O comando falhou na execução limpa: %1").arg(limpo.erro));
    r.passos = limpo.passos;
    const Estado depois = LeEstado(arquivo, caso.tabelas, caso.arquivoSimples);
    if (!depois.valido())
        return falha(0, {}, QStringLiteral("A execução limpa deixou o banco danificado: %1.").arg(depois.problema()));
    if (r.passos == 0) {
        if (!(depois == antes))
            return falha(0, {},
                         QStringLiteral("O comando mudou o banco sem que nenhuma gravação fosse contada: as escritas "
                                        "não passam pela camada de arquivos do SQLite deste processo."));
        return falha(0, {}, QStringLiteral("O comando não gravou nada: não há passo em que parar."));
    }
    // Otherwise every crash would pass, whatever it left in the tables not compared. The counters
    // alone do not count: they move with an insertion into any table.
    bool mudou = depois.existe != antes.existe;
    for (auto it = depois.tabelas.constBegin(); it != depois.tabelas.constEnd(); ++it)
        if (it.key() != QLatin1String("sqlite_sequence") && it.value() != antes.tabelas.value(it.key(), Ausente))
            mudou = true;
    if (!mudou)
        return falha(0, {},
                     QStringLiteral("O comando gravou, mas as tabelas comparadas ficaram como antes: nada distingue "
                                    "antes de depois (falta na lista uma tabela que o comando muda?)."));
    const QStringList finais = ArquivosEm(pasta);
    const QByteArray bytesAntes = inicial.value(caso.arquivo);
    const QByteArray bytesDepois = Conteudo(arquivo);

    for (const int passo : EscolhePassos(r.passos, caso.opcoes.maximoPassos, r.amostra)) {
        r.testados << passo;
        try {
            Restaura(pasta, inicial);
        } catch (const ErroBanco& e) {
            return falha(passo, {}, QStringLiteral("Passo %1: %2").arg(passo).arg(e.descricao()));
        }
        const Filho f = Executa(caso, *dados, passo);
        if (f.fim == Fim::Pendurado || f.fim == Fim::Outro)
            return falha(
                passo, {},
                QStringLiteral("Passo %1 de %2: %3.").arg(passo).arg(r.passos).arg(Descreve(f, caso.opcoes.limiteMs)));
        if (f.fim == Fim::Completo)
            return falha(passo, {},
                         QStringLiteral("Passo %1 de %2: o comando terminou com %3 passos sem chegar a ele; as "
                                        "gravações mudam de uma execução para outra%4.")
                             .arg(passo)
                             .arg(r.passos)
                             .arg(f.passos)
                             .arg(f.erro.isEmpty() ? QString() : QStringLiteral(" (erro: %1)").arg(f.erro)));
        // A file byte for byte as before or after, with no journal beside it, opens as that state
        // did: only the others are opened and checked (most steps of a file built beside its target).
        if (!QFileInfo::exists(arquivo + QStringLiteral("-journal")) && QFileInfo::exists(arquivo)) {
            const QByteArray bytes = Conteudo(arquivo);
            if ((antes.existe && bytes == bytesAntes) || (depois.existe && bytes == bytesDepois)) {
                AnotaSobras(pasta, inicial, finais, caso.arquivo, r.sobras);
                continue;
            }
        }
        const Estado e = LeEstado(arquivo, caso.tabelas, caso.arquivoSimples);
        if (!e.valido())
            return falha(passo, {},
                         QStringLiteral("Depois da queda no passo %1 de %2 o banco %3.")
                             .arg(passo)
                             .arg(r.passos)
                             .arg(e.problema()));
        if (!(e == antes) && !(e == depois)) {
            const auto [tabela, texto] = Diferenca(e, antes, depois);
            return falha(passo, tabela,
                         QStringLiteral("Depois da queda no passo %1 de %2: %3.").arg(passo).arg(r.passos).arg(texto));
        }
        AnotaSobras(pasta, inicial, finais, caso.arquivo, r.sobras);
    }
    r.ok = true;
    r.texto = r.amostra ? QStringLiteral("%1 passos; amostra de %2 (os 10 primeiros, os 10 últimos e %3 espalhados): "
                                         "antes ou depois em todos.")
                              .arg(r.passos)
                              .arg(r.testados.size())
                              .arg(r.testados.size() - 20)
                        : QStringLiteral("Todos os %1 passos: antes ou depois em todos.").arg(r.passos);
    if (!r.sobras.isEmpty())
        r.texto += QStringLiteral(" %1 arquivos deixados pelas quedas, como %2.")
                       .arg(r.sobras.size())
                       .arg(r.sobras.mid(0, 2).join(QStringLiteral(", ")));
    return r;
}

RelatorioQueda VerificaQueda(const std::function<void(BancoDados&)>& prepara,
                             const std::function<void(BancoDados&)>& comando, const QStringList& tabelas,
                             const OpcoesQueda& opcoes) {
    CasoQueda caso;
    if (prepara)
        caso.prepara = [&prepara](PastaDadosTeste& dados) {
            auto banco = dados.abre();
            prepara(*banco);
        };
    if (comando)
        caso.comando = [&comando](PastaDadosTeste& dados) {
            // Closed inside the counted run: what the close writes is a step too.
            auto banco = dados.abre();
            comando(*banco);
        };
    caso.tabelas = tabelas;
    caso.opcoes = opcoes;
    return VerificaQueda(caso);
}

} // namespace comum::teste

// Every rename(2) made through the C library by this program's own code passes here: in a child
// under the harness it is a step, so a command that builds a file beside its target and renames
// it over the target is also ended just before the rename. Elsewhere it is the plain rename.
extern "C" int rename(const char* de, const char* para) noexcept {
    comum::teste::Passo();
    return ::renameat(AT_FDCWD, de, AT_FDCWD, para);
}
