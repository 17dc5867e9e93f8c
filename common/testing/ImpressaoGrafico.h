#pragma once
// A chart window's print, checked as the user meets it: "Imprimir" with the print dialog pointed at
// a PDF file, "Cancelar" of the progress box pressed at every pass of the event loop the print lets
// in (the first and the last included), and then a print left to finish.
//
//   const QString erro = comum::teste::ConfereImpressaoGrafico(janela, falsos.impressao);
//   QVERIFY2(erro.isEmpty(), qPrintable(erro));
//
// Each cancelled print must leave no file and no message and the window usable; the finished one
// one page in the file. No print may paint the window's own charts (its graphics views, or a part
// that paints itself, named `partes`): a print draws its page aside.
#include "Falsos.h"
#include "ImpressaoJanela.h"
#include "ui/Grafico.h"
#include "ui/VisualizaVisor.h"
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace comum::teste {

namespace detalhe {

// Paints of the window's charts while a print runs.
class PinturasDoGrafico : public QObject {
public:
    PinturasDoGrafico(QWidget& janela, const QStringList& partes) : janela_(janela), partes_(partes) {
        qApp->installEventFilter(this);
    }
    ~PinturasDoGrafico() override { qApp->removeEventFilter(this); }
    int pinturas = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Paint) return false;
        for (auto* w = qobject_cast<QWidget*>(o); w && w != &janela_; w = w->parentWidget())
            if (qobject_cast<QGraphicsView*>(w) || partes_.contains(w->objectName())) {
                ++pinturas;
                break;
            }
        return false;
    }

private:
    QWidget& janela_;
    QStringList partes_;
};

inline int PaginasDoArquivo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? PaginasDoPdf(f.readAll()) : 0;
}

} // namespace detalhe

// An empty text when every print behaved, else what went wrong (in Portuguese, as the tests say).
inline QString ConfereImpressaoGrafico(JanelaGrafico& janela, DialogoImpressaoFalso& dialogo,
                                       const QStringList& partes = {}) {
    janela.show();
    if (!QTest::qWaitForWindowExposed(&janela)) return QStringLiteral("a janela não apareceu");
    // What showing the window still has to paint is no print's doing.
    QTest::qWait(20);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("grafico.pdf"));
    const bool aceitaAntes = dialogo.aceita;
    const auto preparaAntes = dialogo.prepara;
    dialogo.aceita = true;
    dialogo.prepara = [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(arquivo);
    };
    QString erro;
    int canceladas = 0;
    auto* mensagens = dynamic_cast<MensagensFalsas*>(servicos().mensagens);
    const qsizetype mensagensAntes = mensagens ? mensagens->mostradas.size() : 0;
    // Cancelled after `voltas` passes of the event loop inside the print; the first run past the
    // print's last pass finishes it.
    for (int voltas = 0; erro.isEmpty() && voltas < 200; ++voltas) {
        QFile::remove(arquivo);
        bool cancelou = false;
        {
            QObject vida;
            std::function<void(int)> passo = [&](int faltam) {
                QTimer::singleShot(0, &vida, [&, faltam] {
                    if (faltam > 0) return passo(faltam - 1);
                    for (auto* caixa : janela.findChildren<ProgressoImpressao*>())
                        if (caixa->isVisible())
                            if (auto* b = caixa->findChild<QPushButton*>(QStringLiteral("Cancelar"))) {
                                b->click();
                                cancelou = true;
                            }
                });
            };
            passo(voltas);
            detalhe::PinturasDoGrafico pinturas(janela, partes);
            janela.Botao(0)->click();
            if (pinturas.pinturas > 0)
                erro = QStringLiteral("a impressão repintou o gráfico da janela %1 vez(es)").arg(pinturas.pinturas);
        }
        if (!erro.isEmpty()) break;
        if (!janela.findChildren<ProgressoImpressao*>().isEmpty())
            erro = QStringLiteral("a caixa de progresso ficou");
        else if (mensagens && mensagens->mostradas.size() != mensagensAntes)
            erro = QStringLiteral("a impressão disse: %1").arg(mensagens->textos().value(int(mensagensAntes)));
        else if (!janela.isVisible() || !janela.Botao(0)->isEnabled())
            erro = QStringLiteral("a janela não ficou utilizável");
        else if (cancelou && QFile::exists(arquivo))
            erro = QStringLiteral("cancelada após %1 voltas, a impressão deixou o arquivo").arg(voltas);
        else if (cancelou)
            ++canceladas;
        else {
            const int paginas = detalhe::PaginasDoArquivo(arquivo);
            if (paginas != 1) erro = QStringLiteral("%1 páginas no PDF, e não 1").arg(paginas);
            else if (canceladas < 2)
                erro = QStringLiteral("a impressão só pôde ser cancelada %1 vez(es)").arg(canceladas);
            break;
        }
    }
    dialogo.aceita = aceitaAntes;
    dialogo.prepara = preparaAntes;
    return erro;
}

// The chart area as the print draws it (DesenhaArea) against the area grabbed from the screen:
// the share of pixels that differ plainly, 0 to 1.
inline double DiferencaDaTela(JanelaGrafico& janela) {
    janela.show();
    if (!QTest::qWaitForWindowExposed(&janela)) return 1;
    QWidget* area = janela.findChild<QWidget*>(QStringLiteral("Area"));
    if (!area) return 1;
    const QImage tela = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage pagina(tela.size(), QImage::Format_RGB32);
    pagina.setDevicePixelRatio(tela.devicePixelRatio());
    pagina.fill(Qt::red);
    {
        QPainter p(&pagina);
        if (!janela.DesenhaArea(p)) return 1;
    }
    qint64 diferentes = 0;
    for (int y = 0; y < tela.height(); ++y)
        for (int x = 0; x < tela.width(); ++x) {
            const QColor a = tela.pixelColor(x, y), b = pagina.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 96)
                ++diferentes;
        }
    return double(diferentes) / std::max<qint64>(1, qint64(tela.width()) * tela.height());
}

} // namespace comum::teste
