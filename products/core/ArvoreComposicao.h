#pragma once
// The composition walk, the one place that reads Composicao as a tree: a product and quantity
// expanded level by level, breadth first; whether one product contains another; the composite
// products in dependency order. Sales, production and payables supply their action per entry.
//
// The walk's guard: a product met among its own ancestors, or a tree past LimiteExpansao entries,
// ends the expansion with ErroComposicao before the first entry reaches the caller's action, so a
// stored cycle never leaves the stock half moved.
#include <QString>
#include <QtGlobal>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace comum {
class BancoDados;
}

namespace produtos {

// A list of codes as one bound parameter (a JSON array read by json_each).
QString ListaJson(const std::vector<qint64>& codigos);

// One product reached by the walk.
struct EntradaExpansao {
    qint64 CodigoProduto = 0;
    double Quantidade = 0;   // multiplied down from the top: parent's quantity × Composicao.Quantidade
    bool Encontrado = false; // the Produtos row exists; a missing entry is not expanded
    bool Composto = false;   // the row's Composto; only composite entries are expanded
    bool Insumo = false;     // the product's line is an input line (false when it has no line)
    qint64 CodigoTraco = 0;  // the product's mix number (0 or less: none)
    double Volume = 0;       // litres of concrete in one unit of the product
    QString NomeProduto;
    int Nivel = 0; // 0 for the product expanded, 1 for its components, ...
    int Pai = -1;  // index in the expansion of the entry it comes from; -1 for the top

    bool operator==(const EntradaExpansao&) const = default;
};

// Level by level; within a level, parents in list order and under each parent its Composicao
// rows in stored order. Entries are never merged: a component reached twice gives two entries.
using Expansao = std::vector<EntradaExpansao>;

// A generous bound on one expansion's entries: real trees stay far below it.
inline constexpr int LimiteExpansao = 200000;

// Why a walk was refused; texto() and titulo() are what the caller shows (MsgBox with
// vb::Exclamation, or MostraErroComposicao).
class ErroComposicao : public std::exception {
public:
    enum class Motivo {
        Circular,    // "Composição circular: o produto <nome> contém a si mesmo."
        GrandeDemais // past LimiteExpansao entries (an acyclic tree that multiplies out)
    };
    ErroComposicao(Motivo motivo, qint64 produto, QString nome);
    Motivo motivo() const { return motivo_; }
    qint64 produto() const { return produto_; } // the product met again (Circular) or expanded
    const QString& nome() const { return nome_; }
    QString texto() const;
    QString titulo() const; // "Composição circular" (resp. "Composição muito grande")
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    Motivo motivo_;
    qint64 produto_;
    QString nome_;
    QByteArray utf8_;
};

// Shows the refusal through the message service (exclamation icon, OK).
void MostraErroComposicao(const ErroComposicao& erro);

// The whole expansion of `quantidade` of product `codigo`, read from the database with one bound
// query per level. Throws ErroComposicao (nothing handed out yet) and comum::ErroBanco.
Expansao ExpandeComposicao(comum::BancoDados& banco, qint64 codigo, double quantidade);

// The same, then `acao` on each entry in order, missing products included (the caller shows
// "Produto não encontrado" where its walk says so). The whole tree is read and checked before the
// first call, so a refused tree runs no action. Exceptions from `acao` pass through.
using AcaoExpansao = std::function<void(const EntradaExpansao&)>;
void ExpandeComposicao(comum::BancoDados& banco, qint64 codigo, double quantidade, const AcaoExpansao& acao);

// Whether `composto` contains `procurado` at any depth through the composite products' rows
// (components of a product whose Composto is off are never walked, as in the expansion).
// A product contains itself only through a stored cycle: ContemProduto(b, p, p) is false for a
// sound catalog. Stops at the first hit; a stored cycle elsewhere never makes it loop.
bool ContemProduto(comum::BancoDados& banco, qint64 composto, qint64 procurado);

// The composition entry's and the save's rule: may `componente` go into `produtoEditado`?
// produtoEditado 0 (a product not saved yet) can be contained by nothing.
enum class Circularidade {
    Nenhuma,        // allowed
    ProprioProduto, // componente == produtoEditado
    ContemProduto   // componente contains produtoEditado at some depth
};
Circularidade ComponenteCircular(comum::BancoDados& banco, qint64 produtoEditado, qint64 componente);
// The refusal texts: "Um produto não pode ser componente de si mesmo!" and "O componente <nome>
// contém este produto em sua composição."; empty for Nenhuma. Title: TituloComposicaoCircular().
QString TextoComponenteCircular(Circularidade c, const QString& nomeComponente);
QString TituloComposicaoCircular(); // "Composição circular"

struct ProdutoEmCiclo {
    qint64 CodigoProduto = 0;
    QString NomeProduto;
    bool operator==(const ProdutoEmCiclo&) const = default;
};

// Every composite product, components before the products made of them (the same order on every
// call for the same data). Products caught in a cycle are left out of Ordem and named in Ciclos, one
// group per cycle (a product that contains itself directly is a group of one); a product above a
// cycle still comes in Ordem, after the cycle's members would have.
struct OrdemComposicao {
    std::vector<qint64> Ordem;
    std::vector<std::vector<ProdutoEmCiclo>> Ciclos;
};
OrdemComposicao OrdemDependencia(comum::BancoDados& banco);

// The compositions and product flags read once, for a command that walks many products (a report
// over every product, the price update): the same walks as above without a query per call. Holds
// no query open; it sees the database as it was when built.
class GrafoComposicao {
public:
    explicit GrafoComposicao(comum::BancoDados& banco); // throws comum::ErroBanco
    ~GrafoComposicao();
    GrafoComposicao(GrafoComposicao&&) noexcept;
    GrafoComposicao& operator=(GrafoComposicao&&) noexcept;

    Expansao Expande(qint64 codigo, double quantidade) const; // throws ErroComposicao
    void Expande(qint64 codigo, double quantidade, const AcaoExpansao& acao) const;
    bool Contem(qint64 composto, qint64 procurado) const;
    OrdemComposicao Ordem() const;

    struct Dados;

private:
    std::unique_ptr<Dados> d_;
};

} // namespace produtos
