#pragma once
// A recordset over a query's rows, as the rules browse and edit them: an ordered list of row keys (never
// the rows themselves), a current position, finds, bookmarks, and editing of the current row
// of an updatable source. Rows are read on demand a page at a time.
#include "BancoDados.h"
#include "Moeda.h"
#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The recordset's EOF() collides with the C library's EOF macro. <cstdio> is included above so its
// guard keeps the macro from coming back; use std::char_traits<char>::eof() for the C value.
#ifdef EOF
#undef EOF
#endif

namespace comum {

// What a cursor runs: SELECT <colunas> FROM <de> WHERE <onde> ORDER BY <ordem>, with the
// base table's rowid as the row key (and as the order's last term, so ties keep one order). With
// an <ordem> of plain terms the keys are read a window at a time from either end as moves need
// them, the count when asked; an SQL find or a bookmark of a row between the windows stands on
// that row alone (its position counted when asked); a move from it, a position far from both
// ends, a C++ find, a second row between the windows, a write through the cursor or a change to
// the file between two reads reads every key once: after a change the cursor keeps its row by
// key and sees the file as it is now (a row gone since has no current row, as after Delete);
// once every key is read, the keys stay until Requery.
// Rows are read 64 at a time by key (without <onde>, so a row edited out of the condition stays
// until Requery, as a dynaset's).
// Each result row must have one base-table row: join the base table to its lookups, not to its
// children. <de> starts with the base table, whose inner joins run as CROSS JOINs: the base table
// is the outer loop of every statement, whatever indexes the file has. A position is counted term
// by term of the order (one index range each). If <de> names the base table with an alias
// ("Venda V"), the alias is used for the key. Placeholders belong in <onde> only.
// A cursor keeps a prepared statement on the connection: it must not outlive its BancoDados.
// Without tabela the cursor is read-only, its rows are held in memory and its key is the row's
// place in the result: meant for small and aggregate queries.
struct FonteCursor {
    QString tabela;        // base table: the row key and the target of AddNew/Edit/Delete
    QString colunas = "*"; // select list; columns are read by name (last name part, case-insensitive)
    QString de;            // FROM clause with joins; empty means tabela
    QString onde;          // condition with ? placeholders; empty for all rows
    QString ordem;         // ORDER BY text; empty for the table's order
    QVariantList parametros;
    QString grupo; // GROUP BY text (with HAVING if needed): read-only sources
};

// A list a program browses, by the name its window shows it under: what the plan checks and the
// list benchmark walk, asked of each program's core.
struct ListaNomeada {
    QString nome;
    FonteCursor fonte;
};

class Cursor {
public:
    enum class Modo { Nenhum, Editando, Incluindo };
    using Marcador = qint64;
    using Predicado = std::function<bool(const Cursor&)>;

    Cursor(BancoDados& banco, FonteCursor fonte);
    // A whole table in counter order (a table-type recordset).
    static Cursor Tabela(BancoDados& banco, const QString& tabela, const QString& ordem = {});
    Cursor(const Cursor&) = delete;
    Cursor(Cursor&&) noexcept;
    Cursor& operator=(Cursor&&) noexcept;
    ~Cursor();

    // BOF and EOF are both true on an empty cursor; MoveNext at EOF, MovePrevious at BOF and
    // MoveFirst/MoveLast on an empty cursor throw 3021. A move cancels a pending AddNew/Edit.
    bool BOF() const;
    bool EOF() const;
    int RecordCount() const;
    // From 0; -1 when there is no current row. Setting it out of range throws 3001.
    int AbsolutePosition() const;
    void setAbsolutePosition(int posicao);
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();

    // Finds from the current row on (Next/Previous) or from an end (First/Last). A miss sets
    // NoMatch and leaves the current row where it was. The condition is SQL over the source's
    // columns with ? placeholders.
    bool FindFirst(const QString& condicao, const QVariantList& parametros = {});
    bool FindNext(const QString& condicao, const QVariantList& parametros = {});
    bool FindPrevious(const QString& condicao, const QVariantList& parametros = {});
    bool FindLast(const QString& condicao, const QVariantList& parametros = {});
    bool FindFirst(const Predicado& p);
    bool FindNext(const Predicado& p);
    bool FindPrevious(const Predicado& p);
    bool FindLast(const Predicado& p);
    bool NoMatch() const;

    Marcador Bookmark() const;    // throws 3021 with no current row
    void setBookmark(Marcador m); // 3159 when the row is not (or no longer) in the cursor

    // Current row (or the pending row while editing). Missing row throws 3021; unknown column 3265.
    QVariant valor(const QString& coluna) const;
    QVariant operator[](const QString& coluna) const { return valor(coluna); }
    QString texto(const QString& coluna) const;  // NULL is ""
    qint64 inteiro(const QString& coluna) const; // NULL is 0
    double real(const QString& coluna) const;
    Moeda moeda(const QString& coluna) const;
    bool logico(const QString& coluna) const;
    QDate data(const QString& coluna) const;
    bool nulo(const QString& coluna) const;

    // Read-only sources throw 3027; define/Update without AddNew or Edit throw 3020; a failed
    // Update keeps the pending row so it can be corrected or cancelled.
    void AddNew();
    void Edit();
    void define(const QString& coluna, const QVariant& valor); // bound as BancoDados::paraBanco
    // Writes the pending row (one statement); a new row's counter is then readable and the
    // new row is the current one (LastModified).
    void Update();
    void CancelUpdate();
    Modo EditMode() const;
    void Delete(); // the current row; afterwards there is no current row until a move
    Marcador LastModified() const;

    Cursor Clone() const; // same rows, own position (starting on this one's current row)
    void Requery();       // runs the source again; back on the first row

    // The statements the cursor runs over its list, for a look at their plans: the count, the
    // windows from either end, every key in order, a find by key, and the counts that give the
    // position of the current row (or of the first). A read-only source gives none.
    struct Sentenca {
        QString nome;
        QString sql;
        QVariantList parametros;
    };
    std::vector<Sentenca> Sentencas() const;

    BancoDados& banco() const;
    const FonteCursor& fonte() const;

private:
    struct Dados;
    struct Estado;
    Cursor();
    enum class Busca { Primeiro, Proximo, Anterior, Ultimo };
    void carrega();
    void cancelaPendente();
    bool temAtual() const;
    const QVariantList& linha(int indice) const;
    int indiceColuna(const QString& coluna) const;
    bool encontra(const std::function<bool(int)>& casa, int inicio, int passo);
    bool encontraSql(const QString& condicao, const QVariantList& parametros, Busca busca);
    std::optional<int> achaPerto(const QString& condicao, const QVariantList& parametros, Busca busca) const;
    // Lazy keys: the position brought to the shared keys' latest layout, all keys read, windows.
    void sincroniza() const;
    void completa() const;
    void leTudo(bool aposMudanca) const;
    bool mudouDesdeALeitura() const;
    bool estende(bool noFim, int ate) const;
    void juntaSeCobre() const;
    QString ondeCom(const QString& condicao) const;
    QVariantList valoresDaOrdem(qint64 chave) const;
    std::optional<qint64> primeiroEntre(const QString& condicao, const QVariantList& parametros,
                                        const std::vector<qint64>& candidatas, qint64 depoisDe, bool temAntes,
                                        qint64 antesDe, bool crescente) const;
    std::unique_ptr<Dados> d;
};

} // namespace comum
