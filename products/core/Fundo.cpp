/*
 * Turns a colour number into one line of text in the data folder and back, and picks system-colour
 * codes out from RGB values. GravaFundo and LeFundo leave the bytes to TextoFundo and LeTextoFundo
 * and take the path from ArquivoFundo. Nothing is kept between calls.
 */
#include "Fundo.h"
#include "core/Caminhos.h"
#include <QFile>
#include <QSaveFile>
#include <limits>

namespace produtos {

QByteArray TextoFundo(qint32 cor) {
    QByteArray texto = cor < 0 ? QByteArray() : QByteArray(" ");
    texto += QByteArray::number(cor);
    texto += " \r\n";
    return texto;
}

std::optional<qint32> LeTextoFundo(const QByteArray& conteudo) {
    qsizetype fim = conteudo.indexOf('\n');
    QByteArray linha = fim < 0 ? conteudo : conteudo.left(fim);
    if (linha.endsWith('\r')) linha.chop(1);
    linha = linha.trimmed();
    if (linha.isEmpty()) return std::nullopt;
    bool ok = false;
    const qlonglong valor = linha.toLongLong(&ok);
    // Parsed as 64 bits first, so 2147483648 is refused here instead of wrapping to a negative
    // code.
    if (!ok || valor < std::numeric_limits<qint32>::min() || valor > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(valor);
}

QString ArquivoFundo(const QString& pastaDados) {
    return comum::ResolveCaminho(pastaDados, QStringLiteral("Dados\\background.dat"));
}

std::optional<qint32> LeFundo(const QString& pastaDados) {
    QFile arquivo(ArquivoFundo(pastaDados));
    if (!arquivo.open(QIODevice::ReadOnly)) return std::nullopt;
    // One short line is all the file holds; more is not a colour file.
    return LeTextoFundo(arquivo.read(256));
}

bool GravaFundo(const QString& pastaDados, qint32 cor) {
    // QSaveFile leaves the old file in place until commit(), so a failed write keeps the former
    // colour.
    QSaveFile arquivo(ArquivoFundo(pastaDados));
    if (!arquivo.open(QIODevice::WriteOnly)) return false;
    const QByteArray texto = TextoFundo(cor);
    if (arquivo.write(texto) != texto.size()) {
        arquivo.cancelWriting();
        return false;
    }
    return arquivo.commit();
}

int IndiceCorSistema(qint32 cor) {
    if (cor >= 0) return -1;
    const quint32 u = quint32(cor);
    // The upper 24 bits must be exactly 0x800000: 0x8000000C gives 12, while -1 (0xFFFFFFFF) is no
    // such code.
    if ((u & 0xFFFFFF00u) != 0x80000000u) return -1;
    const int indice = int(u & 0xFFu);
    return indice <= 24 ? indice : -1;
}

} // namespace produtos
