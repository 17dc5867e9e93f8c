#include "BancoDados.h"
#include "AcompanhaMotor.h"
#include "Moeda.h"
#include "SqlFuncoes.h"
#include "Transacao.h"
#include "Verificacao.h"
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sqlite3.h>
#include <thread>
#include <vector>

namespace comum {

namespace {

// The last engine error made on this thread, so the error reporter can log its English text.
struct UltimoErro {
    int numero = 0;
    QString descricao, detalhe;
};
thread_local UltimoErro ultimoErro;

} // namespace

ErroBanco::ErroBanco(int numero, QString descricao, QString detalhe)
    : numero_(numero), descricao_(std::move(descricao)), detalhe_(std::move(detalhe)),
      texto_((detalhe_.isEmpty() ? QStringLiteral("%1: %2").arg(numero_).arg(descricao_)
                                 : QStringLiteral("%1: %2 [%3]").arg(numero_).arg(descricao_, detalhe_))
                 .toUtf8()) {
    ultimoErro = {numero_, descricao_, detalhe_};
}

QString DetalheDoErro(int numero, const QString& descricao) {
    return ultimoErro.numero == numero && ultimoErro.descricao == descricao ? ultimoErro.detalhe : QString();
}

QString TextoDoErro(int numero) {
    switch (numero) {
    case 3001:
        return QStringLiteral("Argumento inválido.");
    case 3022:
        return QStringLiteral("As alterações não foram feitas porque criariam valores duplicados no índice, "
                              "na chave primária ou no relacionamento.");
    case 3024:
        return QStringLiteral("Não foi possível encontrar o arquivo.");
    case 3026:
        return QStringLiteral("Não há espaço suficiente no disco.");
    case 3027:
        return QStringLiteral("Não é possível atualizar. O banco de dados ou o objeto é somente leitura.");
    case 3035:
        return QStringLiteral("Recursos do sistema excedidos.");
    case 3043:
        return QStringLiteral("Erro de disco ou de rede.");
    case 3049:
        return QStringLiteral("O banco de dados está danificado ou não é um banco de dados.");
    case 3163:
        return QStringLiteral("O campo é pequeno demais para aceitar a quantidade de dados que você tentou "
                              "adicionar.");
    case 3167:
        return QStringLiteral("O registro foi excluído.");
    case 3201:
        return QStringLiteral("O registro não pode ser adicionado ou alterado porque falta um registro "
                              "relacionado.");
    case 3260:
        return QStringLiteral("Não foi possível atualizar: o banco de dados está bloqueado por outro usuário.");
    case 3314:
        return QStringLiteral("O campo não pode conter um valor nulo.");
    case 3317:
        return QStringLiteral("Um ou mais valores são proibidos pela regra de validação definida para o campo.");
    case 3421:
        return QStringLiteral("Erro de conversão de tipo de dados.");
    default:
        return QString();
    }
}

namespace {
thread_local AcompanhaMotor* acompanhaAtual = nullptr;
// Engine steps between two calls of the job's check: a few microseconds of work.
constexpr int PassosEntreAvisos = 1000;
} // namespace

int ProgressoDoMotor(void*) {
    AcompanhaMotor* a = acompanhaAtual;
    if (!a) return 0;
    if (!a->interrompido_ && a->continua_ && !a->continua_()) a->interrompido_ = true;
    return a->interrompido_ ? 1 : 0;
}

AcompanhaMotor::AcompanhaMotor(std::function<bool()> continua)
    : continua_(std::move(continua)), anterior_(acompanhaAtual) {
    acompanhaAtual = this;
}

AcompanhaMotor::~AcompanhaMotor() {
    acompanhaAtual = anterior_;
}

bool AcompanhaMotor::continuaAtual() {
    return ProgressoDoMotor(nullptr) == 0;
}

bool AcompanhaMotor::interrompidoAtual() {
    return acompanhaAtual && acompanhaAtual->interrompido_;
}

namespace {
// A connection opened while a job is followed calls it back (and after the job, nothing).
void InstalaAcompanhamento(sqlite3* h) {
    if (acompanhaAtual) sqlite3_progress_handler(h, PassosEntreAvisos, &ProgressoDoMotor, nullptr);
}
} // namespace

namespace {

std::atomic<int> contadorConexoes{0};
std::atomic<BancoDados::AvisoDanificado> avisoDanificado{&MarcaVerificacaoCompleta};

sqlite3* handleDe(const QSqlDatabase& db) {
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

// An error of our own: the number's text, with what it concerns (a path, a name) in brackets.
ErroBanco erro(int numero, const QString& complemento = {}) {
    QString texto = TextoDoErro(numero);
    if (!complemento.isEmpty())
        texto = texto.isEmpty() ? complemento : texto + QStringLiteral(" (") + complemento + QLatin1Char(')');
    return ErroBanco(numero, texto);
}

bool discoCheio(int erroSistema) {
    return erroSistema == ENOSPC || erroSistema == EFBIG || erroSistema == EDQUOT;
}

// Maps a SQLite result code (primary or extended), its message and the failing system call's
// errno to the Jet error number the programs show and test for.
int numeroDe(int codigo, const QString& mensagem, int erroSistema) {
    const int primario = codigo & 0xFF;
    switch (primario) {
    case SQLITE_CONSTRAINT:
        if (codigo == SQLITE_CONSTRAINT_UNIQUE || codigo == SQLITE_CONSTRAINT_PRIMARYKEY ||
            mensagem.contains(QLatin1String("UNIQUE constraint"), Qt::CaseInsensitive))
            return 3022;
        if (codigo == SQLITE_CONSTRAINT_NOTNULL || mensagem.contains(QLatin1String("NOT NULL constraint"))) return 3314;
        if (codigo == SQLITE_CONSTRAINT_FOREIGNKEY || mensagem.contains(QLatin1String("FOREIGN KEY constraint")))
            return 3201;
        // TEXT(n) columns carry CHECK(length(col) <= n): error 3163, "field too small".
        if (mensagem.contains(QLatin1String("length("), Qt::CaseInsensitive)) return 3163;
        return 3317;
    case SQLITE_TOOBIG:
        return 3163;
    case SQLITE_MISMATCH:
        return 3421;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL:
        return 3260;
    case SQLITE_READONLY:
        // The file was deleted or another put in its place while the program ran: its writes would
        // go to a file nobody will open again.
        return codigo == SQLITE_READONLY_DBMOVED ? 3043 : 3027;
    case SQLITE_FULL:
    case SQLITE_NOLFS:
        return 3026;
    case SQLITE_IOERR:
        if (codigo == SQLITE_IOERR_NOMEM) return 3035;
        return discoCheio(erroSistema) ? 3026 : 3043;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return 3043;
    case SQLITE_NOMEM:
        return 3035;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return 3049;
    case SQLITE_ERROR:
    case SQLITE_RANGE:
        return 3001;
    default:
        return 3000;
    }
}

QString descricaoDe(int numero, int codigo) {
    if (codigo == SQLITE_READONLY_DBMOVED)
        return QStringLiteral("Erro de disco ou de rede: o arquivo do banco de dados foi apagado, movido ou "
                              "substituído enquanto o programa estava aberto.");
    const QString texto = TextoDoErro(numero);
    return texto.isEmpty() ? QStringLiteral("Erro reservado (%1); não há mensagem para este erro.").arg(codigo & 0xFF)
                           : texto;
}

bool identificadorSimples(const QString& s) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

} // namespace

std::unique_ptr<BancoDados> BancoDados::abre(const QString& arquivo, bool criar) {
    const QFileInfo info(arquivo);
    if (!QDir(info.absolutePath()).exists()) throw erro(3043, arquivo);
    if (!info.exists()) {
        if (!criar) throw erro(3024, arquivo);
    } else {
        if (info.isDir()) throw erro(3043, arquivo);
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) throw erro(3043, arquivo);
        const QByteArray cabecalho = f.read(100);
        if (f.error() != QFile::NoError) throw erro(3043, arquivo);
        // An empty file is what SQLite leaves for a database never written: only a new one may be.
        const bool vazio = cabecalho.isEmpty() && info.size() == 0;
        if (vazio ? !criar : (cabecalho.size() < 100 || !cabecalho.startsWith(QByteArray("SQLite format 3\0", 16))))
            throw erro(3049, arquivo);
    }

    std::unique_ptr<BancoDados> banco(new BancoDados);
    banco->arquivo_ = arquivo;
    banco->nomeConexao_ = QStringLiteral("comum_banco_%1").arg(++contadorConexoes);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), banco->nomeConexao_);
        db.setDatabaseName(arquivo);
        if (!db.open()) {
            const ErroBanco e = erroDe(db.lastError());
            const int numero = e.numero() == 3049 || e.numero() == 3043 ? e.numero() : 3043;
            throw ErroBanco(numero, erro(numero, arquivo).descricao(), e.detalhe());
        }
        sqlite3* h = handleDe(db);
        if (!h) throw erro(3000, QStringLiteral("driver SQLite sem acesso à conexão"));
        banco->nativo_ = h;
        sqlite3_extended_result_codes(h, 1);
        sqlite3_busy_timeout(h, EsperaPadrao);
        InstalaAcompanhamento(h);
        if (!RegistraFuncoes(h)) throw erro(3000, QString::fromUtf8(sqlite3_errmsg(h)));
    }
    // Rollback journal: the data folder may be a network share, where WAL is unsafe.
    banco->valor(QStringLiteral("PRAGMA journal_mode=DELETE"));
    // A new file stays empty until its first write, and an empty file is refused on the next
    // open: write the header now.
    if (criar && banco->valor(QStringLiteral("PRAGMA page_count")).toLongLong() == 0)
        banco->executa(QStringLiteral("PRAGMA user_version = 0"));
    // A larger page cache than the 2 MB default keeps a busy database's browse tables in memory
    // between the cursors that a window opens; pages are taken only as they are read.
    banco->executa(QStringLiteral("PRAGMA cache_size = -65536"));
    // Reading the schema reaches the header and the first pages: a damaged file fails here.
    banco->valor(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    banco->aberto_ = true;
    return banco;
}

BancoDados::~BancoDados() {
    fecha();
}

QSqlDatabase BancoDados::conexao() const {
    return QSqlDatabase::database(nomeConexao_, false);
}

bool BancoDados::aberto() const {
    return !nomeConexao_.isEmpty() && conexao().isOpen();
}

void BancoDados::fecha() {
    if (nomeConexao_.isEmpty()) return;
    {
        QSqlDatabase db = QSqlDatabase::database(nomeConexao_, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(nomeConexao_);
    nomeConexao_.clear();
    nativo_ = nullptr;
    lembrados_.clear();
}

QVariant BancoDados::paraBanco(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QVariant();
    const QMetaType tipo = v.metaType();
    if (tipo == QMetaType::fromType<Moeda>()) return QVariant::fromValue<qlonglong>(v.value<Moeda>().dezMilesimos());
    switch (tipo.id()) {
    case QMetaType::Bool:
        return QVariant::fromValue<int>(v.toBool() ? -1 : 0);
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
    }
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant();
    }
    default:
        return v;
    }
}

ErroBanco BancoDados::erroDe(const QSqlError& e) {
    bool ok = false;
    const int codigo = e.nativeErrorCode().toInt(&ok);
    return erroDe(ok ? codigo : 0, e.databaseText().isEmpty() ? e.text() : e.databaseText());
}

ErroBanco BancoDados::erroDe(int codigoSqlite, const QString& mensagem, int erroSistema) {
    const int primario = codigoSqlite & 0xFF;
    // errno only means something for the calls that reached the file system
    const int sistema = primario == SQLITE_IOERR || primario == SQLITE_FULL ? erroSistema : 0;
    const int numero = numeroDe(codigoSqlite, mensagem, sistema);
    QString detalhe = QStringLiteral("SQLite %1: %2").arg(codigoSqlite).arg(mensagem);
    if (sistema != 0) detalhe += QStringLiteral(" (errno %1)").arg(sistema);
    return ErroBanco(numero, descricaoDe(numero, codigoSqlite), detalhe);
}

BancoDados::AvisoDanificado BancoDados::defineAvisoDanificado(AvisoDanificado aviso) {
    return avisoDanificado.exchange(aviso);
}

ErroBanco BancoDados::erroDaConexao(sqlite3* conexao) {
    if (!conexao) return erro(3000, QStringLiteral("banco de dados fechado"));
    ErroBanco r = erroDe(sqlite3_extended_errcode(conexao), QString::fromUtf8(sqlite3_errmsg(conexao)),
                         sqlite3_system_errno(conexao));
    if (r.numero() == 3049) {
        const char* arquivo = sqlite3_db_filename(conexao, "main");
        const AvisoDanificado aviso = avisoDanificado.load();
        if (aviso && arquivo && *arquivo) aviso(QString::fromUtf8(arquivo));
    }
    return r;
}

ErroBanco BancoDados::falha(const QSqlError& e) {
    bool ok = false;
    int codigo = e.nativeErrorCode().toInt(&ok);
    if (!ok) codigo = 0;
    int sistema = 0;
    if (nativo_) {
        // The driver may hand over the primary code only; the connection keeps the extended one.
        const int estendido = sqlite3_extended_errcode(nativo_);
        if ((estendido & 0xFF) == (codigo & 0xFF)) codigo = estendido;
        sistema = sqlite3_system_errno(nativo_);
    }
    ErroBanco r = erroDe(codigo, e.databaseText().isEmpty() ? e.text() : e.databaseText(), sistema);
    ultimoNumero_ = r.numero();
    ultimaDescricao_ = r.descricao();
    ultimoDetalhe_ = r.detalhe();
    if (r.numero() == 3049 && aberto_) {
        if (const AvisoDanificado aviso = avisoDanificado.load()) aviso(arquivo_);
    }
    return r;
}

QSqlQuery BancoDados::prepara(const QString& sql, const QVariantList& parametros) {
    // An I/O, full-disk or busy failure may make SQLite undo the whole transaction by itself: the
    // command's next statements must fail with that error, not run and commit on their own.
    if (nivelTransacao_ > 0 && nativo_ && sqlite3_get_autocommit(nativo_)) {
        if (ultimoNumero_ == 0) throw erro(3000, QStringLiteral("a transação foi desfeita pelo banco de dados"));
        throw ErroBanco(ultimoNumero_, ultimaDescricao_, ultimoDetalhe_);
    }
    QSqlQuery q(conexao());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw falha(q.lastError());
    for (int i = 0; i < parametros.size(); ++i)
        q.bindValue(i, paraBanco(parametros.at(i)));
    return q;
}

int BancoDados::executa(const QString& sql, const QVariantList& parametros) {
    QSqlQuery q = prepara(sql, parametros);
    if (!q.exec()) throw falha(q.lastError());
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

QSqlQuery BancoDados::consulta(const QString& sql, const QVariantList& parametros) {
    QSqlQuery q = prepara(sql, parametros);
    if (!q.exec()) throw falha(q.lastError());
    return q;
}

VersaoBanco BancoDados::versao() {
    return {nativo_, nativo_ ? sqlite3_total_changes64(nativo_) : -1,
            valor(QStringLiteral("PRAGMA data_version")).toLongLong()};
}

QVariant BancoDados::valorLembrado(const QString& sql, const QVariantList& parametros) {
    const VersaoBanco agora = versao();
    const qint64 esquema = valor(QStringLiteral("PRAGMA schema_version")).toLongLong();
    if (!(agora == lembradosNa_) || esquema != lembradosEsquema_ || lembrados_.size() >= 256) {
        lembrados_.clear();
        lembradosNa_ = agora;
        lembradosEsquema_ = esquema;
    }
    // The values by type and text: 1 and "1" may count different rows.
    QString chave = sql;
    for (const QVariant& p : parametros)
        chave += QChar(0x1f) + QString::number(p.typeId()) + QLatin1Char(':') + p.toString();
    const auto achado = lembrados_.constFind(chave);
    if (achado != lembrados_.constEnd()) return *achado;
    const QVariant v = valor(sql, parametros);
    // Read while nothing was written: a statement that wrote (or a commit meanwhile) keeps nothing.
    if (versao() == agora) lembrados_.insert(chave, v);
    return v;
}

QVariant BancoDados::valor(const QString& sql, const QVariantList& parametros) {
    QSqlQuery q = consulta(sql, parametros);
    QVariant v;
    if (q.next())
        v = q.value(0);
    else if (q.lastError().isValid())
        throw falha(q.lastError());
    q.finish();
    return v;
}

void BancoDados::defineTempoEspera(int milissegundos) {
    if (nativo_) sqlite3_busy_timeout(nativo_, milissegundos);
}

bool BancoDados::somenteLeitura() const {
    return nativo_ && sqlite3_db_readonly(nativo_, "main") == 1;
}

qint64 BancoDados::ultimoCodigo() {
    return nativo_ ? sqlite3_last_insert_rowid(nativo_) : 0;
}

bool BancoDados::existeTabela(const QString& tabela) {
    return valor(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('table', 'view') "
                                "AND name = ? COLLATE NOCASE"),
                 {tabela})
               .toInt() > 0;
}

QStringList BancoDados::colunas(const QString& tabela) {
    QStringList r;
    QSqlQuery q = consulta(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {tabela});
    while (q.next())
        r << q.value(0).toString();
    return r;
}

void BancoDados::anexa(const QString& arquivo, const QString& apelido) {
    if (!identificadorSimples(apelido)) throw erro(3000, QStringLiteral("apelido inválido: %1").arg(apelido));
    if (!QFileInfo::exists(arquivo)) throw erro(3024, arquivo);
    // The alias cannot be bound; it was checked to be a plain identifier above.
    executa(QStringLiteral("ATTACH DATABASE ? AS ") + apelido, {arquivo});
    lembrados_.clear(); // a name may now read another file's table
}

void BancoDados::desanexa(const QString& apelido) {
    if (!identificadorSimples(apelido)) throw erro(3000, QStringLiteral("apelido inválido: %1").arg(apelido));
    executa(QStringLiteral("DETACH DATABASE ") + apelido);
    lembrados_.clear();
}

namespace {

// The whole-file check split over several connections, each on a thread of its own: every table
// with its indexes is checked alone, and the pages that each b-tree, the free list and the lock
// page hold are counted against the file, so that what the check of the whole file finds
// (a page used twice, a page nobody uses, a broken free list) is still found.
enum class Exame { Integro, Danificado, Indeciso, Cancelado };

Exame exameDe(int rc) {
    switch (rc & 0xFF) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Exame::Danificado;
    default:
        return Exame::Indeciso;
    }
}

// The pages of the file, marked as a b-tree or the free list claims them.
class MapaPaginas {
public:
    explicit MapaPaginas(qint64 total) : total_(total), usadas_(size_t(total + 1)) {}
    // false when the page lies outside the file or something else holds it already.
    bool marca(qint64 pagina) {
        if (pagina < 1 || pagina > total_) return false;
        return !usadas_[size_t(pagina)].exchange(true, std::memory_order_relaxed);
    }
    bool todas() const {
        for (qint64 p = 1; p <= total_; ++p)
            if (!usadas_[size_t(p)].load(std::memory_order_relaxed)) return false;
        return true;
    }
    qint64 total() const { return total_; }

private:
    qint64 total_;
    std::vector<std::atomic<bool>> usadas_;
};

struct TabelaExame {
    QByteArray nome;
    std::vector<QByteArray> arvores; // the table's b-tree names as the page statistics give them
};

// One statement's rows, each handed to cada; the step's result code (SQLITE_DONE when whole).
template <typename F> int passa(sqlite3* h, const QByteArray& sql, const QByteArray& texto, F&& cada) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    if (!texto.isNull()) sqlite3_bind_text(st, 1, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        if (!cada(st)) {
            rc = SQLITE_DONE;
            break;
        }
    sqlite3_finalize(st);
    return rc;
}

// The check's own read-only connections, each holding a read of the file from the check's start to
// its end: opened while the caller's read holds the file, they all read what it reads, and a writer
// queued for the file meanwhile cannot refuse one of them its lock halfway through.
class Leitores {
public:
    Leitores() = default;
    Leitores(const Leitores&) = delete;
    Leitores& operator=(const Leitores&) = delete;
    ~Leitores() {
        for (sqlite3* h : conexoes_) {
            sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close_v2(h);
        }
    }
    Exame abre(const QByteArray& arquivo, int quantos) {
        for (int k = 0; k < quantos; ++k) {
            sqlite3* h = nullptr;
            const int rc = sqlite3_open_v2(arquivo.constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
            if (h) conexoes_.push_back(h);
            if (rc != SQLITE_OK || !RegistraFuncoes(h)) return Exame::Indeciso;
            sqlite3_extended_result_codes(h, 1);
            // No busy wait: a writer queued for the file waits on the caller's read and refuses
            // new ones; the caller then checks the file alone.
            sqlite3_exec(h, "PRAGMA cache_size = -16384", nullptr, nullptr, nullptr);
            if (const int r = sqlite3_exec(h, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
                r != SQLITE_OK)
                return exameDe(r);
        }
        return Exame::Integro;
    }
    const std::vector<sqlite3*>& conexoes() const { return conexoes_; }

private:
    std::vector<sqlite3*> conexoes_;
};

// Runs cada(connection, i) for every i below quantas, spread over the readers' connections, one
// thread each, until one answers other than Integro. The waiting thread asks its job whether to go
// on every few tens of milliseconds (so a progress box repaints); a cancel interrupts the workers'
// statements and answers Cancelado, whatever they found.
template <typename F> Exame emParalelo(const Leitores& leitores, size_t quantas, F&& cada) {
    std::atomic<size_t> proxima{0};
    std::atomic<bool> decidido{false};
    const size_t n = leitores.conexoes().size();
    std::vector<Exame> resultados(n, Exame::Integro);
    std::mutex trava;
    std::condition_variable fim;
    size_t terminados = 0;
    const auto trabalho = [&](size_t k) {
        for (size_t i; !decidido && (i = proxima.fetch_add(1)) < quantas;)
            if (const Exame e = cada(leitores.conexoes()[k], i); e != Exame::Integro) {
                resultados[k] = e;
                decidido = true;
                break;
            }
        {
            std::lock_guard<std::mutex> l(trava);
            ++terminados;
        }
        fim.notify_one();
    };
    bool cancelado = false;
    {
        std::vector<std::thread> fios;
        for (size_t k = 0; k < n; ++k)
            fios.emplace_back(trabalho, k);
        std::unique_lock<std::mutex> l(trava);
        while (!fim.wait_for(l, std::chrono::milliseconds(20), [&] { return terminados == n; })) {
            if (!cancelado) {
                l.unlock();
                cancelado = !AcompanhaMotor::continuaAtual();
                l.lock();
                if (cancelado) decidido = true;
            }
            // Again at every pass: a worker may have begun its statement just after the last one.
            if (cancelado)
                for (sqlite3* h : leitores.conexoes())
                    sqlite3_interrupt(h);
        }
        l.unlock();
        for (auto& f : fios)
            f.join();
    }
    if (cancelado) return Exame::Cancelado;
    // A damage found decides; a statement that could not run leaves the file to the single pass.
    if (std::find(resultados.begin(), resultados.end(), Exame::Danificado) != resultados.end())
        return Exame::Danificado;
    if (std::find(resultados.begin(), resultados.end(), Exame::Indeciso) != resultados.end()) return Exame::Indeciso;
    return Exame::Integro;
}

quint32 grande(const uchar* p) {
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

// The free list read from the file (which the caller's read keeps as committed): every trunk and
// leaf page marked once, as many as the header counts.
Exame marcaListaLivre(const QString& arquivo, qint64 tamanhoPagina, MapaPaginas& mapa) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return Exame::Indeciso;
    const QByteArray cabecalho = f.read(100);
    if (cabecalho.size() < 100) return Exame::Danificado;
    const auto* c = reinterpret_cast<const uchar*>(cabecalho.constData());
    const qint64 util = tamanhoPagina - c[20];
    qint64 tronco = grande(c + 32);
    const qint64 livres = grande(c + 36);
    qint64 contadas = 0;
    QByteArray pagina;
    while (tronco != 0) {
        if (!mapa.marca(tronco) || ++contadas > livres) return Exame::Danificado;
        if (!f.seek((tronco - 1) * tamanhoPagina)) return Exame::Indeciso;
        pagina = f.read(tamanhoPagina);
        if (pagina.size() != tamanhoPagina) return Exame::Danificado;
        const auto* d = reinterpret_cast<const uchar*>(pagina.constData());
        const qint64 folhas = grande(d + 4);
        if (folhas > util / 4 - 2) return Exame::Danificado;
        for (qint64 i = 0; i < folhas; ++i)
            if (!mapa.marca(grande(d + 8 + 4 * i))) return Exame::Danificado;
        contadas += folhas;
        tronco = grande(d);
    }
    return contadas == livres ? Exame::Integro : Exame::Danificado;
}

} // namespace

// Indeciso where the split check does not apply or could not run (one core, a write of this connection
// under way, another file attached, WAL, pointer-map pages, no page statistics, a connection
// refused): the caller then checks the file in one pass.
static Exame examinaEmParalelo(BancoDados& banco, sqlite3* h, const QString& arquivo) {
    // With a single core to spare the split check only adds the page count to the single pass.
    const int trabalhadores = std::min(QThread::idealThreadCount() - 1, 6);
    if (trabalhadores < 2 || !h || sqlite3_txn_state(h, "main") == SQLITE_TXN_WRITE) return Exame::Indeciso;
    if (banco.valor(QStringLiteral("SELECT count(*) FROM pragma_database_list WHERE name NOT IN ('main', 'temp')"))
                .toInt() != 0 ||
        banco.valor(QStringLiteral("PRAGMA journal_mode"))
                .toString()
                .compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0 ||
        banco.valor(QStringLiteral("PRAGMA auto_vacuum")).toInt() != 0 ||
        !banco.valor(QStringLiteral("SELECT 1 FROM pragma_module_list WHERE name = 'dbstat'")).isValid())
        return Exame::Indeciso;
    // This connection's read holds the file as it is for every worker: no write commits until it ends.
    LeituraUnica leitura(banco);
    banco.valor(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    Leitores leitores;
    if (const Exame e = leitores.abre(QFile::encodeName(QFileInfo(arquivo).absoluteFilePath()), trabalhadores);
        e != Exame::Integro)
        return e;
    std::vector<TabelaExame> tabelas;
    {
        QHash<QString, size_t> indice;
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master WHERE rootpage > 0 "
                                                    "ORDER BY type DESC, name"));
        while (q.next()) {
            const QString tabela = q.value(2).toString();
            if (q.value(0).toString() == QLatin1String("table")) {
                indice.insert(tabela.toCaseFolded(), tabelas.size());
                tabelas.push_back({tabela.toUtf8(), {tabela.toUtf8()}});
            } else if (const auto i = indice.constFind(tabela.toCaseFolded()); i != indice.constEnd()) {
                tabelas[*i].arvores.push_back(q.value(1).toString().toUtf8());
            } else {
                return Exame::Indeciso;
            }
        }
    }
    const qint64 tamanhoPagina = banco.valor(QStringLiteral("PRAGMA page_size")).toLongLong();
    MapaPaginas mapa(banco.valor(QStringLiteral("PRAGMA page_count")).toLongLong());
    // The schema's own b-tree, checked here while the workers take the tables.
    if (banco.valor(QStringLiteral("PRAGMA quick_check(sqlite_master)")).toString() != QLatin1String("ok"))
        return Exame::Danificado;
    bool esquemaVisto = false;
    for (const char* nome : {"sqlite_schema", "sqlite_master"}) {
        QSqlQuery q =
            banco.consulta(QStringLiteral("SELECT pageno FROM dbstat WHERE name = ?"), {QString::fromLatin1(nome)});
        while (q.next()) {
            esquemaVisto = true;
            if (!mapa.marca(q.value(0).toLongLong())) return Exame::Danificado;
        }
        if (esquemaVisto) break;
    }
    if (!esquemaVisto) return Exame::Indeciso;
    // The page that holds the engine's lock bytes, in a file past 1 GB, belongs to nobody.
    constexpr qint64 bytesDaTrava = 0x40000000;
    if (mapa.total() * tamanhoPagina > bytesDaTrava) mapa.marca(bytesDaTrava / tamanhoPagina + 1);
    if (const Exame e = marcaListaLivre(arquivo, tamanhoPagina, mapa); e != Exame::Integro) return e;

    // First the pages of every b-tree (which also gives each table's size), then the tables'
    // checks, the largest first so that no thread is left with a large one at the end.
    std::vector<std::pair<size_t, QByteArray>> arvores;
    for (size_t t = 0; t < tabelas.size(); ++t)
        for (const QByteArray& a : tabelas[t].arvores)
            arvores.emplace_back(t, a);
    std::vector<std::atomic<qint64>> paginas(tabelas.size());
    Exame e = emParalelo(leitores, arvores.size(), [&](sqlite3* h, size_t i) {
        bool repetida = false;
        qint64 n = 0;
        const int rc = passa(h, "SELECT pageno FROM dbstat WHERE name = ?", arvores[i].second, [&](sqlite3_stmt* st) {
            ++n;
            repetida = !mapa.marca(sqlite3_column_int64(st, 0));
            return !repetida;
        });
        paginas[arvores[i].first] += n;
        if (rc != SQLITE_DONE) return exameDe(rc);
        return repetida ? Exame::Danificado : Exame::Integro;
    });
    if (e != Exame::Integro) return e;
    if (!mapa.todas()) return Exame::Danificado;
    std::vector<size_t> ordem(tabelas.size());
    for (size_t i = 0; i < ordem.size(); ++i)
        ordem[i] = i;
    std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) { return paginas[a] > paginas[b]; });
    return emParalelo(leitores, ordem.size(), [&](sqlite3* h, size_t i) {
        const QByteArray pragma =
            "PRAGMA quick_check(\"" + QByteArray(tabelas[ordem[i]].nome).replace('"', "\"\"") + "\")";
        QByteArray resposta;
        const int rc = passa(h, pragma, {}, [&](sqlite3_stmt* st) {
            resposta = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            return false;
        });
        if (rc != SQLITE_DONE) return exameDe(rc);
        return resposta == "ok" ? Exame::Integro : Exame::Danificado;
    });
}

bool BancoDados::examinaInteiro() {
    Exame e = Exame::Indeciso;
    try {
        e = examinaEmParalelo(*this, nativo_, arquivo_);
    } catch (const ErroBanco& erro) {
        if (erro.numero() == 3049 && !AcompanhaMotor::interrompidoAtual()) return false;
        if (AcompanhaMotor::interrompidoAtual()) throw;
    }
    // A cancelled check fails as an interrupted statement does: it says nothing of the file.
    if (e == Exame::Cancelado) throw erroDe(SQLITE_INTERRUPT, QStringLiteral("interrupted"), 0);
    if (e != Exame::Indeciso) return e == Exame::Integro;
    return valor(QStringLiteral("PRAGMA quick_check")).toString() == QLatin1String("ok");
}

bool BancoDados::integro() {
    try {
        return examinaInteiro();
    } catch (const ErroBanco&) {
        // a cancel is the job's, not damage: the caller hears it as the job's other statements do
        if (AcompanhaMotor::interrompidoAtual()) throw;
        return false;
    }
}

} // namespace comum
