// The chart printout as documents: the lines per view (headings once, Categorias in capitals, each
// level in its column), the contents paths, duplicate sibling names ending normally, orphans, an
// empty chart, the page header and footer, and the orientation question with its restore.
#include "core/BancoDados.h"
#include "core/VB.h"
#include "reports/OrientacaoPapel.h"
#include "reports/RelContas.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include <QtTest>

namespace {

// Expected left edge of each level's text, by level 0 to 4, before the 1440 that Linhas takes off:
// a level 2 line stands at 1440 + 2041 = 3481.
constexpr double Colunas[5] = {0, 850, 2041, 3231, 4422};

// The member order matters: `b` is opened from `dados`, so it must come after it, and on
// destruction the database goes before its folder.
struct Plano {
    comum::teste::InstalaFalsos falsos;
    comum::teste::PastaDadosTeste dados;
    std::unique_ptr<comum::BancoDados> b = dados.abre();

    // Empties all five levels, so a document can hold only what `caminho` adds afterwards.
    Plano() {
        for (int k = 0; k < 5; ++k)
            b->executa(QStringLiteral("DELETE FROM NivelCategoria%1").arg(k));
    }
    // Level 0 has no parent column, so `pai` is ignored there. Other levels store it unchecked,
    // which lets `caminho` make orphans. The code returned becomes the parent of the next level
    // down.
    qint64 insere(int nivel, const QVariant& pai, const QString& nome) {
        if (nivel == 0)
            b->executa("INSERT INTO NivelCategoria0 (Nome) VALUES (?)", {nome});
        else
            b->executa(QStringLiteral("INSERT INTO NivelCategoria%1 (CodigoCategoria%2, Nome) VALUES (?, ?)")
                           .arg(nivel)
                           .arg(nivel - 1),
                       {pai, nome});
        return b->ultimoCodigo();
    }
    // "Despesas|Pessoal|Folha": each name found under its parent, the last one always added (so a
    // path given twice makes two siblings of one name). A name "!" stands for a missing row at its level.
    void caminho(const QString& texto) {
        // A name's position in the path is its level, so "!" still takes up a place: in
        // "!|!|!|Avulsa" the name Avulsa lands in NivelCategoria3.
        const QStringList nomes = texto.split(QLatin1Char('|'));
        QVariant pai = 0;
        for (int k = 0; k < nomes.size(); ++k) {
            if (nomes[k] == QLatin1String("!")) {
                // Relies on no row having this code; the next name is then inserted with a parent
                // that does not exist.
                pai = 9999;
                continue;
            }
            QVariant achado;
            // The last name skips the lookup, stays null and so is inserted below. COLLATE BINARY
            // keeps the lookup case-sensitive: without it "Despesas|outras|B" could find the
            // earlier Outras and hang B under it.
            if (k < nomes.size() - 1)
                achado = k == 0
                             ? b->valor("SELECT Codigo FROM NivelCategoria0 WHERE Nome = ? COLLATE BINARY", {nomes[k]})
                             : b->valor(QStringLiteral(
                                            "SELECT Codigo FROM NivelCategoria%1 WHERE Nome = ? COLLATE BINARY AND "
                                            "CodigoCategoria%2 = ?")
                                            .arg(k)
                                            .arg(k - 1),
                                        {nomes[k], pai});
            // After "Despesas|Pessoal", the path "Despesas|Energia" finds Despesas, reuses its
            // code and adds only Energia.
            pai = achado.isNull() ? QVariant(insere(k, pai, nomes[k])) : achado;
        }
    }
};

// The detail lines of every page as "level:text", the level told by the column the text stands in.
QStringList Linhas(const comum::Documento& d) {
    QStringList r;
    for (int p = 0; p < d.paginas(); ++p)
        for (const comum::Item& it : d.pagina(p).itens) {
            // The exact height of 283 is what tells a detail line from the other texts of the
            // page; if the report's line height changes, this filter drops every line and the
            // comparisons fail.
            if (it.tipo != comum::TipoItem::Texto || it.texto.isEmpty() || it.caixa.height() != 283) continue;
            // Allows less than one unit of rounding. A text of the right height standing in none
            // of the five columns is left out without notice, so it shows up as a missing line in
            // the caller's comparison.
            for (int k = 0; k < 5; ++k)
                if (qAbs(it.caixa.left() - 1440 - Colunas[k]) < 1) r << QStringLiteral("%1:%2").arg(k).arg(it.texto);
        }
    return r;
}

// Contents entries in document order, each a full path with its levels joined by a backslash.
QStringList Indice(const comum::Documento& d) {
    QStringList r;
    for (const comum::Marcador& m : d.marcadores())
        r << m.texto;
    return r;
}

// A failed report only logs a warning and still returns its document; the callers' comparisons are
// what make the test fail. The document is used after `fecha`, so it must not depend on the report
// staying open.
comum::Documento Gera(comum::BancoDados& b, int nivel) {
    contas::RelContas r(b, nivel, QString());
    comum::Documento d = r.gera();
    r.fecha();
    if (r.falhou()) qWarning() << r.erro();
    return d;
}

} // namespace

class TstRelContas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The default locale holds for the whole process, so it is set once here and the results do
    // not follow the machine's own settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    // Qt Test runs this before each test function and each data row. The orientation is state kept
    // outside the report, and starting in portrait keeps the question from appearing in tests that
    // queue no answer.
    void init() { comum::DefineOrientacaoDaImpressora(comum::Orientacao::Retrato); }

    void documentos_data() {
        QTest::addColumn<int>("nivel");
        QTest::addColumn<QStringList>("caminhos");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QStringList>("indice");

        // The paths are given out of order on purpose: Receitas goes in first and Energia last,
        // yet the lines are expected by name within each parent.
        QTest::newRow("Setor view") << 1 << QStringList{"Receitas|Clientes", "Despesas|Pessoal", "Despesas|Energia"}
                                    << QStringList{"0:DESPESAS", "1:Energia", "1:Pessoal", "0:RECEITAS", "1:Clientes"}
                                    << QStringList{"Despesas", "Despesas\\Energia", "Despesas\\Pessoal", "Receitas",
                                                   "Receitas\\Clientes"};
        QTest::newRow("Grupo view: Categoria, Setor, its Grupos, next Setor")
            << 2
            << QStringList{"Despesas|Pessoal|Salários", "Despesas|Pessoal|Férias", "Despesas|Energia|Luz",
                           "Despesas|Energia|Gás"}
            << QStringList{"0:DESPESAS", "1:Energia", "2:Gás", "2:Luz", "1:Pessoal", "2:Férias", "2:Salários"}
            << QStringList{"Despesas",
                           "Despesas\\Energia",
                           "Despesas\\Energia\\Gás",
                           "Despesas\\Energia\\Luz",
                           "Despesas\\Pessoal",
                           "Despesas\\Pessoal\\Férias",
                           "Despesas\\Pessoal\\Salários"};
        QTest::newRow("Grupo view of the Conta rows leaves the Contas out")
            << 2 << QStringList{"Receitas|Clientes|Balcão|Peças"} << QStringList{"0:RECEITAS", "1:Clientes", "2:Balcão"}
            << QStringList{"Receitas", "Receitas\\Clientes", "Receitas\\Clientes\\Balcão"};
        // The repeated path adds a second Tubo row, so both the lines and the contents must show
        // Tubo twice, while the four headings above appear once.
        QTest::newRow("Item view: duplicate sibling names each print and the report ends")
            << 4
            << QStringList{"Receitas|Vendas|Balcão|Peças|Tubo", "Receitas|Vendas|Balcão|Peças|Tubo",
                           "Receitas|Vendas|Balcão|Peças|Viga"}
            << QStringList{"0:RECEITAS", "1:Vendas", "2:Balcão", "3:Peças", "4:Tubo", "4:Tubo", "4:Viga"}
            << QStringList{"Receitas",
                           "Receitas\\Vendas",
                           "Receitas\\Vendas\\Balcão",
                           "Receitas\\Vendas\\Balcão\\Peças",
                           "Receitas\\Vendas\\Balcão\\Peças\\Tubo",
                           "Receitas\\Vendas\\Balcão\\Peças\\Tubo",
                           "Receitas\\Vendas\\Balcão\\Peças\\Viga"};
        QTest::newRow("Setor view: two Setores of one name")
            << 1 << QStringList{"Despesas|Outras", "Despesas|Outras"}
            << QStringList{"0:DESPESAS", "1:Outras", "1:Outras"}
            << QStringList{"Despesas", "Despesas\\Outras", "Despesas\\Outras"};
        QTest::newRow("names differing in letter case are two headings")
            << 2 << QStringList{"Despesas|Outras|A", "Despesas|outras|B"}
            << QStringList{"0:DESPESAS", "1:Outras", "2:A", "1:outras", "2:B"}
            << QStringList{"Despesas", "Despesas\\Outras", "Despesas\\Outras\\A", "Despesas\\outras",
                           "Despesas\\outras\\B"};
        // Avulsa is inserted last but expected first, with no heading over it. It is in the lines
        // and not in the contents, so the two lists differ in length here.
        QTest::newRow("orphan Conta first: no heading, no contents entry")
            << 3 << QStringList{"Despesas|Pessoal|Folha|Salários", "!|!|!|Avulsa"}
            << QStringList{"3:Avulsa", "0:DESPESAS", "1:Pessoal", "2:Folha", "3:Salários"}
            << QStringList{"Despesas", "Despesas\\Pessoal", "Despesas\\Pessoal\\Folha",
                           "Despesas\\Pessoal\\Folha\\Salários"};
        // The backslash separates levels in the contents, so one inside a name is expected there
        // as a slash; the printed line keeps the name as typed.
        QTest::newRow("backslash in a name keeps its level")
            << 1 << QStringList{"Despesas|Água\\Esgoto"} << QStringList{"0:DESPESAS", "1:Água\\Esgoto"}
            << QStringList{"Despesas", "Despesas\\Água/Esgoto"};
        // Capitals belong to the printed Categoria line only: the contents keep "receitas" as
        // stored.
        QTest::newRow("apostrophes and accents as typed")
            << 1 << QStringList{"receitas|D'Ávila Ltda"} << QStringList{"0:RECEITAS", "1:D'Ávila Ltda"}
            << QStringList{"receitas", "receitas\\D'Ávila Ltda"};
        // No lines and no contents, but `documentos` still expects one page.
        QTest::newRow("empty chart") << 4 << QStringList{} << QStringList{} << QStringList{};
    }
    void documentos() {
        QFETCH(int, nivel);
        QFETCH(QStringList, caminhos);
        QFETCH(QStringList, linhas);
        QFETCH(QStringList, indice);
        // A new chart for each data row, so no names carry over from the row before.
        Plano p;
        for (const QString& c : caminhos)
            p.caminho(c);
        const comum::Documento d = Gera(*p.b, nivel);
        QCOMPARE(Linhas(d), linhas);
        QCOMPARE(Indice(d), indice);
        // Each chart in the table is short enough for a single page, and the empty one must not
        // give zero pages.
        QCOMPARE(d.paginas(), 1);
        // Any message box, including the orientation question, would be recorded here.
        QVERIFY(p.falsos.mensagens.mostradas.isEmpty());
    }

    // Header and footer on every page of a long printout; the preview's title.
    void paginas() {
        Plano p;
        // The number is padded to three digits so that order by name is also numeric order: "002"
        // comes before "010", and Setor 129 must be the last line.
        for (int i = 0; i < 130; ++i)
            p.caminho(QStringLiteral("Despesas|Setor %1").arg(i, 3, 10, QLatin1Char('0')));
        contas::RelContas r(*p.b, 1, QString());
        const comum::Documento d = r.gera();
        r.fecha();
        QCOMPARE(r.Caption, QStringLiteral("Plano de Contas"));
        // 130 Setores plus one DESPESAS line. A heading repeated on a later page would raise the
        // count.
        QCOMPARE(Linhas(d).size(), 131);
        // With a single page the loop below would prove nothing about repeated headers and
        // footers.
        QVERIFY(d.paginas() >= 2);
        const QString total = QString::number(d.paginas());
        for (int pg = 0; pg < d.paginas(); ++pg) {
            // A page with no items gives an empty list, which then fails the first check below.
            const QStringList t = d.pagina(pg).itens.isEmpty() ? QStringList() : d.textos(pg);
            QVERIFY(t.contains("Plano de Contas Financeiro"));
            // The expected day is fixed, so the report has to take its date from the test's clock
            // and not from the machine's.
            QVERIFY(t.contains("Impresso: " + comum::Format(QDate(2009, 8, 31), "Long Date")));
            const int i = int(t.indexOf("Página"));
            QVERIFY(i >= 0);
            // The footer is four texts in a row: on the second of three pages "Página", "2", "de",
            // "3". The total has to be right on the first page too, though it is known only once
            // all pages are made.
            QCOMPARE(t.mid(i, 4), (QStringList{"Página", QString::number(pg + 1), "de", total}));
        }
        QVERIFY(Linhas(d).last() == "1:Setor 129");
    }

    // The orientation question asked only in landscape; the answer sets the document's paper and
    // the printer gets its orientation back when the report closes, either way.
    void orientacao_data() {
        // `resposta` 0 means that no answer is queued; `perguntas` is the number of messages
        // expected; `documento` is the paper of the result, which can differ from the printer's
        // own orientation.
        QTest::addColumn<bool>("paisagem");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<int>("perguntas");
        QTest::addColumn<int>("documento");
        QTest::newRow("portrait: no question") << false << 0 << 0 << int(comum::Orientacao::Retrato);
        QTest::newRow("landscape, Yes: portrait")
            << true << int(comum::vb::Yes) << 1 << int(comum::Orientacao::Retrato);
        QTest::newRow("landscape, No: landscape")
            << true << int(comum::vb::No) << 1 << int(comum::Orientacao::Paisagem);
    }
    void orientacao() {
        QFETCH(bool, paisagem);
        QFETCH(int, resposta);
        QFETCH(int, perguntas);
        QFETCH(int, documento);
        Plano p;
        p.caminho("Despesas|Pessoal");
        const comum::Orientacao antes = paisagem ? comum::Orientacao::Paisagem : comum::Orientacao::Retrato;
        comum::DefineOrientacaoDaImpressora(antes);
        // Queued before the report exists, so the answer is ready whenever the question comes.
        if (resposta) p.falsos.mensagens.respostas << resposta;
        contas::RelContas r(*p.b, 1, QString());
        const comum::Documento d = r.gera();
        QCOMPARE(int(d.orientacao()), documento);
        r.fecha();
        // Checked only after `fecha`, which does the restoring. In the Yes row the document is
        // portrait while the printer must be back in landscape.
        QCOMPARE(comum::OrientacaoDaImpressora(), antes);
        QCOMPARE(p.falsos.mensagens.mostradas.size(), perguntas);
        // `ultima` is read only when a message was shown; the portrait row has none.
        if (perguntas) {
            QCOMPARE(p.falsos.mensagens.ultima().titulo, QStringLiteral("Orientação do Papel"));
            QCOMPARE(p.falsos.mensagens.ultima().texto, comum::TextoPerguntaOrientacao());
        }
    }
};

QTEST_MAIN(TstRelContas)
#include "tst_rel_contas.moc"
