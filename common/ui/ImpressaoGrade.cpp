/*
 * Turns a grid into a paged Documento and sends it to a printer, a PDF file or an installed output
 * function. DocumentoDaGrade first measures in twips, settling column widths and one scale factor
 * for widths and font, then walks the visible rows, starting a new page when the next row would
 * pass the bottom. Measuring and drawing both go through PecasDaLinha and CelulaDe, so they agree
 * on which texts print and where. The two ImprimeGrade overloads set the printer orientation
 * before building the document and differ in how the destination is chosen.
 */
#include "ImpressaoGrade.h"

#include "Grade.h"
#include "Twips.h"
#include "core/Servicos.h"
#include "reports/Compositor.h"
#include "reports/OrientacaoPapel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

namespace comum {

namespace {

// Room between a cell's text and its lines.
constexpr double folgaH = 60;
// Both are twips for each side (60 is 3 points, 20 is 1 point), so a text gets 120 added to its
// width and 40 to its height.
constexpr double folgaV = 20;
// Printed text runs a little wider than measured on some devices.
constexpr double sobra = 1.03;

// Starts empty, which makes ImprimeGrade use the real printer.
SaidaImpressora& saidaImpressora() {
    static SaidaImpressora saida;
    return saida;
}

struct ColunaImpressa {
    int indice = -1; // grid column from 0; -1 the row titles
    // In twips: starts from the screen width, grows to fit the texts, then shrinks by the common
    // factor.
    double largura = 0;
};

struct Celula {
    QString texto;
    Alinhamento alinhamento = Alinhamento::Esquerda;
    // An invalid fundo means no fill.
    QColor fundo, cor = Qt::black;
    bool negrito = false;
};

// Flags with no horizontal part, such as AlignVCenter alone or 0, give padrao; that is how a cell
// without its own alignment keeps the one of its type.
Alinhamento AlinhamentoDe(int a, Alinhamento padrao) {
    if (a & Qt::AlignRight) return Alinhamento::Direita;
    if (a & Qt::AlignHCenter) return Alinhamento::Centro;
    if (a & (Qt::AlignLeft | Qt::AlignJustify)) return Alinhamento::Esquerda;
    return padrao;
}

// The grid's own delegate dresses a cell as the grid draws it: locked cells' colours, the
// columns' alignment, the items' fonts and colours.
struct Vestidor : QStyledItemDelegate {
    static void veste(const QAbstractItemDelegate* d, QStyleOptionViewItem* opcao, const QModelIndex& i) {
        // initStyleOption is protected in the base, so its address is taken through the derived
        // struct; the call is still virtual and reaches the grid delegate's override. A delegate
        // of another kind leaves the option untouched.
        if (const auto* s = qobject_cast<const QStyledItemDelegate*>(d)) (s->*(&Vestidor::initStyleOption))(opcao, i);
    }
};

Celula CelulaDe(const Grade& g, int row, int indice, bool cores) {
    Celula c;
    if (indice < 0) {
        const QTableWidgetItem* t = g.verticalHeaderItem(row);
        c.texto = t ? t->text() : QString::number(row + 1);
        c.alinhamento = Alinhamento::Centro;
        return c;
    }
    // Grade's own calls take column then row, counted from 1, while the Qt model takes row then
    // column, counted from 0: row 2, indice 0 is Tipo(1, 3) but index(2, 0).
    const int col = indice + 1, linha = row + 1;
    const Grade::TipoCelula tipo = g.Tipo(col, linha);
    if (tipo == Grade::Caixa) {
        const QString estado = g.GetText(col, linha);
        c.texto = estado == QStringLiteral("1") ? QStringLiteral("X") : QString();
        c.alinhamento = Alinhamento::Centro;
    } else {
        c.texto = g.GetText(col, linha);
        c.alinhamento = tipo == Grade::Numero ? Alinhamento::Direita : Alinhamento::Esquerda;
    }
    const QModelIndex i = g.model()->index(row, indice);
    QStyleOptionViewItem opcao;
    opcao.initFrom(&g);
    opcao.font = g.font();
    // A fresh option says left-aligned. Without clearing it, a number whose delegate sets no
    // alignment would look explicitly left-aligned and lose its right alignment below.
    opcao.displayAlignment = Qt::Alignment();
    Vestidor::veste(g.itemDelegateForIndex(i), &opcao, i);
    // Check boxes stay centred whatever the delegate says.
    if (tipo != Grade::Caixa) c.alinhamento = AlinhamentoDe(int(opcao.displayAlignment), c.alinhamento);
    c.negrito = opcao.font.bold();
    if (cores) {
        if (opcao.backgroundBrush.style() != Qt::NoBrush) c.fundo = opcao.backgroundBrush.color();
        // The screen's own text colour prints black, as on paper it should.
        const QColor texto = opcao.palette.color(QPalette::Text);
        if (texto != g.palette().color(QPalette::Text)) c.cor = texto;
    }
    return c;
}

// One printed cell of a row: a grid cell, or a span of cells across columns printed as one.
struct Peca {
    int indice = -1;              // the grid column whose cell it prints (a span's first)
    int primeira = 0, ultima = 0; // the printed columns it covers, by position
    double precisa = 0;           // the width its text needs (spans only)
};

// Splits a row into printed pieces, pairing grid columns with positions in colunas. With row
// titles, column 1 hidden and a span of three from column 0, colunas holds -1, 0, 2: the title
// takes position 0, then fim is 3 and the span takes positions 1 to 2. colunas must be in
// ascending grid order.
QList<Peca> PecasDaLinha(const Grade& g, int row, const QList<ColunaImpressa>& colunas) {
    QList<Peca> pecas;
    int p = 0;
    if (!colunas.isEmpty() && colunas.first().indice < 0) {
        pecas.append({-1, 0, 0});
        p = 1;
    }
    // Spans never overlap: walking from the first column finds each one at its start.
    for (int k = 0; k < g.columnCount() && p < colunas.size();) {
        const int fim = k + qMax(1, g.columnSpan(row, k));
        const int primeira = p;
        while (p < colunas.size() && colunas[p].indice < fim)
            ++p;
        // A span whose columns are all hidden covers no position and gives no piece; if only its
        // first column is hidden, its text still prints over the others.
        if (p > primeira) pecas.append({k, primeira, p - 1});
        k = fim;
    }
    return pecas;
}

// The corner above the row titles is blank; a column without a header item shows its number,
// counted from 1.
QString TituloColuna(const Grade& g, int indice) {
    if (indice < 0) return {};
    const QTableWidgetItem* t = g.horizontalHeaderItem(indice);
    return t ? t->text() : QString::number(indice + 1);
}

// The widest word of a title, which wraps in its cell.
double MaiorPalavra(const Fonte& f, const QString& texto) {
    double maior = 0;
    // A line break separates words just as a space does; an empty title gives 0.
    for (const QString& p : QString(texto).replace(u'\n', u' ').split(u' ', Qt::SkipEmptyParts))
        maior = qMax(maior, LarguraTexto(f, p));
    return maior;
}

QColor CorDasLinhas(const Grade& g) {
    QStyleOptionViewItem opcao;
    opcao.initFrom(&g);
    // The hint is a colour with alpha packed in an int, hence the cast; -1 is taken as no answer
    // and falls back to the palette.
    const int dica = g.style()->styleHint(QStyle::SH_Table_GridLineColor, &opcao, &g);
    return dica == -1 ? g.palette().color(QPalette::Mid) : QColor::fromRgba(static_cast<QRgb>(dica));
}

// Cancelling is kept apart from failing because only a failure brings a message; both make
// ImprimeGrade return false.
enum class Resultado { Impresso, Cancelado, Falhou };

Resultado ImprimeNaImpressora(const Documento& d, const ImpressaoGrade& o, QPrinter& impressora) {
    impressora.setPageLayout(d.layoutDaPagina());
    // Set after the page layout, which carries a page mode of its own and would replace this one.
    // Full page puts the origin at the paper's corner, from which the margins are counted.
    impressora.setFullPage(true);
    impressora.setDocName(o.titulo);
    impressora.setCopyCount(qMax(1, o.copias));
    // Read only after setCopyCount, since it takes the count back from the printer.
    const int copias = CopiasPeloPrograma(impressora);
    QProgressDialog progresso(o.textoCancelar, QStringLiteral("Cancelar"), 0, d.paginas());
    progresso.setWindowTitle(o.titulo);
    progresso.setWindowModality(Qt::ApplicationModal);
    bool cancelado = false;
    // The box repaints and hears "Cancelar" every few tens of milliseconds, not per page.
    QElapsedTimer relogio;
    const bool ok = d.imprime(
        impressora, 0, -1,
        [&](int pagina) {
            // The clock is not valid until the first call, so the first page always updates the
            // box. At 12 ms a page, the next four pages are skipped and the fifth, at 60 ms,
            // updates it again.
            if (relogio.isValid() && relogio.elapsed() < 50) return true;
            relogio.start();
            progresso.setValue(pagina);
            QApplication::processEvents();
            cancelado = progresso.wasCanceled();
            return !cancelado;
        },
        copias);
    // Tested before ok, so a cancelled run is never reported as a failure, whatever imprime
    // returned.
    if (cancelado) return Resultado::Cancelado;
    return ok ? Resultado::Impresso : Resultado::Falhou;
}

} // namespace

int CopiasPeloPrograma(const QPrinter& impressora) {
    return impressora.supportsMultipleCopies() ? 1 : qMax(1, impressora.copyCount());
}

void DefineSaidaImpressora(SaidaImpressora saida) {
    saidaImpressora() = std::move(saida);
}

Documento DocumentoDaGrade(const Grade& g, const ImpressaoGrade& o) {
    Compositor c;
    c.iniciaDocumento();
    c.defineOrientacao(o.orientacao);
    c.margemSuperior = o.margemSuperior;
    c.margemInferior = o.margemInferior;
    c.margemEsquerda = o.margemEsquerda;
    c.margemDireita = o.margemDireita;

    Fonte fonte;
    // pointSizeF is -1 for a font sized in pixels; 9 points stand in for it.
    fonte.tamanho = g.font().pointSizeF() > 0 ? g.font().pointSizeF() : 9;
    Fonte negrito = fonte;
    negrito.negrito = true;

    QList<int> linhas;
    for (int r = 0; r < g.rowCount(); ++r)
        if (!g.isRowHidden(r)) linhas << r;
    QList<ColunaImpressa> colunas;
    if (o.titulosLinhas) colunas.append({-1, double(g.verticalHeader()->width() * TwipsPorPixel)});
    // A column dragged to zero width counts as hidden.
    for (int k = 0; k < g.columnCount(); ++k)
        if (!g.isColumnHidden(k) && g.columnWidth(k) > 0) colunas.append({k, double(g.columnWidth(k) * TwipsPorPixel)});

    // Each column at least as wide as its longest text, a spanned cell's text over its columns
    // together; then all narrowed together, font included, when the whole is wider than the paper.
    for (ColunaImpressa& col : colunas) {
        // A title asks only for its widest word because it wraps. A word of 1000 twips needs 1000
        // * 1.03 + 120 = 1150.
        const double precisa = o.titulosColunas ? MaiorPalavra(negrito, TituloColuna(g, col.indice)) : 0;
        col.largura = qMax(col.largura, precisa * sobra + 2 * folgaH);
    }
    // They wait until every single cell has been seen, because the columns under them may still
    // grow and make extra width unnecessary.
    QList<Peca> largas; // spanned cells, widened after the single ones
    for (int r : linhas)
        for (const Peca& peca : PecasDaLinha(g, r, colunas)) {
            const Celula cel = CelulaDe(g, r, peca.indice, false);
            if (cel.texto.isEmpty()) continue;
            const double precisa = LarguraTexto(cel.negrito ? negrito : fonte, cel.texto) * sobra + 2 * folgaH;
            if (peca.ultima > peca.primeira)
                largas.append({peca.indice, peca.primeira, peca.ultima, precisa});
            else
                colunas[peca.primeira].largura = qMax(colunas[peca.primeira].largura, precisa);
        }
    for (const Peca& peca : largas) {
        double tem = 0;
        for (int p = peca.primeira; p <= peca.ultima; ++p)
            tem += colunas[p].largura;
        // The last column takes all that is missing: columns of 1000 and 1500 under a text needing
        // 3000 become 1000 and 2000. Later spans see this growth, as tem is summed afresh for
        // each.
        if (tem < peca.precisa) colunas[peca.ultima].largura += peca.precisa - tem;
    }
    double total = 0;
    for (const ColunaImpressa& col : colunas)
        total += col.largura;
    const double disponivel = c.larguraPagina() - o.margemEsquerda - o.margemDireita;
    // Only ever narrows: 20000 twips of columns on 15000 of paper give 0.75, and a 9 point font
    // becomes 6.75. A grid that fits keeps its size.
    const double fator = total > disponivel && total > 0 ? disponivel / total : 1.0;
    for (ColunaImpressa& col : colunas)
        col.largura *= fator;
    fonte.tamanho *= fator;
    negrito.tamanho *= fator;

    // Measured after the font has been scaled, so the row heights follow the printed size.
    const double alturaTexto = AlturaLinha(fonte);
    const double alturaEsquerda = o.cabecalhoEsquerdo.isEmpty() ? 0 : AlturaLinha(o.fonteEsquerda);
    const double alturaDireita = AlturaLinha(o.fonteDireita);
    // Both header texts share one strip, so only the taller counts: 300 on the left, 240 on the
    // right and two blank lines give 300 + 480 = 780.
    const double alturaCabecalho = qMax(alturaEsquerda, o.cabecalhoDireito.isEmpty() ? 0.0 : alturaDireita) +
                                   o.linhasAposCabecalho * alturaDireita;
    const double alturaRodape = o.rodapeDireito.isEmpty() ? 0 : AlturaLinha(o.fonteRodape);
    const double topoGrade = o.margemSuperior + alturaCabecalho;
    // A footer reserves one and a half times its height, leaving half a line between it and the
    // grid.
    const double baseGrade = c.alturaPagina() - o.margemInferior - (alturaRodape > 0 ? alturaRodape * 1.5 : 0);
    const double esquerda = o.margemEsquerda;
    const double largura = c.larguraPagina() - o.margemEsquerda - o.margemDireita;
    double larguraGrade = 0;
    for (const ColunaImpressa& col : colunas)
        larguraGrade += col.largura;

    // An invalid colour stands for "not drawn"; celula tests for it.
    const QColor corLinhas = o.linhasGrade ? CorDasLinhas(g) : QColor();
    const QColor corTitulos = o.cores ? g.palette().color(QPalette::Button) : QColor();

    auto cabecalhoERodape = [&] {
        const double altura = qMax(alturaEsquerda, alturaDireita);
        const QRectF faixa(esquerda, o.margemSuperior, largura, altura);
        c.defineCorTexto(Qt::black);
        if (!o.cabecalhoEsquerdo.isEmpty()) {
            c.defineFonte(o.fonteEsquerda);
            c.defineAlinhamento(Alinhamento::Esquerda, AlinhamentoVertical::Base);
            c.textoNaCaixa(o.cabecalhoEsquerdo, faixa);
        }
        if (!o.cabecalhoDireito.isEmpty()) {
            c.defineFonte(o.fonteDireita);
            c.defineAlinhamento(Alinhamento::Direita, AlinhamentoVertical::Base);
            c.textoNaCaixa(o.cabecalhoDireito, faixa);
        }
        if (!o.rodapeDireito.isEmpty()) {
            c.defineFonte(o.fonteRodape);
            c.defineAlinhamento(Alinhamento::Direita, AlinhamentoVertical::Base);
            // The page index counts from 0. This lambda must run after novaPagina, or the footer
            // would carry the previous page's number.
            c.textoNaCaixa(o.rodapeDireito.arg(c.pagina() + 1),
                           QRectF(esquerda, c.alturaPagina() - o.margemInferior - alturaRodape, largura, alturaRodape));
        }
    };
    auto celula = [&](const Celula& cel, const QRectF& caixa, bool quebra) {
        if (cel.fundo.isValid() || corLinhas.isValid()) {
            c.definePreenchimento(cel.fundo.isValid());
            c.defineCorPreenchimento(cel.fundo);
            // A filled cell without grid lines is outlined in its own fill colour, so no border
            // shows.
            c.defineCorCaneta(corLinhas.isValid() ? corLinhas : cel.fundo);
            c.defineLarguraCaneta(0);
            c.retangulo(caixa.left(), caixa.top(), caixa.right(), caixa.bottom());
        }
        if (cel.texto.isEmpty()) return;
        c.defineFonte(cel.negrito ? negrito : fonte);
        c.defineCorTexto(cel.cor);
        c.defineAlinhamento(cel.alinhamento, AlinhamentoVertical::Meio);
        QString texto = cel.texto;
        // Body rows keep a fixed height, so their line breaks become spaces; the titles pass
        // quebra as true and keep theirs.
        if (!quebra) texto.replace(u'\n', u' ');
        c.textoNaCaixa(texto, caixa.adjusted(folgaH, folgaV, -folgaH, -folgaV));
    };

    double y = topoGrade;
    double topoNaPagina = topoGrade;
    auto moldura = [&] {
        // y is still at the top when neither titles nor rows were drawn on the page, and then
        // there is nothing to frame.
        if (!o.bordas || y <= topoNaPagina || larguraGrade <= 0) return;
        c.definePreenchimento(false);
        c.defineCorCaneta(Qt::black);
        c.defineLarguraCaneta(30);
        c.retangulo(esquerda, topoNaPagina, esquerda + larguraGrade, y);
    };
    auto titulos = [&] {
        if (!o.titulosColunas) return;
        // All titles share one height: the screen header's, scaled, or more when a wrapped title
        // needs it.
        double altura = g.horizontalHeader()->height() * TwipsPorPixel * fator;
        for (const ColunaImpressa& col : colunas)
            altura =
                qMax(altura, AlturaTexto(negrito, TituloColuna(g, col.indice), col.largura - 2 * folgaH) + 2 * folgaV);
        double x = esquerda;
        for (const ColunaImpressa& col : colunas) {
            Celula cel;
            cel.texto = TituloColuna(g, col.indice);
            cel.alinhamento = Alinhamento::Centro;
            cel.fundo = corTitulos;
            cel.negrito = true;
            celula(cel, QRectF(x, y, col.largura, altura), true);
            x += col.largura;
        }
        y += altura;
    };

    cabecalhoERodape();
    titulos();
    // Lets a row taller than the whole page print where it is; without this flag it would first
    // push out a page holding no rows.
    bool linhaNaPagina = false;
    for (int r : linhas) {
        // At least one text line plus its padding, however low the row is on screen.
        const double altura = qMax(g.rowHeight(r) * TwipsPorPixel * fator, alturaTexto + 2 * folgaV);
        if (y + altura > baseGrade && linhaNaPagina) {
            // The frame goes from topoNaPagina to y on the current page, so it must be drawn
            // before novaPagina and before y is reset.
            moldura();
            c.novaPagina();
            y = topoNaPagina = topoGrade;
            cabecalhoERodape();
            titulos();
            linhaNaPagina = false;
        }
        for (const Peca& peca : PecasDaLinha(g, r, colunas)) {
            double x = esquerda, larguraPeca = 0;
            // Columns before the piece push x, those inside it add to its width: with widths 500,
            // 1000, 1500 and a piece over positions 1 to 2, x is esquerda + 500 and the width
            // 2500.
            for (int p = 0; p <= peca.ultima; ++p)
                (p < peca.primeira ? x : larguraPeca) += colunas[p].largura;
            celula(CelulaDe(g, r, peca.indice, o.cores), QRectF(x, y, larguraPeca, altura), false);
        }
        y += altura;
        linhaNaPagina = true;
    }
    // The loop frames a page only when leaving it, so the last one is closed here.
    moldura();
    Documento d = c.finalizaDocumento();
    d.defineTitulo(o.titulo);
    return d;
}

bool ImprimeGrade(const Grade& grade, const ImpressaoGrade& o) {
    // The run's printer orientation is put back however the print ends.
    GuardaOrientacao guarda;
    // Runs at every return below, and also when an exception leaves the function.
    const auto restaura = qScopeGuard([&guarda] { guarda.restaura(); });
    DefineOrientacaoDaImpressora(o.orientacao);

    const Documento d = DocumentoDaGrade(grade, o);
    const Impressoras* impressoras = servicos().impressoras;
    if (impressoras && impressoras->existeAlguma()) {
        // An installed output function replaces the printer only when one exists; without a
        // printer, this overload goes on to the PDF file.
        if (saidaImpressora()) return saidaImpressora()(d, o);
        // If Qt knows no printer by the configured name, its own default is used.
        QPrinterInfo info = QPrinterInfo::printerInfo(impressoras->padrao());
        if (info.isNull()) info = QPrinterInfo::defaultPrinter();
        QPrinter impressora(info, QPrinter::HighResolution);
        const Resultado r = ImprimeNaImpressora(d, o, impressora);
        if (r == Resultado::Falhou)
            MsgBox(QStringLiteral("Não foi possível imprimir a tabela."), vb::Exclamation, o.titulo);
        return r == Resultado::Impresso;
    }

    // No printer installed: the pages go to a PDF file the user names.
    const QString proposto =
        QDir(QDir::homePath()).filePath(QString(o.titulo).replace(u'/', u'-') + QStringLiteral(".pdf"));
    QString arquivo = servicos().arquivos->escolheParaGravar(QStringLiteral("Imprimir em arquivo PDF"), proposto,
                                                             QStringLiteral("Arquivos PDF (*.pdf)"));
    if (arquivo.isEmpty()) return false;
    // The case is ignored: "lista.PDF" stays as it is, while "lista.txt" becomes "lista.txt.pdf".
    if (QFileInfo(arquivo).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0)
        arquivo += QStringLiteral(".pdf");
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(arquivo);
    pdf.setCreator(QApplication::applicationName());
    const Resultado r = ImprimeNaImpressora(d, o, pdf);
    if (r != Resultado::Falhou) return r == Resultado::Impresso;
    MsgBox(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral("."), vb::Exclamation,
           o.titulo);
    return false;
}

// Does not look for installed printers or ask for a file name: the output function, if set, or
// else escolhida receives the pages.
bool ImprimeGrade(const Grade& grade, const ImpressaoGrade& o, QPrinter& escolhida) {
    GuardaOrientacao guarda;
    const auto restaura = qScopeGuard([&guarda] { guarda.restaura(); });
    DefineOrientacaoDaImpressora(o.orientacao);

    const Documento d = DocumentoDaGrade(grade, o);
    if (saidaImpressora()) return saidaImpressora()(d, o);
    // The page layout and copy count of escolhida are overwritten from the document and o, so
    // copies chosen in a dialog count only if the caller put them in o.
    const Resultado r = ImprimeNaImpressora(d, o, escolhida);
    if (r == Resultado::Falhou)
        MsgBox(QStringLiteral("Não foi possível imprimir a tabela."), vb::Exclamation, o.titulo);
    return r == Resultado::Impresso;
}

} // namespace comum
