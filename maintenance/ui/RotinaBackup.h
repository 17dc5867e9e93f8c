#pragma once
// The zip backup and restore of the window Dadirurizi: the choice of the zip file, the confirmation
// panel with its origin, destination and picture, the progress panel and the messages.
#include <QObject>
#include <QPixmap>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace manut {

class RotinaBackup : public QObject {
    Q_OBJECT
public:
    // Makes the two panels, hidden, as children of janela, at their places on it.
    explicit RotinaBackup(QWidget* janela);

    // Each activation of the window.
    void Ativacao();
    // Operation 1; the window has already refused it while archive months are loaded.
    void RotinaGravarBackup();
    // Operation 2.
    void RotinaRecuperar();

    QWidget* PainelBackup() const { return painelBackup_; }
    QWidget* PainelProgressao() const { return painelProgressao_; }

    // The panel's pictures.
    static QPixmap FiguraGrava();
    static QPixmap FiguraLe();

private:
    enum class Modo { Gravar, Ler };
    void montaPainelBackup();
    void montaPainelProgressao();
    bool ArquivoGravar();
    bool ArquivoLer();
    void RotinaGravar();
    void RotinaLer();
    void mostraPainel(const QPixmap& figura, const QString& titulo, const QString& origem, const QString& destino);
    void BotaoProcesso(int indice);
    void gravaBackup();
    void recuperaBackup();
    bool progride(int percentual);

    QWidget* janela_;
    QWidget* painelBackup_ = nullptr;
    QWidget* painelProgressao_ = nullptr;
    QLabel* rotuloProcesso_ = nullptr;
    QLabel* rotuloOrigem_ = nullptr;
    QLabel* rotuloDestino_ = nullptr;
    QLabel* figura_ = nullptr;
    QPushButton* botaoOk_ = nullptr;
    QPushButton* botaoCancelar_ = nullptr;
    QLabel* msgProgressao_ = nullptr;
    QProgressBar* barraProgressao_ = nullptr;
    Modo modo_ = Modo::Gravar;
    QString arquivoZip_;
};

} // namespace manut
