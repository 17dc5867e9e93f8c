// The cheque layout editor.
#include "Modelo.h"
#include "bank/core/Cheques.h"
#include "bank/core/ContasBanco.h"
#include "bank/core/EmpresaBanco.h"
#include "bank/reports/ImprimirCheque.h"
#include "core/AjudaSuporte.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include "ui/FonteFormulario.h"
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolTip>

namespace banco {

namespace {

// The window in twips (1440 to the inch). montaTela takes 405 off the height, leaving 5280, and
// the two frames end at 2910 + 2280 = 5190, so taller frames need a taller window.
constexpr int Largura = 7665;
constexpr int Altura = 5685;
// The drawing must hold the places in LugarCampo, which count from its own corner: the widest
// field ends at 5280 + 1920 = 7200 of 7425, the lowest at 2280 + 255 = 2535 of 2700.
constexpr int LarguraFolha = 7425;
constexpr int AlturaFolha = 2700;

// The sample labels' places on the drawing (twips), a cheque's usual arrangement.
constexpr std::array<std::array<int, 3>, 9> LugarCampo = {{
    {5280, 210, 1920},  // amount
    {1380, 630, 5820},  // words, first line
    {240, 990, 6960},   // words, second line
    {480, 1380, 4620},  // payee
    {2820, 1800, 1560}, // city
    {4500, 1800, 300},  // day
    {5100, 1800, 1200}, // month
    {6600, 1800, 540},  // year
    {4920, 2280, 2280}, // reminder
}};
constexpr int AlturaCampo = 255;

// The background of a sample that is not being edited. It is read from the tooltip palette at each
// call, so the next pick follows a change of colours.
QColor CorDica() {
    return QToolTip::palette().color(QPalette::ToolTipBase);
}

} // namespace

// The order matters: the font is set first because montaFolha and montaTela derive their small and
// bold fonts from font(), and Carregando comes last because it writes to the controls montaTela
// creates.
Modelo::Modelo(QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                       Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Modelo"));
    setWindowTitle(QStringLiteral("Modelos de Impressão de Cheques"));
    setModal(true);
    setFont(comum::FonteFormulario(font()));
    montaTela();
    comum::TeclaEnter::instala(this);
    comum::SelecaoAoFocar::instala(this);
    Carregando();
}

// An index outside 0 to 3 throws from at(); index 1 is in range but gives null, since montaTela
// creates no such button.
QPushButton* Modelo::Botao(int i) const {
    return botao_.at(size_t(i));
}

// Builds the drawing once. The samples keep these places whatever measures are typed; picking a
// field changes colours and guide lines, not positions.
void Modelo::montaFolha() {
    folha_ = new QFrame(this);
    folha_->setObjectName(QStringLiteral("FolhaCheque"));
    folha_->setFrameShape(QFrame::Box);
    // A child widget does not paint its own background by default, so without this the palette
    // colour below would not show.
    folha_->setAutoFillBackground(true);
    QPalette p = folha_->palette();
    p.setColor(QPalette::Window, QColor(236, 244, 236));
    folha_->setPalette(p);
    comum::PoeEm(folha_, 120, 120, LarguraFolha, AlturaFolha);

    const std::array<QString, 9>& amostras = AmostrasCampos();
    QFont pequena = font();
    pequena.setPointSizeF(7);
    for (size_t i = 0; i < 9; ++i) {
        auto* l = new QLabel(amostras[i], folha_);
        l->setObjectName(QStringLiteral("Campo%1").arg(i));
        l->setFont(pequena);
        l->setAutoFillBackground(true);
        l->setCursor(Qt::PointingHandCursor);
        comum::PoeEm(l, LugarCampo[i][0], LugarCampo[i][1], LugarCampo[i][2], AlturaCampo);
        // QLabel has no clicked signal, so the dialog watches the label's events and eventFilter
        // turns a press into Campo_Click with the label's index.
        l->installEventFilter(this);
        campo_[i] = l;

        // Makes one guide line for the label of this pass. It reads the label's position and the
        // drawing's size, so both must already be placed when it is called.
        auto linha = [&](bool horizontal) {
            auto* f = new QFrame(folha_);
            f->setObjectName(
                QStringLiteral("%1%2").arg(horizontal ? QStringLiteral("Lh") : QStringLiteral("Lv")).arg(i));
            f->setAutoFillBackground(true);
            QPalette pl = f->palette();
            pl.setColor(QPalette::Window, Qt::red);
            f->setPalette(pl);
            // The lines run along the label's top and left edges, one pixel outside it, because
            // Topo and Esquerda are what they illustrate.
            if (horizontal)
                f->setGeometry(0, l->y() - 1, folha_->width(), 1);
            else
                f->setGeometry(l->x() - 1, 0, 1, folha_->height());
            // Lines start hidden; EscolheCampo shows the pair of the field picked.
            f->hide();
            return f;
        };
        lh_[i] = linha(true);
        lv_[i] = linha(false);
    }
    // The fixed words between the samples, in the gaps LugarCampo leaves: the city ends at 2820 +
    // 1560 = 4380 and the comma starts at 4395, the month ends at 6300 and the second "de" starts
    // at 6330.
    const struct {
        const char* texto;
        int esquerda, topo;
    } fixos[] = {{"a", 240, 1380}, {",", 4395, 1800}, {"de", 4830, 1800}, {"de", 6330, 1800}};
    for (size_t i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromUtf8(fixos[i].texto), folha_);
        l->setObjectName(QStringLiteral("Label1%1").arg(i));
        l->setFont(pequena);
        comum::PoeEm(l, fixos[i].esquerda, fixos[i].topo, 240, AlturaCampo);
        label1_[i] = l;
    }
}

void Modelo::montaTela() {
    setFixedSize(comum::EmPixels(Largura), comum::EmPixels(Altura - 405));
    // Centres the window on the whole screen, not on its parent. With no screen known, the placing
    // is left to the window system.
    if (const QScreen* tela = screen()) {
        const QRect r = tela->geometry();
        move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2);
    }
    montaFolha();

    auto* medindo = new QGroupBox(QStringLiteral(" Medindo a Folha "), this);
    medindo->setObjectName(QStringLiteral("Medida1"));
    comum::PoeEm(medindo, 120, 2910, 2400, 2280);
    auto* figura = new QLabel(medindo);
    figura->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    comum::PoeEm(figura, 120, 300, 540, 540);
    rotulo_ = new QLabel(medindo);
    rotulo_->setObjectName(QStringLiteral("Rotulo"));
    QFont f(QStringLiteral("Arial"));
    // The family list takes the place of the family given to the constructor: the first name is
    // preferred and Arial is the fallback.
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    f.setPointSizeF(6.9);
    rotulo_->setFont(f);
    rotulo_->setText(QStringLiteral("Utilize uma régua\rcomum para definir\rcorretamente o\rposicionamento superior,\r"
                                    "esquerdo e a largura dos\rcampos do cheque.\r")
                         .replace(u'\r', u'\n'));
    rotulo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    comum::PoeEm(rotulo_, 720, 300, 1620, 1860);

    auto* quadro = new QGroupBox(QStringLiteral("Medidas do Cheque "), this);
    quadro->setObjectName(QStringLiteral("SSFrame2"));
    comum::PoeEm(quadro, 2640, 2910, 4905, 2280);
    comum::RotuloEm(quadro, QStringLiteral("Campo"), 120, 240, 2400);
    comboCampo_ = new comum::CaixaEntrada(quadro);
    comboCampo_->setObjectName(QStringLiteral("ComboCampo"));
    comboCampo_->DefineEstilo(comum::CaixaEntrada::Lista);
    comboCampo_->DefinePermiteDigitar(false);
    // The names must stand in the order of campo_ and of the layout arrays, because
    // ComboCampo_Change takes the row number less one as the field's index.
    comboCampo_->Preenche(NomesCamposCheque());
    comum::PoeEm(comboCampo_, 120, 480, 2460, 330);
    // Connected after the fill, so nothing the fill raises can reach EscolheCampo, which writes to
    // measure boxes that do not exist yet.
    connect(comboCampo_, &comum::CaixaEntrada::mudou, this, [this] { ComboCampo_Change(); });

    const char* titulos[] = {"Topo", "Esquerda", "Largura"};
    // The same k means Topo, Esquerda or Largura here, in Medida_Change and in EscolheCampo;
    // reordering the titles alone would put measures under the wrong header.
    for (int k = 0; k < 3; ++k) {
        // Each header centred over its box, so "Esquerda" and "Largura" do not run together.
        comum::RotuloEm(quadro, QString::fromUtf8(titulos[k]), 2640 + k * 750, 240, 750)
            ->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        auto* m = new comum::CampoNumero(quadro);
        m->setObjectName(QStringLiteral("Medida%1").arg(k));
        m->DefineFormato(QStringLiteral("0"));
        // The same bounds Medida_Change clamps to; keep the two in step.
        m->DefineLimites(-32768, 32767);
        m->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        comum::PoeEm(m, 2670 + k * 750, 480, 690, 330);
        connect(m, &comum::CampoNumero::mudou, this, [this, k] { Medida_Change(k); });
        // The whole measure is selected on focus, so a typed number replaces it.
        connect(m, &comum::CampoNumero::ganhouFoco, m,
                [m] { QMetaObject::invokeMethod(m, &QLineEdit::selectAll, Qt::QueuedConnection); });
        medida_[size_t(k)] = m;
    }
    comum::RotuloEm(quadro, QStringLiteral("medidas em milímetros"), 2670, 870, 2100);
    rotuloBanco_ = new QLabel(quadro);
    rotuloBanco_->setObjectName(QStringLiteral("RotuloBanco"));
    QFont negrito = font();
    negrito.setBold(true);
    rotuloBanco_->setFont(negrito);
    comum::PoeEm(rotuloBanco_, 120, 870, 2460, 255);

    // The index is the number Botao_Click switches on and the slot in botao_. Slot 1 has no entry
    // and stays null, so code walking botao_ must allow for it.
    const struct {
        int indice;
        const char* legenda;
        const char* dica;
    } botoes[] = {{0, "&Salvar", ""}, {2, "&Padrão", "restaurar padrão original"}, {3, "Impr. &Teste", ""}};
    // The position advances per button made, not by index, so the missing 1 leaves no gap: 120,
    // 1710 and 3300, the last ending at 4800 inside the frame's 4905.
    int esquerda = 120;
    for (const auto& b : botoes) {
        auto* botao = new QPushButton(QString::fromUtf8(b.legenda), quadro);
        botao->setObjectName(QStringLiteral("Botao%1").arg(b.indice));
        botao->setToolTip(QString::fromUtf8(b.dica));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a box could
        // then press one.
        botao->setAutoDefault(false);
        comum::PoeEm(botao, esquerda, 1290, 1500, 390);
        // The index is copied into the lambda, since b refers to a local table that is gone by the
        // time of a click.
        connect(botao, &QPushButton::clicked, this, [this, i = b.indice] { Botao_Click(i); });
        botao_[size_t(b.indice)] = botao;
        esquerda += 1590;
    }
    const char* fechar[] = {"OK", "Cancelar", "Aj&uda"};
    for (int i = 0; i < 3; ++i) {
        auto* botao = new QPushButton(QString::fromUtf8(fechar[i]), quadro);
        botao->setObjectName(QStringLiteral("BotaoCheque%1").arg(i));
        botao->setAutoDefault(false);
        comum::PoeEm(botao, 120 + i * 1590, 1770, 1500, 390);
        connect(botao, &QPushButton::clicked, this, [this, i] { BotaoCheque_Click(i); });
        botaoCheque_[size_t(i)] = botao;
    }
    setTabOrder(comboCampo_, medida_[0]);
    setTabOrder(medida_[0], medida_[1]);
    setTabOrder(medida_[1], medida_[2]);
    setTabOrder(medida_[2], botao_[0]);
    setTabOrder(botao_[0], botao_[2]);
    setTabOrder(botao_[2], botao_[3]);
    setTabOrder(botao_[3], botaoCheque_[0]);
    setTabOrder(botaoCheque_[0], botaoCheque_[1]);
    setTabOrder(botaoCheque_[1], botaoCheque_[2]);
}

// Puts the drawing in its unpicked state, reads the account's name and measures, then picks the
// first field. The read has to come before the pick, which copies the layout into the boxes.
void Modelo::Carregando() {
    for (size_t i = 0; i < 9; ++i) {
        QPalette p = campo_[i]->palette();
        p.setColor(QPalette::Window, CorDica());
        campo_[i]->setPalette(p);
        lh_[i]->hide();
        lv_[i]->hide();
    }
    comum::BancoDados* banco = comum::programa().banco.get();
    const qint64 codigo = estadoBanco().CodigoBancoAtual;
    try {
        if (banco) {
            if (auto conta = MostraConta(*banco, codigo)) {
                // A long bank name ends in an ellipsis on its one line; the whole name is its tip.
                const QString nome = conta->campos.nomeBanco;
                // The cut is measured with the label's own bold font and the width montaTela gave
                // it, so both must be set by now.
                rotuloBanco_->setText(
                    rotuloBanco_->fontMetrics().elidedText(nome, Qt::ElideRight, rotuloBanco_->width()));
                rotuloBanco_->setToolTip(nome);
            }
            LerMedidas(*banco, codigo);
        }
    } catch (const comum::ErroBanco& e) {
        // A failed read is reported and the window still opens, on the layout held in memory.
        comum::MostraErro(QStringLiteral("Modelo.LerMedidas"), e.descricao(), e.numero());
    }
    // Rows count from 1, so this is field 0; colours, lines and measures follow through
    // ComboCampo_Change.
    comboCampo_->DefineSelecionado(1);
}

// Index -1, which ComboCampo_Change passes when no row is selected, falls out here and leaves the
// current pick alone.
void Modelo::EscolheCampo(int i) {
    if (i < 0 || i >= 9) return;
    // All nine are repainted in one pass, so the earlier pick is cleared without being remembered.
    for (size_t n = 0; n < 9; ++n) {
        QPalette p = campo_[n]->palette();
        p.setColor(QPalette::Window, int(n) == i ? QColor(255, 255, 0) : CorDica());
        campo_[n]->setPalette(p);
        lh_[n]->setVisible(int(n) == i);
        lv_[n]->setVisible(int(n) == i);
    }
    const comum::LayoutCheque& m = MedidasCheque();
    const auto n = size_t(i);
    // Keeps Medida_Change from storing these values. It finds its field by the list's text, which
    // Campo_Click updates after this call: with the list on field 0 and sample 3 clicked, the Topo
    // of field 3 would otherwise land in Topo[0].
    mostrando_ = true;
    medida_[0]->DefineValor(double(m.Topo[n]));
    medida_[1]->DefineValor(double(m.Esquerda[n]));
    medida_[2]->DefineValor(double(m.Largura[n]));
    mostrando_ = false;
}

void Modelo::ComboCampo_Change() {
    if (comboCampo_->Texto().trimmed().isEmpty()) return;
    EscolheCampo(comboCampo_->Selecionado() - 1);
}

// The list must follow the click, because Medida_Change writes to the field the list names. If the
// list's change runs EscolheCampo again, it is with the same index and the same result.
void Modelo::Campo_Click(int Index) {
    EscolheCampo(Index);
    comboCampo_->DefineSelecionado(Index + 1);
}

// Stores a typed measure in the layout in memory as soon as it changes; the account is written by
// grava(). A name CampoDoNome does not know gives a negative index and is dropped.
void Modelo::Medida_Change(int k) {
    if (mostrando_) return;
    const int campo = CampoDoNome(comboCampo_->Texto().trimmed());
    comum::CampoNumero* m = medida_[size_t(k)];
    // An empty box leaves the measure as it was; the box's range keeps it within 16 bits.
    if (campo < 0 || m->EstaVazio()) return;
    // Rounded to whole millimetres, then clamped: 12.6 becomes 13, and 40000 would become 32767.
    const int valor = int(qBound(-32768.0, double(qRound(m->Valor())), 32767.0));
    comum::LayoutCheque& l = MedidasCheque();
    // Bound by reference, so the assignment below changes the shared layout and not a copy.
    auto& alvo = k == 0 ? l.Topo : k == 1 ? l.Esquerda : l.Largura;
    alvo[size_t(campo)] = valor;
}

// Stores the layout under the current account's code. The result lets OK decide whether to close;
// a database error has already been shown when it returns false.
bool Modelo::grava() {
    comum::BancoDados* banco = comum::programa().banco.get();
    if (!banco) return false;
    try {
        GravarMedidas(*banco, estadoBanco().CodigoBancoAtual);
        return true;
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Modelo.GravarMedidas"), e.descricao(), e.numero());
        return false;
    }
}

void Modelo::Botao_Click(int Index) {
    switch (Index) {
    case 0:
        // The result is not needed here, as the window stays open either way.
        grava();
        break;
    case 2:
        // The second button, No, is the default, so a hasty Enter keeps the measures.
        if (comum::MsgBox(QStringLiteral("Se tirou as medidas deste banco,\rvocê irá perder todas as medidas.\r"
                                         "Você tem certeza que deseja isso?"),
                          comum::vb::YesNo | comum::vb::Question | comum::vb::DefaultButton2,
                          QStringLiteral("Voltar as medidas padrões")) == comum::vb::Yes)
            ArquivoPadrao();
        break;
    case 3:
        MostrarImpressora();
        break;
    default:
        break;
    }
}

void Modelo::BotaoCheque_Click(int Index) {
    if (Index == 0) {
        // A failed save keeps the window open, so the measures typed are not lost.
        if (grava()) accept();
    } else if (Index == 1) {
        reject();
    } else {
        // Aj&uda opens the window's topic, as F1 does.
        comum::Ajuda(400);
    }
}

// Replaces all nine fields' measures in memory, not in the account, then picks the current field
// again so its boxes show the new values.
void Modelo::ArquivoPadrao() {
    MedidasPadrao(MedidasCheque());
    if (comboCampo_->Selecionado() > 0) EscolheCampo(comboCampo_->Selecionado() - 1);
}

void Modelo::MostrarImpressora() {
    const OrigemCheque origem = OrigemDoPrograma();
    // The words first, then the printer choice; the sample is filled only for a printer chosen.
    if (origem.banco) ExtensoCheque() = PassaExtenso(*origem.banco, QStringLiteral("167123,34"));
    QPrinter impressora;
    // Set before the choice, so the printer dialog opens with the page the document is composed
    // for.
    impressora.setPageLayout(comum::Documento().layoutDaPagina());
    if (!comum::servicos().impressao->escolhe(impressora, QStringLiteral("Impr. Teste"))) return;
    const comum::Documento teste = ImprimirTeste(origem, comum::Hoje());
    if (!teste.imprime(impressora))
        comum::MostraErro(QStringLiteral("Modelo.ImprimirTeste"), QStringLiteral("Não foi possível imprimir o teste."),
                          0);
}

void Modelo::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F1) {
        comum::Ajuda(400);
        return;
    }
    // Esc does nothing here; only the buttons and the close box leave.
    if (evento->key() == Qt::Key_Escape) {
        // Passed on, Esc would make QDialog call reject() and close the window.
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Any mouse button on a sample picks it, and the press is consumed. Everything else goes on to
// QDialog.
bool Modelo::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonPress)
        for (int i = 0; i < 9; ++i)
            if (objeto == campo_[size_t(i)]) {
                Campo_Click(i);
                return true;
            }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace banco
