/*
 * Deletes a product or a whole line after asking the user and checking that nothing else needs it.
 * The Excluindo functions drive the dialog: confirm, check for a refusal, then delete. The Exclui
 * functions repeat the check inside their own transaction before deleting, so they can also be
 * called alone. A refusal travels as a Recusa with text and title, an empty one meaning that the
 * delete may go on, while database errors travel as exceptions until they are shown.
 */
#include "ExcluindoProduto.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Servicos.h"
#include "core/Transacao.h"
#include <QSqlQuery>

namespace produtos {

namespace {

const QString NaoPodeNoMomento = QStringLiteral("Não pode ser excluido no momento");

// Where a product is named outside the catalog. %1 picks the products: "= ?" for one, or the
// products of a line. Purchase and delivery rows of account items (Produto = 0) carry an account
// code in the same column and never count.
const char* const Referencias[] = {
    "SELECT 1 FROM CompraProdutos WHERE IFNULL(Produto, -1) <> 0 AND CodigoProduto %1 LIMIT 1",
    "SELECT 1 FROM CompraEntregas WHERE IFNULL(Produto, -1) <> 0 AND CodigoProduto %1 LIMIT 1",
    "SELECT 1 FROM VendaEntregas WHERE IFNULL(Produto, -1) <> 0 AND CodigoProduto %1 LIMIT 1",
    "SELECT 1 FROM VendaFabricar WHERE CodigoProduto %1 LIMIT 1",
    "SELECT 1 FROM VendaVedididu WHERE CodigoProduto %1 LIMIT 1",
    "SELECT 1 FROM NivelCategoria4 WHERE CodigoProduto %1 LIMIT 1",
    "SELECT 1 FROM Deviro WHERE TracoCimentoCod %1 LIMIT 1",
    "SELECT 1 FROM Deviro WHERE TracoGraudoCod1 %1 LIMIT 1",
    "SELECT 1 FROM Deviro WHERE TracoGraudoCod2 %1 LIMIT 1",
    "SELECT 1 FROM Deviro WHERE TracoAditivoCod1 %1 LIMIT 1",
    "SELECT 1 FROM Deviro WHERE TracoAditivoCod2 %1 LIMIT 1",
};

// Each statement gets the selection text in place of %1 and one bound key, so a selection must
// contain exactly one placeholder. Stops at the first table that names the product.
bool Referenciado(comum::BancoDados& banco, const QString& selecao, qint64 chave) {
    for (const char* sql : Referencias)
        if (!banco.valor(QString::fromLatin1(sql).arg(selecao), {chave}).isNull()) return true;
    return false;
}

Recusa RecusaReferencia() {
    return {QStringLiteral("Este produto é utilizado em compras, fabricação, produção, entregas, traços ou contas.\r"
                           "Não pode ser excluido!"),
            NaoPodeNoMomento};
}

// The product that blocks the line's delete, named under the message.
Recusa ComProduto(Recusa r, const QString& produto) {
    // A product without a name adds nothing, leaving the message as it was.
    if (produto.trimmed().isEmpty()) return r;
    // Some messages already end in a carriage return; testing for it avoids a blank line before
    // the product.
    if (!r.texto.endsWith(QLatin1Char('\r'))) r.texto += QLatin1Char('\r');
    r.texto += QStringLiteral("Produto: ") + produto.trimmed();
    return r;
}

QString NomeProduto(comum::BancoDados& banco, const QVariant& codigo) {
    return banco.valor(QStringLiteral("SELECT NomeProduto FROM Produtos WHERE CodigoProduto = ?"), {codigo}).toString();
}

void Mostra(const Recusa& r) {
    comum::MsgBox(r.texto, comum::vb::OKOnly | comum::vb::Information, r.titulo);
}

} // namespace

int PodeMexerProduto(comum::BancoDados& banco, qint64 codigoProduto) {
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT CodigoLinha, IFNULL(Essencial, 0) FROM Produtos WHERE CodigoProduto = ?"),
                       {codigoProduto});
    if (!q.next() || q.value(0).isNull()) return 0;
    const qint64 linha = q.value(0).toLongLong();
    const bool essencial = q.value(1).toInt() != 0;
    // Both values have been copied out, so the read can be closed before the next query runs.
    q.finish();
    if (essencial) return 1;
    if (linha == 2) return 2;
    // Mix admixtures are looked for in these lines alone. A product of another line returns 0
    // here, and the delete still finds it through the Deviro entries of Referencias.
    if (linha == 1 || linha == 4 || linha == 5) {
        const bool aditivo = !banco
                                  .valor(QStringLiteral("SELECT 1 FROM Deviro WHERE TracoAditivoCod1 = ? OR "
                                                        "TracoAditivoCod2 = ? LIMIT 1"),
                                         {codigoProduto, codigoProduto})
                                  .isNull();
        return aditivo ? 3 : 0;
    }
    return 0;
}

// Adding is judged by the line chosen for the new product, changing by the line the product is in
// now plus its PodeMexerProduto code. When both flags are set, adding decides; when neither is,
// the answer is true.
bool VerificaOpcao(bool incluindo, bool alterando, const QString& linhaEscolhida, const QString& linhaDoProduto,
                   int podeMexer) {
    // Compared by exact text after trimming, so a line name with different accents or capitals
    // does not match.
    static const QStringList fixas{QStringLiteral("Agregados"), QStringLiteral("Cimentos"),
                                   QStringLiteral("Mãos-de-Obra"), QStringLiteral("Aditivos para Concreto")};
    if (incluindo) return !fixas.contains(linhaEscolhida.trimmed());
    if (alterando) {
        if (fixas.contains(linhaDoProduto.trimmed())) return false;
        return podeMexer != 1 && podeMexer != 2;
    }
    return true;
}

// The order of the tests decides which message the user sees when several apply: first the use in
// concrete, then as a component, then quotes and sales, and last the general list of references.
Recusa RecusaExclusaoProduto(comum::BancoDados& banco, qint64 codigo, const QString& tipo) {
    const int mexer = PodeMexerProduto(banco, codigo);
    if (mexer == 1)
        return {QStringLiteral("Este ") + tipo +
                    QStringLiteral(" é utilizado na composição\rde concreto. Não pode ser excluido!"),
                QStringLiteral("Não pode ser excluído")};
    if (mexer == 3)
        return {QStringLiteral("Este ") + tipo +
                    QStringLiteral(" é um aditivo sendo\rutilizado na composição de concreto\rNão pode ser excluido!"),
                QStringLiteral("Não pode ser excluído")};
    // Looks for the product as a component of others. Its own composition does not block, because
    // ExcluiProduto removes those rows with it.
    if (!banco.valor(QStringLiteral("SELECT 1 FROM Composicao WHERE ProdComponente = ? LIMIT 1"), {codigo}).isNull())
        return {QStringLiteral("Este produto é componente de outro produto!\r"
                               "Para você excluí-lo, deve primeiro excluir os produtos\r"
                               "que contém este produto como componente!"),
                QStringLiteral("Como Excluir")};
    // Kept out of Referencias to give quotes and sales their own message. A Null in Produto reads
    // as -1 and therefore counts as a product row; only 0 is left out.
    if (!banco
             .valor(QStringLiteral("SELECT 1 FROM VendaProdutos WHERE CodigoProduto = ? AND IFNULL(Produto, -1) <> 0 "
                                   "LIMIT 1"),
                    {codigo})
             .isNull())
        return {QStringLiteral("Este produto consta na lista produtos orçados ou\r"
                               "vendidos. Este produto não pode ser excluido!"),
                NaoPodeNoMomento};
    if (Referenciado(banco, QStringLiteral("= ?"), codigo)) return RecusaReferencia();
    return {};
}

Recusa RecusaExclusaoLinha(comum::BancoDados& banco, qint64 codigoLinha, const QString& nome) {
    // Line codes up to 5 are refused without looking at their products; 6 is the first that
    // reaches the tests below.
    if (codigoLinha < 6)
        return {QStringLiteral("A linha ") + nome.trimmed() + QStringLiteral(", não pode ser excluída!"),
                QStringLiteral("Linha: ") + nome};
    // An item filed under another line still names one of its products, which the delete would take.
    // The order is kept off the product's index: walking it in order reads every item row by row, where
    // one pass over the table finds the few that match and sorts those.
    const QVariant vendido =
        banco.valor(QStringLiteral("SELECT CodigoProduto FROM VendaProdutos WHERE (CodigoSetor = ? OR CodigoProduto IN "
                                   "(SELECT CodigoProduto FROM Produtos WHERE CodigoLinha = ?)) "
                                   "AND IFNULL(Produto, -1) <> 0 ORDER BY +CodigoProduto LIMIT 1"),
                    {codigoLinha, codigoLinha});
    // The query returns the lowest product code found, and that product is the one named in the
    // message.
    if (!vendido.isNull())
        return ComProduto({QStringLiteral("Produtos desta linha têm orçamentos ou vendas\r"
                                          "realizadas. Consulte os Orçamentos e Pedidos!"),
                           QStringLiteral("Linha não pode ser excluida no momento")},
                          NomeProduto(banco, vendido));
    // A product outside the line (a product without a line too) made of one of its products.
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT k.NomeProduto, p.NomeProduto FROM Composicao c "
                                      "JOIN Produtos k ON k.CodigoProduto = c.ProdComponente "
                                      "JOIN Produtos p ON p.CodigoProduto = c.CodigoProduto "
                                      "WHERE k.CodigoLinha = ? AND IFNULL(p.CodigoLinha, -1) <> k.CodigoLinha "
                                      "ORDER BY k.NomeProduto, p.NomeProduto LIMIT 1"),
                       {codigoLinha});
    // A composition with both products in this line does not block, since they would be deleted
    // together. The -1 given to a product without a line differs from the line's code, which makes
    // it count as outside.
    if (q.next()) {
        const QString componente = q.value(0).toString().trimmed(), composto = q.value(1).toString().trimmed();
        q.finish();
        const QString nomeLinha =
            banco.valor(QStringLiteral("SELECT NomeLinha FROM Linhas WHERE CodigoLinha = ?"), {codigoLinha}).toString();
        // The last line names both products when the composite has a name, as in "Produto: Areia,
        // componente de Bloco".
        return ComProduto({QStringLiteral("Existem produtos, não desta linha, que utiliza\r"
                                          "produtos desta linha em sua composição.\r"),
                           QStringLiteral("A linha ") + nomeLinha + QStringLiteral(" não pode ser excluída")},
                          composto.isEmpty() ? componente : componente + QStringLiteral(", componente de ") + composto);
    }
    q.finish();
    // Tests the whole line with one subselect per table, so a line that can be deleted does not
    // cost a set of queries for each product.
    if (Referenciado(banco, QStringLiteral("IN (SELECT CodigoProduto FROM Produtos WHERE CodigoLinha = ?)"),
                     codigoLinha)) {
        // Which of the line's products: looked for only once the line is refused.
        QSqlQuery p = banco.consulta(
            QStringLiteral(
                "SELECT CodigoProduto, NomeProduto FROM Produtos WHERE CodigoLinha = ? ORDER BY NomeProduto"),
            {codigoLinha});
        // Copied into a list so that the read is closed before Referenciado runs its own queries
        // for each product.
        QList<QPair<qint64, QString>> produtos;
        while (p.next())
            produtos.append({p.value(0).toLongLong(), p.value(1).toString()});
        p.finish();
        // The list is in name order, so the first referenced product by name is the one shown.
        for (const auto& [codigo, nome] : produtos)
            if (Referenciado(banco, QStringLiteral("= ?"), codigo)) return ComProduto(RecusaReferencia(), nome);
        // Reached if no single product matched in the loop: the line is still refused, without
        // naming a product.
        return RecusaReferencia();
    }
    return {};
}

// The check runs in the same transaction as the deletes, so a reference added since the user was
// asked is still found. A refusal returns before anything is written.
Recusa ExcluiProduto(comum::BancoDados& banco, qint64 codigo, const QString& tipo) {
    comum::Transacao t(banco);
    const Recusa r = RecusaExclusaoProduto(banco, codigo, tipo);
    if (r.recusado()) return r;
    // Removes the product's own list of components. Rows that use it as a component cannot be left
    // at this point, because the check refuses them.
    banco.executa(QStringLiteral("DELETE FROM Composicao WHERE CodigoProduto = ?"), {codigo});
    banco.executa(QStringLiteral("DELETE FROM Produtos WHERE CodigoProduto = ?"), {codigo});
    t.confirma();
    return {};
}

Recusa ExcluiLinha(comum::BancoDados& banco, qint64 codigoLinha, const QString& nome) {
    comum::Transacao t(banco);
    const Recusa r = RecusaExclusaoLinha(banco, codigoLinha, nome);
    if (r.recusado()) return r;
    // Has to run before the products are deleted: the subselect finds the compositions through the
    // products' line and would find none afterwards.
    banco.executa(QStringLiteral("DELETE FROM Composicao WHERE CodigoProduto IN "
                                 "(SELECT CodigoProduto FROM Produtos WHERE CodigoLinha = ?)"),
                  {codigoLinha});
    banco.executa(QStringLiteral("DELETE FROM Produtos WHERE CodigoLinha = ?"), {codigoLinha});
    banco.executa(QStringLiteral("DELETE FROM Linhas WHERE CodigoLinha = ?"), {codigoLinha});
    t.confirma();
    return {};
}

namespace {

// With a total below 1 there is nothing to delete, so the user gets a notice instead of the
// question, and the callers report Desistiu just as for a No.
bool Confirma(int total, const QString& pergunta) {
    if (total < 1) {
        comum::MsgBox(QStringLiteral("Não existe Registros"), comum::vb::OKOnly, QStringLiteral("Excluir"));
        return false;
    }
    return comum::MsgBox(QStringLiteral("Exclui ") + pergunta, comum::vb::YesNo | comum::vb::Question,
                         QStringLiteral("Excluir")) == comum::vb::Yes;
}

// Takes the refusal found beforehand and the delete to run if there was none. The delete can
// return a refusal of its own, which is shown in the same way. A database error is shown and also
// returned as Recusado, so the caller cannot tell it from a refusal by the result.
template <typename F> Exclusao Executa(const Recusa& antes, F exclui) {
    if (antes.recusado()) {
        Mostra(antes);
        return Exclusao::Recusado;
    }
    try {
        const Recusa r = exclui();
        if (r.recusado()) {
            Mostra(r);
            return Exclusao::Recusado;
        }
        return Exclusao::Excluido;
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Erro ao Excluir"), e.descricao(), e.numero());
        return Exclusao::Recusado;
    }
}

} // namespace

// The question comes before the check, so a refusal is shown only to a user who has answered Yes.
Exclusao ExcluindoProduto(comum::BancoDados& banco, qint64 codigo, const QString& tipo, int total) {
    if (!Confirma(total, QStringLiteral("este ") + tipo + QStringLiteral("?"))) return Exclusao::Desistiu;
    try {
        // The first argument is evaluated before Executa is entered, outside its try block. An
        // error while checking is therefore caught below, and one while deleting is caught inside
        // Executa.
        return Executa(RecusaExclusaoProduto(banco, codigo, tipo), [&] { return ExcluiProduto(banco, codigo, tipo); });
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Erro ao Excluir"), e.descricao(), e.numero());
        return Exclusao::Recusado;
    }
}

Exclusao ExcluindoLinha(comum::BancoDados& banco, qint64 codigoLinha, const QString& nome, const QString& tipo,
                        int total) {
    // The plural is made by adding an s to tipo: "Produto" gives "Exclui esta Linha de Produtos?".
    if (!Confirma(total, QStringLiteral("esta Linha de ") + tipo + QStringLiteral("s?"))) return Exclusao::Desistiu;
    try {
        // As for a product, the first check runs before Executa starts, so its database errors
        // need the catch below.
        return Executa(RecusaExclusaoLinha(banco, codigoLinha, nome),
                       [&] { return ExcluiLinha(banco, codigoLinha, nome); });
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Erro ao Excluir"), e.descricao(), e.numero());
        return Exclusao::Recusado;
    }
}

} // namespace produtos
