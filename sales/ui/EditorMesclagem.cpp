/*
 * Puts merge fields into the editor's text and hands the finished document over for merging with a
 * sale's data. The field lists fill the combo boxes of a popup opened by a right click; a chosen
 * entry goes in at the caret as a blue name in square brackets. The merge runs on the whole
 * document inside one edit block and leaves the caret at the start.
 */
#include "Editor.h"
#include "VistaPaginas.h"
#include "reports/Mesclagem.h"

#include "core/BancoDados.h"
#include "core/Erros.h"
#include "ui/BarraComandos.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTextCursor>
#include <QTextDocument>

namespace vendas {

void Editor::montaCampos() {
    for (const ListaCampos& lista : ListasDeCampos()) {
        QComboBox* caixa = menu_->Caixa(lista.id);
        if (!caixa) continue;
        caixa->clear();
        caixa->addItems(lista.campos);
        caixa->setPlaceholderText(lista.legenda); // the box's caption while it shows no entry
        // Adding entries to an empty box selects the first one, so the selection is cleared
        // afterwards for the caption to show.
        caixa->setCurrentIndex(-1);
        caixa->setMinimumWidth(190);
    }
}

void Editor::MenuInserir(Qt::MouseButton botao, const QPoint& posicaoGlobal) {
    if (botao != Qt::RightButton) return;
    for (const ListaCampos& lista : ListasDeCampos())
        if (QComboBox* caixa = menu_->Caixa(lista.id)) caixa->setCurrentIndex(-1);
    menu_->AbrePopup(QStringLiteral("ID_InserirE"), posicaoGlobal);
}

// Ids outside the field lists are ignored, and so is blank text. The text is trimmed first, so "
// Nome " goes in as "[Nome]".
void Editor::InsereCampo(const QString& idCaixa, const QString& texto) {
    bool ehCampo = false;
    for (const ListaCampos& lista : ListasDeCampos())
        ehCampo = ehCampo || lista.id == idCaixa;
    if (!ehCampo) return;
    const QString campo = texto.trimmed();
    if (campo.isEmpty()) return;
    if (QMenu* popup = menu_->Menu(QStringLiteral("ID_InserirE")); popup && popup->isVisible()) popup->close();
    QTextCursor c = vista_->textCursor();
    // Starting from the caret's own format keeps its font and size; only the colour changes.
    QTextCharFormat formato = c.charFormat();
    formato.setForeground(QColor(0, 0, 255));
    c.insertText(QLatin1Char('[') + campo + QLatin1Char(']'), formato);
    vista_->setTextCursor(c);
    // Typing goes on in black.
    QTextCharFormat preto;
    preto.setForeground(QColor(0, 0, 0));
    vista_->mergeCurrentCharFormat(preto);
    vista_->setFocus();
}

void Editor::Mesclar() {
    // Unsaved changes are offered to be kept as a template; Yes then a cancelled dialog stops here.
    if (!PerguntaSalvar(true)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    nomeiaPelaVenda();
    // An origin without a sale callback is merged with a default VendaMesclagem.
    const VendaMesclagem venda = origem_.venda ? origem_.venda() : VendaMesclagem{};
    OpcoesMesclagem opcoes;
    opcoes.moedas = Moedas;
    QTextCursor caret = vista_->textCursor();
    QTextCursor bloco(Documento());
    bloco.beginEditBlock(); // one undo step for the whole merge
    try {
        Mesclando(*Documento(), venda, banco_, opcoes, &caret);
    } catch (const comum::ErroBanco& e) {
        // The edit block and the wait cursor are both closed before the message box, which would
        // otherwise open over a document still in the middle of an edit.
        bloco.endEditBlock();
        QApplication::restoreOverrideCursor();
        comum::MostraErro(QStringLiteral("Mesclar dados"), e.descricao(), e.numero());
        return;
    }
    bloco.endEditBlock();
    // The caret to the start of the text.
    vista_->setTextCursor(QTextCursor(Documento()));
    MostraInicio();
    vista_->setFocus();
    QApplication::restoreOverrideCursor();
}

} // namespace vendas
