#pragma once
// A window's own print to a PDF file, played as a window manager plays it: the print dialog takes
// the activation from the window and gives it back as it closes, and the window's coming back
// reaches it while the progress box lets events in between pages. A window that lays its page out
// again on activation then hands its viewer a new document in the middle of the print.
//
//   const auto r = comum::teste::ImprimeAoVoltar(janela, falsos.impressao, [&] { botao->click(); });
//   QVERIFY2(r.ok(), qPrintable(r.texto));
#include "Falsos.h"
#include "ui/VisualizaVisor.h"
#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace comum::teste {

// The pages of a PDF file Qt wrote.
inline int PaginasDoPdf(const QByteArray& pdf) {
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page ") +
               pdf.count("/Type /Page/"));
}

struct ImpressaoDaJanela {
    int paginas = 0;      // of the document shown when the print began
    int paginasPdf = 0;   // in the PDF file written
    int impressas = 0;    // the viewer's pages gone out
    bool refeito = false; // the window gave its viewer another document while the print ran
    bool caixa = false;   // the progress box was up while the pages went out
    QString texto;        // what went wrong
    bool ok() const { return texto.isEmpty(); }
};

// Prints what `janela` shows by `imprime` (the click on the window's print button or tool) with
// the print dialog `dialogo` accepted and pointed at a PDF file. The document is the one of the
// window's visible viewer (found, not named); a window that draws its pages itself tells its
// page count by `paginas`. Every page must reach the file, under the progress box; the window is
// shown and active first.
inline ImpressaoDaJanela ImprimeAoVoltar(QWidget& janela, DialogoImpressaoFalso& dialogo,
                                         const std::function<void()>& imprime,
                                         const std::function<int()>& paginas = {}) {
    ImpressaoDaJanela r;
    janela.show();
    QApplication::setActiveWindow(&janela);
    if (!QTest::qWaitForWindowActive(&janela)) r.texto = QStringLiteral("a janela não ficou ativa");
    VisorRelatorio* visor = nullptr;
    for (VisorRelatorio* v : janela.findChildren<VisorRelatorio*>())
        if (v->isVisible()) visor = v;
    if (!visor && !paginas) r.texto = QStringLiteral("a janela não tem um visor à vista");
    if (!r.ok()) return r;
    const Documento* inicial = visor ? visor->documento() : nullptr;
    r.paginas = visor ? (inicial ? inicial->paginas() : 0) : paginas();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("impressao.pdf"));
    const bool aceitaAntes = dialogo.aceita;
    const auto preparaAntes = dialogo.prepara;
    const auto caixaAVista = [&janela] {
        for (auto* caixa : janela.findChildren<ProgressoImpressao*>())
            if (caixa->isVisible()) return true;
        return false;
    };
    // The activation comes back once the progress box is up (a print may let events in before);
    // a return still pending when the print is over goes with `vida`.
    QObject vida;
    std::function<void(int)> volta = [&](int tentativas) {
        QTimer::singleShot(0, &vida, [&, tentativas] {
            if (!caixaAVista() && tentativas > 0) return volta(tentativas - 1);
            if (caixaAVista()) r.caixa = true;
            QApplication::setActiveWindow(&janela);
        });
    };
    dialogo.aceita = true;
    dialogo.prepara = [&](QPrinter& impressora) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(arquivo);
        // The dialog was the active window; closed, it gives the activation back to the window,
        // which reaches the program at the next pass of the event loop, as a window manager's does.
        QDialog sistema(&janela);
        sistema.show();
        QApplication::setActiveWindow(&sistema);
        if (!QTest::qWaitForWindowActive(&sistema)) r.texto = QStringLiteral("o diálogo não ficou ativo");
        sistema.hide();
        volta(50);
    };
    QMetaObject::Connection conexao;
    if (visor)
        conexao = QObject::connect(visor, &VisorRelatorio::paginaImpressa, visor, [&] {
            ++r.impressas;
            if (visor->documentoParcial() != inicial) r.refeito = true;
            if (caixaAVista()) r.caixa = true;
        });
    imprime();
    QObject::disconnect(conexao);
    dialogo.aceita = aceitaAntes;
    dialogo.prepara = preparaAntes;
    QFile pdf(arquivo);
    r.paginasPdf = pdf.open(QIODevice::ReadOnly) ? PaginasDoPdf(pdf.readAll()) : 0;
    if (!visor) r.impressas = r.paginasPdf;
    if (!r.ok()) return r;
    if (r.paginas == 0)
        r.texto = QStringLiteral("a janela não mostrava páginas");
    else if (r.paginasPdf != r.paginas || r.impressas != r.paginas)
        r.texto = QStringLiteral("%1 páginas à vista, %2 impressas, %3 no PDF")
                      .arg(r.paginas)
                      .arg(r.impressas)
                      .arg(r.paginasPdf);
    else if (!r.caixa)
        r.texto = QStringLiteral("sem a caixa de progresso");
    return r;
}

} // namespace comum::teste
