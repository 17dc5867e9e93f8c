/*
 * Checks a typed web or mail address and opens it through the program service. AbrindoSite passes
 * on only the text rebuilt by EnderecoSeguro, never the raw input, and takes an empty result as a
 * refusal.
 */
#include "AbrindoSite.h"
#include "core/Servicos.h"
#include <QUrl>

namespace pessoas {

QString EnderecoSeguro(const QString& endereco) {
    const QString t = endereco.trimmed();
    if (t.isEmpty()) return {};
    if (t.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive)) {
        const QString destino = t.mid(7).trimmed();
        // One plain address: no query part, no blanks, no second recipient.
        if (destino.isEmpty() || destino.contains(QLatin1Char('?')) || destino.contains(QLatin1Char(',')) ||
            destino.contains(QLatin1Char(';')) || destino.contains(QLatin1Char(' ')) ||
            destino.count(QLatin1Char('@')) != 1)
            return {};
        // A percent sign is encoded too, so a typed "%0A" becomes "%250A" and does not decode to a
        // line break.
        return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(destino, "@.-_+"));
    }
    const QUrl url(t.contains(QStringLiteral("://")) ? t : QStringLiteral("http://") + t, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (esquema != QLatin1String("http") && esquema != QLatin1String("https")))
        return {};
    return url.toString(QUrl::FullyEncoded);
}

bool AbrindoSite(const QString& endereco) {
    const QString seguro = EnderecoSeguro(endereco);
    if (seguro.isEmpty()) {
        comum::MsgBox(QStringLiteral("Este endereço não pode ser aberto:\r") + endereco,
                      comum::vb::OKOnly | comum::vb::Exclamation, QStringLiteral("Endereço inválido"));
        return false;
    }
    return comum::servicos().programas->abreUrl(seguro);
}

} // namespace pessoas
