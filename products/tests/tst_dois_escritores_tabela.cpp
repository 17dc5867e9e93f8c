// Two PCs (two processes) on the sheet's save: one saving the physical stock and a rate while the
// other reserves stock as an order does, both saving the input sheet at once, and two sheets open
// on one product changing one cell or two. A reservation is
// never lost, Disponivel and SemDono follow what is stored, and each day has exactly one
// CorrecaoMonetaria row.
#include "core/BancoDados.h"
#include "core/EstoqueLivre.h"
#include "core/GravandoTabela.h"
#include "core/Transacao.h"
#include "testing/DoisEscritores.h"
#include "testing/ExclusaoConcorrente.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QThread>
#include <QtTest>

using comum::BancoDados;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;
using namespace produtos;

namespace {

constexpr qint64 Produto = 700;

void Prepara(BancoDados& b) {
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (40, 'Areias', -1)");
    b.executa("INSERT INTO Produtos (CodigoProduto, CodigoLinha, NomeProduto, Fisico, Reservado, Disponivel, SemDono, "
              "PrecoCustoComPerda, Minimo, Lucro) VALUES (700, 40, 'Areia Lavada', 1000, 0, 1000, 0, 100000, 0, 0)");
}

void SalvaPlanilha(BancoDados& b, const Execucao& e) {
    comum::teste::InstalaFalsos falsos;
    EdicaoTabela edicao;
    edicao.CodigoProduto = Produto;
    edicao.Fisico = 1000 + e.vez;
    edicao.Lucro = e.vez;
    edicao.PrecoCustoComPerda = 10;
    GravandoTabela(b, {edicao}, true);
}

// The sheet as it reads product 700, with one cell edited to one more than it read (the count),
// saved after the pause; "altered" when the save left that cell unwritten.
std::function<comum::teste::Desfecho(BancoDados&)> EditaCelula(BancoDados& b, bool minimo) {
    std::optional<ProdutoTabela> lido;
    {
        comum::LeituraUnica leitura(b);
        for (const ProdutoTabela& p : LeTabela(b, true))
            if (p.CodigoProduto == Produto) lido = p;
    }
    if (!lido) throw std::runtime_error("sem produto");
    EdicaoTabela e;
    e.CodigoProduto = Produto;
    e.lido = lido;
    if (minimo)
        e.Minimo = lido->Minimo + 1;
    else
        e.Lucro = lido->Lucro + 1;
    return [e](BancoDados& b) {
        comum::teste::InstalaFalsos falsos;
        const GravacaoTabela g = GravandoTabela(b, {e}, true);
        if (g.alterados.isEmpty()) return comum::teste::Desfecho::Gravado;
        if (g.alterados != QStringList{QStringLiteral("Areia Lavada: %1").arg(e.Minimo ? "Estoque Mínimo" : "BDI")})
            throw std::runtime_error(qPrintable(g.alterados.join('|')));
        return comum::teste::Desfecho::Alterado;
    };
}

QString IndiceDoDia(BancoDados& b) {
    const int n = b.valor("SELECT COUNT(*) FROM CorrecaoMonetaria WHERE date(DataCorretiva) = '2009-08-31'").toInt();
    return n == 1 ? QString() : QStringLiteral("%1 linhas de índice no dia").arg(n);
}

} // namespace

class TstDoisEscritoresTabela : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void planilhaEnquantoOutroReserva() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            if (e.escritor == 0) return SalvaPlanilha(b, e);
            comum::Transacao t(b);
            b.executa("UPDATE Produtos SET Reservado = Reservado + 1, Disponivel = Fisico - (Reservado + 1), "
                      "SemDono = " +
                      SemDonoSql("Composto", "Fisico - (Reservado + 1)") + " WHERE CodigoProduto = 700");
            t.confirma();
        });
        comum::teste::PastaDadosTeste dados;
        Prepara(*dados.abre());
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& execucoes) {
                int reservas = 0, planilhas = 0;
                for (const Execucao& e : execucoes)
                    if (e.ok) ++(e.escritor == 1 ? reservas : planilhas);
                QSqlQuery q =
                    b.consulta("SELECT Fisico, Reservado, Disponivel, SemDono FROM Produtos WHERE CodigoProduto = 700");
                if (!q.next()) return QStringLiteral("o produto sumiu");
                const double fisico = q.value(0).toDouble(), reservado = q.value(1).toDouble();
                if (reservado != reservas)
                    return QStringLiteral("reservado %1, mas %2 reservas gravadas").arg(reservado).arg(reservas);
                // An input has no free stock, whoever wrote last.
                if (q.value(2).toDouble() != fisico - reservado ||
                    q.value(3).toDouble() != SemDonoPelaRegra(false, fisico - reservado))
                    return QStringLiteral("disponível %1 e sem dono %2 com físico %3 e reservado %4")
                        .arg(q.value(2).toDouble())
                        .arg(q.value(3).toDouble())
                        .arg(fisico)
                        .arg(reservado);
                return planilhas ? IndiceDoDia(b) : QString();
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // Two sheets open on one product, both changing its minimum stock: a save over the other PC's
    // value leaves that cell unwritten and names it, so no saved value is lost.
    void duasPlanilhasNaMesmaCelula() {
        comum::teste::AlteracaoConcorrente c;
        c.edita = [](BancoDados& b, const QString&) { return EditaCelula(b, true); };
        const QString falha = comum::teste::RodaAlteracaoConcorrente(
            c, Prepara, QStringLiteral("SELECT Minimo FROM Produtos WHERE CodigoProduto = 700"));
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // Two sheets open on one product, one changing its minimum stock and the other its BDI: no
    // save is refused and both values stay.
    void duasPlanilhasEmCelulasDiferentes() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            const auto grava = EditaCelula(b, e.escritor == 0);
            QThread::msleep(20);
            if (grava(b) != comum::teste::Desfecho::Gravado) throw std::runtime_error("recusada");
        });
        comum::teste::PastaDadosTeste dados;
        Prepara(*dados.abre());
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& execucoes) {
                int minimos = 0, lucros = 0;
                for (const Execucao& e : execucoes)
                    if (e.ok) ++(e.escritor == 0 ? minimos : lucros);
                if (minimos == 0 || lucros == 0) return QStringLiteral("nada correu junto");
                QSqlQuery q = b.consulta("SELECT Minimo, Lucro FROM Produtos WHERE CodigoProduto = 700");
                if (!q.next()) return QStringLiteral("o produto sumiu");
                if (q.value(0).toInt() != minimos || q.value(1).toInt() != lucros)
                    return QStringLiteral("mínimo %1 e BDI %2, mas %3 e %4 gravações")
                        .arg(q.value(0).toInt())
                        .arg(q.value(1).toInt())
                        .arg(minimos)
                        .arg(lucros);
                return IndiceDoDia(b);
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    void duasPlanilhasUmIndice() {
        DoisEscritores escritores(SalvaPlanilha);
        comum::teste::PastaDadosTeste dados;
        Prepara(*dados.abre());
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& execucoes) {
                if (std::none_of(execucoes.begin(), execucoes.end(), [](const Execucao& e) { return e.ok; }))
                    return QStringLiteral("nenhuma gravação passou");
                return IndiceDoDia(b);
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstDoisEscritoresTabela)
#include "tst_dois_escritores_tabela.moc"
