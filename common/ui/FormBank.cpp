/*
 * Asks for a bank account and registers it. The constructor reads the known banks once and fills
 * the number and name lists; Prepara resets the fields for one showing, and while the user types,
 * number and name look each other up in that snapshot. Confirma checks the fields, writes the
 * account and closes the dialog, or keeps it open with a message. The result travels in
 * DescricaoBanco_, and ajustando_ keeps the dialog's own writes from setting off the look-ups.
 */
#include "FormBank.h"
#include "CaixaEntrada.h"
#include "Posicao.h"
#include "TeclaEnter.h"
#include "Twips.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Servicos.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace comum {

FormBank::FormBank(BancoDados& banco, QWidget* janela)
    : QDialog(janela, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), banco_(banco) {
    setWindowTitle(QStringLiteral("Duvavoza de Bancos"));
    setModal(true);
    montaTela();
    setFixedSize(EmPixels(Largura), EmPixels(Altura));
    bancos_ = LeBancosExistentes(banco_);
    QStringList nomes, numeros;
    QList<qint64> dados;
    for (const BancoConhecido& b : bancos_) {
        nomes << b.nome;
        dados << b.numero;
        numeros << QString::number(b.numero);
    }
    TextoL_[1]->Preenche(nomes, dados);
    TextoL_[0]->Preenche(numeros);
    TeclaEnter::instala(this);
    SelecaoAoFocar::instala(this);
}

void FormBank::montaTela() {
    auto* geral = new QVBoxLayout(this);
    Rotulo_ = new QGroupBox(this);
    auto* grade = new QGridLayout(Rotulo_);
    ContaAberta_ = new QCheckBox(QStringLiteral("A indústria tem conta neste banco"), Rotulo_);
    grade->addWidget(ContaAberta_, 0, 0, 1, 2);
    const char* rotulos[5] = {"Núm. Banco", "Nome do Banco", "Descrição da Conta", "Agência", "Número da Conta"};
    const int maximos[5] = {42, 75, 75, 12, 12};
    // The index i ties label, limit and field together, and PodeGravarBanco's result is used as
    // the same index. Row i + 1 leaves row 0 to the check box.
    for (int i = 0; i < 5; ++i) {
        auto* rotulo = new QLabel(QString::fromUtf8(rotulos[i]), Rotulo_);
        TextoL_[i] = new CaixaEntrada(Rotulo_);
        TextoL_[i]->DefineMaximo(maximos[i]);
        rotulo->setBuddy(TextoL_[i]->editor());
        grade->addWidget(rotulo, i + 1, 0);
        grade->addWidget(TextoL_[i], i + 1, 1);
    }
    TextoL_[0]->DefineEstilo(CaixaEntrada::Lista);
    TextoL_[0]->DefineOrdenada(true);
    TextoL_[1]->DefineEstilo(CaixaEntrada::Lista);
    geral->addWidget(Rotulo_);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    BotaoLinha_[0] = new QPushButton(QStringLiteral("OK"), this);
    BotaoLinha_[1] = new QPushButton(QStringLiteral("Cancelar"), this);
    for (QPushButton* b : BotaoLinha_) {
        // Auto-default buttons in a QDialog would take Enter while a field is being typed in.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    geral->addLayout(botoes);

    // Tab order follows the fields' list: the box, the five fields, then the buttons.
    QWidget* anterior = ContaAberta_;
    for (CaixaEntrada* c : TextoL_) {
        setTabOrder(anterior, c->editor());
        anterior = c->editor();
    }
    setTabOrder(anterior, BotaoLinha_[0]);
    setTabOrder(BotaoLinha_[0], BotaoLinha_[1]);

    // A bank number is typed as digits only.
    connect(TextoL_[0], &CaixaEntrada::teclaPressionada, this, [](int& codigo) {
        if (codigo >= 32 && (codigo < '0' || codigo > '9')) codigo = 0;
    });
    connect(TextoL_[0], &CaixaEntrada::mudou, this, [this] { NumeroMudou(); });
    connect(TextoL_[1], &CaixaEntrada::mudou, this, [this] { NomeMudou(); });
    connect(ContaAberta_, &QCheckBox::toggled, this, [this](bool marcada) { ContaAbertaMudou(marcada); });
    connect(BotaoLinha_[0], &QPushButton::clicked, this, [this] { Confirma(); });
    connect(BotaoLinha_[1], &QPushButton::clicked, this, [this] { Cancela(); });
}

// The result of exec() is not needed: after OK DescricaoBanco_ holds the description, and leaving
// by Cancelar or Esc passes through reject(), which empties it.
QString FormBank::Pergunta(const QString& NomeDigitado) {
    Prepara(NomeDigitado);
    exec();
    return DescricaoBanco_;
}

void FormBank::Prepara(const QString& NomeDigitado) {
    DescricaoBanco_ = NomeDigitado;
    ajustando_ = true;
    for (CaixaEntrada* c : TextoL_)
        c->DefineTexto(QString());
    TextoL_[1]->DefineTexto(NomeDigitado);
    TextoL_[2]->DefineTexto(NomeDigitado);
    if (TextoL_[1]->Quantidade() > 0) {
        // A result above 0 is a match; Confirma reads 0 as no match. The number list is set as
        // ordered, so its positions need not follow those of the names, and the number is looked
        // up by the value stored with the name.
        const int nome = TextoL_[1]->Procura(NomeDigitado);
        if (nome > 0) {
            TextoL_[1]->DefineSelecionado(nome);
            const int numero = TextoL_[0]->Procura(QString::number(TextoL_[1]->Dado(nome)));
            if (numero > 0) TextoL_[0]->DefineSelecionado(numero);
        }
    }
    ajustando_ = false;
    // setChecked emits toggled only on a change. On the first showing the box is already clear
    // while agency and account are still enabled, so the handler is called directly to disable
    // them.
    if (ContaAberta_->isChecked())
        ContaAberta_->setChecked(false);
    else
        ContaAbertaMudou(false);
    ContaAberta_->setFocus();
    Posiciona();
}

void FormBank::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    ContaAberta_->setFocus();
}

// Places the dialog near the window's lower right corner. For a window of 1000 x 700 at (0, 0), a
// dialog of 350 x 200 and a status bar of 20, x = 1000 - 353 = 647 and y = 700 - 224 = 476.
// Without a parent the position stays as it is.
void FormBank::Posiciona() {
    QWidget* janela = parentWidget() ? parentWidget()->window() : nullptr;
    if (!janela) return;
    const QRect area = janela->frameGeometry();
    const int status = barraStatus_ ? barraStatus_->height() : 0;
    const QSize tamanho = frameGeometry().size().expandedTo(size());
    move(area.left() + area.width() - int(tamanho.width() * 1.01),
         area.top() + area.height() - int((status + tamanho.height()) * 1.02));
    MantemNaTela(this);
}

// An unknown number blanks the name. The flag keeps NomeMudou out meanwhile, so the description is
// not touched.
void FormBank::NumeroMudou() {
    if (ajustando_) return;
    ajustando_ = true;
    const int i = ProcuraNumeroBanco(bancos_, TextoL_[0]->Texto());
    TextoL_[1]->DefineTexto(i >= 0 ? bancos_[i].nome : QString());
    ajustando_ = false;
}

// An unknown name leaves the number alone, so a new bank's number can be typed first and its name
// after. The description follows the name on each change, replacing what it held.
void FormBank::NomeMudou() {
    if (ajustando_) return;
    ajustando_ = true;
    const int i = ProcuraNomeBanco(bancos_, TextoL_[1]->Texto());
    if (i >= 0) TextoL_[0]->DefineTexto(QString::number(bancos_[i].numero));
    TextoL_[2]->DefineTexto(TextoL_[1]->Texto());
    ajustando_ = false;
}

void FormBank::ContaAbertaMudou(bool marcada) {
    for (int i = 3; i <= 4; ++i) {
        if (marcada) {
            TextoL_[i]->setEnabled(true);
            TextoL_[i]->DefineTexto(tag_[i]);
        } else {
            // Only an enabled field is remembered: a second call with false would otherwise store
            // the blank written below over the text kept for the next tick.
            if (TextoL_[i]->isEnabled()) tag_[i] = TextoL_[i]->Texto();
            TextoL_[i]->DefineTexto(QString());
            TextoL_[i]->setEnabled(false);
        }
    }
}

void FormBank::Confirma() {
    ContaBancaria conta;
    conta.numeroBanco = TextoL_[0]->Texto();
    conta.nomeBanco = TextoL_[1]->Texto();
    conta.descricao = TextoL_[2]->Texto();
    conta.aberta = ContaAberta_->isChecked();
    conta.agencia = TextoL_[3]->Texto();
    conta.conta = TextoL_[4]->Texto();

    const int falta = PodeGravarBanco(conta);
    if (falta >= 0) {
        const bool numeroDigitado = falta == 0 && !conta.numeroBanco.trimmed().isEmpty();
        if (numeroDigitado)
            MsgBox(TextoNumeroBancoInvalido(), vb::Information, QStringLiteral("Número do banco"));
        else
            MsgBox(TextoFaltaBanco(falta), vb::Information, QStringLiteral("Preencher campo"));
        TextoL_[falta]->editor()->setFocus();
        return;
    }
    // Set before the write; if that is refused the dialog stays open, and cancelling clears it.
    DescricaoBanco_ = conta.descricao.trimmed();

    ResultadoConta r;
    try {
        r = GravandoContaBancaria(banco_, conta, Hoje());
    } catch (const ErroBanco& e) {
        // Nothing was written (one transaction); the dialog stays open with everything as typed.
        MostraErro(QStringLiteral("FormBank"), e.descricao(), e.numero());
        return;
    }
    switch (r.situacao) {
    case SituacaoConta::Gravada:
        break;
    case SituacaoConta::ContaRepetida:
        MsgBox(QStringLiteral("Banco, Agência e Conta já cadastrado"), vb::Information,
               QStringLiteral("Banco e conta já cadastrado"));
        return;
    case SituacaoConta::DescricaoRepetida:
        MsgBox(QStringLiteral("Já existe uma conta com esta descrição."), vb::Information,
               QStringLiteral("Conta já cadastrada"));
        TextoL_[2]->editor()->setFocus();
        return;
    case SituacaoConta::Incompleta:
        return;
    }

    const QString nome = conta.nomeBanco.trimmed();
    // A bank not yet listed joins both lists, with its number stored beside the name, so the next
    // Prepara can find it. The flag keeps the additions from starting look-ups.
    if (TextoL_[1]->Procura(nome) == 0) {
        qint32 numero = 0;
        LeNumeroBanco(conta.numeroBanco, numero);
        ajustando_ = true;
        TextoL_[1]->Adiciona(nome, numero);
        TextoL_[0]->Adiciona(QString::number(numero));
        ajustando_ = false;
    }
    accept();
}

void FormBank::Cancela() {
    reject();
}

void FormBank::reject() {
    // Esc leaves as Cancelar does: nothing registered.
    DescricaoBanco_.clear();
    QDialog::reject();
}

} // namespace comum
