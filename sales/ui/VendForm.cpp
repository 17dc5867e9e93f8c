// The sales window's controls, its load and its activation.
#include "VendForm.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/DocumentoVenda.h"
#include "core/Erros.h"
#include "core/ItensVenda.h"
#include "core/Logomarca.h"
#include "core/Programa.h"
#include "core/RezoveBas.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "ui/Abas.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoMascara.h"
#include "ui/CampoNumero.h"
#include "ui/CondicaoVendaUi.h"
#include "ui/ImagemTipo.h"
#include "ui/Janelas.h"
#include "ui/ListaLinhas.h"
#include "ui/RegistroVenda.h"
#include "ui/RezoveBasUi.h"
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <stdexcept>

namespace vendas {

namespace {

// Positions and sizes here are in twips, 1440 to the inch, and EmPixels converts them. Controls on
// the pages end at 8550 or less, inside this width.
constexpr int LarguraPasta = 8800;
constexpr int AlturaPasta = 4900;

using comum::Campo;
using comum::Moldura;
using comum::Rotulo;

// Makes a button at a fixed height of 330 twips. The parent owns it, so the returned pointer is
// just for reaching it later.
QPushButton* Botao(QWidget* pai, const QString& nome, const QString& texto, int esquerda, int topo, int largura) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setGeometry(comum::EmPixels(esquerda, topo, largura, 330));
    return b;
}

const QString Titulo = QStringLiteral("Rezove de Produtos e Serviços");
// Shared by the cost, surcharge, freight and instalment amount fields, so that money is shown the
// same way on both tabs.
const QString FormatoValor = QStringLiteral("###,###,##0.00;;;0");

} // namespace

// The order of the steps matters: central_ must exist before the tabs and pictures that are its
// children, and the fields before ligaCampos and RegistroVenda, which work on them. No data is
// read here; that is left to carrega.
VendForm::VendForm(QWidget* parent) : comum::JanelaPrincipal(parent) {
    setObjectName(QStringLiteral("VendForm"));
    setWindowTitle(Titulo);
    central_ = CriaFundo();
    central_->setMouseTracking(true);
    central_->installEventFilter(this);
    montaComandos();
    montaPasta();
    for (int i = 0; i < 2; ++i) {
        imagemTipo_[static_cast<size_t>(i)] = new ImagemTipo(this, i, central_);
        imagemTipo_[static_cast<size_t>(i)]->hide();
    }
    montaMovimento();
    ligaCampos();
    montaAjuda();
    registro_ = std::make_unique<RegistroVenda>(*this);
    janelas_ = std::make_unique<Janelas>();
    // Fields select their text on entry only while a document is edited.
    DefineSelecaoRezove();
    comum::SelecaoAoFocar::instala(this);
    posicionaBloco();
}

// Qt deletes child widgets in the base destructors, when this class's members are already gone.
// findChildren walks the whole tree, so fields deep inside the tabs are cut off too, and
// disconnect(this) drops just the connections that end in this window.
VendForm::~VendForm() {
    // The fields are destroyed after this window has stopped being one: a focus they lose on the
    // way out must not reach the window's handlers.
    for (QObject* filho : findChildren<QObject*>())
        filho->disconnect(this);
}

// Looks the database up at each call instead of keeping a reference, so a replaced one is picked
// up. A missing one throws logic_error, which the handlers for ErroBanco in this window do not
// catch.
comum::BancoDados& VendForm::banco() const {
    comum::Programa& p = comum::programa();
    if (!p.banco) throw std::logic_error("VendForm: no open database");
    return *p.banco;
}

// The reference is valid until DefineDadosRezove puts another cursor in place, so callers should
// not keep it across a change of list.
comum::Cursor& VendForm::DadosRezove() const {
    if (!dadosRezove_) throw std::logic_error("VendForm: the list is not open");
    return *dadosRezove_;
}

// Takes ownership and destroys the former cursor. Passing null closes the list, after which
// DadosRezove throws.
void VendForm::DefineDadosRezove(std::unique_ptr<comum::Cursor> lista) {
    dadosRezove_ = std::move(lista);
}

// Replaces the record object and destroys the former one. carrega calls through registro_ without
// a test, so it must not be null by then.
void VendForm::DefineRegistro(std::unique_ptr<RegistroVenda> registro) {
    registro_ = std::move(registro);
}

// A null argument is ignored, so the object made in the constructor stays and janelas_ is not left
// empty.
void VendForm::DefineJanelas(std::unique_ptr<Janelas> janelas) {
    if (janelas) janelas_ = std::move(janelas);
}

// The cast holds because montaAbaCliente creates slot 0 as a CampoData, although the array is
// typed for its base CaixaEntrada. Changing the type made there breaks this without a compiler
// error.
comum::CampoData* VendForm::DataDocumento() const {
    return static_cast<comum::CampoData*>(textoC_[0]);
}

// Null until montaMovimento has made the bar, so callers test the result, as Ativando does.
QPushButton* VendForm::Movimento(int i) const {
    return movimento_ ? movimento_->Movimento(i) : nullptr;
}

QPushButton* VendForm::MoveFiltro(int i) const {
    return movimento_ ? movimento_->MoveFiltro(i) : nullptr;
}

// Without a bar the answer is simply false.
bool VendForm::NavegacaoVisivel() const {
    return movimento_ && movimento_->MovimentoVisivel();
}

bool VendForm::FiltroVisivel() const {
    return movimento_ && movimento_->FiltroVisivel();
}

// ---- Controls -----------------------------------------------------------------------------------

void VendForm::montaPasta() {
    pasta_ = new comum::Abas(central_);
    pasta_->setObjectName(QStringLiteral("Pasta"));
    pasta_->resize(comum::EmPixels(LarguraPasta), comum::EmPixels(AlturaPasta));
    // The & marks each tab's Alt key: C, O, P and D. They have to stay different from one another.
    const QStringList abas = {QStringLiteral("&Cliente e Dados"), QStringLiteral("F&orma de Pagto."),
                              QStringLiteral("&Produtos e Valores"), QStringLiteral("&Datas de Pagto.")};
    for (int i = 0; i < abas.size(); ++i) {
        auto* aba = new QWidget;
        aba->setObjectName(QStringLiteral("Aba%1").arg(i));
        pasta_->addTab(aba, abas[i]);
    }
    // The pages are fetched by position, so these calls must keep the order of the titles above.
    montaAbaCliente(pasta_->widget(0));
    montaAbaPagamento(pasta_->widget(1));
    montaAbaProdutos(pasta_->widget(2));
    montaAbaDatas(pasta_->widget(3));
    pasta_->hide();
}

// Fills the customer tab. Controls named in code keep their number as array index (TextoC8 is
// textoC_[8]), not their place on the page, so the indexes run out of sequence here.
void VendForm::montaAbaCliente(QWidget* a) {
    numPed_ = Rotulo(a, QStringLiteral("NumPed"), QStringLiteral("Número do Pedido"), 120, 120, 1900);
    numeroDocumento_ = Campo<comum::CampoMascara>(a, QStringLiteral("NumeroDocumento"), 120, 330, 1300,
                                                  QStringLiteral("Número do Pedido/Orçamento"));
    numeroDocumento_->DefineMascara(QStringLiteral("&&&-####"));
    // Unfilled positions show as blanks.
    numeroDocumento_->DefineMarcador(QLatin1Char(' '));
    dataPed_ = Rotulo(a, QStringLiteral("DataPed"), QStringLiteral("Data Pedido"), 2100, 120, 1500);
    // Must stay a CampoData, because DataDocumento casts this slot to that type.
    textoC_[0] = Campo<comum::CampoData>(a, QStringLiteral("TextoC0"), 2100, 330, 1500,
                                         QStringLiteral("Data da emissão do documento"));
    // Ten characters hold a full date with its separators, such as 31-12-2024.
    textoC_[0]->DefineMaximo(10);
    // The delivery state of an order: all, none or part of its items delivered.
    sim_ = Campo<QLabel>(a, QStringLiteral("Sim"), 3900, 330, 300);
    // The three labels share one rectangle, so no more than one should be visible at a time; all
    // start hidden.
    nao_ = Campo<QLabel>(a, QStringLiteral("Nao"), 3900, 330, 300);
    parte_ = Campo<QLabel>(a, QStringLiteral("Parte"), 3900, 330, 300);
    for (QLabel* l : {sim_, nao_, parte_})
        l->hide();
    rotEntregar_ = Rotulo(a, QStringLiteral("Rot_Entregar"), QStringLiteral("entregue"), 4250, 375, 900);

    label1_[10] = Rotulo(a, QStringLiteral("Label1_10"), QStringLiteral("Cliente"), 120, 720, 1500);
    // TextoC2 and ComboCli cover the same rectangle, so one of them has to be hidden while the
    // other is in use. The pairs TextoC6 with ComboCidade and TextoC7 with ComboEst are laid out
    // the same way.
    textoC_[2] = Campo<comum::CaixaEntrada>(a, QStringLiteral("TextoC2"), 120, 930, 4500);
    comboCli_ =
        Campo<comum::CaixaEntrada>(a, QStringLiteral("ComboCli"), 120, 930, 4500, QStringLiteral("Nome do Cliente"));
    comboCli_->DefineEstilo(comum::CaixaEntrada::Lista);
    comboCli_->DefineOrdenada(true);
    comboCli_->DefineMaximo(42);
    orcPerdido_ = Campo<QCheckBox>(a, QStringLiteral("OrcPerdido"), 4800, 930, 1500);
    orcPerdido_->setText(QStringLiteral("Orç. Perdido"));

    label1_[11] = Rotulo(a, QStringLiteral("Label1_11"), QStringLiteral("Encarregado"), 120, 1320, 1500);
    textoC_[9] = Campo<comum::CaixaEntrada>(a, QStringLiteral("TextoC9"), 120, 1530, 3600,
                                            QStringLiteral("Responsável pela obra (cliente)"));
    textoC_[9]->DefineMaximo(32);
    label1_[32] = Rotulo(a, QStringLiteral("Label1_32"), QStringLiteral("Prazo de Entrega (dias)"), 3900, 1320, 2000);
    textoC_[8] =
        Campo<comum::CaixaEntrada>(a, QStringLiteral("TextoC8"), 3900, 1530, 1100,
                                   QStringLiteral("Prazo de Entrega dos produtos a partir da assinatura do pedido"));
    textoC_[8]->DefineMaximo(5);
    // Alignment is set on the inner editor, where the text is drawn.
    textoC_[8]->editor()->setAlignment(Qt::AlignRight);
    label1_[37] = Rotulo(a, QStringLiteral("Label1_37"), QStringLiteral("Tel. Contato"), 6200, 1320, 1500);
    textoData_ = Campo<comum::CampoMascara>(a, QStringLiteral("TextoData"), 6200, 1530, 2300,
                                            QStringLiteral("Telefone de contato"));
    textoData_->DefineMascara(QStringLiteral("(0&&) 99 9999-9999"));

    label1_[31] = Rotulo(a, QStringLiteral("Label1_31"), QStringLiteral("End. Entrega"), 120, 1920, 1500);
    textoC_[4] =
        Campo<comum::CaixaEntrada>(a, QStringLiteral("TextoC4"), 120, 2130, 6000, QStringLiteral("Endereço da obra"));
    textoC_[4]->DefineMaximo(42);
    label1_[33] = Rotulo(a, QStringLiteral("Label1_33"), QStringLiteral("Bairro"), 6200, 1920, 1500);
    textoC_[5] =
        Campo<comum::CaixaEntrada>(a, QStringLiteral("TextoC5"), 6200, 2130, 2300, QStringLiteral("Bairro da Obra"));
    textoC_[5]->DefineMaximo(32);

    label1_[34] = Rotulo(a, QStringLiteral("Label1_34"), QStringLiteral("Cidade"), 120, 2520, 1500);
    textoC_[6] = Campo<comum::CaixaEntrada>(a, QStringLiteral("TextoC6"), 120, 2730, 4500);
    comboCidade_ = Campo<comum::CaixaEntrada>(a, QStringLiteral("ComboCidade"), 120, 2730, 4500,
                                              QStringLiteral("Cidade em que se encontra a obra"));
    comboCidade_->DefineEstilo(comum::CaixaEntrada::Lista);
    comboCidade_->DefineOrdenada(true);
    comboCidade_->DefineMaximo(42);
    label1_[35] = Rotulo(a, QStringLiteral("Label1_35"), QStringLiteral("Estado"), 4800, 2520, 900);
    textoC_[7] = Campo<comum::CaixaEntrada>(a, QStringLiteral("TextoC7"), 4800, 2730, 900);
    comboEst_ =
        Campo<comum::CaixaEntrada>(a, QStringLiteral("ComboEst"), 4800, 2730, 900, QStringLiteral("Escolha o estado"));
    comboEst_->DefineEstilo(comum::CaixaEntrada::Lista);
    // Typing is off, so the state can come just from the 27 codes below. The box is not told to
    // sort; the codes are written in alphabetical order by hand, and a change must keep that.
    comboEst_->DefinePermiteDigitar(false);
    for (const char* uf : {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                           "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"})
        comboEst_->Adiciona(QString::fromLatin1(uf));
    // These are the plain text twins of the customer, city and state boxes; they get a longer
    // limit than the 42 characters of the customer and city lists.
    for (int i : {2, 6, 7})
        textoC_[static_cast<size_t>(i)]->DefineMaximo(50);

    descrPed_ =
        Rotulo(a, QStringLiteral("DescrPed"), QStringLiteral("Descrição do Pedido ou Orçamento"), 120, 3120, 4000);
    descricao_ = new QPlainTextEdit(a);
    descricao_->setObjectName(QStringLiteral("Descricao"));
    descricao_->setGeometry(comum::EmPixels(120, 3330, 8380, 1050));
    descricao_->setToolTip(QStringLiteral("Descrição dos produtos ou serviços"));
    // A QPlainTextEdit takes Tab as text by default, which would trap keyboard users in this box.
    comum::TabSaiDaCaixa(descricao_);
}

// Builds four payment plans side by side with their choice buttons. Three numberings meet here:
// frames count from 0, choice buttons and down-payment boxes from 1, and day boxes by plan and
// instalment together.
void VendForm::montaAbaPagamento(QWidget* a) {
    formaEscolha_ = Moldura(a, QStringLiteral("FormaEscolha"), QStringLiteral("Escolha a Forma de Pagamento"), 120, 120,
                            2450, 1750);
    const QStringList formas = {QStringLiteral("1ª Forma"), QStringLiteral("2ª Forma"), QStringLiteral("3ª Forma"),
                                QStringLiteral("Pessoal")};
    // Counts from 1 to match the control names, so slot 0 of formaPagto_ is not filled here;
    // formas counts from 0, hence k - 1. The tops run 330, 660, 990 and 1320. Sharing one parent
    // makes the buttons exclude one another.
    for (int k = 1; k <= 4; ++k) {
        auto* r = Campo<QRadioButton>(formaEscolha_, QStringLiteral("FormaPagto%1").arg(k), 200, 330 + 330 * (k - 1),
                                      1900, QStringLiteral("Opção de Pagamento"));
        r->setText(formas[k - 1]);
        formaPagto_[static_cast<size_t>(k)] = r;
    }
    juroMes_ = Moldura(a, QStringLiteral("JuroMes"), QStringLiteral("Juro + Inflação"), 120, 2000, 2450, 800);
    taxaDoJuro_ = Campo<comum::CaixaEntrada>(juroMes_, QStringLiteral("TaxaDoJuro"), 200, 350, 1000);
    label4_[0] = Rotulo(juroMes_, QStringLiteral("Label4_0"), QStringLiteral("%"), 1250, 395, 300);

    for (int k = 0; k < 4; ++k) {
        // The frames are 830 apart, at 120, 950, 1780 and 2610, each 760 high, which leaves 70
        // between them.
        QGroupBox* g = Moldura(a, QStringLiteral("PagtoForma%1").arg(k), formas[k], 2650, 120 + 830 * k, 5900, 760);
        pagtoForma_[static_cast<size_t>(k)] = g;
        auto* e = Campo<QCheckBox>(g, QStringLiteral("Entrada%1").arg(k + 1), 150, 330, 1100);
        e->setText(QStringLiteral("Entrada"));
        // One higher than the frame index: the box in pagtoForma_[0] is entrada_[1].
        entrada_[static_cast<size_t>(k + 1)] = e;
        for (int j = 1; j <= 4; ++j) {
            // Tens give the plan and units the instalment: the first box of the first plan is 11,
            // the last box of the fourth is 44. The same key finds the "dias" label.
            const int i = 10 * (k + 1) + j;
            // Runs from 1350 to 4650; the last label then ends at 4650 + 680 + 420 = 5750, inside
            // the frame's 5900.
            const int x = 1350 + (j - 1) * 1100;
            auto* d = Campo<comum::CaixaEntrada>(g, QStringLiteral("Dias%1").arg(i), x, 300, 650,
                                                 QStringLiteral("Prazo de Pagto da Parcela"));
            d->DefineMaximo(4);
            d->editor()->setAlignment(Qt::AlignRight);
            // The stored plans are read-only everywhere; only "Pessoal" opens for editing.
            d->DefineTravada(true);
            dias_[i] = d;
            label9_[i] = Rotulo(g, QStringLiteral("Label9_%1").arg(i), QStringLiteral("dias"), x + 680, 345, 420);
        }
    }
    // Stands below the four plans and takes slot 4 of the same array, so code that loops over the
    // plans must stop at 3.
    pagtoForma_[4] = Moldura(a, QStringLiteral("PagtoForma4"), QStringLiteral("Taxa Parcela"), 2650, 3460, 5900, 760);
    // Five boxes numbered from 1, so slot 0 of parcela_ is not filled here. The last label ends at
    // 4550 + 780 + 300 = 5630, inside the 5900 of the frame.
    for (int j = 1; j <= 5; ++j) {
        const int x = 150 + (j - 1) * 1100;
        auto* p = Campo<comum::CaixaEntrada>(pagtoForma_[4], QStringLiteral("Parcela%1").arg(j), x, 300, 750,
                                             QStringLiteral("Porcentagem do Valor da Parcela"));
        p->editor()->setAlignment(Qt::AlignRight);
        parcela_[static_cast<size_t>(j)] = p;
        perc_[j] = Rotulo(pagtoForma_[4], QStringLiteral("Perc%1").arg(j), QStringLiteral("%"), x + 780, 345, 300);
    }
}

// Fills the product tab in rows from top to bottom: item list, the item's choice boxes, its
// quantity and cost with the item buttons, the sale's totals, and the place of delivery.
void VendForm::montaAbaProdutos(QWidget* a) {
    listaProd_ = new comum::ListaLinhas(a);
    listaProd_->setObjectName(QStringLiteral("ListaProd"));
    listaProd_->setGeometry(comum::EmPixels(120, 120, 8380, 1700));
    // Columns are addressed by position, so a new one in the middle shifts those after it. The
    // last four have no title and zero width: they carry values of the row that the user does not
    // see.
    listaProd_->DefineColunas({
        {QStringLiteral("Produto"), 170},
        {QStringLiteral("Unidade"), 70},
        {QStringLiteral("Qde"), 60, Qt::AlignRight},
        {QStringLiteral("Custo Unit."), 80, Qt::AlignRight, QStringLiteral("##,##0.00")},
        {QStringLiteral("Imposto"), 50, Qt::AlignRight},
        {QStringLiteral("Valor"), 90, Qt::AlignRight, QStringLiteral("##,##0.00")},
        {QString(), 20},
        {QString(), 0, Qt::AlignLeft, {}, true},
        {QString(), 0, Qt::AlignLeft, {}, true},
        {QString(), 0, Qt::AlignLeft, {}, true},
        {QString(), 0, Qt::AlignLeft, {}, true},
    });

    // The pointer is not kept because this caption is not changed later; the page owns the label.
    Rotulo(a, QStringLiteral("RotTipo"), QStringLiteral("Tipo"), 120, 1900, 1100);
    combo_[0] =
        Campo<comum::CaixaEntrada>(a, QStringLiteral("Combo0"), 120, 2110, 1100, QStringLiteral("Linha do Produto"));
    combo_[0]->DefineEstilo(comum::CaixaEntrada::Lista);
    combo_[0]->DefinePermiteDigitar(false);
    // These texts are data too: preencheListas reads them back through Texto and compares them
    // with TipoInsumo and TipoProduto, so the wording must agree with those constants.
    combo_[0]->Adiciona(QStringLiteral("Insumo"));
    combo_[0]->Adiciona(QStringLiteral("Produto"));
    Rotulo(a, QStringLiteral("RotLinha"), QStringLiteral("Linha"), 1300, 1900, 2000);
    combo_[1] =
        Campo<comum::CaixaEntrada>(a, QStringLiteral("Combo1"), 1300, 2110, 2000, QStringLiteral("Linha do Produto"));
    Rotulo(a, QStringLiteral("RotProduto"), QStringLiteral("Produto"), 3400, 1900, 2600);
    combo_[2] =
        Campo<comum::CaixaEntrada>(a, QStringLiteral("Combo2"), 3400, 2110, 2600, QStringLiteral("Produto ou Serviço"));
    // Line and product share their settings; combo_[0] is left out because its two entries are
    // fixed and it takes no typing.
    for (int i : {1, 2}) {
        combo_[static_cast<size_t>(i)]->DefineEstilo(comum::CaixaEntrada::Lista);
        combo_[static_cast<size_t>(i)]->DefineOrdenada(true);
        combo_[static_cast<size_t>(i)]->DefineMaximo(32);
    }
    Rotulo(a, QStringLiteral("RotUnidade"), QStringLiteral("Unidade"), 6100, 1900, 1200);
    unidProd_ = Campo<comum::CaixaEntrada>(a, QStringLiteral("UnidProd"), 6100, 2110, 1200,
                                           QStringLiteral("Unidade utilizada"));
    unidProd_->DefineEstilo(comum::CaixaEntrada::Lista);
    unidProd_->DefineOrdenada(true);
    unidProd_->DefineMaximo(50);
    Rotulo(a, QStringLiteral("RotImposto"), QStringLiteral("Imposto %"), 7400, 1900, 1100);
    impostoDireto_ = Campo<comum::CaixaEntrada>(a, QStringLiteral("ImpostoDireto"), 7400, 2110, 1100,
                                                QStringLiteral("Unidade utilizada"));
    // Locked: the tax is displayed here and not typed by the user.
    impostoDireto_->DefineTravada(true);

    Rotulo(a, QStringLiteral("RotQde"), QStringLiteral("Quantidade"), 120, 2500, 1300);
    qdeProd_ = Campo<comum::CampoNumero>(a, QStringLiteral("QdeProd"), 120, 2710, 1300,
                                         QStringLiteral("Quantidade do Produto/Serviço"));
    // Allows up to eight decimals, where the money fields have two.
    qdeProd_->DefineFormato(QStringLiteral("#######.########;"));
    const QStringList rotulosCusto = {QStringLiteral("Custo Unitário"), QStringLiteral("Custo Total"),
                                      QStringLiteral("Soma"),           QStringLiteral("Desconto"),
                                      QStringLiteral("Total"),          QStringLiteral("Total dos Pagamentos")};
    const QStringList dicasCusto = {
        QStringLiteral("Custo Unitário do Produto"),      QStringLiteral("Custo Total = Qde x Custo Unitário"),
        QStringLiteral("Soma do Custo desta Lista"),      QStringLiteral("Desconto concedido"),
        QStringLiteral("Valor total da Venda/Orçamento"), QStringLiteral("Total da Parcelas na Lista")};
    // The first two fields sit on the item's row at 2500, the other three on the totals row at
    // 3100. The gap between 1800 and 6600 is where the surcharge (3450) and the freight (5050) go.
    const int xCusto[5] = {1500, 3100, 120, 1800, 6600};
    const int yCusto[5] = {2500, 2500, 3100, 3100, 3100};
    // Stops at index 4: custo_[5], the total of the payments, belongs to the dates tab and is made
    // in montaAbaDatas.
    for (int i = 0; i < 5; ++i) {
        Rotulo(a, QStringLiteral("RotCusto%1").arg(i), rotulosCusto[i], xCusto[i], yCusto[i], 1500);
        // Each field stands 210 below the top of its caption. The total is wider, 1900 instead of
        // 1550, so that it ends at 8500 like the list above.
        custo_[static_cast<size_t>(i)] = Campo<comum::CampoNumero>(
            a, QStringLiteral("Custo%1").arg(i), xCusto[i], yCusto[i] + 210, i == 4 ? 1900 : 1550, dicasCusto[i]);
        custo_[static_cast<size_t>(i)]->DefineFormato(FormatoValor);
    }
    Rotulo(a, QStringLiteral("RotAcrescimo"), QStringLiteral("Acréscimo"), 3450, 3100, 1500);
    acrescimo_ = Campo<comum::CampoNumero>(a, QStringLiteral("Acrescimo"), 3450, 3310, 1550,
                                           QStringLiteral("Valor referente ao Juro + Inflação"));
    Rotulo(a, QStringLiteral("RotFrete"), QStringLiteral("Frete"), 5050, 3100, 1500);
    frete_ =
        Campo<comum::CampoNumero>(a, QStringLiteral("Frete"), 5050, 3310, 1500, QStringLiteral("Desconto concedido"));
    for (comum::CampoNumero* c : {acrescimo_, frete_})
        c->DefineFormato(FormatoValor);

    const QStringList botoes = {QStringLiteral("Novo Item"), QStringLiteral("Alterar Item"),
                                QStringLiteral("Excluir Item")};
    // The buttons start at 4800, 6050 and 7300, so the last ends at 8500, in line with the right
    // edge of the list.
    for (int i = 0; i < 3; ++i)
        botaoProd_[static_cast<size_t>(i)] =
            Botao(a, QStringLiteral("BotaoProd%1").arg(i), botoes[i], 4800 + 1250 * i, 2700, 1200);

    formaEntrega_ =
        Moldura(a, QStringLiteral("FormaEntrega"), QStringLiteral(" Local da Entrega"), 120, 3700, 8380, 650);
    const QStringList locais = {QStringLiteral("Fábrica"), QStringLiteral("Obra"), QStringLiteral("Obra - Montado")};
    // The common parent frame makes the three buttons exclude one another, separately from the
    // payment plan's buttons on their own frame.
    for (int i = 0; i < 3; ++i) {
        auto* r =
            Campo<QRadioButton>(formaEntrega_, QStringLiteral("OpcaoEntrega%1").arg(i), 300 + 2700 * i, 260, 2400);
        r->setText(locais[i]);
        opcaoEntrega_[static_cast<size_t>(i)] = r;
    }
}

// Fills the dates tab: the instalment list with its entry row and buttons, the total of the
// payments, and below them the seller and the validity of the proposal.
void VendForm::montaAbaDatas(QWidget* a) {
    lista_ = new comum::ListaLinhas(a);
    lista_->setObjectName(QStringLiteral("Lista"));
    lista_->setGeometry(comum::EmPixels(120, 120, 8380, 1650));
    // As in the product list, the last column has zero width and no title and holds a value of the
    // row out of sight.
    lista_->DefineColunas({
        {QStringLiteral("Vencimento"), 80},
        {QStringLiteral("Pagamento"), 80},
        {QStringLiteral("Nº Duplicata"), 85},
        {QStringLiteral("Banco"), 140},
        {QStringLiteral("Nº Cheque"), 80},
        {QStringLiteral("Valor"), 90, Qt::AlignRight, QStringLiteral("##,##0.00")},
        {QString(), 0, Qt::AlignLeft, {}, true},
    });
    const QStringList rotulos = {QStringLiteral("vencimento"), QStringLiteral("pagamento"),
                                 QStringLiteral("nº duplicata"), QStringLiteral("nº cheque")};
    // The cheque number gives the instalment's amount room for the widest amount.
    const int xs[4] = {120, 1500, 2880, 6230};
    const int ls[4] = {1300, 1300, 1200, 1000};
    // Fields 0 and 1 are dates, 2 and 3 plain text. The gap between 2880 + 1200 and 6230 is left
    // for the bank box, which is placed at 4180.
    for (int i = 0; i < 4; ++i) {
        Rotulo(a, QStringLiteral("RotTextoV%1").arg(i), rotulos[i], xs[i], 1850, ls[i]);
        // The cast gives both branches of the conditional the same pointer type; CampoData and
        // CaixaEntrada pointers share one array.
        textoV_[static_cast<size_t>(i)] =
            i < 2 ? static_cast<comum::CaixaEntrada*>(
                        Campo<comum::CampoData>(a, QStringLiteral("TextoV%1").arg(i), xs[i], 2060, ls[i]))
                  : Campo<comum::CaixaEntrada>(a, QStringLiteral("TextoV%1").arg(i), xs[i], 2060, ls[i]);
    }
    Rotulo(a, QStringLiteral("RotBanco"), QStringLiteral("cheque do banco"), 4180, 1850, 2000);
    // Unlike the customer, city and seller lists, this one is not told to sort its names.
    comboBanco_ = Campo<comum::CaixaEntrada>(a, QStringLiteral("ComboBanco"), 4180, 2060, 2000);
    comboBanco_->DefineEstilo(comum::CaixaEntrada::Lista);
    Rotulo(a, QStringLiteral("RotVrPagto"), QStringLiteral("valor pagto."), 7260, 1850, 1240);
    vrPagto_ = Campo<comum::CampoNumero>(a, QStringLiteral("VrPagto"), 7260, 2060, 1240);
    vrPagto_->DefineFormato(FormatoValor);

    const QStringList botoes = {QStringLiteral("Novo Lancto"), QStringLiteral("Alterar Lancto"),
                                QStringLiteral("Excluir Lancto")};
    for (int i = 0; i < 3; ++i)
        botaoLista_[static_cast<size_t>(i)] =
            Botao(a, QStringLiteral("BotaoLista%1").arg(i), botoes[i], 120 + 1350 * i, 2500, 1300);
    Rotulo(a, QStringLiteral("RotCusto5"), QStringLiteral("Total dos Pagamentos"), 4400, 2560, 2100,
           Qt::AlignRight | Qt::AlignVCenter);
    custo_[5] = Campo<comum::CampoNumero>(a, QStringLiteral("Custo5"), 6600, 2510, 1900,
                                          QStringLiteral("Total da Parcelas na Lista"));
    custo_[5]->DefineFormato(FormatoValor);
    // A sum of the list above, so the user may select and copy it but not type in it.
    custo_[5]->setReadOnly(true);

    label1_[13] =
        Rotulo(a, QStringLiteral("Label1_13"), QStringLiteral("Vendedor e Validade da Proposta"), 120, 3050, 4000);
    // Starts from the label's own font so that family and size stay as they are and just the
    // weight changes.
    QFont negrito = label1_[13]->font();
    negrito.setBold(true);
    label1_[13]->setFont(negrito);
    label1_[25] = Rotulo(a, QStringLiteral("Label1_25"), QStringLiteral("Vendedor"), 120, 3380, 1500);
    comboVendedor_ = Campo<comum::CaixaEntrada>(a, QStringLiteral("ComboVendedor"), 120, 3590, 4500,
                                                QStringLiteral("Nome do Vendedor"));
    comboVendedor_->DefineEstilo(comum::CaixaEntrada::Lista);
    comboVendedor_->DefineOrdenada(true);
    comboVendedor_->DefineMaximo(42);
    dataValRot_ = Rotulo(a, QStringLiteral("DataValRot"), QStringLiteral("Proposta válida até"), 4800, 3380, 1800);
    dataValidade_ = Campo<comum::CampoData>(a, QStringLiteral("DataValidade"), 4800, 3590, 1500,
                                            QStringLiteral("Data de Validade da Proposta"));
}

// ---- Load -------------------------------------------------------------------------------------

namespace {

// A pick list filled from its names; rows without a name are left out rather than stopping the load.
void Preenche(comum::CaixaEntrada* caixa, comum::BancoDados& b, ListaVenda lista) {
    // Clearing first matters because this runs again whenever the list opens; without it the names
    // would pile up.
    caixa->Limpa();
    // In one go: thousands of customers added one by one would hold the window's opening.
    caixa->Preenche(NomesDaLista(b, lista));
}

// The item's line list offers the lines of the kind picked beside it; every line while none is.
void PreencheLinhas(comum::CaixaEntrada* caixa, comum::BancoDados& b, const QString& tipo) {
    // Any text other than the two kinds, an empty one included, falls back to the full list.
    if (tipo != TipoInsumo && tipo != TipoProduto) return Preenche(caixa, b, ListaVenda::Linhas);
    caixa->Limpa();
    // The flag is true for Insumo and false for Produto; the test above has already ruled out
    // other texts.
    caixa->Preenche(NomesDeLinhas(b, tipo == TipoInsumo));
}

} // namespace

// Fills the lists once and then installs the callbacks that read them again. The first fill runs
// inside carrega's try, so a database error there ends the load, while an error in a later reading
// just shows a message.
void VendForm::preencheListas() {
    comum::BancoDados& b = banco();
    // Takes the full set of lines; the callback below narrows it by kind once the user opens the
    // list.
    Preenche(combo_[1], b, ListaVenda::Linhas);
    Preenche(comboCli_, b, ListaVenda::Clientes);
    Preenche(comboVendedor_, b, ListaVenda::Vendedores);
    Preenche(comboBanco_, b, ListaVenda::Bancos);
    Preenche(comboCidade_, b, ListaVenda::Cidades);
    // Every list is read again when it opens, so a customer, a city, a line, a seller or a bank
    // account another program added is offered without a restart; an unchanged file is not read.
    const std::pair<comum::CaixaEntrada*, ListaVenda> relidas[] = {{combo_[1], ListaVenda::Linhas},
                                                                   {comboCli_, ListaVenda::Clientes},
                                                                   {comboVendedor_, ListaVenda::Vendedores},
                                                                   {comboBanco_, ListaVenda::Bancos},
                                                                   {comboCidade_, ListaVenda::Cidades}};
    for (const auto& [caixa, lista] : relidas) {
        // The lambda copies the box pointer and the list kind, since relidas is gone by the time a
        // list opens. The second callback supplies the database at that moment instead of holding
        // on to the one open now.
        caixa->DefineLeitura(
            [this, caixa, lista] {
                // Caught here because the callback runs when the user opens a list, long after
                // carrega's own handler has gone.
                try {
                    if (lista == ListaVenda::Linhas)
                        PreencheLinhas(caixa, banco(), combo_[0]->Texto());
                    else
                        Preenche(caixa, banco(), lista);
                } catch (const comum::ErroBanco& e) {
                    comum::MostraErro(QStringLiteral("Listas"), e.descricao(), e.numero());
                }
            },
            [this]() -> comum::BancoDados& { return banco(); });
    }
    // The line's products follow the kind and line beside them: read each time the list opens.
    combo_[2]->DefineLeitura([this] {
        const QString tipo = combo_[0]->Texto();
        // Without a valid kind the product list is left as it stands.
        if (tipo != TipoInsumo && tipo != TipoProduto) return;
        try {
            // Looked up by name and kind together, and read from the boxes now, so the products
            // match what is shown beside them.
            const std::optional<qint64> linha = LinhaDoItem(banco(), combo_[1]->Texto(), tipo == TipoInsumo);
            // Leaves before Limpa, so an unknown or unfinished line name does not empty the list.
            if (!linha) return;
            combo_[2]->Limpa();
            combo_[2]->Preenche(NomesDeProdutos(banco(), *linha));
        } catch (const comum::ErroBanco& e) {
            comum::MostraErro(QStringLiteral("PreenchendoProdutos"), e.descricao(), e.numero());
        }
    });
}

// Reads everything the window needs once the controls exist and the database is open. False means
// that the data could not be read and the window must not be used; what was loaded before the
// error is not undone.
bool VendForm::carrega() {
    comum::Programa& p = comum::programa();
    const QString logo = comum::CaminhoLogo(p.pastaDados);
    // With no logo file found, CaminhoLogo keeps the value it had.
    if (!logo.isEmpty()) CaminhoLogo = logo;
    menu_->Habilita(QStringLiteral("ID_Modulo8"), false);
    // The editing flags belong to the whole program, so they are cleared before anything here asks
    // whether a document is being edited.
    p.EstaInserindo = false;
    p.EstaAlterando = false;
    NovoLancamento = false;
    NovoItem = false;
    MostrarDica = true;
    try {
        comum::BancoDados& b = banco();
        // Kept in the program object and not in this window, so the company's record can be
        // reached from elsewhere.
        p.empresa = std::make_unique<comum::Cursor>(comum::Cursor::Tabela(b, QStringLiteral("DadosEmpresa")));
        MortoCarregado = false;
        // With an empty table there is no record to move to, and MortoCarregado keeps the false
        // set just before.
        if (p.empresa->RecordCount() > 0) {
            p.empresa->MoveFirst();
            MortoCarregado = p.empresa->logico(QStringLiteral("Morto"));
        }
        // The same flag makes the order dialog refuse new orders and deletions; the title tells
        // the user which state the data is in.
        if (MortoCarregado) setWindowTitle(Titulo + QStringLiteral("   [Arq. Mortos Carregados]"));

        menu_->MostraBarra(QStringLiteral("Barra1"), true);
        menu_->MostraBarra(QStringLiteral("Barra2"), false);
        Status()->defineTexto(4, QStringLiteral("Usuário: ") + p.NomeUsuario);

        FPagto = std::make_unique<comum::Cursor>(comum::Cursor::Tabela(b, QStringLiteral("FormaPagamento")));
        // Cleared first, so that a table without records leaves the rate empty instead of showing
        // an old one.
        taxaDoJuro_->DefineTexto(QString());
        if (FPagto->RecordCount() > 0) {
            FPagto->MoveFirst();
            taxaDoJuro_->DefineTexto(FPagto->texto(QStringLiteral("TaxaJuro")));
        }
        // The three stored plans shown in their boxes of the payment tab.
        registro_->condicao().MostraFormas();
        // Stays open as a member for later use, placed on its first record when there is one.
        OrdensFabrica = std::make_unique<comum::Cursor>(comum::Cursor::Tabela(b, QStringLiteral("VendaOrdemFabrica")));
        if (OrdensFabrica->RecordCount() > 0) OrdensFabrica->MoveFirst();
        comum::FonteCursor produtos;
        produtos.tabela = QStringLiteral("Produtos");
        // Produtos.* brings a CodigoLinha of its own beside the one named here; the join makes
        // both hold the same value, so it does not matter which is read.
        produtos.colunas = QStringLiteral("Linhas.CodigoLinha AS CodigoLinha, Linhas.NomeLinha AS NomeLinha, "
                                          "Linhas.Insumo AS Insumo, Produtos.*");
        // An inner join, so a product whose line does not exist is absent from this cursor.
        produtos.de = QStringLiteral("Produtos INNER JOIN Linhas ON Linhas.CodigoLinha = Produtos.CodigoLinha");
        // Groups by kind first, then by line name, with the products in name order inside each
        // line.
        produtos.ordem = QStringLiteral("Linhas.Insumo, Linhas.NomeLinha, Produtos.NomeProduto");
        ProdutosLinhas = std::make_unique<comum::Cursor>(b, produtos);

        preencheListas();

        // The window opens on the quotes: pressing the quote tool below opens their list and counts
        // it. Building the orders' list first would only be thrown away, and on a busy database it
        // is the longest part of the start.
        ModoPedido = true;
        TotalRegistros = 0;
        comum::MostraStatus({});
        pasta_->DefineAtual(0);
        // Set before the quote tool is pressed, so that the switch starts from viewing mode.
        HabilitaModo(QStringLiteral("Visualizar"));
        // Has an effect because ModoPedido was set to true above: the tool's handler then finds a
        // mode to leave. The test that follows relies on the handler having finished when this
        // call returns.
        menu_->DefineEstado(QStringLiteral("ID_Orcamentos"), true);
        // A tool that did not switch leaves the window on the orders, which are counted then.
        if (ModoPedido) TotalRegistros = TotalDeRegistros();
    } catch (const comum::ErroBanco&) {
        // Unreadable data: the program ends rather than run on half a load.
        comum::TocaSom(1);
        // Reached by a database error from any step of the try, the first filling of the lists
        // included. The message comes before the return, so the user knows why the program ends.
        comum::MsgBox(QStringLiteral("Existe erro no banco de dados.\rSolicite ajuda do Adm.Sistema."),
                      comum::vb::OKOnly, QStringLiteral("Erro no Arquivo de Dados"));
        return false;
    }
    // palette(button) takes the colour from the current theme, so these fields match the window's
    // surface without a fixed colour. It runs just after a load that succeeded.
    for (comum::CampoNumero* c : {custo_[0], custo_[1], qdeProd_})
        c->setStyleSheet(QStringLiteral("background: palette(button);"));
    return true;
}

// ---- Activation -------------------------------------------------------------------------------

void VendForm::Ativando() {
    // Override cursors form a stack and each restore removes one, so a single call could leave an
    // hourglass from an earlier one.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    VerificandoDias = false;
    CalculandoFator = false;
    // During editing the record number and the focus stay as they are; otherwise switching to
    // another program and back would pull the user out of the field being typed in.
    if (comum::programa().Editando()) return;
    NumerandoRegistro();
    // Button 4 moves to the next record and 1 to the previous one. Either pointer is null while
    // there is no movement bar.
    QPushButton* proximo = Movimento(4);
    QPushButton* anterior = Movimento(1);
    // Prefers the next button, then the previous one, then the date field. On the last record, for
    // instance, where next is disabled, the focus goes to previous. If none of them can take it,
    // the focus stays where it was.
    if (proximo && proximo->isVisible() && proximo->isEnabled())
        proximo->setFocus();
    else if (anterior && anterior->isVisible() && anterior->isEnabled())
        anterior->setFocus();
    else if (textoC_[0]->isVisible())
        textoC_[0]->setFocus();
}

// Qt sends ActivationChange both when the window gains and when it loses activation;
// isActiveWindow lets through just the gain. The base class handles the event first.
void VendForm::changeEvent(QEvent* evento) {
    comum::JanelaPrincipal::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) Ativando();
}

} // namespace vendas
