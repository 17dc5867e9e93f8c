#pragma once
// Numbers of the blank production-report sheets. A run of the sheets report draws the numbers of
// all its sheets at once, in one transaction, so two PCs printing sheets never share a number,
// and gives them back when nothing was printed, but only while no PC has drawn a number since.
#include <QString>
#include <QStringList>

namespace comum {
class BancoDados;
}

namespace producao {

// Blank rows on every sheet.
constexpr int LinhasPorFolha = 45;
// The sheet count the launcher accepts.
constexpr int MaximoFolhas = 999;

// The production-report number that follows Anterior ("MAA0099" gives "MAA0100", "MZZ9999" gives
// "MAA0000").
QString ProximoRelVedididu(const QString& Anterior);

struct BlocoFolhas {
    QString Inicial;     // UltimoRelVedididu before the draw
    QStringList Numeros; // one per sheet, in sheet order
};

// Draws Quantidade numbers (1 to MaximoFolhas) and stores the last as UltimoRelVedididu, committed
// at once. Throws std::invalid_argument for a count out of range and comum::ErroBanco when the
// database refuses (busy, no company row); nothing is drawn then.
BlocoFolhas TomandoFolhas(comum::BancoDados& banco, int Quantidade);

// Puts Inicial back when UltimoRelVedididu still holds the block's last number; true when it did.
// Numbers another PC drew after the block stay as they are, and the block's numbers stay used.
bool DevolvendoFolhas(comum::BancoDados& banco, const BlocoFolhas& bloco);

} // namespace producao
