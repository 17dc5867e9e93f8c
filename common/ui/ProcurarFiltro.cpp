/*
 * Lets the user build up to five search criteria in a modal dialog and turns them into a count of
 * records. Abre takes the definition, refills the field boxes, places the controls, prepares the
 * search and blocks in exec(); clicaOK then gathers the rows with Criterios, has them checked and
 * runs MontandoFiltro, whose count goes back through achados_. The controls live as long as the
 * dialog, so values, link words and shown rows carry over from one Abre to the next. A row's value
 * is read from its line edit even while its date box is the one shown.
 */
#include "ProcurarFiltro.h"
#include "CampoData.h"
#include "CampoNumero.h"
#include "FonteFormulario.h"
#include "TeclaEnter.h"
#include "Twips.h"
#include "core/AjudaSuporte.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace comum {

namespace {

// The designed heights count the title bar; the client area is that much shorter.
constexpr int BarraTitulo = 405;

// Layouts stay in twips until this point. Callers shift a rectangle first and convert it last, so
// the cut of the integer division does not add up from row to row.
QRect Px(const QRect& twips) {
    return {twips.x() / TwipsPorPixel, twips.y() / TwipsPorPixel, twips.width() / TwipsPorPixel,
            twips.height() / TwipsPorPixel};
}

const QString TextoE = QStringLiteral("e o");
const QString TextoOu = QStringLiteral("ou");

// The field an entry of a field box stands for, and whether it is a caption kept from another list.
constexpr int PapelCampo = Qt::UserRole;
constexpr int PapelEstranho = Qt::UserRole + 1;

// Gives the index into the definition's fields, which differs from the position in the box for a
// kept caption; -1 when nothing is picked.
int IndiceCampo(const QComboBox* campo) {
    if (campo->currentIndex() < 0) return -1;
    const QVariant v = campo->currentData(PapelCampo);
    return v.isValid() ? v.toInt() : campo->currentIndex();
}

// A caption kept from another list leaves the box when the user picks an entry of this one.
void TiraEstranhos(QComboBox* campo) {
    // Runs backwards so that a removal does not shift the entries still to be visited.
    for (int k = campo->count() - 1; k >= 0; --k)
        if (k != campo->currentIndex() && campo->itemData(k, PapelEstranho).toBool()) campo->removeItem(k);
}

// A minus typed into an amount's box: only at its start, once.
bool MenosNoInicio(const QLineEdit* caixa) {
    // A typed character replaces the selection, so the test looks at what would remain: with "-5"
    // wholly selected a minus is accepted, with the cursor before an unselected "-5" it is
    // refused.
    const qsizetype inicio = caixa->hasSelectedText() ? caixa->selectionStart() : caixa->cursorPosition();
    const QString resto =
        caixa->hasSelectedText() ? caixa->text().mid(inicio + caixa->selectedText().size()) : caixa->text().mid(inicio);
    return inicio == 0 && !resto.startsWith(QLatin1Char('-'));
}

// Enter on the dialog's buttons turned into the Tab of the boxes, where the definition asks for
// it; seen by the application before the window's Enter handling, which would press them.
class EnterNosBotoes : public QObject {
public:
    // The flag is held by reference to the dialog's enterSoMove_, so a later Abre can switch this
    // behaviour without installing the filter again.
    EnterNosBotoes(QWidget* janela, const bool& ativo) : QObject(janela), janela_(janela), ativo_(ativo) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress || !ativo_) return false;
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
        auto* botao = qobject_cast<QPushButton*>(objeto);
        // An application-wide filter sees the keys of every window, so buttons of other windows
        // are let through here.
        if (!botao || botao->window() != janela_) return false;
        PassaAoSeguinte(botao);
        return true;
    }

private:
    QWidget* janela_;
    const bool& ativo_;
};

} // namespace

// All five rows are created here and later only shown or hidden, so the pointers in linhas_ stay
// the same and a hidden row keeps its contents. The window flags ask for a title but no close
// button.
ProcurarFiltro::ProcurarFiltro(QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
    setModal(true);
    setFont(comum::FonteFormulario(font()));

    quadro_ = new QGroupBox(QStringLiteral(" Como Filtrar Registros "), this);
    selecao_ = new QLabel(quadro_);
    selecao_->setObjectName(QStringLiteral("Selecao"));
    selecao_->setWordWrap(true);
    selecao_->setText(TextoSelecaoProcura());
    caixaSelecao_ = new QVBoxLayout(quadro_);
    caixaSelecao_->setContentsMargins(6, 0, 6, 2);
    caixaSelecao_->addWidget(selecao_);

    const QString titulos[3] = {QStringLiteral("Campo"), QStringLiteral("Critério"), QStringLiteral("Conteúdo")};
    for (int k = 0; k < 3; ++k) {
        titulos_[k] = new QLabel(titulos[k], this);
        titulos_[k]->setObjectName(QStringLiteral("Label2_%1").arg(k));
    }

    for (int i = 0; i < Linhas; ++i) {
        Linha& l = linhas_[i];
        // The first row has nothing before it to link to: its label is fixed, and the click
        // handling in eventFilter starts at row 1.
        l.chave = new QLabel(i == 0 ? QStringLiteral("o") : TextoE, this);
        l.chave->setObjectName(QStringLiteral("Chave%1").arg(i));
        l.chave->setAlignment(Qt::AlignCenter);
        l.chave->setFrameShape(QFrame::Box);
        l.chave->setAutoFillBackground(true);
        QPalette p = l.chave->palette();
        p.setColor(QPalette::Window, Qt::white);
        l.chave->setPalette(p);
        l.chave->installEventFilter(this);

        l.campo = new QComboBox(this);
        l.campo->setObjectName(QStringLiteral("Campo%1").arg(i));
        l.texto = new QLabel(QStringLiteral("do registro,"), this);
        l.texto->setObjectName(QStringLiteral("Label1_%1").arg(i));
        l.criterio = new QComboBox(this);
        l.criterio->setObjectName(QStringLiteral("CriterioProcura%1").arg(i));
        // Criterios casts the picked index to Operador, so the order of these texts must match the
        // values of that enum.
        l.criterio->addItems(TextosOperadores());
        l.conteudo = new QLineEdit(this);
        l.conteudo->setObjectName(QStringLiteral("Conteudo%1").arg(i));
        l.conteudo->installEventFilter(this);
        // A date is typed as in every date box of the suite; the value it stands for is the row's.
        l.data = new CampoData(this);
        l.data->setObjectName(QStringLiteral("ConteudoData%1").arg(i));
        // Only while the row's field is a date: a hidden date box must not rewrite a name or a
        // number typed as digits.
        connect(l.data, &CaixaEntrada::mudou, this, [this, i, c = l.conteudo, d = l.data] {
            if (campoDeData(i) && c->text() != d->Texto()) c->setText(d->Texto());
        });
        // Carries a change of the line edit, such as the clear below, over to the date box. Both
        // handlers write only when the texts differ, which ends the exchange once they agree.
        connect(l.conteudo, &QLineEdit::textChanged, this, [d = l.data](const QString& t) {
            if (d->Texto() != t) d->DefineTexto(t);
        });
        // Picking another field starts the value again.
        connect(l.campo, &QComboBox::activated, this, [c = l.conteudo, campo = l.campo] {
            // activated comes from the user's picks only, so the refill in defineCampos does not
            // wipe the value.
            c->clear();
            TiraEstranhos(campo);
        });
        // Unlike activated, this signal also follows changes made by code, so the right value box
        // shows after a refill too.
        connect(l.campo, &QComboBox::currentIndexChanged, this, [this, i] { mostraConteudo(i); });
        mostraLinha(i, i == 0);
    }

    mais_[0] = new QPushButton(QStringLiteral("&Mais"), this);
    mais_[1] = new QPushButton(QStringLiteral("Me&nos"), this);
    connect(mais_[0], &QPushButton::clicked, this, &ProcurarFiltro::Mais);
    connect(mais_[1], &QPushButton::clicked, this, &ProcurarFiltro::Menos);
    mais_[1]->setEnabled(false);

    procura_[2] = new QPushButton(QStringLiteral("OK"), this);
    procura_[1] = new QPushButton(QStringLiteral("Cancelar"), this);
    procura_[0] = new QPushButton(QStringLiteral("Aj&uda"), this);
    connect(procura_[2], &QPushButton::clicked, this, &ProcurarFiltro::clicaOK);
    connect(procura_[1], &QPushButton::clicked, this, &ProcurarFiltro::clicaCancelar);
    connect(procura_[0], &QPushButton::clicked, this, [this] {
        TocaSom(7);
        Ajuda(contextoAjuda_);
    });
    for (QPushButton* b : procura_) {
        // Push buttons in a QDialog are auto-default, and Enter in a value box could press one of
        // them; Enter is left to the handlers installed below.
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    for (QPushButton* b : mais_)
        b->setAutoDefault(false);

    aplicaLayout(layout_);
    TeclaEnter::instala(this);
    new EnterNosBotoes(this, enterSoMove_); // after TeclaEnter, so it sees the key first
    SelecaoAoFocar::instala(this);
}

void ProcurarFiltro::aplicaLayout(const LayoutProcura& l) {
    layout_ = l;
    quadro_->setGeometry(Px(l.quadro));
    // The help text is either managed by the box's layout or, when the definition gives it a
    // rectangle, placed by hand. It has to leave the layout first, or the next layout pass would
    // override that rectangle. Testing where it is now lets successive definitions switch either
    // way.
    const bool noQuadro = caixaSelecao_->indexOf(selecao_) >= 0;
    if (l.selecao.isEmpty()) {
        if (!noQuadro) caixaSelecao_->addWidget(selecao_);
    } else {
        if (noQuadro) caixaSelecao_->removeWidget(selecao_);
        selecao_->setGeometry(Px(l.selecao));
    }
    const Qt::Alignment alinhamento = l.centrados ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
    for (int k = 0; k < 3; ++k) {
        titulos_[k]->setGeometry(Px(l.titulos[k]));
        titulos_[k]->setAlignment(alinhamento);
    }
    for (int i = 0; i < Linhas; ++i) {
        const int abaixo = l.passo * i;
        Linha& linha = linhas_[i];
        linha.chave->setGeometry(Px(l.chave.translated(0, abaixo)));
        linha.campo->setGeometry(Px(l.campo.translated(0, abaixo)));
        linha.texto->setGeometry(Px(l.texto.translated(0, abaixo)));
        linha.texto->setAlignment(alinhamento);
        linha.criterio->setGeometry(Px(l.criterio.translated(0, abaixo)));
        linha.conteudo->setGeometry(Px(l.conteudo.translated(0, abaixo)));
        // Both value boxes take the same place, as mostraConteudo shows at most one of them.
        linha.data->setGeometry(linha.conteudo->geometry());
    }
    posicionaBotoes();
}

void ProcurarFiltro::mostraLinha(int i, bool visivel) {
    Linha& l = linhas_[i];
    // Kept apart from the widgets' own state, because isVisible() is false for every child while
    // the dialog is hidden, and rows are set up before it is shown.
    l.visivel = visivel;
    for (QWidget* w : {static_cast<QWidget*>(l.chave), static_cast<QWidget*>(l.campo), static_cast<QWidget*>(l.texto),
                       static_cast<QWidget*>(l.criterio)})
        w->setVisible(visivel);
    mostraConteudo(i);
}

bool ProcurarFiltro::campoDeData(int i) const {
    const int c = IndiceCampo(linhas_[i].campo);
    // No choice, or an index outside the current definition, counts as no date, so the row falls
    // back to the line edit.
    return c >= 0 && c < def_.campos.size() && def_.campos[c].tipo == TipoCampo::Data;
}

void ProcurarFiltro::mostraConteudo(int i) {
    const Linha& l = linhas_[i];
    const bool data = campoDeData(i);
    l.conteudo->setVisible(l.visivel && !data);
    l.data->setVisible(l.visivel && data);
}

QWidget* ProcurarFiltro::CaixaConteudo(int i) const {
    return campoDeData(i) ? static_cast<QWidget*>(linhas_[i].data) : linhas_[i].conteudo;
}

void ProcurarFiltro::posicionaBotoes() {
    // Until the rows first change the command buttons and the dialog's foot stand a little lower.
    const LayoutProcura& l = layout_;
    const int extra = linhasMudaram_ ? 0 : l.aMaisNaCarga;
    // Top of the last shown row, in twips: with the first row at 1500, a step of 400 and three
    // rows it is 1500 + 400 * 2 = 2300. Buttons are placed from here, and subtracting their
    // designed y below leaves only x and size to come from their rectangles.
    const int topo = l.campo.y() + l.passo * (visiveis_ - 1);
    for (int k = 0; k < 2; ++k)
        mais_[k]->setGeometry(Px(l.mais[k].translated(0, topo + l.abaixoMais - l.mais[k].y())));
    const int botoes = topo + l.abaixoBotoes + extra;
    for (int k = 0; k < 3; ++k)
        procura_[k]->setGeometry(Px(l.procura[k].translated(0, botoes - l.procura[k].y())));
    // botoes already holds extra and it is added once more for the foot, so until the rows first
    // change the dialog is taller by twice that amount. Going back to one row does not bring it
    // back, since linhasMudaram_ stays set.
    setFixedSize(l.largura / TwipsPorPixel, (botoes + l.alturaAbaixoBotoes + extra - BarraTitulo) / TwipsPorPixel);
}

void ProcurarFiltro::Mais() {
    if (visiveis_ >= Linhas) return;
    // visiveis_ is the count of shown rows and so also the index of the next hidden one: with two
    // shown, row 2 appears and the count becomes 3. Menos has to count down first for the same
    // reason.
    mostraLinha(visiveis_, true);
    ++visiveis_;
    if (visiveis_ == Linhas) {
        mais_[0]->setEnabled(false);
        // A disabled button cannot keep the focus. "Me&nos" is already enabled here, since the
        // fifth row is reached only after earlier presses.
        mais_[1]->setFocus();
    }
    mais_[1]->setEnabled(true);
    linhasMudaram_ = true;
    posicionaBotoes();
}

void ProcurarFiltro::Menos() {
    if (visiveis_ <= 1) return;
    --visiveis_;
    // The row is hidden but not cleared: Criterios skips it, and "&Mais" brings it back with its
    // old contents.
    mostraLinha(visiveis_, false);
    if (visiveis_ == 1) {
        mais_[1]->setEnabled(false);
        mais_[0]->setFocus();
    }
    mais_[0]->setEnabled(true);
    linhasMudaram_ = true;
    posicionaBotoes();
}

// Refills the field boxes while keeping what the user had picked where it still makes sense. A box
// whose list is unchanged is left alone; otherwise the old caption is looked up in the new list
// when the definition matches by text, and failing that the row gets its first entry or none.
void ProcurarFiltro::defineCampos(const DefinicaoProcura& def) {
    QStringList legendas;
    for (const CampoProcura& c : def.campos)
        legendas << c.legenda;
    for (int i = 0; i < Linhas; ++i) {
        Linha& l = linhas_[i];
        QStringList atuais;
        bool estranho = false;
        for (int k = 0; k < l.campo->count(); ++k) {
            atuais << l.campo->itemText(k);
            estranho = estranho || l.campo->itemData(k, PapelEstranho).toBool();
        }
        QString legenda = l.campo->currentIndex() >= 0 ? l.campo->currentText() : QString();
        // The pairs are applied in order, each to the result of the one before: with A to B
        // followed by B to C, a picked A ends as C.
        if (def.legendasPorTexto)
            for (const auto& [de, para] : def.trocas)
                if (legenda == de) legenda = para;
        // Skipping the row keeps its picked field. A caption left from another list, or one just
        // renamed, forces the refill even when the lists look alike.
        if (atuais == legendas && !estranho && (!def.legendasPorTexto || legenda == l.campo->currentText())) continue;
        const bool vazia = def.escolhaVazia || (def.soPrimeiraEscolhida && i > 0);
        l.campo->clear();
        // The second argument is stored under Qt::UserRole, which is PapelCampo, and is what
        // IndiceCampo reads back.
        for (int k = 0; k < legendas.size(); ++k)
            l.campo->addItem(legendas[k], k);
        int escolhido = legendas.isEmpty() || vazia ? -1 : 0;
        if (def.legendasPorTexto && !legenda.isEmpty()) {
            if (legendas.contains(legenda)) {
                escolhido = int(legendas.indexOf(legenda));
            } else {
                // The old caption may be another name for a field of this list. It is then added
                // at the end with that field's index: with four fields and a match on field 2, the
                // new entry stands at position 4 and IndiceCampo answers 2.
                for (int k = 0; k < def.campos.size(); ++k) {
                    if (!def.campos[k].outrasLegendas.contains(legenda)) continue;
                    l.campo->addItem(legenda, k);
                    l.campo->setItemData(l.campo->count() - 1, true, PapelEstranho);
                    escolhido = l.campo->count() - 1;
                    break;
                }
            }
        }
        // Needed for -1 as well: adding the first item to an empty, non-editable box selects it by
        // itself.
        l.campo->setCurrentIndex(escolhido);
        // The operator boxes start empty once; later list changes keep the operator picked.
        if (def.escolhaVazia || (vazia && !aberto_)) l.criterio->setCurrentIndex(-1);
    }
    // Runs even when row 0 was skipped above, and fills in only what is unset, so an earlier
    // choice stays.
    if (def.soPrimeiraEscolhida) {
        Linha& l = linhas_[0];
        if (l.campo->currentIndex() < 0 && l.campo->count() > 0) l.campo->setCurrentIndex(0);
        if (l.criterio->currentIndex() < 0) l.criterio->setCurrentIndex(0);
    }
}

void ProcurarFiltro::ordenaTab(bool camposPorUltimo) {
    QList<QWidget*> ordem{linhas_[0].campo};
    for (const Linha& l : linhas_) {
        if (!camposPorUltimo && l.campo != linhas_[0].campo) ordem << l.campo;
        // Both value boxes join the chain, since the field can change while the dialog is open;
        // Tab passes over the hidden one.
        ordem << l.criterio << l.conteudo << l.data;
    }
    ordem << mais_[0] << mais_[1] << procura_[2] << procura_[1] << procura_[0];
    if (camposPorUltimo)
        for (int i = 1; i < Linhas; ++i)
            ordem << linhas_[i].campo;
    // setTabOrder links one pair at a time, so the pairs must be chained in sequence, each
    // starting where the last one ended.
    for (qsizetype k = 1; k < ordem.size(); ++k)
        QWidget::setTabOrder(ordem[k - 1], ordem[k]);
}

QList<CriterioProcura> ProcurarFiltro::Criterios() const {
    QList<CriterioProcura> lista;
    for (int i = 0; i < visiveis_; ++i) {
        const Linha& l = linhas_[i];
        const int operador = l.criterio->currentIndex();
        // An unpicked operator travels as nullopt, which clicaOK uses to choose the box to focus.
        // The line edit serves date rows too, because the date box copies its text there. The link
        // word is read from the label itself, which holds the only record of it.
        lista << CriterioProcura{IndiceCampo(l.campo),
                                 operador < 0 ? std::nullopt : std::optional<Operador>(Operador(operador)),
                                 l.conteudo->text(), l.chave->text() == TextoOu};
    }
    return lista;
}

int ProcurarFiltro::Abre(BancoDados& banco, const DefinicaoProcura& def, const QString& nome) {
    hide();
    banco_ = &banco;
    // Must come before defineCampos: its index changes reach mostraConteudo, and campoDeData looks
    // the field up in def_.
    def_ = def;
    defineCampos(def);
    // Boxes that defineCampos left alone send no signal, yet the same captions may now belong to
    // fields of another type.
    for (int i = 0; i < Linhas; ++i)
        mostraConteudo(i);
    ordenaTab(def.camposPorUltimo);
    enterSoMove_ = def.enterSoMove;
    aplicaLayout(def.layout);
    for (Linha& l : linhas_)
        l.texto->setText(def.textoLinha);
    // Set on the first opening only; afterwards the last button the pointer entered is remembered
    // across calls.
    if (!aberto_) ultimoBotao_ = def.botaoSemSom;
    aberto_ = true;
    setWindowTitle(def.titulo.isEmpty() ? QStringLiteral("Critérios do Filtro de Procura - ") + nome : def.titulo);
    selecao_->setText(def.textoAjuda.isEmpty() ? TextoSelecaoProcura() : def.textoAjuda);
    contextoAjuda_ = def.topicoAjuda;
    // Cleared before anything can fail, so a dialog ended without a search does not return the
    // count of an earlier one.
    achados_ = -1;
    try {
        PreparaProcura(banco, def);
    } catch (const ErroBanco& e) {
        MostraErro(QStringLiteral("Procurar Filtro"), e.descricao(), e.numero());
        return -1;
    }
    if (QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect area = tela->geometry();
        // Uses the size fixed by aplicaLayout above: a 600 pixel wide dialog on a 1920x1080 screen
        // at the origin lands at x 660, y 216.
        move(area.x() + (area.width() - width()) / 2, area.y() + area.height() / 5);
    }
    exec();
    return achados_;
}

void ProcurarFiltro::clicaOK() {
    TocaSom(7);
    achados_ = -1;
    // A row without an operator, or a date or an amount that cannot be read, keeps the dialog open
    // on its row.
    const QList<CriterioProcura> criterios = Criterios();
    int linha = -1;
    // An empty text means the rows are in order; otherwise it is the message to show, and linha
    // tells the row, with -1 left for none.
    const QString invalido = CriterioInvalido(def_, criterios, &linha);
    if (!invalido.isEmpty()) {
        MsgBox(invalido, vb::Exclamation, TituloCriterioInvalido());
        if (linha >= 0 && linha < Linhas) {
            // With an operator picked the fault lies in the value, so the focus goes to the box
            // the row shows, date or plain.
            if (criterios[linha].operador)
                CaixaConteudo(linha)->setFocus();
            else
                linhas_[linha].criterio->setFocus();
        }
        return;
    }
    try {
        // The count is assigned only once MontandoFiltro returns, so an exception leaves the -1
        // set above; the dialog closes in both cases.
        if (banco_) achados_ = MontandoFiltro(*banco_, def_, criterios);
    } catch (const ErroBanco& e) {
        // Nothing was marked (the search runs in one transaction); the caller sees a cancel.
        MostraErro(QStringLiteral("MontandoFiltro"), e.descricao(), e.numero());
    }
    QDialog::accept();
}

void ProcurarFiltro::clicaCancelar() {
    TocaSom(7);
    achados_ = -1;
    // The base class is named on purpose: a plain reject() would reach the override below, which
    // calls this method again without end.
    QDialog::reject();
}

void ProcurarFiltro::reject() {
    clicaCancelar();
}

bool ProcurarFiltro::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonPress) {
        for (int i = 1; i < Linhas; ++i) {
            if (objeto != linhas_[i].chave) continue;
            TocaSom(def_.somChave);
            // The label's text is the state itself: Criterios compares it with TextoOu to tell
            // "or" from "and".
            linhas_[i].chave->setText(linhas_[i].chave->text() == TextoOu ? TextoE : TextoOu);
            return true;
        }
    }
    if (evento->type() == QEvent::Enter) {
        for (int i = 0; i < 3; ++i) {
            // The sound plays only on reaching a different button from last time; leaving a button
            // and coming back to it is silent.
            if (objeto == procura_[i] && ultimoBotao_ != i) {
                ultimoBotao_ = i;
                TocaSom(6);
            }
        }
    }
    if (evento->type() == QEvent::KeyPress) {
        // A value box of a numeric field takes digits and one decimal point (a comma becomes it), of
        // an amount field a leading minus, digits, thousands points and one decimal comma.
        for (const Linha& l : linhas_) {
            if (objeto != l.conteudo) continue;
            const int c = IndiceCampo(l.campo);
            const bool temCampo = c >= 0 && c < def_.campos.size();
            const TipoCampo tipo = temCampo ? def_.campos[c].tipo : TipoCampo::Texto;
            // Fields of other types, and rows without a field, leave the loop and go on to the
            // base filter unchanged.
            if (tipo != TipoCampo::Numero && tipo != TipoCampo::Valor) break;
            auto* tecla = static_cast<QKeyEvent*>(evento);
            const QString t = tecla->text();
            // Keys without text, such as the arrows, and control characters such as Backspace, Tab
            // and Enter must pass, or the box could not be edited or left.
            if (t.isEmpty() || t.at(0).unicode() < 32) break;
            if (tipo == TipoCampo::Valor && def_.campos[c].soVirgula) {
                // Digits and one decimal comma; a point typed is that comma.
                if (t == QLatin1String(",") || t == QLatin1String(".")) {
                    if (!l.conteudo->text().contains(QLatin1Char(','))) l.conteudo->insert(QStringLiteral(","));
                    return true;
                }
                // Returning true swallows the key, so only digits reach the box here; a minus is
                // refused in this mode too.
                return !t.at(0).isDigit();
            }
            if (tipo == TipoCampo::Valor && (t == QLatin1String(",") || t == QLatin1String("."))) {
                // The key itself is swallowed and SeparadorDigitado works on the box in its place,
                // since a point may group thousands here.
                SeparadorDigitado(l.conteudo);
                return true;
            }
            if (tipo == TipoCampo::Valor && t == QLatin1String("-")) return !MenosNoInicio(l.conteudo);
            if (t == QLatin1String(",") || t == QLatin1String(".")) {
                // Typing 3,5 leaves "3.5"; a second separator is swallowed without effect.
                if (!l.conteudo->text().contains(QLatin1Char('.'))) l.conteudo->insert(QStringLiteral("."));
                return true;
            }
            return !t.at(0).isDigit();
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Expects 0 or more: the -1 of a cancelled Abre has no branch here and is to be handled before the
// call.
bool AvisaEncontrados(int achados) {
    const QString regras = QStringLiteral("com as regras de filtro estabelecidas.");
    if (achados == 0) {
        MsgBox(QStringLiteral("Não foi encontrado nenhum registro, \r") + regras, vb::Information,
               QStringLiteral("Nenhum registro encontrado"));
        return false;
    }
    if (achados == 1)
        MsgBox(QStringLiteral("Foi encontrado apenas um registro, \r") + regras, vb::Information,
               QStringLiteral("Registro encontrado"));
    else
        MsgBox(QStringLiteral("Foram encontrados %1 registros,  \r").arg(achados) + regras, vb::Information,
               QStringLiteral("Registros encontrados"));
    return true;
}

} // namespace comum
