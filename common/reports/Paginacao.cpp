/*
 * Turns report sections into blocks of drawing items and places them down the pages of the
 * document. A section goes first through formata, which fills its texts, runs Format and measures
 * its height. One of the placing methods then decides about a page break, and emite runs the print
 * events and copies the items to the page. The shared run state holds the current position, the
 * lower limit, the open group headers and the headers still waiting. The order matters: a break
 * closes the old page before the row that caused it enters the summaries, and the page count is
 * written when the run is over.
 */
#include "Paginacao.h"

namespace comum {

Bloco Paginacao::formata(Secao& secao, const QHash<QString, QVariant>& campos) {
    // Bound fields and summaries first, so Format sees them and may overrule them.
    for (const auto& c : secao.controles()) {
        if (c->tipo() != TipoControle::Campo) continue;
        if (c->resumo != Resumo::Nenhum && e_.resumos.contem(c.get()))
            c->texto = FormataValor(e_.resumos.valor(c.get()), c->formato);
        else if (!c->campo.isEmpty())
            c->texto = FormataValor(campos.value(c->campo.toLower()), c->formato);
        else if (const auto it = campos.constFind(c->nome().toLower()); it != campos.constEnd())
            c->texto = FormataValor(*it, c->formato);
    }
    // Kept up to date before each event because the error report names the routine that was
    // running.
    r_.rotina_ = secao.nome() + QStringLiteral("_Format");
    r_.Format(secao);

    // The height is measured after Format, which may have changed texts, visibility or sizes. With
    // a section 300 high and a text at 60 that grows from 240 to 480, the bottom is 540: the
    // section becomes 540 if it may grow, and stays 300 if not.
    Bloco b;
    b.secao = &secao;
    b.visivel = secao.visivel;
    if (!b.visivel) return b;
    double altura = secao.altura;
    double fundo = 0; // lowest bottom of a visible control
    for (const auto& c : secao.controles()) {
        if (!c->visivel) continue;
        double h = c->caixa.height();
        const bool texto = c->tipo() == TipoControle::Rotulo || c->tipo() == TipoControle::Campo;
        if (texto && c->podeCrescer && c->quebraLinhas && !c->texto.isEmpty()) {
            const double medida = AlturaTexto(c->fonte, c->texto, c->caixa.width());
            if (medida > h) {
                h = medida;
                b.alturas.insert(c.get(), h);
            }
        }
        // A line may be drawn upwards, with its bottom above its top, so the lower of its two ends
        // counts.
        const double base =
            c->tipo() == TipoControle::Linha ? qMax(c->caixa.top(), c->caixa.bottom()) : c->caixa.top() + h;
        fundo = qMax(fundo, base);
        if (secao.podeCrescer && base > altura) altura = base;
    }
    // The lowest bottom includes grown texts. With no visible control it is 0, so a section that
    // may shrink takes no room.
    if (secao.podeEncolher) altura = qMin(altura, fundo);
    b.altura = altura;
    return b;
}

void Paginacao::itensDoControle(const Controle& c, Bloco& b) {
    Item it;
    it.caixa = c.caixa;
    switch (c.tipo()) {
    case TipoControle::Rotulo:
    case TipoControle::Campo:
    case TipoControle::NumeroPagina:
    case TipoControle::TotalPaginas:
        it.tipo = TipoItem::Texto;
        it.caixa.setHeight(b.alturas.value(&c, c.caixa.height()));
        it.texto = c.texto;
        // Pages are numbered from 0 in the run state and from 1 on paper.
        if (c.tipo() == TipoControle::NumeroPagina) it.texto = FormataValor(e_.pagina + 1, c.formato);
        it.fonte = c.fonte;
        it.corTexto = c.cor;
        it.fundo = c.fundo;
        it.alinhamento = c.alinhamento;
        it.vertical = c.vertical;
        it.quebraLinhas = c.quebraLinhas;
        if (c.tipo() == TipoControle::TotalPaginas) {
            // The count is not known yet, so the item goes in empty and its index is noted. This
            // must come before the append, while the size of the list is still the item's own
            // index.
            it.texto.clear();
            b.totais.append({int(b.itens.size()), c.formato});
        }
        b.itens.append(it);
        break;
    case TipoControle::Figura:
        if (c.figura.isNull()) break;
        it.tipo = TipoItem::Figura;
        it.figura = c.figura;
        it.ajuste = c.ajuste;
        b.itens.append(it);
        break;
    case TipoControle::Linha:
        it.tipo = TipoItem::Linha;
        it.linha = QLineF(c.caixa.topLeft(), c.caixa.bottomRight());
        it.caneta = c.caneta;
        b.itens.append(it);
        break;
    case TipoControle::Caixa:
        it.tipo = TipoItem::Retangulo;
        it.fundo = c.fundo;
        it.caneta = c.caneta;
        it.moldura = c.moldura;
        it.raio = c.raio;
        b.itens.append(it);
        break;
    case TipoControle::Marca: {
        // The square takes the shorter side. A control 1500 wide and 240 high gives a side of 240,
        // a square of 180 after the inset, a tick inside 100, and a text that starts at 300 and is
        // 1200 wide.
        const double lado = qMin(c.caixa.width(), c.caixa.height());
        it.tipo = TipoItem::Retangulo;
        it.caixa = QRectF(c.caixa.left(), c.caixa.top(), lado, lado).adjusted(30, 30, -30, -30);
        it.caneta = c.caneta;
        b.itens.append(it);
        if (c.marcado) {
            const QRectF q = it.caixa.adjusted(40, 40, -40, -40);
            Item v;
            v.tipo = TipoItem::Linha;
            v.caneta = c.caneta;
            v.linha = QLineF(q.left(), q.center().y(), q.left() + q.width() * 0.4, q.bottom());
            b.itens.append(v);
            v.linha = QLineF(v.linha.p2(), q.topRight());
            b.itens.append(v);
        }
        if (!c.texto.isEmpty()) {
            Item t;
            t.caixa = QRectF(c.caixa.left() + lado + 60, c.caixa.top(), qMax(0.0, c.caixa.width() - lado - 60),
                             c.caixa.height());
            t.texto = c.texto;
            t.fonte = c.fonte;
            t.corTexto = c.cor;
            t.vertical = AlinhamentoVertical::Meio;
            b.itens.append(t);
        }
        break;
    }
    }
}

// With eventos false the items built by the last printing are reused as they are, and no event
// runs. That is how an open group header is repeated unchanged.
void Paginacao::emite(Bloco& b, double x, double y, bool eventos, bool depois) {
    if (eventos) emiteCabecalhoPagina();
    // Set after the page header, whose own printing also sets it, so a bookmark added in this
    // band's events points to this band.
    e_.ySecao = y;
    if (eventos) {
        r_.rotina_ = b.secao->nome() + QStringLiteral("_BeforePrint");
        r_.BeforePrint(*b.secao);
        b.itens.clear();
        b.totais.clear();
        if (b.secao->fundo.isValid()) {
            Item f;
            f.tipo = TipoItem::Retangulo;
            f.caixa = QRectF(0, 0, r_.pagina_.larguraImpressao, b.altura);
            f.fundo = b.secao->fundo;
            f.moldura = false;
            b.itens.append(f);
        }
        for (const auto& c : b.secao->controles())
            if (c->visivel) itensDoControle(*c, b);
    }
    // Turns indexes within the band into indexes within the page: with 12 items already there, the
    // band's item 3 becomes item 15. It is read after the page header has been printed, since that
    // adds items too.
    const int base = int(e_.doc.pagina(e_.pagina).itens.size());
    for (const Item& it : b.itens) {
        // A copy is moved, so the block keeps coordinates relative to its own corner and can be
        // printed again elsewhere.
        Item p = it;
        p.caixa.translate(x, y);
        p.linha.translate(x, y);
        e_.doc.adiciona(e_.pagina, std::move(p));
    }
    for (const auto& [indice, formato] : b.totais)
        e_.totais.append({e_.pagina, base + indice, formato});
    if (eventos && depois) {
        r_.rotina_ = b.secao->nome() + QStringLiteral("_AfterPrint");
        r_.AfterPrint(*b.secao);
    }
}

void Paginacao::emiteCabecalhoPagina() {
    if (!e_.cabecalhoPagina) return;
    // Taken out of the state before printing, because emite calls this method again and must then
    // find nothing to print.
    Bloco cabecalho = std::move(*e_.cabecalhoPagina);
    e_.cabecalhoPagina.reset();
    emite(cabecalho, r_.pagina_.margemEsquerda, e_.yCabecalhoPagina, true);
}

double Paginacao::alturaRodapePagina() const {
    return r_.rodapePagina_->visivel ? r_.rodapePagina_->altura : 0;
}

void Paginacao::abrePagina() {
    const ConfiguracaoPagina& cfg = r_.pagina_;
    e_.pagina = e_.doc.novaPagina();
    e_.resumos.zeraPagina();
    e_.y = cfg.margemSuperior;
    // Bands may go down to this line. A page 16838 high with a bottom margin of 1000 and a footer
    // of 500 gives 15338. The footer counts with the section's height at this moment, as its
    // Format runs when the page closes.
    e_.limite = e_.doc.tamanho().height() - cfg.margemInferior - alturaRodapePagina();
    // Headers placed below leave this false, so a band too tall for the page is printed under them
    // instead of opening page after page.
    e_.conteudo = false;
    e_.coluna = 0;
    r_.rotina_ = QStringLiteral("PageStart");
    r_.PageStart();
    if (e_.pagina == 0) {
        Bloco rh = formata(*r_.cabecalhoRelatorio_, r_.campos_);
        if (rh.visivel && rh.altura > 0) {
            emite(rh, cfg.margemEsquerda, e_.y, true);
            e_.y += rh.altura;
        }
    }
    e_.cabecalhoPagina.reset();
    Bloco ph = formata(*r_.cabecalhoPagina_, r_.campos_);
    if (ph.visivel) {
        // Only the room is reserved here; the header is printed at this position later, by
        // emiteCabecalhoPagina.
        e_.yCabecalhoPagina = e_.y;
        e_.y += ph.altura;
        e_.cabecalhoPagina = std::move(ph);
    }
    // Groups that run on from the page before show their header again, as it was printed, or
    // formatted anew when the design asks for it.
    for (auto& aberto : e_.abertos) {
        if (!aberto || !aberto->secao->repeteEmCadaPagina) continue;
        if (aberto->secao->reformataAoRepetir) {
            Bloco novo = formata(*aberto->secao, r_.campos_);
            // A header hidden by its Format this time keeps its former block, and so is tried
            // again on the next page.
            if (!novo.visivel) continue;
            emite(novo, cfg.margemEsquerda, e_.y, true, false);
            e_.y += novo.altura;
            aberto = std::move(novo);
        } else {
            emite(*aberto, cfg.margemEsquerda, e_.y, false);
            e_.y += aberto->altura;
        }
    }
}

void Paginacao::fechaPagina() {
    if (e_.pagina < 0) return;
    const ConfiguracaoPagina& cfg = r_.pagina_;
    Bloco pf = formata(*r_.rodapePagina_, r_.campos_);
    emiteCabecalhoPagina(); // a page with nothing but its header and footer
    if (pf.visivel) {
        const double y = e_.doc.tamanho().height() - cfg.margemInferior - r_.rodapePagina_->altura;
        // When a tall band has run past the limit, the footer goes below it rather than over it.
        emite(pf, cfg.margemEsquerda, qMax(y, e_.y), true);
    }
    r_.rotina_ = QStringLiteral("PageEnd");
    r_.PageEnd();
}

void Paginacao::quebra() {
    fechaPagina();
    abrePagina();
    e_.quebraPendente = false;
}

void Paginacao::acumula(Bloco& b) {
    if (!b.acumula) return;
    // Cleared at once so that a row is counted a single time, whichever path places its detail.
    b.acumula = false;
    e_.resumos.acumula(r_.campos_);
    // The texts were filled before this row was counted, so they are written again with the new
    // values, replacing what Format left in them. BeforePrint comes later and sees the new ones.
    for (const auto& c : b.secao->controles())
        if (c->resumo != Resumo::Nenhum && e_.resumos.contem(c.get()))
            c->texto = FormataValor(e_.resumos.valor(c.get()), c->formato);
}

// Places a band over the full width. Its row is counted after any break, so the footer of the page
// just closed leaves it out. A hidden band prints nothing but its row still counts.
void Paginacao::coloca(Bloco& b) {
    e_.coluna = 0;
    if (!b.visivel) {
        acumula(b);
        return;
    }
    const QuebraPagina q = b.secao->novaPagina;
    // A band with no height prints nothing, so a break pending after the last row opens no blank page.
    if ((e_.quebraPendente && b.altura > 0) ||
        ((q == QuebraPagina::Antes || q == QuebraPagina::AntesEDepois) && e_.conteudo))
        quebra();
    // After a break above, conteudo is false again, so this test cannot break a second time.
    if (e_.y + b.altura > e_.limite && e_.conteudo) quebra();
    acumula(b);
    emite(b, r_.pagina_.margemEsquerda, e_.y, true);
    e_.y += b.altura;
    e_.conteudo = true;
    if (q == QuebraPagina::Depois || q == QuebraPagina::AntesEDepois) e_.quebraPendente = true;
}

void Paginacao::colocaCabecalho(Bloco& b, int nivel) {
    // A header kept with its detail waits for it, and so do the headers inside it.
    if ((b.visivel && b.secao->mantemComDetalhe) || !e_.pendentes.isEmpty()) {
        e_.pendentes.append(b);
        return;
    }
    coloca(b);
    // Stored after placing, because the copy needs the items that printing has just built.
    if (b.visivel) e_.abertos[nivel] = b;
}

void Paginacao::esvaziaPendentes() {
    QList<Bloco> pendentes;
    pendentes.swap(e_.pendentes);
    for (Bloco& p : pendentes) {
        coloca(p);
        if (!p.visivel) continue;
        // A waiting block does not carry its level, so the level is found through its section.
        for (int n = 0; n < int(r_.grupos_.size()); ++n)
            if (r_.grupos_[n].cabecalho.get() == p.secao) e_.abertos[n] = p;
    }
}

void Paginacao::colocaDetalhe(Bloco& b) {
    if (!e_.pendentes.isEmpty()) {
        // Headers and detail are tested as one height, so they move together. At 14000 with a
        // limit of 15338, headers of 400 and 300 and a detail of 700 would end at 15400, so the
        // break comes before the first header.
        double juntos = b.visivel ? b.altura : 0;
        for (const Bloco& p : e_.pendentes)
            juntos += p.visivel ? p.altura : 0;
        if ((e_.quebraPendente || e_.y + juntos > e_.limite) && e_.conteudo) quebra();
        esvaziaPendentes();
    }
    if (!b.visivel) {
        acumula(b);
        return;
    }
    Secao& s = *b.secao;
    const int colunas = qMax(1, s.colunas);
    if (colunas == 1) {
        coloca(b);
        return;
    }
    if (e_.coluna == 0) {
        coloca(b); // starts the row: breaks the page when needed
        // coloca may have changed the page and has moved y past the band, so the top of the row is
        // worked out backwards from y.
        e_.yLinhaColunas = e_.y - b.altura;
        e_.alturaLinhaColunas = b.altura;
    } else {
        // With 3 columns, a width of 10800 and gaps of 300, a column is (10800 - 600) / 3 = 3400
        // wide, and the second starts 3700 from the margin.
        const double largura = (r_.pagina_.larguraImpressao - (colunas - 1) * s.espacoColunas) / colunas;
        const double x = r_.pagina_.margemEsquerda + e_.coluna * (largura + s.espacoColunas);
        acumula(b);
        emite(b, x, e_.yLinhaColunas, true);
        // The next row starts below the tallest detail of this one.
        e_.alturaLinhaColunas = qMax(e_.alturaLinhaColunas, b.altura);
        e_.y = e_.yLinhaColunas + e_.alturaLinhaColunas;
        if (s.novaPagina == QuebraPagina::Depois || s.novaPagina == QuebraPagina::AntesEDepois)
            e_.quebraPendente = true;
    }
    // A pending break ends the row early: column 0 sends the next detail through coloca, which
    // makes the break.
    e_.coluna = e_.quebraPendente ? 0 : (e_.coluna + 1) % colunas;
}

void Paginacao::colocaRodape(Bloco& b, int nivel) {
    esvaziaPendentes();
    coloca(b);
    // Closed after the footer is placed, so if the footer moves to a new page, its repeating
    // header is still shown there.
    e_.abertos[nivel].reset();
}

void Paginacao::preencheTotais() {
    const int total = e_.doc.paginas();
    for (const auto& t : e_.totais)
        e_.doc.trocaTexto(t.pagina, t.item, FormataValor(total, t.formato));
}

} // namespace comum
