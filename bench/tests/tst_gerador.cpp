// The generated factory is one the programs could have written: a sample of every kind of
// document of a small generated database, saved through the programs' own saves unchanged and with
// one field changed, writes nothing else; the documents' totals and instalments add up.
#include "bank/core/CategoriasBanco.h"
#include "bank/core/MovimentoBanco.h"
#include "cashbook/core/LivroCaixa.h"
#include "core/BancoDados.h"
#include "core/ImpressaoDocumento.h"
#include "core/Programa.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include "gerador/Gerador.h"
#include "mixes/core/GravandoTraco.h"
#include "mixes/core/ReCalculo.h"
#include "mixes/core/TracoEmUso.h"
#include "mixes/core/Trabalho.h"
#include "payables/core/Documento.h"
#include "payables/core/Gravacao.h"
#include "production/core/RelatorioProducao.h"
#include "products/core/EstoqueLivre.h"
#include "products/core/GravandoProduto.h"
#include "products/core/Listas.h"
#include "sales/core/DocumentoVenda.h"
#include "sales/core/GravandoVenda.h"
#include "sales/core/ItensVenda.h"
#include "sales/core/OrdemAvulsa.h"
#include "sales/core/Parcelas.h"
#include "testing/Falsos.h"
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>

namespace {

using comum::BancoDados;

// Every row of every table: its columns, and each row by rowid with each column's value as text
// with its type.
struct Tabela {
    // The names stand in the same order as the values of each row in linhas, with the rowid left
    // out of both, so one index serves for the two.
    QStringList colunas;
    QHash<qint64, QStringList> linhas;
};
using Linhas = QMap<QString, Tabela>;

// Reads the whole database into memory, so that a save can be judged without knowing beforehand
// which tables it writes. The map keeps the tables in name order, which fixes the order of the
// differences found later.
Linhas Fotografia(BancoDados& banco) {
    Linhas r;
    QStringList tabelas;
    {
        // SQLite's own tables are left out, so that a counter kept there is not reported as a
        // change of the programs' data.
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                                                    "LIKE 'sqlite_%' ORDER BY name"));
        while (q.next())
            tabelas << q.value(0).toString();
    }
    for (const QString& t : tabelas) {
        // The rowid comes first, under an alias, and identifies the row in both snapshots. The
        // table's own columns begin at index 1, which is why the two loops over the columns start
        // there.
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT rowid AS rowid_, * FROM \"%1\"").arg(t));
        const QSqlRecord rec = q.record();
        Tabela& tabela = r[t];
        for (int i = 1; i < rec.count(); ++i)
            tabela.colunas << rec.fieldName(i);
        while (q.next()) {
            QStringList valores;
            valores.reserve(rec.count() - 1);
            for (int i = 1; i < rec.count(); ++i) {
                const QVariant v = q.value(i);
                // The type is part of the text, so a column that turns from integer to real shows
                // up: 1 is "qlonglong:1" in one case and "double:1" in the other. A null is plain
                // "NULL", which a stored text of that word cannot equal, since it reads
                // "QString:NULL".
                valores << (v.isNull() ? QStringLiteral("NULL")
                                       : QLatin1String(v.typeName()) + QLatin1Char(':') + v.toString());
            }
            tabela.linhas.insert(q.value(0).toLongLong(), valores);
        }
    }
    return r;
}

// Two stored values alike. The payables save gives a document's delivered stock back and takes it
// again on every save, which leaves a quantity off by its last bits: that is no change of the row.
bool Iguais(const QString& a, const QString& b) {
    if (a == b) return true;
    const QString real = QStringLiteral("double:");
    // The tolerance is for two reals only. A change of type counts as a difference even when the
    // number is the same.
    if (!a.startsWith(real) || !b.startsWith(real)) return false;
    const double x = a.mid(real.size()).toDouble(), y = b.mid(real.size()).toDouble();
    // The margin grows with the larger value but does not fall below 1e-9: near 1000 a gap of 1e-6
    // still passes, near 0.5 a gap of 1e-9 does.
    return std::abs(x - y) <= 1e-9 * std::max(1.0, std::max(std::abs(x), std::abs(y)));
}

// "table rowid column: before -> after" for every difference, in table, row and column order.
QStringList Diferencas(const Linhas& antes, const Linhas& depois) {
    QStringList r;
    for (auto t = depois.cbegin(); t != depois.cend(); ++t) {
        // A table absent from the earlier snapshot comes back as an empty Tabela, so its rows are
        // reported as new.
        const Tabela velha = antes.value(t.key());
        QList<qint64> rowids = t->linhas.keys();
        // Rows found only in the earlier snapshot are added, otherwise a deleted row would not be
        // visited at all.
        for (auto l = velha.linhas.cbegin(); l != velha.linhas.cend(); ++l)
            if (!t->linhas.contains(l.key())) rowids << l.key();
        // QHash gives its keys in no fixed order. Sorted, the result can be compared with an
        // expected list entry by entry.
        std::sort(rowids.begin(), rowids.end());
        for (qint64 rowid : rowids) {
            const auto nova = t->linhas.constFind(rowid);
            const auto antiga = velha.linhas.constFind(rowid);
            // A removed row, like a new one below, gives a single entry without its columns; the
            // iterator of the missing side must not be read.
            if (nova == t->linhas.cend()) {
                r << QStringLiteral("%1 %2: row removed").arg(t.key()).arg(rowid);
                continue;
            }
            if (antiga == velha.linhas.cend()) {
                r << QStringLiteral("%1 %2: new row").arg(t.key()).arg(rowid);
                continue;
            }
            // Rows equal as text need no look at their columns. The others go through Iguais
            // column by column, so a row may differ here and still add nothing to the list.
            if (*nova == *antiga) continue;
            for (qsizetype c = 0; c < nova->size(); ++c)
                if (!Iguais(antiga->value(c), nova->at(c)))
                    r << QStringLiteral("%1 %2 %3: %4 -> %5")
                             .arg(t.key())
                             .arg(rowid)
                             .arg(t->colunas.value(c), antiga->value(c), nova->at(c));
        }
    }
    return r;
}

// The differences a change of one column of one row shows.
QStringList SoOCampo(const Linhas& antes, const QString& tabela, qint64 rowid, const QString& coluna,
                     const QString& novo) {
    // Uses the same wording as Diferencas, since confere compares the two lists literally. novo
    // must carry its type, as in "double:99", and must differ from the stored value: an equal one
    // produces no difference, and the entry expected here would have no counterpart.
    return {QStringLiteral("%1 %2 %3: %4 -> %5")
                .arg(tabela)
                .arg(rowid)
                .arg(coluna, antes.value(tabela).linhas.value(rowid).value(antes.value(tabela).colunas.indexOf(coluna)),
                     novo)};
}

// Reads the first column of the result to its end and closes the query with the return, so the
// caller can save records while it walks the list.
QList<qint64> Codigos(BancoDados& banco, const QString& sql) {
    QList<qint64> r;
    QSqlQuery q = banco.consulta(sql);
    while (q.next())
        r << q.value(0).toLongLong();
    return r;
}

// The sales window's document as loaded and left alone (the fields it carries into the save).
vendas::DocumentoEditado EditadoDe(const vendas::DocumentoLido& lido) {
    const vendas::CabecalhoDocumento& c = lido.cabecalho;
    vendas::DocumentoEditado d;
    d.Pedido = c.Venda;
    d.Codigo = c.Codigo;
    // Comes from the same load as the fields below, not from a new read at the time of saving.
    d.ImpressaoMostrada = lido.impressao;
    d.NumeroDocumento = c.NumeroDocumento;
    d.NumeroDocOrigem = c.NumeroDocOrigem;
    d.DataDocumento = c.DataDocumento;
    d.NomeCliente = c.NomeCliente;
    d.Historico = c.Historico;
    d.Endereco = c.Endereco;
    d.Bairro = c.Bairro;
    d.LocalEntrega = c.LocalEntrega;
    d.NomeCidade = c.NomeCidade;
    d.Estado = c.Estado;
    // A document without a delivery time carries 0 into the save.
    d.TempoEntrega = c.TempoEntrega.value_or(0);
    d.DataValidade = c.DataValidade;
    d.Encarregado = c.Encarregado;
    d.FoneContato = c.FoneContato;
    d.ValorTotal = c.ValorTotal;
    d.Acrescimo = c.Acrescimo;
    d.Desconto = c.Desconto;
    d.Frete = c.Frete;
    d.TaxaJuro = c.TaxaJuro;
    d.Entrada = c.Entrada;
    d.Parcela = c.Parcela;
    d.TaxaParcela = c.TaxaParcela;
    d.Fator = c.Fator;
    d.NomeVendedor = c.NomeVendedor;
    d.Perdido = c.Perdido;
    // The current and the previous lists both start from what was loaded, so the document shows no
    // edit of its instalments or products.
    d.Pagtos = d.PagtosAnterior = lido.pagtos;
    d.Prods = d.ProdsAnterior = lido.prods;
    return d;
}

// The products view's record as loaded for an alteration and left alone.
produtos::ProdutoTela ProdutoDe(BancoDados& banco, qint64 codigo) {
    comum::LeituraUnica leitura(banco);
    produtos::ProdutoTela t;
    t.codigo = codigo;
    t.impressao = comum::ImpressaoDocumento(banco, produtos::FormaProduto(), codigo);
    // The left joins keep a product whose line or unit is missing; an inner join would make it
    // look like an unknown code. The values are read by position below, so the order of the
    // columns here must not change alone.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT p.NomeProduto, l.NomeLinha, l.Insumo, u.NomeUnidade, p.Composto, p.Volume, p.Peso, "
                       "p.Minimo, p.Fisico, p.DataPrecoCusto, p.DataDuvavoza, p.PrecoCustoSemPerda, p.Perda, "
                       "p.PrecoCustoComPerda, p.Lucro, p.PrecoRezovEemImposto, p.Imposto, p.PrecoVendaComImposto, "
                       "p.CodigoTraco FROM Produtos p LEFT JOIN Linhas l ON l.CodigoLinha = p.CodigoLinha "
                       "LEFT JOIN Unidades u ON u.CodigoUnidade = p.Unidade WHERE p.CodigoProduto = ?"),
        {codigo});
    // An unknown code gives back a record with nothing but its code and impressao filled in.
    if (!q.next()) return t;
    t.nome = q.value(0).toString();
    t.linha = q.value(1).toString();
    // The kind is not held by the product itself: it follows from the Insumo flag of the line it
    // belongs to.
    t.tipo = comum::LogicoDoBanco(q.value(2)) ? QStringLiteral("Insumo") : QStringLiteral("Produto");
    t.unidade = q.value(3).toString();
    t.composto = t.compostoAntigo = comum::LogicoDoBanco(q.value(4));
    // A product that is not a composite gets volume 0, whatever its column holds.
    t.volume = t.composto ? q.value(5).toDouble() : 0.0;
    t.peso = q.value(6).toDouble();
    t.minimo = q.value(7).toDouble();
    t.estoque = q.value(8).toDouble();
    t.dataPrecos = comum::DataDoBanco(q.value(9));
    t.dataCadastro = comum::DataDoBanco(q.value(10));
    // The seven price columns, 11 to 17, alternate between amounts and plain numbers. An even i is
    // read through Moeda, an odd one as it is: i = 2 takes PrecoCustoComPerda from column 13 as
    // money, i = 3 takes Lucro from column 14 as a number.
    for (int i = 0; i < 7; ++i)
        t.precos[size_t(i)] =
            i % 2 == 0 ? comum::Moeda::doBanco(q.value(11 + i)).paraDouble() : q.value(11 + i).toDouble();
    if (const auto emUso = tracos::TracoEmUso(banco, q.value(18).toLongLong())) t.traco = emUso->NomeTraco;
    // Element 0 is a blank entry, so the components begin at index 1 and their running number
    // equals their index. Two components give a list of three, numbered 1 and 2 after the blank.
    t.composicao.assign(1, produtos::ItemComposicao{});
    int n = 0;
    for (const produtos::LinhaComposicao& l : produtos::ComponentesDoProduto(banco, codigo))
        t.composicao.push_back({codigo, l.ProdComponente, l.Quantidade, l.Composto, ++n});
    // Copied after the list is complete, so that the composition and its original are equal and
    // the record carries no edit of it.
    t.original = t.composicao;
    return t;
}

// The mix window's record after "Alterar" on a stored mix: the row shown, its figures read back
// from the fields, the edit's recalculation run, nothing typed.
tracos::TracoTela TracoDe(BancoDados& banco, qint64 codigo) {
    // Works in three stages: the stored row fills the window's fields in s, these and the row fill
    // the numbers in t and the texts in campos, then ReCalculo runs and LeRecalculo brings its
    // outcome into s. The stages cannot be swapped, as the grid needs the product names already in
    // s and the masses are parsed from s.massas.
    comum::LeituraUnica leitura(banco);
    tracos::TracoTela s;
    s.novo = false;
    s.codigo = codigo;
    s.impressao = comum::ImpressaoDocumento(banco, tracos::FormaTraco(), codigo);
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT * FROM Deviro WHERE Codigo = ?"), {codigo});
    if (!q.next()) return s;
    const auto col = [&](const char* nome) { return q.value(QLatin1String(nome)); };
    const auto real = [&](const char* nome) { return col(nome).toDouble(); };
    // A null column becomes -1, so that it is not taken for option 0, which further down means a
    // mix by mass.
    const auto opcao = [&](const char* nome) { return col(nome).isNull() ? -1 : col(nome).toInt(); };
    // A null code gives an empty name without a query. The emptiness matters later, as it makes
    // the grid loop skip the row.
    const auto nomeProduto = [&](const char* coluna) {
        return col(coluna).isNull() ? QString()
                                    : banco.valor(QStringLiteral("SELECT NomeProduto FROM Produtos WHERE CodigoProduto = ?"),
                                                  {col(coluna)})
                                          .toString();
    };
    // The name and the former name start equal, as do the two flags in the next line, so the
    // record shows neither a rename nor a change of use.
    s.nome = s.nomeAnterior = col("NomeTraco").toString();
    s.emUso = s.eraPlantao = comum::LogicoDoBanco(col("Plantao"));
    s.fator = col("Fator").toString();
    // the reduction box holds a text, empty when the column is
    s.reducaoAgua = QStringLiteral("") + col("ReducaoAgua").toString();
    s.classe = col("Classe").toString();
    // This date is written with dashes, the quotation date below with slashes. A test that types a
    // new creation date has to use the dashes too.
    s.dataDuvavoza = comum::Format(comum::DataDoBanco(col("DataDuvavoza")), QStringLiteral("dd-mm-yyyy"));
    s.dataCotacao = s.dataCotacaoLida =
        col("DataCotacao").isNull() ? QString()
                                    : comum::Format(comum::DataDoBanco(col("DataCotacao")), QStringLiteral("dd/mm/yyyy"));
    s.forma = opcao("Dosagem");
    s.textura = opcao("Textura");
    s.destino = opcao("Destino");
    // The position counts: entries 0 to 5 match the pointers in lidas further down, and entry 6 is
    // the humidity that is read on its own.
    const char* massas[] = {"EspeCim", "AparCim", "EspeMiu", "AparMiu", "EspeGra", "AparGra", "Umidade"};
    // A null stays an empty text instead of turning into a zero that looks typed.
    for (size_t i = 0; i < 7; ++i)
        s.massas[i] = col(massas[i]).isNull() ? QString() : comum::TextoBR(real(massas[i]));
    // Left unset on a null, so that no loss given and a loss of 0 stay apart; campos.Perdas is
    // then an empty text.
    if (!col("Perda").isNull()) s.perda = real("Perda");
    s.nomeCimento = nomeProduto("TracoCimentoCod");
    s.nomeGraudo1 = nomeProduto("TracoGraudoCod1");
    s.nomeGraudo2 = nomeProduto("TracoGraudoCod2");
    s.nomeAditivo1 = nomeProduto("TracoAditivoCod1");
    s.nomeAditivo2 = nomeProduto("TracoAditivoCod2");

    // The grid as shown: a row whose product is not found is empty and not read back.
    const bool porMassa = s.forma == 0;
    // This table and the two after it share the grid's row number. Row 3, for example, is
    // TracoGraudoQde1 here, Graudo1 in porMetro and nomeGraudo1 in produto. porMetro has just the
    // first five rows, so it must not be indexed beyond 4.
    const char* porTraco[] = {"TracoCimento",     "TracoAreiaFina",   "TracoAreiaGrossa", "TracoGraudoQde1",
                              "TracoGraudoQde2",  "TracoAditivoQde1", "TracoAditivoQde2", "TracoAguaAdic",
                              "TracoAgua",        "TracoMaodeObra"};
    const char* porMetro[] = {"Cimento", "AreiaFina", "AreiaGrossa", "Graudo1", "Graudo2"};
    // A null pointer marks a row without a product name to look at, such as the sands, the water
    // and the labour. Those rows are read in any case, the others only when their name is not
    // empty.
    const QString* produto[] = {&s.nomeCimento, nullptr, nullptr, &s.nomeGraudo1, &s.nomeGraudo2,
                                &s.nomeAditivo1, &s.nomeAditivo2, nullptr, nullptr, nullptr};
    tracos::Trabalho t;
    // Must run before anything is stored in t, because the rows skipped below and the fields not
    // set here keep what it leaves.
    tracos::ZerandoVariaveis(t);
    tracos::CamposTraco campos;
    campos.EmAlteracao = true;
    campos.OpcaoForma = s.forma;
    campos.OpcaoTextura = s.textura;
    for (int i = 0; i < 10; ++i) {
        if (produto[i] && produto[i]->isEmpty()) continue;
        // The figure goes out as the grid's text and is parsed back from it, so t first gets the
        // number the text stands for rather than the column's own value.
        campos.TextoT[size_t(i)] = col(porTraco[i]).isNull() ? QString() : tracos::TextoGrade(real(porTraco[i]));
        tracos::ValorTraco(t, i, porMassa) = tracos::NumeroDigitado(campos.TextoT[size_t(i)]);
    }
    // the edit then reads the masses, both cement and aggregate rows and the labour as stored
    double* lidas[] = {&t.EspeCim, &t.AparCim, &t.EspeMiu, &t.AparMiu, &t.EspeGra, &t.AparGra};
    // Parsed from the texts already in s, in the order of massas, so an empty text passes through
    // NumeroDigitado as an empty field would.
    for (size_t i = 0; i < 6; ++i)
        *lidas[i] = tracos::NumeroDigitado(s.massas[i]);
    t.EspeAgregados = 2.65;
    // The text is a percentage and t holds a fraction: 5 becomes 0.05.
    t.UmidadeAreia = tracos::NumeroDigitado(s.massas[6]) / 100;
    // A reduction text of 10 sets ComRedutor and a factor of 0.1. A value of 0 or less leaves the
    // flag off and the factor at 0.
    t.ComRedutor = comum::Val(s.reducaoAgua) > 0;
    t.FatorReducao = t.ComRedutor ? comum::Val(s.reducaoAgua) / 100 : 0;
    // Has to follow the grid loop: for rows 0 to 4 it replaces the figures parsed from text with
    // the stored ones, and it fills a row even if the loop skipped it for want of a product.
    for (int i = 0; i < 5; ++i) {
        tracos::ValorTraco(t, i, porMassa) = real(porTraco[i]);
        tracos::ValorMetro(t, i, porMassa) = real(porMetro[i]);
    }
    // The ratio between the two cement figures: 350 in Cimento against 50 in TracoCimento gives 7.
    // With no cement in TracoCimento the division is left out and the field stays as it was.
    if (real("TracoCimento") != 0) t.DeviroPorMetro = real("Cimento") / real("TracoCimento");
    t.TracoMaodeObra = real("TracoMaodeObra");
    t.MaodeObra = real("MaodeObra");
    campos.Cimento = s.nomeCimento;
    campos.Pedra1 = s.nomeGraudo1;
    campos.Pedra2 = s.nomeGraudo2;
    campos.Aditivo1 = s.nomeAditivo1;
    campos.Aditivo2 = s.nomeAditivo2;
    campos.Abatimento = s.fator;
    campos.Reducao = s.reducaoAgua;
    campos.Classe = s.classe;
    campos.Massas = s.massas;
    campos.Perdas = s.perda ? comum::TextoBR(*s.perda) : QString();
    // The index is the grid row, so 0, 3 and 4 are the cement and the two coarse aggregates. A row
    // that was skipped leaves its text empty.
    s.textoCimento = campos.TextoT[0];
    s.textoGraudo1 = campos.TextoT[3];
    s.textoGraudo2 = campos.TextoT[4];
    // Releases the select before ReCalculo uses the same database. From here on col, real and
    // opcao must not be called, as they read from this query.
    q.finish();
    const tracos::TelaTraco tela = tracos::ReCalculo(banco, t, campos);
    tracos::LeRecalculo(tela, t, s);
    return s;
}

} // namespace

// The tests share one generated database and Qt Test runs them in the order they are declared. The
// save tests take records at a fixed step and leave the field they changed as it is, so later
// tests see what earlier ones wrote. The stock check therefore also covers the state after the
// saves, and the test that deletes orders has to stay last.
class TstGerador : public QObject {
    Q_OBJECT

    comum::teste::InstalaFalsos falsos_;
    // Declared before banco_ and so destroyed after it: the database object goes first, then the
    // folder that holds its file.
    QTemporaryDir pasta_;
    std::unique_ptr<BancoDados> banco_;

    // Saves through `grava` and checks what changed against `esperado`.
    void confere(const QString& oque, const std::function<void()>& grava, const QStringList& esperado,
                 const Linhas& antes) {
        // antes must be the state right before this call, as a write in between would be put down
        // to grava. Two calls can share a snapshot when the first one expects no difference. The
        // lists must agree in full, so a stray write fails just as a missing one does.
        grava();
        const QStringList feito = Diferencas(antes, Fotografia(*banco_));
        if (feito != esperado)
            QFAIL(qPrintable(QStringLiteral("%1: %2 (expected %3)")
                                 .arg(oque, feito.join(QStringLiteral("; ")), esperado.join(QStringLiteral("; ")))));
    }

private slots:
    void initTestCase() {
        QVERIFY(pasta_.isValid());
        bench::ContagemGerada n;
        // Each sampled record costs several snapshots of the whole database, so the running time
        // grows quickly with these counts. The minimum sizes checked at the start of the tests
        // rest on them as well.
        n.clientes = 400;
        n.produtos = 200;
        n.tracos = 12;
        n.vendas = 400;
        n.compras = 120;
        n.caixa = 200;
        n.movimentos = 200;
        n.ordensFabrica = 150;
        n.linhasEntrega = 240;
        n.ordensAvulsas = 10;
        n.relatoriosProducao = 40;
        n.itensAvulsos = 20;
        n.ferramentas = 30;
        n.funcionariosAlmox = 10;
        n.emprestimos = 40;
        n.emprestimosAbertos = 5;
        n.anos = 1;
        const QString arquivo = pasta_.filePath(QStringLiteral("Empresa.mdb"));
        bench::GeraBancoMovimentado(arquivo, n);
        banco_ = BancoDados::abre(arquivo);
    }

    // Every quote and order: its total is its items' values with their tax, its instalments add
    // up to the total with the freight, an order is settled when they are all paid, a quote never.
    void totaisDasVendas() {
        // Counted so that data lacking either kind fails at the end, instead of leaving half of
        // the rule untried.
        int pedidos = 0, orcamentos = 0;
        for (qint64 codigo : Codigos(*banco_, QStringLiteral("SELECT Codigo FROM Venda ORDER BY Codigo"))) {
            const vendas::DocumentoLido lido = vendas::LeDocumento(*banco_, codigo);
            const vendas::DocumentoEditado d = EditadoDe(lido);
            QCOMPARE(lido.prods.Soma(), d.ValorTotal);
            QList<comum::Moeda> valores;
            QList<vendas::LinhaPaga> pagas;
            // Vivas gives positions in Pagtos, not payments. Both lists are filled in the same
            // pass, so they describe the same instalments.
            for (int i : d.Pagtos.Vivas()) {
                valores << d.Pagtos[i].ValorPagto;
                pagas << vendas::LinhaPaga{d.Pagtos[i].DataPagto, d.Pagtos[i].ValorPagto};
            }
            QVERIFY(!valores.isEmpty());
            // An empty result means that the instalments add up to the document's total.
            QCOMPARE(vendas::ParcelasNaoConferem(valores, d.TotalDocumento()), std::nullopt);
            // For a quote the right side is false whatever its instalments say; for an order it is
            // worked out again from them and compared with the stored flag.
            QCOMPARE(lido.cabecalho.Quitado, d.Pedido && vendas::Quitado(pagas, d.TotalDocumento()));
            (d.Pedido ? pedidos : orcamentos)++;
        }
        QVERIFY(pedidos > 0 && orcamentos > 0);
    }

    // Quotes and orders through the sales save, and the orders through the payables program's.
    void vendasGravadas() {
        const QList<qint64> codigos = Codigos(*banco_, QStringLiteral("SELECT Codigo FROM Venda ORDER BY Codigo"));
        // More than 40 codes guarantee at least two samples at a step of 37, k = 0 and k = 37.
        // With 400 codes there are 11, the last at k = 370.
        QVERIFY(codigos.size() > 40);
        for (qsizetype k = 0; k < codigos.size(); k += 37) {
            const qint64 codigo = codigos[k];
            const QString nome = QStringLiteral("venda %1").arg(codigo);
            Linhas antes = Fotografia(*banco_);
            confere(
                nome + QStringLiteral(" unchanged"),
                [&] {
                    // The document is loaded again inside each lambda, so every save starts from
                    // what the database holds at that moment and not from a copy older than the
                    // previous save.
                    const vendas::ResultadoGravacao r =
                        vendas::GravandoVenda(*banco_, EditadoDe(vendas::LeDocumento(*banco_, codigo)));
                    QCOMPARE(int(r.situacao), int(vendas::SituacaoGravacao::Gravado));
                },
                {}, antes);
            confere(
                nome + QStringLiteral(" Encarregado"),
                [&] {
                    vendas::DocumentoEditado d = EditadoDe(vendas::LeDocumento(*banco_, codigo));
                    d.Encarregado = QStringLiteral("Outro Encarregado");
                    const vendas::ResultadoGravacao r = vendas::GravandoVenda(*banco_, d);
                    QCOMPARE(int(r.situacao), int(vendas::SituacaoGravacao::Gravado));
                },
                SoOCampo(antes, QStringLiteral("Venda"), codigo, QStringLiteral("Encarregado"),
                         QStringLiteral("QString:Outro Encarregado")),
                antes);
            // Quotes stop here, as the payables part is for orders.
            if (!vendas::LeDocumento(*banco_, codigo).cabecalho.Venda) continue;
            // The new Encarregado is in the database by now, so the earlier snapshot would report
            // it against the payables save.
            antes = Fotografia(*banco_);
            confere(
                nome + QStringLiteral(" in payables, unchanged"),
                [&] {
                    // The flag says which table the code belongs to: true reads it as a sale,
                    // while comprasGravadas passes false for a purchase.
                    pagar::Documento d = pagar::LeDocumento(*banco_, true, codigo);
                    // The total is set to what TotalMostrado works out from the loaded header
                    // before the document goes back to the save.
                    d.Cab.ValorTotal = pagar::TotalMostrado(d.Cab);
                    QCOMPARE(int(pagar::Gravando(*banco_, d, 0).situacao), int(pagar::ResultadoGravacao::Gravado));
                },
                {}, antes);
        }
    }

    // Purchases are loaded, given their shown total and saved, once untouched and once with a new
    // Historico. The untouched save comes first and must change nothing, which is why one snapshot
    // serves for both.
    void comprasGravadas() {
        const QList<qint64> codigos = Codigos(*banco_, QStringLiteral("SELECT Codigo FROM Compra ORDER BY Codigo"));
        QVERIFY(codigos.size() > 20);
        for (qsizetype k = 0; k < codigos.size(); k += 23) {
            const qint64 codigo = codigos[k];
            const QString nome = QStringLiteral("compra %1").arg(codigo);
            const Linhas antes = Fotografia(*banco_);
            confere(
                nome + QStringLiteral(" unchanged"),
                [&] {
                    pagar::Documento d = pagar::LeDocumento(*banco_, false, codigo);
                    d.Cab.ValorTotal = pagar::TotalMostrado(d.Cab);
                    QCOMPARE(int(pagar::Gravando(*banco_, d, 0).situacao), int(pagar::ResultadoGravacao::Gravado));
                },
                {}, antes);
            confere(
                nome + QStringLiteral(" Historico"),
                [&] {
                    pagar::Documento d = pagar::LeDocumento(*banco_, false, codigo);
                    d.Cab.ValorTotal = pagar::TotalMostrado(d.Cab);
                    d.Cab.Historico = QStringLiteral("Outro histórico");
                    QCOMPARE(int(pagar::Gravando(*banco_, d, 0).situacao), int(pagar::ResultadoGravacao::Gravado));
                },
                SoOCampo(antes, QStringLiteral("Compra"), codigo, QStringLiteral("Historico"),
                         QStringLiteral("QString:Outro histórico")),
                antes);
        }
    }

    void relatoriosDeProducaoGravados() {
        const QList<qint64> codigos =
            Codigos(*banco_, QStringLiteral("SELECT NumRelatorio FROM VendaOrdemProd ORDER BY NumRelatorio"));
        QVERIFY(codigos.size() > 5);
        // At a step of 4, 40 reports give 10 samples.
        for (qsizetype k = 0; k < codigos.size(); k += 4) {
            const qint64 codigo = codigos[k];
            const QString nome = QStringLiteral("relatório %1").arg(codigo);
            const Linhas antes = Fotografia(*banco_);
            confere(
                nome + QStringLiteral(" unchanged"),
                [&] {
                    // The result is empty when the report is not found, so it is checked before it
                    // is dereferenced.
                    const std::optional<producao::RelatorioProducao> r = producao::LeRelatorio(*banco_, codigo);
                    QVERIFY(r);
                    QCOMPARE(int(producao::GravandoRelatorio(*banco_, *r).resultado),
                             int(producao::GravacaoRelatorio::Gravado));
                },
                {}, antes);
            confere(
                nome + QStringLiteral(" HomemConcreto"),
                [&] {
                    std::optional<producao::RelatorioProducao> r = producao::LeRelatorio(*banco_, codigo);
                    QVERIFY(r);
                    // Must differ from the value already stored, or the save would show no
                    // difference where one is expected.
                    r->HomemConcreto = 99;
                    QCOMPARE(int(producao::GravandoRelatorio(*banco_, *r).resultado),
                             int(producao::GravacaoRelatorio::Gravado));
                },
                SoOCampo(antes, QStringLiteral("VendaOrdemProd"), codigo, QStringLiteral("HomemConcreto"),
                         QStringLiteral("double:99")),
                antes);
        }
    }

    void movimentosDoBancoGravados() {
        // a cancelled movement is not edited: the register shows it struck out
        const QList<qint64> codigos =
            Codigos(*banco_, QStringLiteral("SELECT Codigo FROM BancosControle WHERE Cancelado = 0 ORDER BY Codigo"));
        QVERIFY(codigos.size() > 20);
        for (qsizetype k = 0; k < codigos.size(); k += 23) {
            const qint64 codigo = codigos[k];
            const QString nome = QStringLiteral("movimento %1").arg(codigo);
            const Linhas antes = Fotografia(*banco_);
            // Serves both cases: an empty historico leaves the loaded text alone, any other
            // replaces it. The movement is loaded on each call, so the second save starts from the
            // result of the first.
            const auto grava = [&](const QString& historico) {
                std::optional<banco::Movimento> m = banco::LeMovimento(*banco_, codigo);
                QVERIFY(m);
                if (!historico.isEmpty()) m->Historico = historico;
                // The save takes the category's names beside the movement, so they are looked up
                // from its account code. An empty Categoria fails here under the movement's own
                // name, before anything is written.
                const banco::NomesCategoria nomes = banco::NiveisEncontrando(*banco_, m->CodigoConta);
                QVERIFY2(!nomes.Categoria.isEmpty(), qPrintable(nome));
                const banco::ResultadoGravacao r = banco::GravandoMovimento(*banco_, *m, nomes);
                QCOMPARE(int(r.Faltando), int(banco::CampoMovimento::Nenhum));
                QCOMPARE(int(r.Conferencia), int(comum::Conferencia::Igual));
            };
            confere(
                nome + QStringLiteral(" unchanged"), [&] { grava(QString()); }, {}, antes);
            confere(
                nome + QStringLiteral(" Historico"), [&] { grava(QStringLiteral("Outro histórico")); },
                SoOCampo(antes, QStringLiteral("BancosControle"), codigo, QStringLiteral("Historico"),
                         QStringLiteral("QString:Outro histórico")),
                antes);
        }
    }

    void lancamentosDoCaixaGravados() {
        const QList<qint64> codigos = Codigos(*banco_, QStringLiteral("SELECT Codigo FROM Ordalim ORDER BY Codigo"));
        QVERIFY(codigos.size() > 20);
        for (qsizetype k = 0; k < codigos.size(); k += 23) {
            const qint64 codigo = codigos[k];
            const QString nome = QStringLiteral("lançamento %1").arg(codigo);
            const Linhas antes = Fotografia(*banco_);
            // As with the bank movements, an empty text means that the entry is saved just as it
            // was loaded.
            const auto grava = [&](const QString& historico) {
                std::optional<caixa::Lancamento> l = caixa::LeLancamento(*banco_, codigo);
                QVERIFY(l);
                if (!historico.isEmpty()) l->Historico = historico;
                comum::Conferencia c = comum::Conferencia::Igual;
                // The save gives back the entry's code. Getting the same one shows that the
                // existing entry was written, not a second one under a new code.
                QCOMPARE(caixa::GravandoLancamento(*banco_, *l, false, &c), codigo);
            };
            confere(
                nome + QStringLiteral(" unchanged"), [&] { grava(QString()); }, {}, antes);
            confere(
                nome + QStringLiteral(" Historico"), [&] { grava(QStringLiteral("Outro histórico")); },
                SoOCampo(antes, QStringLiteral("Ordalim"), codigo, QStringLiteral("Historico"),
                         QStringLiteral("QString:Outro histórico")),
                antes);
        }
    }

    // Inputs and composites through the products view's save. The save marks a product it writes
    // as not brought up to date by the price update (Atualizado), whatever changed.
    void produtosGravados() {
        // the inputs a new database starts with that were never priced are the blank database's
        const QList<qint64> codigos = Codigos(*banco_, QStringLiteral("SELECT CodigoProduto FROM Produtos WHERE "
                                                                      "PrecoCustoSemPerda IS NOT NULL ORDER BY "
                                                                      "CodigoProduto"));
        QVERIFY(codigos.size() > 100);
        int compostos = 0;
        for (qsizetype k = 0; k < codigos.size(); k += 11) {
            const qint64 codigo = codigos[k];
            const QString nome = QStringLiteral("produto %1").arg(codigo);
            Linhas antes = Fotografia(*banco_);
            // The difference expected from the save's own mark. It is listed only when Atualizado
            // is not 0 yet, because writing 0 over 0 changes nothing and must not be expected.
            QStringList marca;
            if (banco_->valor(QStringLiteral("SELECT Atualizado FROM Produtos WHERE CodigoProduto = ?"), {codigo})
                    .toInt() != 0)
                marca = SoOCampo(antes, QStringLiteral("Produtos"), codigo, QStringLiteral("Atualizado"),
                                 QStringLiteral("qlonglong:0"));
            // Adds 1 for a composite and 0 for an input.
            compostos += ProdutoDe(*banco_, codigo).composto;
            confere(
                nome + QStringLiteral(" unchanged"),
                [&] {
                    const produtos::GravacaoProduto g =
                        produtos::GravaProduto(*banco_, ProdutoDe(*banco_, codigo), false, false);
                    QVERIFY2(g.situacao == produtos::Situacao::Gravado, qPrintable(g.texto));
                },
                marca, antes);
            // Taken anew because the save above may have set Atualizado to 0. The second save then
            // finds the mark already at 0, and Minimo is the one column left to change.
            antes = Fotografia(*banco_);
            // Read before the save, since the expected text needs the figure: a stored minimum of
            // 10 is saved as 11 and expected as "double:11".
            const double minimo =
                banco_->valor(QStringLiteral("SELECT Minimo FROM Produtos WHERE CodigoProduto = ?"), {codigo})
                    .toDouble();
            confere(
                nome + QStringLiteral(" Minimo"),
                [&] {
                    produtos::ProdutoTela t = ProdutoDe(*banco_, codigo);
                    t.minimo = minimo + 1;
                    const produtos::GravacaoProduto g = produtos::GravaProduto(*banco_, t, false, false);
                    QVERIFY2(g.situacao == produtos::Situacao::Gravado, qPrintable(g.texto));
                },
                SoOCampo(antes, QStringLiteral("Produtos"), codigo, QStringLiteral("Minimo"),
                         QStringLiteral("double:%1").arg(minimo + 1)),
                antes);
        }
        // Without a composite in the sample, the volume and the composition that ProdutoDe fills
        // would not be exercised.
        QVERIFY(compostos > 0);
    }

    // Every other mix, through the mixes save as the window calls it after "Alterar": with nothing
    // typed it writes only the price update's mark back, and a new creation date alone.
    void tracosGravados() {
        const QList<qint64> codigos = Codigos(*banco_, QStringLiteral("SELECT Codigo FROM Deviro ORDER BY Codigo"));
        QVERIFY(codigos.size() > 20);
        // Gathers the options met in the sample, to be checked after the loop; a null option would
        // enter as -1 and satisfy none of those checks.
        QSet<int> formas;
        int comAditivo = 0;
        for (qsizetype k = 0; k < codigos.size(); k += 2) {
            const qint64 codigo = codigos[k];
            const QString nome = QStringLiteral("mix %1").arg(codigo);
            Linhas antes = Fotografia(*banco_);
            QStringList marca;
            // Same rule as for the products: the mark is expected to drop to 0 only where it is
            // not 0 already.
            if (banco_->valor(QStringLiteral("SELECT Atualizado FROM Deviro WHERE Codigo = ?"), {codigo}).toInt() != 0)
                marca = SoOCampo(antes, QStringLiteral("Deviro"), codigo, QStringLiteral("Atualizado"),
                                 QStringLiteral("qlonglong:0"));
            // Loaded for the counts alone. The saves below load the mix again, each from the state
            // it finds.
            const tracos::TracoTela lida = TracoDe(*banco_, codigo);
            formas.insert(lida.forma);
            comAditivo += !lida.nomeAditivo1.isEmpty();
            confere(
                nome + QStringLiteral(" unchanged"),
                [&] {
                    const tracos::GravacaoTraco g = tracos::GravaTraco(*banco_, TracoDe(*banco_, codigo));
                    QVERIFY2(g.situacao == tracos::SituacaoTraco::Gravado, qPrintable(g.texto));
                },
                marca, antes);
            // A new snapshot, since the save above may have cleared the mark and this comparison
            // expects the date alone to change.
            antes = Fotografia(*banco_);
            confere(
                nome + QStringLiteral(" DataDuvavoza"),
                [&] {
                    tracos::TracoTela t = TracoDe(*banco_, codigo);
                    // Given with dashes, day first, as TracoDe writes the field. The column is
                    // expected to hold it as the text 2010-01-15.
                    t.dataDuvavoza = QStringLiteral("15-01-2010");
                    const tracos::GravacaoTraco g = tracos::GravaTraco(*banco_, t);
                    QVERIFY2(g.situacao == tracos::SituacaoTraco::Gravado, qPrintable(g.texto));
                },
                SoOCampo(antes, QStringLiteral("Deviro"), codigo, QStringLiteral("DataDuvavoza"),
                         QStringLiteral("QString:2010-01-15")),
                antes);
        }
        // the sample holds mixes by mass and by volume, and with an additive
        QVERIFY(formas.contains(0));
        // Either of the two other options will do here; the sample need not contain both.
        QVERIFY(formas.contains(1) || formas.contains(2));
        QVERIFY(comAditivo > 0);
    }

    // The stock columns as the stock engine keeps them, the open orders' reservations in them.
    void estoque() {
        // Reads the figures kept in Produtos and works two of them out again. With 100 in Fisico
        // and 30 in Reservado, Disponivel has to be 70, and SemDono has to be what
        // SemDonoPelaRegra gives for that 70 and the composite flag.
        QSqlQuery q = banco_->consulta(
            QStringLiteral("SELECT CodigoProduto, Composto, Fisico, Reservado, Disponivel, SemDono FROM Produtos"));
        int reservados = 0;
        while (q.next()) {
            const QString nome = QStringLiteral("produto %1").arg(q.value(0).toLongLong());
            const double fisico = q.value(2).toDouble(), reservado = q.value(3).toDouble(),
                         disponivel = q.value(4).toDouble();
            // The small margin lets through a reservation that returned to zero with a rounding
            // remainder, but not a real negative one.
            QVERIFY2(reservado > -1e-9, qPrintable(nome));
            QVERIFY2(std::abs(disponivel - (fisico - reservado)) < 1e-6, qPrintable(nome));
            QVERIFY2(std::abs(q.value(5).toDouble() -
                              produtos::SemDonoPelaRegra(comum::LogicoDoBanco(q.value(1)), disponivel)) < 1e-6,
                     qPrintable(nome));
            reservados += reservado > 0;
        }
        // At least one product must have something reserved, otherwise the rule above would have
        // been tried with zeros only.
        QVERIFY(reservados > 0);
    }

    // The mixes name their cement's class as the editor's class box holds it.
    void classesDoCimento() {
        // The inner join leaves out mixes whose cement code matches no product, so the count at
        // the end makes sure that some were compared.
        QSqlQuery q = banco_->consulta(QStringLiteral(
            "SELECT d.Classe, p.NomeProduto FROM Deviro d JOIN Produtos p ON p.CodigoProduto = d.TracoCimentoCod"));
        int n = 0;
        while (q.next()) {
            const QString classe = q.value(0).toString();
            QVERIFY2(QStringList({"25", "32", "40", "ARI"}).contains(classe), qPrintable(classe));
            // Ties the class to the product's name: class 32 must go with the product "Cimento
            // 32".
            QCOMPARE(q.value(1).toString(), QStringLiteral("Cimento ") + classe);
            ++n;
        }
        QVERIFY(n > 0);
    }

    // The open stand-alone orders hold what their save reserved: deleting each one through the
    // program gives back no more than is reserved (last: it deletes them).
    void ordensAvulsasExcluidas() {
        // The open orders are read into a list first, so the deletions below do not disturb the
        // walk over them.
        const QList<vendas::OrdemAvulsa> ordens = vendas::OrdensAvulsasAbertas(*banco_);
        QVERIFY(!ordens.isEmpty());
        int excluidas = 0;
        // Counts the deletions that the program reports as Gravada; the test asks for at least
        // one, not for all of them.
        for (const vendas::OrdemAvulsa& o : ordens)
            excluidas += vendas::ExcluindoOrdemAvulsa(*banco_, o.NumOrdem).resultado == vendas::GravacaoAvulsa::Gravada;
        QVERIFY(excluidas > 0);
        // Read after the deletions. An order that gave back 8 where 5 were reserved would leave -3
        // and fail; the margin of 1e-6 absorbs just the rounding of repeated additions and
        // subtractions.
        QSqlQuery q = banco_->consulta(QStringLiteral("SELECT CodigoProduto, Reservado FROM Produtos"));
        while (q.next())
            QVERIFY2(
                q.value(1).toDouble() > -1e-6,
                qPrintable(QStringLiteral("produto %1: %2").arg(q.value(0).toLongLong()).arg(q.value(1).toDouble())));
    }
};

// Supplies main. The include after it brings in the meta-object code that Q_OBJECT needs, as the
// class is declared in a .cpp and not in a header.
QTEST_MAIN(TstGerador)
#include "tst_gerador.moc"
