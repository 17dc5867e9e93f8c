#pragma once
// The rows of a long ordered read taken a part at a time: a report's first page needs only its
// first rows, and no read lock of the file outlives one part (a PC saving meanwhile waits for a
// part, never for the whole document).
//
// The order must be total: by the `chaves` in turn, the last one unique (a code or a rowid), each
// selected as a column; a null sorts first, as SQLite sorts it. Each part goes on after the last
// row read, so a row saved meanwhile before that place is not read and one saved after it is, as a
// later read of the whole would show it. The first key's range serves an index on it.
//
//   LeituraPorPartes l(banco, "SELECT Data, Codigo, Historico FROM Ordalim WHERE %1Data >= ?",
//                      {inicio}, {{"Data", 0}, {"Codigo", 1}});
//   while (l.proxima()) use(l.valor(2));
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace comum {

class BancoDados;

class LeituraPorPartes {
public:
    // A key of the order: its expression and its place in the select list.
    struct Chave {
        QString expressao;
        int coluna;
    };
    // sql holds "%1" right after its WHERE, where the condition past the last row read goes
    // ("... AND ", before the WHERE's own terms: SQLite takes the first range of a column for its
    // index), and no ORDER BY: it gets "ORDER BY <chaves> LIMIT n". Its parameters come after the
    // condition's.
    LeituraPorPartes(BancoDados& banco, QString sql, QVariantList parametros, QList<Chave> chaves,
                     int tamanhoParte = 400);

    // The next row; false at the end. Throws ErroBanco.
    bool proxima();
    QVariant valor(int coluna) const { return parte_.at(atual_).at(coluna); }

private:
    void lePart();
    BancoDados& banco_;
    QString sql_;
    QVariantList parametros_;
    QList<Chave> chaves_;
    int tamanho_;
    QList<QVariantList> parte_;
    int atual_ = -1;
    bool primeira_ = true;
    bool fim_ = false;
    QVariantList ultima_; // the keys of the last row read
};

} // namespace comum
