/*
 * Saves an edited purchase or sale, with its instalments, items, deliveries and stock, in one
 * transaction. Gravando drives it: it checks the stored document and the instalment sum, writes
 * the header to get the code the other rows hang on, then rewrites just the lists that differ from
 * what was loaded. Items go before deliveries, because the recount updates item rows, and the
 * header's settled and delivered flags come after both. For a purchase, the instalments are also
 * matched with the bank register, so cheques the bank has taken over stay while the rest are
 * withdrawn and posted again. Stock moves last, by the delivered totals before and after. A
 * refusal or an exception leaves before the commit.
 */
#include "core/Gravacao.h"
#include "bank/core/SaldosBanco.h"
#include "core/BancoDados.h"
#include "core/ImpressaoDocumento.h"
#include "core/Numeracao.h"
#include "core/Servicos.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include "payables/core/Estoque.h"
#include "payables/core/Exclusao.h"
#include "payables/core/Itens.h"
#include "sales/core/Parcelas.h"
#include <QHash>
#include <QPair>
#include <QSqlQuery>
#include <algorithm>
#include <optional>

namespace pagar {

namespace {

// The tables of the document's kind.
struct Tabelas {
    // These names are put into SQL text with arg(), so they must stay fixed literals and never
    // come from input.
    QString cabecalho, pagamentos, produtos, entregas;
};
Tabelas TabelasDe(bool venda) {
    if (venda)
        return {QStringLiteral("Venda"), QStringLiteral("VendaPagamentos"), QStringLiteral("VendaProdutos"),
                QStringLiteral("VendaEntregas")};
    return {QStringLiteral("Compra"), QStringLiteral("CompraPagamentos"), QStringLiteral("CompraProdutos"),
            QStringLiteral("CompraEntregas")};
}

// Text that is not a date is stored as NULL instead of reaching CDate.
QVariant DataOuNulo(const QString& texto) {
    return comum::IsDate(texto) ? comum::DataParaBanco(comum::CDate(texto)) : QVariant();
}

// A sale's number as stored: trimmed, without dashes, its first seven characters.
QString NumeroDaVenda(const QString& mostrado) {
    // For example " 12-345678 " is trimmed, loses its dash to become "12345678", and is stored as
    // "1234567".
    QString n = mostrado.trimmed();
    n.remove(QLatin1Char('-'));
    return n.left(7);
}

// Keeps a notice from showing twice: three instalments naming the same unknown bank give one
// message.
void AdicionaAviso(QList<Aviso>& avisos, const Aviso& a) {
    if (!avisos.contains(a)) avisos.append(a);
}

// The account an instalment names, by its description as the window lists it (trimmed).
qint64 CodigoDoBanco(comum::BancoDados& banco, const QString& descricao) {
    // Returns 0 both for a blank description and for one no account has; GravandoPagtos tells the
    // two apart by looking at the text again. When two accounts share a description, the lowest
    // code wins.
    const QString d = descricao.trimmed();
    if (d.isEmpty()) return 0;
    return banco
        .valor(QStringLiteral("SELECT CodigoBanco FROM BancosContas WHERE trim(Descricao) = ? COLLATE PTBR "
                              "ORDER BY CodigoBanco LIMIT 1"),
               {d})
        .toLongLong();
}

// The query selects a constant, so a valid value means that a row was found, whatever its columns
// hold.
bool ContaExiste(comum::BancoDados& banco, qint64 codigo) {
    return banco.valor(QStringLiteral("SELECT 1 FROM BancosContas WHERE CodigoBanco = ?"), {codigo}).isValid();
}

// The header row: added for a new document, updated otherwise. Quitado and Entregue come at the end.
qint64 GravandoCabecalho(comum::BancoDados& banco, const Documento& doc) {
    const Cabecalho& c = doc.Cab;
    const QVariant data = comum::DataParaBanco(c.DataDocumento);
    if (doc.Venda) {
        // The stored total leaves out what the sales program adds to it, read as stored now.
        Cabecalho guardado;
        // A new sale has no stored row, so guardado keeps its default amounts and TotalGravado
        // works from those.
        if (c.Codigo != 0) {
            QSqlQuery q = banco.consulta(
                QStringLiteral("SELECT Frete, Acrescimo, Desconto FROM Venda WHERE Codigo = ?"), {c.Codigo});
            if (q.next()) {
                guardado.Frete = comum::Moeda::doBanco(q.value(0));
                guardado.Acrescimo = comum::Moeda::doBanco(q.value(1));
                guardado.Desconto = comum::Moeda::doBanco(q.value(2));
            }
        }
        // The total is worked out from the amounts in the row now, not from the form, so it must
        // be read before the UPDATE below.
        const QVariant total = TotalGravado(guardado, c.ValorTotal).paraBanco();
        const QString numero = NumeroDaVenda(c.NumeroDocumento);
        if (c.Codigo == 0) {
            banco.executa(QStringLiteral("INSERT INTO Venda (CodigoCliente, CodigoVendedor, NumeroDocumento, "
                                         "ValorTotal, Venda, DataDocumento, Historico, Entregue, Quitado, Perdido, "
                                         "Marca) VALUES (?, ?, ?, ?, -1, ?, ?, 0, 0, 0, 0)"),
                          {c.CodigoParte, c.CodigoResponsavel, numero, total, data, c.Historico});
            // Read straight after the INSERT: any other insert in between would change the last
            // code, and the document's other rows would be tied to the wrong header.
            return banco.ultimoCodigo();
        }
        // An update that touches no row means the header is not there. Throwing stops the save
        // before it writes instalments and items that would belong to no document.
        if (banco.executa(QStringLiteral("UPDATE Venda SET CodigoCliente = ?, CodigoVendedor = ?, "
                                         "NumeroDocumento = ?, ValorTotal = ?, DataDocumento = ?, Historico = ? "
                                         "WHERE Codigo = ?"),
                          {c.CodigoParte, c.CodigoResponsavel, numero, total, data, c.Historico, c.Codigo}) == 0)
            throw comum::ErroBanco(3167, comum::TextoDoErro(3167));
        return c.Codigo;
    }
    // A purchase stores the total just as shown; the adjustment through TotalGravado applies to
    // sales alone.
    const QVariant total = c.ValorTotal.paraBanco();
    if (c.Codigo == 0) {
        banco.executa(
            QStringLiteral("INSERT INTO Compra (CodigoFornecedor, CodigoComprador, NumeroRequisicao, "
                           "NumeroDocumento, ValorTotal, DataDocumento, Historico, Entregue, Quitado, "
                           "Perdido, Marca) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)"),
            {c.CodigoParte, c.CodigoResponsavel, c.NumeroRequisicao, c.NumeroDocumento, total, data, c.Historico});
        return banco.ultimoCodigo();
    }
    if (banco.executa(QStringLiteral("UPDATE Compra SET CodigoFornecedor = ?, CodigoComprador = ?, "
                                     "NumeroRequisicao = ?, NumeroDocumento = ?, ValorTotal = ?, DataDocumento = ?, "
                                     "Historico = ? WHERE Codigo = ?"),
                      {c.CodigoParte, c.CodigoResponsavel, c.NumeroRequisicao, c.NumeroDocumento, total, data,
                       c.Historico, c.Codigo}) == 0)
        throw comum::ErroBanco(3167, comum::TextoDoErro(3167));
    return c.Codigo;
}

// A cheque as the bank register and the instalments both name it.
struct Cheque {
    // Account, number and amount together identify a cheque, since neither the register nor the
    // instalments hold a key to the other.
    qint64 banco = 0;
    QString numero;
    comum::Moeda valor;
    // Compares all three fields, the number as exact text: "0012" and "12" are different cheques
    // here.
    bool operator==(const Cheque&) const = default;
};

// A movement of the purchase in the register (credits aside: those are the bank program's own).
struct Movimento {
    qint64 codigo = 0;
    Cheque cheque;
    bool fixo = false; // reconciled or cancelled: the bank's, never touched here
    // Set once an instalment has been paired with this movement, so two identical instalments need
    // two movements to match.
    bool usado = false;
};

// The stored instalments on an existing account that the bank has taken over: their movement is
// reconciled, cancelled or no longer in the register (archived). Those movements stay; every other
// movement of the purchase is removed with its amount given back to its own account.
QList<Cheque> RetiraMovimentos(comum::BancoDados& banco, qint64 codigo) {
    // Both lists are read in full before anything is deleted, as the pairing needs the complete
    // register of the purchase.
    QList<Movimento> movimentos;
    {
        QSqlQuery q = banco.consulta(
            QStringLiteral("SELECT Codigo, CodigoBanco, NumCheque, Valor, Conciliado, Cancelado FROM BancosControle "
                           "WHERE CodigoCompra = ? AND coalesce(Operacao, 0) <> 3 ORDER BY Codigo"),
            {codigo});
        while (q.next()) {
            Movimento m;
            m.codigo = q.value(0).toLongLong();
            // The two tables give their amounts in different forms; turning both into Moeda lets
            // the cheques be compared with ==.
            m.cheque = {q.value(1).toLongLong(), q.value(2).toString(), comum::Moeda::deDouble(q.value(3).toDouble())};
            m.fixo = comum::LogicoDoBanco(q.value(4)) || comum::LogicoDoBanco(q.value(5));
            movimentos << m;
        }
    }
    QList<Cheque> guardados;
    {
        // The join drops instalments whose account no longer exists, and zero amounts are left
        // out: neither is expected to have a movement, so a missing one must not be read as
        // archived.
        QSqlQuery q =
            banco.consulta(QStringLiteral("SELECT P.CodigoBanco, P.NumeroCheque, P.ValorPagto FROM CompraPagamentos P "
                                          "JOIN BancosContas B ON B.CodigoBanco = P.CodigoBanco "
                                          "WHERE P.Codigo = ? AND coalesce(P.ValorPagto, 0) <> 0 ORDER BY P.rowid"),
                           {codigo});
        while (q.next())
            guardados << Cheque{q.value(0).toLongLong(), q.value(1).toString(), comum::Moeda::doBanco(q.value(2))};
    }
    QList<Cheque> tomados;
    // Say cheque 101 has a free movement, 102 a reconciled one and 103 none. All three are looked
    // up, 102 and 103 go into tomados, and 101 does not, because its movement is removed below and
    // posted afresh by GravandoPagtos.
    for (const Cheque& c : guardados) {
        Movimento* par = nullptr;
        // The first unused equal movement is taken, in Codigo order.
        for (Movimento& m : movimentos) {
            if (!m.usado && m.cheque == c) {
                par = &m;
                break;
            }
        }
        if (par) par->usado = true;
        // No partner counts the same as a fixed one: in both cases the bank has the cheque and it
        // must not be posted again.
        if (!par || par->fixo) tomados << c;
    }
    // This covers movements that no instalment was paired with too, not just the paired ones.
    for (const Movimento& m : movimentos) {
        if (m.fixo) continue;
        banco.executa(QStringLiteral("DELETE FROM BancosControle WHERE Codigo = ?"), {m.codigo});
        // Posting a cheque of 150.00 moved the balance by -150.00, so its removal moves it by
        // +150.00. An account that has since been deleted has no balance to correct.
        if (ContaExiste(banco, m.cheque.banco)) banco::MoveSaldoAtual(banco, m.cheque.banco, m.cheque.valor);
    }
    return tomados;
}

// The instalments, their cash-book rows and (purchase) their cheques, rewritten.
void GravandoPagtos(comum::BancoDados& banco, const Documento& doc, qint64 codigo, qint64 ContaEscolhida,
                    QList<Aviso>& avisos) {
    const Tabelas t = TabelasDe(doc.Venda);
    // Sales and purchases number their rows separately but share Ordalim, so the code alone is not
    // enough: Entrada keeps the other kind's rows out of the delete.
    banco.executa(QStringLiteral("DELETE FROM Ordalim WHERE CodVendaCompra = ? AND %1")
                      .arg(doc.Venda ? QStringLiteral("Entrada <> 0") : QStringLiteral("Entrada = 0")),
                  {codigo});
    // The cheques are matched with the stored instalments before these go.
    QList<Cheque> tomados = doc.Venda ? QList<Cheque>() : RetiraMovimentos(banco, codigo);
    banco.executa(QStringLiteral("DELETE FROM %1 WHERE Codigo = ?").arg(t.pagamentos), {codigo});

    // The account group is looked up at the first paid instalment or posted cheque and then
    // reused, so a save that needs none runs no query for it.
    std::optional<qint64> grupo;
    const auto Grupo = [&] {
        if (!grupo) grupo = AchandoCodigoConta(banco, doc, ContaEscolhida);
        return *grupo;
    };
    // The bank register's columns are narrower than the texts they are filled from.
    const QString historicoBanco = doc.Cab.Historico.left(100);
    const QString favorecido = doc.Cab.NomeParte.left(50);

    for (int i : doc.PagtosAtuais.Vivas()) {
        const LinhaPagto& l = doc.PagtosAtuais[i];
        const qint64 conta = CodigoDoBanco(banco, l.Banco);
        // The notice does not stop the save: the instalment is still written, with account code 0
        // and no bank movement.
        if (conta == 0 && !l.Banco.trimmed().isEmpty()) AdicionaAviso(avisos, AvisoBancoNaoEncontrado());
        // A valid payment date is what makes an instalment paid; it decides the cash-book row,
        // Pagou and the stored payment date alike.
        const bool pago = comum::IsDate(l.DataPagto);
        if (pago) {
            banco.executa(QStringLiteral("INSERT INTO Ordalim (CodVendaCompra, Categoria, Historico, Divisao, "
                                         "Entrada, Valor, Data) VALUES (?, ?, ?, 0, ?, ?, ?)"),
                          {codigo, Grupo(), doc.Cab.NomeParte.left(100), comum::LogicoParaBanco(doc.Venda),
                           l.ValorPagto.paraDouble(), DataOuNulo(l.DataPagto)});
        }
        // The cheque number is a parameter because the one finally stored may differ from the one
        // on the form.
        const auto GravaParcela = [&](const QString& cheque) {
            banco.executa(QStringLiteral("INSERT INTO %1 (Codigo, DataVencto, DataPagto, Pagou, NumeroDup, ValorPagto, "
                                         "ValorMora, NumeroCheque, CodigoBanco) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?)")
                              .arg(t.pagamentos),
                          {codigo, DataOuNulo(l.DataVencto), pago ? DataOuNulo(l.DataPagto) : QVariant(),
                           comum::LogicoParaBanco(pago), l.NumeroDup, l.ValorPagto.paraBanco(), cheque, conta});
        };
        // Sales post no cheques, and without an account there is no register to post to, so the
        // instalment row is all that is written.
        if (doc.Venda || conta == 0) {
            GravaParcela(l.NumeroCheque);
            continue;
        }

        // A cheque the bank already holds as reconciled or archived stays as it is. The same cheque
        // with another amount is not written a second time: the bank has it, the user is told.
        int tomado = tomados.indexOf(Cheque{conta, l.NumeroCheque, l.ValorPagto});
        // The exact match is tried first, so that of two taken cheques with one number the one
        // with the right amount is used. Example: 102 was taken at 80.00 and the form now says
        // 90.00; indexOf misses, this loop finds it by account and number, and the notice is
        // added. A blank number cannot identify a cheque, so it skips the loop.
        if (tomado < 0 && !l.NumeroCheque.trimmed().isEmpty()) {
            for (int k = 0; k < tomados.size() && tomado < 0; ++k)
                if (tomados.at(k).banco == conta && tomados.at(k).numero == l.NumeroCheque) tomado = k;
            if (tomado >= 0) AdicionaAviso(avisos, AvisoChequesCompensados());
        }
        if (tomado >= 0) {
            GravaParcela(l.NumeroCheque);
            // Each taken cheque stands for one instalment. Removing it stops a second instalment
            // from claiming it and leaves in the list just those nobody claimed, which the check
            // after the loop reports.
            tomados.removeAt(tomado);
            continue;
        }
        // Another PC may have given this number to a cheque of the account since it was proposed.
        const QString cheque = banco::ChequeLivre(banco, conta, l.NumeroCheque, 0, codigo);
        // Appended without the duplicate check, as each message carries its own pair of numbers.
        if (cheque != l.NumeroCheque)
            avisos.append({QStringLiteral("Número do cheque"),
                           comum::TextoNumeroTrocado(l.NumeroCheque.trimmed(), cheque,
                                                     banco::ChequeDaConexao(banco, conta, l.NumeroCheque, 0, codigo)),
                           comum::vb::Information});
        // Instalment and movement must get the same number: the next save pairs them by it in
        // RetiraMovimentos, and a mismatch would look like an archived cheque.
        GravaParcela(cheque);
        // Valor is stored positive; the sign is applied when the balance is moved. The due date
        // serves as the issue date, and the payment date stays NULL until the instalment is paid.
        banco.executa(QStringLiteral("INSERT INTO BancosControle (CodigoBanco, CodigoConta, CodigoCompra, NumCheque, "
                                     "Historico, Valor, Operacao, Favorecido, Conciliado, Nominal, Cruzado, "
                                     "Cancelado, DataEmissao, DataPagamento) "
                                     "VALUES (?, ?, ?, ?, ?, ?, 0, ?, 0, -1, 0, 0, ?, ?)"),
                      {conta, Grupo(), codigo, cheque, historicoBanco, l.ValorPagto.paraDouble(), favorecido,
                       DataOuNulo(l.DataVencto), pago ? DataOuNulo(l.DataPagto) : QVariant()});
        // Must follow the INSERT directly, while the last code is still that of the new movement.
        banco::AnotaChequeDaConexao(banco, banco.ultimoCodigo());
        // The counterpart of the give-back in RetiraMovimentos: an unchanged cheque is removed at
        // +150.00 and posted at -150.00, leaving the balance as it was.
        banco::MoveSaldoAtual(banco, conta, -l.ValorPagto);
        banco::ElevaNumUltimoCheque(banco, conta, cheque);
    }
    // A taken-over cheque that no instalment stands for any more: changed or removed on the form.
    if (!tomados.isEmpty()) AdicionaAviso(avisos, AvisoChequesCompensados());
}

// A stored item row's progress, which the form's lines do not carry.
struct ItemGuardado {
    qint64 produto = 0;
    bool ehProduto = false;
    double QdeEntregue = 0;
    double QdeProduzida = 0;
    // Stays invalid when the stored value is NULL or no stored row is matched; the INSERT then
    // writes false.
    QVariant Produzido;
    bool usado = false;
};

// The items rewritten, each keeping the progress of the stored row of the same product and flag.
void GravandoItens(comum::BancoDados& banco, const Documento& doc, qint64 codigo) {
    const Tabelas t = TabelasDe(doc.Venda);
    // Read before the delete below, which would otherwise lose the delivered and produced
    // quantities for good.
    QList<ItemGuardado> guardados;
    {
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT CodigoProduto, Produto, QdeEntregue, QdeProduzida, "
                                                    "Produzido FROM %1 WHERE Codigo = ? ORDER BY rowid")
                                         .arg(t.produtos),
                                     {codigo});
        while (q.next()) {
            ItemGuardado g;
            g.produto = q.value(0).toLongLong();
            g.ehProduto = comum::LogicoDoBanco(q.value(1));
            g.QdeEntregue = q.value(2).toDouble();
            g.QdeProduzida = q.value(3).toDouble();
            g.Produzido = q.value(4).isNull() ? QVariant() : comum::LogicoParaBanco(comum::LogicoDoBanco(q.value(4)));
            guardados << g;
        }
    }
    banco.executa(QStringLiteral("DELETE FROM %1 WHERE Codigo = ?").arg(t.produtos), {codigo});

    for (int i : doc.ItensAtuais.Vivas()) {
        const LinhaItem& item = doc.ItensAtuais[i];
        // The unit price is the cost unless a sale's catalogue product replaces it further down. A
        // sector that is not found stays NULL.
        QVariant setor, custo = item.PrecoUnit;
        if (item.Produto) {
            QSqlQuery q = banco.consulta(
                QStringLiteral("SELECT CodigoLinha, PrecoCustoComPerda FROM Produtos WHERE CodigoProduto = ?"),
                {item.CodigoItem});
            const bool achou = q.next();
            if (achou) setor = q.value(0);
            // A sale takes the cost from the catalogue as it is now, or 0 when the product is
            // missing from it; a purchase's cost is the price paid.
            if (doc.Venda) custo = achou ? comum::Moeda::doBanco(q.value(1)).paraDouble() : 0.0;
        } else {
            // Items outside the catalogue get their sector from the category name, searched under
            // 1 for a sale and 2 for a purchase, as in AchandoCodigoConta.
            setor = banco.valor(QStringLiteral("SELECT Codigo FROM NivelCategoria1 WHERE Nome = ? AND "
                                               "CodigoCategoria0 = ? ORDER BY Codigo LIMIT 1"),
                                {item.Nivel1, doc.Venda ? 1 : 2});
        }
        const QVariant unidade =
            banco.valor(QStringLiteral("SELECT CodigoUnidade FROM Unidades WHERE trim(NomeUnidade) = ? COLLATE PTBR "
                                       "ORDER BY CodigoUnidade LIMIT 1"),
                        {item.NomeUnidade.trimmed()});

        ItemGuardado progresso;
        bool achou = false;
        // Each stored row hands its progress to one line, in rowid order. The flag is compared
        // too, since a catalogue product and another item may have the same code.
        for (ItemGuardado& g : guardados) {
            if (!g.usado && g.produto == item.CodigoItem && g.ehProduto == item.Produto) {
                g.usado = true;
                progresso = g;
                achou = true;
                break;
            }
        }
        // A product listed once more shares the deliveries of the product, not its production.
        for (int k = 0; k < guardados.size() && !achou; ++k) {
            // Example: product 7 was stored once with 5 delivered and 3 produced, and the form
            // lists it twice. The first line takes 5 and 3 above; the second finds no unused row
            // and gets 5 and 0 here. Copying the production as well would count the 3 twice.
            const ItemGuardado& g = guardados.at(k);
            if (g.produto == item.CodigoItem && g.ehProduto == item.Produto) {
                progresso.QdeEntregue = g.QdeEntregue;
                achou = true;
            }
        }
        // The delivered quantity and state are those of the old deliveries; if the deliveries
        // changed, RecontandoItens overwrites both later in the same save.
        banco.executa(QStringLiteral("INSERT INTO %1 (Codigo, Produto, CodigoProduto, CodigoSetor, CodigoUnidade, "
                                     "PrecoUnit, PrecoCusto, QdeComprada, QdeEntregue, QdeProduzida, Produzido, "
                                     "Entregue) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                          .arg(t.produtos),
                      {codigo, comum::LogicoParaBanco(item.Produto), item.CodigoItem, setor, unidade, item.PrecoUnit,
                       custo, item.Quantidade, progresso.QdeEntregue, progresso.QdeProduzida,
                       progresso.Produzido.isValid() ? progresso.Produzido : comum::LogicoParaBanco(false),
                       vendas::Entregue(progresso.QdeEntregue, item.Quantidade)});
        CriaContasDoProduto(banco, item);
    }
}

// The deliveries to store. The item tab leaves a removed item's deliveries in the list; kept, they
// would hold stock no item row accounts for, which the delete could never give back. A delivery
// whose product no live item names any more (removed, or turned into another product) goes too.
LinhasEntrega EntregasComItem(const Documento& doc) {
    // Works on a copy: the caller's document keeps its list, and the result is what gets compared
    // and stored.
    LinhasEntrega entregas = doc.EntregasAtuais;
    for (int i : entregas.Vivas()) {
        const LinhaEntrega& e = entregas[i];
        bool temItem = false;
        for (int k : doc.ItensAtuais.Vivas()) {
            const LinhaItem& item = doc.ItensAtuais[k];
            // Code and flag must both agree, so a delivery whose item kept its code but changed
            // kind is dropped.
            if (item.CodigoItem == e.CodigoProduto && item.Produto == e.Produto) {
                temItem = true;
                break;
            }
        }
        if (!temItem) entregas.Remove(i);
    }
    return entregas;
}

// The deliveries written: a purchase's rows replaced; a sale's delivery-order rows switched, only
// their Entregue (the order's quantity and date are the ones that count).
void GravandoEntregas(comum::BancoDados& banco, const Documento& doc, const LinhasEntrega& entregas, qint64 codigo) {
    if (doc.Venda) {
        // Clearing first means a delivery taken off the form ends as not delivered without having
        // to be searched for.
        banco.executa(QStringLiteral("UPDATE VendaEntregas SET Entregue = 0 WHERE Codigo = ? AND Entregue <> 0"),
                      {codigo});
        for (int i : entregas.Vivas()) {
            const LinhaEntrega& e = entregas[i];
            // The stored flag is normalised to 0 or 1 by the comparison, which is why 1 or 0 is
            // bound here and not the database's own true value.
            banco.executa(QStringLiteral("UPDATE VendaEntregas SET Entregue = -1 WHERE rowid = (SELECT rowid FROM "
                                         "VendaEntregas WHERE Codigo = ? AND NumeroDocto = ? AND CodigoProduto = ? "
                                         "AND (coalesce(Produto, 0) <> 0) = ? ORDER BY rowid LIMIT 1)"),
                          {codigo, e.NumeroDocto, e.CodigoProduto, e.Produto ? 1 : 0});
        }
        return;
    }
    // Purchase rows belong to this program alone in this save: they are deleted and written again,
    // each marked delivered, so the recount includes them all.
    banco.executa(QStringLiteral("DELETE FROM CompraEntregas WHERE Codigo = ?"), {codigo});
    for (int i : entregas.Vivas()) {
        const LinhaEntrega& e = entregas[i];
        banco.executa(QStringLiteral("INSERT INTO CompraEntregas (Codigo, CodigoProduto, NumeroDocto, DataEntrega, "
                                     "QdeEntregue, Produto, Entregue) VALUES (?, ?, ?, ?, ?, ?, -1)"),
                      {codigo, e.CodigoProduto, e.NumeroDocto, DataOuNulo(e.DataEntrega), e.QdeEntregue,
                       comum::LogicoParaBanco(e.Produto)});
    }
}

// Each item row's delivered quantity and state from the stored deliveries, and the delivered total
// of each catalogue product. Deliveries belong to a product, not to a row: a product listed on two
// rows gives each its whole delivered quantity, as the display and the deliveries tab read it.
QList<TotalEntregue> RecontandoItens(comum::BancoDados& banco, const Documento& doc, qint64 codigo) {
    const Tabelas t = TabelasDe(doc.Venda);
    // Keyed by code and catalogue flag, with the flag normalised in the query so that NULL and 0
    // fall into one group.
    QHash<QPair<qint64, bool>, double> entregue;
    {
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT CodigoProduto, coalesce(Produto, 0) <> 0, "
                                                    "sum(QdeEntregue) FROM %1 WHERE Codigo = ? AND Entregue <> 0 "
                                                    "GROUP BY 1, 2")
                                         .arg(t.entregas),
                                     {codigo});
        while (q.next())
            entregue.insert({q.value(0).toLongLong(), q.value(1).toLongLong() != 0}, q.value(2).toDouble());
    }
    struct Linha {
        qint64 rowid;
        QPair<qint64, bool> chave;
        double quantidade;
    };
    // The rows are collected first and updated afterwards, so the updates do not run while a query
    // is still reading the same table.
    QList<Linha> linhas;
    {
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT rowid, CodigoProduto, coalesce(Produto, 0) <> 0, "
                                                    "QdeComprada FROM %1 WHERE Codigo = ? ORDER BY rowid")
                                         .arg(t.produtos),
                                     {codigo});
        while (q.next())
            linhas << Linha{q.value(0).toLongLong(),
                            {q.value(1).toLongLong(), q.value(2).toLongLong() != 0},
                            q.value(3).toDouble()};
    }
    QList<TotalEntregue> totais;
    for (const Linha& l : linhas) {
        // An item with no delivery is absent from the hash and gets 0, which also clears a
        // quantity left from before.
        const double d = entregue.value(l.chave);
        banco.executa(QStringLiteral("UPDATE %1 SET QdeEntregue = ?, Entregue = ? WHERE rowid = ?").arg(t.produtos),
                      {d, vendas::Entregue(d, l.quantidade), l.rowid});
        // Items outside the catalogue have their row updated but hold no stock, so they stay out
        // of the totals.
        if (!l.chave.second) continue;
        // A product on two rows with 10 delivered shows 10 on each row but enters the totals once,
        // so the stock moves by 10 and not 20.
        const bool visto = std::any_of(totais.cbegin(), totais.cend(),
                                       [&](const TotalEntregue& e) { return e.CodigoProduto == l.chave.first; });
        if (!visto) totais << TotalEntregue{l.chave.first, d};
    }
    return totais;
}

// Settled: the instalments present, all paid, reaching the total shown. Delivered: item rows stored,
// every one all delivered.
void GravandoSituacao(comum::BancoDados& banco, const Documento& doc, qint64 codigo) {
    // Settlement is judged from the form's live instalments, which match the stored ones by now;
    // delivery is judged from the stored item rows.
    QList<vendas::LinhaPaga> pagas;
    for (int i : doc.PagtosAtuais.Vivas())
        pagas << vendas::LinhaPaga{doc.PagtosAtuais[i].DataPagto, doc.PagtosAtuais[i].ValorPagto};
    const bool quitado = vendas::Quitado(pagas, doc.Cab.ValorTotal);
    const Tabelas t = TabelasDe(doc.Venda);
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT count(*), coalesce(sum(Entregue = 1), 0) FROM %1 WHERE Codigo = ?").arg(t.produtos),
        {codigo});
    q.next();
    const qint64 itens = q.value(0).toLongLong();
    // With 3 rows of which 2 are in state 1 the document is not delivered; with no rows it is not
    // either, though 0 equals 0.
    const bool entregue = itens > 0 && q.value(1).toLongLong() == itens;
    // Ends the read before the header is updated.
    q.finish();
    banco.executa(QStringLiteral("UPDATE %1 SET Quitado = ?, Entregue = ? WHERE Codigo = ?").arg(t.cabecalho),
                  {comum::LogicoParaBanco(quitado), comum::LogicoParaBanco(entregue), codigo});
}

// Compares the dates and not their spelling. When either text is not a date the answer is true,
// leaving the other fields to decide.
bool DatasIguais(const QString& a, const QString& b) {
    if (!comum::IsDate(a) || !comum::IsDate(b)) return true;
    return comum::CDate(a) == comum::CDate(b);
}

} // namespace

Aviso AvisoChequesCompensados() {
    return {TituloChequesCompensados(), TextoChequesCompensados(), comum::vb::Exclamation};
}

Aviso AvisoBancoNaoEncontrado() {
    return {QStringLiteral("Banco não encontrado"), QStringLiteral("Banco não encontrado"), comum::vb::OKOnly};
}

// The comparison is by position over whole lists, against the copy kept from loading.
bool PagtosDiferem(const LinhasPagto& atuais, const LinhasPagto& lidos) {
    return !(atuais == lidos);
}

bool ItensDiferem(const LinhasItem& atuais, const LinhasItem& lidos) {
    return !(atuais == lidos);
}

bool EntregasDiferem(const LinhasEntrega& atuais, const LinhasEntrega& lidos) {
    if (atuais.UBound() != lidos.UBound()) return true;
    // Lines are numbered from 1 to UBound inclusive. Removed lines are compared too, through
    // Ativo, so taking a delivery off counts as a change.
    for (int i = 1; i <= atuais.UBound(); ++i) {
        const LinhaEntrega& a = atuais[i];
        const LinhaEntrega& b = lidos[i];
        if (a.Ativo != b.Ativo || a.CodigoDocumento != b.CodigoDocumento || a.Produto != b.Produto ||
            a.CodigoProduto != b.CodigoProduto || !DatasIguais(a.DataEntrega, b.DataEntrega) ||
            a.NumeroDocto != b.NumeroDocto || a.QdeEntregue != b.QdeEntregue)
            return true;
    }
    return false;
}

qint64 AchandoCodigoConta(comum::BancoDados& banco, const Documento& doc, qint64 ContaEscolhida) {
    // The first live item whose two category levels both exist decides for the whole document;
    // later items are not looked at.
    for (int i : doc.ItensAtuais.Vivas()) {
        const LinhaItem& item = doc.ItensAtuais[i];
        const QVariant grupo = banco.valor(
            QStringLiteral("SELECT N2.Codigo FROM NivelCategoria2 N2 JOIN NivelCategoria1 N1 "
                           "ON N1.Codigo = N2.CodigoCategoria1 WHERE N1.Nome = ? AND N1.CodigoCategoria0 = ? "
                           "AND N2.Nome = ? ORDER BY N1.Codigo, N2.Codigo LIMIT 1"),
            {item.Nivel1, doc.Venda ? 1 : 2, item.Nivel2});
        if (grupo.isValid() && !grupo.isNull()) return grupo.toLongLong();
    }
    // The user's choice counts just when no item gives a group, and the fixed codes when there is
    // no choice either, so the result is never 0.
    if (ContaEscolhida != 0) return ContaEscolhida;
    return doc.Venda ? 1 : 16;
}

ResultadoGravacao Gravando(comum::BancoDados& banco, const Documento& doc, qint64 ContaEscolhida) {
    ResultadoGravacao r;
    // Declared outside the transaction's block, because these texts are added to the result after
    // the commit.
    QStringList avisosEstoque;
    {
        // Opened before the checks so that they and the writes belong to one transaction. The
        // early returns below leave without confirma(), having written nothing.
        comum::Transacao t(banco);
        if (doc.Cab.Codigo != 0) {
            // Impressao is compared with the stored document to find out whether it changed since
            // it was loaded; a new document has nothing to compare.
            switch (comum::ConfereDocumento(banco, FormaDocumento(doc.Venda), doc.Cab.Codigo, doc.Impressao)) {
            case comum::Conferencia::Igual:
                break;
            case comum::Conferencia::Alterado:
                r.situacao = ResultadoGravacao::Alterado;
                return r;
            case comum::Conferencia::Excluido:
                r.situacao = ResultadoGravacao::Excluido;
                return r;
            }
        }
        {
            QList<comum::Moeda> valores;
            for (int i : doc.PagtosAtuais.Vivas())
                valores << doc.PagtosAtuais[i].ValorPagto;
            // A value comes back when the instalments do not add up to the total; that difference
            // is handed to the caller with the refusal.
            if (const std::optional<comum::Moeda> falta = vendas::ParcelasNaoConferem(valores, doc.Cab.ValorTotal)) {
                r.DiferencaPagtos = *falta;
                r.situacao = ResultadoGravacao::PagtosNaoSomam;
                return r;
            }
        }
        // For a new document this is where the code comes into being, so nothing below can move
        // above it.
        const qint64 codigo = GravandoCabecalho(banco, doc);
        // Unchanged instalments are left alone, which also spares the cheques, balances and
        // cash-book rows from being rewritten.
        if (PagtosDiferem(doc.PagtosAtuais, doc.PagtosLidos))
            GravandoPagtos(banco, doc, codigo, ContaEscolhida, r.Avisos);
        const bool itens = ItensDiferem(doc.ItensAtuais, doc.ItensLidos);
        if (itens) GravandoItens(banco, doc, codigo);
        // Starts as the loaded totals, so when no delivery changed the two stock passes cancel
        // out.
        QList<TotalEntregue> atuais = doc.EntreguesLidos;
        // Deliveries can lose their item just when the items changed; otherwise the form's list is
        // used as it is.
        const LinhasEntrega entregas = itens ? EntregasComItem(doc) : doc.EntregasAtuais;
        if (EntregasDiferem(entregas, doc.EntregasLidas)) {
            GravandoEntregas(banco, doc, entregas, codigo);
            // Needs both the new item rows and the new deliveries in place, as it reads the two
            // tables back.
            atuais = RecontandoItens(banco, doc, codigo);
        }
        GravandoSituacao(banco, doc, codigo);
        // Example for a purchase: 5 of a plain product were delivered on loading and 8 now. The
        // passes give back 5 and apply 8, so Fisico rises by 3. It joins this transaction, so a
        // circular composition that throws here undoes the whole save.
        avisosEstoque = PassesDeEstoque(banco, doc.Venda, doc.EntreguesLidos, atuais);
        t.confirma();
        r.Codigo = codigo;
    }
    // A product missing from the catalogue may be reported by both passes; AdicionaAviso reduces
    // that to one message.
    for (const QString& a : avisosEstoque)
        AdicionaAviso(r.Avisos, {a, a, comum::vb::Information});
    return r;
}

} // namespace pagar
