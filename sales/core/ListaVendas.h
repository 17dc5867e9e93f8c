#pragma once
// The list behind the sales window: every quote or every order whose customer is a customer, in
// date then customer-name order; the header of its current row; and the stored names the header's
// leave checks compare a typed name with.
#include "core/Cursor.h"
#include <QDate>
#include <QString>

namespace comum {
class BancoDados;
}

namespace vendas {

// The list of one mode (true orders, false quotes), keyed by Venda's row: Venda.*, Clientes.Codigo,
// Clientes.Tipo, Clientes.Nome. A sale whose customer row is missing or is no customer is absent.
comum::FonteCursor FonteListaVendas(bool modoPedido);
// The window's two lists: the quotes and the orders.
QList<comum::ListaNomeada> ListasVendas();
// The statement the list runs, as text (the program's TextoSQL).
QString TextoListaVendas(bool modoPedido);

// The header of a sale as the window shows it; names of a missing seller or city are empty.
struct CabecalhoVenda {
    qint64 codigo = 0;
    QString numero, cliente, vendedor, encarregado, endereco, bairro, cidade, estado, fone, historico;
    QString tempoEntrega; // digits, empty when Null
    QDate data, validade; // invalid when Null
    bool perdido = false;
};

// The current row of a list opened on FonteListaVendas.
CabecalhoVenda LeCabecalho(comum::BancoDados& banco, const comum::Cursor& lista);

// Item rows of a sale. Counted only when asked: VendaProdutos has no index on the sale, and the
// count is not worth a scan on every move.
int ItensDaVenda(comum::BancoDados& banco, qint64 codigo);

// The document number as the header's mask "&&&-####" lays it out: the seven stored characters
// (kind letter, series, four digits) around the mask's dash, each in its own place; a text already
// laid out with the dash is kept; empty stays empty.
QString NumeroNaMascara(const QString& numero);

// The stored name of a person of kind tipo (0 customer, 2 seller) equal to nome as the registry
// compares names (blanks at the ends and letter case aside); empty when there is none.
QString NomeGuardado(comum::BancoDados& banco, int tipo, const QString& nome);

} // namespace vendas
