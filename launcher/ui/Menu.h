#pragma once
// The launcher window: twelve picture entries in two rows, their captions and descriptions, five
// text buttons, the archive label and the theme background. Borderless, dragged by its
// background.
#include "core/Internet.h"
#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <array>

class QLabel;

namespace menu {

class AreaSensivel;
class RotuloMudo;

enum BotaoTexto { BotaoAjuda = 1, BotaoSair = 2, BotaoCores = 3, BotaoSobre = 4, BotaoAtualizacao = 5 };

class Menu : public QWidget {
    Q_OBJECT
public:
    // tema: the stored theme; morto: whether archive months are loaded.
    explicit Menu(int tema = 0, bool morto = false, QWidget* parent = nullptr);

    // The window's procedures, named as the users' manuals describe the launcher.
    void Desliga();
    void LimpaBotao(int i);
    void Descendo(int i);
    void Subindo(int i);
    void PoeFundo(int tema);
    static void Pausa(double segundos);

    // The pointer over a highlighted picture or a text button: only the hover sound.
    void Passou(int numero);
    // A release over text button k.
    void ClicaBotao(int k);
    // Runs the update check; closes the launcher when the user accepts the update.
    void Atualizacao();
    // Starts entry i's program from the program folder (entry 12 opens the tutorial).
    void IniciaModulo(int i);

    int temaAtual() const { return tema_; }
    bool atualizacaoAceita() const { return atualizacaoAceita_; }
    int ultimoNumero() const { return ultimo_; }
    QString descricaoMostrada() const;
    bool realceVisivel(int i) const;
    bool imagemSimplesVisivel(int i) const;
    bool rotuloMortoVisivel() const;
    // The picture currently behind the entries; fundoEmbutido() when no theme picture loaded.
    const QPixmap& fundo() const { return fundo_; }
    bool fundoEmbutido() const { return fundoEmbutido_; }
    QPoint posicaoRotulo(int i) const;
    AreaSensivel* imagemSimples(int i) const { return simples_[i - 1]; }
    AreaSensivel* imagemRealce(int i) const { return realce_[i - 1]; }
    AreaSensivel* botao(int k) const { return botoes_[k - 1]; }

Q_SIGNALS:
    void fechado();

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void montaEntradas();
    void montaBotoes();
    void pressiona(int i, bool naSimples);
    void solta(bool sobreSimples);
    void arrasta(QMouseEvent* e);
    void iniciaAtualizador();

    int tema_ = 0;
    bool atualizacaoAceita_ = false;
    bool morto_ = false;
    int ultimo_ = 0;
    std::array<AreaSensivel*, 12> simples_{};
    std::array<AreaSensivel*, 12> realce_{};
    std::array<RotuloMudo*, 12> rotulos_{};
    std::array<AreaSensivel*, 5> botoes_{};
    QLabel* descricao_ = nullptr;
    QLabel* textoMorto_ = nullptr;
    QPixmap fundo_;
    bool fundoEmbutido_ = true;
    // The pressed entry, from press to release.
    int pressionado_ = 0;
    bool pressaoNaSimples_ = false;
    QPoint posRealce_, posRotulo_;
    // Manual drag where the window system does not move the window itself.
    bool arrastando_ = false;
    QPoint origemArrasto_;
};

} // namespace menu
