// The orders of one sale as its orders dialog reads and deletes them: the two lists, what is left
// to fabricate or deliver, both deletes with their refusals and the free stock given back, a
// failure part-way leaving nothing, each delete under the crash harness and two PCs deleting
// fabrication orders of the same products at once.
#include "core/BancoDados.h"
#include "core/OrdensVenda.h"
#include "core/Servicos.h"
#include "testing/DoisEscritores.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <cmath>

using comum::BancoDados;
using vendas::ExclusaoOrdem;
using vendas::OrdemDaVenda;

namespace {

// Sale 1 bought 10 Viga (101, made of 2 Estribo 105), 4 Pilar (102) and the input Ferro (11, Produto false) 5. Its
// fabrication orders FAA0001 (NumOrdem 1: Viga 6 + 2 from stock, Pilar 4 + 0, Ferro 5 + 0) and
// FAA0003 (NumOrdem 2: Viga 1 + 1) plan everything; its delivery orders EAA0001 (Viga 4) and
// EAA0002 (Viga 6, Pilar 4), only ordered, hold every product. Sale 2 and a stand-alone order
// (Codigo 0) hold orders of the same products.
void Fixture(BancoDados& b) {
    b.executa("INSERT INTO Venda (Codigo, NumeroDocumento, Venda) VALUES (1, 'PAA0001', -1), (2, 'PAA0002', -1)");
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto, Fisico, Reservado, "
              "Disponivel, SemDono) VALUES (101, 'Viga V-10', 1, 1, -1, 20, 10, 10, 10), "
              "(102, 'Pilar P-20', 1, 1, -1, 5, 5, 0, 0), (103, 'Laje L-1', 1, 1, 0, 0, 0, 0, 0), "
              "(105, 'Estribo E-1', 1, 1, 0, 100, 40, 60, 0)");
    // A Viga holds 2 stirrups, whose reservation a Viga served from stock gave up.
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (101, 105, 2)");
    b.executa("INSERT INTO VendaProdutos (Codigo, Produto, CodigoProduto, QdeComprada, QdeEntregue) VALUES "
              "(1, -1, 101, 10, 0), (1, -1, 102, 4, NULL), (1, 0, 11, 5, 0), (2, -1, 101, 10, 0)");
    b.executa("INSERT INTO VendaOrdemFabrica (NumOrdem, Codigo, NumeroDocto, DataEmissao, Produzido) VALUES "
              "(1, 1, 'FAA0001', '2009-08-01', 0), (2, 1, 'FAA0003', '2009-08-20', 0), "
              "(3, 2, 'FAA0002', '2009-08-02', 0), (4, 0, 'FAA0004', '2009-08-03', 0)");
    b.executa("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar, QdeReservar, QdeFalta) VALUES "
              "(1, 101, 6, 2, 6), (1, 102, 4, 0, 4), (1, 11, 5, 0, 5), (2, 101, 1, 1, 1), (3, 101, 5, 5, 5), "
              "(4, 101, 3, 0, 3)");
    b.executa("INSERT INTO VendaEntregas (Codigo, CodigoProduto, Produto, NumeroDocto, DataEntrega, DataEmissao, "
              "QdeEntregue, Entregue) VALUES (1, 101, -1, 'EAA0002', '2009-08-10', '2009-08-10', 6, 0), "
              "(1, 102, -1, 'EAA0002', '2009-08-11', '2009-08-11', 4, 0), "
              "(1, 101, -1, 'EAA0001', '2009-08-05', '2009-08-05', 4, 0), "
              "(2, 101, -1, 'EAA0003', '2009-08-06', '2009-08-06', 10, 0)");
}

// Every row of the tables a delete may touch, in a stable order, as "Tabela:c1|c2|...".
QStringList Estado(BancoDados& b) {
    const QList<QPair<QString, QString>> consultas{
        {"Produtos", "SELECT CodigoProduto, Fisico, Reservado, Disponivel, SemDono FROM Produtos ORDER BY 1"},
        {"VendaOrdemFabrica", "SELECT * FROM VendaOrdemFabrica ORDER BY NumOrdem"},
        {"VendaFabricar", "SELECT * FROM VendaFabricar ORDER BY rowid"},
        {"VendaEntregas", "SELECT * FROM VendaEntregas ORDER BY rowid"},
        {"VendaProdutos", "SELECT * FROM VendaProdutos ORDER BY rowid"}};
    QStringList linhas;
    for (const auto& [tabela, sql] : consultas) {
        QSqlQuery q = b.consulta(sql);
        while (q.next()) {
            QStringList celulas;
            for (int i = 0; i < q.record().count(); ++i)
                celulas << q.value(i).toString();
            linhas << tabela + ':' + celulas.join('|');
        }
    }
    return linhas;
}

double SemDono(BancoDados& b, qint64 produto) {
    return b.valor("SELECT SemDono FROM Produtos WHERE CodigoProduto = ?", {produto}).toDouble();
}

QStringList Numeros(const QList<OrdemDaVenda>& ordens) {
    QStringList n;
    for (const OrdemDaVenda& o : ordens)
        n << o.NumeroDocto;
    return n;
}

struct Base {
    comum::teste::PastaDadosTeste dados;
    std::unique_ptr<BancoDados> b = dados.abre();
    Base() { Fixture(*b); }
    void roda(const QStringList& sqls) {
        for (const QString& s : sqls)
            b->executa(s);
    }
};

} // namespace

Q_DECLARE_METATYPE(ExclusaoOrdem::Resultado)

class TstOrdensVenda : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The sale's own orders only (not another sale's, not the stand-alone ones), by number; a
    // delivery order once, dated by its first stored row.
    void listas() {
        Base t;
        t.roda({"INSERT INTO VendaOrdemFabrica (NumOrdem, Codigo, NumeroDocto, DataEmissao) "
                "VALUES (5, 1, 'FAA0000', NULL)"});
        const QList<OrdemDaVenda> fab = vendas::OrdensFabricacaoDaVenda(*t.b, 1);
        QCOMPARE(fab,
                 (QList<OrdemDaVenda>{
                     {"FAA0000", QDate(), 5}, {"FAA0001", QDate(2009, 8, 1), 1}, {"FAA0003", QDate(2009, 8, 20), 2}}));
        const QList<OrdemDaVenda> ent = vendas::OrdensEntregaDaVenda(*t.b, 1);
        QCOMPARE(ent, (QList<OrdemDaVenda>{{"EAA0001", QDate(2009, 8, 5), 0}, {"EAA0002", QDate(2009, 8, 10), 0}}));
        QCOMPARE(Numeros(vendas::OrdensFabricacaoDaVenda(*t.b, 2)), QStringList{"FAA0002"});
        // Codigo 0 holds the stand-alone orders: no sale lists them.
        QVERIFY(vendas::OrdensFabricacaoDaVenda(*t.b, 0).isEmpty());
        QVERIFY(vendas::OrdensEntregaDaVenda(*t.b, 0).isEmpty());
        QCOMPARE(vendas::NumOrdemDaVenda(*t.b, 1, "FAA0003"), qint64(2));
        QCOMPARE(vendas::NumOrdemDaVenda(*t.b, 1, "FAA0002"), qint64(0)); // sale 2's
        QCOMPARE(vendas::NumOrdemDaVenda(*t.b, 1, "faa0003"), qint64(2)); // text compares as the schema does
    }

    // Something left to fabricate counts every item; something left to deliver only products.
    void resta_data() {
        QTest::addColumn<QStringList>("sqls");
        QTest::addColumn<bool>("fabricar");
        QTest::addColumn<bool>("entregar");
        QTest::newRow("tudo planejado e nas entregas") << QStringList() << false << false;
        QTest::newRow("insumo em aberto conta para fabricar, não para entregar")
            << QStringList{"UPDATE VendaProdutos SET QdeComprada = 6 WHERE CodigoProduto = 11"} << true << false;
        QTest::newRow("produto em aberto")
            << QStringList{"UPDATE VendaProdutos SET QdeComprada = 11 WHERE Codigo = 1 AND CodigoProduto = 101"} << true
            << true;
        QTest::newRow("ordens de outra venda e avulsas não contam")
            << QStringList{"DELETE FROM VendaFabricar WHERE NumOrdem = 2",
                           "DELETE FROM VendaEntregas WHERE NumeroDocto = 'EAA0001'",
                           "INSERT INTO VendaEntregas (Codigo, CodigoProduto, NumeroDocto, QdeEntregue) "
                           "VALUES (2, 101, 'EAA0009', 4)"}
            << true << true;
        QTest::newRow("quantidade nula conta zero, o resto da linha soma")
            << QStringList{"UPDATE VendaFabricar SET QdeReservar = NULL WHERE NumOrdem = 1 AND CodigoProduto = 101"}
            << true << false;
        QTest::newRow("quantidade nula numa linha que completa o comprado")
            << QStringList{"UPDATE VendaFabricar SET QdeFabricar = 8, QdeReservar = NULL "
                           "WHERE NumOrdem = 1 AND CodigoProduto = 101"}
            << false << false;
        QTest::newRow("frações que somam o comprado")
            << QStringList{"UPDATE VendaProdutos SET QdeComprada = 0.3 WHERE CodigoProduto = 102",
                           "UPDATE VendaFabricar SET QdeFabricar = 0.1, QdeReservar = 0.2 WHERE CodigoProduto = 102",
                           "UPDATE VendaEntregas SET QdeEntregue = 0.1 WHERE CodigoProduto = 102",
                           "INSERT INTO VendaEntregas (Codigo, CodigoProduto, NumeroDocto, QdeEntregue) "
                           "VALUES (1, 102, 'EAA0004', 0.2)"}
            << false << false;
        QTest::newRow("venda sem itens") << QStringList{"DELETE FROM VendaProdutos WHERE Codigo = 1"} << false << false;
    }
    void resta() {
        QFETCH(QStringList, sqls);
        QFETCH(bool, fabricar);
        QFETCH(bool, entregar);
        Base t;
        t.roda(sqls);
        QCOMPARE(vendas::PodeFabricar(*t.b, 1), fabricar);
        QCOMPARE(vendas::PodeEntregar(*t.b, 1), entregar);
    }

    // Deleting a fabrication order of sale 1.
    void excluiFabricacao_data() {
        QTest::addColumn<QStringList>("sqls");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<ExclusaoOrdem::Resultado>("resultado");
        QTest::addColumn<QString>("mensagem"); // texto|título|estilo of the refusal
        QTest::addColumn<double>("semDono");   // Viga's free stock afterwards
        QTest::addColumn<double>("estribos");  // the stirrups' Reservado afterwards
        const auto Excluida = ExclusaoOrdem::Excluida, Recusada = ExclusaoOrdem::Recusada,
                   NaoEncontrada = ExclusaoOrdem::NaoEncontrada;
        // What the order served from stock never left the free stock (the sale's reservation owns
        // it): nothing comes back, and the free stock is what the rule gives (Disponivel 10).
        QTest::newRow("sem produção: o livre segue a regra")
            << QStringList() << "FAA0001" << Excluida << "" << 10.0 << 44.0;
        QTest::newRow("estoque livre nulo refeito pela regra")
            << QStringList{"UPDATE Produtos SET SemDono = NULL WHERE CodigoProduto = 101"} << "FAA0001" << Excluida
            << "" << 10.0 << 44.0;
        QTest::newRow("produção noutra ordem não impede")
            << QStringList{"INSERT INTO VendaVedididu (NumeroDocto, CodigoProduto) VALUES ('FAA0003', 101)"}
            << "FAA0001" << Excluida << "" << 10.0 << 44.0;
        QTest::newRow("produto apagado: os outros excluem")
            << QStringList{"DELETE FROM Produtos WHERE CodigoProduto = 102"} << "FAA0001" << Excluida << "" << 10.0
            << 44.0;
        QTest::newRow("produção registrada")
            << QStringList{"INSERT INTO VendaVedididu (NumeroDocto, CodigoProduto) VALUES ('FAA0001', 102)"}
            << "FAA0001" << Recusada
            << "O produto Pilar P-20 está sendo produzido,\rou já foi produzido. Não pode excluir esta ordem!|"
               "Produtos produzidos nesta Ordem de Fabricação|64"
            << 10.0 << 40.0;
        QTest::newRow("produção de um produto que não existe mais")
            << QStringList{"INSERT INTO VendaVedididu (NumeroDocto, CodigoProduto) VALUES ('FAA0001', 102)",
                           "DELETE FROM Produtos WHERE CodigoProduto = 102"}
            << "FAA0001" << Recusada << "Produto não encontrado||0" << 10.0 << 40.0;
        QTest::newRow("número de outra venda") << QStringList() << "FAA0002" << NaoEncontrada << "" << 10.0 << 40.0;
        QTest::newRow("número inexistente") << QStringList() << "FZZ9999" << NaoEncontrada << "" << 10.0 << 40.0;
        QTest::newRow("número com apóstrofo")
            << QStringList{"INSERT INTO VendaOrdemFabrica (NumOrdem, Codigo, NumeroDocto) VALUES (9, 1, 'F''A0009')",
                           "INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeReservar) VALUES (9, 101, 3)"}
            << "F'A0009" << Excluida << "" << 10.0 << 46.0;
    }
    void excluiFabricacao() {
        QFETCH(QStringList, sqls);
        QFETCH(QString, numero);
        QFETCH(ExclusaoOrdem::Resultado, resultado);
        QFETCH(QString, mensagem);
        QFETCH(double, semDono);
        QFETCH(double, estribos);
        Base t;
        t.roda(sqls);
        const QStringList antes = Estado(*t.b);
        const qint64 numOrdem = vendas::NumOrdemDaVenda(*t.b, 1, numero);
        const ExclusaoOrdem r = vendas::ExcluindoOrdemFabr(*t.b, 1, numero);
        QCOMPARE(r.resultado, resultado);
        QCOMPARE(r.NumOrdem, numOrdem);
        QStringList avisos;
        for (const auto& a : r.avisos)
            avisos << a.texto + "|" + a.titulo + "|" + QString::number(a.estilo);
        QCOMPARE(avisos.join("\n"), mensagem);
        QCOMPARE(SemDono(*t.b, 101), semDono);
        QCOMPARE(t.b->valor("SELECT Reservado FROM Produtos WHERE CodigoProduto = 105").toDouble(), estribos);
        QCOMPARE(t.b->valor("SELECT Disponivel FROM Produtos WHERE CodigoProduto = 105").toDouble(), 100 - estribos);
        QCOMPARE(t.b->nivelTransacao(), 0);
        if (resultado != ExclusaoOrdem::Excluida) {
            QCOMPARE(Estado(*t.b), antes);
            return;
        }
        QVERIFY(t.b->valor("SELECT 1 FROM VendaOrdemFabrica WHERE NumOrdem = ?", {numOrdem}).isNull());
        QVERIFY(t.b->valor("SELECT 1 FROM VendaFabricar WHERE NumOrdem = ?", {numOrdem}).isNull());
        // Nothing else moves: the other orders, the sale's items, the other stock columns.
        QStringList esperado;
        for (const QString& l : antes)
            if (!(l.startsWith("VendaOrdemFabrica:" + QString::number(numOrdem) + "|") ||
                  (l.startsWith("VendaFabricar:" + QString::number(numOrdem) + "|")) || l.startsWith("Produtos:101|") ||
                  l.startsWith("Produtos:105|")))
                esperado << l;
        QStringList depois;
        for (const QString& l : Estado(*t.b))
            if (!l.startsWith("Produtos:101|") && !l.startsWith("Produtos:105|")) depois << l;
        QCOMPARE(depois, esperado);
        QCOMPARE(t.b->valor("SELECT Fisico || '/' || Reservado || '/' || Disponivel FROM Produtos "
                            "WHERE CodigoProduto = 101")
                     .toString(),
                 QStringLiteral("20.0/10.0/10.0"));
    }

    // Deleting a delivery order of sale 1: refused as soon as one of its products has a delivered
    // quantity on the sale (on whatever order) or is no product item of it.
    void excluiEntrega_data() {
        QTest::addColumn<QStringList>("sqls");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<ExclusaoOrdem::Resultado>("resultado");
        QTest::addColumn<QString>("mensagem");
        const auto Excluida = ExclusaoOrdem::Excluida, Recusada = ExclusaoOrdem::Recusada;
        QTest::newRow("nada entregue") << QStringList() << "EAA0002" << Excluida << "";
        QTest::newRow("o mesmo número noutra venda fica")
            << QStringList{"INSERT INTO VendaEntregas (Codigo, CodigoProduto, NumeroDocto, QdeEntregue) "
                           "VALUES (2, 101, 'EAA0002', 1)"}
            << "EAA0002" << Excluida << "";
        QTest::newRow("entrega já realizada, mesmo por outra ordem")
            << QStringList{"UPDATE VendaProdutos SET QdeEntregue = 1 WHERE Codigo = 1 AND CodigoProduto = 102"}
            << "EAA0002" << Recusada
            << "O produto Pilar P-20\rtem entrega já realizada\rPrimeiro estorne a entrega|"
               "Entregas já realizadas desta ordem|64";
        QTest::newRow("produto que não é item da venda")
            << QStringList{"INSERT INTO VendaEntregas (Codigo, CodigoProduto, NumeroDocto, QdeEntregue) "
                           "VALUES (1, 103, 'EAA0002', 1)"}
            << "EAA0002" << Recusada << "não encontrei o produto||0";
        // The delivery choice offers the sale's inputs too: an order holding one stays deletable.
        QTest::newRow("insumo da venda entregue pela ordem")
            << QStringList{"INSERT INTO VendaEntregas (Codigo, CodigoProduto, NumeroDocto, QdeEntregue) "
                           "VALUES (1, 11, 'EAA0002', 1)"}
            << "EAA0002" << Excluida << "";
        QTest::newRow("insumo da venda já entregue")
            << QStringList{"INSERT INTO VendaEntregas (Codigo, CodigoProduto, NumeroDocto, QdeEntregue) "
                           "VALUES (1, 11, 'EAA0002', 1)",
                           "UPDATE VendaProdutos SET QdeEntregue = 2 WHERE CodigoProduto = 11"}
            << "EAA0002" << Recusada
            << "O produto Ferro CA60 3.4 mm\rtem entrega já realizada\rPrimeiro estorne a entrega|"
               "Entregas já realizadas desta ordem|64";
        QTest::newRow("número de outra venda") << QStringList() << "EAA0003" << ExclusaoOrdem::NaoEncontrada << "";
    }
    void excluiEntrega() {
        QFETCH(QStringList, sqls);
        QFETCH(QString, numero);
        QFETCH(ExclusaoOrdem::Resultado, resultado);
        QFETCH(QString, mensagem);
        Base t;
        t.roda(sqls);
        const QStringList antes = Estado(*t.b);
        const ExclusaoOrdem r = vendas::ExcluindoOrdemEntr(*t.b, 1, numero);
        QCOMPARE(r.resultado, resultado);
        QStringList avisos;
        for (const auto& a : r.avisos)
            avisos << a.texto + "|" + a.titulo + "|" + QString::number(a.estilo);
        QCOMPARE(avisos.join("\n"), mensagem);
        QCOMPARE(t.b->nivelTransacao(), 0);
        if (resultado != ExclusaoOrdem::Excluida) {
            QCOMPARE(Estado(*t.b), antes);
            return;
        }
        // Only this sale's rows of that number go; no stock moves.
        QCOMPARE(
            t.b->valor("SELECT COUNT(*) FROM VendaEntregas WHERE Codigo = 1 AND NumeroDocto = ?", {numero}).toInt(), 0);
        QStringList esperado;
        for (const QString& l : antes)
            if (!(l.startsWith("VendaEntregas:1|") && l.contains("|" + numero + "|"))) esperado << l;
        QCOMPARE(Estado(*t.b), esperado);
    }

    // A failure at the last statement leaves the free stock and the lines as they were.
    void falhaNoMeio() {
        Base t;
        const QStringList antes = Estado(*t.b);
        t.b->executa("CREATE TRIGGER falha BEFORE DELETE ON VendaOrdemFabrica BEGIN SELECT RAISE(ABORT, 'falha'); END");
        QVERIFY(comum::teste::NumeroDoErro([&] { vendas::ExcluindoOrdemFabr(*t.b, 1, "FAA0001"); }) != 0);
        QCOMPARE(t.b->nivelTransacao(), 0);
        QCOMPARE(Estado(*t.b), antes);
    }

    void queda_data() {
        QTest::addColumn<bool>("fabricacao");
        QTest::newRow("ordem de fabricação") << true;
        QTest::newRow("ordem de entrega") << false;
    }
    void queda() {
        QFETCH(bool, fabricacao);
        const auto r = comum::teste::VerificaQueda(Fixture,
                                                   [fabricacao](BancoDados& b) {
                                                       const ExclusaoOrdem e =
                                                           fabricacao ? vendas::ExcluindoOrdemFabr(b, 1, "FAA0001")
                                                                      : vendas::ExcluindoOrdemEntr(b, 1, "EAA0002");
                                                       if (e.resultado != ExclusaoOrdem::Excluida)
                                                           throw comum::ErroBanco(3000, "não excluiu");
                                                   },
                                                   {"Produtos", "VendaOrdemFabrica", "VendaFabricar", "VendaEntregas"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    // Two PCs deleting fabrication orders that took the same product from stock: every delete that
    // succeeded is gone whole, a failed one leaves its order whole, and the free stock is what the
    // rule gives (nothing was taken from it, so nothing piles up on it).
    void doisEscritores() {
        comum::teste::DoisEscritores escritores([](BancoDados& b, const comum::teste::Execucao& e) {
            const ExclusaoOrdem r = vendas::ExcluindoOrdemFabr(b, 1, e.etiqueta);
            if (r.resultado != ExclusaoOrdem::Excluida) throw comum::ErroBanco(3000, "ordem não excluída");
        });
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            Fixture(*b);
            // One order per possible run, labelled as the run that deletes it, each with 1 of Viga
            // and 0,5 of Pilar from stock.
            b->executa("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999) "
                       "INSERT INTO VendaOrdemFabrica (NumOrdem, Codigo, NumeroDocto) "
                       "SELECT 100 + i, 1, 'e' || (i % 2) || 'v' || (i / 2) FROM n");
            b->executa("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar, QdeReservar) "
                       "SELECT NumOrdem, 101, 0, 1 FROM VendaOrdemFabrica WHERE NumOrdem >= 100 "
                       "UNION ALL SELECT NumOrdem, 102, 0, 0.5 FROM VendaOrdemFabrica WHERE NumOrdem >= 100");
        }
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<comum::teste::Execucao>& execucoes) {
                QHash<QString, int> linhasDaOrdem; // orders still there, with their line count
                QSqlQuery q = b.consulta("SELECT o.NumeroDocto, COUNT(f.NumOrdem) FROM VendaOrdemFabrica o "
                                         "LEFT JOIN VendaFabricar f ON f.NumOrdem = o.NumOrdem GROUP BY o.NumOrdem");
                while (q.next())
                    linhasDaOrdem.insert(q.value(0).toString(), q.value(1).toInt());
                int feitas = 0;
                for (const auto& e : execucoes) {
                    const bool existe = linhasDaOrdem.contains(e.etiqueta);
                    if (e.ok == existe || (!e.ok && linhasDaOrdem.value(e.etiqueta) != 2))
                        return QStringLiteral("execução %1 (%2): a ordem %3")
                            .arg(e.etiqueta, e.ok ? "ok" : e.descricao, existe ? "ficou" : "sumiu");
                    if (e.ok) ++feitas;
                }
                if (feitas == 0) return QStringLiteral("nenhuma exclusão");
                const double viga = SemDono(b, 101), pilar = SemDono(b, 102);
                if (std::abs(viga - 10) > 1e-9 || std::abs(pilar) > 1e-9)
                    return QStringLiteral("estoque livre %1 e %2 após %3 exclusões").arg(viga).arg(pilar).arg(feitas);
                // Each delete took back the 2 stirrups of the Viga its order served from stock.
                const double estribos = b.valor("SELECT Reservado FROM Produtos WHERE CodigoProduto = 105").toDouble();
                if (std::abs(estribos - (40 + 2 * feitas)) > 1e-9)
                    return QStringLiteral("estribos reservados %1 após %2 exclusões").arg(estribos).arg(feitas);
                return QString();
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstOrdensVenda)
#include "tst_ordens_venda.moc"
