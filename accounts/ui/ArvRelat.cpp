/*
 * Runs one modal editing session for a report definition: its name, the marks on the chart tree
 * and the saving. Abre loads the chart through ColocaDados, adds the stored marks when a report is
 * being altered, hands the tree to the ArvoreContas widget and blocks in exec(). The buttons lead
 * to BotaoEscolha_Click, which saves through ContasSalvar and closes, or leaves through reject().
 * State is shared with the Contas window by reference: ModoRelatorio must be set before Abre and
 * keep its value until the save has run, because ContasSalvar reads it.
 */
#include "ArvRelat.h"
#include "ArvoreContas.h"
#include "Contas.h"
#include "core/AjudaSuporte.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Servicos.h"
#include "ui/ArrastaJanela.h"
#include "ui/Twips.h"
#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <cmath>

namespace contas {

namespace {

using comum::EmPixels;
namespace vb = comum::vb;

// The editor's decoration: a report sheet beside a small tree of marked boxes.
QPixmap FiguraEditor(int largura, int altura) {
    QPixmap p(largura, altura);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The drawing below uses a 100 by 76 grid, the same proportion as the label's 1500 by 1140
    // twips, so the figure is not distorted.
    g.scale(largura / 100.0, altura / 76.0);
    g.setPen(QPen(QColor(60, 60, 60), 1));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(52, 6, 40, 56));
    g.setPen(QPen(QColor(150, 150, 150), 1));
    for (int y = 16; y <= 52; y += 7)
        g.drawLine(QPointF(58, y), QPointF(86, y));
    g.setPen(QPen(QColor(60, 60, 60), 1));
    g.drawLine(QPointF(15, 16), QPointF(15, 58));
    const Marca marcas[] = {Marca::Alguns, Marca::Todos, Marca::Nenhum, Marca::Todos};
    // The root box starts at x = 8 and is 14 wide, so its centre falls on the trunk line at x =
    // 15.
    g.drawPixmap(QPointF(8, 4), FiguraMarca(Marca::Alguns).pixmap(14, 14));
    for (int i = 0; i < 4; ++i) {
        const qreal y = 16 + i * 12;
        g.drawLine(QPointF(15, y + 7), QPointF(24, y + 7));
        g.drawPixmap(QPointF(24, y), FiguraMarca(marcas[i]).pixmap(14, 14));
    }
    return p;
}

} // namespace

QPoint ArvRelat::Posicao(int larguraTelaTwips, int alturaTelaTwips) {
    // Integer division of the rounded free space: centred across, 65 % of the free height above.
    const auto divide = [](double a, int b) { return static_cast<int>(std::nearbyint(a)) / b; };
    // On a screen of 28800 by 16200 twips: 22695 / 2 gives 11347 across, and 10500 * 1.3 = 13650,
    // halved, gives 6825 down. A screen smaller than the window gives negative offsets.
    return {divide(larguraTelaTwips - LarguraTwips, 2), divide((alturaTelaTwips - AlturaTwips) * 1.3, 2)};
}

// Only builds and places the controls, which Qt deletes with the dialog as their parent. No chart
// or report is read here; that waits for Abre.
ArvRelat::ArvRelat(Contas& janela) : QDialog(&janela, Qt::Dialog | Qt::FramelessWindowHint), janela_(janela) {
    setObjectName(QStringLiteral("ArvRelat"));
    setWindowTitle(QStringLiteral("Relatório - Escolha os Itens"));
    setModal(true);
    setFixedSize(EmPixels(LarguraTwips), EmPixels(AlturaTwips));

    painel_ = new QFrame(this);
    painel_->setObjectName(QStringLiteral("PainelEscolha"));
    painel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    painel_->setLineWidth(2);
    painel_->setGeometry(0, 0, EmPixels(LarguraTwips), EmPixels(AlturaTwips));

    nome_ = new QLineEdit(painel_);
    nome_->setObjectName(QStringLiteral("NomeDoRelatorio"));
    nome_->setMaxLength(TamanhoNomeRelatorio);
    nome_->setReadOnly(true); // unlocked when the editor opens
    nome_->setGeometry(EmPixels(240, 240, 5535, 345));
    nome_->installEventFilter(this);

    arv_ = new ArvoreContas(painel_);
    arv_->setObjectName(QStringLiteral("Arv"));
    arv_->DefineMarcavel(true);
    arv_->setGeometry(EmPixels(240, 780, 4125, 4575));

    imagem_ = new QLabel(painel_);
    imagem_->setObjectName(QStringLiteral("Imagem"));
    imagem_->setGeometry(EmPixels(4440, 2070, 1500, 1140));
    imagem_->setAlignment(Qt::AlignCenter);
    imagem_->setPixmap(FiguraEditor(EmPixels(1500), EmPixels(1140)));

    struct Botao {
        const char* legenda;
        const char* dica;
    };
    const Botao botoes[] = {
        {"&Gravar", "Confirma escolha e segue"}, {"&Cancelar", "Cancelar e Voltar"}, {"Aj&uda", "Ajuda"}};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(botoes[i].legenda), painel_);
        b->setObjectName(QStringLiteral("BotaoEscolha%1").arg(i));
        b->setToolTip(QString::fromUtf8(botoes[i].dica));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the name
        // box would then click one of them.
        b->setAutoDefault(false);
        b->setGeometry(EmPixels(4620, 3930 + i * 540, 1215, 375));
        // The index is captured by value, so each button keeps its own number after the loop ends.
        connect(b, &QPushButton::clicked, this, [this, i] { BotaoEscolha_Click(i); });
        botao_[static_cast<size_t>(i)] = b;
    }

    // No caption bar: the panel and the picture drag the window.
    auto* arrasto = new comum::ArrastaJanela(this);
    arrasto->Pega(painel_);
    arrasto->Pega(imagem_);

    const QScreen* tela = janela.screen() ? janela.screen() : QGuiApplication::primaryScreen();
    if (tela) {
        const QRect area = tela->geometry();
        const QPoint canto = Posicao(area.width() * comum::TwipsPorPixel, area.height() * comum::TwipsPorPixel);
        // Posicao knows only the screen's size, so the screen's own origin is added; without it
        // the dialog would open on the wrong monitor when there are several.
        move(area.topLeft() + QPoint(EmPixels(canto.x()), EmPixels(canto.y())));
    }
}

void ArvRelat::Abre() {
    // In another mode there is nothing to edit, so the call returns without touching the window's
    // state.
    if (janela_.ModoRelatorio != NovoRelatorio && janela_.ModoRelatorio != AlteraRelatorio) return;
    {
        // The inner block ends before exec(), so the hourglass is gone by the time the user works
        // in the dialog.
        Ampulheta ampulheta;
        ArvoreRelatorio arvore = ColocaDados();
        if (janela_.ModoRelatorio == NovoRelatorio) {
            arvore.defineMarca(ArvoreRelatorio::Raiz, Marca::Nenhum);
            arvore.MarcandoFilhos(ArvoreRelatorio::Raiz);
            janela_.NomeRelatorioAtual = TextoDigiteNome();
        } else {
            try {
                ContasLer(janela_.banco(), arvore, janela_.CodigoRelatorioAtual);
            } catch (const comum::ErroBanco& e) {
                comum::MostraErro(QStringLiteral("Lendo o relatório"), e.descricao(), e.numero());
            }
        }
        nome_->setText(janela_.NomeRelatorioAtual);
        nome_->setReadOnly(false);
        // The tree is moved into the widget and must not be used here afterwards. MostraUltimo and
        // ExpandeMarcados work on the items Mostra builds, so they have to follow it.
        arv_->Mostra(std::move(arvore));
        if (janela_.ModoRelatorio == NovoRelatorio)
            arv_->MostraUltimo();
        else
            arv_->ExpandeMarcados();
        nome_->setFocus();
        nome_->selectAll();
    }
    exec();
    // However the dialog went away, the main window gets its state back.
    if (janela_.ModoRelatorio != Fechado) {
        janela_.NomeRelatorioAtual = nome_->text();
        janela_.ModoRelatorio = Fechado;
    }
}

// Hides the free function of the same name, hence the contas:: qualifier on the call below. When
// the read throws, the tree stays as default-constructed and is still returned.
ArvoreRelatorio ArvRelat::ColocaDados() {
    nome_->setText(QStringLiteral("Relatório - Escolha os Itens"));
    ArvoreRelatorio arvore;
    try {
        arvore = contas::ColocaDados(janela_.banco());
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Colocando dados no TreeView"), e.descricao(), e.numero());
    }
    MostraSemPai(arvore);
    return arvore;
}

// Has three outcomes: a database error, a refusal explained by r.recusa, or a stored report. Just
// the last one changes the window's code and list.
bool ArvRelat::ContasSalvar() {
    const QString nome = nome_->text();
    GravacaoRelatorio r;
    try {
        // NomeRelatorioAtual still holds the name from the opening here, beside the newly typed
        // one, since BotaoEscolha_Click replaces it after this method returns true.
        r = contas::ContasSalvar(janela_.banco(), arv_->Modelo(), janela_.ModoRelatorio, nome,
                                 janela_.NomeRelatorioAtual, janela_.CodigoRelatorioAtual);
    } catch (const comum::ErroBanco& e) {
        // Nothing was written; the editor keeps the name and the marks for another try.
        comum::MostraErro(QStringLiteral("Gravando o relatório"), e.descricao(), e.numero());
        nome_->setFocus();
        return false;
    }
    if (!r.gravado) {
        comum::MsgBox(r.recusa.texto, vb::Information, r.recusa.titulo);
        nome_->setFocus();
        nome_->selectAll();
        return false;
    }
    janela_.CodigoRelatorioAtual = r.CodigoRelatorio;
    if (r.nomeMudou) {
        // The list's click is raised by the caller's selection afterwards, not by these edits.
        QListWidget* lista = janela_.Lista();
        const QSignalBlocker bloqueio(lista);
        if (janela_.ModoRelatorio == AlteraRelatorio) {
            for (int i = 0; i < lista->count(); ++i) {
                // Entries are matched by the report code kept in UserRole, not by their text,
                // which still shows the old name.
                if (lista->item(i)->data(Qt::UserRole).toLongLong() == r.CodigoRelatorio) {
                    // takeItem gives up the list's ownership, so the entry has to be deleted here.
                    // The loop stops at once because the later indices have shifted.
                    delete lista->takeItem(i);
                    break;
                }
            }
        }
        auto* entrada = new QListWidgetItem(nome);
        entrada->setData(Qt::UserRole, r.CodigoRelatorio);
        lista->addItem(entrada);
    }
    return true;
}

void ArvRelat::BotaoEscolha_Click(int indice) {
    switch (indice) {
    case 0:
        if (comum::MsgBox(QStringLiteral("Deseja gravar este relatório?"),
                          vb::YesNo | vb::Question | vb::DefaultButton1, QStringLiteral("Gravar Relatório")) != vb::Yes)
            return;
        // The order matters: the save needs the old name and the mode, so both are replaced only
        // once it has succeeded. A false result leaves the editor open with its marks.
        if (!ContasSalvar()) return;
        janela_.NomeRelatorioAtual = nome_->text();
        janela_.ModoRelatorio = Fechado;
        janela_.ArvoreFundo();
        accept();
        return;
    case 1:
        reject();
        return;
    default:
        comum::Ajuda(0);
        return;
    }
}

void ArvRelat::reject() {
    // "Cancelar", Esc and a close alike: nothing stored, the typed name handed back.
    janela_.NomeRelatorioAtual = nome_->text();
    // Set before the base call ends exec(), so Abre finds Fechado and does not repeat the
    // hand-over.
    janela_.ModoRelatorio = Fechado;
    QDialog::reject();
}

// The selection waits for a zero timer because a mouse click gives focus first and then places the
// cursor, which would clear a selection made at once. Returning false lets the box handle the
// event as usual.
bool ArvRelat::eventFilter(QObject* objeto, QEvent* evento) {
    // The name box selects its whole text on focus while the editor is open.
    if (objeto == nome_ && evento->type() == QEvent::FocusIn && janela_.ModoRelatorio != Fechado)
        QTimer::singleShot(0, nome_, [this] { nome_->selectAll(); });
    return false;
}

} // namespace contas
