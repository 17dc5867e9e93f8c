/*
 * Turns text, numbers, amounts and dates into one another with fixed pt-BR conventions, as Basic's
 * own functions do. Each Format overload picks one of three printers: formataNumero for number
 * patterns, formataTexto for '@' and '&', formataData for dates. Numbers travel as a Decimal,
 * digits plus a power of ten, so arredondaLonge rounds the written digits and not a binary
 * fraction. Reading has two separate paths: leDecimalBR accepts or refuses a whole pt-BR text,
 * while Val takes whatever number the text starts with. The shared state is constant name tables,
 * so calls need no particular order.
 */
#include "VB.h"

#include <QStringList>
#include <charconv>
#include <cmath>

namespace comum {

namespace {

// Indexed by month minus one. The text holds non-ASCII letters, so readers convert it with
// QString::fromUtf8.
const char* const kMeses[12] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
const char* const kMesesCurtos[12] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                      "jul", "ago", "set", "out", "nov", "dez"};
// Sunday first, as the runtime numbers the days.
const char* const kDias[7] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                              "quinta-feira", "sexta-feira",   "sábado"};
// Qt numbers Monday 1 to Sunday 7; dayOfWeek() % 7 turns Sunday into 0 and so gives the index for
// this table and the one above.
const char* const kDiasCurtos[7] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};

bool ehBranco(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// ---- decimal rounding for Format ----

// The value of d rounded half away from zero to 'casas' decimals: integer digits (no leading
// zeros, empty for zero) and exactly 'casas' fraction digits.
void arredondaLonge(const Decimal& d, int casas, QByteArray* inteiro, QByteArray* fracao) {
    QByteArray digitos = d.digitos;
    // How far the digits must move to become a whole number of units of the last decimal kept.
    // 12.345 is "12345" with exponent -3; at 2 decimals desloca is -1, so one digit is cut, the
    // cut 5 rounds 1234 up to 1235, and the split gives "12" and "35".
    int desloca = d.expoente + casas;
    QByteArray n; // the value times 10^casas, as digits
    if (desloca >= 0) {
        n = digitos + QByteArray(desloca, '0');
    } else {
        const int corta = -desloca;
        // More digits to cut than exist: the value is below a tenth of the last unit, so it rounds
        // to zero. 0.005 at 1 decimal cuts 2 digits out of 1.
        if (corta > digitos.size()) {
            n = "0";
        } else {
            n = digitos.left(digitos.size() - corta);
            // The first digit cut decides alone, since half rounds away from zero. When every
            // digit is cut n is empty, and 0.5 at 0 decimals still becomes "1" through the prepend
            // below.
            if (digitos.at(digitos.size() - corta) >= '5') {
                // add one, carrying
                int i = n.size() - 1;
                // 9.99 at 1 decimal leaves "99"; both nines turn to 0, i ends at -1 and a new 1
                // goes in front, giving "100", that is 10.0.
                while (i >= 0 && n[i] == '9') {
                    n[i] = '0';
                    --i;
                }
                if (i >= 0)
                    n[i] = static_cast<char>(n[i] + 1);
                else
                    n.prepend('1');
            }
            // Every digit was cut and nothing was rounded up.
            if (n.isEmpty()) n = "0";
        }
    }
    // Pads to at least one digit before the decimals, so the split below has enough characters:
    // 0.05 at 2 decimals is "5", then "005".
    if (n.size() < casas + 1) n = QByteArray(casas + 1 - n.size(), '0') + n;
    *fracao = n.right(casas);
    QByteArray i = n.left(n.size() - casas);
    while (!i.isEmpty() && i.startsWith('0'))
        i.remove(0, 1);
    *inteiro = i;
}

// Looks at the digits alone: zero is zero whatever the exponent or sign, and an empty digit string
// counts as zero too.
bool decimalZero(const Decimal& d) {
    for (char c : d.digitos)
        if (c != '0') return false;
    return true;
}

Decimal decimalDeMoeda(Moeda m) {
    Decimal d;
    const std::int64_t v = m.dezMilesimos();
    d.negativo = v < 0;
    // Written through unsigned so the most negative value has a magnitude too.
    const std::uint64_t mag = d.negativo ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    d.digitos = QByteArray::number(static_cast<qulonglong>(mag));
    // The amount is a count of ten-thousandths, so 12.34 is 123400 with exponent -4 and no
    // rounding takes place.
    d.expoente = -4;
    return d;
}

// ---- pattern sections ----

// Splits a pattern at ';' outside quotes and escapes.
QStringList secoes(const QString& padrao) {
    // Returns at least one section, even for an empty pattern, which is why formataNumero may read
    // s[0] unchecked. Quotes and backslashes stay in the pieces because elementos interprets them
    // later.
    QStringList r;
    QString atual;
    bool aspas = false;
    for (int i = 0; i < padrao.size(); ++i) {
        const QChar c = padrao.at(i);
        if (c == u'"') aspas = !aspas;
        // Copies the escaped pair whole, so "\;" does not split and an escaped quote does not open
        // a quoted stretch. Inside quotes a backslash is an ordinary character, as in elementos.
        if (!aspas && c == u'\\' && i + 1 < padrao.size()) {
            atual += c;
            atual += padrao.at(++i);
            continue;
        }
        if (!aspas && c == u';') {
            r << atual;
            atual.clear();
            continue;
        }
        atual += c;
    }
    // The last section is added even when empty: "0.00;" gives two sections, the second empty.
    r << atual;
    return r;
}

// One element of a number pattern: a placeholder ('0', '#', '.', ',', '%') or literal text.
struct Elemento {
    // Keeps a quoted or escaped '%', '0' or '#' apart from the placeholder with the same text;
    // every test on texto must look at this first.
    bool literal;
    QString texto;
};

QList<Elemento> elementos(const QString& secao) {
    QList<Elemento> r;
    for (int i = 0; i < secao.size(); ++i) {
        const QChar c = secao.at(i);
        if (c == u'"') {
            const int fim = secao.indexOf(u'"', i + 1);
            // An unclosed quote runs to the end of the section.
            const int ate = fim < 0 ? secao.size() : fim;
            r.append({true, secao.mid(i + 1, ate - i - 1)});
            i = ate;
        } else if (c == u'\\' && i + 1 < secao.size()) {
            r.append({true, QString(secao.at(++i))});
        } else if (c == u'0' || c == u'#' || c == u'.' || c == u',' || c == u'%') {
            r.append({false, QString(c)});
        } else {
            r.append({true, QString(c)});
        }
    }
    return r;
}

QString agrupa(const QByteArray& inteiro) {
    QString r;
    const int n = inteiro.size();
    for (int i = 0; i < n; ++i) {
        // A point goes in when the digits still to come are a multiple of three: in "1234567"
        // before the 2 (six left) and before the 5 (three left), giving "1.234.567".
        if (i > 0 && (n - i) % 3 == 0) r += u'.';
        r += QLatin1Char(inteiro.at(i));
    }
    return r;
}

// Formats the magnitude of d with one section of a number pattern; no sign.
QString formataSecao(Decimal d, const QString& secao) {
    const QList<Elemento> els = elementos(secao);
    // primeiro and ultimo bound the digit area, from the first to the last '0', '#' or '.'. Text
    // before it is the prefix, text after it the suffix; -1 means not found.
    int primeiro = -1, ultimo = -1, ponto = -1;
    bool porCento = false;
    for (int i = 0; i < els.size(); ++i) {
        if (els[i].literal) continue;
        if (els[i].texto == u"%") {
            porCento = true;
            continue;
        }
        // The first point is the decimal one; digit placeholders after it count as decimals.
        if (els[i].texto == u"." && ponto < 0) ponto = i;
        if (els[i].texto == u"0" || els[i].texto == u"#" || els[i].texto == u".") {
            if (primeiro < 0) primeiro = i;
            ultimo = i;
        }
    }
    QString prefixo, sufixo;
    auto textoDe = [&](int de, int ate) {
        QString t;
        for (int i = de; i < ate; ++i)
            t += els[i].texto == u"%" && !els[i].literal ? QStringLiteral("%") : els[i].texto;
        return t;
    };
    // Multiplies by 100 through the exponent, so no digit changes: 0.125 is 125 with exponent -3,
    // then -1, printed as 12,5. It has to come before the rounding.
    if (porCento) d.expoente += 2;
    // This is how a section such as "\"isento\"" prints fixed words in place of the value.
    if (primeiro < 0) // no digits at all: the literal text only
        return textoDe(0, els.size()).remove(u',');
    prefixo = textoDe(0, primeiro);
    sufixo = textoDe(ultimo + 1, els.size());

    // Integer digits are mandatory from the first '0' on; fraction digits up to the last '0'.
    int zerosInteiro = 0, casas = 0, zerosFracao = 0;
    bool agrupar = false, visto = false, achouZero = false;
    QString literaisMeio; // literal text among the digits, kept after the integer part
    for (int i = primeiro; i <= ultimo; ++i) {
        const Elemento& e = els[i];
        if (e.literal) {
            literaisMeio += e.texto;
            continue;
        }
        const bool fracao = ponto >= 0 && i > ponto;
        if (e.texto == u"0" || e.texto == u"#") {
            if (fracao) {
                ++casas;
                // Ends as the position of the last '0' among the decimals: "0.0##" gives casas 3
                // and zerosFracao 1, so 2.5 prints "2,5" and 2 prints "2,0".
                if (e.texto == u"0") zerosFracao = casas;
            } else {
                achouZero = achouZero || e.texto == u"0";
                // Once a '0' is seen, the '#' after it is mandatory too: "#,##0" demands one
                // digit, "0##" three.
                if (achouZero) ++zerosInteiro;
                visto = true;
            }
        } else if (e.texto == u"," && !fracao && visto) {
            // A comma anywhere between the first integer placeholder and the point turns on
            // grouping by thousands for the whole integer part; its exact position does not
            // matter.
            agrupar = true;
        }
    }

    QByteArray inteiro, fracao;
    arredondaLonge(d, casas, &inteiro, &fracao);
    // Optional fraction digits drop their trailing zeros.
    while (fracao.size() > zerosFracao && fracao.endsWith('0'))
        fracao.chop(1);
    // arredondaLonge returns no integer digits for a value below one, so this padding writes the
    // leading 0. With "#.00" nothing is mandatory and 0.5 prints ",50". It must precede the
    // grouping: 1234 in "000,000" becomes "001234", then "001.234".
    if (inteiro.size() < zerosInteiro) inteiro = QByteArray(zerosInteiro - inteiro.size(), '0') + inteiro;

    QString r = prefixo;
    r += agrupar ? agrupa(inteiro) : QString::fromLatin1(inteiro);
    r += literaisMeio;
    // Depends on the pattern having a point, not on any decimals being left.
    if (ponto >= 0) r += u',';
    r += QString::fromLatin1(fracao);
    r += sufixo;
    return r;
}

// Rounded value at the section's decimals is zero (for the sign and the zero section).
bool arredondaParaZero(const Decimal& d, const QString& secao) {
    // Counts the decimals as formataSecao does, so that callers can drop the minus from a value
    // such as -0.004 in "0.00", which prints as "0,00".
    int casas = 0;
    bool fracao = false;
    for (const Elemento& e : elementos(secao)) {
        if (e.literal) continue;
        if (e.texto == u".")
            fracao = true;
        else if (fracao && (e.texto == u"0" || e.texto == u"#"))
            ++casas;
    }
    QByteArray i, f;
    arredondaLonge(d, casas, &i, &f);
    // The integer part comes back empty for zero, but the fraction keeps its zeros, so it is
    // searched for any other digit.
    return i.isEmpty() && !f.contains('1') && !f.contains('2') && !f.contains('3') && !f.contains('4') &&
           !f.contains('5') && !f.contains('6') && !f.contains('7') && !f.contains('8') && !f.contains('9');
}

QString textoDecimalSimples(const Decimal& d) {
    // Fewest digits, no grouping: as the runtime writes a number in text.
    if (decimalZero(d)) return QStringLiteral("0");
    const int n = d.digitos.size();
    // The power of ten of the first digit: "15" with exponent 19 gives 20 and prints "1,5E+20".
    // Plain notation covers powers from -15 to 14.
    const int expCientifico = d.expoente + n - 1;
    QString r = d.negativo ? QStringLiteral("-") : QString();
    if (expCientifico >= 15 || expCientifico < -15) {
        r += QLatin1Char(d.digitos.at(0));
        if (n > 1) r += u',' + QString::fromLatin1(d.digitos.mid(1));
        r += (expCientifico < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) +
             QStringLiteral("%1").arg(std::abs(expCientifico), 2, 10, QLatin1Char('0'));
        return r;
    }
    if (d.expoente >= 0) return r + QString::fromLatin1(d.digitos) + QString(d.expoente, u'0');
    const int casas = -d.expoente;
    QByteArray digitos = d.digitos;
    // Leaves at least one digit before the comma: 0.005 is "5" with 3 decimals, padded to "0005"
    // and split into "0,005".
    if (digitos.size() <= casas) digitos = QByteArray(casas - digitos.size() + 1, '0') + digitos;
    return r + QString::fromLatin1(digitos.left(digitos.size() - casas)) + u',' +
           QString::fromLatin1(digitos.right(casas));
}

QString formataNumero(const Decimal& d, const QString& padrao) {
    const QString nome = padrao.trimmed().toLower();
    if (padrao.isEmpty() || nome == u"general number") return textoDecimalSimples(d);
    if (nome == u"currency") {
        const QString t = formataSecao(d, QStringLiteral("#,##0.00"));
        // formataSecao writes no sign, so it is put here, ahead of the symbol: "-R$ 1.234,50". An
        // amount that rounds to 0,00 gets none.
        return (d.negativo && !arredondaParaZero(d, QStringLiteral("0.00")) ? QStringLiteral("-R$ ")
                                                                            : QStringLiteral("R$ ")) +
               t;
    }
    // The named formats call this function again with the pattern they stand for, and so share its
    // handling of signs.
    if (nome == u"fixed") return formataNumero(d, QStringLiteral("0.00"));
    if (nome == u"standard") return formataNumero(d, QStringLiteral("#,##0.00"));
    if (nome == u"percent") return formataNumero(d, QStringLiteral("0.00%"));

    const QStringList s = secoes(padrao);
    // Tests the value itself, not its rounded form: 0.001 in a three-section pattern is printed by
    // the first section, not the zero one.
    const bool zero = decimalZero(d);
    // Sections: positive; negative; zero. An empty one borrows the first.
    if (zero && s.size() >= 3 && !s[2].isEmpty()) return formataSecao(d, s[2]);
    // The negative section gets no automatic minus and must carry its own mark: -5 in
    // "0.00;(0.00)" prints "(5,00)".
    if (d.negativo && s.size() >= 2 && !s[1].isEmpty()) return formataSecao(d, s[1]);
    const QString secao = s[0];
    const QString t = formataSecao(d, secao);
    if (d.negativo && !arredondaParaZero(d, secao)) return u'-' + t;
    return t;
}

// ---- text patterns ('@', '&', '<', '>', '!') ----

QString formataTexto(const QString& texto, const QString& padrao) {
    // Set by '!' anywhere in the pattern; it changes which end of the text meets the placeholders
    // first.
    bool esquerdaParaDireita = false;
    // Applies to the whole text wherever the mark stands; with both marks present the last one
    // wins.
    int maiusculas = 0; // 1 upper, -1 lower
    QList<Elemento> els;
    for (int i = 0; i < padrao.size(); ++i) {
        const QChar c = padrao.at(i);
        if (c == u'!')
            esquerdaParaDireita = true;
        else if (c == u'>')
            maiusculas = 1;
        else if (c == u'<')
            maiusculas = -1;
        else if (c == u'@' || c == u'&')
            els.append({false, QString(c)});
        else if (c == u'\\' && i + 1 < padrao.size())
            els.append({true, QString(padrao.at(++i))});
        else if (c == u'"') {
            const int fim = padrao.indexOf(u'"', i + 1);
            const int ate = fim < 0 ? padrao.size() : fim;
            els.append({true, padrao.mid(i + 1, ate - i - 1)});
            i = ate;
        } else
            els.append({true, QString(c)});
    }
    QString t = maiusculas > 0 ? texto.toUpper() : maiusculas < 0 ? texto.toLower() : texto;
    int lugares = 0;
    for (const Elemento& e : els)
        if (!e.literal) ++lugares;
    // With no placeholder to fill, the literals are dropped and only the change of case remains.
    if (lugares == 0) return t;

    // One slot per pattern element, so the slots may be filled from either end and still join in
    // pattern order. A slot left unset is empty: that is what '&' prints when the text runs out,
    // where '@' prints a blank.
    QStringList saida(els.size());
    if (esquerdaParaDireita) {
        int k = 0;
        for (int i = 0; i < els.size(); ++i) {
            if (els[i].literal)
                saida[i] = els[i].texto;
            else if (k < t.size())
                saida[i] = t.at(k++);
            else if (els[i].texto == u"@")
                saida[i] = QStringLiteral(" ");
        }
        QString r = saida.join(QString());
        // Characters beyond the last placeholder follow the pattern, so no text is lost.
        return r + t.mid(k);
    }
    // Filled from the right, as the runtime does; extra characters go in front.
    int k = t.size() - 1;
    // "1234567" in "@@@@@-@@@" gives " 1234-567": 7, 6 and 5 fill the last three places, 4 to 1
    // the next four, and the '@' left over becomes a blank.
    for (int i = els.size() - 1; i >= 0; --i) {
        if (els[i].literal)
            saida[i] = els[i].texto;
        else if (k >= 0)
            saida[i] = t.at(k--);
        else if (els[i].texto == u"@")
            saida[i] = QStringLiteral(" ");
    }
    // k + 1 characters found no place: "12345" in "@@-@" gives "1234-5".
    return t.left(k + 1) + saida.join(QString());
}

// ---- dates ----

QString formataData(const QDate& data, const QTime& hora, const QString& padrao) {
    const QString nome = padrao.trimmed().toLower();
    // The named formats restart with an ordinary pattern; the words "de" are quoted there because
    // a bare 'd' would print the day.
    if (nome == u"long date") return formataData(data, hora, QStringLiteral("dddd, d \"de\" mmmm \"de\" yyyy"));
    if (nome == u"short date") return formataData(data, hora, QStringLiteral("dd/mm/yyyy"));
    if (nome == u"long time" || nome == u"medium time") return formataData(data, hora, QStringLiteral("hh:nn:ss"));
    if (nome == u"short time") return formataData(data, hora, QStringLiteral("hh:nn"));
    if (nome == u"general date" || padrao.isEmpty()) {
        QString r = formataData(data, hora, QStringLiteral("dd/mm/yyyy"));
        // Midnight counts as no time, so a plain date prints without "00:00:00".
        if (hora.isValid() && hora != QTime(0, 0)) r += u' ' + formataData(data, hora, QStringLiteral("hh:nn:ss"));
        return r;
    }

    struct Token {
        QChar letra; // 'd','m','y','h','n','s','w','q' or 0 for literal
        // Length of the run of equal letters, which chooses the form: "d" 5, "dd" 05, "ddd" the
        // short name, "dddd" the full one.
        int n;
        QString literal;
    };
    QList<Token> tokens;
    // The header has no increment: each branch moves i past what it consumed.
    for (int i = 0; i < padrao.size();) {
        const QChar c = padrao.at(i);
        const QChar l = c.toLower();
        if (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u'n' || l == u's' || l == u'w' || l == u'q') {
            int j = i;
            // Case is ignored, so "MM" and "mm" are the same token; minutes are told from months
            // by their neighbours below.
            while (j < padrao.size() && padrao.at(j).toLower() == l)
                ++j;
            tokens.append({l, j - i, QString()});
            i = j;
        } else if (c == u'"') {
            const int fim = padrao.indexOf(u'"', i + 1);
            const int ate = fim < 0 ? padrao.size() : fim;
            tokens.append({QChar(), 0, padrao.mid(i + 1, ate - i - 1)});
            i = ate + 1;
        } else if (c == u'\\' && i + 1 < padrao.size()) {
            tokens.append({QChar(), 0, QString(padrao.at(i + 1))});
            i += 2;
        } else {
            tokens.append({QChar(), 0, QString(c)});
            ++i;
        }
    }
    // 'm' right after an hour or right before seconds means minutes.
    for (int i = 0; i < tokens.size(); ++i) {
        // Three or more letters ask for a month name, so only "m" and "mm" can mean minutes.
        if (tokens[i].letra != u'm' || tokens[i].n > 2) continue;
        int antes = i - 1;
        // Literals are skipped, so the ':' in "hh:mm" does not hide the hour.
        while (antes >= 0 && tokens[antes].letra.isNull())
            --antes;
        int depois = i + 1;
        while (depois < tokens.size() && tokens[depois].letra.isNull())
            ++depois;
        // In "dd/mm/yyyy hh:mm" the first "mm" stands between 'd' and 'y' and stays the month; the
        // second follows 'h' and is renamed to 'n', which the printing loop reads as minutes.
        if ((antes >= 0 && tokens[antes].letra == u'h') || (depois < tokens.size() && tokens[depois].letra == u's'))
            tokens[i].letra = u'n';
    }
    // An invalid time prints as midnight.
    const QTime h = hora.isValid() ? hora : QTime(0, 0);
    // Two letters or more pad with a zero, one letter does not.
    auto dois = [](int v, int n) {
        return n >= 2 ? QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')) : QString::number(v);
    };
    QString r;
    for (const Token& t : tokens) {
        if (t.letra.isNull()) {
            r += t.literal;
            continue;
        }
        switch (t.letra.unicode()) {
        case 'd':
            if (t.n <= 2)
                r += dois(data.day(), t.n);
            else if (t.n == 3)
                r += QString::fromUtf8(kDiasCurtos[data.dayOfWeek() % 7]);
            else if (t.n == 4)
                r += QString::fromUtf8(kDias[data.dayOfWeek() % 7]);
            else if (t.n == 5)
                r += formataData(data, h, QStringLiteral("dd/mm/yyyy"));
            else
                r += formataData(data, h, QStringLiteral("Long Date"));
            break;
        // Tokens that meant minutes were renamed above, so what arrives here is a month.
        case 'm':
            if (t.n <= 2)
                r += dois(data.month(), t.n);
            else if (t.n == 3)
                r += QString::fromUtf8(kMesesCurtos[data.month() - 1]);
            else
                r += QString::fromUtf8(kMeses[data.month() - 1]);
            break;
        case 'y':
            // A single 'y' is the day of the year, and "yyy" adds the two-digit year to it: 5
            // February 2024 gives "36" and "3624".
            if (t.n == 1 || t.n == 3) {
                r += QString::number(data.dayOfYear());
                if (t.n == 3) r += dois(data.year() % 100, 2);
            } else if (t.n == 2)
                r += dois(data.year() % 100, 2);
            else
                r += QStringLiteral("%1").arg(data.year(), 4, 10, QLatin1Char('0'));
            break;
        case 'h':
            r += dois(h.hour(), t.n);
            break;
        case 'n':
            r += dois(h.minute(), t.n);
            break;
        case 's':
            r += dois(h.second(), t.n);
            break;
        case 'w':
            // One 'w' is the day of the week with Sunday as 1; a longer run is Qt's ISO 8601 week
            // number, whose weeks start on Monday.
            r += t.n == 1 ? QString::number(Weekday(data)) : QString::number(data.weekNumber());
            break;
        case 'q':
            // Integer division groups the months by three: August gives 7 / 3 + 1 = 3.
            r += QString::number((data.month() - 1) / 3 + 1);
            break;
        }
    }
    return r;
}

bool padraoDeData(const QString& padrao) {
    const QString p = padrao.trimmed().toLower();
    if (p == u"long date" || p == u"short date" || p == u"general date" || p == u"long time" || p == u"short time" ||
        p == u"medium time")
        return true;
    // The first date letter settles it: a '0' or '#' anywhere makes it a number pattern after all,
    // as in "0 \"dias\"", whose 'd' is only text.
    for (QChar c : p)
        if (c == u'd' || c == u'y' || c == u'h' || c == u'm' || c == u's' || c == u'n')
            return !p.contains(u'#') && !p.contains(u'0');
    return false;
}

bool padraoDeTexto(const QString& padrao) {
    // The overloads for numbers, amounts and text ask this before they try formataNumero, so one
    // of these marks is enough to treat the value as text.
    return padrao.contains(u'@') || padrao.contains(u'&');
}

// ---- parsing ----

// Digits, optional decimal part and exponent of a pt-BR number, blanks around allowed.
bool leDecimalBR(const QString& texto, Decimal* d) {
    QString t = texto.trimmed();
    bool neg = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        neg = t.startsWith(u'-');
        t = t.mid(1).trimmed();
    }
    if (t.startsWith(QStringLiteral("R$"))) {
        t = t.mid(2).trimmed();
        // The sign may stand on either side of the symbol, "-R$ 5" or "R$ -5". After a leading
        // minus a second sign is left in place and makes the text fail, as in "-R$ -5".
        if (!neg && (t.startsWith(u'-') || t.startsWith(u'+'))) {
            neg = t.startsWith(u'-');
            t = t.mid(1).trimmed();
        }
    }
    if (t.isEmpty()) return false;
    QByteArray digitos;
    int casas = 0;
    bool virgula = false, algum = false;
    int i = 0;
    // Points before the comma are skipped without checking the groups, so "1.5" reads as 15. The
    // comma is what starts the decimals: "1.234,56" yields "123456" with casas 2, hence exponent
    // -2.
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // isDigit also accepts digits of other scripts; the limit of 128 keeps the byte string
        // plain ASCII.
        if (c.isDigit() && c.unicode() < 128) {
            digitos.append(static_cast<char>(c.unicode()));
            algum = true;
            if (virgula) ++casas;
        } else if (c == u'.' && !virgula) {
            // thousands separator
        } else if (c == u',' && !virgula) {
            virgula = true;
        } else {
            break;
        }
    }
    if (!algum) return false;
    int expoente = 0;
    if (i < t.size() && (t.at(i) == u'e' || t.at(i) == u'E')) {
        int j = i + 1;
        bool expNeg = false;
        if (j < t.size() && (t.at(j) == u'-' || t.at(j) == u'+')) expNeg = t.at(j++) == u'-';
        const int inicio = j;
        int v = 0;
        while (j < t.size() && t.at(j).isDigit() && t.at(j).unicode() < 128) {
            // The cap keeps a long exponent from overflowing the int while its digits are still
            // consumed.
            v = std::min(v * 10 + t.at(j).digitValue(), 10000);
            ++j;
        }
        if (j == inicio) return false;
        expoente = expNeg ? -v : v;
        i = j;
    }
    // The whole text must be used: "12abc" is refused here, whereas Val reads it as 12. The output
    // is written only after this point, so a refused text leaves *d as it was.
    if (i != t.size()) return false;
    d->negativo = neg;
    d->digitos = digitos;
    d->expoente = expoente - casas;
    return true;
}

double doubleDeDecimal(const Decimal& d) {
    // Builds text such as "-123456e-2" for from_chars, which ignores the locale and converts in
    // one step, with no error piling up from repeated powers of ten. If the value is out of range
    // v keeps its 0.
    const QByteArray s = (d.negativo ? "-" : "") + d.digitos + 'e' + QByteArray::number(d.expoente);
    double v = 0;
    std::from_chars(s.constData(), s.constData() + s.size(), v);
    return v;
}

int anoDeDoisDigitos(int a) {
    // 29 becomes 2029 and 30 becomes 1930; DateSerial and CDate share this cut.
    return a < 30 ? 2000 + a : 1900 + a;
}

} // namespace

// ---------------------------------------------------------------------------

double Val(const QString& texto) {
    // Blanks go first, even between digits, so "1 234" reads as 1234.
    QString t;
    t.reserve(texto.size());
    for (QChar c : texto)
        if (!ehBranco(c)) t += c;
    if (t.startsWith(u'&') && t.size() > 1) {
        const QChar base = t.at(1).toUpper();
        const int raiz = base == u'H' ? 16 : base == u'O' ? 8 : 0;
        if (raiz == 0) return 0;
        quint64 v = 0;
        // The count of digits decides the width for hexadecimal: "&HFFFF" has four and reads as
        // -1, "&H0FFFF" has five and reads as 65535.
        int n = 0;
        for (int i = 2; i < t.size(); ++i) {
            const int dig = t.at(i).isDigit() ? t.at(i).digitValue()
                            : (raiz == 16 && t.at(i).toUpper() >= u'A' && t.at(i).toUpper() <= u'F')
                                ? t.at(i).toUpper().unicode() - 'A' + 10
                                : -1;
            if (dig < 0 || dig >= raiz) break;
            v = v * raiz + static_cast<quint64>(dig);
            ++n;
            // Stopping past 32 bits keeps the next multiplication from overflowing the 64-bit v.
            if (v > 0xFFFFFFFFull) break;
        }
        // As the runtime: up to 16 bits read as an Integer, up to 32 bits as a Long.
        if (v <= 0xFFFF && ((raiz == 16 && n <= 4) || (raiz == 8 && v <= 0xFFFF)))
            return static_cast<double>(static_cast<qint16>(v));
        return static_cast<double>(static_cast<qint32>(static_cast<quint32>(v)));
    }
    // Collects a clean ASCII number for from_chars. The scan stops at the first character that
    // cannot continue it, including a second point or a comma: "3,10" gives 3.
    QByteArray s;
    int i = 0;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+')) s.append(static_cast<char>(t.at(i++).unicode()));
    bool digitos = false, ponto = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            s.append(static_cast<char>(c.unicode()));
            digitos = true;
        } else if (c == u'.' && !ponto) {
            s.append('.');
            ponto = true;
        } else {
            break;
        }
    }
    if (!digitos) return 0;
    // Basic also writes exponents with 'd'; both letters become 'e', the one from_chars knows.
    if (i < t.size() && (t.at(i).toLower() == u'e' || t.at(i).toLower() == u'd')) {
        QByteArray e = "e";
        int j = i + 1;
        if (j < t.size() && (t.at(j) == u'-' || t.at(j) == u'+')) e.append(static_cast<char>(t.at(j++).unicode()));
        bool algum = false;
        while (j < t.size() && t.at(j).unicode() >= '0' && t.at(j).unicode() <= '9') {
            e.append(static_cast<char>(t.at(j++).unicode()));
            algum = true;
        }
        // An exponent without digits is ignored, so "12e" and "12e+" read as 12.
        if (algum) s += e;
    }
    const char* ini = s.constData();
    // from_chars accepts a leading minus but not a plus.
    if (*ini == '+') ++ini;
    double v = 0;
    const auto r = std::from_chars(ini, s.constData() + s.size(), v);
    if (r.ec == std::errc::result_out_of_range)
        return 0; // the runtime stops with an overflow; a number this size is no value the suite uses
    return v;
}

double NumeroBR(const QString& texto, bool* ok) {
    Decimal d;
    const bool valido = leDecimalBR(texto, &d);
    // The result is 0 both for a zero and for a refused text; only ok tells them apart.
    if (ok) *ok = valido;
    return valido ? doubleDeDecimal(d) : 0.0;
}

Moeda MoedaBR(const QString& texto, bool* ok) {
    Decimal d;
    const bool valido = leDecimalBR(texto, &d);
    if (ok) *ok = valido;
    // The amount is made from the decimal digits directly, with no double in between.
    return valido ? Moeda::deDecimal(d) : Moeda();
}

QString TextoBR(double valor) {
    return textoDecimalSimples(DecimalDeDouble(valor));
}

QDate DateSerial(int ano, int mes, int dia) {
    if (ano >= 0 && ano <= 99) ano = anoDeDoisDigitos(ano);
    // Month roll-over: month 13 is January of the next year, month 0 December of the year before.
    const int m0 = mes - 1;
    // C++ division truncates toward zero, so negative months need their own rounding down. Month 0
    // has m0 -1 and gives -1 year and month 12; month 13 has m0 12 and gives +1 year and month 1.
    const int anos = m0 >= 0 ? m0 / 12 : -((-m0 + 11) / 12);
    ano += anos;
    mes = m0 - anos * 12 + 1;
    const QDate primeiro(ano, mes, 1);
    if (!primeiro.isValid()) return QDate();
    // Counting days from the first of the month makes any day roll over: day 0 is the last of the
    // month before, 31 April is 1 May.
    return primeiro.addDays(static_cast<qint64>(dia) - 1);
}

int Weekday(const QDate& data, int primeiroDia) {
    // 0 lies outside the normal 1 to 7 and marks an invalid date.
    if (!data.isValid()) return 0;
    if (primeiroDia < 1 || primeiroDia > 7) primeiroDia = 1; // the system's first day, Sunday in Brazil
    const int domingo1 = data.dayOfWeek() % 7 + 1;
    // Adding 7 keeps the remainder from going negative: for a Sunday with Monday as first day, (1
    // - 2 + 7) % 7 + 1 = 7.
    return (domingo1 - primeiroDia + 7) % 7 + 1;
}

QDate CDate(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return QDate();
    // Date part, then an optional time part.
    QString parteData = t, parteHora;
    const int espaco = t.indexOf(u' ');
    const int tIso = t.indexOf(u'T');
    // A blank splits wherever it stands; a 'T' does so only at position 10, right after
    // "yyyy-mm-dd".
    const int corte = espaco >= 0 ? espaco : (tIso == 10 ? tIso : -1);
    if (corte >= 0) {
        parteData = t.left(corte);
        parteHora = t.mid(corte + 1).trimmed();
    }
    // The time is checked and then dropped, as a QDate cannot hold it. A bad one still makes the
    // whole text invalid, which is what IsDate reports.
    if (!parteHora.isEmpty()) {
        const QStringList h = parteHora.split(u':');
        if (h.size() < 2 || h.size() > 3) return QDate();
        int limites[3] = {23, 59, 59};
        for (int i = 0; i < h.size(); ++i) {
            bool ok = false;
            // Seconds may carry a fraction; only the part before the point is tested.
            const QString c = i == 2 ? h[i].section(u'.', 0, 0) : h[i];
            const int v = c.toInt(&ok);
            if (!ok || c.isEmpty() || c.size() > 2 || v < 0 || v > limites[i]) return QDate();
        }
    }
    // The first separator found is the one used to split, so a mixed "01/02-2024" yields two parts
    // and is refused.
    QChar sep;
    for (QChar c : parteData)
        if (c == u'-' || c == u'/' || c == u'.') {
            sep = c;
            break;
        }
    if (sep.isNull()) return QDate();
    const QStringList p = parteData.split(sep);
    if (p.size() != 3) return QDate();
    int v[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        if (p[i].isEmpty() || p[i].size() > 4) return QDate();
        // toInt alone would let a sign through.
        for (QChar c : p[i])
            if (c.unicode() < '0' || c.unicode() > '9') return QDate();
        v[i] = p[i].toInt(&ok);
        if (!ok) return QDate();
    }
    int dia, mes, ano;
    int digitosAno;
    if (p[0].size() == 4) { // ISO: year first
        ano = v[0];
        mes = v[1];
        dia = v[2];
        digitosAno = 4;
        if (p[1].size() > 2 || p[2].size() > 2) return QDate();
    } else {
        // The day comes first here. A three-digit year is refused; one, two or four digits pass.
        if (p[0].size() > 2 || p[1].size() > 2 || p[2].size() == 3) return QDate();
        dia = v[0];
        mes = v[1];
        ano = v[2];
        digitosAno = p[2].size();
    }
    // Goes by the digits written, not by the value: "24" becomes 2024, while "0024" stays 24 and
    // is refused by the range test below.
    if (digitosAno <= 2) ano = anoDeDoisDigitos(ano);
    if (ano < 100 || ano > 9999) return QDate();
    const QDate d(ano, mes, dia);
    // Impossible days such as 31/02 end here.
    return d.isValid() ? d : QDate();
}

bool IsDate(const QString& texto) {
    return CDate(texto).isValid();
}

QString Format(double valor, const QString& padrao) {
    if (std::isnan(valor)) return QString();
    if (padraoDeTexto(padrao)) return formataTexto(TextoBR(valor), padrao);
    return formataNumero(DecimalDeDouble(valor), padrao);
}

namespace {

// "##,##0.00" of an amount, the pattern every list report prints on each line, without reading the
// pattern again for each value: the cents rounded half away from zero, the thousands grouped.
QString formataValorDuasCasas(Moeda valor) {
    const std::int64_t v = valor.dezMilesimos();
    const bool negativo = v < 0;
    const std::uint64_t mag = negativo ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    // Ten-thousandths to cents, half away from zero: 1234.565 is 12345650, giving 123456 with 50
    // left over, so 123457 and "1.234,57".
    const std::uint64_t centavos = mag / 100 + (mag % 100 >= 50 ? 1 : 0);
    // The sign is decided after rounding, so -0.004 prints "0,00".
    QString r = negativo && centavos != 0 ? QStringLiteral("-") : QString();
    r += agrupa(QByteArray::number(static_cast<qulonglong>(centavos / 100)));
    r += u',';
    r += QLatin1Char(char('0' + centavos % 100 / 10));
    r += QLatin1Char(char('0' + centavos % 10));
    return r;
}

} // namespace

QString Format(Moeda valor, const QString& padrao) {
    // Only these exact spellings take the short way; "Standard" reaches the same layout through
    // formataNumero, so the two must keep printing alike.
    if (padrao == u"##,##0.00" || padrao == u"#,##0.00") return formataValorDuasCasas(valor);
    if (padraoDeTexto(padrao)) return formataTexto(textoDecimalSimples(DecimalDeDouble(valor.paraDouble())), padrao);
    return formataNumero(decimalDeMoeda(valor), padrao);
}

QString Format(const QDate& data, const QString& padrao) {
    if (!data.isValid()) return QString();
    // With midnight as the time, "General Date" prints the date alone.
    return formataData(data, QTime(0, 0), padrao);
}

QString Format(const QDateTime& dataHora, const QString& padrao) {
    if (!dataHora.isValid()) return QString();
    return formataData(dataHora.date(), dataHora.time(), padrao);
}

QString Format(const QString& texto, const QString& padrao) {
    // An empty pattern leaves the text untouched, even when it holds a number.
    if (padrao.isEmpty()) return texto;
    if (padraoDeTexto(padrao)) return formataTexto(texto, padrao);
    // A text that holds a number or a date is formatted as one, as the runtime does.
    if (!padraoDeData(padrao)) {
        Decimal d;
        // A text that is not a number comes back unchanged rather than as an error or an empty
        // string.
        return leDecimalBR(texto, &d) ? formataNumero(d, padrao) : texto;
    }
    const QDate data = CDate(texto);
    if (data.isValid()) {
        const QString t = texto.trimmed();
        const int espaco = t.indexOf(u' ');
        QTime hora(0, 0);
        // CDate returned only the date, so the time is read again from the text.
        if (espaco >= 0) {
            const QString h = t.mid(espaco + 1).trimmed();
            hora = QTime::fromString(h, h.count(u':') == 2 ? QStringLiteral("H:m:s") : QStringLiteral("H:m"));
        }
        return formataData(data, hora, padrao);
    }
    return texto;
}

QVariant DataParaBanco(const QDate& data) {
    // A null variant of string type, which a bound query parameter stores as NULL.
    if (!data.isValid()) return QVariant(QMetaType(QMetaType::QString));
    return data.toString(QStringLiteral("yyyy-MM-dd"));
}

QVariant DataHoraParaBanco(const QDateTime& dataHora) {
    if (!dataHora.isValid()) return QVariant(QMetaType(QMetaType::QString));
    return dataHora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime DataHoraDoBanco(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QDateTime();
    // Values that already arrive as Qt date types are used directly; the parsing below is for ISO
    // text.
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QDate) return v.toDate().startOfDay();
    const QString t = v.toString().trimmed();
    if (t.size() < 10) return QDateTime();
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) return QDateTime();
    QTime h(0, 0);
    if (t.size() > 10) {
        // Skips position 10 whatever it holds, so both a blank and a 'T' work as separator.
        const QString resto = t.mid(11);
        // Eight characters cover "HH:mm:ss" and drop a fraction; the shorter "HH:mm" is tried
        // next. A time that fits neither makes the whole value invalid instead of midnight.
        h = QTime::fromString(resto.left(8), QStringLiteral("HH:mm:ss"));
        if (!h.isValid()) h = QTime::fromString(resto.left(5), QStringLiteral("HH:mm"));
        if (!h.isValid()) return QDateTime();
    }
    const QDateTime local(d, h);
    // If local is invalid, the time of day is added to the first moment of the day: where midnight
    // jumps to 01:00, a stored 00:30 becomes 01:30.
    if (local.isValid()) return local;
    // A wall-clock time skipped by daylight saving (Brazil's changes came at midnight): the first
    // valid moment of that day, so a stored date is never lost.
    return d.startOfDay().addMSecs(h.msecsSinceStartOfDay());
}

QDate DataDoBanco(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QDate();
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    // A time after the first ten characters is ignored; text that does not fit yields an invalid
    // date.
    return QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
}

QString NomeDoMes(int mes) {
    // Guards the table index; other numbers give an empty name.
    if (mes < 1 || mes > 12) return QString();
    return QString::fromUtf8(kMeses[mes - 1]);
}

} // namespace comum
