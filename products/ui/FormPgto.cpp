/*
 * Builds a fixed-size dialog for one database row of payment terms and carries its values from the
 * row to the boxes and back. Each non-spontaneous showing reloads the row and clears the edited
 * flag. Typing raises that flag, and so does a clean-up that rewrites a day. The event filter put
 * on every control turns Enter into a focus move and runs the clean-up when a day box loses focus.
 * Saving checks the rate first, then writes, and closes the dialog only if both succeed. A row
 * that could not be read blocks saving.
 */
#include "FormPgto.h"
#include "Produtela.h"
#include "core/BancoDados.h"
#include "core/Empresa.h"
#include "core/Pagamento.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "core/VB.h"
#include "ui/CampoNumero.h"
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QValidator>
#include <algorithm>
#include <cmath>

namespace produtos {

namespace {

QRect Lugar(int esquerda, int topo, int largura, int altura) {
    return comum::EmPixels(esquerda, topo, largura, altura);
}

// Twips sized for another system font cut "Juro (Juro + Inflação)" and "  Entrada": a caption
// grows to its whole text, moving left only as far as it must to end before `direita`.
void CabeAte(QWidget* w, int direita) {
    // With x 30, width 150, a hint of 180 and `direita` 188, the caption becomes 180 wide and
    // moves left to 8, so it ends at 188. The left edge stops at 0, so a caption wider than
    // `direita` runs past it.
    const QSize dica = w->sizeHint();
    const int largura = std::max(w->width(), dica.width());
    const int esquerda = std::max(0, std::min(w->x(), direita - largura));
    w->setGeometry(esquerda, w->y(), largura, std::max(w->height(), dica.height()));
}

// A day box takes digits only. Pasted text keeps its digits and loses the rest; what would not fit
// in four digits is refused whole, so the box keeps what it had.
class DigitosDoDia : public QValidator {
public:
    using QValidator::QValidator;
    // Pasting "12a3" with the cursor after the "a" gives "123" with the cursor after the "2": only
    // digits to its left are counted, so it stays beside the same digit. An empty box is
    // acceptable. Invalid makes the line edit undo the change.
    State validate(QString& texto, int& posicao) const override {
        QString digitos;
        int novaPosicao = 0;
        for (int i = 0; i < texto.size(); ++i) {
            const QChar c = texto.at(i);
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) continue;
            digitos += c;
            if (i < posicao) ++novaPosicao;
        }
        if (digitos.size() > TamanhoDia) return Invalid;
        texto = digitos;
        posicao = novaPosicao;
        return Acceptable;
    }
};

} // namespace

FormPgto::FormPgto(Produtela& janela, QWidget* parent) : QDialog(parent), janela_(janela) {
    montaTela();
    comum::SelecaoAoFocar::instala(this);
}

void FormPgto::montaTela() {
    setObjectName(QStringLiteral("FormPgto"));
    setWindowTitle(QStringLiteral("Formas de Pagamento"));
    setFixedSize(comum::EmPixels(6720), comum::EmPixels(4800));

    // Created in the order the focus follows: the rate, each term's flag and days, the buttons.
    auto* juro = new QGroupBox(QStringLiteral("Taxa de Juro ao mês"), this);
    juro->setObjectName(QStringLiteral("SSFrame2"));
    juro->setGeometry(Lugar(420, 420, 4212, 852));
    auto* rotulo = new QLabel(QStringLiteral("Juro (Juro + Inflação)"), juro);
    rotulo->setObjectName(QStringLiteral("Label9"));
    rotulo->setGeometry(Lugar(360, 360, 1812, 312));
    taxaDoJuro_ = new comum::CampoNumero(juro);
    taxaDoJuro_->setObjectName(QStringLiteral("TaxaDoJuro"));
    taxaDoJuro_->setGeometry(Lugar(2280, 300, 1212, 288));
    taxaDoJuro_->DefineMaximoCaracteres(TamanhoTaxaJuro);
    taxaDoJuro_->installEventFilter(this);
    // textEdited comes from the user's typing and not from setText, so filling the boxes in Lendo
    // does not count as an edit. The check boxes use clicked for the same reason: setChecked does
    // not emit it.
    connect(taxaDoJuro_, &QLineEdit::textEdited, this, [this] { alterado_ = true; });
    auto* porcento = new QLabel(QStringLiteral("%"), juro);
    porcento->setObjectName(QStringLiteral("Label4"));
    porcento->setGeometry(Lugar(3660, 360, 144, 192));
    CabeAte(rotulo, taxaDoJuro_->x() - 2);
    CabeAte(porcento, juro->width() - 2);

    const int esquerdas[3] = {420, 1860, 3300};
    const int topos[4] = {960, 1380, 1800, 2220};
    for (int t = 0; t < 3; ++t) {
        auto* forma = new QGroupBox(QStringLiteral("%1ª Forma").arg(t + 1), this);
        forma->setObjectName(QStringLiteral("SSFrame1_%1").arg(t));
        forma->setGeometry(Lugar(esquerdas[t], 1560, 1332, 2772));
        auto* entrada = new QCheckBox(QStringLiteral("  Entrada"), forma);
        entrada->setObjectName(QStringLiteral("Entrada%1").arg(t + 1));
        entrada->setGeometry(Lugar(180, 420, 972, 372));
        CabeAte(entrada, forma->width() - 2);
        entrada->installEventFilter(this);
        connect(entrada, &QCheckBox::clicked, this, [this] { alterado_ = true; });
        entrada_[std::size_t(t)] = entrada;
        for (int k = 0; k < 4; ++k) {
            auto* dia = new QLineEdit(forma);
            // The name carries the term and then the day, both from 1: t = 2 and k = 3 give
            // "Dias34", the same numbering that Dias(34) takes.
            dia->setObjectName(QStringLiteral("Dias%1%2").arg(t + 1).arg(k + 1));
            dia->setGeometry(Lugar(240, topos[k], 492, 288));
            dia->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            dia->setValidator(new DigitosDoDia(dia));
            dia->installEventFilter(this);
            connect(dia, &QLineEdit::textEdited, this, [this] { alterado_ = true; });
            dias_[std::size_t(t)][std::size_t(k)] = dia;
            auto* legenda = new QLabel(QStringLiteral("dias"), forma);
            legenda->setObjectName(QStringLiteral("Label9_%1").arg(t * 4 + k + 1));
            legenda->setGeometry(Lugar(840, topos[k] + 60, 372, 252));
            CabeAte(legenda, forma->width() - 2);
        }
    }

    const char* legendas[3] = {"&Gravar", "  &Cancelar", "   Aj&uda"};
    const char* dicas[3] = {"Confirma alterações e sai", "Cancela alterações e sai", "Ajuda"};
    // Same order as the captions and as botaoPagto_: index 0 must stay Gravar, because Lendo
    // disables that element and Gravar tests it.
    void (FormPgto::*acoes[3])() = {&FormPgto::Gravar, &FormPgto::Cancelar, &FormPgto::Ajuda};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(legendas[i]), this);
        b->setObjectName(QStringLiteral("BotaoPagto%1").arg(i));
        b->setGeometry(Lugar(4920, 2760 + i * 600, 1392, 372));
        b->setToolTip(QString::fromUtf8(dicas[i]));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field
        // could then press one instead of moving the focus on.
        b->setAutoDefault(false);
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, acao = acoes[i]] {
            comum::TocaSom(7);
            (this->*acao)();
        });
        botaoPagto_[std::size_t(i)] = b;
    }
}

void FormPgto::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window. Reading the row again then would throw away what was typed.
    if (evento->spontaneous()) return;
    // Centred across and somewhat below the middle, once: a later showing stays where it was moved.
    if (QScreen* tela = screen(); tela && !posicionado_) {
        posicionado_ = true;
        const QRect g = tela->geometry();
        const int esquerda = (g.width() - width()) / 2;
        // The factor puts 65% of the free height above the window: with 680 pixels free, 680 * 1.3
        // = 884, and half of that is 442, where the true middle would be 340.
        const int topo = int(std::lrint((g.height() - height()) * 1.3)) / 2;
        move(g.topLeft() + QPoint(esquerda, topo));
    }
    verificando_ = false;
    Lendo();
    // Cleared after the load, so that a flag left by a cancelled showing does not make untouched
    // terms count as edited.
    alterado_ = false;
    taxaDoJuro_->setFocus();
}

void FormPgto::Lendo() {
    FormaPagamento f;
    try {
        f = LeFormaPagamento(janela_.banco());
    } catch (const comum::ErroBanco& e) {
        // Saving boxes that were never read would overwrite the terms: only Cancelar is left.
        MostraErroEmRede(e);
        lido_ = false;
        botaoPagto_[0]->setEnabled(false);
        return;
    }
    // A stored rate the numeric box refuses leaves it empty, not showing the rate of the previous
    // showing.
    if (!taxaDoJuro_->DefineTexto(f.TaxaJuro)) taxaDoJuro_->Limpa();
    for (std::size_t t = 0; t < 3; ++t) {
        entrada_[t]->setChecked(f.Entrada[t]);
        for (std::size_t k = 0; k < 4; ++k)
            dias_[t][k]->setText(f.Dias[t][k]);
    }
    lido_ = true;
    // Also turns the button back on after a showing whose read failed, unless MortosCarregados
    // forbids saving.
    botaoPagto_[0]->setEnabled(!janela_.MortosCarregados);
}

void FormPgto::VerificaDias(int termo) {
    if (termo < 1 || termo > 3) return;
    // While this is up, a focus loss reaching eventFilter does not start a second clean-up in the
    // middle of this one.
    verificando_ = true;
    auto& caixas = dias_[std::size_t(termo - 1)];
    QStringList textos;
    for (const QLineEdit* c : caixas)
        textos << c->text();
    // The qualifier is needed: inside the class the plain name finds this method and not the free
    // function, which works on the four texts together and must hand back at least four.
    const QStringList limpos = produtos::VerificaDias(textos);
    for (std::size_t k = 0; k < 4; ++k) {
        // Only a text that really changes is set, so merely passing through clean boxes does not
        // mark the terms as edited.
        if (caixas[k]->text() == limpos.at(qsizetype(k))) continue;
        caixas[k]->setText(limpos.at(qsizetype(k)));
        alterado_ = true;
    }
    verificando_ = false;
}

bool FormPgto::Gravando() {
    if (!lido_ || janela_.MortosCarregados) return false;
    const QString digitado = taxaDoJuro_->text().trimmed();
    // An empty box counts as the number zero and skips the parser; once accepted, it is shown as
    // "0". An empty `recusa` means the rate passed.
    bool numero = digitado.isEmpty();
    const double valor = numero ? 0.0 : comum::NumeroBR(digitado, &numero);
    QString recusa = numero ? ConfereTaxa(digitado, valor) : QStringLiteral("A taxa de juro tem que ser um número.");
    if (recusa.isEmpty() && valor == 0) taxaDoJuro_->DefineTexto(QStringLiteral("0"));
    if (!recusa.isEmpty()) {
        comum::MsgBox(recusa, comum::vb::Exclamation, QStringLiteral("Taxa de Juro"));
        taxaDoJuro_->setFocus();
        taxaDoJuro_->selectAll();
        return false;
    }
    FormaPagamento f;
    // The stored text is made from the parsed number, not copied from the box, so different ways
    // of typing one rate are saved alike.
    f.TaxaJuro = TextoTaxa(valor);
    for (std::size_t t = 0; t < 3; ++t) {
        f.Entrada[t] = entrada_[t]->isChecked();
        for (std::size_t k = 0; k < 4; ++k)
            f.Dias[t][k] = dias_[t][k]->text();
    }
    try {
        GravaFormaPagamento(janela_.banco(), f, alterado_);
    } catch (const comum::ErroBanco& e) {
        // Nothing was written: the window stays open with the edits.
        MostraErroEmRede(e);
        return false;
    }
    // Prices are marked out of date only after a successful write of edited terms. Saving without
    // edits still calls the write, with the flag false, and leaves the prices' state alone.
    if (alterado_) {
        janela_.PrecosAtualizados = false;
        janela_.AtualizaBotao();
        alterado_ = false;
    }
    return true;
}

void FormPgto::Gravar() {
    // Repeats the button's state for a call that does not come from a click.
    if (!botaoPagto_[0]->isEnabled()) return;
    if (Gravando()) accept();
}

void FormPgto::Cancelar() {
    // The next showing reads the row again, so the edits are dropped.
    reject();
}

void FormPgto::Ajuda() {
    // The click sound is all.
}

bool FormPgto::eventFilter(QObject* objeto, QEvent* evento) {
    auto* w = qobject_cast<QWidget*>(objeto);
    if (evento->type() == QEvent::Enter) {
        const auto botao = std::find(botaoPagto_.begin(), botaoPagto_.end(), w);
        if (botao != botaoPagto_.end()) {
            // The sound plays only when the pointer reaches a button other than the last one, so
            // leaving a button and coming back to it is silent. The index starts at 0, so Gravar
            // is silent if entered first.
            if (const int i = int(botao - botaoPagto_.begin()); i != ultimoBotao_) {
                ultimoBotao_ = i;
                comum::TocaSom(6);
            }
        }
        return false;
    }
    if (evento->type() == QEvent::KeyPress) {
        // Enter moves on as Tab does, on every control, buttons included.
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Returning true consumes the key, so Enter never presses a focused button; Space still
        // does.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        return false;
    }
    // Finds which term the box belongs to and cleans all four of its days, not just the one being
    // left. The rate, the check boxes and the buttons match no term. The event then goes on, so
    // the box still handles its own focus loss.
    if (evento->type() == QEvent::FocusOut && !verificando_) {
        for (int t = 0; t < 3; ++t)
            if (std::find(dias_[std::size_t(t)].begin(), dias_[std::size_t(t)].end(), w) !=
                dias_[std::size_t(t)].end()) {
                VerificaDias(t + 1);
                break;
            }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace produtos
