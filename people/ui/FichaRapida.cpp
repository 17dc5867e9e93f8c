/*
 * Builds and runs a three-tab dialog for entering one person: name and details, billing address,
 * second address. A derived constructor calls monta(), which creates the controls tab by tab and
 * then connects them, so the other methods can count on every box pointer being set. LimpaCampos
 * and MostraPessoa fill the boxes, and LePessoa reads them back into a Pessoa. In between, leaving
 * a billing box copies its value into the second address. Two dynamic properties kept on the
 * widgets carry the state for this: the last copied value, and the last state put there by the
 * program.
 */
#include "people/ui/FichaRapida.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "ui/Abas.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoMascara.h"
#include "ui/FonteFormulario.h"
#include "ui/Posicao.h"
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

namespace pessoas {

namespace {

using comum::EmPixels;

// Makes a named child widget from a position and size in twips, which EmPixels converts. The
// parent owns it, so callers keep a plain pointer and must not delete it.
template <class T> T* Campo(QWidget* pai, const QString& nome, int x, int y, int largura, int altura = 315) {
    auto* w = new T(pai);
    w->setObjectName(nome);
    w->setGeometry(EmPixels(x, y, largura, altura));
    return w;
}

// A label is 255 high and starts 30 below the row's y, which centres it on a 315-high field: for y
// = 90 it spans 120 to 375, while the field spans 90 to 405.
QLabel* Rotulo(QWidget* pai, const QString& texto, int x, int y, int largura = 1000) {
    auto* l = new QLabel(texto, pai);
    l->setGeometry(EmPixels(x, y + 30, largura, 255));
    return l;
}

// Absent while the box holds no copy. Once set it is the text the box showed right after the last
// copy, even when that text was empty.
const char* const PropriedadeCopia = "pessoas_copia";
// The text of a state box when the program last filled it, the reference EstadoDigitado compares
// with.
const char* const PropriedadeEstado = "pessoas_estadoPosto";

} // namespace

void CopiaEndereco(QObject* destino, bool vazio, const QString& atual, const std::function<QString()>& poe) {
    const QVariant ultima = destino->property(PropriedadeCopia);
    // isValid() matters because an absent property also reads as an empty string and would match
    // an empty box. Example: the last copy left "Rua A"; if the box still shows "Rua A" it takes
    // the new billing value, if it shows "Rua C" it is left alone.
    if (!vazio && !(ultima.isValid() && ultima.toString() == atual)) return;
    // What is kept is the text poe reads back from the box, not the source value. A mask or a
    // maximum length may alter the text on its way in, and the next comparison is made against
    // what the box shows.
    destino->setProperty(PropriedadeCopia, poe());
}

void EsqueceCopia(QObject* destino) {
    // Setting an invalid QVariant removes a dynamic property, so the box goes back to having no
    // copy, which is different from holding an empty one.
    destino->setProperty(PropriedadeCopia, QVariant());
}

// Call it after the box has its final text, since it records whatever is shown at that moment.
void EstadoPosto(comum::CaixaEntrada* estado) {
    estado->setProperty(PropriedadeEstado, estado->Texto());
}

bool EstadoDigitado(const comum::CaixaEntrada* estado) {
    // Compares texts, not actions: with "SP" recorded, choosing "RJ" gives true and going back to
    // "SP" gives false. A box never recorded compares with an empty string, so while empty it
    // counts as not chosen.
    return estado->Texto() != estado->property(PropriedadeEstado).toString();
}

void CopiaCobranca(QObject* campo, const CamposEndereco& de, const CamposEndereco& para, const QList<int>& linhas) {
    // A blank box takes the copy only as its billing box is left; at the save only the boxes that
    // hold a copy follow the last billing value.
    const auto livre = [campo](bool vazio) { return campo && vazio; };
    for (int i : linhas) {
        QLineEdit* r = para.texto.value(i);
        QLineEdit* c = de.texto.value(i);
        // value() gives null for an index the form does not have, and such a row is skipped. With
        // campo set, just the row whose billing box was left goes on.
        if (!r || !c || (campo && campo != c)) continue;
        CopiaEndereco(r, livre(r->text().trimmed().isEmpty()), r->text(), [r, c] {
            r->setText(c->text());
            return r->text();
        });
    }
    if (!campo || campo == de.cep)
        CopiaEndereco(para.cep, livre(para.cep->EstaVazio()), para.cep->Texto(), [&] {
            para.cep->DefineTexto(de.cep->Texto());
            return para.cep->Texto();
        });
    if (!campo || campo == de.cidade)
        CopiaEndereco(para.cidade, livre(para.cidade->Texto().trimmed().isEmpty()), para.cidade->Texto(), [&] {
            para.cidade->DefineTexto(de.cidade->Texto());
            return para.cidade->Texto();
        });
    if (!campo || campo == de.estado)
        CopiaEndereco(para.estado, livre(para.estado->Texto().trimmed().isEmpty()), para.estado->Texto(), [&] {
            const QString uf = de.estado->Texto();
            // An empty state is not searched for; position 0 leads to DefineTexto, which empties
            // the box. Just a positive position selects a list entry, and any other state is put
            // as text so that it is not lost.
            const int pos = uf.isEmpty() ? 0 : para.estado->Procura(uf);
            if (pos > 0)
                para.estado->DefineSelecionado(pos);
            else
                para.estado->DefineTexto(uf);
            EstadoPosto(para.estado); // a copy, not a state chosen for the second city
            return para.estado->Texto();
        });
}

// Sets up the window alone. The controls cannot be made here because monta() calls montaNome, a
// pure virtual that the derived class can answer only once its own constructor is running.
FichaRapida::FichaRapida(QWidget* pai, const QString& nome, const AjustesFichaRapida& ajustes)
    : QDialog(pai), ajustes_(ajustes) {
    setObjectName(nome);
    // No close box, no minimise or maximise: the dialog closes through its two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Novo Cliente"));
    setModal(true);
    setFixedSize(EmPixels(5712), EmPixels(ajustes_.altura));
    setFont(comum::FonteFormulario(font()));
}

FichaRapida::~FichaRapida() = default;

// Code 13 is Enter. Zeroing codigo through the reference tells the caller that the key was used
// up; other codes pass through untouched.
void FichaRapida::MoveDe(QWidget* origem, int& codigo) {
    if (codigo != 13) return;
    codigo = 0;
    // The event can live on the stack because sendEvent delivers it before returning and does not
    // take ownership; postEvent would need one allocated on the heap.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(origem, &tab);
}

void FichaRapida::PoeEstado(comum::CaixaEntrada* estado, const QString& uf) {
    const int pos = uf.isEmpty() ? 0 : estado->Procura(uf);
    if (pos > 0)
        estado->DefineSelecionado(pos);
    else
        estado->DefineTexto(uf);
    // Must stay last: recorded before the text changes, the new state would look like one the
    // clerk chose.
    EstadoPosto(estado);
}

void FichaRapida::copiaEndereco(QObject* campo) const {
    // The method can be const because it changes the widgets pointed to, not the pointers;
    // LePessoa, const as well, depends on that. Rows 0, 1 and 5 are the plain text boxes, while
    // postal code, city and state go in their own members.
    CopiaCobranca(campo, {textoC_, cepC_, comboCidC_, comboEstC_}, {textoR_, cepR_, comboCidR_, comboEstR_}, {0, 1, 5});
}

void FichaRapida::monta() {
    posta_ = Campo<comum::Abas>(this, QStringLiteral("Posta"), 60, 60, 5475, ajustes_.alturaAbas);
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
    // This order is required: with ordemEntreAbas, the billing tab links its focus to texto_[7]
    // from the first tab, and the second address links to memoC_ from the billing tab. ligaCampos
    // uses the boxes of all three, so it comes after them.
    montaAbaNome(abas[0]);
    montaAbaEndereco(abas[1], false);
    montaAbaEndereco(abas[2], true);

    const QStringList botoes{QStringLiteral("OK"), QStringLiteral("Cancelar")};
    for (int i = 0; i < 2; ++i) {
        // The buttons start at 2415 and 3975; being 1440 wide, they stand 120 twips apart.
        auto* b = Campo<QPushButton>(this, QStringLiteral("BotaoLinha%1").arg(i), 2415 + i * 1560, ajustes_.topoBotoes,
                                     1440, 375);
        b->setText(botoes[i]);
        // Enter never presses "OK" from a field: it moves on, as in the rest of the programs.
        b->setAutoDefault(false);
        b->setDefault(false);
        botaoLinha_[static_cast<size_t>(i)] = b;
    }
    // Completes the chain begun in montaAbaEndereco: last notes box, OK, Cancelar, then the tabs
    // again.
    if (ajustes_.ordemEntreAbas) {
        QWidget::setTabOrder(memoR_, botaoLinha_[0]);
        QWidget::setTabOrder(botaoLinha_[0], botaoLinha_[1]);
        QWidget::setTabOrder(botaoLinha_[1], posta_);
    }
    ligaCampos();
}

void FichaRapida::montaAbaNome(QWidget* a) {
    // A row is one 315-high field plus a 30 gap. The tops run 90, 435, 780 and so on to 2850 for
    // the ninth row, so a new row moves all those below it.
    constexpr int x = 1200, passo = 345;
    int y = 90;
    Rotulo(a, QStringLiteral("Nome"), 90, y);
    const QList<QWidget*> nomes = montaNome(a, x, y);
    y += passo;
    Rotulo(a, QStringLiteral("Atividade"), 90, y);
    atividade_ = Campo<comum::CaixaEntrada>(a, QStringLiteral("Combo1"), x, y, 4050);
    atividade_->DefineEstilo(comum::CaixaEntrada::Lista);
    atividade_->DefineOrdenada(true);
    atividade_->DefineMaximo(32);
    y += passo;
    pessoaFisica_ = Campo<QCheckBox>(a, QStringLiteral("PessoaFisica"), x, y, 1800);
    pessoaFisica_->setText(QStringLiteral("Pes. Física  "));
    // Right-to-left layout places the tick box to the right of its caption.
    pessoaFisica_->setLayoutDirection(Qt::RightToLeft);
    restricao_ = Campo<QCheckBox>(a, QStringLiteral("Restricao"), x + 2100, y, 1800);
    restricao_->setText(QStringLiteral("Restrição  "));
    restricao_->setLayoutDirection(Qt::RightToLeft);
    y += passo;
    cnpj_ = Rotulo(a, QStringLiteral("CNPJ"), 90, y);
    cnpj_->setObjectName(QStringLiteral("CNPJ"));
    text_[2] = Campo<comum::CampoMascara>(a, QStringLiteral("Text2"), x, y, 2400);
    // The company mask is the starting one; AjustaPessoaFisica swaps it when the natural-person
    // box changes.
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

    // Each call moves atividade_ to just after w, so it ends up behind the last box of the list.
    // The order among the name boxes themselves is not set here.
    for (QWidget* w : nomes)
        QWidget::setTabOrder(w, atividade_);
    QWidget::setTabOrder(atividade_, pessoaFisica_);
    QWidget::setTabOrder(pessoaFisica_, restricao_);
    QWidget::setTabOrder(restricao_, text_[2]);
    QWidget::setTabOrder(text_[2], text_[3]);
    QWidget::setTabOrder(text_[3], text_[4]);
    QWidget::setTabOrder(text_[4], text_[5]);
    QWidget::setTabOrder(text_[5], texto_[6]);
    QWidget::setTabOrder(texto_[6], texto_[7]);
}

// Builds either address tab. The suffix goes into the object names, such as "TextoC_0" or "CepR",
// and the texto reference makes the line edits land directly in textoC_ or textoR_.
void FichaRapida::montaAbaEndereco(QWidget* a, bool residencial) {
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
    // The state box ends at 4620 + 630 = 5250, in line with the street box's right edge at 1200 +
    // 4050.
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
    auto* memo = Campo<QPlainTextEdit>(a, QStringLiteral("Memo") + sufixo, x, y, 4050, ajustes_.alturaMemo);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // By default a QPlainTextEdit takes Tab as text, which would hold the focus here and break the
    // order set below.
    comum::TabSaiDaCaixa(memo);
    comum::LimitaCaracteres(memo, 255); // the notes columns' width

    QWidget::setTabOrder(texto[0], texto[1]);
    QWidget::setTabOrder(texto[1], cep);
    QWidget::setTabOrder(cep, cidade);
    QWidget::setTabOrder(cidade, estado);
    QWidget::setTabOrder(estado, texto[5]);
    QWidget::setTabOrder(texto[5], memo);

    if (residencial) {
        cepR_ = cep, comboCidR_ = cidade, comboEstR_ = estado, memoR_ = memo;
        // memoC_ is already set because monta() builds the billing tab first.
        if (ajustes_.ordemEntreAbas) QWidget::setTabOrder(memoC_, texto[0]);
    } else {
        cepC_ = cep, comboCidC_ = cidade, comboEstC_ = estado, memoC_ = memo;
        if (ajustes_.ordemEntreAbas) QWidget::setTabOrder(texto_[7], texto[0]);
    }
}

void FichaRapida::ligaCampos() {
    // Enter moves on from the boxes and the fields.
    for (comum::CaixaEntrada* c : {atividade_, comboCidC_, comboCidR_, comboEstC_, comboEstR_})
        connect(c, &comum::CaixaEntrada::teclaPressionada, this, [c](int& codigo) { MoveDe(c, codigo); });
    // The notes boxes are not in this list, so Enter remains a line break there. The web box is
    // left out because it gets its own hook below.
    QList<QWidget*> seguem{pessoaFisica_, restricao_, texto_[6]};
    for (int i : {0, 1, 5})
        seguem << textoC_[i] << textoR_[i];
    for (QWidget* w : seguem)
        new comum::GanchoTecla(w, [w](int& codigo) { MoveDe(w, codigo); });
    // The web box, last of the first tab, goes on to the billing street.
    new comum::GanchoTecla(texto_[7], [this](int& codigo) {
        if (codigo != 13) return;
        codigo = 0;
        // The billing tab is brought up before the focus is set, since a box on a hidden page
        // cannot take the keyboard. A Tab would not do here: without ordemEntreAbas nothing links
        // this box to the next tab.
        posta_->DefineAtual(1);
        textoC_[0]->setFocus();
    });
    for (int i = 0; i < 2; ++i)
        connect(botaoLinha_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { BotaoLinha_Click(i); });

    // clicked is emitted for the user's action and not for setChecked, so code that sets the box
    // itself must call AjustaPessoaFisica afterwards, as LimpaCampos and MostraPessoa do.
    connect(pessoaFisica_, &QCheckBox::clicked, this, [this] { AjustaPessoaFisica(); });

    // The billing address fills the second one where that is still blank or holds the last copy;
    // the notes are not copied.
    for (int i : {0, 1, 5})
        textoC_[i]->installEventFilter(this);
    // The links run one way: leaving a box of the second address copies nothing back to the
    // billing one.
    connect(cepC_, &comum::CampoMascara::perdeuFoco, this, [this] { copiaEndereco(cepC_); });
    connect(comboCidC_, &comum::CaixaEntrada::perdeuFoco, this, [this] { copiaEndereco(comboCidC_); });
    connect(comboEstC_, &comum::CaixaEntrada::perdeuFoco, this, [this] { copiaEndereco(comboEstC_); });
}

bool FichaRapida::eventFilter(QObject* objeto, QEvent* evento) {
    // FocusOut also arrives when the whole window loses activation; the copy is then made early
    // and made again when the box is really left.
    if (evento->type() == QEvent::FocusOut) {
        for (int i : {0, 1, 5})
            if (objeto == textoC_[i]) copiaEndereco(objeto);
    }
    // The event is passed on rather than consumed, because the line edit needs its own FocusOut
    // handling, such as hiding the cursor.
    return QDialog::eventFilter(objeto, evento);
}

void FichaRapida::focoDaAba() {
    switch (posta_->Atual()) {
    case 0:
        // A derived dialog may return null here, in which case the focus stays where it was.
        if (QWidget* nome = campoNome()) nome->setFocus();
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

void FichaRapida::AjustaPessoaFisica() {
    const bool fisica = pessoaFisica_->isChecked();
    cnpj_->setText(fisica ? QStringLiteral("CNPF") : QStringLiteral("CNPJ"));
    ie_->setText(fisica ? QStringLiteral("R.G.") : QStringLiteral("Inscr.Est."));
    text_[2]->DefineMascara(fisica ? MascaraCPF : MascaraCNPJ);
}

void FichaRapida::PosicionaSobre(const QRect& j, int alturaStatus) {
    // Worked in twips, with small margins added. For a frame 12000 high and a status bar of 300,
    // the top is 12000 - 4905 * 1.02 - 200, cut to 6796; for a width of 15000, the left is 15000 -
    // 5712 * 1.01 - 450, cut to 8780.
    const int topo = static_cast<int>(j.height() * comum::TwipsPorPixel - (alturaStatus + 4605) * 1.02 - 200);
    const int esquerda = static_cast<int>(j.width() * comum::TwipsPorPixel - 5712 * 1.01 - 450);
    // A frame smaller than the dialog gives negative offsets; they become 0, so the dialog starts
    // at the frame's upper left corner.
    move(j.left() + std::max(0, EmPixels(esquerda)), j.top() + std::max(0, EmPixels(topo)));
    // A main window reaching past the screen's edge would carry the OK row off the screen.
    comum::MantemNaTela(this);
}

void FichaRapida::LimpaCampos() {
    for (comum::CaixaEntrada* c : {atividade_, comboEstC_, comboEstR_, comboCidC_, comboCidR_})
        c->DefineTexto(QString());
    // Recorded after the boxes are emptied, so that the empty state counts as the program's and
    // not as the clerk's choice.
    EstadoPosto(comboEstC_);
    EstadoPosto(comboEstR_);
    esqueceCopias();
    pessoaFisica_->setChecked(false);
    AjustaPessoaFisica();
    restricao_->setChecked(false);
    // These are the masked boxes made in montaAbaNome. QMap's [] inserts a null pointer for a key
    // it lacks, so the range must match the indexes built there.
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

void FichaRapida::MostraPessoa(const Pessoa& p, bool aparaAtividade) {
    pessoaFisica_->setChecked(p.pessoaFisica);
    AjustaPessoaFisica(); // the mask first, so the stored number shows on its own mask
    restricao_->setChecked(p.restricao);
    atividade_->DefineTexto(aparaAtividade ? p.atividade.trimmed() : p.atividade);
    text_[2]->DefineTexto(p.cgc);
    text_[3]->DefineTexto(p.ie);
    text_[4]->DefineTexto(p.fone);
    text_[5]->DefineTexto(p.fax);
    texto_[6]->setText(p.email);
    texto_[7]->setText(p.url);
    // One routine fills both addresses, so they cannot drift apart in order: p.com goes to the
    // billing boxes and p.res to the second ones.
    const auto endereco = [](const Endereco& e, QMap<int, QLineEdit*>& texto, comum::CampoMascara* cep,
                             comum::CaixaEntrada* cidade, comum::CaixaEntrada* estado, QPlainTextEdit* memo) {
        texto[0]->setText(e.endereco);
        texto[1]->setText(e.bairro);
        cep->DefineTexto(e.cep);
        cidade->DefineTexto(e.cidade);
        PoeEstado(estado, e.estado); // after the city, whose look-up may have set a state
        texto[5]->setText(e.contato);
        memo->setPlainText(e.memo);
    };
    endereco(p.com, textoC_, cepC_, comboCidC_, comboEstC_, memoC_);
    endereco(p.res, textoR_, cepR_, comboCidR_, comboEstR_, memoR_);
    esqueceCopias(); // the second address shown is the record's own
}

void FichaRapida::esqueceCopias() {
    // A mark left from the previous person could match by chance: with "Rua A" remembered and a
    // record whose second address is also "Rua A", the next billing change would overwrite it. The
    // list names its type because the boxes are of different classes with QObject as common base.
    for (QObject* o :
         std::initializer_list<QObject*>{textoR_[0], textoR_[1], textoR_[5], cepR_, comboCidR_, comboEstR_})
        EsqueceCopia(o);
}

// Not a plain read: the copy made first can change the second address on screen. A second box that
// is blank and never took a copy stays blank here, even if its billing box is filled.
Pessoa FichaRapida::LePessoa() const {
    // The last billing value reaches its copies even when OK came without leaving its box.
    copiaEndereco();
    Pessoa p;
    p.atividade = atividade_->Texto();
    p.pessoaFisica = pessoaFisica_->isChecked();
    p.restricao = restricao_->isChecked();
    p.cgc = text_[2]->Texto();
    p.ie = text_[3]->Texto();
    p.fone = text_[4]->Texto();
    p.fax = text_[5]->Texto();
    p.email = texto_[6]->text();
    p.url = texto_[7]->text();
    // Filled by position, so the values must follow the order in which Endereco declares its
    // members: street, district, postal code, city, state, contact, notes.
    p.com = {textoC_[0]->text(),  textoC_[1]->text(), cepC_->Texto(),       comboCidC_->Texto(),
             comboEstC_->Texto(), textoC_[5]->text(), memoC_->toPlainText()};
    p.res = {textoR_[0]->text(),  textoR_[1]->text(), cepR_->Texto(),       comboCidR_->Texto(),
             comboEstR_->Texto(), textoR_[5]->text(), memoR_->toPlainText()};
    // Asked after copiaEndereco() has run, so a state that came from the billing address counts as
    // the program's.
    p.com.estadoDigitado = EstadoDigitado(comboEstC_);
    p.res.estadoDigitado = EstadoDigitado(comboEstR_);
    return p;
}

// Call it after monta(), which creates the two city boxes. The reader captures banco and rotina by
// value because it is run again long after this call returns; banco must therefore remain callable
// as long as the boxes exist.
void FichaRapida::LeCidades(std::function<comum::BancoDados&()> banco, const QString& rotina) {
    for (comum::CaixaEntrada* c : {comboCidC_, comboCidR_}) {
        c->DefineLeitura(
            [c, banco, rotina] {
                // The error is caught inside the reader, because it also runs when a list is
                // opened, where no caller of LeCidades is left to handle it.
                try {
                    QStringList cidades;
                    for (const QString& nome : NomesDeCidades(banco()))
                        if (!nome.trimmed().isEmpty()) cidades << nome;
                    // The list is emptied after the names have been read in full, so a failed read
                    // leaves the earlier cities in place.
                    c->Limpa();
                    c->Preenche(cidades);
                } catch (const comum::ErroBanco& e) {
                    comum::MostraErro(rotina, e.descricao(), e.numero());
                }
            },
            banco);
        c->LeLista();
    }
}

} // namespace pessoas
