#pragma once
// A quote or order as the sales window holds it: the stored header, the payment lines and the
// items, read in one go for the display; the two line types with their list rules; the grid row
// texts; the change tests of the save; the fingerprint of what is stored, which every command that
// writes compares inside its transaction with what was shown; and the look-ups of an item's
// product by its names, on the current tables.
#include "core/LinhasEditaveis.h"
#include "core/Moeda.h"
#include "core/Reserva.h"
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace comum {
class BancoDados;
struct FormaDocumento;
}

namespace vendas {

// One payment line (instalment). Dates as "dd-mm-yyyy", empty when none; an empty or non-date
// DataPagto is an unpaid line. ContaBanco is the bank account's description (BancosContas.Descricao).
struct RegPagto {
    QString DataVencto;
    QString DataPagto;
    QString NumeroDup;
    QString ContaBanco;
    QString NumeroCheque;
    comum::Moeda ValorPagto;
    int Sequencia = 0; // the line's index in its list, also the grid row's last cell
    bool operator==(const RegPagto&) const = default;
};
comum::Moeda ValorDaLinha(const RegPagto& linha); // ValorPagto
void ZeraLinha(RegPagto& linha);                  // ValorPagto 0

// One item. Product, unit and line by name only.
inline const QString TipoInsumo = QStringLiteral("Insumo");
inline const QString TipoProduto = QStringLiteral("Produto");
inline const QString ProdutoNaoEncontrado = QStringLiteral("Produto não encontrado");
inline const QString LinhaNaoEncontrada = QStringLiteral("Linha não encontrada");
inline const QString UnidadeNaoEncontrada = QStringLiteral("Unidade não encontrada");
struct RegProd {
    QString TipoItem; // TipoInsumo, TipoProduto, or empty when the line or product is missing
    QString NomeProduto;
    QString NomeUnidade;
    double QdeComprada = 0;
    QString QdeTexto; // the quantity as the grid's cell 2 shows it
    comum::Moeda PrecoUnit;
    double Imposto = 0; // percent
    comum::Moeda ValorItem;
    QString NomeLinha;
    int Entregue = 0; // 0 not delivered, 1 delivered, 2 partly
    int Sequencia = 0;
    bool operator==(const RegProd&) const = default;
};
comum::Moeda ValorDaLinha(const RegProd& item); // ValorItem
void ZeraLinha(RegProd& item);                  // QdeComprada and ValorItem 0

using LinhasPagto = comum::LinhasEditaveis<RegPagto>;
using LinhasProd = comum::LinhasEditaveis<RegProd>;

// The save's change tests: bounds, then element by element. Payment lines compare every field;
// items compare NomeProduto, NomeLinha, NomeUnidade, QdeComprada, PrecoUnit and ValorItem only.
bool PagtosDiferem(const LinhasPagto& atual, const LinhasPagto& anterior);
bool ProdsDiferem(const LinhasProd& atual, const LinhasProd& anterior);

// Numbers in grid cells: the plain pt-BR form ("1234,5", no grouping, as many decimals as the value
// has), as rows loaded from the database show them. Rows saved by the editors show "1.234,50"
// instead; LeNumeroCelula reads both.
QString NumeroCelula(double valor);
QString NumeroCelula(comum::Moeda valor);
std::optional<double> LeNumeroCelula(const QString& celula);

// Grid rows: Lista's seven cells (due date, payment date, duplicate, bank, cheque, value, index)
// and ListaProd's eleven (product, unit, quantity text, price, tax, value, "" for the icon,
// delivery state, kind, line, index).
QString LinhaGradePagto(const RegPagto& linha);
QString LinhaGradeProd(const RegProd& item);

// The stored header, as the display shows it. Null columns read as empty, 0 or false, except where
// an optional says otherwise.
struct CabecalhoDocumento {
    qint64 Codigo = 0;
    QString NumeroDocumento; // the seven stored characters
    QString NumeroDocOrigem;
    QDate DataDocumento;
    qint64 CodigoCliente = 0;
    QString NomeCliente; // Clientes.Nome of CodigoCliente with Tipo 0, "" when none
    QString Historico;
    bool Venda = false;
    QString Endereco;
    QString Bairro;
    qint64 Cidade = 0;
    QString NomeCidade; // "" when none
    QString Estado;
    std::optional<int> TempoEntrega;
    std::optional<int> LocalEntrega;
    QDate DataValidade;
    qint64 CodigoVendedor = 0;
    QString NomeVendedor; // Clientes.Nome of CodigoVendedor with Tipo 2, "" when none
    QString Encarregado;
    QString FoneContato;
    comum::Moeda ValorTotal;
    std::optional<double> TaxaJuro;
    bool Entrada = false;
    std::array<int, 4> Parcela{};      // Parcela1..4 (days)
    std::array<double, 5> TaxaParcela{}; // TaxaParcela1..5 (percent)
    comum::Moeda Desconto;
    comum::Moeda Acrescimo;
    comum::Moeda Frete;
    double Fator = 0;
    bool Entregue = false;
    bool Quitado = false;
    bool Perdido = false;
};

// What the display reads of one document.
struct DocumentoLido {
    bool encontrado = false; // false: no Venda row with the code (deleted elsewhere)
    CabecalhoDocumento cabecalho;
    // Payment lines in the order DataVencto, NumeroDup, CodigoBanco, NumeroCheque; items in the
    // order stored. Element k of each is line k (Sequencia k); element 0 is empty.
    LinhasPagto pagtos;
    LinhasProd prods;
    // "Produto não encontrado" / "Linha não encontrada", once per item that met them, in order:
    // the window shows them after loading.
    QStringList avisos;
    QByteArray impressao; // ImpressaoDocumento of what was read
};

// Reads the document with code `codigo`, all of it as of one moment (a save on another PC lands
// wholly before or after the read), its fingerprint included. Throws comum::ErroBanco.
DocumentoLido LeDocumento(comum::BancoDados& banco, qint64 codigo);

// A sale's tables for the stale-screen check: the Venda row (Marca aside), its VendaPagamentos and
// VendaProdutos rows.
const comum::FormaDocumento& FormaVenda();
// comum::ImpressaoDocumento of the sale: empty when the Venda row is gone. Throws comum::ErroBanco.
QByteArray ImpressaoDocumento(comum::BancoDados& banco, qint64 codigo);

// An item's product as the item rows are written: Produtos joined with Linhas by NomeProduto and
// NomeLinha, both trimmed, letter case aside (the kind plays no part).
struct ProdutoDoItem {
    qint64 CodigoProduto = 0;
    qint64 CodigoLinha = 0;
    double PrecoCustoComPerda = 0; // 0 when Null
};
std::optional<ProdutoDoItem> ProdutoPorNomes(comum::BancoDados& banco, const QString& nomeProduto,
                                             const QString& nomeLinha);

// An item's product as the stock is moved: the line by NomeLinha and Insumo (true exactly when
// TipoItem is "Insumo"), then the product by NomeProduto in that line. Empty when either is missing.
std::optional<qint64> ProdutoDoEstoque(comum::BancoDados& banco, const RegProd& item);

// Reserves (Flag false) or releases (true) the stock of every item still in the list, each found
// by ProdutoDoEstoque on the current tables; an item not found is passed over. Inside the caller's
// transaction; returns the stock walk's messages.
AvisosReserva ReservandoItens(comum::BancoDados& banco, const LinhasProd& itens, bool Flag);

// CodigoUnidade of the unit named (trimmed, letter case aside); empty when none.
std::optional<qint64> UnidadePorNome(comum::BancoDados& banco, const QString& nomeUnidade);

} // namespace vendas
