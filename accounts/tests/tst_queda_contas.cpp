// The chart's writes under a crash at every write step (the saves of both views, among them the
// item save that creates its Setor, Grupo and Conta, and the delete of an account), and two PCs saving under the same
// missing parents at once: each parent and each item ends as one row.
#include "core/BancoDados.h"
#include "core/ExclusaoContas.h"
#include "core/GravacaoContas.h"
#include "core/PlanoContas.h"
#include "testing/DoisEscritores.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QSqlQuery>
#include <QtTest>
#include <stdexcept>

using comum::BancoDados;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;

namespace {

// The save as the window makes it: an alteration carries the fingerprint Alterar read.
contas::ResultadoGravacao Grava(comum::BancoDados& b, contas::ContaNaTela t) {
    if (t.CodigoAlterado != 0)
        if (const auto lida = contas::LeParaAlterar(b, t.Nivel, t.CodigoAlterado)) t.Impressao = lida->Impressao;
    return contas::Gravando(b, t);
}

const QStringList tabelas = {"NivelCategoria1", "NivelCategoria2", "NivelCategoria3", "NivelCategoria4"};

contas::ContaNaTela Tela(const QString& item) {
    contas::ContaNaTela t;
    t.Nivel = 4;
    t.Nomes = {"Despesas", "Setor Novo", "Grupo Novo", "Conta Nova", item};
    return t;
}

// Rows named so under the chain of the new parents: "n1/n2/n3" counts, or the item's count.
int Quantos(BancoDados& b, int nivel, const QString& nome) {
    return b.valor(QStringLiteral("SELECT COUNT(*) FROM NivelCategoria%1 WHERE Nome = ?").arg(nivel), {nome}).toInt();
}

} // namespace

class TstQuedaContas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every kind of save: the item with its new Setor, Grupo and Conta, an insert and alters of
    // the level view (a Conta has no lock column), an item moved under a Conta typed new.
    void grava_data() {
        QTest::addColumn<int>("nivel");
        QTest::addColumn<QStringList>("nomes");
        QTest::addColumn<qint64>("alterado");
        QTest::newRow("item com Setor, Grupo e Conta novos") << 4 << Tela("Item Novo").Nomes << qint64(0);
        QTest::newRow("Conta nova na vista de níveis")
            << 3 << QStringList{"Despesas", "Despesas Diversas", "G", "Conta Nova"} << qint64(0);
        QTest::newRow("Grupo alterado") << 2 << QStringList{"Despesas", "Despesas Diversas", "G2"} << qint64(100);
        QTest::newRow("Conta alterada") << 3 << QStringList{"Despesas", "Despesas Diversas", "G", "C'2"} << qint64(200);
        QTest::newRow("item levado a uma Conta nova")
            << 4 << QStringList{"Despesas", "Despesas Diversas", "G", "Conta Nova", "I2"} << qint64(300);
    }
    void grava() {
        QFETCH(int, nivel);
        QFETCH(QStringList, nomes);
        QFETCH(qint64, alterado);
        const auto r = comum::teste::VerificaQueda(
            [](BancoDados& b) {
                b.executa("INSERT INTO NivelCategoria2 (Codigo, CodigoCategoria1, Nome) VALUES (100, 15, 'G')");
                b.executa("INSERT INTO NivelCategoria3 (Codigo, CodigoCategoria2, Nome) VALUES (200, 100, 'C')");
                b.executa("INSERT INTO NivelCategoria4 (Codigo, CodigoCategoria3, Nome, CodigoProduto) VALUES "
                          "(300, 200, 'I', 0)");
            },
            [=](BancoDados& b) {
                contas::ContaNaTela t;
                t.Nivel = nivel;
                t.Nomes = nomes;
                t.CodigoAlterado = alterado;
                if (Grava(b, t).Fim != contas::FimGravacao::Gravado) throw std::runtime_error("não gravou");
            },
            tabelas);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    void exclui_data() {
        QTest::addColumn<int>("nivel");
        QTest::newRow("item") << 4;
        QTest::newRow("Grupo") << 2;
        QTest::newRow("Conta") << 3;
        QTest::newRow("Setor") << 1;
    }
    void exclui() {
        QFETCH(int, nivel);
        const auto r = comum::teste::VerificaQueda(
            [](BancoDados& b) {
                b.executa("INSERT INTO NivelCategoria1 (Codigo, CodigoCategoria0, Nome) VALUES (50, 2, 'S')");
                b.executa("INSERT INTO NivelCategoria2 (Codigo, CodigoCategoria1, Nome) VALUES (100, 7, 'G')");
                b.executa("INSERT INTO NivelCategoria3 (Codigo, CodigoCategoria2, Nome) VALUES (200, 99, 'C'), "
                          "(201, 99, 'D')");
                b.executa("INSERT INTO NivelCategoria4 (Codigo, CodigoCategoria3, Nome, CodigoProduto) VALUES "
                          "(300, 200, 'I', 0), (301, 200, 'J', 0)");
            },
            [nivel](BancoDados& b) {
                if (!contas::ExcluiConta(b, nivel,
                                         nivel == 4   ? 300
                                         : nivel == 3 ? 201
                                         : nivel == 2 ? 100
                                                      : 50)
                         .Excluido)
                    throw std::runtime_error("não excluiu");
            },
            tabelas);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    // Both PCs type the same new Setor, Grupo and Conta; every other run saves the same item, the
    // rest an item of their own.
    void doisPcsComPaisNovos() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            Grava(b, Tela(e.vez % 2 ? e.etiqueta : QStringLiteral("Item Comum")));
        });
        comum::teste::PastaDadosTeste dados;
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& execucoes) {
                bool algum = false, comum = false;
                for (const Execucao& e : execucoes) {
                    algum = algum || e.ok;
                    if (e.vez % 2 == 0) {
                        comum = comum || e.ok;
                        continue;
                    }
                    const int n = Quantos(b, 4, e.etiqueta);
                    if (n != (e.ok ? 1 : 0))
                        return QStringLiteral("item %1: %2 linhas (execução %3)")
                            .arg(e.etiqueta)
                            .arg(n)
                            .arg(e.ok ? "gravou" : "falhou");
                }
                if (!algum) return QStringLiteral("nenhuma gravação");
                for (const auto& [nivel, nome] :
                     {std::pair{1, QStringLiteral("Setor Novo")}, std::pair{2, QStringLiteral("Grupo Novo")},
                      std::pair{3, QStringLiteral("Conta Nova")}})
                    if (const int n = Quantos(b, nivel, nome); n != 1)
                        return QStringLiteral("%1: %2 linhas").arg(nome).arg(n);
                if (const int n = Quantos(b, 4, QStringLiteral("Item Comum")); n != (comum ? 1 : 0))
                    return QStringLiteral("Item Comum: %1 linhas").arg(n);
                // Every item under the one new Conta, which is under the one new Grupo and Setor.
                const int fora = b.valor("SELECT COUNT(*) FROM NivelCategoria4 I "
                                         "LEFT JOIN NivelCategoria3 C ON C.Codigo = I.CodigoCategoria3 "
                                         "LEFT JOIN NivelCategoria2 G ON G.Codigo = C.CodigoCategoria2 "
                                         "LEFT JOIN NivelCategoria1 S ON S.Codigo = G.CodigoCategoria1 "
                                         "WHERE S.Nome IS NOT 'Setor Novo' OR S.CodigoCategoria0 IS NOT 2")
                                     .toInt();
                if (fora) return QStringLiteral("%1 itens fora da cadeia nova").arg(fora);
                return QString();
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // One PC saves items under the new Setor, Grupo and Conta while the other deletes those items
    // and then the Conta: the Conta's delete and an item's save never cross, so no item is left
    // under a Conta that is gone, and no name is doubled.
    void doisPcsExcluiEnquantoGrava() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            if (e.escritor == 0) {
                Grava(b, Tela(e.etiqueta));
                return;
            }
            qint64 pai = 2;
            for (int nivel = 1; nivel <= 3; ++nivel) {
                const auto achado = contas::AchaConta(b, nivel, Tela({}).Nomes.at(nivel), pai);
                if (!achado) return;
                pai = *achado;
            }
            QList<qint64> itens;
            QSqlQuery q = b.consulta("SELECT Codigo FROM NivelCategoria4 WHERE CodigoCategoria3 = ?", {pai});
            while (q.next())
                itens << q.value(0).toLongLong();
            q.finish();
            for (qint64 item : itens)
                contas::ExcluiConta(b, 4, item);
            contas::ExcluiConta(b, 3, pai);
        });
        comum::teste::PastaDadosTeste dados;
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& execucoes) {
                int gravados = 0, excluidos = 0;
                for (const Execucao& e : execucoes)
                    if (e.escritor == 0 && e.ok) {
                        ++gravados;
                        excluidos += Quantos(b, 4, e.etiqueta) == 0;
                    }
                if (!gravados || !excluidos)
                    return QStringLiteral("%1 gravados, %2 excluídos: as duas pontas não se cruzaram")
                        .arg(gravados)
                        .arg(excluidos);
                const int orfaos = b.valor("SELECT COUNT(*) FROM NivelCategoria4 I LEFT JOIN NivelCategoria3 C "
                                           "ON C.Codigo = I.CodigoCategoria3 WHERE C.Codigo IS NULL")
                                       .toInt();
                if (orfaos) return QStringLiteral("%1 itens sem Conta").arg(orfaos);
                for (const auto& [nivel, nome] :
                     {std::pair{1, QStringLiteral("Setor Novo")}, std::pair{2, QStringLiteral("Grupo Novo")},
                      std::pair{3, QStringLiteral("Conta Nova")}})
                    if (const int n = Quantos(b, nivel, nome); n > 1)
                        return QStringLiteral("%1: %2 linhas").arg(nome).arg(n);
                return QString();
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstQuedaContas)
#include "tst_queda_contas.moc"
