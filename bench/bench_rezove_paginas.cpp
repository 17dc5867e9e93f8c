// Document editor's page renderer: a three-page order document (letter paragraphs, a 60-row
// price table with decimal stops, framed total lines, the logo on every page) read from its
// native file; then one page drawn at the preview's size, the first time (layout included) and
// again, and the print preview's first page on the screen.
//   bench_rezove_paginas
#include "gerador/Medida.h"
#include "reports/ArquivoDocumento.h"
#include "reports/PaginasTexto.h"
#include "reports/UnidadesEditor.h"
#include "ui/VistaPaginas.h"
#include "ui/VisualizarImpressao.h"
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>
#include <vector>

namespace {

// Builds the document through a single cursor. Formats are set on the current paragraph before its
// text goes in, and insertBlock hands the paragraph's format on to the next one, so each section
// has to set its own format on entry.
void Documento(QTextDocument& doc, const QString& logo) {
    vendas::PreparaDocumento(doc);
    vendas::DefineCaminhoLogo(doc, logo);
    vendas::DefineLogo(doc, true);
    QTextCursor c(&doc);
    vendas::FormatoPadrao(c);
    for (int p = 0; p < 12; ++p) {
        c.insertText(QStringLiteral("Prezados senhores, conforme solicitado apresentamos nossa proposta para o "
                                    "fornecimento de peças pré-moldadas de concreto para a obra, com entrega "
                                    "no prazo combinado e condições de pagamento descritas abaixo. "));
        c.insertBlock();
    }
    for (int i = 1; i <= 60; ++i) {
        vendas::TabulacaoPrecos(c);
        // Each arg call fills the lowest marker left, so the order of the calls matters. Row 2
        // reads "Laje treliçada 2", "m²", "6", "42,50" and "246,00", separated by tabs that land
        // on the stops set just above.
        c.insertText(
            QStringLiteral("Laje treliçada %1\tm²\t%2\t%3,50\t%4,00").arg(i).arg(i * 3).arg(40 + i).arg(i * 123));
        c.insertBlock();
    }
    vendas::TabulacaoTotal(c);
    vendas::AplicaContorno(c, vendas::ContornoTopo | vendas::ContornoBase, 20, 40);
    c.insertText(QStringLiteral("Total\t123.456,00"));
    c.insertBlock();
    // The paragraph opened after the total starts out with the total's format. The same two border
    // flags are passed here shifted eight bits left, with -1 for both measures, before the
    // standard format is set for the closing text.
    vendas::AplicaContorno(c, (vendas::ContornoTopo | vendas::ContornoBase) << 8, -1, -1);
    vendas::FormatoPadrao(c);
    for (int p = 0; p < 14; ++p) {
        c.insertText(QStringLiteral("Parcela %1: 30 dias após a assinatura do contrato, valor a combinar.").arg(p));
        c.insertBlock();
    }
}

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication is constructed, because Qt picks its platform plugin there. A
    // value already in the environment is kept, so the benchmark can also run on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The directory and the files in it are deleted when main returns, so the logo and the
    // document stay available to all the rounds below.
    QTemporaryDir dir;
    const QString logo = dir.filePath(QStringLiteral("logo.png"));
    QImage imagem(300, 200, QImage::Format_RGB32);
    imagem.fill(QColor(30, 60, 160));
    imagem.save(logo);

    const QString arquivo = dir.filePath(QStringLiteral("PAA0001.ped"));
    {
        // This document is dropped at the end of the block; the rounds below work only from the
        // saved file.
        QTextDocument doc;
        Documento(doc, logo);
        std::printf("  document: %d pages, %d paragraphs\n", vendas::ContaPaginas(doc), doc.blockCount());
        if (!vendas::GravandoArquivo(doc, arquivo)) return 1;
    }

    // A page of the preview's size (about 560 × 790 pixels).
    const double escala = 0.047;
    const auto desenha = [&](QTextDocument& doc, int pagina) {
        // The size is cut to whole pixels and one is added: 11906 × 0.047 = 559.58 gives 560, and
        // 16837 × 0.047 = 791.3 gives 792. The image is made inside the timed call, so its
        // allocation counts too.
        QImage img(int(11906 * escala) + 1, int(16837 * escala) + 1, QImage::Format_RGB32);
        QPainter p(&img);
        vendas::DesenhaPagina(doc, p, pagina, escala);
    };

    std::vector<double> primeiras, repetidas, aberturas;
    for (int i = 0; i < 5; ++i) {
        // A new document in each round makes the first drawing pay for the layout again. Preparing
        // it and giving it the logo path stay outside the timer.
        QTextDocument doc;
        vendas::PreparaDocumento(doc);
        vendas::DefineCaminhoLogo(doc, logo);
        QElapsedTimer t;
        t.start();
        if (!vendas::AbrindoArquivo(doc, arquivo)) return 1;
        aberturas.push_back(bench::Ms(t));
        t.restart();
        desenha(doc, 2);
        primeiras.push_back(bench::Ms(t));
        t.restart();
        // Draws a different page of the same document, so what it saves over the first drawing is
        // the layout already made, not a repeat of the same page.
        desenha(doc, 3);
        repetidas.push_back(bench::Ms(t));
    }
    bench::Mostra(
        {.nome = "native document of 3 pages opened (median of 5)", .valor = bench::Mediana(aberturas), .alvo = 100});
    bench::Mostra(
        {.nome = "one page rendered, layout included (median of 5)", .valor = bench::Mediana(primeiras), .alvo = 100});
    bench::Mostra({.nome = "one page rendered again (median of 5)", .valor = bench::Mediana(repetidas), .alvo = 100});

    std::vector<double> previas;
    for (int i = 0; i < 5; ++i) {
        vendas::VistaPaginas area;
        area.resize(900, 700);
        // The view's own document is filled before the timer starts, so the preview's time leaves
        // out reading the file.
        if (!vendas::AbrindoArquivo(*area.document(), arquivo)) return 1;
        QElapsedTimer t;
        t.start();
        // Declared after the view it is built from, so it is destroyed first in each round.
        vendas::VisualizarImpressao previa(area);
        previa.resize(1000, 750);
        previa.show();
        // show() alone leaves the painting to the event loop, which is not run here; grab()
        // renders the window at once, so the painting falls inside the measured time.
        previa.grab(); // the first page painted
        previas.push_back(bench::Ms(t));
    }
    bench::Mostra({.nome = "print preview's first page on the screen (median of 5)",
                   .valor = bench::Mediana(previas),
                   .alvo = 100});
    return 0;
}
