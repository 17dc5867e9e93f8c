// The chart's shared rules as the other programs call them: a row found by its name under its
// parent (never by name alone: the default chart repeats "Outros", "Seguros" ...), found or
// created inside the caller's transaction, the Setores of a family in table order, the children
// of a row by name, and the names of a Grupo and its Setor.
#include "core/BancoDados.h"
#include "core/PlanoContas.h"
#include "core/Transacao.h"
#include "testing/Fixture.h"
#include <QtTest>

using comum::BancoDados;
using comum::teste::PastaDadosTeste;

namespace {

// The one row of a level named so under pai, straight from the table (0 when not exactly one).
qint64 Codigo(BancoDados& b, int nivel, const QString& nome, qint64 pai) {
    QSqlQuery q =
        b.consulta(QStringLiteral("SELECT Codigo FROM NivelCategoria%1 WHERE Nome = ? AND CodigoCategoria%2 = ?")
                       .arg(nivel)
                       .arg(nivel - 1),
                   {nome, pai});
    qint64 codigo = 0;
    int n = 0;
    while (q.next()) {
        codigo = q.value(0).toLongLong();
        ++n;
    }
    return n == 1 ? codigo : 0;
}

qint64 Insere(BancoDados& b, int nivel, const QString& nome, qint64 pai) {
    b.executa(QStringLiteral("INSERT INTO NivelCategoria%1 (CodigoCategoria%2, Nome) VALUES (?, ?)")
                  .arg(nivel)
                  .arg(nivel - 1),
              {pai, nome});
    return b.ultimoCodigo();
}

int Contagem(BancoDados& b, int nivel) {
    return b.valor(QStringLiteral("SELECT COUNT(*) FROM NivelCategoria%1").arg(nivel)).toInt();
}

QStringList Nomes(const QList<contas::ContaNivel>& l) {
    QStringList r;
    for (const contas::ContaNivel& c : l)
        r << c.Nome;
    return r;
}

// Setores of the default chart by name.
constexpr qint64 ReceitasFinanceiras = 2, OperacoesFinanceiras = 3, DespesasPessoal = 9, DespesasVeiculos = 13;

} // namespace

class TstPlanoContas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The name is matched under the given parent only, without regard to letter case, and a name
    // with quotes or pattern characters is plain text.
    void achaConta_data() {
        QTest::addColumn<int>("nivel");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<qint64>("pai");
        QTest::addColumn<QString>("esperado"); // "<level>:<name>:<parent>" of the row found, "" none
        QTest::newRow("repeated name: the one under this Setor")
            << 2 << "Outros" << OperacoesFinanceiras << QString("2:Outros:%1").arg(OperacoesFinanceiras);
        QTest::newRow("another letter case")
            << 2 << "SEGUROS" << DespesasVeiculos << QString("2:Seguros:%1").arg(DespesasVeiculos);
        QTest::newRow("a name of another Setor only") << 2 << "Seguros" << ReceitasFinanceiras << "";
        QTest::newRow("apostrophe") << 3 << "D'Ávila \"Ltda\"" << qint64(-1) << "3:D'Ávila \"Ltda\":-1";
        QTest::newRow("percent is no pattern") << 3 << "Conta%" << qint64(-1) << "";
        QTest::newRow("underscore is no pattern") << 3 << "Conta_1" << qint64(-1) << "";
        QTest::newRow("star is no pattern") << 3 << "*" << qint64(-1) << "";
        QTest::newRow("brackets as typed") << 3 << "[A-Z]#?" << qint64(-1) << "3:[A-Z]#?:-1";
        QTest::newRow("level 0 has no parent") << 0 << "despesas" << qint64(77) << "0:Despesas:0";
    }
    void achaConta() {
        QFETCH(int, nivel);
        QFETCH(QString, nome);
        QFETCH(qint64, pai);
        QFETCH(QString, esperado);
        PastaDadosTeste dados;
        auto b = dados.abre();
        // A Grupo of its own holds the odd names; -1 in the table stands for it.
        const qint64 grupo = Insere(*b, 2, "Cadastros", DespesasPessoal);
        for (const char* n : {"D'Ávila \"Ltda\"", "ContaX1", "Conta1", "[A-Z]#?", "A"})
            Insere(*b, 3, QString::fromUtf8(n), grupo);
        if (pai == -1) pai = grupo;
        if (esperado.endsWith(":-1")) esperado = esperado.chopped(2) + QString::number(grupo);

        const std::optional<qint64> achado = contas::AchaConta(*b, nivel, nome, pai);
        if (esperado.isEmpty()) {
            QVERIFY(!achado);
            return;
        }
        QVERIFY(achado);
        const QString col = nivel == 0 ? QStringLiteral("0") : QStringLiteral("CodigoCategoria%1").arg(nivel - 1);
        QSqlQuery q = b->consulta(
            QStringLiteral("SELECT Nome, %1 FROM NivelCategoria%2 WHERE Codigo = ?").arg(col).arg(nivel), {*achado});
        QVERIFY(q.next());
        QCOMPARE(QStringLiteral("%1:%2:%3").arg(nivel).arg(q.value(0).toString(), q.value(1).toString()), esperado);
    }

    // Two rows of one name under one parent (left by older data): the first by code.
    void achaContaPrimeiroPorCodigo() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        const qint64 grupo = Insere(*b, 2, "Cadastros", DespesasPessoal);
        const qint64 primeiro = Insere(*b, 3, "Fretes", grupo);
        Insere(*b, 3, "FRETES", grupo);
        QCOMPARE(contas::AchaConta(*b, 3, "fretes", grupo), std::optional<qint64>(primeiro));
    }

    // Found: the same row and nothing added. Missing: one row under the parent, as typed, level 4
    // tied only when a product is given. Nothing is committed on its own: the caller's rollback
    // leaves the chart as it was.
    void achaOuCriaConta() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        const qint64 outros = Codigo(*b, 2, "Outros", OperacoesFinanceiras);
        QVERIFY(outros > 0);
        const int grupos = Contagem(*b, 2);
        QCOMPARE(contas::AchaOuCriaConta(*b, 2, "outros", OperacoesFinanceiras), outros);
        QCOMPARE(Contagem(*b, 2), grupos);

        const qint64 conta = contas::AchaOuCriaConta(*b, 3, " Tarifas d'Água ", outros);
        QCOMPARE(Codigo(*b, 3, " Tarifas d'Água ", outros), conta);
        const qint64 solto = contas::AchaOuCriaConta(*b, 4, "Boleto", conta);
        const qint64 ligado = contas::AchaOuCriaConta(*b, 4, "Viga", conta, qint64(12));
        QCOMPARE(contas::AchaOuCriaConta(*b, 4, "BOLETO", conta, qint64(99)), solto);
        QSqlQuery q = b->consulta("SELECT Codigo, CodigoCategoria3, Nome, CodigoProduto, Marca FROM NivelCategoria4 "
                                  "ORDER BY Codigo");
        QStringList linhas;
        while (q.next())
            linhas << QStringLiteral("%1|%2|%3|%4|%5")
                          .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                               q.value(3).isNull() ? QStringLiteral("null") : q.value(3).toString(),
                               q.value(4).toString());
        const QString c = QString::number(conta);
        QCOMPARE(linhas, (QStringList{QString::number(solto) + "|" + c + "|Boleto|null|0",
                                      QString::number(ligado) + "|" + c + "|Viga|12|0"}));

        const int contas3 = Contagem(*b, 3), itens = Contagem(*b, 4);
        {
            comum::Transacao t(*b);
            const qint64 nova = contas::AchaOuCriaConta(*b, 3, "Nova", outros);
            contas::AchaOuCriaConta(*b, 4, "Novo", nova);
            QCOMPARE(b->nivelTransacao(), 1);
        } // not committed
        QCOMPARE(Contagem(*b, 3), contas3);
        QCOMPARE(Contagem(*b, 4), itens);
    }

    // The Setores of a family in table order (a new one comes last, whatever its name), with their
    // locks; the children of a row by name, other parents' rows left out.
    void setoresEFilhos() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        const qint64 novo = Insere(*b, 1, "Aluguéis", 2);
        const QList<contas::ContaNivel> despesas = contas::SetoresDaFamilia(*b, 2);
        QCOMPARE(
            Nomes(despesas),
            (QStringList{"Despesas Fornecedores", "Despesas Comerciais", "Despesas Administrativas",
                         "Despesas de Pessoal", "Serviços de Terceiros", "Despesas Financeiras", "Impostos e Taxas",
                         "Despesas de Veículos", "Despesas Patrimoniais", "Despesas Diversas", "Aluguéis"}));
        QVERIFY(despesas[0].Travado);
        QVERIFY(!despesas[1].Travado);
        QCOMPARE(despesas.last().Codigo, novo);
        QCOMPARE(despesas.last().Pai, qint64(2));
        QCOMPARE(contas::SetoresDaFamilia(*b, 1).size(), 5);
        QVERIFY(contas::SetoresDaFamilia(*b, 3).isEmpty());

        const qint64 grupo = Insere(*b, 2, "Cadastros", DespesasPessoal);
        const qint64 outro = Insere(*b, 2, "Outro", DespesasVeiculos);
        for (const char* n : {"bolsas", "Água", "Zelador", "abono", "Álcool"})
            Insere(*b, 3, QString::fromUtf8(n), grupo);
        Insere(*b, 3, "Aaa de outro Grupo", outro);
        QCOMPARE(Nomes(contas::FilhosDe(*b, 3, grupo)), (QStringList{"abono", "Água", "Álcool", "bolsas", "Zelador"}));
        QCOMPARE(Nomes(contas::FilhosDe(*b, 0, 0)), (QStringList{"Despesas", "Receitas"}));
        const QList<contas::ContaNivel> pessoal = contas::FilhosDe(*b, 2, DespesasPessoal);
        QCOMPARE(pessoal.first().Nome, QString("Adiantamentos"));
        QCOMPARE(pessoal.first().Pai, DespesasPessoal);
        QVERIFY(contas::FilhosDe(*b, 3, 9999).isEmpty());

        b->executa("INSERT INTO NivelCategoria4 (CodigoCategoria3, Nome, CodigoProduto) VALUES (?, 'Laje', 7)",
                   {Codigo(*b, 3, "abono", grupo)});
        const QList<contas::ContaNivel> itens = contas::FilhosDe(*b, 4, Codigo(*b, 3, "abono", grupo));
        QCOMPARE(itens.size(), 1);
        QCOMPARE(itens[0].CodigoProduto, qint64(7));
    }

    // The names of a Grupo and of its Setor; a Setor gone leaves its name empty; a Grupo gone, none.
    void nomesDoGrupo() {
        PastaDadosTeste dados;
        auto b = dados.abre();
        const qint64 seguros = Codigo(*b, 2, "Seguros", DespesasVeiculos);
        const std::optional<contas::NomesGrupo> n = contas::NomesDoGrupo(*b, seguros);
        QVERIFY(n);
        QCOMPARE(n->Grupo, QString("Seguros"));
        QCOMPARE(n->Setor, QString::fromUtf8("Despesas de Veículos"));
        const qint64 orfao = Insere(*b, 2, "Sem Setor", 9999);
        QCOMPARE(contas::NomesDoGrupo(*b, orfao)->Setor, QString());
        QCOMPARE(contas::NomesDoGrupo(*b, orfao)->Grupo, QString("Sem Setor"));
        QVERIFY(!contas::NomesDoGrupo(*b, 9999));
    }
};

QTEST_GUILESS_MAIN(TstPlanoContas)
#include "tst_plano_contas.moc"
