// Background themes: the stored choice, the pictures, and the dialog's preview, confirm and undo.
#include "core/Programa.h"
#include "core/Temas.h"
#include "testing/Falsos.h"
#include "ui/Menu.h"
#include "ui/Telas.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace menu;

namespace {
// Tests put a stored choice under this key in the fake settings and look there to see what the
// dialog saved.
const QString Chave = QStringLiteral("Lumetra/Cores/Usuario");

// Reads the pictures from the source tree, so SUITE_SOURCE_DIR must be set for the copies and
// loads to succeed.
QString Asset(const QString& nome) {
    return qEnvironmentVariable("SUITE_SOURCE_DIR") + QStringLiteral("/assets/Imagens/") + nome;
}
} // namespace

// Every test starts with an empty program folder and calls InstalaImagens() only if it needs the
// pictures, which is how the missing-picture cases arise. InstalaFalsos lives inside a test, so
// stored settings do not pass from one case to the next.
class TesteTemas : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> programa_;

    // QFile::copy neither creates folders nor overwrites, hence the mkpath first and at most one
    // call per init(). A failed QVERIFY leaves only this helper, though the test is still marked
    // as failed.
    void InstalaImagens() {
        QDir(programa_->path()).mkpath(QStringLiteral("Imagens"));
        for (int t = 0; t < TotalTemas; ++t)
            QVERIFY(QFile::copy(Asset(NomeTema(t)), programa_->filePath(QStringLiteral("Imagens/") + NomeTema(t))));
    }

private Q_SLOTS:
    // QTest calls this before each test and each data row; assigning the new folder deletes the
    // previous one. Program and data folders are the same here, so the pictures are found
    // whichever of the two is searched.
    void init() {
        programa_ = std::make_unique<QTemporaryDir>();
        comum::programa().pastaPrograma = programa_->path() + '/';
        comum::programa().pastaDados = programa_->path() + '/';
    }

    // An invalid QVariant stands for a key that was never written. Blanks around a number are
    // tolerated, while text, 7 and -1 all fall back to theme 0.
    void temaGuardado_data() {
        QTest::addColumn<QVariant>("guardado");
        QTest::addColumn<int>("tema");
        QTest::newRow("nothing stored") << QVariant() << 0;
        QTest::newRow("2") << QVariant("2") << 2;
        QTest::newRow("3 with blanks") << QVariant(" 3 ") << 3;
        QTest::newRow("not a number") << QVariant("azul") << 0;
        QTest::newRow("out of range") << QVariant("7") << 0;
        QTest::newRow("negative") << QVariant("-1") << 0;
    }

    void temaGuardado() {
        QFETCH(QVariant, guardado);
        comum::teste::InstalaFalsos falsos;
        // Leaves the key out altogether for "nothing stored", instead of storing an invalid value
        // under it.
        if (guardado.isValid()) falsos.configuracoes.valores[Chave] = guardado;
        QTEST(LeTemaGuardado(), "tema");
    }

    void imagensDosTemas() {
        // The installed pictures load, at the window's size, in 8 bits.
        for (int t = 0; t < TotalTemas; ++t) {
            const QImage img(Asset(NomeTema(t)));
            QVERIFY2(!img.isNull(), qPrintable(NomeTema(t)));
            QCOMPARE(img.size(), QSize(598, 434));
            QCOMPARE(img.depth(), 8);
        }
    }

    void fundoDoMenu() {
        comum::teste::InstalaFalsos falsos;
        // Built before InstalaImagens(), so theme 2 has no file to load.
        Menu semImagens(2);
        QVERIFY(semImagens.fundoEmbutido()); // a missing picture keeps the built-in one
        QVERIFY(!semImagens.fundo().isNull());

        InstalaImagens();
        // Nothing is stored in the fakes, so this reads theme 0, whose picture is
        // Padrao_Prateado.bmp.
        Menu primeiraVez(LeTemaGuardado());
        QVERIFY(!primeiraVez.fundoEmbutido());
        QCOMPARE(primeiraVez.fundo().toImage(),
                 QPixmap(programa_->filePath(QStringLiteral("Imagens/Padrao_Prateado.bmp"))).toImage());

        // A picture that vanished or is not a picture leaves the background as it was.
        QFile::remove(programa_->filePath(QStringLiteral("Imagens/Padrao_Azulado.bmp")));
        // The file stays in place but holds plain text, so finding it is not enough: decoding has
        // to fail without harming the current background.
        QFile lixo(programa_->filePath(QStringLiteral("Imagens/Padrao_Dourado.bmp")));
        lixo.open(QIODevice::WriteOnly | QIODevice::Truncate);
        lixo.write("nao e imagem");
        lixo.close();
        const QImage antes = primeiraVez.fundo().toImage();
        // Three failures in a row: a theme whose file is gone, one whose file is text, and a
        // number outside the themes. Comparing once at the end is enough, as any of them taking
        // effect would change the image.
        primeiraVez.PoeFundo(3);
        primeiraVez.PoeFundo(1);
        primeiraVez.PoeFundo(9);
        QCOMPARE(primeiraVez.fundo().toImage(), antes);
    }

    // The menu starts on theme 1. An empty guardado means the key was not written, because a
    // missing value reads back as an empty string; so Cancelar and the close box must store
    // nothing, while OK stores even an unchanged theme.
    void dialogo_data() {
        QTest::addColumn<QList<int>>("cliques");
        QTest::addColumn<int>("botao"); // 1 OK, 0 Cancelar, -1 close box
        QTest::addColumn<int>("temaFinal");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("click 2, OK") << QList<int>{2} << 1 << 2 << "2";
        QTest::newRow("several clicks, OK") << QList<int>{0, 3, 2} << 1 << 2 << "2";
        QTest::newRow("OK without a click stores the current") << QList<int>{} << 1 << 1 << "1";
        QTest::newRow("several clicks, Cancelar") << QList<int>{2, 3, 0} << 0 << 1 << "";
        QTest::newRow("click 2, close box") << QList<int>{2} << -1 << 1 << "";
    }

    void dialogo() {
        QFETCH(QList<int>, cliques);
        QFETCH(int, botao);
        QFETCH(int, temaFinal);
        comum::teste::InstalaFalsos falsos;
        InstalaImagens();
        Menu menu(1);
        const QImage original = menu.fundo().toImage();
        QList<int> mostrados;
        // The dialog reaches the menu only through this callback. The lambda holds references, so
        // mostrados and menu are declared before telas and outlive it.
        Telas telas(menu.temaAtual(), [&](int t) {
            mostrados << t;
            menu.PoeFundo(t);
        });
        QCOMPARE(telas.comBorda(), 1);
        for (int c : cliques)
            telas.ClicaFigura(c);
        // last() may not be called on an empty list, which the row without clicks has.
        if (!cliques.isEmpty()) QCOMPARE(telas.comBorda(), cliques.last());
        // Compared before any button is pressed, so a call made while undoing cannot add to the
        // list.
        QCOMPARE(mostrados, cliques);            // each click previews at once
        QCOMPARE(falsos.sons.tocados.size(), 0); // no sound files installed here
        if (botao >= 0)
            telas.ClicaBotao(botao);
        else
            telas.reject();
        QCOMPARE(telas.temaEscolhido(), temaFinal);
        QTEST(falsos.configuracoes.valores.value(Chave).toString(), "guardado");
        const QImage esperado =
            QPixmap(programa_->filePath(QStringLiteral("Imagens/") + NomeTema(temaFinal))).toImage();
        QCOMPARE(menu.fundo().toImage(), esperado);
        if (temaFinal == 1) QCOMPARE(menu.fundo().toImage(), original);
    }

    void cancelarSemAImagemDoTemaAtual() {
        // The current theme's picture is missing, so the launcher shows its built-in background;
        // a preview of another theme undone by "Cancelar" or the close box must bring that back.
        InstalaImagens();
        QVERIFY(QFile::remove(programa_->filePath(QStringLiteral("Imagens/Padrao_Prateado.bmp"))));
        // Both ways of leaving get their own fakes and menu, so the second round does not inherit
        // the first one's state.
        for (const bool porCancelar : {true, false}) {
            comum::teste::InstalaFalsos falsos;
            Menu menu(0);
            QVERIFY(menu.fundoEmbutido());
            const QImage embutido = menu.fundo().toImage();
            // ClicaBotao(BotaoCores) below does not return until the modal dialog closes. The
            // timer is therefore queued first and fires inside the dialog's own event loop, where
            // the dialog is the active modal widget.
            QTimer::singleShot(0, &menu, [&] {
                auto* telas = qobject_cast<Telas*>(QApplication::activeModalWidget());
                QVERIFY(telas);
                telas->ClicaFigura(2);
                QVERIFY(!menu.fundoEmbutido()); // the preview is shown
                if (porCancelar)
                    telas->ClicaBotao(0);
                else
                    telas->reject();
            });
            menu.ClicaBotao(BotaoCores);
            QVERIFY(menu.fundoEmbutido());
            QCOMPARE(menu.fundo().toImage(), embutido);
            // Checked along with the image: the preview of theme 2 must not stay behind as the
            // current theme number.
            QCOMPARE(menu.temaAtual(), 0);
            QVERIFY(!falsos.configuracoes.valores.contains(Chave));
        }
    }
};

// Widgets and QPixmap need a full QApplication, which this macro creates.
QTEST_MAIN(TesteTemas)
#include "tst_temas.moc"
