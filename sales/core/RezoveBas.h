#pragma once
// The sales program's shared look-ups, on the database only: a customer's or seller's code by
// name, the delivery address a sale takes from its customer, a number written for a query, the
// product-line and product names of the item pickers, the main window's pick lists, and the quick
// entry's person read and save.
// The widget side (status text, Enter handling, filling the window's boxes) is ui/RezoveBasUi.h.
#include "people/core/GravandoPessoa.h"
#include "people/core/Pessoa.h"
#include <QString>
#include <QStringList>
#include <optional>

namespace comum {
class BancoDados;
}

namespace vendas {

// Person kinds of the sales program.
constexpr int TipoCliente = 0;
constexpr int TipoVendedor = 2;

// The Codigo of the first person of the kind (stored order) whose Nome equals the name, compared
// as the database compares text (letter case ignored, blanks kept); 0 when there is none. A
// failure goes to MostraErro ("Encontrar Cliente" / "Encontrar Vendedor") and gives 0.
qint64 AchandoCodigoCliente(comum::BancoDados& banco, const QString& Nome);
qint64 AchandoCodigoVendedor(comum::BancoDados& banco, const QString& Nome);

// The delivery address a sale proposes: the customer's second address (the Res columns).
struct EnderecoEntrega {
    QString Endereco, Bairro, Estado, Fone;
    QString Cidade;         // the city's name trimmed; empty when CidadeRes names no city
    bool TemCidade = false; // CidadeRes named a city
};
// The first customer (Tipo 0) of that exact name; nothing for an empty name or no such customer.
// Texts are trimmed (the phone as stored); a null column gives an empty text. Throws comum::ErroBanco.
std::optional<EnderecoEntrega> EnderecoDoCliente(comum::BancoDados& banco, const QString& Nome);

// The number as the Brazilian settings write it, trimmed, its first comma turned into a point
// (2,5 gives "2.5", 3 gives "3").
QString TrocandoVirgula(double numero);

// NomeLinha of the product lines (Insumos false) or the input lines (true), by name, nulls left out.
QStringList NomesDeLinhas(comum::BancoDados& banco, bool Insumos);
// NomeProduto of the line's products, by name, nulls left out.
QStringList NomesDeProdutos(comum::BancoDados& banco, qint64 CodigoLinha);

// The main window's pick lists: every product line, the customers and the sellers by name, the
// bank accounts as stored, the cities by name.
enum class ListaVenda { Linhas, Clientes, Vendedores, Bancos, Cidades };
// The names of that list, nulls and empty names left out. Throws comum::ErroBanco.
QStringList NomesDaLista(comum::BancoDados& banco, ListaVenda lista);

// ---- The quick customer and seller entry (NovoCli) ----

// The first person of the kind whose Nome equals the name (compared as a value), with its
// activity and city names; nothing for a blank name or no such person. Throws comum::ErroBanco.
std::optional<pessoas::Pessoa> PessoaPeloNome(comum::BancoDados& banco, int tipo, const QString& nome);

// The outcome of the quick entry's save: the registry's own.
using GravacaoNovoCli = pessoas::GravacaoRapida;

// Saves the quick entry's person of kind `tipo` (p.codigo 0: a new row; else that row): the name
// check of the registry (a blank name or one another person of the kind holds is refused and
// nothing is written), then the activity, the two cities and the whole row through the registry's
// save, all in one transaction. Throws comum::ErroBanco and leaves nothing written.
GravacaoNovoCli GravandoNovoCli(comum::BancoDados& banco, int tipo, const pessoas::Pessoa& p);

} // namespace vendas
