// Moving through the people of a kind: the position text and button states, moves by initial
// letter, and filter mode after a search.
#include "JanelaTeste.h"

using teste::Janela;

namespace {

// Listed in the order the window must show them, ignoring case, so the record number is the index
// plus one. The lower-case "bruno" would come after Dora if upper and lower case were sorted
// apart.
const QStringList Nomes{"Ana", "Antonio", "Bia", "bruno", "Carlos", "Cida", "Davi", "Dora"};

// Opens a window on the eight names as kind 0. The object is built directly in the caller's
// variable, so no window is moved or copied on return.
Janela ComNomes() {
    return Janela([](comum::BancoDados& b) { teste::Pessoas(b, 0, Nomes); });
}

} // namespace

class TstNavegacao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // Which buttons a position leaves enabled: first, previous, previous letter, next letter, next, last.
    void posicao_data() {
        QTest::addColumn<int>("pessoas");
        QTest::addColumn<int>("ultimoBotao"); // -1: none pressed; else the button pressed after load
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QList<bool>>("botoes");
        // With no rows or just one there is nowhere to go, so both cases expect all six buttons
        // off.
        const QList<bool> nenhum{false, false, false, false, false, false};
        QTest::newRow("no rows") << 0 << -1 << "Registro 0/0" << nenhum;
        QTest::newRow("one row") << 1 << -1 << "Registro 1/1" << nenhum;
        QTest::newRow("first of several")
            << 3 << -1 << "Registro 1/3" << QList<bool>{false, false, false, true, true, true};
        QTest::newRow("middle") << 3 << 4 << "Registro 2/3" << QList<bool>{true, true, true, true, true, true};
        QTest::newRow("last") << 3 << 5 << "Registro 3/3" << QList<bool>{true, true, true, false, false, false};
        QTest::newRow("next past the end stays last")
            << 2 << 4 << "Registro 2/2" << QList<bool>{true, true, true, false, false, false};
    }
    void posicao() {
        QFETCH(int, pessoas);
        QFETCH(int, ultimoBotao);
        QFETCH(QString, texto);
        QFETCH(QList<bool>, botoes);
        // Takes the first names of the list; for 0 the list is empty and the window opens with no
        // records.
        Janela j([&](comum::BancoDados& b) { teste::Pessoas(b, 0, Nomes.mid(0, pessoas)); });
        if (ultimoBotao >= 0) j.janela->Movimento(ultimoBotao)->click();
        // Just the last data row has two people. Its first press has already reached 2/2, and this
        // one must leave it there.
        if (pessoas == 2) j.janela->Movimento(4)->click(); // a second "next" on the last row
        QCOMPARE(j.posicao(), texto);
        QCOMPARE(j.movimento(), botoes);
        if (pessoas == 0) QVERIFY(j.nome().isEmpty());
    }

    // The rows trace over Nomes. From Carlos (5), back gives bruno (4), the last of the B names,
    // and forward skips Cida to Davi (7). From bruno (4), back gives Antonio (2), so "b" counts as
    // "B". With no lower initial the move ends at Ana (1), and with no higher one at Dora (8).
    void letras_data() {
        QTest::addColumn<int>("inicio"); // RegistroAtual to start from
        QTest::addColumn<int>("botao");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("registro");
        QTest::newRow("previous letter: last of the nearest lower initial") << 5 << 2 << "bruno" << 4;
        QTest::newRow("next letter: first of the nearest higher initial") << 5 << 3 << "Davi" << 7;
        QTest::newRow("lower-case name is of its upper-case letter") << 4 << 2 << "Antonio" << 2;
        QTest::newRow("previous letter on the first initial: first record") << 2 << 2 << "Ana" << 1;
        QTest::newRow("next letter on the last initial: last record") << 7 << 3 << "Dora" << 8;
    }
    void letras() {
        QFETCH(int, inicio);
        QFETCH(int, botao);
        QFETCH(QString, nome);
        QFETCH(int, registro);
        Janela j = ComNomes();
        // The window opens on record 1, so reaching inicio takes inicio - 1 presses of "next". The
        // check after the loop keeps a wrong start from looking like a wrong letter move.
        for (int i = 1; i < inicio; ++i)
            j.janela->Movimento(4)->click();
        QCOMPARE(j.janela->RegistroAtual, inicio);
        j.janela->Movimento(botao)->click();
        QCOMPARE(j.nome(), nome);
        QCOMPARE(j.janela->RegistroAtual, registro);
        QCOMPARE(j.posicao(), QStringLiteral("Registro %1/8").arg(registro));
    }

    // Kinds keep the person last shown; a deleted one gives way to the first.
    void voltaAoTipo() {
        Janela j([](comum::BancoDados& b) {
            teste::Pessoas(b, 0, Nomes);
            teste::Pessoas(b, 1, {"Fornecedor"});
        });
        // Leaves customers on Dora, the last one, because returning to the first would look the
        // same as remembering nothing.
        j.janela->Movimento(5)->click();
        j.clica("ID_Fornecedor");
        QCOMPARE(j.nome(), QStringLiteral("Fornecedor"));
        QCOMPARE(j.janela->windowTitle(), QStringLiteral("Duvavoza de Fornecedores"));
        j.clica("ID_Cliente");
        QCOMPARE(j.nome(), QStringLiteral("Dora"));
        j.clica("ID_Fornecedor");
        // Deleted while suppliers are on show, so the remembered person no longer exists when
        // customers come back. The list is read again too: 7 instead of 8.
        j.banco.executa("DELETE FROM Clientes WHERE Nome = 'Dora'");
        j.clica("ID_Cliente");
        QCOMPARE(j.nome(), QStringLiteral("Ana"));
        QCOMPARE(j.posicao(), QStringLiteral("Registro 1/7"));
    }

    void filtro() {
        Janela j = ComNomes();
        // Among the eight names just Bia contains "ia", which gives the single-result case with
        // its own message and title.
        teste::Procura({{0, 0, "ia"}});
        j.clica("ID_Filtrar");
        QCOMPARE(j.janela->Achados, 1);
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Registro encontrado"));
        QCOMPARE(j.falsos.mensagens.ultima().texto,
                 QStringLiteral("Foi encontrado apenas um registro, \rcom as regras de filtro estabelecidas."));
        QVERIFY(j.janela->ModoFiltro());
        QCOMPARE(j.nome(), QStringLiteral("Bia"));
        // The leading number is how many were found; 3/8 is still the place in the full list, not
        // among the results.
        QCOMPARE(j.posicao(), QStringLiteral("1 Registro 3/8"));
        for (int i : {0, 1, 3, 4})
            QVERIFY(!j.janela->MoveFiltro(i)->isEnabled());
        QVERIFY(j.janela->MoveFiltro(2)->isEnabled());
        // The row under the tabs: the leave button covers slots 2 and 3, its neighbours touch it.
        const QRect pasta = j.janela->Pasta()->geometry();
        const QRect sair = j.janela->MoveFiltro(2)->geometry();
        // The row is divided into six slots. With tabs 600 wide, the leave button starts 200 from
        // their left edge and is 200 wide, and the next button starts at 400.
        QCOMPARE(sair.left(), pasta.left() + pasta.width() * 2 / 6);
        QCOMPARE(sair.width(), pasta.width() / 3);
        // QRect::right() is the last column inside the rectangle, so one is added to get the
        // column where the neighbour must begin. bottom() below works the same way.
        QCOMPARE(j.janela->MoveFiltro(1)->geometry().right() + 1, sair.left());
        QCOMPARE(j.janela->MoveFiltro(3)->geometry().left(), pasta.left() + pasta.width() * 4 / 6);
        QCOMPARE(j.janela->MoveFiltro(4)->geometry().right(), j.janela->Movimento(5)->geometry().right());
        QCOMPARE(sair.top(), pasta.bottom() + 1);

        // No name can match all three texts, so finding three people shows that the criteria
        // marked true widen the search instead of narrowing it. The found records are 1, 6 and 8.
        teste::Procura({{0, 4, "ana"}, {0, 4, "cida", true}, {0, 4, "DORA", true}});
        j.clica("ID_Filtrar");
        QCOMPARE(j.janela->Achados, 3);
        QCOMPARE(j.falsos.mensagens.ultima().texto,
                 QStringLiteral("Foram encontrados 3 registros,  \rcom as regras de filtro estabelecidas."));
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Registros encontrados"));
        QCOMPARE(j.nome(), QStringLiteral("Ana"));
        QCOMPARE(j.posicao(), QStringLiteral("3 Registros 1/8"));
        QVERIFY(!j.janela->MoveFiltro(0)->isEnabled() && !j.janela->MoveFiltro(1)->isEnabled());
        // "Next" in filter mode jumps from record 1 to 6, passing over the unmarked ones.
        // PosicaoFiltro counts among the results from 1, so it is now 2.
        j.janela->MoveFiltro(3)->click();
        QCOMPARE(j.nome(), QStringLiteral("Cida"));
        QCOMPARE(j.janela->PosicaoFiltro, 2);
        QCOMPARE(j.posicao(), QStringLiteral("3 Registros 6/8"));
        j.janela->MoveFiltro(4)->click();
        QCOMPARE(j.nome(), QStringLiteral("Dora"));
        QVERIFY(!j.janela->MoveFiltro(3)->isEnabled() && !j.janela->MoveFiltro(4)->isEnabled());
        j.janela->MoveFiltro(1)->click();
        QCOMPARE(j.nome(), QStringLiteral("Cida"));

        // Leaving keeps the person and the marks.
        j.janela->MoveFiltro(2)->click();
        QVERIFY(!j.janela->ModoFiltro());
        QVERIFY(j.janela->MovimentoVisivelAgora());
        QCOMPARE(j.nome(), QStringLiteral("Cida"));
        QCOMPARE(j.posicao(), QStringLiteral("Registro 6/8"));
        // The marks are counted in the database, after filter mode has ended. Three, not four,
        // also shows that the new search dropped Bia's mark from the first.
        QCOMPARE(j.banco.valor("SELECT COUNT(*) FROM Clientes WHERE " + comum::CondicaoMarcado("Codigo")).toInt(), 3);
    }

    void filtroSemResultado() {
        Janela j = ComNomes();
        const int antes = j.falsos.mensagens.mostradas.size();
        // Two outcomes are kept apart: here Achados is -1 and no message appears, while the same
        // criterion without the extra argument gives 0 and a message that nothing was found.
        // Neither enters filter mode.
        teste::Procura({{0, 0, "zzz"}}, true);
        j.clica("ID_Filtrar");
        QCOMPARE(j.janela->Achados, -1);
        QCOMPARE(j.falsos.mensagens.mostradas.size(), antes);
        teste::Procura({{0, 0, "zzz"}});
        j.clica("ID_Filtrar");
        QCOMPARE(j.janela->Achados, 0);
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Nenhum registro encontrado"));
        QVERIFY(!j.janela->ModoFiltro());
        QCOMPARE(j.posicao(), QStringLiteral("Registro 1/8"));
    }

    // Any tool leaves filter mode before it runs.
    void ferramentaSaiDoFiltro() {
        Janela j = ComNomes();
        teste::Procura({{0, 0, "a"}});
        j.clica("ID_Filtrar");
        QVERIFY(j.janela->ModoFiltro());
        j.clica("ID_AjudadoPrograma");
        QVERIFY(!j.janela->ModoFiltro());
        QVERIFY(j.janela->MovimentoVisivelAgora());
        // The help command still does its work after ending the filter: topic 3001 is opened with
        // the first tab showing.
        QCOMPARE(j.falsos.ajuda.abertas.last().second, 3001);
    }
};

// Supplies main() with the QApplication the windows need; the moc include holds the generated code
// for the Q_OBJECT class defined above.
QTEST_MAIN(TstNavegacao)
#include "tst_navegacao.moc"
