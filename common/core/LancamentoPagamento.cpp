/*
 * Checks a payment line typed by hand and proposes the contents of a new one. The two PodeGravar
 * functions answer with a field code, or -1 when nothing stops the line. PropoeLancamento works
 * from the grid's last row, its row count and the sum of its values, and carries bank and cheque
 * from call to call in the caller's MemoriaLancamento. The other functions turn typed dates and
 * cheque numbers into stored form, handle the value warning and look up a bank account.
 */
#include "LancamentoPagamento.h"
#include "BancoDados.h"
#include "DataUtil.h"
#include "LinhasEditaveis.h"
#include "Servicos.h"
#include "VB.h"
#include <limits>

namespace comum {

namespace {
bool vazio(const QString& texto) {
    return texto.trimmed().isEmpty();
}
} // namespace

int PodeGravarPagto(const CamposLancamento& campos) {
    if (vazio(campos.vencimento)) return 0;
    // The value is tested before the payment date because only codes 0 and 2 stop a save: with
    // both blank, answering 1 first would hide the missing value.
    if (vazio(campos.valor)) return 2;
    if (vazio(campos.pagamento)) return 1;
    if (vazio(campos.banco)) return 3;
    if (vazio(campos.cheque)) return 4;
    return -1;
}

int PodeGravarLancto(const CamposLancamento& campos, bool valorEhNumero) {
    if (!IsDate(campos.vencimento.trimmed())) return 0;
    const bool semBanco = vazio(campos.banco);
    const bool semCheque = vazio(campos.cheque);
    // A payment date alone is enough here; once a bank or a cheque is given, the last two tests
    // require the other. The value is judged by valorEhNumero alone, as campos.valor is not read.
    if (semBanco && semCheque && vazio(campos.pagamento)) return 1;
    if (!valorEhNumero) return 2;
    if (!semBanco && semCheque) return 3;
    if (!semCheque && semBanco) return 4;
    return -1;
}

QString DataDaLinha(const QString& texto) {
    const QDate d = CDate(texto.trimmed());
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : texto.trimmed();
}

QString VencimentoProposto(const QString& dataDocumento, int linhas, const QDate& hoje) {
    const QDate documento = CDate(dataDocumento.trimmed());
    if (!documento.isValid()) return DataUtil(hoje);
    // The row count is the number of months, so the first line falls on the document's own date. A
    // document of 31 January with one row asks for 31 February, which becomes 3 March in a common
    // year, before the weekend adjustment.
    return DataUtil(DateSerial(documento.year(), documento.month() + linhas, documento.day()));
}

qint32 NumeroCheque(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return 0;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (!ok || n <= 0 || n > std::numeric_limits<qint32>::max()) return 0;
    return static_cast<qint32>(n);
}

qint32 NumeroChequeInicial(const QString& texto) {
    int i = 0;
    while (i < texto.size() && texto.at(i).isSpace())
        ++i;
    qint64 n = 0;
    for (; i < texto.size() && texto.at(i) >= u'0' && texto.at(i) <= u'9'; ++i) {
        n = n * 10 + (texto.at(i).unicode() - u'0');
        // Tested after every digit, so n stays far from overflowing its 64 bits however long the
        // text is; "2147483648" gives 0.
        if (n > std::numeric_limits<qint32>::max()) return 0;
    }
    return static_cast<qint32>(n);
}

PropostaLancamento PropoeLancamento(const QStringList& linhas, const ColunasLancamento& colunas,
                                    const QString& dataDocumento, Moeda valorDocumento, const CamposLancamento& campos,
                                    const QDate& hoje, MemoriaLancamento& memoria) {
    PropostaLancamento p;
    p.vencimento = VencimentoProposto(dataDocumento, static_cast<int>(linhas.size()), hoje);

    if (!linhas.isEmpty()) {
        const QString& ultima = linhas.last();
        memoria.UltimoBanco = CelulaDaLinha(ultima, colunas.banco);
        // A blank cheque leaves the remembered number alone, while the bank above is replaced even
        // by a blank. After 101 the offer is 102; if that row is then stored without a cheque, the
        // next offer is 103.
        const QString cheque = CelulaDaLinha(ultima, colunas.cheque);
        // Digits only unless the window reads cheques by their leading digits: a number with
        // letters then gives no next number rather than a wrong one.
        if (!cheque.isEmpty())
            memoria.UltimoCheque =
                colunas.chequePelosDigitosIniciais ? NumeroChequeInicial(cheque) : NumeroCheque(cheque);
    } else {
        // With no rows left, nothing remembered from earlier ones may be offered.
        memoria.UltimoBanco.clear();
        memoria.UltimoCheque = 0;
    }

    if (!vazio(memoria.UltimoBanco) && vazio(campos.banco)) p.banco = memoria.UltimoBanco;

    // Zero means no known number, and the upper test keeps the increment within 32 bits. The
    // memory advances as soon as the number is offered, whether or not it is used.
    if (vazio(campos.cheque) && memoria.UltimoCheque != 0 &&
        memoria.UltimoCheque < std::numeric_limits<qint32>::max()) {
        ++memoria.UltimoCheque;
        p.cheque = QString::number(memoria.UltimoCheque);
    }

    // Updated on every call, even when nothing is offered, and it can go negative. A document of
    // 1000 with rows of 300 and 300 offers 400; rows adding up to 1000 or more offer no value.
    memoria.RestoPagto = valorDocumento - SomaColuna(linhas, colunas.valor);
    if (vazio(campos.valor) && memoria.RestoPagto > Moeda()) {
        p.temValor = true;
        p.valor = memoria.RestoPagto;
    }
    return p;
}

bool PrecisaAvisoValor(const QString& textoValor, Moeda valor) {
    return vazio(textoValor) || valor <= Moeda();
}

void AvisaValor() {
    MsgBox(QStringLiteral("A soma dos valores já incluidos, é igual ou superior\r"
                          "ao valor total declarado. Caso seja verdade, o valor\r"
                          "adicional será considerado como pagto de multa ou juro."),
           vb::OKOnly | vb::Exclamation, QString::fromUtf8(TituloAvisoValor));
}

QString PresetDataPagto(const QString& textoPagamento, const QString& vencimentoDoBuffer) {
    return vazio(textoPagamento) ? vencimentoDoBuffer : textoPagamento;
}

QString ContaBancariaGuardada(BancoDados& banco, const QString& descricao) {
    const QString texto = descricao.trimmed();
    if (texto.isEmpty()) return {};
    const QVariant v = banco.valor(
        QStringLiteral("SELECT trim(Descricao) FROM BancosContas WHERE trim(Descricao) = ? COLLATE PTBR LIMIT 1"),
        {texto});
    // A null result becomes an empty text, the same answer a blank description gets without a
    // query. Otherwise the stored spelling is returned, not the typed one.
    return v.isNull() ? QString() : v.toString();
}

} // namespace comum
