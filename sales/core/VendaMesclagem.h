#pragma once
// The sale on screen as the document merge reads it: the header texts as the sales window shows
// them, the items, the instalments, the totals, the payment condition fields and the customer code.
// A plain value, so the merge runs and is tested without windows; VendForm::VendaNaTela fills it.
#include "core/Moeda.h"
#include <QList>
#include <QString>
#include <array>

namespace vendas {

// One element of TabelaItens.
struct ItemMesclagem {
    QString NomeProduto;
    QString NomeUnidade;
    double Quantidade = 0;
    comum::Moeda PrecoUnit;
    comum::Moeda ValorTotal; // the line total
    QString NomeLinha;
};

// One element of TabelaParcelas.
struct ParcelaMesclagem {
    QString DataVencto; // "dd-mm-yyyy"
    comum::Moeda Valor;
};

struct VendaMesclagem {
    bool ModoPedido = false;  // orders (true) or quotes
    qint64 CodigoCliente = 0; // CodigoClienteAtual
    QString DataDocumento;    // TextoC(0), "dd-mm-yyyy"
    QString Endereco;         // TextoC(4), work site
    QString Bairro;           // TextoC(5)
    QString Cidade;           // TextoC(6), the city's name
    QString Estado;           // TextoC(7)
    QString TempoEntrega;     // TextoC(8), delivery time in days as typed
    QString Encarregado;      // TextoC(9)
    QString FoneContato;      // TextoData as displayed, mask blanks included
    QString Descricao;        // the description box, lines as typed
    QString NumeroDocumento;  // NumeroDocumento as displayed
    QString Vendedor;         // ComboVendedor
    QString DataValidade;     // DataValidade as text
    int LocalEntrega = -1;    // OpcaoEntrega selected: 0, 1 or 2; -1 none
    QList<ItemMesclagem> Itens;
    QList<ParcelaMesclagem> Parcelas;
    comum::Moeda TotalItens; // Custo(2)
    comum::Moeda Desconto;   // Custo(3)
    comum::Moeda TotalVenda; // Custo(4)
    comum::Moeda Acrescimo;
    comum::Moeda Frete;
    bool Entrada = false;               // Entrada(4): down payment
    std::array<QString, 4> Dias;        // Dias(41..44) as text
    std::array<QString, 5> Percentuais; // Parcela(1..5) as text, the down payment first

    // The numeric value of TempoEntrega (its leading number, pt-BR comma); 0 when none.
    double DiasEntrega() const;
};

} // namespace vendas
