// The print of a preview window with its own command panel, as the order form, the mix sheet and
// the cheque print it: through the print dialog to a PDF, under the progress box. The window lays
// its page out again each time it becomes active, and the print dialog gives the activation back
// while the pages go out: the print keeps the document it started with, and every page of it
// reaches the file. Under the sanitizers a print from a freed document fails here.
#include "reports/Documento.h"
#include "testing/Falsos.h"
#include "testing/ImpressaoJanela.h"
#include "ui/PainelVisor.h"
#include "ui/VisualizaVisor.h"
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace comum;

namespace {

// A panel window: a print button over the viewer, and the page laid out again on every
// activation after another window had the focus.
class JanelaPainel : public QDialog {
public:
    JanelaPainel(int paginas, bool refazNaVolta) : paginas_(paginas), refazNaVolta_(refazNaVolta) {
        resize(700, 500);
        imprimir_ = new QPushButton(QStringLiteral("Imprimir"), this);
        imprimir_->setGeometry(0, 0, 100, 30);
        QObject::connect(imprimir_, &QPushButton::clicked, this, [this] { ImprimeVisor(visor_, true); });
        visor_ = new VisorRelatorio(this);
        visor_->setGeometry(0, 40, 700, 460);
        refaz();
    }
    QPushButton* imprimir() const { return imprimir_; }
    int feitos = 0;

protected:
    void changeEvent(QEvent* evento) override {
        QDialog::changeEvent(evento);
        if (evento->type() != QEvent::ActivationChange || !isVisible() || !refazNaVolta_) return;
        if (!isActiveWindow())
            desativada_ = QApplication::activeWindow() != nullptr;
        else if (desativada_) {
            desativada_ = false;
            refaz();
        }
    }

private:
    // Texts in several fonts on every page, the way a form fills its page.
    void refaz() {
        auto d = std::make_shared<Documento>();
        d->defineTitulo(QStringLiteral("Formulário %1").arg(++feitos));
        for (int p = 0; p < paginas_; ++p) {
            const int pagina = d->novaPagina();
            for (int linha = 0; linha < 40; ++linha) {
                Item it;
                it.texto = QStringLiteral("Página %1, linha %2").arg(p + 1).arg(linha + 1);
                it.caixa = QRectF(1000, 1000 + linha * 360, 8000, 300);
                it.fonte.nome = linha % 2 ? QStringLiteral("Tahoma") : QStringLiteral(" Arial ");
                it.fonte.negrito = linha % 3 == 0;
                d->adiciona(pagina, it);
            }
        }
        visor_->defineDocumento(d);
    }

    int paginas_;
    bool refazNaVolta_;
    bool desativada_ = false;
    QPushButton* imprimir_ = nullptr;
    VisorRelatorio* visor_ = nullptr;
};

} // namespace

class TstImpressaoPainel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void imprimeAoVoltar_data() {
        QTest::addColumn<int>("paginas");
        QTest::addColumn<bool>("refazNaVolta");
        QTest::newRow("uma página, refeita na volta") << 1 << true;
        QTest::newRow("muitas páginas, refeitas na volta") << 60 << true;
        QTest::newRow("muitas páginas, sem refazer") << 60 << false;
    }
    void imprimeAoVoltar() {
        QFETCH(int, paginas);
        QFETCH(bool, refazNaVolta);
        teste::InstalaFalsos falsos;
        JanelaPainel janela(paginas, refazNaVolta);
        const auto r = teste::ImprimeAoVoltar(janela, falsos.impressao, [&] { janela.imprimir()->click(); });
        QVERIFY2(r.ok(), qPrintable(r.texto));
        QCOMPARE(r.paginas, paginas);
        // the window did lay its page out again in the middle of the print
        QCOMPARE(r.refeito, refazNaVolta);
        QVERIFY(refazNaVolta ? janela.feitos >= 2 : janela.feitos == 1);
        QCOMPARE(falsos.impressao.pedidos, QStringList{QStringLiteral("Imprimir")});
        QVERIFY(falsos.mensagens.mostradas.isEmpty());
    }
};

QTEST_MAIN(TstImpressaoPainel)
#include "tst_impressao_painel.moc"
