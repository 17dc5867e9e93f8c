#pragma once
// The rows of a long ordered read taken a part at a time: a report's first page needs only its
// first rows, and no read lock of the file outlives one part (a PC saving meanwhile waits for a
// part, never for the whole document).
//
// The order must be total: by `chave` then by a unique `desempate` (a code or a rowid), both
// selected as columns. Each part goes on after the last row read, so a row saved meanwhile before
// that place is not read and one saved after it is, as a later read of the whole would show it.
//
//   LeituraPorPartes l(banco, "SELECT Data, Codigo, Historico FROM Ordalim WHERE Data >= ? %1",
//                      {inicio}, "Data", 0, "Codigo", 1);
//   while (l.proxima()) use(l.valor(2));
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace comum {

class BancoDados;

class LeituraPorPartes {
public:
    // sql holds "%1" where the condition past the last row read goes (" AND ...", after the
    // WHERE's own terms) and no ORDER BY: it gets "ORDER BY chave, desempate LIMIT n".
    // colunaChave and colunaDesempate are their places in the select list.
    LeituraPorPartes(BancoDados& banco, QString sql, QVariantList parametros, QString chave, int colunaChave,
                     QString desempate, int colunaDesempate, int tamanhoParte = 400);

    // The next row; false at the end. Throws ErroBanco.
    bool proxima();
    QVariant valor(int coluna) const { return parte_.at(atual_).at(coluna); }

private:
    void lePart();
    BancoDados& banco_;
    QString sql_;
    QVariantList parametros_;
    QString chave_, desempate_;
    int colunaChave_, colunaDesempate_;
    int tamanho_;
    QList<QVariantList> parte_;
    int atual_ = -1;
    bool primeira_ = true;
    bool fim_ = false;
    QVariant ultimaChave_, ultimoDesempate_;
};

} // namespace comum
