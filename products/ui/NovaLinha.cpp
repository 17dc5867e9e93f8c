#include "ui/NovaLinha.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/Catalogo.h"
#include "ui/Posicao.h"
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace produtos {

namespace {

using comum::MsgBox;
namespace vb = comum::vb;

constexpr int LarguraTwips = 6225;
constexpr int AlturaTwips = 3345;

double NumeroOuZero(const QString& texto) {
    bool ok = false;
    const double v = comum::NumeroBR(texto.trimmed(), &ok);
    return ok ? v : 0.0;
}

} // namespace

NovaLinha::NovaLinha(QWidget* parent) : QDialog(parent) {
    setModal(true);
    setFixedSize(comum::EmPixels(LarguraTwips), comum::EmPixels(AlturaTwips));
    auto* grade = new QGridLayout(this);
    const char* rotulos[] = {"Nome da Linha", "BDI de Ref.", "Imposto Direto", "Perda de Ref."};
    for (int i = 0; i < 4; ++i) {
        auto* campo = new QLineEdit(this);
        campo->setObjectName(QStringLiteral("TextoL%1").arg(i));
        textoL_[size_t(i)] = campo;
        grade->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), this), i, 0);
        grade->addWidget(campo, i, 1);
        if (i > 0) {
            grade->addWidget(new QLabel(QStringLiteral("%"), this), i, 2);
            new comum::GanchoTecla(campo, [campo](int& codigo) { TeclaNumerica(codigo, campo->text()); });
        }
    }
    textoL_[0]->setMaxLength(32);
    data_ = new comum::CampoData(this);
    data_->setObjectName(QStringLiteral("DataDuvavoza"));
    data_->setToolTip(QStringLiteral("Data de entrada deste produto na empresa"));
    grade->addWidget(new QLabel(QStringLiteral("Duvavoza"), this), 4, 0);
    grade->addWidget(data_, 4, 1);
    auto* botoes = new QHBoxLayout;
    const char* legendas[] = {"OK", "Cancelar"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(legendas[i]), this);
        b->setAutoDefault(false);
        botao_[size_t(i)] = b;
        botoes->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { BotaoLinha_Click(i); });
    }
    grade->addLayout(botoes, 5, 0, 1, 3);

    connect(data_, &comum::CaixaEntrada::ganhouFoco, this, [this] {
        if (data_->EstaVazia()) data_->DefineData(comum::Hoje());
    });
    connect(data_, &comum::CaixaEntrada::perdeuFoco, this, &NovaLinha::confereData);
    comum::TeclaEnter::instala(this);
}

// An invalid date keeps the focus, unless the user is leaving through "Cancelar".
void NovaLinha::confereData() {
    QTimer::singleShot(0, this, [this] {
        if (!isVisible() || data_->Data().isValid()) return;
        if (QApplication::focusWidget() == botao_[1]) return;
        data_->setFocus();
    });
}

void NovaLinha::Prepara(const QString& tipo, const QString& nome, const QWidget* principal, int alturaStatus) {
    if (principal) {
        // The measures of the design count the frames, which Qt keeps apart: the dialog's frame is
        // taken as thick as the main window's (the same window manager draws both), so its title
        // bar does not push its lower edge over the status bar.
        const QRect r = principal->geometry();
        const QRect moldura = principal->frameGeometry();
        const int titulo = qMax(0, r.top() - moldura.top());
        const int lado = qMax(0, r.left() - moldura.left());
        const int alto = height() + titulo + lado;
        const int largo = width() + 2 * lado;
        const int topo = r.top() + r.height() - int((alturaStatus + alto) * 1.02);
        const int esquerda = r.left() + r.width() - int(largo * 1.01);
        move(esquerda, topo);
        // A main window reaching past the screen's edge would carry the OK row off the screen.
        comum::MantemNaTela(this);
    }
    resultado_ = {};
    resultado_.Insumo = tipo == QLatin1String("Insumo");
    setWindowTitle(resultado_.Insumo ? QStringLiteral("Criando Nova Linha de Insumo")
                                     : QStringLiteral("Criando Nova Linha de Produto"));
    textoL_[0]->setText(nome);
    resultado_.NomeLinha = nome;
    resultado_.Aceita = true;
    for (int i = 1; i < 4; ++i)
        textoL_[size_t(i)]->clear();
    data_->DefineTexto(QString());
    textoL_[1]->setFocus();
}

const ResultadoNovaLinha& NovaLinha::Abre(const QString& tipo, const QString& nome, const QWidget* principal,
                                          int alturaStatus) {
    Prepara(tipo, nome, principal, alturaStatus);
    exec();
    return resultado_;
}

void NovaLinha::BotaoLinha_Click(int indice) {
    if (indice == 1) {
        reject();
        return;
    }
    const QString nome = textoL_[0]->text().trimmed();
    resultado_.NomeLinha = nome;
    resultado_.LucroRef = NumeroOuZero(textoL_[1]->text());
    resultado_.Imposto = NumeroOuZero(textoL_[2]->text());
    resultado_.Perda = NumeroOuZero(textoL_[3]->text());
    // A nameless line would be stored and then lost to every list; one of an existing name
    // would make two lines that nobody could tell apart.
    bool pode;
    if (!comum::DatasValidas(*this)) return;
    if (confere_) {
        pode = confere_(nome, resultado_.Insumo);
    } else {
        pode = !nome.isEmpty();
        if (!pode)
            MsgBox(QStringLiteral("O nome da Linha não pode ficar em branco!"), vb::Information,
                   QStringLiteral("Falta Nome da Linha"));
    }
    if (!pode) {
        textoL_[0]->setFocus();
        textoL_[0]->selectAll();
        return;
    }
    const QDate data = data_->Data();
    if (!data.isValid()) {
        // Empty: the creation date is asked for.
        data_->setFocus();
        return;
    }
    resultado_.DataCriacao = data;
    resultado_.Aceita = true;
    accept();
}

void NovaLinha::reject() {
    resultado_.Aceita = false;
    QDialog::reject();
}

} // namespace produtos
