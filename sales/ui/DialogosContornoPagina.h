#pragma once
// The editor's paragraph frame dialog and page dialog, modal over the editor. Both work on plain
// values; the editor applies what was confirmed.
#include "reports/UnidadesEditor.h"
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vendas {

// The frame value the dialog writes: for each part clicked since the load, its bit when ticked or
// its bit x 256 when not; connected lines only when ticked; double lines 64 ticked, 32 unticked.
int ValorContornoEscrito(int mascaraAlterados, int marcados);
// A point entry of the two lists in twips: leading number (point decimal), halves to even, held to
// minimo..maximo points, x 20; -1 for an empty text (the attribute stays).
int PontosEmTwips(const QString& texto, int minimo, int maximo);

// "Contorno do Parágrafo".
class frmFramesDlg : public QDialog {
    Q_OBJECT
public:
    explicit frmFramesDlg(const Contorno& atual, QWidget* parent = nullptr);

    // After OK: the frame value written, and the width and distance in twips (-1 left unchanged).
    int ValorEscrito() const { return valor_; }
    int LarguraEscrita() const { return largura_; }
    int DistanciaEscrita() const { return distancia_; }
    int Mascara() const { return mascara_; }

    // 0 left, 1 right, 2 top, 3 bottom, 4 tab lines, 5 double, 6 connected.
    QCheckBox* Caixa(int i) const { return caixas_[static_cast<size_t>(i)]; }
    QComboBox* cboLineWidth() const { return largura_cb_; }
    QComboBox* cboTextDistance() const { return distancia_cb_; }
    QPushButton* cmdOK() const { return ok_; }
    QPushButton* cmdCancel() const { return cancela_; }

    void cmdOK_Click();

private:
    int marcados() const;
    std::array<QCheckBox*, 7> caixas_{};
    QComboBox *largura_cb_ = nullptr, *distancia_cb_ = nullptr;
    QPushButton *ok_ = nullptr, *cancela_ = nullptr;
    int mascara_ = 0;
    int valor_ = 0, largura_ = -1, distancia_ = -1;
};

// One entry of the page dialog's paper list.
struct Papel {
    const char* nome;
    int largura; // twips; 0 for "User Defined"
    int altura;
};
// A4, A5, B5, Letter, Legal, User Defined.
const std::array<Papel, 6>& ListaPapeis();
// The first paper within 5 twips in both measures, else 5 ("User Defined"). Sizes beyond 16 bits
// match none.
int SelecionaPapel(qint64 largura, qint64 altura);
// All six measures valid: each margin from 1 up to its side of the page, width 1..16383 twips,
// height 1..32767.
bool MedidasValidas(const RegistroPagina& pagina);

// "Formato da Página". Edits the page's size and margins; the paper index is not touched.
class frmPageDlg : public QDialog {
    Q_OBJECT
public:
    explicit frmPageDlg(const RegistroPagina& pagina, QWidget* parent = nullptr);

    // The record after OK; the values handed in after Cancel.
    const RegistroPagina& Resultado() const { return pagina_; }

    QComboBox* cboPaperSize() const { return papel_; }
    QLineEdit* txtPaperWidth() const { return caixas_[4]; }
    QLineEdit* txtPaperHeight() const { return caixas_[5]; }
    // 0 left, 1 top, 2 right, 3 bottom, 4 width, 5 height.
    QLineEdit* Caixa(int i) const { return caixas_[static_cast<size_t>(i)]; }
    QLabel* lblMeasurement(int i) const { return unidades_[static_cast<size_t>(i)]; }
    QPushButton* btnOK() const { return ok_; }
    QPushButton* btnCancel() const { return cancela_; }

    bool PodeConfirmar() const;
    void SelecionaFormato();
    void btnOK_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    RegistroPagina lidas() const;
    void papelEscolhido(int indice);
    void revalida();

    RegistroPagina pagina_;
    QComboBox* papel_ = nullptr;
    std::array<QLineEdit*, 6> caixas_{};
    std::array<QLabel*, 6> unidades_{};
    QPushButton *ok_ = nullptr, *cancela_ = nullptr;
};

} // namespace vendas
