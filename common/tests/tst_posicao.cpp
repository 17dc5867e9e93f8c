// The main window's placement in the per-user settings, and the main-window base: the measures of
// every resize, Esc, status bar, and the close that saves, closes the database and switches program.
#include "core/BancoDados.h"
#include "core/Modulos.h"
#include "core/Programa.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/JanelaPrincipal.h"
#include "ui/Posicao.h"
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

using namespace comum;

namespace {
// Main window for the tests: it overrides the base's hooks to set their answers and count their
// calls. The test chooses the result of the load, and the using lines let it call the two command
// handlers directly.
class JanelaTeste : public JanelaPrincipal {
public:
    bool resultadoCarga = true;
    int cancelamentos = 0;
    int fechamentos = 0;
    // Starts true so that the check in cargaDaJanelaPrincipal passes only if carrega really ran
    // and saw the flag still false.
    bool cargaViuCarregado = true;

    using JanelaPrincipal::ComandoAjuda;
    using JanelaPrincipal::ComandoModulo;

protected:
    bool carrega() override {
        cargaViuCarregado = programa().PrincipalCarregado;
        return resultadoCarga;
    }
    void cancelaEdicao() override { ++cancelamentos; }
    void fechando() override { ++fechamentos; }
    // A window that keeps the record being edited.
    bool podeFechar() override { return !programa().Editando(); }
};

// Builds a full settings key, so Left becomes Ordalim/Posicao/Left; the group in front is the name
// the tests pass to LerPosicao and GravarPosicao.
QString Chave(const QString& k) {
    return "Ordalim/Posicao/" + k;
}
} // namespace

class TstPosicao : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        // Qt Test calls init before each test and each data row, and programa() is shared, so
        // state left by an earlier one is put back here. The help path is written with a
        // backslash, which f1AbreOContextoDoControle expects to see turned into a slash.
        programa().identidade = {"Livro Caixa", "Ordalim", "Ajuda\\Contas.chm", "Módulo Livro Caixa"};
        programa().EstaInserindo = programa().EstaAlterando = false;
        programa().ModuloEscolhido = 0;
        programa().PrincipalCarregado = false;
    }

    void leitura_data() {
        QTest::addColumn<QStringList>("gravados"); // key=value
        QTest::addColumn<bool>("achou");
        QTest::addColumn<QRect>("normal");
        // With no key stored the window still receives the default rectangle, while the false
        // result tells the caller that nothing was found.
        QTest::newRow("nada gravado: padrões") << QStringList() << false << QRect(0, 0, 100, 100);
        // Right equal to its default of 100 is read as no placement, yet the four edges are
        // applied all the same: 100 less 10 gives the width 90, and 300 less 20 the height 280.
        QTest::newRow("direita 100 conta como nada")
            << QStringList{"Left=10", "Top=20", "Right=100", "Bottom=300"} << false << QRect(10, 20, 90, 280);
        QTest::newRow("posição gravada") << QStringList{"showCmd=1", "flags=0", "MinX=-1",   "MinY=-1",
                                                        "Left=40",   "Top=30",  "Right=640", "Bottom=530"}
                                         << true << QRect(40, 30, 600, 500);
        // One value that is not a number cancels the whole placement, so the geometry the test set
        // beforehand, 5, 6, 70, 80, stays.
        QTest::newRow("texto que não é número: nada aplicado")
            << QStringList{"Left=40", "Top=dez", "Right=840", "Bottom=630"} << false << QRect(5, 6, 70, 80);
    }
    void leitura() {
        QFETCH(QStringList, gravados);
        QFETCH(bool, achou);
        QFETCH(QRect, normal);
        teste::InstalaFalsos falsos;
        for (const QString& g : gravados)
            falsos.configuracoes.valores[Chave(g.section('=', 0, 0))] = g.section('=', 1);
        QWidget janela;
        janela.setGeometry(5, 6, 70, 80);
        QCOMPARE(LerPosicao(&janela, "Ordalim"), achou);
        QCOMPARE(janela.geometry(), normal);
        QCOMPARE(janela.windowState(), Qt::WindowNoState);
    }

    // First start: the inside takes what the frame leaves of the available area, so the whole
    // window, status bar included, is on the screen; on every screen size and panel place.
    void primeiraPartida_data() {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QMargins>("moldura");
        QTest::addColumn<QRect>("interno");
        // The left and top margins move the inside, and both sides are taken from its size: 27 +
        // 29 puts the top at 56, 1280 - 8 leaves 1272 and 873 - 33 leaves 840.
        QTest::newRow("1280x900, panel on top, framed")
            << QRect(0, 27, 1280, 873) << QMargins(4, 29, 4, 4) << QRect(4, 56, 1272, 840);
        QTest::newRow("1280x900 without a frame") << QRect(0, 0, 1280, 900) << QMargins() << QRect(0, 0, 1280, 900);
        QTest::newRow("800x600, panel at the left")
            << QRect(48, 0, 752, 600) << QMargins(1, 24, 1, 1) << QRect(49, 24, 750, 575);
        QTest::newRow("second screen to the right")
            << QRect(1920, 0, 1366, 728) << QMargins(3, 30, 3, 3) << QRect(1923, 30, 1360, 695);
    }
    void primeiraPartida() {
        QFETCH(QRect, area);
        QFETCH(QMargins, moldura);
        QFETCH(QRect, interno);
        QCOMPARE(InternoNaArea(area, moldura), interno);
        QCOMPARE(interno.marginsAdded(moldura), area);
    }

    // A stored placement, or a dialog placed against the main window, against the screen it is
    // shown on: one that fits stays; one past an edge comes back whole; one larger than the screen
    // is made to fit, never below its minimum, its title bar kept in reach.
    void dentroDaTela_data() {
        QTest::addColumn<QRect>("interno");
        QTest::addColumn<QMargins>("moldura");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("minimo");
        QTest::addColumn<QRect>("esperado");
        // This frame on this screen leaves the inside x from 4 to 1276 and y from 29 to 896, that
        // is 1272 by 867; the rows that use both are measured against that.
        const QMargins m(4, 29, 4, 4);
        const QRect a(0, 0, 1280, 900);
        QTest::newRow("fits: unchanged") << QRect(100, 100, 800, 600) << m << a << QSize() << QRect(100, 100, 800, 600);
        QTest::newRow("from a 1920x1080 monitor")
            << QRect(4, 29, 1912, 1047) << m << a << QSize() << QRect(4, 29, 1272, 867);
        // The size fits, so only the place changes: 1280 - 4 - 500 puts the left at 776.
        QTest::newRow("past the right edge")
            << QRect(900, 100, 500, 400) << m << a << QSize() << QRect(776, 100, 500, 400);
        QTest::newRow("status bar below the bottom edge")
            << QRect(0, 29, 1280, 900) << m << a << QSize() << QRect(4, 29, 1272, 867);
        QTest::newRow("dialog at the lower right, OK row past the edge")
            << QRect(1000, 700, 381, 307) << m << a << QSize() << QRect(895, 589, 381, 307);
        QTest::newRow("title bar above the top")
            << QRect(50, 10, 600, 400) << m << a << QSize() << QRect(50, 29, 600, 400);
        QTest::newRow("left of the screen")
            << QRect(-300, 200, 600, 400) << m << a << QSize() << QRect(4, 200, 600, 400);
        // The minimum wins over the screen in width, 1400 against the 1272 free, while the height,
        // whose minimum is 700, is cut to 867. The place is 4, 29, so the overflow is on the right
        // and the title bar remains reachable.
        QTest::newRow("larger than the screen, minimum kept")
            << QRect(0, 0, 1600, 1200) << m << a << QSize(1400, 700) << QRect(4, 29, 1400, 867);
        // The far edges come from the area's origin plus its size: 1920 + 1366 - 4 - 800 is 2482,
        // and 728 - 4 - 600 is 124.
        QTest::newRow("on a second screen")
            << QRect(2900, 500, 800, 600) << m << QRect(1920, 0, 1366, 728) << QSize() << QRect(2482, 124, 800, 600);
        QTest::newRow("no frame known") << QRect(700, 500, 300, 200) << QMargins() << QRect(0, 0, 800, 600) << QSize()
                                        << QRect(500, 400, 300, 200);
    }
    void dentroDaTela() {
        QFETCH(QRect, interno);
        QFETCH(QMargins, moldura);
        QFETCH(QRect, area);
        QFETCH(QSize, minimo);
        QFETCH(QRect, esperado);
        const QRect r = InternoDentro(interno, moldura, area, minimo);
        QCOMPARE(r, esperado);
        // Being inside the area can be required only where the minimum allows it. An unset QSize
        // is invalid; otherwise expandedTo enlarges the area's size when the minimum exceeds it in
        // either direction, as 1400 does 1280, and the check is left out.
        if (!minimo.isValid() || area.size().expandedTo(minimo) == area.size())
            QVERIFY(area.contains(r.marginsAdded(moldura)));
    }

    // The same rules on this run's screen: a placement stored on a larger monitor is read back
    // within it, and a dialog moved past the corner is brought back whole.
    void naTelaDestaSessao() {
        teste::InstalaFalsos falsos;
        // The values below are relative to the real screen, so the test does not depend on its
        // size or on the place of its panels.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        falsos.configuracoes.valores[Chave("showCmd")] = "1";
        falsos.configuracoes.valores[Chave("Left")] = QString::number(area.left() + 200);
        falsos.configuracoes.valores[Chave("Top")] = QString::number(area.top() + 100);
        // With the left edge at area.left() + 200, this stores a width of twice the area, which no
        // place on the screen can hold; the height is made the same way.
        falsos.configuracoes.valores[Chave("Right")] = QString::number(area.left() + 200 + area.width() * 2);
        falsos.configuracoes.valores[Chave("Bottom")] = QString::number(area.top() + 100 + area.height() * 2);
        QWidget janela;
        QVERIFY(LerPosicao(&janela, "Ordalim"));
        QVERIFY(area.contains(janela.geometry()));
        QCOMPARE(janela.size(), area.size());

        QDialog dialogo;
        dialogo.setFixedSize(300, 200);
        // Leaves about 100 by 50 pixels of the 300 by 200 dialog inside the area; its size is
        // fixed, so MantemNaTela can only move it.
        dialogo.move(area.right() - 100, area.bottom() - 50);
        MantemNaTela(&dialogo);
        QCOMPARE(dialogo.size(), QSize(300, 200));
        QVERIFY(area.contains(QRect(dialogo.pos(), dialogo.size())));

        // First start of a main window: inside the area, with room for a frame.
        falsos.configuracoes.valores.clear();
        JanelaTeste principal;
        QVERIFY(principal.Carrega());
        // Before it is shown the real frame is unknown, so the size is worked out with the frame
        // MolduraProvavel expects; adding it back must give the whole area.
        QCOMPARE(principal.geometry().marginsAdded(MolduraProvavel(&principal)), area);
        // Framed once shown: with the frame it really got, the whole window is on the screen.
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
        // The frame arrives after the show through the event loop, so the check is repeated until
        // it holds or times out.
        QTRY_VERIFY(area.contains(principal.frameGeometry()));
        // A placement that overflows, shown: brought within by its real frame.
        JanelaTeste grande;
        grande.Carrega();
        // Set after Carrega, which would otherwise replace it with the first-start size, and
        // before show, so the fitting has to happen as the window gets its frame.
        grande.setGeometry(area.left(), area.top(), area.width() + 300, area.height() + 200);
        grande.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grande));
        QTRY_VERIFY(area.contains(grande.frameGeometry()));
        // Guards against a fit that passes the check above by shrinking the window to almost
        // nothing.
        QVERIFY(grande.height() > area.height() / 2);
    }

    void gravaEReaplicaOEstado_data() {
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("showCmd");
        QTest::addColumn<QString>("flags");
        // showCmd is 1 for a normal window, 2 for a minimized and 3 for a maximized one. flags is
        // 2 when a minimized window was maximized before, so that restoring it can bring the
        // maximized state back.
        QTest::newRow("normal") << int(Qt::WindowNoState) << "1"
                                << "0";
        QTest::newRow("maximizada") << int(Qt::WindowMaximized) << "3"
                                    << "0";
        QTest::newRow("minimizada") << int(Qt::WindowMinimized) << "2"
                                    << "0";
        QTest::newRow("minimizada de maximizada") << int(Qt::WindowMinimized | Qt::WindowMaximized) << "2"
                                                  << "2";
    }
    void gravaEReaplicaOEstado() {
        QFETCH(int, estado);
        QFETCH(QString, showCmd);
        QFETCH(QString, flags);
        teste::InstalaFalsos falsos;
        {
            // This window is gone at the end of the block, so the second one below can learn the
            // state only from the stored values. It is shown first because GravarPosicao stores
            // nothing for a hidden window.
            QWidget janela;
            janela.setGeometry(60, 70, 640, 480);
            janela.show();
            janela.setWindowState(Qt::WindowStates(estado));
            GravarPosicao(&janela, "Ordalim");
        }
        QCOMPARE(falsos.configuracoes.valores.value(Chave("showCmd")).toString(), showCmd);
        QCOMPARE(falsos.configuracoes.valores.value(Chave("flags")).toString(), flags);
        // These are the normal placement's edges even when the window is minimized or maximized:
        // 60 + 640 gives Right 700 and 70 + 480 gives Bottom 550.
        QCOMPARE(falsos.configuracoes.valores.value(Chave("Left")).toString(), QString("60"));
        QCOMPARE(falsos.configuracoes.valores.value(Chave("Top")).toString(), QString("70"));
        QCOMPARE(falsos.configuracoes.valores.value(Chave("Right")).toString(), QString("700"));
        QCOMPARE(falsos.configuracoes.valores.value(Chave("Bottom")).toString(), QString("550"));
        QCOMPARE(falsos.configuracoes.valores.size(), 8);
        QWidget outra;
        QVERIFY(LerPosicao(&outra, "Ordalim"));
        QCOMPARE(outra.windowState(), Qt::WindowStates(estado)); // no show state is filtered out
        // normalGeometry can be invalid for a window that has not been shown, and then its plain
        // geometry holds the restored rectangle.
        QCOMPARE(outra.normalGeometry().isValid() ? outra.normalGeometry() : outra.geometry(), QRect(60, 70, 640, 480));
    }

    void janelaOcultaNaoGrava() {
        teste::InstalaFalsos falsos;
        falsos.configuracoes.valores[Chave("Left")] = "33";
        QWidget janela;
        janela.setGeometry(1, 2, 300, 200);
        // A hidden window's rectangle must not replace a stored one: Left keeps 33 instead of 1,
        // and no other key is added.
        GravarPosicao(&janela, "Ordalim");
        QCOMPARE(falsos.configuracoes.valores.size(), 1);
        QCOMPARE(falsos.configuracoes.valores.value(Chave("Left")).toString(), QString("33"));
    }

    void cargaDaJanelaPrincipal() {
        teste::InstalaFalsos falsos;
        programa().ModuloEscolhido = 4;
        JanelaTeste janela;
        QVERIFY(janela.Carrega());
        QVERIFY(!janela.cargaViuCarregado); // set only as the load's last step
        QVERIFY(programa().PrincipalCarregado);
        QCOMPARE(programa().ModuloEscolhido, 0);
        // nothing stored: the program's rule, the screen's size
        QVERIFY(janela.width() > 100);
        QCOMPARE(janela.Status()->texto(1), QString("Barra de Informações - Pressione <F1> para ajuda"));
        QCOMPARE(janela.Status()->texto(4), QString("Usuário: "));

        // A second window on the same programa(), where PrincipalCarregado is still true from the
        // load above: a failed load has to turn it back to false.
        JanelaTeste falha;
        falha.resultadoCarga = false;
        QVERIFY(!falha.Carrega());
        QVERIFY(!programa().PrincipalCarregado);
    }

    void medidasEmTwipsSemEstouro() {
        teste::InstalaFalsos falsos;
        JanelaTeste janela;
        janela.Carrega();
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        // Made larger than the screen by the program, once shown (a shown window is fitted to the
        // screen when first framed): 36000 twips, beyond a 16-bit integer.
        janela.setGeometry(10, 20, 2400, 1500);
        // A pixel is 15 twips at 96 dots per inch. Element 3 is the width with the frame, 6 and 7
        // the inside's height and width. The resize is processed in the event loop, hence the
        // retry.
        QTRY_COMPARE(programa().MedidasPrincipal[3], janela.frameGeometry().width() * 15);
        const auto& m = programa().MedidasPrincipal;
        QCOMPARE(m[7], janela.width() * 15);
        QCOMPARE(m[6], janela.height() * 15);
        QVERIFY(m[7] > 32767);
        QCOMPARE(m[4], 0);
        QCOMPARE(m[5], 0);
    }

    void dicasDaBarraNoPainel_data() {
        QTest::addColumn<bool>("restauraAoSair");
        QTest::newRow("sair volta ao texto padrão") << true;
        QTest::newRow("janela que guarda o último texto") << false;
    }
    void dicasDaBarraNoPainel() {
        QFETCH(bool, restauraAoSair);
        teste::InstalaFalsos falsos;
        QTemporaryDir pasta;
        QVERIFY(QDir().mkpath(pasta.path() + "/Sons"));
        QFile som(pasta.path() + "/Sons/mousemov.wav");
        QVERIFY(som.open(QIODevice::WriteOnly));
        som.close();
        programa().pastaPrograma = pasta.path() + '/';
        JanelaTeste janela;
        janela.Carrega();
        using T = ItemBarra;
        // ID_Incluir is listed under the menu with its texts and again on Barra1 with none: the
        // tool shares the menu's action, which is why widgetForAction can find it on the bar
        // below.
        auto* barra = new BarraComandos(&janela, {{T::Barra, "Barra1"},
                                                  {T::Menu, "ID_Editar", "&Editar"},
                                                  {T::Comando, "ID_Incluir", "&Incluir", "ID_Editar",
                                                   "Incluir um registro", "Incluir novo registro"},
                                                  {T::Comando, "ID_Etiquetas", "&Etiquetas", "ID_Editar"},
                                                  {T::Comando, "ID_Incluir", {}, "Barra1"}});
        JanelaPrincipal::LigaDicas(barra, restauraAoSair);
        janela.show();
        // hover() emits the action's signal directly, so no mouse is needed; of the item's two
        // longer texts it is the second that reaches the panel.
        barra->Acao("ID_Incluir")->hover();
        QCOMPARE(janela.Status()->texto(1), QString("Incluir novo registro"));
        QCOMPARE(falsos.sons.tocados, QStringList{pasta.path() + "/Sons/mousemov.wav"});
        QEvent saida(QEvent::Leave);
        QCoreApplication::sendEvent(barra->Barra("Barra1")->widgetForAction(barra->Acao("ID_Incluir")), &saida);
        QCOMPARE(janela.Status()->texto(1), restauraAoSair ? QString("Barra de Informações - Pressione <F1> para ajuda")
                                                           : QString("Incluir novo registro"));
        MostraStatus("Registro 3/10");
        barra->Acao("ID_Etiquetas")->hover(); // a tool without a text leaves the panel as it is
        QCOMPARE(janela.Status()->texto(1), QString("Registro 3/10"));
        // The tool without a text still makes its sound, which brings the count to two.
        QCOMPARE(falsos.sons.tocados.size(), 2);
    }

    void esc_data() {
        QTest::addColumn<bool>("editando");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("fecha");
        QTest::addColumn<int>("cancelamentos");
        // A resposta of 0 means that no answer is queued, because Esc during an edit cancels it
        // without a question.
        QTest::newRow("editando cancela a edição") << true << 0 << false << 1;
        QTest::newRow("vendo, Não fica") << false << int(vb::No) << false << 0;
        QTest::newRow("vendo, Sim fecha") << false << int(vb::Yes) << true << 0;
    }
    void esc() {
        QFETCH(bool, editando);
        QFETCH(int, resposta);
        QFETCH(bool, fecha);
        QFETCH(int, cancelamentos);
        teste::InstalaFalsos falsos;
        if (resposta) falsos.mensagens.respostas << resposta;
        JanelaTeste janela;
        janela.Carrega();
        auto* campo = new QLineEdit(&janela);
        janela.setCentralWidget(campo);
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        campo->setFocus();
        programa().EstaAlterando = editando;
        QTest::keyClick(campo, Qt::Key_Escape);
        programa().EstaAlterando = false;
        QCOMPARE(janela.cancelamentos, cancelamentos);
        QCOMPARE(janela.isVisible(), !fecha);
        if (!editando) {
            QCOMPARE(falsos.mensagens.textos(), QStringList{"Quer sair do programa?"});
            QCOMPARE(falsos.mensagens.ultima().titulo, QString("Finalizando"));
            // The second button, No, is the default, so Enter pressed by reflex keeps the program
            // open.
            QCOMPARE(falsos.mensagens.ultima().estilo, vb::YesNo | vb::DefaultButton2 | vb::Question);
        } else {
            QVERIFY(falsos.mensagens.mostradas.isEmpty());
        }
    }

    void f1AbreOContextoDoControle() {
        teste::InstalaFalsos falsos;
        programa().pastaPrograma = "/opt/lumetra/";
        JanelaTeste janela;
        janela.Carrega();
        auto* campo = new QLineEdit(&janela);
        janela.setCentralWidget(campo);
        JanelaPrincipal::DefineContextoAjuda(&janela, 3001);
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_F1); // the field has none: its window's
        // From here the field has a context of its own, which takes precedence over the window's
        // 3001.
        JanelaPrincipal::DefineContextoAjuda(campo, 25000);
        QTest::keyClick(campo, Qt::Key_F1);
        QCOMPARE(falsos.ajuda.abertas.size(), 2);
        QCOMPARE(falsos.ajuda.abertas[0].second, 3001);
        QCOMPARE(falsos.ajuda.abertas[1].second, 25000);
        QCOMPARE(falsos.ajuda.abertas[1].first, QString("/opt/lumetra/Ajuda/Contas.chm"));
    }

    void fechamento_data() {
        QTest::addColumn<int>("modulo");
        QTest::addColumn<QString>("iniciado");
        QTest::newRow("sem troca") << 0 << "";
        QTest::newRow("troca para o cadastro") << 1 << "Duvavoza";
    }
    void fechamento() {
        QFETCH(int, modulo);
        QFETCH(QString, iniciado);
        teste::InstalaFalsos falsos;
        teste::PastaDadosTeste dados;
        dados.usaNoPrograma();
        {
            JanelaTeste janela;
            janela.Carrega();
            janela.setGeometry(30, 40, 500, 400);
            janela.show();
            // Set after Carrega, which resets the choice to 0, as cargaDaJanelaPrincipal checks.
            programa().ModuloEscolhido = modulo;
            janela.close();
            QCOMPARE(janela.fechamentos, 1);
        }
        // The close leaves no database open and no choice pending. It also stores the placement,
        // with Right at 30 + 500 = 530.
        QVERIFY(!programa().banco);
        QCOMPARE(programa().ModuloEscolhido, 0);
        QCOMPARE(falsos.configuracoes.valores.value(Chave("Right")).toString(), QString("530"));
        if (iniciado.isEmpty()) {
            QVERIFY(falsos.programas.iniciados.isEmpty());
        } else {
            QCOMPARE(falsos.programas.iniciados.size(), 1);
            QCOMPARE(falsos.programas.iniciados[0].first, dados.pasta() + iniciado);
        }
    }

    // A module tool closes the window and starts that program; a number outside 1..10 or a close
    // refused during an edit starts nothing and leaves no choice behind for a later close.
    void trocaDePrograma_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("editando");
        QTest::addColumn<int>("iniciado"); // the program started, 0 for none
        QTest::newRow("banco") << "ID_Modulo3" << false << 3;
        // Both digits have to be read: taking just the first would start module 1.
        QTest::newRow("depósito") << "ID_Modulo10" << false << 10;
        QTest::newRow("recusada na edição") << "ID_Modulo3" << true << 0;
        QTest::newRow("zero") << "ID_Modulo0" << false << 0;
        QTest::newRow("onze") << "ID_Modulo11" << false << 0;
        QTest::newRow("negativo") << "ID_Modulo-1" << false << 0;
        QTest::newRow("o menu, sem número") << "ID_Modulos" << false << 0;
    }
    void trocaDePrograma() {
        QFETCH(QString, id);
        QFETCH(bool, editando);
        QFETCH(int, iniciado);
        teste::InstalaFalsos falsos;
        teste::PastaDadosTeste dados;
        dados.usaNoPrograma();
        JanelaTeste janela;
        janela.Carrega();
        janela.show();
        programa().EstaAlterando = editando;
        // The command counts as handled in every row, including those that start nothing, so its
        // result does not tell whether a program was started. The window does: it stays open
        // exactly when none was.
        QVERIFY(janela.ComandoModulo(id));
        QCOMPARE(janela.isVisible(), iniciado == 0);
        QCOMPARE(programa().ModuloEscolhido, 0);
        if (iniciado == 0) {
            QVERIFY(falsos.programas.iniciados.isEmpty());
            // A later close is a plain exit.
            programa().EstaAlterando = false;
            QVERIFY(janela.close());
            QVERIFY(falsos.programas.iniciados.isEmpty());
        } else {
            QCOMPARE(falsos.programas.iniciados.size(), 1);
            QCOMPARE(falsos.programas.iniciados[0].first, dados.pasta() + ExecutavelDoModulo(iniciado));
        }
        programa().EstaAlterando = false;
    }

    void comandosDeAjuda_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("atende");
        QTest::addColumn<int>("topico"); // -1: no topic opened
        QTest::newRow("conteúdo") << "ID_ConteúdoeÍndice" << true << 0;
        QTest::newRow("nova versão") << "ID_Checarnova" << true << 31020;
        QTest::newRow("nova versão, outro nome") << "ID_Novaversão" << true << 31020;
        // This one is handled without opening a topic, so the returned value and the opened topic
        // are checked separately.
        QTest::newRow("o que é, sem controle") << "ID_Oqueé" << true << -1;
        // A false result leaves the id to the caller: the program's own topics are not the base
        // window's, and module ids go to ComandoModulo.
        QTest::newRow("tópicos ficam com o programa") << "ID_AjudadoPrograma" << false << -1;
        QTest::newRow("módulo") << "ID_Modulo3" << false << -1;
    }
    void comandosDeAjuda() {
        QFETCH(QString, id);
        QFETCH(bool, atende);
        QFETCH(int, topico);
        teste::InstalaFalsos falsos;
        JanelaTeste janela;
        janela.Carrega();
        QCOMPARE(janela.ComandoAjuda(id), atende);
        QCOMPARE(falsos.ajuda.abertas.size(), topico < 0 ? 0 : 1);
        if (topico >= 0) QCOMPARE(falsos.ajuda.abertas[0].second, topico);
        QVERIFY(falsos.programas.iniciados.isEmpty());
    }
};

QTEST_MAIN(TstPosicao)
#include "tst_posicao.moc"
