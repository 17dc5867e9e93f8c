// The reconciliation date dialog.
#include "Conciliacao.h"
#include "bank/core/EmpresaBanco.h"
#include "core/AjudaSuporte.h"
#include "core/Servicos.h"
#include "ui/CampoData.h"
#include "ui/FonteFormulario.h"
#include "ui/Twips.h"
#include <QCloseEvent>
#include <QDate>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace banco {

Conciliacao::Conciliacao(QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Conciliacao"));
    setWindowTitle(QStringLiteral("Conciliação de Lançamentos"));
    setModal(true);
    setFont(comum::FonteFormulario(font()));
    // Wide enough for the whole caption in a window manager's bold title font, beside its icon and
    // buttons; the frame and the second button stretch with the width.
    QFont titulo = font();
    titulo.setBold(true);
    const int largura = qMax(comum::EmPixels(4200), QFontMetrics(titulo).horizontalAdvance(windowTitle()) + 150);
    const int larguraTw = largura * comum::TwipsPorPixel;
    setFixedSize(largura, comum::EmPixels(2280));

    frame_ = new QGroupBox(QStringLiteral("Data de Conciliação"), this);
    frame_->setGeometry(comum::EmPixels(120, 90, larguraTw - 240, 1200));
    auto* rotulo = new QLabel(QStringLiteral("Baseado no Extrato de"), frame_);
    rotulo->setGeometry(comum::EmPixels(180, 510, 1800, 285));
    texto_ = new comum::CampoData(frame_);
    texto_->setObjectName(QStringLiteral("Texto"));
    texto_->setGeometry(comum::EmPixels(2040, 480, 1740, 330));
    // Coming back to the box keeps what was typed: only the opening proposes today.
    connect(texto_, &comum::CaixaEntrada::ganhouFoco, texto_, &comum::CaixaEntrada::SelecionaTudo);

    const char* legendas[] = {"OK", "Dica Importante - Leia"};
    const int esquerdas[] = {120, 1500}, larguras[] = {1260, larguraTw - 1620};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(legendas[i]), this);
        b->setObjectName(QStringLiteral("Botao%1").arg(i));
        b->setGeometry(comum::EmPixels(esquerdas[i], 1470, larguras[i], 435));
        b->setAutoDefault(false);
        botao_[static_cast<size_t>(i)] = b;
    }
    botao_[0]->setDefault(true);
    connect(botao_[0], &QPushButton::clicked, this, &Conciliacao::Confirma);
    connect(botao_[1], &QPushButton::clicked, this, [] { comum::Ajuda(27000); });
    setTabOrder(texto_, botao_[0]);
    setTabOrder(botao_[0], botao_[1]);
    ProporHoje();
    texto_->setFocus();
}

QString Conciliacao::TextoDataInvalida() {
    return QStringLiteral("A data de conciliação não é uma data válida. Digite a data do extrato como dd-mm-aaaa.");
}

void Conciliacao::ProporHoje() {
    texto_->DefineTexto(comum::Hoje().toString(QStringLiteral("dd-MM-yyyy")));
    texto_->SelecionaTudo();
}

void Conciliacao::Confirma() {
    if (!comum::DatasValidas(*this)) return;
    const QDate data = texto_->ValorData();
    if (!data.isValid()) {
        // Said, and the typed text kept for the correction, not silently replaced by today.
        comum::MsgBox(TextoDataInvalida(), comum::vb::Exclamation, windowTitle());
        texto_->setFocus();
        texto_->SelecionaTudo();
        return;
    }
    estadoBanco().DataDoExtrato = data.toString(QStringLiteral("dd-MM-yyyy"));
    confirmado_ = true;
    accept();
}

void Conciliacao::reject() {
    // Without a date the reconciliation could not mark anything: only OK leaves.
    if (confirmado_) QDialog::reject();
}

void Conciliacao::closeEvent(QCloseEvent* evento) {
    if (!confirmado_) evento->ignore();
}

} // namespace banco
