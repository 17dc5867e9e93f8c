/*
 * Reduces a document's stored rows to a SHA-256 text and compares it with one taken earlier, so
 * that a save can tell an unchanged document from an altered or deleted one. ImpressaoDocumento
 * feeds the header row and then the detail rows to an Impressao, which keeps them as marked text
 * until digest() hashes them. ConfereDocumento repeats that read and turns the outcome into a
 * Conferencia, which AvisaConferencia puts into words. An empty digest means throughout that the
 * header row was not found.
 */
#include "ImpressaoDocumento.h"
#include "BancoDados.h"
#include "Servicos.h"
#include "Transacao.h"
#include <QCryptographicHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace comum {

namespace {

// One stored value as text that tells its kind apart: Null, a number (a whole double written as a
// whole number, so 5 and 5.0 agree) or a text.
void AcrescentaValor(QByteArray& saida, const QVariant& v) {
    // Tested before the type, because a null QVariant can still carry one: a null integer would
    // otherwise be written as I0, the same as a stored zero.
    if (!v.isValid() || v.isNull()) {
        saida += "\x01N";
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Double: {
        const double d = v.toDouble();
        // Below this bound a whole double converts to an integer exactly, so 5.0 gives I5. The
        // finite test keeps infinities and NaN out of the cast. Other values, such as 0.5, are
        // written with 17 digits, enough to tell two different doubles apart.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
            saida += "\x01I" + QByteArray::number(static_cast<qlonglong>(d));
        else
            saida += "\x01"
                     "D" +
                     QByteArray::number(d, 'g', 17);
        return;
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        saida += "\x01I" + QByteArray::number(v.toLongLong());
        return;
    case QMetaType::QByteArray:
        // The literal is split because B is also a hex digit and would be read as part of the \x01
        // escape; the D above is split for the same reason.
        saida += "\x01"
                 "B" +
                 v.toByteArray().toHex();
        return;
    default:
        saida += "\x01T" + v.toString().toUtf8();
        return;
    }
}

QByteArray TextoDaLinha(const QSqlRecord& r) {
    QByteArray t;
    for (int i = 0; i < r.count(); ++i) {
        if (r.fieldName(i).compare(QLatin1String("Marca"), Qt::CaseInsensitive) == 0) continue;
        // The name goes in beside the value, so a value that moves to another column changes the
        // text. A Codigo of 5 gives Codigo, byte 1, I5, byte 2.
        t += r.fieldName(i).toUtf8();
        AcrescentaValor(t, r.value(i));
        t += '\x02';
    }
    return t;
}

} // namespace

void Impressao::cabecalho(const QSqlRecord& linha) {
    cabecalho_ = TextoDaLinha(linha);
}

void Impressao::detalhe(qsizetype parte, const QSqlRecord& linha) {
    if (parte >= detalhes_.size()) detalhes_.resize(parte + 1);
    detalhes_[parte].append(TextoDaLinha(linha));
}

QByteArray Impressao::digest() {
    if (cabecalho_.isEmpty()) return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(QByteArrayView("H"));
    h.addData(cabecalho_);
    // Sorts within one detail table only, and in place. Byte 3 opens each table even when it has
    // no rows, so a row moving between tables changes the digest; rows b and a hash as 3, a, 4, b,
    // 4.
    for (QList<QByteArray>& linhas : detalhes_) {
        std::sort(linhas.begin(), linhas.end());
        h.addData(QByteArrayView("\x03"));
        for (const QByteArray& l : linhas) {
            h.addData(l);
            h.addData(QByteArrayView("\x04"));
        }
    }
    return h.result().toHex();
}

QByteArray ImpressaoDocumento(BancoDados& banco, const FormaDocumento& forma, qint64 codigo) {
    Impressao impressao(forma.detalhes.size());
    // Held until the return: a save landing between the header query and a detail query would
    // otherwise give the digest of a mixture that was never stored.
    LeituraUnica leitura(banco);
    {
        const QString colunas =
            forma.colunas.isEmpty() ? QStringLiteral("*") : forma.colunas.join(QStringLiteral(", "));
        QSqlQuery q = banco.consulta(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(colunas, forma.cabecalho, forma.chave), {codigo});
        if (!q.next()) return {};
        impressao.cabecalho(q.record());
    }
    const QString chaveDetalhes = forma.chaveDetalhes.isEmpty() ? forma.chave : forma.chaveDetalhes;
    for (qsizetype i = 0; i < forma.detalhes.size(); ++i) {
        QSqlQuery q = banco.consulta(
            QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(forma.detalhes.at(i), chaveDetalhes), {codigo});
        while (q.next())
            impressao.detalhe(i, q.record());
    }
    return impressao.digest();
}

Conferencia ConfereDocumento(BancoDados& banco, const FormaDocumento& forma, qint64 codigo,
                             const QByteArray& mostrada) {
    const QByteArray guardada = ImpressaoDocumento(banco, forma, codigo);
    // Must come before the comparison: a deleted document and an empty mostrada would otherwise
    // count as Igual.
    if (guardada.isEmpty()) return Conferencia::Excluido;
    return guardada == mostrada ? Conferencia::Igual : Conferencia::Alterado;
}

namespace {

QString Titulo(const QString& nome, const QString& fim) {
    // "documento" with "alterado" gives "Documento alterado".
    return nome.left(1).toUpper() + nome.mid(1) + QLatin1Char(' ') + fim;
}

} // namespace

void AvisaDocumentoAlterado(const QString& nome) {
    MsgBox(QStringLiteral("Este %1 foi alterado em outro computador ou programa.\r"
                          "As alterações não foram gravadas.")
               .arg(nome),
           vb::OKOnly | vb::Information, Titulo(nome, QStringLiteral("alterado")));
}

void AvisaDocumentoExcluido(const QString& nome) {
    MsgBox(QStringLiteral("Este %1 foi excluído em outro computador.\r"
                          "As alterações não foram gravadas.")
               .arg(nome),
           vb::OKOnly | vb::Information, Titulo(nome, QStringLiteral("excluído")));
}

void AvisaDocumentoPedidoExcluido(const QString& nome) {
    MsgBox(QStringLiteral("Este %1 foi excluído em outro computador.").arg(nome), vb::OKOnly | vb::Information,
           Titulo(nome, QStringLiteral("excluído")));
}

void AvisaConferencia(Conferencia c, const QString& nome) {
    if (c == Conferencia::Alterado) AvisaDocumentoAlterado(nome);
    if (c == Conferencia::Excluido) AvisaDocumentoExcluido(nome);
}

} // namespace comum
