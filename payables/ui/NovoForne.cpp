#include "ui/NovoForne.h"
#include "core/AjudaSuporte.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "people/core/GravandoPessoa.h"
#include "people/core/Pessoa.h"
#include "ui/Abas.h"
#include "ui/BarraStatus.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoMascara.h"
#include "ui/FonteFormulario.h"
#include "ui/JanelaPrincipal.h"
#include "ui/ProcuraNaLista.h"
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

namespace pagar {

namespace {

using comum::EmPixels;

const QString MascaraCNPJ = QStringLiteral("99.999.999/9999-99");
const QString MascaraCPF = QStringLiteral("999.999.999-99");
const QString MascaraFone = QStringLiteral("(0&&) 99 9999-9999");
const QString MascaraCep = QStringLiteral("99.999-999");

const QStringList Estados{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                          "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// The kinds by Tipo: 0 customer, 1 supplier, 2 seller, 3 buyer.
const char* const NomesTipo[] = {"Cliente", "Fornecedor", "Vendedor", "Comprador"};

QString NomeTipo(int tipo) {
    return QString::fromLatin1(NomesTipo[tipo >= 0 && tipo < 4 ? tipo : 0]);
}

template <class T> T* Campo(QWidget* pai, const QString& nome, int x, int y, int largura, int altura = 315) {
    auto* w = new T(pai);
    w->setObjectName(nome);
    w->setGeometry(EmPixels(x, y, largura, altura));
    return w;
}

QLabel* Rotulo(QWidget* pai, const QString& texto, int x, int y, int largura = 1000) {
    auto* l = new QLabel(texto, pai);
    l->setGeometry(EmPixels(x, y + 30, largura, 255));
    return l;
}

// Enter swallowed and the focus moved on from the control, as a Tab typed there would.
void MoveDe(QWidget* origem, int& codigo) {
    if (codigo != 13) return;
    codigo = 0;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(origem, &tab);
}

// A pick-only state box takes a state: its entry when it has one, the text otherwise.
void PoeEstado(comum::CaixaEntrada* estado, const QString& uf) {
    const int pos = uf.isEmpty() ? 0 : estado->Procura(uf);
    if (pos > 0)
        estado->DefineSelecionado(pos);
    else
        estado->DefineTexto(uf);
}

} // namespace

NovoForne::NovoForne(comum::BancoDados& banco, QWidget* janela) : QDialog(janela), banco_(banco), janela_(janela) {
    setObjectName(QStringLiteral("NovoForne"));
    // No close box, no minimise or maximise: the dialog closes through its two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Novo Cliente"));
    setModal(true);
    setFixedSize(EmPixels(5712), EmPixels(4605 - 405));
    setFont(comum::FonteFormulario(font()));
    monta();
    ligaCampos();
    posta_->DefineAtual(0);
    // The city lists, once; the saves add the cities they create.
    try {
        QStringList cidades;
        for (const QString& c : pessoas::NomesDeCidades(banco_))
            if (!c.trimmed().isEmpty()) cidades << c;
        comboCidC_->Preenche(cidades);
        comboCidR_->Preenche(cidades);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Novo Fornecedor"), e.descricao(), e.numero());
    }
}

NovoForne::~NovoForne() = default;

void NovoForne::monta() {
    posta_ = Campo<comum::Abas>(this, QStringLiteral("Posta"), 60, 60, 5475, 3615);
    QWidget* abas[3];
    const QStringList titulos{QStringLiteral("&Nome e Dados"), QStringLiteral("Endereço &Cobrança"),
                              QStringLiteral("End. Com. ou &Residencial")};
    for (int i = 0; i < 3; ++i) {
        abas[i] = new QWidget(posta_);
        posta_->addTab(abas[i], titulos[i]);
    }
    // The three captions fit side by side without scroll arrows only with a narrow tab padding.
    posta_->tabBar()->setUsesScrollButtons(false);
    posta_->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 6px; }"));
    montaAbaNome(abas[0]);
    montaAbaEndereco(abas[1], false);
    montaAbaEndereco(abas[2], true);

    const QStringList botoes{QStringLiteral("OK"), QStringLiteral("Cancelar")};
    for (int i = 0; i < 2; ++i) {
        auto* b = Campo<QPushButton>(this, QStringLiteral("BotaoLinha%1").arg(i), 2415 + i * 1560, 3750, 1440, 375);
        b->setText(botoes[i]);
        // Enter never presses a button here: it moves on, as in every box of the dialog.
        b->setAutoDefault(false);
        b->setDefault(false);
        botaoLinha_[static_cast<size_t>(i)] = b;
    }
    QWidget::setTabOrder(memoR_, botaoLinha_[0]);
    QWidget::setTabOrder(botaoLinha_[0], botaoLinha_[1]);
    QWidget::setTabOrder(botaoLinha_[1], posta_);
}

void NovoForne::montaAbaNome(QWidget* a) {
    constexpr int x = 1200, passo = 345;
    int y = 90;
    Rotulo(a, QStringLiteral("Nome"), 90, y);
    // One name box per kind, only the current kind's shown; each holds its kind's names.
    for (int k = 0; k < 4; ++k) {
        auto* c = Campo<comum::CaixaEntrada>(a, QStringLiteral("ComboNome%1").arg(k), x, y, 4050);
        c->DefineEstilo(comum::CaixaEntrada::Lista);
        c->DefineOrdenada(true);
        c->DefineMaximo(42);
        c->setVisible(k == 0);
        comboNome_[static_cast<size_t>(k)] = c;
    }
    y += passo;
    Rotulo(a, QStringLiteral("Atividade"), 90, y);
    atividade_ = Campo<comum::CaixaEntrada>(a, QStringLiteral("Combo1"), x, y, 4050);
    atividade_->DefineEstilo(comum::CaixaEntrada::Lista);
    atividade_->DefineOrdenada(true);
    atividade_->DefineMaximo(32);
    y += passo;
    pessoaFisica_ = Campo<QCheckBox>(a, QStringLiteral("PessoaFisica"), x, y, 1800);
    pessoaFisica_->setText(QStringLiteral("Pes. Física  "));
    pessoaFisica_->setLayoutDirection(Qt::RightToLeft);
    restricao_ = Campo<QCheckBox>(a, QStringLiteral("Restricao"), x + 2100, y, 1800);
    restricao_->setText(QStringLiteral("Restrição  "));
    restricao_->setLayoutDirection(Qt::RightToLeft);
    y += passo;
    cnpj_ = Rotulo(a, QStringLiteral("CNPJ"), 90, y);
    cnpj_->setObjectName(QStringLiteral("CNPJ"));
    text_[2] = Campo<comum::CampoMascara>(a, QStringLiteral("Text2"), x, y, 2400);
    text_[2]->DefineMascara(MascaraCNPJ);
    y += passo;
    ie_ = Rotulo(a, QStringLiteral("Insc. Est."), 90, y);
    ie_->setObjectName(QStringLiteral("IE"));
    text_[3] = Campo<comum::CampoMascara>(a, QStringLiteral("Text3"), x, y, 2400);
    text_[3]->DefineMaximo(20); // the IE column's width
    y += passo;
    Rotulo(a, QStringLiteral("Telefone"), 90, y);
    text_[4] = Campo<comum::CampoMascara>(a, QStringLiteral("Text4"), x, y, 2400);
    text_[4]->DefineMascara(MascaraFone);
    y += passo;
    Rotulo(a, QStringLiteral("Fax/Cel"), 90, y);
    text_[5] = Campo<comum::CampoMascara>(a, QStringLiteral("Text5"), x, y, 2400);
    text_[5]->DefineMascara(MascaraFone);
    y += passo;
    Rotulo(a, QStringLiteral("E-mail"), 90, y);
    texto_[6] = Campo<QLineEdit>(a, QStringLiteral("Texto6"), x, y, 4050);
    texto_[6]->setMaxLength(42);
    y += passo;
    Rotulo(a, QStringLiteral("WEB"), 90, y);
    texto_[7] = Campo<QLineEdit>(a, QStringLiteral("Texto7"), x, y, 4050);
    texto_[7]->setMaxLength(42);
    for (int i : {6, 7}) {
        QPalette p = texto_[i]->palette();
        p.setColor(QPalette::Text, Qt::blue);
        texto_[i]->setPalette(p);
    }

    for (comum::CaixaEntrada* c : comboNome_)
        QWidget::setTabOrder(c, atividade_);
    QWidget::setTabOrder(atividade_, pessoaFisica_);
    QWidget::setTabOrder(pessoaFisica_, restricao_);
    QWidget::setTabOrder(restricao_, text_[2]);
    QWidget::setTabOrder(text_[2], text_[3]);
    QWidget::setTabOrder(text_[3], text_[4]);
    QWidget::setTabOrder(text_[4], text_[5]);
    QWidget::setTabOrder(text_[5], texto_[6]);
    QWidget::setTabOrder(texto_[6], texto_[7]);
}

void NovoForne::montaAbaEndereco(QWidget* a, bool residencial) {
    const QString sufixo = residencial ? QStringLiteral("R") : QStringLiteral("C");
    QMap<int, QLineEdit*>& texto = residencial ? textoR_ : textoC_;
    constexpr int x = 1200, passo = 345;
    int y = 90;
    Rotulo(a, QStringLiteral("Endereço"), 90, y);
    texto[0] = Campo<QLineEdit>(a, QStringLiteral("Texto%1_0").arg(sufixo), x, y, 4050);
    texto[0]->setMaxLength(42);
    y += passo;
    Rotulo(a, QStringLiteral("Bairro"), 90, y);
    texto[1] = Campo<QLineEdit>(a, QStringLiteral("Texto%1_1").arg(sufixo), x, y, 3000);
    texto[1]->setMaxLength(32);
    y += passo;
    Rotulo(a, QStringLiteral("C.E.P."), 90, y);
    auto* cep = Campo<comum::CampoMascara>(a, QStringLiteral("Cep") + sufixo, x, y, 1300);
    cep->DefineMascara(MascaraCep);
    y += passo;
    Rotulo(a, QStringLiteral("Cidade"), 90, y);
    auto* cidade = Campo<comum::CaixaEntrada>(a, QStringLiteral("ComboCid") + sufixo, x, y, 2700);
    cidade->DefineEstilo(comum::CaixaEntrada::Lista);
    cidade->DefineOrdenada(true);
    cidade->DefineMaximo(42);
    Rotulo(a, QStringLiteral("Estado"), 3960, y, 640);
    auto* estado = Campo<comum::CaixaEntrada>(a, QStringLiteral("ComboEst") + sufixo, 4620, y, 630);
    estado->DefineEstilo(comum::CaixaEntrada::Lista);
    estado->DefinePermiteDigitar(false);
    estado->Preenche(Estados);
    y += passo;
    Rotulo(a, QStringLiteral("Contato"), 90, y);
    texto[5] = Campo<QLineEdit>(a, QStringLiteral("Texto%1_5").arg(sufixo), x, y, 3000);
    texto[5]->setMaxLength(32);
    y += passo;
    Rotulo(a, QStringLiteral("Observações"), 90, y);
    auto* memo = Campo<QPlainTextEdit>(a, QStringLiteral("Memo") + sufixo, x, y, 4050, 1100);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setTabChangesFocus(true);
    comum::LimitaCaracteres(memo, 255); // the notes columns' width

    QWidget::setTabOrder(texto[0], texto[1]);
    QWidget::setTabOrder(texto[1], cep);
    QWidget::setTabOrder(cep, cidade);
    QWidget::setTabOrder(cidade, estado);
    QWidget::setTabOrder(estado, texto[5]);
    QWidget::setTabOrder(texto[5], memo);

    if (residencial) {
        cepR_ = cep, comboCidR_ = cidade, comboEstR_ = estado, memoR_ = memo;
        QWidget::setTabOrder(memoC_, texto[0]);
    } else {
        cepC_ = cep, comboCidC_ = cidade, comboEstC_ = estado, memoC_ = memo;
        QWidget::setTabOrder(texto_[7], texto[0]);
    }
}

void NovoForne::ligaCampos() {
    // Enter moves on from every box and from both buttons: only a click on "OK" saves.
    QList<comum::CaixaEntrada*> caixas{atividade_, comboCidC_, comboCidR_, comboEstC_, comboEstR_};
    for (comum::CaixaEntrada* c : comboNome_)
        caixas << c;
    for (comum::CaixaEntrada* c : caixas)
        connect(c, &comum::CaixaEntrada::teclaPressionada, this, [c](int& codigo) { MoveDe(c, codigo); });
    QList<QWidget*> seguem{pessoaFisica_, restricao_, texto_[6], botaoLinha_[0], botaoLinha_[1]};
    for (int i : {0, 1, 5})
        seguem << textoC_[i] << textoR_[i];
    for (QWidget* w : seguem)
        new comum::GanchoTecla(w, [w](int& codigo) { MoveDe(w, codigo); });
    // The web box, last of the first tab, goes on to the billing street.
    new comum::GanchoTecla(texto_[7], [this](int& codigo) {
        if (codigo != 13) return;
        codigo = 0;
        posta_->DefineAtual(1);
        textoC_[0]->setFocus();
    });
    for (int i = 0; i < 2; ++i)
        connect(botaoLinha_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { BotaoLinha_Click(i); });

    connect(pessoaFisica_, &QCheckBox::clicked, this, [this] { AjustaPessoaFisica(); });
    // The state of a known city, whenever a city box's text changes (typed, picked or set).
    connect(comboCidC_, &comum::CaixaEntrada::mudou, this, [this] { cidadeEscolhida(comboCidC_, comboEstC_); });
    connect(comboCidR_, &comum::CaixaEntrada::mudou, this, [this] { cidadeEscolhida(comboCidR_, comboEstR_); });

    // The billing address fills the second one where that is still blank; the notes are not copied.
    for (int i : {0, 1, 5})
        textoC_[i]->installEventFilter(this);
    connect(cepC_, &comum::CampoMascara::perdeuFoco, this, [this] {
        if (cepR_->EstaVazio()) cepR_->DefineTexto(cepC_->Texto());
    });
    connect(comboCidC_, &comum::CaixaEntrada::perdeuFoco, this, [this] {
        if (comboCidR_->Texto().trimmed().isEmpty()) comboCidR_->DefineTexto(comboCidC_->Texto());
    });
    connect(comboEstC_, &comum::CaixaEntrada::perdeuFoco, this, [this] {
        if (comboEstR_->Texto().trimmed().isEmpty()) PoeEstado(comboEstR_, comboEstC_->Texto());
    });
    memoC_->installEventFilter(this);

    // The tab control hands the focus to the first box of the tab shown.
    posta_->installEventFilter(this);
    posta_->tabBar()->installEventFilter(this);

    // The text boxes select their whole text on entry while the main window edits a document.
    const auto seleciona = [this] { QTimer::singleShot(0, this, [] { comum::SelecionaTexto(); }); };
    for (comum::CaixaEntrada* c : comboNome_)
        connect(c, &comum::CaixaEntrada::ganhouFoco, this, seleciona);
    for (comum::CampoMascara* m : {text_[2], text_[3], text_[4], text_[5], cepC_, cepR_})
        connect(m, &comum::CampoMascara::ganhouFoco, this, seleciona);
    QList<QWidget*> textos{texto_[6], texto_[7], memoR_};
    for (int i : {0, 1, 5})
        textos << textoC_[i] << textoR_[i];
    for (QWidget* w : textos)
        w->installEventFilter(this);
}

bool NovoForne::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut) {
        for (int i : {0, 1, 5})
            if (objeto == textoC_[i] && textoR_[i]->text().trimmed().isEmpty()) textoR_[i]->setText(textoC_[i]->text());
        // Leaving the billing notes goes on to the second address, unless the user went back to a
        // box of the first two tabs (Shift+Tab, a click on a tab or a box).
        if (objeto == memoC_ && isVisible() && !trocandoAba_) {
            const int destino = abaDe(QApplication::focusWidget());
            if (destino != 0 && destino != 1) posta_->DefineAtual(2);
        }
    }
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == posta_ || objeto == posta_->tabBar()) {
            QTimer::singleShot(0, this, [this] { focoDaAba(); });
        } else if (qobject_cast<QLineEdit*>(objeto) || qobject_cast<QPlainTextEdit*>(objeto)) {
            // after the box's own focus handling, which places the cursor where the mouse was
            QTimer::singleShot(0, this, [] { comum::SelecionaTexto(); });
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

int NovoForne::abaDe(const QWidget* w) const {
    for (int aba = 0; w && aba < posta_->count(); ++aba)
        if (posta_->widget(aba)->isAncestorOf(w)) return aba;
    return -1;
}

bool NovoForne::focusNextPrevChild(bool next) {
    // Qt passes over the boxes of a tab not shown; the dialog's order runs through all three tabs.
    // While a tab comes up the page going away may hand its focus on by itself: Qt's own walk
    // then, the box is focused right after.
    QWidget* atual = QApplication::focusWidget();
    if (trocandoAba_ || !atual || !isAncestorOf(atual)) return QDialog::focusNextPrevChild(next);
    for (QWidget* w = next ? atual->nextInFocusChain() : atual->previousInFocusChain(); w && w != atual;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy() || !w->isEnabled() || !isAncestorOf(w))
            continue;
        const int aba = abaDe(w);
        if (aba < 0 ? !w->isVisible() : !w->isVisibleTo(posta_->widget(aba))) continue;
        trocandoAba_ = true;
        if (aba >= 0) posta_->DefineAtual(aba);
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        trocandoAba_ = false;
        return true;
    }
    return QDialog::focusNextPrevChild(next);
}

void NovoForne::keyPressEvent(QKeyEvent* evento) {
    // The dialog has no page of its own: the document's tab, where its people are, explains them.
    if (evento->key() == Qt::Key_F1 && evento->modifiers() == Qt::NoModifier) {
        comum::Ajuda(3001);
        return;
    }
    QDialog::keyPressEvent(evento);
}

void NovoForne::focoDaAba() {
    switch (posta_->Atual()) {
    case 0:
        ComboNome(tipo_)->setFocus();
        break;
    case 1:
        textoC_[0]->setFocus();
        break;
    case 2:
        textoR_[0]->setFocus();
        break;
    default:
        break;
    }
}

void NovoForne::AjustaPessoaFisica() {
    const bool fisica = pessoaFisica_->isChecked();
    cnpj_->setText(fisica ? QStringLiteral("CNPF") : QStringLiteral("CNPJ"));
    ie_->setText(fisica ? QStringLiteral("R.G.") : QStringLiteral("Inscr.Est."));
    text_[2]->DefineMascara(fisica ? MascaraCPF : MascaraCNPJ);
}

void NovoForne::cidadeEscolhida(comum::CaixaEntrada* cidade, comum::CaixaEntrada* estado) {
    const QString nome = cidade->Texto().trimmed();
    if (nome.isEmpty()) return;
    bool achou = false;
    QString uf;
    try {
        uf = pessoas::EstadoDaCidade(banco_, nome, &achou);
    } catch (const comum::ErroBanco&) {
        return; // a look-up that fails leaves the state as it was
    }
    // A city stored without a state leaves the box as it is.
    if (achou && !uf.trimmed().isEmpty()) PoeEstado(estado, uf.trimmed());
}

void NovoForne::posiciona() {
    // By the main window's size, above its status bar (measures in twips).
    QWidget* j = janela_ ? janela_->window() : nullptr;
    if (!j) return;
    const QRect g = j->frameGeometry();
    int alturaStatus = 0;
    if (auto* principal = qobject_cast<comum::JanelaPrincipal*>(j); principal && principal->Status())
        alturaStatus = principal->Status()->height() * comum::TwipsPorPixel;
    const int topo = static_cast<int>(g.height() * comum::TwipsPorPixel - (alturaStatus + 4605) * 1.02 - 200);
    const int esquerda = static_cast<int>(g.width() * comum::TwipsPorPixel - 5712 * 1.01 - 450);
    move(g.left() + std::max(0, EmPixels(esquerda)), g.top() + std::max(0, EmPixels(topo)));
}

void NovoForne::DefineListaPrincipal(int tipo, comum::CaixaEntrada* lista) {
    if (tipo >= 0 && tipo < 4) listaPrincipal_[static_cast<size_t>(tipo)] = lista;
}

void NovoForne::PreencheNomes(int tipo, const QStringList& nomes) {
    if (tipo < 0 || tipo >= 4) return;
    comum::CaixaEntrada* c = ComboNome(tipo);
    c->Limpa();
    c->Preenche(nomes);
}

void NovoForne::LimpandoCliente() {
    ComboNome(tipo_)->DefineTexto(QString());
    for (comum::CaixaEntrada* c : {atividade_, comboEstC_, comboEstR_, comboCidC_, comboCidR_})
        c->DefineTexto(QString());
    pessoaFisica_->setChecked(false);
    restricao_->setChecked(false);
    // The design's captions and a company's number, matching the cleared mark.
    cnpj_->setText(QStringLiteral("CNPJ"));
    ie_->setText(QStringLiteral("Insc. Est."));
    text_[2]->DefineMascara(MascaraCNPJ);
    for (int i = 2; i <= 5; ++i)
        text_[i]->DefineTexto(QString());
    texto_[6]->clear();
    texto_[7]->clear();
    for (int i : {0, 1, 5}) {
        textoC_[i]->clear();
        textoR_[i]->clear();
    }
    cepC_->DefineTexto(QString());
    cepR_->DefineTexto(QString());
    memoC_->clear();
    memoR_->clear();
}

bool NovoForne::Ativando() {
    posiciona();
    atividade_->Limpa();
    codigo_ = 0;
    nomeAntigo_.clear();
    LimpandoCliente();
    try {
        QStringList atividades;
        for (const QString& nome : pessoas::NomesDeAtividades(banco_, tipo_))
            if (!nome.trimmed().isEmpty()) atividades << nome;
        atividade_->Preenche(atividades);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Novo Fornecedor"), e.descricao(), e.numero());
        BotaoLinha_Click(1);
        return false;
    }
    posta_->DefineAtual(0);
    for (int k = 0; k < 4; ++k)
        comboNome_[static_cast<size_t>(k)]->setVisible(k == tipo_);
    if (nomeEditar_.isEmpty()) {
        setWindowTitle(QStringLiteral("Inserir ") + NomeTipo(tipo_));
        ComboNome(tipo_)->DefineTexto(nomeDigitado_);
    } else {
        setWindowTitle(QStringLiteral("Editar ") + NomeTipo(tipo_));
        if (!MostrandoCliente()) return false;
    }
    ComboNome(tipo_)->setFocus();
    return true;
}

bool NovoForne::MostrandoCliente() {
    std::optional<pessoas::Pessoa> p;
    try {
        p = pessoas::PessoaPeloNome(banco_, tipo_, nomeEditar_);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Novo Fornecedor"), e.descricao(), e.numero());
        BotaoLinha_Click(1);
        return false;
    }
    if (!p) {
        comum::MsgBox(QStringLiteral("Nome não existente!"), comum::vb::Information,
                      QStringLiteral("Nome não encontrado"));
        BotaoLinha_Click(1);
        return false;
    }
    codigo_ = p->codigo;
    nomeAntigo_ = p->nome;
    ComboNome(tipo_)->DefineTexto(p->nome);
    pessoaFisica_->setChecked(p->pessoaFisica);
    AjustaPessoaFisica(); // the mask first, so the stored number shows on its own mask
    restricao_->setChecked(p->restricao);
    atividade_->DefineTexto(p->atividade.trimmed());
    text_[2]->DefineTexto(p->cgc);
    text_[3]->DefineTexto(p->ie);
    text_[4]->DefineTexto(p->fone);
    text_[5]->DefineTexto(p->fax);
    texto_[6]->setText(p->email);
    texto_[7]->setText(p->url);
    const auto endereco = [](const pessoas::Endereco& e, QMap<int, QLineEdit*>& texto, comum::CampoMascara* cep,
                             comum::CaixaEntrada* cidade, comum::CaixaEntrada* estado, QPlainTextEdit* memo) {
        texto[0]->setText(e.endereco);
        texto[1]->setText(e.bairro);
        cep->DefineTexto(e.cep);
        cidade->DefineTexto(e.cidade);
        PoeEstado(estado, e.estado); // after the city, whose look-up may have set a state
        texto[5]->setText(e.contato);
        memo->setPlainText(e.memo);
    };
    endereco(p->com, textoC_, cepC_, comboCidC_, comboEstC_, memoC_);
    endereco(p->res, textoR_, cepR_, comboCidR_, comboEstR_, memoR_);
    return true;
}

bool NovoForne::GravandoCliente() {
    comum::CaixaEntrada* nome = ComboNome(tipo_);
    pessoas::Pessoa p;
    p.codigo = codigo_;
    p.nome = nome->Texto();
    p.atividade = atividade_->Texto();
    p.pessoaFisica = pessoaFisica_->isChecked();
    p.restricao = restricao_->isChecked();
    p.cgc = text_[2]->Texto();
    p.ie = text_[3]->Texto();
    p.fone = text_[4]->Texto();
    p.fax = text_[5]->Texto();
    p.email = texto_[6]->text();
    p.url = texto_[7]->text();
    p.com = {textoC_[0]->text(),  textoC_[1]->text(), cepC_->Texto(),       comboCidC_->Texto(),
             comboEstC_->Texto(), textoC_[5]->text(), memoC_->toPlainText()};
    p.res = {textoR_[0]->text(),  textoR_[1]->text(), cepR_->Texto(),       comboCidR_->Texto(),
             comboEstR_->Texto(), textoR_[5]->text(), memoR_->toPlainText()};

    const QString tipo = NomeTipo(tipo_);
    if (const std::optional<pessoas::CampoLongo> longo = pessoas::CampoLongoDemais(p)) {
        comum::MsgBox(
            QStringLiteral("O campo %1 aceita no máximo %2 caracteres.").arg(longo->campo).arg(longo->largura),
            comum::vb::Exclamation, QStringLiteral("Campo muito longo"));
        return false;
    }
    pessoas::GravacaoRapida g;
    try {
        g = pessoas::GravandoPessoaRapida(banco_, tipo_, p);
    } catch (const comum::ErroBanco& e) {
        // Nothing was written; the dialog keeps what was typed for another try or a cancel.
        comum::MostraErro(QStringLiteral("Gravando ") + tipo, e.descricao(), e.numero());
        return false;
    }
    if (g.resultado == pessoas::GravacaoRapida::NomeEmBranco) {
        comum::MsgBox(QStringLiteral("Nome do %1 em Branco.").arg(tipo), comum::vb::Exclamation,
                      QStringLiteral("%1 em Branco").arg(tipo));
        nome->setFocus();
        return false;
    }
    if (g.resultado == pessoas::GravacaoRapida::NomeExistente) {
        comum::MsgBox(QStringLiteral("O nome deste %1 já existe.").arg(tipo), comum::vb::Information,
                      QStringLiteral("Nome Existente"));
        nome->setFocus();
        return false;
    }

    if (g.atividadeNova && atividade_->Procura(g.atividade) < 1) atividade_->Adiciona(g.atividade);
    for (const QString& cidade : g.cidadesNovas) {
        comboCidC_->Adiciona(cidade);
        comboCidR_->Adiciona(cidade);
    }
    // Both lists of the kind hold the same names at the same places: the key name leaves both,
    // and the saved name goes into both.
    const QString chave = nomeEditar_.isEmpty() ? nomeDigitado_ : nomeAntigo_;
    comum::CaixaEntrada* principal = listaPrincipal_[static_cast<size_t>(tipo_)];
    if (const int posicao = comum::ProcuraNaLista(*nome, chave); posicao > 0) nome->Remove(posicao);
    if (principal)
        if (const int posicao = comum::ProcuraNaLista(*principal, chave); posicao > 0) principal->Remove(posicao);
    const QString salvo = nome->Texto();
    nome->Adiciona(salvo);
    if (principal) principal->Adiciona(salvo);
    nomeDigitado_ = salvo;
    confirmado_ = true;
    comum::programa().FoiConfirmado = true; // the program's one confirmed flag, last
    return true;
}

void NovoForne::BotaoLinha_Click(int indice) {
    confirmado_ = false;
    comum::programa().FoiConfirmado = false;
    if (indice == 0 && !GravandoCliente()) return;
    nomeEditar_.clear();
    codigo_ = 0;
    done(indice == 0 ? QDialog::Accepted : QDialog::Rejected);
}

void NovoForne::reject() {
    BotaoLinha_Click(1);
}

bool NovoForne::mostra() {
    if (!Ativando()) return false;
    exec();
    return confirmado_;
}

bool NovoForne::Inserindo(int tipo, const QString& nomeDigitado) {
    tipo_ = tipo >= 0 && tipo < 4 ? tipo : 0;
    nomeEditar_.clear();
    nomeDigitado_ = nomeDigitado;
    confirmado_ = false;
    return mostra();
}

bool NovoForne::Editando(int tipo, const QString& nome) {
    tipo_ = tipo >= 0 && tipo < 4 ? tipo : 0;
    nomeEditar_ = nome;
    confirmado_ = false;
    // An empty name finds nobody: the lookup's message, as for a name not stored.
    if (nome.isEmpty()) {
        comum::MsgBox(QStringLiteral("Nome não existente!"), comum::vb::Information,
                      QStringLiteral("Nome não encontrado"));
        nomeEditar_.clear();
        return false;
    }
    return mostra();
}

NovoForne& NovoForneDe(QWidget* janela, comum::BancoDados& banco) {
    if (auto* d = janela->findChild<NovoForne*>(QString(), Qt::FindDirectChildrenOnly)) return *d;
    return *new NovoForne(banco, janela);
}

} // namespace pagar
