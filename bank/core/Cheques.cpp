/*
 * Holds the cheque-printing measures, currency names and amount in words in one state shared by
 * the whole process, and prepares the texts that go on a cheque. Measures go between BancosContas
 * and a layout through one column list that fixes the order for both reading and writing. The
 * amount is spelled out, given its currency names, then split over two lines and padded by a width
 * function the caller supplies.
 */
#include "Cheques.h"
#include "core/BancoDados.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <limits>

namespace banco {

namespace {

struct EstadoModulo {
    comum::LayoutCheque medidas;
    std::optional<comum::NomesMoeda> nomes;
    QString extenso;
};

// Built at first use and kept until the program ends; the accessors hand out references into it,
// so a change through one is seen by every caller.
EstadoModulo& estado() {
    static EstadoModulo e;
    return e;
}

// Null counts as 0, and values outside the 16-bit range stop at its ends: 40000 becomes 32767.
int Em16Bits(const QVariant& v) {
    if (v.isNull()) return 0;
    const qint64 n = v.toLongLong();
    return int(std::clamp<qint64>(n, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

// The 27 column names in storage order; built from the fixed field count only, never from input.
QStringList ColunasMedidas() {
    // The order is T0, E0, L0, T1 and so on; LerMedidas and GravarMedidas count on these groups of
    // three.
    QStringList c;
    for (int i = 0; i < CamposCheque; ++i)
        c << QStringLiteral("T%1").arg(i) << QStringLiteral("E%1").arg(i) << QStringLiteral("L%1").arg(i);
    return c;
}

// Appends fill characters until the line is wider than its width, or a character adds no width.
void Completa(QString& linha, double limite, QChar c1, QChar c2, const std::function<double(const QString&)>& largura) {
    // The width is measured on the whole line each time, not added up per character. With
    // characters one unit wide and a limit of 10, a line of 8 grows to 11: the fill stops just
    // past the limit.
    double atual = largura(linha);
    for (;;) {
        for (QChar c : {c1, c2}) {
            if (atual > limite) return;
            const double nova = largura(linha + c);
            // Without this stop, a character of no width would keep the loop running for ever.
            if (nova <= atual) return;
            linha += c;
            atual = nova;
        }
    }
}

} // namespace

// A name's position is the field's index, as CampoDoNome returns it, so reordering the list
// changes which field a name selects.
const QStringList& NomesCamposCheque() {
    static const QStringList nomes{QStringLiteral("Valor Numérico"),
                                   QStringLiteral("Extenso - Primeira Linha"),
                                   QStringLiteral("Extenso - Segunda Linha"),
                                   QStringLiteral("Nominalidade"),
                                   QStringLiteral("Cidade Emissão"),
                                   QStringLiteral("Dia"),
                                   QStringLiteral("Mês"),
                                   QStringLiteral("Ano"),
                                   QStringLiteral("Lembrete p/ Pré-datado")};
    return nomes;
}

// Needs the exact name, case and accents included; any other text gives -1.
int CampoDoNome(const QString& nome) {
    return int(NomesCamposCheque().indexOf(nome));
}

comum::LayoutCheque& MedidasCheque() {
    return estado().medidas;
}

void MedidasPadrao(comum::LayoutCheque& layout) {
    layout = comum::Padrao();
}

void LerMedidas(comum::BancoDados& banco, qint64 CodigoBanco, comum::LayoutCheque& layout) {
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT ") + ColunasMedidas().join(QStringLiteral(", ")) +
                                     QStringLiteral(" FROM BancosContas WHERE CodigoBanco = ?"),
                                 {CodigoBanco});
    // Thrown before the layout is touched, so a missing account leaves the caller's measures as
    // they were.
    if (!q.next()) throw comum::ErroBanco(3021, QStringLiteral("Nenhum registro atual."));
    for (int i = 0; i < CamposCheque; ++i) {
        const auto n = static_cast<size_t>(i);
        // Field i starts at column 3 * i: field 2 reads columns 6, 7 and 8.
        layout.Topo[n] = Em16Bits(q.value(3 * i));
        layout.Esquerda[n] = Em16Bits(q.value(3 * i + 1));
        layout.Largura[n] = Em16Bits(q.value(3 * i + 2));
    }
}

void GravarMedidas(comum::BancoDados& banco, qint64 CodigoBanco, const comum::LayoutCheque& layout) {
    QStringList atribuicoes;
    for (const QString& c : ColunasMedidas())
        atribuicoes << c + QStringLiteral(" = ?");
    QVariantList valores;
    for (int i = 0; i < CamposCheque; ++i) {
        const auto n = static_cast<size_t>(i);
        valores << qint16(layout.Topo[n]) << qint16(layout.Esquerda[n]) << qint16(layout.Largura[n]);
    }
    // Goes last because the WHERE placeholder follows the 27 assignments.
    valores << CodigoBanco;
    comum::Transacao t(banco);
    const int linhas =
        banco.executa(QStringLiteral("UPDATE BancosContas SET ") + atribuicoes.join(QStringLiteral(", ")) +
                          QStringLiteral(" WHERE CodigoBanco = ?"),
                      valores);
    // No row changed means there is nothing to confirm; the throw leaves before confirma.
    if (linhas < 1) throw comum::ErroBanco(3167, QStringLiteral("O registro foi excluído."));
    t.confirma();
}

// An empty value clears the cache, so the next NomesMoedaCheque reads the names from the database
// again.
void DefineNomesMoeda(const std::optional<comum::NomesMoeda>& nomes) {
    estado().nomes = nomes;
}

// Reads the database only while no names are held. The reference points into the shared state, so
// don't keep it across a call to DefineNomesMoeda.
const comum::NomesMoeda& NomesMoedaCheque(comum::BancoDados& banco) {
    if (!estado().nomes) estado().nomes = comum::LeNomesMoeda(banco);
    return *estado().nomes;
}

QString& ExtensoCheque() {
    return estado().extenso;
}

QString PassaExtenso(comum::BancoDados& banco, const QString& Valor) {
    return TrocaMoedas(banco, comum::Extenso(Valor).trimmed());
}

QString TrocaMoedas(comum::BancoDados& banco, const QString& texto) {
    return comum::SubstituindoMoedas(texto, true, NomesMoedaCheque(banco));
}

// Only the first character after trimming counts; blank text fills with spaces.
QChar CaractereComplemento(const QString& texto) {
    const QString t = texto.trimmed();
    return t.isEmpty() ? QChar(u' ') : t.at(0);
}

// The three known styles also trim; an unknown style returns the text untouched, outer blanks
// included.
QString AplicaEstilo(const QString& texto, const QString& estilo) {
    const QString s = estilo.trimmed();
    if (s == QStringLiteral("Minúsculas")) return texto.toLower().trimmed();
    if (s == QStringLiteral("Maiúsculas")) return texto.toUpper().trimmed();
    if (s == QStringLiteral("Normal")) return texto.trimmed();
    return texto;
}

QDate UmMesDepois(const QDate& data) {
    if (!data.isValid()) return {};
    // December passes month 13 and 31 January passes day 31 of February; DateSerial settles both.
    return comum::DateSerial(data.year(), data.month() + 1, data.day());
}

QString MesComMaiuscula(const QDate& data) {
    if (!data.isValid()) return {};
    QString m = comum::NomeDoMes(data.month()).trimmed();
    if (!m.isEmpty()) m[0] = m.at(0).toUpper();
    return m;
}

// Drops everything up to the first blank but keeps a leading minus: "-R$ 10,00" becomes "-10,00".
// Text without a blank comes back unchanged.
QString SemSimboloMoeda(const QString& texto) {
    const qsizetype branco = texto.indexOf(u' ');
    if (branco < 0) return texto;
    const QString resto = texto.mid(branco + 1).trimmed();
    return texto.startsWith(u'-') ? u'-' + resto : resto;
}

// Breaks at the last blank that lets the first line fit, hyphen included. At one unit per
// character and a width of 10, "cento e vinte reais" fails at 15 units and then gives "cento e -"
// and "vinte reais".
LinhasExtenso SeparaExtenso(const QString& palavras, double largura1, double largura2, QChar complemento1,
                            QChar complemento2, const std::function<double(const QString&)>& largura) {
    LinhasExtenso r;
    if (largura(palavras) > largura1) {
        bool separou = false;
        for (qsizetype p = palavras.size() - 1; p >= 0; --p) {
            if (palavras.at(p) != u' ') continue;
            r.linha1 = (palavras.left(p + 1) + u'-').trimmed();
            r.linha2 = palavras.mid(p + 1).trimmed();
            separou = true;
            // If no break fits, the loop ends on the cut at the first blank, which leaves the
            // shortest first line.
            if (largura(r.linha1) <= largura1) break;
        }
        // Words without a blank are never dropped: they stay whole on the first line.
        if (!separou) r.linha1 = palavras;
    } else {
        r.linha1 = palavras;
    }
    // With words on the second line only that line is filled, as the first already ends in its
    // hyphen. Otherwise the fill follows the words on the first line and takes up the whole second
    // line.
    if (!r.linha2.isEmpty()) {
        r.linha2 += u' ';
        Completa(r.linha2, largura2, complemento1, complemento2, largura);
    } else {
        r.linha1 += u' ';
        Completa(r.linha1, largura1, complemento1, complemento2, largura);
        Completa(r.linha2, largura2, complemento1, complemento2, largura);
    }
    return r;
}

} // namespace banco
