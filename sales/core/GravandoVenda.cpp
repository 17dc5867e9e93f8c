#include "GravandoVenda.h"
#include "Parcelas.h"
#include "Produzido.h"
#include "accounts/core/PlanoContas.h"
#include "core/BancoDados.h"
#include "core/ImpressaoDocumento.h"
#include "core/Numeracao.h"
#include "core/Servicos.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include "people/core/GravandoPessoa.h"
#include "people/core/Pessoa.h"
#include <QSqlQuery>
#include <cmath>

namespace vendas {

namespace {

// Level-2 categories of the chart of accounts under which sales are filed.
constexpr int CategoriaProdutos = 1;
constexpr int CategoriaInsumos = 2;

// The items a save writes: every one not removed. A removed item has quantity and value 0; an
// item sold at price 0 keeps its quantity, so it is written and holds its stock like any other
// (skipped by its value, it would vanish from the order and leave its reservation behind).
QList<int> ItensEscritos(const LinhasProd& prods) {
    QList<int> r;
    for (int i = 1; i <= prods.UBound(); ++i)
        if (prods[i].QdeComprada != 0 || !prods[i].ValorItem.zero()) r.append(i);
    return r;
}

QVariant DataOuNulo(const QString& texto) {
    return comum::IsDate(texto) ? comum::DataParaBanco(comum::CDate(texto)) : QVariant();
}

// The Venda row, column by column; a new document gets its row here.
qint64 GravandoCabecalho(comum::BancoDados& banco, const DocumentoEditado& doc, const ResultadoGravacao& r,
                         qint64 cliente, qint64 vendedor) {
    QStringList colunas{QStringLiteral("Venda"),           QStringLiteral("DataDocumento"),
                        QStringLiteral("NumeroDocumento"), QStringLiteral("NumeroDocOrigem"),
                        QStringLiteral("CodigoCliente"),   QStringLiteral("Historico"),
                        QStringLiteral("Endereco"),        QStringLiteral("Bairro")};
    QVariantList valores{comum::LogicoParaBanco(doc.Pedido),
                         doc.DataDocumento,
                         r.NumeroDocumento,
                         r.NumeroDocOrigem,
                         cliente,
                         doc.Historico,
                         doc.Endereco,
                         doc.Bairro};
    if (doc.LocalEntrega) {
        colunas << QStringLiteral("LocalEntrega");
        valores << *doc.LocalEntrega;
    }
    colunas << QStringLiteral("Cidade") << QStringLiteral("Estado") << QStringLiteral("TempoEntrega")
            << QStringLiteral("DataValidade") << QStringLiteral("Encarregado") << QStringLiteral("FoneContato")
            << QStringLiteral("ValorTotal") << QStringLiteral("Acrescimo") << QStringLiteral("Desconto")
            << QStringLiteral("Frete") << QStringLiteral("TaxaJuro") << QStringLiteral("Entrada");
    valores << r.Cidade << doc.Estado << static_cast<int>(std::lrint(doc.TempoEntrega)) << doc.DataValidade
            << doc.Encarregado << doc.FoneContato << doc.ValorTotal.paraBanco() << doc.Acrescimo.paraBanco()
            << doc.Desconto.paraBanco() << doc.Frete.paraBanco()
            << (doc.TaxaJuro ? QVariant(*doc.TaxaJuro) : QVariant()) << comum::LogicoParaBanco(doc.Entrada);
    for (int i = 0; i < 4; ++i) {
        colunas << QStringLiteral("Parcela%1").arg(i + 1);
        valores << doc.Parcela[static_cast<size_t>(i)];
    }
    for (int i = 0; i < 5; ++i) {
        colunas << QStringLiteral("TaxaParcela%1").arg(i + 1);
        valores << doc.TaxaParcela[static_cast<size_t>(i)];
    }
    colunas << QStringLiteral("Fator") << QStringLiteral("CodigoVendedor") << QStringLiteral("Quitado")
            << QStringLiteral("Perdido");
    // Entregue follows the items once they are written.
    valores << doc.Fator << vendedor << comum::LogicoParaBanco(r.Quitado)
            << comum::LogicoParaBanco(!doc.Pedido && doc.Perdido);

    if (doc.Novo) {
        colunas << QStringLiteral("Entregue") << QStringLiteral("Marca");
        valores << comum::LogicoParaBanco(false) << comum::LogicoParaBanco(false);
        banco.executa(QStringLiteral("INSERT INTO Venda (%1) VALUES (%2)")
                          .arg(colunas.join(QStringLiteral(", ")),
                               QStringLiteral("?, ").repeated(valores.size() - 1) + QStringLiteral("?")),
                      valores);
        return banco.ultimoCodigo();
    }
    valores << doc.Codigo;
    banco.executa(
        QStringLiteral("UPDATE Venda SET %1 = ? WHERE Codigo = ?").arg(colunas.join(QStringLiteral(" = ?, "))),
        valores);
    return doc.Codigo;
}

// The payment lines and the cash-book entries of the paid ones, rewritten. A purchase's entries
// share CodVendaCompra with sales and are told apart by Entrada, so they are never touched.
void GravandoPagtos(comum::BancoDados& banco, const DocumentoEditado& doc, qint64 codigo) {
    if (doc.PagtosAnterior.UBound() > 0) {
        banco.executa(QStringLiteral("DELETE FROM Ordalim WHERE CodVendaCompra = ? AND Entrada <> 0"), {codigo});
        banco.executa(QStringLiteral("DELETE FROM VendaPagamentos WHERE Codigo = ?"), {codigo});
    }
    const QList<int> vivas = doc.Pagtos.Vivas();
    if (vivas.isEmpty()) return;
    const QVariant categoria = banco.valor(
        QStringLiteral("SELECT Codigo FROM NivelCategoria2 WHERE Nome = ? AND CodigoCategoria1 = 1 ORDER BY Codigo "
                       "LIMIT 1"),
        {CategoriaDaVenda(doc.Prods)});
    for (int i : vivas) {
        const RegPagto& l = doc.Pagtos[i];
        QVariant conta;
        const QString descricao = l.ContaBanco.trimmed();
        if (!descricao.isEmpty()) {
            // Accounts are stored trimmed; one stored before that still matches.
            conta = banco.valor(QStringLiteral("SELECT CodigoBanco FROM BancosContas WHERE trim(Descricao) = ? "
                                               "COLLATE PTBR ORDER BY CodigoBanco LIMIT 1"),
                                {descricao});
            if (conta.toLongLong() == 0) conta = QVariant();
        }
        const bool pago = comum::IsDate(l.DataPagto);
        if (pago) {
            banco.executa(QStringLiteral("INSERT INTO Ordalim (CodVendaCompra, Historico, Divisao, Valor, Data, "
                                         "Entrada, Categoria) VALUES (?, ?, 0, ?, ?, -1, ?)"),
                          {codigo, doc.NomeCliente, l.ValorPagto.paraDouble(), DataOuNulo(l.DataPagto), categoria});
        }
        banco.executa(
            QStringLiteral("INSERT INTO VendaPagamentos (Codigo, DataVencto, DataPagto, Pagou, NumeroDup, "
                           "ValorPagto, ValorMora, NumeroCheque, CodigoBanco) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?)"),
            {codigo, DataOuNulo(l.DataVencto), pago ? DataOuNulo(l.DataPagto) : QVariant(),
             comum::LogicoParaBanco(pago), l.NumeroDup, l.ValorPagto.paraBanco(), l.NumeroCheque, conta});
    }
}

// A stored item row with the progress the lists do not carry.
struct ItemGuardado {
    qint64 linha = 0;   // rowid
    qint64 produto = 0; // its product, 0 when it names none that exists
    double QdeEntregue = 0;
    bool usado = false;
};

QList<ItemGuardado> ItensGuardados(comum::BancoDados& banco, qint64 codigo) {
    QList<ItemGuardado> itens;
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT VP.rowid, P.CodigoProduto, VP.QdeEntregue "
                       "FROM VendaProdutos VP LEFT JOIN Produtos P ON P.CodigoProduto = VP.CodigoProduto "
                       "WHERE VP.Codigo = ? ORDER BY VP.rowid"),
        {codigo});
    while (q.next()) {
        ItemGuardado g;
        g.linha = q.value(0).toLongLong();
        g.produto = q.value(1).toLongLong();
        g.QdeEntregue = q.value(2).toDouble();
        itens << g;
    }
    return itens;
}

// The level-3 row of the item's line and the level-4 row of its product, added when missing.
void GravandoCategorias(comum::BancoDados& banco, const RegProd& item, const std::optional<ProdutoDoItem>& produto) {
    const int nivel2 = item.TipoItem == TipoInsumo ? CategoriaInsumos : CategoriaProdutos;
    const qint64 nivel3 = contas::AchaOuCriaConta(banco, 3, item.NomeLinha, nivel2);
    contas::AchaOuCriaConta(banco, 4, item.NomeProduto, nivel3,
                            produto ? std::optional<qint64>(produto->CodigoProduto) : std::nullopt);
}

// The items, each stored row updated in place when its product stays, so the production and
// delivery progress recorded on it survives an edit; rows whose product left go, new products
// come in without progress.
void GravandoItens(comum::BancoDados& banco, const DocumentoEditado& doc, qint64 codigo, AvisosReserva& avisos) {
    QList<ItemGuardado> guardados = doc.Novo ? QList<ItemGuardado>() : ItensGuardados(banco, codigo);
    QList<qint64> produtos; // the products written, once each
    for (int i : ItensEscritos(doc.Prods)) {
        const RegProd& item = doc.Prods[i];
        const std::optional<qint64> unidade = UnidadePorNome(banco, item.NomeUnidade);
        if (!unidade) avisos << AvisoReserva{UnidadeNaoEncontrada, QString(), comum::vb::OKOnly};
        const std::optional<ProdutoDoItem> produto = ProdutoPorNomes(banco, item.NomeProduto, item.NomeLinha);
        const qint64 chave = produto ? produto->CodigoProduto : 0;
        if (produto && !produtos.contains(chave)) produtos.append(chave);
        const double custo = produto ? produto->PrecoCustoComPerda : 0;

        ItemGuardado* guardado = nullptr;
        for (ItemGuardado& g : guardados) {
            if (!g.usado && g.produto == chave) {
                guardado = &g;
                break;
            }
        }
        if (guardado) {
            guardado->usado = true;
            // What is not found stays as stored, as a new row leaves it unwritten.
            banco.executa(
                QStringLiteral("UPDATE VendaProdutos SET CodigoUnidade = coalesce(?, CodigoUnidade), "
                               "CodigoProduto = coalesce(?, CodigoProduto), CodigoSetor = coalesce(?, CodigoSetor), "
                               "Produto = -1, QdeComprada = ?, PrecoUnit = ?, PrecoCusto = ?, Entregue = ? "
                               "WHERE rowid = ?"),
                {unidade ? QVariant(*unidade) : QVariant(), produto ? QVariant(produto->CodigoProduto) : QVariant(),
                 produto ? QVariant(produto->CodigoLinha) : QVariant(), item.QdeComprada, item.PrecoUnit.paraDouble(),
                 custo, Entregue(guardado->QdeEntregue, item.QdeComprada), guardado->linha});
        } else {
            banco.executa(
                QStringLiteral("INSERT INTO VendaProdutos (Codigo, CodigoUnidade, CodigoProduto, CodigoSetor, "
                               "Produto, QdeComprada, PrecoUnit, PrecoCusto, Entregue, Produzido, "
                               "QdeProduzida, QdeEntregue) VALUES (?, ?, ?, ?, -1, ?, ?, ?, 0, 0, 0, 0)"),
                {codigo, unidade ? QVariant(*unidade) : QVariant(),
                 produto ? QVariant(produto->CodigoProduto) : QVariant(),
                 produto ? QVariant(produto->CodigoLinha) : QVariant(), item.QdeComprada, item.PrecoUnit.paraDouble(),
                 custo});
        }
        GravandoCategorias(banco, item, produto);
    }
    for (const ItemGuardado& g : guardados)
        if (!g.usado) banco.executa(QStringLiteral("DELETE FROM VendaProdutos WHERE rowid = ?"), {g.linha});
    // Produced is the orders' answer, the one production gives, whatever the quantities on screen.
    for (qint64 p : produtos)
        MarcandoItemProduzido(banco, codigo, p);

    if (!doc.Pedido) return;
    // The order's stock follows its items: what was stored is given back, what is on screen taken.
    avisos << ReservandoItens(banco, doc.ProdsAnterior, true);
    avisos << ReservandoItens(banco, doc.Prods, false);
}

bool PedidoEntregue(comum::BancoDados& banco, qint64 codigo) {
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT Entregue FROM VendaProdutos WHERE Codigo = ?"), {codigo});
    bool algum = false;
    while (q.next()) {
        if (q.value(0).toInt() == NadaEntregue) return false;
        algum = true;
    }
    return algum;
}

} // namespace

QString CategoriaDaVenda(const LinhasProd& prods) {
    const QList<int> escritos = ItensEscritos(prods);
    bool insumos = !escritos.isEmpty();
    for (int i : escritos)
        if (prods[i].TipoItem != TipoInsumo) insumos = false;
    return insumos ? QStringLiteral("Rezove Insumos") : QStringLiteral("Rezove Produtos");
}

ResultadoGravacao GravandoVenda(comum::BancoDados& banco, const DocumentoEditado& doc) {
    ResultadoGravacao r;
    if (!(doc.TempoEntrega >= 0 && doc.TempoEntrega <= PrazoMaximo)) {
        r.situacao = SituacaoGravacao::PrazoInvalido;
        return r;
    }
    comum::Transacao t(banco);
    // A row gone is never the one shown, even to a screen that kept no fingerprint: its lines
    // would be written under a code that no document has.
    if (!doc.Novo) {
        const comum::Conferencia c = comum::ConfereDocumento(banco, FormaVenda(), doc.Codigo, doc.ImpressaoMostrada);
        if (c != comum::Conferencia::Igual) {
            r.situacao = c == comum::Conferencia::Excluido ? SituacaoGravacao::DocumentoExcluido
                                                           : SituacaoGravacao::DocumentoAlterado;
            return r;
        }
    }
    const qint64 cliente = pessoas::CodigoPeloNome(banco, 0, doc.NomeCliente);
    if (cliente == 0) {
        r.situacao = SituacaoGravacao::ClienteNaoCadastrado;
        return r;
    }
    const qint64 vendedor = pessoas::CodigoPeloNome(banco, 2, doc.NomeVendedor);
    if (vendedor == 0) {
        r.situacao = SituacaoGravacao::VendedorNaoCadastrado;
        return r;
    }
    // Checked last of the refusals: a document changed elsewhere or a name unknown says so first.
    {
        QList<comum::Moeda> valores;
        for (int i : doc.Pagtos.Vivas())
            valores << doc.Pagtos[i].ValorPagto;
        if (const std::optional<comum::Moeda> falta = ParcelasNaoConferem(valores, doc.TotalDocumento())) {
            r.DiferencaPagtos = *falta;
            r.situacao = SituacaoGravacao::PagtosNaoSomam;
            return r;
        }
    }

    if (doc.Novo) {
        // Taken here, inside the transaction that saves the document, so no two PCs share one.
        if (doc.Pedido) {
            r.NumeroDocumento = comum::TomandoNumero(banco, comum::Contador::Pedido);
            r.NumeroDocOrigem = comum::TomandoNumero(banco, comum::Contador::Orcamento);
        } else {
            r.NumeroDocumento = comum::TomandoNumero(banco, comum::Contador::Orcamento);
            r.NumeroDocOrigem = QString(7, QLatin1Char(' '));
        }
        // Only a number that was shown can have been taken by another PC.
        r.NumeroTrocado = !doc.NumeroDocumento.trimmed().isEmpty() && r.NumeroDocumento != doc.NumeroDocumento;
    } else {
        r.NumeroDocumento = doc.NumeroDocumento;
        r.NumeroDocOrigem = doc.NumeroDocOrigem;
    }
    r.Cidade = pessoas::CidadeDe(banco, doc.NomeCidade, QString(), r.cidadesNovas);

    if (doc.Pedido) {
        QList<LinhaPaga> linhas;
        for (int i : doc.Pagtos.Vivas())
            linhas << LinhaPaga{doc.Pagtos[i].DataPagto, doc.Pagtos[i].ValorPagto};
        r.Quitado = Quitado(linhas, doc.TotalDocumento());
    }
    r.Codigo = GravandoCabecalho(banco, doc, r, cliente, vendedor);

    if (PagtosDiferem(doc.Pagtos, doc.PagtosAnterior)) {
        GravandoPagtos(banco, doc, r.Codigo);
        r.PagtosGravados = true;
    }
    if (ProdsDiferem(doc.Prods, doc.ProdsAnterior)) {
        GravandoItens(banco, doc, r.Codigo, r.avisos);
        r.ProdsGravados = true;
    }
    // A quote is never delivered; a new row was inserted with False.
    r.Entregue = doc.Pedido && PedidoEntregue(banco, r.Codigo);
    if (!doc.Novo || r.Entregue)
        banco.executa(QStringLiteral("UPDATE Venda SET Entregue = ? WHERE Codigo = ?"),
                      {comum::LogicoParaBanco(r.Entregue), r.Codigo});
    t.confirma();
    return r;
}

} // namespace vendas
