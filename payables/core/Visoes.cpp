#include "core/Visoes.h"
#include "core/BancoDados.h"
#include "core/VB.h"
#include <QSet>
#include <QSqlQuery>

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

RegistrosDaVisao LeVisao(comum::BancoDados& banco, int TipoConta) {
    // A flag stored Null counts as false; ties end on the code so the order never changes between reads.
    QString sql;
    switch (TipoConta) {
    case ContasReceber:
    case ContasRecebidas:
        sql = QStringLiteral("SELECT Venda.Codigo, Venda.DataDocumento FROM Venda INNER JOIN Clientes ON "
                             "Venda.CodigoCliente = Clientes.Codigo "
                             "WHERE Clientes.Tipo = 0 AND COALESCE(Venda.Venda, 0) <> 0 AND %1 "
                             "ORDER BY Venda.DataDocumento, Clientes.Nome, Venda.NumeroDocumento, Venda.Codigo")
                  .arg(TipoConta == ContasReceber
                           ? QStringLiteral("(COALESCE(Venda.Quitado, 0) = 0 OR COALESCE(Venda.Entregue, 0) = 0)")
                           : QStringLiteral("(COALESCE(Venda.Quitado, 0) <> 0 AND COALESCE(Venda.Entregue, 0) <> 0)"));
        break;
    case ContasPagar:
    case ContasPagas:
        sql =
            QStringLiteral("SELECT Compra.Codigo, Compra.DataDocumento FROM Compra INNER JOIN Clientes ON "
                           "Compra.CodigoFornecedor = Clientes.Codigo "
                           "WHERE Clientes.Tipo = 1 AND %1 "
                           "ORDER BY Compra.DataDocumento, Clientes.Nome, Compra.NumeroDocumento, Compra.Codigo")
                .arg(TipoConta == ContasPagar
                         ? QStringLiteral("(COALESCE(Compra.Quitado, 0) = 0 OR COALESCE(Compra.Entregue, 0) = 0)")
                         : QStringLiteral("(COALESCE(Compra.Quitado, 0) <> 0 AND COALESCE(Compra.Entregue, 0) <> 0)"));
        break;
    default:
        return {};
    }
    RegistrosDaVisao r;
    QSqlQuery q = banco.consulta(sql);
    while (q.next()) {
        r.Codigos.append(q.value(0).toLongLong());
        r.Datas.append(DataArmazenada(q.value(1)));
    }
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
