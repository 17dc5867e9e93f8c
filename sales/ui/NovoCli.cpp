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
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

namespace vendas {

namespace {

// Enter swallowed and a blank typed on the button, which presses it.
void ApertaCom(QWidget* botao, int& codigo) {
    if (codigo != 13) return;
    codigo = 0;
    QKeyEvent aperta(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(botao, &aperta);
    QKeyEvent larga(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(botao, &larga);
}

} // namespace

NovoCli::NovoCli(VendForm& janela)
    : FichaRapida(&janela, QStringLiteral("NovoCli"), {4605, 3780, 3945, 1200, false}), janela_(janela) {
    monta();
    ligaCampos();
    posta_->DefineAtual(0);

    // The city lists, read now and as they open; the saves append the cities they add.
    if (comum::programa().banco)
        LeCidades([]() -> comum::BancoDados& { return *comum::programa().banco; }, QStringLiteral("Novo Cliente"));
}

NovoCli::~NovoCli() = default;

QList<QWidget*> NovoCli::montaNome(QWidget* aba, int x, int y) {
    texto_[0] = new QLineEdit(aba);
    texto_[0]->setObjectName(QStringLiteral("Texto0"));
    texto_[0]->setGeometry(comum::EmPixels(x, y, 4050, 315));
    texto_[0]->setReadOnly(true);
    return {texto_[0]};
}

QWidget* NovoCli::campoNome() const {
    return texto_[0];
}

void NovoCli::ligaCampos() {
    // Enter moves on in every state of the sales window; on a button it presses the button.
    new comum::GanchoTecla(texto_[0], [this](int& codigo) { MoveDe(texto_[0], codigo); });
    for (QPushButton* b : botaoLinha_)
        new comum::GanchoTecla(b, [b](int& codigo) { ApertaCom(b, codigo); });

    connect(comboCidC_, &comum::CaixaEntrada::escolheu, this, [this] { cidadeEscolhida(comboCidC_, comboEstC_); });
    connect(comboCidR_, &comum::CaixaEntrada::escolheu, this, [this] { cidadeEscolhida(comboCidR_, comboEstR_); });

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
    if (evento->type() == QEvent::FocusIn && objeto == posta_->tabBar()) {
        QTimer::singleShot(0, this, [this] { focoDaAba(); });
    } else if (evento->type() == QEvent::FocusIn && selecionaveis().contains(qobject_cast<QWidget*>(objeto))) {
        // after the field's own focus handling, which places the cursor where the mouse was
        QTimer::singleShot(0, this, [] { comum::SelecionaTexto(); });
    }
    return FichaRapida::eventFilter(objeto, evento);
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
    // The lower right corner of the sales window, above its status bar.
    const int alturaStatus = janela_.Status() ? janela_.Status()->height() * comum::TwipsPorPixel : 0;
    PosicionaSobre(janela_.frameGeometry(), alturaStatus);
}

void NovoCli::LimpandoCampos() {
    texto_[0]->clear();
    LimpaCampos();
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
    lida_ = *p;
    texto_[0]->setText(p->nome);
    MostraPessoa(*p, false);
    atividade_->setFocus();
    return true;
}

bool NovoCli::Gravando() {
    const int tipo = janela_.TipoPessoa;
    pessoas::Pessoa p = LePessoa();
    p.codigo = janela_.EditandoPessoa ? codigo_ : 0;
    p.nome = texto_[0]->text();
    if (p.codigo != 0) {
        p.impressao = lida_.impressao;
        p.cidadesLidas = lida_.cidadesLidas;
    }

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
    if (g.resultado == GravacaoNovoCli::Alterado || g.resultado == GravacaoNovoCli::Excluido) {
        // Another PC saved or deleted the person since it was shown: nothing written, and the entry
        // closes so the next one reads it as it is now.
        comum::AvisaConferencia(g.resultado == GravacaoNovoCli::Excluido ? comum::Conferencia::Excluido
                                                                         : comum::Conferencia::Alterado,
                                QStringLiteral("registro"));
        janela_.Confirmado = false;
        done(QDialog::Rejected);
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
