// Deleting in the warehouse's views: where the view stands afterwards, the refusals for a tool out
// and an employee holding one, an open lending deleted giving its tool back, a failing delete
// leaving everything as it was, a crash in the middle, and two PCs deleting and lending at once.
#include "core/Almoxarifado.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/ExcluindoAlmox.h"
#include "core/Transacao.h"
#include "testing/DoisEscritores.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QtTest>

using comum::BancoDados;
using comum::teste::DoisEscritores;
using comum::teste::Execucao;
using namespace almox;

namespace {

qint64 Ferramenta(BancoDados& b, const QString& nome, qint64 usuario = 0) {
    b.executa("INSERT INTO AlmoBens (Nome, CodigoPatrimonio, Estado, Usuario, Marca) VALUES (?, ?, 0, ?, 0)",
              {nome, nome.right(4), usuario});
    return b.ultimoCodigo();
}

qint64 Funcionario(BancoDados& b, const QString& nome) {
    b.executa("INSERT INTO AlmoFunc (Nome, Marca) VALUES (?, 0)", {nome});
    return b.ultimoCodigo();
}

// An open lending (volta invalid) or a returned one, written as the save writes it: the tool's
// holder with the lending.
qint64 Empresta(BancoDados& b, qint64 bens, qint64 func, const QDate& volta = QDate()) {
    b.executa("INSERT INTO AlmoEntr (CodigoBens, CodigoFunc, DataEmprestimo, DataRetorno, Funcionando, Marca) "
              "VALUES (?, ?, ?, ?, -1, 0)",
              {bens, func, QDate(2009, 8, 1), volta.isValid() ? QVariant(volta) : QVariant()});
    const qint64 c = b.ultimoCodigo();
    b.executa("UPDATE AlmoBens SET Usuario = ? WHERE Codigo = ?", {volta.isValid() ? 0 : func, bens});
    return c;
}

int Conta(BancoDados& b, const QString& sql, const QVariantList& p = {}) {
    return b.valor(sql, p).toInt();
}

// Five records in each view, named "<letter>1".."<letter>5" in order.
void CincoDeCada(BancoDados& b) {
    for (int i = 1; i <= 5; ++i) {
        const qint64 f = Funcionario(b, QStringLiteral("F%1").arg(i));
        Ferramenta(b, QStringLiteral("B%1").arg(i));
        Empresta(b, Ferramenta(b, QStringLiteral("U%1").arg(i)), f);
    }
}

} // namespace

class TstAlmoxExclusao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { estado().Reinicia(); }
    void cleanup() { estado().Reinicia(); }

    // The 3rd of 5 leaves the 4th on screen as 3/4; the 5th of 5 the new last, 4/4; the 1st the
    // new first; the only one the message and an empty view. In each view.
    void posicao_data() {
        QTest::addColumn<int>("visao");
        QTest::addColumn<int>("registros");
        QTest::addColumn<int>("apaga"); // 1-based position
        QTest::addColumn<QString>("contador");
        QTest::addColumn<int>("mostra"); // index of the name shown (1-based), 0 none
        for (int v : {0, 1, 2}) {
            const QByteArray n = QByteArray::number(v);
            QTest::newRow("3º de 5, visão " + n) << v << 5 << 3 << "Registro 3/4" << 4;
            QTest::newRow("5º de 5, visão " + n) << v << 5 << 5 << "Registro 4/4" << 4;
            QTest::newRow("1º de 5, visão " + n) << v << 5 << 1 << "Registro 1/4" << 2;
            QTest::newRow("o único, visão " + n) << v << 1 << 1 << "Registro 0/0" << 0;
        }
    }
    void posicao() {
        QFETCH(int, visao);
        QFETCH(int, registros);
        QFETCH(int, apaga);
        QFETCH(QString, contador);
        QFETCH(int, mostra);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const QString letra = visao == 0 ? "B" : visao == 1 ? "F" : "U";
        for (int i = 1; i <= registros; ++i) {
            const qint64 f = Funcionario(*b, QStringLiteral("F%1").arg(i));
            if (visao == 2)
                Empresta(*b, Ferramenta(*b, QStringLiteral("U%1").arg(i)), f);
            else
                Ferramenta(*b, QStringLiteral("B%1").arg(i));
        }
        if (visao == 2) b->executa("UPDATE AlmoBens SET Usuario = 0"); // the employees are free to go
        b->executa("DELETE FROM AlmoEntr WHERE ? <> 2", {visao});
        QCOMPARE(AbreVisao(*b, visao), registros);
        for (int i = 1; i < apaga; ++i)
            Movimento(visao, 4);
        const qint64 apagado = MostraRegistro(*b, visao).codigo;
        const Exclusao e = ExcluindoRegistro(*b, visao);
        QCOMPARE(e.fim, mostra ? FimExclusao::Excluido : FimExclusao::Ultimo);
        QCOMPARE(e.texto, mostra ? QString() : QStringLiteral("Excluindo o último Registro"));
        QCOMPARE(e.titulo, mostra ? QString() : QStringLiteral("Excluindo Nome"));
        QVERIFY(!e.icone);
        QCOMPARE(TextoRegistro(visao), contador);
        const Registro r = MostraRegistro(*b, visao);
        QCOMPARE(r.nome, mostra ? letra + QString::number(mostra) : QString());
        QCOMPARE(estado().CodigoAtual[visao], r.codigo);
        const QString tabela = FonteVisao(visao).tabela;
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM " + tabela + " WHERE Codigo = ?", {apagado}), 0);
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM " + tabela), registros - 1);
    }

    // A tool out and an employee holding a tool stay, and so do the view and its counter; once
    // returned both can go, their returned lendings kept. An empty view has nothing to delete.
    void recusas_data() {
        QTest::addColumn<int>("visao");
        QTest::addColumn<bool>("devolvido");
        QTest::addColumn<int>("fim");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("ferramenta emprestada")
            << 0 << false << int(FimExclusao::EmUso) << "Não pode excluir patrimônio em uso"
            << "Patrimônio em Uso";
        QTest::newRow("funcionário com ferramenta")
            << 1 << false << int(FimExclusao::ComPatrimonio) << "Não pode excluir funcionário com patrimônio"
            << "Funcionário com Patrimônio";
        QTest::newRow("ferramenta devolvida") << 0 << true << int(FimExclusao::Excluido) << ""
                                              << "";
        QTest::newRow("funcionário sem ferramenta") << 1 << true << int(FimExclusao::Excluido) << ""
                                                    << "";
    }
    void recusas() {
        QFETCH(int, visao);
        QFETCH(bool, devolvido);
        QFETCH(int, fim);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const qint64 ana = Funcionario(*b, "Ana");
        Funcionario(*b, "Bia");
        const qint64 broca = Ferramenta(*b, "Broca");
        Ferramenta(*b, "Serra");
        Empresta(*b, broca, ana, QDate(2009, 7, 1));
        Empresta(*b, broca, ana, devolvido ? QDate(2009, 8, 2) : QDate());
        AbreVisao(*b, visao);
        QCOMPARE(MostraRegistro(*b, visao).codigo, visao == 0 ? broca : ana);
        const Exclusao e = ExcluindoRegistro(*b, visao);
        QCOMPARE(int(e.fim), fim);
        QCOMPARE(e.texto, texto);
        QCOMPARE(e.titulo, titulo);
        QCOMPARE(e.icone, !devolvido);
        const QString tabela = visao == 0 ? "AlmoBens" : "AlmoFunc";
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM " + tabela), devolvido ? 1 : 2);
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM AlmoEntr"), 2);
        QCOMPARE(TextoRegistro(visao), devolvido ? QStringLiteral("Registro 1/1") : QStringLiteral("Registro 1/2"));
        if (devolvido) QVERIFY(MostraRegistro(*b, visao).nome != (visao == 0 ? "Broca" : "Ana"));

        comum::teste::PastaDadosTeste vazia;
        auto v = vazia.abre();
        AbreVisao(*v, visao);
        const Exclusao nada = ExcluindoRegistro(*v, visao);
        QCOMPARE(nada.fim, FimExclusao::SemRegistro);
        QCOMPARE(nada.texto, QStringLiteral("Não tem nenhum registro"));
        QCOMPARE(nada.titulo, QStringLiteral("Excluir"));
    }

    // An open lending deleted gives its tool back: holder 0 and once in the lendable list; a tool
    // that another open lending still holds keeps its holder.
    void emprestimoAberto() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        const qint64 ana = Funcionario(*b, "Ana");
        const qint64 bia = Funcionario(*b, "Bia");
        const qint64 broca = Ferramenta(*b, "Broca");
        const qint64 serra = Ferramenta(*b, "Serra");
        Empresta(*b, broca, ana);
        Empresta(*b, serra, ana);
        Empresta(*b, serra, bia); // a tool lent twice by an older fault
        AbreVisao(*b, EmUso);
        QCOMPARE(MostraRegistro(*b, EmUso).nome, QStringLiteral("Broca"));
        QCOMPARE(ListaEmprestaveis(*b).size(), 0);
        Exclusao e = ExcluindoRegistro(*b, EmUso);
        QCOMPARE(e.fim, FimExclusao::Excluido);
        QVERIFY(e.ferramentaDevolvida);
        QCOMPARE(Conta(*b, "SELECT Usuario FROM AlmoBens WHERE Codigo = ?", {broca}), 0);
        QCOMPARE(ListaEmprestaveis(*b).size(), 1);
        QCOMPARE(ListaEmprestaveis(*b).first().texto, QStringLiteral("Broca"));
        QCOMPARE(TextoRegistro(EmUso), QStringLiteral("Registro 1/2"));
        e = ExcluindoRegistro(*b, EmUso);
        QVERIFY(!e.ferramentaDevolvida);
        QCOMPARE(Conta(*b, "SELECT Usuario FROM AlmoBens WHERE Codigo = ?", {serra}), int(bia));
        // Now that the employee holds nothing, the employee can go.
        AbreVisao(*b, Funcionarios);
        QCOMPARE(ExcluindoRegistro(*b, Funcionarios).fim, FimExclusao::Excluido);
    }

    // A delete whose write fails leaves every row, the tool's holder, the view and its counter as
    // they were, and says why.
    void falhaNaoApagaNada() {
        comum::teste::PastaDadosTeste dados;
        auto b = dados.abre();
        CincoDeCada(*b);
        b->executa("CREATE TRIGGER falha BEFORE DELETE ON AlmoEntr BEGIN SELECT RAISE(ABORT, 'disco'); END");
        AbreVisao(*b, EmUso);
        Movimento(EmUso, 4);
        const Registro antes = MostraRegistro(*b, EmUso);
        QVERIFY(comum::teste::NumeroDoErro([&] { ExcluindoRegistro(*b, EmUso); }) != 0);
        QCOMPARE(Conta(*b, "SELECT COUNT(*) FROM AlmoEntr"), 5);
        QCOMPARE(Conta(*b, "SELECT Usuario FROM AlmoBens WHERE Codigo = ?", {antes.codigoBens}), int(antes.codigoFunc));
        QCOMPARE(TextoRegistro(EmUso), QStringLiteral("Registro 2/5"));
        QCOMPARE(MostraRegistro(*b, EmUso).codigo, antes.codigo);
    }

    // A crash anywhere in the delete of an open lending leaves both the lending and the tool's
    // holder as before, or both as after.
    void queda_data() {
        QTest::addColumn<int>("visao");
        QTest::newRow("ferramenta") << 0;
        QTest::newRow("funcionário") << 1;
        QTest::newRow("empréstimo aberto") << 2;
    }
    void queda() {
        QFETCH(int, visao);
        const auto r = comum::teste::VerificaQueda(
            [visao](BancoDados& b) {
                CincoDeCada(b);
                if (visao == 1) Funcionario(b, "A livre");
            },
            [visao](BancoDados& b) {
                AbreVisao(b, visao);
                const Exclusao e = ExcluindoRegistro(b, visao);
                estado().Fecha();
                if (e.fim != FimExclusao::Excluido) throw comum::ErroBanco(3000, "não excluiu");
            },
            {"AlmoBens", "AlmoFunc", "AlmoEntr"});
        QVERIFY2(r.ok, qPrintable(r.texto));
    }

    // One PC deletes tool "B<n>" and employee "F<n>" while the other lends that tool to that
    // employee: never an open lending whose tool or employee is gone, nor a holder that is gone.
    void doisEscritores() {
        DoisEscritores escritores([](BancoDados& b, const Execucao& e) {
            const int n = e.vez % 400;
            if (e.escritor == 0) {
                AbreVisao(b, Ferramentas);
                if (estado().dados(Ferramentas)->FindFirst("AlmoBens.Nome = ?", {QStringLiteral("B%1").arg(n)}))
                    ExcluindoRegistro(b, Ferramentas);
                AbreVisao(b, Funcionarios);
                if (estado().dados(Funcionarios)->FindFirst("AlmoFunc.Nome = ?", {QStringLiteral("F%1").arg(n)}))
                    ExcluindoRegistro(b, Funcionarios);
                estado().Fecha();
                return;
            }
            // The lending as the save writes it: both rows checked and written in one transaction.
            comum::Transacao t(b);
            const QVariant bens =
                b.valor("SELECT Codigo FROM AlmoBens WHERE Nome = ? AND Usuario = 0", {QStringLiteral("B%1").arg(n)});
            const QVariant func = b.valor("SELECT Codigo FROM AlmoFunc WHERE Nome = ?", {QStringLiteral("F%1").arg(n)});
            if (!bens.isValid() || !func.isValid()) return;
            b.executa("INSERT INTO AlmoEntr (CodigoBens, CodigoFunc, DataEmprestimo, Funcionando, Marca) "
                      "VALUES (?, ?, ?, -1, 0)",
                      {bens, func, QDate(2009, 8, 31)});
            b.executa("UPDATE AlmoBens SET Usuario = ? WHERE Codigo = ?", {func, bens});
            t.confirma();
        });
        comum::teste::PastaDadosTeste dados;
        {
            auto b = dados.abre();
            comum::Transacao t(*b);
            for (int i = 0; i < 400; ++i) {
                Ferramenta(*b, QStringLiteral("B%1").arg(i));
                Funcionario(*b, QStringLiteral("F%1").arg(i));
            }
            t.confirma();
        }
        const QString falha = escritores.roda(dados.arquivoBanco(), [](BancoDados& b, const QList<Execucao>&) {
            if (Conta(b, "SELECT COUNT(*) FROM AlmoEntr E LEFT JOIN AlmoBens B ON B.Codigo = E.CodigoBens "
                         "WHERE B.Codigo IS NULL") > 0)
                return QStringLiteral("um empréstimo aberto ficou sem a ferramenta");
            if (Conta(b, "SELECT COUNT(*) FROM AlmoEntr E LEFT JOIN AlmoFunc F ON F.Codigo = E.CodigoFunc "
                         "WHERE F.Codigo IS NULL") > 0)
                return QStringLiteral("um empréstimo aberto ficou sem o funcionário");
            if (Conta(b, "SELECT COUNT(*) FROM AlmoBens B LEFT JOIN AlmoFunc F ON F.Codigo = B.Usuario "
                         "WHERE B.Usuario <> 0 AND F.Codigo IS NULL") > 0)
                return QStringLiteral("uma ferramenta ficou com um funcionário apagado");
            return QString();
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

QTEST_MAIN(TstAlmoxExclusao)
#include "tst_almox_exclusao.moc"
