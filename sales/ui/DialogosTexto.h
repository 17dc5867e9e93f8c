#pragma once
// The editor's own text dialogs: find, replace, font, paragraph, paragraph style and table format.
// Each works on the editor's QTextEdit and changes only what the user confirmed.
#include <QDialog>
#include <QTextDocument>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QTextTable;

namespace vendas {

// "Localizar" and, with substituir, "Substituir": finds from the caret on, wraps once to the start.
class LocalizarTexto : public QDialog {
    Q_OBJECT
public:
    LocalizarTexto(QTextEdit* texto, bool substituir, QWidget* parent = nullptr);

    QLineEdit* Procura() const { return procura_; }
    QLineEdit* TrocaPor() const { return troca_; } // null without substituir
    QCheckBox* Inteira() const { return inteira_; }
    QCheckBox* Maiusculas() const { return maiusculas_; }

    // True when found (and selected); otherwise "Texto não encontrado." is shown.
    bool LocalizaProxima();
    // Replaces the selection when it is the text sought, then finds the next one.
    void Substitui();
    // Every occurrence; returns how many, shown as a message.
    int SubstituiTudo();

private:
    QTextDocument::FindFlags opcoes() const;
    QTextEdit* texto_;
    QLineEdit *procura_ = nullptr, *troca_ = nullptr;
    QCheckBox *inteira_ = nullptr, *maiusculas_ = nullptr;
};

// "Fonte": family, size, bold, italic, underline, strike-out for the selection.
class FonteTexto : public QDialog {
    Q_OBJECT
public:
    explicit FonteTexto(QTextEdit* texto, QWidget* parent = nullptr);
    QFontComboBox* Familia() const { return familia_; }
    QDoubleSpinBox* Tamanho() const { return tamanho_; }
    QCheckBox* Estilo(int i) const { return estilos_[i]; } // 0 bold, 1 italic, 2 underline, 3 strike-out
    void Aplica();

private:
    QTextEdit* texto_;
    QFontComboBox* familia_ = nullptr;
    QDoubleSpinBox* tamanho_ = nullptr;
    QCheckBox* estilos_[4] = {};
};

// "Parágrafo": alignment, indents and spacing of the caret's paragraphs, measures in the dialog unit.
class ParagrafoTexto : public QDialog {
    Q_OBJECT
public:
    explicit ParagrafoTexto(QTextEdit* texto, QWidget* parent = nullptr);
    QComboBox* Alinhamento() const { return alinhamento_; }
    // 0 left indent, 1 right indent, 2 first line, 3 space before, 4 space after.
    QLineEdit* Medida(int i) const { return medidas_[i]; }
    // A measure that is no number or beyond 32767 twips is refused with "Medida inválida".
    void Aplica();

private:
    QTextEdit* texto_;
    QComboBox* alinhamento_ = nullptr;
    QLineEdit* medidas_[5] = {};
};

// "Estilos de Parágrafos": applies one of the named paragraph formats to the caret's paragraphs.
class EstiloParagrafo : public QDialog {
    Q_OBJECT
public:
    explicit EstiloParagrafo(QTextEdit* texto, QWidget* parent = nullptr);
    QListWidget* Lista() const { return lista_; }
    static QStringList Nomes();
    void Aplica();

private:
    QTextEdit* texto_;
    QListWidget* lista_ = nullptr;
};

// "Formatar Tabela": borders, cell padding and spacing, rows and columns of the table at the caret.
class FormatoTabela : public QDialog {
    Q_OBJECT
public:
    FormatoTabela(QTextTable* tabela, QWidget* parent = nullptr);
    QSpinBox* Linhas() const { return linhas_; }
    QSpinBox* Colunas() const { return colunas_; }
    QDoubleSpinBox* Borda() const { return borda_; }
    QDoubleSpinBox* Margem() const { return margem_; }
    QDoubleSpinBox* Espaco() const { return espaco_; }
    void Aplica();

private:
    QTextTable* tabela_;
    QSpinBox *linhas_ = nullptr, *colunas_ = nullptr;
    QDoubleSpinBox *borda_ = nullptr, *margem_ = nullptr, *espaco_ = nullptr;
};

} // namespace vendas
