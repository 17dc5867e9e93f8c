// Two PCs typing production reports against the same order at once (two processes on one data
// folder). Each picks the next report number as the window would, before saving, so both often
// pick the same one: the save checks it again under the write lock and refuses the second, which
// then tries the next. Every
// report that landed counts once in the stock and in the sale item, and no number is held twice.
#include "core/BancoDados.h"
#include "core/RelatorioProducao.h"
#include "testing/DoisEscritores.h"
#include "testing/ExclusaoConcorrente.h"
#include "testing/Fixture.h"
#include <QtTest>
#include <cmath>

using comum::BancoDados;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;
using namespace producao;

namespace {

// Sale 1 buys 100000 Viga (102 = 2 Arame 103) on FAA0001.
void Fixture(BancoDados& b) {
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (10, 'Pré-moldados', 0)");
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto, Fisico, Reservado, "
              "Disponivel, SemDono) VALUES (102, 'Viga', 10, 1, -1, 0, 0, 0, 0), "
              "(103, 'Arame', 3, 6, 0, 100000, 100000, 0, 0)");
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (102, 103, 2)");
    b.executa("INSERT INTO Venda (Codigo, NumeroDocumento, Venda) VALUES (1, 'PAA0001', -1)");
    b.executa("INSERT INTO VendaProdutos (Codigo, CodigoProduto, QdeComprada, QdeProduzida, Produzido) VALUES "
              "(1, 102, 100000, 0, 0)");
    b.executa("INSERT INTO VendaOrdemFabrica (NumOrdem, Codigo, NumeroDocto, Produzido) VALUES (1, 1, 'FAA0001', 0)");
    b.executa("INSERT INTO VendaFabricar (NumOrdem, CodigoProduto, QdeFabricar) VALUES (1, 102, 100000)");
}

double Valor(BancoDados& b, const char* sql) {
    return b.valor(QString::fromLatin1(sql)).toDouble();
}

comum::teste::Desfecho Desfecho(GravacaoRelatorio::Resultado r) {
    switch (r) {
    case GravacaoRelatorio::NaoEncontrado:
        return comum::teste::Desfecho::Excluido;
    case GravacaoRelatorio::Alterado:
        return comum::teste::Desfecho::Alterado;
    default:
        return comum::teste::Desfecho::Gravado;
    }
}

} // namespace

class TstDoisEscritoresRelatorioProducao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mesmaOrdem() {
        // Writer 0 makes 1 Viga per report, writer 1 makes 2; the run's number goes in HomemConcreto.
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            int proximo = b.valor("SELECT COUNT(*) FROM VendaOrdemProd").toInt() + 1;
            RelatorioProducao r;
            r.NumeroDocto = QStringLiteral("MAA%1").arg(proximo, 4, 10, QLatin1Char('0'));
            r.DataEmissao = QDate(2009, 8, 20);
            r.HomemConcreto = e.escritor * 100000 + e.vez;
            ItemRelatorio item;
            item.NumeroOrdem = QStringLiteral("FAA-0001");
            item.CodigoProduto = 102;
            item.QdeProduzida = e.escritor + 1;
            item.CodigoVenda = 1;
            item.NumOrdem = 1;
            item.Posicao = 1;
            r.Itens = {ItemRelatorio{}, item};
            r.Guardados = {ItemRelatorio{}};
            // A number the other PC took meanwhile is refused; the clerk types the next one, so
            // each writer lands however the two interleave.
            while (GravandoRelatorio(b, r).resultado == GravacaoRelatorio::NumeroExistente)
                r.NumeroDocto = QStringLiteral("MAA%1").arg(++proximo, 4, 10, QLatin1Char('0'));
        });
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            Fixture(*b);
        }
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>&) {
            int relatorios[2] = {0, 0};
            QSqlQuery q = b.consulta("SELECT HomemConcreto FROM VendaOrdemProd");
            while (q.next())
                ++relatorios[q.value(0).toInt() / 100000];
            if (!relatorios[0] || !relatorios[1])
                return QStringLiteral("um dos escritores não gravou nenhum relatório");
            if (Valor(b, "SELECT COUNT(*) FROM (SELECT NumeroDocto FROM VendaOrdemProd GROUP BY NumeroDocto "
                         "HAVING COUNT(*) > 1)") != 0)
                return QStringLiteral("um número de relatório gravado duas vezes");
            const double feito = relatorios[0] + 2.0 * relatorios[1];
            const double linhas = Valor(b, "SELECT SUM(QdeVedididu) FROM VendaVedididu");
            const double item = Valor(b, "SELECT QdeProduzida FROM VendaProdutos");
            const double viga = Valor(b, "SELECT Fisico FROM Produtos WHERE CodigoProduto = 102");
            const double arame = Valor(b, "SELECT Fisico FROM Produtos WHERE CodigoProduto = 103");
            const double arameReservado = Valor(b, "SELECT Reservado FROM Produtos WHERE CodigoProduto = 103");
            if (std::abs(linhas - feito) > 1e-9 || std::abs(item - feito) > 1e-9 || std::abs(viga - feito) > 1e-9 ||
                std::abs(arame - (100000 - 2 * feito)) > 1e-9 || std::abs(arameReservado - (100000 - 2 * feito)) > 1e-9)
                return QStringLiteral("feito %1: linhas %2, item %3, viga %4, arame %5/%6")
                    .arg(feito)
                    .arg(linhas)
                    .arg(item)
                    .arg(viga)
                    .arg(arame)
                    .arg(arameReservado);
            return QString();
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // Two screens alter one report: each counts one more man-hour on what it read and sets the line
    // to its own quantity. A save over the other PC's is refused and writes nothing: no count is
    // lost, and the stock and the sale item hold exactly the line stored.
    void alteracaoNoMesmoRelatorio() {
        comum::teste::AlteracaoConcorrente c;
        c.edita = [](BancoDados& b, const QString&) {
            RelatorioProducao r = *LeRelatorio(b, 1);
            r.HomemConcreto += 1;
            r.Itens[1].QdeProduzida = r.Itens[1].QdeProduzida == 1 ? 2 : 1;
            r.Itens[1].Alterado = true;
            return std::function([r](BancoDados& b) { return Desfecho(GravandoRelatorio(b, r).resultado); });
        };
        DoisEscritores escritores(comum::teste::ComandoAlteracaoConcorrente(c));
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            Fixture(*b);
            comum::teste::PreparaExclusaoConcorrente(*b);
            RelatorioProducao r;
            r.NumeroDocto = QStringLiteral("MAA0001");
            r.DataEmissao = QDate(2009, 8, 20);
            ItemRelatorio item;
            item.NumeroOrdem = QStringLiteral("FAA-0001");
            item.CodigoProduto = 102;
            item.QdeProduzida = 1;
            item.CodigoVenda = 1;
            item.NumOrdem = 1;
            item.Posicao = 1;
            r.Itens = {ItemRelatorio{}, item};
            r.Guardados = {ItemRelatorio{}};
            QCOMPARE(GravandoRelatorio(*b, r).NumRelatorio, qint64(1));
        }
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>&) {
            const double linha = Valor(b, "SELECT SUM(QdeVedididu) FROM VendaVedididu");
            const double item = Valor(b, "SELECT QdeProduzida FROM VendaProdutos");
            const double viga = Valor(b, "SELECT Fisico FROM Produtos WHERE CodigoProduto = 102");
            const double arame = Valor(b, "SELECT Fisico FROM Produtos WHERE CodigoProduto = 103");
            if (item != linha || viga != linha || arame != 100000 - 2 * linha)
                return QStringLiteral("linha %1: item %2, viga %3, arame %4").arg(linha).arg(item).arg(viga).arg(arame);
            if (Valor(b, "SELECT QdeFaltante FROM VendaVedididu") != 100000 - linha)
                return QStringLiteral("a falta da linha não é a que resta depois dela");
            return comum::teste::ConfereAlteracaoConcorrente(
                b, b.valor("SELECT HomemConcreto FROM VendaOrdemProd WHERE NumRelatorio = 1").toLongLong());
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // One PC deletes reports while the other saves the one it had open: a save of a report gone says
    // so and writes nothing.
    void exclusaoDuranteAEdicao() {
        comum::teste::ExclusaoConcorrente c;
        c.primeiro = [](BancoDados& b) { return b.valor("SELECT min(NumRelatorio) FROM VendaOrdemProd").toLongLong(); };
        c.exclui = [](BancoDados& b, qint64 n) { ExcluindoRelatorio(b, n); };
        c.edita = [](BancoDados& b, qint64 n, const QString&) {
            RelatorioProducao r = LeRelatorio(b, n).value_or(RelatorioProducao{});
            r.NumRelatorio = n;
            r.HomemConcreto += 1;
            return std::function([r](BancoDados& b) { return Desfecho(GravandoRelatorio(b, r).resultado); });
        };
        DoisEscritores escritores(comum::teste::ComandoExclusaoConcorrente(c));
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            Fixture(*b);
            comum::teste::PreparaExclusaoConcorrente(*b);
            for (int i = 1; i <= 400; ++i)
                b->executa(
                    "INSERT INTO VendaOrdemProd (NumeroDocto, DataEmissao, HomemConcreto) VALUES (?, '2009-08-20', 0)",
                    {QStringLiteral("MAA%1").arg(i, 4, 10, QLatin1Char('0'))});
        }
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>&) {
            return comum::teste::ConfereExclusaoConcorrente(b, "SELECT 1 FROM VendaOrdemProd WHERE NumRelatorio = ?");
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstDoisEscritoresRelatorioProducao)
#include "tst_dois_escritores_relatorio_producao.moc"
