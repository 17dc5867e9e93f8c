#pragma once
// The mix wizard: five pages of questions about a new mix and a sixth with its sheet. It doses the
// mix into the working values (core/Dosagem.h), prints the sheet, and on "Copiar Traço" sets
// TracoDoAssistente so that the editor makes a new mix from them. Loaded once and only hidden when
// left; every showing starts again from the first page.
#include "core/Dosagem.h"
#include <QDialog>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace comum {
class Documento;
class VisorRelatorio;
} // namespace comum

namespace tracos {

struct Trabalho;

class Mago : public QDialog {
    Q_OBJECT
public:
    explicit Mago(QWidget* pai);
    ~Mago() override;

    // The sheet of the result page, made from the working values. Until the mix sheets exist the
    // page shows one empty page.
    using FazFolha = std::function<std::shared_ptr<const comum::Documento>(const Trabalho&)>;
    static void DefineFolha(FazFolha faz);

    // ---- Controls, by their names.
    QWidget* Painel(int i) const { return painel_.at(size_t(i)); } // 0..4 questions, 5 result, 6 picture
    QLabel* Figura() const { return figura_; }
    QLabel* Titulo(int i) const { return titulo_.at(size_t(i)); }           // 0..4
    QLabel* Conteudo(int i) const { return conteudo_.at(size_t(i)); }       // 0..4
    QPushButton* BotaoAssiste(int i) const { return botao_.at(size_t(i)); } // 0 back, 1 next, 2 finish, 3 cancel
    QLineEdit* Resistencia() const { return resistencia_; }
    QComboBox* NomeTraco() const { return nomeTraco_; }
    QComboBox* ClasseCimento() const { return classeCimento_; }
    QRadioButton* OpcaoForma(int i) const { return opcaoForma_.at(size_t(i)); } // 0..2
    QCheckBox* PlastificanteOpcao() const { return plastificanteOpcao_; }
    QLabel* PlastificanteLabel() const { return plastificanteLabel_; }
    QComboBox* PlastificanteCombo() const { return plastificanteCombo_; }
    QComboBox* AgregadoGraudo() const { return agregadoGraudo_; }
    QComboBox* Abatimento() const { return abatimento_; }
    QRadioButton* OpcaoTextura(int i) const { return opcaoTextura_.at(size_t(i)); } // 0..2
    QRadioButton* TipoConcreto(int i) const { return tipoConcreto_.at(size_t(i)); } // 0..3
    QComboBox* ConcretoTipo(int i) const { return concretoTipo_.at(size_t(i)); }    // 0..3
    QLineEdit* Texto(int i) const { return texto_.at(size_t(i)); }                  // 0..5 masses
    QComboBox* UmidadeAreia() const { return umidadeAreia_; }
    comum::VisorRelatorio* Folha() const { return folha_; }

    // ---- Form state.
    int PaginaAtual = 0;
    int UltimoBotao = -1;
    std::array<int, 4> PosicaoAreia{1, 1, 1, 1}; // pick in each use's sand-share list

    // ---- Procedures.
    void Abrindo(); // every showing: reset, defaults, first page
    void MontandoTextos();
    void VerificandoMassas(bool& Ok);
    void CalculandoDosagem();
    // False, with a message and nothing computed, when no batch of one bag can be formed.
    bool CalculandoQuantidades();
    void BotaoAssiste_Click(int Index);
    void BotaoAssiste_MouseMove(int Index);
    void TipoConcreto_Click(int Index);
    void ConcretoTipo_Click(int Index);
    void PlastificanteOpcao_Click();
    // The wizard's fields as the dosage reads them.
    RespostasMago Respostas() const;

protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // Esc and the close box leave as "Cancelar".
    void reject() override;

private:
    int Largura() const; // in pixels
    void montaTela();
    void montaPaginas();
    void mostraPagina(int pagina);
    void voltaAoInicio();
    void verificaPasso();
    void imprimeFolha();
    void mostraFolha();
    bool podeFormarTraco();

    std::array<QWidget*, 7> painel_{};
    QLabel* figura_ = nullptr;
    std::array<QLabel*, 5> titulo_{}, conteudo_{};
    std::array<QPushButton*, 4> botao_{};
    QLineEdit* resistencia_ = nullptr;
    QComboBox* nomeTraco_ = nullptr;
    QComboBox* classeCimento_ = nullptr;
    std::array<QRadioButton*, 3> opcaoForma_{}, opcaoTextura_{};
    QCheckBox* plastificanteOpcao_ = nullptr;
    QLabel* plastificanteLabel_ = nullptr;
    QComboBox* plastificanteCombo_ = nullptr;
    QComboBox* agregadoGraudo_ = nullptr;
    QComboBox* abatimento_ = nullptr;
    std::array<QRadioButton*, 4> tipoConcreto_{};
    std::array<QComboBox*, 4> concretoTipo_{};
    std::array<QLineEdit*, 6> texto_{};
    QComboBox* umidadeAreia_ = nullptr;
    comum::VisorRelatorio* folha_ = nullptr;
    bool preenchendoFaixa_ = false;
};

} // namespace tracos
