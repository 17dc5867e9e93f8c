#pragma once
// "Data Limite para Arquivo Morto": the day up to which (inclusive) the finished records go into the
// monthly archive files; it proposes the last day of the month two months back.
#include <QDialog>

class QLabel;
class QPushButton;

namespace comum {
class CampoData;
}

namespace manut {

class DataLimite : public QDialog {
    Q_OBJECT
public:
    // Confirmado and DataLimiteArquivo are reset here, before the dialog shows: only OK with a valid
    // date sets them.
    explicit DataLimite(QWidget* dono = nullptr);

    comum::CampoData* DataLim() const { return dataLim_; }
    QPushButton* BotaoData(int indice) const; // 0 "&OK", 1 "&Cancelar"

    // Outer size in twips; the client area is the title bar shorter.
    static constexpr int Largura = 4800;
    static constexpr int Altura = 3300;
    static constexpr int BarraTitulo = 405;

protected:
    void showEvent(QShowEvent* evento) override;
    void reject() override;

private:
    void BotaoData_Click(int indice);

    comum::CampoData* dataLim_ = nullptr;
    QLabel* texto_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancelar_ = nullptr;
};

} // namespace manut
