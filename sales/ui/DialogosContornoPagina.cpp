/*
 * Runs two modal dialogs, one for a paragraph's border and one for the page's size and margins,
 * with the conversions and checks behind them. Each constructor loads the current values into its
 * boxes, and its OK handler reads them back into members before accepting. The border dialog also
 * tracks which check boxes were clicked, so its result tells a part switched off from one left
 * alone. In the page dialog, paper list and size boxes drive each other, and every text change
 * decides again whether OK is enabled. Measures are kept in twips, 20 to a point.
 */
#include "DialogosContornoPagina.h"

#include "core/VB.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace vendas {

namespace {

// The check boxes' bits, in the order of frmFramesDlg::Caixa.
constexpr std::array<int, 7> BitsCaixas{1, 2, 4, 8, 16, 64, 128};

QPushButton* Botao(QWidget* pai, const char* texto, const char* nome) {
    auto* b = new QPushButton(QString::fromUtf8(texto), pai);
    b->setObjectName(QLatin1String(nome));
    // QDialog makes its push buttons auto-default, so a focused Cancel would take Enter. With this
    // off, Enter goes to the button the dialog sets as default.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Builds the border value from the boxes touched (mascara) and their final state (marcados); an
// untouched box adds nothing. For the five parts, a checked box adds its bit and a cleared one
// adds the bit shifted eight places up. With mascara 3 and marcados 1 the result is 1 + 2 * 256 =
// 513.
int ValorContornoEscrito(int mascara, int marcados) {
    int valor = 0;
    for (int bit : {1, 2, 4, 8, 16})
        if (mascara & bit) valor += (marcados & bit) ? bit : bit * 256;
    // These two don't follow the shifted pattern: 128 is added only when checked, while a touched
    // 64 adds 64 when checked and 32 when cleared.
    if ((mascara & 128) && (marcados & 128)) valor += 128;
    if (mascara & 64) valor += (marcados & 64) ? 64 : 32;
    return valor;
}

// Reads a measure in points and returns twips, or -1 for an empty box, the same mark the
// constructor shows as blank. The number is rounded to a whole point and held within minimo and
// maximo: "15 pt" with limits 1 and 12 gives 12 points, so 240.
int PontosEmTwips(const QString& texto, int minimo, int maximo) {
    if (texto.isEmpty()) return -1;
    double v = comum::Val(texto);
    if (!std::isfinite(v)) v = 0;
    // Narrowed before the cast, because converting a double outside the int range is undefined;
    // the real limits are applied to the integer afterwards.
    v = std::clamp(v, -1e6, 1e6);
    const int pontos = std::clamp(static_cast<int>(std::nearbyint(v)), minimo, maximo);
    return pontos * 20;
}

frmFramesDlg::frmFramesDlg(const Contorno& atual, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmFramesDlg"));
    setWindowTitle(QStringLiteral("Contorno do Parágrafo"));

    auto* partes = new QGroupBox(QStringLiteral("Partes:"), this);
    auto* estilos = new QGroupBox(QStringLiteral("Estilos:"), this);
    const char* textos[7] = {"&Esquerda",      "&Direita",         "&Topo", "&Base", "Linhas T&abulador",
                             "Linhas &Duplas", "Linhas Conectadas"};
    const char* nomes[7] = {"chkLeft",        "chkRight",          "chkTop", "chkBottom", "chkTabLines",
                            "chkDoubleLines", "chkConnectedFrames"};
    auto* lp = new QVBoxLayout(partes);
    auto* le = new QVBoxLayout(estilos);
    // The index ties texts, names and BitsCaixas together, so all three must keep the same order.
    // The first five are the parts, the last two the styles.
    for (size_t i = 0; i < 7; ++i) {
        caixas_[i] = new QCheckBox(QString::fromUtf8(textos[i]), i < 5 ? partes : estilos);
        caixas_[i]->setObjectName(QLatin1String(nomes[i]));
        (i < 5 ? lp : le)->addWidget(caixas_[i]);
    }

    auto* rotuloLargura = new QLabel(QStringLiteral("Espessura da &Linha:"), estilos);
    largura_cb_ = new QComboBox(estilos);
    largura_cb_->setObjectName(QStringLiteral("cboLineWidth"));
    largura_cb_->setEditable(true);
    rotuloLargura->setBuddy(largura_cb_);
    auto* rotuloDistancia = new QLabel(QStringLiteral("Distância do &Texto:"), estilos);
    distancia_cb_ = new QComboBox(estilos);
    distancia_cb_->setObjectName(QStringLiteral("cboTextDistance"));
    distancia_cb_->setEditable(true);
    rotuloDistancia->setBuddy(distancia_cb_);
    le->addWidget(rotuloLargura);
    le->addWidget(largura_cb_);
    le->addWidget(rotuloDistancia);
    le->addWidget(distancia_cb_);

    ok_ = Botao(this, "OK", "cmdOK");
    ok_->setDefault(true);
    cancela_ = Botao(this, "Cancelar", "cmdCancel");
    connect(ok_, &QPushButton::clicked, this, &frmFramesDlg::cmdOK_Click);
    connect(cancela_, &QPushButton::clicked, this, &QDialog::reject);
    auto* botoes = new QVBoxLayout;
    botoes->addWidget(ok_);
    botoes->addWidget(cancela_);
    botoes->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(partes);
    layout->addWidget(estilos);
    layout->addLayout(botoes);

    // The load: the boxes from the value, then the mask cleared, so only the user's clicks count.
    for (size_t i = 0; i < 7; ++i)
        caixas_[i]->setChecked((atual.valor & BitsCaixas[i]) != 0);
    mascara_ = 0;
    // clicked comes from the user and not from setChecked. A bit stays in the mask once set, so a
    // box clicked twice is still written, with the state it ended in.
    for (size_t i = 0; i < 7; ++i)
        connect(caixas_[i], &QCheckBox::clicked, this, [this, i] { mascara_ |= BitsCaixas[i]; });
    for (int p = 1; p <= 12; ++p)
        largura_cb_->addItem(QStringLiteral(" %1 pt").arg(p));
    for (int p = 0; p <= 12; ++p)
        distancia_cb_->addItem(QStringLiteral(" %1 pt").arg(p));
    // A typed measure is read, never added to the lists.
    largura_cb_->setInsertPolicy(QComboBox::NoInsert);
    distancia_cb_->setInsertPolicy(QComboBox::NoInsert);
    // Filling an empty combo box selects its first item. The selection is dropped before the edit
    // text is set, since changing the index rewrites that text.
    largura_cb_->setCurrentIndex(-1);
    distancia_cb_->setCurrentIndex(-1);
    largura_cb_->setEditText(atual.espessura != -1 ? comum::TextoBR(atual.espessura / 20.0) + QStringLiteral(" pt")
                                                   : QString());
    distancia_cb_->setEditText(atual.distancia != -1 ? comum::TextoBR(atual.distancia / 20.0) + QStringLiteral(" pt")
                                                     : QString());
}

int frmFramesDlg::marcados() const {
    int m = 0;
    for (size_t i = 0; i < 7; ++i)
        if (caixas_[i]->isChecked()) m |= BitsCaixas[i];
    return m;
}

void frmFramesDlg::cmdOK_Click() {
    valor_ = ValorContornoEscrito(mascara_, marcados());
    largura_ = PontosEmTwips(largura_cb_->currentText(), 1, 12);
    distancia_ = PontosEmTwips(distancia_cb_->currentText(), 0, 12);
    accept();
}

// Portrait sizes in twips, in the order of the combo box, so an index serves both. "User Defined"
// must stay last, at index 5: SelecionaPapel returns 5 for no match, and its zero size is never
// compared or written to the boxes.
const std::array<Papel, 6>& ListaPapeis() {
    static const std::array<Papel, 6> lista{{{"A4", 11906, 16837},
                                             {"A5", 8418, 11906},
                                             {"B5", 9978, 14174},
                                             {"Letter", 12240, 15840},
                                             {"Legal", 12240, 20160},
                                             {"User Defined", 0, 0}}};
    return lista;
}

// Finds the paper whose width and height both differ by less than 5 twips, which absorbs rounding
// in the boxes' text. 11902 x 16837 is A4 (off by 4), while 11901 x 16837 gives 5. A landscape
// page matches none of these portrait sizes.
int SelecionaPapel(qint64 largura, qint64 altura) {
    constexpr qint64 limite = std::numeric_limits<qint16>::max();
    if (largura < -limite || largura > limite || altura < -limite || altura > limite) return 5;
    for (int i = 0; i < 5; ++i) {
        const Papel& p = ListaPapeis()[static_cast<size_t>(i)];
        if (std::abs(p.largura - largura) < 5 && std::abs(p.altura - altura) < 5) return i;
    }
    return 5;
}

// Each margin must lie between 1 and the page dimension it is measured along, and both dimensions
// must be at least 1.
bool MedidasValidas(const RegistroPagina& p) {
    const qint64 largura = p.PageWidth, altura = p.PageHeight;
    if (p.PageMarginL > largura || p.PageMarginL < 1) return false;
    if (p.PageMarginR > largura || p.PageMarginR < 1) return false;
    if (p.PageMarginT > altura || p.PageMarginT < 1) return false;
    if (p.PageMarginB > altura || p.PageMarginB < 1) return false;
    // The doubled width has to fit in 16 bits, so the widest page is 16383 (32766 doubled); 16384
    // fails. The height may go up to 32767.
    if (2 * largura > 32767 || largura < 1) return false;
    if (altura > 32767 || altura < 1) return false;
    return true;
}

frmPageDlg::frmPageDlg(const RegistroPagina& pagina, QWidget* parent) : QDialog(parent), pagina_(pagina) {
    setObjectName(QStringLiteral("frmPageDlg"));
    setWindowTitle(QStringLiteral("Formato da Página"));

    auto* quadroPagina = new QGroupBox(QStringLiteral("&Página"), this);
    auto* quadroMargens = new QGroupBox(QStringLiteral("Margens da Página"), this);
    papel_ = new QComboBox(quadroPagina);
    papel_->setObjectName(QStringLiteral("cboPaperSize"));
    const char* rotulos[6] = {"&Esquerda:", "&Topo:", "&Direita:", "&Base:", "&Largura:", "&Altura:"};
    const char* nomes[6] = {"txtLeftMargin",   "txtTopMargin",  "txtRightMargin",
                            "txtBottomMargin", "txtPaperWidth", "txtPaperHeight"};
    auto* gp = new QGridLayout(quadroPagina);
    gp->addWidget(papel_, 0, 0, 1, 3);
    auto* gm = new QGridLayout(quadroMargens);
    for (size_t i = 0; i < 6; ++i) {
        QWidget* quadro = i < 4 ? static_cast<QWidget*>(quadroMargens) : quadroPagina;
        auto* rotulo = new QLabel(QString::fromUtf8(rotulos[i]), quadro);
        caixas_[i] = new QLineEdit(quadro);
        caixas_[i]->setObjectName(QLatin1String(nomes[i]));
        caixas_[i]->setMaximumWidth(70);
        rotulo->setBuddy(caixas_[i]);
        unidades_[i] = new QLabel(RotuloUnidade(), quadro);
        QGridLayout* g = i < 4 ? gm : gp;
        // Margins take rows 0 to 3 of their own grid. Width and height (4 and 5) become rows 1 and
        // 2, below the paper list in row 0.
        const int linha = i < 4 ? static_cast<int>(i) : static_cast<int>(i) - 3;
        g->addWidget(rotulo, linha, 0);
        g->addWidget(caixas_[i], linha, 1);
        g->addWidget(unidades_[i], linha, 2);
    }

    ok_ = Botao(this, "Ok", "btnOK");
    ok_->setDefault(true);
    cancela_ = Botao(this, "Cancelar", "btnCancel");
    connect(ok_, &QPushButton::clicked, this, &frmPageDlg::btnOK_Click);
    connect(cancela_, &QPushButton::clicked, this, &QDialog::reject);
    auto* botoes = new QVBoxLayout;
    botoes->addWidget(ok_);
    botoes->addWidget(cancela_);
    botoes->addStretch(1);
    auto* quadros = new QVBoxLayout;
    quadros->addWidget(quadroPagina);
    quadros->addWidget(quadroMargens);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(quadros, 1);
    layout->addLayout(botoes);
    // Tab walks the boxes as they stand: the paper, its width and height, then the four margins.
    const std::array<QWidget*, 9> ordem{papel_,     caixas_[4], caixas_[5], caixas_[0], caixas_[1],
                                        caixas_[2], caixas_[3], ok_,        cancela_};
    for (size_t i = 1; i < ordem.size(); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);

    // The load.
    for (const Papel& p : ListaPapeis())
        papel_->addItem(QLatin1String(p.nome));
    const std::array<int, 6> medidas{pagina.PageMarginL, pagina.PageMarginT, pagina.PageMarginR,
                                     pagina.PageMarginB, pagina.PageWidth,   pagina.PageHeight};
    for (size_t i = 0; i < 6; ++i) {
        // Connected before the text is set, so revalida already runs during the load, with later
        // boxes still empty. ok_ must exist by now, and the call closing the constructor gives the
        // state that counts.
        connect(caixas_[i], &QLineEdit::textChanged, this, &frmPageDlg::revalida);
        caixas_[i]->setText(Twips2DlgString(medidas[i]));
    }
    caixas_[4]->installEventFilter(this);
    caixas_[5]->installEventFilter(this);
    // activated fires on a user's choice only, not on setCurrentIndex, which is why
    // SelecionaFormato calls papelEscolhido itself.
    connect(papel_, &QComboBox::activated, this, &frmPageDlg::papelEscolhido);
    SelecionaFormato();
    revalida();
}

// Starts from a copy of pagina_, so fields without a box keep their values.
RegistroPagina frmPageDlg::lidas() const {
    RegistroPagina p = pagina_;
    auto le = [this](int i) {
        const qint64 t = DlgString2Twips(caixas_[static_cast<size_t>(i)]->text());
        // Clamped so the narrowing to int keeps sign and size: an outsized measure stays far above
        // 32767 and still fails MedidasValidas.
        return static_cast<int>(
            std::clamp<qint64>(t, std::numeric_limits<int>::min() / 4, std::numeric_limits<int>::max() / 4));
    };
    p.PageMarginL = le(0);
    p.PageMarginT = le(1);
    p.PageMarginR = le(2);
    p.PageMarginB = le(3);
    p.PageWidth = le(4);
    p.PageHeight = le(5);
    return p;
}

bool frmPageDlg::PodeConfirmar() const {
    return MedidasValidas(lidas());
}

void frmPageDlg::revalida() {
    if (ok_) ok_->setEnabled(PodeConfirmar());
}

// Picks the paper matching the typed size, then snaps the boxes to its exact measures: 11904 x
// 16835 becomes 11906 x 16837. Without a match the list shows "User Defined" and the boxes stay as
// typed.
void frmPageDlg::SelecionaFormato() {
    const RegistroPagina p = lidas();
    const int indice = SelecionaPapel(p.PageWidth, p.PageHeight);
    papel_->setCurrentIndex(indice);
    papelEscolhido(indice);
}

void frmPageDlg::papelEscolhido(int indice) {
    if (indice < 0 || indice >= 5) return; // "User Defined" keeps what the boxes hold
    const Papel& p = ListaPapeis()[static_cast<size_t>(indice)];
    // Each setText that changes a box triggers revalida, first with the new width beside the old
    // height; the second one settles the OK button.
    caixas_[4]->setText(Twips2DlgString(p.largura));
    caixas_[5]->setText(Twips2DlgString(p.altura));
}

// Matching waits until the width or height box loses focus, so a half-typed number isn't replaced.
// The event is passed on, as the line edit needs it too.
bool frmPageDlg::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut && (objeto == caixas_[4] || objeto == caixas_[5])) SelecionaFormato();
    return QDialog::eventFilter(objeto, evento);
}

// pagina_ is replaced only after the check passes, so a cancelled dialog still holds the page it
// was opened with.
void frmPageDlg::btnOK_Click() {
    if (!PodeConfirmar()) return;
    pagina_ = lidas();
    accept();
}

} // namespace vendas
