#pragma once
// The transfer of finished records into the monthly archive files: delivered and settled sales and
// purchases with their instalments, items and deliveries, produced fabrication orders and
// production reports, each into the month file of its date of issue.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/BancoDados.h"

namespace manut {

// The limit the dialog proposes: the last day of the month two months back.
QDate LimitePadrao(const QDate& hoje);

// Sales plus purchases delivered and settled with DataDocumento on or before the limit day
// (whatever the stored time of day). A sale with a fabrication order still open is not one.
int ContaTransferiveis(comum::BancoDados& banco, const QDate& limite);

// The numbers of the sales settled and delivered up to the limit that stay for an open fabrication
// order, and the message that names them.
QStringList VendasRetidas(comum::BancoDados& banco, const QDate& limite);
QString TextoVendasRetidas(const QStringList& numeros);

// The months ("yyyymm", ascending, no repeats) that a transfer up to the limit writes into: those
// of the qualifying sales and purchases, produced fabrication orders and production reports.
QStringList MesesDaTransferencia(comum::BancoDados& banco, const QDate& limite);

// What a transfer up to the limit would write again: records already in their month file, as after
// a backup from before that transfer was restored. They are never written twice and stay in the
// current data.
struct JaArquivados {
    QStringList meses;  // the month files concerned, in order
    int documentos = 0; // the sales and purchases among them (what the count shows)
    bool vazio() const { return meses.isEmpty(); }
};
JaArquivados JaNoArquivoMorto(comum::BancoDados& banco, const QString& pastaMorto, const QDate& limite);
// The user's words for it, naming the months; nadaMais when nothing else is left to transfer.
QString TextoJaNoArquivoMorto(const JaArquivados& ja, bool nadaMais);
QString TituloJaNoArquivoMorto();

struct ResultadoTransferencia {
    QStringList mesesFeitos;              // months moved and committed, in order
    QStringList mesesRepetidos;           // months whose file already held some of the records
    int repetidos = 0;                    // rows left in the current data for that reason
    QString mesFalho;                     // the month whose move failed (rolled back), empty when none
    std::optional<comum::ErroBanco> erro; // what failed (also set for a failure before any month)
    bool originalAtualizado = false;      // Dados\Original.mdb refreshed after all months
    bool ok() const { return !erro.has_value(); }
};

// Marks the qualifying sales and purchases (clearing every other mark), makes the missing month
// files from the model (recording them in ArquivosMortos), moves each month in one transaction and,
// when every month went, refreshes the saved copy Original.mdb beside the database. A month that
// fails is rolled back, the months before it stay moved and the rest are not tried. A record its
// month file already holds is not written again and stays, with all its rows. semVolta is called
// once every month has gone, before the saved copy is refreshed.
ResultadoTransferencia Transfere(const QString& caminhoBanco, const QString& pastaMorto, const QDate& limite,
                                 const std::function<void()>& semVolta = {});

} // namespace manut
