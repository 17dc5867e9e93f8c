#pragma once
// The monthly archive files shared by the cash book, the bank and the maintenance program: a month's
// file "<yyyymm>morto.mdb" in the archive folder, made from the model "Modelo.mdb" when missing and
// appended to ever after, and the move of a table's rows into it.
//
//   const QString mes = comum::CriaArquivoMorto(pastaMorto, 2009, 3);
//   comum::MoveParaArquivoMorto(banco, mes, "Ordalim", "YEAR(Data) = ? AND MONTH(Data) = ? AND Data <= ?",
//                               {2009, 3, corte}, [&](comum::BancoDados& b) { /* balance of the rows to move */ });
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

namespace comum {

class BancoDados;

// "200903morto.mdb": four-digit year, two-digit month.
QString NomeArquivoMorto(int ano, int mes);
// The month file's full path in the archive folder (found without regard to letter case).
QString CaminhoArquivoMorto(const QString& pastaMorto, int ano, int mes);

// Makes the month file from the folder's "Modelo.mdb" when it does not exist yet and returns its
// path; an existing file is never replaced. The model is copied under a temporary name of this
// program's own and renamed only when complete. Leftovers of this PC's earlier copies whose
// program has ended are deleted first; nobody else's temporary files are touched.
// Throws ErroBanco: 3044 archive folder missing, 3024 model missing, 3043 copy failed.
QString CriaArquivoMorto(const QString& pastaMorto, int ano, int mes);

// Deletes the leftovers of this PC's month-file copies whose program is no longer running;
// returns how many went.
int ApagaSobrasDeCopia(const QString& pastaMorto);

// Moves the rows of `tabela` that meet `condicao` (a WHERE text with ? for every value, the values
// in `parametros`) into the same table of the month file `arquivoMes`: the file is attached by its
// bound path outside any transaction; `escrituracao` (the caller's own bookkeeping, may be empty;
// it runs first, while the rows are still in `tabela`), the copy and the delete run in one
// transaction that commits on both files at once; then the file is detached. Returns the number of rows moved. Must be
// called with no transaction open. Throws ErroBanco (nothing moved): 3051 the file cannot be written, 3049 the file is
// not a database, 3078 it has no such table, 3000 the copy and the delete disagree.
int MoveParaArquivoMorto(BancoDados& banco, const QString& arquivoMes, const QString& tabela, const QString& condicao,
                         const QVariantList& parametros, const std::function<void(BancoDados&)>& escrituracao = {});

// One table's part of a move: its rows that meet condicao (? for every value in parametros).
// With a chave, the column naming the record a row belongs to (its own code, or its parent's in a
// child table): a record the month file already holds, in this table or in any table of the same
// grupo (the parent's name for a parent and its children), is not written again, and all its rows
// stay where they are. Without one, rows are moved as they are.
struct TabelaMorta {
    QString tabela;
    QString condicao;
    QVariantList parametros;
    QString chave = {};
    QString grupo = {};
};

// Moves several tables' rows into one month file in one transaction: the file is attached once,
// the rows are copied in the list's order and then deleted in the reverse order, so a table's
// condition may name the rows of a table before it (children by their parent's code). Returns the
// rows moved per table, in the list's order; `repetidas`, when given, gets per table the rows left
// behind because their record was already in the file. The same rules and errors as above.
QList<int> MoveParaArquivoMorto(BancoDados& banco, const QString& arquivoMes, const QList<TabelaMorta>& tabelas,
                                const std::function<void(BancoDados&)>& escrituracao = {},
                                QList<int>* repetidas = nullptr);

// Per table, the rows a move of `tabelas` into `arquivoMes` would leave behind because their record
// is already in the file (all zero when the file does not exist). Writes nothing. Must be called
// with no transaction open. Throws ErroBanco: 3049 the file is not a database.
QList<int> RepetidasNoArquivoMorto(BancoDados& banco, const QString& arquivoMes, const QList<TabelaMorta>& tabelas);

} // namespace comum
