// Two PCs moving the stock of the same products at once (two processes on one data folder): one
// reserves orders of a composite product with a concrete mix, the other gives delivered units back
// and releases them. Every row change is computed from the row as stored, inside the command's
// transaction, so each product ends with exactly the sum of the runs that succeeded.
#include "core/BancoDados.h"
#include "core/Reserva.h"
#include "core/Transacao.h"
#include "testing/DoisEscritores.h"
#include "testing/Fixture.h"
#include <QtTest>
#include <cmath>

using comum::BancoDados;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;

namespace {

// A (101) made of 2 B and 1 C, with 500 l of mix 7 per unit; B (102) made of 3 C. Cement (7):
// 350 kg per m3, 50 kg a bag, so 3.5 bags per unit of A; labour (15): 2 per m3, 1 per unit of A.
void Fixture(BancoDados& b) {
    b.executa("UPDATE Produtos SET Fisico = 1000, Reservado = 0, Disponivel = 1000, SemDono = 0");
    b.executa(
        "INSERT INTO Produtos (CodigoProduto, NomeProduto, CodigoLinha, Unidade, Composto, CodigoTraco, "
        "Volume, Fisico, Reservado, Disponivel, SemDono) VALUES "
        "(101, 'Painel A', 1, 1, -1, 7, 500, 100, 0, 100, 100), (102, 'Viga B', 1, 1, -1, 0, 0, 100, 0, 100, 100), "
        "(103, 'Estribo C', 1, 1, 0, 0, 0, 100, 0, 100, 0)");
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES "
              "(101, 102, 2), (101, 103, 1), (102, 103, 3)");
    b.executa("INSERT INTO Deviro (Codigo, CodigoTraco, NomeTraco, Plantao, Volumetrico, Cimento, TracoCimentoCod, "
              "MaodeObra) VALUES (1, 7, 'Fck 20', -1, 0, 350, 7, 2)");
}

} // namespace

class TstDoisEscritoresReserva : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mesmosProdutos() {
        // Writer 0 reserves 2 of A per run; writer 1 gives 1 delivered unit of A back and releases it.
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            comum::Transacao t(b);
            if (e.escritor == 0) {
                vendas::ReservandoEstoque(b, 101, 2, false);
            } else {
                vendas::ReservandoComposicao(b, 101, 1, false);
                vendas::ReservandoEstoque(b, 101, 1, true);
            }
            t.confirma();
        });
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            Fixture(*b);
        }
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& execucoes) {
                int reservas = 0, devolucoes = 0;
                for (const Execucao& e : execucoes)
                    if (e.ok) ++(e.escritor == 0 ? reservas : devolucoes);
                if (!reservas || !devolucoes) return QStringLiteral("um dos escritores não gravou nenhuma vez");
                // Net units of A reserved, and units of A given back to physical stock.
                const double r = 2.0 * reservas - devolucoes, f = devolucoes;
                struct Esperado {
                    qint64 codigo;
                    double fisico, reservado;
                };
                const Esperado esperados[] = {{101, 100 + f, r + f},
                                              {102, 100 + 2 * f, 2 * (r + f)},
                                              {103, 100, 7 * r},
                                              {7, 1000, 3.5 * r},
                                              {15, 1000, r}};
                for (const Esperado& x : esperados) {
                    QSqlQuery q = b.consulta(
                        "SELECT Fisico, Reservado, Disponivel FROM Produtos WHERE CodigoProduto = ?", {x.codigo});
                    q.next();
                    const double fisico = q.value(0).toDouble(), reservado = q.value(1).toDouble(),
                                 disponivel = q.value(2).toDouble();
                    if (std::abs(fisico - x.fisico) > 1e-6 || std::abs(reservado - x.reservado) > 1e-6)
                        return QStringLiteral("produto %1: físico %2 e reservado %3, esperados %4 e %5 "
                                              "(%6 reservas, %7 devoluções)")
                            .arg(x.codigo)
                            .arg(fisico)
                            .arg(reservado)
                            .arg(x.fisico)
                            .arg(x.reservado)
                            .arg(reservas)
                            .arg(devolucoes);
                    if (std::abs(disponivel - (fisico - reservado)) > 1e-6)
                        return QStringLiteral("produto %1: disponível %2 não é físico - reservado")
                            .arg(x.codigo)
                            .arg(disponivel);
                }
                return QString();
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstDoisEscritoresReserva)
#include "tst_dois_escritores_reserva.moc"
