// The document merge of the sales program on a busy factory's database: a three-page template
// holding every field of the six lists, several of them more than once, merged with an order of
// 60 items (the weight table looks each product up), four instalments and the price table.
//   bench_rezove_mesclagem [database file]   (a copy of the kept generated database when not given)
#include "core/BancoDados.h"
#include "core/Programa.h"
#include "core/VendaMesclagem.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "reports/Mesclagem.h"
#include <QSqlQuery>
#include <QTextDocument>
#include <cstdio>
#include <memory>
#include <vector>

using bench::Mostra;

namespace {

// Every field on its own line, then a page of letter text, three times over.
QString Modelo() {
    // Each "\n" ends a paragraph once the text is loaded with setPlainText, so the template has
    // one paragraph per field and letter line, plus an empty last one. The letter sentence holds
    // two fields of its own, so its 25 lines in each of 3 rounds add 75 more occurrences of both,
    // on top of the field lists.
    QString t;
    for (int pagina = 0; pagina < 3; ++pagina) {
        for (const vendas::ListaCampos& lista : vendas::ListasDeCampos())
            for (const QString& campo : lista.campos)
                t += campo + QStringLiteral(": [") + campo + QStringLiteral("]\n");
        for (int i = 0; i < 25; ++i)
            t += QStringLiteral("Conforme solicitado, apresentamos nossa proposta para o fornecimento dos pré-moldados "
                                "da obra [Endereço Obra], com entrega em [Prazo de Entrega].\n");
    }
    return t;
}

} // namespace

int main(int argc, char** argv) {
    bench::AmbienteBench ambiente(argc, argv);
    try {
        ambiente.abre(QStringLiteral("Rezove"));
        // The reference is taken only after abre, because the program's database pointer is
        // dereferenced here, and every later query goes through it.
        comum::BancoDados& banco = *comum::programa().banco;

        vendas::VendaMesclagem venda;
        venda.ModoPedido = true;
        venda.CodigoCliente =
            banco.valor("SELECT Codigo FROM Clientes WHERE Tipo = 0 ORDER BY Codigo LIMIT 1").toLongLong();
        venda.DataDocumento = QStringLiteral("02-03-2009");
        venda.DataValidade = QStringLiteral("31-03-2009");
        venda.Endereco = QStringLiteral("Av. das Obras, 500");
        venda.Bairro = QStringLiteral("Centro");
        venda.Cidade = QStringLiteral("Tubarão");
        venda.Estado = QStringLiteral("SC");
        venda.TempoEntrega = QStringLiteral("45");
        venda.Encarregado = QStringLiteral("Mestre de obras");
        venda.FoneContato = QStringLiteral("(048) 3622-1000");
        venda.Descricao = QStringLiteral("Galpão industrial\nMezanino\nCobertura");
        venda.NumeroDocumento = QStringLiteral("PAB-0013");
        venda.Vendedor = QStringLiteral("Vendedor");
        venda.LocalEntrega = 2;
        {
            // The block ends the query's life before the merge is timed, so no half-read result
            // stays open on the connection.
            QSqlQuery q =
                banco.consulta("SELECT Produtos.NomeProduto, Linhas.NomeLinha FROM Produtos INNER JOIN Linhas ON "
                               "Linhas.CodigoLinha = Produtos.CodigoLinha ORDER BY Produtos.CodigoProduto LIMIT 60");
            while (q.next()) {
                // The list's size is read before the append, so it is the row's index from zero:
                // quantities run 3, 4 ... 9 and start again at 3 on the eighth item.
                const double qde = 3 + venda.Itens.size() % 7;
                // The same index raises the price argument by 100 a row, from 12345 on the first
                // item to 18245 on the sixtieth, so neighbouring rows of the price table differ.
                const comum::Moeda preco = comum::Moeda::deCentavos(12345 + 100 * venda.Itens.size());
                venda.Itens.append(
                    {q.value(0).toString(), QStringLiteral("pç"), qde, preco, preco.vezes(qde), q.value(1).toString()});
                // Runs after the append, since last() must be the row just added. The sum
                // therefore matches the rows even when the catalogue yields fewer than 60.
                venda.TotalItens += venda.Itens.last().ValorTotal;
            }
        }
        // Set before the instalments are built, as each of them is a quarter of this total.
        venda.TotalVenda = venda.TotalItens;
        venda.Entrada = true;
        // With Entrada set, three terms go with four shares: the down payment, then 30, 60 and 90
        // days, at 25 each, which makes 100. The last entry of both lists is left empty.
        venda.Dias = {QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("90"), QString()};
        venda.Percentuais = {QStringLiteral("25"), QStringLiteral("25"), QStringLiteral("25"), QStringLiteral("25"),
                             QString()};
        // Due dates follow the terms above, counted from the document date: 02-03-2009,
        // 01-04-2009, 01-05-2009 and 31-05-2009.
        for (int i = 0; i < 4; ++i)
            venda.Parcelas.append({QDate(2009, 3, 2).addDays(30 * i).toString(QStringLiteral("dd-MM-yyyy")),
                                   venda.TotalVenda.divididoPor(4)});
        std::printf("  order: %lld items, %lld instalments\n", static_cast<long long>(venda.Itens.size()),
                    static_cast<long long>(venda.Parcelas.size()));

        // The currency names are read once, outside the loop, so their query is not part of the
        // measured merge.
        const vendas::OpcoesMesclagem opcoes{comum::LeNomesMoeda(banco)};
        const QString modelo = Modelo();
        std::vector<double> tempos;
        int blocos = 0;
        for (int i = 0; i < 5; ++i) {
            // The merge changes the document in place, so each round needs a fresh copy of the
            // template; a second merge of the same one would find its fields already replaced.
            // Loading the text comes before the timer starts.
            QTextDocument documento;
            documento.setPlainText(modelo);
            QElapsedTimer t;
            t.start();
            vendas::Mesclando(documento, venda, banco, opcoes);
            tempos.push_back(bench::Ms(t));
            blocos = documento.blockCount();
            // Searching the text comes after the time is taken, so it costs the measurement
            // nothing. A price table field still standing in the text means the merge did not do
            // its work, and the run ends with code 1 instead of reporting a time.
            if (documento.toPlainText().contains(QStringLiteral("[Relação Qde/Preço]")))
                throw comum::ErroBanco(3000, QStringLiteral("the price table was not merged"));
        }
        Mostra({.nome = "merge of a three-page template with every field and a 60-item price table (median of 5)",
                .valor = bench::Mediana(tempos),
                .alvo = 500});
        std::printf("  merged document: %d paragraphs\n", blocos);
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "bench_rezove_mesclagem: %s\n", e.what());
        return 1;
    }
    return 0;
}
