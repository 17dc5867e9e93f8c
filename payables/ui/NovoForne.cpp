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

// The kinds by Tipo: 0 customer, 1 supplier, 2 seller, 3 buyer.
const char* const NomesTipo[] = {"Cliente", "Fornecedor", "Vendedor", "Comprador"};

QString NomeTipo(int tipo) {
    return QString::fromLatin1(NomesTipo[tipo >= 0 && tipo < 4 ? tipo : 0]);
}

} // namespace

NovoForne::NovoForne(comum::BancoDados& banco, QWidget* janela)
    : FichaRapida(janela, QStringLiteral("NovoForne"), {4605 - 405, 3615, 3750, 1100, true}), banco_(banco),
      janela_(janela) {
    monta();
    for (int i : {6, 7}) {
        QPalette p = texto_[i]->palette();
        p.setColor(QPalette::Text, Qt::blue);
        texto_[i]->setPalette(p);
    }
    ligaCampos();
    posta_->DefineAtual(0);
    // The city lists, read now and as they open; the saves add the cities they create.
    LeCidades([this]() -> comum::BancoDados& { return banco_; }, QStringLiteral("Novo Fornecedor"));
}

NovoForne::~NovoForne() = default;

QList<QWidget*> NovoForne::montaNome(QWidget* aba, int x, int y) {
    // One name box per kind, only the current kind's shown; each holds its kind's names.
    QList<QWidget*> nomes;
    for (int k = 0; k < 4; ++k) {
        auto* c = new comum::CaixaEntrada(aba);
        c->setObjectName(QStringLiteral("ComboNome%1").arg(k));
        c->setGeometry(comum::EmPixels(x, y, 4050, 315));
        c->DefineEstilo(comum::CaixaEntrada::Lista);
        c->DefineOrdenada(true);
        c->DefineMaximo(42);
        c->setVisible(k == 0);
        comboNome_[static_cast<size_t>(k)] = c;
        nomes << c;
    }
    return nomes;
}

QWidget* NovoForne::campoNome() const {
    return ComboNome(tipo_);
}

void NovoForne::ligaCampos() {
    // Enter moves on from every box and from both buttons: only a click on "OK" saves.
    for (comum::CaixaEntrada* c : comboNome_)
        connect(c, &comum::CaixaEntrada::teclaPressionada, this, [c](int& codigo) { MoveDe(c, codigo); });
    for (QPushButton* b : botaoLinha_)
        new comum::GanchoTecla(b, [b](int& codigo) { MoveDe(b, codigo); });

    // The state of a known city, whenever a city box's text changes (typed, picked or set).
    connect(comboCidC_, &comum::CaixaEntrada::mudou, this, [this] { cidadeEscolhida(comboCidC_, comboEstC_); });
    connect(comboCidR_, &comum::CaixaEntrada::mudou, this, [this] { cidadeEscolhida(comboCidR_, comboEstR_); });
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
    return FichaRapida::eventFilter(objeto, evento);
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
    int alturaStatus = 0;
    if (auto* principal = qobject_cast<comum::JanelaPrincipal*>(j); principal && principal->Status())
        alturaStatus = principal->Status()->height() * comum::TwipsPorPixel;
    PosicionaSobre(j->frameGeometry(), alturaStatus);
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
    LimpaCampos();
    // The design's caption, matching the cleared mark.
    ie_->setText(QStringLiteral("Insc. Est."));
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
    lida_ = *p;
    ComboNome(tipo_)->DefineTexto(p->nome);
    MostraPessoa(*p, true);
    return true;
}

bool NovoForne::GravandoCliente() {
    comum::CaixaEntrada* nome = ComboNome(tipo_);
    pessoas::Pessoa p = LePessoa();
    p.codigo = codigo_;
    p.nome = nome->Texto();
    if (p.codigo != 0) {
        p.impressao = lida_.impressao;
        p.cidadesLidas = lida_.cidadesLidas;
    }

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
    if (g.resultado == pessoas::GravacaoRapida::Alterado || g.resultado == pessoas::GravacaoRapida::Excluido) {
        // Another PC saved or deleted the person since it was shown: nothing written, and the entry
        // closes so the next one reads it as it is now.
        comum::AvisaConferencia(g.resultado == pessoas::GravacaoRapida::Excluido ? comum::Conferencia::Excluido
                                                                                 : comum::Conferencia::Alterado,
                                QStringLiteral("registro"));
        BotaoLinha_Click(1);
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
