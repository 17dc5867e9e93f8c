#pragma once
// The input-cost and BDI sheet's data: the rows it lists, the save of what the user typed in it and
// the day's cost index of the input basket.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace comum {
class BancoDados;
}

namespace produtos {

// One product of the sheet as stored; empty values as 0.
struct ProdutoTabela {
    QString NomeLinha;
    qint64 CodigoProduto = 0;
    QString NomeProduto;
    QString NomeUnidade; // empty when the unit code is empty or names no unit
    double PrecoCustoSemPerda = 0, Perda = 0, PrecoCustoComPerda = 0, Lucro = 0;
    double Minimo = 0, Fisico = 0, Reservado = 0, Disponivel = 0;
};

// The products of input lines (insumos) or of product lines, with a name, by line name then
// product name. Throws comum::ErroBanco.
std::vector<ProdutoTabela> LeTabela(comum::BancoDados& banco, bool insumos);

// What the user typed in one product row: only the cells edited carry a value. The cost with loss
// is set whenever the cost, the loss or the cell itself was edited (it shows a new value then).
struct EdicaoTabela {
    qint64 CodigoProduto = 0;
    std::optional<double> PrecoCustoSemPerda, Perda, PrecoCustoComPerda, Lucro;
    std::optional<double> Minimo, Fisico, Reservado;
    bool precos() const { return PrecoCustoSemPerda || Perda || PrecoCustoComPerda || Lucro; }
    bool estoque() const { return Minimo || Fisico || Reservado; }
    // The row as the sheet read it. Given, an edited cell whose stored value changed since is not
    // written, and a cost with loss from a cost or loss changed since is worked out from the stored
    // ones; none, every edited cell is written.
    std::optional<ProdutoTabela> lido;
};

struct GravacaoTabela {
    int gravados = 0;             // product rows written
    QList<qint64> excluidos;      // edited products another PC deleted meanwhile: skipped
    std::optional<double> indice; // the day's cost index written (inputs only)
    QString recusa;               // a refusal (nothing written), already worded for the user
    // The cells left unwritten because another PC changed them after the sheet read them, one text
    // per product row: "<product>: <column>, <column>". The rest of the save went through.
    QStringList alterados;
};

// The message of those cells ("Estes valores foram alterados em outro computador ...").
QString AvisoAlterados(const QStringList& alterados);

// `GravandoTabela`: writes each edited row in one transaction. The edited cost, loss, cost with loss
// and BDI, and the sale prices from the stored cost with loss, BDI and tax through the one price
// chain, with today's cost date and the row marked for the price update; the edited stock cells,
// with Disponivel and SemDono from Fisico and Reservado as stored after them. With insumos, the
// day's CorrecaoMonetaria row (added by the day's first save, rewritten by the next). A row whose
// prices would pass the currency limit refuses the whole save (recusa, nothing written). Throws
// comum::ErroBanco having written nothing.
GravacaoTabela GravandoTabela(comum::BancoDados& banco, const std::vector<EdicaoTabela>& edicoes, bool insumos);

// The basket's names, in the index's order, and their weights.
inline constexpr const char* ItensIndice[5] = {"Areia Grossa", "Pedra 1", "Cimento 32", "Ferro CA60 5 mm",
                                               "Mão-de-Obra"};
inline constexpr double PesosIndice[5] = {800, 800, 300, 100, 20};

// The unit prices of the basket from the stored products: per litre for the sand and the gravel
// (through their unit and the apparent masses of Massas), per kg for the cement and the steel
// (through Peso), the labour as stored. An item that is missing, has no cost with loss or no factor
// (unit unknown, weight or apparent mass empty or 0) is 0: it adds nothing.
struct PrecosIndice {
    double preco[5] = {0, 0, 0, 0, 0};
    bool semFator[5] = {false, false, false, false, false}; // found and priced, but no factor
    double fator() const;                                   // Σ weight × price, in the basket's order
};
PrecosIndice CalculaIndice(comum::BancoDados& banco);

} // namespace produtos
