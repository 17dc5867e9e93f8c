/*
 * Builds the resize dialog and turns what is typed in it into calls on the Logo window. The
 * constructor lays out three frames on the same spot, and mostraQuadro shows the one that belongs
 * to the chosen option. On OK, Reamostrando reads the fields of the checked option through Numero,
 * narrows percentages and pixel sizes with Inteiro16, and hands the result to Logo; the scale
 * factor skips the narrowing. A timer started at the end of construction keeps calling Posiciona,
 * which follows the state and position of the logo window.
 */
#include "Anexo.h"
#include "Logo.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "ui/CaixaEntrada.h"
#include "ui/FonteFormulario.h"
#include "ui/Twips.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <cmath>
#include <optional>

namespace produtos {

namespace {

QRect Lugar(int esquerda, int topo, int largura, int altura) {
    return comum::EmPixels(esquerda, topo, largura, altura);
}

// The runtime's conversion to a 16-bit integer: rounded to the nearest, halves to even. Nothing
// for a text that is no number; `estourou` for one past the range.
std::optional<int> Inteiro16(double valor, bool& estourou) {
    const double r = std::nearbyint(valor); // the default rounding mode takes halves to even
    // The range is tested after rounding: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768
    // and is refused. The flag is only set, not cleared, so one flag can serve several calls.
    if (r < -32768 || r > 32767) {
        estourou = true;
        return std::nullopt;
    }
    return int(r);
}

// Infinity and NaN count as no number. Inteiro16 relies on this: NaN fails both of its range
// comparisons and would reach the cast to int.
std::optional<double> Numero(const QString& texto) {
    bool ok = false;
    const double v = comum::NumeroBR(texto.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

} // namespace

Anexo::Anexo(Logo* logo) : QDialog(logo), logo_(logo) {
    setWindowTitle(QStringLiteral("Reamostrar Imagem"));
    setFixedSize(comum::EmPixels(3510), comum::EmPixels(3645));
    setFont(comum::FonteFormulario(font()));

    auto* icone = new QLabel(this);
    icone->setObjectName(QStringLiteral("Image1"));
    icone->setGeometry(Lugar(2640, 420, 480, 480));
    icone->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));

    // The three arrays share one index, so option i + 1 opens frame i + 1. The tops do not follow
    // it: Pixels (180) stands first on screen, then Porcentagem (540) and Escala (900).
    const char* legendas[3] = {"&Porcentagem", "Pi&xels", "&Escala"};
    const int topos[3] = {540, 180, 900};
    const char* titulos[3] = {"Porcentagem", "Pixels", "Escala"};
    for (int i = 0; i < 3; ++i) {
        opcao_[i] = new QRadioButton(QString::fromUtf8(legendas[i]), this);
        opcao_[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        opcao_[i]->setGeometry(Lugar(240, topos[i], 2200, 255));
        quadro_[i] = new QGroupBox(QString::fromUtf8(titulos[i]), this);
        quadro_[i]->setObjectName(QStringLiteral("Frame%1").arg(i + 1));
        quadro_[i]->setGeometry(Lugar(240, 1290, 3015, 1455));
        connect(opcao_[i], &QRadioButton::clicked, this, [this, i] { mostraQuadro(i + 1); });
    }

    // `quadro` counts from 1, hence the - 1 below, and `topo` is measured inside that frame.
    struct Campo {
        int quadro;
        int topo;
        const char* rotulo;
        bool porcento;
    };
    // The order of the rows fixes the field indexes that Reamostrando reads: 0 and 1 percentages,
    // 2 and 3 pixels, 4 the factor.
    const Campo campos[5] = {{1, 360, "&Horizontal:", true},
                             {1, 840, "&Vertical:", true},
                             {2, 360, "&Horizontal:", false},
                             {2, 840, "&Vertical:", false},
                             {3, 660, "&Valor", false}};
    for (int i = 0; i < 5; ++i) {
        QGroupBox* q = quadro_[campos[i].quadro - 1];
        texto_[i] = new QLineEdit(q);
        texto_[i]->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        texto_[i]->setGeometry(Lugar(1200, campos[i].topo, 735, 285));
        auto* rotulo = new QLabel(QString::fromUtf8(campos[i].rotulo), q);
        rotulo->setGeometry(Lugar(120, campos[i].topo, 1020, 285));
        rotulo->setBuddy(texto_[i]);
        if (campos[i].porcento) {
            auto* pc = new QLabel(QStringLiteral("%"), q);
            pc->setGeometry(Lugar(2010, campos[i].topo, 300, 285));
        }
    }

    const char* botoes[2] = {"OK", "Cancelar"};
    const int esquerdas[2] = {450, 1770};
    for (int i = 0; i < 2; ++i) {
        botao_[i] = new QPushButton(QString::fromUtf8(botoes[i]), this);
        botao_[i]->setObjectName(QStringLiteral("BotaoProcura%1").arg(i));
        botao_[i]->setGeometry(Lugar(esquerdas[i], 2970, 1215, 375));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field
        // would then press one.
        botao_[i]->setAutoDefault(false);
    }
    connect(botao_[0], &QPushButton::clicked, this, &Anexo::Reamostrando);
    connect(botao_[1], &QPushButton::clicked, this, &QDialog::reject);

    // The design's tab indexes.
    QWidget* ordem[] = {opcao_[0], opcao_[1], texto_[0], texto_[1], texto_[2],
                        texto_[3], opcao_[2], texto_[4], botao_[1], botao_[0]};
    // Each call places one widget after the previous one, so the pairs have to be set from the
    // first to the last.
    for (std::size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    // Text5 takes a number with a decimal comma: a point becomes a comma, one comma at most.
    new comum::GanchoTecla(texto_[4], [this](int& codigo) {
        if (codigo == '.') codigo = ',';
        if (codigo >= '0' && codigo <= '9') return;
        // Control codes such as backspace (8) and tab (9) pass. Enter (13) is swallowed and moves
        // the focus on instead.
        if (codigo >= 0 && codigo <= 13) {
            if (codigo == 13) {
                codigo = 0;
                focusNextChild();
            }
            return;
        }
        // With "1,5" in the field a second comma falls through to the 0 below, as do letters and
        // signs.
        if (codigo == ',' && !texto_[4]->text().contains(QLatin1Char(','))) return;
        codigo = 0;
    });

    // Loading: the pixel frame with the present size, the percentages at 100 and the factor 1.
    opcao_[1]->setChecked(true);
    // setChecked does not emit `clicked`, so the frame has to be shown by hand here.
    mostraQuadro(2);
    texto_[0]->setText(QStringLiteral("100"));
    texto_[1]->setText(QStringLiteral("100"));
    // The size is read once. The fields are not refreshed after an OK, so they keep what was typed
    // while the picture changes.
    const QSize tamanho = logo_->TamanhoTwips();
    texto_[2]->setText(QString::number(tamanho.width() / comum::TwipsPorPixel));
    texto_[3]->setText(QString::number(tamanho.height() / comum::TwipsPorPixel));
    texto_[4]->setText(QStringLiteral("1"));

    timer_ = new QTimer(this);
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, &Anexo::Posiciona);
    timer_->start();
    Posiciona();
}

void Anexo::mostraQuadro(int numero) {
    for (int i = 0; i < 3; ++i)
        quadro_[i]->setVisible(i + 1 == numero);
}

// Text that is no number ends the call silently, while a size past 16 bits gives the message; in
// both cases Logo is not called.
void Anexo::Reamostrando() {
    bool estourou = false;
    const auto muitoGrande = [] {
        comum::MsgBox(QStringLiteral("Esta imagem é muito grande."), comum::vb::Critical,
                      comum::programa().identidade.titulo);
    };
    if (opcao_[0]->isChecked()) {
        const auto h = Numero(texto_[0]->text());
        const auto v = Numero(texto_[1]->text());
        if (!h || !v) return;
        const auto ph = Inteiro16(*h, estourou);
        const auto pv = Inteiro16(*v, estourou);
        // Both values are converted before this test. With the flag still clear both optionals
        // hold a value, so they can be dereferenced below.
        if (estourou) return muitoGrande();
        logo_->PixSize(*ph, *pv);
    } else if (opcao_[1]->isChecked()) {
        const auto h = Numero(texto_[2]->text());
        const auto v = Numero(texto_[3]->text());
        if (!h || !v) return;
        // The limit applies to twips, not pixels. At 15 twips to the pixel, 2184 pixels give 32760
        // and fit, while 2185 give 32775 and are refused.
        const auto largura = Inteiro16(*h * comum::TwipsPorPixel, estourou);
        const auto altura = Inteiro16(*v * comum::TwipsPorPixel, estourou);
        if (estourou) return muitoGrande();
        logo_->ReSize(*largura, *altura);
    } else if (opcao_[2]->isChecked()) {
        const auto f = Numero(texto_[4]->text());
        if (!f) return;
        // The factor goes on unrounded, so 0,5 stays one half.
        logo_->ScaleSize(*f);
    }
}

void Anexo::Posiciona() {
    const Qt::WindowStates estado = logo_->windowState();
    if (estado & Qt::WindowMinimized) {
        hide();
        return;
    }
    // A maximized logo window leaves no room at its right edge, so the dialog stays where it is.
    if (estado & Qt::WindowMaximized) return;
    // frameGeometry includes the borders and title bar, and move also places the outer frame, so
    // the two windows touch without overlapping.
    move(logo_->frameGeometry().x() + logo_->frameGeometry().width(), logo_->frameGeometry().y());
}

} // namespace produtos
