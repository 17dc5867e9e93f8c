/*
 * Drives two rows of push buttons laid under a control of the window and reports presses as
 * signals carrying the button's index in its row. The constructors build the rows, the position
 * methods compute geometry in the coordinates of the common parent, and the show methods swap one
 * row for the other. Enabling follows the record position and is separate from showing, though the
 * filtered row's end rules look at whether it is visible. A single event filter on the buttons
 * handles hover and keys, and a row of four leaves the filtered array null, which the methods test
 * before using it.
 */
#include "BotoesMovimento.h"
#include "Twips.h"
#include "core/Sons.h"
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace comum {

namespace {

constexpr int AlturaBotao = 288; // twips

void focaSeHabilitado(QPushButton* primeiro, QPushButton* segundo) {
    if (primeiro->isEnabled())
        primeiro->setFocus();
    else if (segundo->isEnabled())
        segundo->setFocus();
}

} // namespace

BotoesMovimento::BotoesMovimento(QWidget* pai, const std::array<QString, 6>& dicasMovimento)
    : BotoesMovimento(pai, {"|<", "<", "<<", ">>", ">", ">|"},
                      QStringList(dicasMovimento.begin(), dicasMovimento.end()), true) {}

BotoesMovimento* BotoesMovimento::QuatroBotoes(QWidget* pai, const std::array<QString, 4>& dicasMovimento) {
    // Without the filtered row the indexes are 0 to 3, so movimentoClicado(2) means next here but
    // a jump on six buttons. The object is a child of pai, which deletes it.
    return new BotoesMovimento(pai, {"|<", "<", ">", ">|"}, QStringList(dicasMovimento.begin(), dicasMovimento.end()),
                               false);
}

BotoesMovimento::BotoesMovimento(QWidget* pai, const QStringList& legendas, const QStringList& dicas, bool comFiltro)
    : QObject(pai), pai_(pai), altura_(EmPixels(AlturaBotao)) {
    for (int i = 0; i < legendas.size(); ++i) {
        auto* b = new QPushButton(legendas[i], pai);
        b->setObjectName(QStringLiteral("Movimento%1").arg(i));
        b->setToolTip(dicas.value(i));
        // Enter is handled below; inside a dialog a default button would take it first.
        b->setAutoDefault(false);
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        // Without tracking, moves would arrive only while a mouse button is held, and the event
        // filter relies on them besides Enter.
        b->setMouseTracking(true);
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, i] { emit movimentoClicado(i); });
        connect(b, &QWidget::customContextMenuRequested, this, [this, b] { emit menuPedido(b); });
        movimento_ << b;
    }
    if (!comFiltro) return;
    const char* legendasFiltro[5] = {"|<", "<", "&Sair do Modo Filtro", ">", ">|"};
    const char* dicasFiltro[5] = {"primeiro registro", "registro anterior", "Sair do Modo de Filtro",
                                  "próximo registro", "último registro"};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(legendasFiltro[i]), pai);
        b->setObjectName(QStringLiteral("MoveFiltro%1").arg(i));
        b->setToolTip(QString::fromUtf8(dicasFiltro[i]));
        b->setAutoDefault(false);
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        b->setMouseTracking(true);
        QPalette pal = b->palette();
        pal.setColor(QPalette::Button, QColor(192, 192, 0));
        // The style's grey for a disabled caption vanishes on this yellow.
        pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 64));
        if (i == 2) pal.setColor(QPalette::ButtonText, QColor(0, 0, 192));
        b->setPalette(pal);
        b->setAutoFillBackground(true);
        b->installEventFilter(this);
        // An explicit hide keeps the row hidden when the parent is shown later, and makes
        // FiltroVisivel false until MoveFiltroVer shows it.
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, i] { emit filtroClicado(i); });
        connect(b, &QWidget::customContextMenuRequested, this, [this, b] { emit menuPedido(b); });
        filtro_[size_t(i)] = b;
    }
}

// The buttons are children of pai_, so the control's place must be in pai_'s coordinates. A
// control nested in another panel is converted through global coordinates; one without a parent
// already has a global position.
QRect BotoesMovimento::areaSob(QWidget* controle) const {
    QPoint origem = controle->pos();
    if (controle->parentWidget() != pai_)
        origem = pai_->mapFromGlobal(controle->parentWidget() ? controle->parentWidget()->mapToGlobal(controle->pos())
                                                              : controle->pos());
    return QRect(origem, controle->size());
}

void BotoesMovimento::posicionaMovimento(QWidget* controle) {
    if (!controle) return;
    sobMovimento_ = controle;
    const QRect r = areaSob(controle);
    // Top plus height is used because QRect::bottom() is one pixel less. Each left edge is
    // computed from the full width so rounding does not add up: with w = 100 and six buttons the
    // edges fall at 0, 16, 33, 50, 66 and 83, each button 16 wide.
    const int topo = r.top() + r.height(), w = r.width(), n = Quantidade();
    for (int i = 0; i < n; ++i)
        movimento_[i]->setGeometry(r.left() + (w * i) / n, topo, w / n, altura_);
}

void BotoesMovimento::posicionaFiltro(QWidget* controle) {
    if (!controle || !filtro_[0]) return;
    sobFiltro_ = controle;
    const QRect r = areaSob(controle);
    const int topo = r.top() + r.height(), w = r.width();
    // The leave button takes the third and fourth sixths.
    for (int i = 0; i < 5; ++i) {
        // Buttons 0 to 4 start at sixths 0, 1, 2, 4 and 5, skipping the one the wide leave button
        // also covers.
        const int k = i <= 2 ? i : i + 1;
        filtro_[size_t(i)]->setGeometry(r.left() + (w * k) / 6, topo, i == 2 ? w / 3 : w / 6, altura_);
    }
}

// A null control skips only the layout; the row is still shown or hidden where it was. The focus
// comes last, once the row is visible. Index Quantidade() - 2 is next in both sizes: 4 of six, 2
// of four.
void BotoesMovimento::AjustandoBarras(QWidget* controle, bool jeito) {
    posicionaMovimento(controle);
    if (jeito && FiltroVisivel()) {
        for (QPushButton* b : filtro_)
            b->hide();
    }
    HabilitandoNavegacao(jeito);
    if (jeito) focaSeHabilitado(movimento_[1], movimento_[Quantidade() - 2]);
}

void BotoesMovimento::HabilitandoNavegacao(bool jeito) {
    for (QPushButton* b : movimento_)
        b->setVisible(jeito);
}

void BotoesMovimento::MoveFiltroVer(QWidget* controle, bool jeito) {
    if (!filtro_[0]) return;
    posicionaFiltro(controle);
    if (jeito && MovimentoVisivel()) HabilitandoNavegacao(false);
    for (QPushButton* b : filtro_)
        b->setVisible(jeito);
    if (jeito) focaSeHabilitado(filtro_[1], filtro_[3]);
}

void BotoesMovimento::Posiciona(QWidget* controle) {
    posicionaMovimento(controle);
    posicionaFiltro(controle);
}

// The remembered controls are guarded pointers, so a row never laid out, or whose control has been
// destroyed, is left where it is.
void BotoesMovimento::Reposiciona() {
    posicionaMovimento(sobMovimento_);
    posicionaFiltro(sobFiltro_);
}

bool BotoesMovimento::MovimentoVisivel() const {
    return !movimento_[0]->isHidden();
}

// isHidden() tells the button's own state, so a row counts as visible even while its window is not
// on screen.
bool BotoesMovimento::FiltroVisivel() const {
    return filtro_[0] && !filtro_[0]->isHidden();
}

void BotoesMovimento::HabilitaPorPosicao(int posicao, int total) {
    const bool poucos = total < 2;
    const bool desliga = poucos && habilitacao_.desligaComPoucos;
    const auto habilita = [this](bool ligado) {
        for (QPushButton* b : movimento_)
            b->setEnabled(ligado);
    };
    if (desliga && !habilitacao_.focaComPoucos) {
        habilita(false);
        return;
    }
    // Everything goes on first, which undoes the previous position's rule and lets the button
    // about to take the focus accept it, since a disabled widget refuses setFocus.
    habilita(true);
    const int n = Quantidade(), meio = n / 2;
    // The first record is tested before the last, so position 1 of 1 counts as the first: on six
    // buttons 0 to 2 go off and 3 to 5 stay on, unless the final step turns all off. In the
    // middle, such as 3 of 5, nothing goes off.
    if (posicao == 1) {
        for (int k = 0; k < meio; ++k)
            movimento_[k]->setEnabled(false);
        movimento_[n - 2]->setFocus();
    } else if (posicao == total) {
        for (int k = meio; k < n; ++k)
            movimento_[k]->setEnabled(false);
        movimento_[1]->setFocus();
    }
    if (desliga) habilita(false);
}

void BotoesMovimento::HabilitaFiltroPorPosicao(int posicao, int achados) {
    if (!filtro_[0]) return;
    for (QPushButton* b : filtro_)
        b->setEnabled(true);
    // The end rules run only while the row shows, so a window wanting them must call MoveFiltroVer
    // before this method.
    const bool visivel = FiltroVisivel();
    if (visivel) {
        if (posicao == 1) {
            for (int k : {0, 1})
                filtro_[size_t(k)]->setEnabled(false);
            filtro_[3]->setFocus();
        } else if (posicao == achados) {
            for (int k : {3, 4})
                filtro_[size_t(k)]->setEnabled(false);
            filtro_[1]->setFocus();
        }
    }
    // Index 2 is left out, so the way out of the mode stays enabled.
    if (achados == 1 && (visivel || !habilitacao_.umMarcadoSoVisivel))
        for (int k : {0, 1, 3, 4})
            filtro_[size_t(k)]->setEnabled(false);
}

void BotoesMovimento::defineLegendaSaida(const QString& legenda) {
    if (filtro_[2]) filtro_[2]->setText(legenda);
}

void BotoesMovimento::defineTeclas(bool ligadas) {
    teclas_ = ligadas;
}

int BotoesMovimento::BotaoDaTecla(int linha, int tecla) const {
    if (linha == 1) {
        if (!filtro_[0]) return -1;
        switch (tecla) {
        case Qt::Key_Home:
            return 0;
        case Qt::Key_Left:
            return 1;
        case Qt::Key_F:
            return 2;
        case Qt::Key_Right:
            return 3;
        case Qt::Key_End:
            return 4;
        default:
            return -1;
        }
    }
    const bool seis = Quantidade() == 6;
    switch (tecla) {
    case Qt::Key_Home:
        return 0;
    case Qt::Key_Left:
        return 1;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        return seis ? 2 : -1;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        return seis ? 3 : -1;
    case Qt::Key_Right:
        return seis ? 4 : 2;
    case Qt::Key_End:
        return seis ? 5 : 3;
    default:
        return -1;
    }
}

void BotoesMovimento::defineAltura(int pixels) {
    altura_ = pixels;
    Reposiciona();
}

void BotoesMovimento::defineSomAoPassar(bool movimento, bool filtro) {
    som_ = {movimento, filtro};
}

void BotoesMovimento::defineUltimoInicial(int indice) {
    ultimo_ = {indice, indice};
}

// Enter and the moves after it all arrive here, and only a change of index counts. Entering button
// 2, leaving the row and coming back to 2 sounds once; 2, 3, 2 sounds three times. The index is
// kept even with the sound off.
void BotoesMovimento::passou(int linha, int indice) {
    int& ultimo = ultimo_[size_t(linha)];
    if (ultimo == indice) return;
    ultimo = indice;
    if (som_[size_t(linha)]) TocaSom(6);
}

bool BotoesMovimento::eventFilter(QObject* objeto, QEvent* evento) {
    const auto tipo = evento->type();
    if (tipo != QEvent::Enter && tipo != QEvent::MouseMove && tipo != QEvent::KeyPress)
        return QObject::eventFilter(objeto, evento);
    for (int linha = 0; linha < 2; ++linha) {
        const int n = linha == 0 ? Quantidade() : 5;
        for (int i = 0; i < n; ++i) {
            QPushButton* b = linha == 0 ? movimento_[i] : filtro_[size_t(i)];
            if (!b || objeto != b) continue;
            if (tipo == QEvent::KeyPress) {
                // Enter presses the focused button, as the space bar does.
                const auto* k = static_cast<QKeyEvent*>(evento);
                if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && b->isEnabled()) {
                    b->click();
                    return true;
                }
                // The keypad flag is ignored so that arrows, Home and End from the numeric keypad
                // work too; with Ctrl, Shift or Alt held the key goes on to the button.
                if (!teclas_ || (k->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) != Qt::NoModifier)
                    return false;
                const int alvo = BotaoDaTecla(linha, k->key());
                if (alvo < 0) return false;
                if (linha == 0) {
                    if (movimento_[alvo]->isEnabled()) emit movimentoClicado(alvo);
                } else if (alvo == 2 || filtro_[size_t(alvo)]->isEnabled()) {
                    emit filtroClicado(alvo);
                }
                // A mapped key is consumed even when its target is disabled, so the button does
                // not also use an arrow to move the focus.
                return true;
            }
            // A disabled button reports no pointer: passing over it neither sounds nor counts.
            if (b->isEnabled()) passou(linha, i);
            // Hover is only observed; the button still receives the event for its own drawing.
            return false;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace comum
