/*
 * Builds the controls of a report band and adjusts their text and pictures. The band's factory
 * methods go through adiciona, which stores the control and hands back a reference, so a design
 * can go on setting properties on the result or pass it to Texto or Inteiro. Later, event code
 * finds the same control by name.
 */
#include "Secao.h"
#include <QFileInfo>
#include <QImageReader>

namespace comum {

// The old picture is dropped first, so a failed load leaves none rather than the previous row's.
// Auto-transform applies the orientation stored in the file.
bool Controle::carregaFigura(const QString& arquivo) {
    figura = QImage();
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile()) return false;
    QImageReader leitor(arquivo);
    leitor.setAutoTransform(true);
    figura = leitor.read();
    return !figura.isNull();
}

Controle& Texto(Controle& c, double pontos, bool negrito, Alinhamento alinhamento) {
    c.fonte.tamanho = pontos;
    c.fonte.negrito = negrito;
    c.alinhamento = alinhamento;
    c.quebraLinhas = false;
    return c;
}

// Passing the bool third selects the other overload, so this does not call itself.
Controle& Texto(Controle& c, double pontos, Alinhamento alinhamento, bool negrito) {
    return Texto(c, pontos, negrito, alinhamento);
}

// The ascent is taken before the size changes, so top plus ascent stays constant from call to
// call: if it falls from 180 to 144, the top moves down 36, and a later call at the full size
// moves it back up.
Controle& Inteiro(Controle& c, double pontos, double minimo) {
    const double base = Ascendente(c.fonte);
    c.fonte.tamanho = pontos;
    // Shrinks in half-point steps, the last one clamped to minimo; at that size the text may still
    // be too wide. A pontos at or below minimo is used as given.
    while (c.fonte.tamanho > minimo &&
           LarguraTexto(c.fonte, c.texto) + LarguraTexto(c.fonte, QStringLiteral(" ")) > c.caixa.width())
        c.fonte.tamanho = qMax(minimo, c.fonte.tamanho - 0.5);
    // A smaller top-aligned text stands on the base line of the row's other texts, its box's foot
    // where it was so the band keeps its height (and back at its place at its own size again).
    c.caixa.setTop(c.caixa.top() + base - Ascendente(c.fonte));
    return c;
}

// Each control has its own allocation, so references returned earlier stay valid as the vector
// grows. Names are not checked for duplicates.
Controle& Secao::adiciona(TipoControle tipo, const QString& nome, const QRectF& caixa) {
    controles_.push_back(std::make_unique<Controle>(tipo, nome));
    controles_.back()->caixa = caixa;
    return *controles_.back();
}

Controle& Secao::rotulo(const QString& nome, const QRectF& caixa, const QString& texto) {
    Controle& c = adiciona(TipoControle::Rotulo, nome, caixa);
    c.texto = texto;
    return c;
}

Controle& Secao::campo(const QString& nome, const QRectF& caixa, const QString& campoDados, const QString& formato) {
    Controle& c = adiciona(TipoControle::Campo, nome, caixa);
    c.campo = campoDados;
    c.formato = formato;
    return c;
}

// A summary is an ordinary field control with a function set; grupoDoResumo stays empty unless the
// caller fills it.
Controle& Secao::resumo(const QString& nome, const QRectF& caixa, const QString& campoDados, Resumo funcao,
                        AlcanceResumo alcance, const QString& formato) {
    Controle& c = campo(nome, caixa, campoDados, formato);
    c.resumo = funcao;
    c.alcance = alcance;
    return c;
}

Controle& Secao::figura(const QString& nome, const QRectF& caixa) {
    return adiciona(TipoControle::Figura, nome, caixa);
}

Controle& Secao::linha(const QString& nome, double x1, double y1, double x2, double y2) {
    // The corners are kept as given: a line from x 5000 to x 0 has width -5000, which preserves
    // its direction.
    return adiciona(TipoControle::Linha, nome, QRectF(QPointF(x1, y1), QPointF(x2, y2)));
}

Controle& Secao::caixa(const QString& nome, const QRectF& caixa, const QColor& fundo) {
    Controle& c = adiciona(TipoControle::Caixa, nome, caixa);
    c.fundo = fundo;
    return c;
}

Controle& Secao::marca(const QString& nome, const QRectF& caixa) {
    return adiciona(TipoControle::Marca, nome, caixa);
}

Controle& Secao::numeroPagina(const QString& nome, const QRectF& caixa, const QString& formato) {
    Controle& c = adiciona(TipoControle::NumeroPagina, nome, caixa);
    c.formato = formato;
    return c;
}

Controle& Secao::totalPaginas(const QString& nome, const QRectF& caixa, const QString& formato) {
    Controle& c = adiciona(TipoControle::TotalPaginas, nome, caixa);
    c.formato = formato;
    return c;
}

// With duplicate names the control added first is returned.
Controle* Secao::controle(const QString& nome) const {
    for (const auto& c : controles_)
        if (c->nome().compare(nome, Qt::CaseInsensitive) == 0) return c.get();
    return nullptr;
}

} // namespace comum
