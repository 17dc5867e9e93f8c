// The command frame the main windows share: the menus on the bar in order, the two pop-ups kept
// off the bar, the two bands, and the bands' compact face.
#include "ui/BarraComandos.h"
#include "ui/MenusPadrao.h"
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

class TstMenusPadrao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void esqueleto_data() {
        QTest::addColumn<bool>("comPopups");
        QTest::newRow("com os dois pop-ups") << true;
        QTest::newRow("sem pop-ups") << false;
    }
    // Each row builds a fresh frame, so the row without pop-ups cannot pass on menus left by the
    // other.
    void esqueleto() {
        QFETCH(bool, comPopups);
        QMainWindow janela;
        comum::BarraComandos barra(&janela, comum::EsqueletoPadrao("&Relatórios", comPopups));
        QStringList noMenu;
        for (QAction* a : janela.menuBar()->actions())
            noMenu << a->text();
        // Comparing whole lists pins order and count together: a pop-up that leaked onto the bar
        // would add a title and fail here.
        QCOMPARE(noMenu, (QStringList{"&Arquivo", "&Editar", "&Visualizar", "&Relatórios", "&Módulos", "Aj&uda"}));
        for (const char* popup : {"ID_EditarE", "ID_ArquivoE"})
            QCOMPARE(barra.Menu(QString::fromLatin1(popup)) != nullptr, comPopups);
        QVERIFY(barra.Barra(QStringLiteral("Barra1")) && barra.Barra(QStringLiteral("Barra2")));
    }

    void compactaBandas_data() {
        QTest::addColumn<QString>("padding");
        QTest::newRow("só a fonte") << QString();
        QTest::newRow("com espaçamento") << QStringLiteral("1px 2px");
    }
    void compactaBandas() {
        QFETCH(QString, padding);
        QMainWindow janela;
        comum::BarraComandos barra(&janela, comum::Esqueleto({{"ID_Arquivo", "&Arquivo"}}, false));
        // Read before the compaction changes the font; Barra1's size is the baseline for both
        // bands, so they must start equal.
        const qreal antes = barra.Barra(QStringLiteral("Barra1"))->font().pointSizeF();
        // Named so that the bytes behind constData() outlive the call; a null pointer stands for
        // no padding.
        const QByteArray p = padding.toLatin1();
        comum::CompactaBandas(&barra, padding.isEmpty() ? nullptr : p.constData());
        for (const char* nome : {"Barra1", "Barra2"}) {
            QToolBar* banda = barra.Barra(QString::fromLatin1(nome));
            QCOMPARE(banda->font().pointSizeF(), antes * 0.85);
            // For "1px 2px" the style sheet must hold "padding: 1px 2px;"; with the font alone,
            // the text sought is "padding: ;" and must be absent.
            QCOMPARE(banda->styleSheet().contains(QStringLiteral("padding: ") + padding + QLatin1Char(';')),
                     !padding.isEmpty());
        }
    }
};

QTEST_MAIN(TstMenusPadrao)
#include "tst_menus_padrao.moc"
