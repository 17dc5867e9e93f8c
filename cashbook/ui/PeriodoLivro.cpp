#include "PeriodoLivro.h"
#include "core/ArquivoLivro.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "ui/CaixaEntrada.h"
#include "ui/Twips.h"
#include <QGroupBox>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>

namespace caixa {

PeriodoLivro::PeriodoLivro(comum::BancoDados& banco, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("PeriodoLivro"));
    setWindowTitle(QStringLiteral("Data Limite de Arquivamento"));
    setModal(true);
    // The places are the design's twips, laid out for an 8-point dialog font.
    QFont fonte = font();
    fonte.setPointSizeF(8);
    setFont(fonte);
    setFixedSize(comum::EmPixels(Largura), comum::EmPixels(Altura));

    flamula_ = new QGroupBox(QStringLiteral("Arquivar até o dia (inclusive) :"), this);
    flamula_->setObjectName(QStringLiteral("Flamula"));
    flamula_->setGeometry(comum::EmPixels(300, 300, 3660, 1500));

    dataL_ = new comum::CaixaEntrada(flamula_);
    dataL_->setObjectName(QStringLiteral("DataL"));
    dataL_->DefineEstilo(comum::CaixaEntrada::Data);
    dataL_->DefineMaximo(10);
    dataL_->setGeometry(comum::EmPixels(780, 690, 2100, 345));

    // Made left to right, so Tab goes DataL, OK, Cancelar.
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("Botao0"));
    ok_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ok_->setGeometry(comum::EmPixels(420, 2280, 1500, 420));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] { BotaoClick(0); });
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar_->setObjectName(QStringLiteral("Botao1"));
    cancelar_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    cancelar_->setGeometry(comum::EmPixels(2340, 2280, 1500, 420));
    cancelar_->setAutoDefault(false);
    connect(cancelar_, &QPushButton::clicked, this, [this] { BotaoClick(1); });

    // The default cut-off: the latest entry's date, so every entry moves.
    data_ = MaiorData(banco);
    if (data_.isValid()) dataL_->DefineTexto(comum::Format(data_, QStringLiteral("dd-mm-yyyy")));
}

bool PeriodoLivro::Pergunta(comum::BancoDados& banco, QWidget* pai, QDate& corte) {
    PeriodoLivro dialogo(banco, pai);
    if (!dialogo.DataArquivamento().isValid()) {
        comum::MsgBox(QStringLiteral("Não existe nenhum lançamento"), comum::vb::OKOnly | comum::vb::Information,
                      QStringLiteral("Arquivo Morto"));
        return false;
    }
    dialogo.exec();
    if (!dialogo.Confirmado()) return false;
    corte = dialogo.DataArquivamento();
    return true;
}

QPushButton* PeriodoLivro::Botao(int indice) const {
    return indice == 0 ? ok_ : indice == 1 ? cancelar_ : nullptr;
}

void PeriodoLivro::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    QTimer::singleShot(0, this, [this] {
        dataL_->setFocus();
        dataL_->SelecionaTudo();
    });
}

void PeriodoLivro::reject() {
    // Esc and the close box are "Cancelar".
    confirmado_ = false;
    QDialog::reject();
}

void PeriodoLivro::BotaoClick(int indice) {
    if (indice != 0) {
        reject();
        return;
    }
    // Nothing is written for a date that is not one: the archive would move an arbitrary period.
    const QDate data = dataL_->ValorData();
    if (!data.isValid()) {
        comum::MsgBox(QStringLiteral("A data limite não é correta"), comum::vb::OKOnly | comum::vb::Information,
                      QStringLiteral("Data Incorreta"));
        dataL_->setFocus();
        dataL_->SelecionaTudo();
        return;
    }
    data_ = data;
    confirmado_ = true;
    accept();
}

} // namespace caixa
