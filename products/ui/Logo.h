#pragma once
// "Logomarca - Utilitário": installs the company logo that the reports print. The user opens a
// picture (BMP, JPEG, GIF, PNG or PCX), brings it to size (the one-step adjustment for a logo or the
// size dialog Anexo), picks a background colour and saves it, by default as Imagens\logo.bmp in
// the data folder. Every rescale draws from the master copy as loaded, so quality never degrades.
// Sizes follow the twips arithmetic of the design (15 twips to a pixel).
#include <QDialog>
#include <QImage>
#include <functional>

class QMainWindow;

namespace comum {
class BarraComandos;
}

class QPrinter;

namespace produtos {

class Anexo;

class Logo : public QDialog {
    Q_OBJECT
public:
    // caminhoLogo: the program's logo file; empty takes the logo rule of the data folder.
    explicit Logo(QWidget* pai, const QString& caminhoLogo = {});
    ~Logo() override;

    // What the window keeps for the whole run of the program (opening it again clears only
    // `salvo` and stores the sizes anew).
    struct Estado {
        bool salvo = false;    // the working picture was saved as the logo
        bool ajustado = false; // it went through "&Reajustar o Tamanho"
        bool aberto = false;   // a picture was opened with Open during the run
        int largura = 0;       // size of the picture in pixels when it was loaded
        int altura = 0;
    };
    static Estado& EstadoDaExecucao();

    // The logo file after the window's saves: the main window keeps it for the reports.
    QString CaminhoLogo() const { return caminhoLogo_; }

    void CenterControl();
    // Percentages of the present size; a size past 16 bits of twips is refused with a message.
    void PixSize(int porcentoLargura, int porcentoAltura);
    // A size in twips.
    void ReSize(int larguraTwips, int alturaTwips);
    void ScaleSize(double fator);
    void VoltarAoOriginal();
    void FazendoAsContas();

    // The commands, as the menu runs them.
    void Executa(const QString& id);
    void AbrirImagem();
    // Loads a picture file as Open does; false (nothing changed) when it is not a picture.
    bool AbreArquivo(const QString& arquivo);
    void SalvarImagem();
    void SalvarImagemComo();
    void ImprimirImagem();
    // Prints the working picture on the printer given; false when it could not print it whole.
    bool ImprimeNa(QPrinter& impressora) const;
    void MudarCorDeFundo();
    void VoltarAoPrograma();
    void MostrarPropriedades();

    // The working picture as it stands, its size in pixels and in twips.
    const QImage& Imagem() const { return imagem_; }
    QSize TamanhoPixels() const;
    QSize TamanhoTwips() const;
    // The background colour as background.dat keeps it (RGB or a system-colour code).
    qint32 CorDeFundo() const { return corJanela_; }
    QColor CorDeFundoQt() const;
    // The colour dialog; tests put a scripted choice in its place. An invalid colour is a cancel.
    void DefineEscolhaDeCor(std::function<QColor(const QColor&)> escolha) { escolhaDeCor_ = std::move(escolha); }

    comum::BarraComandos* Menu() const { return menu_; }
    QWidget* Pic() const { return pic_; }
    Anexo* anexo() const { return anexo_; }

    // The colour a stored value stands for, system codes through the application's palette.
    static QColor CorDoValor(qint32 valor);

public Q_SLOTS:
    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaComandos();
    // Gives Pic a size in pixels; false (with the message) when the image cannot be made.
    bool dimensiona(int largura, int altura);
    // Clears Pic to its colour and draws the master picture stretched over it.
    void redesenha();
    void aplicaCores();
    // Writes the working picture; false after telling the user.
    bool grava(const QString& arquivo);
    bool podeFechar();
    void muitoGrande(bool comPonto);

    QMainWindow* interna_ = nullptr;
    comum::BarraComandos* menu_ = nullptr;
    QWidget* area_ = nullptr;
    QWidget* pic_ = nullptr;
    Anexo* anexo_ = nullptr;
    QImage tmp_;      // the master copy as loaded
    QImage original_; // the picture as loaded, for VoltarAoOriginal
    QImage imagem_;   // what Pic shows, prints and saves
    bool autoAjuste_ = true;
    qint32 corJanela_;
    qint32 corPic_;
    QString caminhoLogo_;
    std::function<QColor(const QColor&)> escolhaDeCor_;
};

} // namespace produtos
