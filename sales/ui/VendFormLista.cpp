// The list of the mode behind the screen: opening it, counting it, finding the record to show
// after a mode switch, a save or a search, and the screen's captions per mode.
#include "VendForm.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/ListaVendas.h"
#include "ui/Abas.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/ListaLinhas.h"
#include "ui/Twips.h"
#include <QCheckBox>
#include <QLabel>
#include <algorithm>

namespace vendas {

namespace {

constexpr int LarguraClienteOrcamento = 4500; // twips: room for "Orç. Perdido" beside the customer

// After a find that missed, the list stands on the record now at the old position (the last one
// when the list got shorter), so the counter and the record shown agree.
void VoltaAPosicao(comum::Cursor& c, int& posicao) {
    const int total = c.RecordCount();
    if (total <= 0) {
        posicao = 0;
        return;
    }
    posicao = std::clamp(posicao, 1, total);
    c.setAbsolutePosition(posicao - 1);
}

} // namespace

void VendForm::ReabrindoLista() {
    TextoSQL = TextoListaVendas(ModoPedido);
    DefineDadosRezove(std::make_unique<comum::Cursor>(banco(), FonteListaVendas(ModoPedido)));
}

int VendForm::TotalDeRegistros() {
    try {
        // A list of the other mode (or none yet) is opened anew; the same list runs again.
        if (!TemDadosRezove() || DadosRezove().fonte().onde != FonteListaVendas(ModoPedido).onde)
            ReabrindoLista();
        else
            DadosRezove().Requery();
        return DadosRezove().RecordCount();
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Total de Registros"), e.descricao(), e.numero());
        return 0;
    }
}

void VendForm::OrdenarRezove(const QString& Nome, qint64 Codigo) {
    try {
        ReabrindoLista();
        comum::Cursor& c = DadosRezove();
        CriterioBusca = QStringLiteral("Clientes.Nome = ? AND Venda.Codigo = ?");
        if (c.FindFirst(CriterioBusca, {Nome, Codigo}))
            RegistroAtual = c.AbsolutePosition() + 1;
        else
            VoltaAPosicao(c, RegistroAtual);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Ordenar Rezove"), e.descricao(), e.numero());
    }
}

void VendForm::PreparandoTela(bool mostra) {
    LinhaProd = 0;
    LinhaPagto = 0;
    pasta_->setVisible(mostra);
    Navegar(mostra);
    if (!mostra) return;
    const bool p = ModoPedido;
    dataPed_->setText(p ? QStringLiteral("Data Pedido") : QStringLiteral("Data Orçam."));
    numPed_->setText(p ? QStringLiteral("Número do Pedido") : QStringLiteral("Número do Orçamento"));
    descrPed_->setText(p ? QStringLiteral("Descrição do Pedido") : QStringLiteral("Descrição do Orçamento"));
    dataValRot_->setVisible(!p);
    dataValidade_->setVisible(!p);
    rotEntregar_->setVisible(p);
    orcPerdido_->setVisible(!p);
    const int largura = p ? textoC_[4]->width() : comum::EmPixels(LarguraClienteOrcamento);
    comboCli_->resize(largura, comboCli_->height());
    textoC_[2]->resize(largura, textoC_[2]->height());
    TelaMudando();
}

void VendForm::LimpandoListas() {
    lista_->Limpa();
    listaProd_->Limpa();
}

void VendForm::TelaMudando() {
    TotalRegistros = TotalDeRegistros();
    try {
        if (TotalRegistros > 0) {
            comum::Cursor& c = DadosRezove();
            const qint64 visto = ModoPedido ? CodigoPedidoVisto : CodigoOrcamentoVisto;
            c.MoveFirst();
            RegistroAtual = 1;
            if (visto >= 1) {
                CriterioBusca = QStringLiteral("Venda.Codigo = ") + QString::number(visto);
                // A record gone since (deleted, converted) leaves the list on its first record.
                if (c.FindFirst(QStringLiteral("Venda.Codigo = ?"), {visto})) RegistroAtual = c.AbsolutePosition() + 1;
            }
        } else {
            RegistroAtual = 0;
        }
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Tela Mudando"), e.descricao(), e.numero());
    }
    NumerandoRegistro();
}

} // namespace vendas
