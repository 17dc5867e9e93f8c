#pragma once
// The rules of the items tab, without widgets: the category pickers' lists (the chart of accounts,
// or the product lines and products under the fixed product and input groups), the unit typed in,
// the checks of an item before it is kept, and the chart rows an item's path needs.
#include "core/Documento.h"
#include "core/Moeda.h"
#include <QString>
#include <QStringList>
#include <optional>

namespace comum {
class BancoDados;
}

namespace pagar {

// The names of the chart the product items hang under (compared exactly).
inline const QString RaizCompra = QStringLiteral("Despesas Fornecedores");
inline const QString RaizVenda = QStringLiteral("Receitas Clientes");
inline const QString GrupoProdutosCompra = QStringLiteral("Fornecedores Produtos");
inline const QString GrupoInsumosCompra = QStringLiteral("Fornecedores Insumos");
inline const QString GrupoProdutosVenda = QStringLiteral("Rezove Produtos");
inline const QString GrupoInsumosVenda = QStringLiteral("Rezove Insumos");

// The catalogue test of a path: true when level 1 is a product root and level 2 one of the four
// product or input groups; insumo then tells an input group.
bool GrupoDeProdutos(const QString& nivel1, const QString& nivel2, bool* insumo = nullptr);
// An item the sales program sold ("Receitas Clientes" with a "Rezove" group): not to be changed here.
bool TravaVenda(const QString& nivel1, const QString& nivel2);
// The level-2 code the blank database gives each fixed group (1, 2, 16, 17); 0 for any other name.
qint64 GrupoFixo(const QString& nivel2);

// The list of picker `nivel` (1..3) under the texts of the pickers above it (acima[0..nivel-1]):
// 1 the groups of the level-1 account, 2 the accounts of the group or, under a product or input
// group, the lines of that kind, 3 the items of the account or the products of the line. Names are
// found under their parent's code (level 1 under 1 for a sale, 2 for a purchase), by name order.
// An unknown name gives an empty list.
QStringList ListaNivel(comum::BancoDados& banco, bool venda, int nivel, const QStringList& acima);

// What a change of picker `caixa` (0..3) during an item edit gives the panel.
struct Escolha {
    bool MudaLista = false; // Lista replaces the list of picker caixa + 1 (and the lower ones empty)
    QStringList Lista;
    // A refusal to show with the information icon (empty when none). Caixa 1: the focus goes back
    // to that picker and the lists below stay. Caixa 2: the line picker takes back the level-3 text
    // of the item being worked on. Caixa 3: the product picker takes Volta.
    QString Titulo, Mensagem;
    QString Volta;
    // Caixa 3 on a product that exists: its unit name (empty when the product has no known unit);
    // the panel puts it in the unit box and the focus on the quantity.
    std::optional<QString> Unidade;
};
// textos: the texts of pickers 0..3 as they stand after the change.
Escolha MudouNivel(comum::BancoDados& banco, bool venda, int caixa, const QStringList& textos);

// A catalogue product by its line name and product name (exact, letter case aside as the database
// compares) of that kind (insumo: an input line). nullopt when none.
struct ProdutoAchado {
    qint64 CodigoProduto = 0;
    QString Unidade; // NomeUnidade; empty when the product's unit is not in Unidades
};
std::optional<ProdutoAchado> AchaProduto(comum::BancoDados& banco, const QString& linha, const QString& produto,
                                         bool insumo);

// The unit box left with a text: looked up trimmed; a missing one is added trimmed in its own
// transaction. A name wider than NomeUnidade is refused with a message and nothing is written.
struct UnidadeRegistrada {
    qint64 Codigo = 0;        // 0 when blank or refused
    QString Nome;             // the trimmed name
    bool Nova = false;        // added now: the panel adds Nome to the unit list
    QString Titulo, Mensagem; // the refusal
};
UnidadeRegistrada RegistraUnidade(comum::BancoDados& banco, const QString& nome);

// The fields of the item being kept, as typed.
struct CamposItem {
    QString Nivel1, Nivel2, Nivel3, Nivel4;
    QString Unidade;
    QString Quantidade; // pt-BR text; blank counts 0
    QString PrecoUnit;
    QString Valor; // the amount box's text
    int Entregue = 0;
};
// The first blank field (trimmed) in the order 0..3 the pickers, 4 unit, 5 unit price, 6 amount;
// -1 when none. The quantity is not tested.
int PodeGravarProd(const CamposItem& c);
// quantity × unit price, when both texts are numbers; nullopt otherwise (the amount stays).
std::optional<comum::Moeda> ValorDoItem(const QString& quantidade, const QString& precoUnit);
// A key typed in the quantity or price box against the box's text: the character to insert
// ("." turned into ","), or nullopt when the key is dropped. Control characters pass.
std::optional<QChar> FiltraTecla(QChar tecla, const QString& texto);

// The first live item whose level 1..3 names and item name equal the four texts exactly; its
// index in itens, 0 when none.
int ItemExistente(const LinhasItem& itens, const QString& nivel1, const QString& nivel2, const QString& nivel3,
                  const QString& nivel4);

// The checks of "Gravar Item" and the record they give. Nothing is written.
struct ResultadoItem {
    bool Ok = false;
    QString Titulo, Mensagem; // the refusal (information icon)
    int Campo = -1;           // the field to focus (as PodeGravarProd, 7 the quantity), -1 none
    int Existente = 0;        // the item already listed (its index), 0 none
    LinhaItem Item;           // when Ok: filled but for Indice; CodigoItem is the product's code
                              // for a catalogue item, 0 for an account item (CriaContasDoItem)
};
// incluindo: a new item (only a new item is tested against the list). codigoDocumento goes into
// the record. Refusals, in order: the item already listed, a blank field, a name wider than the
// chart's 32 characters, a new product or input of a sale (sold by the sales program only), a unit
// wider than its column, a quantity, price or amount that is not a number, a catalogue item whose
// line and name match no product.
ResultadoItem VerificaItem(comum::BancoDados& banco, bool venda, const CamposItem& campos, const LinhasItem& itens,
                           bool incluindo, qint64 codigoDocumento);

// The chart rows of an item's path, made at item save in their own transaction, each found by name
// under its parent before one is added: levels 1 (under 1 for a sale, 2 for a purchase) and 2; for
// an account item levels 3 and 4 too, whose code becomes item.CodigoItem. A catalogue item's levels
// 3 and 4 are made by the document save (CriaContasDoProduto). Throws comum::ErroBanco.
struct ContasDoItem {
    qint64 ContaEscolhida = 0;                   // the level-2 code
    bool Nova[4] = {false, false, false, false}; // level k+1 added now: its picker lists the name
};
ContasDoItem CriaContasDoItem(comum::BancoDados& banco, bool venda, LinhaItem& item);

// A catalogue item's level-3 account (the line's name under the fixed group code) and level-4 item
// (the product's name, tied to its code), each added when missing. Runs inside the caller's
// transaction. Does nothing for a path that is not a fixed group.
void CriaContasDoProduto(comum::BancoDados& banco, const LinhaItem& item);

// What keeping an item with its delivered state does to the deliveries. State 0: every delivery of
// the item is removed (marked). State 1: the quantity still missing, when above 0, becomes one
// delivery dated hoje with no number, appended; its index is returned (0 none). State 2: nothing.
int AjustaEntregas(LinhasEntrega& entregas, const LinhaItem& item, const QDate& hoje);

} // namespace pagar
