#include "FormCons.h"
#include "Traco.h"
#include "core/AjudaSuporte.h"
#include "core/BancoDados.h"
#include "core/ErroTraco.h"
#include "core/Estado.h"
#include "core/Programa.h"
#include "core/Sons.h"
#include "ui/Twips.h"
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace tracos {

namespace {

QRect Lugar(int esquerda, int topo, int largura, int altura) {
    return comum::EmPixels(esquerda, topo, largura, altura);
}

} // namespace

FormCons::FormCons(QWidget* pai) : QDialog(pai) {
    montaTela();
    Carregando();
}

FormCons::~FormCons() = default;

void FormCons::montaTela() {
    setWindowTitle(QStringLiteral("Consistências e Abatimentos"));
    setFixedSize(comum::EmPixels(6144), comum::EmPixels(3972));

    const auto rotulo = [this](const QString& texto, int esquerda, int topo, int largura) {
        auto* l = new QLabel(texto, this);
        l->setGeometry(Lugar(esquerda, topo, largura, 285));
        return l;
    };
    rotulo(QStringLiteral("Consistência"), 360, 240, 1815);
    rotulo(QStringLiteral("Abatimento"), 2880, 240, 1815);
    const char* classes[5] = {"Líquida", "Fluida", "Plástica", "Plástica Seca", "Seca"};
    for (int i = 0; i < 5; ++i) {
        const int topo = 660 + i * 480;
        rotulo(QString::fromUtf8(classes[i]), 360, topo, 1815);
        rotulo(i < 4 ? QStringLiteral(">") : QStringLiteral("<="), 2280, topo, 480);
        if (i < 4) {
            auto* e = new QLineEdit(this);
            e->setObjectName(QStringLiteral("Entrada%1").arg(i));
            e->setGeometry(Lugar(2880, topo - 30, 855, 315));
            e->setAlignment(Qt::AlignRight);
            e->setMaxLength(TamanhoEntradaConsistencias); // the column's width, pasted text included
            e->installEventFilter(this);
            entradas_[size_t(i)] = e;
        } else {
            seca_ = rotulo(QString(), 2880, topo, 855);
            seca_->setObjectName(QStringLiteral("RotuloSeca"));
            seca_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        rotulo(QStringLiteral("mm."), 3840, topo, 615);
    }
    connect(entradas_[3], &QLineEdit::textChanged, seca_, &QLabel::setText);

    const char* legendas[4] = {"&OK", "&Cancelar", "&Padrão", "Aj&uda"};
    void (FormCons::*acoes[4])() = {&FormCons::OK, &FormCons::Cancelar, &FormCons::Padrao, &FormCons::Ajuda};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(legendas[i]), this);
        b->setObjectName(QStringLiteral("Botao%1").arg(i));
        b->setGeometry(Lugar(120 + i * 1485, 3180, 1335, 375));
        b->setAutoDefault(false);
        b->installEventFilter(this);
        botoes_[size_t(i)] = b;
        // Every click plays its sound before the button acts.
        connect(b, &QPushButton::clicked, this, [this, acao = acoes[i]] {
            comum::TocaSom(7);
            (this->*acao)();
        });
    }
    if (estado().MortoCarregado) {
        botoes_[0]->setEnabled(false);
        botoes_[2]->setEnabled(false);
    }
}

void FormCons::Carregando() {
    // Without a database (a window built before the start-up opened one) there is nothing to save over.
    if (!comum::programa().banco) {
        botoes_[0]->setEnabled(false);
        return;
    }
    try {
        limites_ = LendoConsistencias(*comum::programa().banco);
    } catch (const comum::ErroBanco&) {
        // Saving entries that were never read would overwrite the limits with blanks.
        MostraErro(QStringLiteral("FormCons.Carregando"));
        botoes_[0]->setEnabled(false);
        return;
    }
    for (int i = 0; i < 4; ++i)
        entradas_[size_t(i)]->setText(limites_[size_t(i)]);
    botoes_[0]->setEnabled(!estado().MortoCarregado);
}

void FormCons::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (evento->spontaneous()) return;
    // Placed as the defaults dialog: centred across, at six tenths of the free height down.
    if (QScreen* tela = screen()) {
        const QSize s = tela->geometry().size();
        const int esquerda = (s.width() - width()) / 2;
        const int topo = int(std::lrint((s.height() - height()) * 1.2)) / 2;
        move(tela->geometry().topLeft() + QPoint(esquerda, topo));
    }
    entradas_[0]->setFocus();
}

void FormCons::OK() {
    // Disabled while archive months are loaded or the row could not be read, also for callers.
    if (!botoes_[0]->isEnabled()) return;
    Consistencias novos;
    for (int i = 0; i < 4; ++i)
        novos[size_t(i)] = entradas_[size_t(i)]->text();
    // Out of order: no message, the focus on the upper entry of the first pair.
    if (const int fora = LimiteForaDeOrdem(novos); fora >= 0) {
        entradas_[size_t(fora)]->setFocus();
        return;
    }
    try {
        GravandoConsistencias(*comum::programa().banco, novos);
    } catch (const comum::ErroBanco&) {
        // Nothing was written; the dialog stays open with what was typed.
        MostraErro(QStringLiteral("FormCons.OK"));
        return;
    }
    Carregando();
    fecha();
}

void FormCons::Cancelar() {
    Carregando();
    fecha();
}

void FormCons::reject() {
    Cancelar();
}

void FormCons::fecha() {
    EstadoDeviro();
    done(QDialog::Rejected);
}

void FormCons::Padrao() {
    if (!botoes_[2]->isEnabled()) return;
    for (int i = 0; i < 4; ++i)
        entradas_[size_t(i)]->setText(QString::fromLatin1(PadraoConsistencias[size_t(i)]));
}

void FormCons::Ajuda() {
    comum::Ajuda(2000);
}

void FormCons::keyPressEvent(QKeyEvent* evento) {
    // Esc reaches the dialog itself only when no control holds the focus.
    if (evento->key() == Qt::Key_Escape) {
        QWidget* foco = focusWidget();
        if (!foco || foco == this)
            Cancelar();
        else
            evento->ignore();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool FormCons::eventFilter(QObject* objeto, QEvent* evento) {
    auto* w = qobject_cast<QWidget*>(objeto);
    const auto botao = std::find(botoes_.begin(), botoes_.end(), w);
    const auto entrada = std::find(entradas_.begin(), entradas_.end(), w);
    if (evento->type() == QEvent::Enter && botao != botoes_.end()) {
        if (const int i = int(botao - botoes_.begin()); i != ultimoBotao_) {
            ultimoBotao_ = i;
            comum::TocaSom(6);
        }
        return false;
    }
    if (evento->type() == QEvent::FocusIn && entrada != entradas_.end()) {
        QLineEdit* e = *entrada;
        // after the field's own focus handling, which places the cursor where the mouse was
        QTimer::singleShot(0, e, [e] { e->selectAll(); });
        return false;
    }
    if (evento->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        if (botao != botoes_.end()) {
            (*botao)->animateClick();
            return true;
        }
        if (entrada != entradas_.end()) {
            const int i = int(entrada - entradas_.begin());
            if (i < 3)
                entradas_[size_t(i + 1)]->setFocus(Qt::TabFocusReason);
            else
                botoes_[0]->setFocus(Qt::TabFocusReason);
            return true;
        }
        return false;
    }
    if (entrada == entradas_.end()) return false;
    // The columns hold five characters; what is typed replaces the selection.
    QLineEdit* e = *entrada;
    const QString t = tecla->text();
    if (t.size() == 1 && t.at(0).isPrint() && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        e->text().size() - e->selectedText().size() >= TamanhoEntradaConsistencias)
        return true;
    return false;
}

} // namespace tracos
