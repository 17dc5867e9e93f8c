// The stock movement of a production line on a small catalog: what each row gains or loses when a
// table of products is produced (plain, composite with product-line and input components, a mix,
// a component twice, an input as the made product, the mix kinds and units), the take-back that
// restores every row, a stand-alone order reserved then produced giving Reservado back, a stored
// cycle that moves nothing; the concrete, cement and steel totals over the same walk; the movement
// under the crash harness and with two PCs.
#include "core/BancoDados.h"
#include "core/MovimentoEstoque.h"
#include "core/Transacao.h"
#include "products/core/ArvoreComposicao.h"
#include "sales/core/Reserva.h"
#include "testing/DoisEscritores.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QMap>
#include <QtTest>
#include <cmath>

using comum::BancoDados;
using comum::teste::PastaDadosTeste;

namespace {

// Materials of the blank database: Areia Fina (m3), Pedra 1 (m3), Cimento 25 (saco, 50 kg, line
// 2), Mão-de-Obra.
constexpr qint64 AreiaFina = 1, Pedra1 = 5, Cimento = 7, MaoDeObra = 15;
// P plain; S plain sub-product; I steel wire input (line 3, 0.5 kg); K = 2 S + 3 I; M = 1 I with
// 250 l of mix 7; N plain naming mix 7; D = S + K + 2 S; J an input kit = 2 I; V with 500 l of
// mix 8 (Volumetrico 3); A additive (litro); T = 1 I with 100 l of mix 11 (no variant in use); X a
// product whose line is missing; Z1 and Z2 contain each other.
constexpr qint64 P = 101, S = 102, I = 103, K = 104, M = 105, N = 106, D = 107, J = 108, V = 109, A = 110, T = 111,
                 X = 112, Z1 = 113, Z2 = 114;

void Fixture(BancoDados& b) {
    b.executa("UPDATE Produtos SET Fisico = 100, Reservado = 10, Disponivel = 90, "
              "SemDono = CASE WHEN Composto <> 0 THEN 90 ELSE 0 END");
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (10, 'Pré-moldados', 0)");
    struct Linha {
        qint64 codigo;
        const char* nome;
        int linha, unidade;
        bool composto;
        int traco;
        double volume, peso;
    };
    const Linha produtos[] = {
        {P, "Poste", 10, 1, false, 0, 0, 0},  {S, "Sapata", 10, 1, false, 0, 0, 0},
        {I, "Arame", 3, 6, false, 0, 0, 0.5}, {K, "Pilar", 10, 1, true, 0, 0, 0},
        {M, "Laje", 10, 1, true, 7, 250, 0},  {N, "Bloco", 10, 1, false, 7, 250, 0},
        {D, "Viga", 10, 1, true, 0, 0, 0},    {J, "Kit", 1, 1, true, 0, 0, 0},
        {V, "Placa", 10, 1, true, 8, 500, 0}, {A, "Aditivo", 5, 3, false, 0, 0, 0},
        {T, "Tubo", 10, 1, true, 11, 100, 0}, {X, "Muro", 99, 1, false, 0, 0, 0},
        {Z1, "Anel 1", 10, 1, true, 0, 0, 0}, {Z2, "Anel 2", 10, 1, true, 0, 0, 0},
    };
    for (const Linha& p : produtos)
        b.executa(
            "INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto, CodigoTraco, "
            "Volume, Peso, Fisico, Reservado, Disponivel, SemDono) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 100, 10, 90, ?)",
            {p.codigo, QString::fromUtf8(p.nome), p.linha, p.unidade, p.composto, p.traco, p.volume, p.peso,
             p.composto ? 90 : 0});
    for (const auto& [pai, filho, qtd] : {std::tuple{K, S, 2.0},
                                          {K, I, 3.0},
                                          {M, I, 1.0},
                                          {D, S, 1.0},
                                          {D, K, 1.0},
                                          {D, S, 2.0},
                                          {J, I, 2.0},
                                          {T, I, 1.0},
                                          {Z1, Z2, 1.0},
                                          {Z2, Z1, 1.0}})
        b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (?, ?, ?)",
                  {pai, filho, qtd});
    // A variant not in use comes first: only the one in use counts.
    b.executa("INSERT INTO Deviro (Codigo, CodigoTraco, NomeTraco, Plantao, Volumetrico, Cimento, TracoCimentoCod) "
              "VALUES (1, 7, 'Velho', 0, 0, 900, 7)");
    b.executa(
        "INSERT INTO Deviro (Codigo, CodigoTraco, NomeTraco, Plantao, Volumetrico, Cimento, AreiaFina, "
        "AreiaGrossa, Graudo1, AparCim, AparMiu, AparGra, TracoCimentoCod, TracoGraudoCod1, TracoAditivoCod1, "
        "AditivoQde1, MaodeObra) VALUES (2, 7, 'Fck 20', -1, 0, 350, 600, 0, 800, 1.4, 1.5, 1.6, 7, 5, 110, 3, 2)");
    b.executa("INSERT INTO Deviro (Codigo, CodigoTraco, NomeTraco, Plantao, Volumetrico, Cimento, AreiaFina, AparMiu, "
              "TracoCimentoCod, TracoAditivoCod1, AditivoQde1, MaodeObra) "
              "VALUES (3, 8, 'Magro', -1, 3, 300, 500, 1.5, 7, 110, 2, 5)");
    b.executa("INSERT INTO Deviro (Codigo, CodigoTraco, NomeTraco, Plantao, Volumetrico, Cimento, TracoCimentoCod) "
              "VALUES (4, 11, 'Antigo', 0, 0, 300, 7)");
}

struct Linha {
    double fisico = 0, reservado = 0, disponivel = 0, semDono = 0;
    bool composto = false;
};
using Estoque = QMap<qint64, Linha>;

Estoque Le(BancoDados& b) {
    Estoque r;
    QSqlQuery q = b.consulta("SELECT CodigoProduto, Fisico, Reservado, Disponivel, SemDono, Composto <> 0 "
                             "FROM Produtos");
    while (q.next())
        r[q.value(0).toLongLong()] = {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
                                      q.value(4).toDouble(), q.value(5).toInt() != 0};
    return r;
}

bool Igual(double a, double b) {
    return std::abs(a - b) < 1e-9;
}

// "104:3:0 103:-9:-9" as code → (ΔFisico, ΔReservado).
QMap<qint64, std::pair<double, double>> Deltas(const QString& texto) {
    QMap<qint64, std::pair<double, double>> r;
    for (const QString& parte : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList v = parte.split(QLatin1Char(':'));
        r[v[0].toLongLong()] = {v[1].toDouble(), v[2].toDouble()};
    }
    return r;
}

// Empty when `depois` is `antes` moved by `deltas` (every other row as it was; on the rows moved
// Disponivel = Fisico - Reservado and SemDono by the rule from it); else what differs.
QString ConfereEstoque(const Estoque& antes, const Estoque& depois,
                       const QMap<qint64, std::pair<double, double>>& deltas) {
    for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
        const Linha& a = it.value();
        const Linha d = depois.value(it.key());
        const auto delta = deltas.value(it.key(), {0.0, 0.0});
        const double f = a.fisico + delta.first, r = a.reservado + delta.second;
        const double semDono = deltas.contains(it.key()) ? vendas::SemDonoPelaRegra(a.composto, f - r) : a.semDono;
        if (!Igual(d.fisico, f) || !Igual(d.reservado, r) || !Igual(d.semDono, semDono) ||
            !Igual(d.disponivel, deltas.contains(it.key()) ? f - r : a.disponivel))
            return QStringLiteral("produto %1: %2 %3 %4 %5, esperados %6 %7 %8 %9")
                .arg(it.key())
                .arg(d.fisico)
                .arg(d.reservado)
                .arg(d.disponivel)
                .arg(d.semDono)
                .arg(f)
                .arg(r)
                .arg(deltas.contains(it.key()) ? f - r : a.disponivel)
                .arg(semDono);
    }
    return {};
}

vendas::AvisosReserva Movimenta(BancoDados& b, qint64 produto, double qde, bool aplicando, bool semVenda) {
    comum::Transacao t(b);
    const vendas::AvisosReserva avisos = producao::MovimentandoEstoque(b, produto, qde, aplicando, semVenda);
    t.confirma();
    return avisos;
}

} // namespace

class TstMovimentoEstoque : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row's change on apply; the take-back puts every row back.
    void movimento_data() {
        QTest::addColumn<qint64>("produto");
        QTest::addColumn<double>("qde");
        QTest::addColumn<bool>("semVenda");
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("deltas");
        QTest::addColumn<QStringList>("avisos"); // pieces of each warning split by '|', in order

        QTest::newRow("simples de venda: só o físico") << P << 4.0 << false << ""
                                                       << "101:4:0" << QStringList();
        QTest::newRow("simples sem venda: físico e reservado") << P << 4.0 << true << ""
                                                               << "101:4:-4" << QStringList();
        QTest::newRow("composto: o produto sobe, o insumo sai do físico e do reservado")
            << K << 3.0 << false << ""
            << "104:3:0 102:6:0 103:-9:-9" << QStringList();
        QTest::newRow("composto sem venda: as linhas de produto liberam a reserva")
            << K << 3.0 << true << ""
            << "104:3:-3 102:6:-6 103:-9:-9" << QStringList();
        // V = 4 × 250 / 1000 = 1 m3: cement 350 / 50; sand 600 / 1,5 l in m3; gravel 800 / 1,6 l
        // in m3; additive 3; labour 2.
        const QString traco = "105:4:0 103:-4:-4 7:-7:-7 1:-0.4:-0.4 5:-0.5:-0.5 110:-3:-3 15:-2:-2";
        QTest::newRow("composto com traço") << M << 4.0 << false << "" << traco << QStringList();
        QTest::newRow("areia em ton: litros × AparMiu / 1000")
            << M << 4.0 << false << "UPDATE Produtos SET Unidade = 2 WHERE CodigoProduto = 1"
            << QString(traco).replace("1:-0.4:-0.4", "1:-0.6:-0.6") << QStringList();
        QTest::newRow("areia sem fator de unidade: fica de fora com aviso")
            << M << 4.0 << false << "UPDATE Produtos SET Unidade = 7 WHERE CodigoProduto = 1"
            << QString(traco).remove("1:-0.4:-0.4 ") << QStringList{"\"Areia Fina\"|\"metro\""};
        QTest::newRow("cimento sem peso: fica de fora com aviso")
            << M << 4.0 << false << "UPDATE Produtos SET Peso = 0 WHERE CodigoProduto = 7"
            << QString(traco).remove("7:-7:-7 ") << QStringList{"\"Cimento 25\""};
        QTest::newRow("simples com traço: nenhum material") << N << 4.0 << false << ""
                                                            << "106:4:0" << QStringList();
        QTest::newRow("componente duas vezes e por dois ramos") << D << 1.0 << false << ""
                                                                << "107:1:0 102:5:0 104:1:0 103:-3:-3" << QStringList();
        QTest::newRow("insumo como produto feito: só a composição e o disponível")
            << J << 2.0 << true << "UPDATE Produtos SET Disponivel = 0 WHERE CodigoProduto = 108"
            << "108:0:0 103:-4:-4" << QStringList();
        QTest::newRow("Volumetrico 3: só aditivo e mão de obra") << V << 2.0 << false << ""
                                                                 << "109:2:0 110:-2:-2 15:-5:-5" << QStringList();
        QTest::newRow("traço sem variante em uso: aviso e o resto se move")
            << T << 2.0 << false << ""
            << "111:2:0 103:-2:-2" << QStringList{"Traço não encontrado!"};
        QTest::newRow("linha ausente conta como linha de produtos") << X << 2.0 << true << ""
                                                                    << "112:2:-2" << QStringList();
        QTest::newRow("produto apagado: aviso e nada muda") << qint64(999) << 2.0 << false << ""
                                                            << "" << QStringList{"Produto não encontrado"};
        QTest::newRow("componente apagado: aviso, o resto se move")
            << K << 1.0 << false << "DELETE FROM Produtos WHERE CodigoProduto = 102"
            << "104:1:0 103:-3:-3" << QStringList{"Produto não encontrado"};
    }
    void movimento() {
        QFETCH(qint64, produto);
        QFETCH(double, qde);
        QFETCH(bool, semVenda);
        QFETCH(QString, preparo);
        QFETCH(QString, deltas);
        QFETCH(QStringList, avisos);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        if (!preparo.isEmpty()) b->executa(preparo);
        // Every row moved gets Disponivel from its own Fisico and Reservado, even one out of step.
        const auto mudancas = Deltas(deltas);
        Estoque antes = Le(*b);
        for (auto it = mudancas.cbegin(); it != mudancas.cend(); ++it)
            antes[it.key()].disponivel = antes[it.key()].fisico - antes[it.key()].reservado;

        const vendas::AvisosReserva aplicados = Movimenta(*b, produto, qde, true, semVenda);
        const QString falha = ConfereEstoque(antes, Le(*b), mudancas);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        QCOMPARE(aplicados.size(), avisos.size());
        for (int i = 0; i < avisos.size(); ++i)
            for (const QString& pedaco : avisos[i].split(QLatin1Char('|')))
                QVERIFY2(aplicados[i].texto.contains(pedaco), qPrintable(aplicados[i].texto));

        const vendas::AvisosReserva desfeitos = Movimenta(*b, produto, qde, false, semVenda);
        QCOMPARE(desfeitos.size(), avisos.size());
        const QString volta = ConfereEstoque(antes, Le(*b), {});
        QVERIFY2(volta.isEmpty(), qPrintable(volta));
    }

    // A stand-alone order reserves its products down the tree; producing all of it gives every
    // Reservado back as it was before the order.
    void ordemAvulsaProduzida_data() {
        QTest::addColumn<qint64>("produto");
        QTest::newRow("composto com produto e insumo") << K;
        QTest::newRow("composto com traço") << M;
        QTest::newRow("componente duas vezes") << D;
        QTest::newRow("Volumetrico 3") << V;
    }
    void ordemAvulsaProduzida() {
        QFETCH(qint64, produto);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const Estoque antes = Le(*b);
        {
            comum::Transacao t(*b);
            vendas::ReservandoEstoque(*b, produto, 3, false);
            t.confirma();
        }
        QVERIFY(Le(*b).value(produto).reservado > 10);
        Movimenta(*b, produto, 3, true, true);
        const Estoque depois = Le(*b);
        for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
            QVERIFY2(
                Igual(depois.value(it.key()).reservado, it.value().reservado),
                qPrintable(
                    QStringLiteral("produto %1: reservado %2").arg(it.key()).arg(depois.value(it.key()).reservado)));
            QVERIFY(Igual(depois.value(it.key()).disponivel,
                          depois.value(it.key()).fisico - depois.value(it.key()).reservado));
        }
        QCOMPARE(depois.value(produto).fisico, 103.0);
    }

    // A stored cycle is refused before any row moves; what the save moved before stays for its
    // own transaction to decide.
    void ciclo() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const Estoque antes = Le(*b);
        comum::Transacao t(*b);
        producao::MovimentandoEstoque(*b, P, 1, true, false);
        bool recusado = false;
        try {
            producao::MovimentandoEstoque(*b, Z1, 1, true, false);
        } catch (const produtos::ErroComposicao& e) {
            recusado = e.motivo() == produtos::ErroComposicao::Motivo::Circular;
        }
        QVERIFY(recusado);
        t.confirma();
        const QString falha = ConfereEstoque(antes, Le(*b), Deltas("101:1:0"));
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // The mix materials alone, both ways.
    void traco() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const Estoque antes = Le(*b);
        comum::Transacao t(*b);
        QVERIFY(producao::MovimentandoTraco(*b, 7, 2, true).isEmpty());
        QString falha = ConfereEstoque(antes, Le(*b), Deltas("7:-14:-14 1:-0.8:-0.8 5:-1:-1 110:-6:-6 15:-4:-4"));
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        QCOMPARE(producao::MovimentandoTraco(*b, 11, 2, false).size(), 1);
        producao::MovimentandoTraco(*b, 7, 2, false);
        t.confirma();
        falha = ConfereEstoque(antes, Le(*b), {});
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // Concrete, cement and steel of a quantity, by walking the current rows and a graph read once.
    void totais_data() {
        QTest::addColumn<qint64>("produto");
        QTest::addColumn<double>("qde");
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<double>("volume");
        QTest::addColumn<double>("cimento");
        QTest::addColumn<double>("ferragem");
        QTest::addColumn<int>("avisos");
        QTest::newRow("aço simples: peso × quantidade") << I << 10.0 << "" << 0.0 << 0.0 << 5.0 << 0;
        QTest::newRow("simples de outra linha: nada") << P << 10.0 << "" << 0.0 << 0.0 << 0.0 << 0;
        QTest::newRow("aço na composição: 0,395 × 12 × 10")
            << K << 10.0
            << "UPDATE Produtos SET Peso = 0.395 WHERE CodigoProduto = 103; "
               "UPDATE Composicao SET Quantidade = 12 WHERE CodigoProduto = 104 AND ProdComponente = 103"
            << 0.0 << 0.0 << 47.4 << 0;
        QTest::newRow("aço numa subcomposição: produto das quantidades") << D << 2.0 << "" << 0.0 << 0.0 << 3.0 << 0;
        QTest::newRow("traço por massa") << M << 4.0 << "" << 1.0 << 350.0 << 2.0 << 0;
        QTest::newRow("traço por volume: cimento × AparCim")
            << M << 4.0 << "UPDATE Deviro SET Volumetrico = 1, Cimento = 200 WHERE Codigo = 2" << 1.0 << 280.0 << 2.0
            << 0;
        QTest::newRow("traço sem produto cimento: nem volume")
            << M << 4.0 << "UPDATE Deviro SET TracoCimentoCod = 0 WHERE Codigo = 2" << 0.0 << 0.0 << 2.0 << 0;
        QTest::newRow("produto cimento apagado: nem volume")
            << M << 4.0 << "DELETE FROM Produtos WHERE CodigoProduto = 7" << 0.0 << 0.0 << 2.0 << 0;
        QTest::newRow("cimento fora da linha 2: só o volume")
            << M << 4.0 << "UPDATE Produtos SET CodigoLinha = 1 WHERE CodigoProduto = 7" << 1.0 << 0.0 << 2.0 << 0;
        QTest::newRow("Volumetrico 3: sem cimento nem volume") << V << 2.0 << "" << 0.0 << 0.0 << 0.0 << 0;
        QTest::newRow("simples com traço: nada") << N << 4.0 << "" << 0.0 << 0.0 << 0.0 << 0;
        QTest::newRow("traço sem variante em uso: aviso") << T << 2.0 << "" << 0.0 << 0.0 << 1.0 << 1;
    }
    void totais() {
        QFETCH(qint64, produto);
        QFETCH(double, qde);
        QFETCH(QString, preparo);
        QFETCH(double, volume);
        QFETCH(double, cimento);
        QFETCH(double, ferragem);
        QFETCH(int, avisos);
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        for (const QString& sql : preparo.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!sql.trimmed().isEmpty()) b->executa(sql);
        const produtos::GrafoComposicao grafo(*b);
        for (int comGrafo = 0; comGrafo < 2; ++comGrafo) {
            producao::SomaConsumo s = comGrafo ? producao::SomaConsumo(*b, grafo) : producao::SomaConsumo(*b);
            s.SomaVolume = 1; // the totals only add
            s.SomandoConsumo(produto, qde);
            QVERIFY(Igual(s.SomaVolume, 1 + volume));
            QVERIFY2(Igual(s.SomaCimento, cimento), qPrintable(QString::number(s.SomaCimento)));
            QVERIFY2(Igual(s.SomaFerragem, ferragem), qPrintable(QString::number(s.SomaFerragem)));
            QCOMPARE(s.Avisos.size(), avisos);
        }
    }

    // A cycle adds nothing and says why.
    void totaisCiclo() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        producao::SomaConsumo s(*b);
        s.SomandoConsumo(M, 4);
        QVERIFY_THROWS_EXCEPTION(produtos::ErroComposicao, s.SomandoConsumo(Z1, 1));
        QCOMPARE(s.SomaVolume, 1.0);
        QCOMPARE(s.SomaCimento, 350.0);
        QCOMPARE(s.SomaFerragem, 2.0);
    }

    // A save's take-back and application under the crash harness: before or after, never between.
    void queda() {
        const auto r = comum::teste::VerificaQueda(Fixture,
                                                   [](BancoDados& b) {
                                                       comum::Transacao t(b);
                                                       producao::MovimentandoEstoque(b, D, 1, false, true);
                                                       producao::MovimentandoEstoque(b, M, 4, true, false);
                                                       t.confirma();
                                                   },
                                                   {"Produtos"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    // Two PCs: one records a unit of M, the other takes back a unit of D, over shared rows.
    void doisEscritores() {
        comum::teste::DoisEscritores escritores([](BancoDados& b, const comum::teste::Execucao& e) {
            comum::Transacao t(b);
            if (e.escritor == 0)
                producao::MovimentandoEstoque(b, M, 1, true, false);
            else
                producao::MovimentandoEstoque(b, D, 1, false, true);
            t.confirma();
        });
        PastaDadosTeste dados;
        {
            auto b = dados.abre();
            Fixture(*b);
        }
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<comum::teste::Execucao>& execucoes) {
                double a = 0, d = 0;
                for (const auto& e : execucoes)
                    if (e.ok) ++(e.escritor == 0 ? a : d);
                if (!a || !d) return QStringLiteral("um dos escritores não gravou nenhuma vez");
                // M: V = 0,25 m3 a unit: 1,75 bags of cement, 0,5 of labour. D taken back without
                // a sale: 1 D, 5 S and 1 K leave Fisico and come back to Reservado; 3 I come back.
                const QString esperado =
                    QStringLiteral("105:%1:0 107:%2:%3 102:%4:%5 104:%2:%3 103:%6:%6 7:%7:%7 15:%8:%8")
                        .arg(a)
                        .arg(-d)
                        .arg(d)
                        .arg(-5 * d)
                        .arg(5 * d)
                        .arg(3 * d - a)
                        .arg(-1.75 * a)
                        .arg(-0.5 * a);
                const auto deltas = Deltas(esperado);
                const Estoque agora = Le(b);
                for (auto it = deltas.cbegin(); it != deltas.cend(); ++it) {
                    const Linha l = agora.value(it.key());
                    if (!Igual(l.fisico, 100 + it.value().first) || !Igual(l.reservado, 10 + it.value().second) ||
                        !Igual(l.disponivel, l.fisico - l.reservado))
                        return QStringLiteral("produto %1: %2 %3 %4 (%5 aplicações, %6 estornos)")
                            .arg(it.key())
                            .arg(l.fisico)
                            .arg(l.reservado)
                            .arg(l.disponivel)
                            .arg(a)
                            .arg(d);
                }
                return QString();
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstMovimentoEstoque)
#include "tst_movimento_estoque.moc"
