#pragma once
// The products window's record sources and the small lookups and counts around them: the product
// and line lists, a product's composition rows, the input kind of a name, whether a line name
// exists, the in-use mix of a name, the pending-price state, the labour stock reset, the
// payment-term days of the sale price table, and the look-ups and pick lists of the products and
// lines the window's editing reads.
#include "core/Cursor.h"
#include "core/Moeda.h"
#include <QString>
#include <QStringList>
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
// The two lists the window browses: the products and the product lines.
QList<comum::ListaNomeada> ListasProdutos();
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

// A stored product: its code, its line (0 for none) and its own composite flag.
struct ProdutoAchado {
    qint64 CodigoProduto = 0;
    qint64 CodigoLinha = 0;
    bool Composto = false;
};
// The product of that code; nothing when it is not stored (another PC may have deleted it).
std::optional<ProdutoAchado> ProdutoGuardado(comum::BancoDados& banco, qint64 codigoProduto);
// The product of that name in that line, the first created when two match; nothing when none.
std::optional<ProdutoAchado> ProdutoPorNomeNaLinha(comum::BancoDados& banco, const QString& nome, qint64 linha);
// Whether the line of that code is an input line; nothing when it is not stored.
std::optional<bool> InsumoDaLinha(comum::BancoDados& banco, qint64 codigoLinha);

// The line a product belongs to, with its name; nothing when the product or its line is not stored.
struct LinhaNomeada {
    qint64 CodigoLinha = 0;
    QString NomeLinha;
};
std::optional<LinhaNomeada> LinhaNomeadaDoProduto(comum::BancoDados& banco, qint64 codigoProduto);
// The unit name of the product of that name in that line (the first created when two match); empty
// when there is no such product or its unit is not stored.
QString UnidadeDoProdutoNaLinha(comum::BancoDados& banco, const QString& nome, qint64 linha);

// The products of a line that have a name, with their codes, in the order the database gives.
struct ProdutoDaLinha {
    qint64 CodigoProduto = 0;
    QString NomeProduto;
};
std::vector<ProdutoDaLinha> ProdutosNomeadosDaLinha(comum::BancoDados& banco, qint64 codigoLinha);

// Every product that has a line, with its line: input lines first, then by line name, product name
// and code (the grouped product list).
struct ProdutoComLinha {
    QString NomeProduto;
    QString NomeLinha;
    bool Insumo = false; // the line's flag
};
std::vector<ProdutoComLinha> ProdutosComLinhas(comum::BancoDados& banco);

// The names of the lines of one kind, by name. A line whose input flag is Null is of neither kind.
QStringList NomesDasLinhas(comum::BancoDados& banco, bool insumo);
// Every line's name and input flag: input lines first, then by name (the grouped line list).
struct LinhaDoTipo {
    QString NomeLinha;
    bool Insumo = false;
};
std::vector<LinhaDoTipo> LinhasPorTipo(comum::BancoDados& banco);

} // namespace produtos
