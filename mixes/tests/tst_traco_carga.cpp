// The window's load: material and name lists, the price date, the archive state, the logo and a
// load that fails.
#include "core/Estado.h"
#include "tst_traco_janela.h"
#include "ui/CaixaEntrada.h"
#include <QDir>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

using teste::Itens;

// Checks what the window shows and what the shared state holds once it has loaded from a database
// prepared for the case. Most tests hand teste::JanelaTraco a lambda that edits the tables, then
// compare combo lists, menu state, title and tracos::estado() with fixed values. The edits have to
// be in that lambda to count for the first load; two tests change data afterwards, to check
// reopening a list and loading a second time. The state objects are program-wide, so a load
// overwrites what an earlier one left there.
class TesteTracoCarga : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listas_de_materiais_e_nomes() {
        teste::JanelaTraco j([](comum::BancoDados& b) {
            b.executa(QStringLiteral("DELETE FROM Produtos")); // the blank database's defaults
            teste::Produto(b, 2, QStringLiteral("Cimento 25"));
            teste::Produto(b, 2, QStringLiteral("Cal hidratada"));
            teste::Produto(b, 2, QStringLiteral("Cimento 32"));
            teste::Produto(b, 1, QStringLiteral("Pedrisco"));
            teste::Produto(b, 1, QStringLiteral("Areia Fina"));
            teste::Produto(b, 1, QStringLiteral("Pedra 1"));
            teste::Produto(b, 5, QStringLiteral("Plastificante"));
            teste::Produto(b, 5, QVariant()); // a nameless product is left out, not a load failure
            teste::Mistura(b, QStringLiteral("Viga"), 0, true, 1);
            teste::Mistura(b, QStringLiteral("Laje d'água"), 0, true, 2);
            teste::Mistura(b, QStringLiteral("Viga"), 1, false, 1);
            teste::Mistura(b, QVariant(), 0, false, 3);
        });
        QVERIFY(j.carregou);
        // Group 2 alone does not earn a place: "Cal hidratada" shares it with the two cements and
        // is expected to be missing.
        QCOMPARE(Itens(j.janela->Combo(2)), QStringList({"Cimento 25", "Cimento 32"}));
        // "Areia Fina" is in group 1 like the two stones but must not show here. Pedrisco stays
        // ahead of "Pedra 1", so these boxes follow insertion order, not the alphabet, and the
        // "none" entry closes the list.
        for (int c : {3, 4})
            QCOMPARE(Itens(j.janela->Combo(c)), QStringList({"Pedrisco", "Pedra 1", "* Nenhum *"}));
        for (int c : {5, 6})
            QCOMPARE(Itens(j.janela->Combo(c)), QStringList({"Plastificante", "* Nenhum *"}));
        QCOMPARE(Itens(j.janela->Combo(1)), QStringList({"Líquida", "Fluida", "Plástica", "Plástica Seca", "Seca"}));
        // Four mixes go in and two names come out: the second "Viga" collapses into the first and
        // the null name is dropped. "Laje d'água" comes first although it was inserted after
        // "Viga"; its apostrophe also exercises quoting.
        QCOMPARE(Itens(j.janela->Combo(0)), QStringList({"Laje d'água", "Viga"}));
        // The total counts rows, not names, so the repeated "Viga" and the nameless mix are both
        // in the 4.
        QCOMPARE(tracos::estado().TotalRegistros, 4);
        QVERIFY(!j.menu().Habilitada(QStringLiteral("ID_Modulo7")));
        // A child of a window not yet shown reports itself as not visible, so the second half
        // accepts a bar that merely has not been explicitly hidden.
        QVERIFY(j.menu().BarraVisivel(QStringLiteral("Barra1")) ||
                !j.menu().Barra(QStringLiteral("Barra1"))->isHidden());
        QVERIFY(j.menu().Barra(QStringLiteral("Barra2"))->isHidden());
        QCOMPARE(tracos::estado().EstadoTela, QStringLiteral("Normal"));
        QCOMPARE(j.status(4), QStringLiteral("Usuário: "));
        QVERIFY(comum::programa().PrincipalCarregado);
    }

    // The material lists are read when one opens: a product added in the products program on
    // another PC after the window loaded is offered without a restart, in every box of its list;
    // an unchanged file is not read again.
    void materiais_lidos_ao_abrir() {
        teste::JanelaTraco j([](comum::BancoDados& b) {
            b.executa(QStringLiteral("DELETE FROM Produtos"));
            teste::Produto(b, 2, QStringLiteral("Cimento 25"));
            teste::Produto(b, 1, QStringLiteral("Pedrisco"));
        });
        QVERIFY(j.carregou);
        // These rows are written after the window has loaded, so they can reach the boxes only
        // through a new read.
        auto outro = j.dados.abre();
        teste::Produto(*outro, 2, QStringLiteral("Cimento 40"));
        teste::Produto(*outro, 1, QStringLiteral("Pedra 2"));
        teste::Produto(*outro, 5, QStringLiteral("Retardador"));
        // Box 4 is left out on purpose: it shares its list with box 3 and is checked after the
        // loop without having been opened.
        const QList<QPair<int, QStringList>> casos{
            {2, {"Cimento 25", "Cimento 40"}},
            {3, {"Pedrisco", "Pedra 2", "* Nenhum *"}},
            {6, {"Retardador", "* Nenhum *"}},
        };
        for (const auto& [c, esperados] : casos) {
            comum::CaixaEntrada* caixa = j.janela->Combo(c);
            caixa->setEnabled(true);
            caixa->AbreLista();
            caixa->FechaLista();
            QCOMPARE(Itens(caixa), esperados);
            // The count is taken after the first opening, which had to read the new products; the
            // second opening finds nothing changed and must leave it as it is.
            const int leituras = caixa->Leituras();
            caixa->AbreLista();
            caixa->FechaLista();
            QCOMPARE(caixa->Leituras(), leituras);
        }
        // The other box of a list got the product with it.
        QCOMPARE(Itens(j.janela->Combo(4)), QStringList({"Pedrisco", "Pedra 2", "* Nenhum *"}));
    }

    void listas_vazias_so_com_nenhum() {
        teste::JanelaTraco j([](comum::BancoDados& b) { b.executa(QStringLiteral("DELETE FROM Produtos")); });
        QVERIFY(j.carregou);
        // The cement box has no "none" entry, so without products it is truly empty, while the
        // other boxes keep that single choice.
        QCOMPARE(Itens(j.janela->Combo(2)), QStringList());
        QCOMPARE(Itens(j.janela->Combo(3)), QStringList({"* Nenhum *"}));
        QCOMPARE(Itens(j.janela->Combo(6)), QStringList({"* Nenhum *"}));
        QCOMPARE(tracos::estado().TotalRegistros, 0);
    }

    // Qt Test pairs this slot with data_dos_precos by its _data suffix and runs that test once per
    // row.
    void data_dos_precos_data() {
        QTest::addColumn<QVariantList>("datas"); // DataPrecoCusto of the products, in order
        QTest::addColumn<QDate>("esperada");
        const QDate hoje(2009, 8, 31); // the fake clock
        QTest::newRow("sem produtos: hoje") << QVariantList() << hoje;
        QTest::newRow("primeiro com data")
            << QVariantList{QStringLiteral("2009-05-04"), QVariant()} << QDate(2009, 5, 4);
        // Only the first product decides: its null date gives today, 2009-08-31, even though the
        // second product has 2009-05-04.
        QTest::newRow("primeiro sem data: hoje") << QVariantList{QVariant(), QStringLiteral("2009-05-04")} << hoje;
    }
    void data_dos_precos() {
        QFETCH(QVariantList, datas);
        QFETCH(QDate, esperada);
        teste::JanelaTraco j([&](comum::BancoDados& b) {
            b.executa(QStringLiteral("DELETE FROM Produtos"));
            int n = 0;
            for (const QVariant& d : datas)
                teste::Produto(b, 1, QStringLiteral("Produto %1").arg(++n), d);
        });
        QVERIFY(j.carregou);
        QCOMPARE(tracos::estado().DataPrecos, esperada);
        // A missing date is an ordinary case, so falling back to today must not raise a message.
        QVERIFY(j.mensagens().isEmpty());
    }

    void arquivo_morto_data() {
        QTest::addColumn<QVariant>("morto");
        QTest::addColumn<bool>("carregado");
        QTest::newRow("verdadeiro") << QVariant(-1) << true;
        QTest::newRow("falso") << QVariant(0) << false;
        // Null has to behave as false, leaving the window in its normal state.
        QTest::newRow("nulo") << QVariant() << false;
    }
    void arquivo_morto() {
        QFETCH(QVariant, morto);
        QFETCH(bool, carregado);
        teste::JanelaTraco j(
            [&](comum::BancoDados& b) { b.executa(QStringLiteral("UPDATE DadosEmpresa SET Morto = ?"), {morto}); });
        QVERIFY(j.carregou);
        QCOMPARE(tracos::estado().MortoCarregado, carregado);
        // Comparing with the flag tests both directions: the suffix must be present when the
        // archive is loaded and absent otherwise.
        QCOMPARE(j.janela->windowTitle().endsWith(QStringLiteral("   [Arq. Mortos Carregados]")), carregado);
        // The ids go through fromUtf8 because one contains "ç". The expected value is inverted: a
        // loaded archive disables the assistant and the add, change and delete commands.
        for (const char* id : {"ID_AssistentedeTraços", "ID_Incluir", "ID_Alterar", "ID_Excluir"})
            QCOMPARE(j.menu().Habilitada(QString::fromUtf8(id)), !carregado);
    }

    void logo_modelo_quando_nao_ha_a_da_empresa() {
        comum::teste::PastaDadosTeste* pasta = nullptr;
        teste::JanelaTraco j([&](comum::BancoDados&) {});
        pasta = &j.dados;
        QVERIFY(pasta);
        // The load read the folder as it was; a second load sees the model picture.
        QDir().mkpath(j.dados.pasta() + QStringLiteral("Imagens"));
        // The folder is created first because opening a QFile for writing does not create missing
        // directories. Two bytes are not a usable bitmap, so the test rests on the path chosen,
        // not on the picture being decoded.
        QFile f(j.dados.pasta() + QStringLiteral("Imagens/modelo.bmp"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("BM");
        f.close();
        // A second object loads from the same folder while j is still alive, and its load replaces
        // CaminhoLogo in the shared state.
        tracos::Traco outra;
        QVERIFY(outra.Carrega());
        QVERIFY(tracos::estado().CaminhoLogo.endsWith(QStringLiteral("modelo.bmp"), Qt::CaseInsensitive));
    }

    // Every tab caption shows whole (no eliding, no scroll arrows) and the browse row spans the tab
    // control in six equal buttons however wide the captions made it.
    void abas_inteiras_e_botoes_sob_a_pasta() {
        teste::JanelaTraco j;
        QTabWidget* pasta = j.janela->Pasta();
        QTabBar* barra = pasta->tabBar();
        QCOMPARE(barra->elideMode(), Qt::ElideNone);
        QVERIFY(!barra->usesScrollButtons());
        QVERIFY2(barra->sizeHint().width() <= pasta->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(barra->sizeHint().width()).arg(pasta->width())));
        j.janela->resize(1024, 700);
        j.janela->show();
        // Tab and button geometry is dependable only once the window has been laid out on screen,
        // so the measurements wait for it.
        QVERIFY(QTest::qWaitForWindowExposed(j.janela.get()));
        for (int i = 0; i < barra->count(); ++i) {
            // The "&" marks a shortcut letter and is not drawn as such, so counting it would
            // overstate the caption's width.
            const QString texto = barra->tabText(i).remove(QLatin1Char('&'));
            const QRect r = barra->tabRect(i);
            QVERIFY2(r.width() > barra->fontMetrics().horizontalAdvance(texto), qPrintable(texto));
            // A QRect's right edge is its last pixel inside (x + width - 1), so strictly less than
            // the width means the tab ends within the control.
            QVERIFY2(barra->mapTo(pasta, r.topRight()).x() < pasta->width(), qPrintable(texto));
        }
        QPushButton* primeiro = j.janela->Movimento(0);
        QPushButton* ultimo = j.janela->Movimento(5);
        const QPoint esquerda = primeiro->mapTo(j.janela.get(), QPoint(0, 0));
        const QPoint direita = ultimo->mapTo(j.janela.get(), QPoint(ultimo->width(), 0));
        const QPoint pastaEsq = pasta->mapTo(j.janela.get(), QPoint(0, pasta->height()));
        QCOMPARE(esquerda, pastaEsq);
        // Six equal whole-pixel widths can fall up to 5 pixels short of the control: 1000 gives 6
        // x 166 = 996, 4 short. Hence a tolerance below 6 rather than equality.
        QVERIFY(qAbs(direita.x() - (pastaEsq.x() + pasta->width())) < 6);
    }

    void falha_na_carga_encerra() {
        // Dropping a table makes the load fail on a database that otherwise opens normally.
        teste::JanelaTraco j([](comum::BancoDados& b) { b.executa(QStringLiteral("DROP TABLE Deviro")); }, false);
        QVERIFY(!j.carregou);
        QVERIFY(!comum::programa().PrincipalCarregado);
        // Exactly one message: the failure must be reported, and not a second time on the way out.
        QCOMPARE(j.falsos.mensagens.mostradas.size(), 1);
        QCOMPARE(j.falsos.mensagens.ultima().titulo, QStringLiteral("Tratamento de Erros"));
        QVERIFY(j.falsos.mensagens.ultima().texto.contains(
            QStringLiteral("Rotina em que houve o erro: Erro ao Abrir Programa")));
    }
};

// Supplies main() with the application object that widgets need, then runs the private slots in
// declaration order. The .moc include below it is required because the Q_OBJECT class is defined
// in a .cpp file.
QTEST_MAIN(TesteTracoCarga)
#include "tst_traco_carga.moc"
