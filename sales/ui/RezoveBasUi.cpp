/*
 * Links the sales program's widgets to the database look-ups and to the shared insert/alter state.
 * The Enter hooks check that state, cancel the key and send a substitute one to the focused
 * control. The filling procedures append looked-up names to entry boxes under an hourglass
 * pointer, and their window versions only pick the box.
 */
#include "RezoveBasUi.h"
#include "VendForm.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Programa.h"
#include "core/RezoveBas.h"
#include "ui/BarraStatus.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoMascara.h"
#include "ui/TeclaEnter.h"
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>

namespace vendas {

namespace {

// The focused control as a whole: an entry box rather than its inner line edit.
QWidget* Focado() {
    QWidget* w = QApplication::focusWidget();
    if (w && qobject_cast<comum::CaixaEntrada*>(w->parentWidget())) return w->parentWidget();
    return w;
}

void EnviaTecla(Qt::Key tecla, const QString& texto, bool solta) {
    QWidget* w = Focado();
    if (!w) return;
    // sendEvent delivers at once and takes no ownership, so the events can live on the stack.
    QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &aperta);
    if (!solta) return;
    // The release goes to the widget that got the press, even if the focus has moved meanwhile. Qt
    // buttons click when the space bar is released, so EnterEspaco needs this half; Tab already
    // acts on the press.
    QKeyEvent larga(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &larga);
}

bool Editando() {
    return comum::programa().EstaInserindo || comum::programa().EstaAlterando;
}

// The pointer shows the hourglass while a list fills.
struct Ampulheta {
    // Override cursors stack up, so each set needs one restore; the destructor gives it even when
    // a look-up throws.
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
};

} // namespace

void MostraStatusForm(QWidget* form, const QString& texto) {
    if (!form) return;
    comum::BarraStatus* barra = nullptr;
    // statusBar() creates a plain bar when the window has none; the cast then gives null and the
    // search below takes over.
    if (auto* janela = qobject_cast<QMainWindow*>(form)) barra = qobject_cast<comum::BarraStatus*>(janela->statusBar());
    if (!barra) barra = form->findChild<comum::BarraStatus*>();
    if (barra) barra->defineTexto(1, texto.isEmpty() ? comum::BarraStatus::TextoPadrao() : texto);
}

void DefineSelecaoRezove() {
    comum::DefineSelecaoEmTodoEstado(false);
    comum::DefineClassesSelecao({comum::ClasseCampo::AeEntryBox, comum::ClasseCampo::TextBox,
                                 comum::ClasseCampo::TDBMask, comum::ClasseCampo::TDBNumber});
}

void EnterCampo(int& KeyAscii) {
    if (KeyAscii != 13 || !Editando()) return;
    KeyAscii = 0;
    EnviaTecla(Qt::Key_Tab, QStringLiteral("\t"), false);
}

void EnterEspaco(int& KeyAscii) {
    if (KeyAscii != 13 || !Editando()) return;
    KeyAscii = 0;
    EnviaTecla(Qt::Key_Space, QStringLiteral(" "), true);
}

void PreenchendoEndereco(VendForm& janela, const QString& Nome) {
    if (Nome.isEmpty() || !comum::programa().banco) return;
    try {
        const std::optional<EnderecoEntrega> e = EnderecoDoCliente(*comum::programa().banco, Nome);
        // Nothing is written before the look-up has succeeded, so an unknown name or an error it
        // raises leaves the old address whole.
        if (!e) return;
        janela.TextoC(4)->DefineTexto(e->Endereco);
        janela.TextoC(5)->DefineTexto(e->Bairro);
        janela.ComboEst()->DefineTexto(e->Estado);
        janela.TextoData()->DefineTexto(e->Fone);
        if (e->TemCidade) janela.ComboCidade()->DefineTexto(e->Cidade);
    } catch (const comum::ErroBanco& erro) {
        comum::MostraErro(QStringLiteral("Dados Cliente"), erro.descricao(), erro.numero());
    }
}

void PreenchendoLinhas(comum::CaixaEntrada& linhas, bool Insumos) {
    Ampulheta a;
    // The program's database must be set by now; errors from the look-up are not caught here and
    // reach the caller.
    for (const QString& nome : NomesDeLinhas(*comum::programa().banco, Insumos))
        linhas.Adiciona(nome);
}

void PreenchendoProdutos(comum::CaixaEntrada& produtos, qint64 CodigoLinha) {
    Ampulheta a;
    for (const QString& nome : NomesDeProdutos(*comum::programa().banco, CodigoLinha))
        produtos.Adiciona(nome);
    produtos.update();
    produtos.DefineTexto(QString());
}

void PreenchendoLinhas(VendForm& janela, bool Insumos) {
    PreenchendoLinhas(*janela.Combo(1), Insumos);
}

void PreenchendoProdutos(VendForm& janela, qint64 CodigoLinha) {
    PreenchendoProdutos(*janela.Combo(2), CodigoLinha);
}

} // namespace vendas
