// The record's construction, the display of the record shown with its grid-row procedures, and
// the two commands that leave browsing: a new document and the alteration of the one shown.
#include "RegistroVenda.h"
#include "CondicaoVendaUi.h"
#include "ItensVendaUi.h"
#include "PagtosVendaUi.h"
#include "RezoveBasUi.h"
#include "VendForm.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/LinhasEditaveis.h"
#include "core/ListaVendas.h"
#include "core/Numeracao.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "ui/Abas.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/ListaLinhas.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace vendas {

namespace {

// The origin number of a quote that never was an order.
const QString SemOrigem = QStringLiteral("       ");

QString DataTexto(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

// The delivery place's option; none for a value outside the three (a Null column).
void MarcaEntrega(VendForm& j, std::optional<int> local) {
    for (int i = 0; i < 3; ++i)
        j.OpcaoEntrega(i)->setAutoExclusive(false);
    for (int i = 0; i < 3; ++i)
        j.OpcaoEntrega(i)->setChecked(local && *local == i);
    for (int i = 0; i < 3; ++i)
        j.OpcaoEntrega(i)->setAutoExclusive(true);
}

// The three delivery pictures (nothing, all, part delivered), drawn as the style's check box not
// ticked, ticked and ticked in part.
QPixmap FiguraEntrega(QStyle::State estado) {
    QStyleOptionButton opcao;
    opcao.rect = QRect(0, 0, 13, 13);
    opcao.state = QStyle::State_Enabled | estado;
    QPixmap figura(13, 13);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opcao, &p);
    return figura;
}

} // namespace

RegistroVenda::RegistroVenda(VendForm& janela)
    : janela_(janela), condicao_(std::make_unique<CondicaoVendaUi>(*this, janela)),
      itens_(std::make_unique<ItensVendaUi>(*this, janela)), pagtos_(std::make_unique<PagtosVendaUi>(*this, janela)) {
    // The window's picture controls carry the pictures the item grid copies.
    const std::pair<QLabel*, QStyle::State> figuras[] = {
        {janela.Nao(), QStyle::State_Off}, {janela.Sim(), QStyle::State_On}, {janela.Parte(), QStyle::State_NoChange}};
    for (const auto& [rotulo, estado] : figuras)
        if (rotulo && rotulo->pixmap().isNull()) rotulo->setPixmap(FiguraEntrega(estado));
}

RegistroVenda::~RegistroVenda() = default;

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
        // The other tools keep their state: the mode switch already closed what archive months forbid.
        habilita({"ID_Alterar", "ID_Excluir", "ID_Transf_em_Pedido", "ID_Transf_em_Orcamento", "ID_Filtrar"}, false);
        if (j.ModoPedido)
            habilita({"ID_FazPedEditor", "ID_FazPedForm"}, false);
        else
            habilita({"ID_FazOrcEditor", "ID_FazOrcForm"}, false);
        return;
    }
    habilita({"ID_Cliente", "ID_Alterar", "ID_Excluir", "ID_Filtrar"}, true);
    if (j.ModoPedido)
        habilita({"ID_Transf_em_Orcamento", "ID_FazPedEditor", "ID_FazPedForm"}, true);
    else
        habilita({"ID_Transf_em_Pedido", "ID_FazOrcEditor", "ID_FazOrcForm"}, true);
    // Archive months loaded: nothing may be written.
    if (j.MortoCarregado)
        habilita({"ID_Incluir", "ID_Alterar", "ID_Excluir", "ID_Transf_em_Pedido", "ID_Transf_em_Orcamento",
                  "ID_Vendedor", "ID_Cliente"},
                 false);
}

// ---- New and alter ----

void RegistroVenda::Inserindo() {
    VendForm& j = janela_;
    DadosCorretos = true;
    // Only proposals: the save takes the numbers from the counters inside its own transaction, so
    // nothing is held while the document is typed and a cancelled one takes none. The shown
    // document's numbers never carry over, not even when the counters cannot be read.
    NumeroAtual.clear();
    NumeroOrigem = j.ModoPedido ? QString() : SemOrigem;
    try {
        NumeroAtual = comum::NumeroProposto(j.banco(), j.ModoPedido ? comum::Contador::Pedido
                                                                     : comum::Contador::Orcamento);
        NumeroOrigem = j.ModoPedido ? comum::NumeroProposto(j.banco(), comum::Contador::Orcamento) : SemOrigem;
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Inserindo"), e.descricao(), e.numero());
    }
    VetorPagto.Limpa();
    VetorPagtoAnterior.Limpa();
    VetorProd.Limpa();
    VetorProdAnterior.Limpa();
    j.LimpandoListas();
    j.LimpandoCampos();
    // No Venda row until the save.
    j.CodigoAtual = 0;
    ImpressaoMostrada.clear();
    const int n = j.TotalRegistros + 1;
    j.Status()->defineTexto(3, QStringLiteral("Registro %1/%1").arg(n));
    MostraStatusForm(&j, QStringLiteral("Inserindo novo registro"));
    j.Navegar(false);
    j.Menu()->MostraBarra(QStringLiteral("Barra1"), false);
    j.Menu()->MostraBarra(QStringLiteral("Barra2"), true);
    j.HabilitaModo(QStringLiteral("Inserir"));
    comum::programa().EstaInserindo = true;
    comum::programa().EstaAlterando = false;
    UltimoTipo.clear();
    UltimaLinha.clear();
    pagtos().NovaEdicao();
    j.NumeroDocumento()->DefineTexto(NumeroNaMascara(NumeroAtual));
    try {
        CalculoFatorK(0);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Inserindo"), e.descricao(), e.numero());
    }
    j.Pasta()->DefineAtual(0);
    // The date box proposes today when it takes the focus empty.
    j.TextoC(2)->setFocus();
    j.TextoC(0)->setFocus();
}

void RegistroVenda::AlterandoVenda() {
    VendForm& j = janela_;
    if (j.TotalRegistros <= 0 || j.CodigoAtual < 1) {
        comum::MsgBox(QStringLiteral("Não tem nenhum registro"), comum::vb::Information, QStringLiteral("Alterar"));
        return;
    }
    int selecionada = -1;
    for (int r = 0; r < j.Lista()->ListCount(); ++r)
        if (j.Lista()->Selected(r)) {
            selecionada = r;
            break;
        }
    DadosCorretos = true;
    // NumeroAtual and NumeroOrigem stay as the display read them, with the rest of what is shown.
    MostraStatusForm(&j, QStringLiteral("Alterando Registro"));
    j.Navegar(false);
    j.Menu()->MostraBarra(QStringLiteral("Barra1"), false);
    j.Menu()->MostraBarra(QStringLiteral("Barra2"), true);
    j.HabilitaModo(QStringLiteral("Alterar"));
    j.ComboCli()->DefineTexto(j.TextoC(2)->Texto());
    j.ComboCidade()->DefineTexto(j.TextoC(6)->Texto());
    j.ComboEst()->DefineTexto(j.TextoC(7)->Texto());
    comum::programa().EstaInserindo = false;
    comum::programa().EstaAlterando = true;
    pagtos().NovaEdicao();
    try {
        CalculoFatorK(-1);
    } catch (const comum::ErroBanco&) {
        // Starting the edit goes on; the save checks the condition again.
    }
    UltimoTipo.clear();
    UltimaLinha.clear();
    if (selecionada >= 0) j.Lista()->DefineListIndex(selecionada);
    switch (j.Pasta()->Atual()) {
    case 0:
        j.TextoC(0)->setFocus();
        break;
    case 1:
        j.TaxaDoJuro()->setFocus();
        break;
    case 2:
        j.BotaoProd(0)->setFocus();
        break;
    case 3:
        j.BotaoLista(0)->setFocus();
        break;
    default:
        break;
    }
}

// ---- The display ----

void RegistroVenda::MostrandoRegistro() {
    VendForm& j = janela_;
    const auto esvazia = [&] {
        j.LimpandoCampos();
        j.LimpandoListas();
        // Nothing is shown, so nothing is current.
        j.CodigoAtual = 0;
        j.ClienteAtual.clear();
        ImpressaoMostrada.clear();
        HabilitaFerramentas(false);
    };
    bool temLinha = false;
    qint64 codigo = 0;
    try {
        temLinha = j.TotalRegistros >= 1 && j.TemDadosRezove() && !j.DadosRezove().BOF() && !j.DadosRezove().EOF();
        if (temLinha) codigo = j.DadosRezove().inteiro(QStringLiteral("Venda.Codigo"));
    } catch (const comum::ErroBanco& e) {
        esvazia();
        // A row deleted by another PC since the list was read is simply not there.
        if (e.numero() != 3167) comum::MostraErro(QStringLiteral("MostrandoRegistro"), e.descricao(), e.numero());
        return;
    }
    if (!temLinha) {
        // The lists keep the previous record's lines: nothing can use them without a record.
        esvazia();
        return;
    }

    // Everything is read before anything is shown, so a failure leaves no screen that is half one
    // record and half another.
    DocumentoLido doc;
    try {
        doc = LeDocumento(j.banco(), codigo);
    } catch (const comum::ErroBanco& e) {
        esvazia();
        VetorPagto.Limpa();
        VetorPagtoAnterior.Limpa();
        VetorProd.Limpa();
        VetorProdAnterior.Limpa();
        comum::MostraErro(QStringLiteral("MostrandoRegistro"), e.descricao(), e.numero());
        return;
    }
    if (!doc.encontrado) {
        // Deleted by another PC since the list was read.
        esvazia();
        VetorPagto.Limpa();
        VetorPagtoAnterior.Limpa();
        VetorProd.Limpa();
        VetorProdAnterior.Limpa();
        return;
    }

    const CabecalhoDocumento& c = doc.cabecalho;
    j.LimpandoCampos();
    j.TextoC(0)->DefineTexto(DataTexto(c.DataDocumento));
    NumeroAtual = c.NumeroDocumento;
    NumeroOrigem = c.NumeroDocOrigem;
    j.NumeroDocumento()->DefineTexto(NumeroNaMascara(NumeroAtual));
    CodigoClienteAtual = c.CodigoCliente;
    j.CodigoAtual = c.Codigo;
    (j.ModoPedido ? j.CodigoPedidoVisto : j.CodigoOrcamentoVisto) = c.Codigo;
    j.TextoC(2)->DefineTexto(c.NomeCliente);
    j.ClienteAtual = c.NomeCliente;
    j.Descricao()->setPlainText(c.Historico);
    j.TextoC(4)->DefineTexto(c.Endereco);
    j.TextoC(5)->DefineTexto(c.Bairro);
    NomeCidadeAtual = c.NomeCidade;
    j.TextoC(6)->DefineTexto(c.NomeCidade);
    j.TextoC(7)->DefineTexto(c.Estado);
    j.TextoC(8)->DefineTexto(c.TempoEntrega ? QString::number(*c.TempoEntrega) : QString());
    j.TextoC(9)->DefineTexto(c.Encarregado);
    j.TextoData()->DefineTexto(c.FoneContato);
    j.TaxaDoJuro()->DefineTexto(c.TaxaJuro ? NumeroCelula(*c.TaxaJuro) : QString());
    // A stored condition always shows as the personal one.
    j.FormaPagto(4)->setChecked(true);
    j.Entrada(4)->setChecked(c.Entrada);
    for (int i = 0; i < 4; ++i)
        j.Dias(41 + i)->DefineTexto(QString::number(c.Parcela[static_cast<size_t>(i)]));
    for (int i = 0; i < 5; ++i)
        condicao().DefinePercentual(i + 1, c.TaxaParcela[static_cast<size_t>(i)]);
    j.Acrescimo()->DefineValor(c.Acrescimo);
    j.Custo(3)->DefineValor(c.Desconto);
    j.Frete()->DefineValor(c.Frete);
    j.Custo(2)->DefineValor(c.ValorTotal);
    j.Custo(4)->DefineValor(j.Custo(2)->ValorMoeda() + j.Acrescimo()->ValorMoeda() + j.Frete()->ValorMoeda() -
                            j.Custo(3)->ValorMoeda());
    j.ComboVendedor()->DefineTexto(c.NomeVendedor);
    j.DataValidade()->DefineTexto(DataTexto(c.DataValidade));
    FatorK = c.Fator;
    MarcaEntrega(j, c.LocalEntrega);
    HabilitaFerramentas(true);
    if (!j.ModoPedido) j.OrcPerdido()->setChecked(c.Perdido);

    VetorPagto = doc.pagtos;
    VetorPagtoAnterior = doc.pagtos;
    VetorProd = doc.prods;
    VetorProdAnterior = doc.prods;
    ImpressaoMostrada = doc.impressao;
    j.LimpandoListas();

    // Payment lines.
    const int nPagtos = VetorPagto.UBound();
    for (int k = 1; k <= nPagtos; ++k)
        j.Lista()->InsertRow(LinhaGradePagto(VetorPagto[k]));
    if (nPagtos >= 1) {
        LanctoAtual = VetorPagto[nPagtos];
        LanctoAtual.Sequencia = 0;
    }
    ReordenarLista();
    j.Custo(5)->DefineValor(VetorPagto.Soma());
    if (nPagtos < 1)
        LimpaPagto();
    else
        MostrarPagto(j.LinhaPagto >= 0 && j.LinhaPagto < nPagtos ? j.LinhaPagto : 0);

    // Items.
    const int nProds = VetorProd.UBound();
    for (int k = 1; k <= nProds; ++k)
        j.ListaProd()->InsertRow(LinhaGradeProd(VetorProd[k]));
    if (nProds >= 1) {
        const RegProd& ultimo = VetorProd[nProds];
        ItemExtraido.NomeUnidade = ultimo.NomeUnidade;
        ItemExtraido.QdeTexto = ultimo.QdeTexto;
        ItemExtraido.PrecoUnit = ultimo.PrecoUnit;
        ItemExtraido.Imposto = ultimo.Imposto;
        ItemExtraido.ValorItem = ultimo.ValorItem;
        ItemExtraido.Entregue = ultimo.Entregue;
    }
    ReordenarListaProd();
    if (j.ModoPedido)
        for (int r = 0; r < j.ListaProd()->ListCount(); ++r)
            IconeEntrega(r);
    if (nProds > 0) {
        if (j.LinhaProd >= 0 && j.LinhaProd < nProds)
            MostrarProd(j.LinhaProd);
        else
            MostrarProd(0);
    } else {
        LimpaProd();
    }

    // Missing products and lines, once per item that met them, when the screen is whole.
    for (const QString& aviso : doc.avisos)
        comum::MsgBox(aviso, comum::vb::OKOnly);
}

// ---- Grid rows ----

void RegistroVenda::LimpaPagto() {
    VendForm& j = janela_;
    for (int i = 0; i < 4; ++i)
        j.TextoV(i)->DefineTexto(QString());
    j.VrPagto()->Limpa();
    j.ComboBanco()->DefineTexto(QString());
}

void RegistroVenda::MostrarPagto(int linha) {
    comum::ListaLinhas* l = janela_.Lista();
    if (linha < 0 || linha >= l->ListCount()) return;
    VendForm& j = janela_;
    j.TextoV(0)->DefineTexto(l->ColList(0, linha));
    j.TextoV(1)->DefineTexto(l->ColList(1, linha));
    j.TextoV(2)->DefineTexto(l->ColList(2, linha));
    j.ComboBanco()->DefineTexto(l->ColList(3, linha));
    j.TextoV(3)->DefineTexto(l->ColList(4, linha));
    j.VrPagto()->DefineTexto(l->ColList(5, linha));
    l->DefineListIndex(linha);
}

void RegistroVenda::ReordenarLista() {
    // Equal due dates by payment date.
    janela_.Lista()->Ordena({{0, comum::ListaLinhas::Data}, {1, comum::ListaLinhas::Data}});
}

void RegistroVenda::LimpaProd() {
    VendForm& j = janela_;
    // The kind keeps its value; blanking the line empties the product list.
    j.Combo(1)->DefineTexto(QString());
    j.Combo(2)->DefineTexto(QString());
    j.UnidProd()->DefineTexto(QString());
    j.QdeProd()->Limpa();
    j.Custo(0)->Limpa();
    j.ImpostoDireto()->DefineTexto(QString());
    j.Custo(1)->Limpa();
}

void RegistroVenda::MostrarProd(int linha) {
    comum::ListaLinhas* l = janela_.ListaProd();
    if (linha == 0)
        for (int r = 0; r < l->ListCount(); ++r)
            if (l->Selected(r)) {
                linha = r;
                break;
            }
    if (linha < 0 || linha >= l->ListCount()) return;
    VendForm& j = janela_;
    j.Combo(0)->DefineTexto(l->ColList(8, linha));
    j.Combo(1)->DefineTexto(l->ColList(9, linha));
    j.Combo(2)->DefineTexto(l->ColList(0, linha));
    j.UnidProd()->DefineTexto(l->ColList(1, linha));
    j.QdeProd()->DefineTexto(l->ColList(2, linha));
    j.Custo(0)->DefineTexto(l->ColList(3, linha));
    j.ImpostoDireto()->DefineTexto(l->ColList(4, linha));
    j.Custo(1)->DefineTexto(l->ColList(5, linha));
    l->DefineListIndex(linha);
}

void RegistroVenda::ReordenarListaProd() {
    janela_.ListaProd()->Ordena({{0, comum::ListaLinhas::Texto}});
}

void RegistroVenda::IconeEntrega(int linha) {
    VendForm& j = janela_;
    comum::ListaLinhas* l = j.ListaProd();
    if (linha < 0 || linha >= l->ListCount()) return;
    const QString estado = l->ColList(7, linha);
    QLabel* figura = estado == QLatin1String("0")   ? j.Nao()
                     : estado == QLatin1String("1") ? j.Sim()
                     : estado == QLatin1String("2") ? j.Parte()
                                                    : nullptr;
    if (figura) l->DefineFigura(linha, 6, figura->pixmap());
}

} // namespace vendas
