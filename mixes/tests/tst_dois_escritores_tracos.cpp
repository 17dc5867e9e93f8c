// Two PCs saving variants of one mix name at once (two processes), starting before the name
// exists: every reported save is stored once, all rows of the name share one mix number, the
// variant numbers are distinct and exactly one variant is in use. And two PCs each saving a new
// in-use variant of a mix that products use and deleting it again (the flag handed over): the
// mix never loses its in-use variant nor its stored rows.
#include "core/BancoDados.h"
#include "core/ExcluindoTraco.h"
#include "core/GravandoTraco.h"
#include "core/ImpressaoDocumento.h"
#include "core/Transacao.h"
#include "testing/DoisEscritores.h"
#include "testing/ExclusaoConcorrente.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QSet>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

using comum::BancoDados;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;
using namespace tracos;

namespace {

// The row as the window reads it when an edit begins (the fields this test writes aside).
TracoTela Edicao(BancoDados& b, qint64 codigo) {
    comum::LeituraUnica leitura(b);
    QSqlQuery q = b.consulta("SELECT NomeTraco, Plantao FROM Deviro WHERE Codigo = ?", {codigo});
    TracoTela t;
    if (q.next()) {
        t.nome = t.nomeAnterior = q.value(0).toString();
        t.eraPlantao = t.emUso = q.value(1).toInt() != 0;
    }
    t.novo = false;
    t.codigo = codigo;
    t.impressao = comum::ImpressaoDocumento(b, FormaTraco(), codigo);
    return t;
}

comum::teste::Desfecho Desfecho(SituacaoTraco s) {
    switch (s) {
    case SituacaoTraco::Alterado:
        return comum::teste::Desfecho::Alterado;
    case SituacaoTraco::Excluido:
        return comum::teste::Desfecho::Excluido;
    default:
        return comum::teste::Desfecho::Gravado;
    }
}

// The edit's save, for the harness to run after the pause.
std::function<comum::teste::Desfecho(BancoDados&)> Grava(const TracoTela& t) {
    return [t](BancoDados& b) {
        comum::teste::InstalaFalsos falsos;
        return Desfecho(GravaTraco(b, t).situacao);
    };
}

} // namespace

class TstDoisEscritoresTracos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void variantesDoMesmoNome() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            comum::teste::InstalaFalsos falsos;
            TracoTela t;
            t.nome = e.escritor == 0 ? "Traço 25 MPa" : "TRAÇO 25 mpa";
            t.propMassa = e.etiqueta; // marks the run's row
            t.emUso = true;
            const GravacaoTraco g = GravaTraco(b, t);
            if (g.situacao != SituacaoTraco::Gravado) throw std::runtime_error(qPrintable(g.texto));
        });
        comum::teste::PastaDadosTeste dados;
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& execucoes) -> QString {
                for (const Execucao& e : execucoes) {
                    const int n = b.valor("SELECT COUNT(*) FROM Deviro WHERE PropMassa = ?", {e.etiqueta}).toInt();
                    if (n != (e.ok ? 1 : 0))
                        return QStringLiteral("a gravação %1 (%2) aparece %3 vez(es)").arg(e.etiqueta).arg(e.ok).arg(n);
                }
                QSqlQuery q = b.consulta("SELECT NomeTraco, CodigoTraco, TracoVariante, Plantao FROM Deviro");
                QSet<QString> nomes;
                QSet<qint64> numeros;
                QSet<int> variantes;
                int emUso = 0, linhas = 0;
                while (q.next()) {
                    ++linhas;
                    nomes << q.value(0).toString();
                    numeros << q.value(1).toLongLong();
                    variantes << q.value(2).toInt();
                    emUso += q.value(3).toInt() != 0;
                }
                if (nomes.size() != 1) return QStringLiteral("%1 grafias do nome").arg(nomes.size());
                if (numeros.size() != 1 || numeros.contains(0))
                    return QStringLiteral("%1 números de traço para um nome").arg(numeros.size());
                if (variantes.size() != linhas) return QStringLiteral("variantes repetidas");
                if (emUso != 1) return QStringLiteral("%1 variantes em uso").arg(emUso);
                return {};
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        QVERIFY(!escritores.execucoes().isEmpty());
    }

    void gravaEExcluiComTroca() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            comum::teste::InstalaFalsos falsos;
            TracoTela t;
            t.nome = "Mix";
            t.propMassa = e.etiqueta;
            t.emUso = true;
            const GravacaoTraco g = GravaTraco(b, t);
            if (g.situacao != SituacaoTraco::Gravado) throw std::runtime_error(qPrintable(g.texto));
            const ExclusaoTraco x = ExcluiTraco(b, g.codigo);
            if (x.situacao != SituacaoExclusao::Excluido) throw std::runtime_error(qPrintable(x.texto));
        });
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            b->executa("INSERT INTO Deviro (NomeTraco, CodigoTraco, TracoVariante, Plantao) VALUES "
                       "('Mix', 7, 0, -1), ('Mix', 7, 1, 0)");
            b->executa("INSERT INTO Produtos (CodigoLinha, NomeProduto, Unidade, Composto, CodigoTraco) "
                       "VALUES (3, 'Poste', 1, -1, 7)");
        }
        const QString falha =
            escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>& execucoes) -> QString {
                for (const Execucao& e : execucoes) {
                    const int n = b.valor("SELECT COUNT(*) FROM Deviro WHERE PropMassa = ?", {e.etiqueta}).toInt();
                    if (n > (e.ok ? 0 : 1))
                        return QStringLiteral("a variante de %1 (%2) ficou %3 vez(es)")
                            .arg(e.etiqueta)
                            .arg(e.ok)
                            .arg(n);
                }
                if (b.valor("SELECT COUNT(*) FROM Deviro WHERE PropMassa IS NULL").toInt() != 2)
                    return QStringLiteral("as variantes 0 e 1 não estão mais lá");
                if (b.valor("SELECT COUNT(*) FROM Deviro WHERE CodigoTraco <> 7 OR CodigoTraco IS NULL").toInt() != 0)
                    return QStringLiteral("variante com outro número de traço");
                const int emUso = b.valor("SELECT COUNT(*) FROM Deviro WHERE Plantao <> 0").toInt();
                if (emUso != 1) return QStringLiteral("%1 variantes em uso").arg(emUso);
                if (b.valor("SELECT COUNT(DISTINCT TracoVariante) = COUNT(*) FROM Deviro").toInt() != 1)
                    return QStringLiteral("variantes repetidas");
                return {};
            });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        QVERIFY(!escritores.execucoes().isEmpty());
    }

    // Two screens alter one mix row, each counting one more in the strength it read: a save over
    // the other PC's is refused and writes nothing, so no save that went through is lost.
    void alteracaoNoMesmoTraco() {
        comum::teste::AlteracaoConcorrente c;
        c.edita = [](BancoDados& b, const QString&) {
            comum::LeituraUnica leitura(b);
            TracoTela t = Edicao(b, 1);
            t.resistencia = b.valor("SELECT Resistencia FROM Deviro WHERE Codigo = 1").toDouble() + 1;
            return Grava(t);
        };
        DoisEscritores escritores(comum::teste::ComandoAlteracaoConcorrente(c));
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            comum::teste::PreparaExclusaoConcorrente(*b);
            b->executa("INSERT INTO Deviro (Codigo, NomeTraco, CodigoTraco, TracoVariante, Plantao, Resistencia) "
                       "VALUES (1, 'Mix', 1, 0, -1, 0)");
        }
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>&) {
            return comum::teste::ConfereAlteracaoConcorrente(
                b, b.valor("SELECT Resistencia FROM Deviro WHERE Codigo = 1").toLongLong());
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // Each PC alters its own variant of one mix and puts it in use: taking the flag off the other
    // variant is the save's own rule, so neither save is refused for it, and one variant stays in use.
    void variantesDiferentesEmUso() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            comum::teste::InstalaFalsos falsos;
            TracoTela t = Edicao(b, e.escritor + 1);
            t.propMassa = e.etiqueta;
            t.emUso = true;
            QThread::msleep(10);
            const GravacaoTraco g = GravaTraco(b, t);
            if (g.situacao != SituacaoTraco::Gravado) throw std::runtime_error("recusado");
        });
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            b->executa("INSERT INTO Deviro (Codigo, NomeTraco, CodigoTraco, TracoVariante, Plantao) VALUES "
                       "(1, 'Mix', 1, 0, -1), (2, 'Mix', 1, 1, 0)");
        }
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>&) {
            if (b.valor("SELECT COUNT(*) FROM Deviro WHERE Plantao <> 0").toInt() != 1)
                return QStringLiteral("não há exatamente uma variante em uso");
            return QString();
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // One PC deletes mixes while the other saves the one it had open: the save says "excluído"
    // and writes nothing.
    void exclusaoDuranteAEdicao() {
        comum::teste::ExclusaoConcorrente c;
        c.primeiro = [](BancoDados& b) { return b.valor("SELECT min(Codigo) FROM Deviro").toLongLong(); };
        c.exclui = [](BancoDados& b, qint64 codigo) {
            comum::teste::InstalaFalsos falsos;
            ExcluiTraco(b, codigo);
        };
        c.edita = [](BancoDados& b, qint64 codigo, const QString& etiqueta) {
            TracoTela t = Edicao(b, codigo);
            t.propMassa = etiqueta;
            return Grava(t);
        };
        DoisEscritores escritores(comum::teste::ComandoExclusaoConcorrente(c));
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            comum::teste::PreparaExclusaoConcorrente(*b);
            for (int i = 1; i <= 400; ++i)
                b->executa("INSERT INTO Deviro (NomeTraco, CodigoTraco, TracoVariante, Plantao) VALUES (?, ?, 0, -1)",
                           {QStringLiteral("Mix %1").arg(i), i});
        }
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>&) {
            return comum::teste::ConfereExclusaoConcorrente(b, "SELECT 1 FROM Deviro WHERE Codigo = ?");
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_GUILESS_MAIN(TstDoisEscritoresTracos)
#include "tst_dois_escritores_tracos.moc"
