#pragma once
// The dialog that creates a line on the spot while a product is entered: it takes the typed name
// and the kind, asks for the reference rates and the creation date, and hands them back. It writes
// nothing; the caller stores the line.
#include <QDate>
#include <QDialog>
#include <QString>
#include <array>
#include <functional>

class QLineEdit;
class QPushButton;

namespace comum {
class CampoData;
}

namespace produtos {

struct ResultadoNovaLinha {
    bool Aceita = false;
    bool Insumo = false;
    QString NomeLinha;
    double LucroRef = 0;
    double Imposto = 0;
    double Perda = 0;
    QDate DataCriacao;
};

class NovaLinha : public QDialog {
    Q_OBJECT
public:
    // The catalog's name rule for OK: true when a line of that name and kind may be created; it
    // shows its own refusal. Without one, only an empty name is refused.
    using ConfereNome = std::function<bool(const QString& nome, bool insumo)>;

    explicit NovaLinha(QWidget* parent = nullptr);

    void DefineConfereNome(ConfereNome confere) { confere_ = std::move(confere); }
    // The activation: caption and kind from the kind text, the name, rates and answer reset,
    // the focus on the reference BDI. Placed at the lower right of `principal`, above its status
    // bar of height `alturaStatus`, when given.
    void Prepara(const QString& tipo, const QString& nome, const QWidget* principal = nullptr, int alturaStatus = 0);
    // Prepara, then shown modally; the result is read afterwards.
    const ResultadoNovaLinha& Abre(const QString& tipo, const QString& nome, const QWidget* principal,
                                   int alturaStatus);
    const ResultadoNovaLinha& Resultado() const { return resultado_; }

    QLineEdit* TextoL(int i) const { return textoL_[size_t(i)]; }
    comum::CampoData* DataDuvavoza() const { return data_; }
    QPushButton* BotaoLinha(int i) const { return botao_[size_t(i)]; }
    void BotaoLinha_Click(int indice);

protected:
    // The close box and Esc answer as "Cancelar".
    void reject() override;

private:
    void confereData();
    std::array<QLineEdit*, 4> textoL_{};
    comum::CampoData* data_ = nullptr;
    std::array<QPushButton*, 2> botao_{};
    ResultadoNovaLinha resultado_;
    ConfereNome confere_;
};

} // namespace produtos
