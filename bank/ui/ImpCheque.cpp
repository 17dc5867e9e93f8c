// The cheque print window.
#include "ImpCheque.h"
#include "bank/core/Cheques.h"
#include "bank/core/EmpresaBanco.h"
#include "core/AjudaSuporte.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "ui/BarraComandos.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoNumero.h"
#include "ui/FonteFormulario.h"
#include "ui/PainelVisor.h"
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include "ui/VisualizaVisor.h"
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

namespace banco {

namespace {

using comum::ItemBarra;

// Shows a cheque, or its copy, as a page composed from a few editable fields, and prints it. The
// constructor builds the controls and fills them from the record; exec then shows the window,
// reads the measures of the current account, composes the page and waits in a local event loop
// until closeEvent ends it. Dados gathers the fields, the free ImprimirFolha turns them into a
// document and the viewer displays it, with Copia choosing between cheque and copy. Zoom travels
// both ways between the band's box and the viewer.
constexpr int Largura = 9135;
constexpr int Altura = 6150;
constexpr int AlturaQuadro = 1260; // twips

// The one dica serves both as the description and as the hover text.
ItemBarra Ferramenta(const char* id, const char* legenda, const char* dica) {
    return ItemBarra::comando(id, "Barra", legenda, dica, dica);
}

QList<ItemBarra> Ferramentas() {
    QList<ItemBarra> t;
    t << ItemBarra::barra("Barra");
    ItemBarra voltar = ItemBarra::comando("ID_Voltar", "Barra", "&Voltar");
    t << voltar << ItemBarra::separador("Barra");
    t << ItemBarra(ItemBarra::Caixa, QStringLiteral("ID_Zoom"), QStringLiteral("&Zoom"), QStringLiteral("Barra"),
                   QStringLiteral("Aumenta ou diminui visualização"),
                   QStringLiteral("Aumenta ou diminui visualização"));
    t << ItemBarra::separador("Barra");
    // The two options share "Grupo", and montaTela presses the first. Which one is in force is
    // held in Copia, so button and flag have to change together, as CliqueFerramenta does.
    t << ItemBarra::opcao("ID_Cheque", "Barra", "Grupo", "&Cheque", "Visualizar cheque", "Visualizar cheque")
      << ItemBarra::opcao("ID_Copia", "Barra", "Grupo", "Cópia &do Cheque", "Visualizar cópia do cheque",
                          "Visualizar cópia do cheque");
    t << ItemBarra::separador("Barra") << Ferramenta("ID_Atualizar", "&Atualizar", "Atualizar dados no cheque")
      << ItemBarra::separador("Barra") << Ferramenta("ID_Imprimir", "&Imprimir", "Imprimir cheque ou cópia");
    return t;
}

} // namespace

// montaTela must run before Carregando, which writes into the controls it creates. The copy's data
// is stored for each later composition, while registro only fills the fields: from then on the
// page follows what the fields hold. No page is composed here, that waits for Ativando.
ImpCheque::ImpCheque(const DadosCheque& registro, const DadosCopia& copia, QWidget* pai)
    : QMainWindow(pai, Qt::Window), copia_(copia) {
    setObjectName(QStringLiteral("ImpCheque"));
    setWindowTitle(QStringLiteral("Visualização e Impressão do Cheque"));
    setFont(comum::FonteFormulario(font()));
    montaTela();
    comum::TeclaEnter::instala(this);
    comum::SelecaoAoFocar::instala(this);
    Carregando(registro);
}

ImpCheque::~ImpCheque() = default;

// The numbers match the object names TextoC1 to TextoC3, not the order on screen, where the payee
// comes first. Any other number gives nullptr, so callers must test the result.
comum::CaixaEntrada* ImpCheque::TextoC(int i) const {
    switch (i) {
    case 1:
        return emissao_;
    case 2:
        return favorecido_;
    case 3:
        return pagamento_;
    default:
        return nullptr;
    }
}

void ImpCheque::montaTela() {
    resize(comum::EmPixels(Largura), comum::EmPixels(Altura));
    if (const QScreen* tela = screen()) {
        const QRect r = tela->geometry();
        // Centres the window, using the size set by resize just above: on a screen 1920 wide
        // starting at 0, a window 600 wide goes to x = 660. Adding left and top keeps it on its
        // own screen when there are several.
        move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2);
    }
    menu_ = new comum::BarraComandos(this, Ferramentas());
    if (QToolBar* b = menu_->Barra(QStringLiteral("Barra"))) {
        b->setFont(comum::FonteFormulario(b->font()));
        b->setMovable(false);
    }
    if (QComboBox* zoom = menu_->Caixa(QStringLiteral("ID_Zoom"))) {
        zoom->setEditable(true);
        zoom->addItems({QStringLiteral("50"), QStringLiteral("80"), QStringLiteral("100"), QStringLiteral("150"),
                        QStringLiteral("200")});
        zoom->setCurrentText(QStringLiteral("100"));
        zoom->setMinimumWidth(comum::EmPixels(900));
        // Typed zooms arrive when the edit is finished, by Enter or by leaving the box, so the "1"
        // and "15" on the way to "150" are not applied. Picks from the list come through
        // caixaEscolhida below.
        connect(zoom->lineEdit(), &QLineEdit::editingFinished, this, &ImpCheque::Zoom_Change);
    }
    connect(menu_, &comum::BarraComandos::caixaEscolhida, this, [this](const QString& id) {
        if (id == QLatin1String("ID_Zoom")) Zoom_Change();
    });
    connect(menu_, &comum::BarraComandos::clique, this, &ImpCheque::CliqueFerramenta);
    // Matches Copia = false, which Ativando sets before the first page.
    if (QAction* a = menu_->Acao(QStringLiteral("ID_Cheque"))) a->setChecked(true);

    auto* centro = new QWidget(this);
    auto* coluna = new QVBoxLayout(centro);
    coluna->setContentsMargins(4, 4, 4, 4);
    quadro_ = new QGroupBox(QStringLiteral("Dados do Cheque"), centro);
    quadro_->setObjectName(QStringLiteral("Quadro"));
    quadro_->setFixedHeight(comum::EmPixels(AlturaQuadro));
    coluna->addWidget(quadro_);

    comum::RotuloEm(quadro_, QStringLiteral("Favorecido"), 120, 270, 1000);
    favorecido_ = new comum::CaixaEntrada(quadro_);
    favorecido_->setObjectName(QStringLiteral("TextoC2"));
    favorecido_->DefineMaximo(50);
    comum::PoeEm(favorecido_, 1140, 240, 3900, 330);
    // The empty first entry lets the captions share the index 1 to 3 of checa_ and of the object
    // names.
    const char* marcas[] = {"", "Nominal", "Cruzado", "Lembrete"};
    for (int i = 1; i <= 3; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(marcas[i]), quadro_);
        c->setObjectName(QStringLiteral("Checa%1").arg(i));
        // Each box starts 1080 after the one before and is 1050 wide, leaving a gap of 30: they
        // stand at 5220, 6300 and 7380.
        comum::PoeEm(c, 5220 + (i - 1) * 1080, 255, 1050, 300);
        // clicked answers to the user only, so the setChecked calls in Carregando compose nothing.
        // The text, value and date fields have no such connection; their edits reach the page at
        // the next composition, for instance through ID_Atualizar.
        connect(c, &QCheckBox::clicked, this, [this] { ImprimirFolha(); });
        checa_[size_t(i)] = c;
    }
    comum::RotuloEm(quadro_, QStringLiteral("Valor Lancto."), 120, 750, 1000);
    vrCheque_ = new comum::CampoNumero(quadro_);
    vrCheque_->setObjectName(QStringLiteral("VrCheque"));
    vrCheque_->DefineFormato(QStringLiteral("###,###,##0.00;;;0"));
    vrCheque_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    comum::PoeEm(vrCheque_, 1140, 720, 1500, 330);
    comum::RotuloEm(quadro_, QStringLiteral("Data Emissão"), 2820, 750, 1170);
    emissao_ = new comum::CampoData(quadro_);
    emissao_->setObjectName(QStringLiteral("TextoC1"));
    comum::PoeEm(emissao_, 4020, 720, 1500, 330);
    comum::RotuloEm(quadro_, QStringLiteral("Pré-datado"), 5700, 750, 960);
    pagamento_ = new comum::CampoData(quadro_);
    pagamento_->setObjectName(QStringLiteral("TextoC3"));
    comum::PoeEm(pagamento_, 6680, 720, 1500, 330);

    folha_ = new comum::VisorRelatorio(centro);
    folha_->setObjectName(QStringLiteral("Folha"));
    // The window's band holds zoom and print, so the viewer's own band is hidden: its zoom keys
    // work from the window and its list of zoom choices is its context menu. A zoom the viewer
    // makes itself is written into the band's box.
    comum::PreparaVisorPainel(folha_, this, true, [this] { Folha_ZoomChange(); });
    // The actions are recognised by their text, which has to equal the viewer's labels exactly; a
    // renamed or translated label would silently lose its zoom key.
    for (QAction* a : folha_->ferramentas())
        if (a->text() == u"Zoom out" || a->text() == u"Zoom in") addAction(a);
    coluna->addWidget(folha_, 1);
    setCentralWidget(centro);

    // Each call places the second control right after the first, so the chain has to be built in
    // this order, from the payee to the payment date.
    setTabOrder(favorecido_, checa_[1]);
    setTabOrder(checa_[1], checa_[2]);
    setTabOrder(checa_[2], checa_[3]);
    setTabOrder(checa_[3], vrCheque_);
    setTabOrder(vrCheque_, emissao_);
    setTabOrder(emissao_, pagamento_);
}

// A missing database or a failed read of the currency names does not stop the window: the error is
// shown and the fields are filled all the same.
void ImpCheque::Carregando(const DadosCheque& registro) {
    comum::BancoDados* banco = comum::programa().banco.get();
    if (banco) {
        try {
            DefineNomesMoeda(comum::LeNomesMoeda(*banco));
        } catch (const comum::ErroBanco& e) {
            comum::MostraErro(QStringLiteral("ImpCheque.Carregando"), e.descricao(), e.numero());
        }
    }
    folha_->defineZoom(100);
    favorecido_->DefineTexto(registro.Favorecido);
    checa_[1]->setChecked(registro.Nominal);
    checa_[2]->setChecked(registro.Cruzado);
    vrCheque_->DefineValor(registro.Valor);
    emissao_->DefineTexto(registro.Emissao);
    pagamento_->DefineTexto(registro.Pagamento);
    // The record's own reminder mark is not consulted: the box is ticked when the payment field
    // holds a valid date, and otherwise keeps the clear state it was created with. The test reads
    // the field back, so it must follow the DefineTexto above.
    if (comum::IsDate(pagamento_->Texto().trimmed())) checa_[3]->setChecked(true);
}

// Does not return until the window closes, so the caller can keep the object on its stack. The
// window is application-modal, which blocks the other windows meanwhile.
void ImpCheque::exec() {
    setWindowModality(Qt::ApplicationModal);
    show();
    Ativando();
    // The loop lives in this call only. closeEvent reaches it through laco_, and the pointer is
    // cleared afterwards so that a later close does not use a loop that no longer exists.
    QEventLoop laco;
    laco_ = &laco;
    laco.exec(QEventLoop::DialogExec);
    laco_ = nullptr;
}

// Relies on CodigoBancoAtual naming the account whose cheque is printed, as the measures are read
// for it. They have to be read before the page is composed; if that fails the error is shown and a
// page still appears.
void ImpCheque::Ativando() {
    Copia = false;
    comum::BancoDados* banco = comum::programa().banco.get();
    if (banco) {
        try {
            LerMedidas(*banco, estadoBanco().CodigoBancoAtual);
        } catch (const comum::ErroBanco& e) {
            comum::MostraErro(QStringLiteral("ImpCheque.LerMedidas"), e.descricao(), e.numero());
        }
    }
    // The second composition sees what the first one read from the preferences file.
    ImprimirFolha();
    ImprimirFolha();
}

// Takes the fields as they stand, with no checks; both dates travel as text. PodeImprimirCheque
// does the judging, and only when printing.
DadosCheque ImpCheque::Dados() const {
    DadosCheque d;
    d.Valor = vrCheque_->ValorMoeda();
    d.Favorecido = favorecido_->Texto();
    d.Nominal = checa_[1]->isChecked();
    d.Cruzado = checa_[2]->isChecked();
    d.Lembrete = checa_[3]->isChecked();
    d.Emissao = emissao_->Texto();
    d.Pagamento = pagamento_->Texto();
    return d;
}

// The banco:: prefix is required: inside the class the plain name finds this method, which takes
// no arguments, and hides the free function.
void ImpCheque::ImprimirFolha() {
    // The viewer keeps its zoom and its fitting mode across documents.
    folha_->defineDocumento(banco::ImprimirFolha(OrigemDoPrograma(), Copia, Dados(), copia_));
}

void ImpCheque::CliqueFerramenta(const QString& id) {
    if (id == QLatin1String("ID_Voltar")) {
        close();
    } else if (id == QLatin1String("ID_Cheque")) {
        if (menu_->Estado(id)) {
            // Copia is set before composing because ImprimirFolha reads it to choose the page.
            Copia = false;
            ImprimirFolha();
        } else {
            // The other tool is pressed without its command: the page shown stays as it is.
            menu_->Acao(QStringLiteral("ID_Copia"))->setChecked(true);
        }
    } else if (id == QLatin1String("ID_Copia")) {
        if (menu_->Estado(id)) {
            Copia = true;
            ImprimirFolha();
        } else {
            menu_->Acao(QStringLiteral("ID_Cheque"))->setChecked(true);
        }
    } else if (id == QLatin1String("ID_Atualizar")) {
        ImprimirFolha();
    } else if (id == QLatin1String("ID_Imprimir")) {
        // Copia is not looked at, so the same condition applies to printing the cheque and to
        // printing its copy. On refusal the focus goes to the issue date and nothing is sent to
        // the printer.
        if (!PodeImprimirCheque(Dados())) {
            // The page shown is composed again, without the day, month and year of an earlier date.
            ImprimirFolha();
            comum::MsgBox(TextoEmissaoInvalida(), comum::vb::Exclamation, TituloEmissaoInvalida());
            emissao_->setFocus();
            return;
        }
        if (!comum::ImprimeVisor(folha_, false))
            comum::MostraErro(QStringLiteral("ImpCheque.Imprimir"),
                              QStringLiteral("Não foi possível imprimir o cheque."), 0);
    }
}

void ImpCheque::Zoom_Change() {
    const QComboBox* caixa = menu_->Caixa(QStringLiteral("ID_Zoom"));
    if (!caixa) return;
    bool ok = false;
    const double zoom = comum::NumeroBR(caixa->currentText().trimmed(), &ok);
    // A text that is no number, or no zoom, leaves the zoom as it is.
    if (!ok || zoom <= 0) return;
    // The viewer takes whole percentages, so a value of 87.5 is applied as 88.
    folha_->defineZoom(qRound(zoom));
}

// Writing the text from code does not emit the line edit's editingFinished, so this update does
// not come back through that connection to Zoom_Change.
void ImpCheque::Folha_ZoomChange() {
    if (QComboBox* caixa = menu_->Caixa(QStringLiteral("ID_Zoom")))
        caixa->setCurrentText(QString::number(folha_->zoom()));
}

// F1 stops here; every other key goes on to the base class.
void ImpCheque::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F1) {
        comum::Ajuda(500);
        return;
    }
    QMainWindow::keyPressEvent(evento);
}

// Closing is accepted without a question. ID_Voltar and the window's own close button both arrive
// here, and quitting the loop is what lets exec return. laco_ is null when the window was shown
// without exec.
void ImpCheque::closeEvent(QCloseEvent* evento) {
    evento->accept();
    if (laco_) laco_->quit();
}

} // namespace banco
