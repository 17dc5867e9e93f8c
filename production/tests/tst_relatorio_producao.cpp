// The production report record on a small factory: the save as a table of cases (its lines, the
// sale items, the orders and the stock afterwards), a failure or a cycle part-way leaving every row
// as before, the number check and a duplicate refused at save, the delete undoing everything, and
// the report read back with current names.
#include "core/BancoDados.h"
#include "core/OrdensProducao.h"
#include "core/RelatorioProducao.h"
#include "core/Transacao.h"
#include "products/core/ArvoreComposicao.h"
#include "testing/Fixture.h"
#include <QMap>
#include <QSqlRecord>
#include <QtTest>
#include <cmath>

using comum::BancoDados;
using namespace producao;

namespace {

// P plain precast (line 10); Q = 2 I, composite precast; I steel wire (input line 3); Z1 and Z2
// contain each other.
constexpr qint64 P = 101, Q = 102, I = 103, Z1 = 105, Z2 = 106;

// Sale 1 buys 10 P and 10 Q: F1 (FAA0001) makes 10 P and 6 Q, F2 (FAA0002) the other 4 Q.
// Sale 2 buys 5 P: F3 (FAA0003). F4 (FAA0004) is a stand-alone order of 8 P and 2 Q, reserved.
void Fixture(BancoDados& b) {
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (10, 'Pré-moldados', 0)");
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto, Fisico, Reservado, "
              "Disponivel, SemDono) VALUES (101, 'Poste', 10, 1, 0, 100, 50, 50, 0), "
              "(102, 'Viga', 10, 1, -1, 100, 50, 50, 50), (103, 'Arame', 3, 6, 0, 100, 50, 50, 0), "
              "(105, 'Anel 1', 10, 1, -1, 100, 50, 50, 50), (106, 'Anel 2', 10, 1, -1, 100, 50, 50, 50)");
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES "
              "(102, 103, 2), (105, 106, 1), (106, 105, 1)");
    b.executa("INSERT INTO Venda (Codigo, NumeroDocumento, Venda) VALUES (1, 'PAA0001', -1), (2, 'PAA0002', -1)");
    b.executa("INSERT INTO VendaProdutos (Codigo, CodigoProduto, QdeComprada, QdeProduzida, Produzido) VALUES "
              "(1, 101, 10, 0, 0), (1, 102, 10, 0, 0), (2, 101, 5, 0, 0)");
    b.executa("INSERT INTO VendaOrdemFabrica (NumOrdem, Codigo, NumeroDocto, Produzido) VALUES "
              "(1, 1, 'FAA0001', 0), (2, 1, 'FAA0002', 0), (3, 2, 'FAA0003', 0), (4, 0, 'FAA0004', 0)");
    b.executa("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar) VALUES "
              "(1, 101, 10), (1, 102, 6), (2, 102, 4), (3, 101, 5), (4, 101, 8), (4, 102, 2)");
}

// "F1:101:6 F4:102:2" as the item array the line entry would hold (names left empty).
ItensRelatorio Itens(BancoDados& b, const QString& texto) {
    ItensRelatorio itens(1);
    for (const QString& parte : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList v = parte.split(QLatin1Char(':'));
        ItemRelatorio item;
        item.NumeroOrdem = QStringLiteral("FAA-000") + v[0].mid(1);
        item.CodigoProduto = v[1].toLongLong();
        item.QdeProduzida = v[2].toDouble();
        QSqlQuery q = b.consulta("SELECT NumOrdem, Codigo FROM VendaOrdemFabrica WHERE NumeroDocto = ?",
                                 {item.NumeroOrdem.remove(QLatin1Char('-'))});
        item.NumeroOrdem = QStringLiteral("FAA-000") + v[0].mid(1);
        if (q.next()) {
            item.NumOrdem = q.value(0).toLongLong();
            item.CodigoVenda = q.value(1).toLongLong();
        }
        item.QdeFalta = FaltaNaOrdem(b, item.CodigoProduto, item.NumeroOrdem) - item.QdeProduzida;
        item.Posicao = static_cast<int>(itens.size());
        itens.append(item);
    }
    return itens;
}

RelatorioProducao Novo(BancoDados& b, const QString& numero, const QString& linhas) {
    RelatorioProducao r;
    r.NumeroDocto = numero;
    r.DataEmissao = QDate(2009, 8, 20);
    r.HomemConcreto = 3;
    r.Itens = Itens(b, linhas);
    r.Guardados = ItensRelatorio(1);
    return r;
}

// The report as read, then the lines edited as the line entry does: a position whose quantity
// differs is altered (marked), extra ones are new lines.
RelatorioProducao Alterado(BancoDados& b, qint64 NumRelatorio, const QString& linhas) {
    RelatorioProducao r = *LeRelatorio(b, NumRelatorio);
    const ItensRelatorio novos = Itens(b, linhas);
    for (qsizetype i = 1; i < novos.size(); ++i) {
        if (i < r.Itens.size()) {
            if (r.Itens[i].QdeProduzida != novos[i].QdeProduzida) {
                r.Itens[i].QdeProduzida = novos[i].QdeProduzida;
                r.Itens[i].Alterado = true;
            }
        } else {
            r.Itens.append(novos[i]);
        }
    }
    return r;
}

qint64 Grava(BancoDados& b, const RelatorioProducao& r) {
    const GravacaoRelatorio g = GravandoRelatorio(b, r);
    if (g.resultado != GravacaoRelatorio::Gravado) qFatal("relatório não gravado");
    return g.NumRelatorio;
}

// Every row of the tables a save touches, as text, for "nothing changed".
QStringList Foto(BancoDados& b) {
    QStringList r;
    for (const char* sql :
         {"SELECT NumRelatorio, NumeroDocto, DataEmissao, HomemConcreto FROM VendaOrdemProd ORDER BY 1",
          "SELECT NumRelatorio, NumeroDocto, CodigoProduto, QdeVedididu, QdeFaltante FROM VendaVedididu ORDER BY rowid",
          "SELECT Codigo, CodigoProduto, QdeProduzida, Produzido FROM VendaProdutos ORDER BY rowid",
          "SELECT NumOrdem, Produzido FROM VendaOrdemFabrica ORDER BY 1",
          "SELECT CodigoProduto, Fisico, Reservado, Disponivel, SemDono FROM Produtos ORDER BY 1"}) {
        QSqlQuery q = b.consulta(QString::fromLatin1(sql));
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < q.record().count(); ++i)
                c << q.value(i).toString();
            r << c.join(QLatin1Char('|'));
        }
    }
    return r;
}

// The stock the stored lines must have left: each line of P or Q adds to its Fisico (and takes its
// own reservation back on a stand-alone order); each Q takes 2 I out of Fisico and Reservado.
QString ConfereEstoque(BancoDados& b) {
    QMap<qint64, std::pair<double, double>> esperado{{P, {100, 50}}, {Q, {100, 50}}, {I, {100, 50}}};
    QSqlQuery q = b.consulta("SELECT v.CodigoProduto, v.QdeVedididu, o.Codigo FROM VendaVedididu v "
                             "INNER JOIN VendaOrdemFabrica o ON o.NumeroDocto = v.NumeroDocto");
    while (q.next()) {
        const qint64 produto = q.value(0).toLongLong();
        const double qde = q.value(1).toDouble();
        esperado[produto].first += qde;
        if (q.value(2).toLongLong() == 0) esperado[produto].second -= qde;
        if (produto == Q) {
            esperado[I].first -= 2 * qde;
            esperado[I].second -= 2 * qde;
        }
    }
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
        QSqlQuery e =
            b.consulta("SELECT Fisico, Reservado, Disponivel FROM Produtos WHERE CodigoProduto = ?", {it.key()});
        e.next();
        const double f = e.value(0).toDouble(), r = e.value(1).toDouble(), d = e.value(2).toDouble();
        if (std::abs(f - it->first) > 1e-9 || std::abs(r - it->second) > 1e-9 || std::abs(d - (f - r)) > 1e-9)
            return QStringLiteral("produto %1: %2/%3/%4, esperados %5/%6")
                .arg(it.key())
                .arg(f)
                .arg(r)
                .arg(d)
                .arg(it->first)
                .arg(it->second);
    }
    return {};
}

// "10/1 0/0 5/1": QdeProduzida/Produzido of sale 1's P and Q, then sale 2's P.
QString ItensVenda(BancoDados& b) {
    QStringList r;
    QSqlQuery q = b.consulta("SELECT QdeProduzida, Produzido FROM VendaProdutos ORDER BY rowid");
    while (q.next())
        r << QStringLiteral("%1/%2").arg(q.value(0).toDouble()).arg(q.value(1).toInt() != 0 ? 1 : 0);
    return r.join(QLatin1Char(' '));
}

// "0 0 1 0": Produzido of F1 to F4.
QString Ordens(BancoDados& b) {
    QStringList r;
    QSqlQuery q = b.consulta("SELECT Produzido FROM VendaOrdemFabrica ORDER BY NumOrdem");
    while (q.next())
        r << QString::number(q.value(0).toInt() != 0 ? 1 : 0);
    return r.join(QLatin1Char(' '));
}

qint64 MudancasTotais(BancoDados& b) {
    return b.valor("SELECT total_changes()").toLongLong();
}

} // namespace

class TstRelatorioProducao : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void gravando_data() {
        QTest::addColumn<QString>("antes");  // lines of report A saved first ("" none)
        QTest::addColumn<bool>("novo");      // the save under test is a new report B (else A altered)
        QTest::addColumn<QString>("linhas"); // its lines
        QTest::addColumn<QString>("itens");  // sale items afterwards
        QTest::addColumn<QString>("ordens"); // orders afterwards
        QTest::addColumn<int>("linhasGuardadas");

        QTest::newRow("linha completa o item e a venda: a ordem fecha") << "" << true << "F3:101:5"
                                                                        << "0/0 0/0 5/1"
                                                                        << "0 0 1 0" << 1;
        QTest::newRow("linha completa o item, outro item da venda falta: ordens abertas") << "" << true << "F1:101:10"
                                                                                          << "10/1 0/0 0/0"
                                                                                          << "0 0 0 0" << 1;
        QTest::newRow("linha parcial") << "" << true << "F1:101:6"
                                       << "6/0 0/0 0/0"
                                       << "0 0 0 0" << 1;
        QTest::newRow("linha acima do que faltava: item e ordem feitos") << "" << true << "F3:101:7"
                                                                         << "0/0 0/0 7/1"
                                                                         << "0 0 1 0" << 1;
        QTest::newRow("linha aumentada de 6 para 10") << "F1:101:6" << false << "F1:101:10"
                                                      << "10/1 0/0 0/0"
                                                      << "0 0 0 0" << 1;
        QTest::newRow("linha removida reabre a ordem") << "F3:101:5 F1:101:2" << false << "F3:101:0 F1:101:2"
                                                       << "2/0 0/0 0/0"
                                                       << "0 0 0 0" << 1;
        QTest::newRow("linha reduzida reabre a ordem") << "F3:101:5" << false << "F3:101:3"
                                                       << "0/0 0/0 3/0"
                                                       << "0 0 0 0" << 1;
        QTest::newRow("ordem avulsa fecha") << "" << true << "F4:101:8 F4:102:2 F4:105:0"
                                            << "0/0 0/0 0/0"
                                            << "0 0 0 1" << 2;
        QTest::newRow("ordem avulsa reabre") << "F4:101:8 F4:102:2" << false << "F4:101:8 F4:102:1"
                                             << "0/0 0/0 0/0"
                                             << "0 0 0 0" << 2;
        QTest::newRow("item dividido: uma ordem feita, a outra ainda deve") << "" << true << "F1:102:6"
                                                                            << "0/0 6/0 0/0"
                                                                            << "0 0 0 0" << 1;
        QTest::newRow("item dividido: a segunda ordem completa a venda inteira")
            << "F1:101:10 F1:102:6" << true << "F2:102:4"
            << "10/1 10/1 0/0"
            << "1 1 0 0" << 1;
        // F2 made whole closes, though F1 of the same sale still owes its P.
        QTest::newRow("duas vendas num relatório, uma completa") << "" << true << "F3:101:5 F1:102:6 F2:102:4"
                                                                 << "0/0 10/1 5/1"
                                                                 << "0 1 1 0" << 3;
    }
    // The flags follow what the orders planned and what all reports made, whatever order the
    // reports were saved in. Sale 2 also resells 20 I, which no order makes (F3 takes it from
    // stock, QdeFabricar 0): it never holds F3 open. Each row's reports are saved in the order
    // given and, on a fresh copy, in the reverse order; both must end alike.
    void mesmaProducaoMesmasMarcas_data() {
        QTest::addColumn<QStringList>("relatorios");
        QTest::addColumn<QString>("itens"); // sale 1's P and Q, sale 2's P and I
        QTest::addColumn<QString>("ordens");
        QTest::newRow("insumo revendido não segura a ordem") << QStringList{"F3:101:5"} << "0/0 0/0 5/1 0/0"
                                                             << "0 0 1 0";
        QTest::newRow("F1 inteira e F2 em parte") << QStringList{"F1:101:10 F1:102:6", "F2:102:3"} << "10/1 9/0 0/0 0/0"
                                                  << "1 0 0 0";
        QTest::newRow("F1 em dois relatórios") << QStringList{"F1:101:4 F1:102:6", "F1:101:6"} << "10/1 6/0 0/0 0/0"
                                               << "1 0 0 0";
        QTest::newRow("tudo feito") << QStringList{"F1:101:10", "F2:102:4", "F1:102:6", "F3:101:5"}
                                    << "10/1 10/1 5/1 0/0"
                                    << "1 1 1 0";
    }
    void mesmaProducaoMesmasMarcas() {
        QFETCH(QStringList, relatorios);
        QFETCH(QString, itens);
        QFETCH(QString, ordens);
        for (bool inverso : {false, true}) {
            comum::teste::PastaDadosTeste dados;
            auto b = dados.abre();
            Fixture(*b);
            b->executa("INSERT INTO VendaProdutos (Codigo, CodigoProduto, QdeComprada, QdeProduzida, Produzido) "
                       "VALUES (2, 103, 20, 0, 0)");
            b->executa("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar) VALUES (3, 103, 0)");
            QStringList lista = relatorios;
            if (inverso) std::reverse(lista.begin(), lista.end());
            int n = 0;
            for (const QString& linhas : lista)
                Grava(*b, Novo(*b, QStringLiteral("MAA000%1").arg(++n), linhas));
            QCOMPARE(ItensVenda(*b), itens);
            QCOMPARE(Ordens(*b), ordens);
            // Lowering F2's report afterwards never reopens F1.
            if (relatorios.size() == 2 && relatorios[1].startsWith(QLatin1String("F2"))) {
                const qint64 f2 =
                    b->valor("SELECT NumRelatorio FROM VendaVedididu WHERE NumeroDocto = 'FAA0002'").toLongLong();
                Grava(*b, Alterado(*b, f2, "F2:102:1"));
                QCOMPARE(Ordens(*b), QStringLiteral("1 0 0 0"));
            }
        }
    }

    // A report deleted after its order closed reopens the order and its item.
    void excluirReabre() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const qint64 a = Grava(*b, Novo(*b, "MAA0001", "F3:101:5"));
        QCOMPARE(Ordens(*b), QStringLiteral("0 0 1 0"));
        QCOMPARE(ExcluindoRelatorio(*b, a).resultado, GravacaoRelatorio::Excluido);
        QCOMPARE(Ordens(*b), QStringLiteral("0 0 0 0"));
        QCOMPARE(ItensVenda(*b), QStringLiteral("0/0 0/0 0/0"));
    }

    void gravando() {
        QFETCH(QString, antes);
        QFETCH(bool, novo);
        QFETCH(QString, linhas);
        QFETCH(QString, itens);
        QFETCH(QString, ordens);
        QFETCH(int, linhasGuardadas);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        qint64 a = 0;
        if (!antes.isEmpty()) a = Grava(*b, Novo(*b, "MAA0001", antes));
        const RelatorioProducao r = novo ? Novo(*b, "MAA0002", linhas) : Alterado(*b, a, linhas);
        const GravacaoRelatorio g = GravandoRelatorio(*b, r);
        QCOMPARE(g.resultado, GravacaoRelatorio::Gravado);
        QVERIFY(g.LinhasGravadas);
        QVERIFY(g.avisos.isEmpty());
        QCOMPARE(b->valor("SELECT COUNT(*) FROM VendaVedididu WHERE NumRelatorio = ?", {g.NumRelatorio}).toInt(),
                 linhasGuardadas);
        QCOMPARE(ItensVenda(*b), itens);
        QCOMPARE(Ordens(*b), ordens);
        const QString estoque = ConfereEstoque(*b);
        QVERIFY2(estoque.isEmpty(), qPrintable(estoque));
        // What the save wrote reads back as it was given.
        const auto lido = LeRelatorio(*b, g.NumRelatorio);
        QVERIFY(lido);
        QCOMPARE(lido->NumeroDocto, r.NumeroDocto);
        QCOMPARE(lido->DataEmissao, r.DataEmissao);
        QCOMPARE(lido->HomemConcreto, 3.0);
    }

    void regravacaoSemMudancaGravaSoCabecalho() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const qint64 a = Grava(*b, Novo(*b, "MAA0001", "F1:101:6 F4:102:1"));
        RelatorioProducao r = *LeRelatorio(*b, a);
        r.DataEmissao = QDate(2009, 8, 21);
        r.ConsumoFerragem = 12.5;
        const QStringList antes = Foto(*b);
        const qint64 mudancas = MudancasTotais(*b);
        const GravacaoRelatorio g = GravandoRelatorio(*b, r);
        QCOMPARE(g.resultado, GravacaoRelatorio::Gravado);
        QVERIFY(!g.LinhasGravadas);
        QCOMPARE(MudancasTotais(*b) - mudancas, 1); // the header row, nothing else
        const QStringList depois = Foto(*b);
        QCOMPARE(depois.mid(1), antes.mid(1));
        QCOMPARE(LeRelatorio(*b, a)->ConsumoFerragem, 12.5);

        // A changed mark alone rewrites the lines, to the same effect.
        r.Impressao = LeRelatorio(*b, a)->Impressao;
        r.Itens[1].Alterado = true;
        QVERIFY(GravandoRelatorio(*b, r).LinhasGravadas);
        QCOMPARE(Foto(*b), depois);
    }

    void outroPcAlterouDepoisDeMostrado() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const qint64 a = Grava(*b, Novo(*b, "MAA0001", "F1:101:6"));
        const RelatorioProducao r = Alterado(*b, a, "F1:101:10");
        // Another PC raises the same line to 8 while this one still shows 6: this save is refused
        // and writes nothing, so the other PC's 8 stays and nothing counts twice.
        auto outro = dados.abre();
        Grava(*outro, Alterado(*outro, a, "F1:101:8"));
        const QStringList antes = Foto(*b);
        QCOMPARE(GravandoRelatorio(*b, r).resultado, GravacaoRelatorio::Alterado);
        QCOMPARE(Foto(*b), antes);
        QCOMPARE(ItensVenda(*b), QStringLiteral("8/0 0/0 0/0"));
        // Read again, the 10 goes through over the 8 stored.
        Grava(*b, Alterado(*b, a, "F1:101:10"));
        QCOMPARE(ItensVenda(*b), QStringLiteral("10/1 0/0 0/0"));
        const QString estoque = ConfereEstoque(*b);
        QVERIFY2(estoque.isEmpty(), qPrintable(estoque));
    }

    // Two PCs type a report of one order at once (4 and 6 of the 10 P of F1), each screen owing what
    // it read: whichever is saved second keeps what is missing right after it, 0, and the order
    // closes; the first keeps what it left owing.
    void faltaDeDoisRelatoriosDaMesmaOrdem_data() {
        QTest::addColumn<bool>("primeiroA");
        QTest::newRow("4, then 6") << true;
        QTest::newRow("6, then 4") << false;
    }
    void faltaDeDoisRelatoriosDaMesmaOrdem() {
        QFETCH(bool, primeiroA);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const RelatorioProducao a = Novo(*b, "MAA0001", "F1:101:4");
        const RelatorioProducao c = Novo(*b, "MAA0002", "F1:101:6");
        QCOMPARE(a.Itens[1].QdeFalta, 6.0); // as each screen showed it
        QCOMPARE(c.Itens[1].QdeFalta, 4.0);
        const qint64 primeiro = Grava(*b, primeiroA ? a : c);
        const qint64 segundo = Grava(*b, primeiroA ? c : a);
        const auto falta = [&](qint64 n) { return LeRelatorio(*b, n)->Itens[1].QdeFalta; };
        QCOMPARE(falta(primeiro), primeiroA ? 6.0 : 4.0);
        QCOMPARE(falta(segundo), 0.0);
        QCOMPARE(FaltaNaOrdem(*b, P, "FAA-0001"), 0.0);
        QCOMPARE(ItensVenda(*b), QStringLiteral("10/1 0/0 0/0"));
        const QString estoque = ConfereEstoque(*b);
        QVERIFY2(estoque.isEmpty(), qPrintable(estoque));
    }

    // 0,1 + 4,1 + 0,8 sums to 4,999999999999999 in binary: the order made in full must close, the
    // item count as produced, and the product leave the picker and the list of what is owed.
    void fracoesQueCompletamAOrdem() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        Grava(*b, Novo(*b, "MAA0001", "F3:101:0.1 F4:101:0.1 F4:102:2"));
        Grava(*b, Novo(*b, "MAA0002", "F3:101:4.1 F4:101:4.1"));
        Grava(*b, Novo(*b, "MAA0003", "F3:101:0.8 F4:101:3.8"));
        // Exactly 0 (QCOMPARE would forgive the crumb).
        QVERIFY(FaltaNaOrdem(*b, P, "FAA-0003") == 0);
        QVERIFY(FaltaNaOrdem(*b, P, "FAA-0004") == 0);
        QCOMPARE(b->valor("SELECT Produzido FROM VendaProdutos WHERE Codigo = 2").toInt(), -1);
        QCOMPARE(Ordens(*b), QStringLiteral("0 0 1 1"));
        QVERIFY(PreenchendoProd(*b, "FAA-0003").isEmpty());
        QVERIFY(PreenchendoProd(*b, "FAA-0004").isEmpty());
        const QString estoque = ConfereEstoque(*b);
        QVERIFY2(estoque.isEmpty(), qPrintable(estoque));
    }

    void falhaNoMeioDeixaTudoComoAntes_data() {
        QTest::addColumn<bool>("exclusao");
        QTest::addColumn<bool>("ciclo");
        QTest::newRow("gravação: o banco falha ao fechar a ordem") << false << false;
        QTest::newRow("gravação: composição circular depois de linhas movidas") << false << true;
        QTest::newRow("exclusão: o banco falha ao reabrir a ordem") << true << false;
    }
    void falhaNoMeioDeixaTudoComoAntes() {
        QFETCH(bool, exclusao);
        QFETCH(bool, ciclo);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const qint64 a = Grava(*b, Novo(*b, "MAA0001", "F3:101:5 F1:102:3"));
        // The failure comes last: stock, lines and sale items have moved by then.
        if (!ciclo)
            b->executa("CREATE TRIGGER falha BEFORE UPDATE OF Produzido ON VendaOrdemFabrica "
                       "BEGIN SELECT RAISE(ABORT, 'falha'); END");
        const QStringList antes = Foto(*b);
        RelatorioProducao r = Alterado(*b, a, ciclo ? "F3:101:2 F1:102:6 F4:105:1" : "F3:101:2 F1:102:6");
        r.HomemConcreto = 9;
        bool erroBanco = false, erroCiclo = false;
        try {
            if (exclusao)
                ExcluindoRelatorio(*b, a);
            else
                GravandoRelatorio(*b, r);
        } catch (const comum::ErroBanco&) {
            erroBanco = true;
        } catch (const produtos::ErroComposicao& e) {
            erroCiclo = true;
            QCOMPARE(e.motivo(), produtos::ErroComposicao::Motivo::Circular);
        }
        QCOMPARE(erroCiclo, ciclo);
        QCOMPARE(erroBanco, !ciclo);
        QCOMPARE(b->nivelTransacao(), 0);
        QCOMPARE(Foto(*b), antes);
    }

    void numeroRepetido_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("alterando"); // report B altered, else a new one
        QTest::addColumn<bool>("conflito");
        QTest::addColumn<QString>("texto");
        const QString incluir = QStringLiteral("Já existe este número de relatório.\rNão se pode incluir um registro\r"
                                               "utilizando um número de relatório existente.");
        const QString alterar =
            QStringLiteral("Já existe este número de relatório.\rNão se pode alterar utilizando um número existente.");
        QTest::newRow("novo com o número de A") << "MAA0001" << false << true << incluir;
        QTest::newRow("novo com o número de A em minúsculas") << "maa0001" << false << true << incluir;
        QTest::newRow("novo com número livre") << "MAA0009" << false << false << QString();
        QTest::newRow("B alterado para o número de A") << "MAA0001" << true << true << alterar;
        QTest::newRow("B mantém o seu número") << "MAA0002" << true << false << QString();
    }
    void numeroRepetido() {
        QFETCH(QString, numero);
        QFETCH(bool, alterando);
        QFETCH(bool, conflito);
        QFETCH(QString, texto);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const qint64 a = Grava(*b, Novo(*b, "MAA0001", "F1:101:2"));
        const qint64 bb = Grava(*b, Novo(*b, "MAA0002", "F1:101:1"));

        // The check as the field leaving asks it.
        const auto c = VerificaNumero(*b, numero, alterando ? bb : 0);
        QCOMPARE(c.has_value(), conflito);
        if (c) {
            QCOMPARE(c->NumRelatorio, a);
            QCOMPARE(c->texto, texto);
            QCOMPARE(c->titulo, QStringLiteral("Número do Relatório Existente"));
        }

        // The save checks again, whether the field's check ran or not, and writes nothing.
        RelatorioProducao r = alterando ? Alterado(*b, bb, "F1:101:4") : Novo(*b, numero, "F1:101:4");
        r.NumeroDocto = numero;
        const QStringList antes = Foto(*b);
        const GravacaoRelatorio g = GravandoRelatorio(*b, r);
        if (conflito) {
            QCOMPARE(g.resultado, GravacaoRelatorio::NumeroExistente);
            QVERIFY(g.conflito);
            QCOMPARE(g.conflito->NumRelatorio, a);
            QCOMPARE(g.conflito->texto, texto);
            QCOMPARE(Foto(*b), antes);
        } else {
            QCOMPARE(g.resultado, GravacaoRelatorio::Gravado);
            QCOMPARE(ItensVenda(*b), alterando ? QStringLiteral("6/0 0/0 0/0") : QStringLiteral("7/0 0/0 0/0"));
        }
    }

    void exclusaoDesfazTudo() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const QStringList inicio = Foto(*b);
        const qint64 a = Grava(*b, Novo(*b, "MAA0001", "F3:101:5 F1:101:10 F1:102:6 F4:101:8 F4:102:2"));
        const qint64 outro = Grava(*b, Novo(*b, "MAA0002", "F2:102:4"));
        QCOMPARE(Ordens(*b), QStringLiteral("1 1 1 1"));

        const GravacaoRelatorio g = ExcluindoRelatorio(*b, a);
        QCOMPARE(g.resultado, GravacaoRelatorio::Excluido);
        QVERIFY(!LeRelatorio(*b, a));
        QCOMPARE(ItensVenda(*b), QStringLiteral("0/0 4/0 0/0"));
        // The orders of its lines reopen; F2, untouched and owing nothing, stays closed.
        QCOMPARE(Ordens(*b), QStringLiteral("0 1 0 0"));
        const QString estoque = ConfereEstoque(*b);
        QVERIFY2(estoque.isEmpty(), qPrintable(estoque));

        // With the other report gone too, every row is back as it started.
        QCOMPARE(ExcluindoRelatorio(*b, outro).resultado, GravacaoRelatorio::Excluido);
        QCOMPARE(Foto(*b), inicio);
        // Another PC deleted it first: nothing to do.
        QCOMPARE(ExcluindoRelatorio(*b, outro).resultado, GravacaoRelatorio::NaoEncontrado);
        RelatorioProducao r = Novo(*b, "MAA0003", "F1:101:1");
        r.NumRelatorio = outro;
        QCOMPARE(GravandoRelatorio(*b, r).resultado, GravacaoRelatorio::NaoEncontrado);
        QCOMPARE(Foto(*b), inicio);
    }

    void leRelatorioComNomesAtuais() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        Fixture(*b);
        const qint64 a = Grava(*b, Novo(*b, "MAA0001", "F1:101:6 F4:102:2 F3:103:1"));
        b->executa("UPDATE Produtos SET NomeProduto = 'Poste Novo' WHERE CodigoProduto = 101");
        b->executa("DELETE FROM Produtos WHERE CodigoProduto = 103");
        b->executa("DELETE FROM VendaOrdemFabrica WHERE NumOrdem = 3");
        const auto r = LeRelatorio(*b, a);
        QVERIFY(r);
        QCOMPARE(NumeroRelatorioMostrado(r->NumeroDocto), QStringLiteral("MAA-0001"));
        QCOMPARE(r->Itens.size(), 4);
        QCOMPARE(r->Itens, r->Guardados);
        QCOMPARE(LinhaDoItem(r->Itens[1]), QStringLiteral("FAA-0001\tPoste Novo\tunid\t6\t4\t101\t1\t1\t1"));
        QCOMPARE(LinhaDoItem(r->Itens[2]), QStringLiteral("FAA-0004\tViga\tunid\t2\t0\t102\t0\t4\t2"));
        // Product and order gone: empty and zero, never the line before's.
        QCOMPARE(LinhaDoItem(r->Itens[3]), QStringLiteral("FAA-0003\t\t\t1\t-1\t103\t0\t0\t3"));
        QVERIFY(!LeRelatorio(*b, a + 1));
    }
};

QTEST_GUILESS_MAIN(TstRelatorioProducao)
#include "tst_relatorio_producao.moc"
