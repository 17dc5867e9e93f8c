/*
 * Loads one purchase or sales order into a Documento and turns its lines into tab-separated row
 * texts. LeDocumento reads the header first and stops if the row is gone; then come the
 * instalments, the items with their deliveries, and last the fingerprint, all under one
 * LeituraUnica. The readers fill the Atuais lists and copy them to the Lidos ones when done, so
 * both sides start equal for a later comparison. Purchases and sales share this code, and
 * TabelasDe supplies the table and column names that differ. Overloads for the line types define
 * what amount, removal and being live mean for them.
 */
#include "core/Documento.h"
#include "core/BancoDados.h"
#include "core/DocumentoVenda.h"
#include "core/ImpressaoDocumento.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <utility>

namespace pagar {

comum::Moeda ValorDaLinha(const LinhaPagto& l) {
    return l.ValorPagto;
}

void ZeraLinha(LinhaPagto& l) {
    // An instalment has no removal flag, so the zero amount is itself the mark; dates, number,
    // cheque and bank stay in the element.
    l.ValorPagto = comum::Moeda();
}

comum::Moeda ValorDaLinha(const LinhaItem& l) {
    return l.Removido ? comum::Moeda() : l.Valor;
}

void ZeraLinha(LinhaItem& l) {
    // The price, names and codes are left as they were; code that goes through removed items has
    // to test this flag, not look for empty fields.
    l.Removido = true;
    l.Valor = comum::Moeda();
    l.Quantidade = 0;
}

bool LinhaViva(const LinhaItem& l) {
    return !l.Removido;
}

comum::Moeda ValorDaLinha(const LinhaEntrega&) {
    return comum::Moeda();
}

void ZeraLinha(LinhaEntrega& l) {
    // QdeEntregue keeps its value after deletion, so a sum over deliveries has to skip the
    // inactive ones, as QdeEntregueDoItem does by walking Vivas().
    l.Ativo = false;
}

bool LinhaViva(const LinhaEntrega& l) {
    return l.Ativo;
}

comum::Moeda TotalMostrado(const Cabecalho& c) {
    // No test for the kind of document is needed: LeCabecalho selects NULL for a purchase's three
    // charges, which then count as 0. For a sale, 100 + 10 + 5 - 3 shows 112.
    return c.ValorTotal + c.Frete + c.Acrescimo - c.Desconto;
}

comum::Moeda TotalGravado(const Cabecalho& c, comum::Moeda mostrado) {
    // Exact inverse of TotalMostrado, so both must change together: 112 - 10 - 5 + 3 gives back
    // 100. The charges in c must be the ones the shown total was made with.
    return mostrado - c.Frete - c.Acrescimo + c.Desconto;
}

namespace {

QString Logico(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

// The cell order differs from the field order of LinhaPagto: the bank comes before the cheque and
// the value last. Indice goes in separately and lets a row be traced back to its element.
QString LinhaDoPagto(const LinhaPagto& l) {
    return comum::MontaLinha({comum::Celula(l.DataVencto), comum::Celula(l.DataPagto), comum::Celula(l.NumeroDup),
                              comum::Celula(l.Banco), comum::Celula(l.NumeroCheque),
                              vendas::NumeroCelula(l.ValorPagto)},
                             l.Indice);
}

QString LinhaDoItem(const LinhaItem& l) {
    // The empty QString() holds the picture's place; dropping it would shift the cells after it
    // for whoever reads the row by position.
    return comum::MontaLinha({comum::Celula(l.NomeItem), comum::Celula(l.NomeUnidade), comum::TextoBR(l.Quantidade),
                              comum::TextoBR(l.PrecoUnit), vendas::NumeroCelula(l.Valor), QString(),
                              QString::number(l.Entregue), comum::Celula(l.Nivel1), comum::Celula(l.Nivel2),
                              comum::Celula(l.Nivel3), Logico(l.Produto), QString::number(l.CodigoDocumento),
                              QString::number(l.CodigoItem)},
                             l.Indice);
}

QString LinhaDoPicker(const LinhaItem& l) {
    // This row carries no index, so its text alone does not identify the item when two items share
    // name, quantity and level 3.
    return QStringList{comum::Celula(l.NomeItem), comum::TextoBR(l.Quantidade), comum::Celula(l.Nivel3)}.join(
        QLatin1Char('\t'));
}

// The missing quantity comes from outside because it depends on the deliveries listed before this
// one, as FaltaAcumulada works it out, and not on the line itself.
QString LinhaDaEntrega(const LinhaEntrega& l, const QString& falta) {
    return comum::MontaLinha({comum::Celula(l.DataEntrega), comum::Celula(l.NumeroDocto), comum::TextoBR(l.QdeEntregue),
                              comum::Celula(falta), Logico(true)},
                             l.Indice);
}

namespace {

QString Texto(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

qint64 Inteiro(const QVariant& v) {
    // A NULL code becomes 0, the value LeItensEEntregas tests to recognise an account item without
    // an account.
    return v.isNull() ? 0 : v.toLongLong();
}

double Duplo(const QVariant& v) {
    return v.isNull() ? 0.0 : v.toDouble();
}

QString TextoData(const QVariant& v) {
    const QDate d = comum::DataDoBanco(v);
    // Qt needs capital MM for the month. A date that cannot be read gives an empty cell, the same
    // as no date.
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

// The tables of one kind of document; names from this fixed list only, never from a value.
struct Tabelas {
    // The first four are table names; parte and responsavel are columns of the header table that
    // hold codes of Clientes.
    QString cabecalho, pagamentos, produtos, entregas, parte, responsavel;
};

// Table and column names cannot be bound as SQL parameters, so they are pasted in with arg() from
// here, while the document code is bound. The two sets are static, so the returned reference stays
// valid after the call.
const Tabelas& TabelasDe(bool venda) {
    static const Tabelas compra{QStringLiteral("Compra"),           QStringLiteral("CompraPagamentos"),
                                QStringLiteral("CompraProdutos"),   QStringLiteral("CompraEntregas"),
                                QStringLiteral("CodigoFornecedor"), QStringLiteral("CodigoComprador")};
    static const Tabelas vendaT{QStringLiteral("Venda"),         QStringLiteral("VendaPagamentos"),
                                QStringLiteral("VendaProdutos"), QStringLiteral("VendaEntregas"),
                                QStringLiteral("CodigoCliente"), QStringLiteral("CodigoVendedor")};
    return venda ? vendaT : compra;
}

const QString NaoEncontreiItem = QStringLiteral("não encontrei item");
const QString NaoEncontreiConta = QStringLiteral("não encontrei conta");
const QString NaoEncontreiGrupo = QStringLiteral("não encontrei grupo");
const QString NaoEncontreiSetor = QStringLiteral("não encontrei setor");
const QString NaoEncontreiCategoria = QStringLiteral("não encontrei categoria");

void LeCabecalho(comum::BancoDados& banco, const Tabelas& t, bool venda, qint64 codigo, Documento& doc) {
    // Both variants give exactly four columns, so positions 9 to 14 mean the same for either kind.
    // A purchase has NULL at 9 to 11 and its requisition at 12; a sale has the reverse. A column
    // added to one variant needs a counterpart in the other.
    const QString extras = venda ? QStringLiteral("d.Frete, d.Acrescimo, d.Desconto, NULL")
                                 : QStringLiteral("NULL, NULL, NULL, d.NumeroRequisicao");
    // Clientes is joined twice, once per role, with LEFT JOIN, so a header whose party or
    // responsible person no longer exists is still found, with an empty name. The values below are
    // taken by position and must follow the SELECT list.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT d.Codigo, d.NumeroDocumento, d.DataDocumento, d.%1, d.%2, p.Nome, r.Nome, d.Historico, "
                       "d.ValorTotal, %3, d.Entregue, d.Quitado FROM %4 d "
                       "LEFT JOIN Clientes p ON p.Codigo = d.%1 LEFT JOIN Clientes r ON r.Codigo = d.%2 "
                       "WHERE d.Codigo = ?")
            .arg(t.parte, t.responsavel, extras, t.cabecalho),
        {codigo});
    // Encontrado stays false here, which is how LeDocumento learns that there is nothing more to
    // load.
    if (!q.next()) return;
    doc.Encontrado = true;
    Cabecalho& c = doc.Cab;
    c.Codigo = Inteiro(q.value(0));
    c.NumeroDocumento = Texto(q.value(1));
    c.DataDocumento = comum::DataDoBanco(q.value(2));
    c.CodigoParte = Inteiro(q.value(3));
    c.CodigoResponsavel = Inteiro(q.value(4));
    c.NomeParte = Texto(q.value(5));
    c.NomeResponsavel = Texto(q.value(6));
    c.Historico = Texto(q.value(7));
    c.ValorTotal = comum::Moeda::doBanco(q.value(8));
    c.Frete = comum::Moeda::doBanco(q.value(9));
    c.Acrescimo = comum::Moeda::doBanco(q.value(10));
    c.Desconto = comum::Moeda::doBanco(q.value(11));
    c.NumeroRequisicao = Texto(q.value(12));
    c.Entregue = comum::LogicoDoBanco(q.value(13));
    c.Quitado = comum::LogicoDoBanco(q.value(14));
}

// The sort order decides the Indice of each instalment. The final rowid settles ties, so
// instalments alike in the other keys keep the same numbers from one reading to the next.
void LePagtos(comum::BancoDados& banco, const Tabelas& t, qint64 codigo, Documento& doc) {
    // A bank code no longer in BancosContas, or none, shows an empty bank.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT p.DataVencto, p.DataPagto, p.NumeroDup, p.ValorPagto, p.NumeroCheque, b.Descricao "
                       "FROM %1 p LEFT JOIN BancosContas b ON b.CodigoBanco = p.CodigoBanco WHERE p.Codigo = ? "
                       "ORDER BY p.DataVencto, p.NumeroDup, p.CodigoBanco, p.NumeroCheque, p.rowid")
            .arg(t.pagamentos),
        {codigo});
    while (q.next()) {
        LinhaPagto l;
        l.DataVencto = TextoData(q.value(0));
        l.DataPagto = TextoData(q.value(1));
        l.NumeroDup = Texto(q.value(2));
        l.ValorPagto = comum::Moeda::doBanco(q.value(3));
        l.NumeroCheque = Texto(q.value(4));
        l.Banco = Texto(q.value(5));
        // The index is asked for before the line is added, so that the element carries the number
        // of the place it is about to take.
        l.Indice = doc.PagtosAtuais.ProximoIndice();
        doc.PagtosAtuais.Adiciona(l);
    }
    doc.PagtosLidos = doc.PagtosAtuais;
}

// One stored item row with what its look-ups found (a null code: not found).
struct ItemLido {
    qint64 codigoProduto = 0;
    bool produto = false;
    double qde = 0, preco = 0, qdeEntregue = 0;
    int entregue = 0;
    // Null means the unit code was not found; a unit that exists without a name gives empty text
    // instead.
    QVariant unidade;
    // Kept as QVariant so that a row not found (null) stays distinct from a stored 0 or empty
    // text.
    QVariant produtoAchado, nomeProduto, linhaAchada, nomeLinha, insumo;
    QVariant nivel[5], nome[5]; // codes and names of levels 0..4 of an account item
};

// One query resolves the look-ups of all the item rows. CodigoProduto points to Produtos or to
// NivelCategoria4 depending on the Produto flag, and the same number may exist in both, so the
// flag is tested in each join. It stands in ON and not in WHERE, so an item whose look-up fails is
// still returned. A NULL flag counts as an account item.
QList<ItemLido> LeItens(comum::BancoDados& banco, const Tabelas& t, qint64 codigo) {
    // Every key joined here is its table's own counter, so each join finds one row or none.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT i.CodigoProduto, i.Produto, i.QdeComprada, i.PrecoUnit, i.Entregue, i.QdeEntregue, "
                       "u.NomeUnidade, u.CodigoUnidade, p.CodigoProduto, p.NomeProduto, l.CodigoLinha, l.NomeLinha, "
                       "l.Insumo, n4.Codigo, n4.Nome, n3.Codigo, n3.Nome, n2.Codigo, n2.Nome, n1.Codigo, n1.Nome, "
                       "n0.Codigo, n0.Nome "
                       "FROM %1 i "
                       "LEFT JOIN Unidades u ON u.CodigoUnidade = i.CodigoUnidade "
                       "LEFT JOIN Produtos p ON i.Produto <> 0 AND p.CodigoProduto = i.CodigoProduto "
                       "LEFT JOIN Linhas l ON l.CodigoLinha = p.CodigoLinha "
                       "LEFT JOIN NivelCategoria4 n4 ON COALESCE(i.Produto, 0) = 0 AND n4.Codigo = i.CodigoProduto "
                       "LEFT JOIN NivelCategoria3 n3 ON n3.Codigo = n4.CodigoCategoria3 "
                       "LEFT JOIN NivelCategoria2 n2 ON n2.Codigo = n3.CodigoCategoria2 "
                       "LEFT JOIN NivelCategoria1 n1 ON n1.Codigo = n2.CodigoCategoria1 "
                       "LEFT JOIN NivelCategoria0 n0 ON n0.Codigo = n1.CodigoCategoria0 "
                       "WHERE i.Codigo = ? ORDER BY i.rowid")
            .arg(t.produtos),
        {codigo});
    QList<ItemLido> r;
    while (q.next()) {
        ItemLido i;
        i.codigoProduto = Inteiro(q.value(0));
        i.produto = comum::LogicoDoBanco(q.value(1));
        i.qde = Duplo(q.value(2));
        i.preco = Duplo(q.value(3));
        i.entregue = static_cast<int>(Inteiro(q.value(4)));
        i.qdeEntregue = Duplo(q.value(5));
        // Column 7, the unit's own code, tells whether the join found a unit; the name in column 6
        // could be NULL in a unit that exists.
        if (!q.value(7).isNull()) i.unidade = Texto(q.value(6));
        i.produtoAchado = q.value(8);
        i.nomeProduto = q.value(9);
        i.linhaAchada = q.value(10);
        i.nomeLinha = q.value(11);
        i.insumo = q.value(12);
        for (int nivel = 4; nivel >= 0; --nivel) {
            // The levels are selected from 4 down to 0 as pairs of code and name starting at
            // column 13: level 4 is at 13, level 3 at 15 and level 0 at 21, with the name one
            // column further.
            const int coluna = 13 + 2 * (4 - nivel);
            i.nivel[nivel] = q.value(coluna);
            i.nome[nivel] = q.value(coluna + 1);
        }
        r << i;
    }
    return r;
}

// The confirmed deliveries of the document, by product code and flag, each in date and number order.
QHash<std::pair<qint64, bool>, QList<LinhaEntrega>> LeEntregas(comum::BancoDados& banco, const Tabelas& t,
                                                               qint64 codigo) {
    // The test on Entregue also drops rows where it is NULL, so delivery orders still open do not
    // enter the document as deliveries.
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT CodigoProduto, Produto, DataEntrega, NumeroDocto, QdeEntregue FROM %1 "
                                      "WHERE Codigo = ? AND Entregue <> 0 ORDER BY DataEntrega, NumeroDocto, rowid")
                           .arg(t.entregas),
                       {codigo});
    QHash<std::pair<qint64, bool>, QList<LinhaEntrega>> r;
    while (q.next()) {
        LinhaEntrega e;
        e.CodigoDocumento = codigo;
        e.CodigoProduto = Inteiro(q.value(0));
        e.Produto = comum::LogicoDoBanco(q.value(1));
        e.DataEntrega = TextoData(q.value(2));
        e.NumeroDocto = Texto(q.value(3));
        e.QdeEntregue = Duplo(q.value(4));
        // Appending keeps the query's order inside each key; the hash itself has no order, so
        // callers look up by key and do not walk it.
        r[{e.CodigoProduto, e.Produto}].append(e);
    }
    return r;
}

// The category path of an account item; the message of the first level missing, counted from the
// item up, or "" when all five are there. The names found above a missing level stay empty.
QString CaminhoDaConta(const ItemLido& i, LinhaItem& l) {
    // Indexed by level, from 0 for the category to 4 for the item, and so in the reverse order of
    // the search below.
    static const QString faltas[5] = {NaoEncontreiCategoria, NaoEncontreiSetor, NaoEncontreiGrupo, NaoEncontreiConta,
                                      NaoEncontreiItem};
    // Level 0 has no destination: its absence is reported, but its name is not shown.
    QString* destino[5] = {nullptr, &l.Nivel1, &l.Nivel2, &l.Nivel3, &l.NomeItem};
    for (int nivel = 4; nivel >= 0; --nivel) {
        // Each level is joined through the one below it, so a gap leaves the higher levels null
        // too. With level 2 missing, NomeItem and Nivel3 are filled, Nivel2 and Nivel1 stay empty
        // and the group message is returned.
        if (i.nivel[nivel].isNull()) return faltas[nivel];
        if (destino[nivel]) *destino[nivel] = Texto(i.nome[nivel]);
    }
    return {};
}

void LeItensEEntregas(comum::BancoDados& banco, const Tabelas& t, bool venda, qint64 codigo, Documento& doc) {
    QStringList& avisos = doc.Avisos;
    // Items and deliveries are fetched whole and matched in memory, which avoids a query per item.
    const QList<ItemLido> itens = LeItens(banco, t, codigo);
    const auto entregas = LeEntregas(banco, t, codigo);
    QSet<std::pair<qint64, bool>> entregasLidas;
    QSet<qint64> totaisLidos;
    // Counts stored rows, including those without an account, and serves as the item's index.
    int n = 0;
    for (const ItemLido& i : itens) {
        ++n;
        // Deliveries belong to a product, not to a row: a product listed twice has its deliveries once.
        const std::pair<qint64, bool> chave{i.codigoProduto, i.produto};
        if (!entregasLidas.contains(chave)) {
            entregasLidas.insert(chave);
            // A key without deliveries yields an empty list. The loop variable is a copy, so
            // numbering it leaves the hash unchanged.
            for (LinhaEntrega e : entregas.value(chave)) {
                e.Indice = doc.EntregasAtuais.ProximoIndice();
                doc.EntregasAtuais.Adiciona(e);
            }
        }

        LinhaItem l;
        l.NomeUnidade = i.unidade.isNull() ? QStringLiteral("???") : i.unidade.toString();
        l.Quantidade = i.qde;
        l.PrecoUnit = i.preco;
        // The amount is worked out from price and quantity and not read from the row: 2.5 times 4
        // gives 10.
        l.Valor = comum::Moeda::deDouble(i.preco * i.qde);
        l.Entregue = i.entregue;
        l.Produto = i.produto;
        l.CodigoDocumento = codigo;
        l.CodigoItem = i.codigoProduto;
        l.Indice = n;
        if (i.produto) {
            l.Nivel1 = venda ? QStringLiteral("Receitas Clientes") : QStringLiteral("Despesas Fornecedores");
            // The flag belongs to the product's line, so it is null when either the product or its
            // line was not found.
            const bool insumo = comum::LogicoDoBanco(i.insumo);
            if (venda)
                l.Nivel2 = insumo ? QStringLiteral("Rezove Insumos") : QStringLiteral("Rezove Produtos");
            else
                l.Nivel2 = insumo ? QStringLiteral("Fornecedores Insumos") : QStringLiteral("Fornecedores Produtos");
            if (i.produtoAchado.isNull()) {
                // Deleted by another program: kept, so a save does not drop the row, and named so.
                l.NomeItem = vendas::ProdutoNaoEncontrado;
                avisos << vendas::ProdutoNaoEncontrado;
            } else {
                l.NomeItem = Texto(i.nomeProduto);
                // A missing line shows only in the level 3 text; unlike a missing product it adds
                // no warning.
                l.Nivel3 = i.linhaAchada.isNull() ? vendas::LinhaNaoEncontrada : Texto(i.nomeLinha);
            }
            if (!totaisLidos.contains(i.codigoProduto)) {
                // One delivered total per product: the first stored row's.
                totaisLidos.insert(i.codigoProduto);
                // If product 7 is stored in two rows with totals 3 and 5, the entry holds 3.
                // Account items get no entry here.
                doc.EntreguesAtuais.append({i.codigoProduto, i.qdeEntregue});
            }
        } else if (i.codigoProduto == 0) {
            // An account item without an account has nothing to show; its number stays unused.
            l = LinhaItem{};
            l.Removido = true;
            // The reset above also cleared the index, so it is set again to match the place used
            // in Define.
            l.Indice = n;
        } else if (const QString falta = CaminhoDaConta(i, l); !falta.isEmpty()) {
            // Still listed, so altering another item does not drop it at the save.
            avisos << falta;
        }
        // Placed at n, not appended, so that index and stored row order stay in step. For an
        // account item, CaminhoDaConta has already filled the names from inside the condition,
        // even when it returned a message.
        doc.ItensAtuais.Define(n, l);
    }
    doc.ItensLidos = doc.ItensAtuais;
    doc.EntregasLidas = doc.EntregasAtuais;
    doc.EntreguesLidos = doc.EntreguesAtuais;
}

} // namespace

// The party is matched by name and kind, Tipo 0 for a sale and 1 for a purchase, so people of the
// same name and kind count as one. The number must come in its stored form, because it is compared
// as it is. A sale also needs its Venda flag set to count.
bool DocumentoJaLancado(comum::BancoDados& banco, bool venda, const QString& nomeParte, const QString& numero) {
    const QString sql =
        venda
            ? QStringLiteral("SELECT COUNT(*) FROM Venda INNER JOIN Clientes ON Venda.CodigoCliente = Clientes.Codigo "
                             "WHERE Clientes.Tipo = 0 AND Venda.Venda <> 0 AND Clientes.Nome = ? "
                             "AND Venda.NumeroDocumento = ?")
            : QStringLiteral("SELECT COUNT(*) FROM Compra INNER JOIN Clientes ON Compra.CodigoFornecedor = "
                             "Clientes.Codigo WHERE Clientes.Tipo = 1 AND Clientes.Nome = ? "
                             "AND Compra.NumeroDocumento = ?");
    return banco.valor(sql, {nomeParte, numero}).toInt() > 0;
}

Documento LeDocumento(comum::BancoDados& banco, bool venda, qint64 codigo) {
    Documento doc;
    doc.Venda = venda;
    const Tabelas& t = TabelasDe(venda);
    // Must exist before the first query and last until the return, so that header, lines and
    // fingerprint describe the same moment.
    comum::LeituraUnica leitura(banco);
    LeCabecalho(banco, t, venda, codigo, doc);
    if (!doc.Encontrado) return doc;
    LePagtos(banco, t, codigo, doc);
    LeItensEEntregas(banco, t, venda, codigo, doc);
    // Taken inside the same reading as the lines. Computed later, it could include another
    // program's change that the loaded lines lack, and the save would not notice it.
    doc.Impressao = comum::ImpressaoDocumento(banco, FormaDocumento(venda), codigo);
    return doc;
}

const comum::FormaDocumento& FormaDocumento(bool venda) {
    static const comum::FormaDocumento venda_ = [] {
        // A copy, so the added table does not alter the form the sales code uses.
        comum::FormaDocumento f = vendas::FormaVenda();
        f.detalhes << QStringLiteral("VendaEntregas");
        return f;
    }();
    static const comum::FormaDocumento compra{
        QStringLiteral("Compra"),
        QStringLiteral("Codigo"),
        {QStringLiteral("CompraPagamentos"), QStringLiteral("CompraProdutos"), QStringLiteral("CompraEntregas")}};
    return venda ? venda_ : compra;
}

} // namespace pagar
