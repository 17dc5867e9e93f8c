#pragma once
// The cash book's monthly archive: the cut-off dialog's default and the transfer of every entry up
// to the cut-off into the archive file of its month, the balance of what moves carried into
// DadosEmpresa.SaldoCaixa in the same transaction as the move.
#include "core/Moeda.h"
#include <QDate>
#include <QStringList>

namespace comum {
class BancoDados;
}

namespace caixa {

// The latest entry's date (the dialog's default cut-off); invalid on an empty book.
QDate MaiorData(comum::BancoDados& banco);

struct ResultadoArquivo {
    QStringList Arquivos;      // the month files written, in order
    int Movidos = 0;           // entries moved
    comum::Moeda SaldoCaixa;   // the carried balance as stored at the end
    bool Completo = true;      // false when a month failed: the months before it stay moved
    int Erro = 0;              // the failing month's error number (comum::ErroBanco), 0 when complete
    QString Descricao;         // and its description
};

// Moves the entries dated on or before `corte` month by month into "<yyyymm>morto.mdb" of
// `pastaMorto` (made from its Modelo.mdb when missing, appended to otherwise). First every entry of
// the book is marked. Each month is one transaction: its entries copied and deleted and their
// receipts minus payments added to SaldoCaixa; DataArquivoCaixa := corte with the last month (or
// alone when nothing moves). A failing month stops the transfer there and is reported in the
// result; nothing is half moved. An invalid cut-off writes nothing (3421).
ResultadoArquivo GravarArqMorto(comum::BancoDados& banco, const QString& pastaMorto, const QDate& corte);

} // namespace caixa
