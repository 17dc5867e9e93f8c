/*
 * Wraps one SQLite statement for its whole life: the constructor compiles it, the destructor
 * finalizes it, and copying is barred so that it is finalized once. Values are bound first, then
 * passo() is called until it returns false, with the column readers used after each true. To run
 * it again with other values, call reinicia() before binding. Failures to compile, to step or to
 * bind through liga() are thrown as ErroBanco.
 */
#pragma once
// A statement prepared and stepped directly on the connection, for the cursor's key lists and
// pages, which read many rows without the per-row cost of QSqlQuery.
#include "BancoDados.h"
#include <QByteArray>
#include <QVariant>
#include <sqlite3.h>

namespace comum {

class ComandoSql {
public:
    ComandoSql(BancoDados& banco, const QString& sql) : db_(banco.nativo()) {
        const QByteArray u = sql.toUtf8();
        if (!db_) throw ErroBanco(3000, QStringLiteral("Banco de dados fechado."));
        // The null tail argument means that only the first statement of the text is compiled. On
        // failure SQLite leaves st_ null, so nothing leaks although the destructor does not run.
        if (sqlite3_prepare_v2(db_, u.constData(), int(u.size()), &st_, nullptr) != SQLITE_OK) throw falha();
    }
    ~ComandoSql() { sqlite3_finalize(st_); }
    ComandoSql(const ComandoSql&) = delete;
    ComandoSql& operator=(const ComandoSql&) = delete;

    // Parameters count from 1: with desde = 3, two values go to parameters 3 and 4, leaving 1 and
    // 2 to other calls.
    void liga(const QVariantList& parametros, int desde = 1) {
        for (int i = 0; i < parametros.size(); ++i) {
            const QVariant v = BancoDados::paraBanco(parametros.at(i));
            const int n = desde + i;
            int rc;
            switch (v.metaType().id()) {
            case QMetaType::UnknownType:
                rc = sqlite3_bind_null(st_, n);
                break;
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::ULong:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
                rc = sqlite3_bind_int64(st_, n, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(st_, n, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, since b is gone before the
                // statement is stepped.
                rc = sqlite3_bind_blob64(st_, n, b.constData(), b.size(), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QString s = v.toString();
                // A null string is stored as NULL, an empty one as zero-length text.
                if (s.isNull()) {
                    rc = sqlite3_bind_null(st_, n);
                } else {
                    const QByteArray u = s.toUtf8();
                    rc = sqlite3_bind_text64(st_, n, u.constData(), u.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
                }
            }
            }
            if (rc != SQLITE_OK) throw falha();
        }
    }
    void ligaInteiro(int n, qint64 v) { sqlite3_bind_int64(st_, n, v); }
    bool passo() {
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw falha();
    }
    // A reset alone keeps the old bindings; clearing them makes a parameter that is not bound
    // again read as NULL.
    void reinicia() {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }
    int colunas() const { return sqlite3_column_count(st_); }
    qint64 inteiro(int i) const { return sqlite3_column_int64(st_, i); }
    // Follows the type of the value in this row, not the column's declared type. Text and blobs
    // are copied, so the result outlives the next step.
    QVariant valor(int i) const {
        switch (sqlite3_column_type(st_, i)) {
        case SQLITE_INTEGER:
            return QVariant::fromValue<qlonglong>(sqlite3_column_int64(st_, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(st_, i);
        case SQLITE_TEXT: {
            // The text is fetched before its length, so that the byte count is that of the UTF-8
            // form.
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
            return QString::fromUtf8(p, sqlite3_column_bytes(st_, i));
        }
        case SQLITE_BLOB: {
            const auto* p = static_cast<const char*>(sqlite3_column_blob(st_, i));
            return QByteArray(p, sqlite3_column_bytes(st_, i));
        }
        default:
            return QVariant();
        }
    }
    sqlite3_stmt* stmt() const { return st_; }
    QString nome(int i) const { return QString::fromUtf8(sqlite3_column_name(st_, i)); }
    // The table the column comes from, not its alias; empty for an expression.
    QString tabela(int i) const { return QString::fromUtf8(sqlite3_column_table_name(st_, i)); }

private:
    ErroBanco falha() const { return BancoDados::erroDaConexao(db_); }
    // Borrowed from the BancoDados and not closed here.
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

} // namespace comum
