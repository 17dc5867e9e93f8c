/*
 * Loads, saves and deletes a production report while keeping stock, the sale items' produced
 * quantities and the produced marks in step with its lines. LeRelatorio hands out two copies of
 * the lines and a fingerprint; GravandoRelatorio uses the copies to see whether lines changed and
 * the fingerprint to see whether the stored report did. A save with changed lines undoes the
 * stored ones, applies the current ones and then runs the rules; a delete does the undo and the
 * rules. Tocados gathers the orders and sale items through both passes, so its rules must run
 * after the last line is written or removed.
 */
#include "RelatorioProducao.h"
#include "MovimentoEstoque.h"
#include "OrdensProducao.h"
#include "core/BancoDados.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include "sales/core/Produzido.h"
#include <QHash>
#include <QPair>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace producao {

namespace {

const QString kTituloNumero = QStringLiteral("Número do Relatório Existente");

// A line as stored now, with its order as stored now (0 and no sale when the order is gone).
struct LinhaGuardada {
    QString NumeroDocto;
    qint64 CodigoProduto = 0;
    double Qde = 0;
    std::optional<OrdemFabricacao> ordem;
};

// The lines are read in full and the query is closed before AchaOrdem runs its own queries. The
// result is a detached list, so the rows may be deleted while a caller still holds it.
QList<LinhaGuardada> LinhasGuardadas(comum::BancoDados& banco, qint64 NumRelatorio) {
    QList<LinhaGuardada> linhas;
    {
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT NumeroDocto, CodigoProduto, QdeVedididu FROM VendaVedididu "
                                                    "WHERE NumRelatorio = ? ORDER BY rowid"),
                                     {NumRelatorio});
        while (q.next())
            linhas.append({q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toDouble(), std::nullopt});
    }
    for (LinhaGuardada& l : linhas)
        l.ordem = AchaOrdem(banco, l.NumeroDocto);
    return linhas;
}

// What a command touched, set by rule once its lines are in place.
class Tocados {
public:
    // The line's order, and its sale item when the order belongs to a sale.
    void linha(const std::optional<OrdemFabricacao>& ordem, qint64 CodigoProduto) {
        // An order that is gone has no mark to set. Lines for products 3 and 4 of order 12, which
        // belongs to sale 5, leave one order and the items (5,3) and (5,4); seeing them again on
        // the second pass adds nothing. The sets keep duplicates out and the lists keep the order
        // of first touch.
        if (!ordem) return;
        if (!ordens_.contains(ordem->NumOrdem)) {
            ordens_.insert(ordem->NumOrdem);
            listaOrdens_.append(*ordem);
        }
        if (ordem->Codigo == 0) return;
        const QPair<qint64, qint64> item{ordem->Codigo, CodigoProduto};
        if (!itens_.contains(item)) {
            itens_.insert(item);
            listaItens_.append(item);
        }
    }

    // Call this once the lines are final: run between the undo and the new lines, the marks would
    // be judged on quantities that are about to change.
    void aplicaRegras(comum::BancoDados& banco) const {
        // The sale's rules, so the sales save gives the same answer.
        for (const auto& item : listaItens_)
            vendas::MarcandoItemProduzido(banco, item.first, item.second);
        for (const OrdemFabricacao& o : listaOrdens_)
            vendas::MarcandoOrdemProduzida(banco, o.NumOrdem, o.NumeroDocto);
    }

private:
    QSet<qint64> ordens_;
    QList<OrdemFabricacao> listaOrdens_;
    QSet<QPair<qint64, qint64>> itens_;
    QList<QPair<qint64, qint64>> listaItens_;
};

// Adds a signed quantity to the first row the sale has for the product, counting NULL as 0. Undo
// and apply choose the row the same way, so they meet on it: 8 produced, less 5 undone, plus 6
// applied leaves 9. When the sale no longer has the product, no row matches and nothing changes.
void MudandoItemVenda(comum::BancoDados& banco, qint64 Codigo, qint64 CodigoProduto, double Qde) {
    banco.executa(QStringLiteral("UPDATE VendaProdutos SET QdeProduzida = IFNULL(QdeProduzida, 0) + ? WHERE rowid = "
                                 "(SELECT rowid FROM VendaProdutos WHERE Codigo = ? AND CodigoProduto = ? "
                                 "ORDER BY rowid LIMIT 1)"),
                  {Qde, Codigo, CodigoProduto});
}

// Takes back everything the stored lines did and removes them.
void DesfazendoLinhas(comum::BancoDados& banco, qint64 NumRelatorio, Tocados& tocados, vendas::AvisosReserva& avisos) {
    // Works from the stored lines and not from the window's copy, with each order looked up as it
    // stands now.
    for (const LinhaGuardada& l : LinhasGuardadas(banco, NumRelatorio)) {
        // A line whose order is gone is taken back as a sale's: no own reservation comes back for
        // an order that no longer exists.
        const bool semVenda = l.ordem && l.ordem->Codigo == 0;
        // The flag false takes the movement back; AplicandoLinhas passes true for the same product
        // and quantity when it records a line.
        avisos << MovimentandoEstoque(banco, l.CodigoProduto, l.Qde, false, semVenda);
        if (l.ordem && l.ordem->Codigo != 0 && l.Qde != 0)
            MudandoItemVenda(banco, l.ordem->Codigo, l.CodigoProduto, -l.Qde);
        // Noted on the undo as well, because an order dropped from the edited report appears in no
        // new line and its mark would otherwise keep counting the removed quantity.
        tocados.linha(l.ordem, l.CodigoProduto);
    }
    // The rows must be gone before the new lines go in and before the rules run, or the old
    // quantities would be counted along with the new.
    banco.executa(QStringLiteral("DELETE FROM VendaVedididu WHERE NumRelatorio = ?"), {NumRelatorio});
}

void AplicandoLinhas(comum::BancoDados& banco, qint64 NumRelatorio, const ItensRelatorio& itens, Tocados& tocados,
                     vendas::AvisosReserva& avisos) {
    // Element 0 is the empty placeholder, so the lines start at 1.
    for (qsizetype i = 1; i < itens.size(); ++i) {
        const ItemRelatorio& item = itens[i];
        const QString numero = NumeroOrdemArmazenado(item.NumeroOrdem);
        const std::optional<OrdemFabricacao> ordem = AchaOrdem(banco, numero);
        // A removed line writes nothing, but its order is set by rule like the others.
        tocados.linha(ordem, item.CodigoProduto);
        if (item.QdeProduzida == 0) continue;
        // QdeFalta goes in as the screen had it; the second loop replaces it where the order still
        // exists.
        banco.executa(QStringLiteral("INSERT INTO VendaVedididu (NumRelatorio, CodigoProduto, NumeroDocto, "
                                     "QdeVedididu, QdeFaltante) VALUES (?, ?, ?, ?, ?)"),
                      {NumRelatorio, item.CodigoProduto, numero, item.QdeProduzida, item.QdeFalta});
        // A stand-alone order has no sale item to update, and a line whose order is gone moves
        // stock but no sale.
        if (ordem && ordem->Codigo != 0) MudandoItemVenda(banco, ordem->Codigo, item.CodigoProduto, item.QdeProduzida);
        avisos << MovimentandoEstoque(banco, item.CodigoProduto, item.QdeProduzida, true, ordem && ordem->Codigo == 0);
    }
    // What each order still owes right after this report, from every report stored now: the
    // screen's figure was taken when it read, and another PC's report may have been saved since.
    for (qsizetype i = 1; i < itens.size(); ++i) {
        // This is a separate pass because FaltaNaOrdem sums the stored rows. For an order of 10
        // with two lines of one product, 4 and 3, both get 3 here; computed while inserting, the
        // first would have got 6.
        const ItemRelatorio& item = itens[i];
        if (item.QdeProduzida == 0) continue;
        const QString numero = NumeroOrdemArmazenado(item.NumeroOrdem);
        if (!AchaOrdem(banco, numero)) continue; // an order gone keeps the figure shown
        // FaltaNaOrdem is called without an alteration, so this report's own new lines count as
        // produced. The row is matched by order and product, so repeated lines receive the same
        // figure.
        banco.executa(
            QStringLiteral("UPDATE VendaVedididu SET QdeFaltante = ? WHERE NumRelatorio = ? AND "
                           "NumeroDocto = ? AND CodigoProduto = ?"),
            {FaltaNaOrdem(banco, item.CodigoProduto, item.NumeroOrdem), NumRelatorio, numero, item.CodigoProduto});
    }
}

bool RelatorioExiste(comum::BancoDados& banco, qint64 NumRelatorio) {
    // With no matching row the value is null, which is how a missing report is told apart.
    return !banco.valor(QStringLiteral("SELECT 1 FROM VendaOrdemProd WHERE NumRelatorio = ?"), {NumRelatorio}).isNull();
}

} // namespace

// The column order is what a reader of the row has to split by. An empty name still leaves its
// tab, so later columns keep their place. Alterado is not part of the row.
QString LinhaDoItem(const ItemRelatorio& item) {
    const QChar tab = QLatin1Char('\t');
    return item.NumeroOrdem + tab + item.NomeProduto + tab + item.NomeUnidade + tab +
           comum::TextoBR(item.QdeProduzida) + tab + comum::TextoBR(item.QdeFalta) + tab +
           QString::number(item.CodigoProduto) + tab + QString::number(item.CodigoVenda) + tab +
           QString::number(item.NumOrdem) + tab + QString::number(item.Posicao);
}

// Expects the field's value without the "M": " aa0001" becomes "MAA0001", while a number already
// stored would gain a second "M".
QString NumeroRelatorioArmazenado(const QString& valorCampo) {
    return QStringLiteral("M") + valorCampo.trimmed().toUpper();
}

QString NumeroRelatorioMostrado(const QString& armazenado) {
    if (armazenado.isEmpty()) return {};
    // "MAA0001" becomes "MAA-0001". Everything after the third character is kept, unlike the order
    // number, which keeps its last four.
    return armazenado.left(3) + QLatin1Char('-') + armazenado.mid(3);
}

// Built on the first call and kept for the life of the program, so the reference stays valid. Its
// columns are the header columns that LeRelatorio reads and GravandoRelatorio writes; a column
// added there belongs here too.
const comum::FormaDocumento& FormaRelatorio() {
    static const comum::FormaDocumento forma{
        QStringLiteral("VendaOrdemProd"),
        QStringLiteral("NumRelatorio"),
        {QStringLiteral("VendaVedididu")},
        QStringLiteral("NumRelatorio, NumeroDocto, DataEmissao, HomemConcreto, HomemFerragem, ConsumoCimento, "
                       "ConsumoFerragem")
            .split(QStringLiteral(", "))};
    return forma;
}

std::optional<RelatorioProducao> LeRelatorio(comum::BancoDados& banco, qint64 NumRelatorio) {
    RelatorioProducao r;
    // One moment for what is shown and for the fingerprint the save compares with.
    comum::LeituraUnica leitura(banco);
    r.Impressao = comum::ImpressaoDocumento(banco, FormaRelatorio(), NumRelatorio);
    {
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT NumeroDocto, DataEmissao, HomemConcreto, HomemFerragem, "
                                                    "ConsumoCimento, ConsumoFerragem FROM VendaOrdemProd "
                                                    "WHERE NumRelatorio = ?"),
                                     {NumRelatorio});
        // The fingerprint has already been taken by now, but a missing header discards it with the
        // rest of the record.
        if (!q.next()) return std::nullopt;
        r.NumRelatorio = NumRelatorio;
        r.NumeroDocto = q.value(0).toString();
        r.DataEmissao = comum::DataDoBanco(q.value(1));
        r.HomemConcreto = q.value(2).toDouble();
        r.HomemFerragem = q.value(3).toDouble();
        r.ConsumoCimento = q.value(4).toDouble();
        r.ConsumoFerragem = q.value(5).toDouble();
    }
    // The placeholder makes a line's index equal its Posicao; without it the loops starting at 1
    // would skip the first line.
    r.Itens.append(ItemRelatorio{});
    // The subquery picks the lowest NumOrdem, as AchaOrdem does. Joining on the number alone would
    // repeat a line when two orders share that number, and the copies would be written back as
    // extra lines.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT v.NumeroDocto, p.NomeProduto, u.NomeUnidade, v.QdeVedididu, v.QdeFaltante, "
                       "v.CodigoProduto, o.Codigo, o.NumOrdem FROM VendaVedididu v "
                       "LEFT JOIN Produtos p ON p.CodigoProduto = v.CodigoProduto "
                       "LEFT JOIN Unidades u ON u.CodigoUnidade = p.Unidade "
                       "LEFT JOIN VendaOrdemFabrica o ON o.NumOrdem = (SELECT NumOrdem FROM VendaOrdemFabrica x "
                       "WHERE x.NumeroDocto = v.NumeroDocto ORDER BY x.NumOrdem LIMIT 1) "
                       "WHERE v.NumRelatorio = ? ORDER BY v.rowid"),
        {NumRelatorio});
    while (q.next()) {
        ItemRelatorio item;
        item.NumeroOrdem = NumeroOrdemMostrado(q.value(0).toString());
        item.NomeProduto = q.value(1).toString();
        item.NomeUnidade = q.value(2).toString();
        item.QdeProduzida = q.value(3).toDouble();
        item.QdeFalta = q.value(4).toDouble();
        item.CodigoProduto = q.value(5).toLongLong();
        item.CodigoVenda = q.value(6).toLongLong();
        item.NumOrdem = q.value(7).toLongLong();
        // The size before appending is the line's own index: with just the placeholder in the
        // list, the first line gets 1.
        item.Posicao = static_cast<int>(r.Itens.size());
        r.Itens.append(item);
    }
    r.Guardados = r.Itens;
    return r;
}

std::optional<ConflitoNumero> VerificaNumero(comum::BancoDados& banco, const QString& NumeroDocto,
                                             qint64 RelatorioAtual) {
    // The report under alteration is left out so it may keep its own number. For a new report the
    // 0 passed excludes no stored report numbered from 1 up.
    const QVariant outro = banco.valor(
        QStringLiteral("SELECT NumRelatorio FROM VendaOrdemProd WHERE NumeroDocto = ? AND NumRelatorio <> ? "
                       "ORDER BY NumRelatorio LIMIT 1"),
        {NumeroDocto.trimmed(), RelatorioAtual});
    if (outro.isNull()) return std::nullopt;
    ConflitoNumero c;
    c.NumRelatorio = outro.toLongLong();
    c.titulo = kTituloNumero;
    c.texto = RelatorioAtual != 0 ? QStringLiteral("Já existe este número de relatório.\r"
                                                   "Não se pode alterar utilizando um número existente.")
                                  : QStringLiteral("Já existe este número de relatório.\r"
                                                   "Não se pode incluir um registro\r"
                                                   "utilizando um número de relatório existente.");
    return c;
}

bool ItensMudaram(const ItensRelatorio& itens, const ItensRelatorio& guardados) {
    // Equal sizes are required before the loop, which indexes both lists with the same i.
    if (itens.size() != guardados.size()) return true;
    for (qsizetype i = 1; i < itens.size(); ++i) {
        const ItemRelatorio &a = itens[i], &b = guardados[i];
        // Alterado alone is enough, even when the values were typed back as they were. Quantities
        // are compared exactly, since an untouched line still holds the very value that was read.
        if (a.Alterado || a.NumeroOrdem != b.NumeroOrdem || a.NomeProduto != b.NomeProduto ||
            a.NomeUnidade != b.NomeUnidade || a.QdeProduzida != b.QdeProduzida || a.QdeFalta != b.QdeFalta ||
            a.CodigoProduto != b.CodigoProduto || a.CodigoVenda != b.CodigoVenda || a.NumOrdem != b.NumOrdem)
            return true;
    }
    return false;
}

GravacaoRelatorio GravandoRelatorio(comum::BancoDados& banco, const RelatorioProducao& relatorio) {
    GravacaoRelatorio r;
    // Opened before the first check, so the checks and the writes belong to one transaction. The
    // refusals below return before anything is written and without reaching confirma.
    comum::Transacao t(banco);
    // Checked again under the write lock: the window's check may be stale, or never ran.
    r.conflito = VerificaNumero(banco, relatorio.NumeroDocto, relatorio.NumRelatorio);
    if (r.conflito) {
        r.resultado = GravacaoRelatorio::NumeroExistente;
        r.NumRelatorio = relatorio.NumRelatorio;
        return r;
    }
    const QVariantList cabecalho{relatorio.NumeroDocto.trimmed(), comum::DataParaBanco(relatorio.DataEmissao),
                                 relatorio.HomemConcreto,         relatorio.HomemFerragem,
                                 relatorio.ConsumoCimento,        relatorio.ConsumoFerragem};
    const bool novo = relatorio.NumRelatorio == 0;
    if (novo) {
        banco.executa(QStringLiteral("INSERT INTO VendaOrdemProd (NumeroDocto, DataEmissao, HomemConcreto, "
                                     "HomemFerragem, ConsumoCimento, ConsumoFerragem) VALUES (?, ?, ?, ?, ?, ?)"),
                      cabecalho);
        // Taken right after the header's insert, before the line inserts can produce a newer
        // counter.
        r.NumRelatorio = banco.ultimoCodigo();
    } else {
        r.NumRelatorio = relatorio.NumRelatorio;
        // Compared before the UPDATE, because the fingerprint must meet the report as others left
        // it and not with this save's header already in it.
        switch (comum::ConfereDocumento(banco, FormaRelatorio(), r.NumRelatorio, relatorio.Impressao)) {
        case comum::Conferencia::Excluido:
            r.resultado = GravacaoRelatorio::NaoEncontrado;
            return r;
        case comum::Conferencia::Alterado:
            r.resultado = GravacaoRelatorio::Alterado;
            return r;
        case comum::Conferencia::Igual:
            break;
        }
        banco.executa(QStringLiteral("UPDATE VendaOrdemProd SET NumeroDocto = ?, DataEmissao = ?, HomemConcreto = ?, "
                                     "HomemFerragem = ?, ConsumoCimento = ?, ConsumoFerragem = ? "
                                     "WHERE NumRelatorio = ?"),
                      QVariantList(cabecalho) << r.NumRelatorio);
    }
    // A change to the header alone, such as ConsumoCimento, skips this block, so lines, stock and
    // marks are not touched.
    if (ItensMudaram(relatorio.Itens, relatorio.Guardados)) {
        Tocados tocados;
        // A new report has no stored lines to undo. For a line altered from 5 to 7, the sale item
        // loses 5 here and gains 7 in the next call, a net 2, and the stock follows the same two
        // steps.
        if (!novo) DesfazendoLinhas(banco, r.NumRelatorio, tocados, r.avisos);
        AplicandoLinhas(banco, r.NumRelatorio, relatorio.Itens, tocados, r.avisos);
        tocados.aplicaRegras(banco);
        r.LinhasGravadas = true;
    }
    t.confirma();
    return r;
}

// No fingerprint is compared here: the report is deleted as it stands now, including changes saved
// elsewhere since it was shown.
GravacaoRelatorio ExcluindoRelatorio(comum::BancoDados& banco, qint64 NumRelatorio) {
    GravacaoRelatorio r;
    r.NumRelatorio = NumRelatorio;
    comum::Transacao t(banco);
    if (!RelatorioExiste(banco, NumRelatorio)) {
        r.resultado = GravacaoRelatorio::NaoEncontrado;
        return r;
    }
    Tocados tocados;
    // The lines must still be stored at this point, as they are the record of what has to be taken
    // back.
    DesfazendoLinhas(banco, NumRelatorio, tocados, r.avisos);
    banco.executa(QStringLiteral("DELETE FROM VendaOrdemProd WHERE NumRelatorio = ?"), {NumRelatorio});
    // Runs after the delete, so an order of 10 made entirely by this report is judged with nothing
    // produced.
    tocados.aplicaRegras(banco);
    r.resultado = GravacaoRelatorio::Excluido;
    // Set even when the report had no lines, so the caller refills the order picker after any
    // delete.
    r.LinhasGravadas = true;
    t.confirma();
    return r;
}

} // namespace producao
