// Tables of the page composer: column formats, measured rows, breaks between rows.
#include "Compositor.h"

namespace comum {

namespace {
// Room between a cell's text and its frame.
constexpr double folgaH = 60;
// Both gaps count twice per cell: a column of 1440 leaves 1320 for text, and a row is 60 higher
// than its tallest text.
constexpr double folgaV = 30;
} // namespace

QList<Compositor::Coluna> Compositor::Colunas(const QString& formato) {
    QList<Coluna> colunas;
    QString f = formato.trimmed();
    while (f.endsWith(u';'))
        f.chop(1);
    // Splitting an empty text would yield one blank column; adicionaTabela relies on an empty list
    // to know that no format has been set yet.
    if (f.isEmpty()) return colunas;
    for (QString spec : f.split(u'|')) {
        Coluna c;
        // The ignored marks go first so that an alignment sign behind one of them comes to the
        // front: "+^1000" is read as "^1000".
        spec.remove(u'+').remove(u'~').remove(u'!');
        spec = spec.trimmed();
        while (!spec.isEmpty() && QStringLiteral("<^>=").contains(spec.front())) {
            const QChar a = spec.front();
            c.alinhamento = a == u'<'   ? Alinhamento::Esquerda
                            : a == u'^' ? Alinhamento::Centro
                            : a == u'>' ? Alinhamento::Direita
                                        : Alinhamento::Justificado;
            spec.remove(0, 1);
        }
        // A width that Medida cannot read is 0 here; desenhaTabela turns it into 1440.
        c.largura = Medida(spec);
        colunas << c;
    }
    return colunas;
}

QList<QStringList> Compositor::Linhas(const QString& texto) {
    QList<QStringList> linhas;
    QString t = texto;
    // Only one closing ";" is dropped: "a|b;c|d;" gives two rows, while "a;;" gives "a" and an
    // empty row.
    if (t.endsWith(u';')) t.chop(1);
    if (t.isEmpty()) return linhas;
    for (const QString& linha : t.split(u';'))
        linhas << linha.split(u'|');
    return linhas;
}

// The tallest cell sets the height, and an empty row still gets one line. The columns rule the
// loop: a missing cell counts as empty and a surplus one is left out, as in desenhaLinha. The
// current font is used, so measure and draw without changing it in between.
double Compositor::alturaLinha(const Tabela& t, const QStringList& celulas) const {
    double altura = AlturaLinha(fonte_);
    for (int i = 0; i < t.colunas.size(); ++i) {
        const double largura = qMax(1.0, t.colunas[i].largura - 2 * folgaH);
        altura = qMax(altura, alturaTexto(celulas.value(i), largura));
    }
    return altura + 2 * folgaV;
}

double Compositor::alturaLinhaTabela(const QString& formato, const QString& linha) const {
    Tabela t;
    t.colunas = Colunas(formato);
    const QList<QStringList> linhas = Linhas(linha);
    // Only the first row of the text is measured; with no row, the result is the height of an
    // empty one.
    return alturaLinha(t, linhas.value(0));
}

void Compositor::desenhaLinha(const Tabela& t, const LinhaTabela& l, double altura) {
    double x = t.x;
    for (int i = 0; i < t.colunas.size(); ++i) {
        const Coluna& c = t.colunas[i];
        const QRectF celula(x, y_, c.largura, altura);
        Item moldura;
        moldura.tipo = TipoItem::Retangulo;
        moldura.caixa = celula;
        moldura.caneta = caneta_;
        moldura.fundo = l.fundo;
        adiciona(std::move(moldura));
        const QString texto = l.celulas.value(i);
        if (!texto.isEmpty()) {
            Item it = textoBase();
            it.texto = QString(texto).replace(u'\r', u'\n');
            it.caixa = celula.adjusted(folgaH, folgaV, -folgaH, -folgaV);
            it.alinhamento = c.alinhamento;
            it.vertical = AlinhamentoVertical::Topo;
            it.quebraLinhas = true;
            adiciona(std::move(it));
        }
        x += c.largura;
    }
    // Moved only after the last cell, because each cell takes y_ as its top.
    y_ += altura;
}

void Compositor::desenhaTabela(Tabela& t, bool comCabecalho) {
    double largura = 0;
    for (Coluna& c : t.colunas) {
        // Must come before the placing and the measuring below, which both use the widths.
        if (c.largura <= 0) c.largura = 1440;
        largura += c.largura;
    }
    const double esquerda = margemEsquerda + recuoEsquerdo;
    const double direita = larguraPagina() - margemDireita - recuoDireito;
    // With the usable width from 1440 to 10466 and a table 5500 wide, the left edge is 4966 for
    // right, 3203 for centre and 1440 otherwise.
    t.x = t.alinhamento == Alinhamento::Direita  ? direita - largura
          : t.alinhamento == Alinhamento::Centro ? esquerda + (direita - esquerda - largura) / 2
                                                 : esquerda;
    const LinhaTabela cabecalho{t.cabecalho, t.corCabecalho, true};
    // A header text such as ";;" yields a row with a single blank cell, which counts as no header.
    const bool temCabecalho = !t.cabecalho.isEmpty() && !(t.cabecalho.size() == 1 && t.cabecalho[0].isEmpty());
    const double alturaCabecalho = temCabecalho ? alturaLinha(t, t.cabecalho) : 0;
    bool cabecalhoNaPagina = false;
    if (comCabecalho && temCabecalho) {
        // The header never stays alone at the bottom of a page.
        const double primeira = t.linhas.isEmpty() ? 0 : alturaLinha(t, t.linhas[0].celulas);
        if (y_ + alturaCabecalho + primeira > limite() && y_ > margemSuperior) novaPagina();
        desenhaLinha(t, cabecalho, alturaCabecalho);
        cabecalhoNaPagina = true;
    }
    for (const LinhaTabela& l : t.linhas) {
        const double altura = alturaLinha(t, l.celulas);
        // Tested once per row, so a row taller than a page is drawn on the new page past the limit
        // instead of breaking again and again.
        if (y_ + altura > limite() && (y_ > margemSuperior || cabecalhoNaPagina)) {
            novaPagina();
            // This holds for continued tables as well: their header text, skipped at the start,
            // appears on each page they break onto.
            if (temCabecalho) desenhaLinha(t, cabecalho, alturaCabecalho);
        }
        desenhaLinha(t, l, altura);
    }
    x_ = margemEsquerda + recuoEsquerdo;
}

void Compositor::tabela(const QString& formato, const QString& cabecalho, const QStringList& corpo,
                        const QColor& corCabecalho, const QColor& corCorpo) {
    Tabela t;
    t.colunas = Colunas(formato);
    // Only the first row of the header text is used.
    t.cabecalho = Linhas(cabecalho).value(0);
    t.corCabecalho = corCabecalho;
    t.alinhamento = alinhamento_;
    for (const QString& texto : corpo)
        for (const QStringList& celulas : Linhas(texto))
            t.linhas.append({celulas, corCorpo, false});
    desenhaTabela(t, true);
    ultima_ = t;
}

// Rows collected since an earlier iniciaTabela and not yet drawn are discarded.
void Compositor::iniciaTabela() {
    acumulando_ = true;
    pendente_ = Tabela();
}

void Compositor::adicionaTabela(const QString& formato, const QString& cabecalho, const QString& corpo,
                                const QColor& corCabecalho, const QColor& corCorpo, bool continua) {
    if (acumulando_) {
        // The first call with a usable format fixes columns, header and header colour; later calls
        // add only rows, each with its own corCorpo, and continua has no effect while collecting.
        if (pendente_.colunas.isEmpty()) {
            pendente_.colunas = Colunas(formato);
            pendente_.cabecalho = Linhas(cabecalho).value(0);
            pendente_.corCabecalho = corCabecalho;
        }
        for (const QStringList& celulas : Linhas(corpo))
            pendente_.linhas.append({celulas, corCorpo, false});
        return;
    }
    Tabela t;
    t.colunas = Colunas(formato);
    t.cabecalho = Linhas(cabecalho).value(0);
    t.corCabecalho = corCabecalho;
    // Continued rows keep the alignment of the last table even if it was changed since; with the
    // same widths they line up under it.
    t.alinhamento = continua ? ultima_.alinhamento : alinhamento_;
    for (const QStringList& celulas : Linhas(corpo))
        t.linhas.append({celulas, corCorpo, false});
    desenhaTabela(t, !continua);
    ultima_ = t;
}

void Compositor::finalizaTabela() {
    if (!acumulando_) return;
    acumulando_ = false;
    // The alignment is the one in force now, not at iniciaTabela; the same goes for font, pen and
    // position.
    pendente_.alinhamento = alinhamento_;
    desenhaTabela(pendente_, true);
    ultima_ = pendente_;
    pendente_ = Tabela();
}

} // namespace comum
