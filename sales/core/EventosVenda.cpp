#include "EventosVenda.h"
#include "core/BancoDados.h"
#include "core/Numeracao.h"
#include "core/Servicos.h"
#include "core/Transacao.h"
#include <QList>
#include <QSqlQuery>
#include <optional>

namespace vendas {

namespace {

bool Existe(comum::BancoDados& banco, const QString& sql, qint64 codigo) {
    return banco.valor(QStringLiteral("SELECT EXISTS (") + sql + QStringLiteral(")"), {codigo}).toLongLong() != 0;
}

const QString CR = QStringLiteral("\r");

QString TextoEventos(const QStringList& linhas, const QString& pergunta) {
    QString t = QStringLiteral("Eventos verificados neste pedido:") + CR;
    for (const QString& l : linhas)
        t += CR + l;
    return t + CR + CR + pergunta;
}

const QString LinhaQuitado = QStringLiteral("- Cliente efetuou pagamentos.");
const QString LinhaFabricado = QStringLiteral("- Fábrica emitiu Ordem de Fabricação.");
const QString LinhaProduzido = QStringLiteral("- Já foram fabricados produtos.");
const QString LinhaEntregue = QStringLiteral("- Já foram entregues produtos ao cliente.");
const QString LinhaOEntrega = QStringLiteral("- Fábrica emitiu Ordem de Entrega.");

AvisoReserva AvisoProdutoNaoEncontrado() {
    return {ProdutoNaoEncontrado, ProdutoNaoEncontrado, comum::vb::OKOnly | comum::vb::Information};
}

// The screen showed an older state of the document (or none), or the document is not of the kind
// the command works on (a second conversion would move the stock twice): the command must not write.
bool Alterado(comum::BancoDados& banco, qint64 codigo, const QByteArray& impressao, bool pedido) {
    if (impressao.isEmpty() || ImpressaoDocumento(banco, codigo) != impressao) return true;
    const QVariant venda =
        banco.valor(QStringLiteral("SELECT COALESCE(Venda, 0) FROM Venda WHERE Codigo = ?"), {codigo});
    return venda.isNull() || (venda.toInt() != 0) != pedido;
}

struct Numeros {
    QString documento, origem;
};

Numeros LendoNumeros(comum::BancoDados& banco, qint64 codigo) {
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT NumeroDocumento, NumeroDocOrigem FROM Venda WHERE Codigo = ?"), {codigo});
    Numeros n;
    if (q.next()) n = {q.value(0).toString(), q.value(1).toString()};
    return n;
}

// Composto of a product; empty when there is no such product.
std::optional<bool> Composto(comum::BancoDados& banco, qint64 produto) {
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT COALESCE(Composto, 0) FROM Produtos WHERE CodigoProduto = ?"), {produto});
    if (!q.next()) return std::nullopt;
    return q.value(0).toInt() != 0;
}

} // namespace

bool EstaQuitado(comum::BancoDados& banco, qint64 Codigo) {
    return Existe(banco, QStringLiteral("SELECT 1 FROM VendaPagamentos WHERE Pagou <> 0 AND Codigo = ?"), Codigo);
}

bool EstaEntregue(comum::BancoDados& banco, qint64 Codigo) {
    return Existe(banco, QStringLiteral("SELECT 1 FROM VendaProdutos WHERE QdeEntregue > 0 AND Codigo = ?"), Codigo);
}

bool EstaFabricado(comum::BancoDados& banco, qint64 Codigo) {
    return Existe(banco, QStringLiteral("SELECT 1 FROM VendaOrdemFabrica WHERE Codigo = ?"), Codigo);
}

bool EstaProduzido(comum::BancoDados& banco, qint64 Codigo) {
    return Existe(banco, QStringLiteral("SELECT 1 FROM VendaProdutos WHERE QdeProduzida > 0 AND Codigo = ?"), Codigo);
}

bool EstaOEntrega(comum::BancoDados& banco, qint64 Codigo) {
    return Existe(banco, QStringLiteral("SELECT 1 FROM VendaEntregas WHERE Codigo = ?"), Codigo);
}

EventosPedido VerificandoEventos(comum::BancoDados& banco, qint64 Codigo) {
    EventosPedido e;
    e.quitado = EstaQuitado(banco, Codigo);
    e.fabricado = EstaFabricado(banco, Codigo);
    e.produzido = EstaProduzido(banco, Codigo);
    e.entregue = EstaEntregue(banco, Codigo);
    e.oEntrega = EstaOEntrega(banco, Codigo);
    return e;
}

QString TextoEventosConversao(const EventosPedido& e) {
    QStringList l;
    if (e.quitado) l << LinhaQuitado;
    if (e.fabricado) l << LinhaFabricado;
    if (e.produzido) l << LinhaProduzido;
    if (e.entregue) l << LinhaEntregue;
    if (e.oEntrega) l << LinhaOEntrega;
    return TextoEventos(l, QStringLiteral("Deseja estornar estes eventos e") + CR +
                               QStringLiteral("transformar o pedido em orçamento?"));
}

QString TextoEventosExclusao(const EventosPedido& e) {
    QStringList l;
    if (e.quitado) l << LinhaQuitado;
    if (e.fabricado) l << LinhaFabricado;
    if (e.produzido) l << LinhaProduzido;
    if (e.oEntrega) l << LinhaOEntrega;
    if (e.entregue) l << LinhaEntregue;
    return TextoEventos(l, QStringLiteral("Mesmo assim deseja excluir este pedido?"));
}

// ---- The shared steps ----------------------------------------------------------------------------

AvisosReserva DevolvendoEntregas(comum::BancoDados& banco, qint64 Codigo) {
    struct Entrega {
        qint64 produto;
        double quantidade;
    };
    QList<Entrega> entregas;
    {
        QSqlQuery q = banco.consulta(
            QStringLiteral("SELECT CodigoProduto, QdeEntregue FROM VendaProdutos WHERE Codigo = ? ORDER BY rowid"),
            {Codigo});
        while (q.next())
            entregas.append({q.value(0).toLongLong(), q.value(1).toDouble()});
    }
    AvisosReserva avisos;
    for (const Entrega& e : entregas) {
        if (e.quantidade <= 0) continue;
        const auto composto = Composto(banco, e.produto);
        if (!composto) continue;
        if (*composto)
            avisos += ReservandoComposicao(banco, e.produto, e.quantidade, false);
        else
            MudandoEstoque(banco, e.produto, e.quantidade, e.quantidade);
    }
    banco.executa(QStringLiteral("UPDATE VendaEntregas SET Entregue = 0 WHERE Codigo = ?"), {Codigo});
    banco.executa(QStringLiteral("UPDATE VendaProdutos SET Entregue = 0, QdeEntregue = 0 WHERE Codigo = ?"), {Codigo});
    return avisos;
}

AvisosReserva ExcluindoSequelas(comum::BancoDados& banco, qint64 Codigo, bool estorno) {
    AvisosReserva avisos;
    // The document's fabrication orders, by their own numbers (a blank number names none).
    const QString ordens = QStringLiteral("SELECT NumeroDocto FROM VendaOrdemFabrica WHERE Codigo = ? AND "
                                          "TRIM(COALESCE(NumeroDocto, '')) <> ''");

    // Production reports holding a line of these orders, found before the lines go.
    QList<qint64> relatorios;
    {
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT DISTINCT NumRelatorio FROM VendaVedididu WHERE "
                                                    "NumeroDocto IN (") +
                                         ordens + QStringLiteral(") ORDER BY NumRelatorio"),
                                     {Codigo});
        while (q.next())
            relatorios.append(q.value(0).toLongLong());
    }

    // A purchase's entries share CodVendaCompra and are money out: they stay.
    banco.executa(QStringLiteral("DELETE FROM Ordalim WHERE CodVendaCompra = ? AND Entrada <> 0"), {Codigo});
    if (estorno)
        banco.executa(QStringLiteral("UPDATE VendaPagamentos SET Pagou = 0, DataPagto = NULL WHERE Codigo = ? AND "
                                     "(Pagou <> 0 OR DataPagto IS NOT NULL)"),
                      {Codigo});
    else
        banco.executa(QStringLiteral("DELETE FROM VendaPagamentos WHERE Codigo = ?"), {Codigo});

    // Every production line of the orders goes, so none is left pointing at an order that is gone.
    banco.executa(QStringLiteral("DELETE FROM VendaVedididu WHERE NumeroDocto IN (") + ordens + QStringLiteral(")"),
                  {Codigo});
    // A report shared with another document keeps that document's lines.
    for (qint64 r : relatorios)
        banco.executa(QStringLiteral("DELETE FROM VendaOrdemProd WHERE NumRelatorio = ? AND NOT EXISTS "
                                     "(SELECT 1 FROM VendaVedididu WHERE NumRelatorio = ?)"),
                      {r, r});

    // What the fabrication orders served from stock was never out of the free stock (the order's
    // reservation owns it): nothing to give back. The reservation they released on its components
    // and mix materials is taken again, so the item's release that follows frees it once.
    {
        QList<std::pair<qint64, double>> servidos;
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT f.CodigoProduto, f.QdeReservar FROM VendaFabricar f "
                                                    "INNER JOIN VendaOrdemFabrica o ON o.NumOrdem = f.NumOrdem "
                                                    "WHERE o.Codigo = ? AND f.QdeReservar <> 0 ORDER BY f.rowid"),
                                     {Codigo});
        while (q.next())
            servidos.append({q.value(0).toLongLong(), q.value(1).toDouble()});
        q = QSqlQuery();
        for (const auto& [produto, quantidade] : servidos)
            avisos += ServindoDoEstoque(banco, produto, quantidade, false);
    }
    banco.executa(QStringLiteral("DELETE FROM VendaFabricar WHERE NumOrdem IN "
                                 "(SELECT NumOrdem FROM VendaOrdemFabrica WHERE Codigo = ?)"),
                  {Codigo});

    // Produced quantities: reserved again down the tree (the release that follows takes the whole
    // item), a combined product taken back apart. Each item row is handled on its own.
    struct Produzido {
        qint64 linha, produto;
        double quantidade;
    };
    QList<Produzido> produzidos;
    {
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT rowid, CodigoProduto, QdeProduzida FROM VendaProdutos "
                                                    "WHERE Codigo = ? AND QdeProduzida > 0 ORDER BY rowid"),
                                     {Codigo});
        while (q.next())
            produzidos.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toDouble()});
    }
    for (const Produzido& p : produzidos) {
        QSqlQuery q = banco.consulta(
            QStringLiteral("SELECT COALESCE(Combinado, 0) FROM Produtos WHERE CodigoProduto = ?"), {p.produto});
        const bool achou = q.next();
        const bool combinado = achou && q.value(0).toInt() != 0;
        q = QSqlQuery();
        if (achou) {
            MudandoEstoque(banco, p.produto, 0, -p.quantidade);
            avisos += ReservandoEstoque(banco, p.produto, p.quantidade, false);
            if (combinado) avisos += LimpandoCombinado(banco, p.produto, p.quantidade);
        }
        banco.executa(QStringLiteral("UPDATE VendaProdutos SET QdeProduzida = 0 WHERE rowid = ?"), {p.linha});
    }

    banco.executa(QStringLiteral("DELETE FROM VendaOrdemFabrica WHERE Codigo = ?"), {Codigo});
    return avisos;
}

AvisosReserva EstornandoEventos(comum::BancoDados& banco, qint64 Codigo) {
    AvisosReserva avisos = DevolvendoEntregas(banco, Codigo);
    avisos += ExcluindoSequelas(banco, Codigo, true);
    // The items stay, with no progress left on them.
    banco.executa(QStringLiteral("UPDATE VendaProdutos SET QdeEntregue = 0, QdeProduzida = 0, Entregue = 0, "
                                 "Produzido = 0 WHERE Codigo = ?"),
                  {Codigo});
    banco.executa(QStringLiteral("DELETE FROM VendaEntregas WHERE Codigo = ?"), {Codigo});
    return avisos;
}

AvisosReserva LimpandoCombinado(comum::BancoDados& banco, qint64 CodigoProduto, double Quantidade) {
    AvisosReserva avisos;
    const auto composto = Composto(banco, CodigoProduto);
    if (!composto) {
        avisos.append(AvisoProdutoNaoEncontrado());
        return avisos;
    }
    // The product itself: a composed one is taken apart, anything else comes back as it is.
    MudandoEstoque(banco, CodigoProduto, *composto ? -Quantidade : Quantidade, 0);
    if (!*composto) return avisos;

    struct Componente {
        qint64 produto;
        double quantidade;
    };
    QList<Componente> componentes;
    {
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT ProdComponente, Quantidade FROM Composicao WHERE "
                                                    "CodigoProduto = ? ORDER BY rowid"),
                                     {CodigoProduto});
        while (q.next())
            componentes.append({q.value(0).toLongLong(), q.value(1).toDouble() * Quantidade});
    }
    // Direct components only: a composed one had its own parts reserved again, not taken apart.
    for (const Componente& c : componentes) {
        const auto comp = Composto(banco, c.produto);
        if (!comp) {
            avisos.append(AvisoProdutoNaoEncontrado());
            continue;
        }
        if (*comp)
            MudandoEstoque(banco, c.produto, 0, -c.quantidade);
        else
            MudandoEstoque(banco, c.produto, c.quantidade, 0);
    }
    return avisos;
}

// ---- The commands --------------------------------------------------------------------------------

ResultadoEvento TransformandoOrcPed(comum::BancoDados& banco, qint64 codigo, const QByteArray& impressao,
                                    const LinhasProd& itens) {
    ResultadoEvento r;
    comum::Transacao t(banco);
    if (Alterado(banco, codigo, impressao, false)) {
        r.alterado = true;
        return r;
    }
    const Numeros n = LendoNumeros(banco, codigo);
    // A quote that was an order before takes its order number back.
    if (n.origem.trimmed().isEmpty()) {
        r.numero = comum::TomandoNumero(banco, comum::Contador::Pedido);
        r.numeroNovo = true;
    } else {
        r.numero = n.origem;
    }
    r.origem = n.documento;
    banco.executa(QStringLiteral("UPDATE Venda SET Venda = -1, NumeroDocOrigem = ?, NumeroDocumento = ?, Perdido = 0 "
                                 "WHERE Codigo = ?"),
                  {r.origem, r.numero, codigo});
    r.avisos += ReservandoItens(banco, itens, false);
    t.confirma();
    return r;
}

ResultadoEvento TransformandoPedOrc(comum::BancoDados& banco, qint64 codigo, const QByteArray& impressao,
                                    const EventosPedido& eventos, const LinhasProd& itens) {
    ResultadoEvento r;
    comum::Transacao t(banco);
    // Events that came after the question was asked were not agreed to.
    if (Alterado(banco, codigo, impressao, true) || VerificandoEventos(banco, codigo) != eventos) {
        r.alterado = true;
        return r;
    }
    if (eventos.algum()) r.avisos += EstornandoEventos(banco, codigo);
    const Numeros n = LendoNumeros(banco, codigo);
    // The quote number it came from (or was given at entry); a blank one would leave a quote
    // without a number, so it takes the next one.
    if (n.origem.trimmed().isEmpty()) {
        r.numero = comum::TomandoNumero(banco, comum::Contador::Orcamento);
        r.numeroNovo = true;
    } else {
        r.numero = n.origem;
    }
    r.origem = n.documento;
    banco.executa(QStringLiteral("UPDATE Venda SET Venda = 0, Quitado = 0, Entregue = 0, Perdido = 0, "
                                 "NumeroDocumento = ?, NumeroDocOrigem = ? WHERE Codigo = ?"),
                  {r.numero, r.origem, codigo});
    r.avisos += ReservandoItens(banco, itens, true);
    t.confirma();
    return r;
}

ResultadoEvento ExcluindoDocumento(comum::BancoDados& banco, qint64 codigo, bool pedido, const QByteArray& impressao,
                                   const EventosPedido& eventos, const LinhasProd& itens) {
    ResultadoEvento r;
    comum::Transacao t(banco);
    if (Alterado(banco, codigo, impressao, pedido) || (pedido && VerificandoEventos(banco, codigo) != eventos)) {
        r.alterado = true;
        return r;
    }
    if (pedido) {
        if (eventos.algum()) {
            r.avisos += DevolvendoEntregas(banco, codigo);
            r.avisos += ExcluindoSequelas(banco, codigo);
        }
        // After the produced quantities were reserved again, so the whole item comes free.
        r.avisos += ReservandoItens(banco, itens, true);
    }
    for (const QString& sql : {QStringLiteral("DELETE FROM Venda WHERE Codigo = ?"),
                               QStringLiteral("DELETE FROM VendaProdutos WHERE Codigo = ?"),
                               QStringLiteral("DELETE FROM VendaPagamentos WHERE Codigo = ?"),
                               QStringLiteral("DELETE FROM VendaEntregas WHERE Codigo = ?"),
                               QStringLiteral("DELETE FROM VendaOrdemFabrica WHERE Codigo = ?")})
        banco.executa(sql, {codigo});
    t.confirma();
    return r;
}

} // namespace vendas
