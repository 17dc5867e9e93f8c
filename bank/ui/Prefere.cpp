// The cheque preferences window.
#include "Prefere.h"
#include "bank/core/Cheques.h"
#include "bank/reports/ImprimirCheque.h"
#include "core/Erros.h"
#include "ui/CaixaEntrada.h"
#include "ui/FonteFormulario.h"
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>
#include <QScreen>

namespace banco {

namespace {

// The window as designed, in twips.
constexpr int Largura = 4965;
constexpr int Altura = 3615;

} // namespace

// Carregando comes last because it fills the boxes montaTela creates, and the font is set before
// they are built.
Prefere::Prefere(QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                       Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Prefere"));
    setWindowTitle(QStringLiteral("Preferências"));
    setModal(true);
    setFont(comum::FonteFormulario(font()));
    montaTela();
    comum::TeclaEnter::instala(this);
    comum::SelecaoAoFocar::instala(this);
    Carregando();
}

void Prefere::montaTela() {
    setFixedSize(comum::EmPixels(Largura), comum::EmPixels(Altura));
    if (const QScreen* tela = screen()) {
        const QRect r = tela->geometry();
        move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2);
    }
    comum::RotuloEm(this, QStringLiteral("Cidade de Emissão"), 180, 150, 2400);
    cidade_ = new comum::CaixaEntrada(this);
    cidade_->setObjectName(QStringLiteral("Cidade"));
    cidade_->DefineMaximo(40);
    comum::PoeEm(cidade_, 180, 390, 4605, 330);

    comum::RotuloEm(this, QStringLiteral("Estilo do Extenso"), 180, 870, 1900);
    comboTipo_ = new comum::CaixaEntrada(this);
    comboTipo_->setObjectName(QStringLiteral("ComboTipo"));
    comboTipo_->DefineEstilo(comum::CaixaEntrada::Lista);
    comboTipo_->DefineMaximo(10);
    // The word itself is what the record keeps: BotaoPrefere_Click stores the box's text and
    // MostraRegistro puts it back, so renaming an entry affects records already saved.
    for (const char* s : {"Normal", "Minúsculas", "Maiúsculas"})
        comboTipo_->Adiciona(QString::fromUtf8(s));
    comum::PoeEm(comboTipo_, 180, 1110, 1900, 330);

    comum::RotuloEm(this, QStringLiteral("Completar extenso do valor com:"), 2280, 870, 2600);
    for (int i = 0; i < 2; ++i) {
        auto* m = new comum::CaixaEntrada(this);
        m->setObjectName(QStringLiteral("Marca%1").arg(i));
        m->DefineEstilo(comum::CaixaEntrada::Lista);
        for (const char* s : {"*", "=", "-", "+", "x", "X", "#", "/"})
            m->Adiciona(QString::fromUtf8(s));
        comum::PoeEm(m, 2280 + i * 1260, 1110, 1000, 330);
        // Connected after the entries are added, so filling the list cannot disturb the fill
        // characters in use. The index tells Marca_Change which of the two to set.
        connect(m, &comum::CaixaEntrada::mudou, this, [this, i] { Marca_Change(i); });
        marca_[size_t(i)] = m;
    }

    simbolo_ = new QCheckBox(QStringLiteral(" Utilizar simbolo da moeda na impressão"), this);
    simbolo_->setObjectName(QStringLiteral("Simbolo"));
    comum::PoeEm(simbolo_, 180, 1620, 4605, 285);
    // The long caption wraps at the window's width, as the designed two-line box showed it.
    remover_ =
        new QCheckBox(QStringLiteral("Remover cheque da fila após a impressão\ndos dados da frente do cheque."), this);
    remover_->setObjectName(QStringLiteral("Remover"));
    // The caption holds a line break for its two lines; screen readers get the sentence in one
    // piece.
    remover_->setAccessibleName(
        QStringLiteral("Remover cheque da fila após a impressão dos dados da frente do cheque."));
    comum::PoeEm(remover_, 180, 1965, 4605, 480);

    const char* legendas[] = {"OK", "Cancelar"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(legendas[i]), this);
        b->setObjectName(QStringLiteral("BotaoPrefere%1").arg(i));
        // Keeps Enter in a box from pressing OK or Cancelar as a default button.
        b->setAutoDefault(false);
        comum::PoeEm(b, 1665 + i * 1620, 2700, 1500, 435);
        connect(b, &QPushButton::clicked, this, [this, i] { BotaoPrefere_Click(i); });
        botao_[size_t(i)] = b;
    }
    setTabOrder(cidade_, comboTipo_);
    setTabOrder(comboTipo_, marca_[0]);
    setTabOrder(marca_[0], marca_[1]);
    setTabOrder(marca_[1], simbolo_);
    setTabOrder(simbolo_, remover_);
    setTabOrder(remover_, botao_[0]);
    setTabOrder(botao_[0], botao_[1]);
}

// Opens the stored preferences, then shows the record in memory. A failure is reported first, but
// the boxes are filled all the same.
void Prefere::Carregando() {
    const OrigemCheque o = OrigemDoPrograma();
    QString erro;
    if (!AbrirPreferencias(o.pastaDados, o.CidadeEmpresa, &erro))
        comum::MostraErro(QStringLiteral("Prefere.Carregando"), erro, 75);
    MostraRegistro();
}

// Copies the shared record into the boxes. It serves both the opening and Cancelar, where it also
// undoes what Marca_Change did to the fill characters.
void Prefere::MostraRegistro() {
    const PreferenciasCheque& r = preferenciasCheque().registro;
    cidade_->DefineTexto(r.CidadeEmissao.trimmed());
    comboTipo_->DefineTexto(r.EstiloExtenso.trimmed());
    simbolo_->setChecked(r.SimboloMoeda);
    // Passed as stored, without the trimming the city and the style get.
    marca_[0]->DefineTexto(r.Complemento1);
    marca_[1]->DefineTexto(r.Complemento2);
    remover_->setChecked(r.RemoverFila);
    // DefineTexto raises mudou even for the same text, so the fill characters follow the record.
    Marca_Change(0);
    Marca_Change(1);
}

// Takes effect at once, before OK: the program-wide fill character changes with each pick. That is
// why leaving without saving has to go through MostraRegistro.
void Prefere::Marca_Change(int Index) {
    const QChar c = CaractereComplemento(marca_[size_t(Index)]->Texto());
    (Index == 0 ? preferenciasCheque().complemento1 : preferenciasCheque().complemento2) = c;
}

void Prefere::BotaoPrefere_Click(int Index) {
    if (Index == 0) {
        // The boxes are gathered in a separate record, so this function leaves the shared one
        // alone if the write fails.
        PreferenciasCheque p;
        p.CidadeEmissao = cidade_->Texto();
        p.Complemento1 = marca_[0]->Texto();
        p.Complemento2 = marca_[1]->Texto();
        p.EstiloExtenso = comboTipo_->Texto();
        p.SimboloMoeda = simbolo_->isChecked();
        p.RemoverFila = remover_->isChecked();
        QString erro;
        if (!GravarPreferencias(OrigemDoPrograma().pastaDados, p, &erro)) {
            // Nothing typed is lost: the window stays open with the boxes as they are.
            comum::MostraErro(QStringLiteral("Prefere.Gravar"), erro, 75);
            return;
        }
    } else {
        // Cancelar puts the boxes and the two fill characters back to the record before closing.
        MostraRegistro();
    }
    // Must be set before done(): a close event or reject() arriving on the way out is then let
    // through instead of starting Cancelar again.
    fechando_ = true;
    done(Index == 0 ? Accepted : Rejected);
}

// The focus is set at each showing, so typing starts in the city whatever control had it before.
void Prefere::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    cidade_->setFocus();
}

void Prefere::reject() {
    // Esc and the close box are Cancelar.
    if (fechando_) {
        QDialog::reject();
        return;
    }
    // This ends in done(), not in reject(), so the call does not come back here.
    BotaoPrefere_Click(1);
}

void Prefere::closeEvent(QCloseEvent* evento) {
    if (!fechando_) {
        // The event is refused because Cancelar closes the window itself through done(), after
        // restoring the fill characters; letting it pass as well would close it twice.
        evento->ignore();
        BotaoPrefere_Click(1);
        return;
    }
    QDialog::closeEvent(evento);
}

} // namespace banco
