// The record seam and what stands behind it until the record work lands: a read-only display of
// the current row's header and the record tools; the record commands are not available yet.
#include "RegistroVenda.h"
#include "VendForm.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/ListaVendas.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "ui/BarraComandos.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/ListaLinhas.h"
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vendas {

RegistroVenda::RegistroVenda(VendForm& janela) : janela_(janela) {}

RegistroVenda::~RegistroVenda() = default;

void RegistroVenda::Indisponivel() {
    comum::MsgBox(QStringLiteral("O registro de orçamentos e pedidos ainda não está disponível nesta versão."),
                  comum::vb::Information, QStringLiteral("Função não disponível"));
}

void RegistroVenda::Inserindo() {
    Indisponivel();
}

void RegistroVenda::AlterandoVenda() {
    Indisponivel();
}

void RegistroVenda::ExcluindoRegistro() {
    Indisponivel();
}

bool RegistroVenda::VerificaDados() {
    // Nothing can be in editing here, so nothing may be saved.
    return false;
}

void RegistroVenda::Gravando(int acao) {
    if (acao == 0) {
        Indisponivel();
        return;
    }
    // Abandoning is always possible: back to browsing on the record shown.
    VendForm& j = janela_;
    comum::Programa& p = comum::programa();
    const bool editava = p.Editando();
    p.EstaInserindo = false;
    p.EstaAlterando = false;
    if (!editava) return;
    j.Menu()->MostraBarra(QStringLiteral("Barra1"), true);
    j.Menu()->MostraBarra(QStringLiteral("Barra2"), false);
    j.HabilitaModo(QStringLiteral("Visualizar"));
    j.Navegar(true);
    j.OrdenarRezove(j.ClienteAtual, j.CodigoAtual);
    j.NumerandoRegistro();
}

void RegistroVenda::Transformar_Orc_Ped() {
    Indisponivel();
}

void RegistroVenda::Transformar_Ped_Orc() {
    Indisponivel();
}

void RegistroVenda::HabilitaProd(bool habilita) {
    VendForm& j = janela_;
    for (QWidget* w : std::initializer_list<QWidget*>{j.Combo(0), j.Combo(1), j.Combo(2), j.UnidProd(),
                                                      j.ImpostoDireto(), j.QdeProd(), j.Custo(0)})
        w->setEnabled(habilita);
    j.BotaoProd(0)->setText(habilita ? QStringLiteral("Gravar Item") : QStringLiteral("Novo Item"));
    j.BotaoProd(1)->setText(habilita ? QStringLiteral("Cancelar") : QStringLiteral("Alterar Item"));
    j.BotaoProd(2)->setVisible(!habilita);
}

void RegistroVenda::HabilitaPagto(bool habilita) {
    VendForm& j = janela_;
    for (int i = 0; i < 4; ++i)
        j.TextoV(i)->setEnabled(habilita);
    j.VrPagto()->setEnabled(habilita);
    j.ComboBanco()->setEnabled(habilita);
    const auto estilo = habilita ? comum::CaixaEntrada::Data : comum::CaixaEntrada::Simples;
    j.TextoV(0)->DefineEstilo(estilo);
    j.TextoV(1)->DefineEstilo(estilo);
    j.BotaoLista(0)->setText(habilita ? QStringLiteral("Gravar Lancto") : QStringLiteral("Novo Lancto"));
    j.BotaoLista(1)->setText(habilita ? QStringLiteral("Cancelar") : QStringLiteral("Alterar Lancto"));
    j.BotaoLista(2)->setVisible(!habilita);
}

void RegistroVenda::CalculoFatorK() {}

void RegistroVenda::CalculoPagto() {}

bool RegistroVenda::FoiQuitado() const {
    const comum::ListaLinhas* l = janela_.Lista();
    if (l->ListCount() == 0) return false;
    for (int i = 0; i < l->ListCount(); ++i)
        if (l->ColList(1, i).trimmed().isEmpty()) return false;
    return true;
}

int RegistroVenda::TotalItens() const {
    if (janela_.CodigoAtual < 1) return 0;
    try {
        return ItensDaVenda(janela_.banco(), janela_.CodigoAtual);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Abrindo Documento"), e.descricao(), e.numero());
        return -1;
    }
}

void RegistroVenda::HabilitaFerramentas(bool temRegistro) {
    VendForm& j = janela_;
    comum::BarraComandos* m = j.Menu();
    const auto habilita = [m](std::initializer_list<const char*> ids, bool sim) {
        for (const char* id : ids)
            m->Habilita(QString::fromUtf8(id), sim);
    };
    if (!temRegistro) {
        habilita({"ID_Alterar", "ID_Excluir", "ID_Transf_em_Pedido", "ID_Transf_em_Orcamento", "ID_Filtrar"}, false);
    } else {
        habilita({"ID_Cliente", "ID_Alterar", "ID_Excluir", "ID_Filtrar"}, true);
        if (j.ModoPedido)
            habilita({"ID_Transf_em_Orcamento", "ID_FazPedEditor", "ID_FazPedForm"}, true);
        else
            habilita({"ID_Transf_em_Pedido", "ID_FazOrcEditor", "ID_FazOrcForm"}, true);
    }
    // Archive months loaded: nothing may be written.
    if (j.MortoCarregado)
        habilita({"ID_Incluir", "ID_Alterar", "ID_Excluir", "ID_Transf_em_Pedido", "ID_Transf_em_Orcamento",
                  "ID_Vendedor", "ID_Cliente"},
                 false);
}

void RegistroVenda::MostrandoRegistro() {
    VendForm& j = janela_;
    j.LimpandoCampos();
    j.LimpandoListas();
    const bool temLinha =
        j.TotalRegistros >= 1 && j.TemDadosRezove() && !j.DadosRezove().BOF() && !j.DadosRezove().EOF();
    if (!temLinha) {
        // Nothing is shown, so nothing is current.
        j.CodigoAtual = 0;
        j.ClienteAtual.clear();
        HabilitaFerramentas(false);
        return;
    }
    comum::Cursor& c = j.DadosRezove();
    try {
        const CabecalhoVenda v = LeCabecalho(j.banco(), c);
        j.CodigoAtual = v.codigo;
        j.ClienteAtual = v.cliente;
        (j.ModoPedido ? j.CodigoPedidoVisto : j.CodigoOrcamentoVisto) = v.codigo;
        j.TextoC(0)->DefineTexto(v.data.isValid() ? v.data.toString(QStringLiteral("dd-MM-yyyy")) : QString());
        j.NumeroDocumento()->DefineTexto(NumeroNaMascara(v.numero));
        j.TextoC(2)->DefineTexto(v.cliente);
        j.TextoC(9)->DefineTexto(v.encarregado);
        j.TextoC(4)->DefineTexto(v.endereco);
        j.TextoC(8)->DefineTexto(v.tempoEntrega);
        j.TextoC(5)->DefineTexto(v.bairro);
        j.TextoC(6)->DefineTexto(v.cidade);
        j.TextoC(7)->DefineTexto(v.estado);
        j.TextoData()->DefineTexto(v.fone);
        j.Descricao()->setPlainText(v.historico);
        j.OrcPerdido()->setChecked(v.perdido);
        j.ComboVendedor()->DefineTexto(v.vendedor);
        j.DataValidade()->DefineData(v.validade);
    } catch (const comum::ErroBanco&) {
        // A row that cannot be read leaves the fields empty; browsing goes on.
    }
    HabilitaFerramentas(true);
}

} // namespace vendas
