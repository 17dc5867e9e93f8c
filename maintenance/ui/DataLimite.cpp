/*
 * Asks for the archive limit date and leaves the answer in the shared manutencao() state, not in
 * the dialog. The constructor clears that state, builds the form and proposes the LimitePadrao of
 * today. BotaoData_Click sets Confirmado and the date only after the field has passed its checks;
 * Cancelar, Esc and the close box end in reject(), which clears Confirmado again.
 */
#include "DataLimite.h"
#include "core/Manutencao.h"
#include "core/Servicos.h"
#include "core/Transferencia.h"
#include "ui/CampoData.h"
#include "ui/FonteFormulario.h"
#include "ui/Twips.h"
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

namespace manut {

DataLimite::DataLimite(QWidget* dono)
    : QDialog(dono, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint) {
    // An earlier answer must never stand for this one, whichever way the dialog is left.
    manutencao().Confirmado = false;
    manutencao().DataLimiteArquivo = QDate();

    setObjectName(QStringLiteral("DataLimite"));
    setWindowTitle(QStringLiteral("Data Limite para Arquivo Morto"));
    setModal(true);
    setFont(comum::FonteFormulario(font()));
    // setFixedSize counts the client area only, so the title bar comes off: 3300 - 405 = 2895
    // twips.
    setFixedSize(comum::EmPixels(Largura), comum::EmPixels(Altura - BarraTitulo));

    auto* quadro = new QFrame(this);
    quadro->setObjectName(QStringLiteral("Quadro"));
    quadro->setFrameShape(QFrame::Box);
    quadro->setFrameShadow(QFrame::Sunken);
    quadro->setGeometry(comum::EmPixels(240, 180, 4320, 1680));

    texto_ = new QLabel(QStringLiteral("Escolha a data limite para transferir para o arquivo morto, todos os registros "
                                       "consolidados com data de emissão anterior ou igual a esta."),
                        quadro);
    texto_->setObjectName(QStringLiteral("Texto"));
    texto_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    texto_->setWordWrap(true);
    texto_->setGeometry(comum::EmPixels(120, 120, 4080, 840));

    dataLim_ = new comum::CampoData(quadro);
    dataLim_->setObjectName(QStringLiteral("DataLim"));
    dataLim_->setGeometry(comum::EmPixels(1260, 1080, 1800, 345));
    dataLim_->DefineData(LimitePadrao(comum::Hoje()));

    // Made left to right, so Tab goes DataLim, OK, Cancelar.
    const auto botao = [this](int indice, const QString& texto, int esquerda) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QStringLiteral("BotaoData%1").arg(indice));
        b->setGeometry(comum::EmPixels(esquerda, 2130, 1500, 420));
        connect(b, &QPushButton::clicked, this, [this, indice] { BotaoData_Click(indice); });
        return b;
    };
    ok_ = botao(0, QStringLiteral("&OK"), 720);
    ok_->setDefault(true);
    cancelar_ = botao(1, QStringLiteral("&Cancelar"), 2580);
    cancelar_->setAutoDefault(false);
}

QPushButton* DataLimite::BotaoData(int indice) const {
    // Any index but 0 and 1 gives nullptr.
    return indice == 0 ? ok_ : indice == 1 ? cancelar_ : nullptr;
}

void DataLimite::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Centred over the owner's top-level window; without an owner the dialog is not moved here.
    if (parentWidget()) move(parentWidget()->window()->geometry().center() - rect().center());
    // Waits for the event loop, so the focus and selection are set after the show has finished;
    // typing then replaces the proposed date.
    QTimer::singleShot(0, this, [this] {
        dataLim_->setFocus();
        dataLim_->SelecionaTudo();
    });
}

void DataLimite::reject() {
    // Esc and the close box are Cancel.
    manutencao().Confirmado = false;
    QDialog::reject();
}

void DataLimite::BotaoData_Click(int indice) {
    // Cleared first, so the returns below that keep the dialog open also leave nothing confirmed.
    manutencao().Confirmado = false;
    if (indice != 0) {
        reject();
        return;
    }
    // A false result keeps the dialog open for a correction.
    if (!comum::DatasValidas(*this)) return;
    const QDate data = dataLim_->Data();
    // Empty: the limit date is asked for.
    if (!data.isValid()) {
        dataLim_->setFocus();
        dataLim_->SelecionaTudo();
        return;
    }
    // Both values are set together, before accept() ends the dialog and the caller reads them.
    manutencao().Confirmado = true;
    manutencao().DataLimiteArquivo = data;
    accept();
}

} // namespace manut
