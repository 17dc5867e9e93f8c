#include "core/Visoes.h"
#include "core/BancoDados.h"
#include "core/SqlComando.h"
#include "core/SqlFuncoes.h"
#include "core/VB.h"
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <sqlite3.h>
#include <vector>

namespace pagar {

namespace {

// A stored DATETIME ("2009-08-31", maybe with a time) as its day. Read digit by digit: a view of the
// received receivables holds tens of thousands of them and the general parser costs a switch.
QDate DataArmazenada(const QVariant& valor) {
    if (valor.isNull()) return {};
    const QString s = valor.toString();
    const auto digito = [&s](int i) { return s.at(i).unicode() - u'0'; };
    bool simples = s.size() >= 10 && s.at(4) == u'-' && s.at(7) == u'-';
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        simples = simples && digito(i) >= 0 && digito(i) <= 9;
    if (!simples) return QDate::fromString(s.left(10), Qt::ISODate);
    return QDate(digito(0) * 1000 + digito(1) * 100 + digito(2) * 10 + digito(3), digito(5) * 10 + digito(6),
                 digito(8) * 10 + digito(9));
}

} // namespace

QList<qint64> CodigosDaVisao(comum::BancoDados& banco, int TipoConta) {
    return LeVisao(banco, TipoConta).Codigos;
}

namespace {

// A view's documents: its table, its party column and the party's kind, and its condition.
struct FonteDaVisao {
    QString tabela;
    QString parte;
    int tipoParte = 0;
    QString condicao;
};

// The view's source; an empty table for no view. A flag stored Null counts as false.
FonteDaVisao FonteDe(int TipoConta) {
    // as the indexes of open documents and of settled ones by party are written, so that the
    // lists and counts are answered by them
    const QString abertos = QStringLiteral("(COALESCE(Quitado, 0) = 0 OR COALESCE(Entregue, 0) = 0)");
    const QString quitados = QStringLiteral("COALESCE(Quitado, 0) <> 0 AND COALESCE(Entregue, 0) <> 0");
    const QString venda = QStringLiteral("COALESCE(Venda, 0) <> 0 AND ");
    switch (TipoConta) {
    case ContasReceber:
        return {QStringLiteral("Venda"), QStringLiteral("CodigoCliente"), 0, venda + abertos};
    case ContasRecebidas:
        return {QStringLiteral("Venda"), QStringLiteral("CodigoCliente"), 0, venda + quitados};
    case ContasPagar:
        return {QStringLiteral("Compra"), QStringLiteral("CodigoFornecedor"), 1, abertos};
    case ContasPagas:
        return {QStringLiteral("Compra"), QStringLiteral("CodigoFornecedor"), 1, quitados};
    default:
        return {};
    }
}

} // namespace

QString ListaDaVisao(int TipoConta) {
    const FonteDaVisao fonte = FonteDe(TipoConta);
    if (fonte.tabela.isEmpty()) return {};
    return QStringLiteral("SELECT Codigo, DataDocumento, %2, NumeroDocumento FROM %1 WHERE %3 ORDER BY DataDocumento")
        .arg(fonte.tabela, fonte.parte, fonte.condicao);
}

QString ContagemDaVisao(int TipoConta) {
    const FonteDaVisao fonte = FonteDe(TipoConta);
    if (fonte.tabela.isEmpty()) return {};
    return QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %3 AND %2 IN (SELECT Codigo FROM Clientes WHERE Tipo = ?)")
        .arg(fonte.tabela, fonte.parte, fonte.condicao);
}

RegistrosDaVisao LeVisao(comum::BancoDados& banco, int TipoConta, int ate) {
    // The view's order is date, the party's name, the number and the code. The documents come from
    // an index alone (the open documents' own, or the date index; both hold the party, the flags
    // and the number) and the names from the parties' list once: sorting by a name read per document cost more than the rest on years of
    // documents. Ties end on the code so the order never changes.
    const FonteDaVisao fonte = FonteDe(TipoConta);
    if (fonte.tabela.isEmpty()) return {};
    const int tipoParte = fonte.tipoParte;
    // Each party of the view's kind with the place of its name in the names' order: equal names
    // (as the collation compares them) share a place, a Null name comes first.
    QHash<qint64, int> lugarDoNome;
    {
        comum::ComandoSql c(banco, QStringLiteral("SELECT Codigo, Nome FROM Clientes WHERE Tipo = ? ORDER BY Nome"));
        c.liga({tipoParte});
        QString anterior;
        bool primeiro = true, anteriorNulo = false;
        int lugar = 0;
        while (c.passo()) {
            const bool nulo = sqlite3_column_type(c.stmt(), 1) == SQLITE_NULL;
            const QString nome = nulo ? QString() : c.valor(1).toString();
            if (!primeiro && (nulo != anteriorNulo || (!nulo && comum::ComparaPTBR(anterior, nome) != 0))) ++lugar;
            primeiro = false;
            anterior = nome;
            anteriorNulo = nulo;
            lugarDoNome.insert(c.inteiro(0), lugar);
        }
    }
    struct Linha {
        qint64 codigo;
        int lugar;
        bool semNumero;
        QString numero;
    };
    RegistrosDaVisao r;
    std::vector<Linha> dia; // the documents of one stored date, put in order before they are added
    QDate data;
    const auto fechaDia = [&] {
        std::sort(dia.begin(), dia.end(), [](const Linha& a, const Linha& b) {
            if (a.lugar != b.lugar) return a.lugar < b.lugar;
            if (a.semNumero != b.semNumero) return a.semNumero;
            if (const int n = a.semNumero ? 0 : comum::ComparaPTBR(a.numero, b.numero)) return n < 0;
            return a.codigo < b.codigo;
        });
        for (const Linha& l : dia) {
            r.Codigos.append(l.codigo);
            r.Datas.append(data);
        }
        dia.clear();
    };
    comum::ComandoSql c(banco, ListaDaVisao(TipoConta));
    QByteArray chaveDia;
    int tipoDia = -1;
    while (c.passo()) {
        // no party, or none of the view's kind (as the count below sees them)
        if (sqlite3_column_type(c.stmt(), 2) == SQLITE_NULL) continue;
        const auto parte = lugarDoNome.constFind(c.inteiro(2));
        if (parte == lugarDoNome.constEnd()) continue;
        // the same stored value, byte for byte, is the same date of the order
        const int tipo = sqlite3_column_type(c.stmt(), 1);
        const QByteArray chave(static_cast<const char*>(sqlite3_column_blob(c.stmt(), 1)),
                               sqlite3_column_bytes(c.stmt(), 1));
        if (tipo != tipoDia || chave != chaveDia) {
            fechaDia();
            if (ate > 0 && r.Codigos.size() >= ate) {
                // The rest only counted, by one statement the settled views' indexes by party
                // answer without reading the documents, and remembered while nobody writes: a view
                // switched away and back counts once. It runs while the list's statement still holds
                // its read, so both see the file as it was.
                r.Total = banco.valorLembrado(ContagemDaVisao(TipoConta), {tipoParte}).toInt();
                return r;
            }
            tipoDia = tipo;
            chaveDia = chave;
            data = DataArmazenada(c.valor(1));
        }
        const bool semNumero = sqlite3_column_type(c.stmt(), 3) == SQLITE_NULL;
        dia.push_back({c.inteiro(0), *parte, semNumero, semNumero ? QString() : c.valor(3).toString()});
    }
    fechaDia();
    r.Total = static_cast<int>(r.Codigos.size());
    return r;
}

int PosicaoDataAnterior(const QList<QDate>& datas, int posicao) {
    const int n = static_cast<int>(datas.size());
    if (n < 1 || posicao < 1 || posicao > n) return posicao;
    const QDate d = datas.at(posicao - 1);
    // Backwards from the current document: in date order the first earlier one found is the last
    // of the nearest earlier date.
    if (d.isValid())
        for (int i = posicao - 2; i >= 0; --i)
            if (datas.at(i).isValid() && datas.at(i) < d) return i + 1;
    return 1;
}

int PosicaoProximaData(const QList<QDate>& datas, int posicao) {
    const int n = static_cast<int>(datas.size());
    if (n < 1 || posicao < 1 || posicao > n) return posicao;
    const QDate d = datas.at(posicao - 1);
    if (d.isValid())
        for (int i = posicao; i < n; ++i)
            if (datas.at(i).isValid() && datas.at(i) > d) return i + 1;
    return n;
}

QList<int> PosicoesMarcadas(const QList<qint64>& codigos, const QList<qint64>& marcados) {
    const QSet<qint64> marca(marcados.begin(), marcados.end());
    QList<int> posicoes;
    for (int i = 0; i < codigos.size(); ++i)
        if (marca.contains(codigos.at(i))) posicoes.append(i + 1);
    return posicoes;
}

int PosicaoNoFiltro(const QList<int>& marcadas, int indice, int atual) {
    if (marcadas.isEmpty()) return atual;
    switch (indice) {
    case 0:
        return marcadas.first();
    case 1:
        for (int i = static_cast<int>(marcadas.size()) - 1; i >= 0; --i)
            if (marcadas.at(i) < atual) return marcadas.at(i);
        return marcadas.first();
    case 3:
        for (int p : marcadas)
            if (p > atual) return p;
        return marcadas.last();
    case 4:
        return marcadas.last();
    default:
        return atual;
    }
}

int PosicaoNaVisao(const QList<qint64>& codigos, qint64 codigo) {
    return static_cast<int>(codigos.indexOf(codigo)) + 1;
}

QString RotuloVisao(int TipoConta) {
    switch (TipoConta) {
    case ContasReceber:
        return QStringLiteral("Ordenar Contas a Receber");
    case ContasRecebidas:
        return QStringLiteral("Ordenar Contas Recebidas");
    case ContasPagar:
        return QStringLiteral("Ordenar Contas a Pagar");
    case ContasPagas:
        return QStringLiteral("Ordenar Contas Pagas");
    default:
        return {};
    }
}

ComandosVisao ComandosDaVisao(int TipoConta, bool MortoCarregado) {
    ComandosVisao c;
    switch (TipoConta) {
    case ContasReceber:
    case ContasRecebidas:
        c.Incluir = TipoConta == ContasReceber;
        c.Alterar = true;
        c.PessoasVenda = true;
        c.ItensBotoes = false;
        c.Entregar = false;
        c.ModoVenda = true;
        c.CategoriaRaiz = 1;
        break;
    case ContasPagar:
        c.Incluir = true;
        c.Alterar = true;
        c.Excluir = true;
        c.PessoasCompra = true;
        c.ItensBotoes = true;
        c.Entregar = true;
        // The settled view locks the party boxes; the open one must give them back.
        c.PartesCompra = true;
        c.ModoVenda = false;
        c.CategoriaRaiz = 2;
        break;
    case ContasPagas:
        c.Alterar = true;
        c.Excluir = true;
        c.PessoasCompra = true;
        c.ItensBotoes = false;
        c.Entregar = false;
        c.PartesCompra = false;
        c.ModoVenda = false;
        // Expenses here too: a purchase never shows the receipt categories of the view left.
        c.CategoriaRaiz = 2;
        break;
    default:
        return c; // no view: everything off, the tabs' buttons left alone
    }
    c.Pasta = c.Movimento = c.Filtrar = c.Relatorios = true;
    if (MortoCarregado) c.Incluir = c.Alterar = c.Excluir = false;
    return c;
}

namespace {

QString Posicao(int RegistroAtual, int TotalRegistros) {
    if (TotalRegistros < 1) return QStringLiteral("0/0");
    const int atual = qBound(1, RegistroAtual, TotalRegistros);
    return QStringLiteral("%1/%2").arg(atual).arg(TotalRegistros);
}

} // namespace

QString NumerandoRegistro(int RegistroAtual, int TotalRegistros) {
    return QStringLiteral("Registro ") + Posicao(RegistroAtual, TotalRegistros);
}

QString NumerandoFiltro(int achados, int RegistroAtual, int TotalRegistros) {
    return QString::number(achados) + (achados == 1 ? QStringLiteral(" Registro ") : QStringLiteral(" Registros ")) +
           Posicao(RegistroAtual, TotalRegistros);
}

QStringList CategoriasNivel1(comum::BancoDados& banco, bool venda) {
    QStringList nomes;
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT Nome FROM NivelCategoria1 WHERE CodigoCategoria0 = ? ORDER BY Nome, Codigo"),
        {venda ? 1 : 2});
    while (q.next())
        nomes.append(q.value(0).isNull() ? QString() : q.value(0).toString());
    return nomes;
}

Documento NovoDocumento(bool venda) {
    Documento d;
    d.Venda = venda;
    d.Encontrado = true;
    return d;
}

QString NumeroMostrado(bool venda, const QString& numero) {
    if (!venda || numero.isEmpty() || numero.contains(QLatin1Char('-'))) return numero;
    return comum::Format(numero, QStringLiteral("&&&-&&&&"));
}

} // namespace pagar
