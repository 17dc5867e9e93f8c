#include "PeriodoLivro.h"
#include "core/ArquivoLivro.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "ui/CampoData.h"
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
    // The design's height counts the title bar; the places below are inside it.
    setFixedSize(comum::EmPixels(Largura), comum::EmPixels(Altura - BarraTitulo));

    flamula_ = new QGroupBox(QStringLiteral("Arquivar até o dia (inclusive) :"), this);
    flamula_->setObjectName(QStringLiteral("Flamula"));
    flamula_->setGeometry(comum::EmPixels(300, 300, 3660, 1500));

    dataL_ = new comum::CampoData(flamula_);
    dataL_->setObjectName(QStringLiteral("DataL"));
    dataL_->setGeometry(comum::EmPixels(780, 690, 2100, 345));

    // Made left to right, so Tab goes DataL, OK, Cancelar.
    const auto botao = [this](int indice, const QString& texto, QStyle::StandardPixmap icone, int esquerda) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QStringLiteral("Botao%1").arg(indice));
        b->setIcon(style()->standardIcon(icone));
        b->setGeometry(comum::EmPixels(esquerda, 2280, 1500, 420));
        connect(b, &QPushButton::clicked, this, [this, indice] { BotaoClick(indice); });
        return b;
    };
    ok_ = botao(0, QStringLiteral("OK"), QStyle::SP_DialogOkButton, 420);
    ok_->setDefault(true);
    cancelar_ = botao(1, QStringLiteral("Cancelar"), QStyle::SP_DialogCancelButton, 2340);
    cancelar_->setAutoDefault(false);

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
    if (!comum::DatasValidas(*this)) return;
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
