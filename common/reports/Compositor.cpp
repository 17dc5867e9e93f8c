/*
 * Turns drawing calls into items of a Documento, page by page. Text and shapes copy the font,
 * colours, pen, fill and alignment in force into an Item, and adiciona puts it on the current
 * page. Paragraphs move down through the shared position x_, y_ and open a page when the next line
 * would cross the bottom limit; boxes and shapes take their own coordinates. Headers and footers
 * wait for finalizaDocumento, when the number of pages is settled.
 */
#include "Compositor.h"
#include "Secao.h"
#include <QRegularExpression>
#include <QtMath>

namespace comum {

Compositor::Compositor() {
    iniciaDocumento();
}

// A decimal comma is read as a point and the unit in either letter case: "3,5cm" gives 3.5 *
// TwipsPorMm * 10. A bare number or the unit tw counts as twips. Text that does not match gives 0,
// the same as a real zero, so callers that need a width must handle 0.
double Compositor::Medida(const QString& texto) {
    static const QRegularExpression re(QStringLiteral("^\\s*(-?[0-9]*[.,]?[0-9]+)\\s*(mm|cm|in|pt|tw)?\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(texto);
    if (!m.hasMatch()) return 0;
    const double v = QString(m.captured(1)).replace(u',', u'.').toDouble();
    const QString unidade = m.captured(2).toLower();
    if (unidade == u"mm") return v * TwipsPorMm;
    if (unidade == u"cm") return v * TwipsPorMm * 10;
    if (unidade == u"in") return v * TwipsPorPolegada;
    if (unidade == u"pt") return v * TwipsPorPonto;
    return v;
}

// The paper size is read before doc_ is replaced and put back after, so it outlives the old
// document. Margins, font, colours and header texts carry over too, but a table still being
// collected is dropped.
void Compositor::iniciaDocumento() {
    const QSizeF tamanho = doc_.tamanho();
    doc_ = Documento();
    doc_.defineTamanho(tamanho);
    pagina_ = doc_.novaPagina();
    x_ = margemEsquerda + recuoEsquerdo;
    y_ = margemSuperior;
    acumulando_ = false;
    pendente_ = Tabela();
    ultima_ = Tabela();
}

// An open table is drawn first, since it may add pages that the header loop has to reach. Call
// this once per document: a second call would add the headers and footers again.
Documento Compositor::finalizaDocumento() {
    if (acumulando_) finalizaTabela();
    desenhaCabecalhoERodape();
    return doc_;
}

void Compositor::novaPagina() {
    pagina_ = doc_.novaPagina();
    x_ = margemEsquerda + recuoEsquerdo;
    y_ = margemSuperior;
}

void Compositor::defineOrientacao(Orientacao o) {
    doc_.defineOrientacao(o);
}

void Compositor::defineTamanhoPapel(const QSizeF& retrato) {
    // Read before the size changes and applied again after it, so new paper keeps the orientation
    // in force.
    const Orientacao o = doc_.orientacao();
    doc_.defineTamanho(retrato);
    doc_.defineOrientacao(o);
}

void Compositor::adiciona(Item&& it) {
    doc_.adiciona(pagina_, std::move(it));
}

Item Compositor::textoBase() const {
    Item it;
    it.tipo = TipoItem::Texto;
    it.fonte = fonte_;
    it.corTexto = corTexto_;
    it.alinhamento = alinhamento_;
    it.vertical = vertical_;
    return it;
}

Item Compositor::formaBase(TipoItem tipo) const {
    Item it;
    it.tipo = tipo;
    it.caneta = caneta_;
    if (preenche_) it.fundo = corPreenchimento_;
    return it;
}

double Compositor::larguraTexto(const QString& texto) const {
    return LarguraTexto(fonte_, texto);
}

double Compositor::alturaTexto(const QString& texto, double largura) const {
    return AlturaLinha(fonte_) * qMax<qsizetype>(1, quebra(texto, largura).size());
}

// Lines of a text wrapped at a width: words kept whole unless one alone is wider than the line.
QStringList Compositor::quebra(const QString& texto, double largura) const {
    QStringList linhas;
    QString normal = texto;
    // CRLF goes before the lone CR; in the other order each CRLF would become two line breaks.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    normal.replace(u'\t', QStringLiteral("    "));
    for (const QString& paragrafo : normal.split(u'\n')) {
        QString atual;
        for (const QString& palavra : paragrafo.split(u' ')) {
            const QString tentativa = atual.isEmpty() ? palavra : atual + u' ' + palavra;
            // The first word is taken whatever its width, so a word wider than the line stands
            // alone with no empty line before it.
            if (atual.isEmpty() || LarguraTexto(fonte_, tentativa) <= largura) {
                atual = tentativa;
                continue;
            }
            linhas << atual;
            atual = palavra;
        }
        linhas << atual;
    }
    return linhas;
}

void Compositor::paragrafo(const QString& texto) {
    // Taken once, so every line starts at the x of the call, even after novaPagina has reset x_.
    const double esquerda = x_;
    const double direita = larguraPagina() - margemDireita - recuoDireito;
    const double largura = qMax(1.0, direita - esquerda);
    const double altura = AlturaLinha(fonte_);
    const QStringList linhas = quebra(texto, largura);
    for (int i = 0; i < linhas.size(); ++i) {
        // The second test keeps a line taller than the page from leaving an empty page behind: at
        // the top margin it is drawn anyway.
        if (y_ + altura > limite() && y_ > margemSuperior) novaPagina();
        Item it = textoBase();
        it.vertical = AlinhamentoVertical::Topo;
        it.texto = linhas[i];
        it.caixa = QRectF(esquerda, y_, largura, altura);
        // The last line of a justified paragraph keeps to the left.
        const bool ultima = i + 1 == linhas.size() || linhas[i + 1].isEmpty();
        if (alinhamento_ == Alinhamento::Justificado && ultima) it.alinhamento = Alinhamento::Esquerda;
        // An empty line adds no item but still moves y_ down.
        if (!it.texto.isEmpty()) adiciona(std::move(it));
        y_ += altura;
    }
    x_ = margemEsquerda + recuoEsquerdo;
}

void Compositor::textoNaCaixa(const QString& texto, const QRectF& caixaDada) {
    QRectF caixa = caixaDada;
    if (alinhamento_ != Alinhamento::Justificado) {
        Item it = textoBase();
        it.texto = QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        // A box without height grows to hold the whole text.
        if (caixa.height() <= 0) caixa.setHeight(AlturaTexto(fonte_, it.texto, caixa.width()));
        it.caixa = caixa;
        it.quebraLinhas = true;
        adiciona(std::move(it));
        y_ = caixa.bottom();
        return;
    }
    // Justified: line by line, so each full line is spread over the width.
    const QStringList linhas = quebra(texto, caixa.width());
    const double altura = AlturaLinha(fonte_);
    if (caixa.height() <= 0) caixa.setHeight(altura * double(linhas.size()));
    y_ = caixa.bottom();
    double y = caixa.top();
    // The block of lines is placed as a whole: in a box 1000 high, three lines of 240 start 280
    // below its top for Base and 140 below for Meio.
    if (vertical_ == AlinhamentoVertical::Base)
        y = caixa.bottom() - altura * linhas.size();
    else if (vertical_ == AlinhamentoVertical::Meio)
        y = caixa.center().y() - altura * linhas.size() / 2;
    for (int i = 0; i < linhas.size(); ++i, y += altura) {
        // Stops at the first line that would pass the bottom edge; the spare twip absorbs rounding
        // when the height was itself summed from the lines.
        if (y + altura > caixa.bottom() + 1) break;
        Item it = textoBase();
        it.texto = linhas[i];
        it.caixa = QRectF(caixa.left(), y, caixa.width(), altura);
        if (i + 1 == linhas.size()) it.alinhamento = Alinhamento::Esquerda;
        if (!it.texto.isEmpty()) adiciona(std::move(it));
    }
}

void Compositor::linha(double x1, double y1, double x2, double y2) {
    Item it = formaBase(TipoItem::Linha);
    // A line has no inside, so the fill that formaBase may have set is taken out.
    it.fundo = QColor();
    it.linha = QLineF(x1, y1, x2, y2);
    adiciona(std::move(it));
}

void Compositor::retangulo(double x1, double y1, double x2, double y2, double arredondamento) {
    Item it = formaBase(TipoItem::Retangulo);
    it.caixa = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    it.raio = arredondamento;
    adiciona(std::move(it));
}

void Compositor::elipse(double x1, double y1, double x2, double y2) {
    Item it = formaBase(TipoItem::Elipse);
    it.caixa = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    adiciona(std::move(it));
}

void Compositor::arco(double cx, double cy, double raio, double inicio, double fim) {
    Item it = formaBase(TipoItem::Arco);
    it.caixa = QRectF(cx - raio, cy - raio, 2 * raio, 2 * raio);
    double varrido = qRadiansToDegrees(fim - inicio);
    // An end at or before the start goes through one more turn: from 270 to 90 degrees is -180,
    // which becomes 180. Equal angles give the full circle.
    if (varrido <= 0) varrido += 360;
    it.anguloInicial = qRadiansToDegrees(inicio);
    it.anguloVarrido = varrido;
    adiciona(std::move(it));
}

void Compositor::figura(const QImage& imagem, const QRectF& caixa, AjusteFigura ajuste) {
    if (imagem.isNull()) return;
    Item it;
    it.tipo = TipoItem::Figura;
    it.figura = imagem;
    it.caixa = caixa;
    it.ajuste = ajuste;
    adiciona(std::move(it));
}

bool Compositor::figura(const QString& arquivo, const QRectF& caixa, AjusteFigura ajuste) {
    Controle leitor(TipoControle::Figura, {});
    if (!leitor.carregaFigura(arquivo)) return false;
    figura(leitor.figura, caixa, ajuste);
    return true;
}

void Compositor::desenhaCabecalhoERodape() {
    const double esquerda = margemEsquerda;
    const double largura = larguraPagina() - margemEsquerda - margemDireita;
    const struct {
        const QString* texto;
        double topo, altura;
    } faixas[] = {{&cabecalho_, 0, margemSuperior}, {&rodape_, alturaPagina() - margemInferior, margemInferior}};
    const Alinhamento partes[] = {Alinhamento::Esquerda, Alinhamento::Centro, Alinhamento::Direita};
    for (int p = 0; p < doc_.paginas(); ++p) {
        for (const auto& f : faixas) {
            const QStringList textos = f.texto->split(u'|');
            // The parts share one box across the whole width and differ only in alignment, so long
            // ones can overlap. "|Title|" gives a centred text alone, and parts after the third
            // are ignored.
            for (int i = 0; i < qMin<qsizetype>(3, textos.size()); ++i) {
                if (textos[i].isEmpty()) continue;
                Item it;
                it.texto = textos[i];
                it.fonte = fonteCabecalho_;
                it.alinhamento = partes[i];
                it.vertical = AlinhamentoVertical::Meio;
                it.caixa = QRectF(esquerda, f.topo, largura, f.altura);
                doc_.adiciona(p, std::move(it));
            }
        }
    }
}

} // namespace comum
