#pragma once
// Deleting a product, an input or a line: the confirmation, the rules in their order with their
// messages, and the delete in one transaction with the rules checked again inside it.
#include <QString>

namespace comum {
class BancoDados;
}

namespace produtos {

// 1 essential; 2 of the cement line (2); 3 of line 1, 4 or 5 and named as additive by a mix;
// 0 otherwise, also for a product without a line or no longer stored.
int PodeMexerProduto(comum::BancoDados& banco, qint64 codigoProduto);

// Whether the product being entered or altered may be composite. linhaEscolhida: ComboL (insert);
// linhaDoProduto: Text(0) (alter); podeMexer: PodeMexerProduto of the altered product.
bool VerificaOpcao(bool incluindo, bool alterando, const QString& linhaEscolhida, const QString& linhaDoProduto,
                   int podeMexer);

struct Recusa {
    QString texto; // empty: no rule refuses
    QString titulo;
    bool recusado() const { return !texto.isEmpty(); }
};

// The product rules in order: essential, additive of a mix, component of another product, item
// of a quote or order, then any purchase, delivery, fabrication, production, mix material or
// account naming it. tipo: ComboT's text, used in the messages. Account items never count.
Recusa RecusaExclusaoProduto(comum::BancoDados& banco, qint64 codigo, const QString& tipo);
// The line rules in order: a fixed line (code below 6), items of quotes or orders of the line, a
// product of another line using one of its products, any of its products named as above.
// nome: TextoL(0) as shown.
Recusa RecusaExclusaoLinha(comum::BancoDados& banco, qint64 codigoLinha, const QString& nome);

enum class Exclusao {
    Excluido,
    Recusado, // a rule refused (its message shown) or the write failed ("Erro em Rede" shown)
    Desistiu, // answered No, or nothing to delete ("Não existe Registros" shown)
};

// The deletes alone, for callers that asked already: the rules are checked again inside the
// transaction and a refusal comes back unshown, with nothing deleted. Throw comum::ErroBanco.
Recusa ExcluiProduto(comum::BancoDados& banco, qint64 codigo, const QString& tipo);
Recusa ExcluiLinha(comum::BancoDados& banco, qint64 codigoLinha, const QString& nome);

// `Excluindo` for a product: "Não existe Registros" when total < 1, "Exclui este <tipo>?", the
// rules, then the product and its composition in one transaction. Never throws.
Exclusao ExcluindoProduto(comum::BancoDados& banco, qint64 codigo, const QString& tipo, int total);
// The same for a line: tipo is ComboI's text ("Exclui esta Linha de <tipo>s?"); deletes the
// compositions of its products, its products and the line.
Exclusao ExcluindoLinha(comum::BancoDados& banco, qint64 codigoLinha, const QString& nome, const QString& tipo,
                        int total);

} // namespace produtos
