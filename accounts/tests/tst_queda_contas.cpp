// The chart's writes under a crash at every write step (the item save that creates its Setor,
// Grupo and Conta, the delete of an account), and two PCs saving under the same missing parents
// at once: each parent and each item ends as one row.
#include "core/BancoDados.h"
#include "core/ExclusaoContas.h"
#include "core/GravacaoContas.h"
#include "testing/DoisEscritores.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QtTest>
#include <stdexcept>

using comum::BancoDados;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;

namespace {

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
    void gravaItemComPaisNovos() {
        const auto r = comum::teste::VerificaQueda([](BancoDados&) {},
                                                   [](BancoDados& b) {
                                                       if (contas::Gravando(b, Tela("Item Novo")).Fim !=
                                                           contas::FimGravacao::Gravado)
                                                           throw std::runtime_error("não gravou");
                                                   },
                                                   tabelas);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    void exclui_data() {
        QTest::addColumn<int>("nivel");
        QTest::newRow("item") << 4;
        QTest::newRow("Grupo") << 2;
    }
    void exclui() {
        QFETCH(int, nivel);
        const auto r = comum::teste::VerificaQueda(
            [](BancoDados& b) {
                b.executa("INSERT INTO NivelCategoria2 (Codigo, CodigoCategoria1, Nome) VALUES (100, 7, 'G')");
                b.executa("INSERT INTO NivelCategoria3 (Codigo, CodigoCategoria2, Nome) VALUES (200, 99, 'C')");
                b.executa("INSERT INTO NivelCategoria4 (Codigo, CodigoCategoria3, Nome, CodigoProduto) VALUES "
                          "(300, 200, 'I', 0), (301, 200, 'J', 0)");
            },
            [nivel](BancoDados& b) {
                if (!contas::ExcluiConta(b, nivel, nivel == 4 ? 300 : 100).Excluido)
                    throw std::runtime_error("não excluiu");
            },
            tabelas);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    // Both PCs type the same new Setor, Grupo and Conta; every other run saves the same item, the
    // rest an item of their own.
    void doisPcsComPaisNovos() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            contas::Gravando(b, Tela(e.vez % 2 ? e.etiqueta : QStringLiteral("Item Comum")));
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
};

QTEST_GUILESS_MAIN(TstQuedaContas)
#include "tst_queda_contas.moc"
