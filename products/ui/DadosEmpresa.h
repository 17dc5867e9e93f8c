#pragma once
// "Dados da Empresa": the company's identity in the company record, sixteen fields. The fields are
// filled once, when the dialog opens; "OK" writes only those sixteen columns and closes, and a
// failed write shows the network-error message and keeps the dialog open with what was typed.
#include <QDialog>
#include <array>

class QPushButton;

namespace comum {
class CaixaEntrada;
class CampoMascara;
} // namespace comum

namespace produtos {

class DadosEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit DadosEmpresa(QWidget* pai);

    // The 27 federal units, as the state list offers them.
    static const QStringList& Estados();

    comum::CaixaEntrada* Texto(int indice) const { return texto_[indice]; }
    comum::CampoMascara* TextoM(int indice) const { return textoM_[indice]; }
    comum::CampoMascara* Cep() const { return cep_; }
    QPushButton* Comando(int indice) const { return comando_[indice]; }

private:
    void montaTela();
    void CarregandoDados();
    // False when the write failed (the message has been shown).
    bool ArquivoGravar();
    // The sixteen values in column order.
    std::array<QString, 16> valores() const;

    std::array<comum::CaixaEntrada*, 11> texto_{};
    std::array<comum::CampoMascara*, 4> textoM_{};
    comum::CampoMascara* cep_ = nullptr;
    std::array<QPushButton*, 2> comando_{};
};

} // namespace produtos
