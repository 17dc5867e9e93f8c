#include "reports/ArquivoDocumento.h"
#include <QTextCursor>
#include <QTextDocument>

namespace vendas {

QByteArray ParaRtf(QTextDocument& documento) {
    return "{\\rtf1 " + documento.toPlainText().toLatin1() + "}";
}

bool DeRtf(QTextDocument& documento, const QByteArray& rtf, RegistroPagina& pagina) {
    Q_UNUSED(pagina);
    if (!rtf.startsWith("{\\rtf")) return false;
    documento.setPlainText(QString::fromLatin1(rtf));
    return true;
}

bool InsereRtf(QTextCursor& cursor, const QByteArray& rtf) {
    if (!rtf.startsWith("{\\rtf")) return false;
    cursor.insertText(QString::fromLatin1(rtf));
    return true;
}

} // namespace vendas
