#include "ListasBanco.h"
#include "SaldosBanco.h"
#include "core/BancoDados.h"
#include "core/SqlComando.h"
#include "core/VB.h"
#include <QCollator>
#include <QCollatorSortKey>
#include <QHash>
#include <QLocale>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace banco {

namespace {

using comum::Moeda;

const QString Colunas =
    QStringLiteral("SELECT Operacao, NumCheque, DataEmissao, Favorecido, DataPagamento, Conciliado, Nominal, "
                   "Cruzado, Valor, Historico, CodigoConta, Codigo FROM BancosControle ");

// A BIT left empty reads false: stored booleans are -1/0 and an empty one counts as 0.
QString CondicaoVisao(Visao visao) {
    const QString aberta = QStringLiteral("WHERE CodigoBanco = ? AND COALESCE(Cancelado, 0) = 0 ");
    const QString cheques = OndeChequesAbertos() + QStringLiteral("AND COALESCE(Cancelado, 0) = 0 ");
    switch (visao) {
    case Visao::Emitidos:
        return cheques + QStringLiteral("AND Operacao = 0 AND COALESCE(Conciliado, 0) = 0 "
                                       "AND NOT COALESCE(ISDATE(DataPagamento), 0) "
                                       "ORDER BY DataEmissao, NumCheque, Codigo");
    case Visao::Predatados:
        return cheques + QStringLiteral("AND Operacao = 0 AND COALESCE(Conciliado, 0) = 0 "
                                       "AND COALESCE(ISDATE(DataPagamento), 0) "
                                       "ORDER BY DataPagamento, NumCheque, Codigo");
    case Visao::Gerais:
        break;
    }
    return aberta + QStringLiteral("ORDER BY DataEmissao, NumCheque, Codigo");
}

QString TextoDoBanco(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// A text column read straight from the statement (a long register reads 80,000 rows).
QString TextoDoComando(const comum::ComandoSql& c, int i) {
    switch (sqlite3_column_type(c.stmt(), i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(c.stmt(), i)),
                                 sqlite3_column_bytes(c.stmt(), i));
    default:
        return TextoDoBanco(c.valor(i));
    }
}

// The stored ISO date read straight from the statement: QDate::fromString would cost more than the
// rest of the row on a long register. Any other text goes the common way.
QDate DataDaColuna(const comum::ComandoSql& c, int i) {
    if (sqlite3_column_type(c.stmt(), i) == SQLITE_TEXT && sqlite3_column_bytes(c.stmt(), i) >= 10) {
        const auto* t = sqlite3_column_text(c.stmt(), i);
        auto digitos = [t](int de, int n, int& valor) {
            valor = 0;
            for (int k = de; k < de + n; ++k) {
                if (t[k] < '0' || t[k] > '9') return false;
                valor = valor * 10 + (t[k] - '0');
            }
            return true;
        };
        int a = 0, m = 0, d = 0;
        if (digitos(0, 4, a) && t[4] == '-' && digitos(5, 2, m) && t[7] == '-' && digitos(8, 2, d) &&
            (sqlite3_column_bytes(c.stmt(), i) == 10 || t[10] == ' ' || t[10] == 'T'))
            return QDate(a, m, d);
    }
    return comum::DataDoBanco(c.valor(i));
}

// A stored -1/0 flag read straight from the statement; any other storage goes the common way.
bool LogicoDaColuna(const comum::ComandoSql& c, int i) {
    if (sqlite3_column_type(c.stmt(), i) == SQLITE_INTEGER) return sqlite3_column_int64(c.stmt(), i) != 0;
    return comum::LogicoDoBanco(c.valor(i));
}

Moeda MoedaDaColuna(const comum::ComandoSql& c, int i) {
    switch (sqlite3_column_type(c.stmt(), i)) {
    case SQLITE_NULL:
        return Moeda();
    case SQLITE_FLOAT:
    case SQLITE_INTEGER:
        return Moeda::deDouble(sqlite3_column_double(c.stmt(), i));
    default:
        return Moeda::deDouble(c.valor(i).toDouble());
    }
}

// The texts a long read meets again and again (names, histories), kept by their stored bytes: a
// repeat shares the string already made instead of decoding and allocating its own.
class TextosRepetidos {
public:
    const QString& texto(const comum::ComandoSql& c, int i, bool aparado) {
        if (sqlite3_column_type(c.stmt(), i) != SQLITE_TEXT) {
            avulso_ = TextoDoComando(c, i);
            if (aparado) avulso_ = avulso_.trimmed();
            return avulso_;
        }
        const std::string_view bytes(reinterpret_cast<const char*>(sqlite3_column_text(c.stmt(), i)),
                                     size_t(sqlite3_column_bytes(c.stmt(), i)));
        auto it = vistos_.find(bytes);
        if (it == vistos_.end()) {
            QString t = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
            it = vistos_.emplace(std::string(bytes), aparado ? t.trimmed() : t).first;
        }
        return it->second;
    }

private:
    struct Espalha {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, QString, Espalha, std::equal_to<>> vistos_;
    QString avulso_;
};

LinhaBanco LinhaDe(const comum::ComandoSql& c, TextosRepetidos* repetidos = nullptr) {
    LinhaBanco l;
    l.Tipo = OperacaoDe(int(c.inteiro(0)));
    l.NumCheque = TextoDoComando(c, 1);
    l.DataEmissao = DataDaColuna(c, 2);
    l.DataPagamento = DataDaColuna(c, 4);
    l.Conciliado = LogicoDaColuna(c, 5);
    l.Nominal = LogicoDaColuna(c, 6);
    l.Cruzado = LogicoDaColuna(c, 7);
    l.Valor = MoedaDaColuna(c, 8);
    if (repetidos) {
        l.Favorecido = repetidos->texto(c, 3, false);
        l.Historico = repetidos->texto(c, 9, true);
    } else {
        l.Favorecido = TextoDoComando(c, 3);
        l.Historico = TextoDoComando(c, 9).trimmed();
    }
    l.CodigoConta = c.inteiro(10);
    l.Codigo = c.inteiro(11);
    return l;
}

// "dd-mm-yyyy", as Format writes it, without parsing the pattern on every row; appended to `t`.
void PoeData(QString& t, const QDate& d) {
    if (!d.isValid()) return;
    char b[10];
    int ano = 0, mes = 0, dia = 0;
    d.getDate(&ano, &mes, &dia); // one calendar reckoning, not three
    if (ano < 1 || ano > 9999) {
        t.append(comum::Format(d, QStringLiteral("dd-mm-yyyy")));
        return;
    }
    b[0] = char('0' + dia / 10), b[1] = char('0' + dia % 10), b[2] = '-';
    b[3] = char('0' + mes / 10), b[4] = char('0' + mes % 10), b[5] = '-';
    b[6] = char('0' + ano / 1000), b[7] = char('0' + ano / 100 % 10), b[8] = char('0' + ano / 10 % 10);
    b[9] = char('0' + ano % 10);
    t.append(QLatin1StringView(b, 10));
}

QString TextoData(const QDate& d) {
    QString t;
    PoeData(t, d);
    return t;
}

// The decimal digits of a whole number appended to `t`, with no string made for them.
void PoeNumero(QString& t, std::uint64_t n, bool negativo = false) {
    char b[24];
    int i = sizeof b;
    do {
        b[--i] = char('0' + n % 10);
        n /= 10;
    } while (n != 0);
    if (negativo) b[--i] = '-';
    t.append(QLatin1StringView(b + i, qsizetype(sizeof b) - i));
}

void PoeNumero(QString& t, qint64 n) {
    PoeNumero(t, n < 0 ? std::uint64_t(0) - std::uint64_t(n) : std::uint64_t(n), n < 0);
}

// The value as a plain pt-BR number with the fewest decimals ("1234,5", "0", "-0,1"): what TextoBR
// writes for an amount of four decimals, from the exact ten-thousandths; appended to `t`.
void PoeValor(QString& t, Moeda valor) {
    const std::int64_t v = valor.dezMilesimos();
    const std::uint64_t a = v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
    PoeNumero(t, a / 10000, v < 0);
    std::uint64_t fracao = a % 10000;
    if (fracao != 0) {
        int casas = 4;
        while (fracao % 10 == 0) {
            fracao /= 10;
            --casas;
        }
        char b[5] = {','};
        for (int k = casas; k >= 1; --k, fracao /= 10)
            b[k] = char('0' + fracao % 10);
        t.append(QLatin1StringView(b, casas + 1));
    }
}

QString TextoValor(Moeda valor) {
    QString t;
    PoeValor(t, valor);
    return t;
}

QCollator& Colador() {
    static QCollator colador = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return colador;
}

// The text a text key compares: the cell as the row text holds it, trimmed.
QString TextoDaColuna(const LinhaBanco& l, int coluna) {
    switch (coluna) {
    case coluna::Tipo:
        return LegendaOperacao(l.Tipo);
    case coluna::Numero:
        return l.NumCheque.trimmed();
    case coluna::Emissao:
        return TextoData(l.DataEmissao);
    case coluna::Favorecido:
        return l.Favorecido.trimmed();
    case coluna::Pagamento:
        return TextoData(l.DataPagamento);
    case coluna::Valor:
        return TextoValor(l.Valor);
    case coluna::Historico:
        return l.Historico;
    case coluna::FlagConciliado:
        return TextoLogico(l.Conciliado);
    case coluna::Nominal:
        return TextoLogico(l.Nominal);
    case coluna::Cruzado:
        return TextoLogico(l.Cruzado);
    case coluna::CodigoConta:
        return QString::number(l.CodigoConta);
    case coluna::Codigo:
        return QString::number(l.Codigo);
    }
    return {};
}

// A number or date key: nullopt when the cell holds none (it sorts first).
std::optional<double> NumeroDaColuna(const LinhaBanco& l, int coluna, TipoChave tipo) {
    if (tipo == TipoChave::Data) {
        const QDate d = coluna == coluna::Emissao     ? l.DataEmissao
                        : coluna == coluna::Pagamento ? l.DataPagamento
                                                      : comum::CDate(TextoDaColuna(l, coluna));
        if (!d.isValid()) return std::nullopt;
        return double(d.toJulianDay());
    }
    switch (coluna) {
    case coluna::Numero:
        return double(NumeroDoCheque(l.NumCheque));
    case coluna::Valor:
        return l.Valor.paraDouble();
    case coluna::CodigoConta:
        return double(l.CodigoConta);
    case coluna::Codigo:
        return double(l.Codigo);
    }
    return double(NumeroDoCheque(TextoDaColuna(l, coluna)));
}

int ComparaNumeros(const std::optional<double>& a, const std::optional<double>& b) {
    if (a.has_value() != b.has_value()) return a ? 1 : -1;
    if (!a) return 0;
    return *a < *b ? -1 : (*a > *b ? 1 : 0);
}

int ComparaChave(const LinhaBanco& a, const LinhaBanco& b, const ChaveOrdem& k) {
    const int r = k.tipo == TipoChave::Texto
                      ? Colador().compare(TextoDaColuna(a, k.coluna), TextoDaColuna(b, k.coluna))
                      : ComparaNumeros(NumeroDaColuna(a, k.coluna, k.tipo), NumeroDaColuna(b, k.coluna, k.tipo));
    return k.decrescente ? -r : r;
}

// A key worked out once per row for the sort. A text key is its text's rank among the distinct
// texts of the key (equal under the collation, equal rank): a register repeats a few hundred names
// and histories over tens of thousands of rows, so each distinct text is collated once.
struct ChaveCalculada {
    std::optional<double> numero;
    int posto = 0;
};

std::vector<ChaveCalculada> Calcula(const QList<LinhaBanco>& linhas, const ChaveOrdem& k) {
    std::vector<ChaveCalculada> chaves(linhas.size());
    if (k.tipo != TipoChave::Texto) {
        for (qsizetype i = 0; i < linhas.size(); ++i)
            chaves[i].numero = NumeroDaColuna(linhas.at(i), k.coluna, k.tipo);
        return chaves;
    }
    QHash<QString, int> distintos;
    std::vector<QString> textos;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QString texto = TextoDaColuna(linhas.at(i), k.coluna);
        auto it = distintos.constFind(texto);
        if (it == distintos.constEnd()) {
            it = distintos.insert(texto, int(textos.size()));
            textos.push_back(std::move(texto));
        }
        chaves[i].posto = *it;
    }
    std::vector<QCollatorSortKey> chavesTexto;
    chavesTexto.reserve(textos.size());
    for (const QString& t : textos)
        chavesTexto.push_back(Colador().sortKey(t));
    std::vector<int> ordem(textos.size());
    std::iota(ordem.begin(), ordem.end(), 0);
    std::sort(ordem.begin(), ordem.end(),
              [&](int a, int b) { return chavesTexto[a].compare(chavesTexto[b]) < 0; });
    std::vector<int> posto(textos.size());
    for (size_t i = 0, p = 0; i < ordem.size(); ++i) {
        if (i > 0 && chavesTexto[ordem[i - 1]].compare(chavesTexto[ordem[i]]) != 0) ++p;
        posto[ordem[i]] = int(p);
    }
    for (ChaveCalculada& c : chaves)
        c.posto = posto[c.posto];
    return chaves;
}

int ComparaCalculadas(const ChaveCalculada& a, const ChaveCalculada& b, const ChaveOrdem& k) {
    const int r = k.tipo == TipoChave::Texto ? (a.posto < b.posto ? -1 : (a.posto > b.posto ? 1 : 0))
                                             : ComparaNumeros(a.numero, b.numero);
    return k.decrescente ? -r : r;
}

} // namespace

// Led by the account, the planner would walk the account's whole register in date order to find
// its few open cheques; the unreconciled movements' index gives their keys at once.
QString OndeChequesAbertos() {
    return QStringLiteral("WHERE +CodigoBanco = ? AND Codigo IN (SELECT Codigo FROM BancosControle "
                          "WHERE Conciliado = 0 AND CodigoBanco = ? AND Operacao = 0) ");
}

QString TextoLogico(bool valor) {
    return valor ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
}

QString TextoDaLinha(const LinhaBanco& l) {
    // Appended piece by piece into one buffer: a chain of + makes a string per step.
    const QChar tab = QLatin1Char('\t');
    QString t;
    t.reserve(160);
    t.append(LegendaOperacao(l.Tipo)).append(tab).append(l.NumCheque).append(tab);
    PoeData(t, l.DataEmissao);
    t.append(tab).append(l.Favorecido).append(tab);
    PoeData(t, l.DataPagamento);
    t.append(tab).append(tab);
    PoeValor(t, l.Valor);
    t.append(tab).append(l.Historico.trimmed()).append(tab).append(TextoLogico(l.Conciliado)).append(tab);
    t.append(TextoLogico(l.Nominal)).append(tab).append(TextoLogico(l.Cruzado)).append(tab);
    PoeNumero(t, l.CodigoConta);
    t.append(tab);
    PoeNumero(t, l.Codigo);
    return t;
}

Listagem Listando(comum::BancoDados& banco, qint64 codigoBanco, Visao visao, int primeiros) {
    Listagem r;
    // One statement stepped on the connection: a busy account lists twenty thousand rows. The
    // account's index gives them in date order, so stopping early reads no more than was listed.
    comum::ComandoSql c(banco, Colunas + CondicaoVisao(visao));
    c.liga(visao == Visao::Gerais ? QVariantList{codigoBanco} : QVariantList{codigoBanco, codigoBanco});
    const int colunaData = visao == Visao::Predatados ? 4 : 2;
    QVariant ultimaData;
    TextosRepetidos repetidos;
    while (c.passo()) {
        if (primeiros > 0 && r.Linhas.size() >= primeiros) {
            const QVariant data = c.valor(colunaData);
            if (data != ultimaData) {
                r.Inteira = false;
                break;
            }
        }
        if (primeiros > 0) ultimaData = c.valor(colunaData);
        LinhaBanco l = LinhaDe(c, &repetidos);
        r.Total += l.Valor;
        r.Textos.append(TextoDaLinha(l));
        r.Linhas.append(std::move(l));
    }
    r.Quantidade = int(r.Linhas.size());
    r.Legenda = SaldoCheques(visao, r.Quantidade, r.Total);
    return r;
}

std::optional<LinhaBanco> LeLinha(comum::BancoDados& banco, qint64 codigoBanco, qint64 codigo) {
    comum::ComandoSql c(banco, Colunas + QStringLiteral("WHERE CodigoBanco = ? AND Codigo = ?"));
    c.liga({codigoBanco, codigo});
    if (!c.passo()) return std::nullopt;
    return LinhaDe(c);
}

QString SaldoCheques(Visao visao, int quantidade, Moeda total) {
    QString meio;
    switch (visao) {
    case Visao::Emitidos:
        meio = QStringLiteral(" Cheques Emitidos - Total  ");
        break;
    case Visao::Predatados:
        meio = QStringLiteral(" Cheques Pré-datatos - Total  ");
        break;
    case Visao::Gerais:
        return {};
    }
    return QString::number(quantidade) + meio + comum::Format(total, QStringLiteral("###,##0.00"));
}

std::optional<Ordem> OrdemDaChave(const QString& chave) {
    using enum TipoChave;
    const ChaveOrdem numero{coluna::Numero, Numero, false};
    const ChaveOrdem emissao{coluna::Emissao, Data, false};
    if (chave == QLatin1String("Normal") || chave == QLatin1String("DatadeEmissao")) return Ordem{emissao, numero};
    if (chave == QLatin1String("TipodeOperacao")) return Ordem{{coluna::Tipo, Texto, false}, emissao};
    if (chave == QLatin1String("Numero")) return Ordem{numero, emissao};
    if (chave == QLatin1String("Favorecido")) return Ordem{{coluna::Favorecido, Texto, false}, numero};
    if (chave == QLatin1String("BomparaData")) return Ordem{{coluna::Pagamento, Data, false}, numero};
    if (chave == QLatin1String("ValorLancto")) return Ordem{{coluna::Valor, Numero, false}, numero};
    if (chave == QLatin1String("Historico")) return Ordem{{coluna::Historico, Texto, false}, numero};
    // "Verdadeiro" after "Falso": descending puts the reconciled movements first.
    if (chave == QLatin1String("Conciliacao")) return Ordem{{coluna::FlagConciliado, Texto, true}, numero};
    return std::nullopt;
}

int ComparaLinhas(const LinhaBanco& a, const LinhaBanco& b, const Ordem& ordem) {
    const int r = ComparaChave(a, b, ordem.primaria);
    return r != 0 ? r : ComparaChave(a, b, ordem.secundaria);
}

QList<int> Reordenando(const QList<LinhaBanco>& linhas, const Ordem& ordem) {
    const std::vector<ChaveCalculada> primarias = Calcula(linhas, ordem.primaria);
    const std::vector<ChaveCalculada> secundarias = Calcula(linhas, ordem.secundaria);
    QList<int> indices(linhas.size());
    std::iota(indices.begin(), indices.end(), 0);
    std::stable_sort(indices.begin(), indices.end(), [&](int a, int b) {
        const int r = ComparaCalculadas(primarias[a], primarias[b], ordem.primaria);
        if (r != 0) return r < 0;
        return ComparaCalculadas(secundarias[a], secundarias[b], ordem.secundaria) < 0;
    });
    return indices;
}

} // namespace banco
