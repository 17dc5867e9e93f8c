#pragma once
// A stored mix (one Deviro row) brought into a working-values record for printing: the sheet and
// the two mix reports draw from the record right after it was loaded. The arithmetic is the
// editor's own (ReCalculo.h, PrecosTraco.h); only the inputs come from the row.
#include "core/Moeda.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace comum {
class BancoDados;
class Cursor;
} // namespace comum

namespace tracos {

struct Trabalho;

// A Deviro row read by column name; a null QVariant for an empty column or one the row lacks.
using ColunasDeviro = std::function<QVariant(const QString& coluna)>;

// The current row of a cursor on Deviro, not moved. With no current row every column is null.
// The reader refers to the cursor: use it while the cursor stays on that row.
ColunasDeviro ColunasDoCursor(const comum::Cursor& rs);

// Fills `destino` from the row: the record is cleared first (zero numbers, empty texts), so a
// value the row cannot give stays empty instead of keeping another mix's figure. Product names,
// additive units and additive quantities are found by code in Produtos and Unidades. Filled:
// NomeTraco (the title: trimmed name, " - ", two-digit variant), Classe (the cement name from its
// 8th character), FatorReducao, ComRedutor, Destino, DesvioPadrao, FatorTextura,
// DimensaoMaxima, Abatimento, UmidadeAreia, the densities, every quantity per batch and per m3,
// the water and labour, the absolute volumes, DeviroPorMetro, PropMassa, PropVolume,
// RelAgregCimento, NomeComponente, UnidadeAditivo, and, as stored, PesoTraco, Peso (texts) and
// Resistencia (rounded half to even). Not computed: RelAguaCimento, prices, presumed strength.
// Shows nothing, writes nothing; a product or unit that cannot be read leaves its name empty.
void CarregandoTraco(comum::BancoDados& banco, const ColunasDeviro& linha, Trabalho& destino);
// The same on a cursor's current row, with the cursor's database.
void CarregandoTraco(const comum::Cursor& rs, Trabalho& destino);

// Columns a query must return for the load (a report's own query may select just these).
const QStringList& ColunasCarga();

// What a printout shows of a stored row beyond the working values. An empty or unreadable column
// gives a null date or an empty optional, which prints as nothing.
struct RegistroTraco {
    bool Plantao = false;                           // in use; empty counts as false
    QDate DataDuvavoza;                             // created
    QDate DataCotacao;                              // prices quoted on
    std::optional<double> Perda;                    // losses, percent
    std::optional<comum::Moeda> PrecoCustoSemPerda; // per m3
    std::optional<comum::Moeda> PrecoCustoComPerda;
};
RegistroTraco LendoRegistroTraco(const ColunasDeviro& linha);

} // namespace tracos
