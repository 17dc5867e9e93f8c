#include "NovoCli.h"
#include "VendForm.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Programa.h"
#include "core/RezoveBas.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "ui/Abas.h"
#include "ui/BarraStatus.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoMascara.h"
#include "ui/FonteFormulario.h"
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

namespace vendas {

namespace {

using comum::EmPixels;

const QString MascaraCNPJ = QStringLiteral("99.999.999/9999-99");
const QString MascaraCPF = QStringLiteral("999.999.999-99");
const QString MascaraFone = QStringLiteral("(0&&) 99 9999-9999");
const QString MascaraCep = QStringLiteral("99.999-999");

const QStringList Estados{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                          "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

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

// Enter swallowed and a blank typed on the button, which presses it.
void ApertaCom(QWidget* botao, int& codigo) {
    if (codigo != 13) return;
    codigo = 0;
    QKeyEvent aperta(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(botao, &aperta);
    QKeyEvent larga(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(botao, &larga);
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

NovoCli::NovoCli(VendForm& janela) : QDialog(&janela), janela_(janela) {
    setObjectName(QStringLiteral("NovoCli"));
    // No close box, no minimise or maximise: the dialog closes through its two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Novo Cliente"));
    setModal(true);
    setFixedSize(EmPixels(5712), EmPixels(4605));
    setFont(comum::FonteFormulario(font()));
    monta();
    ligaCampos();
    posta_->DefineAtual(0);

    // The city lists, once; the saves append the cities they add.
    if (comum::BancoDados* banco = comum::programa().banco.get()) {
        try {
            for (const QString& cidade : pessoas::NomesDeCidades(*banco)) {
                if (cidade.trimmed().isEmpty()) continue;
                comboCidC_->Adiciona(cidade);
                comboCidR_->Adiciona(cidade);
            }
        } catch (const comum::ErroBanco& e) {
            comum::MostraErro(QStringLiteral("Novo Cliente"), e.descricao(), e.numero());
        }
    }
}

NovoCli::~NovoCli() = default;

void NovoCli::monta() {
    posta_ = Campo<comum::Abas>(this, QStringLiteral("Posta"), 60, 60, 5475, 3780);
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
        auto* b = Campo<QPushButton>(this, QStringLiteral("BotaoLinha%1").arg(i), 2415 + i * 1560, 3945, 1440, 375);
        b->setText(botoes[i]);
        // Enter never presses "OK" from a field: it moves on, as in the rest of the program.
        b->setAutoDefault(false);
        b->setDefault(false);
        botaoLinha_[static_cast<size_t>(i)] = b;
    }
}

void NovoCli::montaAbaNome(QWidget* a) {
    constexpr int x = 1200, passo = 345;
    int y = 90;
    Rotulo(a, QStringLiteral("Nome"), 90, y);
    texto_[0] = Campo<QLineEdit>(a, QStringLiteral("Texto0"), x, y, 4050);
    texto_[0]->setReadOnly(true);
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
    text_[3]->DefineMaximo(20);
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

    QWidget::setTabOrder(texto_[0], atividade_);
    QWidget::setTabOrder(atividade_, pessoaFisica_);
    QWidget::setTabOrder(pessoaFisica_, restricao_);
    QWidget::setTabOrder(restricao_, text_[2]);
    QWidget::setTabOrder(text_[2], text_[3]);
    QWidget::setTabOrder(text_[3], text_[4]);
    QWidget::setTabOrder(text_[4], text_[5]);
    QWidget::setTabOrder(text_[5], texto_[6]);
    QWidget::setTabOrder(texto_[6], texto_[7]);
}

void NovoCli::montaAbaEndereco(QWidget* a, bool residencial) {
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
    for (const QString& uf : Estados)
        estado->Adiciona(uf);
    y += passo;
    Rotulo(a, QStringLiteral("Contato"), 90, y);
    texto[5] = Campo<QLineEdit>(a, QStringLiteral("Texto%1_5").arg(sufixo), x, y, 3000);
    texto[5]->setMaxLength(32);
    y += passo;
    Rotulo(a, QStringLiteral("Observações"), 90, y);
    auto* memo = Campo<QPlainTextEdit>(a, QStringLiteral("Memo") + sufixo, x, y, 4050, 1200);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setTabChangesFocus(true);
    // the notes columns hold 255 characters
    comum::LimitaCaracteres(memo, 255);

    QWidget::setTabOrder(texto[0], texto[1]);
    QWidget::setTabOrder(texto[1], cep);
    QWidget::setTabOrder(cep, cidade);
    QWidget::setTabOrder(cidade, estado);
    QWidget::setTabOrder(estado, texto[5]);
    QWidget::setTabOrder(texto[5], memo);

    if (residencial) {
        cepR_ = cep, comboCidR_ = cidade, comboEstR_ = estado, memoR_ = memo;
    } else {
        cepC_ = cep, comboCidC_ = cidade, comboEstC_ = estado, memoC_ = memo;
    }
}

void NovoCli::ligaCampos() {
    // Enter moves on in every state of the sales window; on a button it presses the button.
    for (comum::CaixaEntrada* c : {atividade_, comboCidC_, comboCidR_, comboEstC_, comboEstR_})
        connect(c, &comum::CaixaEntrada::teclaPressionada, this, [c](int& codigo) { MoveDe(c, codigo); });
    QList<QWidget*> seguem{pessoaFisica_, restricao_};
    for (int i : {0, 1, 5})
        seguem << textoC_[i] << textoR_[i];
    for (QWidget* w : seguem)
        new comum::GanchoTecla(w, [w](int& codigo) { MoveDe(w, codigo); });
    for (int i : {0, 6, 7}) {
        QLineEdit* w = texto_[i];
        new comum::GanchoTecla(w, [this, w, i](int& codigo) {
            if (codigo == 13 && i == 7) {
                // The last field of the first tab goes on to the billing address.
                codigo = 0;
                posta_->DefineAtual(1);
                textoC_[0]->setFocus();
                return;
            }
            MoveDe(w, codigo);
        });
    }
    for (QPushButton* b : botaoLinha_)
        new comum::GanchoTecla(b, [b](int& codigo) { ApertaCom(b, codigo); });
    for (int i = 0; i < 2; ++i)
        connect(botaoLinha_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { BotaoLinha_Click(i); });

    connect(pessoaFisica_, &QCheckBox::clicked, this, [this] { AjustaPessoaFisica(); });
    connect(comboCidC_, &comum::CaixaEntrada::escolheu, this, [this] { cidadeEscolhida(comboCidC_, comboEstC_); });
    connect(comboCidR_, &comum::CaixaEntrada::escolheu, this, [this] { cidadeEscolhida(comboCidR_, comboEstR_); });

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

    // The tab control hands the focus to the first field of the tab shown.
    posta_->tabBar()->installEventFilter(this);

    // The text fields select their whole text on entry (while a sale is edited); the boxes do not.
    for (QWidget* w : selecionaveis())
        w->installEventFilter(this);
}

QList<QWidget*> NovoCli::selecionaveis() const {
    QList<QWidget*> campos{texto_[0], texto_[6], texto_[7], cepC_, cepR_};
    for (int i = 2; i <= 5; ++i)
        campos << text_[i];
    for (int i : {0, 1, 5})
        campos << textoC_[i] << textoR_[i];
    return campos;
}

bool NovoCli::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut) {
        for (int i : {0, 1, 5})
            if (objeto == textoC_[i] && textoR_[i]->text().trimmed().isEmpty()) textoR_[i]->setText(textoC_[i]->text());
    } else if (evento->type() == QEvent::FocusIn && objeto == posta_->tabBar()) {
        QTimer::singleShot(0, this, [this] { focoDaAba(); });
    } else if (evento->type() == QEvent::FocusIn && selecionaveis().contains(qobject_cast<QWidget*>(objeto))) {
        // after the field's own focus handling, which places the cursor where the mouse was
        QTimer::singleShot(0, this, [] { comum::SelecionaTexto(); });
    }
    return QDialog::eventFilter(objeto, evento);
}

void NovoCli::focoDaAba() {
    switch (posta_->Atual()) {
    case 0:
        texto_[0]->setFocus();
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

void NovoCli::AjustaPessoaFisica() {
    const bool fisica = pessoaFisica_->isChecked();
    cnpj_->setText(fisica ? QStringLiteral("CNPF") : QStringLiteral("CNPJ"));
    ie_->setText(fisica ? QStringLiteral("R.G.") : QStringLiteral("Inscr.Est."));
    text_[2]->DefineMascara(fisica ? MascaraCPF : MascaraCNPJ);
}

void NovoCli::cidadeEscolhida(comum::CaixaEntrada* cidade, comum::CaixaEntrada* estado) {
    if (!comum::programa().banco) return;
    bool achou = false;
    QString uf;
    try {
        uf = pessoas::EstadoDaCidade(*comum::programa().banco, cidade->Texto(), &achou);
    } catch (const comum::ErroBanco&) {
        return; // a look-up that fails leaves the state as it was
    }
    if (achou) PoeEstado(estado, uf.trimmed());
}

void NovoCli::posiciona() {
    // The lower right corner of the sales window, above its status bar (measures in twips).
    const QRect j = janela_.frameGeometry();
    const int alturaStatus = janela_.Status() ? janela_.Status()->height() * comum::TwipsPorPixel : 0;
    const int topo = static_cast<int>(j.height() * comum::TwipsPorPixel - (alturaStatus + 4605) * 1.02 - 200);
    const int esquerda = static_cast<int>(j.width() * comum::TwipsPorPixel - 5712 * 1.01 - 450);
    move(j.left() + std::max(0, EmPixels(esquerda)), j.top() + std::max(0, EmPixels(topo)));
}

void NovoCli::LimpandoCampos() {
    for (comum::CaixaEntrada* c : {atividade_, comboEstC_, comboEstR_, comboCidC_, comboCidR_})
        c->DefineTexto(QString());
    pessoaFisica_->setChecked(false);
    AjustaPessoaFisica();
    restricao_->setChecked(false);
    texto_[0]->clear();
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

bool NovoCli::Ativando() {
    const bool vendedor = janela_.TipoPessoa != TipoCliente;
    posiciona();
    atividade_->Limpa();
    LimpandoCampos();
    codigo_ = 0;
    nomeAntigo_.clear();
    try {
        for (const QString& nome : pessoas::NomesDeAtividades(*comum::programa().banco, janela_.TipoPessoa))
            if (!nome.trimmed().isEmpty()) atividade_->Adiciona(nome);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Novo Cliente"), e.descricao(), e.numero());
        janela_.Confirmado = false;
        return false;
    }
    posta_->DefineAtual(0);
    if (janela_.EditandoPessoa) {
        setWindowTitle(vendedor ? QStringLiteral("Editar Vendedor") : QStringLiteral("Editar Cliente"));
        return MostrandoPessoa();
    }
    setWindowTitle(vendedor ? QStringLiteral("Inserir Vendedor") : QStringLiteral("Inserir Cliente"));
    texto_[0]->setText(janela_.NomeDigitado);
    atividade_->setFocus();
    return true;
}

bool NovoCli::MostrandoPessoa() {
    QString nome;
    if (janela_.TipoPessoa == TipoCliente)
        nome = janela_.ComboCli()->isHidden() ? janela_.TextoC(2)->Texto() : janela_.ComboCli()->Texto();
    else
        nome = janela_.ComboVendedor()->Texto();

    std::optional<pessoas::Pessoa> p;
    try {
        p = PessoaPeloNome(*comum::programa().banco, janela_.TipoPessoa, nome);
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("Novo Cliente"), e.descricao(), e.numero());
        janela_.Confirmado = false;
        hide();
        return false;
    }
    if (!p) {
        comum::MsgBox(QStringLiteral("Nome nao existente!"), comum::vb::Information,
                      QStringLiteral("Nome não encontrado"));
        janela_.Confirmado = false;
        hide();
        return false;
    }
    codigo_ = p->codigo;
    nomeAntigo_ = p->nome;
    texto_[0]->setText(p->nome);
    pessoaFisica_->setChecked(p->pessoaFisica);
    AjustaPessoaFisica(); // the mask first, so the tax number lands on the right one
    restricao_->setChecked(p->restricao);
    atividade_->DefineTexto(p->atividade);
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
        PoeEstado(estado, e.estado);
        texto[5]->setText(e.contato);
        memo->setPlainText(e.memo);
    };
    endereco(p->com, textoC_, cepC_, comboCidC_, comboEstC_, memoC_);
    endereco(p->res, textoR_, cepR_, comboCidR_, comboEstR_, memoR_);
    atividade_->setFocus();
    return true;
}

bool NovoCli::Gravando() {
    const int tipo = janela_.TipoPessoa;
    pessoas::Pessoa p;
    p.codigo = janela_.EditandoPessoa ? codigo_ : 0;
    p.nome = texto_[0]->text();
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

    GravacaoNovoCli g;
    try {
        g = GravandoNovoCli(*comum::programa().banco, tipo, p);
    } catch (const comum::ErroBanco& e) {
        // Nothing was written; the dialog keeps what was typed for another try or a cancel.
        comum::MostraErro(QStringLiteral("Gravando"), e.descricao(), e.numero());
        return false;
    }
    if (g.resultado == GravacaoNovoCli::NomeEmBranco) {
        comum::MsgBox(QStringLiteral("Nome do Cliente em Branco."), comum::vb::Exclamation,
                      QStringLiteral("Cliente em Branco"));
        return false;
    }
    if (g.resultado == GravacaoNovoCli::NomeExistente) {
        comum::TocaSom(1);
        comum::MsgBox(QStringLiteral("O nome deste Cliente já existe."), comum::vb::Information,
                      QStringLiteral("Nome Existente"));
        return false;
    }

    if (g.atividadeNova && atividade_->Procura(g.atividade) < 1) atividade_->Adiciona(g.atividade);
    for (const QString& cidade : g.cidadesNovas) {
        comboCidC_->Adiciona(cidade);
        comboCidR_->Adiciona(cidade);
        janela_.ComboCidade()->Adiciona(cidade);
    }
    comum::CaixaEntrada* lista = tipo == TipoCliente ? janela_.ComboCli() : janela_.ComboVendedor();
    // A completed person keeps one entry in the sales list: the old one gives way to the new.
    if (janela_.EditandoPessoa) {
        const int antiga = lista->Procura(nomeAntigo_);
        if (antiga > 0) lista->Remove(antiga);
    }
    if (lista->Procura(p.nome) < 1) lista->Adiciona(p.nome);
    janela_.Confirmado = true;
    return true;
}

void NovoCli::BotaoLinha_Click(int indice) {
    janela_.Confirmado = false;
    if (indice == 0 && !Gravando()) return;
    done(indice == 0 ? QDialog::Accepted : QDialog::Rejected);
}

void NovoCli::reject() {
    janela_.Confirmado = false;
    QDialog::reject();
}

NovoCli& NovoCliDe(VendForm& janela) {
    if (auto* d = janela.findChild<NovoCli*>(QString(), Qt::FindDirectChildrenOnly)) return *d;
    return *new NovoCli(janela);
}

void VendForm::MostraNovoCli() {
    NovoCli& d = NovoCliDe(*this);
    if (d.Ativando()) d.exec();
}

} // namespace vendas
