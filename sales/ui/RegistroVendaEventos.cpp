// The two conversions of the document on screen and its deletion.
#include "RegistroVenda.h"
#include "VendForm.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/EventosVenda.h"
#include "core/ImpressaoDocumento.h"
#include "core/Servicos.h"
#include "products/core/ArvoreComposicao.h"
#include "ui/BarraComandos.h"
#include "ui/CaixaEntrada.h"
#include <QApplication>
#include <functional>
#include <optional>

namespace vendas {

namespace {

const QString NenhumRegistro = QStringLiteral("Não tem nenhum registro");

// The hourglass while the database works; put back before any message box.
class Ampulheta {
public:
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { libera(); }
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
    void libera() {
        if (ativa_) QApplication::restoreOverrideCursor();
        ativa_ = false;
    }

private:
    bool ativa_ = true;
};

// Runs a command's transaction; a failure was rolled back whole and is shown once the pointer is
// normal again. Empty when it failed.
std::optional<ResultadoEvento> Executando(const QString& rotina, const std::function<ResultadoEvento()>& comando) {
    Ampulheta ampulheta;
    try {
        return comando();
    } catch (const comum::ErroBanco& e) {
        ampulheta.libera();
        comum::MostraErro(rotina, e.descricao(), e.numero());
    } catch (const produtos::ErroComposicao& e) {
        ampulheta.libera();
        produtos::MostraErroComposicao(e);
    }
    return std::nullopt;
}

// Another PC or program changed the document since it was shown: nothing was written, and the
// screen shows it as it is stored now.
void DocumentoAlterado(VendForm& j) {
    comum::AvisaDocumentoAlterado();
    j.TelaMudando();
}

// The events of the order, read for the question; empty when the read failed (already shown).
std::optional<EventosPedido> LendoEventos(VendForm& j, const QString& rotina) {
    Ampulheta ampulheta;
    try {
        return VerificandoEventos(j.banco(), j.CodigoAtual);
    } catch (const comum::ErroBanco& e) {
        ampulheta.libera();
        comum::MostraErro(rotina, e.descricao(), e.numero());
    }
    return std::nullopt;
}

// The document the list shows once the current one is deleted: the next one, or the new last one
// when it was the last; 0 when it was the only one.
qint64 DocumentoSeguinte(VendForm& j) {
    if (!j.TemDadosRezove()) return 0;
    comum::Cursor c = j.DadosRezove().Clone();
    if (!c.FindFirst(QStringLiteral("Venda.Codigo = ?"), {j.CodigoAtual})) return 0;
    c.MoveNext();
    if (!c.EOF()) return c.inteiro(QStringLiteral("Venda.Codigo"));
    c.MoveLast();
    c.MovePrevious();
    return c.BOF() ? 0 : c.inteiro(QStringLiteral("Venda.Codigo"));
}

} // namespace

void RegistroVenda::ExcluindoRegistro() {
    VendForm& j = janela_;
    const QString titulo = QStringLiteral("Excluir");
    if (j.TotalRegistros < 1 || j.CodigoAtual < 1) {
        comum::MsgBox(NenhumRegistro, comum::vb::OKOnly | comum::vb::Information, titulo);
        return;
    }
    if (comum::MsgBox(QStringLiteral("Apaga este Registro?"),
                      comum::vb::YesNo | comum::vb::Question | comum::vb::DefaultButton2, titulo) != comum::vb::Yes)
        return;
    const QString rotina = QStringLiteral("Excluindo Registro");
    const bool pedido = j.ModoPedido;
    EventosPedido eventos;
    if (pedido) {
        const auto lidos = LendoEventos(j, rotina);
        if (!lidos) return;
        eventos = *lidos;
        if (eventos.algum() &&
            comum::MsgBox(TextoEventosExclusao(eventos),
                          comum::vb::YesNo | comum::vb::Question | comum::vb::DefaultButton2,
                          QStringLiteral("Excluir - Restrições existentes neste Pedido")) != comum::vb::Yes)
            return;
    }
    qint64 seguinte = 0;
    try {
        seguinte = DocumentoSeguinte(j);
    } catch (const comum::ErroBanco&) {
        // The list could not be walked: the first document is shown afterwards.
    }
    const qint64 codigo = j.CodigoAtual;
    const auto r = Executando(
        rotina, [&] { return ExcluindoDocumento(j.banco(), codigo, pedido, ImpressaoMostrada, eventos, VetorProd); });
    if (!r) return;
    if (r->alterado) return DocumentoAlterado(j);
    MostraAvisosReserva(r->avisos);
    (pedido ? j.CodigoPedidoVisto : j.CodigoOrcamentoVisto) = seguinte;
    j.TelaMudando();
}

void RegistroVenda::Transformar_Orc_Ped() {
    VendForm& j = janela_;
    if (j.TotalRegistros <= 0 || j.CodigoAtual < 1) {
        comum::MsgBox(NenhumRegistro, comum::vb::OKOnly | comum::vb::Information,
                      QStringLiteral("Transformar em Pedido"));
        return;
    }
    if (comum::MsgBox(QStringLiteral("Deseja transformar este Orçamento em Pedido?"),
                      comum::vb::YesNo | comum::vb::Question | comum::vb::DefaultButton1,
                      QStringLiteral("Confirma mudança de Orçamento para Pedido?")) != comum::vb::Yes)
        return;
    const qint64 codigo = j.CodigoAtual;
    const auto r = Executando(QStringLiteral("Transformar_Orc_Ped"),
                              [&] { return TransformandoOrcPed(j.banco(), codigo, ImpressaoMostrada, VetorProd); });
    if (!r) return;
    if (r->alterado) return DocumentoAlterado(j);
    NumeroAtual = r->numero;
    NumeroOrigem = r->origem;
    MostraAvisosReserva(r->avisos);
    // The order list, on the new order.
    j.CodigoPedidoVisto = codigo;
    j.Menu()->DefineEstado(QStringLiteral("ID_Pedidos"), true);
    comum::MsgBox(QStringLiteral("Não esqueça de alterar as data de emissão deste\r"
                                 "pedido para a data de hoje, caso necessário,\r"
                                 "havendo assim, mudança nas datas de pagamentos."),
                  comum::vb::OKOnly | comum::vb::Information, QStringLiteral("Mudança de Data do Pedido"));
    j.TextoC(0)->setFocus();
}

void RegistroVenda::Transformar_Ped_Orc() {
    VendForm& j = janela_;
    if (j.TotalRegistros <= 0 || j.CodigoAtual < 1) {
        comum::MsgBox(NenhumRegistro, comum::vb::OKOnly | comum::vb::Information,
                      QStringLiteral("Transformar em Orçamento"));
        return;
    }
    if (comum::MsgBox(QStringLiteral("Deseja transformar este Pedido em Orçamento?"),
                      comum::vb::YesNo | comum::vb::Question | comum::vb::DefaultButton1,
                      QStringLiteral("Confirma mudança de Pedido para Orçamento?")) != comum::vb::Yes)
        return;
    const QString rotina = QStringLiteral("Transformar_Ped_Orc");
    const auto eventos = LendoEventos(j, rotina);
    if (!eventos) return;
    if (eventos->algum() && comum::MsgBox(TextoEventosConversao(*eventos),
                                          comum::vb::YesNo | comum::vb::Question | comum::vb::DefaultButton2,
                                          QStringLiteral("Restrições existentes neste Pedido")) != comum::vb::Yes)
        return;
    const qint64 codigo = j.CodigoAtual;
    const auto r = Executando(
        rotina, [&] { return TransformandoPedOrc(j.banco(), codigo, ImpressaoMostrada, *eventos, VetorProdAnterior); });
    if (!r) return;
    if (r->alterado) return DocumentoAlterado(j);
    NumeroAtual = r->numero;
    NumeroOrigem = r->origem;
    MostraAvisosReserva(r->avisos);
    // The quote list, on the new quote; the focus stays where it was.
    j.CodigoOrcamentoVisto = codigo;
    j.Menu()->DefineEstado(QStringLiteral("ID_Orcamentos"), true);
}

} // namespace vendas
