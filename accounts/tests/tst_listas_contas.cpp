// The lists the chart window browses and its level pickers: chart order with the parents' names
// (orphans listed, equal names kept apart by code), the six moves and the two parent moves, the
// rebuild positioned on a code, the picker lists resolved under the code of the level above (the
// default chart repeats its names), the supplier groups' product-line mode and the messages of a
// level not found.
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/ListasContas.h"
#include "core/PlanoContas.h"
#include "testing/Fixture.h"
#include <QtTest>
#include <memory>

using comum::BancoDados;
using comum::Cursor;
using comum::teste::PastaDadosTeste;

namespace {

qint64 Insere(BancoDados& b, int nivel, const QString& nome, qint64 pai) {
    b.executa(QStringLiteral("INSERT INTO NivelCategoria%1 (CodigoCategoria%2, Nome) VALUES (?, ?)")
                  .arg(nivel)
                  .arg(nivel - 1),
              {pai, nome});
    return b.ultimoCodigo();
}

// A chart of its own (the default Setores and Grupos removed): Setores "Outros" under both
// Categorias side by side in chart order, two Contas "Taxas"/"TAXAS" under one Grupo, a "Taxas"
// under another Setor's "Diversos", apostrophes, an orphan Grupo, an orphan Conta and an orphan item.
struct Plano {
    qint64 itemB = 0, itemY = 0, contaTaxas = 0;
};
Plano MontaPlano(BancoDados& b) {
    b.executa("DELETE FROM NivelCategoria2");
    b.executa("DELETE FROM NivelCategoria1");
    const qint64 agio = Insere(b, 1, "Ágio", 2), dOutros = Insere(b, 1, "Outros", 2);
    const qint64 rOutros = Insere(b, 1, "Outros", 1), vendas = Insere(b, 1, "Vendas", 1);
    Insere(b, 2, "Perdido", 999);
    Insere(b, 2, "G1", agio);
    const qint64 dDiversos = Insere(b, 2, "Diversos", dOutros);
    Insere(b, 2, "Multas", dOutros);
    const qint64 rDiversos = Insere(b, 2, "Diversos", rOutros);
    const qint64 balcao = Insere(b, 2, "Balcão", vendas);
    Insere(b, 2, "Rua d'Água", vendas);
    Plano p;
    p.contaTaxas = Insere(b, 3, "Taxas", dDiversos);
    const qint64 taxas2 = Insere(b, 3, "TAXAS", dDiversos);
    const qint64 rTaxas = Insere(b, 3, "Taxas", rDiversos);
    const qint64 dagua = Insere(b, 3, "D'Água", balcao);
    const qint64 solta = Insere(b, 3, "Solta", 888);
    Insere(b, 4, "c", p.contaTaxas);
    Insere(b, 4, "a", p.contaTaxas);
    p.itemB = Insere(b, 4, "b", taxas2);
    Insere(b, 4, "x", rTaxas);
    p.itemY = Insere(b, 4, "y", dagua);
    Insere(b, 4, "z", dagua);
    Insere(b, 4, "Órfão", 777);
    Insere(b, 4, "s", solta);
    return p;
}

// Each row as its names from level 0 down joined by '/', or "?" and its own name when its chain
// is broken.
QStringList Linhas(Cursor& lista, int nivel) {
    QStringList r;
    if (lista.RecordCount() == 0) return r;
    lista.MoveFirst();
    while (!lista.EOF()) {
        const QStringList nomes = contas::NomesDaLinha(lista, nivel);
        r << (nomes.size() == nivel + 1 ? nomes.join(QLatin1Char('/'))
                                        : QStringLiteral("?") + lista.texto(contas::TabelaNivel(nivel) + ".Nome"));
        lista.MoveNext();
    }
    return r;
}

// Default chart codes.
constexpr qint64 DespesasPessoal = 9, DespesasVeiculos = 13, DespesasDiversas = 15;

} // namespace

class TstListasContas : public QObject {
    Q_OBJECT
    // Read-only fixtures shared by the table-driven cases: the chart of MontaPlano, and the default
    // chart with a few Contas, items, and a product line.
    std::unique_ptr<PastaDadosTeste> pastaPlano_, pastaPadrao_;
    std::unique_ptr<BancoDados> plano_, padrao_;
    qint64 seguros_ = 0, frota_ = 0;

private Q_SLOTS:
    void initTestCase() {
        pastaPlano_ = std::make_unique<PastaDadosTeste>();
        plano_ = pastaPlano_->abre();
        MontaPlano(*plano_);

        pastaPadrao_ = std::make_unique<PastaDadosTeste>();
        padrao_ = pastaPadrao_->abre();
        BancoDados& b = *padrao_;
        seguros_ = contas::AchaConta(b, 2, "Seguros", DespesasVeiculos).value();
        frota_ = Insere(b, 3, "Frota", seguros_);
        Insere(b, 3, "Motos", seguros_);
        Insere(b, 4, "Caminhão 1", frota_);
        Insere(b, 3, "Vida", contas::AchaConta(b, 2, "Seguros", DespesasPessoal).value());
        Insere(b, 3, "Avulsos", Insere(b, 2, "Fornecedores Produtos", DespesasDiversas));
        b.executa("INSERT INTO Linhas (NomeLinha, Insumo) VALUES ('Lajes', 0)");
        const qint64 lajes = b.ultimoCodigo();
        for (const char* p : {"Laje H8", "Laje H12"})
            b.executa("INSERT INTO Produtos (NomeProduto, CodigoLinha) VALUES (?, ?)", {p, lajes});
        // The sales save's Conta for the line under "Rezove Produtos", with one item of its own.
        const qint64 contaLajes = contas::AchaOuCriaConta(b, 3, "Lajes", 1);
        contas::AchaOuCriaConta(b, 4, "Laje Velha", contaLajes);
    }
    void cleanupTestCase() {
        plano_.reset();
        padrao_.reset();
        pastaPlano_.reset();
        pastaPadrao_.reset();
    }

    // Chart order: NULL chains first, then by the names from level 0 down with each parent's rows
    // together (the two "Taxas" Contas of one Grupo do not interleave their items).
    void ordem_data() {
        QTest::addColumn<int>("nivel");
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("Setores") << 1
                                 << QStringList{"Despesas/Ágio", "Despesas/Outros", "Receitas/Outros",
                                                "Receitas/Vendas"};
        QTest::newRow("Grupos with an orphan") << 2
                                               << QStringList{"?Perdido",
                                                              "Despesas/Ágio/G1",
                                                              "Despesas/Outros/Diversos",
                                                              "Despesas/Outros/Multas",
                                                              "Receitas/Outros/Diversos",
                                                              "Receitas/Vendas/Balcão",
                                                              "Receitas/Vendas/Rua d'Água"};
        QTest::newRow("Contas") << 3
                                << QStringList{"?Solta", "Despesas/Outros/Diversos/Taxas",
                                               "Despesas/Outros/Diversos/TAXAS", "Receitas/Outros/Diversos/Taxas",
                                               "Receitas/Vendas/Balcão/D'Água"};
        QTest::newRow("Items") << 4
                               << QStringList{"?Órfão",
                                              "?s",
                                              "Despesas/Outros/Diversos/Taxas/a",
                                              "Despesas/Outros/Diversos/Taxas/c",
                                              "Despesas/Outros/Diversos/TAXAS/b",
                                              "Receitas/Outros/Diversos/Taxas/x",
                                              "Receitas/Vendas/Balcão/D'Água/y",
                                              "Receitas/Vendas/Balcão/D'Água/z"};
    }
    void ordem() {
        QFETCH(int, nivel);
        QFETCH(QStringList, linhas);
        Cursor lista(*plano_, contas::FonteListaNivel(nivel));
        QCOMPARE(Linhas(lista, nivel), linhas);
        // The statement text runs as the list does.
        QSqlQuery q = plano_->consulta(contas::TextoListaNivel(nivel));
        int n = 0;
        while (q.next())
            ++n;
        QCOMPARE(n, linhas.size());
    }

    // Moves from a position (1-based) on the list of a level; the parent moves compare the parents'
    // names, so adjacent parents of one name (under different grandparents, or in another letter
    // case) make one group; orphans are a group of their own.
    void movimento_data() {
        QTest::addColumn<int>("nivel");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("botao");
        QTest::addColumn<int>("fim");
        using namespace contas;
        QTest::newRow("first") << 4 << 5 << int(MovePrimeiro) << 1;
        QTest::newRow("last") << 4 << 2 << int(MoveUltimo) << 8;
        QTest::newRow("previous") << 4 << 4 << int(MoveAnterior) << 3;
        QTest::newRow("previous on the first stays") << 4 << 1 << int(MoveAnterior) << 1;
        QTest::newRow("next") << 4 << 4 << int(MoveProximo) << 5;
        QTest::newRow("next on the last stays") << 4 << 8 << int(MoveProximo) << 8;
        QTest::newRow("next parent: Contas \"Taxas\"/\"TAXAS\" of two Setores are one group")
            << 4 << 3 << int(MoveProximoPai) << 7;
        QTest::newRow("next parent: same name under another Setor") << 4 << 5 << int(MoveProximoPai) << 7;
        QTest::newRow("previous parent over the \"Taxas\" group") << 4 << 6 << int(MovePaiAnterior) << 2;
        QTest::newRow("next parent from an orphan") << 4 << 1 << int(MoveProximoPai) << 2;
        QTest::newRow("next parent over an apostrophe") << 4 << 6 << int(MoveProximoPai) << 7;
        QTest::newRow("next parent in the last group: last row") << 4 << 7 << int(MoveProximoPai) << 8;
        QTest::newRow("previous parent: last row of the group before") << 4 << 8 << int(MovePaiAnterior) << 6;
        QTest::newRow("previous parent from a group's first row") << 4 << 7 << int(MovePaiAnterior) << 6;
        QTest::newRow("previous parent: orphans of two missing parents") << 4 << 2 << int(MovePaiAnterior) << 1;
        QTest::newRow("previous parent: the orphans' group before") << 4 << 4 << int(MovePaiAnterior) << 2;
        QTest::newRow("previous parent on the first row") << 4 << 1 << int(MovePaiAnterior) << 1;
        QTest::newRow("Grupos: Setores \"Outros\" of two Categorias, forward") << 2 << 3 << int(MoveProximoPai) << 6;
        QTest::newRow("Grupos: Setores \"Outros\" of two Categorias, back") << 2 << 5 << int(MovePaiAnterior) << 2;
        QTest::newRow("Grupos: from the orphan") << 2 << 1 << int(MoveProximoPai) << 2;
        QTest::newRow("Grupos: back to the orphan") << 2 << 2 << int(MovePaiAnterior) << 1;
        QTest::newRow("Setores: next Categoria") << 1 << 1 << int(MoveProximoPai) << 3;
        QTest::newRow("Setores: previous Categoria") << 1 << 4 << int(MovePaiAnterior) << 2;
        QTest::newRow("Setores: previous parent in the first group: first row") << 1 << 2 << int(MovePaiAnterior) << 1;
    }
    void movimento() {
        QFETCH(int, nivel);
        QFETCH(int, inicio);
        QFETCH(int, botao);
        QFETCH(int, fim);
        Cursor lista(*plano_, contas::FonteListaNivel(nivel));
        lista.setAbsolutePosition(inicio - 1);
        QCOMPARE(contas::MovendoLista(lista, nivel, botao), fim);
        QCOMPARE(lista.AbsolutePosition(), fim - 1);
    }

    // A list of one row or none does not move.
    void movimentoListaCurta() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Cursor vazia(*b, contas::FonteListaNivel(4));
        for (int botao = 0; botao < 6; ++botao)
            QCOMPARE(contas::MovendoLista(vazia, 4, botao), 0);
        Insere(*b, 4, "Único", Insere(*b, 3, "Conta", 20));
        Cursor uma(*b, contas::FonteListaNivel(4));
        for (int botao = 0; botao < 6; ++botao)
            QCOMPARE(contas::MovendoLista(uma, 4, botao), 1);
    }

    // The rebuild makes the row of CodigoAchado current; 0 or a code not in the list leave the
    // first row; an empty list has none.
    void reconstroi() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        const Plano p = MontaPlano(*b);
        Cursor lista(*b, contas::FonteListaNivel(4));
        lista.MoveLast();
        QCOMPARE(contas::ReconstroiLista(lista, 4, p.itemB), 5);
        QCOMPARE(contas::CodigoDaLinha(lista, 4), p.itemB);
        QCOMPARE(contas::ReconstroiLista(lista, 4, p.itemY), 7);
        QCOMPARE(contas::ReconstroiLista(lista, 4, 0), 1);
        QCOMPARE(contas::ReconstroiLista(lista, 4, 123456), 1);
        QCOMPARE(lista.AbsolutePosition(), 0);
        // A Conta's code is no item's: positioning on it leaves the first row.
        QCOMPARE(contas::ReconstroiLista(lista, 4, p.contaTaxas + 1000), 1);

        const qint64 novo = contas::AchaOuCriaConta(*b, 4, "b2", p.contaTaxas);
        QCOMPARE(contas::ReconstroiLista(lista, 4, novo), 4); // a, b2, c under "Taxas"
        QCOMPARE(contas::NomesDaLinha(lista, 4), (QStringList{"Despesas", "Outros", "Diversos", "Taxas", "b2"}));
        QCOMPARE(lista.RecordCount(), 9);

        b->executa("DELETE FROM NivelCategoria4");
        QCOMPARE(contas::ReconstroiLista(lista, 4, novo), 0);
        QVERIFY(contas::NomesDaLinha(lista, 4).isEmpty());
    }

    // PreencherCombo(n) on the default chart: each level resolved under the one above, blanks at
    // the ends ignored; a level not found gives its message and leaves the list as it was.
    void preencherCombo_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<bool>("muda");
        QTest::addColumn<QStringList>("nomes");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("Categorias") << 0 << QStringList{} << true << QStringList{"Despesas", "Receitas"} << "";
        QTest::newRow("Grupos of a Setor, by name")
            << 2 << QStringList{"Despesas", "Despesas de Veículos"} << true
            << QStringList{"Combustíveis", "IPVA", "Manutenções", "Multas", "Outras", "Seguros"} << "";
        QTest::newRow("Contas of \"Seguros\" under Veículos, not Pessoal")
            << 3 << QStringList{"Despesas", "Despesas de Veículos", "Seguros"} << true << QStringList{"Frota", "Motos"}
            << "";
        QTest::newRow("Contas of \"Seguros\" under Pessoal")
            << 3 << QStringList{"Despesas", "Despesas de Pessoal", "Seguros"} << true << QStringList{"Vida"} << "";
        QTest::newRow("Items of the Conta under its own chain")
            << 4 << QStringList{" despesas ", "Despesas de Veículos ", " SEGUROS", "Frota"} << true
            << QStringList{"Caminhão 1"} << "";
        QTest::newRow("Categoria not found")
            << 1 << QStringList{"Outras Receitas"} << false << QStringList{} << "Categoria não encontrada";
        QTest::newRow("Setor of the other Categoria") << 2 << QStringList{"Receitas", "Despesas de Veículos"} << false
                                                      << QStringList{} << "Depto. não encontrado";
        QTest::newRow("Grupo of another Setor") << 3 << QStringList{"Despesas", "Despesas de Veículos", "FGTS"} << false
                                                << QStringList{} << "Grupo não encontrado";
        QTest::newRow("Conta of another Grupo")
            << 4 << QStringList{"Despesas", "Despesas de Veículos", "Seguros", "Vida"} << false << QStringList{}
            << "Conta não encontrada";
        QTest::newRow("a Setor above gone") << 4 << QStringList{"Despesas", "Sumido", "Seguros", "Frota"} << false
                                            << QStringList{} << "Depto. não encontrado";
    }
    void preencherCombo() {
        QFETCH(int, n);
        QFETCH(QStringList, textos);
        QFETCH(bool, muda);
        QFETCH(QStringList, nomes);
        QFETCH(QString, mensagem);
        BancoDados* b = padrao_.get();
        const qint64 seguros = seguros_, frota = frota_;

        const contas::ListaSeletor l = contas::PreencherCombo(*b, n, textos);
        QCOMPARE(l.Muda, muda);
        QCOMPARE(l.Nomes, nomes);
        QCOMPARE(l.Mensagem.has_value(), !mensagem.isEmpty());
        if (l.Mensagem) {
            QCOMPARE(l.Mensagem->Texto, mensagem);
            QCOMPARE(l.Mensagem->Titulo, mensagem);
            QCOMPARE(l.Mensagem->Estilo, int(comum::vb::Information));
        }
        if (n == 4 && muda) QCOMPARE(l.CodigoPai, frota);
        if (n == 3 && muda && textos[1].contains("Veículos")) QCOMPARE(l.CodigoPai, seguros);

        // The level view's box: the same lists, silent when a level is not found.
        if (n >= 1 && n <= 3) {
            const contas::ListaSeletor t = contas::PreencherTexto(*b, n, textos);
            QCOMPARE(t.Muda, muda);
            QCOMPARE(t.Nomes, nomes);
            QVERIFY(!t.Mensagem);
        }
    }

    // A choice while editing empties the pickers below it and lists the children of the chosen row
    // under the chain above it; the supplier groups list lines and products, told by the Setor and
    // Grupo shown at each choice.
    void escolha_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<bool>("muda");
        QTest::addColumn<QStringList>("nomes");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("produto");
        const QStringList setoresDespesas{"Despesas Administrativas", "Despesas Comerciais",   "Despesas de Pessoal",
                                          "Despesas de Veículos",     "Despesas Diversas",     "Despesas Financeiras",
                                          "Despesas Fornecedores",    "Despesas Patrimoniais", "Impostos e Taxas",
                                          "Serviços de Terceiros"};
        const QStringList insumos{"Aditivos para Concreto", "Agregados", "Cimentos", "Ferragens", "Mãos-de-Obra"};
        QTest::newRow("Categoria") << 0 << QStringList{"Despesas"} << true << setoresDespesas << "" << false;
        QTest::newRow("Categoria gone") << 0 << QStringList{"Sumida"} << false << QStringList{}
                                        << "CodigoProcurado não encontrado" << false;
        QTest::newRow("Setor gone: silent")
            << 1 << QStringList{"Despesas", "Sumido"} << false << QStringList{} << "" << false;
        QTest::newRow("Grupo \"Seguros\" of Veículos")
            << 2 << QStringList{"Despesas", "Despesas de Veículos", "Seguros"} << true << QStringList{"Frota", "Motos"}
            << "" << false;
        QTest::newRow("input lines") << 2 << QStringList{"Despesas", "Despesas Fornecedores", "Fornecedores Insumos"}
                                     << true << insumos << "" << true;
        QTest::newRow("product lines") << 2 << QStringList{"Despesas", "Despesas Fornecedores", "Fornecedores Produtos"}
                                       << true << QStringList{"Lajes"} << "" << true;
        QTest::newRow("products of a line")
            << 3 << QStringList{"Despesas", "Despesas Fornecedores", "Fornecedores Produtos", "Lajes"} << true
            << QStringList{"Laje H12", "Laje H8"} << "" << true;
        QTest::newRow("inputs of a line")
            << 3 << QStringList{"Despesas", "Despesas Fornecedores", "Fornecedores Insumos", "Cimentos"} << true
            << QStringList{"Cimento 25", "Cimento 32", "Cimento 40", "Cimento ARI"} << "" << true;
        QTest::newRow("a product line among the inputs")
            << 3 << QStringList{"Despesas", "Despesas Fornecedores", "Fornecedores Insumos", "Lajes"} << true
            << QStringList{} << "Não existem Produtos ou Linha de produto errada!" << true;
        QTest::newRow("the same Grupo name under another Setor is ordinary")
            << 2 << QStringList{"Despesas", "Despesas Diversas", "Fornecedores Produtos"} << true
            << QStringList{"Avulsos"} << "" << false;
        QTest::newRow("Setor in another case is ordinary")
            << 2 << QStringList{"Despesas", "despesas fornecedores", "Fornecedores Produtos"} << true << QStringList{}
            << "" << false;
        QTest::newRow("revenue group is ordinary")
            << 2 << QStringList{"Receitas", "Receitas Clientes", "Rezove Produtos"} << true << QStringList{"Lajes"}
            << "" << false;
        QTest::newRow("Conta of a revenue group: its items, not products")
            << 3 << QStringList{"Receitas", "Receitas Clientes", "Rezove Produtos", "Lajes"} << true
            << QStringList{"Laje Velha"} << "" << false;
    }
    void escolha() {
        QFETCH(int, k);
        QFETCH(QStringList, textos);
        QFETCH(bool, muda);
        QFETCH(QStringList, nomes);
        QFETCH(QString, mensagem);
        QFETCH(bool, produto);
        BancoDados* b = padrao_.get();
        const contas::EscolhaSeletor e = contas::EscolhendoNoSeletor(*b, k, textos, true);
        QVERIFY(e.Age);
        QCOMPARE(e.Limpa, k + 1);
        QCOMPARE(e.Lista.Muda, muda);
        QCOMPARE(e.Lista.Nomes, nomes);
        QCOMPARE(e.Modo.GrupoProduto, produto);
        if (produto) QCOMPARE(e.Modo.GrupoInsumo, textos[2] == "Fornecedores Insumos");
        QCOMPARE(e.Lista.Mensagem ? e.Lista.Mensagem->Texto : QString(), mensagem);
        if (mensagem.startsWith("CodigoProcurado")) {
            QCOMPARE(e.Lista.Mensagem->Titulo, QString()); // the program's title
            QCOMPARE(e.Lista.Mensagem->Estilo, int(comum::vb::OKOnly));
        }
    }

    // Browsing, or a choice in the Item picker, changes nothing.
    void escolhaSemEfeito() {
        BancoDados* b = padrao_.get();
        QVERIFY(!contas::EscolhendoNoSeletor(*b, 0, {"Despesas"}, false).Age);
        QVERIFY(!contas::EscolhendoNoSeletor(*b, 4, {"Despesas", "a", "b", "c", "d"}, true).Age);
    }
};

QTEST_GUILESS_MAIN(TstListasContas)
#include "tst_listas_contas.moc"
