#pragma once
// "Reparar e Compactar Banco de Dados": runs the check with repair and then the compaction at its
// first showing, and shows the outcome of each on its rows until OK is pressed.
#include <QDialog>
#include <QPixmap>

class QLabel;
class QPushButton;

namespace manut {

// CompactandoBanco of core/VerificaBanco.h with the window's mouse pointer as the hourglass while
// it runs (janela may be null).
bool CompactandoBanco(QWidget* janela, const QString& caminho);

class ManuRepa : public QDialog {
    Q_OBJECT
public:
    explicit ManuRepa(QWidget* parent = nullptr);

    QPushButton* BotaoArquivo() const { return botaoArquivo_; }
    // The four text rows and their icons (rows 1 and 3 receive the results).
    QLabel* Conserta(int i) const { return conserta_[i]; }
    QLabel* Icones(int i) const { return icones_[i]; }
    // The two pictures a result icon takes.
    const QPixmap& IconCerto() const { return iconCerto_; }
    const QPixmap& IconErrado() const { return iconErrado_; }
    // Whether the work has run (it runs once).
    bool Executado() const { return executado_; }

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void Executa();
    void MostraResultado(int linha, bool certo, const QString& texto);

    QLabel* conserta_[4] = {};
    QLabel* icones_[4] = {};
    QPushButton* botaoArquivo_ = nullptr;
    QPixmap iconCerto_;
    QPixmap iconErrado_;
    bool iniciado_ = false;
    bool executado_ = false;
    int esperas_ = 0;
};

} // namespace manut
