// Two PCs on one catalog (two processes): both adding composite products to one line, one
// deleting and re-creating a line while the other adds products to it, and one altering a product
// while the other moves its stock (production, reservations). Every save reported is whole in the
// database, nothing a failed save wrote stays, and no product or composition row is
// left pointing at a line or product that is gone.
#include "core/BancoDados.h"
#include "core/EstoqueLivre.h"
#include "core/ExcluindoProduto.h"
#include "core/GravandoLinha.h"
#include "core/GravandoProduto.h"
#include "core/ImpressaoDocumento.h"
#include "core/Transacao.h"
#include "testing/DoisEscritores.h"
#include "testing/ExclusaoConcorrente.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QThread>
#include <QtTest>
#include <algorithm>
#include <iterator>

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

// Product 700 as the products view reads it for an edit, its minimum stock one more (the count).
ProdutoTela Lido(BancoDados& b, qint64 codigo) {
    comum::LeituraUnica leitura(b);
    ProdutoTela p;
    p.codigo = codigo;
    p.tipo = "Produto";
    QSqlQuery q = b.consulta("SELECT NomeProduto, Minimo, Fisico FROM Produtos WHERE CodigoProduto = ?", {codigo});
    if (q.next()) {
        p.nome = q.value(0).toString();
        p.minimo = q.value(1).toDouble() + 1;
        p.estoque = q.value(2).toDouble();
    }
    p.impressao = comum::ImpressaoDocumento(b, FormaProduto(), codigo);
    return p;
}

comum::teste::Desfecho Desfecho(Situacao s) {
    switch (s) {
    case Situacao::Alterado:
        return comum::teste::Desfecho::Alterado;
    case Situacao::Excluido:
        return comum::teste::Desfecho::Excluido;
    case Situacao::Gravado:
        return comum::teste::Desfecho::Gravado;
    default:
        throw std::runtime_error("recusado");
    }
}

// The edit's save, for the harness to run after the pause.
std::function<comum::teste::Desfecho(BancoDados&)> Grava(const ProdutoTela& p) {
    return [p](BancoDados& b) {
        comum::teste::InstalaFalsos falsos;
        return Desfecho(GravaProduto(b, p, false, false).situacao);
    };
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

    // One PC alters a product (its name) while the other moves its stock: a production report or
    // the input-cost sheet raising Fisico, an order reserving. The physical stock box is locked
    // while altering, so no alteration is refused for the movement, none writes back the stock its
    // screen read, and Disponivel and SemDono follow the stored Fisico and Reservado.
    void alteracaoEnquantoOutroMoveOEstoque() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            comum::teste::InstalaFalsos falsos;
            if (e.escritor == 0) {
                ProdutoTela p = Lido(b, 700);
                p.nome = e.etiqueta;
                p.unidade = "unid";
                p.estoque = 1000 + e.vez; // what a stale stock box would hold
                QThread::msleep(15);      // the clerk typing while the other PC moves the stock
                if (GravaProduto(b, p, false, false).situacao != Situacao::Gravado)
                    throw std::runtime_error("recusado");
                return;
            }
            comum::Transacao t(b);
            if (e.vez % 2 == 0) {
                // A production report: one more made.
                b.executa("UPDATE Produtos SET Fisico = Fisico + 1, Disponivel = Fisico + 1 - Reservado, SemDono = " +
                          SemDonoSql("Composto", "Fisico + 1 - Reservado") + " WHERE CodigoProduto = 700");
            } else {
                // An order reserving one unit, as the sales program stores it.
                b.executa("UPDATE Produtos SET Reservado = Reservado + 1, Disponivel = Fisico - (Reservado + 1), "
                          "SemDono = " +
                          SemDonoSql("Composto", "Fisico - (Reservado + 1)") + " WHERE CodigoProduto = 700");
            }
            t.confirma();
        });
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            b->executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (40, 'Blocos', 0)");
            b->executa("INSERT INTO Produtos (CodigoProduto, CodigoLinha, NomeProduto, Fisico, Reservado, Disponivel, "
                       "SemDono, Minimo) VALUES (700, 40, 'Bloco', 50, 0, 50, 50, 0)");
        }
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& execucoes) {
                int producoes = 0, reservas = 0, alteracoes = 0;
                for (const Execucao& e : execucoes)
                    if (e.ok) ++(e.escritor == 0 ? alteracoes : e.vez % 2 == 0 ? producoes : reservas);
                if (alteracoes == 0 || producoes == 0) return QStringLiteral("nada correu junto");
                QSqlQuery q = b.consulta("SELECT NomeProduto, Fisico, Reservado, Disponivel, SemDono, Minimo "
                                         "FROM Produtos WHERE CodigoProduto = 700");
                if (!q.next()) return QStringLiteral("o produto sumiu");
                const QString nome = q.value(0).toString();
                const double fisico = q.value(1).toDouble(), reservado = q.value(2).toDouble();
                const double disponivel = q.value(3).toDouble(), semDono = q.value(4).toDouble();
                if (fisico != 50 + producoes)
                    return QStringLiteral("físico %1, mas %2 produções gravadas").arg(fisico).arg(producoes);
                if (reservado != reservas)
                    return QStringLiteral("reservado %1, mas %2 reservas gravadas").arg(reservado).arg(reservas);
                // The plain product has no free stock, whoever wrote last.
                if (disponivel != fisico - reservado || semDono != SemDonoPelaRegra(false, disponivel))
                    return QStringLiteral("físico %1, reservado %2: disponível %3, sem dono %4")
                        .arg(fisico)
                        .arg(reservado)
                        .arg(disponivel)
                        .arg(semDono);
                // Each alteration counted one more in the minimum it read: none was lost.
                if (q.value(5).toInt() != alteracoes)
                    return QStringLiteral("mínimo %1, mas %2 alterações gravadas")
                        .arg(q.value(5).toInt())
                        .arg(alteracoes);
                QList<Execucao> gravacoes;
                std::copy_if(execucoes.cbegin(), execucoes.cend(), std::back_inserter(gravacoes),
                             [](const Execucao& e) { return e.escritor == 0; });
                if (!comum::teste::PodeSerAUltima(gravacoes, nome))
                    return QStringLiteral("a gravação %1 não podia ser a última").arg(nome);
                return QString();
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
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

    // Two screens alter one product, each counting one more in the minimum stock it read: a save
    // over the other PC's is refused and writes nothing, so no save that went through is lost.
    void alteracaoNoMesmoProduto() {
        comum::teste::AlteracaoConcorrente c;
        c.edita = [](BancoDados& b, const QString&) {
            const ProdutoTela p = Lido(b, 700);
            return Grava(p);
        };
        DoisEscritores escritores(comum::teste::ComandoAlteracaoConcorrente(c));
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            comum::teste::PreparaExclusaoConcorrente(*b);
            b->executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (40, 'Blocos', 0)");
            b->executa("INSERT INTO Produtos (CodigoProduto, CodigoLinha, NomeProduto, Fisico, Reservado, Disponivel, "
                       "SemDono, Minimo) VALUES (700, 40, 'Bloco', 50, 0, 50, 50, 0)");
        }
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>&) {
            return comum::teste::ConfereAlteracaoConcorrente(
                b, b.valor("SELECT Minimo FROM Produtos WHERE CodigoProduto = 700").toLongLong());
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // Two screens alter one line, each counting one more in the loss rate it read.
    void alteracaoNaMesmaLinha() {
        comum::teste::AlteracaoConcorrente c;
        c.edita = [](BancoDados& b, const QString&) {
            comum::LeituraUnica leitura(b);
            LinhaTela l;
            l.codigo = 40;
            l.nome = l.nomeAnterior = "Blocos";
            l.tipo = "Produto";
            l.perda = l.perdaAntiga =
                QString::number(b.valor("SELECT Perda FROM Linhas WHERE CodigoLinha = 40").toInt() + 1);
            l.impressao = comum::ImpressaoDocumento(b, FormaLinha(), 40);
            return std::function([l](BancoDados& b) {
                comum::teste::InstalaFalsos falsos;
                return Desfecho(GravaLinha(b, l, false, false, false).situacao);
            });
        };
        DoisEscritores escritores(comum::teste::ComandoAlteracaoConcorrente(c));
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            comum::teste::PreparaExclusaoConcorrente(*b);
            b->executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo, Perda) VALUES (40, 'Blocos', 0, 0)");
        }
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>&) {
            return comum::teste::ConfereAlteracaoConcorrente(
                b, b.valor("SELECT Perda FROM Linhas WHERE CodigoLinha = 40").toLongLong());
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // One PC deletes products while the other saves the one it had open: the save says
    // "excluído" and writes nothing (no product or composition comes back).
    void exclusaoDuranteAEdicao() {
        comum::teste::ExclusaoConcorrente c;
        c.primeiro = [](BancoDados& b) {
            return b.valor("SELECT min(CodigoProduto) FROM Produtos WHERE CodigoProduto > 1000").toLongLong();
        };
        c.exclui = [](BancoDados& b, qint64 codigo) { ExcluiProduto(b, codigo, "Produto"); };
        c.edita = [](BancoDados& b, qint64 codigo, const QString&) {
            ProdutoTela p = Lido(b, codigo);
            p.composto = p.compostoAntigo = true;
            p.composicao = {{}, {codigo, 999, 3, false, 1}};
            p.original = {{}, {codigo, 999, 2, false, 1}};
            return Grava(p);
        };
        DoisEscritores escritores(comum::teste::ComandoExclusaoConcorrente(c));
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            comum::teste::PreparaExclusaoConcorrente(*b);
            b->executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo) VALUES (40, 'Blocos', 0)");
            b->executa("INSERT INTO Produtos (CodigoProduto, CodigoLinha, NomeProduto, Composto) VALUES "
                       "(999, 40, 'Areia', 0)");
            for (int i = 1; i <= 300; ++i) {
                b->executa("INSERT INTO Produtos (CodigoProduto, CodigoLinha, NomeProduto, Composto) VALUES "
                           "(?, 40, ?, -1)",
                           {1000 + i, QStringLiteral("Bloco %1").arg(i)});
                b->executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (?, 999, 2)",
                           {1000 + i});
            }
        }
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>&) {
            if (const QString o = Orfaos(b); !o.isEmpty()) return o;
            return comum::teste::ConfereExclusaoConcorrente(b, "SELECT 1 FROM Produtos WHERE CodigoProduto = ?");
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstDoisEscritoresProdutos)
#include "tst_dois_escritores_produtos.moc"
