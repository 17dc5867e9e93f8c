// The registry as a user works it with the mouse and keys on a shown window: the focus after a
// refused save, keys that reach a hidden list, the status hints of the tools and of the kind
// picture, what's-this help whose box must take the mouse, and captions that fit their places.
#include "JanelaTeste.h"
#include "core/Tipos.h"
#include "ui/CaixaEntrada.h"
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWhatsThis>
#include <algorithm>

using teste::Janela;

namespace {

// A message box as the real one behaves for the focus: while it is up it is the active window
// and holds the keyboard, and the main window gets the focus back only when it is closed.
class CaixaQueTomaOFoco : public comum::teste::MensagensFalsas {
public:
    int MsgBox(const QString& texto, int estilo, const QString& titulo) override {
        {
            QWidget caixa(nullptr, Qt::Dialog);
            caixa.setFocusPolicy(Qt::StrongFocus);
            caixa.show();
            QApplication::setActiveWindow(&caixa);
            caixa.setFocus();
        }
        return MensagensFalsas::MsgBox(texto, estilo, titulo);
    }
};

// Help that records whether what's-this mode was still on when it was asked for a topic.
class AjudaNoModo : public comum::ServicoAjuda {
public:
    QList<int> contextos;
    QList<bool> noModo;
    void abre(const QString&, int contexto) override {
        contextos << contexto;
        noModo << QWhatsThis::inWhatsThisMode();
    }
};

void Ativa(QWidget* janela) {
    janela->show();
    QApplication::setActiveWindow(janela);
    QVERIFY(QTest::qWaitForWindowActive(janela));
}

void Entra(QWidget* w) {
    QEnterEvent entrada(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(w, &entrada);
}

void Sai(QWidget* w) {
    QEvent saida(QEvent::Leave);
    QCoreApplication::sendEvent(w, &saida);
}

QString SemAcelerador(QString t) {
    return t.remove(QLatin1Char('&'));
}

// The width a caption needs to show whole; blanks at its end (the designed captions carry some)
// show nothing and may fall outside.
int Precisa(const QWidget* c, const QString& texto) {
    const QFontMetrics m = c->fontMetrics();
    return c->sizeHint().width() - m.horizontalAdvance(texto) + m.horizontalAdvance(texto.trimmed());
}

// The part of a control the user sees taken: a caption only as far as its text reaches.
QRect Ocupado(const QWidget* c) {
    const auto* l = qobject_cast<const QLabel*>(c);
    if (!l || l->text().isEmpty()) return c->geometry();
    QRect r = l->geometry();
    const int largura = std::min(Precisa(l, l->text()), r.width());
    if (l->alignment() & Qt::AlignRight)
        r.setLeft(r.right() - largura + 1);
    else
        r.setWidth(largura);
    return r;
}

} // namespace

class TstUso : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // After each question of the save the keys go to a control the user sees; a refused insertion
    // leaves no hidden list holding them, so typing afterwards changes no one's name.
    void focoDepoisDaPergunta_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("em branco, nao") << "" << int(comum::vb::No) << "Cliente em Branco";
        QTest::newRow("em branco, sim") << "" << int(comum::vb::Yes) << "Cliente em Branco";
        QTest::newRow("existente, nao") << "ana" << int(comum::vb::No) << "Nome Existente";
        QTest::newRow("existente, sim") << "ana" << int(comum::vb::Yes) << "Nome Existente";
    }
    void focoDepoisDaPergunta() {
        QFETCH(QString, digitado);
        QFETCH(int, resposta);
        QFETCH(QString, titulo);
        Janela j([](comum::BancoDados& b) { teste::Pessoas(b, 0, {"Ana", "Bruno", "Carla"}); });
        CaixaQueTomaOFoco caixas;
        comum::servicos().mensagens = &caixas;
        pessoas::Clientes& w = *j.janela;
        Ativa(&w);
        w.Movimento(4)->click(); // Bruno, in the middle: the numbering focuses no button
        QCOMPARE(j.nome(), QStringLiteral("Bruno"));

        j.clica("ID_Incluir");
        QTest::keyClicks(w.Combo(0)->editor(), digitado);
        w.Pasta()->setCurrentIndex(2); // the question may come while another tab is shown
        caixas.respostas << resposta;
        j.clica("ID_Gravar");
        QCOMPARE(caixas.ultima().titulo, titulo);
        QApplication::setActiveWindow(&w);
        QWidget* foco = QApplication::focusWidget();
        QVERIFY(foco);
        QVERIFY2(foco->isVisible(), foco->metaObject()->className());
        if (resposta == comum::vb::Yes) {
            QVERIFY(comum::programa().EstaInserindo);
            QCOMPARE(foco, w.Combo(0)->editor());
            QCOMPARE(w.Pasta()->currentIndex(), 0);
            return;
        }
        QVERIFY(!comum::programa().EstaInserindo);
        QVERIFY(!w.Combo(0)->isAncestorOf(foco));
        QTest::keyClicks(foco, "Zeca");
        QCOMPARE(j.nome(), QStringLiteral("Bruno"));
        j.clica("ID_Alterar");
        j.clica("ID_Gravar");
        QCOMPARE(j.banco.valor("SELECT COUNT(*) FROM Clientes WHERE Nome = 'Bruno'").toInt(), 1);
        QCOMPARE(j.banco.valor("SELECT COUNT(*) FROM Clientes").toInt(), 3);
    }

    // Keys that reach the hidden name list while browsing change neither the name shown nor the
    // name an alteration saves.
    void listaEscondidaNaoMudaONome() {
        Janela j([](comum::BancoDados& b) { teste::Pessoas(b, 0, {"Ana"}); });
        pessoas::Clientes& w = *j.janela;
        QVERIFY(w.Combo(0)->isHidden());
        QTest::keyClicks(w.Combo(0)->editor(), "Zeca");
        QCOMPARE(j.nome(), QStringLiteral("Ana"));
        j.clica("ID_Alterar");
        QTest::keyClicks(w.Combo(0)->editor(), "Zeca"); // still hidden while altering
        w.TextoC(5)->setText("Carla");
        j.clica("ID_Gravar");
        QCOMPARE(j.banco.valor("SELECT Nome FROM Clientes").toString(), QStringLiteral("Ana"));
        QCOMPARE(j.banco.valor("SELECT ContatoCom FROM Clientes").toString(), QStringLiteral("Carla"));
        QCOMPARE(j.nome(), QStringLiteral("Ana"));
    }

    // An office types state abbreviations into the closed state list.
    void siglaDigitadaNoEstado() {
        Janela j;
        pessoas::Clientes& w = *j.janela;
        j.clica("ID_Incluir");
        QTest::keyClicks(w.Combo(0)->editor(), "Ana");
        w.Pasta()->setCurrentIndex(1);
        const int intervalo = QApplication::keyboardInputInterval();
        QApplication::setKeyboardInputInterval(3600 * 1000);
        QTest::keyClicks(w.ComboEstC()->editor(), "mg");
        QApplication::setKeyboardInputInterval(intervalo);
        QCOMPARE(w.ComboEstC()->Texto(), QStringLiteral("MG"));
        j.clica("ID_Gravar");
        QCOMPARE(j.banco.valor("SELECT EstadoCom FROM Clientes").toString(), QStringLiteral("MG"));
    }

    // A tool clicked with the mouse: the band hides under the pointer and the leave that follows
    // must not wipe the text the command wrote.
    void textoDoComandoFicaAoSairDaFerramenta_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("dica");
        QTest::addColumn<QString>("texto");
        QTest::newRow("incluir") << "ID_Incluir"
                                 << "Incluir novo registro"
                                 << "Inserindo novo registro";
        QTest::newRow("alterar") << "ID_Alterar"
                                 << "Alterar o registro corrente"
                                 << "Alterando Registro";
    }
    void textoDoComandoFicaAoSairDaFerramenta() {
        QFETCH(QString, id);
        QFETCH(QString, dica);
        QFETCH(QString, texto);
        Janela j([](comum::BancoDados& b) { teste::Pessoas(b, 0, {"Ana"}); });
        pessoas::Clientes& w = *j.janela;
        Ativa(&w);
        QWidget* botao = w.Menu()->Barra("Barra1")->widgetForAction(w.Menu()->Acao(id));
        QVERIFY(botao);
        Entra(botao);
        QCOMPARE(w.Status()->texto(1), dica);
        QTest::mouseClick(botao, Qt::LeftButton);
        Sai(botao);
        QCOMPARE(w.Status()->texto(1), texto);
        // Hovering over the edit band's tools and leaving them ends on the edit's own text: the
        // record is still being edited.
        QWidget* gravar = w.Menu()->Barra("Barra2")->widgetForAction(w.Menu()->Acao("ID_Gravar"));
        Entra(gravar);
        QCOMPARE(w.Status()->texto(1), QStringLiteral("Gravar dados do registro"));
        Sai(gravar);
        QCOMPARE(w.Status()->texto(1), texto);
        // Back in view, the leave of a tool ends on the default hint.
        j.clica("ID_Cancelar");
        QWidget* incluir = w.Menu()->Barra("Barra1")->widgetForAction(w.Menu()->Acao("ID_Incluir"));
        Entra(incluir);
        Sai(incluir);
        QCOMPARE(w.Status()->texto(1), comum::BarraStatus::TextoPadrao());
    }

    // The pointer over the kind picture shows where a click leads; over the bare window the
    // default hint comes back; while editing the picture says nothing.
    void dicaDaImagemDoTipo_data() {
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("dica");
        QTest::newRow("clientes") << "ID_Cliente"
                                  << "Se clicar este botão você mudará para Duvavoza de Fornecedores";
        QTest::newRow("fornecedores") << "ID_Fornecedor"
                                      << "Se clicar este botão você mudará para Duvavoza de Vendedores";
        QTest::newRow("vendedores") << "ID_Vendedor"
                                    << "Se clicar este botão você mudará para Duvavoza de Compradores";
        QTest::newRow("compradores") << "ID_Comprador"
                                     << "Se clicar este botão você mudará para Duvavoza de Clientes";
    }
    void dicaDaImagemDoTipo() {
        QFETCH(QString, ferramenta);
        QFETCH(QString, dica);
        Janela j;
        pessoas::Clientes& w = *j.janela;
        Ativa(&w);
        w.Menu()->DefineEstado(ferramenta, true);
        QLabel* imagem = w.Imagem(w.TipoAtual);
        QVERIFY(imagem->isVisible());
        QTest::mouseMove(imagem, QPoint(20, 10));
        QTest::mouseMove(imagem, QPoint(24, 12));
        QCOMPARE(w.Status()->texto(1), dica);
        QWidget* centro = w.centralWidget();
        QTest::mouseMove(centro, QPoint(5, centro->height() - 5));
        QCOMPARE(w.Status()->texto(1), comum::BarraStatus::TextoPadrao());
        j.clica("ID_Incluir");
        comum::MostraStatus({});
        QTest::mouseMove(imagem, QPoint(20, 10));
        QCOMPARE(w.Status()->texto(1), comum::BarraStatus::TextoPadrao());
    }

    // "O que é isto?", then a click on a field: the mode is over before the help (and the box that
    // says it did not open) shows, so that box takes the mouse.
    void oQueEIstoSaiDoModoAntesDaAjuda() {
        Janela j([](comum::BancoDados& b) { teste::Pessoas(b, 0, {"Ana"}); });
        AjudaNoModo ajuda;
        comum::servicos().ajuda = &ajuda;
        pessoas::Clientes& w = *j.janela;
        Ativa(&w);
        j.clica("ID_Oqueéisto?");
        QVERIFY(QWhatsThis::inWhatsThisMode());
        QTest::mouseClick(w.Texto(6), Qt::LeftButton, {}, QPoint(5, 5));
        const bool aindaNoModo = QWhatsThis::inWhatsThisMode();
        if (aindaNoModo) QWhatsThis::leaveWhatsThisMode();
        QVERIFY(!aindaNoModo);
        QCOMPARE(ajuda.contextos, QList<int>{3001});
        QCOMPARE(ajuda.noModo, QList<bool>{false});
    }

    // A screenshot check at the installation's face: every caption needs no more room than its
    // place gives, the kind pictures keep a blank margin after their names (a clipped name would
    // run to the card's edge), and nothing visible lies over a neighbour.
    void legendasCabem_data() {
        QTest::addColumn<bool>("editando");
        QTest::newRow("navegando") << false;
        QTest::newRow("incluindo") << true;
    }
    void legendasCabem() {
        QFETCH(bool, editando);
        QVERIFY2(QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")), "fonts-liberation is not installed");
        Janela j([](comum::BancoDados& b) { teste::Pessoas(b, 0, {"Ana"}); });
        pessoas::Clientes& w = *j.janela;
        Ativa(&w);
        if (editando) j.clica("ID_Incluir");
        QCOMPARE(QFontInfo(w.RotuloCNPJ()->font()).family(), QStringLiteral("Liberation Sans"));

        const auto cabe = [](QWidget* c, int precisa, const QString& texto) {
            QVERIFY2(
                precisa <= c->width(),
                qPrintable(QStringLiteral("'%1' precisa de %2 px, tem %3").arg(texto).arg(precisa).arg(c->width())));
        };
        for (int aba = 0; aba < w.Pasta()->count(); ++aba) {
            w.Pasta()->setCurrentIndex(aba);
            QWidget* pagina = w.Pasta()->widget(aba);
            QList<QWidget*> visiveis;
            for (QWidget* c : pagina->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (c->isVisible()) visiveis << c;
            for (QWidget* c : visiveis) {
                if (auto* l = qobject_cast<QLabel*>(c)) {
                    cabe(l, Precisa(l, l->text()), l->text());
                    QVERIFY2(l->fontMetrics().height() <= l->height(), qPrintable(l->text()));
                } else if (auto* k = qobject_cast<QCheckBox*>(c)) {
                    cabe(k, Precisa(k, k->text()), k->text());
                }
                QVERIFY2(pagina->rect().contains(c->geometry()), qPrintable(c->objectName()));
                for (QWidget* outro : visiveis)
                    QVERIFY2(outro == c || !Ocupado(outro).intersects(Ocupado(c)),
                             qPrintable(c->objectName() + QStringLiteral(" / ") + outro->objectName()));
            }
        }
        QTabBar* abas = w.Pasta()->tabBar();
        for (int i = 0; i < abas->count(); ++i) {
            QVERIFY2(abas->fontMetrics().horizontalAdvance(SemAcelerador(abas->tabText(i))) + 8 <=
                         abas->tabRect(i).width(),
                     qPrintable(abas->tabText(i)));
            QVERIFY2(abas->tabRect(i).right() < abas->width(), qPrintable(abas->tabText(i)));
        }
        const QList<QPushButton*> botoes = w.centralWidget()->findChildren<QPushButton*>();
        for (QPushButton* b : botoes)
            if (b->isVisible()) cabe(b, b->fontMetrics().horizontalAdvance(SemAcelerador(b->text())) + 8, b->text());

        // The kind pictures, drawn into their cards: the white of the name stops short of the edge.
        for (int t = 0; t < pessoas::TiposDePessoa; ++t) {
            QLabel* imagem = w.Imagem(t);
            const QImage figura = imagem->pixmap().toImage();
            QCOMPARE(imagem->size(), figura.size());
            int direita = -1;
            for (int x = 34; x < figura.width(); ++x)
                for (int y = 4; y < figura.height() - 4; ++y) {
                    const QColor p = figura.pixelColor(x, y);
                    if (p.alpha() > 200 && p.red() > 200 && p.green() > 200 && p.blue() > 200) direita = x;
                }
            QVERIFY2(direita > 34, qPrintable(pessoas::Tipo(t).plural));
            QVERIFY2(direita <= figura.width() - 5,
                     qPrintable(
                         QStringLiteral("%1: %2 of %3").arg(pessoas::Tipo(t).plural).arg(direita).arg(figura.width())));
            const QRect lugar = imagem->geometry();
            QVERIFY(w.centralWidget()->rect().contains(lugar));
            QVERIFY(lugar.bottom() < w.Pasta()->geometry().top());
        }
    }
};

QTEST_MAIN(TstUso)
#include "tst_uso.moc"
