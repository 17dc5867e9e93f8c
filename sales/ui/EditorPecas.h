#pragma once
// The bars around the editor's text: the fonts bar (`BarraBotao`), the ruler (`Regua`) and the
// status fields "Página", "Linha", "Coluna" (`Status`). Each follows the text's caret.
#include <QWidget>

class QComboBox;
class QFontComboBox;
class QLabel;
class QTextCharFormat;
class QTextEdit;
class QToolButton;

namespace vendas {

// Font name and size, bold, italic, underline and the paragraph's alignment for the selection.
class BarraFontesEditor : public QWidget {
    Q_OBJECT
public:
    explicit BarraFontesEditor(QTextEdit* texto, QWidget* parent = nullptr);

    QFontComboBox* Fonte() const { return fonte_; }
    QComboBox* Tamanho() const { return tamanho_; }
    QToolButton* Botao(int i) const {
        return botoes_[i];
    } // 0 bold, 1 italic, 2 underline, 3..6 left/centre/right/justify

    // Shows what the caret stands on.
    void Atualiza();

private:
    void aplica(const QTextCharFormat& formato);
    QTextEdit* texto_;
    QFontComboBox* fonte_ = nullptr;
    QComboBox* tamanho_ = nullptr;
    QToolButton* botoes_[7] = {};
    bool atualizando_ = false;
};

// A centimetre ruler over the text area: the writing width between the margins, the paragraph's
// indents and tab stops.
class ReguaEditor : public QWidget {
    Q_OBJECT
public:
    explicit ReguaEditor(QTextEdit* texto, QWidget* parent = nullptr);
    // Where the page's text starts on screen (pixels from the ruler's left), its width in pixels
    // and pixels per centimetre at the current zoom.
    void DefineEscala(int inicio, int largura, double pixelsPorCm);
    int Inicio() const { return inicio_; } // where the writing width starts, pixels from the ruler's left
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QTextEdit* texto_;
    int inicio_ = 0, largura_ = 0;
    double pixelsPorCm_ = 37.8;
};

// "Página", "Linha", "Coluna" of the caret.
class StatusEditor : public QWidget {
    Q_OBJECT
public:
    explicit StatusEditor(QWidget* parent = nullptr);
    void Define(int pagina, int linha, int coluna);
    QString Texto(int campo) const; // 0 page, 1 line, 2 column: "Página 1" ...

private:
    QLabel* campos_[3] = {};
};

} // namespace vendas
