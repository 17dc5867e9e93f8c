#include "SqlFuncoes.h"
#include "VB.h"
#include <QDate>
#include <array>
#include <cstring>
#include <memory>
#include <vector>
#ifdef SUITE_EXTENSAO_SQLITE
// Built into the loadable extension: every SQLite call goes through the routines of the program
// that loads it (the sqlite3 shell, Python), whatever SQLite that program carries.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif

namespace comum {

namespace {

// For each character of the basic plane: the primary key (base letter, case folded) and the
// secondary key (the character case folded, accent kept). Built once; about 256 KB.
struct TabelaChaves {
    std::unique_ptr<char16_t[]> primaria{new char16_t[0x10000]};
    std::unique_ptr<char16_t[]> secundaria{new char16_t[0x10000]};
    TabelaChaves() {
        for (char32_t cp = 0; cp < 0x10000; ++cp) {
            const QChar c(static_cast<char16_t>(cp));
            char16_t base = c.unicode();
            if (!c.isSurrogate() && c.decompositionTag() == QChar::Canonical) {
                const QString d = c.decomposition();
                if (!d.isEmpty()) base = d.at(0).unicode();
                // A few letters decompose in two steps (e.g. "ǖ"); follow to the bottom.
                for (int i = 0; i < 3; ++i) {
                    const QChar b(base);
                    if (b.decompositionTag() != QChar::Canonical || b.decomposition().isEmpty()) break;
                    base = b.decomposition().at(0).unicode();
                }
            }
            primaria[cp] = c.isSurrogate() ? c.unicode() : QChar(base).toCaseFolded().unicode();
            secundaria[cp] = c.isSurrogate() ? c.unicode() : c.toCaseFolded().unicode();
        }
    }
};

const TabelaChaves& chaves() {
    static const TabelaChaves t;
    return t;
}

// Built at start-up, so the comparisons read them without the guard of a function-local static.
const char16_t* gPrimaria = chaves().primaria.get();
const char16_t* gSecundaria = chaves().secundaria.get();

inline char32_t primaria(char32_t cp) {
    return cp < 0x10000 ? gPrimaria[cp] : cp;
}
inline char32_t secundaria(char32_t cp) {
    return cp < 0x10000 ? gSecundaria[cp] : cp;
}

// Next code point of UTF-8 text; a malformed byte stands for itself so the order stays total.
inline char32_t proximoUtf8(const unsigned char*& p, const unsigned char* fim) {
    const unsigned char b = *p++;
    if (b < 0x80) return b;
    int resto = 0;
    char32_t cp = 0;
    if ((b & 0xE0) == 0xC0) {
        resto = 1;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        resto = 2;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        resto = 3;
        cp = b & 0x07;
    } else {
        return 0x110000 + b;
    }
    if (fim - p < resto) return 0x110000 + b;
    for (int i = 0; i < resto; ++i)
        if ((p[i] & 0xC0) != 0x80) return 0x110000 + b;
    for (int i = 0; i < resto; ++i)
        cp = (cp << 6) | (*p++ & 0x3F);
    return cp;
}

int comparaUtf8(const unsigned char* a, int na, const unsigned char* b, int nb) {
    const unsigned char* fa = a + na;
    const unsigned char* fb = b + nb;
    int desempate = 0;
    while (a < fa && b < fb) {
        char32_t ca, cb;
        if (*a < 0x80 && *b < 0x80) {
            ca = *a++;
            cb = *b++;
            if (ca == cb) continue;
        } else {
            ca = proximoUtf8(a, fa);
            cb = proximoUtf8(b, fb);
        }
        const char32_t pa = primaria(ca), pb = primaria(cb);
        if (pa != pb) return pa < pb ? -1 : 1;
        if (desempate == 0) {
            const char32_t sa = secundaria(ca), sb = secundaria(cb);
            if (sa != sb) desempate = sa < sb ? -1 : 1;
        }
    }
    if (a < fa) return 1;
    if (b < fb) return -1;
    return desempate;
}

int colacaoPTBR(void*, int na, const void* a, int nb, const void* b) {
    return comparaUtf8(static_cast<const unsigned char*>(a), na, static_cast<const unsigned char*>(b), nb);
}

// One element of a LIKE pattern.
struct Elemento {
    enum Tipo { Literal, Qualquer, Digito, Classe, Estrela } tipo;
    char32_t c = 0;
    bool negada = false;
    std::vector<std::pair<char32_t, char32_t>> faixas; // primary keys, inclusive
};

std::vector<Elemento> compila(QStringView padrao) {
    std::vector<Elemento> r;
    const qsizetype n = padrao.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ch = padrao[i].unicode();
        if (ch == '*') {
            if (r.empty() || r.back().tipo != Elemento::Estrela) r.push_back(Elemento{Elemento::Estrela, 0, false, {}});
        } else if (ch == '?') {
            r.push_back(Elemento{Elemento::Qualquer, 0, false, {}});
        } else if (ch == '#') {
            r.push_back(Elemento{Elemento::Digito, 0, false, {}});
        } else if (ch == '[' && padrao.indexOf(u']', i + 1) > i) {
            const qsizetype fecha = padrao.indexOf(u']', i + 1);
            QStringView dentro = padrao.mid(i + 1, fecha - i - 1);
            i = fecha;
            if (dentro.isEmpty()) continue; // "[]" stands for the empty text
            Elemento e{Elemento::Classe, 0, false, {}};
            if (dentro.size() > 1 && dentro[0] == u'!') {
                e.negada = true;
                dentro = dentro.mid(1);
            }
            for (qsizetype k = 0; k < dentro.size(); ++k) {
                const char32_t de = primaria(dentro[k].unicode());
                if (k + 2 < dentro.size() && dentro[k + 1] == u'-') {
                    e.faixas.push_back({de, primaria(dentro[k + 2].unicode())});
                    k += 2;
                } else {
                    e.faixas.push_back({de, de});
                }
            }
            r.push_back(std::move(e));
        } else {
            Elemento e{Elemento::Literal, 0, false, {}};
            e.c = primaria(ch);
            r.push_back(std::move(e));
        }
    }
    return r;
}

bool casa(const Elemento& e, char16_t ch) {
    switch (e.tipo) {
    case Elemento::Literal:
        return primaria(ch) == e.c;
    case Elemento::Qualquer:
        return true;
    case Elemento::Digito:
        return ch >= '0' && ch <= '9';
    case Elemento::Classe: {
        const char32_t p = primaria(ch);
        bool dentro = false;
        for (const auto& [de, ate] : e.faixas)
            if (p >= de && p <= ate) {
                dentro = true;
                break;
            }
        return dentro != e.negada;
    }
    case Elemento::Estrela:
        break;
    }
    return false;
}

QString textoDe(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(p, sqlite3_value_bytes(v));
}

bool casaPadrao(QStringView texto, const std::vector<Elemento>& p);

void fnComo(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The pattern is the same for every row of a statement: compiled once and kept with it.
    auto* padrao = static_cast<std::vector<Elemento>*>(sqlite3_get_auxdata(ctx, 1));
    if (!padrao) {
        padrao = new std::vector<Elemento>(compila(textoDe(argv[1])));
        sqlite3_set_auxdata(ctx, 1, padrao, [](void* p) { delete static_cast<std::vector<Elemento>*>(p); });
        // SQLite may drop it at once (a pattern that changes per row); read it back to know.
        auto* guardado = static_cast<std::vector<Elemento>*>(sqlite3_get_auxdata(ctx, 1));
        if (!guardado) {
            sqlite3_result_int(ctx, ComoPadrao(textoDe(argv[0]), textoDe(argv[1])) ? -1 : 0);
            return;
        }
        padrao = guardado;
    }
    sqlite3_result_int(ctx, casaPadrao(textoDe(argv[0]), *padrao) ? -1 : 0);
}

void fnVal(sqlite3_context* ctx, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER:
        sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
        return;
    case SQLITE_FLOAT:
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
        return;
    default:
        sqlite3_result_double(ctx, Val(textoDe(argv[0])));
    }
}

// The stored form, "yyyy-mm-dd" with or without " hh:mm:ss", told without building a text: a
// period's query tests every row it passes. 1 a date, 0 none, -1 another form (IsDate decides).
int DataIso(const unsigned char* p, int n) {
    const auto digitos = [p](int de, int quantos) {
        int v = 0;
        for (int i = de; i < de + quantos; ++i) {
            if (p[i] < '0' || p[i] > '9') return -1;
            v = v * 10 + (p[i] - '0');
        }
        return v;
    };
    if (!p || (n != 10 && n != 19) || p[4] != '-' || p[7] != '-') return -1;
    const int ano = digitos(0, 4), mes = digitos(5, 2), dia = digitos(8, 2);
    if (ano < 0 || mes < 0 || dia < 0) return -1;
    if (n == 19) {
        if (p[10] != ' ' || p[13] != ':' || p[16] != ':') return -1;
        const int h = digitos(11, 2), m = digitos(14, 2), seg = digitos(17, 2);
        if (h < 0 || m < 0 || seg < 0) return -1;
        if (h > 23 || m > 59 || seg > 59) return 0;
    }
    return ano >= 100 && QDate::isValid(ano, mes, dia) ? 1 : 0;
}

void fnIsDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    bool e = false;
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL) {
        const auto* p = sqlite3_value_text(argv[0]);
        const int iso = DataIso(p, sqlite3_value_bytes(argv[0]));
        e = iso < 0 ? IsDate(textoDe(argv[0])) : iso == 1;
    }
    sqlite3_result_int(ctx, e ? -1 : 0);
}

// YEAR, MONTH and DAY of ISO date text; NULL for NULL or a text that is not a date.
template <int Parte> void fnParteData(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QDate d = QDate::fromString(textoDe(argv[0]).left(10), Qt::ISODate);
    if (!d.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, Parte == 0 ? d.year() : Parte == 1 ? d.month() : d.day());
}

} // namespace

int ComparaPTBR(QStringView a, QStringView b) {
    const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
    return comparaUtf8(reinterpret_cast<const unsigned char*>(ua.constData()), int(ua.size()),
                       reinterpret_cast<const unsigned char*>(ub.constData()), int(ub.size()));
}

bool ComoPadrao(QStringView texto, QStringView padrao) {
    return casaPadrao(texto, compila(padrao));
}

namespace {

bool casaPadrao(QStringView texto, const std::vector<Elemento>& p) {
    const qsizetype n = texto.size(), m = qsizetype(p.size());
    // Greedy match with back-tracking to the last star: linear for the single-character
    // elements the patterns have.
    qsizetype t = 0, k = 0, estrela = -1, marcaTexto = 0;
    while (t < n) {
        if (k < m && p[k].tipo != Elemento::Estrela && casa(p[k], texto[t].unicode())) {
            ++t;
            ++k;
        } else if (k < m && p[k].tipo == Elemento::Estrela) {
            estrela = k++;
            marcaTexto = t;
        } else if (estrela >= 0) {
            k = estrela + 1;
            t = ++marcaTexto;
        } else {
            return false;
        }
    }
    while (k < m && p[k].tipo == Elemento::Estrela)
        ++k;
    return k == m;
}

// SOMADM(x): the exact sum of amounts in ten-thousandths, as
// SUM(CAST(ROUND(COALESCE(x, 0) * 10000) AS INTEGER)) gives it (0 for no row), in one call per row:
// over a long cash book that expression costs twice the reading of the rows.
void passoSomaDm(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* soma = static_cast<sqlite3_int64*>(sqlite3_aggregate_context(ctx, sizeof(sqlite3_int64)));
    if (!soma) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
    // ROUND's own rounding (half away from zero, by adding a half) and CAST's truncation
    const double r = sqlite3_value_double(argv[0]) * 10000.0;
    constexpr double limite = 9223372036854775807.0;
    if (!(r > -limite && r < limite)) {
        sqlite3_result_error(ctx, "integer overflow", -1);
        return;
    }
    const sqlite3_int64 v = r >= 0 ? sqlite3_int64(r + 0.5) : -sqlite3_int64(-r + 0.5);
    if (__builtin_add_overflow(*soma, v, soma)) sqlite3_result_error(ctx, "integer overflow", -1);
}

void fimSomaDm(sqlite3_context* ctx) {
    auto* soma = static_cast<sqlite3_int64*>(sqlite3_aggregate_context(ctx, 0));
    sqlite3_result_int64(ctx, soma ? *soma : 0);
}

} // namespace

bool RegistraFuncoes(sqlite3* db) {
    chaves(); // build the table before the first comparison
    const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    bool ok = sqlite3_create_collation_v2(db, "PTBR", SQLITE_UTF8, nullptr, colacaoPTBR, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function_v2(db, "COMO", 2, det, nullptr, fnComo, nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function_v2(db, "VAL", 1, det, nullptr, fnVal, nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok &&
         sqlite3_create_function_v2(db, "ISDATE", 1, det, nullptr, fnIsDate, nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function_v2(db, "YEAR", 1, det, nullptr, fnParteData<0>, nullptr, nullptr, nullptr) ==
                   SQLITE_OK;
    ok = ok && sqlite3_create_function_v2(db, "MONTH", 1, det, nullptr, fnParteData<1>, nullptr, nullptr, nullptr) ==
                   SQLITE_OK;
    ok = ok &&
         sqlite3_create_function_v2(db, "DAY", 1, det, nullptr, fnParteData<2>, nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function_v2(db, "SOMADM", 1, det, nullptr, nullptr, passoSomaDm, fimSomaDm, nullptr) ==
                   SQLITE_OK;
    return ok;
}

} // namespace comum
