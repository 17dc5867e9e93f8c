#include "Grafico.h"
#include "Twips.h"
#include "VisualizaVisor.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace comum {

Qt::BrushStyle EstiloHachura(int hachura) {
    switch (hachura) {
    case 0:
        return Qt::HorPattern;
    case 1:
        return Qt::VerPattern;
    case 2:
        return Qt::FDiagPattern;
    case 3:
        return Qt::BDiagPattern;
    case 4:
        return Qt::CrossPattern;
    case 5:
        return Qt::DiagCrossPattern;
    default:
        return Qt::SolidPattern;
    }
}

QString DataGrafico(const QString& textoPeriodo) {
    const QDate data = CDate(textoPeriodo.trimmed());
    return data.isValid() ? Format(data, QStringLiteral("dd/mm/yyyy")) : QString();
}

QString MomentoGrafico(const QDateTime& momento) {
    return Format(momento, QStringLiteral("dd/mm/yyyy  hh:mm"));
}

QString ValorGrafico(Moeda valor) {
    return Format(valor, QStringLiteral("##,##0.00"));
}

namespace {

// The chart windows draw every text in Arial (Liberation Sans where Arial is missing).
QFont FonteGrafico(int pontos, bool negrito = false) {
    QFont f(QStringLiteral("Arial"), pontos);
    f.setStyleHint(QFont::SansSerif);
    f.setBold(negrito);
    return f;
}

} // namespace

JanelaGrafico::JanelaGrafico(QWidget* parent) : QDialog(parent) {
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    auto* janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);

    painel_ = new QFrame(this);
    painel_->setObjectName(QStringLiteral("Painel"));
    painel_->setFrameShape(QFrame::StyledPanel);
    painel_->setFrameShadow(QFrame::Raised);
    botoes_ = new QHBoxLayout(painel_);
    botoes_->setContentsMargins(EmPixels(60), EmPixels(60), EmPixels(60), EmPixels(60));
    botoes_->addStretch(1);
    janela->addWidget(painel_);

    // The chart sits 60 twips in from the window's edges and below the panel.
    auto* moldura = new QVBoxLayout;
    moldura->setContentsMargins(EmPixels(60), EmPixels(60), EmPixels(60), EmPixels(60));
    janela->addLayout(moldura, 1);

    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("Area"));
    area_->setAutoFillBackground(true);
    QPalette fundo = area_->palette();
    fundo.setColor(QPalette::Window, Qt::white);
    fundo.setColor(QPalette::Base, Qt::white);
    fundo.setColor(QPalette::WindowText, Qt::black);
    fundo.setColor(QPalette::Text, Qt::black);
    // A chart looks the same whether its window is active or not: a dialog over it (the print
    // dialog, the print's progress box) then does not repaint it.
    for (int papel = 0; papel < QPalette::NColorRoles; ++papel)
        fundo.setBrush(QPalette::Inactive, QPalette::ColorRole(papel),
                       fundo.brush(QPalette::Active, QPalette::ColorRole(papel)));
    area_->setPalette(fundo);
    moldura->addWidget(area_);

    auto* coluna = new QVBoxLayout(area_);
    coluna->setContentsMargins(8, 6, 8, 6);
    coluna->setSpacing(2);
    titulo_ = new QLabel(area_);
    titulo_->setObjectName(QStringLiteral("Titulo"));
    titulo_->setAlignment(Qt::AlignCenter);
    titulo_->setFont(FonteGrafico(14, true));
    titulo_->setWordWrap(true);
    coluna->addWidget(titulo_);
    linhas_ = new QVBoxLayout;
    linhas_->setSpacing(0);
    coluna->addLayout(linhas_);
    corpo_ = new QHBoxLayout;
    corpo_->setSpacing(6);
    coluna->addLayout(corpo_, 1);

    posiciona();
}

void JanelaGrafico::posiciona() {
    // Eight tenths of the screen, centred.
    QScreen* tela = QGuiApplication::primaryScreen();
    if (!tela) {
        resize(800, 600);
        return;
    }
    const QRect r = tela->availableGeometry();
    const int largura = r.width() * 8 / 10;
    const int altura = r.height() * 8 / 10;
    setGeometry(r.left() + (r.width() - largura) / 2, r.top() + (r.height() - altura) / 2, largura, altura);
}

QPushButton* JanelaGrafico::criaBotao(int indice, const QString& legenda, const QString& dica) {
    auto* b = new QPushButton(legenda, painel_);
    b->setObjectName(QStringLiteral("Botao%1").arg(indice));
    if (!dica.isEmpty()) b->setToolTip(dica);
    b->setAutoDefault(false);
    // Buttons come first in the panel, check boxes after them.
    int antes = 0;
    for (auto* outro : botao_)
        if (outro->objectName().mid(5).toInt() < indice) ++antes;
    botoes_->insertWidget(antes, b);
    botao_ << b;
    return b;
}

QCheckBox* JanelaGrafico::criaHachura(int indice, const QString& legenda, int posicao) {
    auto* c = new QCheckBox(legenda, painel_);
    c->setObjectName(QStringLiteral("Hachura%1").arg(indice));
    botoes_->insertWidget(posicao >= 0 ? std::min(posicao, botoes_->count() - 1) : botoes_->count() - 1, c);
    hachura_ << c;
    return c;
}

QPushButton* JanelaGrafico::Botao(int indice) const {
    return painel_->findChild<QPushButton*>(QStringLiteral("Botao%1").arg(indice));
}

QCheckBox* JanelaGrafico::Hachura(int indice) const {
    return painel_->findChild<QCheckBox*>(QStringLiteral("Hachura%1").arg(indice));
}

QString JanelaGrafico::Titulo() const {
    return titulo_->text();
}

void JanelaGrafico::defineTitulo(const QString& titulo) {
    titulo_->setText(titulo);
    titulo_->setVisible(!titulo.isEmpty());
}

void JanelaGrafico::defineSubtitulos(const QStringList& linhas) {
    while (QLayoutItem* item = linhas_->takeAt(0)) {
        if (QWidget* w = item->widget()) delete w;
        delete item;
    }
    subtitulos_ = linhas;
    for (int i = 0; i < linhas.size(); ++i) {
        // "left|centre|right": the charts use the left and right parts.
        const QStringList partes = linhas[i].split(QLatin1Char('|'));
        auto* linha = new QWidget(area_);
        linha->setObjectName(QStringLiteral("Subtitulo%1").arg(i + 1));
        auto* h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        const Qt::Alignment lados[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        for (int p = 0; p < 3; ++p) {
            auto* rotulo = new QLabel(partes.value(p), linha);
            rotulo->setTextFormat(Qt::PlainText);
            rotulo->setFont(FonteGrafico(9));
            rotulo->setAlignment(lados[p] | Qt::AlignVCenter);
            h->addWidget(rotulo, 1);
        }
        linhas_->addWidget(linha);
    }
}

namespace {

// A caption as the window shows it: its font, colour, alignment and wrapping, in its place.
void DesenhaRotulo(QPainter& p, const QLabel* rotulo, const QRect& lugar) {
    p.setFont(rotulo->font());
    p.setPen(rotulo->palette().color(QPalette::WindowText));
    const QRect texto = rotulo->contentsRect().translated(lugar.topLeft());
    p.drawText(texto, int(rotulo->alignment()) | (rotulo->wordWrap() ? Qt::TextWordWrap : 0), rotulo->text());
}

// What a graphics view shows of its scene, drawn from the scene itself: the view is not painted,
// and the chart in it keeps its place, size and zoom.
void DesenhaCena(QPainter& p, const QGraphicsView* visor, const QWidget* area) {
    if (!visor->scene()) return;
    const QWidget* porta = visor->viewport();
    const QRectF alvo(porta->mapTo(area, QPoint()), QSizeF(porta->size()));
    const QRectF origem = visor->mapToScene(porta->rect()).boundingRect();
    p.setRenderHints(visor->renderHints());
    visor->scene()->render(&p, alvo, origem, Qt::IgnoreAspectRatio);
}

} // namespace

void JanelaGrafico::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Nothing in a chart takes the keyboard or shows a selection, yet a chart's scene and a table's
    // viewport repaint whole when the window is activated or not: a dialog over the window (the
    // print dialog, the print's progress box) would redraw every bar and row.
    semAtivacao_.clear();
    for (QGraphicsView* visor : area_->findChildren<QGraphicsView*>())
        if (visor->scene()) semAtivacao_ << visor->scene();
    for (QAbstractItemView* tabela : area_->findChildren<QAbstractItemView*>())
        if (!qobject_cast<QGraphicsView*>(tabela)) semAtivacao_ << tabela->viewport();
    for (QObject* o : semAtivacao_)
        o->installEventFilter(this);
}

bool JanelaGrafico::eventFilter(QObject* objeto, QEvent* evento) {
    if ((evento->type() == QEvent::WindowActivate || evento->type() == QEvent::WindowDeactivate) &&
        semAtivacao_.contains(objeto))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

bool JanelaGrafico::desenhaParte(QPainter&, QWidget*) {
    return false;
}

bool JanelaGrafico::DesenhaArea(QPainter& p, const std::function<bool()>& segue) {
    // Parents before their children, siblings in their stacking order, as the screen paints them.
    const std::function<bool(QWidget*)> desenhaFilhos = [&](QWidget* pai) {
        for (QObject* o : pai->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow() || w->isHidden()) continue;
            if (!continuaDesenho()) return false;
            const QRect lugar(w->mapTo(area_, QPoint()), w->size());
            p.save();
            p.setClipRect(lugar, Qt::IntersectClip);
            bool ok = true;
            if (!desenhaParte(p, w)) {
                if (auto* rotulo = qobject_cast<QLabel*>(w))
                    DesenhaRotulo(p, rotulo, lugar);
                else if (auto* visor = qobject_cast<QGraphicsView*>(w))
                    DesenhaCena(p, visor, area_);
                else
                    ok = desenhaFilhos(w);
            }
            p.restore();
            if (!ok || parado_) return false;
        }
        return true;
    };
    segue_ = &segue;
    parado_ = false;
    p.save();
    p.fillRect(QRect(QPoint(), area_->size()), area_->palette().color(QPalette::Window));
    const bool ok = desenhaFilhos(area_);
    p.restore();
    segue_ = nullptr;
    return ok && !parado_;
}

bool JanelaGrafico::continuaDesenho() {
    if (!parado_ && segue_ && *segue_ && !(*segue_)()) parado_ = true;
    return !parado_;
}

bool JanelaGrafico::ImprimeGrafico() {
    DialogoImpressao* dialogo = servicos().impressao;
    if (!dialogo) return false;
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageOrientation(QPageLayout::Landscape);
    impressora.setDocName(windowTitle());
    if (!dialogo->escolhe(impressora, QStringLiteral("Imprimir"))) return false;

    // The page is drawn aside first: a cancel while it is drawn sends nothing to the printer.
    ProgressoImpressao progresso(this, windowTitle(), impressora, 1);
    if (!progresso.continua()) return false;
    QPicture pagina;
    {
        QPainter aParte(&pagina);
        const bool inteira = DesenhaArea(aParte, [&progresso] {
            QCoreApplication::processEvents();
            return !progresso.cancelado();
        });
        aParte.end();
        if (!inteira) return false;
    }
    QCoreApplication::processEvents();
    if (progresso.cancelado()) return false;

    // Texts and lines keep the sizes they have on screen: the printer counts in the same dots per
    // inch as the drawing, and the drawing is scaled to fit the page.
    impressora.setResolution(pagina.logicalDpiY());
    const QString arquivo = impressora.outputFormat() == QPrinter::PdfFormat ? impressora.outputFileName() : QString();
    QPainter p;
    bool ok = p.begin(&impressora);
    if (ok) {
        const QRectF folha = impressora.pageLayout().paintRectPixels(impressora.resolution());
        const QSize tamanho = area_->size();
        const double escala =
            std::min(folha.width() / std::max(1, tamanho.width()), folha.height() / std::max(1, tamanho.height()));
        p.translate((folha.width() - tamanho.width() * escala) / 2, (folha.height() - tamanho.height() * escala) / 2);
        p.scale(escala, escala);
        p.drawPicture(0, 0, pagina);
        ok = p.end();
    }
    if (!ok) {
        // A file the printer could not finish is no printout.
        if (!arquivo.isEmpty()) QFile::remove(arquivo);
        MsgBox(QStringLiteral("Não foi possível imprimir o gráfico."), vb::OKOnly | vb::Exclamation,
               QStringLiteral("Imprimir"));
    }
    return ok;
}

} // namespace comum
