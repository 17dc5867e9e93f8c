// Two PCs saving new stand-alone orders at once (two processes on one data folder): each order
// takes its number inside its save's transaction, so no two orders share one, the counter ends at
// the last number given, and every saved order's reservation lands down the composition.
#include "core/BancoDados.h"
#include "core/OrdemAvulsa.h"
#include "testing/DoisEscritores.h"
#include "testing/Fixture.h"
#include <QSet>
#include <QSqlQuery>
#include <QtTest>
#include <cmath>

using comum::BancoDados;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;
using namespace vendas;

namespace {

// Laje (101) plain; Poste (102) made of 2 Estribo (103).
void Fixture(BancoDados& b) {
    // The line's name has to match the "Pré-Moldados" given with the writers' items, which point
    // to this line's products 101 and 102.
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (10, 'Pré-Moldados', 0)");
    // Composto is -1 for a composite product and 0 for a plain one. Disponivel starts equal to
    // Fisico, 1000 for all three, which lets the final check expect 1000 minus the reserved
    // quantity.
    b.executa("INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto, Fisico, Reservado, "
              "Disponivel, SemDono) VALUES (101, 'Laje', 10, 1, 0, 1000, 0, 1000, 0), "
              "(102, 'Poste', 10, 1, -1, 1000, 0, 1000, 1000), (103, 'Estribo', 3, 6, 0, 1000, 0, 1000, 0)");
    // One Poste takes 2 Estribo, so reserving 3 Poste must also reserve 6 Estribo.
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (102, 103, 2)");
}

} // namespace

class TstDoisEscritoresOrdemAvulsa : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ordensNovas() {
        // Writer 0 orders 2 Laje and 1 Poste a run; writer 1 orders 3 Poste.
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            // The check below expects two item rows from a run of writer 0 and one from a run of
            // writer 1, so what the list starts with must add no row of its own.
            ItensAvulsos itens(1);
            if (e.escritor == 0) {
                itens << ItemAvulso{"Produto", "Laje", "Pré-Moldados", "unid", 2, 101, 1}
                      << ItemAvulso{"Produto", "Poste", "Pré-Moldados", "unid", 1, 102, 2};
            } else {
                itens << ItemAvulso{"Produto", "Poste", "Pré-Moldados", "unid", 3, 102, 1};
            }
            // No order number is handed over here; the check reads the numbers back from the
            // table.
            GravandoOrdemAvulsa(b, 0, QDate(2009, 8, 31), itens, ItensAvulsos(1));
        });
        comum::teste::PastaDadosTeste dados;
        {
            // The inner block drops this handle before the writers start on the same file.
            auto b = dados.abre();
            Fixture(*b);
        }
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& execucoes) {
                // Successful runs by writer, indexed by escritor, 0 or 1. The expected values
                // below derive from these counts, because a failed run must leave nothing behind.
                int ok[2] = {0, 0};
                for (const Execucao& e : execucoes)
                    if (e.ok) ++ok[e.escritor];
                // Without a success on both sides the two writers never competed and the sums
                // would prove nothing.
                if (!ok[0] || !ok[1]) return QStringLiteral("um dos escritores não gravou nenhuma vez");
                const int total = ok[0] + ok[1];

                // Numbers FAA0001 .. FAA<total>, each once, and the counter at the last.
                QSet<QString> numeros;
                QSqlQuery q = b.consulta("SELECT NumeroDocto FROM VendaOrdemFabrica");
                int ordens = 0;
                while (q.next()) {
                    ++ordens;
                    numeros.insert(q.value(0).toString());
                }
                if (ordens != total)
                    return QStringLiteral("%1 ordens gravadas para %2 gravações bem-sucedidas").arg(ordens).arg(total);
                if (numeros.size() != ordens) return QStringLiteral("duas ordens com o mesmo número");
                // The number is padded with zeros to four digits, so 7 is looked up as FAA0007 and
                // 12 as FAA0012. A gap would mean a number taken by a save that did not finish.
                for (int n = 1; n <= total; ++n)
                    if (!numeros.contains(QStringLiteral("FAA%1").arg(n, 4, 10, QLatin1Char('0'))))
                        return QStringLiteral("falta o número %1").arg(n);
                const QString contador = b.valor("SELECT UltimaOrdemFabricacao FROM DadosEmpresa").toString();
                if (contador != QStringLiteral("FAA%1").arg(total, 4, 10, QLatin1Char('0')))
                    return QStringLiteral("contador em %1 depois de %2 ordens").arg(contador).arg(total);
                const int linhas = b.valor("SELECT COUNT(*) FROM VendaFabricar").toInt();
                // With 4 successful runs of writer 0 and 3 of writer 1, 2 * 4 + 3 = 11 rows are
                // expected.
                if (linhas != 2 * ok[0] + ok[1]) return QStringLiteral("%1 linhas de itens").arg(linhas);

                struct Esperado {
                    qint64 codigo;
                    double reservado;
                };
                // For the same 4 and 3 runs: 8 Laje, 4 + 9 = 13 Poste, and 26 Estribo through the
                // composition.
                const Esperado esperados[] = {
                    {101, 2.0 * ok[0]}, {102, ok[0] + 3.0 * ok[1]}, {103, 2 * (ok[0] + 3.0 * ok[1])}};
                for (const Esperado& x : esperados) {
                    QSqlQuery p =
                        b.consulta("SELECT Reservado, Disponivel FROM Produtos WHERE CodigoProduto = ?", {x.codigo});
                    p.next();
                    const double reservado = p.value(0).toDouble(), disponivel = p.value(1).toDouble();
                    // The quantities are doubles, hence the tolerance. Orders reserve and take
                    // nothing from Fisico, so 26 reserved Estribo leave 974 available.
                    if (std::abs(reservado - x.reservado) > 1e-9 || std::abs(disponivel - (1000 - x.reservado)) > 1e-9)
                        return QStringLiteral("produto %1: reservado %2 e disponível %3, reservado esperado %4")
                            .arg(x.codigo)
                            .arg(reservado)
                            .arg(disponivel)
                            .arg(x.reservado);
                }
                return QString();
            });
        // An empty text means that the checks passed; otherwise the text is the failure shown.
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

// This main builds a QCoreApplication, which is enough because the test opens no window.
QTEST_GUILESS_MAIN(TstDoisEscritoresOrdemAvulsa)
#include "tst_dois_escritores_ordem_avulsa.moc"
