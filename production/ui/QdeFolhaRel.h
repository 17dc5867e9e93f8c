#pragma once
// How many numbered blank production-report sheets to print: 1 to 999, 1 to begin with. The
// dialog hides itself on "OK" and "Cancelar" and leaves the confirmed flag and the count for the
// caller, who drops it afterwards (each use starts again at 1).
#include <QDialog>
#include <optional>

class QPushButton;

namespace comum {
class CampoNumero;
}

namespace producao {

class QdeFolhaRel : public QDialog {
    Q_OBJECT
public:
    explicit QdeFolhaRel(QWidget* parent = nullptr);

    // Shows a fresh dialog modally; the sheet count when the user confirmed one.
    static std::optional<int> Pergunta(QWidget* parent = nullptr);

    bool Confirmado() const { return confirmado_; }
    int QdeFolhas() const { return folhas_; }

    comum::CampoNumero* Qde() const { return qde_; }
    // 2 "OK", 1 "Cancelar".
    QPushButton* Botao(int indice) const;

    // Outer size in twips.
    static constexpr int Largura = 4770;
    static constexpr int Altura = 3375;

protected:
    void reject() override;

private:
    void BotaoClick(int indice);

    comum::CampoNumero* qde_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancelar_ = nullptr;
    bool confirmado_ = false;
    int folhas_ = 0;
};

} // namespace producao
