#pragma once
// The benchmarks' baseline: a connection through the raw SQLite API, set up as BancoDados sets its
// own (64 MB page cache, 5 s busy timeout, PTBR and the functions registered), so the time of the
// same statements here and through our layers gives the layers' overhead as a ratio.
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;

namespace bench {

class ConexaoCrua {
public:
    // Throws comum::ErroBanco.
    explicit ConexaoCrua(const QString& arquivo);
    ~ConexaoCrua();
    ConexaoCrua(const ConexaoCrua&) = delete;
    ConexaoCrua& operator=(const ConexaoCrua&) = delete;

    // Prepares the statement (as our layers prepare each command), binds the values (integers,
    // reals, texts, bool as -1/0, null) and steps it to its end. Returns column `coluna` of the
    // last row read, null when none. Throws comum::ErroBanco.
    QVariant passa(const QString& sql, const QVariantList& valores = {}, int coluna = 0);

private:
    sqlite3* db_ = nullptr;
};

} // namespace bench
