#include "Cursor.h"
#include "SqlComando.h"
#include "VB.h"
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <sqlite3.h>

namespace comum {

namespace {

constexpr int kPagina = 64;
constexpr int kLimiteCache = 64 * kPagina;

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

// " FROM ... WHERE ... GROUP BY ... ORDER BY ..." of a source.
QString corpo(const FonteCursor& f, bool comOrdem = true) {
    QString r = QStringLiteral(" FROM ") + (f.de.trimmed().isEmpty() ? f.tabela : f.de);
    if (!f.onde.trimmed().isEmpty()) r += QStringLiteral(" WHERE ") + f.onde;
    if (!f.grupo.trimmed().isEmpty()) r += QStringLiteral(" GROUP BY ") + f.grupo;
    if (comOrdem && !f.ordem.trimmed().isEmpty()) r += QStringLiteral(" ORDER BY ") + f.ordem;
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

    int total() const { return int(chaves.size()) - nApagados; }
    bool valido(int i) const { return i >= 0 && i < int(chaves.size()) && !apagado[size_t(i)]; }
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
    const QString de = f.de.trimmed().isEmpty() ? f.tabela : f.de;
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
        {
            ComandoSql c(*d->banco, QStringLiteral("SELECT ") + d->chave + sqlFim);
            c.liga(f.parametros);
            while (c.passo())
                e->chaves.push_back(c.inteiro(0));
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
    d->pos = d->e->chaves.empty() ? -1 : 0;
    d->modo = Modo::Nenhum;
    d->pendente.clear();
    d->semCorrespondencia = false;
}

bool Cursor::temAtual() const {
    return d->e->valido(d->pos);
}

void Cursor::cancelaPendente() {
    d->modo = Modo::Nenhum;
    d->pendente.clear();
}

// ---- position ----

bool Cursor::BOF() const {
    if (d->e->total() == 0 && !temAtual()) return true;
    return d->pos < 0;
}

bool Cursor::EOF() const {
    if (d->e->total() == 0 && !temAtual()) return true;
    return d->pos >= int(d->e->chaves.size());
}

int Cursor::RecordCount() const {
    return d->e->total();
}

int Cursor::AbsolutePosition() const {
    if (!temAtual()) return -1;
    if (d->e->nApagados == 0) return d->pos;
    const auto& a = d->e->apagado;
    return d->pos - int(std::count(a.begin(), a.begin() + d->pos, char(1)));
}

void Cursor::setAbsolutePosition(int posicao) {
    if (posicao < 0 || posicao >= RecordCount()) throw erroCursor(3001);
    cancelaPendente();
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
    if (RecordCount() == 0) throw erroCursor(3021);
    int i = 0;
    while (!d->e->valido(i))
        ++i;
    d->pos = i;
}

void Cursor::MoveLast() {
    cancelaPendente();
    if (RecordCount() == 0) throw erroCursor(3021);
    int i = int(d->e->chaves.size()) - 1;
    while (!d->e->valido(i))
        --i;
    d->pos = i;
}

void Cursor::MoveNext() {
    if (EOF()) throw erroCursor(3021);
    cancelaPendente();
    const int n = int(d->e->chaves.size());
    int i = std::max(d->pos + 1, 0);
    while (i < n && d->e->apagado[size_t(i)])
        ++i;
    d->pos = i;
}

void Cursor::MovePrevious() {
    if (BOF()) throw erroCursor(3021);
    cancelaPendente();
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

bool Cursor::encontraSql(const QString& condicao, const QVariantList& parametros, int inicio, int passo) {
    Estado& e = *d->e;
    sqlite3* h = d->banco->nativo();
    const qint64 mudancas = h ? sqlite3_total_changes64(h) : -1;
    const qint64 versao = d->banco->valor(QStringLiteral("PRAGMA data_version")).toLongLong();
    if (e.buscaCondicao != condicao || e.buscaParametros != parametros || e.buscaMudancas != mudancas ||
        e.buscaVersao != versao) {
        std::vector<qint64> achados;
        const FonteCursor& f = d->fonte;
        const QString de = f.de.trimmed().isEmpty() ? f.tabela : f.de;
        if (!e.somenteLeitura) {
            ComandoSql c(*d->banco, QStringLiteral("SELECT ") + d->chave + QStringLiteral(" FROM ") + de +
                                        QStringLiteral(" WHERE ") + juntaCondicoes(f.onde, condicao));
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
    return encontra([&](int i) { return std::binary_search(a.begin(), a.end(), e.chaves[size_t(i)]); }, inicio, passo);
}

bool Cursor::FindFirst(const QString& c, const QVariantList& p) {
    return encontraSql(c, p, 0, 1);
}
bool Cursor::FindLast(const QString& c, const QVariantList& p) {
    return encontraSql(c, p, int(d->e->chaves.size()) - 1, -1);
}
bool Cursor::FindNext(const QString& c, const QVariantList& p) {
    return encontraSql(c, p, d->pos + 1, 1);
}
bool Cursor::FindPrevious(const QString& c, const QVariantList& p) {
    return encontraSql(c, p, std::min(d->pos, int(d->e->chaves.size())) - 1, -1);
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
    return encontra(
        [&](int i) {
            Visita v{d->pos, d->pos};
            d->pos = i;
            return p(*this);
        },
        0, 1);
}
bool Cursor::FindLast(const Predicado& p) {
    return encontra(
        [&](int i) {
            Visita v{d->pos, d->pos};
            d->pos = i;
            return p(*this);
        },
        int(d->e->chaves.size()) - 1, -1);
}
bool Cursor::FindNext(const Predicado& p) {
    return encontra(
        [&](int i) {
            Visita v{d->pos, d->pos};
            d->pos = i;
            return p(*this);
        },
        d->pos + 1, 1);
}
bool Cursor::FindPrevious(const Predicado& p) {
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
    return d->e->chaves[size_t(d->pos)];
}

void Cursor::setBookmark(Marcador m) {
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
    const qint64 chave = e.chaves[size_t(indice)];
    auto it = e.cache.constFind(chave);
    if (it != e.cache.constEnd()) return *it;
    if (e.cache.size() > kLimiteCache) e.cache.clear();
    // The page around the row: the rows a browse reads next come in the same statement.
    const int inicio = (indice / kPagina) * kPagina;
    const int n = int(e.chaves.size());
    ComandoSql& c = *e.pagina;
    c.reinicia();
    for (int k = 0; k < kPagina; ++k) {
        const int i = std::min(inicio + k, n - 1);
        c.ligaInteiro(k + 1, e.chaves[size_t(i)]);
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
    return c;
}

void Cursor::Requery() {
    carrega();
}

BancoDados& Cursor::banco() const {
    return *d->banco;
}
const FonteCursor& Cursor::fonte() const {
    return d->fonte;
}

} // namespace comum
