/*
 * Keeps the fabrication orders that belong to no sale, stored in VendaOrdemFabrica under Codigo 0:
 * it lists the open ones, reads, saves and deletes them, and proposes items for products below
 * their minimum stock. Saving and deleting each run in one transaction, and for an existing order
 * AindaAberta must agree before the first write. Stock reservations follow the VendaFabricar rows:
 * they are released before the rows are deleted and made again as new rows go in. Item lists start
 * at index 1, element 0 being a placeholder. Stock messages gather in avisos for the caller.
 */
#include "OrdemAvulsa.h"
#include "core/BancoDados.h"
#include "core/Numeracao.h"
#include "core/Servicos.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include <QSqlQuery>
#include <QVariant>
#include <optional>

namespace vendas {

namespace {

const QString kProdutoNaoEncontrado = QStringLiteral("Produto não encontrado");
const QString kLinhaNaoEncontrada = QStringLiteral("Linha não encontrada");
const QString kUnidadeNaoEncontrada = QStringLiteral("Unidade não encontrada");

// The header of a stand-alone order as stored now; nullopt when no such order is left.
struct Cabecalho {
    QString NumeroDocto;
    bool Produzido = false;
};

std::optional<Cabecalho> LeCabecalho(comum::BancoDados& banco, qint64 NumOrdem) {
    // The condition on Codigo makes a sale's own order count as not found, so it can be neither
    // altered nor deleted through this code.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT NumeroDocto, Produzido FROM VendaOrdemFabrica WHERE NumOrdem = ? AND Codigo = 0"),
        {NumOrdem});
    if (!q.next()) return std::nullopt;
    return Cabecalho{q.value(0).toString(), comum::LogicoDoBanco(q.value(1))};
}

// Releases what the order's rows hold in stock now: the rows, not the window's copy, are what was
// reserved, so another PC's alteration since the order was shown is released and not leaked.
// Rows whose product is gone reserved nothing and are passed over.
void LiberandoGuardados(comum::BancoDados& banco, qint64 NumOrdem, AvisosReserva& avisos) {
    struct Linha {
        qint64 produto;
        double quantidade;
    };
    // The rows are copied first and the inner block ends the query, so no read of VendaFabricar is
    // still open while ReservandoEstoque works on the stock.
    QList<Linha> linhas;
    {
        QSqlQuery q =
            banco.consulta(QStringLiteral("SELECT f.CodigoProduto, f.QdeFabricar FROM VendaFabricar f "
                                          "INNER JOIN Produtos p ON p.CodigoProduto = f.CodigoProduto "
                                          "WHERE f.NumOrdem = ? AND COALESCE(f.QdeFabricar, 0) <> 0 ORDER BY f.rowid"),
                           {NumOrdem});
        while (q.next())
            linhas.append({q.value(0).toLongLong(), q.value(1).toDouble()});
    }
    // The last argument, true, releases; GravandoOrdemAvulsa passes false to reserve. Quantities
    // come from the stored rows, so this has to run before they are deleted.
    for (const Linha& l : linhas)
        avisos << ReservandoEstoque(banco, l.produto, l.quantidade, true);
}

bool ProdutoExiste(comum::BancoDados& banco, qint64 codigo) {
    return !banco.valor(QStringLiteral("SELECT 1 FROM Produtos WHERE CodigoProduto = ?"), {codigo}).isNull();
}

// The stored order may still change: false, with the result set, when another PC deleted it or
// production was recorded for it meanwhile. Keeps its number in r.
bool AindaAberta(comum::BancoDados& banco, qint64 NumOrdem, GravacaoAvulsa& r) {
    const std::optional<Cabecalho> atual = LeCabecalho(banco, NumOrdem);
    if (!atual) {
        r.resultado = GravacaoAvulsa::NaoEncontrada;
        return false;
    }
    // Set before the production test, so a refused save or deletion can still tell the caller
    // which order it was.
    r.NumeroDocto = atual->NumeroDocto;
    // Either sign closes the order: its own flag, or a production row recorded under its number.
    if (atual->Produzido || TemProducao(banco, atual->NumeroDocto)) {
        r.resultado = GravacaoAvulsa::Produzida;
        return false;
    }
    return true;
}

} // namespace

QList<OrdemAvulsa> OrdensAvulsasAbertas(comum::BancoDados& banco) {
    QList<OrdemAvulsa> ordens;
    // The comparison is by equality, so an order whose Produzido is Null is not listed.
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT NumOrdem, NumeroDocto, DataEmissao FROM VendaOrdemFabrica "
                                                "WHERE Codigo = 0 AND Produzido = ? ORDER BY NumOrdem"),
                                 {comum::LogicoParaBanco(false)});
    while (q.next())
        ordens.append({q.value(0).toLongLong(), q.value(1).toString(), comum::DataDoBanco(q.value(2))});
    return ordens;
}

ItensAvulsos LeItensAvulsos(comum::BancoDados& banco, qint64 NumOrdem, AvisosReserva& avisos) {
    // The list begins with its placeholder, so the first item read gets Posicao 1, equal to its
    // index.
    ItensAvulsos itens(1);
    // The LEFT JOINs keep rows whose product, line or unit is gone, so the list still shows
    // everything the order holds. Ordering by rowid keeps the order in which the rows were
    // inserted.
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT p.CodigoProduto, p.NomeProduto, l.CodigoLinha, l.NomeLinha, l.Insumo, "
                                      "u.CodigoUnidade, u.NomeUnidade, f.QdeFabricar FROM VendaFabricar f "
                                      "LEFT JOIN Produtos p ON p.CodigoProduto = f.CodigoProduto "
                                      "LEFT JOIN Linhas l ON l.CodigoLinha = p.CodigoLinha "
                                      "LEFT JOIN Unidades u ON u.CodigoUnidade = p.Unidade "
                                      "WHERE f.NumOrdem = ? ORDER BY f.rowid"),
                       {NumOrdem});
    while (q.next()) {
        ItemAvulso item;
        item.Posicao = static_cast<int>(itens.size());
        // This code comes from Produtos, not from the order's row, so it is Null both for a row
        // saved without a product and for one whose product was deleted. CodigoProduto is left
        // unset.
        if (q.value(0).isNull()) {
            // A gone product has no unit either: never borrow another product's.
            avisos << AvisoReserva{kProdutoNaoEncontrado, QString(), comum::vb::OKOnly};
            item.NomeProduto = kProdutoNaoEncontrado;
            item.NomeLinha = kLinhaNaoEncontrada;
            item.NomeUnidade = kUnidadeNaoEncontrada;
        } else {
            item.CodigoProduto = q.value(0).toLongLong();
            item.NomeProduto = q.value(1).toString();
            // A product without its line gives a warning and leaves NomeLinha and Tipo unset. A
            // missing unit, below, only puts the "not found" text in the name and adds no warning.
            if (q.value(2).isNull()) {
                avisos << AvisoReserva{kLinhaNaoEncontrada, QString(), comum::vb::OKOnly};
            } else {
                item.NomeLinha = q.value(3).toString();
                item.Tipo = comum::LogicoDoBanco(q.value(4)) ? QStringLiteral("Insumo") : QStringLiteral("Produto");
            }
            item.NomeUnidade = q.value(5).isNull() ? kUnidadeNaoEncontrada : q.value(6).toString();
        }
        item.Quantidade = q.value(7).toDouble();
        itens.append(item);
    }
    return itens;
}

std::optional<ProdutoAvulso> ProdutoDaLinhaAvulso(comum::BancoDados& banco, const QString& NomeProduto,
                                                  qint64 CodigoLinha) {
    // The stored name is trimmed as well as the typed one, so padding on either side does not
    // prevent a match. A product without a unit is still found, with an empty unit name.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT p.CodigoProduto, u.NomeUnidade FROM Produtos p "
                       "LEFT JOIN Unidades u ON u.CodigoUnidade = p.Unidade "
                       "WHERE trim(p.NomeProduto) = ? COLLATE PTBR AND p.CodigoLinha = ? ORDER BY p.CodigoProduto "
                       "LIMIT 1"),
        {NomeProduto.trimmed(), CodigoLinha});
    if (!q.next()) return std::nullopt;
    return ProdutoAvulso{q.value(0).toLongLong(), q.value(1).toString()};
}

bool TemProducao(comum::BancoDados& banco, const QString& NumeroDocto) {
    // Production is tied to the order by its document number, not by NumOrdem, so the caller needs
    // the number as stored.
    return !banco.valor(QStringLiteral("SELECT 1 FROM VendaVedididu WHERE NumeroDocto = ? LIMIT 1"), {NumeroDocto})
                .isNull();
}

// Compares position by position, so two items that merely swapped places count as a change. Tipo
// and Posicao are not compared.
bool ItensMudaram(const ItensAvulsos& itens, const ItensAvulsos& guardados) {
    if (itens.size() != guardados.size()) return true;
    for (qsizetype i = 1; i < itens.size(); ++i) {
        const ItemAvulso &a = itens[i], &b = guardados[i];
        // The code too: the reservation follows it, so the same names on another product are a change.
        if (a.NomeProduto != b.NomeProduto || a.NomeLinha != b.NomeLinha || a.NomeUnidade != b.NomeUnidade ||
            a.Quantidade != b.Quantidade || a.CodigoProduto != b.CodigoProduto)
            return true;
    }
    return false;
}

// NumOrdem 0 enters a new order; another value alters that one. The header is written first
// because the item rows need its NumOrdem. itens is the list to save, and guardados serves only to
// tell whether the items changed.
GravacaoAvulsa GravandoOrdemAvulsa(comum::BancoDados& banco, qint64 NumOrdem, const QDate& DataEmissao,
                                   const ItensAvulsos& itens, const ItensAvulsos& guardados) {
    GravacaoAvulsa r;
    comum::Transacao t(banco);
    const bool nova = NumOrdem == 0;
    if (nova) {
        r.NumeroDocto = comum::TomandoNumero(banco, comum::Contador::OrdemFabricacao);
        banco.executa(QStringLiteral("INSERT INTO VendaOrdemFabrica (Codigo, NumeroDocto, DataEmissao, Produzido) "
                                     "VALUES (0, ?, ?, ?)"),
                      {r.NumeroDocto, comum::DataParaBanco(DataEmissao), comum::LogicoParaBanco(false)});
        // Read right after the header's INSERT, since the item rows inserted further down would
        // have codes of their own.
        r.NumOrdem = banco.ultimoCodigo();
    } else {
        r.NumOrdem = NumOrdem;
        // Nothing has been written yet, so a refusal leaves the order as it was, with the reason
        // in r.resultado.
        if (!AindaAberta(banco, NumOrdem, r)) return r;
        banco.executa(QStringLiteral("UPDATE VendaOrdemFabrica SET Codigo = 0, DataEmissao = ?, Produzido = ? "
                                     "WHERE NumOrdem = ?"),
                      {comum::DataParaBanco(DataEmissao), comum::LogicoParaBanco(false), NumOrdem});
    }

    // With unchanged items only the header is written, and rows and stock stay untouched.
    // Otherwise the old reservation is released in full and the new one made in full: a row going
    // from 5 to 8 gives back 5 and takes 8, so stock moves by 3. Reserving without the release
    // would hold 13.
    if (ItensMudaram(itens, guardados)) {
        if (!nova) {
            LiberandoGuardados(banco, r.NumOrdem, r.avisos);
            banco.executa(QStringLiteral("DELETE FROM VendaFabricar WHERE NumOrdem = ?"), {r.NumOrdem});
        }
        for (qsizetype i = 1; i < itens.size(); ++i) {
            const ItemAvulso& item = itens[i];
            // An item with quantity 0 is neither stored nor reserved, so setting a quantity to 0
            // removes the item from the order.
            if (item.Quantidade == 0) continue;
            // Stays Null when the item has no code or its product is gone. The row is stored all
            // the same with its quantity, and LiberandoGuardados later passes over it because its
            // join finds no product.
            QVariant produto;
            if (item.CodigoProduto != 0) {
                // A product deleted since it was chosen gets the engine's "not found" and no code.
                if (ProdutoExiste(banco, item.CodigoProduto)) produto = item.CodigoProduto;
                r.avisos << ReservandoEstoque(banco, item.CodigoProduto, item.Quantidade, false);
            }
            // QdeFalta starts at the full quantity in a new order, while rows rewritten for an
            // existing order get Null there.
            banco.executa(QStringLiteral("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar, "
                                         "QdeReservar, QdeFalta) VALUES (?, ?, ?, 0, ?)"),
                          {r.NumOrdem, produto, item.Quantidade, nova ? QVariant(item.Quantidade) : QVariant()});
        }
    }
    // The number taken, the header, the rows and the reservations become final together here, so
    // any new write belongs above this line.
    t.confirma();
    return r;
}

// Refuses an order that is gone or has production, for the same reasons as a save. The stock is
// released first, while the rows still tell how much was reserved; then the rows go, and the
// header last.
GravacaoAvulsa ExcluindoOrdemAvulsa(comum::BancoDados& banco, qint64 NumOrdem) {
    GravacaoAvulsa r;
    r.NumOrdem = NumOrdem;
    comum::Transacao t(banco);
    if (!AindaAberta(banco, NumOrdem, r)) return r;
    LiberandoGuardados(banco, NumOrdem, r.avisos);
    banco.executa(QStringLiteral("DELETE FROM VendaFabricar WHERE NumOrdem = ?"), {NumOrdem});
    banco.executa(QStringLiteral("DELETE FROM VendaOrdemFabrica WHERE NumOrdem = ?"), {NumOrdem});
    t.confirma();
    return r;
}

// Writes nothing: it returns a list in the form GravandoOrdemAvulsa takes. A line with Null Insumo
// counts as a product line, while a product with Null minimum or available stock is left out.
ItensAvulsos PropostaEstoqueMinimo(comum::BancoDados& banco) {
    ItensAvulsos itens(1);
    // Current rows, so what was reserved or made since the program started counts.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT p.CodigoProduto, p.NomeProduto, l.NomeLinha, u.CodigoUnidade, u.NomeUnidade, "
                       "p.Minimo, p.Disponivel FROM Linhas l "
                       "INNER JOIN Produtos p ON p.CodigoLinha = l.CodigoLinha "
                       "LEFT JOIN Unidades u ON u.CodigoUnidade = p.Unidade "
                       "WHERE COALESCE(l.Insumo, 0) = 0 AND p.Minimo IS NOT NULL AND p.Disponivel IS NOT NULL "
                       "AND p.Disponivel < p.Minimo "
                       "ORDER BY l.NomeLinha, p.NomeProduto, p.CodigoProduto"));
    while (q.next()) {
        ItemAvulso item;
        item.Tipo = QStringLiteral("Produto");
        item.CodigoProduto = q.value(0).toLongLong();
        item.NomeProduto = q.value(1).toString();
        item.NomeLinha = q.value(2).toString();
        item.NomeUnidade = q.value(3).isNull() ? kUnidadeNaoEncontrada : q.value(4).toString();
        // The quantity is what brings stock back to the minimum: minimum 10 with 4 available gives
        // 6, and with -2 available gives 12. The query's strict comparison keeps it above zero.
        item.Quantidade = q.value(5).toDouble() - q.value(6).toDouble();
        item.Posicao = static_cast<int>(itens.size());
        itens.append(item);
    }
    return itens;
}

} // namespace vendas
