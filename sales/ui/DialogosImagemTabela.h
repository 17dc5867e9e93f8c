#pragma once
// The editor's image and table dialogs, modal over the editor. They work on plain values: the
// editor hands in what its text holds and applies what the dialog confirmed, so a dialog never
// writes half of its values.
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vendas {

// What the image dialog shows and writes: the distances (twips) between the image and the text,
// left, top, right, bottom; quick display; the picture kept inside the document file.
struct AtributosImagem {
    bool selecionada = false; // an image is selected; without one only the two options are written
    std::array<int, 4> distancias{};
    bool exibicaoRapida = false;
    bool gravarNoArquivo = true;
};

// "Atributos da Imagem".
class frmImageDlg : public QDialog {
    Q_OBJECT
public:
    explicit frmImageDlg(const AtributosImagem& atuais, QWidget* parent = nullptr);

    // The confirmed values; equal to the ones handed in until OK succeeds.
    const AtributosImagem& Resultado() const { return resultado_; }

    QLineEdit* txtBorder(int lado) const { return caixas_[static_cast<size_t>(lado)]; } // 0 left .. 3 bottom
    QLabel* lblBorder(int lado) const { return rotulos_[static_cast<size_t>(lado)]; }
    QLabel* lblMeasurement(int lado) const { return unidades_[static_cast<size_t>(lado)]; }
    QGroupBox* Bordas() const { return bordas_; }
    QCheckBox* chkFastDisplay() const { return rapida_; }
    QCheckBox* chkSaveAsData() const { return gravar_; }
    QPushButton* btnOK() const { return ok_; }
    QPushButton* btnCancel() const { return cancela_; }

    // All four distances are checked before anything is taken: one that is no 16-bit twip count
    // (beyond 32767, negative) shows "Borda Inválida" and the dialog stays open.
    void btnOK_Click();

private:
    AtributosImagem resultado_;
    std::array<QLineEdit*, 4> caixas_{};
    std::array<QLabel*, 4> rotulos_{}, unidades_{};
    QGroupBox* bordas_ = nullptr;
    QCheckBox *rapida_ = nullptr, *gravar_ = nullptr;
    QPushButton *ok_ = nullptr, *cancela_ = nullptr;
};

// "Dimensão da Tabela": rows 1 to 100 and columns 1 to 12, opening at 2 x 2.
class frmTableDlg : public QDialog {
    Q_OBJECT
public:
    explicit frmTableDlg(QWidget* parent = nullptr);

    int Linhas() const { return linhas_; }
    int Colunas() const { return colunas_; }

    QComboBox* cboRows() const { return linhasCaixa_; }
    QComboBox* cboColumns() const { return colunasCaixa_; }
    QPushButton* btnOK() const { return ok_; }
    QPushButton* btnCancel() const { return cancela_; }

    // A size outside the lists is refused with a message and the dialog stays open.
    void btnOK_Click();

    // The leading number of a typed size (point as decimal separator), halves to even; 0 for none.
    static int LeTamanho(const QString& texto);

private:
    int linhas_ = 0, colunas_ = 0;
    QComboBox *linhasCaixa_ = nullptr, *colunasCaixa_ = nullptr;
    QPushButton *ok_ = nullptr, *cancela_ = nullptr;
};

} // namespace vendas
