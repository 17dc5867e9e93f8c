/*
 * Shows the details of a newer version and records two separate answers. The choice to update
 * stays in the object for the caller to read after exec, while the check box is written to the
 * settings by done, which every way of closing the dialog passes through.
 */
#include "Atualiza.h"
#include "Controles.h"
#include "core/Comum.h"
#include "core/Servicos.h"
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace menu {

// Joins the lines with CR LF whatever the platform; the constructor reduces them to line feeds for
// the text widget.
QString Atualiza::TextoDetalhes(const QString& versaoEmUso, const NovaVersao& nova) {
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("A versão em uso é ") + versaoEmUso + QStringLiteral(" e a nova versão disponível é ") +
           nova.versao + crlf + QStringLiteral("A data da nova versão é de ") + nova.data + crlf +
           QStringLiteral("Comentário sobre nova versão:") + crlf + crlf + nova.comentario + crlf +
           QStringLiteral("Grau de Importância: ") + nova.importancia;
}

Atualiza::Atualiza(const QString& versaoEmUso, const NovaVersao& nova, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowSystemMenuHint) {
    setWindowTitle(QStringLiteral("Verificação de Atualizações"));
    // 4875 x 3240 twips.
    setFixedSize(325, 216);
    // The available area can start away from (0, 0) when a panel takes an edge, hence the added
    // r.x() and r.y(). With no screen the window system chooses the place.
    if (QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect r = tela->availableGeometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }

    auto* titulo = new QLabel(QStringLiteral("Existe uma nova atualização"), this);
    titulo->setFrameShape(QFrame::Panel);
    titulo->setFrameShadow(QFrame::Raised);
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setFont(FonteVerdana(true));

    textoA_ = new QPlainTextEdit(this);
    textoA_->setObjectName(QStringLiteral("TextoA"));
    textoA_->setReadOnly(true);
    textoA_->setTabChangesFocus(true); // the keyboard leaves the read-only details too
    textoA_->setFrameShape(QFrame::NoFrame);
    textoA_->setFont(FonteVerdana());
    textoA_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The widget keeps lines apart with a line feed; a CR left in would show as an extra break.
    textoA_->setPlainText(TextoDetalhes(versaoEmUso, nova).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    checar_ = new QCheckBox(QStringLiteral("Verificar ao iniciar"), this);
    checar_->setObjectName(QStringLiteral("Checar"));
    // The stored setting is not read here, so closing the dialog without touching the box stores
    // "0".
    checar_->setChecked(false);

    auto* atualizar = new QPushButton(QStringLiteral("Atualizar"), this);
    auto* agoraNao = new QPushButton(QStringLiteral("Agora não"), this);
    atualizar->setObjectName(QStringLiteral("Comando0"));
    agoraNao->setObjectName(QStringLiteral("Comando1"));
    connect(atualizar, &QPushButton::clicked, this, [this] { ClicaComando(0); });
    connect(agoraNao, &QPushButton::clicked, this, [this] { ClicaComando(1); });

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(checar_);
    botoes->addStretch();
    botoes->addWidget(atualizar);
    botoes->addWidget(agoraNao);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(titulo);
    tudo->addWidget(textoA_, 1);
    tudo->addLayout(botoes);
}

QString Atualiza::texto() const {
    return textoA_->toPlainText();
}

void Atualiza::ClicaComando(int i) {
    // Set before accept or reject so that the answer is already in place when exec returns.
    // Closing by the title bar or Escape does not come through here and leaves the initial false.
    aceita_ = i == 0;
    if (aceita_)
        accept();
    else
        reject();
}

void Atualiza::done(int resultado) {
    // Without a settings service the answer is dropped and the dialog still closes.
    auto* conf = comum::servicos().configuracoes;
    if (conf)
        conf->grava(QStringLiteral("Sistema Lumetra"), QStringLiteral("Usuario"), QStringLiteral("Atualizacao"),
                    checar_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // The base call is what hides the dialog and ends exec.
    QDialog::done(resultado);
}

void Atualiza::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        // No control carries a topic of its own: the launcher's help at its default page.
        const QWidget* foco = focusWidget();
        // A control without the property yields an invalid variant, which converts to 0, the same
        // value used when nothing has the focus.
        Ajuda(foco ? foco->property("contextoAjuda").toInt() : 0);
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace menu
