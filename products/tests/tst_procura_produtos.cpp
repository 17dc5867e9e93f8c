// The products search: what each of the seven fields selects, the yes/no and number rules, the
// and/or combination over filled rows, awkward values, the dialog as this program shows it, and
// the marks under the crash harness.
#include "core/BancoDados.h"
#include "core/Procura.h"
#include "core/ProcuraProdutos.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "ui/ProcurarFiltro.h"
#include "ui/Produtela.h"
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace comum;
using produtos::DefinicaoProcuraProdutos;

namespace {

// The values are positions in the list of fields: CriterioProcura rows carry them and the dialog's
// field boxes take them as combo indexes. The order must match the search definition, which
// campos() checks.
enum Campo { Linha, Produto, Unidade, Composto, Volume, Traco, Componente };

// A small catalog. Products 3, 4 and 5 are composites; 5 holds the block 3 as a component; mix
// 10 has an old variant "Traço Fraco" that is not in use; 8 has no flag and no volume stored.
void Catalogo(BancoDados& b) {
    // In place of the blank database's own lines, units and inputs.
    for (const char* tabela : {"Composicao", "Produtos", "Linhas", "Unidades", "Deviro"})
        b.executa(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
    b.executa("INSERT INTO Linhas (CodigoLinha, NomeLinha, Insumo, Marca) VALUES (1, 'Cimentos e Areias', -1, 0), "
              "(2, 'Blocos', 0, 0), (3, 'Tubos D''Água', 0, 0)");
    b.executa("INSERT INTO Unidades (CodigoUnidade, NomeUnidade) VALUES (1, 'kg'), (2, 'unid'), (3, 'm3')");
    // Mix 10 has two rows, and the last column tells them apart: -1 on "Traço Forte", 0 on "Traço
    // Fraco". Products with mix 0 have no row here, so a mix criterion cannot find them.
    b.executa("INSERT INTO Deviro (Codigo, NomeTraco, CodigoTraco, TracoVariante, Plantao) VALUES "
              "(1, 'Traço Forte', 10, 2, -1), (2, 'Traço Fraco', 10, 1, 0), (3, 'Traço Leve', 20, 1, -1)");
    const QVariant nulo;
    // Values follow the column order of the INSERT below: product, line, name, unit, composite,
    // volume, mix. Product 6 packs the pattern characters * [ # ] ? into its name, and 5 and 7
    // carry an apostrophe and double quotes. Changing a row here changes the expected sets of the
    // tests below.
    const QList<QVariantList> produtos = {
        {1, 1, "Cimento CP II", 1, 0, 0.0, 0},      {2, 1, "Areia Média", 3, 0, 0.0, 0},
        {3, 2, "Bloco 14x19x39", 2, -1, 0.012, 10}, {4, 2, "Bloco 19x19x39", 2, -1, 0.015, 10},
        {5, 3, "Tubo D'Água 30", 2, -1, 0.5, 20},   {6, 2, "Canaleta*[#1]?", 2, 0, 2.0, 0},
        {7, 3, "Guia \"reta\"", 2, 0, 0.0, 0},      {8, 3, "Sarjeta", 2, nulo, nulo, 0},
    };
    for (const QVariantList& p : produtos)
        b.executa("INSERT INTO Produtos (CodigoProduto, CodigoLinha, NomeProduto, Unidade, Composto, Volume, "
                  "CodigoTraco, Marca) VALUES (?, ?, ?, ?, ?, ?, ?, 0)",
                  p);
    // Product 3 holds cement and sand, 4 holds cement alone, and 5 holds block 3. That difference
    // between 3 and 4 is what the "componente não contenha" row relies on.
    b.executa("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (3, 1, 1.5), (3, 2, 0.02), "
              "(4, 1, 2), (5, 3, 4)");
}

// Reads the marks back through CondicaoMarcado instead of the Marca column, which Catalogo fills
// with 0. A set has no order, so the tests compare which products are marked and not the sequence
// in which the query returns them.
QSet<int> Marcados(BancoDados& b) {
    QSet<int> s;
    CriaProcuraPrivada(b);
    QSqlQuery q = b.consulta("SELECT CodigoProduto FROM Produtos WHERE " + CondicaoMarcado("CodigoProduto"));
    while (q.next())
        s.insert(q.value(0).toInt());
    return s;
}

const QList<int> Todos = {1, 2, 3, 4, 5, 6, 7, 8};
const QList<int> Compostos = {3, 4, 5};
const QList<int> Simples = {1, 2, 6, 7, 8};

// Works a modal dialog from inside its loop.
void Quando(const std::function<void(ProcurarFiltro*)>& f) {
    // Abre blocks until the dialog closes, so the work is queued beforehand and runs in the
    // dialog's own event loop. The function is captured by value because the caller's temporary is
    // gone by then. What it receives must end by closing the dialog, or Abre does not return.
    QTimer::singleShot(0, [f] {
        // With no active modal dialog, or one of another type, the cast gives null and the same
        // function is queued again for the next pass. Once the dialog is found, the function runs
        // a single time.
        if (auto* d = qobject_cast<ProcurarFiltro*>(QApplication::activeModalWidget())) return f(d);
        Quando(f);
    });
}

// The result is cut to a whole pixel, so sums are best made in twips before the call: converting
// the parts separately can lose a pixel.
int Px(int twips) {
    return twips / TwipsPorPixel;
}

} // namespace

// QtTest runs the private slots as tests, taking the rows of a test from the slot with the same
// name plus _data. The tests that search build their own data folder and catalog, so marks and
// rows do not pass from one to the next.
class TstProcuraProdutos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the tests. Brazilian Portuguese writes decimals with a comma, so the volume
    // rows with "0.5" and "0,5" are both read under that default.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void campos() {
        QStringList legendas;
        for (const CampoProcura& c : DefinicaoProcuraProdutos().campos)
            legendas << c.legenda;
        // Guards the Campo enum: if a field moved, the numeric positions used in the other tests
        // would silently select a different field.
        QCOMPARE(legendas, (QStringList{"Linha", "Produto", "Unidade", "Composto", "Volume", "Traço", "Componente"}));
    }

    // One criterion, all of Produtos searched.
    void umCriterio_data() {
        QTest::addColumn<int>("campo");
        QTest::addColumn<int>("operador");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QList<int>>("esperados");
        // A value streamed into a row must have the type of its column, so the scoped enum is
        // turned into int here and back into Operador in umCriterio.
        const auto C = [](Operador o) { return int(o); };
        const int contenha = C(Operador::Contenha), nao = C(Operador::NaoContenha), maior = C(Operador::MaiorQue),
                  menor = C(Operador::MenorQue), igual = C(Operador::IgualA);

        // Text fields and their look-ups.
        QTest::newRow("linha: inputs and products of the line")
            << int(Linha) << contenha << "ciment" << QList<int>{1, 2};
        // Case is ignored for the accented letter too: "TUBOS D'ÁGUA" equals the stored "Tubos
        // D'Água", the line of products 5, 7 and 8.
        QTest::newRow("linha: apostrophe and accent") << int(Linha) << igual << "TUBOS D'ÁGUA" << QList<int>{5, 7, 8};
        QTest::newRow("linha contenha ignores accents") << int(Linha) << contenha << "d'agua" << QList<int>{5, 7, 8};
        QTest::newRow("produto igual ignores case") << int(Produto) << igual << "AREIA MÉDIA" << QList<int>{2};
        QTest::newRow("produto: quotes") << int(Produto) << contenha << "\"reta\"" << QList<int>{7};
        QTest::newRow("produto: lone [ is literal") << int(Produto) << contenha << "[" << QList<int>{6};
        // Brackets make a set holding just the star, so "a[*]" looks for the two characters "a*",
        // found in "Canaleta*[#1]?".
        QTest::newRow("produto: [*] is a literal star") << int(Produto) << contenha << "a[*]" << QList<int>{6};
        QTest::newRow("produto: * matches all") << int(Produto) << contenha << "*" << Todos;
        QTest::newRow("produto: ? is one character") << int(Produto) << contenha << "bloco 1?x" << QList<int>{3, 4};
        // Names with a digit qualify: 3, 4 and 5 by their measures and 6 by the 1 in "[#1]". "CP
        // II" has letters, not digits, so product 1 stays out.
        QTest::newRow("produto: # is a digit") << int(Produto) << contenha << "#" << QList<int>{3, 4, 5, 6};
        QTest::newRow("produto maior que, as text") << int(Produto) << maior << "T" << QList<int>{5};
        QTest::newRow("unidade") << int(Unidade) << igual << "UNID" << QList<int>{3, 4, 5, 6, 7, 8};
        QTest::newRow("unidade não contenha") << int(Unidade) << nao << "g" << QList<int>{2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("traço: the variant in use") << int(Traco) << contenha << "forte" << QList<int>{3, 4};
        QTest::newRow("traço: a variant not in use finds none") << int(Traco) << contenha << "fraco" << QList<int>{};
        // "Traço Forte" sorts before "traço g" and "Traço Leve" after it, so mix 10 matches and
        // mix 20, used by product 5, does not.
        QTest::newRow("traço menor que") << int(Traco) << menor << "traço g" << QList<int>{3, 4};
        // Only direct components count. Product 5 contains block 3, which contains cement, yet 5
        // is not expected.
        QTest::newRow("componente: every product holding it")
            << int(Componente) << contenha << "ciment" << QList<int>{3, 4};
        QTest::newRow("componente: a composite as component")
            << int(Componente) << igual << "BLOCO 14X19X39" << QList<int>{5};
        // The test is met by at least one component of another name: 3 passes through its sand and
        // 5 through its block, while 4 has cement alone. Products without components do not match.
        QTest::newRow("componente não contenha: holds another")
            << int(Componente) << nao << "ciment" << QList<int>{3, 5};
        QTest::newRow("componente: apostrophe, nothing") << int(Componente) << contenha << "d'água" << QList<int>{};

        // "Composto": parts of "SIM" and "NÃO", upper-cased.
        QTest::newRow("composto contenha S") << int(Composto) << contenha << "S" << Compostos;
        QTest::newRow("composto contenha im") << int(Composto) << contenha << "im" << Compostos;
        // Product 8 is among the results, since its NULL flag reads as "NÃO".
        QTest::newRow("composto não contenha S") << int(Composto) << nao << "S" << Simples;
        QTest::newRow("composto contenha ã") << int(Composto) << contenha << "ã" << Simples;
        QTest::newRow("composto igual sim") << int(Composto) << igual << "sim" << Compostos;
        QTest::newRow("composto igual não") << int(Composto) << igual << "não" << Simples;
        QTest::newRow("composto igual S names nothing") << int(Composto) << igual << "S" << QList<int>{};
        // The trailing space is kept in the comparison, so "sim " equals neither word.
        QTest::newRow("composto igual 'sim ' names nothing") << int(Composto) << igual << "sim " << QList<int>{};
        QTest::newRow("composto contenha 'sim ' names nothing") << int(Composto) << contenha << "sim " << QList<int>{};
        // Unlike the line search above, which finds "Água" from "agua", accents matter here: "NAO"
        // is no part of "NÃO".
        QTest::newRow("composto contenha nao (no tilde)") << int(Composto) << contenha << "nao" << QList<int>{};
        QTest::newRow("composto contenha X") << int(Composto) << contenha << "X" << QList<int>{};
        QTest::newRow("composto não contenha X: all") << int(Composto) << nao << "X" << Todos;
        QTest::newRow("composto não contenha nao: all") << int(Composto) << nao << "nao" << Todos;
        // Do not derive these sets from alphabetical order. "Maior que NÃO" is expected to give
        // the simple products and "menor que SIM" the composites, while "maior que SIM" and "menor
        // que NÃO" give none.
        QTest::newRow("composto maior que NÃO") << int(Composto) << maior << "NÃO" << Simples;
        QTest::newRow("composto menor que SIM") << int(Composto) << menor << "sim" << Compostos;
        QTest::newRow("composto maior que SIM") << int(Composto) << maior << "SIM" << QList<int>{};
        QTest::newRow("composto menor que NÃO") << int(Composto) << menor << "NÃO" << QList<int>{};
        QTest::newRow("composto maior que X") << int(Composto) << maior << "X" << QList<int>{};
        QTest::newRow("composto menor que X: all") << int(Composto) << menor << "X" << Todos;

        // "Volume": a number; "contenha" is equality; a product without a volume matches nothing.
        QTest::newRow("volume contenha is equal") << int(Volume) << contenha << "0.5" << QList<int>{5};
        QTest::newRow("volume with a comma") << int(Volume) << igual << "0,5" << QList<int>{5};
        // Product 5 is left out for having 0.5, and product 8 because its NULL volume fails the
        // inequality as well.
        QTest::newRow("volume não contenha") << int(Volume) << nao << "0.5" << QList<int>{1, 2, 3, 4, 6, 7};
        // The comparison is strict: product 3, at exactly 0.012, is not included.
        QTest::newRow("volume maior") << int(Volume) << maior << "0.012" << QList<int>{4, 5, 6};
        QTest::newRow("volume menor") << int(Volume) << menor << "0.013" << QList<int>{1, 2, 3, 7};
        QTest::newRow("volume 0") << int(Volume) << igual << "0" << QList<int>{1, 2, 7};
        // Text that gives no number becomes 0 and so finds the products stored with volume 0,
        // instead of finding nothing.
        QTest::newRow("volume letters count as 0") << int(Volume) << contenha << "abc" << QList<int>{1, 2, 7};
        QTest::newRow("volume lone point counts as 0") << int(Volume) << contenha << "." << QList<int>{1, 2, 7};
        QTest::newRow("volume negative counts as 0") << int(Volume) << igual << "-2" << QList<int>{1, 2, 7};
        // Leading space is skipped and reading stops at the first letter, so " 2abc" is 2, the
        // volume of product 6.
        QTest::newRow("volume read from the start") << int(Volume) << igual << " 2abc" << QList<int>{6};
        QTest::newRow("volume star is no pattern") << int(Volume) << contenha << "*" << QList<int>{1, 2, 7};
    }
    void umCriterio() {
        QFETCH(int, campo);
        QFETCH(int, operador);
        QFETCH(QString, valor);
        QFETCH(QList<int>, esperados);
        // Declared before the database handle so that it is destroyed after it; the folder must
        // outlast the open database.
        teste::PastaDadosTeste dados;
        auto banco = dados.abre();
        Catalogo(*banco);
        const DefinicaoProcura def = DefinicaoProcuraProdutos();
        // Comes before MontandoFiltro with the same database and definition, the order
        // combinacao() keeps too.
        PreparaProcura(*banco, def);
        const int achados = MontandoFiltro(*banco, def, {{campo, Operador(operador), valor, false}});
        QCOMPARE(Marcados(*banco), QSet<int>(esperados.begin(), esperados.end()));
        // The returned count is checked apart from the marks, so a search that marks the right
        // products but reports a wrong total still fails.
        QCOMPARE(achados, esperados.size());
    }

    // Several rows: AND binds before OR, and only filled rows count, joined by their own link.
    void combinacao_data() {
        QTest::addColumn<QList<CriterioProcura>>("linhas");
        QTest::addColumn<QList<int>>("esperados");
        // A: the product "Areia Média" (2); B: line "Blocos" (3, 4, 6); C: composites (3, 4, 5).
        const CriterioProcura a{Produto, Operador::IgualA, "areia média", false};
        // The last member is the link to the rows before: true is "ou", false is "e o".
        const CriterioProcura bOu{Linha, Operador::Contenha, "bloc", true};
        // With AND first, C narrows B from 3, 4, 6 to 3, 4, and A then adds 2, giving 2, 3, 4.
        const CriterioProcura cE{Composto, Operador::IgualA, "SIM", false};
        // Spaces alone count as blank. Its "ou" must be ignored with it: were it used in the blank
        // middle row test, A or C would give 2, 3, 4, 5 instead of nothing.
        const CriterioProcura branco{Produto, Operador::Contenha, "   ", true};
        // Read left to right, "A ou B e o C" would give 3 and 4 only.
        QTest::newRow("A ou B e o C") << QList<CriterioProcura>{a, bOu, cE} << QList<int>{2, 3, 4};
        QTest::newRow("blank first row") << QList<CriterioProcura>{branco, {Linha, Operador::Contenha, "ciment", false}}
                                         << QList<int>{1, 2};
        // Row 2's own "e o" joins it to row 0 across the blank row 1 ("ou").
        QTest::newRow("blank middle row") << QList<CriterioProcura>{a, branco, cE} << QList<int>{};
        // The rows select 3, 4; then 4, 5, 6; then 3, 4; then 3, 4, 6; then 3 to 8. Product 4
        // alone is in all five.
        QTest::newRow("five rows, volume and component")
            << QList<CriterioProcura>{{Componente, Operador::Contenha, "cimento", false},
                                      {Volume, Operador::MaiorQue, "0,013", false},
                                      {Traco, Operador::Contenha, "forte", false},
                                      {Linha, Operador::IgualA, "blocos", false},
                                      {Unidade, Operador::IgualA, "unid", false}}
            << QList<int>{4};
        // With no filled row the search finds nothing; it does not fall back to the whole table.
        QTest::newRow("every row blank") << QList<CriterioProcura>{branco, {Volume, Operador::IgualA, "", false}}
                                         << QList<int>{};
    }
    void combinacao() {
        QFETCH(QList<CriterioProcura>, linhas);
        QFETCH(QList<int>, esperados);
        teste::PastaDadosTeste dados;
        auto banco = dados.abre();
        Catalogo(*banco);
        const DefinicaoProcura def = DefinicaoProcuraProdutos();
        PreparaProcura(*banco, def);
        QCOMPARE(MontandoFiltro(*banco, def, linhas), int(esperados.size()));
        QCOMPARE(Marcados(*banco), QSet<int>(esperados.begin(), esperados.end()));
    }

    // The dialog as the products program shows it: caption, help topic, layout, the "Volume" key
    // filter, and a good search followed by a Cancel.
    void dialogo() {
        teste::InstalaFalsos falsos;
        teste::PastaDadosTeste dados;
        BancoDados& banco = dados.usaNoPrograma();
        Catalogo(banco);
        ProcurarFiltro d;
        // Results are gathered in locals and compared after Abre returns. A failing QCOMPARE
        // inside the lambda would return from the lambda alone and leave the dialog open.
        QString titulo, texto;
        QRect conteudo1, botaoOK;
        int alturaCarga = 0, alturaDepois = 0;
        QString digitado, digitadoComposto;
        Quando([&](ProcurarFiltro* w) {
            titulo = w->windowTitle();
            texto = w->findChild<QLabel*>("Selecao")->text();
            alturaCarga = w->height();
            w->BotaoMais(0)->click();
            w->BotaoMais(1)->click();
            alturaDepois = w->height();
            w->BotaoMais(0)->click();
            conteudo1 = w->Conteudo(1)->geometry();
            botaoOK = w->BotaoProcura(2)->geometry();
            // Button 0 is the help, 1 cancels and 2 runs the search. Help leaves the dialog open,
            // so the steps below go on in it.
            w->BotaoProcura(0)->click();

            // "Volume": digits and one point (a comma becomes it); other keys dropped.
            w->Campo(0)->setCurrentIndex(Volume);
            // The "a" is dropped, "1" kept, the comma becomes a point, "2" is kept, the second
            // point and "x" are dropped, and "3" is kept: "1.23".
            QTest::keyClicks(w->Conteudo(0), "a1,2.x3");
            digitado = w->Conteudo(0)->text();
            w->Campo(1)->setCurrentIndex(Composto);
            QTest::keyClicks(w->Conteudo(1), "sim");
            digitadoComposto = w->Conteudo(1)->text();
            // setText sends no key events, so this replaces the typed text without passing through
            // the key filter.
            w->Conteudo(0)->setText("0.5");
            QTest::mouseClick(w->Chave(1), Qt::LeftButton); // "ou"
            w->BotaoProcura(2)->click();
        });
        const int achados = d.Abre(banco, DefinicaoProcuraProdutos(), QString());
        QCOMPARE(titulo, QStringLiteral("Critérios do Filtro dos Registros"));
        QCOMPARE(texto, TextoSelecaoProcura());
        // After a change of rows the foot stands 400 twips higher than at loading.
        QVERIFY(qAbs(alturaCarga - alturaDepois - Px(400)) <= 1);
        // Row 1 lies 360 twips below 1680, and the button row 960 below that. The sums are made
        // before Px so that they are cut to pixels once.
        QCOMPARE(conteudo1, QRect(Px(4860), Px(1680 + 360), Px(1752), Px(288)));
        QCOMPARE(botaoOK, QRect(Px(2760), Px(1680 + 360 + 960), Px(1212), Px(372)));
        QCOMPARE(falsos.ajuda.abertas.size(), 1);
        QCOMPARE(falsos.ajuda.abertas.first().second, 25000);
        QCOMPARE(digitado, QStringLiteral("1.23"));
        QCOMPARE(digitadoComposto, QStringLiteral("sim"));
        // Volume 0.5 or composite.
        QCOMPARE(achados, 3);
        QCOMPARE(Marcados(banco), (QSet<int>{3, 4, 5}));

        // Cancelar after it: -1 and no product marked (the opening cleared them); the rows stay.
        QString valorGuardado;
        Quando([&](ProcurarFiltro* w) {
            valorGuardado = w->Conteudo(1)->text();
            w->BotaoProcura(1)->click();
        });
        // The same dialog object is opened again, which is how the kept rows show. A result of -1
        // sets a cancel apart from a search that finds 0 products.
        QCOMPARE(d.Abre(banco, DefinicaoProcuraProdutos(), QString()), -1);
        QCOMPARE(valorGuardado, QStringLiteral("sim"));
        QVERIFY(Marcados(banco).isEmpty());
    }

    // On "Composto" the operator box offers "contenha" and "seja igual a" only; an operator of
    // the others moves to "seja igual a" when the field becomes "Composto"; another field has all
    // five again. The search still runs: composite "SIM".
    void operadoresDoComposto() {
        teste::InstalaFalsos falsos;
        teste::PastaDadosTeste dados;
        BancoDados& banco = dados.usaNoPrograma();
        Catalogo(banco);
        ProcurarFiltro d;
        // The limit on operators is attached from outside, before the dialog opens; dialogo() runs
        // without it.
        produtos::OperadoresDoComposto(d);
        // Operators that are not offered stay in the list as disabled items, so positions still
        // agree with the Operador values. The helper therefore collects enabled items instead of
        // counting rows.
        const auto oferecidos = [](QComboBox* c) {
            QStringList l;
            auto* m = qobject_cast<QStandardItemModel*>(c->model());
            for (int k = 0; m && k < m->rowCount(); ++k)
                if (m->item(k)->isEnabled()) l << m->item(k)->text();
            return l;
        };
        QStringList noComposto, noProduto;
        QString apos;
        Quando([&](ProcurarFiltro* w) {
            w->Campo(0)->setCurrentIndex(Produto);
            // "Maior que" is chosen while the row is still on "Produto", so that the change to
            // "Composto" has an operator to move.
            w->Criterio(0)->setCurrentIndex(int(Operador::MaiorQue));
            w->Campo(0)->setCurrentIndex(Composto);
            noComposto = oferecidos(w->Criterio(0));
            apos = w->Criterio(0)->currentText();
            // Row 1 is on "Produto" while row 0 stays on "Composto", which shows that the limit
            // belongs to a row and not to the whole dialog. Its value stays blank, so it takes no
            // part in the search.
            w->Campo(1)->setCurrentIndex(Produto);
            noProduto = oferecidos(w->Criterio(1));
            w->Conteudo(0)->setText("sim");
            w->BotaoProcura(2)->click();
        });
        const int achados = d.Abre(banco, DefinicaoProcuraProdutos(), QString());
        QCOMPARE(noComposto, (QStringList{"contenha", "seja igual a"}));
        QCOMPARE(apos, QStringLiteral("seja igual a"));
        QCOMPARE(noProduto, TextosOperadores());
        QCOMPARE(achados, 3);
        QCOMPARE(Marcados(banco), (QSet<int>{3, 4, 5}));
    }

    // The remembered hover button starts at "Aj&uda": reaching it first plays nothing.
    void somAoPassar() {
        teste::InstalaFalsos falsos;
        teste::PastaDadosTeste dados;
        BancoDados& banco = dados.usaNoPrograma();
        QDir(dados.pasta()).mkpath("Sons");
        // The name is joined without a separator, so pasta() has to end in a slash. An empty file
        // is enough: the test counts the recorded plays, not the audio.
        QFile som(dados.pasta() + "Sons/mousemov.wav");
        QVERIFY(som.open(QIODevice::WriteOnly));
        som.close();
        ProcurarFiltro d;
        QStringList tocados;
        Quando([&](ProcurarFiltro* w) {
            // Starting from button 0, the two visits to 0 are silent, 2 plays, 2 again is silent,
            // then 1 and 0 play: three sounds. A sound marks a change of button, not an entry.
            for (int i : {0, 0, 2, 2, 1, 0}) {
                QEnterEvent entra(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
                QApplication::sendEvent(w->BotaoProcura(i), &entra);
            }
            // Copied before the Cancel click, so nothing that happens while closing can enter the
            // count.
            tocados = falsos.sons.tocados;
            w->BotaoProcura(1)->click();
        });
        d.Abre(banco, DefinicaoProcuraProdutos(), QString());
        QCOMPARE(tocados.size(), 3);
    }

    // In this program a value box's text is selected when it gets the focus outside editing too.
    void selecionaAoFocar_data() {
        QTest::addColumn<bool>("sempre");
        QTest::newRow("products: every state") << true;
        QTest::newRow("default: only while editing") << false;
    }
    void selecionaAoFocar() {
        QFETCH(bool, sempre);
        teste::InstalaFalsos falsos;
        teste::PastaDadosTeste dados;
        BancoDados& banco = dados.usaNoPrograma();
        // These two settings are global to the program, not part of the dialog, and are made
        // before it is built.
        DefineClassesSelecao({ClasseCampo::TextBox, ClasseCampo::AeEntryBox, ClasseCampo::TDBMask});
        DefineSelecaoEmTodoEstado(sempre);
        ProcurarFiltro d;
        QString selecionado;
        Quando([&](ProcurarFiltro* w) {
            // Focus changes reach the widgets once their window is active, so the steps below wait
            // for that.
            QVERIFY(QTest::qWaitForWindowActive(w));
            w->Conteudo(0)->setText("Bloco");
            w->Conteudo(0)->deselect();
            // Focus goes to another box first; setting it on a box that already has it would cause
            // no focus event and no selection.
            w->Campo(0)->setFocus();
            w->Conteudo(0)->setFocus();
            // The selection is read one pass later, so that work queued by the focus change can
            // finish first. The pointer is captured by value because the outer function's
            // parameter is gone by then.
            QTimer::singleShot(0, w, [&, w] {
                selecionado = w->Conteudo(0)->selectedText();
                w->BotaoProcura(1)->click();
            });
        });
        d.Abre(banco, DefinicaoProcuraProdutos(), QString());
        // Both settings are put back before the comparison, since a failing QCOMPARE returns at
        // once and would leave them set for whatever runs next.
        DefineSelecaoEmTodoEstado(false);
        DefineClassesSelecao({});
        QCOMPARE(selecionado, sempre ? QStringLiteral("Bloco") : QString());
    }
};

QTEST_MAIN(TstProcuraProdutos)
#include "tst_procura_produtos.moc"
