#include "Grafico.h"
#include "Twips.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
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

bool JanelaGrafico::ImprimeGrafico() {
    DialogoImpressao* dialogo = servicos().impressao;
    if (!dialogo) return false;
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageOrientation(QPageLayout::Landscape);
    impressora.setDocName(windowTitle());
    if (!dialogo->escolhe(impressora, QStringLiteral("Imprimir"))) return false;

    QPainter p;
    bool ok = p.begin(&impressora);
    if (ok) {
        // The area as it is on screen, scaled to fit the page and centred on it.
        const QRectF pagina = impressora.pageLayout().paintRectPixels(impressora.resolution());
        const QSize tamanho = area_->size();
        const double escala =
            std::min(pagina.width() / std::max(1, tamanho.width()), pagina.height() / std::max(1, tamanho.height()));
        p.translate((pagina.width() - tamanho.width() * escala) / 2, (pagina.height() - tamanho.height() * escala) / 2);
        p.scale(escala, escala);
        area_->render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        ok = p.end();
    }
    if (!ok)
        MsgBox(QStringLiteral("Não foi possível imprimir o gráfico."), vb::OKOnly | vb::Exclamation,
               QStringLiteral("Imprimir"));
    return ok;
}

} // namespace comum
