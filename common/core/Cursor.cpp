#include "Cursor.h"
#include "SqlComando.h"
#include "VB.h"
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <climits>
#include <sqlite3.h>

namespace comum {

namespace {

constexpr int kPagina = 64;
constexpr int kLimiteCache = 64 * kPagina;
// Keys read at open and by each window from an end; past kLimiteJanela from both ends every key
// is read (OFFSET reads cost the rows they skip).
constexpr int kJanela = 64;
constexpr int kLimiteJanela = 4096;
// A lazy cursor's position after its last row (EOF); -1 is before the first (BOF).
constexpr int kDepois = INT_MAX;
// A lazy cursor's position on the row found between the windows.
constexpr int kMeio = INT_MIN + 1;

ErroBanco erroCursor(int numero) {
    switch (numero) {
    case 3001:
        return ErroBanco(3001, QStringLiteral("Argumento inválido."));
    case 3020:
        return ErroBanco(3020, QStringLiteral("Update ou CancelUpdate sem AddNew ou Edit."));
    case 3021:
        return ErroBanco(3021, QStringLiteral("Nenhum registro atual."));
    case 3027:
        return ErroBanco(3027, TextoDoErro(3027));
    case 3159:
        return ErroBanco(3159, QStringLiteral("Não é um indicador válido."));
    default:
        return ErroBanco(numero, QString());
    }
}

QString semColchetes(QString s) {
    s = s.trimmed();
    if (s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']'))) s = s.mid(1, s.size() - 2);
    if (s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"'))) s = s.mid(1, s.size() - 2);
    return s;
}

// The name the base table goes by in the FROM clause: its alias when it has one.
QString referenciaBase(const FonteCursor& f) {
    if (f.de.isEmpty()) return f.tabela;
    const QRegularExpression re(QStringLiteral("(?:^|[\\s,(])[\\[\"]?%1[\\]\"]?\\s+(?:AS\\s+)?([A-Za-z_][A-Za-z0-9_]*)")
                                    .arg(QRegularExpression::escape(f.tabela)),
                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(f.de);
    static const QSet<QString> reservadas{"INNER", "LEFT", "RIGHT", "JOIN",  "ON",    "WHERE",   "CROSS",
                                          "OUTER", "FULL", "USING", "GROUP", "ORDER", "NATURAL", "LIMIT"};
    if (m.hasMatch() && !reservadas.contains(m.captured(1).toUpper())) return m.captured(1);
    return f.tabela;
}

// Follows the quotes of SQL text a character at a time: true while ch belongs to a quoted name or
// literal (its quotes included); aspa holds the closing quote awaited.
bool naAspa(QChar ch, QChar& aspa) {
    if (!aspa.isNull()) {
        if (ch == aspa) aspa = QChar();
        return true;
    }
    if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('`')) {
        aspa = ch;
        return true;
    }
    if (ch == QLatin1Char('[')) {
        aspa = QLatin1Char(']');
        return true;
    }
    return false;
}

// The FROM clause a cursor runs. With a base table it comes first and is pinned as the outer loop:
// the inner joins of the top level become CROSS JOINs (the planner never puts a CROSS JOIN's right
// side outside its left), so no index added later nor any statistic can turn a list's count into a
// walk of the base table once per row of a lookup. A FROM that does not start with the base table,
// and a read-only source's, are kept as written.
QString dePreso(const FonteCursor& f) {
    const QString de = f.de.trimmed();
    if (de.isEmpty()) return f.tabela;
    if (f.tabela.isEmpty()) return de;
    static const QRegularExpression inicio(QStringLiteral("^[\\[\"]?([A-Za-z_][A-Za-z0-9_]*)"));
    if (inicio.match(de).captured(1).compare(f.tabela, Qt::CaseInsensitive) != 0) return de;
    // The words outside quotes and parentheses, each with its place.
    struct Palavra {
        int inicio, fim;
        QString texto;
    };
    QList<Palavra> palavras;
    QChar aspa;
    int nivel = 0;
    for (int i = 0; i < de.size(); ++i) {
        const QChar ch = de.at(i);
        if (naAspa(ch, aspa)) continue;
        if (ch == QLatin1Char('(')) {
            ++nivel;
        } else if (ch == QLatin1Char(')')) {
            --nivel;
        } else if (nivel == 0 && (ch.isLetter() || ch == QLatin1Char('_'))) {
            int j = i;
            while (j < de.size() && (de.at(j).isLetterOrNumber() || de.at(j) == QLatin1Char('_')))
                ++j;
            palavras.append({i, j, de.mid(i, j - i).toUpper()});
            i = j - 1;
        }
    }
    QString r = de;
    static const QSet<QString> juntas{"LEFT", "RIGHT", "FULL", "OUTER", "CROSS", "NATURAL"};
    for (int k = int(palavras.size()) - 1; k >= 0; --k) {
        if (palavras[k].texto != QLatin1String("JOIN")) continue;
        const QString antes = k > 0 ? palavras[k - 1].texto : QString();
        if (antes == QLatin1String("INNER")) {
            --k;
            r.replace(palavras[k].inicio, palavras[k].fim - palavras[k].inicio, QStringLiteral("CROSS"));
        } else if (!juntas.contains(antes)) {
            r.insert(palavras[k].inicio, QStringLiteral("CROSS "));
        }
    }
    return r;
}

// " FROM ... WHERE ... GROUP BY ... ORDER BY ..." of a source.
QString corpo(const FonteCursor& f, bool comOrdem = true) {
    QString r = QStringLiteral(" FROM ") + dePreso(f);
    if (!f.onde.trimmed().isEmpty()) r += QStringLiteral(" WHERE ") + f.onde;
    if (!f.grupo.trimmed().isEmpty()) r += QStringLiteral(" GROUP BY ") + f.grupo;
    if (comOrdem && !f.ordem.trimmed().isEmpty()) r += QStringLiteral(" ORDER BY ") + f.ordem;
    return r;
}

std::vector<qint64> leChaves(BancoDados& banco, const QString& sql, QVariantList parametros, int limite = -1,
                             int deslocamento = 0) {
    std::vector<qint64> r;
    ComandoSql c(banco, sql);
    if (limite >= 0) parametros << limite << deslocamento;
    c.liga(parametros);
    while (c.passo())
        r.push_back(c.inteiro(0));
    return r;
}

// An ORDER BY with the key as its last term, straight and reversed. False for a form whose
// reversal is not plain (NULLS FIRST/LAST, a column number, placeholders, LIMIT...): such a
// cursor reads every key at open, in the order as written.
struct Ordem {
    QString direta;
    QString inversa;
    QStringList termos; // each term's expression, the key last
    QList<bool> desc;
};

bool inverteOrdem(const QString& ordem, const QString& chave, Ordem& r) {
    QStringList termos;
    QString termo, topo; // topo: the text outside quotes and parentheses, for the keywords
    QChar aspa;
    int nivel = 0;
    for (const QChar ch : ordem) {
        if (naAspa(ch, aspa)) {
            // within quotes: kept as written
        } else if (ch == QLatin1Char('?') || ch == QLatin1Char(';')) {
            return false;
        } else if (ch == QLatin1Char('(')) {
            ++nivel;
        } else if (ch == QLatin1Char(')')) {
            if (--nivel < 0) return false;
        } else if (ch == QLatin1Char(',') && nivel == 0) {
            termos << termo;
            termo.clear();
            topo += QLatin1Char(' ');
            continue;
        }
        termo += ch;
        topo += nivel == 0 && aspa.isNull() ? ch : QLatin1Char(' ');
    }
    if (!aspa.isNull() || nivel != 0) return false;
    termos << termo;
    static const QRegularExpression palavras(QStringLiteral("\\b(NULLS|LIMIT|OFFSET|UNION|SELECT|FROM|WHERE)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (topo.contains(palavras)) return false;
    static const QRegularExpression sentido(QStringLiteral("^(.*\\S)\\s+(ASC|DESC)$"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression numero(QStringLiteral("^[+-]?\\d+$"));
    QStringList diretos, inversos;
    for (const QString& t : std::as_const(termos)) {
        QString expressao = t.trimmed();
        bool desc = false;
        const QRegularExpressionMatch m = sentido.match(expressao);
        if (m.hasMatch()) {
            expressao = m.captured(1);
            desc = m.captured(2).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        }
        if (expressao.isEmpty() || numero.match(expressao).hasMatch()) return false;
        diretos << expressao + (desc ? QStringLiteral(" DESC") : QString());
        inversos << expressao + (desc ? QString() : QStringLiteral(" DESC"));
        r.termos << QLatin1Char('(') + expressao + QLatin1Char(')');
        r.desc << desc;
    }
    r.direta = diretos.join(QStringLiteral(", ")) + QStringLiteral(", ") + chave;
    r.inversa = inversos.join(QStringLiteral(", ")) + QStringLiteral(", ") + chave + QStringLiteral(" DESC");
    r.termos << chave;
    r.desc << false;
    return true;
}

// The rows after (depois) or before, in the order o, the row whose order values are v: the SQL
// and its parameters. NULL comes first in an ascending term, last in a descending one.
QString comparaOrdem(const Ordem& o, const QVariantList& v, bool depois, QVariantList& p) {
    QStringList ou;
    for (int i = 0; i < o.termos.size(); ++i) {
        QStringList e;
        QVariantList pe;
        for (int j = 0; j < i; ++j) {
            e << o.termos[j] + QStringLiteral(" IS ?");
            pe << v[j];
        }
        const bool maiores = depois != o.desc[i];
        if (maiores) {
            e << o.termos[i] + (v[i].isNull() ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" > ?"));
        } else {
            if (v[i].isNull()) continue;
            e << QStringLiteral("(%1 < ? OR %1 IS NULL)").arg(o.termos[i]);
        }
        if (!v[i].isNull()) pe << v[i];
        ou << QLatin1Char('(') + e.join(QStringLiteral(" AND ")) + QLatin1Char(')');
        p += pe;
    }
    QString r =
        ou.isEmpty() ? QStringLiteral("0") : QLatin1Char('(') + ou.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    // The first term's bound, implied, for an index over it.
    if (!v[0].isNull() && !o.desc[0] && depois) {
        r += QStringLiteral(" AND ") + o.termos[0] + QStringLiteral(" >= ?");
        p << v[0];
    }
    return r;
}

// The rows before, in the order o, the row whose order values are v, as disjoint conditions with
// their parameters: one per term (the terms before it equal, it smaller; a term's Nulls apart).
// Each is a range of one term, so counting each reads an index range where a count of their OR
// gathers every row before and reads it.
std::vector<std::pair<QString, QVariantList>> antesPorTermo(const Ordem& o, const QVariantList& v) {
    std::vector<std::pair<QString, QVariantList>> r;
    QStringList iguais;
    QVariantList pIguais;
    for (int i = 0; i < o.termos.size(); ++i) {
        const QString t = o.termos[i];
        const auto junta = [&](const QString& c, const QVariantList& p) {
            r.emplace_back((QStringList(iguais) << c).join(QStringLiteral(" AND ")), pIguais + p);
        };
        if (o.desc[i]) {
            if (v[i].isNull())
                junta(t + QStringLiteral(" IS NOT NULL"), {});
            else
                junta(t + QStringLiteral(" > ?"), {v[i]});
        } else if (!v[i].isNull()) {
            junta(t + QStringLiteral(" < ?"), {v[i]});
            if (i + 1 < o.termos.size()) junta(t + QStringLiteral(" IS NULL"), {}); // the key is never Null
        }
        iguais << t + QStringLiteral(" IS ?");
        pIguais << v[i];
    }
    return r;
}

QString juntaCondicoes(const QString& a, const QString& b) {
    if (a.trimmed().isEmpty()) return b;
    if (b.trimmed().isEmpty()) return a;
    return QStringLiteral("(%1) AND (%2)").arg(a, b);
}

} // namespace

// The part shared by a cursor and its clones: the key list, deletions, the page cache.
struct Cursor::Estado {
    bool somenteLeitura = false;
    std::vector<qint64> chaves;
    std::vector<char> apagado;
    int nApagados = 0;
    std::vector<QVariantList> linhas;  // read-only sources only
    QHash<qint64, QVariantList> cache; // updatable sources: rows by key
    struct Coluna {
        QString nome;
        QString tabela;
    };
    std::vector<Coluna> colunas;
    QHash<QString, int> indices;        // resolved names, as the callers write them
    QStringList colunasBase;            // the base table's own columns
    std::unique_ptr<ComandoSql> pagina; // SELECT key, columns ... WHERE key IN (64 ?)
    // The last SQL find's matching keys, valid while nothing was written.
    QString buscaCondicao;
    QVariantList buscaParametros;
    qint64 buscaMudancas = -1;
    qint64 buscaVersao = -1;
    std::vector<qint64> buscaAchados; // sorted keys (updatable) or indexes (read-only)

    // Lazy keys: `chaves` holds the first keys in order and `fim` the last ones (fim[0] the last
    // row); a position on fim is -2 - its index. No deletions or additions while lazy: a write
    // through the cursor reads every key first.
    bool preguicoso = false;
    std::vector<qint64> fim;
    int contagem = -1; // COUNT(*) once asked
    QString sqlTudo, sqlJanela, sqlJanelaFim, sqlContagem;
    Ordem ordem;
    // One row found by a find between the windows, its position counted when asked; a position
    // on it is kMeio.
    bool temMeio = false;
    qint64 meio = 0;
    int meioPos = -1;
    bool tinhaMeio = false;
    qint64 meioAntes = 0;
    int meioPosAntes = -1;
    VersaoBanco lida; // the file as the first window found it
    // Bumped when the keys are laid out anew (windows joined or every key read): the positions
    // of the cursor and its clones are brought over from the layout before.
    int geracao = 0;
    std::vector<qint64> inicioAntes, fimAntes;
    bool mesmaOrdem = true; // false: read after a change, positions found again by key

    int total() const { return int(chaves.size()) - nApagados; }
    bool valido(int i) const { return i >= 0 && i < int(chaves.size()) && !apagado[size_t(i)]; }
    void troca(std::vector<qint64> todas, bool ordemMantida) {
        inicioAntes = std::move(chaves);
        fimAntes = std::move(fim);
        fim.clear();
        tinhaMeio = temMeio;
        meioAntes = meio;
        meioPosAntes = meioPos;
        temMeio = false;
        meioPos = -1;
        chaves = std::move(todas);
        apagado.assign(chaves.size(), 0);
        nApagados = 0;
        preguicoso = false;
        mesmaOrdem = ordemMantida;
        ++geracao;
    }
};

struct Cursor::Dados {
    BancoDados* banco = nullptr;
    FonteCursor fonte;
    QString chave; // "<base or alias>.rowid"
    std::shared_ptr<Estado> e;
    int pos = -1;
    Modo modo = Modo::Nenhum;
    QHash<QString, QVariant> pendente; // base column name (as in the table) -> value
    QVariantList linhaPendente;        // scratch for reads of the pending row
    Marcador ultimo = 0;
    bool semCorrespondencia = false;
    int geracao = 0; // the shared keys' layout pos refers to
};

Cursor::Cursor() : d(std::make_unique<Dados>()) {}

Cursor::Cursor(BancoDados& banco, FonteCursor fonte) : d(std::make_unique<Dados>()) {
    d->banco = &banco;
    d->fonte = std::move(fonte);
    if (d->fonte.colunas.trimmed().isEmpty()) d->fonte.colunas = QStringLiteral("*");
    carrega();
}

Cursor Cursor::Tabela(BancoDados& banco, const QString& tabela, const QString& ordem) {
    FonteCursor f;
    f.tabela = tabela;
    f.ordem = ordem.isEmpty() ? tabela + QStringLiteral(".rowid") : ordem;
    return Cursor(banco, std::move(f));
}

Cursor::Cursor(Cursor&&) noexcept = default;
Cursor& Cursor::operator=(Cursor&&) noexcept = default;
Cursor::~Cursor() = default;

void Cursor::carrega() {
    auto e = std::make_shared<Estado>();
    const FonteCursor& f = d->fonte;
    const QString de = dePreso(f);
    const QString sqlFim = corpo(f);

    if (f.tabela.isEmpty()) {
        e->somenteLeitura = true;
        ComandoSql c(*d->banco, QStringLiteral("SELECT ") + f.colunas + sqlFim);
        c.liga(f.parametros);
        for (int i = 0; i < c.colunas(); ++i)
            e->colunas.push_back({c.nome(i), c.tabela(i)});
        while (c.passo()) {
            QVariantList l;
            l.reserve(c.colunas());
            for (int i = 0; i < c.colunas(); ++i)
                l.append(c.valor(i));
            e->chaves.push_back(qint64(e->linhas.size()));
            e->linhas.push_back(std::move(l));
        }
    } else {
        d->chave = referenciaBase(f) + QStringLiteral(".rowid");
        Ordem o;
        if (f.grupo.trimmed().isEmpty() && !f.ordem.trimmed().isEmpty() && inverteOrdem(f.ordem, d->chave, o)) {
            const QString base = QStringLiteral("SELECT ") + d->chave + corpo(f, false);
            e->sqlTudo = base + QStringLiteral(" ORDER BY ") + o.direta;
            e->sqlJanela = e->sqlTudo + QStringLiteral(" LIMIT ? OFFSET ?");
            e->sqlJanelaFim = base + QStringLiteral(" ORDER BY ") + o.inversa + QStringLiteral(" LIMIT ? OFFSET ?");
            e->sqlContagem = QStringLiteral("SELECT COUNT(*)") + corpo(f, false);
            e->ordem = o;
            e->chaves = leChaves(*d->banco, e->sqlJanela, f.parametros, kJanela, 0);
            e->lida = d->banco->versao();
            e->preguicoso = int(e->chaves.size()) == kJanela; // a shorter window is every key
        } else {
            e->sqlTudo = QStringLiteral("SELECT ") + d->chave + sqlFim;
            e->chaves = leChaves(*d->banco, e->sqlTudo, f.parametros);
        }
        QString sqlPagina = QStringLiteral("SELECT ") + d->chave + QStringLiteral(", ") + f.colunas +
                            QStringLiteral(" FROM ") + de + QStringLiteral(" WHERE ") + d->chave +
                            QStringLiteral(" IN (?");
        for (int i = 1; i < kPagina; ++i)
            sqlPagina += QStringLiteral(",?");
        sqlPagina += QLatin1Char(')');
        e->pagina = std::make_unique<ComandoSql>(*d->banco, sqlPagina);
        for (int i = 1; i < e->pagina->colunas(); ++i)
            e->colunas.push_back({e->pagina->nome(i), e->pagina->tabela(i)});
        e->colunasBase = d->banco->colunas(f.tabela);
    }
    e->apagado.assign(e->chaves.size(), 0);
    d->e = std::move(e);
    d->geracao = 0;
    d->pos = d->e->chaves.empty() ? -1 : 0;
    d->modo = Modo::Nenhum;
    d->pendente.clear();
    d->semCorrespondencia = false;
}

bool Cursor::temAtual() const {
    sincroniza();
    const Estado& e = *d->e;
    if (!e.preguicoso) return e.valido(d->pos);
    if (d->pos == kMeio) return e.temMeio;
    if (d->pos >= 0) return d->pos < int(e.chaves.size());
    return d->pos <= -2 && -2 - d->pos < int(e.fim.size());
}

// ---- lazy keys ----

void Cursor::sincroniza() const {
    const Estado& e = *d->e;
    if (d->geracao == e.geracao) return;
    // Only a lazy layout is laid out anew, once: pos is on the first keys, the last ones or an end.
    d->geracao = e.geracao;
    int& p = d->pos;
    const int n = int(e.chaves.size());
    if (p == -1) return;
    if (p == kDepois) {
        p = n;
        return;
    }
    if (p == kMeio) {
        const auto it = std::find(e.chaves.begin(), e.chaves.end(), e.meioAntes);
        p = it != e.chaves.end() ? int(it - e.chaves.begin()) : -1;
        return;
    }
    const bool noFim = p <= -2;
    const int i = noFim ? -2 - p : p;
    if (e.mesmaOrdem) {
        p = noFim ? n - 1 - i : i;
        return;
    }
    const std::vector<qint64>& antes = noFim ? e.fimAntes : e.inicioAntes;
    const auto it =
        i < int(antes.size()) ? std::find(e.chaves.begin(), e.chaves.end(), antes[size_t(i)]) : e.chaves.end();
    if (it != e.chaves.end()) {
        p = int(it - e.chaves.begin());
        return;
    }
    // The row is gone: the cursor stands on the one now at its place.
    p = noFim ? std::max(n - 1 - i, 0) : std::min(i, n - 1);
    if (n == 0) p = -1;
}

bool Cursor::mudouDesdeALeitura() const {
    return !(d->banco->versao() == d->e->lida);
}

void Cursor::leTudo(bool aposMudanca) const {
    Estado& e = *d->e;
    std::vector<qint64> todas = leChaves(*d->banco, e.sqlTudo, d->fonte.parametros);
    std::vector<char> apagados(todas.size(), 0);
    if (aposMudanca) {
        // A row read before and gone since stays as a deleted one near its place: a cursor or
        // clone standing on it has no current row (as after Delete) rather than another row.
        QSet<qint64> agora(todas.begin(), todas.end());
        const auto guarda = [&](qint64 chave, size_t onde) {
            if (agora.contains(chave)) return;
            onde = std::min(onde, todas.size());
            todas.insert(todas.begin() + std::ptrdiff_t(onde), chave);
            apagados.insert(apagados.begin() + std::ptrdiff_t(onde), 1);
            agora.insert(chave);
        };
        for (size_t i = 0; i < e.chaves.size(); ++i)
            guarda(e.chaves[i], i);
        for (size_t j = 0; j < e.fim.size(); ++j)
            guarda(e.fim[j], todas.size() - std::min(j, todas.size()));
        if (e.temMeio) guarda(e.meio, e.meioPos >= 0 ? size_t(e.meioPos) : todas.size() / 2);
    }
    e.troca(std::move(todas), !aposMudanca);
    e.apagado = std::move(apagados);
    e.nApagados = int(std::count(e.apagado.begin(), e.apagado.end(), char(1)));
    sincroniza();
}

void Cursor::completa() const {
    sincroniza();
    if (d->e->preguicoso) leTudo(mudouDesdeALeitura());
}

// When the two windows meet (or the count says they hold every key) they become the whole list.
void Cursor::juntaSeCobre() const {
    Estado& e = *d->e;
    if (!e.preguicoso) return;
    std::vector<qint64> todas;
    const int k = int(e.chaves.size()), m = int(e.fim.size());
    const auto encontro = m > 0 && k > 0 ? std::find(e.fim.begin(), e.fim.end(), e.chaves.back()) : e.fim.end();
    if (encontro != e.fim.end()) {
        todas = e.chaves;
        for (auto it = encontro; it != e.fim.begin();)
            todas.push_back(*--it);
    } else if (e.contagem >= 0 && e.contagem <= k + m) {
        if (e.contagem < k + m) { // the windows overlap, yet share no key: not one reading
            leTudo(true);
            return;
        }
        todas = e.chaves;
        todas.insert(todas.end(), e.fim.rbegin(), e.fim.rend());
    } else {
        return;
    }
    e.troca(std::move(todas), true);
    sincroniza();
}

// The first keys (or the last ones, noFim) grown to hold index ate; false when every key is now
// read instead.
bool Cursor::estende(bool noFim, int ate) const {
    Estado& e = *d->e;
    while (e.preguicoso && int((noFim ? e.fim : e.chaves).size()) <= ate) {
        const bool mudou = mudouDesdeALeitura();
        if (mudou || ate >= kLimiteJanela) {
            leTudo(mudou);
            break;
        }
        std::vector<qint64>& chaves = noFim ? e.fim : e.chaves;
        const int lidas = int(chaves.size());
        const int pedidas = std::max({lidas, kJanela, ate + 1 - lidas});
        const std::vector<qint64> novas =
            leChaves(*d->banco, noFim ? e.sqlJanelaFim : e.sqlJanela, d->fonte.parametros, pedidas, lidas);
        chaves.insert(chaves.end(), novas.begin(), novas.end());
        if (!noFim) e.apagado.resize(e.chaves.size(), 0);
        const bool curta = int(novas.size()) < pedidas;
        if (curta && !noFim && e.fim.empty()) e.contagem = int(e.chaves.size());
        juntaSeCobre();
        if (e.preguicoso && curta) leTudo(true); // an end reached without meeting the other window
        if (e.preguicoso && e.temMeio && std::find(novas.begin(), novas.end(), e.meio) != novas.end()) leTudo(false);
    }
    sincroniza();
    return e.preguicoso;
}

// " FROM <de> WHERE (<onde>) AND (condicao)": placeholders of onde first.
QString Cursor::ondeCom(const QString& condicao) const {
    const FonteCursor& f = d->fonte;
    return QStringLiteral(" FROM ") + dePreso(f) + QStringLiteral(" WHERE ") + juntaCondicoes(f.onde, condicao);
}

// The first (crescente) or last row in order, after the row depoisDe and before antesDe, that
// the find's condition matches: among the given keys when few, else by the condition.
std::optional<qint64> Cursor::primeiroEntre(const QString& condicao, const QVariantList& parametros,
                                            const std::vector<qint64>& candidatas, qint64 depoisDe, bool temAntes,
                                            qint64 antesDe, bool crescente) const {
    const Estado& e = *d->e;
    QVariantList p;
    QString casa;
    if (candidatas.size() <= size_t(kPagina)) {
        QStringList marcas;
        for (const qint64 c : candidatas) {
            marcas << QStringLiteral("?");
            p << c;
        }
        casa = d->chave + QStringLiteral(" IN (") + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
    } else {
        // Walked along the order, the condition tested on each row: led by the condition (a list of
        // thousands of marks), the planner would gather and sort every match to keep the first.
        casa = QStringLiteral("CASE WHEN (%1) THEN 1 ELSE 0 END = 1").arg(condicao);
        p = parametros;
    }
    QString entre = comparaOrdem(e.ordem, valoresDaOrdem(depoisDe), true, p);
    if (temAntes) entre += QStringLiteral(" AND ") + comparaOrdem(e.ordem, valoresDaOrdem(antesDe), false, p);
    ComandoSql c(*d->banco, QStringLiteral("SELECT ") + d->chave + ondeCom(juntaCondicoes(casa, entre)) +
                                QStringLiteral(" ORDER BY ") + (crescente ? e.ordem.direta : e.ordem.inversa) +
                                QStringLiteral(" LIMIT 1"));
    c.liga(d->fonte.parametros + p);
    if (!c.passo()) return std::nullopt;
    return c.inteiro(0);
}

// A row's values of the order's terms (the key last).
QVariantList Cursor::valoresDaOrdem(qint64 chave) const {
    const FonteCursor& f = d->fonte;
    ComandoSql c(*d->banco, QStringLiteral("SELECT ") + d->e->ordem.termos.join(QStringLiteral(", ")) +
                                QStringLiteral(" FROM ") + dePreso(f) + QStringLiteral(" WHERE ") + d->chave +
                                QStringLiteral(" = ?"));
    c.liga({chave});
    if (!c.passo()) throw ErroBanco(3167, QStringLiteral("O registro foi excluído."));
    QVariantList r;
    for (int i = 0; i < c.colunas(); ++i)
        r << c.valor(i);
    return r;
}

void Cursor::cancelaPendente() {
    d->modo = Modo::Nenhum;
    d->pendente.clear();
}

// ---- position ----

bool Cursor::BOF() const {
    sincroniza();
    if (d->e->preguicoso) return d->pos == -1;
    if (d->e->total() == 0 && !temAtual()) return true;
    return d->pos < 0;
}

bool Cursor::EOF() const {
    sincroniza();
    if (d->e->preguicoso) return d->pos == kDepois;
    if (d->e->total() == 0 && !temAtual()) return true;
    return d->pos >= int(d->e->chaves.size());
}

int Cursor::RecordCount() const {
    Estado& e = *d->e;
    if (e.preguicoso && e.contagem < 0) {
        if (mudouDesdeALeitura()) {
            leTudo(true);
        } else {
            e.contagem = d->banco->valorLembrado(e.sqlContagem, d->fonte.parametros).toInt();
            juntaSeCobre();
        }
    }
    sincroniza();
    return e.preguicoso ? e.contagem : e.total();
}

int Cursor::AbsolutePosition() const {
    if (!temAtual()) return -1;
    if (d->e->preguicoso && d->pos == kMeio) {
        Estado& e = *d->e;
        if (e.meioPos < 0) {
            if (mudouDesdeALeitura()) {
                leTudo(true);
            } else {
                int antes = 0;
                for (const auto& [condicao, p] : antesPorTermo(e.ordem, valoresDaOrdem(e.meio)))
                    antes += d->banco
                                 ->valorLembrado(QStringLiteral("SELECT COUNT(*)") + ondeCom(condicao),
                                                 d->fonte.parametros + p)
                                 .toInt();
                e.meioPos = antes;
            }
        }
        sincroniza();
        if (e.preguicoso) return e.meioPos;
        if (!temAtual()) return -1;
    } else if (d->e->preguicoso) {
        if (d->pos >= 0) return d->pos;
        const int n = RecordCount(); // after a change, every key read afresh
        if (d->e->preguicoso) return n - 1 - (-2 - d->pos);
        if (!temAtual()) return -1;
    }
    if (d->e->nApagados == 0) return d->pos;
    const auto& a = d->e->apagado;
    return d->pos - int(std::count(a.begin(), a.begin() + d->pos, char(1)));
}

void Cursor::setAbsolutePosition(int posicao) {
    if (posicao < 0 || posicao >= RecordCount()) throw erroCursor(3001);
    cancelaPendente();
    Estado& e = *d->e;
    if (e.preguicoso) {
        // Within a window, or the nearer window grown to it (every key read when it is far).
        const int j = e.contagem - 1 - posicao;
        const int antes = posicao - int(e.chaves.size()), depois = j - int(e.fim.size());
        if (antes < 0 || (antes <= depois && estende(false, posicao))) {
            d->pos = posicao;
            return;
        }
        if (e.preguicoso && (depois < 0 || estende(true, j))) {
            d->pos = -2 - j;
            return;
        }
        if (posicao >= e.total()) throw erroCursor(3001); // read afresh after a change: fewer rows
    }
    int i = 0, vistos = -1;
    const int n = int(d->e->chaves.size());
    if (d->e->nApagados == 0) {
        d->pos = posicao;
        return;
    }
    for (; i < n; ++i)
        if (!d->e->apagado[size_t(i)] && ++vistos == posicao) break;
    d->pos = i;
}

void Cursor::MoveFirst() {
    cancelaPendente();
    sincroniza();
    if (d->e->preguicoso) {
        d->pos = 0;
        return;
    }
    if (RecordCount() == 0) throw erroCursor(3021);
    int i = 0;
    while (!d->e->valido(i))
        ++i;
    d->pos = i;
}

void Cursor::MoveLast() {
    cancelaPendente();
    sincroniza();
    if (d->e->preguicoso && (!d->e->fim.empty() || estende(true, 0))) {
        d->pos = -2;
        return;
    }
    if (RecordCount() == 0) throw erroCursor(3021);
    int i = int(d->e->chaves.size()) - 1;
    while (!d->e->valido(i))
        --i;
    d->pos = i;
}

void Cursor::MoveNext() {
    if (EOF()) throw erroCursor(3021);
    cancelaPendente();
    if (d->e->preguicoso && d->pos == kMeio) completa(); // its neighbours are not read
    if (d->e->preguicoso) {
        if (d->pos <= -2) { // on the last keys: toward fim[0], then EOF
            d->pos = d->pos == -2 ? kDepois : d->pos + 1;
            return;
        }
        if (d->pos + 1 < int(d->e->chaves.size()) || estende(false, d->pos + 1)) {
            ++d->pos;
            return;
        }
    }
    const int n = int(d->e->chaves.size());
    int i = std::max(d->pos + 1, 0);
    while (i < n && d->e->apagado[size_t(i)])
        ++i;
    d->pos = i;
}

void Cursor::MovePrevious() {
    if (BOF()) throw erroCursor(3021);
    cancelaPendente();
    if (d->e->preguicoso && d->pos == kMeio) completa();
    if (d->e->preguicoso) {
        if (d->pos >= 0 && d->pos != kDepois) {
            --d->pos;
            return;
        }
        const int j = d->pos == kDepois ? 0 : -2 - d->pos + 1;
        if (j < int(d->e->fim.size()) || estende(true, j)) {
            d->pos = -2 - j;
            return;
        }
    }
    int i = std::min(d->pos, int(d->e->chaves.size())) - 1;
    while (i >= 0 && d->e->apagado[size_t(i)])
        --i;
    d->pos = i;
}

// ---- finds ----

bool Cursor::encontra(const std::function<bool(int)>& casa, int inicio, int passo) {
    cancelaPendente();
    const int n = int(d->e->chaves.size());
    for (int i = inicio; i >= 0 && i < n; i += passo) {
        if (d->e->apagado[size_t(i)]) continue;
        if (casa(i)) {
            d->pos = i;
            d->semCorrespondencia = false;
            return true;
        }
    }
    d->semCorrespondencia = true;
    return false;
}

// With every key read from a file nobody changed since, the keys are the rows in the order's SQL: the
// rows from the find's start are walked along it, the condition tested on each, for a few thousand
// rows. A match near the start (the next month of a long list) is found without gathering every
// match of the list; none that near leaves the find to gather them. The row's index, or none.
std::optional<int> Cursor::achaPerto(const QString& condicao, const QVariantList& parametros, Busca busca) const {
    constexpr int kPerto = 4096; // a month of reports of a busy factory
    const Estado& e = *d->e;
    const int n = int(e.chaves.size());
    if (e.preguicoso || e.somenteLeitura || e.nApagados > 0 || e.ordem.termos.isEmpty() ||
        !(d->banco->versao() == e.lida))
        return std::nullopt;
    const bool frente = busca == Busca::Primeiro || busca == Busca::Proximo;
    const int inicio = busca == Busca::Primeiro ? 0
                       : busca == Busca::Ultimo ? n - 1
                       : busca == Busca::Proximo ? d->pos + 1
                                                 : std::min(d->pos, n) - 1;
    if (inicio < 0 || inicio >= n) return std::nullopt;
    QVariantList p = parametros + d->fonte.parametros;
    QString desde = QStringLiteral("1");
    const int vizinho = frente ? inicio - 1 : inicio + 1;
    if (vizinho >= 0 && vizinho < n) {
        const QVariantList v = valoresDaOrdem(e.chaves[size_t(vizinho)]);
        desde = comparaOrdem(e.ordem, v, frente, p);
        // Walking towards the first term's smaller values, the rows past the start include the
        // nulls, and that OR made the scan start at the far end of the index (half a long list
        // read before the first row walked). Bounded, it starts at the row; a walk that reaches
        // the nulls ends short and the find gathers its matches as before.
        if (frente == e.ordem.desc[0] && !v[0].isNull()) {
            desde += QStringLiteral(" AND ") + e.ordem.termos[0] + QStringLiteral(" <= ?");
            p << v[0];
        }
    }
    ComandoSql c(*d->banco, QStringLiteral("SELECT %1, CASE WHEN (%2) THEN 1 ELSE 0 END").arg(d->chave, condicao) +
                                ondeCom(desde) + QStringLiteral(" ORDER BY ") +
                                (frente ? e.ordem.direta : e.ordem.inversa));
    c.liga(p);
    const int passo = frente ? 1 : -1;
    for (int i = inicio, k = 0; k < kPerto && i >= 0 && i < n && c.passo(); ++k, i += passo) {
        if (c.inteiro(0) != e.chaves[size_t(i)]) return std::nullopt; // not the keys' order after all
        if (c.inteiro(1) != 0) return i;
    }
    return std::nullopt;
}

bool Cursor::encontraSql(const QString& condicao, const QVariantList& parametros, Busca busca) {
    Estado& e = *d->e;
    sincroniza();
    const VersaoBanco agora = d->banco->versao();
    const qint64 mudancas = agora.mudancas;
    const qint64 versao = agora.versao;
    if (e.preguicoso && !(agora == e.lida)) leTudo(true);
    const bool lembrados = e.buscaCondicao == condicao && e.buscaParametros == parametros &&
                           e.buscaMudancas == mudancas && e.buscaVersao == versao;
    if (!lembrados) {
        if (const std::optional<int> i = achaPerto(condicao, parametros, busca)) {
            cancelaPendente();
            d->pos = *i;
            d->semCorrespondencia = false;
            return true;
        }
    }
    if (!lembrados) {
        std::vector<qint64> achados;
        const FonteCursor& f = d->fonte;
        if (!e.somenteLeitura) {
            ComandoSql c(*d->banco, QStringLiteral("SELECT ") + d->chave + ondeCom(condicao));
            c.liga(f.parametros + parametros);
            while (c.passo())
                achados.push_back(c.inteiro(0));
            std::sort(achados.begin(), achados.end());
        } else {
            // Rows in memory: evaluate the condition over the same query, row by row in its order.
            const QString fim = corpo(f);
            const QString porNome = QStringLiteral("SELECT (%1) FROM (SELECT %2%3)").arg(condicao, f.colunas, fim);
            const QString porColuna = QStringLiteral("SELECT %1, (%2)%3").arg(f.colunas, condicao, fim);
            std::unique_ptr<ComandoSql> c;
            try {
                c = std::make_unique<ComandoSql>(*d->banco, porNome);
            } catch (const ErroBanco&) {
                c = std::make_unique<ComandoSql>(*d->banco, porColuna);
            }
            c->liga(parametros + f.parametros);
            const int ultima = c->colunas() - 1;
            for (qint64 i = 0; c->passo(); ++i)
                if (c->inteiro(ultima) != 0) achados.push_back(i);
        }
        e.buscaAchados = std::move(achados);
        e.buscaCondicao = condicao;
        e.buscaParametros = parametros;
        e.buscaMudancas = mudancas;
        e.buscaVersao = versao;
    }
    const std::vector<qint64>& a = e.buscaAchados;
    const auto casa = [&](qint64 chave) { return std::binary_search(a.begin(), a.end(), chave); };
    // Lazy: the known keys in order are the first ones, the row found between the windows (if
    // any) and the last ones; between them lies what is not read. Crossing an unread part asks
    // SQL for its first match in the scan's direction; a second row between the windows is not
    // kept: every key is read then.
    bool leuFim = false;
    while (e.preguicoso) {
        if (a.empty()) {
            cancelaPendente();
            d->semCorrespondencia = true;
            return false;
        }
        const int k = int(e.chaves.size()), h = e.temMeio ? 1 : 0, m = int(e.fim.size()), t = k + h + m;
        const auto regiao = [&](int v) { return v < 0 ? 0 : v >= t ? 2 : v < k ? 0 : v < k + h ? 1 : 2; };
        const auto chave = [&](int v) {
            return v < k ? e.chaves[size_t(v)] : v < k + h ? e.meio : e.fim[size_t(t - 1 - v)];
        };
        const auto posicaoDe = [&](int v) { return v < k ? v : v < k + h ? kMeio : -2 - (t - 1 - v); };
        const int atual = d->pos == kDepois ? t : d->pos == kMeio ? k : d->pos <= -2 ? t - 1 - (-2 - d->pos) : d->pos;
        const int passo = busca == Busca::Primeiro || busca == Busca::Proximo ? 1 : -1;
        int antes = busca == Busca::Primeiro ? -1 : busca == Busca::Ultimo ? t : atual;
        // The matches not among the known keys, found once: none means no query for an unread part.
        std::optional<std::vector<qint64>> naoLidas;
        bool deNovo = false;
        for (int v = antes + passo;; antes = v, v += passo) {
            const int ra = regiao(antes), rv = regiao(v);
            if (ra != rv) {
                if (!naoLidas) {
                    QSet<qint64> conhecidas(e.chaves.begin(), e.chaves.end());
                    conhecidas.unite(QSet<qint64>(e.fim.begin(), e.fim.end()));
                    if (h) conhecidas.insert(e.meio);
                    naoLidas.emplace();
                    for (const qint64 c : a)
                        if (!conhecidas.contains(c)) naoLidas->push_back(c);
                }
                const int baixa = std::min(ra, rv), alta = std::max(ra, rv);
                // Toward an end of a long list whose last keys are not read: those first (the
                // row shown last is often near the end; counting a position between costs a scan).
                if (!naoLidas->empty() && alta == 2 && m == 0 && !leuFim &&
                    !(e.contagem >= 0 && e.contagem <= 2 * kLimiteJanela)) {
                    leuFim = true;
                    estende(true, 0);
                    deNovo = true; // the scan again over the new layout
                    break;
                }
                if (!naoLidas->empty()) {
                    // The unread part between the known keys around it, in ascending order.
                    const qint64 depoisDe = baixa == 0 ? e.chaves.back() : e.meio;
                    const bool temAlta = alta == 1 || m > 0;
                    const qint64 antesDe = alta == 1 ? e.meio : m > 0 ? e.fim.back() : 0;
                    std::optional<qint64> achada;
                    if (!mudouDesdeALeitura())
                        achada = primeiroEntre(condicao, parametros, *naoLidas, depoisDe, temAlta, antesDe, passo > 0);
                    else
                        deNovo = true;
                    if (deNovo || (achada && h)) { // a change, or a second row between the windows
                        completa();
                        deNovo = true;
                        break;
                    }
                    if (achada) {
                        cancelaPendente();
                        e.temMeio = true;
                        e.meio = *achada;
                        e.meioPos = -1;
                        d->pos = kMeio;
                        d->semCorrespondencia = false;
                        return true;
                    }
                }
            }
            if (v < 0 || v >= t) break;
            if (casa(chave(v))) {
                cancelaPendente();
                d->pos = posicaoDe(v);
                d->semCorrespondencia = false;
                return true;
            }
        }
        if (deNovo) continue;
        cancelaPendente();
        d->semCorrespondencia = true;
        return false;
    }
    const int n = int(e.chaves.size());
    int inicio = 0, passo = 1;
    switch (busca) {
    case Busca::Primeiro:
        break;
    case Busca::Proximo:
        inicio = d->pos + 1;
        break;
    case Busca::Anterior:
        inicio = std::min(d->pos, n) - 1;
        passo = -1;
        break;
    case Busca::Ultimo:
        inicio = n - 1;
        passo = -1;
        break;
    }
    return encontra([&](int i) { return casa(e.chaves[size_t(i)]); }, inicio, passo);
}

bool Cursor::FindFirst(const QString& c, const QVariantList& p) {
    return encontraSql(c, p, Busca::Primeiro);
}
bool Cursor::FindLast(const QString& c, const QVariantList& p) {
    return encontraSql(c, p, Busca::Ultimo);
}
bool Cursor::FindNext(const QString& c, const QVariantList& p) {
    return encontraSql(c, p, Busca::Proximo);
}
bool Cursor::FindPrevious(const QString& c, const QVariantList& p) {
    return encontraSql(c, p, Busca::Anterior);
}

namespace {
// Runs a predicate with the cursor standing on row i; puts the position back afterwards.
struct Visita {
    int& pos;
    int antes;
    ~Visita() { pos = antes; }
};
} // namespace

bool Cursor::FindFirst(const Predicado& p) {
    // A C++ condition sees every row: the keys are read whole.
    completa();
    return encontra(
        [&](int i) {
            Visita v{d->pos, d->pos};
            d->pos = i;
            return p(*this);
        },
        0, 1);
}
bool Cursor::FindLast(const Predicado& p) {
    // A C++ condition sees every row: the keys are read whole.
    completa();
    return encontra(
        [&](int i) {
            Visita v{d->pos, d->pos};
            d->pos = i;
            return p(*this);
        },
        int(d->e->chaves.size()) - 1, -1);
}
bool Cursor::FindNext(const Predicado& p) {
    // A C++ condition sees every row: the keys are read whole.
    completa();
    return encontra(
        [&](int i) {
            Visita v{d->pos, d->pos};
            d->pos = i;
            return p(*this);
        },
        d->pos + 1, 1);
}
bool Cursor::FindPrevious(const Predicado& p) {
    // A C++ condition sees every row: the keys are read whole.
    completa();
    return encontra(
        [&](int i) {
            Visita v{d->pos, d->pos};
            d->pos = i;
            return p(*this);
        },
        std::min(d->pos, int(d->e->chaves.size())) - 1, -1);
}

bool Cursor::NoMatch() const {
    return d->semCorrespondencia;
}

// ---- bookmarks ----

Cursor::Marcador Cursor::Bookmark() const {
    if (!temAtual()) throw erroCursor(3021);
    if (d->e->preguicoso && d->pos == kMeio) return d->e->meio;
    if (d->e->preguicoso && d->pos <= -2) return d->e->fim[size_t(-2 - d->pos)];
    return d->e->chaves[size_t(d->pos)];
}

void Cursor::setBookmark(Marcador m) {
    sincroniza();
    if (d->e->preguicoso) {
        const auto& f = d->e->fim;
        const auto& c = d->e->chaves;
        if (const auto it = std::find(c.begin(), c.end(), m); it != c.end()) {
            cancelaPendente();
            d->pos = int(it - c.begin());
            return;
        }
        if (const auto it = std::find(f.begin(), f.end(), m); it != f.end()) {
            cancelaPendente();
            d->pos = -2 - int(it - f.begin());
            return;
        }
        if (d->e->temMeio && d->e->meio == m) {
            cancelaPendente();
            d->pos = kMeio;
            return;
        }
        // A row of the source not read yet: it becomes the row between the windows.
        if (!d->e->temMeio && !mudouDesdeALeitura()) {
            QVariantList p = d->fonte.parametros;
            p << m;
            if (!d->banco->valor(QStringLiteral("SELECT COUNT(*)") + ondeCom(d->chave + QStringLiteral(" = ?")), p)
                     .toInt())
                throw erroCursor(3159);
            cancelaPendente();
            d->e->temMeio = true;
            d->e->meio = m;
            d->e->meioPos = -1;
            d->pos = kMeio;
            return;
        }
        completa();
    }
    const auto& c = d->e->chaves;
    const auto it = std::find(c.begin(), c.end(), m);
    if (it == c.end() || d->e->apagado[size_t(it - c.begin())]) throw erroCursor(3159);
    cancelaPendente();
    d->pos = int(it - c.begin());
}

// ---- reading ----

const QVariantList& Cursor::linha(int indice) const {
    Estado& e = *d->e;
    if (e.somenteLeitura) return e.linhas[size_t(indice)];
    // The keys the row's page is taken from: the first ones, the last ones, or the row between.
    const bool noMeio = e.preguicoso && indice == kMeio;
    const bool noFim = e.preguicoso && indice <= -2 && !noMeio;
    const qint64* chaves = noMeio ? &e.meio : noFim ? e.fim.data() : e.chaves.data();
    const int n = noMeio ? 1 : noFim ? int(e.fim.size()) : int(e.chaves.size());
    if (noFim) indice = -2 - indice;
    if (noMeio) indice = 0;
    const qint64 chave = chaves[size_t(indice)];
    auto it = e.cache.constFind(chave);
    if (it != e.cache.constEnd()) return *it;
    if (e.cache.size() > kLimiteCache) e.cache.clear();
    // The page around the row: the rows a browse reads next come in the same statement.
    const int inicio = (indice / kPagina) * kPagina;
    ComandoSql& c = *e.pagina;
    c.reinicia();
    for (int k = 0; k < kPagina; ++k) {
        const int i = std::min(inicio + k, n - 1);
        c.ligaInteiro(k + 1, chaves[size_t(i)]);
    }
    const int nc = c.colunas();
    try {
        while (c.passo()) {
            QVariantList l;
            l.reserve(nc - 1);
            for (int i = 1; i < nc; ++i)
                l.append(c.valor(i));
            e.cache.insert(c.inteiro(0), std::move(l));
        }
    } catch (...) {
        c.reinicia();
        throw;
    }
    c.reinicia();
    it = e.cache.constFind(chave);
    if (it == e.cache.constEnd()) throw ErroBanco(3167, QStringLiteral("O registro foi excluído."));
    return *it;
}

int Cursor::indiceColuna(const QString& coluna) const {
    Estado& e = *d->e;
    // Callers repeat the same names; the lookup by the written name costs no allocation.
    const QString& chave = coluna;
    const auto achado = e.indices.constFind(chave);
    if (achado != e.indices.constEnd()) return *achado;
    QString qualificador, nome = semColchetes(coluna);
    const int ponto = nome.lastIndexOf(QLatin1Char('.'));
    if (ponto >= 0) {
        qualificador = semColchetes(nome.left(ponto));
        nome = semColchetes(nome.mid(ponto + 1));
    }
    int r = -1;
    for (int passo = 0; passo < 2 && r < 0; ++passo) {
        for (size_t i = 0; i < e.colunas.size(); ++i) {
            const auto& c = e.colunas[i];
            if (c.nome.compare(nome, Qt::CaseInsensitive) != 0) continue;
            if (passo == 0 && !qualificador.isEmpty() && c.tabela.compare(qualificador, Qt::CaseInsensitive) != 0)
                continue;
            r = int(i);
            break;
        }
        if (qualificador.isEmpty()) break;
    }
    e.indices.insert(chave, r);
    return r;
}

namespace {
QString nomeSimples(const QString& coluna) {
    QString nome = semColchetes(coluna);
    const int ponto = nome.lastIndexOf(QLatin1Char('.'));
    return ponto >= 0 ? semColchetes(nome.mid(ponto + 1)) : nome;
}
} // namespace

QVariant Cursor::valor(const QString& coluna) const {
    sincroniza();
    if (d->modo != Modo::Nenhum) {
        const QString nome = nomeSimples(coluna);
        for (auto it = d->pendente.constBegin(); it != d->pendente.constEnd(); ++it)
            if (it.key().compare(nome, Qt::CaseInsensitive) == 0) return it.value();
        const int i = indiceColuna(coluna);
        if (d->modo == Modo::Incluindo) {
            const bool daBase = std::any_of(d->e->colunasBase.begin(), d->e->colunasBase.end(), [&](const QString& c) {
                return c.compare(nome, Qt::CaseInsensitive) == 0;
            });
            if (i < 0 && !daBase)
                throw ErroBanco(3265, QStringLiteral("Item não encontrado nesta coleção: %1").arg(coluna));
            return QVariant();
        }
        if (i < 0) throw ErroBanco(3265, QStringLiteral("Item não encontrado nesta coleção: %1").arg(coluna));
        return linha(d->pos).at(i);
    }
    if (!temAtual()) throw erroCursor(3021);
    const int i = indiceColuna(coluna);
    if (i < 0) throw ErroBanco(3265, QStringLiteral("Item não encontrado nesta coleção: %1").arg(coluna));
    return linha(d->pos).at(i);
}

QString Cursor::texto(const QString& coluna) const {
    const QVariant v = valor(coluna);
    return v.isNull() ? QString(QLatin1String("")) : v.toString();
}
qint64 Cursor::inteiro(const QString& coluna) const {
    return valor(coluna).toLongLong();
}
double Cursor::real(const QString& coluna) const {
    return valor(coluna).toDouble();
}
Moeda Cursor::moeda(const QString& coluna) const {
    return Moeda::doBanco(valor(coluna));
}
bool Cursor::logico(const QString& coluna) const {
    return LogicoDoBanco(valor(coluna));
}
QDate Cursor::data(const QString& coluna) const {
    return DataDoBanco(valor(coluna));
}
bool Cursor::nulo(const QString& coluna) const {
    return valor(coluna).isNull();
}

// ---- editing ----

void Cursor::AddNew() {
    if (d->e->somenteLeitura) throw erroCursor(3027);
    cancelaPendente();
    d->modo = Modo::Incluindo;
}

void Cursor::Edit() {
    if (d->e->somenteLeitura) throw erroCursor(3027);
    if (!temAtual()) throw erroCursor(3021);
    cancelaPendente();
    d->modo = Modo::Editando;
}

void Cursor::define(const QString& coluna, const QVariant& valor) {
    if (d->modo == Modo::Nenhum) throw erroCursor(3020);
    const QString nome = nomeSimples(coluna);
    const auto& base = d->e->colunasBase;
    const auto it = std::find_if(base.begin(), base.end(),
                                 [&](const QString& c) { return c.compare(nome, Qt::CaseInsensitive) == 0; });
    if (it == base.end()) throw ErroBanco(3265, QStringLiteral("Item não encontrado nesta coleção: %1").arg(coluna));
    d->pendente.insert(*it, BancoDados::paraBanco(valor));
}

void Cursor::Update() {
    if (d->modo == Modo::Nenhum) throw erroCursor(3020);
    Estado& e = *d->e;
    // Windows read after a write would not fit the ones before: every key is read first.
    if (e.preguicoso) {
        const qint64 antes = d->modo == Modo::Editando ? Bookmark() : 0;
        completa();
        if (d->modo == Modo::Editando && (!temAtual() || e.chaves[size_t(d->pos)] != antes))
            throw ErroBanco(3167, QStringLiteral("O registro foi excluído."));
    }
    QStringList nomes;
    QVariantList valores;
    for (auto it = d->pendente.constBegin(); it != d->pendente.constEnd(); ++it) {
        nomes << QLatin1Char('"') + it.key() + QLatin1Char('"');
        valores << it.value();
    }
    if (d->modo == Modo::Incluindo) {
        QString sql = QStringLiteral("INSERT INTO ") + d->fonte.tabela;
        if (nomes.isEmpty()) {
            sql += QStringLiteral(" DEFAULT VALUES");
        } else {
            QStringList marcas;
            for (int i = 0; i < nomes.size(); ++i)
                marcas << QStringLiteral("?");
            sql += QStringLiteral(" (%1) VALUES (%2)").arg(nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
        }
        d->banco->executa(sql, valores);
        const qint64 chave = d->banco->ultimoCodigo();
        // As a dynaset shows them, added rows come at the end until the next Requery.
        e.chaves.push_back(chave);
        e.apagado.push_back(0);
        e.cache.remove(chave);
        d->pos = int(e.chaves.size()) - 1;
        d->ultimo = chave;
    } else {
        const qint64 chave = e.chaves[size_t(d->pos)];
        if (!nomes.isEmpty()) {
            QStringList sets;
            for (const QString& n : nomes)
                sets << n + QStringLiteral(" = ?");
            d->banco->executa(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                  .arg(d->fonte.tabela, sets.join(QStringLiteral(", "))),
                              valores + QVariantList{chave});
        }
        e.cache.remove(chave);
        d->ultimo = chave;
    }
    cancelaPendente();
}

void Cursor::CancelUpdate() {
    cancelaPendente();
}

Cursor::Modo Cursor::EditMode() const {
    return d->modo;
}

void Cursor::Delete() {
    if (d->e->somenteLeitura) throw erroCursor(3027);
    if (!temAtual()) throw erroCursor(3021);
    cancelaPendente();
    Estado& e = *d->e;
    if (e.preguicoso) {
        const qint64 antes = Bookmark();
        completa();
        if (!temAtual() || e.chaves[size_t(d->pos)] != antes)
            throw ErroBanco(3167, QStringLiteral("O registro foi excluído."));
    }
    const qint64 chave = e.chaves[size_t(d->pos)];
    d->banco->executa(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(d->fonte.tabela), {chave});
    e.apagado[size_t(d->pos)] = 1;
    ++e.nApagados;
    e.cache.remove(chave);
}

Cursor::Marcador Cursor::LastModified() const {
    return d->ultimo;
}

Cursor Cursor::Clone() const {
    Cursor c;
    c.d->banco = d->banco;
    c.d->fonte = d->fonte;
    c.d->chave = d->chave;
    c.d->e = d->e;
    c.d->pos = d->pos;
    c.d->geracao = d->geracao;
    return c;
}

void Cursor::Requery() {
    carrega();
}

std::vector<Cursor::Sentenca> Cursor::Sentencas() const {
    std::vector<Sentenca> r;
    const Estado& e = *d->e;
    const FonteCursor& f = d->fonte;
    if (e.somenteLeitura) return r;
    const QVariantList janela = f.parametros + QVariantList{kJanela, 0};
    if (!e.sqlContagem.isEmpty()) {
        r.push_back({QStringLiteral("contagem"), e.sqlContagem, f.parametros});
        r.push_back({QStringLiteral("janela do início"), e.sqlJanela, janela});
        r.push_back({QStringLiteral("janela do fim"), e.sqlJanelaFim, janela});
    }
    r.push_back({QStringLiteral("todas as chaves"), e.sqlTudo, f.parametros});
    qint64 chave = 0;
    if (temAtual())
        chave = Bookmark();
    else if (!e.chaves.empty())
        chave = e.chaves.front();
    const QString porChave = d->chave + QStringLiteral(" = ?");
    r.push_back({QStringLiteral("busca"), QStringLiteral("SELECT ") + d->chave + ondeCom(porChave),
                 f.parametros + QVariantList{chave}});
    if (!e.sqlContagem.isEmpty() && chave != 0) {
        r.push_back({QStringLiteral("valores da ordem"),
                     QStringLiteral("SELECT ") + e.ordem.termos.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                         dePreso(f) + QStringLiteral(" WHERE ") + porChave,
                     {chave}});
        int i = 0;
        for (const auto& [condicao, p] : antesPorTermo(e.ordem, valoresDaOrdem(chave)))
            r.push_back({QStringLiteral("posição %1").arg(++i), QStringLiteral("SELECT COUNT(*)") + ondeCom(condicao),
                         f.parametros + p});
    }
    return r;
}

BancoDados& Cursor::banco() const {
    return *d->banco;
}
const FonteCursor& Cursor::fonte() const {
    return d->fonte;
}

} // namespace comum
