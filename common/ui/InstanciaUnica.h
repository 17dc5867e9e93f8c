#pragma once
// One running copy per user, installation, display and executable.
//
// Use: create it first thing in main() with the executable's name and call estaRodando().
//   comum::InstanciaUnica instancia("Menu");
//   if (instancia.estaRodando()) return 0;   // the running copy was asked to come to the front
//   ... build the main window ...
//   instancia.defineJanela(&janela);         // the window raised when a later copy starts
// The object must live for the whole run: it keeps the per-user local socket that later copies find.
// A copy started from another installation (another program folder) or on another display is
// not handed over: it is a program of its own, with its own data and its own screen.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLocalServer;

namespace comum {

class InstanciaUnica : public QObject {
    Q_OBJECT
public:
    // The installation is the folder of the running executable, the display the one this run shows on.
    explicit InstanciaUnica(const QString& executavel, QObject* parent = nullptr);
    // The same for a given program folder.
    InstanciaUnica(const QString& executavel, const QString& pastaPrograma, QObject* parent = nullptr);
    ~InstanciaUnica() override;

    // true when another copy already runs: that copy has been asked to restore and raise its
    // window and this copy should end. false when this is the first copy, which now listens.
    bool estaRodando();
    // The window brought to the front when a later copy starts, and when it is first shown (a
    // program started from another comes up above it); may change during the run.
    void defineJanela(QWidget* janela);
    QWidget* janela() const { return janela_; }
    // The socket name: per user, program folder, display and executable.
    const QString& nome() const { return nome_; }

    // The socket name for a copy of the executable run from the program folder on the display.
    // A short name of plain letters and digits whatever the folder's length or characters, since
    // local sockets live as files in the temporary folder and their paths are limited in length.
    static QString NomeSocket(const QString& executavel, const QString& pastaPrograma, const QString& tela);
    // The display this run shows its windows on (":0" for X display 0, "wayland-0"); the
    // platform's name where it has no display of its own ("offscreen").
    static QString TelaAtual();

    // Restores a minimised window and brings it to the front.
    static void TrazParaFrente(QWidget* janela);

Q_SIGNALS:
    // A later copy asked this one to come to the front.
    void ativacaoPedida();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool pedeAtivacao();
    // Raises and activates the window as it is, with a time the window manager accepts.
    static void PedeAFrente(QWidget* janela);
    void atendeConexao();

    QString nome_;
    QLocalServer* servidor_ = nullptr;
    QPointer<QWidget> janela_;
    bool primeiraVez_ = true;
};

} // namespace comum
