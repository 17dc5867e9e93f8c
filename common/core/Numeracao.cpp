/*
 * Steps document numbers and stores the last one taken. DadosDoContador gives each counter its
 * column and kind letter; NumeroProposto and TomandoNumero both read the first row of DadosEmpresa
 * and pass the old number to ProximoNumero, but only TomandoNumero writes the result back. A
 * proposal reserves nothing, so the number taken at the save can differ from the one shown, and
 * AvisaNumeroTrocado then tells the user both.
 */
#include "Numeracao.h"
#include "BancoDados.h"
#include "Servicos.h"
#include "VB.h"
#include <QVariant>
#include <cmath>
#include <stdexcept>

namespace comum {

namespace {

// The character with the next code, "A" after "Z": one wheel of the series odometer. Only an exact
// upper-case "Z" rolls over.
QChar ProximaLetra(QChar letra, bool* virou) {
    *virou = letra == u'Z';
    return *virou ? QChar(u'A') : QChar(char16_t(letra.unicode() + 1));
}

// The digits' value written in decimal without blanks. Whole numbers (every counter the programs
// write) are plain integers; a hand-edited fraction or exponent keeps the runtime's short form.
QString EmDecimal(double valor) {
    // Below 1e15 a double holds whole numbers exactly, so the cast loses nothing.
    if (std::isfinite(valor) && valor == std::floor(valor) && std::fabs(valor) < 1e15)
        return QString::number(static_cast<qint64>(valor));
    return QString::number(valor, 'g', 15).toUpper();
}

struct Coluna {
    const char* nome;
    const char* letra;
};

Coluna DadosDoContador(Contador contador) {
    switch (contador) {
    case Contador::Pedido:
        return {"UltimoPedido", "P"};
    case Contador::Orcamento:
        return {"UltimoOrcamento", "O"};
    case Contador::OrdemFabricacao:
        return {"UltimaOrdemFabricacao", "F"};
    case Contador::OrdemEntrega:
        return {"UltimaOrdemEntrega", "E"};
    case Contador::RelVedididu:
        return {"UltimoRelVedididu", "M"};
    case Contador::ReciboClientes:
        return {"UltimoReciboClientes", "R"};
    case Contador::ReciboTerceiros:
        return {"UltimoReciboTerceiros", "D"};
    }
    // Reached only by a value cast from outside the enum; it stops before any SQL is built from
    // it.
    throw std::logic_error("contador desconhecido");
}

} // namespace

QString ProximoNumero(const QString& Anterior, const QString& Prefixo) {
    const QString digitos = Anterior.right(4);
    QChar primeira, segunda;
    // A short or empty Anterior simply leaves its letters out: an empty one gives the prefix and
    // four digits.
    const bool temPrimeira = Anterior.size() >= 2, temSegunda = Anterior.size() >= 3;
    if (temPrimeira) primeira = Anterior.at(1);
    if (temSegunda) segunda = Anterior.at(2);

    QString novos;
    if (digitos != QLatin1String("9999")) {
        // Padding on the left and keeping four characters restores the zeros: 13 + 1 makes
        // "000014", then "0014".
        novos = (QStringLiteral("0000") + EmDecimal(Val(digitos) + 1)).right(4);
    } else {
        // "9999" has four characters, so both letters are there.
        novos = QStringLiteral("0000");
        bool virou = false;
        // The second letter turns first and carries into the first only when it rolls over:
        // "PAB9999" gives "PAC0000", "PAZ9999" gives "PBA0000".
        segunda = ProximaLetra(segunda, &virou);
        if (virou) primeira = ProximaLetra(primeira, &virou);
    }
    QString r = Prefixo;
    if (temPrimeira) r += primeira;
    if (temSegunda) r += segunda;
    return r + novos;
}

QString ColunaDoContador(Contador contador) {
    return QString::fromLatin1(DadosDoContador(contador).nome);
}

QString LetraDoContador(Contador contador) {
    return QString::fromLatin1(DadosDoContador(contador).letra);
}

QString NumeroProposto(BancoDados& banco, Contador contador) {
    const Coluna c = DadosDoContador(contador);
    // The column name is put in as text because a bound parameter can stand for a value but not
    // for an identifier.
    const QString ultimo =
        banco.valor(QStringLiteral("SELECT %1 FROM DadosEmpresa ORDER BY rowid LIMIT 1").arg(QLatin1String(c.nome)))
            .toString();
    return ProximoNumero(ultimo, QString::fromLatin1(c.letra));
}

QString TomandoNumero(BancoDados& banco, Contador contador) {
    if (banco.nivelTransacao() == 0) throw std::logic_error("TomandoNumero fora de uma transação");
    const Coluna c = DadosDoContador(contador);
    const QString coluna = QLatin1String(c.nome);
    // The first row is the company's: the one the programs read.
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT rowid, %1 FROM DadosEmpresa ORDER BY rowid LIMIT 1").arg(coluna));
    if (!q.next()) throw ErroBanco(3021, QStringLiteral("Nenhum registro atual."));
    // The rowid ties the UPDATE to the very row that was read, should the table hold others.
    const qint64 linha = q.value(0).toLongLong();
    const QString numero = ProximoNumero(q.value(1).toString(), QString::fromLatin1(c.letra));
    // Ends the read before the same table is written; the values needed are already copied out.
    q.finish();
    banco.executa(QStringLiteral("UPDATE DadosEmpresa SET %1 = ? WHERE rowid = ?").arg(coluna), {numero, linha});
    return numero;
}

QString NumeroFormatado(const QString& numero) {
    return Format(numero, QStringLiteral("&&&-&&&&"));
}

QString TextoNumeroTrocado(const QString& proposto, const QString& gravado, bool nestePC) {
    if (nestePC)
        return QStringLiteral("O número %1 já foi usado neste computador.\rEste documento foi gravado com o número %2.")
            .arg(proposto, gravado);
    return QStringLiteral("O número %1 foi usado em outro computador.\rEste documento foi gravado com o número %2.")
        .arg(proposto, gravado);
}

void AvisaNumeroTrocado(const QString& proposto, const QString& gravado) {
    // Compared as stored; the format is applied only to the text shown.
    if (proposto == gravado) return;
    MsgBox(TextoNumeroTrocado(NumeroFormatado(proposto), NumeroFormatado(gravado)), vb::OKOnly | vb::Information,
           QStringLiteral("Número do documento"));
}

} // namespace comum
