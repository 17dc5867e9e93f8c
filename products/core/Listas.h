#pragma once
// The products window's record sources and the small lookups and counts around them: the product
// and line lists, a product's composition rows, the input kind of a name, whether a line name
// exists, the in-use mix of a name, the pending-price state, the labour stock reset and the
// payment-term days of the sale price table.
#include "core/Cursor.h"
#include "core/Moeda.h"
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace comum {
class BancoDados;
}

namespace produtos {

// Lines joined with their products, input lines first (-1 sorts before 0), then by line name and
// product name. Read "Produtos.CodigoLinha" by its qualified name: the line's column is there too.
comum::FonteCursor FonteProdutos();
// The lines, input lines first, then by name.
comum::FonteCursor FonteLinhas();
// The names of the in-use mix variants, by name (the mix pick list).
comum::FonteCursor FonteTracosEmUso();
// The units by name (the unit pick list).
comum::FonteCursor FonteUnidades();

// Record count per mode, as the sources above count them: 0 products with a line, 1 lines.
int ContaRegistros(comum::BancoDados& banco, int modo);

// True when a product, a mix or a line (asked in that order, stopping at the first) waits for
// the price update (`Atualizado` false).
bool PrecosPendentes(comum::BancoDados& banco);

// The line the labour stock reset works on.
inline constexpr const char* LinhaMaoDeObra = "Mãos-de-Obra";
// Zeroes the four stock quantities of every product of the labour line, in one statement and one
// transaction; nothing when there is no such line. Throws comum::ErroBanco.
void ZeraEstoqueMaoDeObra(comum::BancoDados& banco);

// The first instalment day of the three payment terms (`Dias11`, `Dias21`, `Dias31`): the number at
// the start of the text rounded half to even; Null or no number 0; all 0 without a row.
std::array<int, 3> PrimeirosDias(comum::BancoDados& banco);
int DiaDoTexto(const QVariant& dias);

// The kind of an input by its name: 0 not classified, 1 cement, 2 aggregate. Names of product
// lines (tipo other than "Insumo") are never classified.
int QueProduto(const QString& tipo, const QString& nomeProduto);

// True when a line of that name exists, input or product line alike.
bool UtilizaEstaLinha(comum::BancoDados& banco, const QString& nomeLinha);

// The line of that name and kind (the first created when two match); blanks around the stored or the
// typed name do not count, as the lists show names trimmed. 0 when there is none.
qint64 LinhaPorNome(comum::BancoDados& banco, const QString& nome, bool insumo);
// The line a product belongs to (0 for none); nothing when the product is not stored.
std::optional<qint64> LinhaDoProduto(comum::BancoDados& banco, qint64 codigoProduto);

// The in-use variant of the mix of that name: its weight, and its cost with loss that the window
// keeps as CustoTracoUso; both 0 when none is in use.
struct TracoAchado {
    double Peso = 0;
    comum::Moeda CustoTracoUso;
    bool achado = false;
};
TracoAchado AchaTraco(comum::BancoDados& banco, const QString& nomeTraco);

// One row of a product's composition list, in the order the rows are stored. A component that is
// no longer in the product list keeps its code and quantity with an empty name and unit.
struct LinhaComposicao {
    qint64 ProdComponente = 0;
    double Quantidade = 0;
    QString NomeProduto;
    QString NomeUnidade;
    bool Composto = false; // the component's own flag; false when it is not found
    bool achado = false;
};
std::vector<LinhaComposicao> ComponentesDoProduto(comum::BancoDados& banco, qint64 codigoProduto);

} // namespace produtos
