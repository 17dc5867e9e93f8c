#include "Transacao.h"
#include "BancoDados.h"

namespace comum {

Transacao::Transacao(BancoDados& banco) : banco_(banco) {
    const int nivel = banco_.nivelTransacao_;
    if (nivel == 0) {
        // IMMEDIATE takes the write lock now, so a busy database fails here (3260) and not
        // halfway through the command.
        banco_.executa(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        ponto_ = QStringLiteral("ponto_%1").arg(nivel);
        banco_.executa(QStringLiteral("SAVEPOINT ") + ponto_);
    }
    ++banco_.nivelTransacao_;
}

Transacao::~Transacao() {
    if (confirmada_) return;
    --banco_.nivelTransacao_;
    try {
        if (ponto_.isEmpty()) {
            banco_.executa(QStringLiteral("ROLLBACK"));
        } else {
            banco_.executa(QStringLiteral("ROLLBACK TO ") + ponto_);
            banco_.executa(QStringLiteral("RELEASE ") + ponto_);
        }
    } catch (...) {
        // A failed rollback leaves SQLite to undo the transaction itself; never throw here.
    }
}

void Transacao::confirma() {
    if (confirmada_) return;
    banco_.executa(ponto_.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + ponto_);
    confirmada_ = true;
    --banco_.nivelTransacao_;
}

} // namespace comum

namespace comum {

LeituraUnica::LeituraUnica(BancoDados& banco) : banco_(banco) {
    if (banco_.nivelTransacao() != 0) return;
    try {
        banco_.executa(QStringLiteral("BEGIN DEFERRED"));
        aberta_ = true;
    } catch (const ErroBanco&) {
        // A transaction opened some other way: the reads are inside it already.
    }
}

LeituraUnica::~LeituraUnica() {
    if (!aberta_) return;
    try {
        banco_.executa(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            banco_.executa(QStringLiteral("ROLLBACK"));
        } catch (...) {
            // SQLite ends the read by itself.
        }
    }
}

} // namespace comum
