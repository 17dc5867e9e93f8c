#pragma once
// Saving a product or input: every check first (names, numbers, unit, line, components and the
// composition cycle), the questions through the message service, then the whole record (unit,
// row, composition, mix, flags) in one transaction.
#include "ItemComposicao.h"
#include "Precos.h"
#include "core/ImpressaoDocumento.h"
#include <QByteArray>
#include <QDate>
#include <QString>

namespace comum {
class BancoDados;
}

namespace produtos {

// What the products view holds when "Gravar" is pressed, already read from its fields.
struct ProdutoTela {
    qint64 codigo = 0;           // CodigoProduto being altered; 0 for a new product
    QString nome;                // ComboP, as typed
    QString linha;               // ComboL (a new product's line)
    QString tipo;                // ComboT: "Insumo" or "Produto"
    QString unidade;             // ComboU
    bool composto = false;       // the Composto box
    bool compostoAntigo = false; // its state when the alteration began
    double volume = 0;           // litres of concrete, read only when composto
    double peso = 0;
    double minimo = 0;
    double estoque = 0;    // initial stock of a new product; an alteration keeps the stored stock
    QDate dataPrecos;      // Text(3); invalid: no date
    QDate dataCadastro;    // Text(6); invalid: no date (a new product always takes today)
    ValoresPreco precos{}; // TextoC(0)..TextoC(6), empty fields as 0
    QString traco;         // Comb(5): the mix name
    Composicao composicao; // ComposicaoAtual (element 0 unused; deleted entries with quantity 0)
    Composicao original;   // ComposicaoOriginal, as loaded
    QByteArray impressao;  // the fingerprint of the product as loaded (FormaProduto)
};

// The product's columns the products view reads and writes, with its composition: the save check's
// shape, by the rule beside comum::FormaDocumento. The stock columns stay out (the physical stock box
// is locked while altering; reserved, available and free stock are other commands' or worked out
// from the stored row) and so does the price update's mark; the prices, which the view writes, are in.
const comum::FormaDocumento& FormaProduto();

// Where the window puts the focus after a refusal.
enum class CampoProduto { Nenhum, Nome, Linha, Unidade, Precos, Composicao };

enum class Situacao {
    Gravado,   // written; the window returns to view mode on `codigo`
    Recusado,  // nothing written, the message shown; the record stays in edit as typed
    Cancelado, // the user kept the composition: the window cancels the alteration (CancelandoRegistro)
    Excluido,  // another PC deleted the record: the message shown, the window requeries in view mode
    Alterado,  // another PC saved the record since it was shown: the message shown, nothing written;
               // the window reads it again in view mode
};

struct GravacaoProduto {
    Situacao situacao = Situacao::Recusado;
    CampoProduto foco = CampoProduto::Nenhum;
    qint64 codigo = 0;              // the product's code (given by the save for a new product)
    QString unidadeNova;            // a unit added to Unidades: the unit box adds it to its list
    qint64 codigoTraco = 0;         // the in-use mix found by name, 0 when none
    bool composicaoApagada = false; // the composition was dropped: volume and mix boxes emptied
    QString texto, titulo;          // the refusal's message (already shown by GravandoProduto)
    int estilo = 0;                 // its MsgBox style
};

// `GravandoRegistro` of the products view. Asks (message
// service) "Este produto é composto!" / "Quer mesmo apagar a composição?" when the composite flag
// was cleared, and the unit registration question when the unit is not stored; shows every
// refusal ("Nao encontrei este código", "Produto Componente não encontrado", "Composição
// circular", "Erro em Rede", ...) before returning. Never throws for a database failure.
GravacaoProduto GravandoProduto(comum::BancoDados& banco, const ProdutoTela& p);

// The write alone, for a caller that has asked the questions already: apagaComposicao answers
// the drop question, cadastraUnidade the unit question. Checks the line, the components and the
// cycle again inside its transaction; a refusal comes back with its message in texto/titulo, not
// shown. Throws comum::ErroBanco with nothing written.
GravacaoProduto GravaProduto(comum::BancoDados& banco, const ProdutoTela& p, bool apagaComposicao,
                             bool cadastraUnidade);

// The refusal of a save whose check found the record changed (Alterado) or gone (Excluido) on
// another PC; nothing for any other outcome.
void AvisaSeMudou(Situacao s);

// True when the composition on screen differs from the one loaded: another count, or any entry
// 1..n differing in any field (a reordering counts).
bool ComposicaoMudou(const Composicao& atual, const Composicao& original);

// "Erro Número: <n>" CR <description>, title "Erro em Rede", information icon.
void MostraErroEmRede(int numero, const QString& descricao);

} // namespace produtos
