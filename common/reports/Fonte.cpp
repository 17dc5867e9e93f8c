#include "Fonte.h"
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextLayout>

namespace comum {

namespace {

// A device of 1440 dots per inch: one pixel is one twip, so metrics come out in twips.
const QImage& DispositivoTwips() {
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        const int dpm = qRound(1440.0 / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}

} // namespace

QString FamiliaReal(const QString& nome) {
    const QString n = nome.trimmed().toLower();
    if (n == u"arial" || n == u"ms sans serif" || n == u"helvetica" || n.isEmpty())
        return QStringLiteral("Liberation Sans");
    if (n == u"times new roman" || n == u"times") return QStringLiteral("Liberation Serif");
    if (n == u"courier new" || n == u"courier") return QStringLiteral("Liberation Mono");
    return nome;
}

static void aplicaEstilo(QFont& f, const Fonte& fonte) {
    f.setFamily(FamiliaReal(fonte.nome));
    f.setBold(fonte.negrito);
    f.setItalic(fonte.italico);
    f.setUnderline(fonte.sublinhado);
    f.setStrikeOut(fonte.riscado);
    // Unhinted outlines scale linearly, so screen, printer and measurement agree.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
}

QFont FonteQt(const Fonte& fonte) {
    QFont f;
    aplicaEstilo(f, fonte);
    f.setPointSizeF(fonte.tamanho > 0 ? fonte.tamanho : 10);
    return f;
}

QFont FonteEmTwips(const Fonte& fonte) {
    QFont f;
    aplicaEstilo(f, fonte);
    f.setPixelSize(qMax(1, qRound((fonte.tamanho > 0 ? fonte.tamanho : 10) * 20)));
    return f;
}

namespace {

// Metrics per font, kept because the engine measures thousands of texts of a few fonts. Never
// destroyed: fonts must not be released after the application object is gone.
const QFontMetricsF& Metricas(const Fonte& fonte) {
    static auto* cache = new QHash<QString, QFontMetricsF*>;
    const QString chave = fonte.nome + QChar(1) + QString::number(fonte.tamanho) + QChar(1) +
                          QChar(u'0' + (fonte.negrito ? 1 : 0) + (fonte.italico ? 2 : 0));
    auto it = cache->find(chave);
    if (it == cache->end())
        it = cache->insert(chave, new QFontMetricsF(FonteQt(fonte), &const_cast<QImage&>(DispositivoTwips())));
    return **it;
}

} // namespace

double LarguraTexto(const Fonte& fonte, const QString& texto) {
    return Metricas(fonte).horizontalAdvance(texto);
}

double AlturaLinha(const Fonte& fonte) {
    return Metricas(fonte).height();
}

double Ascendente(const Fonte& fonte) {
    return Metricas(fonte).ascent();
}

double AlturaTexto(const Fonte& fonte, const QString& texto, double largura) {
    const QFontMetricsF& m = Metricas(fonte);
    if (texto.isEmpty()) return m.height();
    const QRectF r = m.boundingRect(QRectF(0, 0, qMax(1.0, largura), 1e9), Qt::TextWordWrap, texto);
    return qMax(m.height(), r.height());
}

} // namespace comum
