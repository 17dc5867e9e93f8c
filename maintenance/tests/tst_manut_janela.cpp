// The maintenance window: its load, the menu's pointer and sound rules, press and release, the
// keys and the hot spots.
#include "core/BancoDados.h"
#include "core/Programa.h"
#include "core/UsoBanco.h"
#include "testing/JanelaTeste.h"
#include "testing/Modais.h"
#include "tst_janela_manut.h"
#include "ui/AreaSensivel.h"
#include "ui/Dadirurizi.h"
#include "ui/Sobre.h"
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using manut::Dadirurizi;
using teste::JanelaManut;

namespace {

// Sent straight to the widget, so the real pointer does not move; no button is held, which makes
// it a plain hover and not a drag.
void Move(QWidget* w) {
    QMouseEvent e(QEvent::MouseMove, QPointF(w->width() / 2, w->height() / 2), w->mapToGlobal(QPointF(1, 1)),
                  Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Follows Qt's convention: the button that changed is the left one in both events, but the set of
// held buttons lists it on a press and is empty on a release. `onde` is local to `w` and may lie
// outside it, which is how a release away from the widget is produced.
void Botao(QWidget* w, QEvent::Type tipo, const QPointF& onde) {
    const Qt::MouseButtons apertados = tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent e(tipo, onde, w->mapToGlobal(onde), Qt::LeftButton, apertados, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

QPointF Centro(QWidget* w) {
    return QPointF(w->width() / 2.0, w->height() / 2.0);
}

// The one operation whose picture, description and green light show (-1: none or several).
int Mostrada(const Dadirurizi& d) {
    // Stays -1 only when no operation shows. -2 marks a broken state, so a comparison with a real
    // index fails for both.
    int mostrada = -1;
    for (int i = 0; i < Dadirurizi::Operacoes; ++i) {
        const bool ilustra = d.ilustraVisivel(i), informa = d.informaVisivel(i), verde = d.luzVerdeVisivel(i);
        // The three indicators of one operation must agree: a picture without its description or
        // its green light gives -2.
        if (ilustra != informa || informa != verde) return -2;
        if (!ilustra) continue;
        if (mostrada != -1) return -2;
        mostrada = i;
    }
    return mostrada;
}

} // namespace

// Each test slot takes its rows from the slot of the same name ending in `_data`, and builds its
// own JanelaManut for each row, so no row depends on the moves or clicks of another.
class TesteJanela : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void carga_data();
    void carga();
    void movimentos_data();
    void movimentos();
    void pressao_data();
    void pressao();
    void operacoes_data();
    void operacoes();
    void teclas_data();
    void teclas();
    void pontosQuentes_data();
    void pontosQuentes();
};

void TesteJanela::carga_data() {
    QTest::addColumn<bool>("morto");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("sem arquivo morto") << false << QStringLiteral("Manutenção dos Arquivos do banco de dados");
    QTest::newRow("com arquivo morto") << true
                                       << QStringLiteral(
                                              "Manutenção dos Arquivos do banco de dados   [Com arquivo morto]");
}

void TesteJanela::carga() {
    QFETCH(bool, morto);
    QFETCH(QString, titulo);
    JanelaManut t(morto, false);
    QVERIFY(t.carregou);
    Dadirurizi& d = t.j();
    QCOMPARE(d.windowTitle(), titulo);
    // Operation 0 shows before any pointer move.
    QCOMPARE(Mostrada(d), 0);
    for (int i = 0; i < Dadirurizi::Operacoes; ++i) {
        QVERIFY(d.luzBrancaVisivel(i));
        QVERIFY(d.botaoCimaVisivel(i));
        QVERIFY(!d.botaoBaixoVisivel(i));
        QVERIFY(!d.textoInforma(i).isEmpty());
    }
    // The texts at fixed indexes pin the order of the operations: caption 3 and description 1
    // would no longer match if the list were reordered.
    QCOMPARE(d.textoRotulo(3), QStringLiteral("Transferir para Arquivo Morto"));
    QCOMPARE(d.textoInforma(1), QStringLiteral("Faz-se uma cópia de segurança (backup).\n"
                                               "É conveniente fazer uma cópia diária de segurança."));
    // All three indexes start at 0, as if the pointer were already on the first button and the
    // first hot spot. That is why the first move to either is silent in the rows of movimentos.
    QCOMPARE(d.operacaoSobPonteiro(), 0);
    QCOMPARE(d.pontoQuenteSobPonteiro(), 0);
    QCOMPARE(d.indiceLembrado(), 0);
    QVERIFY(t.sons().isEmpty());
    // isVisibleTo asks whether the label would show if the window did, so a window not on screen
    // cannot make this pass by itself.
    QVERIFY(!d.Status()->isVisibleTo(&d));
    // The start-up's connection and shared use are given back: each operation takes its own.
    QVERIFY(!comum::programa().banco);
    QVERIFY(!comum::TemUsoBanco());
    QVERIFY(comum::programa().PrincipalCarregado);
}

void TesteJanela::movimentos_data() {
    // Moves, one by one: bN button N, rN caption N, lN white light N, f background, iN picture N
    // (over the picture and the description nothing happens), hN hot spot N.
    QTest::addColumn<QString>("passos");
    QTest::addColumn<int>("sons");
    QTest::addColumn<int>("operacao");
    QTest::addColumn<int>("pontoQuente");
    QTest::addColumn<int>("lembrado");
    QTest::addColumn<int>("mostrada");
    // The counts fit two separate comparisons. A button sounds once if it is not the operation
    // under the pointer and once more if it is not the remembered index; a caption or white light
    // looks only at the remembered index. Both start at 0, so b0 gives no sound.
    QTest::newRow("logo ao botao 0: sem som") << "b0" << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("logo ao ponto quente 0: sem som") << "h0" << 0 << 0 << 0 << 0 << 0;
    // b2 differs from both indexes (0 and 0) and gives two sounds; r2 then finds 2 already
    // remembered and adds none.
    QTest::newRow("botao e depois seu rotulo: um som so do botao") << "b2 r2" << 2 << 2 << 0 << 2 << 2;
    // Same total by another path: r2 changes only the remembered index (one sound), and b2 still
    // differs from the operation under the pointer (one more).
    QTest::newRow("rotulo e depois seu botao") << "r2 b2" << 2 << 2 << 0 << 2 << 2;
    // Each button differs from both indexes, so 2 + 2 = 4.
    QTest::newRow("de botao a botao") << "b1 b4" << 4 << 4 << 0 << 4 << 4;
    // The background sets the operation under the pointer to -1 but keeps the remembered index at
    // 3, so the second b3 adds one sound: 2 + 0 + 1. It also sets the hot spot to 3, just past hot
    // spots 0 to 2.
    QTest::newRow("fundo e o ultimo botao: som de novo") << "b3 f b3" << 3 << 3 << 3 << 3 << 3;
    // The caption compares only with the remembered 3, so it is silent and the operation under the
    // pointer stays -1.
    QTest::newRow("fundo e o ultimo rotulo: sem som") << "b3 f r3" << 2 << -1 << 3 << 3 << 3;
    QTest::newRow("o fundo deixa figura e descricao") << "b5 f" << 2 << -1 << 3 << 5 << 5;
    // The operation under the pointer stays 0 although operation 4 now shows: only buttons change
    // that index.
    QTest::newRow("luz branca como o rotulo") << "l4" << 1 << 0 << 0 << 4 << 4;
    // The picture does not reset the operation under the pointer, so coming back to b1 is silent;
    // had it acted as background, the count would be 3.
    QTest::newRow("figura nao e fundo") << "b1 i1 b1" << 2 << 1 << 0 << 1 << 1;
    // Repeating h1 is silent, while h2 sounds again after the background: 1 + 0 + 1 + 0 + 1 = 3.
    QTest::newRow("pontos quentes") << "h1 h1 h2 f h2" << 3 << -1 << 2 << 0 << 0;
    QTest::newRow("ponto quente nao mexe no menu") << "b2 h0" << 2 << 2 << 0 << 2 << 2;
}

void TesteJanela::movimentos() {
    QFETCH(QString, passos);
    QFETCH(int, sons);
    QFETCH(int, operacao);
    QFETCH(int, pontoQuente);
    QFETCH(int, lembrado);
    QFETCH(int, mostrada);
    JanelaManut t;
    Dadirurizi& d = t.j();
    for (const QString& passo : passos.split(QLatin1Char(' '))) {
        // For the step "f" the rest is empty and gives 0, which that case does not use. Steps must
        // be parted by exactly one space, since an empty step has no first letter to read.
        const int n = passo.mid(1).toInt();
        switch (passo.at(0).toLatin1()) {
        case 'b':
            Move(d.botaoCima(n));
            break;
        case 'r':
            Move(d.rotulo(n));
            break;
        case 'l':
            Move(d.luzBranca(n));
            break;
        case 'f':
            Move(d.fundo());
            break;
        case 'i':
            Move(d.ilustra(n));
            break;
        case 'h':
            Move(d.pontoQuente(n));
            break;
        }
    }
    QCOMPARE(t.tocados("mousemov.wav"), sons);
    // Equal to the count above, so no other sound was played.
    QCOMPARE(t.sons().size(), sons);
    QCOMPARE(d.operacaoSobPonteiro(), operacao);
    QCOMPARE(d.pontoQuenteSobPonteiro(), pontoQuente);
    QCOMPARE(d.indiceLembrado(), lembrado);
    QCOMPARE(Mostrada(d), mostrada);
}

void TesteJanela::pressao_data() {
    QTest::addColumn<int>("operacao");
    QTest::addColumn<bool>("peloRotulo");
    QTest::addColumn<bool>("soltaFora");
    QTest::addColumn<QString>("terceiraLinha");
    const QString repara = QStringLiteral("e depois repare e compacte o arquivo.");
    const QString grava = QStringLiteral("e depois grave o backup.");
    QTest::newRow("reparar pelo botao") << 0 << false << false << repara;
    QTest::newRow("gravar backup pelo rotulo") << 1 << true << false << grava;
    QTest::newRow("solta fora do botao: corre assim mesmo") << 1 << false << true << grava;
}

void TesteJanela::pressao() {
    QFETCH(int, operacao);
    QFETCH(bool, peloRotulo);
    QFETCH(bool, soltaFora);
    QFETCH(QString, terceiraLinha);
    // With archive months loaded, operations 0 and 1 answer with a message instead of starting
    // their work, which gives the test a quick and visible sign that the operation ran.
    JanelaManut t(true);
    Dadirurizi& d = t.j();
    d.show();
    // The cast gives both branches the common type QWidget*.
    QWidget* alvo = peloRotulo ? static_cast<QWidget*>(d.rotulo(operacao)) : d.botaoCima(operacao);
    const QPoint antes = d.posicaoRotulo(operacao);

    Botao(alvo, QEvent::MouseButtonPress, Centro(alvo));
    const int a = Dadirurizi::Afundamento;
    QCOMPARE(d.posicaoRotulo(operacao), antes + QPoint(a, a));
    QVERIFY(d.botaoBaixoVisivel(operacao));
    QVERIFY(!d.botaoCimaVisivel(operacao));
    QVERIFY(d.luzVerdeVisivel(operacao));
    QCOMPARE(t.tocados("mousecli.wav"), 1);
    // The press only changes the look and plays the click; the operation waits for the release.
    QVERIFY(t.mensagens().isEmpty());

    // The pressed face took the place of the raised one: the release may reach either.
    Botao(alvo, QEvent::MouseButtonRelease, soltaFora ? QPointF(-40, -40) : Centro(alvo));
    QCOMPARE(d.posicaoRotulo(operacao), antes);
    QVERIFY(d.botaoCimaVisivel(operacao));
    QVERIFY(!d.botaoBaixoVisivel(operacao));
    // A mouse grab left behind would keep sending the pointer's events to this button.
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    // the operation runs once the release has been handled
    QTRY_COMPARE(t.falsos.mensagens.mostradas.size(), 1);
    const auto& m = t.falsos.mensagens.ultima();
    QCOMPARE(m.titulo, QStringLiteral("Tem arquivos mortos carregados"));
    QCOMPARE(m.texto, QStringLiteral("O arquivo do banco de dados tem arquivos mortos\r"
                                     "carregados. Primeiro Restaure o arquivo corrente\r") +
                          terceiraLinha);
    QCOMPARE(m.icone(), int(comum::vb::Information));

    // A second release (the other face's) runs nothing more.
    Botao(d.botaoBaixo(operacao), QEvent::MouseButtonRelease, Centro(alvo));
    // Gives a wrongly queued second operation time to run before the count is read again.
    QTest::qWait(50);
    QCOMPARE(t.falsos.mensagens.mostradas.size(), 1);
}

void TesteJanela::operacoes_data() {
    // What each operation shows first: a message (its title and first line), a file dialog (its
    // title) or a modal dialog (its class).
    QTest::addColumn<int>("operacao");
    QTest::addColumn<bool>("morto");
    QTest::addColumn<QString>("primeiro");
    // The prefixes "modal", "arquivo" and "msg" are the ones operacoes() puts before what it saw,
    // so the text must match exactly. "modal" also decides whether a dialog answer is set up.
    QTest::newRow("0 reparar") << 0 << false << "modal manut::ManuRepa";
    QTest::newRow("1 gravar backup") << 1 << false << "arquivo Gravar cópia de segurança (backup)";
    QTest::newRow("2 recuperar backup") << 2 << false << "arquivo Recuperar cópia de segurança (backup)";
    QTest::newRow("2 recuperar backup com mortos") << 2 << true << "arquivo Recuperar cópia de segurança (backup)";
    QTest::newRow("3 transferir com mortos")
        << 3 << true << "msg Tem arquivos mortos carregados: O arquivo já está carregado com arquivos mortos.";
    QTest::newRow("4 carregar com mortos") << 4 << true
                                           << "msg Já tem arquivos mortos carregados: O arquivo já está carregado "
                                              "com arquivos mortos.";
    QTest::newRow("5 restaurar sem mortos")
        << 5 << false << "msg Não existe arquivo morto carregado: Não existe nenhum arquivo morto carregado.";
}

void TesteJanela::operacoes() {
    QFETCH(int, operacao);
    QFETCH(bool, morto);
    QFETCH(QString, primeiro);
    JanelaManut t(morto);
    Dadirurizi& d = t.j();
    d.show();
    // Shared with the callback, so the string still exists whenever the callback runs.
    auto modal = std::make_shared<QString>();
    // Only where one is awaited: a waiting answer would take the next test's dialog.
    if (primeiro.startsWith(QLatin1String("modal")))
        comum::teste::QuandoModal([modal](QWidget* w) {
            if (!w) return;
            *modal = QStringLiteral("modal ") + QLatin1String(w->metaObject()->className());
            // Ends the dialog so that the operation can return; the class name has been stored by
            // then.
            if (auto* dialogo = qobject_cast<QDialog*>(w)) dialogo->done(0);
        });
    d.Executa(operacao);
    // Only the first kind found counts, in the order dialog, file request, message. A message that
    // follows a cancelled file request therefore does not change the result.
    QString visto = *modal;
    if (visto.isEmpty() && !t.falsos.arquivos.pedidos.isEmpty())
        visto = QStringLiteral("arquivo ") + t.falsos.arquivos.pedidos.first();
    if (visto.isEmpty() && !t.falsos.mensagens.mostradas.isEmpty()) {
        const auto& m = t.falsos.mensagens.mostradas.first();
        // Keeps the text up to the first CR or LF, so the rows need only the first line.
        visto = QStringLiteral("msg ") + m.titulo + QStringLiteral(": ") +
                m.texto.section(QRegularExpression("[\r\n]"), 0, 0);
    }
    QCOMPARE(visto, primeiro);
}

void TesteJanela::teclas_data() {
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
    QTest::addColumn<int>("ajudas");
    QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << 1;
    QTest::newRow("Shift+F1") << int(Qt::Key_F1) << int(Qt::ShiftModifier) << 0;
    QTest::newRow("Ctrl+F1") << int(Qt::Key_F1) << int(Qt::ControlModifier) << 0;
    QTest::newRow("Alt+F1") << int(Qt::Key_F1) << int(Qt::AltModifier) << 0;
    QTest::newRow("Esc nao pergunta nem fecha") << int(Qt::Key_Escape) << int(Qt::NoModifier) << 0;
    QTest::newRow("Enter nada faz") << int(Qt::Key_Return) << int(Qt::NoModifier) << 0;
}

void TesteJanela::teclas() {
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    QFETCH(int, ajudas);
    JanelaManut t;
    Dadirurizi& d = t.j();
    d.show();
    QKeyEvent e(QEvent::KeyPress, tecla, Qt::KeyboardModifiers(modificadores));
    // The key goes to a button and not to the window, so the test covers keys pressed while a
    // child has the focus.
    QApplication::sendEvent(d.botaoCima(2), &e);
    QCOMPARE(t.falsos.ajuda.abertas.size(), ajudas);
    // The list is empty in the other rows, and first() needs an element.
    if (ajudas) {
        QCOMPARE(t.falsos.ajuda.abertas.first().second, 0);
        QVERIFY(t.falsos.ajuda.abertas.first().first.endsWith(QLatin1String("Dadirurizi.chm")));
    }
    QVERIFY(t.mensagens().isEmpty());
    QVERIFY(d.isVisible());
}

void TesteJanela::pontosQuentes_data() {
    QTest::addColumn<int>("ponto");
    QTest::addColumn<bool>("dentro");
    QTest::addColumn<int>("ajudas");
    QTest::addColumn<bool>("sobre");
    QTest::addColumn<bool>("fechada");
    QTest::newRow("Ajuda") << 0 << true << 1 << false << false;
    QTest::newRow("Sobre") << 1 << true << 0 << true << false;
    QTest::newRow("Sair") << 2 << true << 0 << false << true;
    // A hot spot needs the release inside it, unlike the menu buttons, which run even when
    // released outside.
    QTest::newRow("Sair solto fora") << 2 << false << 0 << false << false;
}

void TesteJanela::pontosQuentes() {
    QFETCH(int, ponto);
    QFETCH(bool, dentro);
    QFETCH(int, ajudas);
    QFETCH(bool, sobre);
    QFETCH(bool, fechada);
    JanelaManut t;
    Dadirurizi& d = t.j();
    d.show();
    QWidget* area = d.pontoQuente(ponto);
    auto viuSobre = std::make_shared<bool>(false);
    if (sobre)
        comum::teste::QuandoModal([viuSobre](QWidget* w) {
            *viuSobre = qobject_cast<comum::Sobre*>(w) != nullptr;
            if (w) w->close();
        });
    // Captures by value because, when the window closes, it runs later from the event loop.
    auto clica = [area, dentro] {
        Botao(area, QEvent::MouseButtonPress, Centro(area));
        Botao(area, QEvent::MouseButtonRelease, dentro ? Centro(area) : QPointF(-30, -30));
    };
    if (fechada) {
        // The program's only window is a tool window: its closing must still end the program's
        // event loop (2: it was still running after a few seconds).
        QTimer limite;
        limite.setSingleShot(true);
        // Exit code 2 makes the comparison with 0 fail instead of letting the test hang. The timer
        // is local to this block, so it cannot fire during a later row.
        connect(&limite, &QTimer::timeout, [] { QApplication::exit(2); });
        limite.start(5000);
        // Queued so that the click happens inside exec(): a quit asked for before the loop starts
        // would be lost.
        QTimer::singleShot(0, clica);
        QCOMPARE(QApplication::exec(), 0);
    } else {
        clica();
    }
    // Here the click sound belongs to a completed click: a release outside gives none, whereas a
    // menu button sounds on the press.
    QCOMPARE(t.tocados("mousecli.wav"), dentro ? 1 : 0);
    QCOMPARE(t.falsos.ajuda.abertas.size(), ajudas);
    QCOMPARE(*viuSobre, sobre);
    QCOMPARE(d.isVisible(), !fechada);
    // The flag set by the load must be cleared by closing, and only by that.
    QCOMPARE(comum::programa().PrincipalCarregado, !fechada);
}

QTEST_MAIN(TesteJanela)
#include "tst_manut_janela.moc"
