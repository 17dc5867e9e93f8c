/*
 * Previews and prints the sale on the sales window as a form page. VendaDoFormulario gathers the
 * sale from the screen, the stored record and the item list; Carregando reads company, currency
 * words and customer once, and Imprimindo joins these into a new document for the viewer. Showing
 * the window, or returning to it from another window of the program, runs Ativando, which lays out
 * again and resets the zoom. Zoom changes from the buttons and from the viewer meet in mostraZoom,
 * and page turns in RegraBotoesPagina. While shown, the window filters the events of the whole
 * application.
 */
#include "ImpPedido.h"
#include "RegistroVenda.h"
#include "VendForm.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Pessoa.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "core/TextosVenda.h"
#include "core/VB.h"
#include "core/VendaMesclagem.h"
#include "reports/Documento.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/ListaLinhas.h"
#include "ui/IconeImpressora.h"
#include "ui/PainelVisor.h"
#include "ui/Twips.h"
#include "ui/VisualizaVisor.h"
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <memory>

namespace vendas {

namespace {

using comum::EmPixels;

const QString Legenda = QStringLiteral("Orçamento e Pedido em Formulário");
// Room for the buttons: 60 twips above, 420 of button and 60 below make 540.
constexpr int AlturaPainel = 540; // twips

} // namespace

VendaFormulario VendaDoFormulario(const VendForm& j) {
    // The screen's texts as the merge reads them; the stored record and the item list's own
    // cells (the tax column among them) are the form's.
    const VendaMesclagem m = j.VendaNaTela();
    VendaFormulario v;
    v.ModoPedido = m.ModoPedido;
    // A sale without a stored record, or a cursor that stands on no row, leaves the document
    // number, dates and address at their defaults.
    if (j.TemDadosRezove()) {
        const comum::Cursor& r = j.DadosRezove();
        if (!r.EOF() && !r.BOF()) {
            v.NumeroDocumento = r.texto(QStringLiteral("NumeroDocumento"));
            v.DataDocumento = r.data(QStringLiteral("DataDocumento"));
            v.DataValidade = r.data(QStringLiteral("DataValidade"));
            v.Endereco = r.texto(QStringLiteral("Endereco"));
            v.Bairro = r.texto(QStringLiteral("Bairro"));
            v.NomeCidade = pessoas::NomeCidade(j.banco(), r.inteiro(QStringLiteral("Cidade")));
            v.Estado = r.texto(QStringLiteral("Estado"));
        }
    }
    // The validity travels twice: this is the text now on the screen, while DataValidade above is
    // the date in the stored record.
    v.DataValidadeTexto = m.DataValidade;
    v.TempoEntrega = m.TempoEntrega;
    v.Encarregado = m.Encarregado;
    v.FoneContato = m.FoneContato;
    v.LocalEntrega = m.LocalEntrega;
    v.Descricao = m.Descricao;
    v.Total = m.TotalVenda;
    v.Desconto = m.Desconto;
    v.Acrescimo = m.Acrescimo;
    v.Frete = m.Frete;
    for (const ParcelaMesclagem& p : m.Parcelas)
        v.Parcelas.append({p.DataVencto, p.Valor});
    v.Entrada = m.Entrada;
    v.Dias = m.Dias;
    v.ClienteAtual = j.ClienteAtual;
    v.CaminhoLogo = j.CaminhoLogo;
    const comum::ListaLinhas* lista = j.ListaProd();
    // Cells 0 to 4 are product, unit, quantity, unit price and tax, and cell 9 is the product
    // line, in the order ItensVendaUi::grava writes them. A change to that row layout must be
    // followed here.
    for (int r = 0; r < lista->ListCount(); ++r)
        v.Itens.append({lista->ColList(0, r), lista->ColList(1, r), lista->ColList(2, r), lista->ColList(3, r),
                        lista->ColList(4, r), lista->ColList(9, r)});
    return v;
}

ImpPedido::ImpPedido(VendForm& vendas, QWidget* pai)
    : QDialog(pai, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      vendas_(vendas) {
    setObjectName(QStringLiteral("ImpPedido"));
    setWindowTitle(Legenda);
    setSizeGripEnabled(true);
    // The widgets must exist before anything is laid out; the first layout waits for showEvent, so
    // Carregando only has to fill the data.
    montaTela();
    Carregando();
}

ImpPedido::~ImpPedido() {
    // By the time the base destructors run, virtual calls no longer reach hideEvent of this class,
    // so the application filter is taken off here as well.
    qApp->removeEventFilter(this);
}

void ImpPedido::montaTela() {
    painel_ = new QWidget(this);
    painel_->setObjectName(QStringLiteral("Painel"));
    painel_->setAutoFillBackground(true);

    // The order of this list gives each button its index, which Botao_Click, Botao and
    // RegraBotoesPagina rely on. The x of 0 for the last button is provisional: posicionaPapel
    // moves it to the right edge.
    const QList<QPushButton*> botoes = comum::CriaBotoesPainel(
        painel_, this,
        {{QRect(60, 60, 420, 420), "Imprimir", "document-print", QStyle::SP_DialogSaveButton},
         {QRect(540, 60, 420, 420), "Zoom Diminuir", "zoom-out", QStyle::SP_ArrowDown},
         {QRect(960, 60, 420, 420), "Zoom Aumentar", "zoom-in", QStyle::SP_ArrowUp},
         {QRect(2700, 60, 420, 420), "Página Anterior", "go-previous", QStyle::SP_ArrowLeft},
         {QRect(3120, 60, 420, 420), "Próxima Página", "go-next", QStyle::SP_ArrowRight},
         {QRect(0, 60, 420, 420), "Retornar ao Programa", "application-exit", QStyle::SP_DialogCloseButton}},
        [this](int i) { Botao_Click(i); }, QSize(20, 20));
    for (int i = 0; i < 6; ++i)
        botao_[size_t(i)] = botoes.at(i);
    botao_[0]->setIcon(comum::IconeImpressora());

    lente_ = comum::CriaLentePainel(painel_, QRect(1440, 120, 1140, 300), true,
                                    [this](const QString& texto) { Lente_Click(texto); });
    lente_->DefineLinhasVisiveis(7);
    lente_->DefineTexto(QStringLiteral("80%"));

    ssFrame1_ = new QGroupBox(painel_);
    ssFrame1_->setObjectName(QStringLiteral("SSFrame1"));
    ssFrame1_->setGeometry(EmPixels(3720, 30, 2700, 480));
    const char* opcoes[] = {"&com preço", "&sem preço"};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(opcoes[i]), ssFrame1_);
        o->setObjectName(QStringLiteral("Opcao%1").arg(i));
        o->setGeometry(EmPixels(120 + i * 1320, 90, 1260, 300));
        // Switching between with and without prices lays the page out again only while the
        // composition table is shown. tabela_ is created further down, but it is read only at the
        // click.
        connect(o, &QRadioButton::clicked, this, [this] {
            if (tabela_->isChecked()) Imprimindo();
        });
        opcao_[size_t(i)] = o;
    }
    // setChecked does not emit clicked, so the initial states set here and below start no layout
    // while papel_ is still null.
    opcao_[0]->setChecked(true);

    tabela_ = new QCheckBox(QStringLiteral("&Tabela"), painel_);
    tabela_->setObjectName(QStringLiteral("Tabela"));
    tabela_->setToolTip(QStringLiteral("Mostra Tabela de Composição"));
    tabela_->setGeometry(EmPixels(6600, 120, 1140, 300));
    tabela_->setChecked(true);
    connect(tabela_, &QCheckBox::clicked, this, &ImpPedido::Imprimindo);

    descricao_ = new QCheckBox(QStringLiteral("&Descrição"), painel_);
    descricao_->setObjectName(QStringLiteral("Descricao"));
    descricao_->setToolTip(QStringLiteral("Mostra Descrição do Documento"));
    descricao_->setGeometry(EmPixels(7800, 120, 1440, 300));
    descricao_->setChecked(true);
    connect(descricao_, &QCheckBox::clicked, this, &ImpPedido::Imprimindo);

    papel_ = new comum::VisorRelatorio(this);
    papel_->setObjectName(QStringLiteral("Papel"));
    comum::PreparaVisorPainel(papel_, this, false, [this] { Papel_ZoomChange(); });
    // A page the viewer turns to by itself follows the same rule as the window's own buttons.
    connect(papel_, &comum::VisorRelatorio::paginaMudou, this, [this] {
        botao_[3]->setEnabled(isEnabled());
        botao_[4]->setEnabled(isEnabled());
        RegraBotoesPagina();
    });
}

void ImpPedido::Carregando() {
    comum::BancoDados& banco = vendas_.banco();
    // Both reads share one try: if the currency words fail, the company is not read either and
    // both keep their empty defaults.
    try {
        Moedas = comum::LeNomesMoeda(banco);
        Empresa = LeEmpresaFormulario(banco);
    } catch (const comum::ErroBanco&) {
        // An unreadable company row prints the placeholders that tell the user what to register.
    }
    // Over the sales window exactly.
    setGeometry(vendas_.geometry());

    // Without a record the customer code is 0. A failed read and a customer that does not exist
    // both leave cliente empty and end in the same message.
    const qint64 codigo = vendas_.registro() ? vendas_.registro()->CodigoClienteAtual : 0;
    std::optional<ClienteFormulario> cliente;
    try {
        cliente = LeClienteFormulario(banco, codigo);
    } catch (const comum::ErroBanco&) {
    }
    if (!cliente) {
        // No other customer's data: the block stays empty.
        comum::MsgBox(QStringLiteral("Cliente não encontrado!"), comum::vb::OKOnly,
                      comum::programa().identidade.titulo);
        Cliente = {};
    } else {
        Cliente = *cliente;
    }
    PessoaFisica = Cliente.PessoaFisica;
}

void ImpPedido::Imprimindo() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::shared_ptr<comum::Documento> documento;
    try {
        // Company, customer and currency words come from the load, whereas the sale, the options
        // and the catalogue are taken afresh at each layout.
        DadosFormulario d;
        d.empresa = Empresa;
        d.cliente = Cliente;
        d.venda = VendaDoFormulario(vendas_);
        d.moedas = Moedas;
        d.opcoes.ComPreco = opcao_[0]->isChecked();
        d.opcoes.Tabela = tabela_->isChecked();
        d.opcoes.Descricao = descricao_->isChecked();
        d.catalogo = CatalogoDoBanco(vendas_.banco());
        documento = std::make_shared<comum::Documento>(ImprimindoPedido(d));
    } catch (...) {
        documento.reset();
    }
    papel_->defineDocumento(documento);
    // A new layout shows its first page: back disabled, forward when there is more.
    botao_[3]->setEnabled(false);
    botao_[4]->setEnabled(documento && documento->paginas() > 1);
    QApplication::restoreOverrideCursor();
}

void ImpPedido::Ativando() {
    Imprimindo();
    // Undoes the user's own zoom and multi-page view. Text and ZoomAtual are set explicitly, so
    // they agree on 80 whether or not the viewer reports the change.
    papel_->defineVariasPaginas(false);
    papel_->defineZoom(80);
    lente_->DefineTexto(QStringLiteral("80%"));
    ZoomAtual = 80;
}

void ImpPedido::Botao_Click(int Index) {
    comum::TocaSom(7);
    const comum::Documento* d = papel_->documento();
    // Without a document the page count is 0, so the next-page branch does nothing.
    const int paginas = d ? d->paginas() : 0;
    switch (Index) {
    case 0:
        imprime();
        return;
    case 1:
        // The step is computed from ZoomAtual, but what is shown is read back from the viewer, so
        // the box displays the zoom actually in force.
        papel_->defineZoom(comum::ZoomMenor(ZoomAtual));
        mostraZoom(papel_->zoom());
        return;
    case 2:
        papel_->defineZoom(comum::ZoomMaior(ZoomAtual));
        mostraZoom(papel_->zoom());
        return;
    case 3:
        // paginaAtual counts from 0. On index 1 the test is 2 >= 2 and the viewer goes to index 0;
        // on index 0 it is 1 >= 2 and nothing moves.
        if (papel_->paginaAtual() + 1 >= 2) {
            papel_->vaiPara(papel_->paginaAtual() - 1);
            RegraBotoesPagina();
        }
        return;
    case 4:
        // With 3 pages, index 1 gives 2 < 3 and moves on to index 2, where 3 < 3 fails and the
        // last page stays.
        if (papel_->paginaAtual() + 1 < paginas) {
            papel_->vaiPara(papel_->paginaAtual() + 1);
            RegraBotoesPagina();
        }
        return;
    case 5:
        close();
        return;
    default:
        return;
    }
}

void ImpPedido::RegraBotoesPagina() {
    const comum::Documento* d = papel_->documento();
    const int paginas = d ? d->paginas() : 0;
    // Counted from 1 here, unlike the viewer. With 3 pages, page 1 disables back, page 2 leaves
    // both buttons enabled and page 3 disables forward.
    const int pagina = papel_->paginaAtual() + 1;
    botao_[3]->setEnabled(true);
    botao_[4]->setEnabled(true);
    if (pagina != 1) {
        if (pagina >= paginas) {
            botao_[4]->setEnabled(false);
            if (paginas >= 2) botao_[3]->setEnabled(true);
        }
    } else {
        botao_[3]->setEnabled(false);
        if (paginas >= 2) botao_[4]->setEnabled(true);
    }
}

void ImpPedido::imprime() {
    // The dialog offers the document's whole page range.
    if (!comum::ImprimeVisor(papel_, true))
        comum::MsgBox(QStringLiteral("Não foi possível imprimir o formulário."),
                      comum::vb::OKOnly | comum::vb::Exclamation, Legenda);
}

void ImpPedido::Botao_MouseMove(int Index) {
    comum::PassouBotao(Index, UltimoBotao);
}

void ImpPedido::Lente_Click(const QString& texto) {
    comum::AplicaLente(papel_, texto, ZoomAtual, true);
}

void ImpPedido::Papel_ZoomChange() {
    mostraZoom(papel_->zoom());
}

void ImpPedido::mostraZoom(int zoom) {
    comum::MostraZoomLente(lente_, zoom, ZoomAtual);
}

bool ImpPedido::eventFilter(QObject* objeto, QEvent* evento) {
    // Every key typed in the window ends here: Esc closes it, no key reaches a control.
    if (comum::FiltraPainel(
            this, {botao_.begin(), botao_.end()}, objeto, evento, [this](int i) { Botao_MouseMove(i); },
            [this] { close(); }))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

void ImpPedido::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Installed on the application, so it sees the events of other objects too and must come off
    // again in hideEvent. Installing it twice does not make it run twice.
    qApp->installEventFilter(this);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window, and keeps the current page and zoom.
    if (!evento->spontaneous()) Ativando();
}

void ImpPedido::hideEvent(QHideEvent* evento) {
    qApp->removeEventFilter(this);
    QDialog::hideEvent(evento);
}

void ImpPedido::changeEvent(QEvent* evento) {
    QDialog::changeEvent(evento);
    if (evento->type() != QEvent::ActivationChange || !isVisible()) return;
    // Back from another window of the program (the print dialog, a message): lay out again.
    if (!isActiveWindow()) {
        // activeWindow() is null when the focus went to another application. Coming back from
        // there does not lay out again, so the user's page and zoom survive.
        desativada_ = QApplication::activeWindow() != nullptr;
    } else if (desativada_) {
        desativada_ = false;
        Ativando();
    }
}

void ImpPedido::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    posicionaPapel();
}

// The viewer fills the window below the panel, 60 twips in; a window too small leaves it as it was.
void ImpPedido::posicionaPapel() {
    comum::PosicionaPainel(this, painel_, papel_, AlturaPainel);
    // Keeps the return button 60 twips from the panel's right edge. It uses the panel's width as
    // it stands after PosicionaPainel, so the order matters.
    botao_[5]->move(painel_->width() - botao_[5]->width() - EmPixels(60), EmPixels(60));
}

void MostraImpPedido(VendForm& janela) {
    // The sales window is passed twice: as the source of the data and as the parent. The dialog
    // lives on the stack, so each opening loads afresh and its state ends with exec().
    ImpPedido formulario(janela, &janela);
    formulario.exec();
}

} // namespace vendas
