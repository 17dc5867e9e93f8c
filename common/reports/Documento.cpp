#include "Documento.h"
#include <QFile>
#include <QGlyphRun>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <QTemporaryFile>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace comum {

Documento::Documento() : tamanho_(LarguraA4, AlturaA4) {}

Orientacao Documento::orientacao() const {
    return tamanho_.width() > tamanho_.height() ? Orientacao::Paisagem : Orientacao::Retrato;
}

void Documento::defineOrientacao(Orientacao o) {
    if (o != orientacao()) tamanho_.transpose();
}

QPageLayout Documento::layoutDaPagina() const {
    const QSizeF retrato(qMin(tamanho_.width(), tamanho_.height()), qMax(tamanho_.width(), tamanho_.height()));
    QPageSize tamanhoPapel(QSize(qRound(retrato.width() / 20), qRound(retrato.height() / 20)), QString(),
                           QPageSize::FuzzyOrientationMatch);
    if (qAbs(retrato.width() - LarguraA4) < 30 && qAbs(retrato.height() - AlturaA4) < 30)
        tamanhoPapel = QPageSize(QPageSize::A4);
    QPageLayout layout(tamanhoPapel,
                       orientacao() == Orientacao::Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

int Documento::novaPagina() {
    paginas_.append(Pagina{});
    return int(paginas_.size()) - 1;
}

void Documento::adiciona(int pagina, const Item& item) {
    paginas_[pagina].itens.append(item);
}

void Documento::adiciona(int pagina, Item&& item) {
    paginas_[pagina].itens.append(std::move(item));
}

void Documento::trocaTexto(int pagina, int item, const QString& texto) {
    paginas_[pagina].itens[item].texto = texto;
}

void Documento::removeUltimasPaginas(int quantas) {
    paginas_.resize(qMax(0, int(paginas_.size()) - quantas));
    const int n = int(paginas_.size());
    marcadores_.removeIf([n](const Marcador& m) { return m.pagina >= n; });
}

QStringList Documento::textos(int pagina) const {
    struct Pos {
        double topo, esquerda;
        int item;
    };
    QList<Pos> pos;
    const auto& itens = paginas_.at(pagina).itens;
    for (int i = 0; i < itens.size(); ++i) {
        const Item& it = itens[i];
        if (it.tipo == TipoItem::Texto && !it.texto.isEmpty()) pos.append({it.caixa.top(), it.caixa.left(), i});
    }
    std::stable_sort(pos.begin(), pos.end(), [](const Pos& a, const Pos& b) { return a.topo < b.topo; });
    // Items whose tops differ by a few twips read as one line, left to right.
    constexpr double mesmaLinha = 30;
    for (qsizetype inicio = 0; inicio < pos.size();) {
        qsizetype fim = inicio + 1;
        while (fim < pos.size() && pos[fim].topo - pos[inicio].topo <= mesmaLinha)
            ++fim;
        std::stable_sort(pos.begin() + inicio, pos.begin() + fim,
                         [](const Pos& a, const Pos& b) { return a.esquerda < b.esquerda; });
        inicio = fim;
    }
    QStringList r;
    r.reserve(pos.size());
    for (const Pos& p : pos)
        r << itens[p.item].texto;
    return r;
}

namespace {

int FlagsDe(const Item& it) {
    int f = 0;
    switch (it.alinhamento) {
    case Alinhamento::Esquerda:
    case Alinhamento::Justificado:
        f |= Qt::AlignLeft;
        break;
    case Alinhamento::Direita:
        f |= Qt::AlignRight;
        break;
    case Alinhamento::Centro:
        f |= Qt::AlignHCenter;
        break;
    }
    switch (it.vertical) {
    case AlinhamentoVertical::Topo:
        f |= Qt::AlignTop;
        break;
    case AlinhamentoVertical::Meio:
        f |= Qt::AlignVCenter;
        break;
    case AlinhamentoVertical::Base:
        f |= Qt::AlignBottom;
        break;
    }
    if (it.quebraLinhas) f |= Qt::TextWordWrap;
    return f;
}

// One line spread over the box width: the blanks between words share the slack.
void DesenhaJustificado(QPainter& p, const Item& it) {
    const QStringList palavras = it.texto.split(u' ', Qt::SkipEmptyParts);
    if (palavras.size() < 2) {
        p.drawText(it.caixa, FlagsDe(it), it.texto);
        return;
    }
    const QFontMetricsF m(p.font());
    double ocupado = 0;
    for (const QString& w : palavras)
        ocupado += m.horizontalAdvance(w);
    const double folga = (it.caixa.width() - ocupado) / double(palavras.size() - 1);
    if (folga < 0) {
        p.drawText(it.caixa, FlagsDe(it), it.texto);
        return;
    }
    double x = it.caixa.left();
    for (const QString& w : palavras) {
        const double largura = m.horizontalAdvance(w);
        p.drawText(QRectF(x, it.caixa.top(), largura + 1, it.caixa.height()),
                   Qt::AlignLeft | (FlagsDe(it) & Qt::AlignVertical_Mask) | Qt::TextDontClip, w);
        x += largura + folga;
    }
}

void DesenhaFigura(QPainter& p, const Item& it) {
    if (it.figura.isNull() || it.caixa.isEmpty()) return;
    const QSizeF img = it.figura.size();
    switch (it.ajuste) {
    case AjusteFigura::Estica:
        p.drawImage(it.caixa, it.figura);
        break;
    case AjusteFigura::Proporcional: {
        const QSizeF s = img.scaled(it.caixa.size(), Qt::KeepAspectRatio);
        QRectF r(QPointF(), s);
        r.moveCenter(it.caixa.center());
        p.drawImage(r, it.figura);
        break;
    }
    case AjusteFigura::Recorta: {
        // Natural size from the picture's own resolution (96 dpi when it has none).
        const double dpm = it.figura.dotsPerMeterX() > 0 ? it.figura.dotsPerMeterX() : 96 / 0.0254;
        const double escala = 1440.0 / (dpm * 0.0254);
        p.save();
        p.setClipRect(it.caixa, Qt::IntersectClip);
        p.drawImage(QRectF(it.caixa.topLeft(), img * escala), it.figura);
        p.restore();
        break;
    }
    }
}

QPen CanetaQt(const Caneta& c) {
    QPen pen(c.cor, c.largura, c.estilo, Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

} // namespace

// A text laid out once, as QPainter::drawText(rect, flags, text) lays it out, and drawn from its
// glyphs: a print meets the same labels, dates and names on page after page, and shaping them again
// each time is most of what drawing a page costs.
struct TextosMontados {
    struct Linha {
        QList<QGlyphRun> trechos; // positions from the layout's origin
        qreal avanco = 0;
    };
    struct Montado {
        QList<Linha> linhas;
        qreal largura = 0, altura = 0;
    };
    struct Chave {
        QString texto;
        Fonte fonte;
        double largura = 0, altura = 0; // the box, for wrapped texts only
        bool quebra = false;
        int dpi = 0;
        bool operator==(const Chave&) const = default;
    };
    friend size_t qHash(const Chave& c, size_t semente) {
        return qHashMulti(semente, c.texto, c.fonte.nome, c.fonte.tamanho,
                          (c.fonte.negrito ? 1 : 0) | (c.fonte.italico ? 2 : 0), c.largura, c.altura, c.quebra, c.dpi);
    }
    // Bounded: a print of thousands of pages of different names keeps only so many.
    static constexpr qsizetype Maximo = 20000;
    QHash<Chave, Montado> textos;
    // The device's font of each design font met, and its leading.
    struct FonteDoDispositivo {
        QFont fonte;
        qreal entrelinha = 0;
    };
    QHash<Chave, FonteDoDispositivo> fontes;

    // A text the glyphs would not draw as drawText does (line breaks, tabs, decorations, right to
    // left) takes drawText.
    static bool montavel(const QPainter& p, const Item& it) {
        if (it.fonte.sublinhado || it.fonte.riscado || p.layoutDirection() == Qt::RightToLeft) return false;
        for (const QChar c : it.texto) {
            const char16_t u = c.unicode();
            if (u < 0x20 || u == 0x9c || u == 0x2028 || u == 0x2029 || c.isSurrogate() ||
                c.direction() == QChar::DirR || c.direction() == QChar::DirAL)
                return false;
        }
        return true;
    }

    const Montado& monta(const QPainter& p, const Item& it) {
        const int dpi = p.device() ? p.device()->logicalDpiY() : 0;
        Chave chave{it.texto, it.fonte, 0, 0, it.quebraLinhas, dpi};
        if (it.quebraLinhas) {
            chave.largura = it.caixa.width();
            chave.altura = it.caixa.height();
        }
        auto achado = textos.constFind(chave);
        if (achado != textos.constEnd()) return *achado;
        if (textos.size() >= Maximo) textos.clear();
        const Chave chaveFonte{{}, it.fonte, 0, 0, false, dpi};
        auto fonte = fontes.constFind(chaveFonte);
        if (fonte == fontes.constEnd()) {
            FonteDoDispositivo f;
            f.fonte = p.device() ? QFont(FonteEmTwips(it.fonte), p.device()) : FonteEmTwips(it.fonte);
            f.entrelinha = QFontMetricsF(f.fonte).leading();
            fonte = fontes.insert(chaveFonte, f);
        }
        const QFont& qfont = fonte->fonte;
        Montado m;
        QTextLayout layout(it.texto, qfont);
        layout.setCacheEnabled(true);
        QTextOption opcao;
        opcao.setTextDirection(p.layoutDirection());
        opcao.setAlignment(Qt::AlignLeft);
        layout.setTextOption(opcao);
        const qreal larguraLinha = it.quebraLinhas ? qMax<qreal>(0, it.caixa.width()) : qreal(0x01000000);
        layout.beginLayout();
        const qreal entrelinha = fonte->entrelinha;
        qreal altura = -entrelinha;
        qreal largura = 0;
        for (;;) {
            QTextLine l = layout.createLine();
            if (!l.isValid()) break;
            l.setLineWidth(larguraLinha);
            altura += entrelinha;
            altura = std::ceil(altura);
            l.setPosition(QPointF(0., altura));
            altura += l.ascent() + l.descent();
            largura = qMax(largura, l.naturalTextWidth());
            if (altura >= it.caixa.height()) break;
        }
        layout.endLayout();
        m.largura = largura;
        m.altura = altura;
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine l = layout.lineAt(i);
            m.linhas.append({l.glyphRuns(), l.horizontalAdvance()});
        }
        return *textos.insert(chave, std::move(m));
    }

    void desenha(QPainter& p, const Item& it, int flags) {
        const Montado& m = monta(p, it);
        const QRectF& r = it.caixa;
        qreal yoff = 0;
        qreal xoff = 0;
        if (flags & Qt::AlignBottom)
            yoff = r.height() - m.altura;
        else if (flags & Qt::AlignVCenter)
            yoff = (r.height() - m.altura) / 2;
        if (flags & Qt::AlignRight)
            xoff = r.width() - m.largura;
        else if (flags & Qt::AlignHCenter)
            xoff = (r.width() - m.largura) / 2;
        const bool corta = !r.contains(QRectF(r.x() + xoff, r.y() + yoff, m.largura, m.altura));
        if (corta) {
            descarrega(p);
            p.save();
            p.setClipRect(r, Qt::IntersectClip);
        }
        for (const Linha& l : m.linhas) {
            xoff = 0;
            if (flags & Qt::AlignRight)
                xoff = r.width() - l.avanco;
            else if (flags & Qt::AlignHCenter)
                xoff = (r.width() - l.avanco) / 2;
            const QPointF origem(r.x() + xoff, r.y() + yoff);
            for (const QGlyphRun& g : l.trechos) {
                if (corta || !juntando)
                    p.drawGlyphRun(origem, g);
                else
                    junta(p, origem, g);
            }
        }
        if (corta) p.restore();
    }

    // On a PDF file or a printer, unclipped texts of one colour drawn one after another go out as
    // one run per font: the same glyphs at the same places, in one text block of the page instead of
    // one per text. The screen draws each text as it comes: it draws one page at a time, and its
    // rasteriser gives the very pixels of drawText only so.
    bool juntando = false;
    struct Lote {
        QRawFont fonte;
        QString face;
        QList<quint32> glifos;
        QList<QPointF> posicoes;
    };
    QList<Lote> lotes;

    void junta(QPainter& p, const QPointF& origem, const QGlyphRun& g) {
        const QRawFont f = g.rawFont();
        Lote* lote = nullptr;
        for (Lote& l : lotes)
            if (l.fonte == f) {
                lote = &l;
                break;
            }
        if (!lote) {
            // A face's glyphs are numbered in the file in the order they first come, whatever the
            // size: another size of a face gathered already waits for what is gathered to go out.
            const QString face = f.familyName() + QChar(1) + f.styleName();
            for (const Lote& l : lotes)
                if (l.face == face) {
                    descarrega(p);
                    break;
                }
            lotes.append({f, face, {}, {}});
            lote = &lotes.last();
        }
        lote->glifos += g.glyphIndexes();
        // origin + position, the very sum drawGlyphRun makes of a text drawn at its origin
        for (const QPointF& pos : g.positions())
            lote->posicoes.append(origem + pos);
    }

    // Draws what is gathered, before anything that must come after it.
    void descarrega(QPainter& p) {
        for (const Lote& l : lotes) {
            QGlyphRun r;
            r.setRawFont(l.fonte);
            r.setGlyphIndexes(l.glifos);
            r.setPositions(l.posicoes);
            p.drawGlyphRun(QPointF(0, 0), r);
        }
        lotes.clear();
    }
};

void Documento::desenha(QPainter& p, int pagina, const QRectF& destino) const {
    TextosMontados textos;
    desenha(p, pagina, destino, textos);
}

void Documento::desenha(QPainter& p, int pagina, const QRectF& destino, TextosMontados& montados) const {
    if (pagina < 0 || pagina >= paginas() || tamanho_.isEmpty()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.translate(destino.topLeft());
    p.scale(destino.width() / tamanho_.width(), destino.height() / tamanho_.height());
    p.setClipRect(QRectF(QPointF(), tamanho_), Qt::IntersectClip);

    montados.juntando = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Pdf;
    Fonte fonteAtual;
    bool temFonte = false;
    for (const Item& it : paginas_.at(pagina).itens) {
        const bool montavel = it.tipo == TipoItem::Texto && !it.texto.isEmpty() &&
                              !(it.alinhamento == Alinhamento::Justificado && !it.quebraLinhas) &&
                              TextosMontados::montavel(p, it);
        // What is gathered goes out before anything drawn over it, or in another colour.
        if (!montavel || it.fundo.isValid() || p.pen().color() != it.corTexto) montados.descarrega(p);
        switch (it.tipo) {
        case TipoItem::Texto: {
            if (it.fundo.isValid()) p.fillRect(it.caixa, it.fundo);
            if (it.texto.isEmpty()) break;
            p.setPen(it.corTexto);
            const bool justificado = it.alinhamento == Alinhamento::Justificado && !it.quebraLinhas;
            if (montavel) {
                montados.desenha(p, it, FlagsDe(it));
                break;
            }
            if (!temFonte || !(fonteAtual == it.fonte)) {
                p.setFont(FonteEmTwips(it.fonte));
                fonteAtual = it.fonte;
                temFonte = true;
            }
            if (justificado)
                DesenhaJustificado(p, it);
            else
                p.drawText(it.caixa, FlagsDe(it), it.texto);
            break;
        }
        case TipoItem::Linha:
            p.setPen(CanetaQt(it.caneta));
            p.drawLine(it.linha);
            break;
        case TipoItem::Retangulo:
        case TipoItem::Elipse:
        case TipoItem::Arco:
            p.setPen(it.moldura ? CanetaQt(it.caneta) : QPen(Qt::NoPen));
            p.setBrush(it.fundo.isValid() ? QBrush(it.fundo) : QBrush(Qt::NoBrush));
            if (it.tipo == TipoItem::Retangulo) {
                if (it.raio > 0)
                    p.drawRoundedRect(it.caixa, it.raio, it.raio);
                else
                    p.drawRect(it.caixa);
            } else if (it.tipo == TipoItem::Elipse) {
                p.drawEllipse(it.caixa);
            } else if (it.fundo.isValid()) {
                p.drawPie(it.caixa, qRound(it.anguloInicial * 16), qRound(it.anguloVarrido * 16));
            } else {
                p.drawArc(it.caixa, qRound(it.anguloInicial * 16), qRound(it.anguloVarrido * 16));
            }
            p.setBrush(Qt::NoBrush);
            break;
        case TipoItem::Figura:
            DesenhaFigura(p, it);
            break;
        }
    }
    montados.descarrega(p);
    p.restore();
}

namespace {

// A file the PDF engine finished: its last bytes hold the end-of-file mark. A disk that filled or a
// write refused part-way leaves it short of them.
bool PdfInteiro(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 16) return false;
    f.seek(std::max<qint64>(0, f.size() - 64));
    return f.readAll().contains("%%EOF");
}

} // namespace

bool ImprimeInteiro(QPagedPaintDevice& dispositivo, const std::function<FimDaImpressao(QPainter&)>& pinta) {
    auto* impressora = dynamic_cast<QPrinter*>(&dispositivo);
    // A printer writing a file writes it beside the file asked for, which it replaces only once
    // whole: a cancelled or failed print leaves no half-written file, nor loses the one there.
    const QString arquivo = impressora ? impressora->outputFileName() : QString();
    QString parcial;
    if (!arquivo.isEmpty()) {
        QTemporaryFile lugar(arquivo + QStringLiteral(".XXXXXX"));
        if (!lugar.open()) return false;
        parcial = lugar.fileName();
        lugar.setAutoRemove(false);
        lugar.close();
        impressora->setOutputFileName(parcial);
    }
    // terminou: every page went out. True when the file asked for now holds them.
    const auto termina = [&](bool terminou) {
        if (parcial.isEmpty()) return terminou;
        impressora->setOutputFileName(arquivo);
        if (terminou && PdfInteiro(parcial)) {
            QFile::remove(arquivo);
            if (QFile::rename(parcial, arquivo)) return true;
        }
        QFile::remove(parcial);
        return false;
    };
    QPainter p;
    if (!p.begin(&dispositivo)) {
        termina(false);
        return false;
    }
    switch (pinta(p)) {
    case FimDaImpressao::Parada:
        // Stopped: the printer's job is dropped, not sent with the pages made so far.
        if (impressora) impressora->abort();
        p.end();
        termina(false);
        return true;
    case FimDaImpressao::Falhou:
        p.end();
        termina(false);
        return false;
    case FimDaImpressao::Inteira:
        break;
    }
    return termina(p.end());
}

bool Documento::imprime(QPagedPaintDevice& dispositivo, int primeira, int ultima,
                        const std::function<bool(int)>& progresso, int copias) const {
    if (ultima < 0 || ultima >= paginas()) ultima = paginas() - 1;
    primeira = qMax(0, primeira);
    dispositivo.setPageLayout(layoutDaPagina());
    // The report's title is the PDF document's title.
    auto* impressora = dynamic_cast<QPrinter*>(&dispositivo);
    if (auto* pdf = dynamic_cast<QPdfWriter*>(&dispositivo))
        pdf->setTitle(titulo_);
    else if (impressora && impressora->docName().isEmpty())
        impressora->setDocName(titulo_);
    return ImprimeInteiro(dispositivo, [&](QPainter& p) {
        const QPageLayout layout = dispositivo.pageLayout();
        const int dpi = dispositivo.logicalDpiX();
        const QRect inteira = layout.fullRectPixels(dpi);
        const QRect pintavel = layout.paintRectPixels(dpi);
        const QRectF destino(inteira.topLeft() - pintavel.topLeft(), QSizeF(inteira.size()));
        bool primeiraFolha = true;
        TextosMontados textos;
        for (int c = 0; c < qMax(1, copias); ++c)
            for (int i = primeira; i <= ultima; ++i) {
                if (progresso && !progresso(i)) return FimDaImpressao::Parada;
                if (!primeiraFolha && !dispositivo.newPage()) return FimDaImpressao::Falhou;
                primeiraFolha = false;
                desenha(p, i, destino, textos);
            }
        return FimDaImpressao::Inteira;
    });
}

void Documento::adicionaMarcador(const QString& texto, int pagina, double y) {
    marcadores_.append({texto, pagina, y});
}

QList<NoIndice> Documento::indice() const {
    QList<NoIndice> raiz;
    for (const Marcador& m : marcadores_) {
        const QStringList niveis = m.texto.split(u'\\');
        QList<NoIndice>* lista = &raiz;
        for (int n = 0; n < niveis.size(); ++n) {
            const bool folha = n == niveis.size() - 1;
            // A level repeats the node just before it (same parent, same text); a leaf is always new.
            if (!folha && !lista->isEmpty() && lista->last().titulo == niveis[n]) {
                lista = &lista->last().filhos;
                continue;
            }
            lista->append(NoIndice{niveis[n], m.pagina, m.y, {}});
            lista = &lista->last().filhos;
        }
    }
    return raiz;
}

Achado Documento::localiza(const QString& texto, const Achado& aPartirDe) const {
    if (texto.isEmpty()) return {};
    int pagina = 0;
    int item = 0;
    if (aPartirDe.encontrado()) {
        pagina = aPartirDe.pagina;
        item = aPartirDe.item + 1;
    }
    for (; pagina < paginas(); ++pagina, item = 0) {
        const auto& itens = paginas_.at(pagina).itens;
        for (; item < itens.size(); ++item) {
            const Item& it = itens[item];
            if (it.tipo == TipoItem::Texto && it.texto.contains(texto, Qt::CaseInsensitive))
                return Achado{pagina, item, it.caixa};
        }
    }
    return {};
}

} // namespace comum
