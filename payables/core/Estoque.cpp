#include "Estoque.h"
#include "core/BancoDados.h"
#include "core/Servicos.h"
#include "core/Transacao.h"
#include "products/core/ArvoreComposicao.h"
#include "sales/core/Reserva.h"

namespace pagar {

namespace {

using vendas::MudancasEstoque;

// One row's change: a purchase moves Fisico alone; a sale moves Fisico and the reservation its
// order had made together. Entregando applies the delivery, otherwise it is given back.
void Move(MudancasEstoque& mudancas, bool venda, qint64 codigo, double q, bool Entregando) {
    if (venda) {
        const double d = Entregando ? -q : q;
        mudancas.Muda(codigo, d, d);
    } else {
        mudancas.Muda(codigo, Entregando ? q : -q, 0);
    }
}

// The composite entries of the product's tree move; plain ones stay, missing ones are reported.
// `plano` also moves the top entry when it is plain (the save's passes do, the walk alone does not).
void MoveArvore(comum::BancoDados& banco, MudancasEstoque& mudancas, bool venda, qint64 codigo, double q,
                bool Entregando, bool plano, QStringList& avisos) {
    const produtos::Expansao arvore = produtos::ExpandeComposicao(banco, codigo, q);
    for (const produtos::EntradaExpansao& e : arvore) {
        if (!e.Encontrado)
            avisos.append(TextoProdutoNaoEncontrado());
        else if (e.Composto || (plano && e.Nivel == 0))
            Move(mudancas, venda, e.CodigoProduto, e.Quantidade, Entregando);
    }
}

} // namespace

QString TextoProdutoNaoEncontrado() {
    return QStringLiteral("Produto não encontrado");
}

QStringList MovimentandoEstoque(comum::BancoDados& banco, bool venda, qint64 CodigoProduto, double Quantidade,
                                bool Flag) {
    comum::Transacao guarda(banco);
    MudancasEstoque mudancas(banco);
    QStringList avisos;
    MoveArvore(banco, mudancas, venda, CodigoProduto, Quantidade, Flag, false, avisos);
    guarda.confirma();
    return avisos;
}

QStringList PassesDeEstoque(comum::BancoDados& banco, bool venda, const QList<TotalEntregue>& lidos,
                            const QList<TotalEntregue>& atuais) {
    comum::Transacao guarda(banco);
    MudancasEstoque mudancas(banco);
    QStringList avisos;
    for (const TotalEntregue& t : lidos)
        MoveArvore(banco, mudancas, venda, t.CodigoProduto, t.QdeEntregue, false, true, avisos);
    for (const TotalEntregue& t : atuais)
        MoveArvore(banco, mudancas, venda, t.CodigoProduto, t.QdeEntregue, true, true, avisos);
    guarda.confirma();
    return avisos;
}

void MostraAvisosEstoque(const QStringList& avisos) {
    for (const QString& a : avisos)
        comum::MsgBox(a, comum::vb::OKOnly | comum::vb::Information, a);
}

} // namespace pagar
