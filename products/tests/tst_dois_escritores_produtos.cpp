// Two PCs on one catalog (two processes): both adding composite products to one line, and one
// deleting and re-creating a line while the other adds products to it. Every save reported is
// whole in the database, nothing a failed save wrote stays, and no product or composition row is
// left pointing at a line or product that is gone.
#include "core/BancoDados.h"
#include "core/ExcluindoProduto.h"
#include "core/GravandoLinha.h"
#include "core/GravandoProduto.h"
#include "testing/DoisEscritores.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QtTest>

using comum::BancoDados;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;
using namespace produtos;

namespace {

ProdutoTela Novo(const QString& nome, const QString& linha) {
    ProdutoTela p;
    p.nome = nome;
    p.linha = linha;
    p.tipo = "Produto";
    p.unidade = "unid";
    p.composto = true;
    p.estoque = 1;
    p.composicao = {{}, {0, 11, 2, false, 1}, {0, 12, 1, false, 2}};
    return p;
}

int Conta(BancoDados& b, const QString& sql, const QVariantList& p = {}) {
    return b.valor(sql, p).toInt();
}

// Rows that point at nothing: the catalog the other PC left half-deleted.
QString Orfaos(BancoDados& b) {
    if (const int n = Conta(b, "SELECT COUNT(*) FROM Produtos WHERE CodigoLinha IS NOT NULL AND CodigoLinha NOT IN "
                               "(SELECT CodigoLinha FROM Linhas)"))
        return QStringLiteral("%1 produto(s) sem linha").arg(n);
    if (const int n = Conta(b, "SELECT COUNT(*) FROM Composicao WHERE CodigoProduto NOT IN "
                               "(SELECT CodigoProduto FROM Produtos)"))
        return QStringLiteral("%1 linha(s) de composição de produto inexistente").arg(n);
    return {};
}

} // namespace

class TstDoisEscritoresProdutos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void produtosDaMesmaLinha() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            comum::teste::InstalaFalsos falsos;
            if (GravaProduto(b, Novo(e.etiqueta, "Blocos"), false, false).situacao != Situacao::Gravado)
                throw std::runtime_error("recusado");
        });
        comum::teste::PastaDadosTeste dados;
        dados.abre()->executa("INSERT INTO Linhas (NomeLinha, Insumo) VALUES ('Blocos', 0)");
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& execucoes) {
                for (const Execucao& e : execucoes) {
                    const QVariant codigo =
                        b.valor("SELECT CodigoProduto FROM Produtos WHERE NomeProduto = ?", {e.etiqueta});
                    if (codigo.isNull() == e.ok)
                        return QStringLiteral("a gravação %1 (%2) não corresponde ao banco").arg(e.etiqueta).arg(e.ok);
                    if (e.ok && Conta(b, "SELECT COUNT(*) FROM Composicao WHERE CodigoProduto = ?", {codigo}) != 2)
                        return QStringLiteral("a composição de %1 não está inteira").arg(e.etiqueta);
                }
                return Orfaos(b);
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        QVERIFY(!escritores.execucoes().isEmpty());
    }

    void linhaExcluidaEnquantoOutroInclui() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            comum::teste::InstalaFalsos falsos;
            if (e.escritor == 0) {
                // Deletes the line when it exists, else creates it again.
                const QVariant linha = b.valor("SELECT CodigoLinha FROM Linhas WHERE NomeLinha = 'Alvo'");
                if (linha.isNull())
                    CriaLinha(b, {"Alvo", false, 0, 0, 0, QDate()});
                else
                    ExcluiLinha(b, linha.toLongLong(), "Alvo");
            } else {
                // Refused when the line is gone at the moment of the write: nothing may be written then.
                GravaProduto(b, Novo(e.etiqueta, "Alvo"), false, false);
            }
        });
        comum::teste::PastaDadosTeste dados;
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>&) {
            if (Conta(b, "SELECT COUNT(*) FROM Linhas WHERE NomeLinha = 'Alvo'") > 1)
                return QStringLiteral("a linha foi criada duas vezes");
            if (Conta(b, "SELECT COUNT(*) FROM Produtos WHERE CodigoLinha IS NULL AND CodigoProduto > 15"))
                return QStringLiteral("produto gravado sem linha");
            return Orfaos(b);
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstDoisEscritoresProdutos)
#include "tst_dois_escritores_produtos.moc"
