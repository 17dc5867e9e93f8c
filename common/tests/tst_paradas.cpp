// Tab in a main window and in any dialog passes over the boxes the clerk cannot see: one a list lies over, one its
// frame cuts off; Shift+Tab likewise; a box uncovered again takes its stop back.
#include "testing/Tabulacao.h"
#include "ui/CaixaEntrada.h"
#include "ui/JanelaPrincipal.h"
#include "ui/ListaLinhas.h"
#include "ui/Paradas.h"
#include "ui/TeclaEnter.h"
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using comum::CaixaEntrada;

namespace {

struct Janela : comum::JanelaPrincipal {
    QWidget* fundo = nullptr;
    CaixaEntrada *a = nullptr, *sob = nullptr, *lista = nullptr, *cortada = nullptr, *d = nullptr;
    Janela() {
        fundo = CriaFundo();
        const auto caixa = [](QWidget* pai, const char* nome, int x, int y) {
            auto* c = new CaixaEntrada(pai);
            c->setObjectName(QLatin1String(nome));
            c->setGeometry(x, y, 120, 22);
            return c;
        };
        a = caixa(fundo, "A", 10, 10);
        sob = caixa(fundo, "Sob", 10, 40);
        lista = caixa(fundo, "Lista", 10, 40); // made later: lies over Sob
        lista->DefineEstilo(CaixaEntrada::Lista);
        auto* moldura = new QFrame(fundo);
        moldura->setGeometry(200, 10, 100, 60);
        cortada = caixa(moldura, "Cortada", 10, 200); // below the frame's edge
        d = caixa(fundo, "D", 10, 70);
        resize(400, 300);
    }
};

// A dialog laid out the same way; one that runs Tab through its own order (NovoForne) included.
struct Dialogo : QDialog {
    CaixaEntrada *a = nullptr, *sob = nullptr, *lista = nullptr, *d = nullptr;
    Dialogo() {
        const auto caixa = [this](const char* nome, int x, int y) {
            auto* c = new CaixaEntrada(this);
            c->setObjectName(QLatin1String(nome));
            c->setGeometry(x, y, 120, 22);
            return c;
        };
        a = caixa("A", 10, 10);
        sob = caixa("Sob", 10, 40);
        lista = caixa("Lista", 10, 40);
        lista->DefineEstilo(CaixaEntrada::Lista);
        d = caixa("D", 10, 70);
        resize(300, 120);
    }
};

} // namespace

class TstParadas : public QObject {
    Q_OBJECT

    template <class W> static void Percorre(W& w) {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.a->setFocus();
        QTest::keyClick(w.a->editor(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.lista->editor());
        QTest::keyClick(w.lista->editor(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.d->editor());
        QTest::keyClick(w.d->editor(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), w.lista->editor());
        QTest::keyClick(w.lista->editor(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), w.a->editor());
        QVERIFY(comum::teste::ParadasRuins(w).isEmpty());
        // Ctrl+Tab is the box's own.
        QTest::keyClick(w.a->editor(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), w.a->editor());
        // The list hidden, the box under it is a stop again; the policies were given back.
        w.lista->hide();
        QCOMPARE(w.sob->editor()->focusPolicy(), Qt::StrongFocus);
        w.a->setFocus();
        QTest::keyClick(w.a->editor(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.sob->editor());
    }

private Q_SLOTS:
    // A main window by its own move; any dialog by the rule the start-up installs.
    void passaPelasEncobertas_data() {
        QTest::addColumn<bool>("dialogo");
        QTest::newRow("janela principal") << false;
        QTest::newRow("dialogo") << true;
    }
    void passaPelasEncobertas() {
        QFETCH(bool, dialogo);
        if (dialogo) {
            comum::InstalaParadasDosDialogos();
            Dialogo w;
            Percorre(w);
        } else {
            Janela w;
            Percorre(w);
        }
    }

    // The test's own judge names each stop the user cannot use.
    void defeitos() {
        Janela w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(comum::ParadaVisivel(w.a->editor()));
        QVERIFY(!comum::ParadaVisivel(w.sob->editor()));
        QVERIFY(!comum::ParadaVisivel(w.cortada->editor()));
        QVERIFY(comum::teste::DefeitoDaParada(w.sob->editor()).startsWith(QLatin1String("under ")));
        w.d->setEnabled(false);
        QCOMPARE(comum::teste::DefeitoDaParada(w.d->editor()), QStringLiteral("disabled"));
        w.d->hide();
        QCOMPARE(comum::teste::DefeitoDaParada(w.d->editor()), QStringLiteral("hidden"));
    }

    // The walk names a box of text lines that keeps Tab and an empty list that takes the focus
    // unseen; the suite's own list shows it and a box made to let Tab go passes.
    void tabPresoEFocoInvisivel() {
        QWidget w;
        auto* linha = new QLineEdit(&w);
        auto* presa = new QPlainTextEdit(&w);
        presa->setObjectName(QStringLiteral("Presa"));
        auto* livre = new QPlainTextEdit(&w);
        livre->setObjectName(QStringLiteral("Livre"));
        comum::TabSaiDaCaixa(livre);
        auto* vazia = new QTableView(&w);
        vazia->setObjectName(QStringLiteral("Vazia"));
        vazia->setModel(new QStandardItemModel(0, 2, vazia));
        auto* nossa = new comum::ListaLinhas(&w);
        nossa->setObjectName(QStringLiteral("Nossa"));
        nossa->DefineColunas({{QStringLiteral("Nome"), 100}});
        auto* fim = new QLineEdit(&w);
        auto* layout = new QVBoxLayout(&w);
        for (QWidget* c : std::initializer_list<QWidget*>{linha, presa, livre, vazia, nossa, fim}) {
            layout->addWidget(c);
            c->setFocusPolicy(Qt::StrongFocus);
        }
        w.resize(300, 500);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        linha->setFocus();
        const QStringList ruins = comum::teste::ParadasRuins(w, QStringLiteral("t"));
        QCOMPARE(ruins, (QStringList{QStringLiteral("t: Presa keeps Tab"),
                                     QStringLiteral("t: Vazia an empty list, the focus on it unseen")}));
        QVERIFY2(!livre->toPlainText().contains(QLatin1Char('\t')), qPrintable(livre->toPlainText()));
        // A tab pasted into a box that lets Tab go is kept as a blank.
        livre->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("a\tb"));
        livre->paste();
        QCOMPARE(livre->toPlainText(), QStringLiteral("a b"));
        // Put in by the program, a stored text is shown as it is.
        livre->clearFocus();
        livre->setPlainText(QStringLiteral("c\td"));
        QCOMPARE(livre->toPlainText(), QStringLiteral("c\td"));
    }
};

QTEST_MAIN(TstParadas)
#include "tst_paradas.moc"
