// The bank program's three reports: the statement list (sections, order, balances and signs,
// dates and the reconciliation date, what is left out, zero sums) and its pages; the two lists of
// uncleared cheques over several pages (cumulative subtotals, the last page, the empty list).
#include "bank/core/EmpresaBanco.h"
#include "bank/core/Extrato.h"
#include "bank/reports/RelBanco.h"
#include "bank/ui/RelatoriosBanco.h"
#include "core/BancoDados.h"
#include "core/VB.h"
#include "reports/Relatorio.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/Modais.h"
#include "ui/Visualiza.h"
#include "ui/VisualizaVisor.h"
#include <QtTest>

using comum::BancoDados;
using comum::Moeda;
using comum::teste::InstalaFalsos;
using comum::teste::PastaDadosTeste;
using namespace banco;

namespace {

// Inserts an account and returns its key. ultimoCodigo() has to follow the INSERT directly, before
// another statement runs on the same connection. The balances are QVariant so that a test can also
// pass an empty one, as extratoSemMovimentos does.
qint64 Conta(BancoDados& b, const QString& nome, const QVariant& saldoBanco, const QVariant& saldoAtual) {
    b.executa(QStringLiteral("INSERT INTO BancosContas (NomeBanco, SaldoBanco, SaldoAtual) VALUES (?, ?, ?)"),
              {nome, saldoBanco, saldoAtual});
    return b.ultimoCodigo();
}

// One row of BancosControle as an aggregate, so tests can write it as a brace list and leave off
// the trailing fields. Left off, they mean not reconciled, not cancelled, payee "Fornecedor". The
// text pointers are borrowed: one from qPrintable() is valid only within the statement that also
// calls Movimento.
struct Mov {
    // 0 is a cheque, 1 a debit, 2 a deposit and 3 a credit; the statement prints them as CHE, DEB,
    // DEP and CRE.
    int operacao;
    const char* numero;
    const char* emissao; // ISO or nullptr
    const char* pagamento;
    double valor;
    bool conciliado = false;
    bool cancelado = false;
    const char* favorecido = "Fornecedor";
};

// nullptr becomes an empty QVariant, not an invalid QDate, so a cheque without a payment date is
// stored without one. That is what puts it among the issued cheques and not the post-dated ones.
QVariant Data(const char* iso) {
    return iso ? QVariant(QDate::fromString(QString::fromLatin1(iso), Qt::ISODate)) : QVariant();
}

// Writes the row straight into the table and leaves the balances of BancosContas alone. A test
// therefore picks SaldoBanco and SaldoAtual itself and must work out the opening balance from
// them.
void Movimento(BancoDados& b, qint64 conta, const Mov& m) {
    b.executa(QStringLiteral("INSERT INTO BancosControle (CodigoBanco, Operacao, NumCheque, DataEmissao, "
                             "DataPagamento, Favorecido, Historico, Valor, Conciliado, Cancelado) "
                             "VALUES (?, ?, ?, ?, ?, ?, 'Histórico', ?, ?, ?)"),
              {conta, m.operacao, QString::fromLatin1(m.numero), Data(m.emissao), Data(m.pagamento),
               QString::fromUtf8(m.favorecido), m.valor, m.conciliado, m.cancelado});
}

// Account A with every kind of movement, account B whose movements must never show.
struct Fixture {
    // Must stay declared before banco: the next member's initialiser calls dados.abre(), and
    // members are destroyed in reverse order, so the database object goes before the folder
    // object.
    PastaDadosTeste dados;
    std::unique_ptr<BancoDados> banco = dados.abre();
    qint64 a = 0, b = 0;

    Fixture() {
        BancoDados& d = *banco;
        // SaldoBanco is 1000 and SaldoAtual 700. They differ so that the two closing lines, SALDO
        // NO BANCO and SALDO NO CHEQUE, cannot be swapped unnoticed.
        a = Conta(d, QStringLiteral("Banco do Brasil"), 1000.0, 700.0);
        b = Conta(d, QStringLiteral("Outro Banco"), 5.0, 5.0);
        const Mov movimentos[] = {
            {2, "D1", "2009-03-01", "2009-03-02", 500, false},     // deposit, not marked cleared
            {0, "9", "2009-03-05", "2009-03-07", 50, true},        // numbers sort as text:
            {0, "10", "2009-03-05", "2009-03-06", 200, true},      // "10" before "9"
            {1, "DB", "2009-03-10", "2009-03-10", 30, true, true}, // cancelled debit
            {0, "78", "2009-03-11", "2009-03-11", 40, true, true}, // cleared, cancelled cheque
            {3, "CR", "2009-03-12", "2009-03-15", 80, true, false,
             "Um favorecido de nome bem comprido para cortar"}, // cut to 30
            {0, "77", "2009-03-13", nullptr, 999, false, true}, // uncleared cancelled: nowhere
            {0, "5", "2009-03-14", "2009-04-10", 100},          // post-dated
            {0, "4", "2009-03-20", "2009-04-10", 25},           // post-dated, same date
            {0, "12", "2009-03-21", nullptr, 60},               // issued
            {0, "11", "2009-03-21", nullptr, 15},               // issued
        };
        for (const Mov& m : movimentos)
            Movimento(d, a, m);
        // Account B's dates fall on both sides of A's period (02-03 to 15-03): a payment on 30-03
        // and a deposit on 01-02. A query that forgot the account would shift the dates as well as
        // the sums.
        Movimento(d, b, {0, "1", "2009-03-01", "2009-03-30", 7777, true});
        Movimento(d, b, {0, "2", "2009-03-01", nullptr, 8888});
        Movimento(d, b, {2, "3", "2009-02-01", "2009-02-01", 9999, true});
    }
};

// Flattens a line into nine strings for comparison. The order matters to callers: mid(5) starts at
// the payee and mid(7) leaves the amount and its D/C sign. The "0.00" format has no thousands
// separator, so 1170 reads "1170,00".
QStringList Campos(const LinhaExtrato& l) {
    return {QString::number(l.Secao),
            l.Numero,
            l.Emitido,
            l.Doc,
            l.Compen,
            l.Favorecido,
            l.Historico,
            comum::Format(l.Valor, QStringLiteral("0.00")),
            l.DC};
}

QList<QStringList> Linhas(const Extrato& e) {
    QList<QStringList> r;
    for (const LinhaExtrato& l : e.linhas)
        r << Campos(l);
    return r;
}

// The bank name is fixed whatever the code, so a report on another account still prints "Banco do
// Brasil". An empty dataDoExtrato means no reconciliation date.
ContaRelatorio ContaDe(qint64 codigo, const QString& dataDoExtrato = {}) {
    return {codigo, QStringLiteral("Banco do Brasil"), QString(), dataDoExtrato};
}

} // namespace

// QTest runs the private slots in declaration order and feeds each X() from its X_data() where
// there is one. Each test creates its own data folder, so the order does not matter for the
// database; only lancadorAbrePrevia touches program-wide state.
class TstRelatoriosBanco : public QObject {
    Q_OBJECT

private slots:
    void extrato();
    void saldoInicial_data();
    void saldoInicial();
    void datasDoExtrato_data();
    void datasDoExtrato();
    void extratoSemMovimentos();
    void dataQueNaoEData();
    void extratoPaginas();
    void chequesEmTresPaginas_data();
    void chequesEmTresPaginas();
    void linhaFinalSozinha();
    void listaVazia();
    void lancador();
    void lancadorAbrePrevia();
};

void TstRelatoriosBanco::extrato() {
    Fixture f;
    // The last argument is the date used when the account has no dated movements. Here it is far
    // from the data, so a 2026 date in the result would show that the fallback was taken wrongly.
    const Extrato e = MontaExtrato(*f.banco, f.a, QString(), QDate(2026, 12, 19));
    const QString t = QStringLiteral("----------");
    const QString s = QStringLiteral("*********");
    // Section 1 runs by payment date: cheque 10, paid on 06-03, comes before 9, paid on 07-03. In
    // section 2 both cheques fall on 10-04, so the number decides and 4 precedes 5 although it was
    // issued later. Forward from the opening, 1170 - 200 - 50 + 80 gives the closing 1000. Section
    // 2 sums to 25 + 100 = 125 and section 3 to 15 + 60 = 75.
    const QList<QStringList> esperado = {
        // Saldo Inicial = 1000 + 50 + 200 - 80: the unreconciled deposit and the cancelled debit and
        // cheque are listed but never moved SaldoBanco.
        {"1", s, "02-03-09", "", "02-03-09", "Saldo Inicial", t, "1170,00", "C"},
        {"1", "D1", "01-03-09", "DEP", "02-03-09", "Fornecedor", "Histórico", "500,00", "C"},
        {"1", "10", "05-03-09", "CHE", "06-03-09", "Fornecedor", "Histórico", "200,00", "D"},
        {"1", "9", "05-03-09", "CHE", "07-03-09", "Fornecedor", "Histórico", "50,00", "D"},
        {"1", "DB", "10-03-09", "DEB", "10-03-09", "Fornecedor", "Histórico", "30,00", "D"},
        {"1", "78", "11-03-09", "CHE", "11-03-09", "Fornecedor", "Histórico", "40,00", "D"},
        {"1", "CR", "12-03-09", "CRE", "15-03-09", "Um favorecido de nome bem comprido para cortar", "Histórico",
         "80,00", "C"},
        {"1", s, "15-03-09", "", "15-03-09", "Saldo Final", t, "1000,00", "C"},
        {"2", "4", "20-03-09", "CHE", "10-04-09", "Fornecedor", "Histórico", "25,00", "D"},
        {"2", "5", "14-03-09", "CHE", "10-04-09", "Fornecedor", "Histórico", "100,00", "D"},
        {"2", s, "15-03-09", "", "15-03-09", "Soma Pré-Datados", t, "125,00", "D"},
        {"3", "11", "21-03-09", "CHE", "", "Fornecedor", "Histórico", "15,00", "D"},
        {"3", "12", "21-03-09", "CHE", "", "Fornecedor", "Histórico", "60,00", "D"},
        {"3", s, "15-03-09", "", "15-03-09", "Soma Emitidos", t, "75,00", "D"},
        {"4", s, "15-03-09", "", "15-03-09", "SALDO NO BANCO", t, "1000,00", "C"},
        {"4", s, "15-03-09", "", "15-03-09", "SALDO NO CHEQUE", t, "700,00", "C"},
    };
    QCOMPARE(Linhas(e), esperado);
    // The period starts at the first payment date in section 1, 02-03, not at the earlier issue
    // date 01-03. It ends at that section's last payment date, so the cheques post-dated to 10-04
    // do not stretch it.
    QCOMPARE(e.DataInicialExtrato, QStringLiteral("02-03-2009"));
    QCOMPARE(e.DataFinalExtrato, QStringLiteral("15-03-2009"));

    // A negative reconciled balance prints its absolute value with "D"; the opening one follows.
    f.banco->executa(
        QStringLiteral("UPDATE BancosContas SET SaldoBanco = -1500.25, SaldoAtual = 0 WHERE CodigoBanco = ?"), {f.a});
    const Extrato n = MontaExtrato(*f.banco, f.a, QString(), QDate(2026, 12, 19));
    QCOMPARE(Campos(n.linhas.first()).mid(7), QStringList({"1330,25", "D"})); // -1500.25 + 170
    // Index 7 is the "Saldo Final" line: the opening line is 0 and the six movements of section 1
    // take 1 to 6.
    QCOMPARE(Campos(n.linhas.at(7)).mid(7), QStringList({"1500,25", "D"}));
    // Zero counts as a credit: the sign turns to "D" only below zero.
    QCOMPARE(Campos(n.linhas.last()).mid(5), QStringList({"SALDO NO CHEQUE", t, "0,00", "C"}));
}

// One movement of 100,00 on an account whose SaldoBanco is 1.000,00: only a reconciled movement that
// is not cancelled is undone to reach the opening balance.
void TstRelatoriosBanco::saldoInicial_data() {
    QTest::addColumn<int>("operacao");
    QTest::addColumn<bool>("conciliado");
    QTest::addColumn<bool>("cancelado");
    QTest::addColumn<bool>("listado"); // a line in section 1
    QTest::addColumn<QString>("inicial");
    struct Caso {
        const char* nome;
        int operacao;
        bool conciliado, cancelado, listado;
        const char* inicial;
    };
    // Going back from 1000, a reconciled cheque or debit of 100 is added again (1100) and a
    // deposit or credit is taken off (900). Just one case is not listed in section 1: the
    // unreconciled cheque, which belongs to the post-dated section because it has a payment date.
    const Caso casos[] = {
        {"cheque reconciled", 0, true, false, true, "1100,00"},
        {"cheque reconciled, cancelled", 0, true, true, true, "1000,00"},
        {"cheque unreconciled", 0, false, false, false, "1000,00"},
        {"debit reconciled", 1, true, false, true, "1100,00"},
        {"debit unreconciled", 1, false, false, true, "1000,00"},
        {"debit reconciled, cancelled", 1, true, true, true, "1000,00"},
        {"deposit reconciled", 2, true, false, true, "900,00"},
        {"deposit unreconciled", 2, false, false, true, "1000,00"},
        {"deposit reconciled, cancelled", 2, true, true, true, "1000,00"},
        {"credit reconciled", 3, true, false, true, "900,00"},
        {"credit unreconciled", 3, false, false, true, "1000,00"},
        {"credit unreconciled, cancelled", 3, false, true, true, "1000,00"},
    };
    for (const Caso& c : casos)
        QTest::newRow(c.nome) << c.operacao << c.conciliado << c.cancelado << c.listado
                              << QString::fromLatin1(c.inicial);
}

void TstRelatoriosBanco::saldoInicial() {
    QFETCH(int, operacao);
    QFETCH(bool, conciliado);
    QFETCH(bool, cancelado);
    QFETCH(bool, listado);
    QFETCH(QString, inicial);
    PastaDadosTeste dados;
    auto b = dados.abre();
    // SaldoBanco is the balance after the movement, so the expected opening figures are worked
    // backwards from this 1000.
    const qint64 conta = Conta(*b, QStringLiteral("Banco do Brasil"), 1000.0, 1000.0);
    Movimento(*b, conta, {operacao, "1", "2009-03-05", "2009-03-06", 100, conciliado, cancelado});
    const Extrato e = MontaExtrato(*b, conta, QString(), QDate(2026, 12, 19));
    QCOMPARE(Campos(e.linhas.first()).mid(5), QStringList({"Saldo Inicial", "----------", inicial, "C"}));
    // The line after the opening one tells whether the movement was listed. If it was not, "Saldo
    // Final" moves up to index 1, since the post-dated section comes later.
    QCOMPARE(e.linhas.at(1).Favorecido, listado ? QStringLiteral("Fornecedor") : QStringLiteral("Saldo Final"));
    // The closing balance is SaldoBanco itself in each case; reconciling or cancelling changes
    // only the opening line.
    QCOMPARE(e.linhas.at(listado ? 2 : 1).Valor, Moeda::deInteiro(1000));
}

void TstRelatoriosBanco::datasDoExtrato_data() {
    QTest::addColumn<QString>("conciliacao");
    QTest::addColumn<QString>("fim");
    QTest::newRow("sem conciliação") << ""
                                     << "15-03-2009";
    // The end date is the earlier of the last payment date in section 1 and the reconciliation
    // date: 12-03 comes before 15-03 and wins.
    QTest::newRow("anterior corta") << "12-03-2009"
                                    << "12-03-2009";
    // A later reconciliation date cannot push the end beyond the last movement, so 20-03 leaves it
    // at 15-03.
    QTest::newRow("posterior não muda") << "20-03-2009"
                                        << "15-03-2009";
    QTest::newRow("igual não muda") << "15-03-2009"
                                    << "15-03-2009";
    // Text that does not parse as a date, here day 32 of month 13, is treated as if no
    // reconciliation date had been given.
    QTest::newRow("texto inválido") << "32-13-2009"
                                    << "15-03-2009";
}

void TstRelatoriosBanco::datasDoExtrato() {
    QFETCH(QString, conciliacao);
    QFETCH(QString, fim);
    Fixture f;
    const Extrato e = MontaExtrato(*f.banco, f.a, conciliacao, QDate(2026, 12, 19));
    QCOMPARE(e.DataFinalExtrato, fim);
    // The reconciliation date acts on the end of the period only; the start stays at the first
    // payment date.
    QCOMPARE(e.DataInicialExtrato, QStringLiteral("02-03-2009"));
    // The closing line and every summary line carry the end date.
    const QString curta = fim.left(6) + fim.right(2);
    // Lines carry a two-digit year, so "15-03-2009" is compared as "15-03-09". The opening line is
    // left out because it carries the start date.
    for (const LinhaExtrato& l : e.linhas)
        if (l.Numero == u"*********" && l.Favorecido != u"Saldo Inicial") QCOMPARE(l.Compen, curta);
}

void TstRelatoriosBanco::extratoSemMovimentos() {
    Fixture f;
    // Empty balances must not break the statement; they come out with the sign of a zero, "C".
    const qint64 vazia = Conta(*f.banco, QStringLiteral("Vazio"), QVariant(), QVariant());
    Extrato e = MontaExtrato(*f.banco, vazia, QString(), QDate(2026, 12, 19));
    // With no movements there is no date to take, so both ends of the period become the date
    // passed in.
    QCOMPARE(e.DataInicialExtrato, QStringLiteral("19-12-2026"));
    QCOMPARE(e.DataFinalExtrato, QStringLiteral("19-12-2026"));
    QStringList rotulos;
    for (const LinhaExtrato& l : e.linhas)
        rotulos << QString::number(l.Secao) + l.Favorecido + l.DC;
    // Sections 2 and 3 vanish altogether when they hold no cheques, while the two balance lines of
    // section 1 and the two of section 4 remain.
    QCOMPARE(rotulos, QStringList({"1Saldo InicialC", "1Saldo FinalC", "4SALDO NO BANCOC", "4SALDO NO CHEQUEC"}));

    // Post-dated cheques of 0,00 only: their lines without a sum line.
    Movimento(*f.banco, vazia, {0, "1", "2009-01-01", "2009-05-01", 0});
    Movimento(*f.banco, vazia, {0, "2", "2009-01-01", "2009-05-02", 0});
    e = MontaExtrato(*f.banco, vazia, QString(), QDate(2026, 12, 19));
    rotulos.clear();
    for (const LinhaExtrato& l : e.linhas)
        rotulos << QString::number(l.Secao) + l.Numero;
    // Each entry is the section followed by the number, so "21" is cheque 1 in section 2. A sum
    // line would have shown as "2*********" after "22"; a sum of zero leaves it out.
    QCOMPARE(rotulos, QStringList({"1*********", "1*********", "21", "22", "4*********", "4*********"}));
}

// Dates are stored as text: an empty one is no date, neither the statement's first day nor a
// post-dated cheque's, in the statement and in the lists alike.
void TstRelatoriosBanco::dataQueNaoEData() {
    InstalaFalsos falsos;
    Fixture f;
    // A reconciled debit, so it belongs in section 1 whatever its date, and could wrongly become
    // the first day of the period.
    Movimento(*f.banco, f.a, {1, "DV", "2009-03-03", nullptr, 10, true});
    Movimento(*f.banco, f.a, {0, "13", "2009-03-22", nullptr, 20});
    // The UPDATE selects by number alone, across accounts. That works because DV and 13 occur once
    // each in the fixture.
    f.banco->executa(QStringLiteral("UPDATE BancosControle SET DataPagamento = ? WHERE NumCheque IN (?, ?)"),
                     {QString(""), QStringLiteral("DV"), QStringLiteral("13")});
    const Extrato e = MontaExtrato(*f.banco, f.a, QString(), QDate(2026, 12, 19));
    QCOMPARE(e.DataInicialExtrato, QStringLiteral("02-03-2009"));
    QCOMPARE(e.DataFinalExtrato, QStringLiteral("15-03-2009"));
    QStringList secoes;
    for (const LinhaExtrato& l : e.linhas)
        if (l.Numero == u"DV" || l.Numero == u"13") secoes << QString::number(l.Secao) + l.Numero + l.Compen;
    // The entries are section, number and payment date: "1DV" is section 1 with a blank date, and
    // "313" is cheque 13 in section 3, among the issued cheques and not the post-dated ones.
    QCOMPARE(secoes, QStringList({"1DV", "313"}));

    // Reads the cheque numbers off the printed page: textos(0) gives the page's texts in order,
    // and the number stands right before the issue date. The suffix matches issue dates only,
    // because the post-dated cheques are paid in April. The loop starts at 1 since it looks one
    // text back.
    const auto numeros = [&](int relatorio) {
        QStringList r;
        const QStringList t = RelatorioBanco(*f.banco, ContaDe(f.a), relatorio)->gera().textos(0);
        for (int i = 1; i < t.size(); ++i)
            if (t.at(i).endsWith(u"-03-09")) r << t.at(i - 1);
        return r;
    };
    // Issued cheques run by issue date and then number: 11 and 12 on 21-03, then 13 on 22-03. The
    // post-dated list below runs by payment date and then number.
    QCOMPARE(numeros(1), QStringList({"11", "12", "13"}));
    QCOMPARE(numeros(2), QStringList({"4", "5"}));
}

void TstRelatoriosBanco::extratoPaginas() {
    InstalaFalsos falsos;
    Fixture f;
    RelExtrato r(*f.banco, ContaDe(f.a));
    const comum::Documento d = r.gera();
    QVERIFY2(!r.falhou(), qPrintable(r.erro()));
    QCOMPARE(d.titulo(), QStringLiteral("Controle Bancário"));
    QCOMPARE(d.paginas(), 1);
    const QStringList t = d.textos(0);
    // The section titles in order, each followed by the headings.
    QStringList titulos;
    // Keeps only the section titles, so one comparison catches a missing, repeated or misplaced
    // section.
    for (const QString& x : t)
        if (x == TituloSecao(1) || x == TituloSecao(2) || x == TituloSecao(3) || x == TituloSecao(4)) titulos << x;
    QCOMPARE(titulos, QStringList({TituloSecao(1), TituloSecao(2), TituloSecao(3), TituloSecao(4)}));
    QCOMPARE(t.count(QStringLiteral("Emitido/Comp")), 4);
    QCOMPARE(t.at(t.indexOf(TituloSecao(2)) + 1), QStringLiteral("Número"));
    QVERIFY(t.contains(QStringLiteral("Banco do Brasil")));
    QVERIFY(t.contains(QStringLiteral("Impresso: ") +
                       comum::Format(comum::Agora(), QStringLiteral("dd-mm-yyyy  h:mm:ss"))));
    // Details: dates cut to day and month, payees to 30 characters, amounts formatted.
    QVERIFY(t.contains(QStringLiteral("Um favorecido de nome bem comp")));
    QVERIFY(!t.contains(QStringLiteral("Um favorecido de nome bem comprido para cortar")));
    // This is the issue date of credit CR. Its absence in the long form below shows that the year
    // was really cut and not printed elsewhere.
    QVERIFY(t.contains(QStringLiteral("12-03")));
    QVERIFY(!t.contains(QStringLiteral("12-03-09")));
    // The page uses a thousands separator, unlike the "0.00" format that Campos applies to the
    // same amounts.
    QVERIFY(t.contains(QStringLiteral("1.000,00")));
    QVERIFY(t.contains(QStringLiteral("Saldo Inicial")));
    // The footer is the last thing on the page; unlike the cheque lists, the statement adds no
    // closing text after it.
    QCOMPARE(t.mid(t.size() - 4), QStringList({"Página", "1", "de", "1"}));
    QVERIFY(falsos.mensagens.mostradas.isEmpty());
}

void TstRelatoriosBanco::chequesEmTresPaginas_data() {
    QTest::addColumn<bool>("preDatados");
    QTest::newRow("emitidos") << false;
    QTest::newRow("pré-datados") << true;
}

void TstRelatoriosBanco::chequesEmTresPaginas() {
    QFETCH(bool, preDatados);
    InstalaFalsos falsos;
    PastaDadosTeste dados;
    auto banco = dados.abre();
    const qint64 conta = Conta(*banco, QStringLiteral("Banco do Brasil"), 0.0, 0.0);
    const qint64 outra = Conta(*banco, QStringLiteral("Outro"), 0.0, 0.0);
    // 140 cheques of the kind, with amounts that tell pages apart; others that must not show.
    constexpr int N = 140;
    Moeda total;
    for (int i = 1; i <= N; ++i) {
        // Each cheque has its own amount, so a subtotal is right only if exactly the printed
        // cheques were added. The sum is 140 * 141 / 2 + 140 * 0.25 = 9905.
        const double v = i + 0.25;
        total += Moeda::deDouble(v);
        Movimento(*banco, conta,
                  {0, qPrintable(QString::number(i)), "2009-03-01", preDatados ? "2009-06-01" : nullptr, v});
    }
    // Five rows that each break one condition: X1 is of the other kind, X2 reconciled, X3
    // cancelled, X4 a debit and X5 on another account. At 5000 each, one that slipped in would
    // spoil the total as well as the count.
    Movimento(*banco, conta, {0, "X1", "2009-03-01", preDatados ? nullptr : "2009-06-01", 5000});
    Movimento(*banco, conta, {0, "X2", "2009-03-01", preDatados ? "2009-06-01" : nullptr, 5000, true});
    Movimento(*banco, conta, {0, "X3", "2009-03-01", preDatados ? "2009-06-01" : nullptr, 5000, false, true});
    Movimento(*banco, conta, {1, "X4", "2009-03-01", preDatados ? "2009-06-01" : nullptr, 5000});
    Movimento(*banco, outra, {0, "X5", "2009-03-01", preDatados ? "2009-06-01" : nullptr, 5000});

    std::unique_ptr<comum::Relatorio> r = RelatorioBanco(*banco, ContaDe(conta), preDatados ? 2 : 1);
    const comum::Documento d = r->gera();
    QVERIFY2(!r->falhou(), qPrintable(r->erro()));
    QCOMPARE(d.titulo(),
             preDatados ? QStringLiteral("Cheques Pré-datados") : QStringLiteral("Cheques Emitidos não compensados"));
    QCOMPARE(d.paginas(), 3);
    // Declared outside the page loop because the printed subtotals are cumulative and do not
    // restart on a new page.
    Moeda acumulado;
    QStringList numeros;
    for (int p = 0; p < d.paginas(); ++p) {
        const QStringList t = d.textos(p);
        QVERIFY(t.contains(preDatados ? QStringLiteral("Pré-datados não compensados")
                                      : QStringLiteral("Emitidos não compensados")));
        QCOMPARE(t.contains(QStringLiteral("Compen.")), preDatados);
        // Each detail line: number, issue date, [pay date], payee, history, amount.
        for (int i = 0; i < t.size(); ++i) {
            // The issue date marks a detail line. All these cheques share it, and the payment date
            // 01-06-09 differs, so a line is not counted twice.
            if (t.at(i) != u"01-03-09") continue;
            numeros << t.at(i - 1);
            // From the issue date, the issued list has payee, history and amount, so the amount is
            // 3 texts on. The post-dated list puts the payment date in between, which makes it 4.
            const int valor = i + (preDatados ? 4 : 3);
            if (preDatados) QCOMPARE(t.at(i + 1), QStringLiteral("01-06-09"));
            acumulado += comum::MoedaBR(t.at(valor));
        }
        // The page ends with "Página", p + 1, "de", "3" and one status text, so the four footer
        // texts start five from the end.
        QCOMPARE(t.mid(t.size() - 5, 4), QStringList({"Página", QString::number(p + 1), "de", "3"}));
        // indexOf gives -1 when the page has no subtotal, which is what the last page must show.
        // The dotted filler may have any length from one dot up.
        const int sub = int(t.indexOf(QRegularExpression(QStringLiteral("^Sub-Total \\.+$"))));
        if (p < 2) {
            QCOMPARE(t.last(), QStringLiteral("Continua..."));
            QVERIFY(sub >= 0);
            // The running subtotal: every cheque printed up to this page.
            QCOMPARE(t.at(sub + 1), comum::Format(acumulado, QStringLiteral("##,##0.00")));
        } else {
            QCOMPARE(t.last(), QStringLiteral("Relatório Completo"));
            QCOMPARE(sub, -1);
            const int fim = int(t.indexOf(preDatados ? QStringLiteral("Número de cheques pré-datados e não compensados")
                                                     : QStringLiteral("Número de cheques emitidos e não compensados")));
            QVERIFY(fim >= 0);
            // The end line prints the number of cheques and then the grand total, as the two texts
            // after its label.
            QCOMPARE(t.at(fim + 1), QString::number(N));
            QCOMPARE(t.at(fim + 2), comum::Format(total, QStringLiteral("##,##0.00")));
        }
    }
    // The amounts read back from the three pages add up to what was inserted; with the count
    // below, this shows that no cheque was lost or printed twice at a page break.
    QCOMPARE(acumulado, total);
    QCOMPARE(numeros.size(), N);
    // Numbers sort as text within one date.
    QCOMPARE(numeros.mid(0, 4), QStringList({"1", "10", "100", "101"}));
    QVERIFY(falsos.mensagens.mostradas.isEmpty());
}

// The end line alone on a new page: the page before it still says "Continua..." with its subtotal.
void TstRelatoriosBanco::linhaFinalSozinha() {
    InstalaFalsos falsos;
    PastaDadosTeste dados;
    auto banco = dados.abre();
    const qint64 conta = Conta(*banco, QStringLiteral("Banco do Brasil"), 0.0, 0.0);
    Moeda total;
    // Adds one cheque at a time and prints the list again until a second page appears. The test
    // thus finds the page's capacity by itself and does not depend on a fixed number of lines. The
    // bound of 200 only stops the search.
    for (int n = 1; n < 200; ++n) {
        // Starting from 1001 keeps the numbers at four digits, so text order equals insertion
        // order and a number cannot be mistaken for the cheque count n checked below.
        Movimento(*banco, conta, {0, qPrintable(QString::number(1000 + n)), "2009-03-01", nullptr, 10});
        total += Moeda::deInteiro(10);
        const comum::Documento d = RelatorioBanco(*banco, ContaDe(conta), 1)->gera();
        if (d.paginas() == 1) continue;
        const QStringList primeira = d.textos(0), segunda = d.textos(1);
        // If the first thing to move over is a cheque, this layout never leaves the end line
        // alone, so the case does not arise and the test is skipped instead of failed.
        if (segunda.contains(QStringLiteral("01-03-09"))) QSKIP("a cheque line went over first");
        QCOMPARE(primeira.last(), QStringLiteral("Continua..."));
        // All n cheques are still on the first page, so its running subtotal already equals the
        // grand total.
        QCOMPARE(primeira.at(int(primeira.indexOf(QRegularExpression(QStringLiteral("Sub-Total \\.+")))) + 1),
                 comum::Format(total, QStringLiteral("##,##0.00")));
        QCOMPARE(segunda.last(), QStringLiteral("Relatório Completo"));
        QVERIFY(segunda.contains(QString::number(n)));
        return;
    }
    QFAIL("the list never reached a second page");
}

void TstRelatoriosBanco::listaVazia() {
    InstalaFalsos falsos;
    Fixture f;
    // Account B has one cleared cheque and one issued: no post-dated one.
    std::unique_ptr<comum::Relatorio> r = RelatorioBanco(*f.banco, ContaDe(f.b), 2);
    const comum::Documento d = r->gera();
    // The empty list warns the user once but still yields a document: one page without column
    // headings, closed with the usual final text.
    QCOMPARE(falsos.mensagens.mostradas.size(), 1);
    QCOMPARE(falsos.mensagens.ultima().texto, QStringLiteral("Não tem nenhum registro"));
    QCOMPARE(falsos.mensagens.ultima().titulo, QStringLiteral("Sem Registros"));
    QCOMPARE(d.paginas(), 1);
    const QStringList t = d.textos(0);
    QVERIFY(!t.contains(QStringLiteral("Número")));
    QCOMPARE(t.last(), QStringLiteral("Relatório Completo"));

    // Cheques of 0,00 only: their count, an empty total.
    const qint64 zero = Conta(*f.banco, QStringLiteral("Zero"), 0.0, 0.0);
    Movimento(*f.banco, zero, {0, "7", "2009-03-01", nullptr, 0});
    Movimento(*f.banco, zero, {0, "8", "2009-03-01", nullptr, 0});
    // Drops the message recorded for the empty list, so the check below speaks only for the second
    // report.
    falsos.mensagens.mostradas.clear();
    r = RelatorioBanco(*f.banco, ContaDe(zero), 1);
    const QStringList z = r->gera().textos(0);
    QVERIFY(falsos.mensagens.mostradas.isEmpty());
    const int fim = int(z.indexOf(QStringLiteral("Número de cheques emitidos e não compensados")));
    QCOMPARE(z.at(fim + 1), QStringLiteral("2"));
    // The text after the count is already the footer's first word: a total of zero puts no text on
    // the page.
    QCOMPARE(z.at(fim + 2), QStringLiteral("Página"));
}

void TstRelatoriosBanco::lancador() {
    QCOMPARE(NumeroDoRelatorio(QStringLiteral("ID_RelChequesEmitidos")), 1);
    QCOMPARE(NumeroDoRelatorio(QStringLiteral("ID_RelPredatados")), 2);
    QCOMPARE(NumeroDoRelatorio(QStringLiteral("ID_Extrato")), 3);
    // An identifier that is not a report gives 0, and RelatorioBanco gives a null pointer for 0,
    // so a caller can chain the two and test the result.
    QCOMPARE(NumeroDoRelatorio(QStringLiteral("ID_Medidas")), 0);
    Fixture f;
    QVERIFY(dynamic_cast<RelChequesEmitidos*>(RelatorioBanco(*f.banco, ContaDe(f.a), 1).get()));
    QVERIFY(dynamic_cast<RelChequesPreDatados*>(RelatorioBanco(*f.banco, ContaDe(f.a), 2).get()));
    QVERIFY(dynamic_cast<RelExtrato*>(RelatorioBanco(*f.banco, ContaDe(f.a), 3).get()));
    QVERIFY(!RelatorioBanco(*f.banco, ContaDe(f.a), 4));
    QVERIFY(!RelatorioBanco(*f.banco, ContaDe(f.a), 0));
}

// The register's tools reach the preview through the program's state: the current account, its
// bank name and the reconciliation date confirmed in this run.
void TstRelatoriosBanco::lancadorAbrePrevia() {
    InstalaFalsos falsos;
    PastaDadosTeste dados;
    // ImprimeRelatorio takes no database argument, so the test database has to be set as the
    // program's own before it is called.
    BancoDados& b = dados.usaNoPrograma();
    Conta(b, QStringLiteral("Outro Banco"), 0.0, 0.0);
    const qint64 conta = Conta(b, QStringLiteral("Banco do Brasil"), 100.0, 50.0);
    // Paid after the reconciliation date of 12-03 set below. Without that date the statement would
    // end on 20-03, which is how the last check tells whether the date reached the report.
    Movimento(b, conta, {2, "D1", "2009-03-01", "2009-03-20", 10, true});
    Movimento(b, conta, {0, "7", "2009-03-02", nullptr, 30});
    Movimento(b, conta, {0, "8", "2009-03-02", "2009-04-02", 20});
    // Clears the shared state before filling it in. A failed check returns from the test at once,
    // so the reset at the end cannot be relied on to have run.
    estadoBanco() = EstadoBanco{};
    estadoBanco().CodigoBancoAtual = conta;
    estadoBanco().DataDoExtrato = QStringLiteral("12-03-2009");
    // Each text can come only from the right report: 30,00 is the issued cheque, 02-04-09 the
    // payment date of the post-dated one. Number 4 is no report and must open no preview, so its
    // title stays empty.
    const struct {
        int numero;
        const char* titulo;
        const char* texto; // on the first page
    } casos[] = {
        {1, "Cheques Emitidos não compensados", "30,00"},
        {2, "Cheques Pré-datados", "02-04-09"},
        {3, "Controle Bancário", "Saldo Final"},
        {4, "", ""},
    };
    for (const auto& c : casos) {
        bool visto = false;
        QString titulo;
        QStringList textos;
        // Has to be set up before ImprimeRelatorio, which does not return while the modal preview
        // is open. The callback copes with a null w, as no window appears for number 4.
        comum::teste::QuandoModal(
            [&](QWidget* w) {
                visto = true;
                if (auto* v = qobject_cast<comum::Visualiza*>(w)) {
                    titulo = v->windowTitle();
                    // Copies the texts while the preview is still open, because the document is
                    // reached through its viewer and the window is closed right after.
                    if (const comum::Documento* d = v->Visual()->documento()) textos = d->textos(0);
                }
                if (w) w->close();
            },
            5);
        ImprimeRelatorio(c.numero);
        // Keeps the event loop running until the callback has fired, which for number 4 may be
        // only after ImprimeRelatorio has returned.
        QTRY_VERIFY(visto);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(titulo, QString::fromUtf8(c.titulo));
        if (c.numero == 4) continue;
        QVERIFY2(textos.contains(QStringLiteral("Banco do Brasil")), qPrintable(textos.join(u'|')));
        QVERIFY2(textos.contains(QString::fromUtf8(c.texto)), qPrintable(textos.join(u'|')));
        // No movement here is dated 12-03, so this text can come only from the end date of the
        // period.
        if (c.numero == 3) QVERIFY(textos.contains(QStringLiteral("12-03"))); // cut back to the reconciliation
    }
    QVERIFY(falsos.mensagens.mostradas.isEmpty());
    estadoBanco() = EstadoBanco{};
}

// Supplies main() with the application object the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TstRelatoriosBanco)
#include "tst_relatorios_banco.moc"
