#include "BancoDados.h"
#include "Moeda.h"
#include "SqlFuncoes.h"
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <atomic>
#include <sqlite3.h>

namespace comum {

ErroBanco::ErroBanco(int numero, QString descricao)
    : numero_(numero), descricao_(std::move(descricao)),
      texto_(QStringLiteral("%1: %2").arg(numero_).arg(descricao_).toUtf8()) {}

namespace {

std::atomic<int> contadorConexoes{0};

sqlite3* handleDe(const QSqlDatabase& db) {
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

QString mensagemPadrao(int numero) {
    switch (numero) {
    case 3022:
        return QStringLiteral("As alterações não foram feitas porque criariam valores duplicados no índice, "
                              "na chave primária ou no relacionamento.");
    case 3024:
        return QStringLiteral("Não foi possível encontrar o arquivo.");
    case 3043:
        return QStringLiteral("Erro de disco ou de rede.");
    case 3049:
        return QStringLiteral("O banco de dados está danificado ou não é um banco de dados.");
    case 3163:
        return QStringLiteral("O campo é pequeno demais para aceitar a quantidade de dados que você tentou "
                              "adicionar.");
    case 3260:
        return QStringLiteral("Não foi possível atualizar: o banco de dados está bloqueado por outro usuário.");
    case 3314:
        return QStringLiteral("O campo não pode conter um valor nulo.");
    case 3201:
        return QStringLiteral("O registro não pode ser adicionado ou alterado porque falta um registro "
                              "relacionado.");
    default:
        return QString();
    }
}

ErroBanco erro(int numero, const QString& detalhe = {}) {
    QString texto = mensagemPadrao(numero);
    if (!detalhe.isEmpty())
        texto = texto.isEmpty() ? detalhe : texto + QStringLiteral(" (") + detalhe + QLatin1Char(')');
    return ErroBanco(numero, texto);
}

// Maps a SQLite result code (primary or extended) and its message to the original numbers.
int numeroDe(int codigo, const QString& mensagem) {
    const int primario = codigo & 0xFF;
    switch (primario) {
    case SQLITE_CONSTRAINT:
        if (codigo == SQLITE_CONSTRAINT_UNIQUE || codigo == SQLITE_CONSTRAINT_PRIMARYKEY ||
            mensagem.contains(QLatin1String("UNIQUE constraint"), Qt::CaseInsensitive))
            return 3022;
        if (codigo == SQLITE_CONSTRAINT_NOTNULL || mensagem.contains(QLatin1String("NOT NULL constraint"))) return 3314;
        if (codigo == SQLITE_CONSTRAINT_FOREIGNKEY || mensagem.contains(QLatin1String("FOREIGN KEY constraint")))
            return 3201;
        if (mensagem.contains(QLatin1String("length("), Qt::CaseInsensitive)) return 3163;
        return 3000 + primario;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return 3260;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
    case SQLITE_FULL:
        return 3043;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return 3049;
    default:
        return primario == 0 ? 3000 : 3000 + primario;
    }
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
            throw ErroBanco(e.numero() == 3049 || e.numero() == 3043 ? e.numero() : 3043, e.descricao());
        }
        sqlite3* h = handleDe(db);
        if (!h) throw erro(3000, QStringLiteral("driver SQLite sem acesso à conexão"));
        banco->nativo_ = h;
        sqlite3_extended_result_codes(h, 1);
        sqlite3_busy_timeout(h, 5000);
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
    const QString texto = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return erro(numeroDe(ok ? codigo : 0, texto), texto);
}

ErroBanco BancoDados::erroDe(int codigoSqlite, const QString& mensagem) {
    return erro(numeroDe(codigoSqlite, mensagem), mensagem);
}

QSqlQuery BancoDados::prepara(const QString& sql, const QVariantList& parametros) {
    QSqlQuery q(conexao());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw erroDe(q.lastError());
    for (int i = 0; i < parametros.size(); ++i)
        q.bindValue(i, paraBanco(parametros.at(i)));
    return q;
}

int BancoDados::executa(const QString& sql, const QVariantList& parametros) {
    QSqlQuery q = prepara(sql, parametros);
    if (!q.exec()) throw erroDe(q.lastError());
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

QSqlQuery BancoDados::consulta(const QString& sql, const QVariantList& parametros) {
    QSqlQuery q = prepara(sql, parametros);
    if (!q.exec()) throw erroDe(q.lastError());
    return q;
}

QVariant BancoDados::valor(const QString& sql, const QVariantList& parametros) {
    QSqlQuery q = consulta(sql, parametros);
    QVariant v;
    if (q.next())
        v = q.value(0);
    else if (q.lastError().isValid())
        throw erroDe(q.lastError());
    q.finish();
    return v;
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
}

void BancoDados::desanexa(const QString& apelido) {
    if (!identificadorSimples(apelido)) throw erro(3000, QStringLiteral("apelido inválido: %1").arg(apelido));
    executa(QStringLiteral("DETACH DATABASE ") + apelido);
}

bool BancoDados::integro() {
    try {
        return valor(QStringLiteral("PRAGMA quick_check")).toString() == QLatin1String("ok");
    } catch (const ErroBanco&) {
        return false;
    }
}

} // namespace comum
