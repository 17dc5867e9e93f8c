#include "FormMass.h"
#include "Traco.h"
#include "core/AjudaSuporte.h"
#include "core/BancoDados.h"
#include "core/ErroTraco.h"
#include "core/Estado.h"
#include "core/Massas.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "ui/Abas.h"
#include "ui/Twips.h"
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace tracos {

namespace {

QRect Lugar(int esquerda, int topo, int largura, int altura) {
    return comum::EmPixels(esquerda, topo, largura, altura);
}

const char* const Dosagens[3] = {"Em Massa, controle rigoroso de umidade", "Em Volume, controle rigoroso de umidade",
                                 "Em Volume, sem controle de umidade"};
const char* const Formas[3] = {"Agregado bem arredondado", "Agregado britado cúbico", "Agregado britado lamelar"};
const char* const Usos[4] = {"Concretos Correntes", "Para Peças Delgadas", "Concretos Aparentes",
                             "Concretos Bombeados"};

int Escolhida(const auto& opcoes) {
    for (size_t i = 0; i < opcoes.size(); ++i)
        if (opcoes[i]->isChecked()) return int(i);
    return -1;
}

// An index the row does not hold clears the group, as no option of it is set.
void Marca(const auto& opcoes, int indice) {
    for (auto* o : opcoes)
        o->setAutoExclusive(false);
    for (size_t i = 0; i < opcoes.size(); ++i)
        opcoes[i]->setChecked(int(i) == indice);
    for (auto* o : opcoes)
        o->setAutoExclusive(true);
}

} // namespace

FormMass::FormMass(QWidget* pai) : QDialog(pai) {
    montaTela();
    qApp->installEventFilter(this);
    Carregando();
    abas_->DefineAtual(0);
}

FormMass::~FormMass() = default;

void FormMass::montaTela() {
    setWindowTitle(QStringLiteral("Dados dos Componentes e Tipos de Dosagem"));
    setFixedSize(comum::EmPixels(6156), comum::EmPixels(5076));

    abas_ = new comum::Abas(this);
    abas_->setGeometry(Lugar(120, 120, 5895, 4140));
    abas_->setFocusPolicy(Qt::NoFocus);
    auto* aba0 = new QWidget;
    auto* aba1 = new QWidget;
    auto* aba2 = new QWidget;
    abas_->addTab(aba0, QStringLiteral("&Massas e Umidade"));
    abas_->addTab(aba1, QStringLiteral("&Dosagens e Agregados"));
    abas_->addTab(aba2, QStringLiteral("&Utilização e Mão-de-Obra"));

    const auto entrada = [this](int i, QWidget* pai, int esquerda, int topo) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QStringLiteral("Entrada%1").arg(i));
        e->setGeometry(Lugar(esquerda, topo, 855, 315));
        e->setAlignment(Qt::AlignRight);
        entradas_[size_t(i)] = e;
    };
    const auto rotulo = [](const QString& texto, QWidget* pai, int esquerda, int topo, int largura) {
        auto* l = new QLabel(texto, pai);
        l->setGeometry(Lugar(esquerda, topo, largura, 285));
        return l;
    };
    const auto moldura = [](const QString& titulo, QWidget* pai, int esquerda, int topo, int largura, int altura) {
        auto* g = new QGroupBox(titulo, pai);
        g->setGeometry(Lugar(esquerda, topo, largura, altura));
        return g;
    };
    const auto opcao = [this](const char* legenda, QWidget* pai, int topo, int largura) {
        auto* o = new QRadioButton(QString::fromUtf8(legenda), pai);
        o->setGeometry(Lugar(240, topo, largura, 285));
        return o;
    };

    // Tab 0: the masses in a grid of three rows and two columns, then the moisture.
    QGroupBox* massas = moldura(QStringLiteral(" Massas Específicas e Aparentes "), aba0, 120, 120, 5535, 2040);
    rotulo(QStringLiteral("Específica"), massas, 1920, 300, 975);
    rotulo(QStringLiteral("Aparente"), massas, 3000, 300, 975);
    const char* linhas[3] = {"Cimento", "Agregado Miúdo", "Agregado Graúdo"};
    for (int r = 0; r < 3; ++r) {
        const int topo = 660 + r * 420;
        rotulo(QString::fromUtf8(linhas[r]), massas, 120, topo, 1695);
        entrada(2 * r, massas, 1920, topo);
        entrada(2 * r + 1, massas, 3000, topo);
        rotulo(QStringLiteral("Kg/Litro"), massas, 4020, topo, 1035);
    }
    QGroupBox* umidade = moldura(QStringLiteral(" Umidade "), aba0, 120, 2280, 5535, 855);
    entrada(6, umidade, 240, 360);
    rotulo(QStringLiteral("Umidade contida no agregado miúdo"), umidade, 1200, 375, 4215);

    // Tab 1: dosage and shape options, then the class list (Enter walks them in this order).
    QGroupBox* dosagem = moldura(QStringLiteral(" Dosagem do Concreto "), aba1, 120, 120, 5535, 1335);
    for (int i = 0; i < 3; ++i)
        dosagem_[size_t(i)] = opcao(Dosagens[i], dosagem, 300 + i * 315, 5055);
    QGroupBox* forma = moldura(QStringLiteral(" Forma e Textura do Agregado Graúdo "), aba1, 120, 1560, 5535, 1335);
    for (int i = 0; i < 3; ++i)
        forma_[size_t(i)] = opcao(Formas[i], forma, 300 + i * 315, 5055);
    QGroupBox* classe = moldura(QStringLiteral(" Classe Cimento "), aba1, 120, 3000, 5535, 720);
    classe_ = new QComboBox(classe);
    classe_->setObjectName(QStringLiteral("Classe"));
    classe_->setGeometry(Lugar(240, 300, 1215, 315));
    // Picked only, as the editor's class: a class no cement is named after gives new mixes none.
    classe_->setEditable(false);
    for (const char* c : ClassesCimento)
        classe_->addItem(QString::fromLatin1(c));

    // Tab 2: use options, then labour and losses.
    QGroupBox* uso = moldura(QStringLiteral(" Concreto - Uso ou Utilização "), aba2, 120, 120, 5535, 1650);
    for (int i = 0; i < 4; ++i)
        uso_[size_t(i)] = opcao(Usos[i], uso, 300 + i * 315, 5055);
    QGroupBox* obra =
        moldura(QStringLiteral(" Mão-de-Obra (hh por m3)  e Perda do Concreto (%) "), aba2, 120, 1920, 5535, 1335);
    entrada(7, obra, 240, 360);
    rotulo(QStringLiteral("Qde. de horas homem para produzir 1 m3."), obra, 1200, 375, 4215);
    entrada(8, obra, 240, 780);
    rotulo(QStringLiteral("Perdas   (1 - consumido/produzido) x 100"), obra, 1200, 795, 4215);

    const char* legendas[4] = {"&OK", "&Cancelar", "&Padrão", "Aj&uda"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(legendas[i]), this);
        b->setObjectName(QStringLiteral("Botao%1").arg(i));
        b->setGeometry(Lugar(120 + i * 1485, 4440, 1335, 375));
        b->setAutoDefault(false);
        botoes_[size_t(i)] = b;
    }
    // Every click plays its sound before the button acts.
    const auto liga = [this](int i, void (FormMass::*acao)()) {
        connect(botoes_[size_t(i)], &QPushButton::clicked, this, [this, acao] {
            comum::TocaSom(7);
            (this->*acao)();
        });
    };
    liga(0, &FormMass::OK);
    liga(1, &FormMass::Cancelar);
    liga(2, &FormMass::Padrao);
    liga(3, &FormMass::Ajuda);
    connect(abas_->tabBar(), &QTabBar::tabBarClicked, this, [] { comum::TocaSom(7); });
    // The tab captions need more room in this font than the dialog was drawn for: widen it so that
    // no tab is cut or hidden behind scroll arrows.
    if (const int falta = abas_->tabBar()->sizeHint().width() + 8 - abas_->width(); falta > 0) {
        abas_->resize(abas_->width() + falta, abas_->height());
        setFixedSize(width() + falta, height());
    }
    if (estado().MortoCarregado) {
        botoes_[0]->setEnabled(false);
        botoes_[2]->setEnabled(false);
    }
}

QString FormMass::TextoEntrada(int indice) const {
    return entradas_.at(size_t(indice))->text();
}

int FormMass::TipoDosagem() const {
    return Escolhida(dosagem_);
}
int FormMass::FormaDaBrita() const {
    return Escolhida(forma_);
}
int FormMass::UsoConcreto() const {
    return Escolhida(uso_);
}
QString FormMass::Classe() const {
    // No class chosen is an empty text, as the column always held, never Null.
    return classe_->currentIndex() < 0 ? QStringLiteral("") : classe_->currentText();
}

void FormMass::Carregando() {
    Massas m;
    // Without a database (a window built before the start-up opened one) there is nothing to save over.
    if (!comum::programa().banco) {
        botoes_[0]->setEnabled(false);
        return;
    }
    try {
        m = LendoMassas(*comum::programa().banco);
    } catch (const comum::ErroBanco&) {
        // Saving entries that were never read would overwrite the row with blanks.
        MostraErro(QStringLiteral("FormMass.Carregando"));
        botoes_[0]->setEnabled(false);
        return;
    }
    for (int i = 0; i < 9; ++i)
        entradas_[size_t(i)]->setText(m.Entradas[size_t(i)]);
    // A stored class in other letters or with blanks is its entry; one the list lacks shows none.
    classe_->setCurrentIndex(classe_->findText(m.Classe.trimmed(), Qt::MatchFixedString));
    tipoDosagem_ = m.TipoDosagem;
    formaDaBrita_ = m.FormaDaBrita;
    usoConcreto_ = m.UsoConcreto;
    mostraOpcoes();
    botoes_[0]->setEnabled(!estado().MortoCarregado);
}

void FormMass::mostraOpcoes() {
    Marca(dosagem_, tipoDosagem_);
    Marca(forma_, formaDaBrita_);
    Marca(uso_, usoConcreto_);
}

void FormMass::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (evento->spontaneous()) return;
    // Centred across, at six tenths of the free height down.
    if (QScreen* tela = screen()) {
        const QSize s = tela->geometry().size();
        const int esquerda = (s.width() - width()) / 2;
        const int topo = int(std::lrint((s.height() - height()) * 1.2)) / 2;
        move(tela->geometry().topLeft() + QPoint(esquerda, topo));
    }
    mostraOpcoes();
    abas_->DefineAtual(0);
    entradas_[0]->setFocus();
}

void FormMass::OK() {
    // Disabled while archive months are loaded or the row could not be read, also for callers.
    if (!botoes_[0]->isEnabled()) return;
    Massas m;
    for (int i = 0; i < 9; ++i)
        m.Entradas[size_t(i)] = entradas_[size_t(i)]->text();
    m.TipoDosagem = TipoDosagem();
    m.FormaDaBrita = FormaDaBrita();
    m.UsoConcreto = UsoConcreto();
    m.Classe = Classe();
    // A pasted text longer than its column would be refused by the database: say so first.
    if (const int longa = EntradaLongaMassas(m); longa >= 0) {
        comum::MsgBox(QStringLiteral("Este valor tem mais de %1 caracteres.").arg(TamanhoColunaMassas),
                      comum::vb::Exclamation, QStringLiteral("Valor Inválido"));
        focaEm(entradas_[size_t(longa)]);
        entradas_[size_t(longa)]->selectAll();
        return;
    }
    // Labour and losses are number columns: a text there would be lost, so it is refused.
    if (const int invalida = EntradaInvalidaMassas(m); invalida >= 0) {
        comum::MsgBox(invalida == 7 ? QStringLiteral("A mão-de-obra (horas homem por m3) tem que ser um número.")
                                    : QStringLiteral("A perda do concreto (%) tem que ser um número."),
                      comum::vb::Exclamation, QStringLiteral("Valor Inválido"));
        abas_->DefineAtual(2);
        entradas_[size_t(invalida)]->setFocus();
        entradas_[size_t(invalida)]->selectAll();
        return;
    }
    try {
        GravandoMassas(*comum::programa().banco, m);
    } catch (const comum::ErroBanco&) {
        // Nothing was written; the dialog stays open with what was typed.
        MostraErro(QStringLiteral("FormMass.OK"));
        return;
    }
    Carregando();
    fecha();
}

void FormMass::Cancelar() {
    Carregando();
    fecha();
}

void FormMass::reject() {
    Cancelar();
}

void FormMass::fecha() {
    EstadoDeviro();
    done(QDialog::Rejected);
}

void FormMass::Padrao() {
    if (!botoes_[2]->isEnabled()) return;
    const int resposta =
        comum::MsgBox(QStringLiteral("Deseja que todos os dados\rretornem valores iniciais?"),
                      comum::vb::YesNo | comum::vb::Question, QStringLiteral("Voltar aos valores padrões"));
    if (resposta == comum::vb::No) return;
    for (int i = 0; i < 9; ++i)
        entradas_[size_t(i)]->setText(QString::fromLatin1(PadraoMassas[size_t(i)]));
    Marca(dosagem_, PadraoTipoDosagem);
    Marca(forma_, PadraoFormaDaBrita);
}

void FormMass::Ajuda() {
    comum::Ajuda(1001 + abas_->Atual());
}

// The next control Enter moves to, in the dialog's order across the tabs.
QWidget* FormMass::proximo(QWidget* w) const {
    QList<QWidget*> ordem;
    for (int i = 0; i < 7; ++i)
        ordem << entradas_[size_t(i)];
    for (auto* o : dosagem_)
        ordem << o;
    for (auto* o : forma_)
        ordem << o;
    ordem << classe_;
    for (auto* o : uso_)
        ordem << o;
    ordem << entradas_[7] << entradas_[8];
    for (auto* b : botoes_)
        ordem << b;
    const int i = ordem.indexOf(w);
    for (int k = 1; k <= ordem.size(); ++k) {
        QWidget* c = ordem.at((i + k) % ordem.size());
        if (c->isEnabled()) return c;
    }
    return w;
}

void FormMass::focaEm(QWidget* w) {
    for (int aba = 0; aba < abas_->count(); ++aba)
        if (abas_->widget(aba)->isAncestorOf(w)) abas_->DefineAtual(aba);
    w->setFocus(Qt::TabFocusReason);
}

int FormMass::IndiceBotao(QWidget* w) const {
    const auto i = std::find(botoes_.begin(), botoes_.end(), w);
    return i == botoes_.end() ? -1 : int(i - botoes_.begin());
}

bool FormMass::eventFilter(QObject* objeto, QEvent* evento) {
    auto* w = qobject_cast<QWidget*>(objeto);
    if (!w || w->window() != this) return QDialog::eventFilter(objeto, evento);
    if (evento->type() == QEvent::Enter) {
        if (const int i = IndiceBotao(w); i >= 0 && i != ultimoBotao_) {
            ultimoBotao_ = i;
            comum::TocaSom(6);
        }
        return false;
    }
    if (evento->type() == QEvent::FocusIn) {
        if (auto* e = qobject_cast<QLineEdit*>(w);
            e && std::find(entradas_.begin(), entradas_.end(), e) != entradas_.end())
            // after the field's own focus handling, which places the cursor where the mouse was
            QTimer::singleShot(0, e, [e] { e->selectAll(); });
        return false;
    }
    if (evento->type() != QEvent::KeyPress) return false;
    // The dialog sees every key before its controls.
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->key() == Qt::Key_Escape) {
        Cancelar();
        return true;
    }
    if (tecla->key() == Qt::Key_F1) {
        Ajuda();
        return true;
    }
    QWidget* controle = w;
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        if (auto* b = qobject_cast<QPushButton*>(controle)) {
            b->animateClick();
        } else if (controle == entradas_[6]) {
            focaEm(dosagem_[0]);
        } else if (controle == entradas_[8]) {
            focaEm(botoes_[0]);
        } else if (controle == classe_) {
            focaEm(uso_[0]);
        } else {
            focaEm(proximo(controle));
        }
        return true;
    }
    auto* e = qobject_cast<QLineEdit*>(w);
    if (!e || std::find(entradas_.begin(), entradas_.end(), e) == entradas_.end()) return false;
    const QString t = tecla->text();
    if (t.size() != 1 || !t.at(0).isPrint() || (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // What is typed replaces the selection, so only the rest counts against the limit.
    if (e->text().size() - e->selectedText().size() >= TamanhoEntradaMassas) return true;
    if (t == QLatin1String(".") || t == QLatin1String(",")) {
        if (!e->text().contains(QLatin1Char(','))) e->insert(QStringLiteral(","));
        return true;
    }
    return false;
}

} // namespace tracos
