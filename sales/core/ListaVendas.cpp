/*
 * Describes the query behind the lists of quotes and orders and turns a list's current row into
 * the header's texts. FonteListaVendas is the one source of the query: ListasVendas names its two
 * modes, TextoListaVendas joins its parts into a statement, and LeCabecalho reads the columns it
 * selects. The other functions serve the header separately, counting items, laying out the
 * document number and looking up a stored name.
 */
#include "ListaVendas.h"
#include "core/BancoDados.h"
#include <QSqlQuery>

namespace vendas {

comum::FonteCursor FonteListaVendas(bool modoPedido) {
    comum::FonteCursor f;
    f.tabela = QStringLiteral("Venda");
    // Venda and Clientes both have a Codigo column, which is why LeCabecalho asks for Venda.Codigo
    // by its full name.
    f.colunas = QStringLiteral("Venda.*, Clientes.Codigo, Clientes.Tipo, Clientes.Nome");
    f.de = QStringLiteral("Venda INNER JOIN Clientes ON Venda.CodigoCliente = Clientes.Codigo");
    // Booleans are -1/0; a Null kind belongs to neither list.
    f.onde = modoPedido ? QStringLiteral("Clientes.Tipo = 0 AND Venda.Venda <> 0")
                        : QStringLiteral("Clientes.Tipo = 0 AND Venda.Venda = 0");
    // The code last, so a customer's documents of one day always come in the same order.
    f.ordem = QStringLiteral("Venda.DataDocumento, Clientes.Nome, Venda.Codigo");
    return f;
}

QList<comum::ListaNomeada> ListasVendas() {
    return {{QStringLiteral("Orçamentos"), FonteListaVendas(false)},
            {QStringLiteral("Pedidos"), FonteListaVendas(true)}};
}

QString TextoListaVendas(bool modoPedido) {
    const comum::FonteCursor f = FonteListaVendas(modoPedido);
    // One arg call with four texts fills all the markers in a single pass, so a percent sign
    // inside one part is not taken for a marker.
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4;").arg(f.colunas, f.de, f.onde, f.ordem);
}

namespace {

QString Nome(comum::BancoDados& banco, const QString& sql, qint64 codigo) {
    // Code 0 means no seller or city, so no query is run. A missing row ends in the same empty
    // text.
    if (codigo == 0) return {};
    QSqlQuery q = banco.consulta(sql, {codigo});
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace

CabecalhoVenda LeCabecalho(comum::BancoDados& banco, const comum::Cursor& c) {
    CabecalhoVenda v;
    v.codigo = c.inteiro(QStringLiteral("Venda.Codigo"));
    v.numero = c.texto(QStringLiteral("NumeroDocumento"));
    v.data = c.data(QStringLiteral("DataDocumento"));
    v.cliente = c.texto(QStringLiteral("Clientes.Nome"));
    v.encarregado = c.texto(QStringLiteral("Encarregado"));
    v.endereco = c.texto(QStringLiteral("Endereco"));
    v.bairro = c.texto(QStringLiteral("Bairro"));
    v.estado = c.texto(QStringLiteral("Estado"));
    v.fone = c.texto(QStringLiteral("FoneContato"));
    v.historico = c.texto(QStringLiteral("Historico"));
    v.validade = c.data(QStringLiteral("DataValidade"));
    v.perdido = c.logico(QStringLiteral("Perdido"));
    // A Null term leaves the text empty, while a stored 0 shows as "0".
    if (!c.nulo(QStringLiteral("TempoEntrega")))
        v.tempoEntrega = QString::number(c.inteiro(QStringLiteral("TempoEntrega")));
    // The list's join brings only the customer's name, so seller and city each need their own
    // lookup.
    v.vendedor = Nome(banco, QStringLiteral("SELECT Nome FROM Clientes WHERE Codigo = ?"),
                      c.inteiro(QStringLiteral("CodigoVendedor")));
    v.cidade =
        Nome(banco, QStringLiteral("SELECT Nome FROM Cidades WHERE Codigo = ?"), c.inteiro(QStringLiteral("Cidade")));
    return v;
}

int ItensDaVenda(comum::BancoDados& banco, qint64 codigo) {
    return banco.valor(QStringLiteral("SELECT COUNT(*) FROM VendaProdutos WHERE Codigo = ?"), {codigo}).toInt();
}

QString NumeroNaMascara(const QString& numero) {
    // Trailing blanks are the column's padding, not part of the number.
    QString n = numero;
    // Only the end is stripped, since a leading blank holds a place in the mask.
    while (n.endsWith(QLatin1Char(' ')))
        n.chop(1);
    // Without this return, a number made only of blanks would come out as padding around a dash.
    if (n.isEmpty()) return {};
    if (n.size() >= 4 && n.at(3) == QLatin1Char('-')) return n.left(8);
    // "ABC1234" becomes "ABC-1234", and "AB" becomes "AB -" followed by four blanks. Characters
    // after the seventh are dropped.
    return n.left(3).leftJustified(3, QLatin1Char(' ')) + QLatin1Char('-') +
           n.mid(3, 4).leftJustified(4, QLatin1Char(' '));
}

QString NomeGuardado(comum::BancoDados& banco, int tipo, const QString& nome) {
    const QString n = nome.trimmed();
    if (n.isEmpty()) return {};
    // Returns the name as stored, not as typed; if several rows match, the lowest code decides.
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT Nome FROM Clientes WHERE Tipo = ? AND trim(Nome) = ? "
                                                "COLLATE PTBR ORDER BY Codigo LIMIT 1"),
                                 {tipo, n});
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace vendas
