/*
 * Opens a database through the SQLite C API and runs statements on it one at a time, with no layer
 * of ours in between. The constructor registers our SQL functions and sets the timeout and cache
 * before any caller's statement runs. Each call then prepares, binds, steps to the end and
 * finalizes, keeping nothing between calls but the connection. Failures leave as ErroBanco, built
 * from the connection's latest error.
 */
#include "ConexaoCrua.h"
#include "core/BancoDados.h"
#include "core/SqlFuncoes.h"
#include <QFile>
#include <sqlite3.h>

namespace bench {

namespace {

// Call it straight after the failure: SQLite holds only the latest error, and closing the
// connection loses it.
comum::ErroBanco Erro(sqlite3* db) {
    return comum::BancoDados::erroDe(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace

ConexaoCrua::ConexaoCrua(const QString& arquivo) {
    // Without the create flag, a missing file is an error instead of a new empty database.
    const int r = sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (r != SQLITE_OK || !comum::RegistraFuncoes(db_)) {
        const comum::ErroBanco e = Erro(db_);
        // The destructor does not run when the constructor throws, and a failed open can still
        // leave a handle to close.
        sqlite3_close(db_);
        throw e;
    }
    sqlite3_busy_timeout(db_, 5000);
    // A negative size counts KiB, not pages.
    passa(QStringLiteral("PRAGMA cache_size = -65536"));
}

ConexaoCrua::~ConexaoCrua() {
    sqlite3_close(db_);
}

QVariant ConexaoCrua::passa(const QString& sql, const QVariantList& valores, int coluna) {
    const QByteArray texto = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, texto.constData(), int(texto.size()), &st, nullptr) != SQLITE_OK) throw Erro(db_);
    // the statement is finalized on every path, the failing bind included
    struct Finaliza {
        sqlite3_stmt* st;
        ~Finaliza() { sqlite3_finalize(st); }
    } finaliza{st};
    for (int i = 0; i < valores.size(); ++i) {
        const QVariant& v = valores.at(i);
        // Null is tested before the type, so a null integer variant binds NULL, not 0.
        switch (v.isNull() ? QMetaType::UnknownType : v.metaType().id()) {
        case QMetaType::UnknownType:
            sqlite3_bind_null(st, i + 1);
            break;
        case QMetaType::Bool:
            sqlite3_bind_int(st, i + 1, v.toBool() ? -1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(st, i + 1, v.toDouble());
            break;
        // Other types go as their text, a QDate as 2009-08-31.
        default: {
            const QByteArray t = v.toString().toUtf8();
            // SQLite must copy the bytes, since t is gone before the first step.
            sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        }
    }
    QVariant ultimo;
    int r;
    while ((r = sqlite3_step(st)) == SQLITE_ROW) {
        switch (sqlite3_column_type(st, coluna)) {
        case SQLITE_NULL:
            ultimo = QVariant();
            break;
        case SQLITE_INTEGER:
            ultimo = QVariant::fromValue<qlonglong>(sqlite3_column_int64(st, coluna));
            break;
        case SQLITE_FLOAT:
            ultimo = sqlite3_column_double(st, coluna);
            break;
        default:
            // kept as bytes: only the last row's text is ever wanted
            ultimo = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, coluna)),
                                sqlite3_column_bytes(st, coluna));
        }
    }
    // The loop also ends on errors, such as a lock outlasting the timeout; only SQLITE_DONE means
    // every row was read.
    if (r != SQLITE_DONE) throw Erro(db_);
    if (ultimo.metaType().id() == QMetaType::QByteArray) return QString::fromUtf8(ultimo.toByteArray());
    return ultimo;
}

} // namespace bench
