/*
 * Shows a tree of product lines and their products, lets the user tick what a report will hold,
 * and starts that report. The constructor builds the widgets and then has ColocaDados fill the
 * tree from the database, with starting ticks that depend on the line. Until OK the choice lives
 * only in the nodes, where the picture number is also the state; Arv_NodeClick changes it for both
 * mouse and space bar. Confirma then writes the ticked codes as marks, counts the marks in the
 * database and prints if there are any. If no line could be loaded, exec returns without opening
 * the window.
 */
#include "ui/ArvForma.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Marcas.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "ui/ArrastaJanela.h"
#include "ui/Produtela.h"
#include "ui/RelatoriosProdutos.h"
#include "ui/Twips.h"
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QWindow>
#include <cmath>

namespace produtos {

namespace {

using comum::EmPixels;
namespace vb = comum::vb;

const QString TextoRaiz = QStringLiteral("Linhas de Produtos");
const QString TagLinhas = QStringLiteral("Linhas");
const QString TagProdutos = QStringLiteral("Produtos");

// Data kept on each node.
constexpr int PapelFigura = Qt::UserRole;
// Set on product nodes only; a line or the root reads back as 0.
constexpr int PapelCodigo = Qt::UserRole + 1;
constexpr int PapelTag = Qt::UserRole + 2;

// Lines of inputs, which start not chosen.
bool EhLinhaDeInsumos(const QString& nome) {
    // The comparison is exact, so a line written with another case or accent starts chosen.
    static const QStringList nomes = {QStringLiteral("Agregados"), QStringLiteral("Cimentos"),
                                      QStringLiteral("Mãos-de-Obra"), QStringLiteral("Aditivos para Concreto"),
                                      QStringLiteral("Ferragens")};
    return nomes.contains(nome);
}

// Used when clearing or writing the marks fails; failed reads are reported through MostraErro
// instead.
void AvisoDeRede(const comum::ErroBanco& e) {
    comum::MsgBox(QStringLiteral("Erro Número: %1\r%2").arg(e.numero()).arg(e.descricao()), vb::Information,
                  QStringLiteral("Erro em Rede"));
}

// The node pictures: an empty box, a ticked box, a closed and an open folder.
QIcon DesenhaFiguraNo(int figura) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (figura == ArvForma::NaoEscolhido || figura == ArvForma::Escolhido) {
        g.setPen(QPen(QColor(64, 64, 64), 1));
        g.setBrush(Qt::white);
        // With a pen one pixel wide, an edge on a half coordinate covers one whole pixel column or
        // row and stays sharp.
        g.drawRect(QRectF(2.5, 2.5, 11, 11));
        if (figura == ArvForma::Escolhido) {
            g.setPen(QPen(QColor(0, 128, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            QPainterPath visto;
            visto.moveTo(4.5, 8);
            visto.lineTo(7, 11);
            visto.lineTo(12, 4.5);
            // drawPath also fills with the current brush, so it is removed to leave only the
            // stroke of the tick.
            g.setBrush(Qt::NoBrush);
            g.drawPath(visto);
        }
    } else {
        g.setPen(QPen(QColor(128, 96, 0), 1));
        g.setBrush(QColor(240, 200, 80));
        g.drawRect(QRectF(1.5, 4.5, 13, 9));
        g.drawRect(QRectF(1.5, 3, 5, 2));
        // The open folder is the closed one with a lighter flap drawn over it.
        if (figura == ArvForma::RaizAberta) {
            g.setBrush(QColor(255, 228, 130));
            QPolygonF aba({QPointF(3.5, 7.5), QPointF(15, 7.5), QPointF(13, 13.5), QPointF(1.5, 13.5)});
            g.drawPolygon(aba);
        }
    }
    return QIcon(p);
}

// Drawn once: a large line toggles all its products.
QIcon FiguraNo(int figura) {
    // The order has to follow the picture numbers 1 to 4 of ArvForma. Being local, the array is
    // built at the first call, which has to come after the application object exists, since
    // pixmaps need it.
    static const std::array<QIcon, 4> figuras = {DesenhaFiguraNo(1), DesenhaFiguraNo(2), DesenhaFiguraNo(3),
                                                 DesenhaFiguraNo(4)};
    // Any other number, such as the 0 of a node without data, gives an empty icon.
    return figura >= 1 && figura <= 4 ? figuras[static_cast<size_t>(figura - 1)] : QIcon();
}

// The picture of each report: a price tag, stacked parts, a stock of boxes, coins over a sheet.
QPixmap FiguraRelatorio(int indice, int lado) {
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The shapes below are drawn on a grid of 64 by 64 units whatever the real side: a side of 64
    // gives a factor of 1, one of 96 gives 1.5. The pen width scales with them.
    g.scale(lado / 64.0, lado / 64.0);
    g.setPen(QPen(QColor(40, 40, 40), 1.5));
    QFont fonte(QStringLiteral("Arial"));
    fonte.setBold(true);
    switch (indice) {
    case 0: { // price table
        QPolygonF etiqueta(
            {QPointF(8, 20), QPointF(22, 8), QPointF(56, 8), QPointF(56, 56), QPointF(22, 56), QPointF(8, 44)});
        g.setBrush(QColor(250, 220, 120));
        g.drawPolygon(etiqueta);
        g.setBrush(Qt::white);
        g.drawEllipse(QPointF(18, 32), 3.5, 3.5);
        fonte.setPixelSize(18);
        g.setFont(fonte);
        g.setPen(QColor(0, 100, 0));
        g.drawText(QRectF(22, 8, 34, 48), Qt::AlignCenter, QStringLiteral("R$"));
        break;
    }
    case 1: // composition: parts put together
        g.setBrush(QColor(170, 170, 170));
        g.drawRect(QRectF(8, 40, 48, 14));
        g.setBrush(QColor(120, 160, 210));
        g.drawRect(QRectF(14, 24, 16, 16));
        g.setBrush(QColor(210, 120, 100));
        g.drawRect(QRectF(34, 24, 16, 16));
        g.setBrush(QColor(150, 200, 130));
        g.drawRect(QRectF(22, 8, 20, 16));
        break;
    case 2: // stock: boxes on a pallet
        g.setBrush(QColor(150, 110, 60));
        g.drawRect(QRectF(6, 52, 52, 6));
        g.setBrush(QColor(220, 180, 120));
        // Each box gets a short line from the middle of its top edge: the first, 22 wide from x =
        // 8, has it at x = 19, from y = 34 to 40.
        for (const QRectF& caixa : {QRectF(8, 34, 22, 18), QRectF(34, 34, 22, 18), QRectF(20, 14, 22, 20)}) {
            g.drawRect(caixa);
            g.drawLine(QPointF(caixa.center().x(), caixa.top()), QPointF(caixa.center().x(), caixa.top() + 6));
        }
        break;
    default: { // costs: coins over a sheet
        g.setBrush(Qt::white);
        g.drawRect(QRectF(10, 6, 34, 46));
        for (int y = 14; y <= 38; y += 8)
            g.drawLine(QPointF(15, y), QPointF(39, y));
        g.setBrush(QColor(230, 190, 60));
        // The coins go up by 7 units, with tops at 46, 39 and 32, and each is 10 high, so a later
        // coin covers part of the one below it.
        for (int i = 0; i < 3; ++i)
            g.drawEllipse(QRectF(32, 46 - i * 7, 26, 10));
        break;
    }
    }
    return p;
}

// The title strip holds one line: a title wider than the strip in the screen's font is drawn
// smaller rather than cut or wrapped out of the strip.
void CabeNaFaixa(QLabel* faixa) {
    QFont fonte = faixa->font();
    // Leaves about one average character free on each side, measured once in the starting font.
    const int largura = faixa->contentsRect().width() - 2 * faixa->fontMetrics().averageCharWidth();
    // Goes down half a point at a time and stops once the size is 6 or less, even if the title is
    // still too wide. A font set in pixels reports a point size of -1 and is left alone.
    while (fonte.pointSizeF() > 6 && QFontMetrics(fonte).horizontalAdvance(faixa->text()) > largura)
        fonte.setPointSizeF(fonte.pointSizeF() - 0.5);
    faixa->setFont(fonte);
}

} // namespace

// The name has to match exactly. The picture index and the report number are separate series: the
// price table has picture 0 but is report 4, and the costs have picture 3 but are report 1. The
// flag, true only for the price table, is handed to both tree queries in ColocaDados.
TipoDeRelatorio DadosDoTipo(const QString& tipoRelatorio) {
    if (tipoRelatorio == QLatin1String("TabelaVenda"))
        return {QStringLiteral("Tabela de Preço - Escolha as Linhas e Produtos"),
                0,
                true,
                4,
                QStringLiteral("Tabela de Preço sem nenhum Produto!"),
                QStringLiteral("Não existe Produto")};
    if (tipoRelatorio == QLatin1String("Composicao"))
        return {QStringLiteral("Composição - Escolha as Linhas e Produtos"),
                1,
                false,
                2,
                QStringLiteral("Tabela de Composição sem nenhum Produto!"),
                QStringLiteral("Composição - Não existe Produto")};
    if (tipoRelatorio == QLatin1String("Estoque"))
        return {QStringLiteral("Estoques - Escolha as Linhas e Produtos"),
                2,
                false,
                3,
                QStringLiteral("Tabela de Estoques sem nenhum Produto ou Insumo!"),
                QStringLiteral("Estoques - Não existe Produto ou Insumo")};
    if (tipoRelatorio == QLatin1String("TabelaCusto"))
        return {QStringLiteral("Custos - Escolha as Linhas e Produtos"),
                3,
                false,
                1,
                QStringLiteral("Tabela de Composição sem nenhum Produto ou Insumo!"),
                QStringLiteral("Tabela de Composição - Não existe Produto ou Insumo")};
    // An unknown name yields the defaults of the struct, not an error, and ColocaDados carries on
    // with them.
    return {};
}

QPoint ArvForma::Posicao(int larguraTelaTwips, int alturaTelaTwips) {
    // Integer division (\): the left operand rounded (to even on a half), then truncated.
    const auto divide = [](double a, int b) { return static_cast<int>(std::nearbyint(a)) / b; };
    // The window is centred across, but 1.3 / 2 puts 65% of the free height above it: 10000 free
    // twips give a top of 6500. With 1001 free, 1301.3 is rounded to 1301 and halved to 650.
    return {divide(larguraTelaTwips - LarguraTwips, 2), divide((alturaTelaTwips - AlturaTwips) * 1.3, 2)};
}

// Keeps a reference to the Produtela, which therefore has to outlive the dialog. The report list
// takes its database and logo path at construction, so a later change of CaminhoLogo is not passed
// on from here.
ArvForma::ArvForma(Produtela& janela, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), janela_(janela),
      lista_(RelatoriosProdutos(janela.banco(), janela.CaminhoLogo)) {
    setObjectName(QStringLiteral("ArvForma"));
    setModal(true);
    setFixedSize(EmPixels(LarguraTwips), EmPixels(AlturaTwips));

    painel_ = new QFrame(this);
    painel_->setObjectName(QStringLiteral("PainelEscolha"));
    painel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    painel_->setLineWidth(2);
    painel_->setGeometry(0, 0, EmPixels(LarguraTwips), EmPixels(AlturaTwips));

    escolha_ = new QLabel(painel_);
    escolha_->setObjectName(QStringLiteral("Escolha"));
    escolha_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    escolha_->setAlignment(Qt::AlignCenter);
    QFont negrito = escolha_->font();
    negrito.setBold(true);
    escolha_->setFont(negrito);
    escolha_->setGeometry(EmPixels(90, 90, 4752, 435));

    // The four pictures share one place and start hidden; ColocaDados shows the one of the current
    // report.
    for (int i = 0; i < 4; ++i) {
        auto* imagem = new QLabel(painel_);
        imagem->setObjectName(QStringLiteral("Imagem%1").arg(i));
        imagem->setGeometry(EmPixels(150, 660, 960, 960));
        imagem->setAlignment(Qt::AlignCenter);
        imagem->setPixmap(FiguraRelatorio(i, EmPixels(960)));
        imagem->hide();
        imagem_[static_cast<size_t>(i)] = imagem;
    }

    arv_ = new QTreeWidget(painel_);
    arv_->setObjectName(QStringLiteral("Arv"));
    arv_->setHeaderHidden(true);
    arv_->setColumnCount(1);
    arv_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Lets the view measure one row for all of them, which holds as long as the nodes keep one
    // line of text and icons of one size.
    arv_->setUniformRowHeights(true);
    arv_->setGeometry(EmPixels(1230, 660, 3612, 3780));
    connect(arv_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* no) { Arv_NodeClick(no); });
    // Only the root carries a folder picture. Opening or closing a line must leave its picture
    // alone, as that is its tick.
    connect(arv_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* no) {
        if (no == raiz_) defineFigura(no, RaizAberta);
    });
    connect(arv_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* no) {
        if (no == raiz_) defineFigura(no, RaizFechada);
    });

    struct Botao {
        const char* legenda;
        const char* dica;
    };
    // The position in this array is the index that BotaoEscolha_Click switches on.
    const Botao botoes[] = {{"OK", "Confirma escolha e segue"}, {"Cancelar", "Cancelar e Voltar"}, {"Aj&uda", "Ajuda"}};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(botoes[i].legenda), painel_);
        b->setObjectName(QStringLiteral("BotaoEscolha%1").arg(i));
        b->setToolTip(QString::fromUtf8(botoes[i].dica));
        // Keeps Enter in the tree from pressing a button.
        b->setAutoDefault(false);
        b->setGeometry(EmPixels(150, 2640 + i * 600, 960, 435));
        connect(b, &QPushButton::clicked, this, [this, i] { BotaoEscolha_Click(i); });
        botao_[static_cast<size_t>(i)] = b;
    }

    // The window has no caption bar: the title strip, the panel and the pictures drag it.
    auto* arrasto = new comum::ArrastaJanela(this);
    // The tree and the buttons are left out, so that a press on them keeps its own meaning.
    for (QWidget* w : {static_cast<QWidget*>(painel_), static_cast<QWidget*>(escolha_)})
        arrasto->Pega(w);
    for (QLabel* imagem : imagem_)
        arrasto->Pega(imagem);
    // Lets eventFilter see the keys before the tree handles them.
    arv_->installEventFilter(this);

    Posiciona();
    // Comes last because it fills the title, the pictures and the tree created above. It can open
    // message boxes, so these may appear while the constructor is still running.
    ColocaDados();
}

ArvForma::~ArvForma() = default;

void ArvForma::Posiciona() {
    const QScreen* tela = janela_.screen() ? janela_.screen() : QGuiApplication::primaryScreen();
    if (!tela) return;
    const QRect area = tela->geometry();
    // Posicao works in twips, so the screen size is converted on the way in and the corner on the
    // way out.
    const QPoint canto = Posicao(area.width() * comum::TwipsPorPixel, area.height() * comum::TwipsPorPixel);
    // On a second monitor the screen does not start at 0,0, so its own corner is added.
    move(area.topLeft() + QPoint(EmPixels(canto.x()), EmPixels(canto.y())));
}

int ArvForma::exec() {
    // ColocaDados has already told the user why there is nothing to choose; the caller sees the
    // same result as a cancel.
    if (semLinhas_) return QDialog::Rejected;
    return QDialog::exec();
}

// 0 stands for no node or a node without a picture and matches none of the four pictures.
int ArvForma::FiguraDe(const QTreeWidgetItem* no) {
    return no ? no->data(0, PapelFigura).toInt() : 0;
}

qint64 ArvForma::CodigoDe(const QTreeWidgetItem* no) {
    return no ? no->data(0, PapelCodigo).toLongLong() : 0;
}

QString ArvForma::TagDe(const QTreeWidgetItem* no) {
    return no ? no->data(0, PapelTag).toString() : QString();
}

// Picture number and icon are set together here and nowhere else; changing one alone would make
// the tree show a choice other than the one Escolhidos collects.
void ArvForma::defineFigura(QTreeWidgetItem* no, int figura) {
    no->setData(0, PapelFigura, figura);
    no->setIcon(0, FiguraNo(figura));
}

// Clears the old marks, sets up the title and picture, then reads lines and products in one query
// each and joins them by line code. Override cursors stack in Qt, so each way out has to restore
// the one set here.
void ArvForma::ColocaDados() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TipoDeRelatorio tipo = DadosDoTipo(janela_.TipoRelatorio);
    comum::BancoDados& banco = janela_.banco();
    try {
        LimpaMarcas(banco);
    } catch (const comum::ErroBanco& e) {
        // A failure here is only reported; the tree is loaded all the same.
        AvisoDeRede(e);
    }
    for (int i = 0; i < 4; ++i)
        imagem_[static_cast<size_t>(i)]->setVisible(i == tipo.imagem);
    escolha_->setText(tipo.titulo);
    CabeNaFaixa(escolha_);
    setWindowTitle(tipo.titulo);

    arv_->clear();
    raiz_ = new QTreeWidgetItem(arv_, {TextoRaiz});
    defineFigura(raiz_, RaizFechada);

    QList<QTreeWidgetItem*> linhas;
    QHash<qint64, QTreeWidgetItem*> porCodigo;
    // Tells an empty result from a failed read. After a failure the user has already seen the
    // error, so the message about no products is skipped.
    bool leu = false;
    try {
        for (const ItemDaArvore& l : LinhasDaArvore(banco, tipo.semInsumosBase)) {
            auto* no = new QTreeWidgetItem({l.nome});
            no->setData(0, PapelTag, TagLinhas);
            // The input lines start unticked, the others ticked, and the products take over the
            // state of their line further down.
            defineFigura(no, EhLinhaDeInsumos(l.nome) ? NaoEscolhido : Escolhido);
            linhas << no;
            // Products refer to their line by code, and this map finds the node for it.
            porCodigo.insert(l.codigo, no);
        }
        leu = true;
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Tabela de Linhas"), e.descricao(), e.numero());
    }
    if (linhas.isEmpty()) {
        // Restored before the message box, which would otherwise open under the wait cursor.
        QApplication::restoreOverrideCursor();
        semLinhas_ = true;
        if (leu)
            comum::MsgBox(QStringLiteral("Não existe nenhum produto"), vb::Information,
                          QStringLiteral("Nenhum produto"));
        return;
    }
    // The nodes had no parent until now; from here on the root owns them and deletes them with the
    // tree.
    raiz_->addChildren(linhas);

    // Every product in one read; a namesake keeps its own code, so each node marks its own product.
    try {
        // Products are gathered per line and added in one call for each, so the tree is not
        // updated for each node. Within a line they keep the order in which they were read.
        QHash<QTreeWidgetItem*, QList<QTreeWidgetItem*>> filhos;
        for (const ItemDaArvore& p : ProdutosDaArvore(banco, tipo.semInsumosBase)) {
            QTreeWidgetItem* linha = porCodigo.value(p.linha);
            // A product whose line was not among those read is left out of the tree.
            if (!linha) continue;
            auto* no = new QTreeWidgetItem({p.nome});
            no->setData(0, PapelTag, TagProdutos);
            no->setData(0, PapelCodigo, p.codigo);
            defineFigura(no, FiguraDe(linha));
            filhos[linha] << no;
        }
        for (auto it = filhos.begin(); it != filhos.end(); ++it)
            it.key()->addChildren(it.value());
    } catch (const comum::ErroBanco& e) {
        // The dialog still opens after this, with lines that have no products under them.
        comum::MostraErro(QStringLiteral("Tabela de Linhas"), e.descricao(), e.numero());
    }
    // Fires itemExpanded, which changes the root to the open folder.
    raiz_->setExpanded(true);
    QApplication::restoreOverrideCursor();
}

// Flips the node, then brings the rest of the tree in step: a line passes its new state down to
// its products, while a product has the state of its line worked out again. A null node or the
// root is ignored, so the space bar needs no check for a missing current node.
void ArvForma::Arv_NodeClick(QTreeWidgetItem* no) {
    if (!no || no == raiz_ || !raiz_) return;
    const int nova = FiguraDe(no) == NaoEscolhido ? Escolhido : NaoEscolhido;
    defineFigura(no, nova);
    QTreeWidgetItem* pai = no->parent();
    if (pai == raiz_) {
        for (int i = 0; i < no->childCount(); ++i)
            defineFigura(no->child(i), nova);
        return;
    }
    if (!pai) return;
    // A line is ticked when at least one of its products is. With three products ticked, removing
    // two leaves the line ticked and removing the third clears it, so a ticked line does not mean
    // that all its products are chosen.
    int daLinha = NaoEscolhido;
    for (int i = 0; i < pai->childCount(); ++i)
        if (FiguraDe(pai->child(i)) == Escolhido) daLinha = Escolhido;
    if (FiguraDe(pai) != daLinha) defineFigura(pai, daLinha);
}

// Collects product codes in tree order. The tick of a line is not looked at, so a ticked line
// without products adds nothing.
QList<qint64> ArvForma::Escolhidos() const {
    QList<qint64> codigos;
    if (!raiz_) return codigos;
    for (int i = 0; i < raiz_->childCount(); ++i) {
        const QTreeWidgetItem* linha = raiz_->child(i);
        for (int j = 0; j < linha->childCount(); ++j) {
            const QTreeWidgetItem* no = linha->child(j);
            if (FiguraDe(no) == Escolhido && CodigoDe(no) != 0) codigos << CodigoDe(no);
        }
    }
    return codigos;
}

// Writes the current choice as marks in the database and returns false if that was refused. The
// cursor is restored on both paths, before the warning on the failing one.
bool ArvForma::ColocaDadosMarca() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        MarcaProdutos(janela_.banco(), Escolhidos());
    } catch (const comum::ErroBanco& e) {
        QApplication::restoreOverrideCursor();
        AvisoDeRede(e);
        return false;
    }
    QApplication::restoreOverrideCursor();
    return true;
}

// The marks have to be written first, because the count below reads them back and ImprimeRelatorio
// is given only the report number and the list, not the codes.
void ArvForma::Confirma() {
    // A refused write keeps the window and its choices: the user may try again or cancel.
    if (!ColocaDadosMarca()) return;
    const TipoDeRelatorio tipo = DadosDoTipo(janela_.TipoRelatorio);
    int marcados = 0;
    try {
        marcados = ContaMarcados(janela_.banco());
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Marca Linhas"), e.descricao(), e.numero());
        // Unlike a refused write, a failed count closes the window, and nothing is printed.
        return accept();
    }
    if (marcados > 0)
        produtos::ImprimeRelatorio(tipo.numero, lista_);
    else
        comum::MsgBox(tipo.mensagem, vb::Information, tipo.tituloMensagem);
    // Also reached after the message about an empty choice, so the window closes in that case too.
    accept();
}

void ArvForma::BotaoEscolha_Click(int indice) {
    switch (indice) {
    case 0:
        return Confirma();
    case 1:
        return reject();
    // Covers the third button, "Ajuda", which plays a sound and leaves the window open.
    default:
        comum::TocaSom(7);
        return;
    }
}

bool ArvForma::eventFilter(QObject* objeto, QEvent* evento) {
    // The space bar works a node as a click does.
    if (objeto == arv_ && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space) {
        Arv_NodeClick(arv_->currentItem());
        // Returning true consumes the key, so the tree does not act on the space bar as well.
        return true;
    }
    // Everything else goes on to the tree, including the arrow keys that move the current node.
    return false;
}

} // namespace produtos
