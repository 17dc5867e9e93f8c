/*
 * Loads a sale with its payment and item lines for display, renders their grid texts, tests
 * whether the lists have changed, and finds products and units by name. LeDocumento drives the
 * load: the Venda row first, then payments, then items, resolving codes to names through Nomes and
 * feeding the raw rows to the fingerprint on the way. Loaded items carry names but no codes, so
 * ProdutoPorNomes, ProdutoDoEstoque and UnidadePorNome turn names back into codes against the
 * current tables. ReservandoItens relies on the zero quantity left by ZeraLinha to recognise a
 * removed line.
 */
#include "DocumentoVenda.h"
#include "ItensVenda.h"
#include "core/BancoDados.h"
#include "core/ImpressaoDocumento.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vendas {

comum::Moeda ValorDaLinha(const RegPagto& linha) {
    return linha.ValorPagto;
}

void ZeraLinha(RegPagto& linha) {
    linha.ValorPagto = comum::Moeda();
}

comum::Moeda ValorDaLinha(const RegProd& item) {
    return item.ValorItem;
}

// The zero quantity doubles as the removed mark that ReservandoItens tests. The names, price, tax
// and Sequencia stay as they were, so the line keeps its place in the list.
void ZeraLinha(RegProd& item) {
    item.QdeComprada = 0;
    item.ValorItem = comum::Moeda();
}

// The defaulted equality of RegPagto takes in Sequencia, so the same payment at another position
// counts as a difference too.
bool PagtosDiferem(const LinhasPagto& atual, const LinhasPagto& anterior) {
    // Equal bounds must be settled first: the loop indexes both lists with one counter. It starts
    // at 1 because element 0 is the empty one.
    if (atual.UBound() != anterior.UBound()) return true;
    for (int i = 1; i <= atual.UBound(); ++i)
        if (!(atual[i] == anterior[i])) return true;
    return false;
}

bool ProdsDiferem(const LinhasProd& atual, const LinhasProd& anterior) {
    if (atual.UBound() != anterior.UBound()) return true;
    for (int i = 1; i <= atual.UBound(); ++i) {
        const RegProd& a = atual[i];
        const RegProd& b = anterior[i];
        // TipoItem, QdeTexto, Imposto, Entregue and Sequencia are left out, so an item whose
        // Entregue alone goes from 0 to 1 does not differ. A new tax rate shows up only through
        // the ValorItem it changes.
        if (a.NomeProduto != b.NomeProduto || a.NomeLinha != b.NomeLinha || a.NomeUnidade != b.NomeUnidade ||
            a.QdeComprada != b.QdeComprada || a.PrecoUnit != b.PrecoUnit || a.ValorItem != b.ValorItem)
            return true;
    }
    return false;
}

QString NumeroCelula(double valor) {
    return comum::TextoBR(valor);
}

QString NumeroCelula(comum::Moeda valor) {
    // Exact: the ten-thousandths as they are, without the trip through a double.
    const std::int64_t v = valor.dezMilesimos();
    // The negation is done in unsigned arithmetic because the lowest 64-bit value has no positive
    // counterpart, and negating it as signed would overflow.
    const std::uint64_t a = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    // The sign is written apart from the digits so that it survives a zero whole part: -5000
    // ten-thousandths gives "-0" here and ends as "-0,5".
    QString texto = (v < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 10000);
    // The remainder is padded to four digits before its trailing zeros go, or its leading zeros
    // would be lost: 10050 splits into 1 and 50, the 50 becomes "0050", then "005", giving
    // "1,005". A zero remainder skips the block, so whole values have no comma, and the trimming
    // loop always meets a nonzero digit to stop at.
    if (const std::uint64_t fracao = a % 10000; fracao != 0) {
        QString casas = QStringLiteral("%1").arg(fracao, 4, 10, QLatin1Char('0'));
        while (casas.endsWith(QLatin1Char('0')))
            casas.chop(1);
        texto += QLatin1Char(',') + casas;
    }
    return texto;
}

// An unreadable cell comes back as an empty optional, which keeps it apart from a cell that really
// holds 0.
std::optional<double> LeNumeroCelula(const QString& celula) {
    bool ok = false;
    const double v = comum::NumeroBR(celula, &ok);
    if (!ok) return std::nullopt;
    return v;
}

QString LinhaGradePagto(const RegPagto& linha) {
    return comum::MontaLinha({comum::Celula(linha.DataVencto), comum::Celula(linha.DataPagto),
                              comum::Celula(linha.NumeroDup), comum::Celula(linha.ContaBanco),
                              comum::Celula(linha.NumeroCheque), NumeroCelula(linha.ValorPagto)},
                             linha.Sequencia);
}

QString LinhaGradeProd(const RegProd& item) {
    // The item's own quantity text wins, so the cell repeats it exactly as held; the number is
    // formatted only for an item without a text.
    const QString qde = item.QdeTexto.isEmpty() ? NumeroCelula(item.QdeComprada) : item.QdeTexto;
    return comum::MontaLinha({comum::Celula(item.NomeProduto), comum::Celula(item.NomeUnidade), comum::Celula(qde),
                              NumeroCelula(item.PrecoUnit), NumeroCelula(item.Imposto), NumeroCelula(item.ValorItem),
                              QString(), QString::number(item.Entregue), comum::Celula(item.TipoItem),
                              comum::Celula(item.NomeLinha)},
                             item.Sequencia);
}

namespace {

const QString SqlVenda = QStringLiteral("SELECT * FROM Venda WHERE Codigo = ?");
// The display's load order; the row's own order last so equal lines always come alike.
const QString SqlPagtos = QStringLiteral("SELECT * FROM VendaPagamentos WHERE Codigo = ? "
                                         "ORDER BY DataVencto, NumeroDup, CodigoBanco, NumeroCheque, rowid");
// As stored.
const QString SqlProds = QStringLiteral("SELECT * FROM VendaProdutos WHERE Codigo = ? ORDER BY rowid");

QDate Data(const QVariant& v) {
    return comum::DataDoBanco(v);
}

// A null or unreadable date becomes an empty string, the form RegPagto uses for no date.
QString TextoData(const QVariant& v) {
    const QDate d = Data(v);
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

QString Texto(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// Null and a stored 0 come out alike, which lets LeDocumento treat both as no bank account with a
// single test.
qint64 Inteiro(const QVariant& v) {
    return v.isNull() ? 0 : v.toLongLong();
}

double Duplo(const QVariant& v) {
    return v.isNull() ? 0.0 : v.toDouble();
}

// A name by code through one prepared statement, remembered for the rest of one read.
class Nomes {
public:
    // The database is held by reference, so it must outlive this object.
    Nomes(comum::BancoDados& banco, const QString& sql) : banco_(banco), sql_(sql) {}
    // Columns of the first row; empty when none.
    QVariantList busca(qint64 codigo) {
        // Misses are remembered as well: a code without a row is stored as an empty list, and
        // asking again costs no second query. An entry is never refreshed, so an instance should
        // not live longer than one read.
        if (const auto it = achados_.constFind(codigo); it != achados_.cend()) return *it;
        QSqlQuery q = banco_.consulta(sql_, {codigo});
        QVariantList r;
        if (q.next()) {
            const int n = q.record().count();
            for (int i = 0; i < n; ++i)
                r << q.value(i);
        }
        // The values are already copied into the list, so the statement can be released before
        // returning.
        q.finish();
        achados_.insert(codigo, r);
        return r;
    }

private:
    comum::BancoDados& banco_;
    QString sql_;
    QHash<qint64, QVariantList> achados_;
};

// The query must already stand on the row. The three name fields are not filled here; LeDocumento
// adds them from the codes.
CabecalhoDocumento LeCabecalhoDocumento(const QSqlQuery& q) {
    const QSqlRecord r = q.record();
    // Columns are found by name because the query selects them all, so their order in the table
    // does not matter.
    const auto v = [&](const char* nome) { return q.value(r.indexOf(QLatin1String(nome))); };
    CabecalhoDocumento c;
    c.Codigo = Inteiro(v("Codigo"));
    c.NumeroDocumento = Texto(v("NumeroDocumento"));
    c.NumeroDocOrigem = Texto(v("NumeroDocOrigem"));
    c.DataDocumento = Data(v("DataDocumento"));
    c.CodigoCliente = Inteiro(v("CodigoCliente"));
    c.Historico = Texto(v("Historico"));
    c.Venda = comum::LogicoDoBanco(v("Venda"));
    c.Endereco = Texto(v("Endereco"));
    c.Bairro = Texto(v("Bairro"));
    c.Cidade = Inteiro(v("Cidade"));
    c.Estado = Texto(v("Estado"));
    // Null has to stay distinct from 0 here: for LocalEntrega, 0 is a real choice, printed on
    // orders as collection at the factory.
    if (const QVariant t = v("TempoEntrega"); !t.isNull()) c.TempoEntrega = t.toInt();
    if (const QVariant l = v("LocalEntrega"); !l.isNull()) c.LocalEntrega = l.toInt();
    c.DataValidade = Data(v("DataValidade"));
    c.CodigoVendedor = Inteiro(v("CodigoVendedor"));
    c.Encarregado = Texto(v("Encarregado"));
    c.FoneContato = Texto(v("FoneContato"));
    c.ValorTotal = comum::Moeda::doBanco(v("ValorTotal"));
    if (const QVariant t = v("TaxaJuro"); !t.isNull()) c.TaxaJuro = t.toDouble();
    c.Entrada = comum::LogicoDoBanco(v("Entrada"));
    // The columns count from 1 and the array from 0, so Parcela1 lands in element 0 and Parcela4
    // in element 3. The tax rates below follow the same shift, with five columns.
    for (int i = 0; i < 4; ++i)
        c.Parcela[static_cast<size_t>(i)] =
            static_cast<int>(Inteiro(q.value(r.indexOf(QStringLiteral("Parcela%1").arg(i + 1)))));
    for (int i = 0; i < 5; ++i)
        c.TaxaParcela[static_cast<size_t>(i)] = Duplo(q.value(r.indexOf(QStringLiteral("TaxaParcela%1").arg(i + 1))));
    c.Desconto = comum::Moeda::doBanco(v("Desconto"));
    c.Acrescimo = comum::Moeda::doBanco(v("Acrescimo"));
    c.Frete = comum::Moeda::doBanco(v("Frete"));
    c.Fator = Duplo(v("Fator"));
    c.Entregue = comum::LogicoDoBanco(v("Entregue"));
    c.Quitado = comum::LogicoDoBanco(v("Quitado"));
    c.Perdido = comum::LogicoDoBanco(v("Perdido"));
    return c;
}

} // namespace

DocumentoLido LeDocumento(comum::BancoDados& banco, qint64 codigo) {
    DocumentoLido doc;
    // Two detail groups: payments feed number 0 and items number 1, the order in which FormaVenda
    // lists the tables.
    comum::Impressao impressao(2);
    // Opened before the first query and held until the function returns, so the header, the lines,
    // the name look-ups and the fingerprint belong to the same read.
    comum::LeituraUnica leitura(banco);

    {
        QSqlQuery q = banco.consulta(SqlVenda, {codigo});
        // Leaves encontrado false, the lists without loaded lines and the fingerprint empty.
        if (!q.next()) return doc;
        doc.encontrado = true;
        doc.cabecalho = LeCabecalhoDocumento(q);
        // The fingerprint takes the record as stored, not the converted header, so it also covers
        // columns the header does not carry.
        impressao.cabecalho(q.record());
    }
    CabecalhoDocumento& c = doc.cabecalho;
    // Customers and sellers share the Clientes table and differ by Tipo, so each needs its own
    // statement and its own memory; one shared memory could return a seller's name for a
    // customer's code.
    Nomes clientes(banco, QStringLiteral("SELECT Nome FROM Clientes WHERE Codigo = ? AND Tipo = 0"));
    Nomes vendedores(banco, QStringLiteral("SELECT Nome FROM Clientes WHERE Codigo = ? AND Tipo = 2"));
    Nomes cidades(banco, QStringLiteral("SELECT Nome FROM Cidades WHERE Codigo = ?"));
    if (const QVariantList n = clientes.busca(c.CodigoCliente); !n.isEmpty()) c.NomeCliente = Texto(n.at(0));
    if (const QVariantList n = vendedores.busca(c.CodigoVendedor); !n.isEmpty()) c.NomeVendedor = Texto(n.at(0));
    if (const QVariantList n = cidades.busca(c.Cidade); !n.isEmpty()) c.NomeCidade = Texto(n.at(0));

    // Payment lines.
    {
        Nomes contas(banco, QStringLiteral("SELECT Descricao FROM BancosContas WHERE CodigoBanco = ?"));
        QSqlQuery q = banco.consulta(SqlPagtos, {codigo});
        const QSqlRecord r = q.record();
        const int iVencto = r.indexOf(QStringLiteral("DataVencto")), iPagto = r.indexOf(QStringLiteral("DataPagto")),
                  iDup = r.indexOf(QStringLiteral("NumeroDup")), iBanco = r.indexOf(QStringLiteral("CodigoBanco")),
                  iCheque = r.indexOf(QStringLiteral("NumeroCheque")), iValor = r.indexOf(QStringLiteral("ValorPagto"));
        // The rows are gathered first and the names looked up after the query is finished, so no
        // look-up runs while the payment rows are still being stepped through. The account code
        // travels beside the line because RegPagto has room only for the description.
        QList<std::pair<RegPagto, qint64>> lidas; // the line and its account code
        while (q.next()) {
            RegPagto p;
            p.DataVencto = TextoData(q.value(iVencto));
            p.DataPagto = TextoData(q.value(iPagto));
            p.NumeroDup = Texto(q.value(iDup));
            p.NumeroCheque = Texto(q.value(iCheque));
            p.ValorPagto = comum::Moeda::doBanco(q.value(iValor));
            lidas.append({p, Inteiro(q.value(iBanco))});
            impressao.detalhe(0, q.record());
        }
        q.finish();
        for (auto& [p, conta] : lidas) {
            if (conta != 0)
                if (const QVariantList n = contas.busca(conta); !n.isEmpty()) p.ContaBanco = Texto(n.at(0));
            // The index must be taken before the line is added, since adding moves the next one
            // on. The first payment gets 1, matching its element in the list.
            p.Sequencia = doc.pagtos.ProximoIndice();
            doc.pagtos.Adiciona(p);
        }
    }

    // Items.
    {
        Nomes produtos(
            banco, QStringLiteral("SELECT NomeProduto, CodigoLinha, Imposto FROM Produtos WHERE CodigoProduto = ?"));
        Nomes linhas(banco, QStringLiteral("SELECT NomeLinha, Insumo FROM Linhas WHERE CodigoLinha = ?"));
        Nomes unidades(banco, QStringLiteral("SELECT NomeUnidade FROM Unidades WHERE CodigoUnidade = ?"));
        QSqlQuery q = banco.consulta(SqlProds, {codigo});
        const QSqlRecord r = q.record();
        const int iProduto = r.indexOf(QStringLiteral("CodigoProduto")),
                  iUnidade = r.indexOf(QStringLiteral("CodigoUnidade")),
                  iQde = r.indexOf(QStringLiteral("QdeComprada")), iPreco = r.indexOf(QStringLiteral("PrecoUnit")),
                  iEntregue = r.indexOf(QStringLiteral("Entregue"));
        // Holds the raw codes and numbers until the item query is finished, as the payment pairs
        // do above.
        struct Lido {
            qint64 produto, unidade;
            double qde, preco;
            int entregue;
        };
        QList<Lido> lidos;
        while (q.next()) {
            lidos.append({Inteiro(q.value(iProduto)), Inteiro(q.value(iUnidade)), Duplo(q.value(iQde)),
                          Duplo(q.value(iPreco)), static_cast<int>(Inteiro(q.value(iEntregue)))});
            impressao.detalhe(1, q.record());
        }
        q.finish();
        for (const Lido& l : lidos) {
            RegProd item;
            double imposto = 0; // a missing product has no tax
            if (const QVariantList p = produtos.busca(l.produto); !p.isEmpty()) {
                item.NomeProduto = Texto(p.at(0));
                imposto = Duplo(p.at(2));
                // With the product found but its line missing, the item keeps its name and tax,
                // while NomeLinha and TipoItem stay empty. An item adds at most one warning, for
                // the product or for the line, never both.
                if (const QVariantList ln = linhas.busca(Inteiro(p.at(1))); !ln.isEmpty()) {
                    item.NomeLinha = Texto(ln.at(0));
                    item.TipoItem = comum::LogicoDoBanco(ln.at(1)) ? TipoInsumo : TipoProduto;
                } else {
                    doc.avisos << LinhaNaoEncontrada;
                }
            } else {
                doc.avisos << ProdutoNaoEncontrado;
                item.NomeProduto = ProdutoNaoEncontrado;
                item.NomeLinha = LinhaNaoEncontrada;
            }
            if (const QVariantList u = unidades.busca(l.unidade); !u.isEmpty())
                item.NomeUnidade = Texto(u.at(0));
            else
                item.NomeUnidade = UnidadeNaoEncontrada;
            // The grid shows the quantity as text and the list keeps what that text reads back as.
            item.QdeTexto = NumeroCelula(l.qde);
            // Must follow the text just set, and must come before ValorItem, which is worked out
            // from this quantity rather than from the stored one.
            item.QdeComprada = LeNumeroCelula(item.QdeTexto).value_or(0.0);
            item.PrecoUnit = comum::Moeda::deDouble(l.preco);
            item.Imposto = imposto;
            // The editor's own rule, so an item left alone never looks changed to the save.
            item.ValorItem = ValorDoItem(item.QdeComprada, item.PrecoUnit, item.Imposto);
            item.Entregue = l.entregue;
            item.Sequencia = doc.prods.ProximoIndice();
            doc.prods.Adiciona(item);
        }
    }
    // Taken only after both detail loops have fed their rows.
    doc.impressao = impressao.digest();
    return doc;
}

// Built on the first call and shared afterwards, so the returned reference stays valid while the
// program runs.
const comum::FormaDocumento& FormaVenda() {
    static const comum::FormaDocumento forma{QStringLiteral("Venda"),
                                             QStringLiteral("Codigo"),
                                             {QStringLiteral("VendaPagamentos"), QStringLiteral("VendaProdutos")}};
    return forma;
}

QByteArray ImpressaoDocumento(comum::BancoDados& banco, qint64 codigo) {
    return comum::ImpressaoDocumento(banco, FormaVenda(), codigo);
}

std::optional<ProdutoDoItem> ProdutoPorNomes(comum::BancoDados& banco, const QString& nomeProduto,
                                             const QString& nomeLinha) {
    // The catalogue's own order (inputs first, then line and product name) picks among repeats.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT Produtos.CodigoProduto, Produtos.CodigoLinha, Produtos.PrecoCustoComPerda "
                       "FROM Linhas INNER JOIN Produtos ON Linhas.CodigoLinha = Produtos.CodigoLinha "
                       "WHERE trim(Produtos.NomeProduto) = ? COLLATE PTBR AND trim(Linhas.NomeLinha) = ? COLLATE PTBR "
                       "ORDER BY Linhas.Insumo, Linhas.NomeLinha, Produtos.NomeProduto, Produtos.CodigoProduto "
                       "LIMIT 1"),
        {nomeProduto.trimmed(), nomeLinha.trimmed()});
    if (!q.next()) return std::nullopt;
    ProdutoDoItem p;
    p.CodigoProduto = q.value(0).toLongLong();
    p.CodigoLinha = q.value(1).toLongLong();
    // Going through Moeda turns Null into 0 and limits the cost to four decimals.
    p.PrecoCustoComPerda = comum::Moeda::doBanco(q.value(2)).paraDouble();
    return p;
}

std::optional<qint64> ProdutoDoEstoque(comum::BancoDados& banco, const RegProd& item) {
    // Any kind other than TipoInsumo, the empty one included, takes the second query, where a Null
    // Insumo counts as a product line.
    const bool insumo = item.TipoItem == TipoInsumo;
    const QVariant linha =
        banco.valor(insumo ? QStringLiteral("SELECT CodigoLinha FROM Linhas WHERE trim(NomeLinha) = ? COLLATE PTBR "
                                            "AND Insumo <> 0 ORDER BY CodigoLinha LIMIT 1")
                           : QStringLiteral("SELECT CodigoLinha FROM Linhas WHERE trim(NomeLinha) = ? COLLATE PTBR "
                                            "AND (Insumo = 0 OR Insumo IS NULL) ORDER BY CodigoLinha LIMIT 1"),
                    {item.NomeLinha.trimmed()});
    // The product is searched only inside the line found, so without a line there is nothing to
    // search. When several lines share the name and kind, the lowest code is the one used.
    if (linha.isNull()) return std::nullopt;
    const QVariant produto =
        banco.valor(QStringLiteral("SELECT CodigoProduto FROM Produtos WHERE CodigoLinha = ? "
                                   "AND trim(NomeProduto) = ? COLLATE PTBR ORDER BY CodigoProduto LIMIT 1"),
                    {linha.toLongLong(), item.NomeProduto.trimmed()});
    if (produto.isNull()) return std::nullopt;
    return produto.toLongLong();
}

// Among units of the same name the lowest code wins, so repeated calls on unchanged tables agree.
std::optional<qint64> UnidadePorNome(comum::BancoDados& banco, const QString& nomeUnidade) {
    const QVariant v = banco.valor(QStringLiteral("SELECT CodigoUnidade FROM Unidades WHERE trim(NomeUnidade) = ? "
                                                  "COLLATE PTBR ORDER BY CodigoUnidade LIMIT 1"),
                                   {nomeUnidade.trimmed()});
    if (v.isNull()) return std::nullopt;
    return v.toLongLong();
}

AvisosReserva ReservandoItens(comum::BancoDados& banco, const LinhasProd& itens, bool Flag) {
    AvisosReserva avisos;
    for (int i = 1; i <= itens.UBound(); ++i) {
        const RegProd& item = itens[i];
        // ZeraLinha leaves removed lines in the list with quantity 0, so they have to be skipped
        // here instead of being absent.
        if (item.QdeComprada == 0) continue; // a removed line
        if (const std::optional<qint64> produto = ProdutoDoEstoque(banco, item))
            avisos += ReservandoEstoque(banco, *produto, item.QdeComprada, Flag);
    }
    return avisos;
}

} // namespace vendas
