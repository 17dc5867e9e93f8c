/*
 * Deletes people of all four kinds from the one table Clientes, unless a sale or purchase still
 * uses their code. The kind is 0 customer, 1 supplier, 2 seller or 3 buyer, and it selects both
 * the check and the refusal text. ExcluindoPessoa only answers false when refused; showing the
 * message from RecusaExclusao is left to its caller.
 */
#include "ExcluindoPessoa.h"
#include "core/BancoDados.h"
#include "core/Transacao.h"

namespace pessoas {

namespace {

// Table and column names cannot be bound as SQL parameters, so they are placed in the text and
// must stay fixed names from this code; only the person's code is bound.
bool SemReferencia(comum::BancoDados& banco, const QString& tabela, const QString& coluna, qint64 codigo) {
    return banco.valor(QStringLiteral("SELECT COUNT(*) AS ItemS FROM %1 WHERE %2 = ?").arg(tabela, coluna), {codigo})
               .toInt() <= 0;
}

} // namespace

bool PodeExcluirCliente(comum::BancoDados& banco, qint64 codigo) {
    return SemReferencia(banco, QStringLiteral("Venda"), QStringLiteral("CodigoCliente"), codigo);
}

bool PodeExcluirFornecedor(comum::BancoDados& banco, qint64 codigo) {
    return SemReferencia(banco, QStringLiteral("Compra"), QStringLiteral("CodigoFornecedor"), codigo);
}

bool PodeExcluirVendedor(comum::BancoDados& banco, qint64 codigo) {
    return SemReferencia(banco, QStringLiteral("Venda"), QStringLiteral("CodigoVendedor"), codigo);
}

bool PodeExcluirComprador(comum::BancoDados& banco, qint64 codigo) {
    return SemReferencia(banco, QStringLiteral("Compra"), QStringLiteral("CodigoComprador"), codigo);
}

bool PodeExcluir(comum::BancoDados& banco, int tipo, qint64 codigo) {
    switch (tipo) {
    case 0:
        return PodeExcluirCliente(banco, codigo);
    case 1:
        return PodeExcluirFornecedor(banco, codigo);
    case 2:
        return PodeExcluirVendedor(banco, codigo);
    case 3:
        return PodeExcluirComprador(banco, codigo);
    default:
        return true;
    }
}

// Kind 0 and unknown kinds share the customer text, though PodeExcluir never refuses an unknown
// kind.
Recusa RecusaExclusao(int tipo) {
    const QString vendas = QStringLiteral("Está em uso no cadastro de vendas.");
    const QString entradas = QStringLiteral("Está em uso no cadastro de entradas.");
    switch (tipo) {
    case 1:
        return {QStringLiteral("Este fornecedor não pode ser excluido!\r") + entradas,
                QStringLiteral("Não pode excluir fornecedor")};
    case 2:
        return {QStringLiteral("Este vendedor não pode ser excluido!\r") + vendas,
                QStringLiteral("Não pode excluir vendedor")};
    case 3:
        return {QStringLiteral("Este comprador não pode ser excluido!\r") + entradas,
                QStringLiteral("Não pode excluir comprador")};
    default:
        return {QStringLiteral("Este cliente não pode ser excluido!\r") + vendas,
                QStringLiteral("Não pode excluir cliente")};
    }
}

// tipo must be the person's own kind: the delete goes by code alone, so a different kind would
// check the wrong references.
bool ExcluindoPessoa(comum::BancoDados& banco, int tipo, qint64 codigo) {
    comum::Transacao t(banco);
    // Nothing has been written yet, so a refusal leaves without confirming.
    if (!PodeExcluir(banco, tipo, codigo)) return false;
    banco.executa(QStringLiteral("DELETE FROM Clientes WHERE Codigo = ?"), {codigo});
    t.confirma();
    return true;
}

} // namespace pessoas
