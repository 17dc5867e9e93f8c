#pragma once
// The maintenance window: a picture menu of six operations on the shared database. The pointer
// over a button shows its picture and description beside the menu; at the bottom three hot spots
// open the help, the about box and close the program. The window holds no database connection:
// each operation opens and closes its own.
#include "ui/JanelaPrincipal.h"
#include <QPoint>
#include <array>

class QLabel;

namespace comum {
class AreaSensivel;
}

namespace manut {

class RotinaBackup;

class Dadirurizi : public comum::JanelaPrincipal {
    Q_OBJECT
public:
    static constexpr int Operacoes = 6;
    static constexpr int PontosQuentes = 3;
    // "Nenhum" of the two pointer values.
    static constexpr int SemOperacao = -1;
    static constexpr int SemPontoQuente = 3;
    // The pressed look moves a caption 25 twips right and down, in pixels.
    static constexpr int Afundamento = 2;

    explicit Dadirurizi(QWidget* parent = nullptr);
    ~Dadirurizi() override;

    // The looks of the menu, by operation index.
    void LimpaBotao(int Indice);
    void Descendo(int Indice);
    void Subindo(int Indice);
    void CarregarFrases();

    // The pointer: over operation button i, over its caption or one of its lights, over the
    // background, over hot spot j; the release on hot spot j.
    void SobreBotao(int i);
    void SobreRotulo(int i);
    void SobreFundo();
    void SobrePontoQuente(int j);
    void SoltaPontoQuente(int j);

    // Operation i of the menu (0 to 5).
    void Executa(int i);
    void RotinaReparar();
    void RotinaGravarBackup();
    void RotinaRecuperar();
    void RotinaAjuda();
    void RotinaSobre();
    void RotinaSair();

    // Each activation of the window sets up the backup's panels.
    void Ativando();

    // For tests: the state and what shows.
    int operacaoSobPonteiro() const { return operacao_; }
    int pontoQuenteSobPonteiro() const { return pontoQuente_; }
    int indiceLembrado() const { return lembrado_; }
    bool ilustraVisivel(int i) const;
    bool informaVisivel(int i) const;
    bool luzVerdeVisivel(int i) const;
    bool luzBrancaVisivel(int i) const;
    bool botaoCimaVisivel(int i) const;
    bool botaoBaixoVisivel(int i) const;
    QString textoInforma(int i) const;
    QString textoRotulo(int i) const;
    QPoint posicaoRotulo(int i) const;
    comum::AreaSensivel* botaoCima(int i) const { return botaoCima_[i]; }
    comum::AreaSensivel* botaoBaixo(int i) const { return botaoBaixo_[i]; }
    comum::AreaSensivel* rotulo(int i) const { return rotulo_[i]; }
    comum::AreaSensivel* luzBranca(int i) const { return luzBranca_[i]; }
    comum::AreaSensivel* luzVerde(int i) const { return luzVerde_[i]; }
    comum::AreaSensivel* pontoQuente(int j) const { return pontosQuentes_[j]; }
    QLabel* ilustra(int i) const { return ilustra_[i]; }
    comum::AreaSensivel* fundo() const { return fundo_; }
    RotinaBackup* backup() const { return backup_; }

protected:
    bool carrega() override;
    void posicionaSemPosicao() override;
    bool guardaPosicao() const override { return false; }
    void montaStatus() override;
    void teclaEsc() override {}
    bool event(QEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    void montaMenu();
    void montaRodape();
    void pressiona(int i);
    void solta();

    comum::AreaSensivel* fundo_ = nullptr;
    std::array<comum::AreaSensivel*, Operacoes> botaoCima_{};
    std::array<comum::AreaSensivel*, Operacoes> botaoBaixo_{};
    std::array<comum::AreaSensivel*, Operacoes> rotulo_{};
    std::array<comum::AreaSensivel*, Operacoes> luzBranca_{};
    std::array<comum::AreaSensivel*, Operacoes> luzVerde_{};
    std::array<QLabel*, Operacoes> ilustra_{};
    std::array<QLabel*, Operacoes> informa_{};
    QWidget* moldura_ = nullptr;
    std::array<comum::AreaSensivel*, PontosQuentes> pontosQuentes_{};
    RotinaBackup* backup_ = nullptr;

    int operacao_ = 0;
    int pontoQuente_ = 0;
    int lembrado_ = 0;
    // The pressed operation, from press to release (-1: none), and its caption's place.
    int pressionado_ = -1;
    QPoint posRotulo_;
};

} // namespace manut
