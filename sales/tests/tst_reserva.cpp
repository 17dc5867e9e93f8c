// The stock reservation engine on a small tree with a concrete mix: what each row holds after a
// reservation, a release that undoes it, a quantity of 0, the physical-and-reserved move of the
// composite products, missing products, a stored cycle that changes nothing, and the mix materials'
// conversions with the units that have no factor or would divide by zero.
#include "core/BancoDados.h"
#include "core/Reserva.h"
#include "core/Servicos.h"
#include "core/Transacao.h"
#include "products/core/ArvoreComposicao.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QtTest>

using comum::BancoDados;
using comum::teste::PastaDadosTeste;
using vendas::AvisosReserva;

namespace {

// Products of the blank database used as mix materials: Areia Fina and Areia Grossa (m3), Pedra 1
// and Pedra 2 (m3), Cimento 25 (saco, 50 kg), Mão-de-Obra (HH).
constexpr qint64 AreiaFina = 1, AreiaGrossa = 2, Pedra1 = 5, Pedra2 = 6, Cimento = 7, MaoDeObra = 15;
// The tree: A made of 2 B, 4 X and 1 C, with 400 l of concrete of mix 7 in each unit; B made of 3 C.
// X is plain but names the mix, B is composite without one: neither reserves materials.
constexpr qint64 A = 101, B = 102, X = 103, C = 104, Aditivo = 105;

void Produto(BancoDados& b, qint64 codigo, const char* nome, bool composto, qint64 traco, double volume,
             double fisico) {
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto, CodigoTraco, Volume, "
              "Fisico, Reservado, Disponivel, SemDono) VALUES (?, ?, 1, 3, ?, ?, ?, ?, 0, ?, 99)",
              {codigo, QString::fromUtf8(nome), composto, traco, volume, fisico, fisico});
}

void Arvore(BancoDados& b) {
    b.executa("UPDATE Produtos SET Fisico = 50, Reservado = 0, Disponivel = 50, SemDono = 7");
    Produto(b, A, "Painel A", true, 7, 400, 3);
    Produto(b, B, "Viga B", true, 0, 100, 20);
    Produto(b, X, "Tela X", false, 7, 100, 10);
    Produto(b, C, "Estribo C", false, 0, 0, 100);
    Produto(b, Aditivo, "Aditivo", false, 0, 0, 50);
    for (const auto& [pai, filho, qtd] : {std::tuple{A, B, 2.0}, {A, X, 4.0}, {A, C, 1.0}, {B, C, 3.0}})
        b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (?, ?, ?)",
                  {pai, filho, qtd});
    // A variant not in use comes first: only the one in use may count.
    b.executa("INSERT INTO Deviro (Codigo, CodigoTraco, NomeTraco, Plantao, Volumetrico, Cimento, MaodeObra, "
              "TracoCimentoCod) VALUES (1, 7, 'Velho', 0, 0, 900, 9, 7)");
    b.executa("INSERT INTO Deviro (Codigo, CodigoTraco, NomeTraco, Plantao, Volumetrico, Cimento, AreiaFina, "
              "AreiaGrossa, Graudo1, Graudo2, AparCim, AparMiu, AparGra, TracoCimentoCod, TracoGraudoCod1, "
              "TracoGraudoCod2, TracoAditivoCod1, AditivoQde1, TracoAditivoCod2, AditivoQde2, MaodeObra) "
              "VALUES (2, 7, 'Fck 20', -1, 0, 350, 400, 0, 800, 0, 1.4, 1.5, 1.6, 7, 5, 6, 105, 3, 0, 5, 2)");
}

struct Estoque {
    double fisico = 0, reservado = 0, disponivel = 0, semDono = 0;
};

Estoque Le(BancoDados& b, qint64 codigo) {
    QSqlQuery q =
        b.consulta("SELECT Fisico, Reservado, Disponivel, SemDono FROM Produtos WHERE CodigoProduto = ?", {codigo});
    if (!q.next()) return {};
    return {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()};
}

// Every stock column of every product, for "nothing changed".
QStringList Tudo(BancoDados& b) {
    QStringList r;
    QSqlQuery q = b.consulta("SELECT CodigoProduto, Fisico, Reservado, Disponivel, SemDono FROM Produtos "
                             "ORDER BY CodigoProduto");
    while (q.next())
        r << QStringLiteral("%1: %2 %3 %4 %5")
                 .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toString());
    return r;
}

QStringList Textos(const AvisosReserva& avisos) {
    QStringList r;
    for (const auto& a : avisos)
        r << a.texto;
    return r;
}

#define COMPARA_ESTOQUE(real, f, r, d, s)                                                                              \
    do {                                                                                                               \
        const Estoque e_ = (real);                                                                                     \
        QCOMPARE(e_.fisico, double(f));                                                                                \
        QCOMPARE(e_.reservado, double(r));                                                                             \
        QCOMPARE(e_.disponivel, double(d));                                                                            \
        QCOMPARE(e_.semDono, double(s));                                                                               \
    } while (0)

} // namespace

class TstReserva : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Reserving 5 of A: V = 400 × 5 / 1000 = 2 m3 of concrete of the mix in use.
    void reservando_data() {
        QTest::addColumn<qint64>("produto");
        QTest::addColumn<double>("fisico");
        QTest::addColumn<double>("reservado");
        QTest::addColumn<double>("disponivel");
        QTest::addColumn<double>("semDono");
        QTest::newRow("A composto, mais que o físico: disponível negativo e sem dono 0")
            << A << 3.0 << 5.0 << -2.0 << 0.0;
        QTest::newRow("B composto: sem dono é o disponível") << B << 20.0 << 10.0 << 10.0 << 10.0;
        QTest::newRow("X simples com traço: sem materiais, sem dono 0") << X << 10.0 << 20.0 << -10.0 << 0.0;
        QTest::newRow("C sob dois pais: mudado duas vezes") << C << 100.0 << 35.0 << 65.0 << 0.0;
        // Materials keep their SemDono.
        QTest::newRow("cimento: 350 kg × 2 / 50 kg") << Cimento << 50.0 << 14.0 << 36.0 << 7.0;
        const double areia = 400.0 / 1.5 * 2 / 1000;
        QTest::newRow("areia fina em m3 por massa") << AreiaFina << 50.0 << areia << 50 - areia << 7.0;
        QTest::newRow("areia grossa 0 no traço: intocada") << AreiaGrossa << 50.0 << 0.0 << 50.0 << 7.0;
        QTest::newRow("pedra 1: 800 / 1,6 × 2 / 1000") << Pedra1 << 50.0 << 1.0 << 49.0 << 7.0;
        QTest::newRow("pedra 2 com quantidade 0: intocada") << Pedra2 << 50.0 << 0.0 << 50.0 << 7.0;
        QTest::newRow("aditivo 1 sem conversão") << Aditivo << 50.0 << 6.0 << 44.0 << 99.0;
        QTest::newRow("mão de obra") << MaoDeObra << 50.0 << 4.0 << 46.0 << 7.0;
    }
    void reservando() {
        QFETCH(qint64, produto);
        QFETCH(double, fisico);
        QFETCH(double, reservado);
        QFETCH(double, disponivel);
        QFETCH(double, semDono);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Arvore(*b);
        comum::Transacao t(*b);
        QVERIFY(vendas::ReservandoEstoque(*b, A, 5, false).isEmpty());
        t.confirma();
        COMPARA_ESTOQUE(Le(*b, produto), fisico, reservado, disponivel, semDono);
    }

    // A release of the same quantity with the same tree puts Reservado and Disponivel back; SemDono
    // follows the rule, whatever it held before (99 on A and B).
    void liberandoDesfaz() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Arvore(*b);
        comum::Transacao t(*b);
        vendas::ReservandoEstoque(*b, A, 5, false);
        vendas::ReservandoEstoque(*b, A, 5, true);
        t.confirma();
        COMPARA_ESTOQUE(Le(*b, A), 3, 0, 3, 3);
        COMPARA_ESTOQUE(Le(*b, B), 20, 0, 20, 20);
        COMPARA_ESTOQUE(Le(*b, X), 10, 0, 10, 0);
        COMPARA_ESTOQUE(Le(*b, C), 100, 0, 100, 0);
        for (qint64 m : {Cimento, AreiaFina, Pedra1, MaoDeObra})
            COMPARA_ESTOQUE(Le(*b, m), 50, 0, 50, 7);
        COMPARA_ESTOQUE(Le(*b, Aditivo), 50, 0, 50, 99);
    }

    // A quantity of 0 still rewrites Disponivel and SemDono down the tree; no concrete, no material.
    void quantidadeZero() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Arvore(*b);
        b->executa("UPDATE Produtos SET Disponivel = 123 WHERE CodigoProduto IN (102, 104, 7, 15)");
        vendas::ReservandoEstoque(*b, A, 0, false);
        COMPARA_ESTOQUE(Le(*b, B), 20, 0, 20, 20);
        COMPARA_ESTOQUE(Le(*b, C), 100, 0, 100, 0);
        COMPARA_ESTOQUE(Le(*b, Cimento), 50, 0, 123, 7);
        COMPARA_ESTOQUE(Le(*b, MaoDeObra), 50, 0, 123, 7);
    }

    // Null stock columns (a row the catalog never filled) count as 0 instead of blanking the row.
    void estoqueNulo() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Arvore(*b);
        b->executa("UPDATE Produtos SET Fisico = NULL, Reservado = NULL, Disponivel = NULL WHERE CodigoProduto = 102");
        vendas::ReservandoEstoque(*b, A, 1, false);
        COMPARA_ESTOQUE(Le(*b, B), 0, 2, -2, 0);
        vendas::ReservandoComposicao(*b, A, 1, false);
        COMPARA_ESTOQUE(Le(*b, B), 2, 4, -2, 0);
    }

    // The delivered part of a deleted order comes back to the composite products only, Fisico and
    // Reservado together.
    void reservandoComposicao() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Arvore(*b);
        const QStringList antes = Tudo(*b);
        QVERIFY(vendas::ReservandoComposicao(*b, A, 2, false).isEmpty());
        COMPARA_ESTOQUE(Le(*b, A), 5, 2, 3, 3);
        COMPARA_ESTOQUE(Le(*b, B), 24, 4, 20, 20);
        COMPARA_ESTOQUE(Le(*b, X), 10, 0, 10, 99);
        COMPARA_ESTOQUE(Le(*b, C), 100, 0, 100, 99);
        COMPARA_ESTOQUE(Le(*b, Cimento), 50, 0, 50, 7);
        vendas::ReservandoComposicao(*b, A, 2, true);
        COMPARA_ESTOQUE(Le(*b, A), 3, 0, 3, 3);
        COMPARA_ESTOQUE(Le(*b, B), 20, 0, 20, 20);
        b->executa("UPDATE Produtos SET SemDono = 99 WHERE CodigoProduto IN (101, 102)");
        QCOMPARE(Tudo(*b), antes);
    }

    void produtoNaoEncontrado_data() {
        QTest::addColumn<bool>("composicao");
        QTest::addColumn<qint64>("produto");
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<double>("reservadoA");
        QTest::newRow("reserva: produto inexistente") << false << qint64(999) << QString() << 0.0;
        QTest::newRow("reserva: componente inexistente, o resto segue")
            << false << A << "INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (101, 998, 1)"
            << 5.0;
        QTest::newRow("composição: componente inexistente, o resto segue")
            << true << A << "INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (102, 998, 1)"
            << 5.0;
    }
    void produtoNaoEncontrado() {
        QFETCH(bool, composicao);
        QFETCH(qint64, produto);
        QFETCH(QString, ajuste);
        QFETCH(double, reservadoA);
        comum::teste::InstalaFalsos falsos;
        PastaDadosTeste dados;
        auto b = dados.abre();
        Arvore(*b);
        if (!ajuste.isEmpty()) b->executa(ajuste);
        const QStringList antes = Tudo(*b);
        AvisosReserva avisos;
        {
            comum::Transacao t(*b);
            avisos = composicao ? vendas::ReservandoComposicao(*b, produto, 5, false)
                                : vendas::ReservandoEstoque(*b, produto, 5, false);
            t.confirma();
        }
        // Collected, not shown: no box may wait inside the transaction.
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
        QCOMPARE(Textos(avisos), QStringList{"Produto não encontrado"});
        QCOMPARE(avisos[0].titulo, QStringLiteral("Produto não encontrado"));
        QCOMPARE(avisos[0].estilo, int(comum::vb::Information));
        QCOMPARE(Le(*b, A).reservado, reservadoA);
        if (reservadoA == 0) QCOMPARE(Tudo(*b), antes);
        vendas::MostraAvisosReserva(avisos);
        QCOMPARE(falsos.mensagens.textos(), QStringList{"Produto não encontrado"});
    }

    // B made of A: the walk is refused before any row of the call changes; what the command did
    // before in its transaction stays, for the command to roll back or not.
    void ciclo_data() {
        QTest::addColumn<bool>("composicao");
        QTest::newRow("reserva") << false;
        QTest::newRow("composição") << true;
    }
    void ciclo() {
        QFETCH(bool, composicao);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Arvore(*b);
        b->executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (102, 101, 1)");
        comum::Transacao t(*b);
        vendas::ReservandoEstoque(*b, X, 1, false);
        const QStringList antes = Tudo(*b);
        try {
            composicao ? vendas::ReservandoComposicao(*b, A, 5, false) : vendas::ReservandoEstoque(*b, A, 5, false);
            QFAIL("o ciclo não foi recusado");
        } catch (const produtos::ErroComposicao& e) {
            QCOMPARE(e.motivo(), produtos::ErroComposicao::Motivo::Circular);
            QCOMPARE(e.titulo(), QStringLiteral("Composição circular"));
        }
        QCOMPARE(Tudo(*b), antes);
        QCOMPARE(b->nivelTransacao(), 1);
        t.confirma();
        QCOMPARE(Le(*b, X).reservado, 1.0);
    }

    // ReservandoMateriaisTraco alone, V = 0.6 m3 of mix 7 (a mix by mass: cement 350 kg, fine sand
    // 400 kg at 1.5 kg/l, coarse aggregate 1 800 kg at 1.6 kg/l, additive 3, labour 2 per m3).
    void materiais_data() {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<qint64>("material");
        QTest::addColumn<double>("esperado");
        QTest::addColumn<double>("maoDeObra");
        QTest::addColumn<QString>("aviso"); // start of the one warning's text; empty: none
        QTest::addColumn<QString>("titulo");
        const QString semAviso;
        QTest::newRow("cimento: 350 × 0,6 / 50") << "" << false << Cimento << 4.2 << 1.2 << semAviso << "";
        QTest::newRow("areia em m3") << "" << false << AreiaFina << 0.16 << 1.2 << semAviso << "";
        QTest::newRow("areia em ton") << "UPDATE Produtos SET Unidade = 2 WHERE CodigoProduto = 1" << false << AreiaFina
                                      << 0.24 << 1.2 << semAviso << "";
        QTest::newRow("areia em litro") << "UPDATE Produtos SET Unidade = 3 WHERE CodigoProduto = 1" << false
                                        << AreiaFina << 160.0 << 1.2 << semAviso << "";
        QTest::newRow("pedra 1 em m3") << "" << false << Pedra1 << 0.3 << 1.2 << semAviso << "";
        QTest::newRow("aditivo sem conversão") << "" << false << Aditivo << 1.8 << 1.2 << semAviso << "";
        QTest::newRow("liberando") << "" << true << AreiaFina << -0.16 << -1.2 << semAviso << "";
        QTest::newRow("por volume: areia já em litros") << "UPDATE Deviro SET Volumetrico = 1 WHERE Codigo = 2" << false
                                                        << AreiaFina << 0.24 << 1.2 << semAviso << "";
        QTest::newRow("por volume: cimento pela massa aparente")
            << "UPDATE Deviro SET Volumetrico = 2 WHERE Codigo = 2" << false << Cimento << 350 * 1.4 * 0.6 / 50 << 1.2
            << semAviso << "";
        QTest::newRow("medida 3: sem cimento")
            << "UPDATE Deviro SET Volumetrico = 3 WHERE Codigo = 2" << false << Cimento << 0.0 << 1.2 << semAviso << "";
        QTest::newRow("medida 3: aditivo segue")
            << "UPDATE Deviro SET Volumetrico = 3 WHERE Codigo = 2" << false << Aditivo << 1.8 << 1.2 << semAviso << "";
        QTest::newRow("cimento sem código") << "UPDATE Deviro SET TracoCimentoCod = 0 WHERE Codigo = 2" << false
                                            << Cimento << 0.0 << 1.2 << semAviso << "";
        QTest::newRow("mão de obra 0") << "UPDATE Deviro SET MaodeObra = 0 WHERE Codigo = 2" << false << Cimento << 4.2
                                       << 0.0 << semAviso << "";
        QTest::newRow("areia grossa inexistente: em silêncio")
            << "UPDATE Deviro SET AreiaGrossa = 300 WHERE Codigo = 2; "
               "UPDATE Produtos SET NomeProduto = 'Areia Lavada' WHERE CodigoProduto = 2"
            << false << AreiaGrossa << 0.0 << 1.2 << semAviso << "";
        QTest::newRow("areia grossa pelo nome, sem distinguir maiúsculas")
            << "UPDATE Deviro SET AreiaGrossa = 300 WHERE Codigo = 2; "
               "UPDATE Produtos SET NomeProduto = 'AREIA GROSSA' WHERE CodigoProduto = 2"
            << false << AreiaGrossa << 0.12 << 1.2 << semAviso << "";
        QTest::newRow("unidade M3 não é m3")
            << "INSERT INTO Unidades (CodigoUnidade, NomeUnidade) VALUES (50, 'M3'); "
               "UPDATE Produtos SET Unidade = 50 WHERE CodigoProduto = 1"
            << false << AreiaFina << 0.0 << 1.2
            << "O material \"Areia Fina\" do traço \"Fck 20\" não foi reservado: a unidade \"M3\" não tem fator"
            << "Material não reservado";
        QTest::newRow("unidade sem fator, liberando")
            << "UPDATE Produtos SET Unidade = 5 WHERE CodigoProduto = 5" << true << Pedra1 << 0.0 << -1.2
            << "O material \"Pedra 1\" do traço \"Fck 20\" não foi liberado"
            << "Material não liberado";
        QTest::newRow("unidade inexistente")
            << "UPDATE Produtos SET Unidade = 999 WHERE CodigoProduto = 1" << false << AreiaFina << 0.0 << 1.2
            << "O material \"Areia Fina\" do traço \"Fck 20\" não foi reservado: a "
               "unidade não foi encontrada"
            << "Unidade não encontrada";
        QTest::newRow("massa aparente 0 num traço por massa")
            << "UPDATE Deviro SET AparMiu = 0 WHERE Codigo = 2" << false << AreiaFina << 0.0 << 1.2
            << "O material \"Areia Fina\" do traço \"Fck 20\" não foi reservado: falta a massa unitária aparente do "
               "agregado miúdo"
            << "Material não reservado";
        QTest::newRow("ton sem massa aparente num traço por volume")
            << "UPDATE Deviro SET Volumetrico = 1, AparGra = NULL WHERE Codigo = 2; "
               "UPDATE Produtos SET Unidade = 2 WHERE CodigoProduto = 5"
            << false << Pedra1 << 0.0 << 1.2
            << "O material \"Pedra 1\" do traço \"Fck 20\" não foi reservado: falta a massa unitária aparente do "
               "agregado graúdo"
            << "Material não reservado";
        QTest::newRow("cimento sem peso")
            << "UPDATE Produtos SET Peso = 0 WHERE CodigoProduto = 7" << false << Cimento << 0.0 << 1.2
            << "O material \"Cimento 25\" do traço \"Fck 20\" não foi reservado: o "
               "produto não tem peso"
            << "Material não reservado";
        QTest::newRow("nenhuma variante em uso")
            << "UPDATE Deviro SET Plantao = 0" << false << MaoDeObra << 0.0 << 0.0 << "Traço não encontrado!"
            << "Traço não encontrado";
    }
    void materiais() {
        QFETCH(QString, ajuste);
        QFETCH(bool, flag);
        QFETCH(qint64, material);
        QFETCH(double, esperado);
        QFETCH(double, maoDeObra);
        QFETCH(QString, aviso);
        QFETCH(QString, titulo);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Arvore(*b);
        for (const QString& sql : ajuste.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            b->executa(sql.trimmed());
        const Estoque antes = Le(*b, material);
        const AvisosReserva avisos = vendas::ReservandoMateriaisTraco(*b, 7, 0.6, flag);
        const Estoque depois = Le(*b, material);
        QCOMPARE(depois.reservado - antes.reservado, esperado);
        QCOMPARE(depois.disponivel, depois.fisico - depois.reservado);
        QCOMPARE(depois.semDono, antes.semDono);
        QCOMPARE(Le(*b, MaoDeObra).reservado, maoDeObra);
        if (aviso.isEmpty()) {
            QCOMPARE(Textos(avisos), QStringList());
        } else {
            QCOMPARE(avisos.size(), 1);
            QVERIFY2(avisos[0].texto.startsWith(aviso), qPrintable(avisos[0].texto));
            QCOMPARE(avisos[0].titulo, titulo);
        }
    }

    // A warning met on a mix inside the walk reaches the walk's caller; the product is reserved.
    void avisoDoTracoNaArvore() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Arvore(*b);
        b->executa("UPDATE Produtos SET Peso = NULL WHERE CodigoProduto = 7");
        const AvisosReserva avisos = vendas::ReservandoEstoque(*b, A, 5, false);
        QCOMPARE(avisos.size(), 1);
        QVERIFY(avisos[0].texto.contains(QStringLiteral("Cimento 25")));
        QCOMPARE(Le(*b, Cimento).reservado, 0.0);
        QCOMPARE(Le(*b, A).reservado, 5.0);
        QCOMPARE(Le(*b, MaoDeObra).reservado, 4.0);
    }
};

QTEST_GUILESS_MAIN(TstReserva)
#include "tst_reserva.moc"
