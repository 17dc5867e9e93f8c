/*
 * Runs the main window of a registry that shows people of four kinds, one kind at a time. carrega
 * reads the company record, which decides whether the registry is read-only, and Clicando opens
 * the cursor for the kind in TipoAtual and looks for the person last seen in it. NumerandoRegistro
 * then writes the counter, sets the navigation buttons and ends in MostraCliente, so the cursor,
 * TotalRegistros and RegistroAtual must be right before it is called. MovimentoVisivel chooses the
 * button row that the numbering works on. The event filter turns mouse and key events on the
 * pictures and fields into kind changes, hints and focus moves.
 */
#include "Clientes.h"
#include "core/AjudaSuporte.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/Logomarca.h"
#include "core/Procura.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "core/Tipos.h"
#include "reports/RelClientes.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/ImprimeRelatorio.h"
#include "ui/ProcurarFiltro.h"
#include "ui/Twips.h"
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <algorithm>
#include <cmath>

namespace pessoas {

namespace {

constexpr int LarguraPasta = 6432;
constexpr int AlturaPasta = 3552;
constexpr int AlturaBotao = 288;

constexpr int InicioLegendaTipo = 34; // the figure's room at the card's left
constexpr int FolgaLegendaTipo = 8;   // blank room after the longest name

QFont FonteTipo() {
    QFont f;
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    f.setBold(true);
    f.setPixelSize(13);
    return f;
}

// One width for the four cards, which stand at the same place: the longest name in the face the
// installation has, so no name loses a letter whatever face stands in for Arial.
int LarguraTipo() {
    // Measured with the same font that DesenhaTipo draws with, or the width would not fit the
    // text. A longest name of 80.3 pixels gives 34 + 81 + 8 = 123, so the floor of 128 holds; one
    // of 100.2 gives 34 + 101 + 8 = 143.
    const QFontMetricsF medida(FonteTipo());
    qreal maior = 0;
    for (int t = 0; t < TiposDePessoa; ++t)
        maior = std::max(maior, medida.horizontalAdvance(Tipo(t).plural));
    return std::max(128, InicioLegendaTipo + int(std::ceil(maior)) + FolgaLegendaTipo);
}

// The kind pictures: a card in the kind's colour with a figure and the kind's name.
QPixmap DesenhaTipo(int tipo) {
    // Indexed by the kind, 0 to 3, with no range check: another kind needs its colour here, and
    // its place in the arrays and loops of four used by the window.
    static const QColor cores[4] = {QColor(0, 102, 153), QColor(153, 102, 0), QColor(0, 128, 64), QColor(128, 0, 96)};
    const int largura = LarguraTipo();
    QPixmap p(largura, 34);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(cores[tipo]);
    g.setPen(Qt::NoPen);
    g.drawRoundedRect(QRectF(1, 1, largura - 2, 32), 6, 6);
    g.setBrush(Qt::white);
    g.drawEllipse(QRectF(10, 5, 10, 10));
    QPainterPath corpo;
    corpo.addRoundedRect(QRectF(6, 16, 18, 12), 5, 5);
    g.drawPath(corpo);
    if (tipo == 1 || tipo == 3) g.drawRect(QRectF(24, 19, 6, 9)); // a parcel for purchases
    g.setPen(Qt::white);
    g.setFont(FonteTipo());
    g.drawText(QRectF(InicioLegendaTipo, 0, largura - InicioLegendaTipo - 1, 34), Qt::AlignVCenter | Qt::AlignLeft,
               Tipo(tipo).plural);
    return p;
}

} // namespace

Clientes::Clientes(QWidget* parent) : comum::JanelaPrincipal(parent) {
    setObjectName(QStringLiteral("Clientes"));
    setWindowTitle(Tipo(0).titulo());
    // The Arial-wide face keeps a full CNPJ or phone inside its field.
    QWidget* centro = CriaFundo();
    // Events reach eventFilter through the application-wide filter of the base window.
    centro->setMouseTracking(true);
    // The order matters: the tabs are created on the central widget, which CriaFundo has to supply
    // first, and ligaCampos connects controls that montaPasta creates.
    montaComandos();
    montaPasta();
    montaBotoes();
    ligaCampos();
    for (int i = 0; i < 4; ++i) {
        imagem_[i] = new QLabel(centro);
        imagem_[i]->setObjectName(QStringLiteral("Imagem%1").arg(i));
        imagem_[i]->setPixmap(DesenhaTipo(i));
        // No layout manager sizes these labels, and Layout uses their width to line them up with
        // the right edge of the tabs.
        imagem_[i]->setFixedSize(imagem_[i]->pixmap().size());
        imagem_[i]->setCursor(Qt::PointingHandCursor);
        imagem_[i]->setMouseTracking(true);
        imagem_[i]->hide();
    }
}

// Defaulted here and not in the header, where Cursor is only declared: destroying the unique_ptr
// needs the complete type.
Clientes::~Clientes() = default;

comum::ProcurarFiltro* Clientes::Procuracl() {
    // Built at the first request and kept. Code that only wants to know whether the filter exists
    // tests procuracl_ itself, as fechando does, so that closing does not create one.
    if (!procuracl_) procuracl_ = new comum::ProcurarFiltro(this);
    return procuracl_;
}

bool Clientes::carrega() {
    comum::Programa& prog = comum::programa();
    const auto falha = [](const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Erro ao Abrir Programa"), e.descricao(), e.numero());
    };
    CaminhoLogo = comum::CaminhoLogo(prog.pastaDados);

    // The company record: archive months loaded make the registry read-only; so does a company
    // record that cannot be read.
    ArquivoMortoCarregado = true;
    try {
        prog.empresa =
            std::make_unique<comum::Cursor>(comum::Cursor::Tabela(*prog.banco, QStringLiteral("DadosEmpresa")));
        // A company table without rows leaves the flag at true, so the registry is read-only in
        // that case too.
        if (prog.empresa->RecordCount() > 0) {
            prog.empresa->MoveFirst();
            ArquivoMortoCarregado = prog.empresa->logico(QStringLiteral("Morto"));
        }
    } catch (const comum::ErroBanco& e) {
        falha(e);
    }

    RelatorioMarcados = false;
    menu_->Habilita(QStringLiteral("ID_Modulo1"), false);
    // Zero means that no person of that kind has been shown yet, and makes Clicando start at the
    // first record.
    UltimoCodigo = {0, 0, 0, 0};
    menu_->MostraBarra(QStringLiteral("Barra1"), true);
    menu_->MostraBarra(QStringLiteral("Barra2"), false);
    Status()->defineTexto(4, QStringLiteral("Usuário: ") + prog.NomeUsuario);

    try {
        comum::CriaProcuraPrivada(*prog.banco);
        PoeCidades();
    } catch (const comum::ErroBanco& e) {
        falha(e);
    }
    TipoAtual = 0;
    comum::MostraStatus({});
    menu_->DefineEstado(QStringLiteral("ID_Cliente"), true);
    HabilitaModo(QStringLiteral("Visualizar"));
    pasta_->setCurrentIndex(0);
    imagem_[0]->show();
    if (ArquivoMortoCarregado) {
        for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir"})
            menu_->Habilita(QString::fromLatin1(id), false);
    }
    Layout();
    return true;
}

void Clientes::abreDadosClientes() {
    dadosClientes_ = std::make_unique<comum::Cursor>(*comum::programa().banco, FontePessoas(TipoAtual));
}

// Jeito 1 shows the list of the kind in TipoAtual; another value hides the tabs, pictures and
// buttons and returns before any data is touched. TipoAtual must be set before the call, since the
// title, the picture, the query and the remembered code all follow it.
void Clientes::Clicando(int Jeito) {
    const QString sufixo = ArquivoMortoCarregado ? QStringLiteral("   [Arq. Mortos Carregados]") : QString();
    if (Jeito != 1) {
        setWindowTitle(QStringLiteral("Duvavoza Clientes, Fornecedores e Vendedores") + sufixo);
        pasta_->hide();
        for (const char* id : {"ID_Editar", "ID_Incluir", "ID_Alterar", "ID_Excluir", "ID_Filtrar"})
            menu_->Habilita(QString::fromLatin1(id), false);
        for (QLabel* i : imagem_)
            i->hide();
        MovimentoVisivel(false);
        return;
    }
    setWindowTitle(Tipo(TipoAtual).titulo() + sufixo);
    if (!ArquivoMortoCarregado) {
        for (const char* id : {"ID_Incluir", "ID_Alterar", "ID_Excluir"})
            menu_->Habilita(QString::fromLatin1(id), true);
    }
    for (int i = 0; i < 4; ++i)
        imagem_[i]->setVisible(i == TipoAtual);
    menu_->Habilita(QStringLiteral("ID_Editar"), true);
    menu_->Habilita(QStringLiteral("ID_Filtrar"), true);
    pasta_->show();
    MovimentoVisivel(true);
    try {
        abreDadosClientes();
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Erro ao Abrir Programa"), e.descricao(), e.numero());
        // When the open throws, the assignment has not happened and the previous cursor is still
        // held. Without this reset the people of the kind shown before would be counted and
        // displayed under the new title.
        dadosClientes_.reset();
    }
    TotalRegistros = TotalDeRegistros();
    // Cleared before the numbering because MostraCliente returns at once on an empty list, which
    // would leave the previous person on the screen.
    LimpandoCampos();
    if (TotalRegistros < 1) {
        RegistroAtual = 0;
    } else {
        dadosClientes_->MoveFirst();
        RegistroAtual = 1;
        // AbsolutePosition counts from 0 and the counter from 1: a person found at position 4 is
        // record 5. A code that is no longer in the list leaves the counter at 1.
        const qint64 ultimo = UltimoCodigo[size_t(TipoAtual)];
        if (ultimo != 0 && dadosClientes_->FindFirst(QStringLiteral("Codigo = ?"), {ultimo}))
            RegistroAtual = dadosClientes_->AbsolutePosition() + 1;
    }
    NumerandoRegistro();
}

int Clientes::TotalDeRegistros() {
    if (!dadosClientes_) return 0;
    try {
        return dadosClientes_->RecordCount();
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Total de Registros"), e.descricao(), e.numero());
        // A failed count is reported and then treated as an empty list, so the callers need no
        // error path of their own.
        return 0;
    }
}

void Clientes::NumerandoRegistro() {
    QString texto;
    if (!comum::programa().EstaInserindo) {
        // With 12 people, a cursor before the first row reads 1/12, one past the last row 12/12,
        // and one on the third 3/12; an empty list reads 0/0. During an insertion the text stays
        // empty and the status panel keeps what it had.
        if (!dadosClientes_ || TotalRegistros < 1 || dadosClientes_->BOF())
            texto = TotalRegistros < 1 ? QStringLiteral("0/0") : QStringLiteral("1/%1").arg(TotalRegistros);
        else if (dadosClientes_->EOF())
            texto = QStringLiteral("%1/%1").arg(TotalRegistros);
        else
            texto = QStringLiteral("%1/%2").arg(RegistroAtual).arg(TotalRegistros);
    }
    if (!texto.isEmpty()) {
        if (movimentoVisivel_)
            Status()->defineTexto(3, QStringLiteral("Registro ") + texto);
        else if (filtroVisivel_)
            Status()->defineTexto(3, QString::number(Achados) +
                                         (Achados == 1 ? QStringLiteral(" Registro ") : QStringLiteral(" Registros ")) +
                                         texto);
    }
    const auto foco = [](QPushButton* b) {
        if (b->isEnabled()) b->setFocus();
    };
    if (movimentoVisivel_) {
        for (int i = 0; i < 6; ++i)
            Movimento(i)->setEnabled(true);
        // Of 12 records, the first turns off buttons 0 to 2 and offers the focus to 4, and the
        // last turns off 3 to 5 and offers it to 1. The test on TotalRegistros comes afterwards
        // because a single record, or none, turns off all six.
        if (RegistroAtual == 1) {
            for (int i : {0, 1, 2})
                Movimento(i)->setEnabled(false);
            foco(Movimento(4));
        } else if (RegistroAtual == TotalRegistros) {
            for (int i : {3, 4, 5})
                Movimento(i)->setEnabled(false);
            foco(Movimento(1));
        }
        if (TotalRegistros <= 1) {
            for (int i = 0; i < 6; ++i)
                Movimento(i)->setEnabled(false);
        }
    } else {
        for (int i = 0; i < 5; ++i)
            MoveFiltro(i)->setEnabled(true);
        if (filtroVisivel_) {
            // The filter row follows PosicaoFiltro and Achados, not the record counter. Button 2
            // is not a movement in either direction and stays enabled at both ends, even when a
            // single person was found.
            if (PosicaoFiltro == 1) {
                MoveFiltro(0)->setEnabled(false);
                MoveFiltro(1)->setEnabled(false);
                foco(MoveFiltro(3));
            } else if (PosicaoFiltro == Achados) {
                MoveFiltro(3)->setEnabled(false);
                MoveFiltro(4)->setEnabled(false);
                foco(MoveFiltro(1));
            }
            if (Achados == 1) {
                for (int i : {0, 1, 3, 4})
                    MoveFiltro(i)->setEnabled(false);
            }
        }
    }
    MostraCliente();
}

// Showing the browse row ends the filter mode, but hiding it does not start one: after Clicando
// with a value other than 1 from browsing, both flags are false and neither row is meant to show.
void Clientes::MovimentoVisivel(bool Jeito) {
    movimentoVisivel_ = Jeito;
    if (Jeito) {
        filtroVisivel_ = false;
        botoes_->MoveFiltroVer(pasta_, false);
    }
    botoes_->HabilitandoNavegacao(Jeito);
    Layout();
}

void Clientes::Layout() {
    // A resize can arrive while the constructor is still building the window, before these two
    // exist.
    if (!pasta_ || !botoes_) return;
    QWidget* centro = centralWidget();
    const int w = LarguraPasta / comum::TwipsPorPixel, h = AlturaPasta / comum::TwipsPorPixel,
              hb = AlturaBotao / comum::TwipsPorPixel;
    // The tabs are centred together with the button row below them, then pushed down by 300 twips,
    // with at least 44 pixels kept above them. The kind pictures stand in that room.
    pasta_->setGeometry((centro->width() - w) / 2,
                        std::max(44, (centro->height() - h - hb) / 2 + 300 / comum::TwipsPorPixel), w, h);
    botoes_->defineAltura(hb);
    botoes_->Posiciona(pasta_);
    for (QLabel* img : imagem_)
        img->move(pasta_->x() + w - img->width(), pasta_->y() - 600 / comum::TwipsPorPixel);
}

void Clientes::resizeEvent(QResizeEvent* evento) {
    comum::JanelaPrincipal::resizeEvent(evento);
    Layout();
}

void Clientes::changeEvent(QEvent* evento) {
    comum::JanelaPrincipal::changeEvent(evento);
    // Coming back to the window refreshes the record while browsing; an edit keeps what was typed.
    if (evento->type() != QEvent::ActivationChange || !isActiveWindow() || !comum::programa().PrincipalCarregado)
        return;
    if (comum::programa().EstaInserindo || comum::programa().EstaAlterando) return;
    // Does nothing when no override cursor is set. The numbering below may already place the focus
    // on a button; FocaNavegacao then makes its own choice by visibility.
    QApplication::restoreOverrideCursor();
    NumerandoRegistro();
    FocaNavegacao();
}

bool Clientes::FocaNavegacao() {
    for (QWidget* w : {static_cast<QWidget*>(Movimento(4)), static_cast<QWidget*>(Movimento(1)),
                       static_cast<QWidget*>(texto_.value(0))}) {
        if (w->isVisible() && w->isEnabled()) {
            w->setFocus();
            return true;
        }
    }
    return false;
}

void Clientes::cancelaEdicao() {
    Gravando(1);
}

bool Clientes::podeFechar() {
    // A record being typed is not dropped without a word.
    return SaiEditando();
}

void Clientes::fechando() {
    dadosClientes_.reset();
    if (procuracl_) procuracl_->hide();
}

void Clientes::contextMenuEvent(QContextMenuEvent* evento) {
    // The menu is chosen by the control that has the focus, not by the one under the pointer.
    MenuBotao(QApplication::focusWidget());
    evento->accept();
}

bool Clientes::eventFilter(QObject* objeto, QEvent* evento) {
    const comum::Programa& p = comum::programa();
    const bool editando = p.EstaInserindo || p.EstaAlterando;
    // Only the bare window: a move over a picture or a field also reaches the window, passed on
    // by the child that did not take it, and must not wipe the picture's hint.
    if (objeto == centralWidget() && evento->type() == QEvent::MouseMove &&
        !centralWidget()->childAt(static_cast<QMouseEvent*>(evento)->position().toPoint())) {
        sobreImagem_ = false;
        comum::MostraStatus({});
    }
    for (QLabel* img : imagem_) {
        if (objeto != img || editando) continue;
        // The flag lets the hint and the sound through once per visit: further moves over the
        // picture are ignored until the pointer crosses the bare window, where the flag is
        // cleared.
        if (evento->type() == QEvent::MouseMove && !sobreImagem_) {
            comum::MostraStatus(DicaImagem(TipoAtual));
            comum::TocaSom(6);
            sobreImagem_ = true;
        } else if (evento->type() == QEvent::MouseButtonPress &&
                   static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
            for (QLabel* i : imagem_)
                i->hide();
            menu_->DefineEstado(Tipo(ProximoTipo(TipoAtual)).ferramenta, true);
            comum::MostraStatus(DicaImagem(TipoAtual));
            comum::TocaSom(7);
            return true;
        }
    }
    if (camposDaPasta(objeto)) {
        switch (evento->type()) {
        case QEvent::FocusOut:
            saiCobranca(objeto);
            break;
        case QEvent::MouseButtonDblClick:
            duploClique(objeto);
            break;
        case QEvent::KeyPress: {
            const int k = static_cast<QKeyEvent*>(evento)->key();
            // Returning true keeps the key from the field itself. With Shift or Ctrl held, the key
            // goes on to its normal handling.
            if ((k == Qt::Key_Return || k == Qt::Key_Enter) && static_cast<QKeyEvent*>(evento)->modifiers() == 0) {
                enterTexto(static_cast<QWidget*>(objeto));
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    if (evento->type() == QEvent::MouseButtonPress && objeto == pasta_->tabBar()) comum::TocaSom(7);
    if (evento->type() == QEvent::FocusIn && objeto == pasta_->tabBar()) {
        // The tab control hands the focus to the first field of its tab.
        QWidget* primeiro = pasta_->currentIndex() == 1    ? static_cast<QWidget*>(textoC_.value(0))
                            : pasta_->currentIndex() == 2  ? static_cast<QWidget*>(textoR_.value(0))
                            : !texto_.value(0)->isHidden() ? static_cast<QWidget*>(texto_.value(0))
                                                           : static_cast<QWidget*>(combo_[0]);
        // The name line and the name list share one place, so when the line is hidden the list
        // takes the focus. isHidden asks for the field's own state, whatever its page or window is
        // doing.
        primeiro->setFocus();
    }
    return comum::JanelaPrincipal::eventFilter(objeto, evento);
}

comum::ListaRelatorios RelatoriosClientes(comum::BancoDados& banco, int tipo, bool marcados,
                                          const QString& caminhoLogo) {
    // The returned function copies what it uses: the pointer, the kind, the flag and the logo
    // path. Capturing the reference itself by value would copy the database object. A number other
    // than 1 yields a null report.
    comum::BancoDados* b = &banco;
    return [=](int numero) -> std::unique_ptr<comum::Relatorio> {
        if (numero != 1) return nullptr;
        return std::make_unique<RelClientes>(*b, tipo, marcados, caminhoLogo);
    };
}

void Clientes::ListaRelatorio() {
    comum::ImprimeRelatorio(1, RelatoriosClientes(*comum::programa().banco, TipoAtual, RelatorioMarcados, CaminhoLogo));
}

} // namespace pessoas
